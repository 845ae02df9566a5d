#include "viewer/Main.h"

#include "engine/Filetransform.h"
#include "platform/TextFile.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Memo.h"
#include "ui/RadioGroup.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>
#include <vector>

TFormMain* FormMain = nullptr;

namespace {

constexpr int FormWidth = 825;
constexpr int FormHeight = 597;
constexpr int PanelWidth = 497;
constexpr int PanelHeight = 545;
constexpr int CrossButtonWidth = 46;
constexpr unsigned int DarkGrey = 0x404040;
// The buttons' steps; drags use the shared controls' own.
constexpr int ButtonRotateStep = 10;
constexpr int ButtonMoveStep = 5;

using ui::Named;

QPushButton* Button(const char* caption, const char* name) { return Named(new QPushButton(caption), name); }

QPushButton* CrossButton(const char* caption, const char* name) {
    QPushButton* button = Button(caption, name);
    button->setFixedWidth(CrossButtonWidth);
    return button;
}

QGroupBox* Group(const char* caption, const char* name) { return Named(new QGroupBox(caption), name); }

// Four buttons around a middle one, as the arrows on a keyboard.
QGridLayout* Cross(QGroupBox* group, QPushButton* up, QPushButton* left, QPushButton* middle, QPushButton* right,
                   QPushButton* down) {
    auto* g = new QGridLayout(group);
    g->setContentsMargins(4, 2, 4, 4);
    g->setSpacing(2);
    g->addWidget(up, 0, 1);
    g->addWidget(left, 1, 0);
    if (middle) g->addWidget(middle, 1, 1);
    g->addWidget(right, 1, 2);
    g->addWidget(down, 2, 1);
    return g;
}

}  // namespace

