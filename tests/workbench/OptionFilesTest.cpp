#include "Fixture.h"

#include "ui/RadioGroup.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"
#include "workbench/Acosetting.h"
#include "workbench/Setting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> DefaultPLines = {"0", "0",  "35", "95",   "Data", "1",    "0",  "10", "100",
                                                "50", "50", "80", "0.80", "5",    "0.05", "50", "50", "1"};

const std::vector<std::string> DefaultAcoLines = {
    ".//ScoreMatrix//", "25", "2.5", "18", "1.8", "1",  "1",   "10",  "10",  "3",  "3",     "2",  "0.2", "0",
    "1",                "1",  "3",   "0.3", "200", "2.00", "155", "1.55", "3", "0.3", "1",  "1",   "50", "50",
    "10",               "100", "1",  "0.001", "99", "0.99", "10", "1.0", "5",  "0.5", "8",  "8"};

std::vector<ui::TTrackEditPair*> MainPairs() {
    return {FormMain->TabSheetPrepare->PairGAPopulations.get(), FormMain->TabSheetPrepare->PairFoldGenerations.get(),
            FormMain->TabSheetPrepare->PairFoldCrossoverRate.get(), FormMain->TabSheetPrepare->PairFoldMutationRate.get(),
            FormMain->TabSheetPrepare->PairBSplineCurvePoints.get()};
}

std::vector<ui::TTrackEditPair*> AcoPairs() {
    std::vector<ui::TTrackEditPair*> pairs;
    for (int i = 0; i < TFormACOSetting::PairCount; ++i)
        pairs.push_back(&FormACOSetting->Pair(static_cast<TFormACOSetting::TPair>(i)));
    return pairs;
}

// Every position's text, typed back in from the other end of the bar, gives
// that position again and the same text (binary rounding would lose "0.29").
void ExpectEveryPositionRoundTrips(const std::vector<ui::TTrackEditPair*>& pairs) {
    for (ui::TTrackEditPair* pair : pairs) {
        for (int p = pair->Bar->Min(); p <= pair->Bar->Max(); ++p) {
            pair->Bar->SetPosition(p);
            const std::string text = pair->Edit->Text();
            pair->Bar->SetPosition(p == pair->Bar->Min() ? pair->Bar->Max() : pair->Bar->Min());
            pair->Edit->SetText(text);
            pair->EditExited();
            ASSERT_EQ(pair->Bar->Position(), p) << text;
            ASSERT_EQ(pair->Edit->Text(), text);
        }
    }
}

}  // namespace

using OptionFiles = WorkbenchTest;

TEST_F(OptionFiles, TheShippedFilesHoldTheDefaults) {
    EXPECT_EQ(Lines("Setting/PSetting.txt"), DefaultPLines);
    EXPECT_EQ(Lines("Setting/ACOSetting.txt"), DefaultAcoLines);
    EXPECT_EQ(dir.Read("Setting/color.txt"), dir.Read("Setting/default_color.txt"));
}

TEST_F(OptionFiles, DefaultThenSaveWritesExactlyTheDefaultLines) {
    Start();
    FormMain->TabSheetPrepare->RadioGroupAlgorithm->SetItemIndex(2);
    FormMain->TabSheetPrepare->EditIdentityLowerBound->SetText("10");
    FormMain->TabSheetPrepare->ComboBoxScoreMatrix->setCurrentIndex(0);
    FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->SetItemIndex(1);
    for (ui::TTrackEditPair* pair : MainPairs()) pair->Apply(pair->Bar->Max(), "typed");
    FormMain->TabSheetPrepare->CheckBoxCurveFitting->setChecked(false);
    FormMain->TabSheetPrepare->EditInputProteinSequence->SetText("mine.txt");
    FormMain->TabSheetPrepare->ButtonSetDefault->click();
    EXPECT_EQ(FormMain->TabSheetPrepare->EditInputProteinSequence->Text(), "input.txt");
    fs::remove(dir.File("Setting/PSetting.txt"));
    ASSERT_TRUE(SavePSetting(*FormMain->TabSheetPrepare));
    EXPECT_EQ(dir.Read("Setting/PSetting.txt"), "0\n0\n35\n95\nData\n1\n0\n10\n100\n50\n50\n80\n0.80\n5\n0.05\n50\n50\n1\n");
}

