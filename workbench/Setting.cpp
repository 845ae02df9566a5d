#include "workbench/Setting.h"

#include "platform/Convert.h"
#include "platform/Optionlines.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/Desktop.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"
#include "workbench/PreparePage.h"

#include <QCheckBox>
#include <QComboBox>

const char* const PSettingFile = ".//Setting//PSetting.txt";

namespace {

// The designed values of the pairs, in file order.
struct TPairDefault {
    int Position;
    const char* Text;
};
constexpr TPairDefault PairDefaults[5] = {{10, "100"}, {50, "50"}, {80, "0.80"}, {5, "0.05"}, {50, "50"}};

std::vector<ui::TTrackEditPair*> Pairs(TPreparePage& form) {
    return {form.PairGAPopulations.get(), form.PairFoldGenerations.get(), form.PairFoldCrossoverRate.get(),
            form.PairFoldMutationRate.get(), form.PairBSplineCurvePoints.get()};
}

using platform::TOptionLines;

void ApplyIndex(TOptionLines& lines, int line, ui::TRadioGroup* group) {
    int index;
    if (lines.Index(line, group->Count(), index)) group->SetItemIndex(index);
}

}  // namespace

void LoadPSetting(TPreparePage& form) {
    TOptionLines lines;
    if (!lines.Load(PSettingFile)) return;
    std::string text;
    int value;
    bool ticked;

    ApplyIndex(lines, 1, form.RadioGroupAlgorithm);
    ApplyIndex(lines, 2, form.RadioGroupLocalDatabase);
    if (lines.Text(3, text)) form.EditIdentityLowerBound->SetText(text);
    if (lines.Text(4, text)) form.EditIdentityUpperBound->SetText(text);
    if (lines.Text(5, text)) form.EditDatabasePath->SetText(text);
    if (lines.Index(6, form.ComboBoxScoreMatrix->count(), value)) form.ComboBoxScoreMatrix->setCurrentIndex(value);
    ApplyIndex(lines, 7, form.RadioGroupFoldAlgorithm);
    int line = 8;
    for (ui::TTrackEditPair* pair : Pairs(form)) {
        if (lines.Integer(line, value)) pair->Bar->SetPosition(value);
        if (lines.Text(line + 1, text)) pair->Edit->SetText(text);
        line += 2;
    }
    if (lines.Flag(18, ticked)) form.CheckBoxCurveFitting->setChecked(ticked);

    if (!lines.Damaged().empty())
        ui::ShowMessage(platform::DamagedFileMessage(PSettingFile, lines.Damaged(),
                                           "Those options keep their default values."),
                        ui::TMsgKind::Warning);
}

bool SavePSetting(TPreparePage& form) {
    using platform::IntToStr;
    std::vector<std::string> lines = {
        IntToStr(form.RadioGroupAlgorithm->ItemIndex()),
        IntToStr(form.RadioGroupLocalDatabase->ItemIndex()),
        form.EditIdentityLowerBound->Text(),
        form.EditIdentityUpperBound->Text(),
        form.EditDatabasePath->Text(),
        IntToStr(form.ComboBoxScoreMatrix->currentIndex()),
        IntToStr(form.RadioGroupFoldAlgorithm->ItemIndex()),
    };
    for (ui::TTrackEditPair* pair : Pairs(form)) {
        lines.push_back(IntToStr(pair->Bar->Position()));
        lines.push_back(pair->Edit->Text());
    }
    lines.push_back(form.CheckBoxCurveFitting->isChecked() ? "1" : "0");
    return platform::WriteLinesAtomic(PSettingFile, lines);
}

void DefaultPSetting(TPreparePage& form) {
    form.EditInputProteinSequence->SetText("input.txt");
    form.RadioGroupAlgorithm->SetItemIndex(0);
    form.RadioGroupLocalDatabase->SetItemIndex(0);
    form.EditIdentityLowerBound->SetText("35");
    form.EditIdentityUpperBound->SetText("95");
    form.EditDatabasePath->SetText("Data");
    form.ComboBoxScoreMatrix->setCurrentIndex(1);
    form.RadioGroupFoldAlgorithm->SetItemIndex(0);
    const std::vector<ui::TTrackEditPair*> pairs = Pairs(form);
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i]->Apply(PairDefaults[i].Position, PairDefaults[i].Text);
    form.CheckBoxCurveFitting->setChecked(true);
}
