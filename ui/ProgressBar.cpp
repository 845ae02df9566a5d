#include "ui/ProgressBar.h"

#include <algorithm>

namespace ui {

TProgressBar::TProgressBar(int min, int max, QWidget* parent) : QProgressBar(parent) {
    setRange(min, max);
    setValue(min);
    setTextVisible(false);
}

void TProgressBar::SetPosition(int position) { setValue(std::clamp(position, minimum(), std::max(minimum(), maximum()))); }

void TProgressBar::SetMax(int max) {
    const int position = value();
    setMaximum(max);
    SetPosition(position);
}

void TProgressBar::SetMin(int min) {
    const int position = value();
    setMinimum(min);
    SetPosition(position);
}

void TProgressBar::StepIt() {
    const long long next = static_cast<long long>(value()) + Step;
    SetPosition(static_cast<int>(std::clamp<long long>(next, minimum(), maximum())));
}

}  // namespace ui