TEST_F(OptionFiles, DefaultOnPdbLoadsTheFolderNamedAtThatMoment) {
    dir.Write("Mine/one.ccc", "A\n0 0 0\n");
    Start();
    FormMain->TabSheetPrepare->RadioGroupLocalDatabase->SetItemIndex(1);
    FormMain->TabSheetPrepare->EditDatabasePath->SetText("Mine");
    FormMain->TabSheetPrepare->ButtonSetDefault->click();
    EXPECT_EQ(FormMain->TabSheetPrepare->EditProteinStructureFileCount->Text(), "1");
    EXPECT_EQ(FormMain->TabSheetPrepare->EditDatabasePath->Text(), "Data");
}

TEST_F(OptionFiles, SavedOptionsComeBackAsTheyWereIncludingTextsTheBarWouldNotWrite) {
    Start();
    FormMain->TabSheetPrepare->RadioGroupAlgorithm->SetItemIndex(1);
    FormMain->TabSheetPrepare->RadioGroupLocalDatabase->SetItemIndex(2);
    FormMain->TabSheetPrepare->EditIdentityLowerBound->SetText("");
    FormMain->TabSheetPrepare->EditIdentityUpperBound->SetText("90 %");
    FormMain->TabSheetPrepare->EditDatabasePath->SetText("My Templates");
    FormMain->TabSheetPrepare->ComboBoxScoreMatrix->setCurrentIndex(-1);
    FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->SetItemIndex(1);
    FormMain->TabSheetPrepare->PairGAPopulations->Apply(37, "105");
    FormMain->TabSheetPrepare->PairFoldGenerations->Apply(990, "990");
    FormMain->TabSheetPrepare->PairFoldCrossoverRate->Apply(80, "0.805");
    FormMain->TabSheetPrepare->PairFoldMutationRate->Apply(0, "0.00");
    FormMain->TabSheetPrepare->PairBSplineCurvePoints->Apply(4, "");
    FormMain->TabSheetPrepare->CheckBoxCurveFitting->setChecked(false);
    DestroyForms();  // saves on the way out
    EXPECT_EQ(Lines("Setting/PSetting.txt"),
              (std::vector<std::string>{"1", "2", "", "90 %", "My Templates", "-1", "1", "37", "105", "990", "990",
                                        "80", "0.805", "0", "0.00", "4", "", "0"}));

    Start();
    EXPECT_EQ(FormMain->TabSheetPrepare->RadioGroupAlgorithm->ItemIndex(), 1);
    EXPECT_EQ(FormMain->TabSheetPrepare->AlgorithmMode, 1);
    EXPECT_EQ(FormMain->TabSheetPrepare->RadioGroupLocalDatabase->ItemIndex(), 2);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditProteinStructureFileCount->Text(), " ");
    EXPECT_EQ(FormMain->TabSheetPrepare->EditIdentityLowerBound->Text(), "");
    EXPECT_EQ(FormMain->TabSheetPrepare->EditIdentityUpperBound->Text(), "90 %");
    EXPECT_EQ(FormMain->TabSheetPrepare->EditDatabasePath->Text(), "My Templates");
    EXPECT_EQ(FormMain->TabSheetPrepare->ComboBoxScoreMatrix->currentIndex(), -1);
    EXPECT_EQ(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->ItemIndex(), 1);
    EXPECT_FALSE(FormMain->TabSheetPrepare->ButtonACOSetting->isEnabled());
    const int positions[] = {37, 990, 80, 0, 4};
    const char* texts[] = {"105", "990", "0.805", "0.00", ""};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(MainPairs()[i]->Bar->Position(), positions[i]);
        EXPECT_EQ(MainPairs()[i]->Edit->Text(), texts[i]);
    }
    EXPECT_FALSE(FormMain->TabSheetPrepare->CheckBoxCurveFitting->isChecked());
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(OptionFiles, StartsWithTheDesignedValuesWhenThereIsNoOptionsFile) {
    fs::remove(dir.File("Setting/PSetting.txt"));
    Start();
    EXPECT_EQ(FormMain->TabSheetPrepare->EditGAPopulations->Text(), "100");
    EXPECT_EQ(FormMain->TabSheetPrepare->TrackBarFoldGenerations->Position(), 50);
    EXPECT_TRUE(desktop.Messages.empty());
    DestroyForms();
    EXPECT_EQ(Lines("Setting/PSetting.txt"), DefaultPLines);
}

