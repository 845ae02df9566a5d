// A rectangle filled with a brush colour (a colour swatch); pressing any
// mouse button on it runs its mouse-down handler, guarded.
#pragma once

#include "ui/Guard.h"

#include <QWidget>

#include <functional>

namespace ui {

class TShape : public TGuardedEvents<QWidget> {
public:
    explicit TShape(QWidget* parent = nullptr);

    int BrushColor() const { return color_; }
    void SetBrushColor(int color);

    std::function<void()> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int color_ = 0xFFFFFF;
};

}  // namespace ui
