#include "AcoTestSupport.h"

#include "engine/Runpage.h"

#include <gtest/gtest.h>

using acotest::BarState;
using acotest::RecordingPage;

TEST(PageWriter, BarsClampAsTheFrameworkDoes) {
    RecordingPage page;
    TRunPageWriter w(page);
    const TPageBar bar = TPageBar::ProgressBarFolding;
    w.ResetBar(bar, 5, 0, 0);
    w.AddPosition(bar, 3);
    w.AddPosition(bar, 3);  // beyond Max: reads back as 5
    EXPECT_EQ(w.Position(bar), 5);
    w.AddPosition(bar, -2);  // from what it reads back, not from 8
    EXPECT_EQ(w.Position(bar), 3);
    w.SetPosition(bar, -4);
    EXPECT_EQ(w.Position(bar), 0);
    w.SetPosition(bar, 4);
    w.ResetBar(bar, 2, 0, 9);  // a smaller range pulls the position in
    EXPECT_EQ(w.Position(bar), 2);
    EXPECT_EQ(page.Positions(bar), (std::vector<int>{0, 3, 5, 3, 0, 4, 2}));
    EXPECT_EQ(page.Last(bar), (BarState{0, 2, 2}));
}

TEST(PageWriter, ThePageHearsOnlyOfChanges) {
    RecordingPage page;
    TRunPageWriter w(page);
    const TPageBar bar = TPageBar::ProgressBarTotal;
    w.ResetBar(bar, 100, 0, 0);  // the first state is always shown
    w.AddPosition(bar, 0);
    w.SetPosition(bar, 0);
    w.SetPosition(bar, 7);
    w.SetPosition(bar, 7);
    EXPECT_EQ(page.Positions(bar), (std::vector<int>{0, 7}));
    EXPECT_TRUE(page.Positions(TPageBar::ProgressBarMerging).empty());
}

TEST(PageWriter, DivisionReportsReachThePartEditAndMemo) {
    RecordingPage page;
    TRunPageWriter w(page);
    ACOPartObserver observer(w);
    observer.PartMade(1, "ACDE");
    observer.PartMade(2, "KLM");
    observer.LastPartExtended("KLMNP");
    EXPECT_EQ(page.Texts[TPageEdit::EditFoldingPartCount], (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(page.Lines(TPageMemo::MemoPartSequence), (std::vector<std::string>{"ACDE", "KLM", "KLMNP"}));
    observer.NoPartMade("|");
    EXPECT_EQ(page.Text(TPageEdit::EditFoldingPartCount), "0");
    EXPECT_EQ(page.Lines(TPageMemo::MemoPartSequence).back(), "|");
}
