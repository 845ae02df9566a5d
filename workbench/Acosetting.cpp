#include "workbench/Acosetting.h"

#include "platform/Convert.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/Desktop.h"
#include "ui/Edit.h"
#include "ui/Guard.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"
#include "workbench/Setting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const char* const ACOSettingFile = ".//Setting//ACOSetting.txt";
TFormACOSetting* FormACOSetting = nullptr;

namespace {

enum TGroup { Fold, HBond, Aco, Alignment };

struct TPairDefinition {
    const char* Name;  // the controls are TrackBar<Name> and Edit<Name>
    const char* Label;
    TGroup Group;
    int Min, Max, Position;
    const char* Text;
    int Power;  // 0: integer; -1: the population (x 10); else the decimals
    int TickEvery;
};

// File order; the defaults are the designed values.
const TPairDefinition Definitions[TFormACOSetting::PairCount] = {
    {"ResiduesDistance", "Fold Initial Distance", Fold, 0, 100, 25, "2.5", 1, 5},
    {"FoldDistance", "Fold Distance", Fold, 0, 100, 18, "1.8", 1, 5},
    {"DividedNumber", "Divided Number", Fold, 1, 10, 1, "1", 0, 1},
    {"NumberSlice", "Number of Slice", Fold, 1, 100, 10, "10", 0, 10},
    {"Penalty", "Penalty", Fold, 0, 10, 3, "3", 0, 1},
    {"SSRate", "SS Rate", Fold, 0, 10, 2, "0.2", 1, 1},
    {"PenaltyBoundary", "Penalty Boundary", HBond, 0, 10, 3, "0.3", 1, 1},
    {"DistanceUpperBound", "Distance Upper Bound", HBond, 150, 250, 200, "2.00", 2, 10},
    {"DistanceLowerBound", "Distance Lower Bound", HBond, 100, 200, 155, "1.55", 2, 10},
    {"Distance", "Distance", HBond, 0, 10, 3, "0.3", 1, 1},
    {"HBoundScore", "H-Bound Score", HBond, 1, 10, 1, "1", 0, 1},
    {"ACOGeneration", "ACO Generation", Aco, 0, 100, 50, "50", 0, 5},
    {"ACOPopulations", "ACO Population", Aco, 1, 50, 10, "100", -1, 1},
    {"PheromoneIncreaseRate", "Pheromone Increase Rate", Aco, 0, 1000, 1, "0.001", 3, 50},
    {"PheromoneDecreaseRate", "Pheromone Decrease Rate", Aco, 0, 1000, 99, "0.99", 3, 50},
    {"PheromoneInitial", "Pheromone Initial", Aco, 0, 100, 10, "1.0", 1, 5},
    {"PheromoneLowerBound", "Pheromone Lower Bound", Aco, 0, 100, 5, "0.5", 1, 10},
    {"UsrminPartSize", "UsrminPartSize", Alignment, 0, 10, 8, "8", 0, 1},
};

// Pairs before the fold-direction line and the two H-bond check boxes.
constexpr int PairsBeforeChoices = 6;

ui::TPairScale ScaleOf(const TPairDefinition& d) {
    if (d.Power < 0) return ui::TPairScale::Tenfold();
    if (d.Power == 0) return ui::TPairScale::Integer();
    return ui::TPairScale::Fraction(d.Power);
}

}  // namespace

TFormACOSetting::TFormACOSetting(QWidget* owner) : ui::TDialog("ACO Setting") {
    setParent(owner, windowFlags());
    setObjectName("FormACOSetting");

    auto* outer = new QVBoxLayout(this);
    auto* system = new QGroupBox(" System Options ");
    outer->addWidget(system);
    auto* columns = new QHBoxLayout(system);

    auto* foldBox = new QGroupBox(" Fold Component ");
    auto* hbondBox = new QGroupBox(" H-Bond ");
    auto* acoBox = new QGroupBox(" ACO Component ");
    auto* alignBox = new QGroupBox(" Alignment Component ");
    QGridLayout* grids[4] = {new QGridLayout(foldBox), new QGridLayout(hbondBox), new QGridLayout(acoBox),
                             new QGridLayout(alignBox)};
    int rows[4] = {0, 0, 0, 0};

    for (int i = 0; i < PairCount; ++i) {
        const TPairDefinition& d = Definitions[i];
        auto* bar = new ui::TTrackBar(d.Min, d.Max, d.Position, d.TickEvery);
        auto* edit = new ui::TEdit(d.Text);
        bar->setObjectName(QString("TrackBar") + d.Name);
        edit->setObjectName(QString("Edit") + d.Name);
        bar->setMinimumWidth(140);
        edit->setFixedWidth(56);
        edit->setAccessibleName(d.Label);
        QGridLayout* g = grids[d.Group];
        int& row = rows[d.Group];
        g->addWidget(ui::NewLabel(d.Label, bar), row, 0);
        g->addWidget(bar, row, 1);
        g->addWidget(edit, row, 2);
        ++row;
        pairs_.push_back(std::make_unique<ui::TTrackEditPair>(bar, edit, ScaleOf(d)));
        if (i == PenaltyBoundary - 1) {
            // The fold direction closes the fold group; the H-bond group sits inside it.
            ComboBoxFoldDirection = new QComboBox;
            ComboBoxFoldDirection->setObjectName("ComboBoxFoldDirection");
            ComboBoxFoldDirection->addItems({"Square", "Triangle"});
            ComboBoxFoldDirection->setCurrentIndex(0);
            g->addWidget(ui::NewLabel("Fold Direction", ComboBoxFoldDirection), row, 0);
            g->addWidget(ComboBoxFoldDirection, row, 1, 1, 2);
            ++row;
        }
    }
    CheckBoxSquareDistance = new QCheckBox("Proportional to Square of Distance");
    CheckBoxSquareDistance->setObjectName("CheckBoxSquareDistance");
    CheckBoxSquareDistance->setChecked(true);
    CheckBoxPenaltyBoundary = new QCheckBox("Penalty with Boundary");
    CheckBoxPenaltyBoundary->setObjectName("CheckBoxPenaltyBoundary");
    CheckBoxPenaltyBoundary->setChecked(true);
    grids[HBond]->addWidget(CheckBoxSquareDistance, rows[HBond]++, 0, 1, 3);
    grids[HBond]->addWidget(CheckBoxPenaltyBoundary, rows[HBond]++, 0, 1, 3);
    grids[Fold]->addWidget(hbondBox, rows[Fold]++, 0, 1, 3);

    auto* left = new QVBoxLayout;
    left->addWidget(foldBox);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(acoBox);
    right->addWidget(alignBox);
    right->addStretch(1);
    ButtonACODefault = new QPushButton("Default");
    ButtonACODefault->setObjectName("ButtonACODefault");
    ButtonSure = new QPushButton("Sure");
    ButtonSure->setObjectName("ButtonSure");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonACODefault);
    buttons->addWidget(ButtonSure);
    right->addLayout(buttons);
    columns->addLayout(left);
    columns->addLayout(right);

    ui::OnClick(ButtonSure, [this] { ButtonSureClick(); });
    ui::OnClick(ButtonACODefault, [this] { ButtonACODefaultClick(); });
}

