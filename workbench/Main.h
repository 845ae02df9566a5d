// The main window of Velmora: three pages walked in order (Prepare, Predict,
// Report), the main menu, and the commands that open the dialogs, restart the
// program or start the stand-alone viewer.
#pragma once

#include "engine/Alignment.h"
#include "engine/Database.h"
#include "engine/Protein.h"
#include "ui/Desktop.h"
#include "view/Openglviewport.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineSeries;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QChartView;

namespace ui {
class TEdit;
class TMemo;
class TPageControl;
class TProgressBar;
class TRadioGroup;
class TTrackBar;
class TTrackEditPair;
}  // namespace ui

class TFormMain : public QMainWindow {
public:
    explicit TFormMain(QWidget* owner = nullptr);
    ~TFormMain() override;

    // Handlers of the window itself.
    void FormCreate();
    void FormClose();
    void FormDestroy();
    void PageControlMainChanging(bool& allowChange);
    void ButtonPredictNextStepClick();
    void ButtonRestartClick();
    void RadioGroupAlgorithmClick();
    void RadioGroupFoldAlgorithmClick();
    void RadioGroupLocalDatabaseClick();
    void ButtonSetDefaultClick();
    void ButtonViewMatrixClick();
    void ButtonACOSettingClick();
    void ButtonColorClick();
    void MenuItemAboutClick();
    void MenuItemExitClick();
    void MenuItem3DViewerClick();

    // Copies the colour dialog's 23 colours into the view and sets its colour
    // mode from the Report page (no redraw: the next frame shows it).
    void ApplyColors();

    // What the window owns.
    std::unique_ptr<TProtein> InputProtein;
    std::unique_ptr<TProtein> PredictedProtein;
    std::unique_ptr<TProtein> ReferenceProtein;
    std::unique_ptr<TDatabase> StructureDatabase;
    std::unique_ptr<Velmora::TAlignment> CurrentAlignment;
    std::vector<std::unique_ptr<TProtein>> FoldedParts;
    std::vector<std::unique_ptr<TProtein>> FittedParts;
    std::unique_ptr<TOpenGLViewport> Viewport;
    int AlgorithmMode = 0;  // 1: the fold stage uses the secondary structure
    int LastMouseX = 0;
    int LastMouseY = 0;

    // Pages.
    ui::TPageControl* PageControlMain;
    QWidget* TabSheetPrepare;
    QWidget* TabSheetPredict;
    QWidget* TabSheetReport;

    // Prepare: protein information.
    QGroupBox* GroupBoxProteinInformation;
    ui::TEdit* EditInputProteinSequence;
    QPushButton* BitBtnInputProteinOK;
    QPushButton* ButtonBrowse;
    ui::TMemo* MemoProteinSequence;
    ui::TMemo* MemoSSE;
    ui::TEdit* EditProteinLength;
    ui::TEdit* EditHPercent;
    ui::TEdit* EditPPercent;
    ui::TOpenFileRequest OpenDialogInput;

    // Prepare: system options.
    QGroupBox* GroupBoxSystemOptions;
    ui::TRadioGroup* RadioGroupAlgorithm;
    QPushButton* ButtonSetDefault;
    QPushButton* ButtonPrepareNextStep;

    // Prepare: database parameter.
    QGroupBox* GroupBox1;
    ui::TRadioGroup* RadioGroupLocalDatabase;
    ui::TEdit* EditIdentityLowerBound;
    ui::TEdit* EditIdentityUpperBound;
    ui::TEdit* EditDatabasePath;
    ui::TEdit* EditProteinStructureFileCount;

    // Prepare: alignment parameter.
    QGroupBox* GroupBox9;
    QComboBox* ComboBoxScoreMatrix;
    QPushButton* ButtonViewMatrix;

