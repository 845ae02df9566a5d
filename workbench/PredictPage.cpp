#include "workbench/PredictPage.h"

#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/ProgressBar.h"
#include "workbench/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Repaints during a run come at most this often,
constexpr qint64 RepaintEveryMs = 40;
// and only while the run's drawing, the next repaint included, stays within
// this share of its time. Before the first repaint its cost is taken as this.
constexpr qint64 PaintBudgetPercent = 3;
constexpr qint64 FirstPaintGuessNs = 10'000'000;

}  // namespace

TPredictPage::TPredictPage() {
    setObjectName("TabSheetPredict");
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(Heading("  STEP 2. Predict"));

    ProgressBarTotal = Named(new ui::TProgressBar(0, 4), "ProgressBarTotal");
    auto* total = new QHBoxLayout;
    total->addWidget(ui::NewLabel("Total Progress", ProgressBarTotal));
    total->addWidget(ProgressBarTotal, 1);
    pageLayout->addLayout(total);

    // One stage: its progress bar, its result edit and its memo.
    auto stage = [](const char* caption, ui::TProgressBar* bar, const char* editLabel, ui::TEdit* edit,
                    ui::TMemo* memo) {
        auto* box = new QGroupBox(caption);
        auto* g = new QGridLayout(box);
        g->addWidget(bar, 0, 0, 1, 2);
        g->addWidget(ui::NewLabel(editLabel, edit), 1, 0);
        g->addWidget(edit, 1, 1);
        g->addWidget(memo, 2, 0, 1, 2);
        g->setColumnStretch(1, 1);
        bar->setAccessibleName(QString(caption).trimmed() + " Progress");
        return box;
    };
    ProgressBarAlignment = Named(new ui::TProgressBar(0, 100), "ProgressBarAlignment");
    ProgressBarFolding = Named(new ui::TProgressBar(0, 100), "ProgressBarFolding");
    ProgressBarCurveFitting = Named(new ui::TProgressBar(0, 100), "ProgressBarCurveFitting");
    ProgressBarMerging = Named(new ui::TProgressBar(0, 100), "ProgressBarMerging");
    EditTargetScore = ReadOnlyEdit("EditTargetScore");
    EditFoldingPartCount = ReadOnlyEdit("EditFoldingPartCount");
    EditCurveFittingPartCount = ReadOnlyEdit("EditCurveFittingPartCount");
    EditSequenceLength = ReadOnlyEdit("EditSequenceLength");
    MemoTargetSequence = NewMemo("MemoTargetSequence", "Template Sequence", true);
    MemoPartSequence = NewMemo("MemoPartSequence", "Part Sequences", true);
    MemoCurveFitResult = NewMemo("MemoCurveFitResult", "Curve Fitting Result", true);
    MemoMergeResult = NewMemo("MemoMergeResult", "Merging Result", true);

    auto* stages = new QGridLayout;
    stages->addWidget(stage(" Alignment ", ProgressBarAlignment, "Score", EditTargetScore, MemoTargetSequence), 0, 0);
    stages->addWidget(stage(" Folding ", ProgressBarFolding, "Part Count", EditFoldingPartCount, MemoPartSequence), 0, 1);
    stages->addWidget(stage(" Curve Fitting ", ProgressBarCurveFitting, "Part Count", EditCurveFittingPartCount,
                            MemoCurveFitResult),
                      1, 0);
    stages->addWidget(stage(" Merging ", ProgressBarMerging, "Sequence Length", EditSequenceLength, MemoMergeResult),
                      1, 1);
    pageLayout->addLayout(stages, 1);

    ButtonPredictNextStep = Named(new QPushButton("Next Step"), "ButtonPredictNextStep");
    ButtonPredictNextStep->setEnabled(false);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(ButtonPredictNextStep);
    pageLayout->addLayout(foot);

    SinceRepaint.start();
}

