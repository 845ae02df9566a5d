#include "engine/Acopage.h"

#include "platform/Convert.h"

void ACOPageWriter::Clamp(Bar& b) {
    if (b.Position < b.Min) b.Position = b.Min;
    if (b.Position > b.Max) b.Position = b.Max;
}

void ACOPageWriter::Show(ACOPageBar bar, const Bar& before) {
    Bar& b = Bars[Index(bar)];
    if (b.Shown && b.Min == before.Min && b.Max == before.Max && b.Position == before.Position) return;
    b.Shown = true;
    Page.SetBar(bar, b.Min, b.Max, b.Position);
}

void ACOPageWriter::ResetBar(ACOPageBar bar, int max, int min, int position) {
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

void ACOPageWriter::SetPosition(ACOPageBar bar, int position) {
    Bar& b = Bars[Index(bar)];
    const Bar before = b;
    b.Position = position;
    Clamp(b);
    Show(bar, before);
}

void ACOPageWriter::AddPosition(ACOPageBar bar, int amount) { SetPosition(bar, Position(bar) + amount); }

void ACOPartObserver::PartMade(int partCount, const std::string& part) {
    Writer.SetText(ACOPageEdit::EditFoldingPartCount, platform::IntToStr(partCount));
    Writer.AppendLine(ACOPageMemo::MemoPartSequence, part);
}

void ACOPartObserver::LastPartExtended(const std::string& part) {
    Writer.AppendLine(ACOPageMemo::MemoPartSequence, part);
}

void ACOPartObserver::NoPartMade(const std::string& firstMatchCharacter) {
    Writer.SetText(ACOPageEdit::EditFoldingPartCount, "0");
    Writer.AppendLine(ACOPageMemo::MemoPartSequence, firstMatchCharacter);
}
