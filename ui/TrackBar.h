// A horizontal track bar. Any position given to it is clamped to its range;
// its change handler runs only when the position actually changes. Set from
// code, the handler runs at once inside the caller (an exception reaches the
// caller); moved by the user, it runs guarded.
#pragma once

#include <QSlider>

#include <functional>

namespace ui {

class TTrackBar : public QSlider {
public:
    TTrackBar(int min, int max, int position, int tickEvery, QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position);
    int Min() const { return minimum(); }
    int Max() const { return maximum(); }

    std::function<void()> OnChange;

private:
    bool settingFromCode_ = false;
};

}  // namespace ui
