// Lumavue's one window: converts a PDB entry the user picks into
// "result_PDB.ccc" and shows it in the 3-D view on the left, with its text in
// a memo and the view's controls on the right.
#pragma once

#include "ui/Desktop.h"
#include "view/Openglviewport.h"
#include "view/Viewcontrols.h"

#include <QWidget>

#include <memory>

class QFrame;
class QGroupBox;
class QPushButton;

namespace ui {
class TMemo;
class TRadioGroup;
}  // namespace ui

class TFormMain : public QWidget {
public:
    // Without GL the view computes its pictures and draws nothing (windows
    // tested on a display that has none).
    explicit TFormMain(bool viewWithGL = true, QWidget* owner = nullptr);
    ~TFormMain() override;

    static constexpr const char* StructureFile = "result_PDB.ccc";

    void FormCreate();
    void FormDestroy();

    void ButtonLoadClick();
    void MemoResultChange();
    void MemoResultClick();
    void ButtonShowSelectClick();
    void RadioGroupColorClick();
    void RadioGroupHTnodeClick();
    void RadioGroupElectricClick();
    void RadioGroupShowModeClick();
    void ButtonZoomInClick();
    void ButtonZoomOutClick();
    void ButtonZoomDefaultClick();
    void ButtonUpClick();
    void ButtonDownClick();
    void ButtonLeftClick();
    void ButtonRightClick();
    void ButtonAutoClick();
    void ButtonMoveUpClick();
    void ButtonMoveDownClick();
    void ButtonMoveLeftClick();
    void ButtonMoveRightClick();
    void ButtonMoveMedianClick();

    std::unique_ptr<TOpenGLViewport> Viewport;
    // The mouse, zoom, pan, rotation, selection and drawing of the view
    // (LastMouseX/Y and the auto-rotation timer live there).
    std::unique_ptr<TViewControls> ViewControls;

    QFrame* PanelOpenGL;
    QPushButton* ButtonLoad;
    ui::TOpenFileRequest OpenDialog1;
    ui::TMemo* MemoResult;
    QPushButton* ButtonShowSelect;
    ui::TRadioGroup* RadioGroupColor;
    QGroupBox* GroupBox2;
    QPushButton* ButtonZoomIn;
    QPushButton* ButtonZoomOut;
    QPushButton* ButtonZoomDefault;
    ui::TRadioGroup* RadioGroupHTnode;
    ui::TRadioGroup* RadioGroupElectric;
    ui::TRadioGroup* RadioGroupShowMode;
    ui::TRadioGroup* RadioGroupRM;
    QGroupBox* GroupBoxModellRotation;
    QPushButton* ButtonUp;
    QPushButton* ButtonDown;
    QPushButton* ButtonLeft;
    QPushButton* ButtonRight;
    QPushButton* ButtonAuto;
    QGroupBox* GroupBox1;
    QPushButton* ButtonMoveUp;
    QPushButton* ButtonMoveDown;
    QPushButton* ButtonMoveLeft;
    QPushButton* ButtonMoveRight;
    QPushButton* ButtonMoveMedian;

private:
    void ResetView();

    bool ViewWithGL_;
};

// The program's window, created by its entry and living until the end.
extern TFormMain* FormMain;
