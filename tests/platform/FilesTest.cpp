#include "platform/Folder.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/TextScan.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using testsupport::TempDir;
using testsupport::WorkingDirectory;

TEST(Paths, SeparatorsAndCaseAreIgnored) {
    TempDir dir;
    dir.Write("Setting/color.txt", "x");
    dir.Write("blast/pdb.txt", "y");
    WorkingDirectory cwd(dir.Path());
    EXPECT_EQ(ResolvePath("setting\\color.txt"), "Setting/color.txt");
    EXPECT_EQ(ResolvePath("Setting\\COLOR.TXT"), "Setting/color.txt");
    EXPECT_EQ(ResolvePath(".//blast//pdb.txt"), "./blast/pdb.txt");
    EXPECT_EQ(ResolvePath(".\\BLAST\\pdb.txt"), "./blast/pdb.txt");
    // A file about to be created keeps its spelling inside the folder that exists.
    EXPECT_EQ(ResolvePath("setting\\New.txt"), "Setting/New.txt");
    EXPECT_EQ(ResolvePath("Missing\\Sub\\f.txt"), "Missing/Sub/f.txt");
    EXPECT_TRUE(FileExists("SETTING/color.txt"));
    EXPECT_TRUE(FolderExists("setting"));
    EXPECT_FALSE(FileExists("setting"));
}

TEST(Paths, AbsoluteNamesStayAbsolute) {
    TempDir dir;
    dir.Write("Data/a.ccc", "A 1 2 3");
    std::string upper = dir.Path() + "/DATA/A.CCC";
    EXPECT_EQ(ResolvePath(upper), dir.Path() + "/Data/a.ccc");
}

TEST(TextFile, LineEndsReadAlike) {
    TempDir dir;
    dir.Write("lf.txt", "one\ntwo\n\nfour");
    dir.Write("crlf.txt", "one\r\ntwo\r\n\r\nfour\r\n");
    std::vector<std::string> lf, crlf;
    ASSERT_TRUE(ReadLines(dir.File("lf.txt"), lf));
    ASSERT_TRUE(ReadLines(dir.File("crlf.txt"), crlf));
    EXPECT_EQ(lf, (std::vector<std::string>{"one", "two", "", "four"}));
    EXPECT_EQ(crlf, lf);
    EXPECT_FALSE(ReadLines(dir.File("missing.txt"), lf));
}

TEST(TextFile, ReplacingSaveLeavesNoTailAndNoTemporaryFile) {
    TempDir dir;
    dir.Write("opts.txt", "1\n2\n3\n4\n");
    ASSERT_TRUE(WriteLinesAtomic(dir.File("OPTS.txt"), {"a", "b"}));
    EXPECT_EQ(dir.Read("opts.txt"), "a\nb\n");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A replacing save must not get past a file's write protection by renaming
// over it: a file without write bits stays as it was, for root too.
TEST(TextFile, ASaveOverAWriteProtectedFileFailsAndLeavesIt) {
    struct Case {
        std::filesystem::perms mode;
        bool saved;
    };
    using P = std::filesystem::perms;
    const Case cases[] = {
        {P::owner_read | P::group_read | P::others_read, false},
        {P::owner_read, false},
        {P::owner_read | P::owner_write | P::group_read, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("opts.txt", "old\n");
        std::filesystem::permissions(dir.File("opts.txt"), c.mode);
        EXPECT_EQ(WriteTextFileAtomic(dir.File("opts.txt"), "new\n"), c.saved) << static_cast<int>(c.mode);
        EXPECT_EQ(dir.Read("opts.txt"), c.saved ? "new\n" : "old\n");
        EXPECT_EQ(std::filesystem::status(dir.File("opts.txt")).permissions(), c.mode);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(TextFile, FailedSaveSaysSo) {
    TempDir dir;
    EXPECT_FALSE(WriteTextFileAtomic(dir.File("NoFolder/opts.txt"), "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("NoFolder")));
}

TEST(Folder, ListsMatchingEntriesSortedWithoutRegardToCase) {
    TempDir dir;
    dir.Write("b.ccc", "");
    dir.Write("A.CCC", "");
    dir.Write("c.txt", "");
    dir.Write("a2.ccc", "");
    dir.MakeFolder("sub.ccc");
    EXPECT_EQ(ListEntries(dir.Path(), ".ccc"), (std::vector<std::string>{"A.CCC", "a2.ccc", "b.ccc", "sub.ccc"}));
    EXPECT_TRUE(ListEntries(dir.File("nowhere"), ".ccc").empty());
}

TEST(TokenReader, NumbersEndWhereTheyCannotContinue) {
    TokenReader in("  ACD\n1.5-2.25 3e1\t-4 x 5");
    std::string word;
    double a = 0, b = 0, c = 0;
    int d = 0;
    ASSERT_TRUE(in.ReadWord(word));
    EXPECT_EQ(word, "ACD");
    ASSERT_TRUE(in.ReadDouble(a));
    ASSERT_TRUE(in.ReadDouble(b));
    ASSERT_TRUE(in.ReadDouble(c));
    ASSERT_TRUE(in.ReadInt(d));
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, -2.25);
    EXPECT_EQ(c, 30.0);
    EXPECT_EQ(d, -4);
    // A token that is no number stops the reader for good.
    EXPECT_FALSE(in.ReadDouble(a));
    EXPECT_FALSE(in.ReadInt(d));
    EXPECT_TRUE(in.Failed());
}