TEST_F(OptionFiles, ADamagedOptionsFileAppliesWhatItCanAndSaysWhichLinesItCouldNot) {
    std::vector<std::string> lines = DefaultPLines;
    lines[0] = "2";                       // applied
    lines[1] = "7";                       // no such item
    lines[4] = "Elsewhere";               // applied
    lines[5] = "one";                     // not a number
    lines[9] = "5000";                    // a position out of range is clamped, not damaged
    lines[10] = "77";                     // and the text stays as stored
    lines[11] = std::string(512, '8');    // too long: neither it nor any later line can be read
    lines.resize(16);                     // lines 17 and 18 missing
    WriteLines("Setting/PSetting.txt", lines);
    Start();
    EXPECT_EQ(FormMain->TabSheetPrepare->RadioGroupAlgorithm->ItemIndex(), 2);
    EXPECT_EQ(FormMain->TabSheetPrepare->RadioGroupLocalDatabase->ItemIndex(), 0);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditDatabasePath->Text(), "Elsewhere");
    EXPECT_EQ(FormMain->TabSheetPrepare->ComboBoxScoreMatrix->currentIndex(), 1);
    EXPECT_EQ(FormMain->TabSheetPrepare->TrackBarFoldGenerations->Position(), 1000);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditFoldGenerations->Text(), "77");
    EXPECT_EQ(FormMain->TabSheetPrepare->TrackBarFoldCrossoverRate->Position(), 80);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditBSplineCurvePoints->Text(), "50");
    EXPECT_TRUE(FormMain->TabSheetPrepare->CheckBoxCurveFitting->isChecked());
    ASSERT_EQ(desktop.Messages.size(), 1u);
    EXPECT_NE(desktop.Messages[0].find("PSetting.txt is damaged: lines 2, 6, 12 to 18 could not be read."),
              std::string::npos)
        << desktop.Messages[0];
    EXPECT_NE(desktop.Messages[0].find("keep their default values"), std::string::npos);
}

TEST_F(OptionFiles, TheCurveFittingLineTicksOnlyWhenItStartsWithOne) {
    struct Case {
        const char* line;
        bool ticked;
    } cases[] = {{"1", true}, {"10", true}, {"1 x", true}, {"0", false}, {"", false}, {" 1", false}, {"yes", false}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = DefaultPLines;
        lines[17] = c.line;
        WriteLines("Setting/PSetting.txt", lines);
        Start();
        EXPECT_EQ(FormMain->TabSheetPrepare->CheckBoxCurveFitting->isChecked(), c.ticked) << '"' << c.line << '"';
        EXPECT_TRUE(desktop.Messages.empty());
        DestroyForms();
    }
}

TEST_F(OptionFiles, EveryMainPairRoundTripsEveryPosition) {
    Start();
    ExpectEveryPositionRoundTrips(MainPairs());
}

