// The Predict page as a prediction run sees it, on either road: five progress
// bars, four edits and four memos that the run writes and never reads back.
// The main window implements the page; tests record it.
#pragma once

#include "engine/Alignment.h"

#include <string>

enum class TPageBar { ProgressBarTotal, ProgressBarAlignment, ProgressBarFolding, ProgressBarCurveFitting, ProgressBarMerging };
enum class TPageEdit { EditTargetScore, EditFoldingPartCount, EditCurveFittingPartCount, EditSequenceLength };
enum class TPageMemo { MemoTargetSequence, MemoPartSequence, MemoCurveFitResult, MemoMergeResult };

constexpr int PageBarCount = 5;

class TRunPage {
public:
    virtual ~TRunPage() = default;
    // The bar's whole state; position already lies within min .. max.
    virtual void SetBar(TPageBar bar, int min, int max, int position) = 0;
    virtual void SetText(TPageEdit edit, const std::string& text) = 0;
    virtual void AppendLine(TPageMemo memo, const std::string& line) = 0;
    // Replaces the memo's whole text.
    virtual void SetMemoText(TPageMemo memo, const std::string& text) = 0;
};

// Keeps a copy of every bar as the framework holds it, so the run can read a
// position back without asking the window: a position beyond the range reads
// back as the nearer end, and a range change pulls the position into it.
// The page hears of a bar only when its state changes.
class TRunPageWriter {
public:
    explicit TRunPageWriter(TRunPage& page) : Page(page) {}

    // Max, then Min, then Position, as the run sets up a bar.
    void ResetBar(TPageBar bar, int max, int min, int position);
    void SetPosition(TPageBar bar, int position);
    // A new maximum; the position is pulled into the range.
    void SetMax(TPageBar bar, int max);
    // "bar plus n": the position read back, plus n.
    void AddPosition(TPageBar bar, int amount);
    int Position(TPageBar bar) const { return Bars[Index(bar)].Position; }
    int Max(TPageBar bar) const { return Bars[Index(bar)].Max; }

    void SetText(TPageEdit edit, const std::string& text) { Page.SetText(edit, text); }
    void AppendLine(TPageMemo memo, const std::string& line) { Page.AppendLine(memo, line); }
    void SetMemoText(TPageMemo memo, const std::string& text) { Page.SetMemoText(memo, text); }

private:
    struct Bar {
        int Min = 0;
        int Max = 100;
        int Position = 0;
        bool Shown = false;
    };
    static int Index(TPageBar bar) { return static_cast<int>(bar); }
    static void Clamp(Bar& b);
    void Show(TPageBar bar, const Bar& before);

    TRunPage& Page;
    Bar Bars[PageBarCount];
};

// The division's reports, shown on the page: each new part sets the part
// count and adds its letters to the part memo.
class ACOPartObserver : public Velmora::TDivideObserver {
public:
    explicit ACOPartObserver(TRunPageWriter& writer) : Writer(writer) {}
    void PartMade(int partCount, const std::string& part) override;
    void LastPartExtended(const std::string& part) override;
    void NoPartMade(const std::string& firstMatchCharacter) override;

private:
    TRunPageWriter& Writer;
};
