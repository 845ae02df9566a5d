// A progress bar that clamps: a position outside Min..Max becomes the nearer
// end (Qt's own bar would ignore it and keep the old position).
#pragma once

#include <QProgressBar>

namespace ui {

class TProgressBar : public QProgressBar {
public:
    TProgressBar(int min, int max, QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    // A new range keeps the position within it.
    void SetMax(int max);
    void SetMin(int min);
    // Position + Step, clamped.
    void StepIt();
    int Step = 1;
};

}  // namespace ui
