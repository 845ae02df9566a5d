#include "ui/TrackEditPair.h"

#include "platform/Convert.h"
#include "ui/Edit.h"
#include "ui/TrackBar.h"

#include <algorithm>

namespace ui {

std::string TPairScale::TextFromPosition(int position) const {
    switch (kind_) {
        case Kind::Integer: return platform::IntToStr(position);
        case Kind::Tenfold: return platform::IntToStr(static_cast<long long>(position) * 10);
        case Kind::Fraction: {
            double scale = 1;
            for (int i = 0; i < power_; ++i) scale *= 10;
            return platform::FormatFixed(position / scale, power_);
        }
    }
    return std::string();
}

long long TPairScale::PositionFromText(const std::string& text) const {
    switch (kind_) {
        case Kind::Integer: return platform::StrToInt(text);
        case Kind::Tenfold: return platform::StrToInt(text) / 10;
        case Kind::Fraction: return platform::DecimalTimesPow10Truncated(text, power_);
    }
    return 0;
}

TTrackEditPair::TTrackEditPair(TTrackBar* bar, TEdit* edit, TPairScale scale) : Bar(bar), Edit(edit), Scale(scale) {
    Bar->OnChange = [this] { BarChanged(); };
    Edit->OnExit = [this] { EditExited(); };
}

void TTrackEditPair::BarChanged() { Edit->SetText(Scale.TextFromPosition(Bar->Position())); }

void TTrackEditPair::EditExited() {
    const long long value = Scale.PositionFromText(Edit->Text());
    Bar->SetPosition(static_cast<int>(std::clamp<long long>(value, Bar->Min(), Bar->Max())));
}

void TTrackEditPair::Apply(int position, const std::string& text) {
    Bar->SetPosition(position);
    Edit->SetText(text);
}

}  // namespace ui
