#include "engine/Aco.h"

#include "engine/Acoant.h"
#include "engine/Acosearch.h"
#include "engine/CccFile.h"
#include "engine/Curvefit.h"
#include "engine/Database.h"
#include "engine/Merge.h"
#include "engine/TargetSequence.h"
#include "engine/TemplateSearch.h"
#include "platform/Convert.h"
#include "platform/Folder.h"
#include "platform/Optionlines.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <memory>

const char* const ACOTemplateFolder = ".\\Data";
const char* const ACOResultFile = "result.ccc";

namespace {

using Velmora::Require;

// The folded part with every coordinate times 3.0: the lattice's unit step
// becomes a typical distance between neighbouring residues.
std::unique_ptr<ACOTProtein> ScaledPart(const ACOTProtein& folded) {
    auto part = std::make_unique<ACOTProtein>();
    part->SetSequence(folded.GetSequence());
    for (int r = 0; r < folded.GetLocationCount(); ++r) {
        const ACOTLocation* l = folded.GetLocation(r);
        part->AddLocation(new ACOTLocation{l->x * 3.0, l->y * 3.0, l->z * 3.0});
    }
    return part;
}

}  // namespace

ACOParameters ReadACOParameters(const ACOControlTexts& controls) {
    platform::TOptionLines file;
    file.Load(ACOSettingFile);
    auto text = [](TACOSetting::TPair pair) { return ACOTextLine(pair); };
    using S = TACOSetting;
    ACOParameters p;
    p.CurveFitting = controls.CurveFittingChecked;
    p.FoldAlgorithm = controls.FoldAlgorithmIndex == 0 ? ACOFoldAlgorithm::ACO : ACOFoldAlgorithm::GA;
    p.FoldCrossoverRate = static_cast<float>(platform::StrToFloat(controls.FoldCrossoverRate));
    p.FoldMutationRate = static_cast<float>(platform::StrToFloat(controls.FoldMutationRate));
    p.FoldGenerations = platform::StrToInt(controls.FoldGenerations);
    p.Populations = platform::StrToInt(controls.GAPopulations);
    p.BSplineCurvePoints = platform::StrToInt(controls.BSplineCurvePoints);
    p.ScoreMatrixPath = Velmora::ScoreMatrixFile(file.Line(ACOScoreMatrixFolderLine), controls.ScoreMatrix);
    p.ResiduesDistance = file.Float(text(S::ResiduesDistance));
    p.NumberSlice = file.Int(text(S::NumberSlice));
    p.SliceStep = 0.1f;
    p.Penalty = file.Int(text(S::Penalty));
    p.FoldDirectionCount = file.Int(ACOFoldDirectionLine) == 0 ? 6 : 12;
    p.SquareDistance = file.Switch(ACOSquareDistanceLine);
    p.PenaltyWithBoundary = file.Switch(ACOPenaltyBoundaryLine);
    p.PenaltyBoundary = file.Float(text(S::PenaltyBoundary));
    p.DistanceUpperBound = file.Float(text(S::DistanceUpperBound));
    p.DistanceLowerBound = file.Float(text(S::DistanceLowerBound));
    p.Distance = file.Float(text(S::Distance));
    p.HBoundScore = file.Int(text(S::HBoundScore));
    p.ACOGeneration = file.Int(text(S::ACOGeneration));
    if (p.FoldAlgorithm == ACOFoldAlgorithm::ACO) p.Populations = file.Int(text(S::ACOPopulations));
    p.PheromoneIncreaseRate = file.Float(text(S::PheromoneIncreaseRate));
    p.PheromoneDecreaseRate = file.Float(text(S::PheromoneDecreaseRate));
    p.PheromoneInitial = file.Float(text(S::PheromoneInitial));
    p.PheromoneLowerBound = file.Float(text(S::PheromoneLowerBound));
    p.UsrminPartSize = file.Int(text(S::UsrminPartSize));
    return p;
}

ACOAlgorithm::ACOAlgorithm(const ACOControlTexts& controls) : Parameters(ReadACOParameters(controls)) {}

