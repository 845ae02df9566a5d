// Lumavue's window without GL: its controls, opening an entry, the steps of
// its buttons, the residue selection and the roads that end in an error.
#include "engine/Protein.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/RadioGroup.h"

#include "Fixture.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TPosition {
    float x, y, z;
};

// What the conversion must give, read straight from the entry: the carbonyl
// carbon ("C" alone in the atom name) of every record from the first ATOM
// line up to the first line that begins with H or M.
std::vector<TPosition> CarbonylCarbons(const std::string& entry) {
    std::ifstream in(entry);
    std::vector<TPosition> positions;
    std::string line;
    bool started = false;
    while (std::getline(in, line)) {
        if (!started && line.rfind("ATOM", 0) != 0) continue;
        started = true;
        if (line[0] == 'H' || line[0] == 'M') break;
        if (line.size() >= 54 && line[13] == 'C' && line[14] == ' ')
            positions.push_back({std::stof(line.substr(30, 8)), std::stof(line.substr(38, 8)),
                                 std::stof(line.substr(46, 8))});
    }
    return positions;
}

std::string FileText(const std::string& name) {
    if (!fs::is_regular_file(name)) return fs::is_directory(name) ? "(a folder)" : "(none)";
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Select(ui::TMemo* memo, int start, int length) {
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
}

class Lumavue : public LumavueTest {};

TEST_F(Lumavue, WindowHoldsEveryControlWithItsCaptionAndFirstChoice) {
    Start();
    EXPECT_EQ(form->windowTitle(), "Lumavue Demo");
    EXPECT_EQ(form->size(), QSize(825, 597));
    EXPECT_EQ(form->PanelOpenGL->size(), QSize(497, 545));
    form->show();
    EXPECT_LT(form->PanelOpenGL->x(), 20);  // on the left, the controls on the right
    EXPECT_GT(form->ButtonLoad->x(), form->PanelOpenGL->geometry().right());

    const std::vector<std::pair<QAbstractButton*, const char*>> buttons = {
        {form->ButtonLoad, "Load Protein File"}, {form->ButtonShowSelect, "Show Select"},
        {form->ButtonZoomIn, "Zoom In"},         {form->ButtonZoomOut, "Zoom Out"},
        {form->ButtonZoomDefault, "Default"},    {form->ButtonUp, "UP"},
        {form->ButtonDown, "Down"},              {form->ButtonLeft, "Left"},
        {form->ButtonRight, "Right"},            {form->ButtonAuto, "Auto Rotation"},
        {form->ButtonMoveUp, "Up"},              {form->ButtonMoveDown, "Down"},
        {form->ButtonMoveLeft, "Left"},          {form->ButtonMoveRight, "Right"},
        {form->ButtonMoveMedian, "Center"}};
    for (const auto& [button, caption] : buttons) EXPECT_EQ(button->text(), caption);
    EXPECT_EQ(form->GroupBox2->title(), "Zoom");
    EXPECT_EQ(form->GroupBoxModellRotation->title(), "Model Rotation");
    EXPECT_EQ(form->GroupBox1->title(), "Move");
    EXPECT_TRUE(form->GroupBox2->isAncestorOf(form->ButtonZoomIn));
    EXPECT_TRUE(form->GroupBoxModellRotation->isAncestorOf(form->ButtonAuto));
    EXPECT_TRUE(form->GroupBox1->isAncestorOf(form->ButtonMoveMedian));

    struct Group {
        ui::TRadioGroup* group;
        const char* caption;
        std::vector<std::string> items;
    };
    const std::string plus = ui::FullWidthSign('+'), minus = ui::FullWidthSign('-');
    const std::vector<Group> groups = {
        {form->RadioGroupColor, "Color", {"Single", "HP mode"}},
        {form->RadioGroupHTnode, "Head && Tail node", {"Default", "Head", "Tail", "Both"}},
        {form->RadioGroupElectric, "Electric", {"Default", plus, minus, "Both"}},
        {form->RadioGroupShowMode, "Show Mode", {"Ball and Stick", "Tubes", "Space Fill"}},
        {form->RadioGroupRM, "RadioGroupRM", {"Rotate", "Move"}}};
    for (const Group& g : groups) {
        EXPECT_EQ(g.group->title(), g.caption);
        ASSERT_EQ(g.group->Count(), static_cast<int>(g.items.size())) << g.caption;
        for (int i = 0; i < g.group->Count(); ++i) EXPECT_EQ(g.group->Button(i)->text().toStdString(), g.items[i]);
        EXPECT_EQ(g.group->ItemIndex(), 0) << g.caption;
    }

    EXPECT_EQ(form->MemoResult->Text(), "MemoResult");
    EXPECT_FALSE(form->MemoResult->isReadOnly());
    EXPECT_EQ(form->OpenDialog1.Filter, ".ent ; .pdb1|*.ent;*.pdb1");
    ASSERT_TRUE(form->ViewControls);
    EXPECT_EQ(form->ViewControls->TimerAutoRotation->interval(), 50);
    EXPECT_FALSE(form->ViewControls->AutoRotating());
    EXPECT_TRUE(form->ViewControls->Drawing());
    EXPECT_TRUE(form->Viewport->GetAtoms().empty());
    for (unsigned int c : form->Viewport->Colors) EXPECT_EQ(c, 0xFFFFFFu);  // no colour table, ever
}

TEST_F(Lumavue, OpeningTheShippedEntryConvertsAndShowsItsChain) {
    Start();
    const std::string before = QDir::currentPath().toStdString();
    Load(ShippedEntry());
    EXPECT_TRUE(desktop.Errors.empty());
    EXPECT_TRUE(desktop.Messages.empty());
    EXPECT_EQ(QDir::currentPath().toStdString(), before);

    // "result_PDB.ccc" holds the carbonyl carbons of the entry, in order.
    const std::vector<TPosition> expected = CarbonylCarbons(ShippedEntry());
    ASSERT_EQ(expected.size(), 224u);
    TProtein result("result_PDB.ccc");
    ASSERT_EQ(result.GetLocationCount(), 224);
    for (int i = 0; i < 224; ++i) {
        const TLocation* l = result.GetLocation(i);
        EXPECT_NEAR(l->x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(l->y, expected[i].y, 1e-4) << i;
        EXPECT_NEAR(l->z, expected[i].z, 1e-4) << i;
    }
    // The demo target's own structure, shipped beside it, is this chain.
    EXPECT_EQ(FileText("result_PDB.ccc"), FileText("Demo/1TRN_A.ccc"));

    EXPECT_EQ(form->Viewport->Sequence, result.GetSequence());
    EXPECT_EQ(form->Viewport->GetAtoms().size(), 224u);
    EXPECT_EQ(form->Viewport->GetAtoms()[5]->x, result.GetLocation(5)->x);
    const std::string text = FileText("result_PDB.ccc");
    EXPECT_EQ(form->MemoResult->Text() + "\n", text);
    // The memo's change event took its empty selection: nothing selected, no message.
    EXPECT_EQ(form->Viewport->SelectStart, 0);
    EXPECT_EQ(form->Viewport->SelectExtent, -1);
    EXPECT_EQ(form->Viewport->ShowWhole, 1);
}

TEST_F(Lumavue, ASecondLoadResetsZoomShowModePanAndSelectionOnly) {
    Start();
    Load(ShippedEntry());
    form->ButtonZoomIn->click();
    form->ButtonMoveRight->click();
    form->ButtonMoveUp->click();
    form->ButtonUp->click();
    form->ButtonLeft->click();
    form->RadioGroupShowMode->SetItemIndex(2);
    form->RadioGroupHTnode->SetItemIndex(3);
    form->RadioGroupElectric->SetItemIndex(1);
    form->RadioGroupColor->SetItemIndex(1);
    Select(form->MemoResult, 10, 5);
    form->ButtonShowSelect->click();
    ASSERT_EQ(form->Viewport->ShowWhole, 0);

    Load(ShippedEntry());
    TOpenGLViewport& view = *form->Viewport;
    EXPECT_EQ(view.Zoom, 1.0f);
    EXPECT_EQ(view.ShowMode, 0);
    EXPECT_EQ(form->RadioGroupShowMode->ItemIndex(), 0);
    EXPECT_EQ(view.MoveX, 0);
    EXPECT_EQ(view.MoveY, 0);
    EXPECT_EQ(view.ShowWhole, 1);
    EXPECT_EQ(view.SelectExtent, -1);
    // What stays: rotation, colour, head/tail and charge modes, the button's caption.
    EXPECT_EQ(view.RotateX, -10);
    EXPECT_EQ(view.RotateY, -10);
    EXPECT_EQ(view.ColorMode, 1);
    EXPECT_EQ(view.HeadTailMode, 3);
    EXPECT_EQ(view.ElectricMode, 1);
    EXPECT_EQ(form->ButtonShowSelect->text(), "Show Original");
    EXPECT_TRUE(desktop.Messages.empty());
    EXPECT_TRUE(desktop.Errors.empty());
}

// One click of a button: the view field it changes and to what.
struct StepCase {
    const char* name;
    QPushButton* TFormMain::*button;
    int rotateX, rotateY, moveX, moveY;
    float zoom;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class LumavueSteps : public LumavueTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LumavueSteps, EachButtonStepsTheView) {
    const StepCase& c = GetParam();
    Start();
    Load(ShippedEntry());
    form->Viewport->Zoom = 1.5f;  // where Default and Center have something to undo
    form->Viewport->MoveX = 7;
    form->Viewport->MoveY = -3;
    (form.get()->*c.button)->click();
    const TOpenGLViewport& view = *form->Viewport;
    EXPECT_EQ(view.RotateX, c.rotateX);
    EXPECT_EQ(view.RotateY, c.rotateY);
    EXPECT_EQ(view.MoveX, c.moveX);
    EXPECT_EQ(view.MoveY, c.moveY);
    EXPECT_FLOAT_EQ(view.Zoom, c.zoom);
    EXPECT_EQ(view.GetAtoms().size(), 224u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LumavueSteps,
                         ::testing::Values(StepCase{"Up", &TFormMain::ButtonUp, -10, 0, 7, -3, 1.5f},
                                           StepCase{"Down", &TFormMain::ButtonDown, 10, 0, 7, -3, 1.5f},
                                           StepCase{"Left", &TFormMain::ButtonLeft, 0, -10, 7, -3, 1.5f},
                                           StepCase{"Right", &TFormMain::ButtonRight, 0, 10, 7, -3, 1.5f},
                                           StepCase{"MoveUp", &TFormMain::ButtonMoveUp, 0, 0, 7, 2, 1.5f},
                                           StepCase{"MoveDown", &TFormMain::ButtonMoveDown, 0, 0, 7, -8, 1.5f},
                                           StepCase{"MoveLeft", &TFormMain::ButtonMoveLeft, 0, 0, 2, -3, 1.5f},
                                           StepCase{"MoveRight", &TFormMain::ButtonMoveRight, 0, 0, 12, -3, 1.5f},
                                           StepCase{"Center", &TFormMain::ButtonMoveMedian, 0, 0, 0, 0, 1.5f},
                                           StepCase{"ZoomIn", &TFormMain::ButtonZoomIn, 0, 0, 7, -3, 1.55f},
                                           StepCase{"ZoomOut", &TFormMain::ButtonZoomOut, 0, 0, 7, -3, 1.45f},
                                           StepCase{"ZoomDefault", &TFormMain::ButtonZoomDefault, 0, 0, 7, -3, 1.0f}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(Lumavue, ModeGroupsSetTheViewAndTheColourWaitsForTheNextFrame) {
    Start();
    Load(ShippedEntry());
    testsupport::ClickRadio(form->RadioGroupShowMode->Button(1));
    EXPECT_EQ(form->Viewport->ShowMode, 1);
    EXPECT_FALSE(form->Viewport->GetFrame().Residues[0].Sphere);  // drawn at once
    testsupport::ClickRadio(form->RadioGroupHTnode->Button(2));
    EXPECT_EQ(form->Viewport->HeadTailMode, 2);
    testsupport::ClickRadio(form->RadioGroupElectric->Button(3));
    EXPECT_EQ(form->Viewport->ElectricMode, 3);

    // N, the sixth residue, is polar: single blue until a frame draws it red.
    ASSERT_EQ(form->Viewport->Sequence.substr(0, 6), "IVGGYN");
    const float before = form->Viewport->GetFrame().Residues[5].Emission[2];
    testsupport::ClickRadio(form->RadioGroupColor->Button(1));
    EXPECT_EQ(form->Viewport->ColorMode, 1);
    EXPECT_EQ(form->Viewport->GetFrame().Residues[5].Emission[2], before);
    form->ViewControls->DrawFrame();
    EXPECT_EQ(form->Viewport->GetFrame().Residues[5].Emission[0], 1.0f);  // polar: red
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(Lumavue, MemoSelectsResiduesAndShowSelectSwitchesWithItsOwnCaptions) {
    Start();
    Load(ShippedEntry());
    Select(form->MemoResult, 3, 3);
    form->ButtonShowSelect->click();
    EXPECT_EQ(form->Viewport->SelectStart, 3);
    EXPECT_EQ(form->Viewport->SelectExtent, 2);
    EXPECT_EQ(form->Viewport->ShowWhole, 0);
    EXPECT_EQ(form->ButtonShowSelect->text(), "Show Original");

    // A click in the memo takes its (now empty) selection; with the selection
    // alone shown, that is worth a message each time, as is every edit.
    form->show();
    QTest::mouseClick(form->MemoResult->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(form->Viewport->SelectExtent, -1);
    EXPECT_EQ(desktop.Messages, std::vector<std::string>{"Select More Than One Residue"});
    const std::string file = FileText("result_PDB.ccc");
    const std::string sequence = form->Viewport->Sequence;
    form->MemoResult->setFocus();
    QTest::keyClicks(form->MemoResult, "xy");
    EXPECT_EQ(desktop.Messages.size(), 3u);
    EXPECT_EQ(FileText("result_PDB.ccc"), file);  // edits touch neither the file nor the view
    EXPECT_EQ(form->Viewport->Sequence, sequence);

    form->ButtonShowSelect->click();
    EXPECT_EQ(form->Viewport->ShowWhole, 1);
    EXPECT_EQ(form->ButtonShowSelect->text(), "Show Selection");
    form->ButtonShowSelect->click();  // nothing selected, whole chain shown
    EXPECT_EQ(desktop.Messages.size(), 4u);
    EXPECT_EQ(form->ButtonShowSelect->text(), "Show Selection");
    EXPECT_TRUE(desktop.Errors.empty());
}

TEST_F(Lumavue, AutoRotationButtonSwitchesTheTimerThatTurnsLeft) {
    Start();
    Load(ShippedEntry());
    form->ButtonAuto->click();
    EXPECT_TRUE(form->ViewControls->AutoRotating());
    form->ViewControls->AutoRotationTick();
    EXPECT_EQ(form->Viewport->RotateY, -2);
    form->ButtonAuto->click();
    EXPECT_FALSE(form->ViewControls->AutoRotating());
}

// The roads that end in an error box (or, before any load, in nothing): the
// view, the memo and "result_PDB.ccc" keep what they had.
struct FaultCase {
    const char* name;
    bool loadFirst;  // the shipped entry is shown when the fault happens
    std::function<void(const testsupport::TempDir&)> prepare;
    std::function<void(TFormMain&, testsupport::FakeDesktop&, const testsupport::TempDir&)> act;
    const char* error;  // the start of the error box's text; "" for none
    size_t atoms;       // what the view shows afterwards
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class LumavueFaults : public LumavueTest, public ::testing::WithParamInterface<FaultCase> {};

void LoadFile(TFormMain& form, testsupport::FakeDesktop& desktop, const std::string& entry) {
    desktop.Files.push_back(entry);
    form.ButtonLoad->click();
}

TEST_P(LumavueFaults, KeepWhatWasShown) {
    const FaultCase& c = GetParam();
    Start();
    if (c.loadFirst) {
        Load(ShippedEntry());
        form->ButtonZoomIn->click();
    }
    const std::string memo = form->MemoResult->Text();
    c.prepare(dir);
    const std::string file = FileText("result_PDB.ccc");
    c.act(*form, desktop, dir);
    if (*c.error) {
        ASSERT_EQ(desktop.Errors.size(), 1u);
        EXPECT_EQ(desktop.Errors[0].rfind(c.error, 0), 0u) << desktop.Errors[0];
    } else {
        EXPECT_TRUE(desktop.Errors.empty()) << desktop.Errors[0];
    }
    EXPECT_TRUE(desktop.Messages.empty());
    EXPECT_EQ(form->Viewport->GetAtoms().size(), c.atoms);
    EXPECT_EQ(form->MemoResult->Text(), memo);
    EXPECT_EQ(FileText("result_PDB.ccc"), file);
    if (c.loadFirst) {
        EXPECT_FLOAT_EQ(form->Viewport->Zoom, 1.05f);  // no reset either
    }
}

void Nothing(const testsupport::TempDir&) {}

void EveryStep(TFormMain& form, testsupport::FakeDesktop&, const testsupport::TempDir&) {
    for (QPushButton* b : {form.ButtonZoomIn, form.ButtonZoomOut, form.ButtonZoomDefault, form.ButtonMoveUp,
                           form.ButtonMoveDown, form.ButtonMoveLeft, form.ButtonMoveRight, form.ButtonMoveMedian})
        b->click();
}

INSTANTIATE_TEST_SUITE_P(
    Roads, LumavueFaults,
    ::testing::Values(
        FaultCase{"EntryThatCannotBeRead", true, Nothing,
                  [](TFormMain& f, testsupport::FakeDesktop& d, const testsupport::TempDir& t) {
                      LoadFile(f, d, t.File("Demo/missing.ent"));
                  },
                  "The entry file", 224},
        FaultCase{"EntryWithoutAUsableAtom", true,
                  [](const testsupport::TempDir& t) {
                      t.Write("Demo/ligand.ent", "HEADER    LIGAND ONLY\nHETATM    1  C1  LIG A   1       1.000   "
                                                 "2.000   3.000  1.00  0.00           C\nEND\n");
                  },
                  [](TFormMain& f, testsupport::FakeDesktop& d, const testsupport::TempDir& t) {
                      LoadFile(f, d, t.File("Demo/ligand.ent"));
                  },
                  "The entry file", 224},
        FaultCase{"StructureFileThatCannotBeWritten", true,
                  [](const testsupport::TempDir& t) {
                      fs::remove(t.File("result_PDB.ccc"));
                      t.Write("result_PDB.ccc/keep", "a folder in the way");
                  },
                  [](TFormMain& f, testsupport::FakeDesktop& d, const testsupport::TempDir& t) {
                      LoadFile(f, d, t.File("Demo/1TRN_A.ent"));
                  },
                  "The structure file", 224},
        FaultCase{"DialogCancelled", true, Nothing,
                  [](TFormMain& f, testsupport::FakeDesktop&, const testsupport::TempDir&) { f.ButtonLoad->click(); },
                  "", 224},
        FaultCase{"StepsBeforeAnyLoadWithoutAFile", false, Nothing, EveryStep, "", 0},
        FaultCase{"StepsBeforeAnyLoadShowAFileLeftBefore", false,
                  [](const testsupport::TempDir& t) { t.Write("result_PDB.ccc", t.Read("Demo/1TRN_A.ccc")); },
                  EveryStep, "", 224}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