TFormMain::TFormMain(bool viewWithGL, QWidget* owner) : QWidget(owner), ViewWithGL_(viewWithGL) {
    setObjectName("FormMain");
    setWindowTitle("Lumavue Demo");

    OpenDialog1.Title = "Open";
    OpenDialog1.Filter = ".ent ; .pdb1|*.ent;*.pdb1";

    PanelOpenGL = Named(new QFrame, "PanelOpenGL");
    PanelOpenGL->setFrameShape(QFrame::Panel);
    PanelOpenGL->setFrameShadow(QFrame::Sunken);
    PanelOpenGL->setFixedSize(PanelWidth, PanelHeight);
    PanelOpenGL->setAccessibleName("Structure View");

    ButtonLoad = Button("Load Protein File", "ButtonLoad");
    MemoResult = Named(new ui::TMemo, "MemoResult");
    MemoResult->setPlainText("MemoResult");
    ui::SetAccessibleName(MemoResult, "Result");
    ButtonShowSelect = Button("Show Select", "ButtonShowSelect");
    RadioGroupColor = Named(new ui::TRadioGroup("Color", {"Single", "HP mode"}, 0), "RadioGroupColor");

    GroupBox2 = Group("Zoom", "GroupBox2");
    ButtonZoomIn = Button("Zoom In", "ButtonZoomIn");
    ButtonZoomOut = Button("Zoom Out", "ButtonZoomOut");
    ButtonZoomDefault = Button("Default", "ButtonZoomDefault");
    {
        auto* z = new QVBoxLayout(GroupBox2);
        z->setContentsMargins(4, 2, 4, 4);
        z->setSpacing(2);
        z->addWidget(ButtonZoomIn);
        z->addWidget(ButtonZoomOut);
        z->addWidget(ButtonZoomDefault);
    }

    RadioGroupHTnode = Named(new ui::TRadioGroup("Head && Tail node", {"Default", "Head", "Tail", "Both"}, 0, 2),
                             "RadioGroupHTnode");
    RadioGroupElectric = Named(new ui::TRadioGroup("Electric",
                                                   {"Default", ui::FullWidthSign('+'), ui::FullWidthSign('-'), "Both"},
                                                   0, 2),
                               "RadioGroupElectric");
    RadioGroupShowMode = Named(new ui::TRadioGroup("Show Mode", {"Ball and Stick", "Tubes", "Space Fill"}, 0),
                               "RadioGroupShowMode");
    RadioGroupRM = Named(new ui::TRadioGroup("RadioGroupRM", {"Rotate", "Move"}, 0), "RadioGroupRM");

    GroupBoxModellRotation = Group("Model Rotation", "GroupBoxModellRotation");
    ButtonUp = CrossButton("UP", "ButtonUp");
    ButtonDown = CrossButton("Down", "ButtonDown");
    ButtonLeft = CrossButton("Left", "ButtonLeft");
    ButtonRight = CrossButton("Right", "ButtonRight");
    ButtonAuto = Button("Auto Rotation", "ButtonAuto");
    Cross(GroupBoxModellRotation, ButtonUp, ButtonLeft, nullptr, ButtonRight, ButtonDown)
        ->addWidget(ButtonAuto, 3, 0, 1, 3);

    GroupBox1 = Group("Move", "GroupBox1");
    ButtonMoveUp = CrossButton("Up", "ButtonMoveUp");
    ButtonMoveDown = CrossButton("Down", "ButtonMoveDown");
    ButtonMoveLeft = CrossButton("Left", "ButtonMoveLeft");
    ButtonMoveRight = CrossButton("Right", "ButtonMoveRight");
    ButtonMoveMedian = CrossButton("Center", "ButtonMoveMedian");
    Cross(GroupBox1, ButtonMoveUp, ButtonMoveLeft, ButtonMoveMedian, ButtonMoveRight, ButtonMoveDown);

    // The panel on the left; on the right the memo with its buttons above two
    // columns of controls.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(RadioGroupColor);
    left->addWidget(GroupBox2);
    left->addWidget(RadioGroupShowMode);
    left->addWidget(RadioGroupRM);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(RadioGroupHTnode);
    right->addWidget(RadioGroupElectric);
    right->addWidget(GroupBoxModellRotation);
    right->addWidget(GroupBox1);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(6);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* controls = new QVBoxLayout;
    controls->setSpacing(4);
    controls->addWidget(ButtonLoad);
    controls->addWidget(MemoResult, 1);
    controls->addWidget(ButtonShowSelect);
    controls->addLayout(columns);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);
    row->addWidget(PanelOpenGL, 0, Qt::AlignTop);
    row->addLayout(controls, 1);
    setFixedSize(FormWidth, FormHeight);

    ui::OnClick(ButtonLoad, [this] { ButtonLoadClick(); });
    connect(MemoResult, &QPlainTextEdit::textChanged, this, [this] { ui::Guarded([this] { MemoResultChange(); }); });
    MemoResult->OnClick = [this] { MemoResultClick(); };
    ui::OnClick(ButtonShowSelect, [this] { ButtonShowSelectClick(); });
    RadioGroupColor->OnClick = [this] { RadioGroupColorClick(); };
    RadioGroupHTnode->OnClick = [this] { RadioGroupHTnodeClick(); };
    RadioGroupElectric->OnClick = [this] { RadioGroupElectricClick(); };
    RadioGroupShowMode->OnClick = [this] { RadioGroupShowModeClick(); };
    ui::OnClick(ButtonZoomIn, [this] { ButtonZoomInClick(); });
    ui::OnClick(ButtonZoomOut, [this] { ButtonZoomOutClick(); });
    ui::OnClick(ButtonZoomDefault, [this] { ButtonZoomDefaultClick(); });
    ui::OnClick(ButtonUp, [this] { ButtonUpClick(); });
    ui::OnClick(ButtonDown, [this] { ButtonDownClick(); });
    ui::OnClick(ButtonLeft, [this] { ButtonLeftClick(); });
    ui::OnClick(ButtonRight, [this] { ButtonRightClick(); });
    ui::OnClick(ButtonAuto, [this] { ButtonAutoClick(); });
    ui::OnClick(ButtonMoveUp, [this] { ButtonMoveUpClick(); });
    ui::OnClick(ButtonMoveDown, [this] { ButtonMoveDownClick(); });
    ui::OnClick(ButtonMoveLeft, [this] { ButtonMoveLeftClick(); });
    ui::OnClick(ButtonMoveRight, [this] { ButtonMoveRightClick(); });
    ui::OnClick(ButtonMoveMedian, [this] { ButtonMoveMedianClick(); });

    ui::Guarded([this] { FormCreate(); });
}

TFormMain::~TFormMain() { ui::Guarded([this] { FormDestroy(); }); }

void TFormMain::FormCreate() {
    Viewport = std::make_unique<TOpenGLViewport>(PanelOpenGL, ViewWithGL_);
    TViewControlSettings settings;
    settings.StructureFile = StructureFile;
    settings.ClearColor = DarkGrey;
    settings.MouseMode = RadioGroupRM;
    settings.AutoRotationDirection = [] { return 2; };  // always left
    settings.Memo = MemoResult;
    settings.ShowSelectButton = ButtonShowSelect;
    settings.WholeChainCaption = "Show Selection";
    ViewControls = std::make_unique<TViewControls>(*Viewport, PanelOpenGL, std::move(settings));
    // Drawn for the program's whole life.
    ViewControls->StartDrawing();
}

