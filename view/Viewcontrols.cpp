#include "view/Viewcontrols.h"

#include "ui/Desktop.h"
#include "ui/Guard.h"
#include "ui/RadioGroup.h"
#include "view/Openglviewport.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

const char* const SelectionCaption = "Show Original";
const char* const SelectMoreMessage = "Select More Than One Residue";

// Sees every event the application delivers while the view is drawn.
class TEventWatch : public QObject {
public:
    explicit TEventWatch(std::function<void(QObject*, QEvent*)> seen) : Seen(std::move(seen)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject*, QEvent*)> Seen;
};

}  // namespace

TViewControls::TViewControls(TOpenGLViewport& view, QWidget* panel, TViewControlSettings settings)
    : View_(view), Panel_(panel), Settings_(std::move(settings)) {
    TimerAutoRotation = new QTimer(this);
    TimerAutoRotation->setObjectName("TimerAutoRotation");
    TimerAutoRotation->setInterval(AutoRotationInterval);
    connect(TimerAutoRotation, &QTimer::timeout, this, [this] { ui::Guarded([this] { AutoRotationTick(); }); });

    // The GL widget lets the mouse through to the panel; should it ever take
    // the mouse itself, its events arrive here too.
    if (Panel_) Panel_->installEventFilter(this);
    if (QWidget* widget = View_.Widget()) widget->installEventFilter(this);
}

TViewControls::~TViewControls() {
    StopAutoRotation();
    StopDrawing();
}

// Mouse.

void TViewControls::MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    if (button != Qt::LeftButton || !(buttons & Qt::LeftButton)) return;
    LastMouseX = x;
    LastMouseY = y;
}

void TViewControls::MouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (!(buttons & Qt::LeftButton)) return;
    const int dx = x - LastMouseX;
    const int dy = y - LastMouseY;
    if (Settings_.MouseMode && Settings_.MouseMode->ItemIndex() == 1) {
        // The press point stays: every event beyond the margin pans again.
        if (dx > DragMargin) Pan(DragPanStep, 0);
        if (dx < -DragMargin) Pan(-DragPanStep, 0);
        if (dy > DragMargin) Pan(0, -DragPanStep);
        if (dy < -DragMargin) Pan(0, DragPanStep);
        return;
    }
    if (dx > DragMargin) View_.Rotate(3, DragRotateStep);
    if (dx < -DragMargin) View_.Rotate(2, DragRotateStep);
    if (dy > DragMargin) View_.Rotate(1, DragRotateStep);
    if (dy < -DragMargin) View_.Rotate(0, DragRotateStep);
    LastMouseX = x;
    LastMouseY = y;
}

void TViewControls::MouseEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove) return;
    auto* widget = static_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    QPoint at = mouse->position().toPoint();
    if (widget != Panel_ && Panel_ && Panel_->isAncestorOf(widget)) at = widget->mapTo(Panel_, at);
    ui::Guarded([&] {
        if (type == QEvent::MouseButtonPress) {
            MouseDown(mouse->button(), mouse->buttons(), at.x(), at.y());
        } else {
            MouseMove(mouse->buttons(), at.x(), at.y());
        }
    });
}

bool TViewControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_ || watched == View_.Widget()) MouseEvent(watched, event);
    return false;
}

// Zoom, pan and rotation.

void TViewControls::Reload() { View_.LoadProtein(Settings_.StructureFile.c_str()); }

void TViewControls::ZoomIn() {
    View_.Zoom = static_cast<float>(View_.Zoom + ZoomStep);
    Reload();
}

void TViewControls::ZoomOut() {
    View_.Zoom = static_cast<float>(View_.Zoom - ZoomStep);
    Reload();
}

void TViewControls::ZoomDefault() {
    View_.Zoom = 1.0f;
    Reload();
}

void TViewControls::Center() {
    View_.MoveX = 0;
    View_.MoveY = 0;
    Reload();
}

