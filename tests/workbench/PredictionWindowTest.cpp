#include "Fixture.h"

#include "platform/Random.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/ProgressBar.h"
#include "ui/RadioGroup.h"
#include "workbench/Setting.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// A prediction started from the real main window on the shipped working
// directory, with the generator's clock fixed.
class Prediction : public WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        platform::SetRandomClock([] { return std::time_t(1700000000); });
    }
    void TearDown() override {
        platform::SetRandomClock({});
        WorkbenchTest::TearDown();
    }

    TPreparePage& Prepare() const { return *FormMain->TabSheetPrepare; }
    TPredictPage& Predict() const { return *FormMain->TabSheetPredict; }

    // Line n (from 1) of the sliced-lattice option file, and that mode chosen.
    void SlicedLatticeSetting(int n, const std::string& value) {
        std::vector<std::string> lines = Lines("Setting/ACOSetting.txt");
        lines.at(static_cast<size_t>(n - 1)) = value;
        WriteLines("Setting/ACOSetting.txt", lines);
        Prepare().RadioGroupAlgorithm->SetItemIndex(2);
    }

    // After a run, however it ended, the bars paint on their own again.
    void ExpectBarsPaint() const {
        for (ui::TProgressBar* bar : {Predict().ProgressBarTotal, Predict().ProgressBarAlignment,
                                      Predict().ProgressBarFolding, Predict().ProgressBarCurveFitting,
                                      Predict().ProgressBarMerging})
            EXPECT_TRUE(bar->updatesEnabled()) << bar->objectName().toStdString();
    }

    int PositionsIn(const std::string& name) const {
        TProtein p(dir.File(name));
        return p.GetLocationCount();
    }
};

}  // namespace

TEST_F(Prediction, TheDemoRunsOnTheTemplatePathToItsResult) {
    Start();
    Prepare().BitBtnInputProteinOK->click();
    EXPECT_EQ(Prepare().EditProteinLength->Text(), "224");
    EXPECT_EQ(Prepare().EditProteinStructureFileCount->Text(), "64");
    EXPECT_NEAR(std::stod(Prepare().EditHPercent->Text()) + std::stod(Prepare().EditPPercent->Text()), 100.0, 0.011);
    ASSERT_TRUE(Prepare().ButtonPrepareNextStep->isEnabled());

    Prepare().ButtonPrepareNextStep->click();
    EXPECT_TRUE(desktop.Errors.empty()) << desktop.Errors.front();
    EXPECT_TRUE(desktop.Messages.empty());
    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 1);
    EXPECT_TRUE(Predict().ButtonPredictNextStep->isEnabled());
    EXPECT_EQ(Predict().ProgressBarTotal->Position(), 4);
    EXPECT_EQ(Predict().ProgressBarTotal->Max(), 4);
    ExpectBarsPaint();
    EXPECT_NE(Predict().MemoTargetSequence->Text().find("GDSGGP"), std::string::npos);  // a trypsin-like template
    EXPECT_EQ(Predict().EditSequenceLength->Text(), "224");
    EXPECT_EQ(Predict().MemoMergeResult->Lines().size(), 224u);
    EXPECT_EQ(Predict().MemoCurveFitResult->Lines().size(),
              static_cast<size_t>(std::stoi(Predict().EditFoldingPartCount->Text())));
    EXPECT_EQ(PositionsIn("result.ccc"), 224);
    const std::string log = dir.Read("debug.txt");
    size_t at = 0;
    for (const char* header :
         {"Search Result:", "Divide Result:", "Folding Result:", "Curve Fit Result:", "Merge Result:"}) {
        const size_t found = log.find(header, at);
        ASSERT_NE(found, std::string::npos) << header;
        at = found;
    }
}

