// The Prepare page of the main window: the target (a file of Demo, or the
// two memos), the template database, the algorithm and every option of a
// prediction. OK, Enter in the input edit and Browse take the target; the
// page turns the option controls into what a run needs.
#pragma once

#include "engine/Aco.h"
#include "engine/Database.h"
#include "engine/Prediction.h"
#include "engine/Protein.h"
#include "ui/Desktop.h"

#include <QWidget>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TFormACOSetting;
class TFormScoreMatrix;

namespace ui {
class TEdit;
class TMemo;
class TRadioGroup;
class TTrackBar;
class TTrackEditPair;
}  // namespace ui

// The target's secondary-structure string; empty at program start, kept from
// one input to the next unless the input brings one.
extern std::string SecondaryStructure;

class TPreparePage : public QWidget {
public:
    // The target and the template database belong to the main window; the
    // page fills them.
    TPreparePage(std::unique_ptr<TProtein>& inputProtein, std::unique_ptr<TDatabase>& structureDatabase);
    ~TPreparePage() override;

    // The dialogs that the page's buttons open (created after the window).
    void SetDialogs(TFormScoreMatrix* scoreMatrix, TFormACOSetting* acoSetting);

    void BitBtnInputProteinOKClick();
    void ButtonBrowseClick();
    void RadioGroupAlgorithmClick();
    void RadioGroupFoldAlgorithmClick();
    void RadioGroupLocalDatabaseClick();
    void ButtonSetDefaultClick();
    void ButtonViewMatrixClick();
    void ButtonACOSettingClick();
    // The state after the options file was loaded (the window's creation).
    void ApplyLoadedOptions();

    // The template path's options from the controls, converted (the
    // framework's conversion error for a malformed number).
    TPredictionOptions PredictionOptions() const;
    // The sliced-lattice run's controls as text, converted by the run.
    ACOControlTexts ACOControls() const;
    // The score-matrix file of the chosen item in a folder; empty with no item chosen.
    std::string ScoreMatrixFileIn(const std::string& folder) const;

    // 1 makes the fold stage use the secondary structure.
    int AlgorithmMode = 0;
    // The accepted target was searched in the PDB: the hit list in
    // .\blast\file.txt is its own.
    bool TargetSearched = false;

    // Protein information.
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

    // System options.
    QGroupBox* GroupBoxSystemOptions;
    ui::TRadioGroup* RadioGroupAlgorithm;
    QPushButton* ButtonSetDefault;
    QPushButton* ButtonPrepareNextStep;

    // Database parameter.
    QGroupBox* GroupBox1;
    ui::TRadioGroup* RadioGroupLocalDatabase;
    ui::TEdit* EditIdentityLowerBound;
    ui::TEdit* EditIdentityUpperBound;
    ui::TEdit* EditDatabasePath;
    ui::TEdit* EditProteinStructureFileCount;

    // Alignment parameter.
    QGroupBox* GroupBox9;
    QComboBox* ComboBoxScoreMatrix;
    QPushButton* ButtonViewMatrix;

    // Folding and curve-fitting parameters.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSequenceMemos(int algorithmItem);
    // Validates the sequence taken from its source and, when it is a protein
    // sequence, shows its figures, loads the templates and enables Next Step.
    void AcceptTarget(const std::string& sequence);
    void LoadDatabase();

    std::unique_ptr<TProtein>& InputProtein;
    std::unique_ptr<TDatabase>& StructureDatabase;
    TFormScoreMatrix* ScoreMatrixEditor = nullptr;
    TFormACOSetting* ACOSettingDialog = nullptr;
};
