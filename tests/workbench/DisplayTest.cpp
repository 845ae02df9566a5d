// Velmora on the virtual display with the real 3-D view.
#include "ui/PageControl.h"
#include "workbench/Main.h"

#include "support/QtSupport.h"
#include "support/TempDir.h"

#include <QAction>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(Display, VelmoraStartsOnThePreparePageAndClosesCleanly) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display of xvfb-run";
    testsupport::TempDir dir;
    testsupport::CopyShippedWorkdir(dir.Path());
    testsupport::WorkingDirectory cwd(dir.Path());
    testsupport::FakeDesktop desktop;
    ViewportWithGL = true;

    CreateForms();
    FormMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FormMain));
    QTest::qWait(100);
    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 0);
    EXPECT_EQ(FormMain->size(), FormMain->minimumSize());
    FormMain->MenuItemExit->trigger();
    EXPECT_FALSE(FormMain->isVisible());
    DestroyForms();
    EXPECT_NE(dir.Read("Setting/PSetting.txt"), "");
    EXPECT_TRUE(desktop.Errors.empty());
    EXPECT_TRUE(desktop.Messages.empty());
}
