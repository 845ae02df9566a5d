#include "workbench/Main.h"

#include "platform/Convert.h"
#include "platform/TextFile.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Memo.h"
#include "ui/PageControl.h"
#include "ui/ProgressBar.h"
#include "ui/RadioGroup.h"
#include "ui/Shape.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"
#include "workbench/About.h"
#include "workbench/Acosetting.h"
#include "workbench/Color.h"
#include "workbench/Matrix.h"
#include "workbench/Setting.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

TFormMain* FormMain = nullptr;
std::string SecondaryStructure;
bool ViewportWithGL = true;

namespace {

constexpr int ClientWidth = 755;
constexpr int ClientHeight = 585;
constexpr int SequenceMemoTall = 73;
constexpr int SequenceMemoShort = 33;

template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

QLabel* Heading(const char* text) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    label->setFont(f);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Dark);
    label->setForegroundRole(QPalette::BrightText);
    label->setMinimumHeight(24);
    return label;
}

ui::TEdit* ReadOnlyEdit(const char* name, const char* text = "") {
    auto* edit = Named(new ui::TEdit(text), name);
    edit->setReadOnly(true);
    return edit;
}

ui::TMemo* Memo(const char* name, const char* accessibleName, bool readOnly) {
    auto* memo = Named(new ui::TMemo, name);
    memo->setReadOnly(readOnly);
    ui::SetAccessibleName(memo, accessibleName);
    return memo;
}

// The full-width signs of the charge items where the desktop's font has
// them; plain ones where it would show empty boxes.
std::string Sign(const char* fullWidth, char16_t code, const char* plain) {
    return QFontMetrics(QApplication::font()).inFont(QChar(code)) ? fullWidth : plain;
}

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

TFormMain::TFormMain(QWidget* owner) : QMainWindow(owner) {
    setObjectName("FormMain");
    setWindowTitle("Velmora");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    OpenDialogInput.Title = "Open";
    OpenDialog.Title = "Open";
    OpenDialog.Filter = "Protein Structure File|*.ccc";
    OpenDialog.DefaultExt = ".ccc";

    PageControlMain = Named(new ui::TPageControl, "PageControlMain");
    PageControlMain->AddPage(TabSheetPrepare = BuildPreparePage(), "Prepare");
    PageControlMain->AddPage(TabSheetPredict = BuildPredictPage(), "Predict");
    PageControlMain->AddPage(TabSheetReport = BuildReportPage(), "Report");
    PageControlMain->OnChanging = [this](bool& allow) { PageControlMainChanging(allow); };
    setCentralWidget(PageControlMain);

    BuildMenu();
    BuildStatusBar();

    ActionAlignment = Named(new QAction("Alignment", this), "ActionAlignment");
    ActionFold = Named(new QAction("Fold", this), "ActionFold");
    ActionCurveFit = Named(new QAction("Curve Fit", this), "ActionCurveFit");
    ActionMerge = Named(new QAction("Merge", this), "ActionMerge");
    TimerAutoRotation = Named(new QTimer(this), "TimerAutoRotation");
    TimerAutoRotation->setInterval(50);

    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
}

TFormMain::~TFormMain() { ui::Guarded([this] { FormDestroy(); }); }