void ACOAlgorithm::CheckInput() {
    const ACOParameters& p = Parameters;
    Require(Velmora::CleanTargetSequence(Sequence, Target), Velmora::ProteinSequenceError);
    Require(Target.size() >= 2, "The target sequence must have at least 2 residues.");

    if (p.FoldAlgorithm == ACOFoldAlgorithm::GA) {
        Require(p.FoldGenerations >= 1, "GA Generations must be at least 1.");
        Velmora::RequireAtMost(p.FoldGenerations, Velmora::MaxGenerations, "GA Generations");
        Require(p.Populations >= 1, "GA Populations must be at least 1.");
        Velmora::RequireAtMost(p.Populations, Velmora::MaxPopulation, "GA Populations");
        Require(p.Populations % 2 == 0, "GA Populations must be an even number: the genetic search breeds pairs.");
        Require(p.ResiduesDistance >= 0, "Fold Initial Distance must not be negative.");
        Require(p.FoldCrossoverRate >= 0 && p.FoldCrossoverRate <= 1, "GA Crossover Rate must lie between 0 and 1.");
        Require(p.FoldMutationRate >= 0 && p.FoldMutationRate <= 1, "GA Mutation Rate must lie between 0 and 1.");
    } else {
        Require(p.ACOGeneration >= 1, "ACO Generation must be at least 1.");
        Velmora::RequireAtMost(p.ACOGeneration, Velmora::MaxGenerations, "ACO Generation");
        Require(p.Populations >= 1, "ACO Population must be at least 1.");
        Velmora::RequireAtMost(p.Populations, Velmora::MaxPopulation, "ACO Population");
        Require(p.PheromoneIncreaseRate >= 0, "Pheromone Increase Rate must not be negative.");
        Require(p.PheromoneDecreaseRate >= 0, "Pheromone Decrease Rate must not be negative.");
        Require(p.PheromoneInitial >= 0, "Pheromone Initial must not be negative.");
        Require(p.PheromoneLowerBound >= 0, "Pheromone Lower Bound must not be negative.");
    }
    Require(p.NumberSlice >= 1 && p.NumberSlice <= 100, "Number of Slice must lie between 1 and 100.");
    Require(!p.CurveFitting || p.BSplineCurvePoints >= 2,
            "B-Spline Curve Points must be at least 2 with curve fitting.");
    Require(!p.SquareDistance || p.Distance != 0,
            "Distance must not be 0 when the score is proportional to the square of the distance.");

    // Every chain of the population holds a cell and a position per residue.
    const long long chainBytes = static_cast<long long>(Target.size()) *
                                 static_cast<long long>(ACOCellSize * sizeof(int) + 3 * sizeof(double) + sizeof(int));
    const long long populationBytes = (static_cast<long long>(p.Populations) + 2) * chainBytes;
    Require(populationBytes <= Velmora::MaxPopulationBytes,
            std::string(p.FoldAlgorithm == ACOFoldAlgorithm::GA ? "GA Populations" : "ACO Population") + " " +
                platform::IntToStr(p.Populations) + " would need " + platform::IntToStr(populationBytes >> 20) +
                " MB for chains of " + platform::IntToStr(static_cast<long long>(Target.size())) +
                " residues; at most " + platform::IntToStr(Velmora::MaxPopulationBytes >> 20) +
                " MB can be used. Choose a smaller population.");

    Require(LoadScoreMatrix(SequenceState, p.ScoreMatrixPath), SequenceState.Aligner.ScoreMatrixError());

    // Counted before loading, so an oversized folder is refused at once.
    const size_t templateFiles = platform::ListEntries(ACOTemplateFolder, ".ccc").size();
    Require(templateFiles <= static_cast<size_t>(ACOMaxTemplates),
            "\".\\Data\" holds " + platform::IntToStr(static_cast<long long>(templateFiles)) +
                " template structures; at most " + platform::IntToStr(ACOMaxTemplates) + " can be used.");
    LoadTemplates(ACOTemplateFolder, ACOTemplates);
    Require(!ACOTemplates.empty(), "There is no template structure (.ccc file) in \".\\Data\".");
    size_t longest = 0;
    for (const ACOTProtein& t : ACOTemplates) longest = std::max(longest, t.Sequence.size());
    Require(Target.size() + longest <= static_cast<size_t>(ACOMaxAlignedLength),
            "The target (" + platform::IntToStr(static_cast<long long>(Target.size())) +
                " residues) and the longest template in \".\\Data\" (" +
                platform::IntToStr(static_cast<long long>(longest)) + " residues) are together longer than " +
                platform::IntToStr(ACOMaxAlignedLength) + " residues.");
}

