#include "Fixture.h"

#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/ProgressBar.h"
#include "ui/RadioGroup.h"
#include "ui/TrackBar.h"
#include "workbench/About.h"
#include "workbench/Acosetting.h"
#include "workbench/Color.h"
#include "workbench/ComparePage.h"
#include "workbench/Matrix.h"
#include "workbench/Setting.h"
#include "view/Viewcontrols.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;

using MainWindow = WorkbenchTest;

TEST_F(MainWindow, StartsOnThePreparePageWithTheShippedOptions) {
    Start();
    ASSERT_NE(FormMain, nullptr);
    ASSERT_NE(FormScoreMatrix, nullptr);
    ASSERT_NE(FormColor, nullptr);
    ASSERT_NE(FormAbout, nullptr);
    ASSERT_NE(FormACOSetting, nullptr);
    EXPECT_EQ(QCoreApplication::applicationName(), "Velmora");
    EXPECT_EQ(FormMain->windowTitle(), "Velmora");
    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 0);
    EXPECT_EQ(FormMain->TabSheetPrepare->RadioGroupAlgorithm->ItemIndex(), 0);
    EXPECT_EQ(FormMain->TabSheetPrepare->AlgorithmMode, 0);
    EXPECT_FALSE(FormMain->TabSheetPrepare->MemoSSE->isVisibleTo(FormMain));
    EXPECT_EQ(FormMain->TabSheetPrepare->MemoProteinSequence->height(), 73);
    EXPECT_TRUE(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->isEnabled());
    EXPECT_TRUE(FormMain->TabSheetPrepare->ButtonACOSetting->isEnabled());
    // "Local" is the designed item: nothing is loaded at start.
    EXPECT_EQ(FormMain->StructureDatabase, nullptr);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditProteinStructureFileCount->Text(), "0");
    EXPECT_FALSE(FormMain->TabSheetPrepare->EditIdentityLowerBound->isEnabled());
    EXPECT_FALSE(FormMain->TabSheetPrepare->EditIdentityUpperBound->isEnabled());
    EXPECT_FALSE(FormMain->TabSheetPrepare->ButtonPrepareNextStep->isEnabled());
    EXPECT_FALSE(FormMain->TabSheetPredict->ButtonPredictNextStep->isEnabled());
    EXPECT_EQ(FormMain->TabSheetPrepare->EditInputProteinSequence->Text(), "input.txt");
    EXPECT_EQ(FormMain->TabSheetPrepare->ComboBoxScoreMatrix->currentText(), "PAM-250");
    EXPECT_EQ(FormMain->TabSheetPrepare->EditFoldCrossoverRate->Text(), "0.80");
    ASSERT_NE(FormMain->Viewport, nullptr);
    EXPECT_FALSE(FormMain->Viewport->HasGL());
    EXPECT_TRUE(FormMain->CreateC1->isEnabled());
    EXPECT_TRUE(FormMain->UpdataU1->isEnabled());
    EXPECT_FALSE(FormMain->CGauge1->isVisibleTo(FormMain));
    EXPECT_FALSE(FormMain->ProgressBarMain->isVisibleTo(FormMain));
    // The second status panel, 205 pixels as designed, holds the bytes of a
    // download of up to a gigabyte.
    QLabel* bytes = FormMain->StatusBarPanels[1];
    EXPECT_EQ(bytes->width(), 205);
    EXPECT_LE(bytes->fontMetrics().horizontalAdvance("999999999Bytes/999999999Bytes Received"),
              bytes->contentsRect().width());
    EXPECT_TRUE(desktop.Errors.empty());
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(MainWindow, TheAlgorithmItemOfTheOptionsFileSetsUpThePage) {
    struct Case {
        const char* item;
        bool sseShown;
        int memoHeight;
        bool foldAlgorithmEnabled;
    } cases[] = {{"1", true, 33, false}, {"2", false, 73, true}, {"0", false, 73, true}};
    for (const Case& c : cases) {
        std::vector<std::string> lines = Lines("Setting/PSetting.txt");
        lines[0] = c.item;
        WriteLines("Setting/PSetting.txt", lines);
        Start();
        EXPECT_EQ(FormMain->TabSheetPrepare->MemoSSE->isVisibleTo(FormMain), c.sseShown) << c.item;
        EXPECT_EQ(FormMain->TabSheetPrepare->MemoProteinSequence->height(), c.memoHeight) << c.item;
        EXPECT_EQ(FormMain->TabSheetPrepare->AlgorithmMode, std::stoi(c.item));
        EXPECT_EQ(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->isEnabled(), c.foldAlgorithmEnabled) << c.item;
        DestroyForms();
    }
}

