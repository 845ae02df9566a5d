#include "workbench/Setting.h"

#include "platform/Convert.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/Desktop.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"
#include "workbench/Main.h"

#include <QCheckBox>
#include <QComboBox>

const char* const PSettingFile = ".//Setting//PSetting.txt";

namespace {

constexpr size_t LongestLine = 511;

// The designed values of the pairs, in file order.
struct TPairDefault {
    int Position;
    const char* Text;
};
constexpr TPairDefault PairDefaults[5] = {{10, "100"}, {50, "50"}, {80, "0.80"}, {5, "0.05"}, {50, "50"}};

std::vector<ui::TTrackEditPair*> Pairs(TFormMain& form) {
    return {form.PairGAPopulations.get(), form.PairFoldGenerations.get(), form.PairFoldCrossoverRate.get(),
            form.PairFoldMutationRate.get(), form.PairBSplineCurvePoints.get()};
}

void ApplyIndex(TOptionLines& lines, int line, ui::TRadioGroup* group) {
    int index;
    if (lines.Index(line, group->Count(), index)) group->SetItemIndex(index);
}

}  // namespace

bool TOptionLines::Present(int line) {
    if (line >= 1 && static_cast<size_t>(line) <= lines_.size()) return true;
    damaged_.push_back(line);
    return false;
}

bool TOptionLines::Text(int line, std::string& text) {
    if (!Present(line)) return false;
    const std::string& s = lines_[static_cast<size_t>(line - 1)];
    if (s.size() > LongestLine) {
        damaged_.push_back(line);
        return false;
    }
    text = s;
    return true;
}

bool TOptionLines::Integer(int line, int& value) {
    std::string s;
    if (!Text(line, s)) return false;
    if (platform::TryStrToInt(s, value)) return true;
    damaged_.push_back(line);
    return false;
}

bool TOptionLines::Index(int line, int count, int& value) {
    int v;
    if (!Integer(line, v)) return false;
    if (v < -1 || v >= count) {
        damaged_.push_back(line);
        return false;
    }
    value = v;
    return true;
}

bool TOptionLines::Flag(int line, bool& ticked) {
    std::string s;
    if (!Text(line, s)) return false;
    ticked = !s.empty() && s[0] == '1';
    return true;
}

std::string DamagedFileMessage(const std::string& fileName, const std::vector<int>& lines,
                               const std::string& consequence) {
    std::string list;
    size_t i = 0;
    int count = 0;
    while (i < lines.size()) {
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
        if (!list.empty()) list += ", ";
        list += platform::IntToStr(lines[i]);
        if (j > i) list += " to " + platform::IntToStr(lines[j]);
        count += lines[j] - lines[i] + 1;
        i = j + 1;
    }
    return "The option file " + platform::ResolvePath(fileName) + " is damaged: " + (count == 1 ? "line " : "lines ") +
           list + " could not be read. " + consequence;
}

void LoadPSetting(TFormMain& form) {
    std::vector<std::string> content;
    if (!platform::ReadLines(PSettingFile, content)) return;
    TOptionLines lines(std::move(content));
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
        ui::ShowMessage(DamagedFileMessage(PSettingFile, lines.Damaged(),
                                           "Those options keep their default values."),
                        ui::TMsgKind::Warning);
}

bool SavePSetting(TFormMain& form) {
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

void DefaultPSetting(TFormMain& form) {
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
