#include "workbench/ComparePage.h"

#include "engine/CccFile.h"
#include "engine/Comparison.h"
#include "engine/Prediction.h"
#include "platform/Convert.h"
#include "platform/TextFile.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Memo.h"
#include "workbench/Widgets.h"

#include <QDir>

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

    ui::OnClick(ButtonLoadReference, [this] { ButtonLoadReferenceClick(); });
    ui::OnClick(ButtonCalculate, [this] { ButtonCalculateClick(); });
}

TComparePage::~TComparePage() = default;

void TComparePage::Reset() {
    MemoReference->Clear();
    ButtonCalculate->setEnabled(false);
    LabelRMSDScore->setText("");
}

namespace {

const char* const LengthError = "Protein sequence length error!";

std::unique_ptr<TProtein> LoadedPrediction() {
    auto prediction = std::make_unique<TProtein>("");
    prediction->LoadFromFile(PredictionResultFile);
    return prediction;
}

}  // namespace

void TComparePage::ButtonLoadReferenceClick() {
    // The dialog leaves the working directory alone; it opens in Demo every time.
    OpenDialog.InitialDir = QDir::currentPath().toStdString() + "/Demo";
    PredictedProtein = LoadedPrediction();
    std::string chosen;
    if (!ui::Desktop().OpenFile(OpenDialog, chosen)) return;
    ReferenceProtein = std::make_unique<TProtein>(chosen);
    if (ReferenceProtein->GetSequence().size() != PredictedProtein->GetSequence().size()) {
        ui::ShowMessage(LengthError);
        ButtonCalculate->setEnabled(false);
    } else {
        ButtonCalculate->setEnabled(true);
        std::string text;
        if (!platform::ReadTextFile(chosen, text, Velmora::LongestStructureText)) throw std::runtime_error("Cannot open file " + chosen);
        MemoReference->SetText(text);
    }
    LabelRMSDScore->setText("");
}

void TComparePage::ButtonCalculateClick() {
    PredictedProtein = LoadedPrediction();
    if (!ReferenceProtein) return;
    const int n = static_cast<int>(ReferenceProtein->GetSequence().size());
    // "result.ccc" may have been rewritten since the reference was loaded.
    if (PredictedProtein->GetLocationCount() != n || ReferenceProtein->GetLocationCount() != n) {
        ui::ShowMessage(LengthError);
        return;
    }
    const double score = Velmora::DistanceRMSD(*PredictedProtein, *ReferenceProtein, n);
    LabelRMSDScore->setText(QString::fromStdString(platform::FormatFixed(score, 2)));
    ButtonCalculate->setEnabled(false);
}
