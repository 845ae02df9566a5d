// Lumavue on the virtual display with the real 3-D view: what the panel
// shows, read back from the view's framebuffer after the idle frame.
#include "ui/Memo.h"
#include "ui/RadioGroup.h"

#include "Fixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>

namespace {

const QColor DarkGrey(64, 64, 64);

int Drawn(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != DarkGrey) ++count;
    return count;
}

// Width plus height of the box around what is drawn.
int Spread(const QImage& image) {
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != DarkGrey) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < 0 ? 0 : (right - left) + (bottom - top);
}

class LumavueDisplay : public LumavueTest {
protected:
    void SetUp() override {
        LumavueTest::SetUp();
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display of xvfb-run";
        Start(true);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The picture once the queue has run empty and the idle frame is drawn.
    QImage Shown() {
        testsupport::RunEventLoop(60);
        return static_cast<QOpenGLWidget*>(form->Viewport->Widget())->grabFramebuffer();
    }

    // A point of the panel, as the window's own mouse sees it.
    QPoint OnPanel(QPoint at) const { return form->PanelOpenGL->mapTo(form.get(), at); }

    void Drag(QPoint from, std::initializer_list<QPoint> steps) {
        QWindow* window = form->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, OnPanel(from));
        QPoint last = from;
        for (QPoint step : steps) {
            last += step;
            QTest::mouseMove(window, OnPanel(last));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, OnPanel(last));
    }
};

TEST_F(LumavueDisplay, ShowsTheOpenedEntryOnDarkGrey) {
    const QImage empty = Shown();
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(Drawn(empty), 0);  // before the first load the panel stays grey

    Load(ShippedEntry());
    const QImage image = Shown();
    const int drawn = Drawn(image);
    EXPECT_GT(drawn, image.width() * image.height() / 50);
    EXPECT_EQ(image.pixelColor(2, 2), DarkGrey);
    EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() - 3), DarkGrey);
    // The chain lies about the middle of the panel.
    long long sumX = 0, sumY = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != DarkGrey) sumX += x, sumY += y;
    EXPECT_NEAR(static_cast<double>(sumX) / drawn, image.width() / 2.0, image.width() * 0.15);
    EXPECT_NEAR(static_cast<double>(sumY) / drawn, image.height() / 2.0, image.height() * 0.15);
    EXPECT_TRUE(desktop.Errors.empty());
}

// One control and how the picture must change with it: differ, cover more or
// less of the panel, or spread wider or narrower (zoom scales depth too, so
// the near and far planes cut a zoomed chain: its area says little).
enum class TChange { Differs, Grows, Shrinks, Spreads, Narrows };

