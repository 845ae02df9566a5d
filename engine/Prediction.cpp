#include "engine/Prediction.h"

#include "engine/CccFile.h"
#include "engine/Curvefit.h"
#include "engine/Fold.h"
#include "engine/Merge.h"
#include "engine/Runinput.h"
#include "engine/TargetSequence.h"
#include "engine/TemplateSearch.h"
#include "platform/Convert.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>

const char* const PredictionLogFile = "debug.txt";
const char* const PredictionResultFile = "result.ccc";

namespace {

using Velmora::Require;

const std::string Separator(50, '-');

// "%03d": at least three digits.
std::string ResidueNumber(int i) {
    std::string digits = platform::IntToStr(i);
    return digits.size() < 3 ? std::string(3 - digits.size(), '0') + digits : digits;
}

std::string Fixed(float value) { return platform::FormatFixed(value, 2, 7); }

// A new protein with the same sequence and copies of the positions.
std::unique_ptr<TProtein> Copy(const TProtein& protein) {
    auto copy = std::make_unique<TProtein>();
    copy->SetSequence(protein.GetSequence());
    for (int i = 0; i < protein.GetLocationCount(); ++i) copy->AddLocation(new TLocation(*protein.GetLocation(i)));
    return copy;
}

}  // namespace

TPrediction::TPrediction(std::string target, TDatabase& database, TPredictionOptions options)
    : Target(std::move(target)), Database(database), Options(std::move(options)) {}

void TPrediction::CheckInput() {
    const TPredictionOptions& o = Options;
    Require(!Target.empty(), Velmora::ProteinSequenceError);
    Require(Database.GetCount() > 0,
            "There is no template structure (.ccc file) in the template database: choose a Database Directory "
            "that holds some and press OK again.");
    size_t longest = 0;
    for (int i = 0; i < Database.GetCount(); ++i)
        longest = std::max(longest, Database.GetProtein(i)->GetSequence().size());
    Require(Target.size() + longest <= static_cast<size_t>(Velmora::MaxAlignedLength),
            "The target (" + platform::IntToStr(static_cast<long long>(Target.size())) +
                " residues) and the longest template (" + platform::IntToStr(static_cast<long long>(longest)) +
                " residues) are together longer than " + platform::IntToStr(Velmora::MaxAlignedLength) +
                " residues.");
    Require(o.FoldCrossoverRate >= 0 && o.FoldCrossoverRate <= 1, "GA Crossover Rate must lie between 0 and 1.");
    Require(o.FoldMutationRate >= 0 && o.FoldMutationRate <= 1, "GA Mutation Rate must lie between 0 and 1.");
    Require(o.FoldGenerations >= 1, "GA Generations must be at least 1.");
    Velmora::RequireAtMost(o.FoldGenerations, Velmora::MaxGenerations, "GA Generations");
    Require(o.CurvePoints >= 1, "B-Spline Curve Points must be at least 1.");
    if (!o.ScoreMatrixFile.empty()) {
        Velmora::TAlignment probe;
        Require(probe.LoadScoreMatrix(o.ScoreMatrixFile), probe.ScoreMatrixError());
    }
}

void TPrediction::Log(const std::string& lines) {
    if (!platform::AppendTextFile(PredictionLogFile, lines)) LogComplete_ = false;
}

void TPrediction::StartBar(TRunPageWriter& page, TPageBar bar, int count) {
    page.SetPosition(bar, 0);
    if (count > 0) {
        page.SetMax(bar, count);
    } else {
        page.SetMax(bar, 1);
        page.AddPosition(bar, 1);
    }
}

void TPrediction::RunPrediction(TRunPage& target) {
    TRunPageWriter page(target);
    LogComplete_ = true;
    if (std::FILE* log = platform::OpenFile(PredictionLogFile, "wb")) {
        if (std::fclose(log) != 0) LogComplete_ = false;
    } else {
        LogComplete_ = false;
    }
    page.ResetBar(TPageBar::ProgressBarTotal, 4, 0, 0);
    ActionAlignmentExecute(page);
    page.AddPosition(TPageBar::ProgressBarTotal, 1);
    ActionFoldExecute(page);
    page.AddPosition(TPageBar::ProgressBarTotal, 1);
    ActionCurveFitExecute(page);
    page.AddPosition(TPageBar::ProgressBarTotal, 1);
    ActionMergeExecute(page);
    page.AddPosition(TPageBar::ProgressBarTotal, 1);
}

