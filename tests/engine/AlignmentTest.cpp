#include "engine/Acosequence.h"
#include "engine/Alignment.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

using testsupport::TempDir;
using Velmora::TAlignment;

namespace {

struct Aligned {
    int score;
    std::string query, target, match;
};

Aligned Align(const TAlignment& a, const std::string& q, const std::string& t) {
    Aligned r;
    r.score = a.GlobalAlign(q, t, &r.query, &r.target, &r.match);
    return r;
}

std::string Blosum62() { return testsupport::ShippedWorkdir() + "/ScoreMatrix/Blosum-62.txt"; }
std::string Pam250() { return testsupport::ShippedWorkdir() + "/ScoreMatrix/PAM-250.txt"; }

// Best score over every global alignment, by trying them all.
int BruteForceBest(const TAlignment& a, const std::string& q, const std::string& t) {
    std::function<int(size_t, size_t)> best = [&](size_t i, size_t j) -> int {
        if (i == q.size() && j == t.size()) return 0;
        int result = INT_MIN;
        if (i < q.size() && j < t.size()) result = std::max(result, a.PairScore(q[i], t[j]) + best(i + 1, j + 1));
        if (i < q.size()) result = std::max(result, a.GapPenalty + best(i + 1, j));
        if (j < t.size()) result = std::max(result, a.GapPenalty + best(i, j + 1));
        return result;
    };
    return best(0, 0);
}

std::string WithoutGaps(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
    return s;
}

}  // namespace

TEST(Alignment, EmptySequences) {
    TAlignment a;
    Aligned both = Align(a, "", "");
    EXPECT_EQ(both.score, 0);
    EXPECT_EQ(both.query + both.target + both.match, "");
    Aligned noQuery = Align(a, "", "ACD");
    EXPECT_EQ(noQuery.score, -18);
    EXPECT_EQ(noQuery.query, "---");
    EXPECT_EQ(noQuery.target, "ACD");
    EXPECT_EQ(noQuery.match, "---");
    Aligned noTarget = Align(a, "ACDE", "");
    EXPECT_EQ(noTarget.score, -24);
    EXPECT_EQ(noTarget.query, "ACDE");
    EXPECT_EQ(noTarget.target, "----");
}

TEST(Alignment, WithoutAMatrixEveryPairScoresZero) {
    TAlignment a;
    Aligned same = Align(a, "ACDW", "ACDW");
    EXPECT_EQ(same.score, 0);
    EXPECT_EQ(same.match, "||||");
    Aligned mismatch = Align(a, "ACD", "AWD");
    EXPECT_EQ(mismatch.match, "|:|");
}

TEST(Alignment, TieRules) {
    // Diagonal and gap give the same score: the diagonal step is taken.
    TAlignment a;
    Aligned r = Align(a, "AB", "A");
    EXPECT_EQ(r.score, -6);
    EXPECT_EQ(r.query, "AB");
    EXPECT_EQ(r.target, "-A");
    EXPECT_EQ(r.match, "-:");

    // Only the two gap steps tie: the query letter goes against a gap.
    TempDir dir;
    std::string harsh;
    for (int i = 0; i < TAlignment::MatrixEntries; ++i) harsh += "-20 ";
    dir.Write("harsh.txt", harsh);
    TAlignment h;
    ASSERT_TRUE(h.LoadScoreMatrix(dir.File("harsh.txt")));
    Aligned g = Align(h, "A", "C");
    EXPECT_EQ(g.score, -12);
    EXPECT_EQ(g.query, "-A");
    EXPECT_EQ(g.target, "C-");
    EXPECT_EQ(g.match, "--");
}

TEST(Alignment, MatchLineMarksAndCase) {
    TAlignment a;
    ASSERT_TRUE(a.LoadScoreMatrix(Blosum62()));
    // W/W 11 identical; C/A 0; w/W 11 but not the same character; G/C -3.
    Aligned r = Align(a, "WCwG", "WAWC");
    EXPECT_EQ(r.score, 11 + 0 + 11 - 3);
    EXPECT_EQ(r.query, "WCwG");
    EXPECT_EQ(r.target, "WAWC");
    EXPECT_EQ(r.match, "|::~");
}

