// The Predict page as the sliced-lattice run sees it: five progress bars,
// four edits and three memos that it writes and never reads back. The main
// window implements the page; tests record it.
#pragma once

#include "engine/Alignment.h"

#include <string>

enum class ACOPageBar { ProgressBarTotal, ProgressBarAlignment, ProgressBarFolding, ProgressBarCurveFitting, ProgressBarMerging };
enum class ACOPageEdit { EditTargetScore, EditFoldingPartCount, EditCurveFittingPartCount, EditSequenceLength };
enum class ACOPageMemo { MemoTargetSequence, MemoPartSequence, MemoMergeResult };

constexpr int ACOPageBarCount = 5;

class ACOPredictPage {
public:
    virtual ~ACOPredictPage() = default;
    // The bar's whole state; position already lies within min .. max.
    virtual void SetBar(ACOPageBar bar, int min, int max, int position) = 0;
    virtual void SetText(ACOPageEdit edit, const std::string& text) = 0;
    virtual void AppendLine(ACOPageMemo memo, const std::string& line) = 0;
};

// Keeps a copy of every bar as the framework holds it, so the run can read a
// position back without asking the window: a position beyond the range reads
// back as the nearer end, and a range change pulls the position into it.
// The page hears of a bar only when its state changes.
class ACOPageWriter {
public:
    explicit ACOPageWriter(ACOPredictPage& page) : Page(page) {}

    // Max, then Min, then Position, as the run sets up a bar.
    void ResetBar(ACOPageBar bar, int max, int min, int position);
    void SetPosition(ACOPageBar bar, int position);
    // "bar plus n": the position read back, plus n.
    void AddPosition(ACOPageBar bar, int amount);
    int Position(ACOPageBar bar) const { return Bars[Index(bar)].Position; }
    int Max(ACOPageBar bar) const { return Bars[Index(bar)].Max; }

    void SetText(ACOPageEdit edit, const std::string& text) { Page.SetText(edit, text); }
    void AppendLine(ACOPageMemo memo, const std::string& line) { Page.AppendLine(memo, line); }

private:
    struct Bar {
        int Min = 0;
        int Max = 100;
        int Position = 0;
        bool Shown = false;
    };
    static int Index(ACOPageBar bar) { return static_cast<int>(bar); }
    static void Clamp(Bar& b);
    void Show(ACOPageBar bar, const Bar& before);

    ACOPredictPage& Page;
    Bar Bars[ACOPageBarCount];
};

// The division's reports, shown on the page: each new part sets the part
// count and adds its letters to the part memo.
class ACOPartObserver : public Velmora::TDivideObserver {
public:
    explicit ACOPartObserver(ACOPageWriter& writer) : Writer(writer) {}
    void PartMade(int partCount, const std::string& part) override;
    void LastPartExtended(const std::string& part) override;
    void NoPartMade(const std::string& firstMatchCharacter) override;

private:
    ACOPageWriter& Writer;
};
