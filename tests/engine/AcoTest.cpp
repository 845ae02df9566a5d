#include "AcoTestSupport.h"

#include "engine/Aco.h"
#include "engine/Acoprotein.h"
#include "engine/TargetSequence.h"
#include "platform/Convert.h"
#include "platform/Random.h"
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

// Sample coordinates: exact in binary and short in text.
std::array<double, 3> Point(int i, int shape) { return {1.5 * i, -0.25 * i * shape, 2.0 + 0.5 * (i % 3)}; }

std::string CccText(const std::string& sequence, int shape) {
    std::string text = sequence + "\n\n";
    for (int i = 0; i < static_cast<int>(sequence.size()); ++i) {
        const auto p = Point(i, shape);
        text += platform::FormatFixed(p[0], 3) + " " + platform::FormatFixed(p[1], 3) + " " +
                platform::FormatFixed(p[2], 3) + "\n";
    }
    return text;
}

using acotest::Distance;

// A working folder with the score matrices, the option file and a small
// template folder; the clock that seeds the run is fixed.
class AcoRun : public ::testing::Test {
public:
    void SetUp() override {
        acotest::PrepareRunFolder(dir);
        setting = acotest::DefaultSettingLines();
        setting[27] = "2";  // ACO Generation
        setting[29] = "4";  // ACO Population
        platform::SetRandomClock([] { return std::time_t(1234567); });
        cwd = std::make_unique<testsupport::WorkingDirectory>(dir.Path());
    }
    void TearDown() override {
        cwd.reset();
        platform::SetRandomClock({});
    }

    void Template(const std::string& name, const std::string& sequence, int shape = 1) {
        dir.Write("Data/" + name, CccText(sequence, shape));
    }
    // Line n of the option file, counted from 1.
    std::string& Line(int n) { return setting[static_cast<size_t>(n - 1)]; }
    void WriteSetting() { dir.Write("Setting/ACOSetting.txt", acotest::JoinLines(setting)); }
    ACOAlgorithm Construct() {
        WriteSetting();
        return ACOAlgorithm(controls);
    }
    std::unique_ptr<ACOTProtein> RunAndLoad(const std::string& sequence, RecordingPage& page) {
        ACOAlgorithm aco = Construct();
        aco.Sequence = sequence;
        aco.Predict(page);
        return std::make_unique<ACOTProtein>(dir.File("result.ccc"));
    }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::WorkingDirectory> cwd;
    std::vector<std::string> setting;
    ACOControlTexts controls;
};

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(TargetSequence, WhiteSpaceGoesAndOnlyAminoAcidLettersStay) {
    std::string s = "unchanged";
    EXPECT_TRUE(Velmora::CleanTargetSequence(" ac DE\r\n\tfg \n", s));
    EXPECT_EQ(s, "acDEfg");
    for (const char* bad : {"", " \r\n", "ACB", "ACx", "AC1", "AC-D", "AC.", "A\xC3\xA9"}) {
        s = "unchanged";
        EXPECT_FALSE(Velmora::CleanTargetSequence(bad, s)) << bad;
        EXPECT_EQ(s, "unchanged");
    }
}

