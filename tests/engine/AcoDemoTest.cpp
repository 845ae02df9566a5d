// The whole sliced-lattice predictor on the shipped demo target and template
// database, in a copy of the shipped working directory.
#include "AcoTestSupport.h"
#include "RunDigest.h"

#include "engine/Aco.h"
#include "engine/Acoprotein.h"
#include "platform/Random.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

using acotest::BarState;
using acotest::RecordingPage;

namespace {

// The shipped working directory in dir, with a colony small enough for a
// test (5 generations of 20 ants); gives the demo target.
std::string ShortDemoRun(testsupport::TempDir& dir) {
    testsupport::CopyShippedWorkdir(dir.Path());
    std::vector<std::string> setting = acotest::DefaultSettingLines();
    setting[27] = "5";   // ACO Generation
    setting[29] = "20";  // ACO Population
    dir.Write("Setting/ACOSetting.txt", acotest::JoinLines(setting));
    std::string sequence;
    std::ifstream(dir.File("Demo/input.txt")) >> sequence;
    return sequence;
}

}  // namespace

TEST(AcoDemo, SeededRunOfTheWholePredictorWritesTheResult) {
    testsupport::TempDir dir;
    const std::string sequence = ShortDemoRun(dir);
    ASSERT_GT(sequence.size(), 100u);

    testsupport::WorkingDirectory cwd(dir.Path());
    platform::SetRandomClock([] { return std::time_t(1700000000); });
    ACOControlTexts controls;  // the main window's designed values: curve fitting on, PAM-250
    ACOAlgorithm aco(controls);
    aco.Sequence = sequence;
    aco.CheckInput();
    RecordingPage page;
    aco.Predict(page);
    platform::SetRandomClock({});

    ACOTProtein result(dir.File("result.ccc"));
    EXPECT_EQ(result.GetSequence(), sequence);
    ASSERT_EQ(result.GetLocationCount(), static_cast<int>(sequence.size()));
    // A structure, not a heap: neighbours neither on top of each other nor
    // flung apart.
    for (int i = 1; i < result.GetLocationCount(); ++i) {
        const ACOTLocation& a = *result.GetLocation(i - 1);
        const ACOTLocation& b = *result.GetLocation(i);
        const double d = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        EXPECT_GT(d, 0.5) << i;
        EXPECT_LT(d, 12.0) << i;
    }

    using Bar = TPageBar;
    EXPECT_EQ(page.Last(Bar::ProgressBarTotal), (BarState{0, 10000, 10000}));
    EXPECT_EQ(page.Last(Bar::ProgressBarAlignment), (BarState{0, 10000, 10000}));
    EXPECT_EQ(page.Last(Bar::ProgressBarFolding), (BarState{0, 5, 5}));
    // The stages' ends, in order: alignment 1000, folding 9000, curve fitting 9100.
    const std::vector<int> total = page.Positions(Bar::ProgressBarTotal);
    auto at = total.begin();
    for (int end : {1000, 9000, 9100, 10000}) {
        at = std::find(at, total.end(), end);
        ASSERT_NE(at, total.end()) << end;
    }

    const int parts = std::stoi(page.Text(TPageEdit::EditFoldingPartCount));
    EXPECT_GT(parts, 0);
    EXPECT_EQ(page.Text(TPageEdit::EditCurveFittingPartCount), std::to_string(parts));
    EXPECT_EQ(page.Last(Bar::ProgressBarCurveFitting), (BarState{0, parts, parts}));
    EXPECT_EQ(page.Last(Bar::ProgressBarMerging), (BarState{0, parts, parts}));
    EXPECT_EQ(page.Text(TPageEdit::EditSequenceLength), std::to_string(sequence.size()));
    EXPECT_EQ(page.Lines(TPageMemo::MemoMergeResult).size(), sequence.size());
    EXPECT_EQ(page.Lines(TPageMemo::MemoTargetSequence).size(), 1u);
    EXPECT_GT(std::stoi(page.Text(TPageEdit::EditTargetScore)), 0);
}

using rundigest::FileBytes;
using rundigest::Fnv1a;
using rundigest::PageLog;

TEST(AcoDemo, SeededRunsKeepTheirResultsAndEqualThePlainForm) {
    // Both searches on the demo target without curve fitting, so that
    // "result.ccc" holds the folded chain: with the lookup fitness and with
    // the plain form the same file and page, and both as the pair-by-pair
    // predictor wrote them (as digests).
    testsupport::TempDir dir;
    const std::string sequence = ShortDemoRun(dir);
    testsupport::WorkingDirectory cwd(dir.Path());
    struct Case {
        int algorithm;
        std::uint64_t result, page;
    };
    for (const Case& c : {Case{0, 0xe7872d2f62616a04ull, 0xacef44279c02974eull},
                          Case{1, 0xbd4ac45340322b53ull, 0x8fab677e5cb05f9cull}}) {
        std::string results[2], pages[2];
        for (int plain = 0; plain < 2; ++plain) {
            platform::SetRandomClock([] { return std::time_t(1700000000); });
            ACOControlTexts controls;
            controls.FoldAlgorithmIndex = c.algorithm;
            controls.CurveFittingChecked = false;
            controls.FoldGenerations = "5";
            controls.GAPopulations = "20";
            ACOAlgorithm aco(controls);
            aco.Parameters.PlainFitness = plain == 1;
            aco.Sequence = sequence;
            PageLog page;
            aco.Predict(page);
            platform::SetRandomClock({});
            results[plain] = FileBytes("result.ccc");
            pages[plain] = page.Text;
        }
        EXPECT_EQ(results[0], results[1]) << c.algorithm;
        EXPECT_EQ(pages[0], pages[1]) << c.algorithm;
        EXPECT_EQ(Fnv1a(results[0]), c.result) << c.algorithm;
        EXPECT_EQ(Fnv1a(pages[0]), c.page) << c.algorithm;
    }
}
