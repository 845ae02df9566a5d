// The main window of Velmora: three pages walked in order (Prepare, Predict,
// Report), the main menu, and the commands that start a prediction, restart
// the program or start the stand-alone viewer. The pages hold their own
// controls; the window owns what they share.
#pragma once

#include "engine/Database.h"
#include "engine/Prediction.h"
#include "engine/Protein.h"
#include "view/Openglviewport.h"
#include "workbench/PdbCommands.h"
#include "workbench/PdbPage.h"
#include "workbench/PredictPage.h"
#include "workbench/PreparePage.h"
#include "workbench/ReportPage.h"

#include "ui/Guard.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class TFormAbout;
class TFormACOSetting;
class TFormColor;
class TFormScoreMatrix;

namespace ui {
class TPageControl;
class TProgressBar;
}  // namespace ui

class TFormMain : public ui::TGuardedEvents<QMainWindow> {
public:
    explicit TFormMain(QWidget* owner = nullptr);
    ~TFormMain() override;

    // The dialogs the window's commands open; they are created after it.
    void SetDialogs(TFormScoreMatrix* scoreMatrix, TFormColor* color, TFormAbout* about, TFormACOSetting* acoSetting);

    // Handlers of the window itself.
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void PageControlMainChanging(bool& allowChange);
    void ButtonPrepareNextStepClick();
    void ButtonPredictNextStepClick();
    void ButtonRestartClick();
    void MenuItemAboutClick();
    void MenuItemExitClick();
    void MenuItem3DViewerClick();
    void CreateC1Click();
    void UpdataU1Click();

    // What the window owns and the pages share.
    std::unique_ptr<TProtein> InputProtein;
    std::unique_ptr<TDatabase> StructureDatabase;
    std::unique_ptr<TPrediction> Prediction;  // the template path's last run
    std::unique_ptr<TOpenGLViewport> Viewport;

    ui::TPageControl* PageControlMain;
    TPreparePage* TabSheetPrepare;
    TPredictPage* TabSheetPredict;
    TReportPage* TabSheetReport;

    // Foot of the window, the page of the PDB road.
    TMainFoot* StatusBar1;
    std::vector<QLabel*> StatusBarPanels;
    ui::TProgressBar* ProgressBarMain;
    ui::TProgressBar* CGauge1;

    // Menu.
    QMenu* MenuItemSystem;
    QMenu* Blastp1;
    QAction* CreateC1;
    QAction* UpdataU1;
    QAction* MenuItemExit;
    QMenu* MenuItemDisplay;
    QAction* MenuItem3DViewer;
    QMenu* MenuItemHelp;
    QAction* MenuItemAbout;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenu();
    // The prediction the algorithm item chooses, on the templates prepared.
    void RunChosenPrediction();
    void RunTemplatePath();
    void RunSlicedLattice();
    // Saves the options file; a failure is reported once, not at every way out.
    void SaveOptions();

    std::unique_ptr<TPdbCommands> PdbCommands;
    TFormAbout* AboutBox = nullptr;
    bool SaveFailureReported = false;
};

// The five windows, created at start in this order and living until the end.
extern TFormMain* FormMain;

// False: the 3-D view is made without GL (windows tested on a display that
// has none).
extern bool ViewportWithGL;

// Creates FormMain (and runs its FormCreate), FormScoreMatrix, FormColor,
// FormAbout and FormACOSetting; DestroyForms deletes them, the last first.
void CreateForms();
void DestroyForms();

// The stand-alone viewer's executable as built beside this program's own
// (the same folder, or ../viewer/ in the build tree); empty when neither exists.
std::string FindLumavue(const std::string& ownExecutable);
