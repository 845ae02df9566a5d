#include "workbench/ComparePage.h"

#include "ui/Form.h"
#include "ui/Memo.h"
#include "workbench/Widgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TComparePage::TComparePage() {
    setObjectName("TabSheetCompare");
    OpenDialog.Title = "Open";
    OpenDialog.Filter = "Protein Structure File|*.ccc";
    OpenDialog.DefaultExt = ".ccc";

    auto* g = new QGridLayout(this);
    MemoPrediction = NewMemo("MemoPrediction", "Prediction Structure", true);
    MemoReference = NewMemo("MemoReference", "Reference Structure", true);
    g->addWidget(Named(ui::NewLabel("Prediction Structure", MemoPrediction), "LabelPredictionStructure"), 0, 0);
    g->addWidget(Named(ui::NewLabel("Reference Structure", MemoReference), "LabelReferenceStructure"), 0, 1);
    g->addWidget(MemoPrediction, 1, 0);
    g->addWidget(MemoReference, 1, 1);

    auto* side = new QVBoxLayout;
    ButtonLoadReference = Named(new QPushButton("Load"), "ButtonLoadReference");
    ButtonCalculate = Named(new QPushButton("Calculate"), "ButtonCalculate");
    ButtonCalculate->setEnabled(false);
    LabelRMSDScore = Named(new QLabel(""), "LabelRMSDScore");
    QFont big = LabelRMSDScore->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    LabelRMSDScore->setFont(big);
    side->addWidget(ButtonLoadReference);
    side->addWidget(ButtonCalculate);
    side->addSpacing(12);
    side->addWidget(Named(new QLabel("distance RMSD"), "StaticText10"));
    side->addWidget(LabelRMSDScore);
    side->addStretch(1);
    g->addLayout(side, 1, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
}

TComparePage::~TComparePage() = default;

void TComparePage::Reset() {
    MemoReference->Clear();
    ButtonCalculate->setEnabled(false);
    LabelRMSDScore->setText("");
}