QWidget* TFormMain::BuildPreparePage() {
    auto* page = Named(new QWidget, "TabSheetPrepare");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(Heading("  STEP 1. Prepare"));
    auto* columns = new QHBoxLayout;
    pageLayout->addLayout(columns, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Protein information.
    GroupBoxProteinInformation = Named(new QGroupBox(" Protein Information "), "GroupBoxProteinInformation");
    {
        auto* g = new QGridLayout(GroupBoxProteinInformation);
        EditInputProteinSequence = Named(new ui::TEdit("input.txt"), "EditInputProteinSequence");
        EditInputProteinSequence->setMaxLength(500);
        BitBtnInputProteinOK = Named(new QPushButton("OK"), "BitBtnInputProteinOK");
        BitBtnInputProteinOK->setDefault(true);
        ButtonBrowse = Named(new QPushButton("Browse..."), "ButtonBrowse");
        g->addWidget(ui::NewLabel("Input File", EditInputProteinSequence), 0, 0);
        g->addWidget(EditInputProteinSequence, 0, 1, 1, 3);
        g->addWidget(BitBtnInputProteinOK, 0, 4);
        g->addWidget(ButtonBrowse, 0, 5);

        // The two memos share the height of the tall one.
        auto* memos = new QWidget;
        memos->setFixedHeight(SequenceMemoTall);
        auto* m = new QVBoxLayout(memos);
        m->setContentsMargins(0, 0, 0, 0);
        m->setSpacing(SequenceMemoTall - 2 * SequenceMemoShort);
        MemoProteinSequence = Memo("MemoProteinSequence", "Protein Sequence", false);
        MemoSSE = Memo("MemoSSE", "Secondary Structure", false);
        MemoProteinSequence->setFixedHeight(SequenceMemoTall);
        MemoSSE->setFixedHeight(SequenceMemoShort);
        MemoSSE->hide();
        m->addWidget(MemoProteinSequence);
        m->addWidget(MemoSSE);
        m->addStretch(1);
        g->addWidget(memos, 1, 0, 1, 6);

        EditProteinLength = ReadOnlyEdit("EditProteinLength");
        EditHPercent = ReadOnlyEdit("EditHPercent");
        EditPPercent = ReadOnlyEdit("EditPPercent");
        auto* shares = new QHBoxLayout;
        shares->addWidget(ui::NewLabel("Length", EditProteinLength));
        shares->addWidget(EditProteinLength, 1);
        shares->addWidget(ui::NewLabel("Hydrophobic", EditHPercent));
        shares->addWidget(EditHPercent, 1);
        shares->addWidget(ui::NewLabel("Hydrophilic", EditPPercent));
        shares->addWidget(EditPPercent, 1);
        g->addLayout(shares, 2, 0, 1, 6);
    }
    left->addWidget(GroupBoxProteinInformation);

    // Database parameter.
    GroupBox1 = Named(new QGroupBox(" Database Parameter "), "GroupBox1");
    {
        auto* g = new QGridLayout(GroupBox1);
        RadioGroupLocalDatabase =
            Named(new ui::TRadioGroup(" Database ", {"Local", "PDB", "None"}, 0, 3), "RadioGroupLocalDatabase");
        RadioGroupLocalDatabase->Button(1)->setToolTip("Not available yet: the BLAST search and the PDB downloads.");
        EditIdentityLowerBound = Named(new ui::TEdit("35"), "EditIdentityLowerBound");
        EditIdentityUpperBound = Named(new ui::TEdit("95"), "EditIdentityUpperBound");
        EditDatabasePath = Named(new ui::TEdit("Data"), "EditDatabasePath");
        EditProteinStructureFileCount = ReadOnlyEdit("EditProteinStructureFileCount", "0");
        g->addWidget(RadioGroupLocalDatabase, 0, 0, 1, 5);
        g->addWidget(new QLabel("Sequence Identity (%) "), 1, 0);
        g->addWidget(ui::NewLabel("From", EditIdentityLowerBound), 1, 1, Qt::AlignRight);
        g->addWidget(EditIdentityLowerBound, 1, 2);
        g->addWidget(ui::NewLabel("To", EditIdentityUpperBound), 1, 3, Qt::AlignRight);
        g->addWidget(EditIdentityUpperBound, 1, 4);
        g->addWidget(ui::NewLabel("Database Directory", EditDatabasePath), 2, 0);
        g->addWidget(EditDatabasePath, 2, 1, 1, 4);
        g->addWidget(ui::NewLabel("Protein Structure File Count", EditProteinStructureFileCount), 3, 0, 1, 2);
        g->addWidget(EditProteinStructureFileCount, 3, 2, 1, 3);
        // The identity range names the "Sequence Identity (%)" bounds for readers too.
        EditIdentityLowerBound->setAccessibleName("Sequence Identity (%) From");
        EditIdentityUpperBound->setAccessibleName("Sequence Identity (%) To");
    }
    left->addWidget(GroupBox1);

    // System options.
    GroupBoxSystemOptions = Named(new QGroupBox(" System Options "), "GroupBoxSystemOptions");
    {
        auto* g = new QGridLayout(GroupBoxSystemOptions);
        RadioGroupAlgorithm = Named(new ui::TRadioGroup(" Algorithm",
                                                        {"Prediction without Secondary Structure",
                                                         "Prediction with Secondary Structure",
                                                         "Prediction on Sliced Lattice Model"},
                                                        0),
                                    "RadioGroupAlgorithm");
        ButtonSetDefault = Named(new QPushButton("Default"), "ButtonSetDefault");
        ButtonPrepareNextStep = Named(new QPushButton("Next Step"), "ButtonPrepareNextStep");
        ButtonPrepareNextStep->setEnabled(false);
        g->addWidget(RadioGroupAlgorithm, 0, 0, 2, 1);
        g->addWidget(ButtonSetDefault, 0, 1, Qt::AlignBottom);
        g->addWidget(ButtonPrepareNextStep, 1, 1, Qt::AlignBottom);
        g->setColumnStretch(0, 1);
    }
    left->addWidget(GroupBoxSystemOptions);
    left->addStretch(1);

    // Alignment parameter.
    GroupBox9 = Named(new QGroupBox(" Alignment Parameter "), "GroupBox9");
    {
        auto* g = new QHBoxLayout(GroupBox9);
        ComboBoxScoreMatrix = Named(new QComboBox, "ComboBoxScoreMatrix");
        ComboBoxScoreMatrix->addItems({"Blosum-62", "PAM-250"});
        ComboBoxScoreMatrix->setCurrentIndex(1);
        ButtonViewMatrix = Named(new QPushButton("Edit Matrix"), "ButtonViewMatrix");
        g->addWidget(ui::NewLabel("Score Matrix", ComboBoxScoreMatrix));
        g->addWidget(ComboBoxScoreMatrix, 1);
        g->addWidget(ButtonViewMatrix);
    }
    right->addWidget(GroupBox9);

    // A labelled track bar with its edit, one row of a grid.
    auto addPair = [](QGridLayout* g, int row, const char* label, ui::TTrackBar* bar, ui::TEdit* edit) {
        edit->setFixedWidth(56);
        g->addWidget(ui::NewLabel(label, bar), row, 0);
        g->addWidget(bar, row, 1);
        g->addWidget(edit, row, 2);
        edit->setAccessibleName(label);
    };

    GroupBoxFoldComponent = Named(new QGroupBox(" Folding Parameter "), "GroupBoxFoldComponent");
    {
        auto* g = new QGridLayout(GroupBoxFoldComponent);
        RadioGroupFoldAlgorithm =
            Named(new ui::TRadioGroup(" Algorithm ", {"ACO", "GA"}, 0, 2), "RadioGroupFoldAlgorithm");
        ButtonACOSetting = Named(new QPushButton("Setting..."), "ButtonACOSetting");
        g->addWidget(RadioGroupFoldAlgorithm, 0, 0, 1, 2);
        g->addWidget(ButtonACOSetting, 0, 2, Qt::AlignBottom);
        TrackBarGAPopulations = Named(new ui::TTrackBar(1, 50, 10, 1), "TrackBarGAPopulations");
        EditGAPopulations = Named(new ui::TEdit("100"), "EditGAPopulations");
        TrackBarFoldGenerations = Named(new ui::TTrackBar(10, 1000, 50, 50), "TrackBarFoldGenerations");
        TrackBarFoldGenerations->setPageStep(50);
        EditFoldGenerations = Named(new ui::TEdit("50"), "EditFoldGenerations");
        TrackBarFoldCrossoverRate = Named(new ui::TTrackBar(0, 100, 80, 10), "TrackBarFoldCrossoverRate");
        EditFoldCrossoverRate = Named(new ui::TEdit("0.80"), "EditFoldCrossoverRate");
        TrackBarFoldMutationRate = Named(new ui::TTrackBar(0, 100, 5, 10), "TrackBarFoldMutationRate");
        EditFoldMutationRate = Named(new ui::TEdit("0.05"), "EditFoldMutationRate");
        addPair(g, 1, "GA Populations", TrackBarGAPopulations, EditGAPopulations);
        addPair(g, 2, "GA Generations", TrackBarFoldGenerations, EditFoldGenerations);
        addPair(g, 3, "GA Crossover Rate", TrackBarFoldCrossoverRate, EditFoldCrossoverRate);
        addPair(g, 4, "GA Mutation Rate", TrackBarFoldMutationRate, EditFoldMutationRate);
        g->setColumnStretch(1, 1);
    }
    right->addWidget(GroupBoxFoldComponent);

    GroupBox5 = Named(new QGroupBox(" Curve Fitting Parameter "), "GroupBox5");
    {
        auto* g = new QGridLayout(GroupBox5);
        CheckBoxCurveFitting = Named(new QCheckBox("With Curve Fitting"), "CheckBoxCurveFitting");
        CheckBoxCurveFitting->setChecked(true);
        TrackBarBSplineCurvePoints = Named(new ui::TTrackBar(4, 200, 50, 10), "TrackBarBSplineCurvePoints");
        EditBSplineCurvePoints = Named(new ui::TEdit("50"), "EditBSplineCurvePoints");
        g->addWidget(CheckBoxCurveFitting, 0, 0, 1, 3);
        addPair(g, 1, "B-Spline Curve Points", TrackBarBSplineCurvePoints, EditBSplineCurvePoints);
        g->setColumnStretch(1, 1);
    }
    right->addWidget(GroupBox5);
    right->addStretch(1);

    PairGAPopulations = std::make_unique<ui::TTrackEditPair>(TrackBarGAPopulations, EditGAPopulations,
                                                             ui::TPairScale::Tenfold());
    PairFoldGenerations = std::make_unique<ui::TTrackEditPair>(TrackBarFoldGenerations, EditFoldGenerations,
                                                               ui::TPairScale::Integer());
    PairFoldCrossoverRate = std::make_unique<ui::TTrackEditPair>(TrackBarFoldCrossoverRate, EditFoldCrossoverRate,
                                                                 ui::TPairScale::Fraction(2));
    PairFoldMutationRate = std::make_unique<ui::TTrackEditPair>(TrackBarFoldMutationRate, EditFoldMutationRate,
                                                                ui::TPairScale::Fraction(2));
    PairBSplineCurvePoints = std::make_unique<ui::TTrackEditPair>(TrackBarBSplineCurvePoints, EditBSplineCurvePoints,
                                                                  ui::TPairScale::Integer());

    RadioGroupAlgorithm->OnClick = [this] { RadioGroupAlgorithmClick(); };
    RadioGroupFoldAlgorithm->OnClick = [this] { RadioGroupFoldAlgorithmClick(); };
    RadioGroupLocalDatabase->OnClick = [this] { RadioGroupLocalDatabaseClick(); };
    ui::OnClick(ButtonSetDefault, [this] { ButtonSetDefaultClick(); });
    ui::OnClick(ButtonViewMatrix, [this] { ButtonViewMatrixClick(); });
    ui::OnClick(ButtonACOSetting, [this] { ButtonACOSettingClick(); });
    return page;
}

QWidget* TFormMain::BuildPredictPage() {
    auto* page = Named(new QWidget, "TabSheetPredict");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(Heading("  STEP 2. Predict"));

    ProgressBarTotal = Named(new ui::TProgressBar(0, 4), "ProgressBarTotal");
    auto* total = new QHBoxLayout;
    total->addWidget(ui::NewLabel("Total Progress", ProgressBarTotal));
    total->addWidget(ProgressBarTotal, 1);
    pageLayout->addLayout(total);

    // One stage: its progress bar, its result edit and its memo.
    auto stage = [](const char* caption, ui::TProgressBar* bar, const char* editLabel, ui::TEdit* edit,
                    ui::TMemo* memo) {
        auto* box = new QGroupBox(caption);
        auto* g = new QGridLayout(box);
        g->addWidget(bar, 0, 0, 1, 2);
        g->addWidget(ui::NewLabel(editLabel, edit), 1, 0);
        g->addWidget(edit, 1, 1);
        g->addWidget(memo, 2, 0, 1, 2);
        g->setColumnStretch(1, 1);
        bar->setAccessibleName(QString(caption).trimmed() + " Progress");
        return box;
    };
    ProgressBarAlignment = Named(new ui::TProgressBar(0, 100), "ProgressBarAlignment");
    ProgressBarFolding = Named(new ui::TProgressBar(0, 100), "ProgressBarFolding");
    ProgressBarCurveFitting = Named(new ui::TProgressBar(0, 100), "ProgressBarCurveFitting");
    ProgressBarMerging = Named(new ui::TProgressBar(0, 100), "ProgressBarMerging");
    EditTargetScore = ReadOnlyEdit("EditTargetScore");
    EditFoldingPartCount = ReadOnlyEdit("EditFoldingPartCount");
    EditCurveFittingPartCount = ReadOnlyEdit("EditCurveFittingPartCount");
    EditSequenceLength = ReadOnlyEdit("EditSequenceLength");
    MemoTargetSequence = Memo("MemoTargetSequence", "Template Sequence", true);
    MemoPartSequence = Memo("MemoPartSequence", "Part Sequences", true);
    MemoCurveFitResult = Memo("MemoCurveFitResult", "Curve Fitting Result", true);
    MemoMergeResult = Memo("MemoMergeResult", "Merging Result", true);

    auto* stages = new QGridLayout;
    stages->addWidget(stage(" Alignment ", ProgressBarAlignment, "Score", EditTargetScore, MemoTargetSequence), 0, 0);
    stages->addWidget(stage(" Folding ", ProgressBarFolding, "Part Count", EditFoldingPartCount, MemoPartSequence), 0, 1);
    stages->addWidget(stage(" Curve Fitting ", ProgressBarCurveFitting, "Part Count", EditCurveFittingPartCount,
                            MemoCurveFitResult),
                      1, 0);
    stages->addWidget(stage(" Merging ", ProgressBarMerging, "Sequence Length", EditSequenceLength, MemoMergeResult),
                      1, 1);
    pageLayout->addLayout(stages, 1);

    ButtonPredictNextStep = Named(new QPushButton("Next Step"), "ButtonPredictNextStep");
    ButtonPredictNextStep->setEnabled(false);
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(ButtonPredictNextStep);
    pageLayout->addLayout(foot);

    ui::OnClick(ButtonPredictNextStep, [this] { ButtonPredictNextStepClick(); });
    return page;
}

QWidget* TFormMain::BuildReportPage() {
    auto* page = Named(new QWidget, "TabSheetReport");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(Named(Heading("  STEP 3. Report"), "Label3"));

    PageControlReport = Named(new ui::TPageControl, "PageControlReport");
    PageControlReport->AddPage(TabSheetStructure = BuildStructureTab(), " Structure");
    PageControlReport->AddPage(TabSheetCompare = BuildCompareTab(), "Compare");
    pageLayout->addWidget(PageControlReport, 1);

    ButtonRestart = Named(new QPushButton("Restart"), "ButtonRestart");
    auto* foot = new QHBoxLayout;
    foot->addStretch(1);
    foot->addWidget(ButtonRestart);
    pageLayout->addLayout(foot);

    ui::OnClick(ButtonRestart, [this] { ButtonRestartClick(); });
    return page;
}

QWidget* TFormMain::BuildStructureTab() {
    auto* tab = Named(new QWidget, "TabSheetStructure");
    auto* row = new QHBoxLayout(tab);

    PanelSingle = Named(new QFrame, "PanelSingle");
    PanelSingle->setFrameShape(QFrame::Panel);
    PanelSingle->setFrameShadow(QFrame::Sunken);
    PanelSingle->setMinimumSize(240, 240);
    PanelSingle->setAccessibleName("Structure View");
    row->addWidget(PanelSingle, 1);

    PageControlAnalysis = Named(new ui::TPageControl, "PageControlAnalysis");
    PageControlAnalysis->setFixedWidth(200);
    {
        TabSheetResult = Named(new QWidget, "TabSheetResult");
        auto* v = new QVBoxLayout(TabSheetResult);
        MemoResult = Memo("MemoResult", "Result", true);
        MemoResult->setFont(QFont("Monospace"));
        QPalette p = MemoResult->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, Qt::white);
        MemoResult->setPalette(p);
        ButtonShowSelect = Named(new QPushButton("ShowSelect"), "ButtonShowSelect");
        v->addWidget(MemoResult, 1);
        v->addWidget(ButtonShowSelect);
        PageControlAnalysis->AddPage(TabSheetResult, "Result");
    }
    {
        TabSheetAnalysis = Named(new QWidget, "TabSheetAnalysis");
        auto* v = new QVBoxLayout(TabSheetAnalysis);
        v->setContentsMargins(0, 0, 0, 0);
        auto chart = [](const char* name, const char* title, QColor color, QLineSeries*& series) {
            auto* c = new QChart;
            c->setTitle(title);
            c->legend()->hide();
            c->setMargins(QMargins(2, 2, 2, 2));
            series = new QLineSeries;
            series->setColor(color);
            c->addSeries(series);
            c->createDefaultAxes();
            auto* view = Named(new QChartView(c), name);
            view->setRenderHint(QPainter::Antialiasing);
            view->setAccessibleName(title);
            return view;
        };
        ChartX = chart("ChartX", "X Coordinate", Qt::red, SeriesX);
        ChartY = chart("ChartY", "Y Coordinate", Qt::green, SeriesY);
        ChartZ = chart("ChartZ", "Z Coordinate", Qt::blue, SeriesZ);
        v->addWidget(ChartX);
        v->addWidget(ChartY);
        v->addWidget(ChartZ);
        PageControlAnalysis->AddPage(TabSheetAnalysis, "Analysis");
    }
    row->addWidget(PageControlAnalysis);

    auto* controls = new QGridLayout;
    controls->setSpacing(4);
    auto* zoom = new QGroupBox("Zoom");
    {
        auto* z = new QVBoxLayout(zoom);
        z->setContentsMargins(4, 2, 4, 4);
        z->setSpacing(2);
        ButtonZoomIn = Named(new QPushButton("Zoom in"), "ButtonZoomIn");
        ButtonZoomOut = Named(new QPushButton("Zoom out"), "ButtonZoomOut");
        ButtonDefault = Named(new QPushButton("Default"), "ButtonDefault");
        z->addWidget(ButtonZoomIn);
        z->addWidget(ButtonZoomOut);
        z->addWidget(ButtonDefault);
    }
    auto* color = new QGroupBox("Color");
    {
        auto* c = new QVBoxLayout(color);
        c->setContentsMargins(4, 2, 4, 4);
        RadioGroupColorMode =
            Named(new ui::TRadioGroup(" Color Mode ", {"Single", "HP mode", "Multi"}, 0), "RadioGroupColorMode");
        RadioGroupColorMode->setFlat(true);
        ButtonColor = Named(new QPushButton("Change"), "ButtonColor");
        c->addWidget(RadioGroupColorMode);
        c->addWidget(ButtonColor);
    }
    RadioGroupShowMode =
        Named(new ui::TRadioGroup("Show Mode", {"Ball-Stick", "Tubes", "Space Fill"}, 0), "RadioGroupShowMode");
    RadioGroupHTnode = Named(new ui::TRadioGroup("Head &&Tail node", {"Default", "Head", "Tail", "Both"}, 0, 4),
                             "RadioGroupHTnode");
    RadioGroupElectric = Named(
        new ui::TRadioGroup("Electrification",
                            {"Default", Sign("\uFF0B", 0xFF0B, "+"), Sign("\uFF0D", 0xFF0D, "-"), "Both"}, 0, 4),
        "RadioGroupElectric");
    RadioGroupAutoRotationDirection = Named(
        new ui::TRadioGroup("Rotation Direction ", {"Left", "Right", "None"}, 2), "RadioGroupAutoRotationDirection");
    RadioGroupRM = Named(new ui::TRadioGroup("Mouse", {"Rotate", "Move"}, 0), "RadioGroupRM");
    Button1 = Named(new QPushButton("Center"), "Button1");
    controls->addWidget(zoom, 0, 0);
    controls->addWidget(color, 0, 1);
    controls->addWidget(RadioGroupShowMode, 1, 0);
    controls->addWidget(RadioGroupAutoRotationDirection, 1, 1);
    controls->addWidget(RadioGroupHTnode, 2, 0, 1, 2);
    controls->addWidget(RadioGroupElectric, 3, 0, 1, 2);
    controls->addWidget(RadioGroupRM, 4, 0);
    controls->addWidget(Button1, 4, 1, Qt::AlignBottom);
    controls->setRowStretch(5, 1);
    controls->setColumnMinimumWidth(0, 128);
    controls->setColumnMinimumWidth(1, 128);
    row->addLayout(controls);

    ui::OnClick(ButtonColor, [this] { ButtonColorClick(); });
    return tab;
}

