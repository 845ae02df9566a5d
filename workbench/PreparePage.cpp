#include "workbench/PreparePage.h"

#include "engine/CccFile.h"
#include "engine/Fold.h"
#include "engine/TargetSequence.h"
#include "platform/Convert.h"
#include "platform/TextFile.h"
#include "platform/TextScan.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Guard.h"
#include "ui/Memo.h"
#include "ui/RadioGroup.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"
#include "workbench/Acosetting.h"
#include "workbench/Matrix.h"
#include "workbench/PdbCommands.h"
#include "workbench/Setting.h"
#include "workbench/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <stdexcept>

std::string SecondaryStructure;

namespace {

constexpr int SequenceMemoTall = 73;
constexpr int SequenceMemoShort = 33;
constexpr int LongestTypedInputName = 500;
const char* const TargetFolder = ".\\Demo\\";
const char* const EditorScoreMatrixFolder = "ScoreMatrix\\";

// The two white-space separated words of a target file: the sequence, then
// the secondary structure. A word that cannot be read leaves its string as it
// was (a file that does not open: both).
void ReadTargetFile(const std::string& fileName, std::string& sequence, std::string& secondaryStructure) {
    std::string content;
    if (!platform::ReadTextFile(fileName, content, Velmora::LongestStructureText)) return;
    platform::TokenReader in(std::move(content));
    std::string word;
    if (!in.ReadWord(word)) return;
    sequence = word;
    if (in.ReadWord(word)) secondaryStructure = word;
}

std::string WithoutWhiteSpace(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') out += c;
    return out;
}

// "%.2f" of a share stored as a 32-bit float, in percent.
std::string Percent(int count, int total) {
    const float share = static_cast<float>(static_cast<double>(count) / total);
    return platform::FormatFixed(share * 100.0f, 2);
}

}  // namespace

TPreparePage::TPreparePage(std::unique_ptr<TProtein>& inputProtein, std::unique_ptr<TDatabase>& structureDatabase)
    : InputProtein(inputProtein), StructureDatabase(structureDatabase) {
    setObjectName("TabSheetPrepare");
    auto* pageLayout = new QVBoxLayout(this);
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
        EditInputProteinSequence->SetMaxTyped(LongestTypedInputName);
        EditInputProteinSequence->installEventFilter(this);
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
        MemoProteinSequence = NewMemo("MemoProteinSequence", "Protein Sequence", false);
        MemoSSE = NewMemo("MemoSSE", "Secondary Structure", false);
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
    ui::OnClick(BitBtnInputProteinOK, [this] { BitBtnInputProteinOKClick(); });
    ui::OnClick(ButtonBrowse, [this] { ButtonBrowseClick(); });
    ui::OnClick(ButtonSetDefault, [this] { ButtonSetDefaultClick(); });
    ui::OnClick(ButtonViewMatrix, [this] { ButtonViewMatrixClick(); });
    ui::OnClick(ButtonACOSetting, [this] { ButtonACOSettingClick(); });

    OpenDialogInput.Title = "Open";
}

TPreparePage::~TPreparePage() = default;

void TPreparePage::SetDialogs(TFormScoreMatrix* scoreMatrix, TFormACOSetting* acoSetting) {
    ScoreMatrixEditor = scoreMatrix;
    ACOSettingDialog = acoSetting;
}