struct ControlCase {
    const char* name;
    std::function<void(TFormMain&)> use;
    TChange change;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class LumavueControls : public LumavueDisplay, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(LumavueControls, EachDisplayControlChangesWhatIsDrawn) {
    const ControlCase& c = GetParam();
    Load(ShippedEntry());
    const QImage before = Shown();
    c.use(*form);
    const QImage after = Shown();
    EXPECT_NE(after, before);
    if (c.change == TChange::Grows) {
        EXPECT_GT(Drawn(after), Drawn(before) * 11 / 10);
    } else if (c.change == TChange::Shrinks) {
        EXPECT_LT(Drawn(after), Drawn(before) * 9 / 10);
    } else if (c.change == TChange::Spreads) {
        EXPECT_GT(Spread(after), Spread(before) * 102 / 100);
    } else if (c.change == TChange::Narrows) {
        EXPECT_LT(Spread(after), Spread(before) * 98 / 100);
    }
    EXPECT_TRUE(desktop.Errors.empty());
    EXPECT_TRUE(desktop.Messages.empty());
}

void Radio(ui::TRadioGroup* group, int item) { testsupport::ClickRadio(group->Button(item)); }

INSTANTIATE_TEST_SUITE_P(
    Controls, LumavueControls,
    ::testing::Values(
        ControlCase{"Tubes", [](TFormMain& f) { Radio(f.RadioGroupShowMode, 1); }, TChange::Shrinks},
        ControlCase{"SpaceFill", [](TFormMain& f) { Radio(f.RadioGroupShowMode, 2); }, TChange::Grows},
        ControlCase{"Head", [](TFormMain& f) { Radio(f.RadioGroupHTnode, 1); }, TChange::Differs},
        ControlCase{"Tail", [](TFormMain& f) { Radio(f.RadioGroupHTnode, 2); }, TChange::Differs},
        ControlCase{"Positive", [](TFormMain& f) { Radio(f.RadioGroupElectric, 1); }, TChange::Differs},
        ControlCase{"Negative", [](TFormMain& f) { Radio(f.RadioGroupElectric, 2); }, TChange::Differs},
        ControlCase{"HPMode", [](TFormMain& f) { Radio(f.RadioGroupColor, 1); }, TChange::Differs},
        ControlCase{"ZoomIn", [](TFormMain& f) { f.ButtonZoomIn->click(); }, TChange::Spreads},
        ControlCase{"ZoomOut", [](TFormMain& f) { f.ButtonZoomOut->click(); }, TChange::Narrows},
        ControlCase{"MoveRight", [](TFormMain& f) { f.ButtonMoveRight->click(); }, TChange::Differs},
        ControlCase{"MoveUp", [](TFormMain& f) { f.ButtonMoveUp->click(); }, TChange::Differs},
        ControlCase{"RotateUp", [](TFormMain& f) { f.ButtonUp->click(); }, TChange::Differs},
        ControlCase{"RotateRight", [](TFormMain& f) { f.ButtonRight->click(); }, TChange::Differs},
        ControlCase{"ShowSelect",
                    [](TFormMain& f) {
                        QTextCursor cursor = f.MemoResult->textCursor();
                        cursor.setPosition(0);
                        cursor.setPosition(20, QTextCursor::KeepAnchor);
                        f.MemoResult->setTextCursor(cursor);
                        f.ButtonShowSelect->click();
                    },
                    TChange::Shrinks}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST_F(LumavueDisplay, DragsOnThePanelRotateOrPan) {
    Load(ShippedEntry());
    const QImage before = Shown();
    Drag({240, 270}, {{20, 0}, {20, 0}, {4, 4}});
    EXPECT_EQ(form->Viewport->RotateY, 20);
    EXPECT_EQ(form->Viewport->RotateX, 0);
    const QImage turned = Shown();
    EXPECT_NE(turned, before);

    testsupport::ClickRadio(form->RadioGroupRM->Button(1));
    Drag({240, 270}, {{9, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(form->Viewport->MoveX, 3);
    EXPECT_EQ(form->Viewport->RotateY, 20);
    EXPECT_NE(Shown(), turned);
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(LumavueDisplay, AutoRotationTurnsThePictureLeftAndStops) {
    Load(ShippedEntry());
    const QImage before = Shown();
    form->ButtonAuto->click();
    ASSERT_EQ(testsupport::RunEventLoopForTicks(form->ViewControls->TimerAutoRotation, 3), 3);
    EXPECT_EQ(form->Viewport->RotateY, -6);
    const QImage turning = Shown();
    EXPECT_NE(turning, before);

    form->ButtonAuto->click();
    const int stopped = form->Viewport->RotateY;
    const QImage still = Shown();
    testsupport::RunEventLoop(250);
    EXPECT_EQ(form->Viewport->RotateY, stopped);
    EXPECT_EQ(Shown(), still);
}

// Counts what reaches the program from outside: the window system's events
// (other windows on the same display included) and timer ticks.
class TOutsideEvents : public QObject {
public:
    TOutsideEvents() { qApp->installEventFilter(this); }
    ~TOutsideEvents() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (receiver->isWindowType() ? type != QEvent::UpdateRequest && type != QEvent::Paint
                                     : type == QEvent::Timer)
            ++Count;
        return false;
    }
};

TEST_F(LumavueDisplay, DrawsAfterEventsOnlyNeverOnItsOwn) {
    Load(ShippedEntry());
    // The load's aftermath settles first (the memo lays out its new text).
    for (int round = 0, quiet = 0; round < 40 && quiet < 2; ++round) {
        const long long frames = form->ViewControls->FramesDrawn();
        testsupport::RunEventLoop(150);
        quiet = form->ViewControls->FramesDrawn() - frames <= 1 ? quiet + 1 : 0;
    }
    {
        // A frame's own painting brings no next frame: while nothing comes in,
        // nothing is drawn (but the frame the last loop's end still asked for).
        TOutsideEvents outside;
        const long long before = form->ViewControls->FramesDrawn();
        testsupport::RunEventLoop(400);
        EXPECT_LE(form->ViewControls->FramesDrawn() - before, outside.Count + 1);
        EXPECT_LE(outside.Count, 20);  // a quiet display, give or take other tests' windows
    }

    // Each tick is an event: one frame follows it, however long a frame takes.
    // Events from outside (other windows on a busy display) may add frames of
    // their own, never more than one each.
    TOutsideEvents outside;
    const long long before = form->ViewControls->FramesDrawn();
    form->ButtonAuto->click();
    const int ticks = testsupport::RunEventLoopForTicks(form->ViewControls->TimerAutoRotation, 5);
    form->ButtonAuto->click();
    const long long frames = form->ViewControls->FramesDrawn() - before;
    ASSERT_EQ(ticks, 5);
    EXPECT_GE(frames, ticks - 1);  // the loop ends inside the last tick, before its frame
    EXPECT_LE(frames, outside.Count + 1);
}

}  // namespace