QWidget* TFormMain::BuildCompareTab() {
    auto* tab = Named(new QWidget, "TabSheetCompare");
    auto* g = new QGridLayout(tab);
    MemoPrediction = Memo("MemoPrediction", "Prediction Structure", true);
    MemoReference = Memo("MemoReference", "Reference Structure", true);
    g->addWidget(Named(ui::NewLabel("Prediction Structure", MemoPrediction), "LabelPredictionStructure"), 0, 0);
    g->addWidget(Named(ui::NewLabel("Reference Structure", MemoReference), "LabelReferenceStructure"), 0, 1);
    g->addWidget(MemoPrediction, 1, 0);
    g->addWidget(MemoReference, 1, 1);

    auto* side = new QVBoxLayout;
    ButtonLoadReference = Named(new QPushButton("Load"), "ButtonLoadReference");
    ButtonCalculate = Named(new QPushButton("Calculate"), "ButtonCalculate");
    ButtonCalculate->setEnabled(false);
    LabelRMSDScore = Named(new QLabel(""), "LabelRMSDScore");
    QFont big = LabelRMSDScore->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    LabelRMSDScore->setFont(big);
    side->addWidget(ButtonLoadReference);
    side->addWidget(ButtonCalculate);
    side->addSpacing(12);
    side->addWidget(Named(new QLabel("distance RMSD"), "StaticText10"));
    side->addWidget(LabelRMSDScore);
    side->addStretch(1);
    g->addLayout(side, 1, 2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return tab;
}

void TFormMain::BuildMenu() {
    MenuItemSystem = menuBar()->addMenu("&System");
    MenuItemSystem->setObjectName("MenuItemSystem");
    Blastp1 = MenuItemSystem->addMenu("Blastp (&B)");
    Blastp1->setObjectName("Blastp1");
    Blastp1->setToolTipsVisible(true);
    CreateC1 = Named(Blastp1->addAction("Create (&C)"), "CreateC1");
    UpdataU1 = Named(Blastp1->addAction("Updata (&U)"), "UpdataU1");
    for (QAction* a : {CreateC1, UpdataU1}) {
        // The BLAST set-up is not part of this version; the items say so.
        a->setEnabled(false);
        a->setToolTip("Not available yet");
    }
    MenuItemSystem->addSeparator();
    MenuItemExit = Named(MenuItemSystem->addAction("Exit (&X)"), "MenuItemExit");
    MenuItemDisplay = menuBar()->addMenu("&Display");
    MenuItemDisplay->setObjectName("MenuItemDisplay");
    MenuItem3DViewer = Named(MenuItemDisplay->addAction("3D Viewer (&V)"), "MenuItem3DViewer");
    MenuItemHelp = menuBar()->addMenu("&Help");
    MenuItemHelp->setObjectName("MenuItemHelp");
    MenuItemAbout = Named(MenuItemHelp->addAction("About (&A)"), "MenuItemAbout");

    ui::OnClick(MenuItemExit, [this] { MenuItemExitClick(); });
    ui::OnClick(MenuItem3DViewer, [this] { MenuItem3DViewerClick(); });
    ui::OnClick(MenuItemAbout, [this] { MenuItemAboutClick(); });
}

void TFormMain::BuildStatusBar() {
    StatusBar1 = Named(new QStatusBar, "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    setStatusBar(StatusBar1);
    const int widths[3] = {90, 205, 50};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel;
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFixedWidth(widths[i]);
        StatusBarPanels.push_back(panel);
    }
    // The download gauge and the main progress bar lie over the second panel.
    auto* second = new QWidget;
    second->setFixedWidth(widths[1]);
    auto* stack = new QStackedLayout(second);
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    ProgressBarMain = Named(new ui::TProgressBar(0, 100), "ProgressBarMain");
    CGauge1 = Named(new ui::TProgressBar(0, 100), "CGauge1");
    CGauge1->setTextVisible(true);
    stack->addWidget(StatusBarPanels[1]);
    stack->addWidget(ProgressBarMain);
    stack->addWidget(CGauge1);
    ProgressBarMain->hide();
    CGauge1->hide();
    StatusBarPanels[1]->show();
    StatusBar1->addWidget(StatusBarPanels[0]);
    StatusBar1->addWidget(second);
    StatusBar1->addWidget(StatusBarPanels[2]);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    ui::Guarded([this] { FormClose(); });
    event->accept();
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
    if (ui::PressDefaultButton(event, BitBtnInputProteinOK)) return;
    QMainWindow::keyPressEvent(event);
}

void TFormMain::ShowSequenceMemos(int algorithmItem) {
    MemoSSE->setVisible(algorithmItem == 1);
    MemoProteinSequence->setFixedHeight(algorithmItem == 1 ? SequenceMemoShort : SequenceMemoTall);
}

void TFormMain::FormCreate() {
    LoadPSetting(*this);
    InputProtein.reset();
    PredictedProtein.reset();
    ReferenceProtein.reset();
    CurrentAlignment.reset();
    const int database = RadioGroupLocalDatabase->ItemIndex();
    if (database == 0 || database == 2) {
        EditIdentityLowerBound->setEnabled(false);
        EditIdentityUpperBound->setEnabled(false);
    }
    Viewport = std::make_unique<TOpenGLViewport>(PanelSingle, ViewportWithGL);
    if (QWidget* view = Viewport->Widget(); view && !PanelSingle->layout()) {
        auto* fill = new QVBoxLayout(PanelSingle);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
    }
    PageControlMain->SetActivePageIndex(0);
    AlgorithmMode = RadioGroupAlgorithm->ItemIndex();
    ShowSequenceMemos(AlgorithmMode);
    if (RadioGroupFoldAlgorithm->ItemIndex() == 0) ButtonACOSetting->setEnabled(true);
}

void TFormMain::FormClose() { SavePSetting(*this); }

void TFormMain::StopViewDrawing() {
    // Nothing may ask the view to draw once it is gone.
    TimerAutoRotation->stop();
}

void TFormMain::FormDestroy() {
    SavePSetting(*this);
    InputProtein.reset();
    PredictedProtein.reset();
    ReferenceProtein.reset();
    CurrentAlignment.reset();
    StructureDatabase.reset();
    FoldedParts.clear();
    FittedParts.clear();
    StopViewDrawing();
    Viewport.reset();
}

void TFormMain::PageControlMainChanging(bool& allowChange) { allowChange = false; }

void TFormMain::ButtonPredictNextStepClick() {
    PageControlMain->SetActivePageIndex(2);
    EditTargetScore->SetText("");
    MemoTargetSequence->Clear();
    EditFoldingPartCount->SetText("");
    MemoPartSequence->Clear();
    EditCurveFittingPartCount->SetText("");
    MemoCurveFitResult->Clear();
    EditSequenceLength->SetText("");
    MemoMergeResult->Clear();
}

void TFormMain::ButtonRestartClick() {
    SavePSetting(*this);
    PageControlMain->SetActivePageIndex(0);
    ButtonPredictNextStep->setEnabled(false);
    for (ui::TProgressBar* bar :
         {ProgressBarTotal, ProgressBarAlignment, ProgressBarFolding, ProgressBarCurveFitting, ProgressBarMerging})
        bar->SetPosition(0);
    MemoReference->Clear();
    ButtonCalculate->setEnabled(false);
    LabelRMSDScore->setText("");
    EditInputProteinSequence->SetText("input.txt");
    MemoProteinSequence->Clear();
    MemoSSE->Clear();
    std::string error;
    if (!ui::Desktop().StartProgram(OwnExecutable(), CurrentDirectory(), error))
        ui::ShowErrorBox("Velmora could not be started again: " + error);
    close();
}

void TFormMain::RadioGroupAlgorithmClick() {
    const int item = RadioGroupAlgorithm->ItemIndex();
    if (item < 0 || item > 2) return;
    AlgorithmMode = item;
    ShowSequenceMemos(item);
    ButtonPrepareNextStep->setText("Next Step");
    RadioGroupFoldAlgorithm->setEnabled(item == 2);
}

void TFormMain::RadioGroupFoldAlgorithmClick() {
    const int item = RadioGroupFoldAlgorithm->ItemIndex();
    if (item == 0) ButtonACOSetting->setEnabled(true);
    if (item == 1) ButtonACOSetting->setEnabled(false);
}

void TFormMain::RadioGroupLocalDatabaseClick() {
    switch (RadioGroupLocalDatabase->ItemIndex()) {
        case 0:
            EditIdentityLowerBound->setEnabled(false);
            EditIdentityUpperBound->setEnabled(false);
            StructureDatabase = std::make_unique<TDatabase>(EditDatabasePath->Text());
            EditProteinStructureFileCount->SetText(platform::IntToStr(StructureDatabase->GetCount()));
            break;
        case 1:
            EditIdentityLowerBound->setEnabled(true);
            EditIdentityUpperBound->setEnabled(true);
            ui::ShowMessage("The PDB database is not available yet: this version has no BLAST search and no "
                            "PDB downloads. Choose \"Local\" to use the template folder.",
                            ui::TMsgKind::Information);
            break;
        case 2:
            EditIdentityLowerBound->setEnabled(false);
            EditIdentityUpperBound->setEnabled(false);
            EditProteinStructureFileCount->SetText(" ");
            break;
        default:
            break;
    }
}

void TFormMain::ButtonSetDefaultClick() { DefaultPSetting(*this); }

void TFormMain::ButtonViewMatrixClick() {
    const std::string path = "ScoreMatrix\\" + ComboBoxScoreMatrix->currentText().toStdString() + ".txt";
    FormScoreMatrix->SetFileName(path);
    std::vector<std::string> lines;
    if (!platform::ReadLines(path, lines)) throw std::runtime_error("Cannot open file " + path);
    FormScoreMatrix->MemoScoreMatrix->SetLines(lines);
    FormScoreMatrix->ShowModal();
}

void TFormMain::ButtonACOSettingClick() { FormACOSetting->ShowModal(); }

void TFormMain::ButtonColorClick() { FormColor->ShowModal(); }

void TFormMain::MenuItemAboutClick() { FormAbout->ShowModal(); }

void TFormMain::MenuItemExitClick() {
    SavePSetting(*this);
    close();
}

void TFormMain::MenuItem3DViewerClick() {
    const std::string own = OwnExecutable();
    const std::string lumavue = FindLumavue(own);
    std::string error;
    if (lumavue.empty()) {
        error = "no Lumavue program beside " + own;
    } else if (ui::Desktop().StartProgram(lumavue, CurrentDirectory(), error)) {
        return;
    }
    throw std::runtime_error("Lumavue could not be started: " + error);
}

void TFormMain::ApplyColors() {
    if (!FormColor || !Viewport) return;
    int colors[TOpenGLViewport::ColorCount];
    for (int i = 0; i < TOpenGLViewport::ColorCount; ++i) colors[i] = FormColor->Shapes[i]->BrushColor();
    Viewport->SetColors(colors);
    const int mode = RadioGroupColorMode->ItemIndex();
    if (mode >= 0 && mode <= 2) Viewport->ColorMode = static_cast<unsigned char>(mode);
}

void CreateForms() {
    FormMain = new TFormMain;
    ui::Guarded([] { FormMain->FormCreate(); });
    FormScoreMatrix = new TFormScoreMatrix;
    FormColor = new TFormColor;
    FormAbout = new TFormAbout;
    FormACOSetting = new TFormACOSetting;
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
