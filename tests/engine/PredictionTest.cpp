#include "AcoTestSupport.h"

#include "engine/Fold.h"
#include "engine/Prediction.h"
#include "engine/Runinput.h"
#include "platform/Convert.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;
using acotest::BarState;
using acotest::RecordingPage;

namespace {

std::string CccText(const std::string& sequence) {
    std::string text = sequence + "\n\n";
    for (int i = 0; i < static_cast<int>(sequence.size()); ++i)
        text += platform::FormatFixed(3.8 * i, 3) + " " + platform::FormatFixed(0.5 * (i % 2), 3) + " 1.000\n";
    return text;
}

using acotest::Distance;

// A working folder with the shipped score matrices and a template folder of
// the test's own; the clock that seeds the folder is fixed.
class TemplatePath : public ::testing::Test {
public:
    void SetUp() override {
        acotest::PrepareRunFolder(dir);
        options.ScoreMatrixFile = ".\\ScoreMatrix\\PAM-250.txt";
        options.FoldGenerations = 3;
        platform::SetRandomClock([] { return std::time_t(7654321); });
        cwd = std::make_unique<testsupport::WorkingDirectory>(dir.Path());
    }
    void TearDown() override {
        cwd.reset();
        platform::SetRandomClock({});
    }

    // Runs the whole path on the template folder; the run stays for checks.
    void Run(const std::string& target) {
        database = std::make_unique<TDatabase>("Data");
        run = std::make_unique<TPrediction>(target, *database, options);
        run->CheckInput();
        run->RunPrediction(page);
    }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        EXPECT_TRUE(platform::ReadLines(dir.File("debug.txt"), lines));
        return lines;
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::WorkingDirectory> cwd;
    TPredictionOptions options;
    std::unique_ptr<TDatabase> database;
    std::unique_ptr<TPrediction> run;
    RecordingPage page;
};

}  // namespace

TEST(ElementLabels, EachHelixOrStrandRunTakesTheNextLetter) {
    const struct {
        std::string sse, labels;
    } cases[] = {
        {"HHH--EEE", "aaa00bbb"},
        {"HHHEEHH", "aaabbcc"},
        {"-C-", "000"},
        {"", ""},
        {"HEHEHEHEHEHEHEHEHEHEHEHEHEH", "abcdefghijklmnopqrstuvwxyza"},
    };
    for (const auto& c : cases) EXPECT_EQ(ElementLabels(c.sse), c.labels) << c.sse;
}