TEST(Alignment, LettersWithoutAMatrixRowScoreZero) {
    TAlignment a;
    ASSERT_TRUE(a.LoadScoreMatrix(Blosum62()));
    for (char c : std::string("BJOUXZbx*-\n")) {
        EXPECT_EQ(a.PairScore(c, 'W'), 0) << c;
        EXPECT_EQ(a.PairScore('W', c), 0) << c;
    }
    Aligned r = Align(a, "AXA", "AXA");
    EXPECT_EQ(r.score, 8);
    EXPECT_EQ(r.match, "|||");
    Aligned s = Align(a, "AXA", "AWA");
    EXPECT_EQ(s.match, "|:|");
}

TEST(Alignment, ScoreIsTheBestOfAllAlignmentsAndRowsRebuildTheSequences) {
    TAlignment a;
    ASSERT_TRUE(a.LoadScoreMatrix(Pam250()));
    const std::pair<std::string, std::string> cases[] = {
        {"HEAGAW", "PAWHE"}, {"WCWC", "CWCW"}, {"GGG", "W"},   {"PAWHEAE", "HEAGAWG"},
        {"KKK", "DDDDD"},    {"AXW", "WA"},    {"C", "CCCCC"}, {"MKVLA", "MKVLA"},
    };
    for (const auto& [q, t] : cases) {
        Aligned r = Align(a, q, t);
        EXPECT_EQ(r.score, BruteForceBest(a, q, t)) << q << " / " << t;
        EXPECT_EQ(WithoutGaps(r.query), q);
        EXPECT_EQ(WithoutGaps(r.target), t);
        ASSERT_EQ(r.query.size(), r.target.size());
        ASSERT_EQ(r.match.size(), r.query.size());
        int rescored = 0;
        for (size_t k = 0; k < r.query.size(); ++k) {
            const bool gap = r.query[k] == '-' || r.target[k] == '-';
            rescored += gap ? a.GapPenalty : a.PairScore(r.query[k], r.target[k]);
            if (gap) {
                EXPECT_EQ(r.match[k], '-');
            }
        }
        EXPECT_EQ(rescored, r.score) << q << " / " << t;
    }
}

TEST(Alignment, ResidueIndex) {
    TAlignment a;
    EXPECT_EQ(a.ResidueIndex('y'), 19);
    EXPECT_EQ(a.ResidueIndex('Y'), 19);
    EXPECT_EQ(a.ResidueIndex('A'), 0);
    EXPECT_EQ(a.ResidueIndex('K'), 8);
    for (char c : std::string("BX-*Jou"))
        EXPECT_EQ(a.ResidueIndex(c), -1) << c;
}

TEST(ScoreMatrix, ShippedMatricesHoldThePublishedValues) {
    struct Case {
        char p, t;
        int blosum, pam;
    };
    const Case cases[] = {
        {'W', 'W', 11, 17}, {'C', 'C', 9, 12}, {'A', 'A', 4, 2}, {'W', 'C', -2, -8},
        {'L', 'I', 2, 2},   {'Y', 'F', 3, 7},  {'D', 'E', 2, 3}, {'G', 'W', -2, -7},
    };
    TAlignment blosum, pam;
    ASSERT_TRUE(blosum.LoadScoreMatrix(Blosum62()));
    ASSERT_TRUE(pam.LoadScoreMatrix(Pam250()));
    for (const Case& c : cases) {
        EXPECT_EQ(blosum.PairScore(c.p, c.t), c.blosum) << c.p << c.t;
        EXPECT_EQ(blosum.PairScore(c.t, c.p), c.blosum) << c.p << c.t;
        EXPECT_EQ(pam.PairScore(c.p, c.t), c.pam) << c.p << c.t;
    }
}