TEST_F(OptionFiles, LeavingAMainEditFollowsTheExamples) {
    Start();
    QWidget* elsewhere = FormMain->TabSheetPrepare->ButtonSetDefault;
    struct Case {
        ui::TTrackEditPair* pair;
        int from;
        const char* typed;
        int position;
        const char* shown;
    } cases[] = {
        {FormMain->TabSheetPrepare->PairBSplineCurvePoints.get(), 50, "500", 200, "200"},
        {FormMain->TabSheetPrepare->PairBSplineCurvePoints.get(), 200, "500", 200, "500"},
        {FormMain->TabSheetPrepare->PairFoldGenerations.get(), 50, "5", 10, "10"},
        {FormMain->TabSheetPrepare->PairFoldCrossoverRate.get(), 80, "1.5", 100, "1.00"},
        {FormMain->TabSheetPrepare->PairFoldMutationRate.get(), 5, "-0.2", 0, "0.00"},
        {FormMain->TabSheetPrepare->PairFoldMutationRate.get(), 0, "-0.2", 0, "-0.2"},
        {FormMain->TabSheetPrepare->PairFoldCrossoverRate.get(), 80, "0.29", 29, "0.29"},
        {FormMain->TabSheetPrepare->PairGAPopulations.get(), 10, "103", 10, "103"},
        {FormMain->TabSheetPrepare->PairGAPopulations.get(), 20, "103", 10, "100"},
        {FormMain->TabSheetPrepare->PairGAPopulations.get(), 20, "-15", 1, "10"},
    };
    for (const Case& c : cases) {
        c.pair->Bar->SetPosition(c.from);
        TypeAndLeave(c.pair->Edit, c.typed, elsewhere);
        EXPECT_EQ(c.pair->Bar->Position(), c.position) << c.typed;
        EXPECT_EQ(c.pair->Edit->Text(), c.shown) << c.typed;
    }
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(OptionFiles, AnEditThatDoesNotConvertShowsTheErrorAndKeepsBarAndText) {
    Start();
    QWidget* elsewhere = FormMain->TabSheetPrepare->ButtonSetDefault;
    TypeAndLeave(FormMain->TabSheetPrepare->EditFoldGenerations, "abc", elsewhere);
    TypeAndLeave(FormMain->TabSheetPrepare->EditFoldMutationRate, "", elsewhere);
    EXPECT_EQ(desktop.Errors, (std::vector<std::string>{"'abc' is not a valid integer value",
                                                        "'' is not a valid floating point value"}));
    EXPECT_EQ(FormMain->TabSheetPrepare->TrackBarFoldGenerations->Position(), 50);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditFoldGenerations->Text(), "abc");
    // The window goes on.
    TypeAndLeave(FormMain->TabSheetPrepare->EditFoldGenerations, "300", elsewhere);
    EXPECT_EQ(FormMain->TabSheetPrepare->TrackBarFoldGenerations->Position(), 300);
}

