// The controls that drive a 3-D view from a window, once for both programs:
// Velmora's Report page and Lumavue's window differ only in the settings.
//
//   what the window has                 what it calls here
//   ---------------------------------   ---------------------------------------------
//   left drags on the view's panel      nothing: caught here (panel and GL widget);
//                                       "Mouse" item 1 pans, any other item rotates
//   Zoom in / Zoom out / Default        ZoomIn(), ZoomOut(), ZoomDefault()
//   "Center"                            Center()
//   move buttons (Lumavue: 5 units)     Pan(dx, dy)
//   rotate buttons (Lumavue: 10)        Rotate(direction, step)
//   show / head-tail / charge groups    SetShowMode(i), SetHeadTailMode(i), SetElectricMode(i)
//   colour group                        SetColorMode(i, items)   (no redraw)
//   click (or change) in the memo       SelectResidues()
//   the show-select button              ShowSelect()
//   auto rotation                       StartAutoRotation(), StopAutoRotation(),
//                                       SwitchAutoRotation(); each 50 ms tick turns
//                                       2 degrees the way AutoRotationDirection says
//   drawing                             StartDrawing(), StopDrawing()
//
// The two windows' settings:
//   Report page  "result.ccc", clear 0xA0A0A0, its "Mouse" group, the direction
//                from "Rotation Direction" (Left 2, Right 3, None -1), MemoResult,
//                ButtonShowSelect with "Show Select"; its show starts the drawing
//                and the timer, its hide stops both.
//   Lumavue      "result_PDB.ccc", clear 0x404040, RadioGroupRM, always 2 (left),
//                MemoResult, ButtonShowSelect with "Show Selection"; drawing from
//                the window's creation to its end, the timer switched by "Auto
//                Rotation".
//
// Every zoom, pan and centre step reloads the structure file (the view takes
// zoom and pan only at a load); rotations and the colour mode show at the next
// frame. The destructor stops the timer and the drawing, so delete the
// controls before the view.
//
// Drawing: the view is cleared and drawn each time the event queue has run
// empty after at least one event (input, a timer tick, a window change), then
// the program waits for the next one. The frame's own painting does not count,
// so nothing is drawn while nothing happens; the 50 ms tick alone redraws about
// 20 times a second, and events that arrive during a slow frame are handled
// before the next one.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <string>

class QAbstractButton;
class QPlainTextEdit;
class QTimer;
class QWidget;
class TOpenGLViewport;

namespace ui {
class TRadioGroup;
}

struct TViewControlSettings {
    // Reloaded by every zoom, pan and centre step: "result.ccc", "result_PDB.ccc".
    std::string StructureFile;
    // Each frame is cleared to it first (red in the lowest byte).
    unsigned int ClearColor = 0xA0A0A0;
    // The "Mouse" group, read at each drag event: item 1 ("Move") pans.
    ui::TRadioGroup* MouseMode = nullptr;
    // The turn of one auto-rotation tick, asked at each tick: a Rotate
    // direction (2 left, 3 right), or anything else for none.
    std::function<int()> AutoRotationDirection;
    // The memo that holds the structure file's text (its first line is the
    // sequence, so an offset in it is a residue index) and the button that
    // switches between the selection and the whole chain.
    QPlainTextEdit* Memo = nullptr;
    QAbstractButton* ShowSelectButton = nullptr;
    // The button's caption once the whole chain is shown again ("Show Select",
    // "Show Selection"); while the selection alone is shown it is "Show Original".
    std::string WholeChainCaption;
};

class TViewControls : public QObject {
public:
    static constexpr int DragMargin = 8;       // pixels; a step needs more
    static constexpr int DragRotateStep = 10;  // degrees per drag step
    static constexpr int DragPanStep = 1;      // units per move event
    static constexpr double ZoomStep = 0.05;
    static constexpr int AutoRotationInterval = 50;  // ms
    static constexpr int AutoRotationStep = 2;       // degrees per tick

    // `panel` is the panel the view draws on.
    TViewControls(TOpenGLViewport& view, QWidget* panel, TViewControlSettings settings);
    ~TViewControls() override;
    TViewControls(const TViewControls&) = delete;
    TViewControls& operator=(const TViewControls&) = delete;

    // The panel's mouse, in the panel's coordinates (the event filter calls
    // these; tests may too). A left press remembers the point; a move with the
    // left button down pans one unit per event while more than DragMargin
    // pixels from that point, or rotates DragRotateStep degrees when it jumped
    // more than DragMargin pixels since the last move event.
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, int x, int y);
    int LastMouseX = 0;
    int LastMouseY = 0;

    void ZoomIn();
    void ZoomOut();
    void ZoomDefault();
    void Center();
    void Pan(int dx, int dy);
    void Reload();
    void Rotate(int direction, int step);

    // A radio group's item index; one outside the group's items changes
    // nothing. The colour group has 2 items in Lumavue, 3 on the Report page.
    void SetShowMode(int index);
    void SetHeadTailMode(int index);
    void SetElectricMode(int index);
    void SetColorMode(int index, int items);

    void SelectResidues();
    void ShowSelect();

    QTimer* TimerAutoRotation;
    void StartAutoRotation();
    void StopAutoRotation();
    void SwitchAutoRotation();
    bool AutoRotating() const;
    void AutoRotationTick();

    void StartDrawing();
    void StopDrawing();
    bool Drawing() const { return Drawing_; }
    // One frame: clear to the colour, draw.
    void DrawFrame();
    long long FramesDrawn() const { return Frames_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Idle();
    void MouseEvent(QObject* watched, QEvent* event);
    void TakeMemoSelection();
    static bool IsFramesOwn(QObject* receiver, QEvent* event);

    TOpenGLViewport& View_;
    QWidget* Panel_;
    TViewControlSettings Settings_;
    std::unique_ptr<QObject> Watch_;  // sees the application's events while drawing
    QMetaObject::Connection IdleConnection_;
    bool Drawing_ = false;
    bool Pending_ = false;  // an event arrived since the last frame
    long long Frames_ = 0;
};