bool TPreparePage::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the input edit runs OK, once: the key goes no further, so the
    // window's default button does not take it as well.
    if (watched == EditInputProteinSequence && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            BitBtnInputProteinOK->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPreparePage::ShowSequenceMemos(int algorithmItem) {
    MemoSSE->setVisible(algorithmItem == 1);
    MemoProteinSequence->setFixedHeight(algorithmItem == 1 ? SequenceMemoShort : SequenceMemoTall);
}

void TPreparePage::ApplyLoadedOptions() {
    const int database = RadioGroupLocalDatabase->ItemIndex();
    if (database == 0 || database == 2) {
        EditIdentityLowerBound->setEnabled(false);
        EditIdentityUpperBound->setEnabled(false);
    }
    AlgorithmMode = RadioGroupAlgorithm->ItemIndex();
    ShowSequenceMemos(AlgorithmMode);
    if (RadioGroupFoldAlgorithm->ItemIndex() == 0) ButtonACOSetting->setEnabled(true);
}

void TPreparePage::BitBtnInputProteinOKClick() {
    InputProtein.reset();
    TargetSearched = false;
    std::string sequence;
    const std::string fileName = EditInputProteinSequence->Text();
    if (!fileName.empty()) {
        ReadTargetFile(TargetFolder + fileName, sequence, SecondaryStructure);
        MemoProteinSequence->SetText(sequence);
        MemoSSE->SetText(SecondaryStructure);
    } else if (!MemoProteinSequence->Text().empty() && !MemoSSE->Text().empty()) {
        sequence = MemoProteinSequence->Text();
        // Typed over several lines, the two strings still pair residue by residue.
        SecondaryStructure = WithoutWhiteSpace(MemoSSE->Text());
    } else if (!MemoProteinSequence->Text().empty()) {
        sequence = MemoProteinSequence->Text();
        SecondaryStructure = "HHH";
    }
    AcceptTarget(sequence);
}

void TPreparePage::ButtonBrowseClick() {
    OpenDialogInput.InitialDir = QDir::currentPath().toStdString() + "/Demo";
    std::string chosen;
    if (!ui::Desktop().OpenFile(OpenDialogInput, chosen)) return;
    InputProtein.reset();
    TargetSearched = false;
    std::string sequence;
    ReadTargetFile(chosen, sequence, SecondaryStructure);
    MemoProteinSequence->SetText(sequence);
    MemoSSE->SetText(SecondaryStructure);
    EditInputProteinSequence->SetText(chosen);
    AcceptTarget(sequence);
}

void TPreparePage::AcceptTarget(const std::string& sequence) {
    // Every residue classifier seeds the generator from the clock.
    TFold classifier;
    std::string target;
    if (!Velmora::CleanTargetSequence(sequence, target)) {
        // A rejected target never leaves Next Step to run on an older one.
        ButtonPrepareNextStep->setEnabled(false);
        ui::ShowMessage(Velmora::ProteinSequenceError, ui::TMsgKind::Error);
        return;
    }
    const std::string hp = classifier.TranslateToHP(target);
    EditProteinLength->SetText(platform::IntToStr(static_cast<long long>(target.size())));

    const bool pdb = RadioGroupLocalDatabase->ItemIndex() == 1;
    if (pdb) {
        // Until this search is through, Next Step must not fetch an older hit list.
        ButtonPrepareNextStep->setEnabled(false);
        const int hits = SearchPdb(MemoProteinSequence->Text(), EditIdentityLowerBound->Text(),
                                   EditIdentityUpperBound->Text());
        EditProteinStructureFileCount->SetText(platform::IntToStr(hits));
    } else {
        LoadDatabase();
    }

    const int n = static_cast<int>(hp.size());
    int h = 0;
    for (char c : hp)
        if (c == 'H') ++h;
    EditHPercent->SetText(Percent(h, n));
    EditPPercent->SetText(Percent(n - h, n));

    InputProtein = std::make_unique<TProtein>("");
    InputProtein->SetSequence(target);
    TargetSearched = pdb;
    ButtonPrepareNextStep->setEnabled(true);
}

void TPreparePage::LoadDatabase() {
    StructureDatabase = std::make_unique<TDatabase>(EditDatabasePath->Text());
    EditProteinStructureFileCount->SetText(platform::IntToStr(StructureDatabase->GetCount()));
}

void TPreparePage::RadioGroupAlgorithmClick() {
    const int item = RadioGroupAlgorithm->ItemIndex();
    if (item < 0 || item > 2) return;
    AlgorithmMode = item;
    ShowSequenceMemos(item);
    ButtonPrepareNextStep->setText("Next Step");
    RadioGroupFoldAlgorithm->setEnabled(item == 2);
}

void TPreparePage::RadioGroupFoldAlgorithmClick() {
    const int item = RadioGroupFoldAlgorithm->ItemIndex();
    if (item == 0) ButtonACOSetting->setEnabled(true);
    if (item == 1) ButtonACOSetting->setEnabled(false);
}

void TPreparePage::RadioGroupLocalDatabaseClick() {
    switch (RadioGroupLocalDatabase->ItemIndex()) {
        case 0:
            EditIdentityLowerBound->setEnabled(false);
            EditIdentityUpperBound->setEnabled(false);
            LoadDatabase();
            break;
        case 1:
            EditIdentityLowerBound->setEnabled(true);
            EditIdentityUpperBound->setEnabled(true);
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

void TPreparePage::ButtonSetDefaultClick() { DefaultPSetting(*this); }

std::string TPreparePage::ScoreMatrixFileIn(const std::string& folder) const {
    if (ComboBoxScoreMatrix->currentIndex() < 0) return std::string();
    return Velmora::ScoreMatrixFile(folder, ComboBoxScoreMatrix->currentText().toStdString());
}

void TPreparePage::ButtonViewMatrixClick() {
    const std::string path =
        Velmora::ScoreMatrixFile(EditorScoreMatrixFolder, ComboBoxScoreMatrix->currentText().toStdString());
    ScoreMatrixEditor->SetFileName(path);
    std::vector<std::string> lines;
    if (!platform::ReadLines(path, lines)) throw std::runtime_error("Cannot open file " + path);
    ScoreMatrixEditor->MemoScoreMatrix->SetLines(lines);
    ScoreMatrixEditor->ShowModal();
}

void TPreparePage::ButtonACOSettingClick() { ACOSettingDialog->ShowModal(); }

TPredictionOptions TPreparePage::PredictionOptions() const {
    TPredictionOptions o;
    o.ScoreMatrixFile = ScoreMatrixFileIn(Velmora::ScoreMatrixFolder);
    o.FoldCrossoverRate = static_cast<float>(platform::StrToFloat(EditFoldCrossoverRate->Text()));
    o.FoldMutationRate = static_cast<float>(platform::StrToFloat(EditFoldMutationRate->Text()));
    o.FoldGenerations = platform::StrToInt(EditFoldGenerations->Text());
    o.CurvePoints = TrackBarBSplineCurvePoints->Position();
    o.WithSecondaryStructure = AlgorithmMode == 1;
    o.SecondaryStructure = SecondaryStructure;
    return o;
}

ACOControlTexts TPreparePage::ACOControls() const {
    ACOControlTexts c;
    c.CurveFittingChecked = CheckBoxCurveFitting->isChecked();
    c.FoldAlgorithmIndex = RadioGroupFoldAlgorithm->ItemIndex();
    c.FoldCrossoverRate = EditFoldCrossoverRate->Text();
    c.FoldMutationRate = EditFoldMutationRate->Text();
    c.FoldGenerations = EditFoldGenerations->Text();
    c.GAPopulations = EditGAPopulations->Text();
    c.BSplineCurvePoints = EditBSplineCurvePoints->Text();
    c.ScoreMatrix = ComboBoxScoreMatrix->currentText().toStdString();
    return c;
}