void TFormMain::FormDestroy() {
    // The timer and the drawing stop before the view goes.
    ViewControls.reset();
    Viewport.reset();
}

void TFormMain::ResetView() {
    TOpenGLViewport& view = *Viewport;
    view.Zoom = 1.0f;
    view.ShowMode = 0;
    RadioGroupShowMode->SetItemIndex(0);
    view.SelectStart = 1000;
    view.SelectExtent = 0;
    view.ShowWhole = 1;
    view.MoveX = 0;
    view.MoveY = 0;
    view.MoveZ = 0;
}

void TFormMain::ButtonLoadClick() {
    if (!Viewport) return;
    std::string entry;
    if (!ui::Desktop().OpenFile(OpenDialog1, entry)) return;
    // Converted into a temporary file first: a failed conversion leaves the
    // structure file, the view and the memo as they were.
    const TConvertResult result = ConvertPdbEntry(entry, StructureFile);
    if (result != TConvertResult::Converted) throw std::runtime_error(ConvertResultMessage(result, entry, StructureFile));
    ResetView();
    Viewport->LoadProtein(StructureFile);
    std::vector<std::string> lines;
    if (!platform::ReadLines(StructureFile, lines)) throw std::runtime_error(std::string("Cannot open file ") + StructureFile);
    // Its change event selects what the memo now holds selected: nothing.
    MemoResult->SetLines(lines);
}

void TFormMain::MemoResultChange() {
    if (ViewControls) ViewControls->SelectResidues();
}

void TFormMain::MemoResultClick() {
    if (ViewControls) ViewControls->SelectResidues();
}

void TFormMain::ButtonShowSelectClick() {
    if (ViewControls) ViewControls->ShowSelect();
}

void TFormMain::RadioGroupColorClick() {
    // No colour table reaches the view: the next frame shows the mode in white.
    if (ViewControls) ViewControls->SetColorMode(RadioGroupColor->ItemIndex(), RadioGroupColor->Count());
}

void TFormMain::RadioGroupHTnodeClick() {
    if (ViewControls) ViewControls->SetHeadTailMode(RadioGroupHTnode->ItemIndex());
}

void TFormMain::RadioGroupElectricClick() {
    if (ViewControls) ViewControls->SetElectricMode(RadioGroupElectric->ItemIndex());
}

void TFormMain::RadioGroupShowModeClick() {
    if (ViewControls) ViewControls->SetShowMode(RadioGroupShowMode->ItemIndex());
}

void TFormMain::ButtonZoomInClick() {
    if (ViewControls) ViewControls->ZoomIn();
}

void TFormMain::ButtonZoomOutClick() {
    if (ViewControls) ViewControls->ZoomOut();
}

void TFormMain::ButtonZoomDefaultClick() {
    if (ViewControls) ViewControls->ZoomDefault();
}

void TFormMain::ButtonUpClick() {
    if (ViewControls) ViewControls->Rotate(0, ButtonRotateStep);
}

void TFormMain::ButtonDownClick() {
    if (ViewControls) ViewControls->Rotate(1, ButtonRotateStep);
}

void TFormMain::ButtonLeftClick() {
    if (ViewControls) ViewControls->Rotate(2, ButtonRotateStep);
}

void TFormMain::ButtonRightClick() {
    if (ViewControls) ViewControls->Rotate(3, ButtonRotateStep);
}

void TFormMain::ButtonAutoClick() {
    if (ViewControls) ViewControls->SwitchAutoRotation();
}

void TFormMain::ButtonMoveUpClick() {
    if (ViewControls) ViewControls->Pan(0, ButtonMoveStep);
}

void TFormMain::ButtonMoveDownClick() {
    if (ViewControls) ViewControls->Pan(0, -ButtonMoveStep);
}

void TFormMain::ButtonMoveLeftClick() {
    if (ViewControls) ViewControls->Pan(-ButtonMoveStep, 0);
}

void TFormMain::ButtonMoveRightClick() {
    if (ViewControls) ViewControls->Pan(ButtonMoveStep, 0);
}

void TFormMain::ButtonMoveMedianClick() {
    if (ViewControls) ViewControls->Center();
}