TEST(ScoreMatrix, LayoutDoesNotMatterAndShortFilesSaySo) {
    TempDir dir;
    std::string oneLine, triangle;
    int value = 0;
    for (int r = 0; r < 20; ++r) {
        for (int k = 0; k <= r; ++k) {
            oneLine += std::to_string(value % 13 - 6) + " ";
            triangle += std::to_string(value % 13 - 6) + (k == r ? "\n" : "  ");
            ++value;
        }
    }
    dir.Write("line.txt", oneLine + " 99 99 99");
    dir.Write("triangle.txt", triangle);
    TAlignment a, b;
    EXPECT_TRUE(a.LoadScoreMatrix(dir.File("line.txt")));
    EXPECT_TRUE(b.LoadScoreMatrix(dir.File("triangle.txt")));
    for (int r = 0; r < 20; ++r)
        for (int k = 0; k <= r; ++k) EXPECT_EQ(a.ScoreTable[r][k], b.ScoreTable[r][k]);
    EXPECT_EQ(a.ScoreTable[19][19], (209 % 13) - 6);

    // A short file: what it holds is read, the rest is 0, and the load says it was short.
    dir.Write("short.txt", "4\n0 9\n-2 -3 6\n");
    TAlignment c;
    EXPECT_FALSE(c.LoadScoreMatrix(dir.File("short.txt")));
    EXPECT_TRUE(c.ScoreTableLoaded);
    EXPECT_EQ(c.ScoreTable[2][2], 6);
    EXPECT_EQ(c.ScoreTable[19][19], 0);
    EXPECT_FALSE(c.LoadScoreMatrix(dir.File("missing.txt")));
    EXPECT_TRUE(c.ScoreTableLoaded);
    EXPECT_EQ(c.ScoreTable[2][2], 0);
}

// Scores that could leave the 32-bit sums of the longest alignment a run takes
// are refused at load, naming the file and the entry; the largest allowed
// ones align the longest sequences without wrapping.
TEST(ScoreMatrix, ScoresThatCouldOverflowAreRefusedAtLoad) {
    TempDir dir;
    const int max = TAlignment::MaxScore;
    ASSERT_GE(max, 1000);
    const struct {
        int entry;  // 0-based number in the file
        long long value;
        const char* refused;  // the text after the file's name, or nullptr
    } cases[] = {
        {0, 2000000000, " for A/A (number 1 of 210); a score must lie between "},
        {1, max + 1LL, " for C/A (number 2 of 210)"},
        {208, -max - 1LL, " for Y/W (number 209 of 210)"},
        {0, max, nullptr},
        {208, -max, nullptr},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int i = 0; i < TAlignment::MatrixEntries; ++i) text += (i == c.entry ? std::to_string(c.value) : "1") + " ";
        dir.Write("m.txt", text);
        TAlignment a;
        const bool loaded = a.LoadScoreMatrix(dir.File("m.txt"));
        EXPECT_EQ(loaded, c.refused == nullptr) << c.value;
        if (c.refused) {
            const std::string& error = a.ScoreMatrixError();
            EXPECT_EQ(error.rfind("The score matrix \"" + dir.File("m.txt") + "\" holds " + std::to_string(c.value), 0),
                      0u) << error;
            EXPECT_NE(error.find(c.refused), std::string::npos) << error;
            EXPECT_EQ(a.PairScore('C', 'A') + a.PairScore('A', 'A') + a.PairScore('Y', 'W'), 2);  // the refused one is 0
        } else {
            EXPECT_EQ(a.ScoreMatrixError(), "");
        }
    }

    // The largest score along the longest alignment (query and target together
    // 5000 residues) stays a correct sum.
    std::string text;
    for (int i = 0; i < TAlignment::MatrixEntries; ++i) text += std::to_string(i == 0 ? max : -max) + " ";
    dir.Write("extreme.txt", text);
    TAlignment a;
    ASSERT_TRUE(a.LoadScoreMatrix(dir.File("extreme.txt")));
    EXPECT_EQ(Align(a, std::string(2500, 'A'), std::string(2500, 'A')).score, 2500 * max);
    EXPECT_EQ(Align(a, std::string(2500, 'C'), std::string(2500, 'D')).score, 5000 * a.GapPenalty);
}

TEST(ScoreMatrix, SlicedLatticeLoadStartsFromACleanTable) {
    TempDir dir;
    ACOSequenceState state;
    state.Aligner.GapPenalty = -1;
    ASSERT_TRUE(LoadScoreMatrix(state, Blosum62()));
    EXPECT_EQ(state.Aligner.GapPenalty, -6);
    EXPECT_EQ(ResidueIndex(state, 'W'), 18);
    std::string q, t, m;
    EXPECT_EQ(GlobalAlign(state, "WW", "WW", &q, &t, &m), 22);
    EXPECT_FALSE(LoadScoreMatrix(state, dir.File("missing.txt")));
    EXPECT_TRUE(state.Aligner.ScoreTableLoaded);
    EXPECT_EQ(GlobalAlign(state, "WW", "WW", &q, &t, &m), 0);
}
