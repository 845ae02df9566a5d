#include "engine/Acoprotein.h"
#include "engine/CccFile.h"
#include "engine/Protein.h"
#include "engine/Runinput.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using testsupport::TempDir;

namespace {

void ExpectPositions(const TProtein& p, const std::vector<std::array<float, 3>>& expected) {
    ASSERT_EQ(p.GetLocationCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const TLocation* l = p.GetLocation(static_cast<int>(i));
        EXPECT_EQ(l->x, expected[i][0]) << i;
        EXPECT_EQ(l->y, expected[i][1]) << i;
        EXPECT_EQ(l->z, expected[i][2]) << i;
    }
}

}  // namespace

TEST(Protein, WhiteSpaceOfAnyKindSeparatesItems) {
    const char* layouts[] = {
        "ACD\n\n1 2 3\n4 5 6\n7 8 9\n",
        "ACD 1 2 3 4 5 6 7 8 9",
        "ACD\t1\t2\t3\t4\t5\t6\t7\t8\t9",
        "ACD\r\n\r\n1 2 3\r\n4 5 6\r\n7 8 9\r\n",
        "ACD\n\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n",  // numbers beyond three per letter are not read
    };
    TempDir dir;
    for (const char* text : layouts) {
        dir.Write("p.ccc", text);
        TProtein p(dir.File("p.ccc"));
        EXPECT_EQ(p.GetSequence(), "ACD");
        ExpectPositions(p, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    }
}

TEST(Protein, ConvertedEntryFieldsThatTouchReadAsSeparateNumbers) {
    TempDir dir;
    dir.Write("p.ccc", "GA\n\n\n  -4.872  -1.750  -6.495  \n 123.456-123.456  -6.495  \n");
    TProtein p(dir.File("p.ccc"));
    ExpectPositions(p, {{-4.872f, -1.750f, -6.495f}, {123.456f, -123.456f, -6.495f}});
}

TEST(Protein, FirstWordIsTheSequenceAsWritten) {
    TempDir dir;
    dir.Write("p.ccc", "12x 1 2 3 4 5 6 7 8 9");
    TProtein p(dir.File("p.ccc"));
    EXPECT_EQ(p.GetSequence(), "12x");
    EXPECT_EQ(p.GetLocationCount(), 3);
}

TEST(Protein, ShortFileLeavesMissingCoordinatesZero) {
    TempDir dir;
    dir.Write("short.ccc", "ACD 1 2 3 4");
    dir.Write("bad.ccc", "ACD 1 2 3 x 5 6 7 8 9");
    TProtein shortOne(dir.File("short.ccc"));
    ExpectPositions(shortOne, {{1, 2, 3}, {4, 0, 0}, {0, 0, 0}});
    TProtein bad(dir.File("bad.ccc"));
    ExpectPositions(bad, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}});
}

TEST(Protein, EmptyAndMissingFiles) {
    TempDir dir;
    dir.Write("empty.ccc", " \n\t\n");
    TProtein empty(dir.File("empty.ccc"));
    EXPECT_EQ(empty.GetSequence(), "");
    EXPECT_EQ(empty.GetLocationCount(), 0);

    // Loading a file without any word into a protein that holds a chain empties it.
    dir.Write("p.ccc", "AC 1 2 3 4 5 6");
    TProtein p(dir.File("p.ccc"));
    EXPECT_TRUE(p.LoadFromFile(dir.File("empty.ccc")));
    EXPECT_EQ(p.GetSequence(), "");
    EXPECT_EQ(p.GetLocationCount(), 0);

    TProtein q(dir.File("p.ccc"));
    EXPECT_FALSE(q.LoadFromFile(dir.File("missing.ccc")));
    EXPECT_EQ(q.GetSequence(), "AC");
    EXPECT_EQ(q.GetLocationCount(), 2);
}

TEST(Protein, BuildingAChainByHand) {
    TProtein p;
    EXPECT_EQ(p.AddLocation(new TLocation{1, 2, 3}), 0);
    EXPECT_EQ(p.AddLocation(new TLocation{4, 5, 6}), 1);
    EXPECT_EQ(p.GetLocation(-1), nullptr);
    EXPECT_EQ(p.GetLocation(2), nullptr);
    EXPECT_EQ(p.GetLocation(1)->y, 5.0f);
    p.SetSequence("xX");
    p.Clear();
    EXPECT_EQ(p.GetSequence(), "xX");
    EXPECT_EQ(p.GetLocationCount(), 0);
}

TEST(AcoProtein, ReadsDoublesAndCopiesSharePositions) {
    TempDir dir;
    dir.Write("p.ccc", "AC\n\n0.1 0.2 0.3\n1.000000000001 2 3\n");
    auto original = std::make_unique<ACOTProtein>(dir.File("p.ccc"));
    EXPECT_EQ(original->GetLocation(0)->x, 0.1);
    EXPECT_EQ(original->GetLocation(1)->x, 1.000000000001);

    ACOTLocation* shared = original->GetLocation(1);
    {
        ACOTProtein copy = *original;
        EXPECT_EQ(copy.GetLocation(1), shared);
    }
    EXPECT_EQ(original->GetLocation(1)->y, 2.0);  // the copy's end freed nothing

    ACOTProtein survivor = *original;
    original.reset();
    EXPECT_EQ(survivor.GetLocation(1)->z, 3.0);  // the last holder keeps them
    survivor.Clear();
    EXPECT_EQ(survivor.GetSequence(), "AC");
    EXPECT_EQ(survivor.GetLocation(0), nullptr);
}

// A structure is read as far as it needs: a chain longer than the readers
// take is refused, naming the file, before it is held; what follows the last
// coordinate, however much, is not read at all.
TEST(Protein, AChainLongerThanTheReadersTakeIsRefusedUnread) {
    TempDir dir;
    const std::string longest(Velmora::LongestStructure, 'A');
    dir.Write("longest.ccc", longest + "\n");
    dir.Write("longer.ccc", longest + "A\n");
    dir.Write("tail.ccc", "AC\n1 2 3 4 5 6\n" + std::string(8 << 20, 'x'));
    TProtein p("");
    ASSERT_TRUE(p.LoadFromFile(dir.File("longest.ccc")));
    EXPECT_EQ(p.GetLocationCount(), static_cast<int>(Velmora::LongestStructure));
    try {
        TProtein q(dir.File("longer.ccc"));
        ADD_FAILURE() << "accepted";
    } catch (const Velmora::ERunInputError& e) {
        EXPECT_NE(std::string(e.what()).find("longer.ccc"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("at most 100000 residues"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(p.LoadFromFile(dir.File("tail.ccc")));
    ExpectPositions(p, {{1, 2, 3}, {4, 5, 6}});
    EXPECT_FALSE(p.LoadFromFile("/dev/zero"));
}