TEST_F(MainWindow, TheDatabaseChoiceLoadsOrClearsTheCountAndTheIdentityEdits) {
    dir.Write("Other/a.ccc", "AC\n1 2 3\n4 5 6\n");
    dir.Write("Other/b.CCC", "G\n0 0 0\n");
    dir.Write("Other/notes.txt", "x");
    Start();
    FormMain->TabSheetPrepare->EditDatabasePath->SetText("Other");
    FormMain->TabSheetPrepare->RadioGroupLocalDatabase->SetItemIndex(2);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditProteinStructureFileCount->Text(), " ");

    FormMain->TabSheetPrepare->RadioGroupLocalDatabase->SetItemIndex(0);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditProteinStructureFileCount->Text(), "2");
    ASSERT_NE(FormMain->StructureDatabase, nullptr);
    EXPECT_EQ(FormMain->StructureDatabase->GetCount(), 2);
    EXPECT_FALSE(FormMain->TabSheetPrepare->EditIdentityLowerBound->isEnabled());

    // PDB only opens the identity range.
    FormMain->TabSheetPrepare->RadioGroupLocalDatabase->SetItemIndex(1);
    EXPECT_EQ(FormMain->TabSheetPrepare->EditProteinStructureFileCount->Text(), "2");
    EXPECT_TRUE(FormMain->TabSheetPrepare->EditIdentityLowerBound->isEnabled());
    EXPECT_TRUE(FormMain->TabSheetPrepare->EditIdentityUpperBound->isEnabled());
    EXPECT_TRUE(desktop.Messages.empty());
    EXPECT_TRUE(desktop.Errors.empty());

    // Clicking the chosen item runs nothing.
    FormMain->TabSheetPrepare->EditProteinStructureFileCount->SetText("7");
    FormMain->TabSheetPrepare->EditIdentityLowerBound->setEnabled(false);
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    testsupport::ClickRadio(FormMain->TabSheetPrepare->RadioGroupLocalDatabase->Button(1));
    EXPECT_FALSE(FormMain->TabSheetPrepare->EditIdentityLowerBound->isEnabled());
    testsupport::ClickRadio(FormMain->TabSheetPrepare->RadioGroupLocalDatabase->Button(0));
    EXPECT_EQ(FormMain->TabSheetPrepare->EditProteinStructureFileCount->Text(), "2");
}

TEST_F(MainWindow, TheModeGroupsKeepTheirControlsConsistent) {
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    testsupport::ClickRadio(FormMain->TabSheetPrepare->RadioGroupAlgorithm->Button(1));
    EXPECT_TRUE(FormMain->TabSheetPrepare->MemoSSE->isVisible());
    EXPECT_EQ(FormMain->TabSheetPrepare->MemoProteinSequence->height(), 33);
    EXPECT_FALSE(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->isEnabled());
    EXPECT_EQ(FormMain->TabSheetPrepare->AlgorithmMode, 1);
    testsupport::ClickRadio(FormMain->TabSheetPrepare->RadioGroupAlgorithm->Button(2));
    EXPECT_FALSE(FormMain->TabSheetPrepare->MemoSSE->isVisible());
    EXPECT_EQ(FormMain->TabSheetPrepare->MemoProteinSequence->height(), 73);
    EXPECT_TRUE(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->isEnabled());
    EXPECT_EQ(FormMain->TabSheetPrepare->ButtonPrepareNextStep->text(), "Next Step");

    testsupport::ClickRadio(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->Button(1));
    EXPECT_FALSE(FormMain->TabSheetPrepare->ButtonACOSetting->isEnabled());
    testsupport::ClickRadio(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->Button(0));
    EXPECT_TRUE(FormMain->TabSheetPrepare->ButtonACOSetting->isEnabled());
    testsupport::ClickRadio(FormMain->TabSheetPrepare->RadioGroupAlgorithm->Button(0));
    EXPECT_FALSE(FormMain->TabSheetPrepare->RadioGroupFoldAlgorithm->isEnabled());
}