void TPrediction::ActionAlignmentExecute(TRunPageWriter& page) {
    CurrentAlignment = std::make_unique<Velmora::TAlignment>();
    if (!Options.ScoreMatrixFile.empty()) CurrentAlignment->LoadScoreMatrix(Options.ScoreMatrixFile);

    std::vector<std::string> sequences;
    sequences.reserve(static_cast<size_t>(Database.GetCount()));
    for (int i = 0; i < Database.GetCount(); ++i) sequences.push_back(Database.GetProtein(i)->GetSequence());
    page.SetPosition(TPageBar::ProgressBarAlignment, 0);
    page.SetMax(TPageBar::ProgressBarAlignment, Database.GetCount());
    Velmora::TSearchProgress progress;
    progress.After = [&page](int) { page.AddPosition(TPageBar::ProgressBarAlignment, 1); };
    const Velmora::TTemplateMatch best = Velmora::FindBestTemplate(*CurrentAlignment, Target, sequences, progress);
    const TProtein& bestTemplate = *Database.GetProtein(best.Index);

    page.SetText(TPageEdit::EditTargetScore, platform::IntToStr(best.Score));
    page.SetMemoText(TPageMemo::MemoTargetSequence, bestTemplate.GetSequence());
    Log("Search Result:\n  Score = " + platform::IntToStr(best.Score) + "\n  " + bestTemplate.GetSequence() + "\n" +
        Separator + "\n");

    CurrentAlignment->Divide(best.AlignedQuery, best.AlignedTemplate, best.MatchLine, 4);
    std::string divide = "Divide Result:\n  Part Count = " + platform::IntToStr(CurrentAlignment->PartCount) + "\n";
    for (int k = 0; k < CurrentAlignment->PartCount; ++k) {
        const int start = CurrentAlignment->PartStarts[static_cast<size_t>(k)];
        const std::string& letters = CurrentAlignment->PartSequences[static_cast<size_t>(k)];
        divide += "  #" + platform::IntToStr(k + 1) + ": " + platform::IntToStr(start) + " - " +
                  platform::IntToStr(start + static_cast<long long>(letters.size()) - 1) + " : " + letters + "\n";
    }
    Log(divide + Separator + "\n");

    PredictedProtein = std::make_unique<TProtein>("");
    PredictedProtein->SetSequence(Target);
    Velmora::AddStartingCoordinates(*PredictedProtein, bestTemplate, best.AlignedQuery, best.AlignedTemplate);
}

void TPrediction::ActionFoldExecute(TRunPageWriter& page) {
    Log("Folding Result:\n");
    FoldedParts.clear();
    const int parts = CurrentAlignment->PartCount;
    page.SetPosition(TPageBar::ProgressBarFolding, 0);
    if (parts > 0) {
        page.SetMax(TPageBar::ProgressBarFolding, parts * Options.FoldGenerations);
    } else {
        StartBar(page, TPageBar::ProgressBarFolding, 0);
    }
    for (int j = 0; j < parts; ++j) {
        const std::string& letters = CurrentAlignment->PartSequences[static_cast<size_t>(j)];
        Log("  Part #" + platform::IntToStr(j + 1) + "\n");
        TFold fold;
        const std::string hp = fold.TranslateToHP(letters);
        if (hp.empty()) {
            Log("  Error Translation To HP Sequence\n");
            auto none = std::make_unique<TProtein>();
            none->SetSequence(letters);
            FoldedParts.push_back(std::move(none));
            continue;
        }
        std::string sse = "HH", labels = "HH";
        if (Options.WithSecondaryStructure) {
            const size_t start = static_cast<size_t>(CurrentAlignment->PartStarts[static_cast<size_t>(j)]);
            // A part beyond the end of the string folds as coil.
            sse = start < Options.SecondaryStructure.size() ? Options.SecondaryStructure.substr(start, hp.size())
                                                            : std::string();
            labels = ElementLabels(sse);
        }
        fold.Initialize(hp.c_str(), Population, Options.FoldCrossoverRate, Options.FoldMutationRate, sse.c_str(),
                        labels.c_str());
        for (int g = 0; g < Options.FoldGenerations; ++g) {
            fold.Evolve(1);
            page.AddPosition(TPageBar::ProgressBarFolding, 1);
        }
        fold.DumpBest();
        FoldedParts.emplace_back(fold.ToProtein(letters));
    }
    page.SetText(TPageEdit::EditFoldingPartCount, platform::IntToStr(parts));
    for (const std::string& letters : CurrentAlignment->PartSequences)
        page.AppendLine(TPageMemo::MemoPartSequence, letters);
    Log(Separator + "\n");
}

