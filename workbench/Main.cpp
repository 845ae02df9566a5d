#include "workbench/Main.h"

#include "engine/Aco.h"
#include "engine/TargetSequence.h"
#include "platform/Convert.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "ui/Desktop.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/ProgressBar.h"
#include "ui/RadioGroup.h"
#include "workbench/About.h"
#include "workbench/Acosetting.h"
#include "workbench/Color.h"
#include "workbench/ComparePage.h"
#include "workbench/Matrix.h"
#include "workbench/Setting.h"
#include "workbench/Widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

TFormMain* FormMain = nullptr;
bool ViewportWithGL = true;

namespace {

constexpr int ClientWidth = 755;
constexpr int ClientHeight = 585;
// Opened for appending and closed again around each sliced-lattice run.
const char* const SlicedLatticeRunFile = "result.txt";

std::string CurrentDirectory() { return QDir::currentPath().toStdString(); }

std::string OwnExecutable() { return QCoreApplication::applicationFilePath().toStdString(); }

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindLumavue(const std::string& ownExecutable) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(ownExecutable).parent_path();
    for (const fs::path& candidate : {folder / "Lumavue", folder / ".." / "viewer" / "Lumavue"}) {
        const std::string path = candidate.lexically_normal().string();
        if (IsExecutableFile(path)) return path;
    }
    return std::string();
}

