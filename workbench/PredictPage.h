// The Predict page of the main window: the progress of the four stages and
// their results, written by a prediction run of either road. While a run
// holds the window, the page repaints what the run changed, at most about
// 25 times a second, so drawing never slows the run down.
#pragma once

#include "engine/Runpage.h"

#include <QElapsedTimer>
#include <QWidget>

#include <set>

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

    // Repaints whatever changed since the last repaint.
    void Flush();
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
    ui::TEdit* Edit(TPageEdit edit) const;
    ui::TMemo* Memo(TPageMemo memo) const;
    void Changed(QWidget* widget);

    std::set<QWidget*> Dirty;
    QElapsedTimer SinceRepaint;
};