TEST_F(OptionFiles, AnOptionTypedAndNeverLeftIsSavedAsTyped) {
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    FormMain->TabSheetPrepare->EditFoldGenerations->setFocus(Qt::TabFocusReason);
    FormMain->TabSheetPrepare->EditFoldGenerations->clear();
    QTest::keyClicks(FormMain->TabSheetPrepare->EditFoldGenerations, "777");
    FormMain->MenuItemExit->trigger();
    EXPECT_FALSE(FormMain->isVisible());
    DestroyForms();
    const std::vector<std::string> lines = Lines("Setting/PSetting.txt");
    EXPECT_EQ(lines[9], "50");
    EXPECT_EQ(lines[10], "777");
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(OptionFiles, AFailedSaveLeavesTheOldFile) {
    Start();
    fs::remove_all(dir.File("Setting"));
    EXPECT_FALSE(SavePSetting(*FormMain->TabSheetPrepare));
    fs::create_directory(dir.File("Setting"));
    dir.Write("Setting/PSetting.txt", "old\n");
    fs::permissions(dir.File("Setting"), fs::perms::owner_read | fs::perms::owner_exec);
    const bool writable = SavePSetting(*FormMain->TabSheetPrepare);  // root may write anyway
    fs::permissions(dir.File("Setting"), fs::perms::owner_all);
    if (!writable) {
        EXPECT_EQ(dir.Read("Setting/PSetting.txt"), "old\n");
    }
}

using AcoOptions = WorkbenchTest;

TEST_F(AcoOptions, DefaultThenSureWritesExactlyTheFortyDefaultLines) {
    WriteLines("Setting/ACOSetting.txt", std::vector<std::string>(40, "3"));
    Start();
    FormACOSetting->show();
    FormACOSetting->FormShow();
    EXPECT_EQ(FormACOSetting->Edit(TFormACOSetting::ResiduesDistance)->Text(), "3");
    FormACOSetting->ButtonACODefault->click();
    // Default writes nothing.
    EXPECT_EQ(Lines("Setting/ACOSetting.txt"), std::vector<std::string>(40, "3"));
    FormACOSetting->ButtonSure->click();
    EXPECT_EQ(Lines("Setting/ACOSetting.txt"), DefaultAcoLines);
    EXPECT_FALSE(FormACOSetting->isVisible());
    EXPECT_EQ(FormACOSetting->result(), QDialog::Accepted);
}

TEST_F(AcoOptions, ShowingTheDialogLoadsTheFileAndTheCloseBoxWritesNothing) {
    std::vector<std::string> lines = DefaultAcoLines;
    lines[0] = "anything at all";
    lines[1] = "40";
    lines[2] = "4.0";
    lines[13] = "1";
    lines[14] = "0";
    lines[15] = "";
    lines[32] = "990";
    lines[33] = "0.990";
    WriteLines("Setting/ACOSetting.txt", lines);
    Start();
    int reloaded = -1;
    QTimer::singleShot(0, [&] {
        reloaded = FormACOSetting->TrackBar(TFormACOSetting::ResiduesDistance)->Position();
        FormACOSetting->Pair(TFormACOSetting::ResiduesDistance).Apply(60, "6.0");
        FormACOSetting->close();
    });
    FormACOSetting->ShowModal();
    EXPECT_EQ(reloaded, 40);
    EXPECT_EQ(FormACOSetting->Edit(TFormACOSetting::ResiduesDistance)->Text(), "6.0");
    EXPECT_EQ(FormACOSetting->ComboBoxFoldDirection->currentIndex(), 1);
    EXPECT_FALSE(FormACOSetting->CheckBoxSquareDistance->isChecked());
    EXPECT_FALSE(FormACOSetting->CheckBoxPenaltyBoundary->isChecked());
    EXPECT_EQ(FormACOSetting->TrackBar(TFormACOSetting::PheromoneDecreaseRate)->Position(), 990);
    EXPECT_EQ(Lines("Setting/ACOSetting.txt"), lines);

    // The next showing brings back the file's values; Sure replaces line 1.
    QTimer::singleShot(0, [&] {
        reloaded = FormACOSetting->TrackBar(TFormACOSetting::ResiduesDistance)->Position();
        FormACOSetting->ButtonSure->click();
    });
    FormACOSetting->ShowModal();
    EXPECT_EQ(reloaded, 40);
    lines[0] = ".//ScoreMatrix//";
    lines[15] = "0";
    EXPECT_EQ(Lines("Setting/ACOSetting.txt"), lines);
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(AcoOptions, ActivatingTheDialogAgainKeepsUnsavedEdits) {
    Start();
    std::string kept;
    QTimer::singleShot(0, [&] {
        FormACOSetting->Pair(TFormACOSetting::Penalty).Apply(7, "7");
        // A message box, another program: the dialog loses and regains activation.
        QWidget other;
        testsupport::ShowActive(&other);
        other.close();
        testsupport::ShowActive(FormACOSetting);
        kept = FormACOSetting->Edit(TFormACOSetting::Penalty)->Text();
        FormACOSetting->reject();
    });
    FormACOSetting->ShowModal();
    EXPECT_EQ(kept, "7");
}

TEST_F(AcoOptions, ADamagedFileKeepsThePreviousValuesOfWhatItCannotGive) {
    Start();
    FormACOSetting->Pair(TFormACOSetting::FoldDistance).Apply(77, "7.7");
    FormACOSetting->Pair(TFormACOSetting::UsrminPartSize).Apply(2, "2");
    FormACOSetting->ComboBoxFoldDirection->setCurrentIndex(1);
    std::vector<std::string> lines = DefaultAcoLines;
    lines[3] = "1.8";   // a position line that is no integer
    lines[4] = "9.9";   // its text still applies
    lines[13] = "5";    // no such fold direction
    lines.resize(38);   // the last pair's lines are missing
    WriteLines("Setting/ACOSetting.txt", lines);
    FormACOSetting->FormShow();
    EXPECT_EQ(FormACOSetting->TrackBar(TFormACOSetting::FoldDistance)->Position(), 77);
    EXPECT_EQ(FormACOSetting->Edit(TFormACOSetting::FoldDistance)->Text(), "9.9");
    EXPECT_EQ(FormACOSetting->ComboBoxFoldDirection->currentIndex(), 1);
    EXPECT_EQ(FormACOSetting->TrackBar(TFormACOSetting::UsrminPartSize)->Position(), 2);
    EXPECT_EQ(FormACOSetting->Edit(TFormACOSetting::PheromoneLowerBound)->Text(), "0.5");
    ASSERT_EQ(desktop.Messages.size(), 1u);
    EXPECT_NE(desktop.Messages[0].find("ACOSetting.txt is damaged: lines 4, 14, 39 to 40 could not be read."),
              std::string::npos)
        << desktop.Messages[0];

    // A missing file changes nothing and says nothing.
    fs::remove(dir.File("Setting/ACOSetting.txt"));
    FormACOSetting->FormShow();
    EXPECT_EQ(FormACOSetting->TrackBar(TFormACOSetting::FoldDistance)->Position(), 77);
    EXPECT_EQ(desktop.Messages.size(), 1u);
}

TEST_F(AcoOptions, AFailedSureSaysSoAndKeepsTheDialogOpenWithItsValues) {
    Start();
    FormACOSetting->show();
    FormACOSetting->Pair(TFormACOSetting::Penalty).Apply(9, "9");
    fs::remove_all(dir.File("Setting"));
    FormACOSetting->ButtonSure->click();
    ASSERT_EQ(desktop.Messages.size(), 1u);
    EXPECT_NE(desktop.Messages[0].find("could not be saved"), std::string::npos);
    EXPECT_TRUE(FormACOSetting->isVisible());
    EXPECT_EQ(FormACOSetting->Edit(TFormACOSetting::Penalty)->Text(), "9");
    FormACOSetting->reject();
}

TEST_F(AcoOptions, EveryPairRoundTripsEveryPosition) {
    Start();
    ExpectEveryPositionRoundTrips(AcoPairs());
}

TEST_F(AcoOptions, LeavingAnEditFollowsTheExamples) {
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormACOSetting));
    QWidget* elsewhere = FormACOSetting->ComboBoxFoldDirection;
    using P = TFormACOSetting;

    // One step up from the defaults writes the bar's own format.
    QTest::keyClick(FormACOSetting->TrackBar(P::PheromoneDecreaseRate), Qt::Key_Right);
    EXPECT_EQ(FormACOSetting->Edit(P::PheromoneDecreaseRate)->Text(), "0.100");
    FormACOSetting->ButtonACODefault->click();

    struct Case {
        P::TPair pair;
        int from;
        const char* typed;
        int position;
        const char* shown;
    } cases[] = {
        {P::PheromoneDecreaseRate, 99, "0.99", 990, "0.990"},
        {P::PheromoneIncreaseRate, 1, "0.001", 1, "0.001"},
        {P::DistanceUpperBound, 200, "3", 250, "2.50"},
        {P::DistanceLowerBound, 155, "0.5", 100, "1.00"},
        {P::ACOPopulations, 10, "7", 1, "10"},
        {P::ACOPopulations, 10, "105", 10, "105"},
        {P::DistanceLowerBound, 100, "1.55", 155, "1.55"},
    };
    for (const Case& c : cases) {
        FormACOSetting->TrackBar(c.pair)->SetPosition(c.from);
        TypeAndLeave(FormACOSetting->Edit(c.pair), c.typed, elsewhere);
        EXPECT_EQ(FormACOSetting->TrackBar(c.pair)->Position(), c.position) << c.typed;
        EXPECT_EQ(FormACOSetting->Edit(c.pair)->Text(), c.shown) << c.typed;
    }
    TypeAndLeave(FormACOSetting->Edit(P::ACOPopulations), "1.5", elsewhere);
    TypeAndLeave(FormACOSetting->Edit(P::SSRate), "x", elsewhere);
    EXPECT_EQ(desktop.Errors, (std::vector<std::string>{"'1.5' is not a valid integer value",
                                                        "'x' is not a valid floating point value"}));
    TypeAndLeave(FormACOSetting->Edit(P::ACOPopulations), "105", elsewhere);
    ASSERT_TRUE(SaveACOSetting(*FormACOSetting));
    const std::vector<std::string> lines = Lines("Setting/ACOSetting.txt");
    EXPECT_EQ(lines[28], "10");
    EXPECT_EQ(lines[29], "105");
    FormACOSetting->hide();
}
