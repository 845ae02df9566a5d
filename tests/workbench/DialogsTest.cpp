#include "Fixture.h"

#include "ui/Memo.h"
#include "ui/RadioGroup.h"
#include "ui/Shape.h"
#include "workbench/About.h"
#include "workbench/Color.h"
#include "workbench/Matrix.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<int> Swatches() {
    std::vector<int> colors;
    for (ui::TShape* s : FormColor->Shapes) colors.push_back(s->BrushColor());
    return colors;
}

std::vector<int> FileColors(const std::vector<std::string>& lines) {
    std::vector<int> colors;
    for (const std::string& l : lines) colors.push_back(std::stoi(l));
    return colors;
}

}  // namespace

using ColorDialog = WorkbenchTest;

TEST_F(ColorDialog, ReadsTheColourFileAtStart) {
    std::string text = "255\n-16777201\n16711680\n";
    for (int i = 3; i < 23; ++i) text += std::to_string(i) + " ";
    text += "99 98\n";  // beyond the 23rd: ignored
    dir.Write("Setting/color.txt", text);
    Start();
    EXPECT_EQ(FormColor->windowTitle(), "Color Setting");
    std::vector<int> expected = {255, -16777201, 16711680};
    for (int i = 3; i < 23; ++i) expected.push_back(i);
    EXPECT_EQ(Swatches(), expected);
    EXPECT_EQ(FormColor->Shapes[0]->objectName(), "ShapeOne");
    EXPECT_EQ(FormColor->Shapes[3]->objectName(), "ShapeA");
    EXPECT_EQ(FormColor->Shapes[22]->objectName(), "ShapeY");

    // A system colour is written back with its sign.
    FormColor->show();
    FormColor->ButtonApply->click();
    EXPECT_EQ(Lines("Setting/color.txt")[1], "-16777201");
    EXPECT_EQ(Lines("Setting/color.txt").size(), 23u);
}

