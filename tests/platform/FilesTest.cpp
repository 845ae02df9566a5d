#include "platform/Folder.h"
#include "platform/Optionlines.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/TextScan.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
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

// Only regular files are read: a folder, a FIFO without a writer (which would
// block) and an endless device are refused at once, by every reader.
TEST(TextFile, WhatIsNotARegularFileDoesNotOpen) {
    TempDir dir;
    dir.MakeFolder("folder.txt");
    ASSERT_EQ(mkfifo(dir.File("fifo.txt").c_str(), 0600), 0);
    for (const std::string& name : {dir.File("folder.txt"), dir.File("fifo.txt"), std::string("/dev/zero")}) {
        std::string content;
        std::vector<std::string> lines;
        EXPECT_FALSE(ReadTextFile(name, content)) << name;
        EXPECT_FALSE(ReadLines(name, lines)) << name;
        EXPECT_EQ(OpenFile(name, "rb"), nullptr) << name;
        TOptionLines options;
        EXPECT_FALSE(options.Load(name)) << name;
    }
}

// Readers take what their format needs: a whole-file read refuses a file
// beyond its limit before reading it; option files give their first lines
// only, and nothing from a line that is too long on.
TEST(TextFile, ReadersTakeOnlyWhatTheirFormatNeeds) {
    TempDir dir;
    dir.Write("big.txt", std::string(1001, 'x'));
    std::string content = "before";
    EXPECT_THROW(ReadTextFile(dir.File("big.txt"), content, 1000), ETextFileTooLarge);
    EXPECT_EQ(content, "before");
    EXPECT_TRUE(ReadTextFile(dir.File("big.txt"), content, 1001));

    std::string many;
    for (int i = 1; i <= 5000; ++i) many += std::to_string(i) + "\r\n";
    dir.Write("many.txt", many);
    TOptionLines options;
    ASSERT_TRUE(options.Load(dir.File("many.txt")));
    EXPECT_EQ(options.Line(40), "40");
    EXPECT_TRUE(options.Readable(static_cast<int>(TOptionLines::MostLines)));
    EXPECT_FALSE(options.Readable(static_cast<int>(TOptionLines::MostLines) + 1));

    dir.Write("long.txt", "1\n" + std::string(511, 'a') + "\r\n" + std::string(3 << 20, 'b') + "\n4\n");
    ASSERT_TRUE(options.Load(dir.File("long.txt")));
    EXPECT_EQ(options.Line(2), std::string(511, 'a'));
    EXPECT_FALSE(options.Readable(3));
    EXPECT_FALSE(options.Readable(4));
}

// Read from a file, items are whole across the reader's blocks, and one
// longer than the reader takes fails the read without being held.
TEST(TokenReader, FromAFileItemsSpanBlocksAndTooLongOnesFail) {
    TempDir dir;
    std::string text = std::string(65530, ' ') + "ABCDEFGHIJ -1.5e1 42";
    dir.Write("t.txt", text + " " + std::string(100, '7') + " 8");
    std::FILE* f = OpenFile(dir.File("t.txt"), "rb");
    ASSERT_NE(f, nullptr);
    TokenReader in(f, 50);
    std::string word;
    double d = 0;
    int i = 0;
    EXPECT_TRUE(in.ReadWord(word));
    EXPECT_EQ(word, "ABCDEFGHIJ");
    EXPECT_TRUE(in.ReadDouble(d));
    EXPECT_EQ(d, -15.0);
    EXPECT_TRUE(in.ReadInt(i));
    EXPECT_EQ(i, 42);
    EXPECT_FALSE(in.TooLong());
    EXPECT_FALSE(in.ReadInt(i));
    EXPECT_TRUE(in.TooLong());
    EXPECT_FALSE(in.ReadInt(i));
    std::fclose(f);
}
