#include "ui/Shape.h"

#include "ui/Color.h"
#include "ui/Guard.h"

#include <QKeyEvent>
#include <QPainter>

namespace ui {

TShape::TShape(QWidget* parent) : TGuardedEvents(parent) {
    // Reachable from the keyboard too: Space opens it like a click.
    setFocusPolicy(Qt::StrongFocus);
}

void TShape::SetBrushColor(int color) {
    color_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(Qt::black));
    p.setBrush(ToQColor(color_));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TShape::mousePressEvent(QMouseEvent*) {
    if (OnMouseDown) Guarded(OnMouseDown);
}

void TShape::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && OnMouseDown) {
        Guarded(OnMouseDown);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace ui
