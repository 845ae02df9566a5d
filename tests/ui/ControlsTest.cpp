#include "ui/Edit.h"
#include "ui/Guard.h"
#include "ui/PageControl.h"
#include "ui/ProgressBar.h"
#include "ui/RadioGroup.h"
#include "ui/TrackBar.h"

#include "support/QtSupport.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using testsupport::FakeDesktop;

TEST(TrackBar, ClampsAndRunsItsHandlerOnlyOnARealChange) {
    ui::TTrackBar bar(10, 1000, 50, 50);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    bar.SetPosition(50);
    EXPECT_EQ(changes, 0);
    bar.SetPosition(5000);
    EXPECT_EQ(bar.Position(), 1000);
    EXPECT_EQ(changes, 1);
    bar.SetPosition(1001);  // clamps to where it already is
    EXPECT_EQ(changes, 1);
    bar.SetPosition(-7);
    EXPECT_EQ(bar.Position(), 10);
    EXPECT_EQ(changes, 2);
}

TEST(TrackBar, CodeGetsTheHandlersExceptionTheUserGetsTheErrorBox) {
    FakeDesktop desktop;
    ui::TTrackBar bar(0, 10, 5, 1);
    bar.OnChange = [] { throw std::runtime_error("change failed"); };
    EXPECT_THROW(bar.SetPosition(6), std::runtime_error);
    EXPECT_EQ(bar.Position(), 6);
    EXPECT_TRUE(desktop.Errors.empty());

    QTest::keyClick(&bar, Qt::Key_Right);  // the user moves it
    EXPECT_EQ(bar.Position(), 7);
    ASSERT_EQ(desktop.Errors.size(), 1u);
    EXPECT_EQ(desktop.Errors[0], "change failed");
}