TEST_F(MainWindow, PageTabsRefuseTheUsersClicks) {
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    QTabBar* tabs = FormMain->PageControlMain->tabBar();
    for (int i : {1, 2}) QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 0);
    bool allow = true;
    FormMain->PageControlMainChanging(allow);
    EXPECT_FALSE(allow);
}

TEST_F(MainWindow, PredictNextStepTurnsToTheReportAndEmptiesTheResults) {
    Start();
    FormMain->PageControlMain->SetActivePageIndex(1);
    for (ui::TEdit* e : {FormMain->TabSheetPredict->EditTargetScore, FormMain->TabSheetPredict->EditFoldingPartCount,
                         FormMain->TabSheetPredict->EditCurveFittingPartCount, FormMain->TabSheetPredict->EditSequenceLength})
        e->SetText("12");
    for (ui::TMemo* m : {FormMain->TabSheetPredict->MemoTargetSequence, FormMain->TabSheetPredict->MemoPartSequence, FormMain->TabSheetPredict->MemoCurveFitResult,
                         FormMain->TabSheetPredict->MemoMergeResult})
        m->SetText("ACDE\nFGH");
    FormMain->TabSheetPredict->ProgressBarTotal->SetPosition(4);
    FormMain->TabSheetPredict->ProgressBarFolding->SetPosition(77);
    FormMain->TabSheetPredict->ButtonPredictNextStep->setEnabled(true);
    FormMain->TabSheetPredict->ButtonPredictNextStep->click();

    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 2);
    for (ui::TEdit* e : {FormMain->TabSheetPredict->EditTargetScore, FormMain->TabSheetPredict->EditFoldingPartCount,
                         FormMain->TabSheetPredict->EditCurveFittingPartCount, FormMain->TabSheetPredict->EditSequenceLength})
        EXPECT_EQ(e->Text(), "");
    for (ui::TMemo* m : {FormMain->TabSheetPredict->MemoTargetSequence, FormMain->TabSheetPredict->MemoPartSequence, FormMain->TabSheetPredict->MemoCurveFitResult,
                         FormMain->TabSheetPredict->MemoMergeResult})
        EXPECT_EQ(m->Text(), "");
    EXPECT_EQ(FormMain->TabSheetPredict->ProgressBarTotal->Position(), 4);
    EXPECT_EQ(FormMain->TabSheetPredict->ProgressBarFolding->Position(), 77);
}