TEST_F(Prediction, TheSlicedLatticeRunFillsThePageAndLeavesTheLogAlone) {
    dir.Write("debug.txt", "an earlier run\n");
    dir.MakeFolder("NoTemplates");
    Start();
    Prepare().RadioGroupAlgorithm->SetItemIndex(2);
    // The run reads .\Data itself: an empty database folder does not stop it.
    Prepare().EditDatabasePath->SetText("NoTemplates");
    Prepare().BitBtnInputProteinOK->click();
    EXPECT_EQ(Prepare().EditProteinStructureFileCount->Text(), "0");
    Prepare().ButtonPrepareNextStep->click();

    EXPECT_TRUE(desktop.Errors.empty()) << desktop.Errors.front();
    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 1);
    EXPECT_TRUE(Predict().ButtonPredictNextStep->isEnabled());
    EXPECT_EQ(Predict().ProgressBarTotal->Position(), 10000);
    ExpectBarsPaint();
    EXPECT_EQ(Predict().EditSequenceLength->Text(), "224");
    EXPECT_EQ(Predict().MemoMergeResult->Lines().size(), 224u);
    EXPECT_EQ(Predict().MemoTargetSequence->Lines().size(), 1u);
    EXPECT_EQ(Predict().EditCurveFittingPartCount->Text(), Predict().EditFoldingPartCount->Text());
    EXPECT_EQ(PositionsIn("result.ccc"), 224);
    EXPECT_TRUE(fs::exists(dir.File("result.txt")));
    EXPECT_EQ(dir.Read("result.txt"), "");
    EXPECT_EQ(dir.Read("debug.txt"), "an earlier run\n");
}

TEST_F(Prediction, ARunThatFailsLeavesThePageAsUsableAsOneThatEnds) {
    dir.MakeFolder("result.ccc");  // the result cannot be written
    Start();
    Prepare().BitBtnInputProteinOK->click();
    Prepare().ButtonPrepareNextStep->click();
    EXPECT_EQ(desktop.Errors.size(), 1u);
    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 1);
    EXPECT_FALSE(Predict().ButtonPredictNextStep->isEnabled());
    ExpectBarsPaint();
}

TEST_F(Prediction, TypedInputLosesItsWhiteSpaceAndAnyOtherNonLetterIsRefused) {
    Start();
    Prepare().RadioGroupAlgorithm->SetItemIndex(1);
    Prepare().EditInputProteinSequence->SetText("");
    Prepare().MemoProteinSequence->SetText("ACDE FG\nHIK\tL");
    Prepare().MemoSSE->SetText("HHHE E\nCCCHH H");
    Prepare().BitBtnInputProteinOK->click();
    EXPECT_EQ(Prepare().EditProteinLength->Text(), "10");
    EXPECT_EQ(SecondaryStructure, "HHHEECCCHHH");
    ASSERT_NE(FormMain->InputProtein, nullptr);
    EXPECT_EQ(FormMain->InputProtein->GetSequence(), "ACDEFGHIKL");
    EXPECT_TRUE(Prepare().ButtonPrepareNextStep->isEnabled());

    // A gap sign would pass for a gap in the alignment: refused, and Next
    // Step no longer runs on the earlier target.
    Prepare().MemoProteinSequence->SetText("ACDE-FGH");
    Prepare().BitBtnInputProteinOK->click();
    EXPECT_EQ(desktop.Messages, std::vector<std::string>{"Protein Sequence Error!"});
    EXPECT_EQ(FormMain->InputProtein, nullptr);
    EXPECT_FALSE(Prepare().ButtonPrepareNextStep->isEnabled());
}

