// The view controls both windows share, on a view without GL: drags, zoom and
// pan steps, the residue selection, the auto-rotation tick and the drawing.
#include "view/Viewcontrols.h"

#include "ViewFixtures.h"
#include "ui/RadioGroup.h"
#include "view/Openglviewport.h"

#include "support/QtSupport.h"
#include "support/TempDir.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using testsupport::FakeDesktop;
using testsupport::TempDir;
using viewtest::CccText;

namespace {

class ViewControls : public ::testing::Test {
protected:
    void SetUp() override {
        panel.setFixedSize(300, 300);
        dir.Write("s.ccc", CccText("ACDEFG", {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}, {12, 0, 0}, {15, 0, 0}}));
        view = std::make_unique<TOpenGLViewport>(&panel, false);
        TViewControlSettings settings;
        settings.StructureFile = dir.File("s.ccc");
        settings.ClearColor = 0x404040;
        settings.MouseMode = &mouseMode;
        settings.AutoRotationDirection = [this] { return direction; };
        settings.Memo = &memo;
        settings.ShowSelectButton = &button;
        settings.WholeChainCaption = "Show Whole Again";
        controls = std::make_unique<TViewControls>(*view, &panel, std::move(settings));
        controls->Reload();
        panel.show();
    }

    // Selects characters [start, start + length) of the memo's text.
    void Select(int start, int length) {
        QTextCursor cursor = memo.textCursor();
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
    }

    FakeDesktop desktop;
    TempDir dir;
    QWidget panel;
    ui::TRadioGroup mouseMode{"Mouse", {"Rotate", "Move"}, 0};
    QPlainTextEdit memo;
    QPushButton button{"Show Select"};
    int direction = 2;
    std::unique_ptr<TOpenGLViewport> view;
    std::unique_ptr<TViewControls> controls;
};

// A left drag on the panel: pressed at the first point, moved through the others.
struct DragCase {
    const char* name;
    int mouseItem;  // 0 rotate, 1 move
    std::vector<QPoint> path;
    int rotateX, rotateY, moveX, moveY;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class ViewControlDrags : public ViewControls, public ::testing::WithParamInterface<DragCase> {};

TEST_P(ViewControlDrags, StepOnlyBeyondTheEightPixelMargin) {
    const DragCase& c = GetParam();
    mouseMode.SetItemIndex(c.mouseItem);
    QTest::mousePress(&panel, Qt::LeftButton, {}, c.path.front());
    for (size_t i = 1; i < c.path.size(); ++i) QTest::mouseMove(&panel, c.path[i]);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, c.path.back());
    EXPECT_EQ(view->RotateX, c.rotateX);
    EXPECT_EQ(view->RotateY, c.rotateY);
    EXPECT_EQ(view->MoveX, c.moveX);
    EXPECT_EQ(view->MoveY, c.moveY);
    EXPECT_TRUE(desktop.Errors.empty());
}