TEST_F(MainWindow, RestartSavesResetsStartsItsOwnProgramHereAndCloses) {
    dir.Write("result.ccc", "AC\n\n0 0 0\n3.8 0 0\n");
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    FormMain->PageControlMain->SetActivePageIndex(2);
    FormMain->TabSheetPredict->ProgressBarMerging->SetPosition(50);
    FormMain->TabSheetReport->TabSheetCompare->MemoReference->SetText("AC");
    FormMain->TabSheetReport->TabSheetCompare->ButtonCalculate->setEnabled(true);
    FormMain->TabSheetReport->TabSheetCompare->LabelRMSDScore->setText("0.47");
    FormMain->TabSheetPrepare->EditInputProteinSequence->SetText("other.txt");
    FormMain->TabSheetPrepare->MemoProteinSequence->SetText("ACDE");
    FormMain->TabSheetPrepare->EditDatabasePath->SetText("Elsewhere");
    FormMain->TabSheetPredict->ButtonPredictNextStep->setEnabled(true);

    FormMain->TabSheetReport->ButtonRestart->click();

    ASSERT_EQ(desktop.Started.size(), 1u);
    EXPECT_EQ(desktop.Started[0].Program, QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(fs::canonical(desktop.Started[0].WorkingDirectory), fs::canonical(dir.Path()));
    EXPECT_EQ(Lines("Setting/PSetting.txt")[4], "Elsewhere");
    EXPECT_EQ(FormMain->PageControlMain->ActivePageIndex(), 0);
    EXPECT_FALSE(FormMain->TabSheetPredict->ButtonPredictNextStep->isEnabled());
    EXPECT_EQ(FormMain->TabSheetPredict->ProgressBarMerging->Position(), 0);
    EXPECT_EQ(FormMain->TabSheetReport->TabSheetCompare->MemoReference->Text(), "");
    EXPECT_FALSE(FormMain->TabSheetReport->TabSheetCompare->ButtonCalculate->isEnabled());
    EXPECT_EQ(FormMain->TabSheetReport->TabSheetCompare->LabelRMSDScore->text(), "");
    EXPECT_EQ(FormMain->TabSheetPrepare->EditInputProteinSequence->Text(), "input.txt");
    EXPECT_EQ(FormMain->TabSheetPrepare->MemoProteinSequence->Text(), "");
    EXPECT_FALSE(FormMain->isVisible());
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(MainWindow, ARestartThatCannotStartSaysSoAndStillCloses) {
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    desktop.StartSucceeds = false;
    FormMain->TabSheetReport->ButtonRestart->click();
    ASSERT_EQ(desktop.Errors.size(), 1u);
    EXPECT_NE(desktop.Errors[0].find("Velmora could not be started again"), std::string::npos);
    EXPECT_FALSE(FormMain->isVisible());
}

TEST_F(MainWindow, TheViewerStartsBesideVelmoraOrTheErrorBoxSaysWhyNot) {
    // The build tree puts it in ../viewer/, an installation beside the program.
    dir.Write("build/workbench/Velmora", "");
    dir.Write("build/viewer/Lumavue", "#!/bin/sh\n");
    fs::permissions(dir.File("build/viewer/Lumavue"), fs::perms::owner_all);
    EXPECT_EQ(FindLumavue(dir.File("build/workbench/Velmora")), dir.File("build/viewer/Lumavue"));
    dir.Write("build/workbench/Lumavue", "#!/bin/sh\n");  // not executable: passed over
    EXPECT_EQ(FindLumavue(dir.File("build/workbench/Velmora")), dir.File("build/viewer/Lumavue"));
    fs::permissions(dir.File("build/workbench/Lumavue"), fs::perms::owner_all);
    EXPECT_EQ(FindLumavue(dir.File("build/workbench/Velmora")), dir.File("build/workbench/Lumavue"));
    EXPECT_EQ(FindLumavue(dir.File("elsewhere/Velmora")), "");

    Start();
    const std::string lumavue = FindLumavue(QCoreApplication::applicationFilePath().toStdString());
    FormMain->MenuItem3DViewer->trigger();
    if (lumavue.empty()) {
        EXPECT_TRUE(desktop.Started.empty());
        ASSERT_EQ(desktop.Errors.size(), 1u);
        EXPECT_EQ(desktop.Errors[0].rfind("Lumavue could not be started: ", 0), 0u) << desktop.Errors[0];
    } else {
        ASSERT_EQ(desktop.Started.size(), 1u);
        EXPECT_EQ(desktop.Started[0].Program, lumavue);
    }
}

TEST_F(MainWindow, TheBuiltVelmoraFindsTheBuiltLumavue) {
    // This very build: Velmora in workbench/, Lumavue in viewer/.
    const std::string build = VELMORA_BINARY_DIR;
    EXPECT_EQ(FindLumavue(build + "/workbench/Velmora"), build + "/viewer/Lumavue");
}

TEST_F(MainWindow, EditMatrixOpensTheChosenMatrixOrSaysItCannot) {
    Start();
    FormMain->TabSheetPrepare->ComboBoxScoreMatrix->setCurrentIndex(0);
    std::string shown;
    bool visible = false;
    QTimer::singleShot(0, [&] {
        visible = FormScoreMatrix->isVisible();
        shown = FormScoreMatrix->MemoScoreMatrix->Text();
        FormScoreMatrix->ButtonCancel->click();
    });
    FormMain->TabSheetPrepare->ButtonViewMatrix->click();
    EXPECT_TRUE(visible);
    EXPECT_EQ(FormScoreMatrix->FileName, "ScoreMatrix\\Blosum-62.txt");
    std::string file = dir.Read("ScoreMatrix/Blosum-62.txt");
    while (!file.empty() && file.back() == '\n') file.pop_back();
    EXPECT_EQ(shown, file);

    fs::remove(dir.File("ScoreMatrix/PAM-250.txt"));
    FormMain->TabSheetPrepare->ComboBoxScoreMatrix->setCurrentIndex(1);
    FormMain->TabSheetPrepare->ButtonViewMatrix->click();
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"Cannot open file ScoreMatrix\\PAM-250.txt"});
    EXPECT_EQ(FormScoreMatrix->FileName, "ScoreMatrix\\PAM-250.txt");
    EXPECT_FALSE(FormScoreMatrix->isVisible());
    // The window goes on: the next command works.
    FormMain->TabSheetPrepare->EditDatabasePath->SetText("Changed");
    FormMain->TabSheetPrepare->ButtonSetDefault->click();
    EXPECT_EQ(FormMain->TabSheetPrepare->EditDatabasePath->Text(), "Data");
}