TEST_F(AcoRun, ParametersComeFromTheControlsAndTheOptionFile) {
    const ACOParameters p = Construct().Parameters;
    EXPECT_TRUE(p.CurveFitting);
    EXPECT_EQ(p.FoldAlgorithm, ACOFoldAlgorithm::ACO);
    EXPECT_EQ(p.FoldCrossoverRate, 0.8f);
    EXPECT_EQ(p.FoldMutationRate, 0.05f);
    EXPECT_EQ(p.FoldGenerations, 50);
    EXPECT_EQ(p.Populations, 4);  // line 30 in ACO mode
    EXPECT_EQ(p.BSplineCurvePoints, 50);
    EXPECT_EQ(p.ScoreMatrixPath, ".//ScoreMatrix//PAM-250.txt");
    EXPECT_EQ(p.ResiduesDistance, 2.5f);
    EXPECT_EQ(p.NumberSlice, 10);
    EXPECT_EQ(p.SliceStep, 0.1f);
    EXPECT_EQ(p.Penalty, 3);
    EXPECT_EQ(p.FoldDirectionCount, 6);
    EXPECT_TRUE(p.SquareDistance);
    EXPECT_TRUE(p.PenaltyWithBoundary);
    EXPECT_EQ(p.PenaltyBoundary, 0.3f);
    EXPECT_EQ(p.DistanceUpperBound, 2.0f);
    EXPECT_EQ(p.DistanceLowerBound, 1.55f);
    EXPECT_EQ(p.Distance, 0.3f);
    EXPECT_EQ(p.HBoundScore, 1);
    EXPECT_EQ(p.ACOGeneration, 2);
    EXPECT_EQ(p.PheromoneIncreaseRate, 0.001f);
    EXPECT_EQ(p.PheromoneDecreaseRate, 0.99f);
    EXPECT_EQ(p.PheromoneInitial, 1.0f);
    EXPECT_EQ(p.PheromoneLowerBound, 0.5f);
    EXPECT_EQ(p.UsrminPartSize, 8);

    controls.FoldAlgorithmIndex = 1;
    controls.GAPopulations = "6";
    controls.ScoreMatrix = "Blosum-62";
    controls.CurveFittingChecked = false;
    Line(30) = "300x";  // not converted in GA mode
    const ACOParameters ga = Construct().Parameters;
    EXPECT_EQ(ga.FoldAlgorithm, ACOFoldAlgorithm::GA);
    EXPECT_EQ(ga.Populations, 6);
    EXPECT_EQ(ga.ScoreMatrixPath, ".//ScoreMatrix//Blosum-62.txt");
    EXPECT_FALSE(ga.CurveFitting);
    controls.FoldAlgorithmIndex = -1;  // no item: GA as well
    EXPECT_EQ(Construct().Parameters.FoldAlgorithm, ACOFoldAlgorithm::GA);
}

TEST_F(AcoRun, DirectionAndSwitchLines) {
    struct Case {
        std::string line14, line15;
        int directions;
        bool square;
    };
    const Case cases[] = {{"0", "1", 6, true}, {"1", "0", 12, false}, {"-1", "7abc", 12, true}, {" 0", "05", 6, false}};
    for (const Case& c : cases) {
        Line(14) = c.line14;
        Line(15) = c.line15;
        Line(16) = c.line15;
        const ACOParameters p = Construct().Parameters;
        EXPECT_EQ(p.FoldDirectionCount, c.directions) << c.line14;
        EXPECT_EQ(p.SquareDistance, c.square) << c.line15;
        EXPECT_EQ(p.PenaltyWithBoundary, c.square) << c.line15;
    }
}

// Each value breaks together with every value read after it: the error is
// always the first one's.
TEST_F(AcoRun, ConversionErrorsComeInReadingOrder) {
    struct Item {
        std::function<void(AcoRun&, const std::string&)> breakIt;
        std::string text;
        bool isFloat;
    };
    auto control = [](std::string ACOControlTexts::*field) {
        return [field](AcoRun& t, const std::string& text) { t.controls.*field = text; };
    };
    auto line = [](int n) { return [n](AcoRun& t, const std::string& text) { t.Line(n) = text; }; };
    const std::vector<Item> items = {
        {control(&ACOControlTexts::FoldCrossoverRate), "a", true},
        {control(&ACOControlTexts::FoldMutationRate), "b", true},
        {control(&ACOControlTexts::FoldGenerations), "c", false},
        {control(&ACOControlTexts::GAPopulations), "d", false},
        {control(&ACOControlTexts::BSplineCurvePoints), "e", false},
        {line(3), "f", true},   {line(9), "g", false},  {line(11), "h", false}, {line(14), "i", false},
        {line(15), "j", false}, {line(16), "k", false}, {line(18), "l", true},  {line(20), "m", true},
        {line(22), "n", true},  {line(24), "o", true},  {line(26), "p", false}, {line(28), "q", false},
        {line(30), "r", false}, {line(32), "s", true},  {line(34), "t", true},  {line(36), "u", true},
        {line(38), "v", true},  {line(40), "w", false},
    };
    for (size_t first = 0; first < items.size(); ++first) {
        AcoRun& t = *this;
        controls = ACOControlTexts();
        setting = acotest::DefaultSettingLines();
        for (size_t i = first; i < items.size(); ++i) items[i].breakIt(t, items[i].text + (i == first ? "" : "9"));
        const Item& it = items[first];
        const std::string expected =
            "'" + it.text + "' is not a valid " + (it.isFloat ? "floating point" : "integer") + " value";
        EXPECT_EQ(ErrorOf([&] { Construct(); }), expected);
    }
}

