#include "engine/Acosequence.h"
#include "engine/Alignment.h"

#include <gtest/gtest.h>

#include <map>

using Velmora::TAlignment;

namespace {

const std::string Target = "ABCDEFGHIJKLMNOPQRST";

// A gap-free alignment of `length` columns, all '|' but the given ones.
std::string MatchLine(int length, const std::map<int, char>& columns) {
    std::string line(length, '|');
    for (auto [pos, c] : columns) line[pos] = c;
    return line;
}

struct Part {
    int first, last;  // positions in the target, both included
    bool operator==(const Part& o) const { return first == o.first && last == o.last; }
};

std::vector<Part> PartsOf(const TAlignment& a) {
    std::vector<Part> parts;
    EXPECT_EQ(a.PartCount, static_cast<int>(a.PartSequences.size()));
    EXPECT_EQ(a.PartCount, static_cast<int>(a.PartStarts.size()));
    for (int k = 0; k < a.PartCount; ++k) {
        const int start = a.PartStarts[k];
        const int length = static_cast<int>(a.PartSequences[k].size());
        EXPECT_EQ(a.PartSequences[k], Target.substr(start, length));
        parts.push_back({start, start + length - 1});
    }
    return parts;
}

class Recorder : public Velmora::TDivideObserver {
public:
    void PartMade(int count, const std::string& part) override {
        events.push_back("made " + std::to_string(count) + " " + part);
    }
    void LastPartExtended(const std::string& part) override { events.push_back("extended " + part); }
    void NoPartMade(const std::string& first) override { events.push_back("none '" + first + "'"); }
    std::vector<std::string> events;
};

}  // namespace

TEST(Divide, WorkedCases) {
    struct Case {
        const char* name;
        int length;
        std::map<int, char> columns;
        int minimum;
        std::vector<Part> parts;
    };
    const std::vector<Case> cases = {
        {"closes after four columns", 20, {{4, '-'}, {5, ':'}, {6, '-'}, {7, '~'}}, 4, {{3, 8}}},
        {"too short to close, runs to the end", 20, {{4, '-'}, {5, ':'}, {6, '~'}}, 4, {{3, 19}}},
        {"no column after a close one before the end", 9, {{4, '-'}, {5, '~'}, {6, '-'}, {7, '~'}}, 4, {{3, 7}}},
        {"opens at the first column, never closes", 20, {{0, '-'}}, 4, {{0, 19}}},
        {"opens at the first column, minimum 0", 20, {{0, '-'}}, 0, {{0, 19}}},
        {"opens at the first column, minimum 10", 20, {{0, '-'}}, 10, {{0, 19}}},
        {"opens at the first column and closes", 20, {{0, '-'}, {5, '~'}}, 4, {{0, 6}}},
        {"short run at the end extends the last part", 20,
         {{4, '-'}, {5, ':'}, {6, '-'}, {7, '~'}, {18, '-'}, {19, '~'}}, 4, {{3, 19}}},
        {"short run at the end and no part", 20, {{18, '-'}, {19, '~'}}, 4, {{0, 19}}},
        {"run at the end long enough with the column before", 20, {{17, '-'}}, 4, {{16, 19}}},
        {"parts that share a residue", 20, {{4, '-'}, {5, '~'}, {7, '-'}, {8, '~'}}, 2, {{3, 6}, {6, 9}}},
        {"weak columns without a template gap", 20, {{3, '~'}, {9, '~'}}, 4, {}},
        {"all strong", 20, {}, 4, {}},
    };
    for (const Case& c : cases) {
        TAlignment a;
        const std::string target = Target.substr(0, c.length);
        a.Divide(target, target, MatchLine(c.length, c.columns), c.minimum);
        EXPECT_EQ(PartsOf(a), c.parts) << c.name;
    }
}

TEST(Divide, ColumnsWithoutATargetResidueDoNotCount) {
    // The same first case with gap columns of the target row in front and inside.
    std::string query = "--ABCD-EFGHIJKLMNOPQRST";
    std::string templ = "xxABCDxEFGHIJKLMNOPQRST";
    std::string match = "--||||--:-~||||||||||||";
    TAlignment a;
    a.Divide(query, templ, match, 4);
    EXPECT_EQ(PartsOf(a), (std::vector<Part>{{3, 8}}));
}

TEST(Divide, SecondCallReplacesTheFirst) {
    TAlignment a;
    a.Divide(Target, Target, MatchLine(20, {{4, '-'}, {5, '~'}, {7, '-'}, {8, '~'}}), 2);
    ASSERT_EQ(a.PartCount, 2);
    a.Divide(Target, Target, MatchLine(20, {}), 2);
    EXPECT_EQ(a.PartCount, 0);
    EXPECT_TRUE(a.PartSequences.empty());
    a.Divide("", "", "", 4);
    EXPECT_EQ(a.PartCount, 0);
}

TEST(Divide, ObserverHearsEveryPartAsItIsMade) {
    struct Case {
        std::string match;
        int minimum;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {MatchLine(20, {{4, '-'}, {5, '~'}, {7, '-'}, {8, '~'}}), 2, {"made 1 DEFG", "made 2 GHIJ"}},
        {MatchLine(20, {{4, '-'}, {5, ':'}, {6, '-'}, {7, '~'}, {18, '-'}, {19, '~'}}), 4,
         {"made 1 DEFGHI", "extended DEFGHIJKLMNOPQRST"}},
        {MatchLine(20, {{18, '-'}, {19, '~'}}), 4, {"none '|'", "made 1 ABCDEFGHIJKLMNOPQRST"}},
        {MatchLine(20, {{0, '-'}}), 4, {"none '-'", "made 1 ABCDEFGHIJKLMNOPQRST"}},
        {MatchLine(20, {{3, '~'}}), 4, {"none '|'"}},
        {"", 4, {"none ''"}},
    };
    for (const Case& c : cases) {
        ACOSequenceState state;
        Recorder recorder;
        const std::string target = Target.substr(0, c.match.size());
        Divide(state, target, target, c.match, c.minimum, &recorder);
        EXPECT_EQ(recorder.events, c.events) << c.match;
        EXPECT_EQ(state.ACOPartCount(), static_cast<int>(state.ACOPartSequences().size()));
    }
}
