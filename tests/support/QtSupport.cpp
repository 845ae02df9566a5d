#include "support/QtSupport.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testsupport {

FakeDesktop::FakeDesktop() : previous_(ui::Desktop()) {
    ui::TDesktop& d = ui::Desktop();
    d.ErrorBox = [this](const std::string& message) { Errors.push_back(message); };
    d.MessageBox = [this](const std::string& text, ui::TMsgKind) { Messages.push_back(text); };
    d.ChooseColor = [this](int, int& chosen) {
        if (Colors.empty()) return false;
        std::optional<int> answer = Colors.front();
        Colors.pop_front();
        if (!answer) return false;
        chosen = *answer;
        return true;
    };
    d.OpenFile = [this](const ui::TOpenFileRequest& request, std::string& chosen) {
        OpenDialogFolders.push_back(request.InitialDir);
        if (Files.empty()) return false;
        std::optional<std::string> answer = Files.front();
        Files.pop_front();
        if (!answer) return false;
        chosen = *answer;
        return true;
    };
    d.StartProgram = [this](const std::string& program, const std::string& folder, std::string& error) {
        Started.push_back({program, folder});
        if (!StartSucceeds) error = program + ": No such file or directory";
        return StartSucceeds;
    };
    d.Sleep = [this](int milliSeconds) { Sleeps.push_back(milliSeconds); };
}

FakeDesktop::~FakeDesktop() { ui::Desktop() = previous_; }

bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    window->raise();
    return QTest::qWaitForWindowActive(window);
}

}  // namespace testsupport

namespace testsupport {

void RunEventLoop(int milliSeconds) {
    QEventLoop loop;
    QTimer::singleShot(milliSeconds, &loop, &QEventLoop::quit);
    loop.exec();
}

int RunEventLoopForTicks(QTimer* timer, int ticks, int limit) {
    QEventLoop loop;
    int seen = 0;
    const QMetaObject::Connection counting = QObject::connect(timer, &QTimer::timeout, &loop, [&] {
        if (++seen >= ticks) loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);
    return seen;
}

void ClickRadio(QWidget* radioButton) {
    QTest::mouseClick(radioButton, Qt::LeftButton, {}, QPoint(6, radioButton->height() / 2));
}

}  // namespace testsupport