TEST_F(AcoRun, UnreadableLinesAreEmptyText) {
    fs::remove_all(dir.File("Setting"));
    EXPECT_EQ(ErrorOf([&] { ACOAlgorithm aco(controls); }), "'' is not a valid floating point value");

    Line(10) = std::string(512, '3');  // too long: it and every later line cannot be read
    EXPECT_EQ(ErrorOf([&] { Construct(); }), "'' is not a valid integer value");
    Line(10) = std::string(511, '3');
    EXPECT_EQ(Construct().Parameters.Penalty, 3);

    setting.resize(39);  // line 40 missing
    EXPECT_EQ(ErrorOf([&] { Construct(); }), "'' is not a valid integer value");
}

TEST_F(AcoRun, InputCheckStopsWhatTheRunCannotDo) {
    Template("a.ccc", "ACDEFGHIKLMNPQ");
    struct Case {
        const char* name;
        std::function<void(AcoRun&, ACOAlgorithm*)> change;  // before construction, then after
        std::string message;
    };
    auto before = [](std::function<void(AcoRun&)> f) {
        return [f](AcoRun& t, ACOAlgorithm* aco) {
            if (!aco) f(t);
        };
    };
    auto target = [](std::string s) {
        return [s](AcoRun&, ACOAlgorithm* aco) {
            if (aco) aco->Sequence = s;
        };
    };
    const std::vector<Case> cases = {
        {"valid", before([](AcoRun&) {}), "(no error)"},
        {"target with blanks", target(" ACD EF\r\n"), "(no error)"},
        {"non-amino-acid letter", target("ACDBEF"), "Protein Sequence Error!"},
        {"digit", target("ACD1EF"), "Protein Sequence Error!"},
        {"empty target", target(" \n"), "Protein Sequence Error!"},
        {"one residue", target("A"), "The target sequence must have at least 2 residues."},
        {"ACO generations", before([](AcoRun& t) { t.Line(28) = "0"; }), "ACO Generation must be at least 1."},
        {"ACO population", before([](AcoRun& t) { t.Line(30) = "0"; }), "ACO Population must be at least 1."},
        {"odd ACO population", before([](AcoRun& t) { t.Line(30) = "3"; }), "(no error)"},
        {"GA generations", before([](AcoRun& t) { t.controls.FoldAlgorithmIndex = 1; t.controls.FoldGenerations = "0"; }),
         "GA Generations must be at least 1."},
        {"GA population", before([](AcoRun& t) { t.controls.FoldAlgorithmIndex = 1; t.controls.GAPopulations = "-2"; }),
         "GA Populations must be at least 1."},
        {"odd GA population", before([](AcoRun& t) { t.controls.FoldAlgorithmIndex = 1; t.controls.GAPopulations = "5"; }),
         "GA Populations must be an even number: the genetic search breeds pairs."},
        {"slices 0", before([](AcoRun& t) { t.Line(9) = "0"; }), "Number of Slice must lie between 1 and 100."},
        {"slices 101", before([](AcoRun& t) { t.Line(9) = "101"; }), "Number of Slice must lie between 1 and 100."},
        {"negative distance", before([](AcoRun& t) { t.controls.FoldAlgorithmIndex = 1; t.Line(3) = "-0.1"; }),
         "Fold Initial Distance must not be negative."},
        {"increase rate", before([](AcoRun& t) { t.Line(32) = "-0.001"; }), "Pheromone Increase Rate must not be negative."},
        {"decrease rate", before([](AcoRun& t) { t.Line(34) = "-1"; }), "Pheromone Decrease Rate must not be negative."},
        {"initial", before([](AcoRun& t) { t.Line(36) = "-1"; }), "Pheromone Initial must not be negative."},
        {"lower bound", before([](AcoRun& t) { t.Line(38) = "-0.5"; }), "Pheromone Lower Bound must not be negative."},
        {"crossover", before([](AcoRun& t) { t.controls.FoldAlgorithmIndex = 1; t.controls.FoldCrossoverRate = "1.5"; }),
         "GA Crossover Rate must lie between 0 and 1."},
        {"mutation", before([](AcoRun& t) { t.controls.FoldAlgorithmIndex = 1; t.controls.FoldMutationRate = "-0.05"; }),
         "GA Mutation Rate must lie between 0 and 1."},
        {"rates unused by the colony", before([](AcoRun& t) { t.controls.FoldCrossoverRate = "7"; }), "(no error)"},
        {"curve points", before([](AcoRun& t) { t.controls.BSplineCurvePoints = "1"; }),
         "B-Spline Curve Points must be at least 2 with curve fitting."},
        {"curve points unused", before([](AcoRun& t) { t.controls.BSplineCurvePoints = "1"; t.controls.CurveFittingChecked = false; }),
         "(no error)"},
        {"distance 0", before([](AcoRun& t) { t.Line(24) = "0"; }),
         "Distance must not be 0 when the score is proportional to the square of the distance."},
        {"distance 0 unused", before([](AcoRun& t) { t.Line(24) = "0"; t.Line(15) = "0"; }), "(no error)"},
        {"no matrix", before([](AcoRun& t) { t.controls.ScoreMatrix = ""; }),
         "The score matrix \".//ScoreMatrix//.txt\" is missing or does not hold 210 numbers."},
        {"short matrix", before([](AcoRun& t) { t.dir.Write("ScoreMatrix/PAM-250.txt", "1 2 3\n"); }),
         "The score matrix \".//ScoreMatrix//PAM-250.txt\" is missing or does not hold 210 numbers."},
        {"no template", before([](AcoRun& t) { fs::remove(t.dir.File("Data/a.ccc")); }),
         "There is no template structure (.ccc file) in \".\\Data\"."},
        {"too long together", before([](AcoRun& t) { t.Template("b.ccc", std::string(4990, 'A')); }),
         "The target (11 residues) and the longest template in \".\\Data\" (4990 residues) are together longer than 5000 residues."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls = ACOControlTexts();
        setting = acotest::DefaultSettingLines();
        fs::copy_file(testsupport::ShippedWorkdir() + "/ScoreMatrix/PAM-250.txt", dir.File("ScoreMatrix/PAM-250.txt"),
                      fs::copy_options::overwrite_existing);
        Template("a.ccc", "ACDEFGHIKLMNPQ");
        fs::remove(dir.File("Data/b.ccc"));
        c.change(*this, nullptr);
        ACOAlgorithm aco = Construct();
        aco.Sequence = "ACDEFGHIKLM";
        c.change(*this, &aco);
        EXPECT_EQ(ErrorOf([&] { aco.CheckInput(); }), c.message);
    }
}

TEST_F(AcoRun, TooManyTemplates) {
    for (int i = 0; i <= ACOMaxTemplates; ++i) dir.Write("Data/t" + std::to_string(i) + ".ccc", "AC\n0 0 0\n1 0 0\n");
    ACOAlgorithm aco = Construct();
    aco.Sequence = "ACDE";
    EXPECT_EQ(ErrorOf([&] { aco.CheckInput(); }),
              "\".\\Data\" holds 5001 template structures; at most 5000 can be used.");
}

// Four templates, the first identical with the target: no part, so the
// result is the first template's structure, and every bar can be worked out.
TEST_F(AcoRun, ProgressOfARunWithoutParts) {
    Template("a.ccc", "ACDEFGHIKL", 1);
    Template("b.ccc", "MNPQ", 1);
    Template("c.ccc", "RSTVW", 1);
    Template("d.ccc", "ACDEFGHIKL", 2);  // the same score: the earlier template wins
    RecordingPage page;
    auto result = RunAndLoad("ACDEFGHIKL", page);

    using Bar = TPageBar;
    EXPECT_EQ(page.Positions(Bar::ProgressBarAlignment),
              (std::vector<int>{10, 1260, 2510, 3760, 5010, 5510, 6010, 6510, 7010, 7510, 8010, 8510, 9010, 9510, 10000}));
    const std::vector<int> total = page.Positions(Bar::ProgressBarTotal);
    ASSERT_GE(total.size(), 13u);
    EXPECT_EQ(std::vector<int>(total.begin(), total.begin() + 12), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1000}));
    EXPECT_EQ(std::vector<int>(total.end() - 13, total.end()),
              (std::vector<int>{9000, 9100, 9101, 9102, 9103, 9104, 9105, 9106, 9107, 9108, 9109, 9110, 10000}));
    EXPECT_EQ(page.Bars[Bar::ProgressBarTotal].front(), (BarState{0, 10000, 0}));
    EXPECT_EQ(page.Last(Bar::ProgressBarFolding), (BarState{0, 2, 2}));
    EXPECT_EQ(page.Bars[Bar::ProgressBarCurveFitting], (std::vector<BarState>{{0, 0, 0}}));
    EXPECT_EQ(page.Bars[Bar::ProgressBarMerging],
              (std::vector<BarState>{{0, 0, 0}, {0, 10, 0}, {0, 10, 1}, {0, 10, 2}, {0, 10, 3}, {0, 10, 4},
                                     {0, 10, 5}, {0, 10, 6}, {0, 10, 7}, {0, 10, 8}, {0, 10, 9}, {0, 10, 10}}));

    EXPECT_EQ(page.Texts[TPageEdit::EditTargetScore], (std::vector<std::string>{"58"}));
    EXPECT_EQ(page.Lines(TPageMemo::MemoTargetSequence), (std::vector<std::string>{"ACDEFGHIKL"}));
    EXPECT_EQ(page.Text(TPageEdit::EditFoldingPartCount), "0");
    EXPECT_EQ(page.Lines(TPageMemo::MemoPartSequence), (std::vector<std::string>{"|"}));
    EXPECT_EQ(page.Text(TPageEdit::EditCurveFittingPartCount), "0");
    EXPECT_EQ(page.Text(TPageEdit::EditSequenceLength), "10");
    const auto merge = page.Lines(TPageMemo::MemoMergeResult);
    ASSERT_EQ(merge.size(), 10u);
    EXPECT_EQ(merge[0], "0, 0, 2");
    EXPECT_EQ(merge[1], "1.5, -0.25, 2.5");
    EXPECT_EQ(merge[9], "13.5, -2.25, 2");

    const std::string text = dir.Read("result.ccc");
    EXPECT_EQ(text.substr(0, 12), "ACDEFGHIKL\n\n");
    EXPECT_NE(text.find("\n1.500000 -0.250000 2.500000\n"), std::string::npos);
    ASSERT_EQ(result->GetLocationCount(), 10);
    EXPECT_EQ(result->GetSequence(), "ACDEFGHIKL");
    for (int i = 0; i < 10; ++i) {
        const auto p = Point(i, 1);
        EXPECT_EQ(result->GetLocation(i)->x, p[0]);
        EXPECT_EQ(result->GetLocation(i)->y, p[1]);
        EXPECT_EQ(result->GetLocation(i)->z, p[2]);
    }
}