TEST_F(Prediction, BrowseReadsTheChosenFileAndKeepsItsWholePath) {
    // A path longer than the 500 characters the edit takes from the keyboard.
    std::string folder = "Elsewhere";
    while (folder.size() < 520) folder += "/deeper-folder-name";
    dir.Write(folder + "/target.txt", "MKVLA HHEEC\n");
    desktop.Files.push_back(dir.File(folder + "/target.txt"));
    Start();
    Prepare().ButtonBrowse->click();
    ASSERT_EQ(desktop.OpenDialogFolders.size(), 1u);
    EXPECT_EQ(fs::canonical(desktop.OpenDialogFolders[0]), fs::canonical(dir.File("Demo")));
    EXPECT_EQ(Prepare().EditInputProteinSequence->Text(), dir.File(folder + "/target.txt"));
    EXPECT_EQ(Prepare().MemoProteinSequence->Text(), "MKVLA");
    EXPECT_EQ(Prepare().MemoSSE->Text(), "HHEEC");
    EXPECT_EQ(Prepare().EditProteinLength->Text(), "5");
    EXPECT_TRUE(Prepare().ButtonPrepareNextStep->isEnabled());

    // Typing is still limited to 500 characters.
    Prepare().EditInputProteinSequence->SetText(std::string(499, 'x'));
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    Prepare().EditInputProteinSequence->setFocus();
    Prepare().EditInputProteinSequence->end(false);
    QTest::keyClicks(Prepare().EditInputProteinSequence, "yz");
    EXPECT_EQ(Prepare().EditInputProteinSequence->Text(), std::string(499, 'x') + "y");
}

TEST_F(Prediction, NextStepRefusesWhatTheRunCannotTakeBeforeThePageTurns) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::string message;
    };
    const Case cases[] = {
        {"empty template folder",
         [this] {
             dir.MakeFolder("Empty");
             Prepare().EditDatabasePath->SetText("Empty");
         },
         "There is no template structure"},
        {"no such folder", [this] { Prepare().EditDatabasePath->SetText("Nowhere"); },
         "There is no template structure"},
        {"missing matrix", [this] { fs::remove(dir.File("ScoreMatrix/PAM-250.txt")); },
         "The score matrix \".\\ScoreMatrix\\PAM-250.txt\" is missing"},
        {"short matrix",
         [this] {
             dir.Write("ScoreMatrix/Blosum-62.txt", "4 -1 5\n");
             Prepare().ComboBoxScoreMatrix->setCurrentIndex(0);
         },
         "The score matrix \".\\ScoreMatrix\\Blosum-62.txt\" is missing"},
        {"malformed rate", [this] { Prepare().EditFoldCrossoverRate->SetText("0,8"); },
         "'0,8' is not a valid floating point value"},
        {"rate above one", [this] { Prepare().EditFoldMutationRate->SetText("1.5"); },
         "GA Mutation Rate must lie between 0 and 1."},
        {"days of generations", [this] { Prepare().EditFoldGenerations->SetText("2147483647"); },
         "GA Generations must not exceed 10000."},
        {"sliced lattice, a population beyond memory", [this] { SlicedLatticeSetting(30, "100000000"); },
         "ACO Population must not exceed 10000."},
        {"sliced lattice, a population too big for its chains", [this] { SlicedLatticeSetting(30, "9000"); },
         "ACO Population 9000 would need"},
        {"sliced lattice, days of generations", [this] { SlicedLatticeSetting(28, "2147483647"); },
         "ACO Generation must not exceed 10000."},
    };
    for (const Case& c : cases) {
        testsupport::CopyShippedWorkdir(dir.Path());  // undo the case before
        Start();
        c.before();
        Prepare().BitBtnInputProteinOK->click();
        if (Prepare().ButtonPrepareNextStep->isEnabled()) Prepare().ButtonPrepareNextStep->click();
        ASSERT_EQ(desktop.Errors.size(), 1u) << c.name;
        EXPECT_NE(desktop.Errors[0].find(c.message), std::string::npos) << c.name << ": " << desktop.Errors[0];
        EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 0) << c.name;
        EXPECT_FALSE(Predict().ButtonPredictNextStep->isEnabled()) << c.name;
        EXPECT_FALSE(fs::exists(dir.File("result.ccc"))) << c.name;
        desktop.Errors.clear();
        DestroyForms();
    }
}

TEST_F(Prediction, AFailedSaveOfTheOptionsIsReportedOnce) {
    Start();
    fs::remove_all(dir.File("Setting"));
    FormMain->MenuItemExit->trigger();
    DestroyForms();
    ASSERT_EQ(desktop.Messages.size(), 1u);
    EXPECT_NE(desktop.Messages[0].find("The options could not be saved"), std::string::npos);
}
