// The sliced-lattice predictor: its parameter set, gathered once when the
// predictor is constructed, and the whole prediction run from the target
// sequence to "result.ccc".
//
// The window's side of a run: construct from the controls (conversion errors
// leave the user on Prepare), assign Sequence, CheckInput (likewise), turn to
// the Predict page, Predict.
#pragma once

#include "engine/Runinput.h"
#include "engine/Runpage.h"
#include "engine/Acoprotein.h"
#include "engine/Acosettingfile.h"
#include "engine/Acosequence.h"

#include <stdexcept>
#include <string>
#include <vector>

enum class ACOFoldAlgorithm { ACO, GA };

// The main window's controls as they stand when a run starts, as text: the
// predictor converts them itself, so the conversion errors come in its order.
struct ACOControlTexts {
    bool CurveFittingChecked = true;       // CheckBoxCurveFitting
    int FoldAlgorithmIndex = 0;            // RadioGroupFoldAlgorithm
    std::string FoldCrossoverRate = "0.80";  // EditFoldCrossoverRate
    std::string FoldMutationRate = "0.05";   // EditFoldMutationRate
    std::string FoldGenerations = "50";      // EditFoldGenerations
    std::string GAPopulations = "100";       // EditGAPopulations
    std::string BSplineCurvePoints = "50";   // EditBSplineCurvePoints
    std::string ScoreMatrix = "PAM-250";     // ComboBoxScoreMatrix
};

struct ACOParameters {
    bool CurveFitting = false;
    ACOFoldAlgorithm FoldAlgorithm = ACOFoldAlgorithm::ACO;
    float FoldCrossoverRate = 0;
    float FoldMutationRate = 0;
    int FoldGenerations = 0;
    int Populations = 0;
    int BSplineCurvePoints = 0;
    std::string ScoreMatrixPath;
    float ResiduesDistance = 0;
    int NumberSlice = 0;
    float SliceStep = 0;
    int Penalty = 0;
    int FoldDirectionCount = 0;
    bool SquareDistance = false;
    bool PenaltyWithBoundary = false;
    float PenaltyBoundary = 0;
    float DistanceUpperBound = 0;
    float DistanceLowerBound = 0;
    float Distance = 0;
    int HBoundScore = 0;
    int ACOGeneration = 0;
    float PheromoneIncreaseRate = 0;
    float PheromoneDecreaseRate = 0;
    float PheromoneInitial = 0;
    float PheromoneLowerBound = 0;
    int UsrminPartSize = 0;
    // The reference: the fitness measures every pair of residues. The same
    // run either way; no control sets it.
    bool PlainFitness = false;
};

extern const char* const ACOTemplateFolder;  // ".\Data"
extern const char* const ACOResultFile;    // "result.ccc"

// Longest chain (target plus template) and most templates the run's progress
// steps allow.
constexpr int ACOMaxAlignedLength = Velmora::MaxAlignedLength;
constexpr int ACOMaxTemplates = 5000;

// Converts the controls and the option file into a parameter set. Raises the
// framework's conversion error for the first value that does not convert.
ACOParameters ReadACOParameters(const ACOControlTexts& controls);

class ACOAlgorithm {
public:
    // Reads the parameter set from the controls and ".//Setting//ACOSetting.txt".
    explicit ACOAlgorithm(const ACOControlTexts& controls);

    // Everything the run needs, checked before the Predict page is shown:
    // the target, the parameters, the score matrix and the templates of
    // ".\Data". Raises Velmora::ERunInputError (or "Protein Sequence Error!").
    void CheckInput();

    // The whole run: alignment, division, folding, curve fitting, merge,
    // "result.ccc", with its progress on the page. Checks its input first.
    void Predict(TRunPage& page);

    std::string Sequence;  // the target, as the sequence memo holds it
    ACOParameters Parameters;

private:
    std::string Target;  // Sequence with white space removed, checked
    std::vector<ACOTProtein> ACOTemplates;
    ACOSequenceState SequenceState;
};
