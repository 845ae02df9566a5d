// What window tests share: one application object for the test program
// (offscreen unless the test sets another platform), and a desktop whose
// boxes and dialogs answer at once and record what they were asked.
#pragma once

#include "ui/Desktop.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class QTimer;
class QWidget;

namespace testsupport {

class FakeDesktop {
public:
    FakeDesktop();  // installs itself
    ~FakeDesktop();  // puts the previous desktop back
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    std::vector<std::string> Errors;    // error boxes
    std::vector<std::string> Messages;  // message boxes
    // Answers of the colour and open dialogs, first in first out; an empty
    // optional (or none left) cancels.
    std::deque<std::optional<int>> Colors;
    std::deque<std::optional<std::string>> Files;
    std::vector<std::string> OpenDialogFolders;

    struct Start {
        std::string Program, WorkingDirectory;
    };
    std::vector<Start> Started;
    bool StartSucceeds = true;
    // Pauses asked for, in milliseconds; none is slept.
    std::vector<int> Sleeps;

private:
    ui::TDesktop previous_;
};

// Shows the window, makes it the active one and waits until it is.
bool ShowActive(QWidget* window);

// Runs the application's event loop for the time given, as the program's own
// loop runs (QTest::qWait processes events without ever waiting for them, so
// whatever happens when the queue runs empty never happens there).
void RunEventLoop(int milliSeconds);
// Runs the event loop until the timer has ticked `ticks` times, however long
// each tick takes, or at most `limit` ms; returns the ticks seen.
int RunEventLoopForTicks(QTimer* timer, int ticks, int limit = 10000);

// A user's click on a radio button's circle (a button stretched by its
// layout takes no clicks beyond its text).
void ClickRadio(QWidget* radioButton);

}  // namespace testsupport