TEST_F(ColorDialog, ApplySavesAndHandsTheColoursAndModeToTheView) {
    Start();
    FormMain->TabSheetReport->RadioGroupColorMode->SetItemIndex(2);
    FormColor->show();
    desktop.Colors = {0x123456, std::nullopt};
    QTest::mouseClick(FormColor->Shapes[5], Qt::LeftButton);   // ShapeC: chosen
    QTest::mouseClick(FormColor->Shapes[6], Qt::RightButton);  // ShapeD: cancelled
    const std::vector<int> colors = Swatches();
    EXPECT_EQ(colors[5], 0x123456);
    FormColor->ButtonApply->click();
    EXPECT_TRUE(FormColor->isVisible());
    EXPECT_EQ(FileColors(Lines("Setting/color.txt")), colors);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(static_cast<int>(FormMain->Viewport->Colors[i]), colors[i]);
    EXPECT_EQ(FormMain->Viewport->ColorMode, 2);

    // Applied changes stay after Cancel.
    FormColor->ButtonCancel->click();
    EXPECT_FALSE(FormColor->isVisible());
    EXPECT_EQ(Swatches(), colors);
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(ColorDialog, CancelThrowsAwayWhatWasNotApplied) {
    Start();
    const std::vector<int> before = Swatches();
    FormColor->show();
    desktop.Colors = {0x00FF00};
    QTest::mouseClick(FormColor->Shapes[0], Qt::LeftButton);
    EXPECT_EQ(FormColor->Shapes[0]->BrushColor(), 0x00FF00);
    FormColor->ButtonCancel->click();
    EXPECT_EQ(Swatches(), before);
}

TEST_F(ColorDialog, LoadDefaultReplacesTheFileAtOnce) {
    WriteLines("Setting/color.txt", std::vector<std::string>(23, "1"));
    Start();
    EXPECT_EQ(Swatches(), std::vector<int>(23, 1));
    FormColor->show();
    FormColor->ButtonLoadDefault->click();
    EXPECT_EQ(dir.Read("Setting/color.txt"), dir.Read("Setting/default_color.txt"));
    EXPECT_EQ(Swatches(), FileColors(Lines("Setting/default_color.txt")));
    FormColor->ButtonCancel->click();
    EXPECT_EQ(dir.Read("Setting/color.txt"), dir.Read("Setting/default_color.txt"));
    EXPECT_TRUE(desktop.Messages.empty());
}

TEST_F(ColorDialog, MissingFilesAreReportedOrCreated) {
    fs::remove(dir.File("Setting/color.txt"));
    Start();
    const std::vector<int> designed = Swatches();
    EXPECT_EQ(designed, FileColors(Lines("Setting/default_color.txt")));
    FormColor->show();
    FormColor->ButtonApply->click();  // the file is made in its folder
    EXPECT_EQ(FileColors(Lines("Setting/color.txt")), designed);

    fs::remove(dir.File("Setting/default_color.txt"));
    WriteLines("Setting/color.txt", std::vector<std::string>(23, "7"));
    FormColor->ButtonLoadDefault->click();
    ASSERT_EQ(desktop.Messages.size(), 1u);
    EXPECT_NE(desktop.Messages[0].find("default_color.txt cannot be read"), std::string::npos);
    EXPECT_EQ(Swatches(), std::vector<int>(23, 7));  // reloaded from the file as it is

    fs::remove_all(dir.File("Setting"));
    desktop.Colors = {0xABCDEF};
    QTest::mouseClick(FormColor->Shapes[1], Qt::LeftButton);
    FormColor->ButtonApply->click();
    ASSERT_EQ(desktop.Messages.size(), 2u);
    EXPECT_NE(desktop.Messages[1].find("could not be saved"), std::string::npos);
    EXPECT_EQ(static_cast<int>(FormMain->Viewport->Colors[1]), 0xABCDEF);
    EXPECT_EQ(FormColor->Shapes[1]->BrushColor(), 0xABCDEF);
}

TEST_F(ColorDialog, AShortColourFileGivesWhatItHas) {
    Start();
    WriteLines("Setting/color.txt", {"1", "2", "x", "4"});
    std::vector<int> expected = Swatches();
    expected[0] = 1;
    expected[1] = 2;
    EXPECT_FALSE(FormColor->LoadColors());
    EXPECT_EQ(Swatches(), expected);
}

using MatrixEditor = WorkbenchTest;

TEST_F(MatrixEditor, SaveWritesTheLinesAndCloses) {
    Start();
    const std::string original = dir.Read("ScoreMatrix/PAM-250.txt");
    FormScoreMatrix->SetFileName("scorematrix\\PAM-250.txt");
    FormScoreMatrix->MemoScoreMatrix->SetLines(Lines("ScoreMatrix/PAM-250.txt"));
    FormScoreMatrix->show();
    FormScoreMatrix->ButtonSave->click();
    EXPECT_EQ(FormScoreMatrix->result(), QDialog::Accepted);
    EXPECT_FALSE(FormScoreMatrix->isVisible());
    EXPECT_EQ(dir.Read("ScoreMatrix/PAM-250.txt"), original);  // unchanged text, same lines

    FormScoreMatrix->MemoScoreMatrix->SetText("2\n-2 6\n  \nnot checked");
    FormScoreMatrix->show();
    FormScoreMatrix->ButtonSave->click();
    EXPECT_EQ(dir.Read("ScoreMatrix/PAM-250.txt"), "2\n-2 6\n  \nnot checked\n");
}

TEST_F(MatrixEditor, CancelWritesNothingAndKeepsTheEditedText) {
    Start();
    const std::string original = dir.Read("ScoreMatrix/Blosum-62.txt");
    FormScoreMatrix->SetFileName("ScoreMatrix\\Blosum-62.txt");
    FormScoreMatrix->MemoScoreMatrix->SetText("edited");
    FormScoreMatrix->show();
    FormScoreMatrix->ButtonCancel->click();
    EXPECT_EQ(FormScoreMatrix->result(), QDialog::Rejected);
    EXPECT_FALSE(FormScoreMatrix->isVisible());
    EXPECT_EQ(dir.Read("ScoreMatrix/Blosum-62.txt"), original);
    EXPECT_EQ(FormScoreMatrix->MemoScoreMatrix->Text(), "edited");
}

TEST_F(MatrixEditor, ASaveThatFailsSaysSoAndStaysOpen) {
    Start();
    FormScoreMatrix->SetFileName("NoSuchFolder\\PAM-250.txt");
    FormScoreMatrix->MemoScoreMatrix->SetText("1 2 3");
    FormScoreMatrix->show();
    FormScoreMatrix->ButtonSave->click();
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"Cannot create file NoSuchFolder\\PAM-250.txt"});
    EXPECT_TRUE(FormScoreMatrix->isVisible());
    EXPECT_EQ(FormScoreMatrix->MemoScoreMatrix->Text(), "1 2 3");
    FormScoreMatrix->reject();
}

TEST_F(MatrixEditor, AWriteProtectedMatrixIsNotReplaced) {
    Start();
    const std::string original = dir.Read("ScoreMatrix/PAM-250.txt");
    std::filesystem::permissions(dir.File("ScoreMatrix/PAM-250.txt"), std::filesystem::perms::owner_read);
    FormScoreMatrix->SetFileName("ScoreMatrix\\PAM-250.txt");
    FormScoreMatrix->MemoScoreMatrix->SetText("1 2 3");
    FormScoreMatrix->show();
    FormScoreMatrix->ButtonSave->click();
    EXPECT_EQ(desktop.Errors, std::vector<std::string>{"Cannot create file ScoreMatrix\\PAM-250.txt"});
    EXPECT_TRUE(FormScoreMatrix->isVisible());
    EXPECT_EQ(dir.Read("ScoreMatrix/PAM-250.txt"), original);
    FormScoreMatrix->reject();
}

using AboutBox = WorkbenchTest;

TEST_F(AboutBox, ShowsTheNameAndVersionAndCloses) {
    Start();
    EXPECT_EQ(FormAbout->windowTitle(), "About");
    EXPECT_FALSE(FormAbout->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(FormAbout->findChild<QLabel*>("LabelProductName")->text(), "Velmora");
    EXPECT_EQ(FormAbout->findChild<QLabel*>("LabelVersion")->text().toStdString().rfind("Version ", 0), 0u);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = FormAbout->isVisible();
        FormAbout->ButtonClose->click();
    });
    FormAbout->ShowModal();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(FormAbout->isVisible());
}