void ACOAlgorithm::Predict(TRunPage& page) {
    CheckInput();
    const ACOParameters& p = Parameters;
    TRunPageWriter w(page);
    using Bar = TPageBar;

    // Alignment against every template; among equal scores the first wins.
    w.ResetBar(Bar::ProgressBarTotal, 10000, 0, 0);
    w.ResetBar(Bar::ProgressBarAlignment, 10000, 0, 10);
    int a = 5000 / static_cast<int>(ACOTemplates.size());
    int b = 500 / a;
    std::vector<std::string> sequences;
    sequences.reserve(ACOTemplates.size());
    for (const ACOTProtein& t : ACOTemplates) sequences.push_back(t.GetSequence());
    Velmora::TSearchProgress progress;
    progress.Before = [&](int) {
        w.AddPosition(Bar::ProgressBarAlignment, a);
        w.AddPosition(Bar::ProgressBarTotal, b);
    };
    const Velmora::TTemplateMatch best = Velmora::FindBestTemplate(SequenceState.Aligner, Target, sequences, progress);
    w.SetText(TPageEdit::EditTargetScore, platform::IntToStr(best.Score));
    w.AppendLine(TPageMemo::MemoTargetSequence, best.AlignedTemplate);

    // The template-derived structure.
    ACOTProtein predicted;
    predicted.SetSequence(Target);
    if (w.Position(Bar::ProgressBarAlignment) < 5000) w.SetPosition(Bar::ProgressBarAlignment, 5000);
    a = 5000 / static_cast<int>(best.AlignedQuery.size());
    b = 500 / a;
    Velmora::AddStartingCoordinates(predicted, ACOTemplates[static_cast<size_t>(best.Index)], best.AlignedQuery,
                                    best.AlignedTemplate, [&](int) {
                                        w.AddPosition(Bar::ProgressBarAlignment, a);
                                        w.AddPosition(Bar::ProgressBarTotal, b);
                                    });
    w.SetPosition(Bar::ProgressBarAlignment, 10000);
    w.SetPosition(Bar::ProgressBarTotal, 1000);

    ACOPartObserver partObserver(w);
    Divide(SequenceState, best.AlignedQuery, best.AlignedTemplate, best.MatchLine, p.UsrminPartSize, &partObserver);
    const int partCount = SequenceState.ACOPartCount();

    // Folding of the whole chain.
    InitHPTable(SequenceState);
    ACOSearchState search;
    search.Params = p;
    AllocateChains(search, TranslateToHP(SequenceState, Target), p.Populations);
    if (p.FoldAlgorithm == ACOFoldAlgorithm::GA) {
        GAInitPopulation(search, p.Populations);
    } else {
        AllocatePheromoneTables(search);
        ACOInit(search, p.Populations);
    }
    search.BestFitness = -1;
    if (p.FoldAlgorithm == ACOFoldAlgorithm::GA) {
        w.ResetBar(Bar::ProgressBarFolding, p.Populations, 0, 0);
        const int step = 8000 / p.Populations;
        int bestSeen = 0;
        for (int counter = 0; counter < p.FoldGenerations;) {
            w.AddPosition(Bar::ProgressBarFolding, 1);
            w.AddPosition(Bar::ProgressBarTotal, step);
            GAIterate(search, p.FoldCrossoverRate, p.FoldMutationRate);
            if (bestSeen < search.BestFitness) {
                bestSeen = search.BestFitness;
                counter = 0;
            }
            ++counter;
        }
        w.SetPosition(Bar::ProgressBarFolding, p.Populations);
    } else {
        w.ResetBar(Bar::ProgressBarFolding, p.ACOGeneration, 0, 0);
        const int step = 8000 / p.ACOGeneration;
        search.BestFitness = 0;
        for (int counter = 0; counter < p.ACOGeneration;) {
            if (w.Position(Bar::ProgressBarFolding) < counter) {
                w.SetPosition(Bar::ProgressBarFolding, counter);
                w.AddPosition(Bar::ProgressBarTotal, step);
            }
            const int generationBest = ACOIterate(search);
            if (search.BestFitness < generationBest) {
                search.BestFitness = generationBest;
                counter = 0;
            } else {
                ++counter;
            }
        }
        w.SetPosition(Bar::ProgressBarFolding, p.ACOGeneration);
    }
    w.SetPosition(Bar::ProgressBarTotal, 9000);

    std::vector<std::unique_ptr<ACOTProtein>> foldedParts;
    for (int i = 0; i < partCount; ++i) foldedParts.push_back(ExtractPart(search, SequenceState, i, search.BestIndex));

    // Curve fitting; a part that no template segment fits keeps its fold.
    w.SetText(TPageEdit::EditCurveFittingPartCount, platform::IntToStr(partCount));
    w.ResetBar(Bar::ProgressBarCurveFitting, partCount, 0, 0);
    int step = 2 * partCount;
    ACOCurveFitter fitter;
    fitter.Templates = &ACOTemplates;
    fitter.BSplineCurvePoints = p.BSplineCurvePoints;
    std::vector<std::unique_ptr<ACOTProtein>> fittedParts;
    for (int i = 0; i < partCount; ++i) {
        w.SetPosition(Bar::ProgressBarCurveFitting, i);
        w.AddPosition(Bar::ProgressBarTotal, step);
        const ACOTProtein& folded = *foldedParts[static_cast<size_t>(i)];
        auto fitted = std::make_unique<ACOTProtein>();
        if (p.CurveFitting) fitter.FitPart(&folded, fitted.get());
        if (!p.CurveFitting || fitted->GetLocationCount() != folded.GetLocationCount()) fitted = ScaledPart(folded);
        fittedParts.push_back(std::move(fitted));
    }
    w.SetPosition(Bar::ProgressBarCurveFitting, partCount);
    w.SetPosition(Bar::ProgressBarTotal, 9100);

    w.ResetBar(Bar::ProgressBarMerging, partCount, 0, 0);
    step = 2 * partCount;
    for (int i = 0; i < partCount; ++i) {
        w.SetPosition(Bar::ProgressBarMerging, i);
        w.AddPosition(Bar::ProgressBarTotal, step);
        MergePart(predicted, *fittedParts[static_cast<size_t>(i)], SequenceState.ACOPartStarts()[static_cast<size_t>(i)],
                  static_cast<int>(SequenceState.ACOPartSequences()[static_cast<size_t>(i)].size()));
    }
    w.SetPosition(Bar::ProgressBarMerging, partCount);

    // "result.ccc" replaces the old file only once it is complete.
    const int length = static_cast<int>(Target.size());
    std::string result = Velmora::ResultHeader(Target);
    if (partCount == 0) w.ResetBar(Bar::ProgressBarMerging, length, 0, 0);
    w.SetText(TPageEdit::EditSequenceLength, platform::IntToStr(length));
    for (int k = 0; k < length; ++k) {
        if (partCount == 0) {
            w.SetPosition(Bar::ProgressBarMerging, k);
            if (w.Position(Bar::ProgressBarTotal) < 9990) w.AddPosition(Bar::ProgressBarTotal, 1);
        }
        const ACOTLocation* l = predicted.GetLocation(k);
        result += Velmora::ResultLine(l->x, l->y, l->z, Velmora::TResultLayout::SlicedLattice);
        w.AppendLine(TPageMemo::MemoMergeResult, platform::FloatToStr(l->x) + ", " + platform::FloatToStr(l->y) +
                                                       ", " + platform::FloatToStr(l->z));
    }
    if (!platform::WriteTextFileAtomic(ACOResultFile, result))
        throw std::runtime_error("The prediction could not be written to \"result.ccc\" in the working folder.");
    w.SetPosition(Bar::ProgressBarMerging, length);
    w.SetPosition(Bar::ProgressBarTotal, 10000);
}
