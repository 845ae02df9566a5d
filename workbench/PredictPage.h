// The Predict page of the main window: the progress of the four stages and
// their results, written by a prediction run of either road. While a run
// holds the window, the page repaints what the run changed, at most about
// 25 times a second and only while its drawing stays within a few percent of
// the run's time, so drawing never slows the run down.
#pragma once

#include "engine/Runpage.h"

#include <QElapsedTimer>
#include <QWidget>

#include <set>
#include <vector>

class QPushButton;

namespace ui {
class TEdit;
class TMemo;
class TProgressBar;
}  // namespace ui

class TPredictPage : public QWidget, public TRunPage {
public:
    TPredictPage();

    void SetBar(TPageBar bar, int min, int max, int position) override;
    void SetText(TPageEdit edit, const std::string& text) override;
    void AppendLine(TPageMemo memo, const std::string& line) override;
    void SetMemoText(TPageMemo memo, const std::string& text) override;

    // A run starts: its drawing budget counts from now, and the bars paint
    // only when the page repaints (Qt's bar would repaint itself at once on
    // every step it can show).
    void BeginRun();
    // The run has ended: whatever it changed is painted, the bars paint as usual.
    void EndRun();
    // Repaints whatever changed since the last repaint.
    void Flush();

    // Holds the page in its run state while a run reports on it, however
    // the run ends.
    class TRunScope {
    public:
        explicit TRunScope(TPredictPage& page) : Page(page) { Page.BeginRun(); }
        ~TRunScope() { Page.EndRun(); }
        TRunScope(const TRunScope&) = delete;
        TRunScope& operator=(const TRunScope&) = delete;

    private:
        TPredictPage& Page;
    };
    // Empties the results; the bars keep their positions.
    void ClearResults();

    ui::TProgressBar* ProgressBarTotal;
    ui::TProgressBar* ProgressBarAlignment;
    ui::TProgressBar* ProgressBarFolding;
    ui::TProgressBar* ProgressBarCurveFitting;
    ui::TProgressBar* ProgressBarMerging;
    ui::TEdit* EditTargetScore;
    ui::TEdit* EditFoldingPartCount;
    ui::TEdit* EditCurveFittingPartCount;
    ui::TEdit* EditSequenceLength;
    ui::TMemo* MemoTargetSequence;
    ui::TMemo* MemoPartSequence;
    ui::TMemo* MemoCurveFitResult;
    ui::TMemo* MemoMergeResult;
    QPushButton* ButtonPredictNextStep;

private:
    ui::TProgressBar* Bar(TPageBar bar) const;
    std::vector<ui::TProgressBar*> Bars() const;
    void PaintBarsOnlyOnRepaint(bool only);
    ui::TEdit* Edit(TPageEdit edit) const;
    ui::TMemo* Memo(TPageMemo memo) const;
    void Changed(QWidget* widget);

    std::set<QWidget*> Dirty;
    QElapsedTimer SinceRepaint;
    QElapsedTimer SinceRunStart;
    qint64 PaintedNs = 0;     // drawing during this run so far
    qint64 LastPaintNs = 0;   // what the last repaint took
    bool Running = false;
};