TFormMain::TFormMain(QWidget* owner) : TGuardedEvents(owner) {
    setObjectName("FormMain");
    setWindowTitle("Velmora");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    PageControlMain = Named(new ui::TPageControl, "PageControlMain");
    PageControlMain->AddPage(TabSheetPrepare = new TPreparePage(InputProtein, StructureDatabase), "Prepare");
    PageControlMain->AddPage(TabSheetPredict = new TPredictPage, "Predict");
    PageControlMain->AddPage(TabSheetReport = new TReportPage(Viewport), "Report");
    PageControlMain->OnChanging = [this](bool& allow) { PageControlMainChanging(allow); };
    PageControlMain->SetOnShow(2, [this] { TabSheetReport->TabSheetReportShow(); });
    PageControlMain->SetOnHide(2, [this] { TabSheetReport->TabSheetReportHide(); });
    setCentralWidget(PageControlMain);

    BuildMenu();
    StatusBar1 = new TMainFoot;
    StatusBarPanels = StatusBar1->Panels;
    ProgressBarMain = StatusBar1->ProgressBarMain;
    CGauge1 = StatusBar1->CGauge1;
    setStatusBar(StatusBar1);
    PdbCommands = std::make_unique<TPdbCommands>(
        *StatusBar1, this,
        TPdbCommands::TControls{CreateC1, UpdataU1, TabSheetPrepare->ButtonPrepareNextStep,
                                TabSheetPredict->ButtonPredictNextStep});

    ui::OnClick(TabSheetPrepare->ButtonPrepareNextStep, [this] { ButtonPrepareNextStepClick(); });
    ui::OnClick(TabSheetPredict->ButtonPredictNextStep, [this] { ButtonPredictNextStepClick(); });
    ui::OnClick(TabSheetReport->ButtonRestart, [this] { ButtonRestartClick(); });

    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

TFormMain::~TFormMain() { ui::Guarded([this] { FormDestroy(); }); }

void TFormMain::SetDialogs(TFormScoreMatrix* scoreMatrix, TFormColor* color, TFormAbout* about,
                           TFormACOSetting* acoSetting) {
    TabSheetPrepare->SetDialogs(scoreMatrix, acoSetting);
    TabSheetReport->SetColorDialog(color);
    AboutBox = about;
}

void TFormMain::BuildMenu() {
    MenuItemSystem = menuBar()->addMenu("&System");
    MenuItemSystem->setObjectName("MenuItemSystem");
    Blastp1 = MenuItemSystem->addMenu("Blastp (&B)");
    Blastp1->setObjectName("Blastp1");
    CreateC1 = Named(Blastp1->addAction("Create (&C)"), "CreateC1");
    UpdataU1 = Named(Blastp1->addAction("Updata (&U)"), "UpdataU1");
    MenuItemSystem->addSeparator();
    MenuItemExit = Named(MenuItemSystem->addAction("Exit (&X)"), "MenuItemExit");
    MenuItemDisplay = menuBar()->addMenu("&Display");
    MenuItemDisplay->setObjectName("MenuItemDisplay");
    MenuItem3DViewer = Named(MenuItemDisplay->addAction("3D Viewer (&V)"), "MenuItem3DViewer");
    MenuItemHelp = menuBar()->addMenu("&Help");
    MenuItemHelp->setObjectName("MenuItemHelp");
    MenuItemAbout = Named(MenuItemHelp->addAction("About (&A)"), "MenuItemAbout");

    ui::OnClick(CreateC1, [this] { CreateC1Click(); });
    ui::OnClick(UpdataU1, [this] { UpdataU1Click(); });
    ui::OnClick(MenuItemExit, [this] { MenuItemExitClick(); });
    ui::OnClick(MenuItem3DViewer, [this] { MenuItem3DViewerClick(); });
    ui::OnClick(MenuItemAbout, [this] { MenuItemAboutClick(); });
}

void TFormMain::closeEvent(QCloseEvent* event) {
    ui::Guarded([this] { FormClose(); });
    event->accept();
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
    if (ui::PressDefaultButton(event, TabSheetPrepare->BitBtnInputProteinOK)) return;
    QMainWindow::keyPressEvent(event);
}

void TFormMain::SaveOptions() {
    if (SavePSetting(*TabSheetPrepare)) {
        SaveFailureReported = false;
        return;
    }
    if (SaveFailureReported) return;
    SaveFailureReported = true;
    ui::ShowMessage("The options could not be saved: " + platform::ResolvePath(PSettingFile) +
                        " cannot be written. They keep their values until Velmora ends.",
                    ui::TMsgKind::Error);
}

void TFormMain::FormCreate() {
    LoadPSetting(*TabSheetPrepare);
    InputProtein.reset();
    TabSheetReport->TabSheetCompare->PredictedProtein.reset();
    TabSheetReport->TabSheetCompare->ReferenceProtein.reset();
    Prediction.reset();
    Viewport = std::make_unique<TOpenGLViewport>(TabSheetReport->PanelSingle, ViewportWithGL);
    if (QWidget* view = Viewport->Widget(); view && !TabSheetReport->PanelSingle->layout()) {
        auto* fill = new QVBoxLayout(TabSheetReport->PanelSingle);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
    }
    TabSheetReport->AttachView();
    PageControlMain->SetActivePageIndex(0);
    TabSheetPrepare->ApplyLoadedOptions();
}

void TFormMain::FormClose() { SaveOptions(); }

void TFormMain::FormDestroy() {
    SaveOptions();
    InputProtein.reset();
    StructureDatabase.reset();
    Prediction.reset();
    TabSheetReport->ReleaseView();
    Viewport.reset();
}

void TFormMain::PageControlMainChanging(bool& allowChange) { allowChange = false; }

void TFormMain::ButtonPrepareNextStepClick() {
    if (TabSheetPrepare->RadioGroupLocalDatabase->ItemIndex() == 1) {
        PdbCommands->NextStep(*TabSheetPrepare, StructureDatabase, [this] { RunChosenPrediction(); });
    } else {
        RunChosenPrediction();
    }
}

void TFormMain::RunChosenPrediction() {
    if (TabSheetPrepare->RadioGroupAlgorithm->ItemIndex() != 2) {
        RunTemplatePath();
    } else {
        RunSlicedLattice();
    }
    TabSheetPredict->ButtonPredictNextStep->setEnabled(true);
}

void TFormMain::RunTemplatePath() {
    if (!InputProtein) throw std::runtime_error(Velmora::ProteinSequenceError);
    if (!StructureDatabase) throw std::runtime_error("There is no template database yet: press OK first.");
    // Everything is converted and checked while the user is still on Prepare.
    auto run = std::make_unique<TPrediction>(InputProtein->GetSequence(), *StructureDatabase,
                                             TabSheetPrepare->PredictionOptions());
    run->CheckInput();
    PageControlMain->SetActivePageIndex(1);
    Prediction = std::move(run);
    Prediction->RunPrediction(*TabSheetPredict);
    TabSheetPredict->Flush();
    if (!Prediction->LogComplete())
        ui::ShowMessage("The run log " + platform::ResolvePath(PredictionLogFile) +
                            " could not be written in full. The prediction itself is complete.",
                        ui::TMsgKind::Warning);
}

void TFormMain::RunSlicedLattice() {
    ACOAlgorithm run(TabSheetPrepare->ACOControls());
    run.Sequence = TabSheetPrepare->MemoProteinSequence->Text();
    run.CheckInput();
    PageControlMain->SetActivePageIndex(1);
    std::FILE* runFile = platform::OpenFile(SlicedLatticeRunFile, "ab");
    try {
        run.Predict(*TabSheetPredict);
    } catch (...) {
        if (runFile) std::fclose(runFile);
        TabSheetPredict->Flush();
        throw;
    }
    if (runFile) std::fclose(runFile);
    TabSheetPredict->Flush();
}

void TFormMain::ButtonPredictNextStepClick() {
    PageControlMain->SetActivePageIndex(2);
    TabSheetPredict->ClearResults();
}

void TFormMain::ButtonRestartClick() {
    SaveOptions();
    PageControlMain->SetActivePageIndex(0);
    TabSheetPredict->ButtonPredictNextStep->setEnabled(false);
    for (ui::TProgressBar* bar : {TabSheetPredict->ProgressBarTotal, TabSheetPredict->ProgressBarAlignment,
                                  TabSheetPredict->ProgressBarFolding, TabSheetPredict->ProgressBarCurveFitting,
                                  TabSheetPredict->ProgressBarMerging})
        bar->SetPosition(0);
    TabSheetReport->TabSheetCompare->Reset();
    TabSheetPrepare->EditInputProteinSequence->SetText("input.txt");
    TabSheetPrepare->MemoProteinSequence->Clear();
    TabSheetPrepare->MemoSSE->Clear();
    std::string error;
    if (!ui::Desktop().StartProgram(OwnExecutable(), CurrentDirectory(), error))
        ui::ShowErrorBox("Velmora could not be started again: " + error);
    close();
}

void TFormMain::CreateC1Click() { PdbCommands->Create(); }

void TFormMain::UpdataU1Click() { PdbCommands->Updata(); }

void TFormMain::MenuItemAboutClick() { AboutBox->ShowModal(); }

void TFormMain::MenuItemExitClick() {
    SaveOptions();
    close();
}

void TFormMain::MenuItem3DViewerClick() {
    const std::string lumavue = FindLumavue(OwnExecutable());
    if (lumavue.empty())
        throw std::runtime_error("Lumavue could not be started: it is not installed beside Velmora.");
    std::string error;
    if (!ui::Desktop().StartProgram(lumavue, CurrentDirectory(), error))
        throw std::runtime_error("Lumavue could not be started: " + error);
}

void CreateForms() {
    FormMain = new TFormMain;
    ui::Guarded([] { FormMain->FormCreate(); });
    FormScoreMatrix = new TFormScoreMatrix;
    FormColor = new TFormColor;
    FormAbout = new TFormAbout;
    FormACOSetting = new TFormACOSetting;
    FormMain->SetDialogs(FormScoreMatrix, FormColor, FormAbout, FormACOSetting);
    FormColor->OnApply = [] { FormMain->TabSheetReport->ApplyColors(); };
}

void DestroyForms() {
    delete FormACOSetting;
    FormACOSetting = nullptr;
    delete FormAbout;
    FormAbout = nullptr;
    delete FormColor;
    FormColor = nullptr;
    delete FormScoreMatrix;
    FormScoreMatrix = nullptr;
    delete FormMain;
    FormMain = nullptr;
}