// Five residues opposite a template gap make one part; without curve
// fitting it is the folded part times 3.0 (no slice moves, six directions:
// neighbours exactly 3.0 apart), spliced into the template's structure.
TEST_F(AcoRun, PartIsFoldedScaledAndMerged) {
    Template("a.ccc", "ACDEFGHIKLSTVWY");
    Line(9) = "1";    // no slice moves
    Line(40) = "4";   // UsrminPartSize
    Line(28) = "3";
    Line(30) = "6";
    controls.CurveFittingChecked = false;
    RecordingPage page;
    auto result = RunAndLoad("ACDEFGHIKLMNPQRSTVWY", page);

    EXPECT_EQ(page.Lines(TPageMemo::MemoTargetSequence), (std::vector<std::string>{"ACDEFGHIKL-----STVWY"}));
    EXPECT_EQ(page.Lines(TPageMemo::MemoPartSequence), (std::vector<std::string>{"LMNPQRS"}));
    EXPECT_EQ(page.Text(TPageEdit::EditFoldingPartCount), "1");
    EXPECT_EQ(page.Text(TPageEdit::EditCurveFittingPartCount), "1");
    const std::vector<int> total = page.Positions(TPageBar::ProgressBarTotal);
    EXPECT_EQ(std::vector<int>(total.end() - 5, total.end()), (std::vector<int>{9000, 9002, 9100, 9102, 10000}));
    EXPECT_EQ(page.Bars[TPageBar::ProgressBarMerging], (std::vector<BarState>{{0, 1, 0}, {0, 1, 1}}));
    EXPECT_EQ(page.Lines(TPageMemo::MemoMergeResult).size(), 20u);

    ASSERT_EQ(result->GetLocationCount(), 20);
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(result->GetLocation(i)->x, Point(i, 1)[0]) << i;
    for (int i = 10; i <= 15; ++i)
        EXPECT_NEAR(Distance(*result->GetLocation(i - 1), *result->GetLocation(i)), 3.0, 1e-9) << i;
    // The chain after the part keeps its offset from the part's last residue
    // (template residues S = 10 and T = 11).
    const auto s = Point(10, 1), t = Point(11, 1);
    EXPECT_NEAR(result->GetLocation(16)->x - result->GetLocation(15)->x, t[0] - s[0], 1e-5);
    EXPECT_NEAR(result->GetLocation(16)->y - result->GetLocation(15)->y, t[1] - s[1], 1e-5);
    EXPECT_NEAR(result->GetLocation(16)->z - result->GetLocation(15)->z, t[2] - s[2], 1e-5);

    // The same clock gives the same prediction.
    const std::string first = dir.Read("result.ccc");
    RecordingPage again;
    RunAndLoad("ACDEFGHIKLMNPQRSTVWY", again);
    EXPECT_EQ(dir.Read("result.ccc"), first);
}