const QPoint P(100, 100);

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewControlDrags,
    ::testing::Values(
        DragCase{"RotateExactlyEightDoesNothing", 0, {P, P + QPoint(8, 0), P + QPoint(8, 8)}, 0, 0, 0, 0},
        DragCase{"RotateNineRight", 0, {P, P + QPoint(9, 0)}, 0, 10, 0, 0},
        DragCase{"RotateNineLeft", 0, {P, P + QPoint(-9, 0)}, 0, -10, 0, 0},
        DragCase{"RotateNineDownThenUp", 0, {P, P + QPoint(0, 9), P}, 0, 0, 0, 0},
        DragCase{"RotateNineDown", 0, {P, P + QPoint(0, 9)}, 10, 0, 0, 0},
        // Small steps never add up: the point is remembered at every event.
        DragCase{"RotateFourPerEventNever", 0, {P, P + QPoint(4, 4), P + QPoint(8, 8), P + QPoint(12, 12)}, 0, 0, 0,
                 0},
        DragCase{"RotateTwentyPerEvent", 0, {P, P + QPoint(20, 0), P + QPoint(40, 0), P + QPoint(60, 0)}, 0, 30, 0, 0},
        DragCase{"RotateDiagonal", 0, {P, P + QPoint(9, -9)}, -10, 10, 0, 0},
        DragCase{"MoveExactlyEightDoesNothing", 1, {P, P + QPoint(8, 0), P + QPoint(8, -8)}, 0, 0, 0, 0},
        // The press point stays: every event beyond the margin pans one more unit.
        DragCase{"MoveNineRightThreeEvents", 1, {P, P + QPoint(9, 0), P + QPoint(10, 0), P + QPoint(9, 1)}, 0, 0, 3,
                 0},
        DragCase{"MoveDownPansDown", 1, {P, P + QPoint(0, 9), P + QPoint(0, 20)}, 0, 0, 0, -2},
        DragCase{"MoveUpLeft", 1, {P, P + QPoint(-9, -9)}, 0, 0, -1, 1}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(ViewControls, OnlyTheLeftButtonDrags) {
    QTest::mousePress(&panel, Qt::RightButton, {}, P);
    QTest::mouseMove(&panel, P + QPoint(30, 30));
    QTest::mouseRelease(&panel, Qt::RightButton, {}, P + QPoint(30, 30));
    QTest::mouseMove(&panel, P + QPoint(60, 0));  // no button down
    EXPECT_EQ(view->RotateX, 0);
    EXPECT_EQ(view->RotateY, 0);
    EXPECT_EQ(controls->LastMouseX, 0);  // a right press remembers nothing
}

TEST_F(ViewControls, ZoomPanAndCentreReloadTheStructureFile) {
    // A file changed on disk shows at the next step: each step rereads it.
    dir.Write("s.ccc", CccText("AC", {{0, 0, 0}, {3, 0, 0}}));
    controls->ZoomIn();
    EXPECT_EQ(view->Sequence, "AC");
    EXPECT_FLOAT_EQ(view->Zoom, 1.05f);
    controls->Pan(5, -5);
    controls->Pan(1, 0);
    EXPECT_EQ(view->MoveX, 6);
    EXPECT_EQ(view->MoveY, -5);
    view->Rotate(3, 10);
    controls->Center();
    EXPECT_EQ(view->MoveX, 0);
    EXPECT_EQ(view->MoveY, 0);
    EXPECT_FLOAT_EQ(view->Zoom, 1.05f);  // "Center" resets the pan alone
    EXPECT_EQ(view->RotateY, 10);
    controls->ZoomDefault();
    EXPECT_EQ(view->Zoom, 1.0f);
    for (int i = 0; i < 20; ++i) controls->ZoomOut();
    EXPECT_NEAR(view->Zoom, 0.0f, 1e-5f);  // no lower limit
    controls->ZoomOut();
    EXPECT_LT(view->Zoom, 0.0f);

    // Without the file the view is left empty, quietly.
    std::remove(dir.File("s.ccc").c_str());
    controls->ZoomIn();
    EXPECT_TRUE(view->GetAtoms().empty());
    EXPECT_TRUE(desktop.Errors.empty());
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(ViewControls, ModesTakeTheirGroupsItemsOnly) {
    controls->SetShowMode(2);
    EXPECT_EQ(view->ShowMode, 2);
    EXPECT_FLOAT_EQ(view->GetFrame().Residues[0].Radius, 3.0f);  // drawn at once
    controls->SetShowMode(3);
    controls->SetShowMode(-1);
    EXPECT_EQ(view->ShowMode, 2);
    controls->SetHeadTailMode(3);
    controls->SetHeadTailMode(4);
    EXPECT_EQ(view->HeadTailMode, 3);
    controls->SetElectricMode(1);
    controls->SetElectricMode(7);
    EXPECT_EQ(view->ElectricMode, 1);

    // The colour mode waits for the next frame: D stays single blue until then.
    controls->SetColorMode(1, 2);
    EXPECT_EQ(view->ColorMode, 1);
    EXPECT_EQ(view->GetFrame().Residues[2].Emission[2], 1.0f);
    view->Draw();
    EXPECT_EQ(view->GetFrame().Residues[2].Emission[2], 0.0f);
    controls->SetColorMode(2, 2);  // not one of a two-item group's items
    EXPECT_EQ(view->ColorMode, 1);
    controls->SetColorMode(2, 3);
    EXPECT_EQ(view->ColorMode, 2);
}

TEST_F(ViewControls, MemoSelectionPicksResiduesAndTheButtonSwitchesViews) {
    memo.setPlainText("ACDEFG\n\n0 0 0\n");
    Select(2, 3);
    controls->SelectResidues();
    EXPECT_EQ(view->SelectStart, 2);
    EXPECT_EQ(view->SelectExtent, 2);
    EXPECT_TRUE(view->GetFrame().Residues[3].Emission[1] > 0.4f);  // drawn selected

    // Nothing selected while the whole chain shows: the button says so and stays.
    Select(4, 0);
    controls->ShowSelect();
    EXPECT_EQ(desktop.Messages, std::vector<std::string>{"Select More Than One Residue"});
    EXPECT_EQ(button.text(), "Show Select");
    EXPECT_EQ(view->ShowWhole, 1);

    Select(1, 1);  // one residue is a selection
    controls->ShowSelect();
    EXPECT_EQ(view->ShowWhole, 0);
    EXPECT_EQ(button.text(), "Show Original");
    EXPECT_EQ(view->SelectExtent, 0);

    // Selection alone on screen: a click without a selection says so every time.
    Select(3, 0);
    controls->SelectResidues();
    controls->SelectResidues();
    EXPECT_EQ(desktop.Messages.size(), 3u);

    controls->ShowSelect();  // back to the whole chain, selection or none
    EXPECT_EQ(view->ShowWhole, 1);
    EXPECT_EQ(button.text(), "Show Whole Again");
    EXPECT_EQ(desktop.Messages.size(), 3u);
}

TEST_F(ViewControls, AutoRotationTurnsTheWayTheWindowSaysEachTick) {
    EXPECT_FALSE(controls->AutoRotating());
    EXPECT_EQ(controls->TimerAutoRotation->interval(), 50);
    controls->AutoRotationTick();
    EXPECT_EQ(view->RotateY, -2);
    direction = 3;
    controls->AutoRotationTick();
    controls->AutoRotationTick();
    EXPECT_EQ(view->RotateY, 2);
    direction = -1;  // "None"
    controls->AutoRotationTick();
    EXPECT_EQ(view->RotateY, 2);

    controls->SwitchAutoRotation();
    EXPECT_TRUE(controls->AutoRotating());
    controls->SwitchAutoRotation();
    EXPECT_FALSE(controls->AutoRotating());
}

TEST_F(ViewControls, DrawsWhenTheQueueRunsEmptyAfterAnEventOnly) {
    controls->StartDrawing();
    testsupport::RunEventLoop(200);
    const long long first = controls->FramesDrawn();
    EXPECT_GE(first, 1);
    // Nothing happens: nothing is drawn (one frame for the loop's own quit timer at most).
    testsupport::RunEventLoop(300);
    EXPECT_LE(controls->FramesDrawn() - first, 1);

    // Each tick of the timer is an event: a frame follows it, turning or not.
    direction = -1;
    const long long before = controls->FramesDrawn();
    controls->StartAutoRotation();
    const int ticks = testsupport::RunEventLoopForTicks(controls->TimerAutoRotation, 5);
    controls->StopAutoRotation();
    const long long frames = controls->FramesDrawn() - before;
    ASSERT_EQ(ticks, 5);
    EXPECT_GE(frames, ticks - 1);  // the loop ends inside the last tick, before its frame
    EXPECT_LE(frames, ticks + 1);
    EXPECT_EQ(view->RotateY, 0);

    controls->StopDrawing();
    const long long stopped = controls->FramesDrawn();
    QTest::mouseMove(&panel, P);
    testsupport::RunEventLoop(100);
    EXPECT_EQ(controls->FramesDrawn(), stopped);
}

TEST_F(ViewControls, StopEverythingBeforeTheViewGoes) {
    controls->StartDrawing();
    controls->StartAutoRotation();
    QTimer* timer = controls->TimerAutoRotation;
    QObject::connect(timer, &QTimer::destroyed, [&] { timer = nullptr; });
    controls.reset();
    EXPECT_EQ(timer, nullptr);
    view.reset();
    // Events after both are gone reach nobody.
    QTest::mousePress(&panel, Qt::LeftButton, {}, P);
    QTest::mouseMove(&panel, P + QPoint(20, 0));
    testsupport::RunEventLoop(100);
    EXPECT_TRUE(desktop.Errors.empty());
}

}  // namespace