void TPrediction::ActionCurveFitExecute(TRunPageWriter& page) {
    FittedParts.clear();
    Log("Curve Fit Result:\n");
    TCurveFit fitter(&Database);
    fitter.CurvePoints = Options.CurvePoints;
    const int parts = CurrentAlignment->PartCount;
    StartBar(page, TPageBar::ProgressBarCurveFitting, parts);
    for (int j = 0; j < parts; ++j) {
        Log("  Part #" + platform::IntToStr(j + 1) + "\n");
        auto out = std::make_unique<TProtein>("");
        const TProtein& folded = *FoldedParts[static_cast<size_t>(j)];
        // A part that got no fold has nothing to fit; it scores as a fit that found nothing.
        const double score = folded.GetLocationCount() > 0 ? fitter.Fit(&folded, out.get()) : 0.0;
        page.AppendLine(TPageMemo::MemoCurveFitResult, platform::FormatFixed(score, 6));
        Log("  " + out->GetSequence() + "\n  C-Score: " + platform::FormatGeneral(score) + "\n");
        FittedParts.push_back(std::move(out));
        page.AddPosition(TPageBar::ProgressBarCurveFitting, 1);
    }
    page.SetText(TPageEdit::EditCurveFittingPartCount, platform::IntToStr(parts));
    Log(Separator + "\n");
}

void TPrediction::ActionMergeExecute(TRunPageWriter& page) {
    Log("Merge Result:\n");
    const int parts = CurrentAlignment->PartCount;
    StartBar(page, TPageBar::ProgressBarMerging, parts);
    for (int p = 0; p < parts; ++p) {
        const int start = CurrentAlignment->PartStarts[static_cast<size_t>(p)];
        const int n = static_cast<int>(CurrentAlignment->PartSequences[static_cast<size_t>(p)].size());
        std::unique_ptr<TProtein>& fitted = FittedParts[static_cast<size_t>(p)];
        // A part that no template segment fits is merged with its fold; a
        // part without a fold keeps the template's coordinates.
        if (fitted->GetLocationCount() < n) fitted = Copy(*FoldedParts[static_cast<size_t>(p)]);
        if (fitted->GetLocationCount() >= n) MergePart(*PredictedProtein, *fitted, start, n);
        page.AddPosition(TPageBar::ProgressBarMerging, 1);
    }

    std::string result = Velmora::ResultHeader(PredictedProtein->GetSequence());
    std::string log;
    for (int i = 0; i < PredictedProtein->GetLocationCount(); ++i) {
        const TLocation& l = *PredictedProtein->GetLocation(i);
        log += "  (" + ResidueNumber(i) + ") [" + Fixed(l.x) + " , " + Fixed(l.y) + " , " + Fixed(l.z) + "]\n";
        result += Velmora::ResultLine(l.x, l.y, l.z, Velmora::TResultLayout::TemplatePath);
        page.AppendLine(TPageMemo::MemoMergeResult, Fixed(l.x) + ", " + Fixed(l.y) + ", " + Fixed(l.z));
    }
    Log(log);
    page.SetText(TPageEdit::EditSequenceLength, platform::IntToStr(PredictedProtein->GetLocationCount()));
    // The old result stays whole when the new one cannot be written.
    if (!platform::WriteTextFileAtomic(PredictionResultFile, result))
        throw std::runtime_error("The prediction could not be written to \"result.ccc\" in the working folder; "
                                 "the earlier result there was left as it was.");
}
