// The whole sliced-lattice predictor on the shipped demo target and template
// database, in a copy of the shipped working directory.
#include "AcoTestSupport.h"

#include "engine/Aco.h"
#include "engine/Acoprotein.h"
#include "platform/Random.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

using acotest::BarState;
using acotest::RecordingPage;

TEST(AcoDemo, SeededRunOfTheWholePredictorWritesTheResult) {
    testsupport::TempDir dir;
    testsupport::CopyShippedWorkdir(dir.Path());
    std::vector<std::string> setting = acotest::DefaultSettingLines();
    setting[27] = "5";   // ACO Generation
    setting[29] = "20";  // ACO Population
    dir.Write("Setting/ACOSetting.txt", acotest::JoinLines(setting));
    std::string sequence;
    std::ifstream(dir.File("Demo/input.txt")) >> sequence;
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