TFormACOSetting::~TFormACOSetting() = default;

ui::TTrackBar* TFormACOSetting::TrackBar(TPair pair) const { return pairs_[pair]->Bar; }

ui::TEdit* TFormACOSetting::Edit(TPair pair) const { return pairs_[pair]->Edit; }

int TFormACOSetting::ShowModal() {
    FormShow();
    return exec();
}

void TFormACOSetting::FormShow() { LoadACOSetting(*this); }

void TFormACOSetting::ButtonSureClick() {
    if (!SaveACOSetting(*this)) {
        // Closing would throw the edits away at the next showing.
        ui::ShowMessage("The settings could not be saved: " + platform::ResolvePath(ACOSettingFile) +
                            " cannot be written. The dialog stays open with your values.",
                        ui::TMsgKind::Error);
        return;
    }
    accept();
}

void TFormACOSetting::ButtonACODefaultClick() { DefaultACOSetting(*this); }

void LoadACOSetting(TFormACOSetting& form) {
    std::vector<std::string> content;
    if (!platform::ReadLines(ACOSettingFile, content)) return;
    TOptionLines lines(std::move(content));
    std::string text;
    int value;
    bool ticked;
    lines.Present(1);
    int line = 2;
    auto applyPair = [&](int i) {
        ui::TTrackEditPair& pair = form.Pair(static_cast<TFormACOSetting::TPair>(i));
        if (lines.Integer(line, value)) pair.Bar->SetPosition(value);
        if (lines.Text(line + 1, text)) pair.Edit->SetText(text);
        line += 2;
    };
    for (int i = 0; i < PairsBeforeChoices; ++i) applyPair(i);
    if (lines.Index(14, form.ComboBoxFoldDirection->count(), value)) form.ComboBoxFoldDirection->setCurrentIndex(value);
    if (lines.Flag(15, ticked)) form.CheckBoxSquareDistance->setChecked(ticked);
    if (lines.Flag(16, ticked)) form.CheckBoxPenaltyBoundary->setChecked(ticked);
    line = 17;
    for (int i = PairsBeforeChoices; i < TFormACOSetting::PairCount; ++i) applyPair(i);

    if (!lines.Damaged().empty())
        ui::ShowMessage(DamagedFileMessage(ACOSettingFile, lines.Damaged(),
                                           "Those settings keep the values the dialog showed before."),
                        ui::TMsgKind::Warning);
}

bool SaveACOSetting(TFormACOSetting& form) {
    using platform::IntToStr;
    std::vector<std::string> lines = {".//ScoreMatrix//"};
    auto addPair = [&](int i) {
        ui::TTrackEditPair& pair = form.Pair(static_cast<TFormACOSetting::TPair>(i));
        lines.push_back(IntToStr(pair.Bar->Position()));
        lines.push_back(pair.Edit->Text());
    };
    for (int i = 0; i < PairsBeforeChoices; ++i) addPair(i);
    lines.push_back(IntToStr(form.ComboBoxFoldDirection->currentIndex()));
    lines.push_back(form.CheckBoxSquareDistance->isChecked() ? "1" : "0");
    lines.push_back(form.CheckBoxPenaltyBoundary->isChecked() ? "1" : "0");
    for (int i = PairsBeforeChoices; i < TFormACOSetting::PairCount; ++i) addPair(i);
    return platform::WriteLinesAtomic(ACOSettingFile, lines);
}

void DefaultACOSetting(TFormACOSetting& form) {
    for (int i = 0; i < PairsBeforeChoices; ++i)
        form.Pair(static_cast<TFormACOSetting::TPair>(i)).Apply(Definitions[i].Position, Definitions[i].Text);
    form.ComboBoxFoldDirection->setCurrentIndex(0);
    form.CheckBoxSquareDistance->setChecked(true);
    form.CheckBoxPenaltyBoundary->setChecked(true);
    for (int i = PairsBeforeChoices; i < TFormACOSetting::PairCount; ++i)
        form.Pair(static_cast<TFormACOSetting::TPair>(i)).Apply(Definitions[i].Position, Definitions[i].Text);
}
