#include "ui/TrackBar.h"

#include "ui/Guard.h"

#include <algorithm>

namespace ui {

TTrackBar::TTrackBar(int min, int max, int position, int tickEvery, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(min, max);
    setValue(std::clamp(position, min, max));
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(tickEvery);
    setSingleStep(1);
    setPageStep(2);
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!settingFromCode_ && OnChange) Guarded(OnChange);
    });
}

void TTrackBar::SetPosition(int position) {
    position = std::clamp(position, minimum(), maximum());
    if (position == value()) return;
    settingFromCode_ = true;
    setValue(position);
    settingFromCode_ = false;
    if (OnChange) OnChange();
}

}  // namespace ui
