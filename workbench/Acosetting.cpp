#include "workbench/Acosetting.h"

#include "platform/Convert.h"
#include "platform/Optionlines.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/Desktop.h"
#include "ui/Edit.h"
#include "ui/Guard.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormACOSetting* FormACOSetting = nullptr;

namespace {

ui::TPairScale ScaleOf(const TACOSettingPairLayout& d) {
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
        const TACOSettingPairLayout& d = ACOSettingPairs[i];
        auto* bar = new ui::TTrackBar(d.Min, d.Max, d.Position, d.TickEvery);
        auto* edit = new ui::TEdit(d.Text);
        bar->setObjectName(QString("TrackBar") + d.Name);
        edit->setObjectName(QString("Edit") + d.Name);
        bar->setMinimumWidth(140);
        edit->setFixedWidth(56);
        edit->setAccessibleName(d.Label);
        QGridLayout* g = grids[static_cast<int>(d.Group)];
        int& row = rows[static_cast<int>(d.Group)];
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
    grids[static_cast<int>(TACOSettingGroup::HBond)]->addWidget(CheckBoxSquareDistance, rows[static_cast<int>(TACOSettingGroup::HBond)]++, 0, 1, 3);
    grids[static_cast<int>(TACOSettingGroup::HBond)]->addWidget(CheckBoxPenaltyBoundary, rows[static_cast<int>(TACOSettingGroup::HBond)]++, 0, 1, 3);
    grids[static_cast<int>(TACOSettingGroup::Fold)]->addWidget(hbondBox, rows[static_cast<int>(TACOSettingGroup::Fold)]++, 0, 1, 3);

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
    platform::TOptionLines lines;
    if (!lines.Load(ACOSettingFile)) return;
    std::string text;
    int value;
    bool ticked;
    lines.Present(ACOScoreMatrixFolderLine);
    // In line order: each pair's position comes before its text, and the
    // three single lines come just before the penalty-boundary pair.
    for (int i = 0; i < TFormACOSetting::PairCount; ++i) {
        const auto pair = static_cast<TFormACOSetting::TPair>(i);
        if (pair == TFormACOSetting::PenaltyBoundary) {
            if (lines.Index(ACOFoldDirectionLine, form.ComboBoxFoldDirection->count(), value))
                form.ComboBoxFoldDirection->setCurrentIndex(value);
            if (lines.Flag(ACOSquareDistanceLine, ticked)) form.CheckBoxSquareDistance->setChecked(ticked);
            if (lines.Flag(ACOPenaltyBoundaryLine, ticked)) form.CheckBoxPenaltyBoundary->setChecked(ticked);
        }
        ui::TTrackEditPair& p = form.Pair(pair);
        if (lines.Integer(ACOPositionLine(pair), value)) p.Bar->SetPosition(value);
        if (lines.Text(ACOTextLine(pair), text)) p.Edit->SetText(text);
    }
    if (!lines.Damaged().empty())
        ui::ShowMessage(platform::DamagedFileMessage(ACOSettingFile, lines.Damaged(),
                                                     "Those settings keep the values the dialog showed before."),
                        ui::TMsgKind::Warning);
}

bool SaveACOSetting(TFormACOSetting& form) {
    std::vector<std::string> lines(ACOSettingLineCount);
    lines[ACOScoreMatrixFolderLine - 1] = ACODefaultScoreMatrixFolder;
    lines[ACOFoldDirectionLine - 1] = platform::IntToStr(form.ComboBoxFoldDirection->currentIndex());
    lines[ACOSquareDistanceLine - 1] = form.CheckBoxSquareDistance->isChecked() ? "1" : "0";
    lines[ACOPenaltyBoundaryLine - 1] = form.CheckBoxPenaltyBoundary->isChecked() ? "1" : "0";
    for (int i = 0; i < TFormACOSetting::PairCount; ++i) {
        const auto pair = static_cast<TFormACOSetting::TPair>(i);
        lines[ACOPositionLine(pair) - 1] = platform::IntToStr(form.Pair(pair).Bar->Position());
        lines[ACOTextLine(pair) - 1] = form.Pair(pair).Edit->Text();
    }
    return platform::WriteLinesAtomic(ACOSettingFile, lines);
}

void DefaultACOSetting(TFormACOSetting& form) {
    for (int i = 0; i < TFormACOSetting::PairCount; ++i) {
        const auto pair = static_cast<TFormACOSetting::TPair>(i);
        if (pair == TFormACOSetting::PenaltyBoundary) {
            form.ComboBoxFoldDirection->setCurrentIndex(0);
            form.CheckBoxSquareDistance->setChecked(true);
            form.CheckBoxPenaltyBoundary->setChecked(true);
        }
        form.Pair(pair).Apply(ACOSettingPairs[i].Position, ACOSettingPairs[i].Text);
    }
}