ui::TProgressBar* TPredictPage::Bar(TPageBar bar) const {
    switch (bar) {
        case TPageBar::ProgressBarTotal: return ProgressBarTotal;
        case TPageBar::ProgressBarAlignment: return ProgressBarAlignment;
        case TPageBar::ProgressBarFolding: return ProgressBarFolding;
        case TPageBar::ProgressBarCurveFitting: return ProgressBarCurveFitting;
        case TPageBar::ProgressBarMerging: return ProgressBarMerging;
    }
    return ProgressBarTotal;
}

ui::TEdit* TPredictPage::Edit(TPageEdit edit) const {
    switch (edit) {
        case TPageEdit::EditTargetScore: return EditTargetScore;
        case TPageEdit::EditFoldingPartCount: return EditFoldingPartCount;
        case TPageEdit::EditCurveFittingPartCount: return EditCurveFittingPartCount;
        case TPageEdit::EditSequenceLength: return EditSequenceLength;
    }
    return EditTargetScore;
}

ui::TMemo* TPredictPage::Memo(TPageMemo memo) const {
    switch (memo) {
        case TPageMemo::MemoTargetSequence: return MemoTargetSequence;
        case TPageMemo::MemoPartSequence: return MemoPartSequence;
        case TPageMemo::MemoCurveFitResult: return MemoCurveFitResult;
        case TPageMemo::MemoMergeResult: return MemoMergeResult;
    }
    return MemoTargetSequence;
}

void TPredictPage::SetBar(TPageBar bar, int min, int max, int position) {
    ui::TProgressBar* b = Bar(bar);
    b->setRange(min, max);
    b->SetPosition(position);
    Changed(b);
}

void TPredictPage::SetText(TPageEdit edit, const std::string& text) {
    Edit(edit)->SetText(text);
    Changed(Edit(edit));
}

void TPredictPage::AppendLine(TPageMemo memo, const std::string& line) {
    Memo(memo)->AddLine(line);
    Changed(Memo(memo));
}

void TPredictPage::SetMemoText(TPageMemo memo, const std::string& text) {
    Memo(memo)->SetText(text);
    Changed(Memo(memo));
}

std::vector<ui::TProgressBar*> TPredictPage::Bars() const {
    return {ProgressBarTotal, ProgressBarAlignment, ProgressBarFolding, ProgressBarCurveFitting, ProgressBarMerging};
}

void TPredictPage::PaintBarsOnlyOnRepaint(bool only) {
    for (ui::TProgressBar* bar : Bars()) bar->setUpdatesEnabled(!only);
}

void TPredictPage::BeginRun() {
    SinceRunStart.start();
    SinceRepaint.start();
    PaintedNs = 0;
    LastPaintNs = FirstPaintGuessNs;
    Running = true;
    PaintBarsOnlyOnRepaint(true);
}

void TPredictPage::EndRun() {
    Running = false;
    PaintBarsOnlyOnRepaint(false);
    Flush();
}

void TPredictPage::Changed(QWidget* widget) {
    Dirty.insert(widget);
    if (SinceRepaint.elapsed() < RepaintEveryMs) return;
    // A short run is shown once, when it ends; a long one as it goes.
    if ((PaintedNs + LastPaintNs) * 100 > SinceRunStart.nsecsElapsed() * PaintBudgetPercent) return;
    Flush();
}

void TPredictPage::Flush() {
    QElapsedTimer painting;
    painting.start();
    // The run holds the event loop: paint now, without taking any input.
    if (Running) PaintBarsOnlyOnRepaint(false);
    for (QWidget* w : Dirty)
        if (w->isVisible()) w->repaint();
    if (Running) PaintBarsOnlyOnRepaint(true);
    Dirty.clear();
    LastPaintNs = painting.nsecsElapsed();
    PaintedNs += LastPaintNs;
    SinceRepaint.restart();
}

void TPredictPage::ClearResults() {
    EditTargetScore->SetText("");
    MemoTargetSequence->Clear();
    EditFoldingPartCount->SetText("");
    MemoPartSequence->Clear();
    EditCurveFittingPartCount->SetText("");
    MemoCurveFitResult->Clear();
    EditSequenceLength->SetText("");
    MemoMergeResult->Clear();
}