TEST_F(AcoRun, PartThatNoSegmentFitsKeepsItsFold) {
    Template("a.ccc", "ACDEF");
    Line(9) = "1";
    Line(40) = "4";
    controls.BSplineCurvePoints = "4";
    RecordingPage page;
    auto result = RunAndLoad("ACDEFGHIKLMNPQRSTVWY", page);
    // The scan closes no run (the match line's first character is shown), then
    // the open run at the end becomes the one part.
    EXPECT_EQ(page.Lines(TPageMemo::MemoPartSequence), (std::vector<std::string>{"|", "FGHIKLMNPQRSTVWY"}));
    ASSERT_EQ(result->GetLocationCount(), 20);
    EXPECT_EQ(result->GetLocation(4)->x, Point(4, 1)[0]);
    for (int i = 5; i < 20; ++i)
        EXPECT_NEAR(Distance(*result->GetLocation(i - 1), *result->GetLocation(i)), 3.0, 1e-9) << i;
}

TEST_F(AcoRun, GeneticRunFillsTheFoldingBarUpToThePopulation) {
    Template("a.ccc", "ACDEFGHIKLSTVWY");
    controls.FoldAlgorithmIndex = 1;
    controls.GAPopulations = "4";
    controls.FoldGenerations = "1";  // exactly one generation, raise or not
    controls.CurveFittingChecked = false;
    Line(40) = "4";
    RecordingPage page;
    auto result = RunAndLoad("ACDEFGHIKLMNPQRSTVWY", page);
    EXPECT_EQ(page.Bars[TPageBar::ProgressBarFolding], (std::vector<BarState>{{0, 4, 0}, {0, 4, 1}, {0, 4, 4}}));
    const std::vector<int> total = page.Positions(TPageBar::ProgressBarTotal);
    const auto at1000 = std::find(total.begin(), total.end(), 1000);
    ASSERT_NE(at1000, total.end());
    EXPECT_EQ(std::vector<int>(at1000, at1000 + 3), (std::vector<int>{1000, 3000, 9000}));
    EXPECT_EQ(result->GetLocationCount(), 20);
}

TEST_F(AcoRun, ResultThatCannotBeWrittenIsReported) {
    Template("a.ccc", "ACDEFGHIKL");
    dir.MakeFolder("result.ccc/inside");  // a folder stands where the file goes
    ACOAlgorithm aco = Construct();
    aco.Sequence = "ACDEFGHIKL";
    RecordingPage page;
    EXPECT_EQ(ErrorOf([&] { aco.Predict(page); }),
              "The prediction could not be written to \"result.ccc\" in the working folder.");
    EXPECT_TRUE(fs::is_directory(dir.File("result.ccc/inside")));
    EXPECT_NE(page.Last(TPageBar::ProgressBarTotal).Position, 10000);
}
