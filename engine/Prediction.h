// The template path of a prediction, four stages in a row: the alignment of
// the target against every template (the best one gives the starting
// coordinates and the parts), the lattice folding of every part, the curve
// fitting of every folded part against the database, and the merge of the
// fitted parts into "result.ccc". Every stage appends its block to the run
// log "debug.txt" and reports on the Predict page.
//
// The window's side of a run: convert the controls into the options (the
// conversion errors leave the user on Prepare), construct, CheckInput
// (likewise), turn to the Predict page, RunPrediction.
#pragma once

#include "engine/Alignment.h"
#include "engine/Database.h"
#include "engine/Protein.h"
#include "engine/Runpage.h"

#include <memory>
#include <string>
#include <vector>

extern const char* const PredictionLogFile;     // "debug.txt"
extern const char* const PredictionResultFile;  // "result.ccc"

struct TPredictionOptions {
    // The score-matrix file; empty when no matrix is chosen (every pair scores 0).
    std::string ScoreMatrixFile;
    float FoldCrossoverRate = 0.8f;
    float FoldMutationRate = 0.05f;
    int FoldGenerations = 50;
    int CurvePoints = 50;  // B-spline samples per window of the curve fit
    // "Prediction with Secondary Structure": the fold uses the target's
    // secondary structure and its element labels.
    bool WithSecondaryStructure = false;
    std::string SecondaryStructure;
};

class TPrediction {
public:
    // The folder's population on this road.
    static constexpr int Population = 500;

    // The target must be a checked sequence; the database is borrowed and
    // must outlive the run.
    TPrediction(std::string target, TDatabase& database, TPredictionOptions options);

    // Everything the run needs, checked before the Predict page is shown:
    // templates, lengths, rates, generations and the score matrix. Raises
    // Velmora::ERunInputError naming the setting or file.
    void CheckInput();

    // The four stages. Raises when "result.ccc" cannot be written; the old
    // file is then left as it was.
    void RunPrediction(TRunPage& page);

    // True when every line of "debug.txt" was written.
    bool LogComplete() const { return LogComplete_; }

    // What the run leaves, part lists index-aligned with the parts (an entry
    // is empty when its part has no structure).
    std::unique_ptr<Velmora::TAlignment> CurrentAlignment;
    std::vector<std::unique_ptr<TProtein>> FoldedParts;
    std::vector<std::unique_ptr<TProtein>> FittedParts;
    std::unique_ptr<TProtein> PredictedProtein;

private:
    void ActionAlignmentExecute(TRunPageWriter& page);
    void ActionFoldExecute(TRunPageWriter& page);
    void ActionCurveFitExecute(TRunPageWriter& page);
    void ActionMergeExecute(TRunPageWriter& page);
    void Log(const std::string& lines);
    // Max := count when above 0; otherwise Max 1 and one step, so the bar shows full.
    static void StartBar(TRunPageWriter& page, TPageBar bar, int count);

    std::string Target;
    TDatabase& Database;
    TPredictionOptions Options;
    bool LogComplete_ = true;
};