void TViewControls::Pan(int dx, int dy) {
    View_.MoveX += dx;
    View_.MoveY += dy;
    Reload();
}

void TViewControls::Rotate(int direction, int step) { View_.Rotate(direction, step); }

// Display modes.

void TViewControls::SetShowMode(int index) {
    if (index < 0 || index > 2) return;
    View_.ShowMode = index;
    View_.Draw();
}

void TViewControls::SetHeadTailMode(int index) {
    if (index < 0 || index > 3) return;
    View_.HeadTailMode = index;
    View_.Draw();
}

void TViewControls::SetElectricMode(int index) {
    if (index < 0 || index > 3) return;
    View_.ElectricMode = index;
    View_.Draw();
}

void TViewControls::SetColorMode(int index, int items) {
    if (index < 0 || index >= items || index > 2) return;
    View_.ColorMode = static_cast<unsigned char>(index);
}

// Residue selection.

void TViewControls::TakeMemoSelection() {
    if (!Settings_.Memo) return;
    const QTextCursor cursor = Settings_.Memo->textCursor();
    View_.SelectStart = cursor.selectionStart();
    View_.SelectExtent = cursor.selectionEnd() - cursor.selectionStart() - 1;
}

void TViewControls::SelectResidues() {
    TakeMemoSelection();
    View_.Draw();
    if (View_.SelectExtent == -1 && View_.ShowWhole == 0) ui::ShowMessage(SelectMoreMessage);
}

void TViewControls::ShowSelect() {
    TakeMemoSelection();
    if (View_.SelectExtent == -1 && View_.ShowWhole == 1) {
        ui::ShowMessage(SelectMoreMessage);
        return;
    }
    View_.Draw();
    const bool wasWhole = View_.ShowWhole == 1;
    View_.ShowWhole = wasWhole ? 0 : 1;
    if (Settings_.ShowSelectButton)
        Settings_.ShowSelectButton->setText(
            QString::fromStdString(wasWhole ? SelectionCaption : Settings_.WholeChainCaption));
}

// Auto rotation.

void TViewControls::StartAutoRotation() { TimerAutoRotation->start(); }

void TViewControls::StopAutoRotation() { TimerAutoRotation->stop(); }

void TViewControls::SwitchAutoRotation() {
    if (AutoRotating()) {
        StopAutoRotation();
    } else {
        StartAutoRotation();
    }
}

bool TViewControls::AutoRotating() const { return TimerAutoRotation->isActive(); }

void TViewControls::AutoRotationTick() {
    if (Settings_.AutoRotationDirection) View_.Rotate(Settings_.AutoRotationDirection(), AutoRotationStep);
}

// Drawing.

bool TViewControls::IsFramesOwn(QObject* receiver, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
            return true;
        case QEvent::Timer:
            // The platform's throttle of window updates.
            return receiver->isWindowType();
        default:
            return false;
    }
}

void TViewControls::StartDrawing() {
    if (Drawing_) return;
    Drawing_ = true;
    Pending_ = true;
    Watch_ = std::make_unique<TEventWatch>([this](QObject* receiver, QEvent* event) {
        if (!IsFramesOwn(receiver, event)) Pending_ = true;
    });
    QCoreApplication::instance()->installEventFilter(Watch_.get());
    IdleConnection_ = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                              [this] { Idle(); });
}

void TViewControls::StopDrawing() {
    if (!Drawing_) return;
    Drawing_ = false;
    disconnect(IdleConnection_);
    QCoreApplication::instance()->removeEventFilter(Watch_.get());
    Watch_.reset();
}

void TViewControls::Idle() {
    if (!Drawing_ || !Pending_) return;
    Pending_ = false;
    ui::Guarded([this] { DrawFrame(); });
}

void TViewControls::DrawFrame() {
    View_.Clear(Settings_.ClearColor);
    View_.Draw();
    ++Frames_;
}
