#include "engine/Pdbpage.h"

#include "platform/Convert.h"

#include <algorithm>
#include <climits>

namespace {

int ClampToInt(long long value) { return static_cast<int>(std::min<long long>(std::max(value, 0LL), INT_MAX)); }

}  // namespace

void TPdbPageWriter::Changed(TPdbBar bar) {
    Bar& b = Bars[Index(bar)];
    b.Position = std::max(b.Min, std::min(b.Max, b.Position));
    Page.SetBar(bar, b.Min, b.Max, b.Position);
}

void TPdbPageWriter::SetStatus(const std::string& panel0, const std::string& panel1) {
    Page.SetStatusText(0, panel0);
    Page.SetStatusText(1, panel1);
}

void TPdbPageWriter::SetMax(TPdbBar bar, int max) {
    Bars[Index(bar)].Max = max;
    Changed(bar);
}

void TPdbPageWriter::SetMin(TPdbBar bar, int min) {
    Bars[Index(bar)].Min = min;
    Changed(bar);
}

void TPdbPageWriter::SetPosition(TPdbBar bar, int position) {
    Bars[Index(bar)].Position = position;
    Changed(bar);
}

void TPdbPageWriter::BytesReceived(long long received, long long total) {
    SetStatus("Download...", platform::IntToStr(received) + "Bytes/" + platform::IntToStr(total) + "Bytes Received");
    Bar& gauge = Bars[Index(TPdbBar::CGauge1)];
    gauge.Max = ClampToInt(total);
    gauge.Position = ClampToInt(received);
    Changed(TPdbBar::CGauge1);
    Page.Repaint();
}
