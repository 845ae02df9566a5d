// Entry of the window test programs: one application for all tests, on the
// offscreen platform unless the environment names another.
#include "ui/Application.h"
#include "ui/Desktop.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Without a display (listing the tests at build time, or a run outside
    // xvfb-run) the offscreen platform stands in; tests that need the
    // display skip themselves then.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        (qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsSet("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ui::TApplication application(argc, argv);
    ui::SetApplicationTitle("Velmora");
    return RUN_ALL_TESTS();
}