TEST(RadioGroup, RunsItsClickHandlerWhenTheIndexChangesByCodeOrByUser) {
    FakeDesktop desktop;
    ui::TRadioGroup group("Mode", {"A", "B", "C"}, 0);
    group.show();
    std::vector<int> seen;
    group.OnClick = [&] { seen.push_back(group.ItemIndex()); };

    group.SetItemIndex(0);  // already chosen
    QTest::mouseClick(group.Button(0), Qt::LeftButton);
    EXPECT_TRUE(seen.empty());

    QTest::mouseClick(group.Button(2), Qt::LeftButton);
    group.SetItemIndex(1);
    group.SetItemIndex(9);  // clamps to the last item
    group.SetItemIndex(-5);  // nothing chosen
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, -1}));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(group.Button(i)->isChecked());

    QTest::mouseClick(group.Button(1), Qt::LeftButton);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Button(1)->isChecked());
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST(RadioGroup, AUsersClickThatRaisesEndsInTheErrorBoxAndTheGroupGoesOn) {
    FakeDesktop desktop;
    ui::TRadioGroup group("Mode", {"A", "B"}, 0);
    group.show();
    bool fail = true;
    int runs = 0;
    group.OnClick = [&] {
        ++runs;
        if (fail) throw std::runtime_error("'x' is not a valid integer value");
    };
    QTest::mouseClick(group.Button(1), Qt::LeftButton);
    ASSERT_EQ(desktop.Errors, std::vector<std::string>{"'x' is not a valid integer value"});
    fail = false;
    QTest::mouseClick(group.Button(0), Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(desktop.Errors.size(), 1u);
    EXPECT_THROW(
        {
            fail = true;
            group.SetItemIndex(1);
        },
        std::runtime_error);
}

TEST(ProgressBar, ClampsWhereQtWouldIgnore) {
    ui::TProgressBar bar(0, 100);
    bar.SetPosition(40);
    bar.SetPosition(250);
    EXPECT_EQ(bar.Position(), 100);
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetPosition(3);
    bar.SetMax(4);
    for (int i = 0; i < 3; ++i) bar.StepIt();
    EXPECT_EQ(bar.Position(), 4);
    bar.SetMax(2);
    EXPECT_EQ(bar.Position(), 2);
}

namespace {

// A page control with three pages that logs its show and hide handlers.
struct Pages {
    ui::TPageControl control;
    std::vector<std::string> log;
    Pages() {
        for (const char* name : {"0", "1", "2"}) {
            int i = control.AddPage(new QWidget, std::string("Page ") + name);
            control.SetOnShow(i, [this, name] { log.push_back(std::string("show ") + name); });
            control.SetOnHide(i, [this, name] { log.push_back(std::string("hide ") + name); });
        }
        control.resize(300, 200);
        control.show();
    }
    void ClickTab(int index) {
        QTabBar* bar = control.findChild<QTabBar*>();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
};

}  // namespace

TEST(PageControl, CodeTurnsThePagesAndRunsHideThenShow) {
    Pages p;
    p.control.SetActivePageIndex(0);
    EXPECT_TRUE(p.log.empty());
    p.control.SetActivePageIndex(2);
    p.control.SetActivePageIndex(0);
    EXPECT_EQ(p.log, (std::vector<std::string>{"hide 0", "show 2", "hide 2", "show 0"}));
}

TEST(PageControl, ATabClickAsksFirstAndARefusalChangesNothing) {
    Pages p;
    int asked = 0;
    p.control.OnChanging = [&](bool& allow) {
        ++asked;
        allow = false;
    };
    p.ClickTab(1);
    QTest::keyClick(&p.control, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(p.control.ActivePageIndex(), 0);
    EXPECT_TRUE(p.log.empty());

    p.control.OnChanging = nullptr;  // tabs that may be used
    p.ClickTab(1);
    EXPECT_EQ(p.control.ActivePageIndex(), 1);
    EXPECT_EQ(p.log, (std::vector<std::string>{"hide 0", "show 1"}));
}

namespace {

// One window with two edits and a button; the first edit logs its exits.
struct EditWindow {
    QWidget window;
    ui::TEdit* first = new ui::TEdit("a");
    ui::TEdit* second = new ui::TEdit("b");
    QPushButton* button = new QPushButton("Go");
    int exits = 0;
    EditWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
        first->OnExit = [this] { ++exits; };
    }
};

}  // namespace

TEST(Edit, ExitRunsWhenTheFocusMovesToAnotherControlOfTheWindow) {
    EditWindow w;
    ASSERT_TRUE(testsupport::ShowActive(&w.window));
    w.first->setFocus(Qt::TabFocusReason);
    w.second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.exits, 1);
    w.first->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(w.exits, 2);
}

TEST(Edit, NoExitWhenAMenuOpensTheWindowIsLeftOrTheEditGoes) {
    EditWindow w;
    ASSERT_TRUE(testsupport::ShowActive(&w.window));
    w.first->setFocus(Qt::TabFocusReason);

    QMenu menu(&w.window);
    menu.addAction("Item");
    menu.popup(w.window.mapToGlobal(QPoint(5, 5)));
    QTest::qWait(20);
    menu.close();
    QTest::qWait(20);

    QWidget other;
    ASSERT_TRUE(testsupport::ShowActive(&other));
    ASSERT_TRUE(testsupport::ShowActive(&w.window));
    w.window.close();
    EXPECT_EQ(w.exits, 0);
}

TEST(Guard, AHandlerThatRaisesShowsItsMessageAndTheNextClickStillRuns) {
    FakeDesktop desktop;
    QPushButton button("Go");
    int clicks = 0;
    ui::OnClick(&button, [&] {
        if (++clicks == 1) throw std::runtime_error("Cannot open file ScoreMatrix\\PAM-250.txt");
    });
    button.click();
    button.click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"Cannot open file ScoreMatrix\\PAM-250.txt"});
    EXPECT_FALSE(ui::Guarded([] { throw 42; }));
    EXPECT_EQ(desktop.Errors.back(), "");
}

namespace {

// Its handler raises on the first press only.
class ThrowingWidget : public ui::TGuardedEvents<QWidget> {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (++presses == 1) throw std::runtime_error("from an event");
    }
};

class ThrowingObject : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("from a plain object");
        return QObject::event(e);
    }
};

}  // namespace

// A handler's exception is caught before it unwinds through Qt's delivery
// (which would lose the event copies Qt made), shown, and the widget goes on.
TEST(Guard, AnEventHandlerThatRaisesIsCaughtBeforeQtAndTheWidgetGoesOn) {
    FakeDesktop desktop;
    ThrowingWidget w;
    w.resize(50, 50);
    w.show();
    QTest::mouseClick(&w, Qt::LeftButton);
    QTest::mouseClick(&w, Qt::LeftButton);
    EXPECT_EQ(w.presses, 2);
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"from an event"});
}

// The application's last guard, for an object of no guarded class.
TEST(Guard, TheApplicationCatchesWhatAnEventHandlerLetsOut) {
    FakeDesktop desktop;
    ThrowingObject o;
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&o, &e);
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"from a plain object"});
}

TEST(RadioGroup, ArrowKeysChooseLikeClicks) {
    ui::TRadioGroup group("Mode", {"A", "B", "C"}, 0);
    int runs = 0;
    group.OnClick = [&] { ++runs; };
    ASSERT_TRUE(testsupport::ShowActive(&group));
    group.Button(0)->setFocus();
    QTest::keyClick(group.Button(0), Qt::Key_Down);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Button(1)->isChecked());
    EXPECT_EQ(runs, 1);
}