    // Prepare: folding and curve-fitting parameters.
    QGroupBox* GroupBoxFoldComponent;
    ui::TRadioGroup* RadioGroupFoldAlgorithm;
    QPushButton* ButtonACOSetting;
    ui::TTrackBar* TrackBarGAPopulations;
    ui::TEdit* EditGAPopulations;
    ui::TTrackBar* TrackBarFoldGenerations;
    ui::TEdit* EditFoldGenerations;
    ui::TTrackBar* TrackBarFoldCrossoverRate;
    ui::TEdit* EditFoldCrossoverRate;
    ui::TTrackBar* TrackBarFoldMutationRate;
    ui::TEdit* EditFoldMutationRate;
    QGroupBox* GroupBox5;
    QCheckBox* CheckBoxCurveFitting;
    ui::TTrackBar* TrackBarBSplineCurvePoints;
    ui::TEdit* EditBSplineCurvePoints;
    // The five track-bar/edit pairs, in the order of the options file.
    std::unique_ptr<ui::TTrackEditPair> PairGAPopulations;
    std::unique_ptr<ui::TTrackEditPair> PairFoldGenerations;
    std::unique_ptr<ui::TTrackEditPair> PairFoldCrossoverRate;
    std::unique_ptr<ui::TTrackEditPair> PairFoldMutationRate;
    std::unique_ptr<ui::TTrackEditPair> PairBSplineCurvePoints;

    // Predict.
    ui::TProgressBar* ProgressBarTotal;
    ui::TProgressBar* ProgressBarAlignment;
    ui::TProgressBar* ProgressBarFolding;
    ui::TProgressBar* ProgressBarCurveFitting;
    ui::TProgressBar* ProgressBarMerging;
    ui::TEdit* EditTargetScore;
    ui::TEdit* EditFoldingPartCount;
    ui::TEdit* EditCurveFittingPartCount;
    ui::TEdit* EditSequenceLength;
    ui::TMemo* MemoTargetSequence;
    ui::TMemo* MemoPartSequence;
    ui::TMemo* MemoCurveFitResult;
    ui::TMemo* MemoMergeResult;
    QPushButton* ButtonPredictNextStep;

    // Report: structure tab.
    ui::TPageControl* PageControlReport;
    QWidget* TabSheetStructure;
    QWidget* TabSheetCompare;
    QFrame* PanelSingle;
    ui::TPageControl* PageControlAnalysis;
    QWidget* TabSheetResult;
    QWidget* TabSheetAnalysis;
    ui::TMemo* MemoResult;
    QPushButton* ButtonShowSelect;
    QChartView* ChartX;
    QChartView* ChartY;
    QChartView* ChartZ;
    QLineSeries* SeriesX;
    QLineSeries* SeriesY;
    QLineSeries* SeriesZ;
    QPushButton* ButtonZoomIn;
    QPushButton* ButtonZoomOut;
    QPushButton* ButtonDefault;
    ui::TRadioGroup* RadioGroupColorMode;
    QPushButton* ButtonColor;
    ui::TRadioGroup* RadioGroupHTnode;
    ui::TRadioGroup* RadioGroupAutoRotationDirection;
    ui::TRadioGroup* RadioGroupElectric;
    ui::TRadioGroup* RadioGroupShowMode;
    ui::TRadioGroup* RadioGroupRM;
    QPushButton* Button1;
    QTimer* TimerAutoRotation;
    QPushButton* ButtonRestart;

    // Report: compare tab.
    ui::TMemo* MemoPrediction;
    ui::TMemo* MemoReference;
    QPushButton* ButtonLoadReference;
    QPushButton* ButtonCalculate;
    QLabel* LabelRMSDScore;
    ui::TOpenFileRequest OpenDialog;

    // Foot of the window.
    QStatusBar* StatusBar1;
    std::vector<QLabel*> StatusBarPanels;
    ui::TProgressBar* ProgressBarMain;
    ui::TProgressBar* CGauge1;

    // Menu and actions.
    QMenu* MenuItemSystem;
    QMenu* Blastp1;
    QAction* CreateC1;
    QAction* UpdataU1;
    QAction* MenuItemExit;
    QMenu* MenuItemDisplay;
    QAction* MenuItem3DViewer;
    QMenu* MenuItemHelp;
    QAction* MenuItemAbout;
    QAction* ActionAlignment;
    QAction* ActionFold;
    QAction* ActionCurveFit;
    QAction* ActionMerge;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildPreparePage();
    QWidget* BuildPredictPage();
    QWidget* BuildReportPage();
    QWidget* BuildStructureTab();
    QWidget* BuildCompareTab();
    void BuildMenu();
    void BuildStatusBar();
    void ShowSequenceMemos(int algorithmItem);
    void StopViewDrawing();
};

// The five windows, created at start in this order and living until the end.
extern TFormMain* FormMain;

// The target's secondary-structure string; empty at program start.
extern std::string SecondaryStructure;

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