TEST_F(TemplatePath, AnIdenticalTemplateLeavesNoPartAndIsTheResult) {
    dir.Write("Data/a.ccc", CccText("ACDEFGHIKLMNPQRS"));
    dir.Write("Data/b.ccc", CccText("WWWWWWWW"));
    Run("ACDEFGHIKLMNPQRS");

    EXPECT_EQ(run->CurrentAlignment->PartCount, 0);
    EXPECT_TRUE(run->FoldedParts.empty());
    for (TPageBar bar : {TPageBar::ProgressBarFolding, TPageBar::ProgressBarCurveFitting, TPageBar::ProgressBarMerging})
        EXPECT_EQ(page.Last(bar), (BarState{0, 1, 1}));
    EXPECT_EQ(page.Positions(TPageBar::ProgressBarTotal), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(page.Last(TPageBar::ProgressBarAlignment), (BarState{0, 2, 2}));
    EXPECT_EQ(page.Lines(TPageMemo::MemoTargetSequence), std::vector<std::string>{"ACDEFGHIKLMNPQRS"});
    EXPECT_EQ(page.Text(TPageEdit::EditSequenceLength), "16");
    EXPECT_EQ(dir.Read("result.ccc"), "ACDEFGHIKLMNPQRS\n\n" + [] {
        std::string lines;
        for (int i = 0; i < 16; ++i)
            lines += platform::FormatFixed(3.8 * i, 2, 7) + " " + platform::FormatFixed(0.5 * (i % 2), 2, 7) +
                     "    1.00\n";
        return lines;
    }());

    const std::vector<std::string> log = Log();
    const std::string separator(50, '-');
    const std::vector<std::string> head = {"Search Result:", "  Score = " + page.Text(TPageEdit::EditTargetScore),
                                           "  ACDEFGHIKLMNPQRS", separator, "Divide Result:", "  Part Count = 0",
                                           separator, "Folding Result:", separator, "Curve Fit Result:", separator,
                                           "Merge Result:", "  (000) [   0.00 ,    0.00 ,    1.00]"};
    ASSERT_GE(log.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(log.back(), "  (015) [  57.00 ,    0.50 ,    1.00]");
}

TEST_F(TemplatePath, APartNoTemplateFitsIsMergedWithItsFold) {
    // The ten residues after the template's end form one part (with the last
    // template residue before them); no template has eleven residues to fit it.
    dir.Write("Data/a.ccc", CccText("ACDEFGHIKL"));
    Run("ACDEFGHIKLMNPQRSTVWY");

    ASSERT_EQ(run->CurrentAlignment->PartCount, 1);
    EXPECT_EQ(run->CurrentAlignment->PartStarts[0], 9);
    ASSERT_EQ(run->FoldedParts.size(), 1u);
    ASSERT_EQ(run->FittedParts.size(), 1u);
    EXPECT_EQ(page.Lines(TPageMemo::MemoCurveFitResult), std::vector<std::string>{"0.000000"});
    EXPECT_EQ(page.Last(TPageBar::ProgressBarFolding), (BarState{0, 3, 3}));

    TProtein result("result.ccc");
    ASSERT_EQ(result.GetLocationCount(), 20);
    // The template's residues stay; the part starts where its first residue
    // was and keeps the lattice's unit step of 2.
    EXPECT_FLOAT_EQ(result.GetLocation(9)->x, 3.8f * 9);
    for (int i = 10; i < 20; ++i) EXPECT_NEAR(Distance(*result.GetLocation(i - 1), *result.GetLocation(i)), 2.0, 0.01);

    const std::vector<std::string> log = Log();
    const auto fit = std::find(log.begin(), log.end(), "Curve Fit Result:");
    ASSERT_NE(fit, log.end());
    EXPECT_EQ(std::vector<std::string>(fit, fit + 5),
              (std::vector<std::string>{"Curve Fit Result:", "  Part #1", "  ", "  C-Score: 0", std::string(50, '-')}));
    const auto fold = std::find(log.begin(), log.end(), "Folding Result:");
    EXPECT_EQ(*(fold + 1), "  Part #1");
    EXPECT_EQ(*(fold + 2), "  subSSE: HH ");
}

TEST_F(TemplatePath, TheShippedDemoFollowsItsTemplateFamily) {
    for (const auto& entry : fs::directory_iterator(testsupport::ShippedWorkdir() + "/Data"))
        fs::copy_file(entry.path(), dir.File("Data/" + entry.path().filename().string()));
    std::string text;
    ASSERT_TRUE(platform::ReadTextFile(testsupport::ShippedWorkdir() + "/Demo/input.txt", text));
    const std::string target = text.substr(0, text.find_first_of(" \t\r\n"));
    options.FoldGenerations = 5;
    options.WithSecondaryStructure = true;
    options.SecondaryStructure = text.substr(target.size() + 1, target.size());
    Run(target);

    // The best template is a trypsin-like protease (its catalytic serine motif).
    EXPECT_NE(page.Lines(TPageMemo::MemoTargetSequence).at(0).find("GDSGGP"), std::string::npos);
    const int parts = run->CurrentAlignment->PartCount;
    EXPECT_GT(parts, 0);
    EXPECT_EQ(static_cast<int>(run->FoldedParts.size()), parts);
    EXPECT_EQ(static_cast<int>(run->FittedParts.size()), parts);
    EXPECT_EQ(page.Text(TPageEdit::EditFoldingPartCount), std::to_string(parts));
    EXPECT_EQ(page.Lines(TPageMemo::MemoCurveFitResult).size(), static_cast<size_t>(parts));
    EXPECT_EQ(page.Lines(TPageMemo::MemoMergeResult).size(), target.size());

    TProtein result("result.ccc");
    ASSERT_EQ(result.GetSequence(), target);
    ASSERT_EQ(result.GetLocationCount(), static_cast<int>(target.size()));
    // Along the chain, neighbours lie at a backbone's spacing almost everywhere.
    int plausible = 0;
    for (int i = 1; i < result.GetLocationCount(); ++i) {
        const double d = Distance(*result.GetLocation(i - 1), *result.GetLocation(i));
        if (d > 2.5 && d < 4.5) ++plausible;
    }
    EXPECT_GT(plausible, 0.9 * (result.GetLocationCount() - 1));

    const std::vector<std::string> log = Log();
    std::vector<std::string> headers;
    for (const std::string& line : log)
        if (!line.empty() && line[0] != ' ' && line[0] != '-') headers.push_back(line);
    EXPECT_EQ(headers, (std::vector<std::string>{"Search Result:", "Divide Result:", "Folding Result:",
                                                 "Curve Fit Result:", "Merge Result:"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(50, '-')), 4);
    EXPECT_EQ(log[1], "  Score = " + page.Text(TPageEdit::EditTargetScore));
    EXPECT_EQ(log[5], "  Part Count = " + std::to_string(parts));
}

TEST_F(TemplatePath, InputsTheRunCannotTakeAreRefusedBeforeItStarts) {
    dir.Write("Data/a.ccc", CccText("ACDEFGHIKL"));
    dir.Write("ScoreMatrix/Short.txt", "1 2 3\n");
    std::string huge;
    for (int i = 0; i < 210; ++i) huge += i == 0 ? "2000000000 " : "1 ";
    dir.Write("ScoreMatrix/Huge.txt", huge);
    const struct {
        const char* name;
        std::function<void(TPredictionOptions&)> change;
        const char* folder;
        std::string target;
        std::string message;
    } cases[] = {
        {"no template", {}, "Empty", "ACDE", "There is no template structure (.ccc file) in the template database"},
        {"missing matrix", [](TPredictionOptions& o) { o.ScoreMatrixFile = ".\\ScoreMatrix\\Gone.txt"; }, "Data",
         "ACDE", "The score matrix \".\\ScoreMatrix\\Gone.txt\" is missing or does not hold 210 numbers."},
        {"short matrix", [](TPredictionOptions& o) { o.ScoreMatrixFile = ".\\ScoreMatrix\\Short.txt"; }, "Data",
         "ACDE", "The score matrix \".\\ScoreMatrix\\Short.txt\" is missing"},
        {"matrix that overflows", [](TPredictionOptions& o) { o.ScoreMatrixFile = ".\\ScoreMatrix\\Huge.txt"; },
         "Data", "ACDE", "The score matrix \".\\ScoreMatrix\\Huge.txt\" holds 2000000000 for A/A (number 1 of 210)"},
        {"crossover", [](TPredictionOptions& o) { o.FoldCrossoverRate = 1.5f; }, "Data", "ACDE",
         "GA Crossover Rate must lie between 0 and 1."},
        {"mutation", [](TPredictionOptions& o) { o.FoldMutationRate = -0.1f; }, "Data", "ACDE",
         "GA Mutation Rate must lie between 0 and 1."},
        {"no generation", [](TPredictionOptions& o) { o.FoldGenerations = 0; }, "Data", "ACDE",
         "GA Generations must be at least 1."},
        {"days of generations", [](TPredictionOptions& o) { o.FoldGenerations = 2147483647; }, "Data", "ACDE",
         "GA Generations must not exceed 10000."},
        {"too long", {}, "Data", std::string(4991, 'A'), "are together longer than 5000 residues."},
    };
    dir.MakeFolder("Empty");
    for (const auto& c : cases) {
        TPredictionOptions o = options;
        if (c.change) c.change(o);
        TDatabase templates(c.folder);
        TPrediction prediction(c.target, templates, o);
        try {
            prediction.CheckInput();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const Velmora::ERunInputError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // No matrix chosen: every pair scores 0, and of equal scores the first
    // template wins (with the matrix, the second would).
    options.ScoreMatrixFile.clear();
    dir.Write("Data/b.ccc", CccText("WWWWWWWWWW"));
    Run("WWWWWWWWWW");
    EXPECT_EQ(page.Text(TPageEdit::EditTargetScore), "0");
    EXPECT_EQ(page.Lines(TPageMemo::MemoTargetSequence), std::vector<std::string>{"ACDEFGHIKL"});
}

TEST_F(TemplatePath, AResultThatCannotBeWrittenLeavesTheOldOneAndSaysSo) {
    dir.Write("Data/a.ccc", CccText("ACDEFGHIKL"));
    dir.MakeFolder("result.ccc");  // a folder cannot be replaced by the result
    try {
        Run("ACDEFGHIKL");
        ADD_FAILURE() << "the run reported success";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("could not be written to \"result.ccc\""), std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(dir.File("result.ccc")));
    EXPECT_TRUE(run->LogComplete());
}
