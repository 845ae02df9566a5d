#include "engine/Runpage.h"

#include "platform/Convert.h"

void TRunPageWriter::Clamp(Bar& b) {
    if (b.Position < b.Min) b.Position = b.Min;
    if (b.Position > b.Max) b.Position = b.Max;
}

void TRunPageWriter::Show(TPageBar bar, const Bar& before) {
    Bar& b = Bars[Index(bar)];
    if (b.Shown && b.Min == before.Min && b.Max == before.Max && b.Position == before.Position) return;
    b.Shown = true;
    Page.SetBar(bar, b.Min, b.Max, b.Position);
}

void TRunPageWriter::ResetBar(TPageBar bar, int max, int min, int position) {
    Bar& b = Bars[Index(bar)];
    const Bar before = b;
    b.Max = max;
    Clamp(b);
    b.Min = min;
    Clamp(b);
    b.Position = position;
    Clamp(b);
    Show(bar, before);
}

void TRunPageWriter::SetPosition(TPageBar bar, int position) {
    Bar& b = Bars[Index(bar)];
    const Bar before = b;
    b.Position = position;
    Clamp(b);
    Show(bar, before);
}

void TRunPageWriter::SetMax(TPageBar bar, int max) {
    Bar& b = Bars[Index(bar)];
    const Bar before = b;
    b.Max = max;
    Clamp(b);
    Show(bar, before);
}

void TRunPageWriter::AddPosition(TPageBar bar, int amount) { SetPosition(bar, Position(bar) + amount); }

void ACOPartObserver::PartMade(int partCount, const std::string& part) {
    Writer.SetText(TPageEdit::EditFoldingPartCount, platform::IntToStr(partCount));
    Writer.AppendLine(TPageMemo::MemoPartSequence, part);
}

void ACOPartObserver::LastPartExtended(const std::string& part) {
    Writer.AppendLine(TPageMemo::MemoPartSequence, part);
}

void ACOPartObserver::NoPartMade(const std::string& firstMatchCharacter) {
    Writer.SetText(TPageEdit::EditFoldingPartCount, "0");
    Writer.AppendLine(TPageMemo::MemoPartSequence, firstMatchCharacter);
}