TEST_F(MainWindow, TheDialogCommandsShowTheirDialogsModally) {
    Start();
    struct Command {
        QPushButton* button;
        QAction* action;
        QDialog* dialog;
    } commands[] = {
        {FormMain->TabSheetPrepare->ButtonACOSetting, nullptr, FormACOSetting},
        {FormMain->TabSheetReport->ButtonColor, nullptr, FormColor},
        {nullptr, FormMain->MenuItemAbout, FormAbout},
    };
    for (const Command& c : commands) {
        bool modal = false;
        QTimer::singleShot(0, [&] {
            modal = c.dialog->isVisible() && QApplication::activeModalWidget() == c.dialog;
            c.dialog->reject();
        });
        if (c.button) c.button->click();
        if (c.action) c.action->trigger();
        EXPECT_TRUE(modal) << c.dialog->windowTitle().toStdString();
    }
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(MainWindow, EnterInTheInputEditClicksOkOnce) {
    Start();
    ASSERT_TRUE(testsupport::ShowActive(FormMain));
    int clicks = 0;
    QObject::connect(FormMain->TabSheetPrepare->BitBtnInputProteinOK, &QPushButton::clicked, [&] { ++clicks; });
    FormMain->TabSheetPrepare->EditInputProteinSequence->setFocus();
    QTest::keyClick(FormMain->TabSheetPrepare->EditInputProteinSequence, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    FormMain->TabSheetPrepare->MemoProteinSequence->setFocus();
    QTest::keyClick(FormMain->TabSheetPrepare->MemoProteinSequence, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MainWindow, EveryEditMemoComboAndTrackBarIsNamedForReaders) {
    Start();
    for (QWidget* window : std::initializer_list<QWidget*>{FormMain, FormScoreMatrix, FormColor, FormAbout,
                                                            FormACOSetting}) {
        std::vector<QWidget*> buddies;
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy()) buddies.push_back(label->buddy());
        std::vector<QWidget*> controls;
        for (QWidget* w : window->findChildren<QLineEdit*>()) controls.push_back(w);
        for (QWidget* w : window->findChildren<QPlainTextEdit*>()) controls.push_back(w);
        for (QWidget* w : window->findChildren<QComboBox*>()) controls.push_back(w);
        for (QWidget* w : window->findChildren<QSlider*>()) controls.push_back(w);
        for (QWidget* control : controls) {
            if (qobject_cast<QLineEdit*>(control) && qobject_cast<QComboBox*>(control->parentWidget())) continue;
            const bool labelled = std::find(buddies.begin(), buddies.end(), control) != buddies.end();
            EXPECT_TRUE(labelled || !control->accessibleName().isEmpty())
                << window->objectName().toStdString() << ": " << control->objectName().toStdString();
        }
    }
}

TEST_F(MainWindow, DestroyingStopsTheRotationAndFreesWhatTheWindowOwns) {
    Start();
    FormMain->TabSheetReport->Controls->StartAutoRotation();
    FormMain->InputProtein = std::make_unique<TProtein>();
    FormMain->StructureDatabase = std::make_unique<TDatabase>();
    FormMain->FormDestroy();
    EXPECT_EQ(FormMain->TabSheetReport->Controls, nullptr);  // its timer went before the view
    EXPECT_EQ(FormMain->Viewport, nullptr);
    EXPECT_EQ(FormMain->InputProtein, nullptr);
    EXPECT_EQ(FormMain->StructureDatabase, nullptr);
}
