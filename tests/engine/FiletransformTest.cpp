#include "engine/Filetransform.h"
#include "engine/Protein.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

using testsupport::TempDir;

namespace {

// A PDB record with the given name, atom, residue and coordinates, 80 columns.
std::string Record(const std::string& name, const std::string& atom, const std::string& residue, double x, double y,
                   double z, char altLoc = ' ') {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%-6s%5d  %-3s%c%3s A%4d    %8.3f%8.3f%8.3f  1.00 10.00           C  ",
                  name.c_str(), 1, atom.c_str(), altLoc, residue.c_str(), 1, x, y, z);
    return buf;
}

std::string Entry(const std::vector<std::string>& records) {
    std::string text;
    for (const auto& r : records) text += r + "\n";
    return text;
}

const char* const RealEntry = "/usr/share/pymol/test/dat/3al1.pdb";

}  // namespace

TEST(Filetransform, RealEntryGivesTheCarbonylCarbonOfEveryResidue) {
    // 3AL1: an acetyl cap (HETATM before the first ATOM), twelve residues of
    // chain A, each carbonyl carbon with an ANISOU record of its own, then HETATM.
    TempDir dir;
    ASSERT_TRUE(ConvertSequence(RealEntry, dir.File("3al1.pdb.ccc")));
    ASSERT_TRUE(ConvertCoordinates(RealEntry, dir.File("3al1.pdb.ccc")));
    const std::string text = dir.Read("3al1.pdb.ccc");
    EXPECT_EQ(text.substr(0, 15), "ELLKKLLEELKG\n\n\n");
    EXPECT_EQ(text.substr(15, 27), "  -4.872  -1.750  -6.495  \n");
    TProtein p(dir.File("3al1.pdb.ccc"));
    ASSERT_EQ(p.GetLocationCount(), 12);
    const float expected[][3] = {{-4.872f, -1.750f, -6.495f}, {-6.347f, -1.418f, -8.978f},
                                 {-9.397f, -3.056f, -5.851f}, {-20.271f, -1.746f, -2.261f}};
    const int residues[] = {0, 1, 3, 11};
    for (int k = 0; k < 4; ++k) {
        const TLocation* l = p.GetLocation(residues[k]);
        EXPECT_EQ(l->x, expected[k][0]);
        EXPECT_EQ(l->y, expected[k][1]);
        EXPECT_EQ(l->z, expected[k][2]);
    }
}

TEST(Filetransform, StopsAtTheFirstHOrMRecordAndJoinsChains) {
    TempDir dir;
    dir.Write("e.pdb", Entry({
                           "HEADER    TEST",
                           "HELIX    1   1 ALA A    1  GLY A    2  1",
                           "MODEL        1",
                           Record("ATOM", "N", "ALA", 0, 0, 0),
                           Record("ATOM", "C", "ALA", 1, 2, 3),
                           Record("ATOM", "CA", "GLY", 9, 9, 9),
                           Record("ATOM", "C", "GLY", 4, 5, 6),
                           "TER",
                           Record("ATOM", "C", "TRP", 7, 8, 9),
                           Record("ATOM", "C", "ACE", 10, 11, 12),
                           Record("HETATM", "C", "ALA", 20, 20, 20),
                           Record("ATOM", "C", "ALA", 30, 30, 30),
                       }));
    ASSERT_TRUE(ConvertSequence(dir.File("e.pdb"), dir.File("out.ccc")));
    ASSERT_TRUE(ConvertCoordinates(dir.File("e.pdb"), dir.File("out.ccc")));
    TProtein p(dir.File("out.ccc"));
    EXPECT_EQ(p.GetSequence(), "AGWX");
    ASSERT_EQ(p.GetLocationCount(), 4);
    EXPECT_EQ(p.GetLocation(3)->z, 12.0f);
}

TEST(Filetransform, OnlyFirstModelAndBothAlternateLocations) {
    TempDir dir;
    dir.Write("e.pdb", Entry({
                           "MODEL        1",
                           Record("ATOM", "C", "SER", 1, 1, 1, 'A'),
                           Record("ATOM", "C", "SER", 2, 2, 2, 'B'),
                           "ENDMDL",
                           "MODEL        2",
                           Record("ATOM", "C", "SER", 3, 3, 3),
                       }));
    ASSERT_TRUE(ConvertSequence(dir.File("e.pdb"), dir.File("out.ccc")));
    ASSERT_TRUE(ConvertCoordinates(dir.File("e.pdb"), dir.File("out.ccc")));
    TProtein p(dir.File("out.ccc"));
    EXPECT_EQ(p.GetSequence(), "SS");
    EXPECT_EQ(p.GetLocation(1)->x, 2.0f);
}

TEST(Filetransform, LettersAndCoordinatesStayPaired) {
    // Unknown residue names, records of the same atom that are not ATOM records,
    // lines too short for the coordinates and very long lines: none may shift the pairing.
    TempDir dir;
    std::string anisou = "ANISOU    2  C   ALA A   1      497    527    727    -47    -78    -70       C  ";
    dir.Write("e.pdb", Entry({
                           Record("ATOM", "C", "ALA", 1, 1, 1),
                           anisou,
                           Record("ATOM", "C", "MSE", 5, 5, 5),
                           "ATOM      4  C   GLY A   2      12.000",
                           Record("ATOM", "C", "GLY", 2, 2, 2) + std::string(500, ' ') + "tail",
                           Record("ATOM", "C", "ala", 6, 6, 6),
                           Record("ATOM", "C", "CYS", 3, 3, 3),
                       }));
    ASSERT_TRUE(ConvertSequence(dir.File("e.pdb"), dir.File("out.ccc")));
    ASSERT_TRUE(ConvertCoordinates(dir.File("e.pdb"), dir.File("out.ccc")));
    TProtein p(dir.File("out.ccc"));
    EXPECT_EQ(p.GetSequence(), "AGC");
    ASSERT_EQ(p.GetLocationCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.GetLocation(i)->y, static_cast<float>(i + 1));
}

TEST(Filetransform, ConvertingAgainReplacesTheFile) {
    TempDir dir;
    dir.Write("one.pdb", Entry({Record("ATOM", "C", "ALA", 1, 1, 1), Record("ATOM", "C", "ALA", 2, 2, 2)}));
    dir.Write("two.pdb", Entry({Record("ATOM", "C", "LYS", 7, 7, 7)}));
    for (const char* entry : {"one.pdb", "two.pdb"}) {
        ASSERT_TRUE(ConvertSequence(dir.File(entry), dir.File("out.ccc")));
        ASSERT_TRUE(ConvertCoordinates(dir.File(entry), dir.File("out.ccc")));
    }
    EXPECT_EQ(dir.Read("out.ccc"), "K\n\n\n   7.000   7.000   7.000  \n");
}

TEST(Filetransform, FailuresAreReportedAndLeaveTheOutputAlone) {
    TempDir dir;
    dir.Write("out.ccc", "old");
    EXPECT_FALSE(ConvertSequence(dir.File("missing.pdb"), dir.File("out.ccc")));
    EXPECT_FALSE(ConvertCoordinates(dir.File("missing.pdb"), dir.File("out.ccc")));
    EXPECT_EQ(dir.Read("out.ccc"), "old");

    dir.Write("e.pdb", Entry({Record("ATOM", "C", "ALA", 1, 1, 1)}));
    EXPECT_FALSE(ConvertSequence(dir.File("e.pdb"), dir.File("NoFolder/out.ccc")));
    EXPECT_FALSE(ConvertCoordinates(dir.File("e.pdb"), dir.File("NoFolder/out.ccc")));

    // An entry without ATOM records still gives a (structure-less) file.
    dir.Write("none.pdb", "HEADER\nREMARK\n");
    EXPECT_TRUE(ConvertSequence(dir.File("none.pdb"), dir.File("none.ccc")));
    EXPECT_TRUE(ConvertCoordinates(dir.File("none.pdb"), dir.File("none.ccc")));
    EXPECT_EQ(dir.Read("none.ccc"), "\n\n\n");
}

TEST(Filetransform, OneCallConversionReplacesTheFileOnlyWhenComplete) {
    TempDir dir;
    ASSERT_TRUE(ConvertSequence(RealEntry, dir.File("two-pass.ccc")));
    ASSERT_TRUE(ConvertCoordinates(RealEntry, dir.File("two-pass.ccc")));
    dir.Write("out.ccc", "old");
    ASSERT_EQ(ConvertPdbEntry(RealEntry, dir.File("out.ccc")), TConvertResult::Converted);
    EXPECT_EQ(dir.Read("out.ccc"), dir.Read("two-pass.ccc"));

    dir.Write("none.pdb", "HEADER\nREMARK\n");
    dir.Write("out.ccc", "old");
    const struct {
        std::string entry, output;
        TConvertResult result;
    } failures[] = {
        {dir.File("missing.pdb"), dir.File("out.ccc"), TConvertResult::EntryUnreadable},
        {dir.File("none.pdb"), dir.File("out.ccc"), TConvertResult::NoResidues},
        {RealEntry, dir.File("NoFolder/out.ccc"), TConvertResult::OutputUnwritable},
    };
    for (const auto& f : failures) {
        EXPECT_EQ(ConvertPdbEntry(f.entry, f.output), f.result) << f.entry;
        EXPECT_EQ(dir.Read("out.ccc"), "old") << f.entry;
        EXPECT_NE(ConvertResultMessage(f.result, f.entry, f.output).find(f.result == TConvertResult::OutputUnwritable
                                                                              ? f.output
                                                                              : f.entry),
                  std::string::npos);
    }
}

// A disk that fills up while the structure is written: the file size limit
// makes the write fail part-way, as a full disk does, for root too. The
// conversion runs in a child so the limit stays there.
TEST(Filetransform, AConversionCutOffByAFullDiskLeavesTheOldFile) {
    TempDir dir;
    std::string entry;
    for (int i = 0; i < 200; ++i) entry += Record("ATOM", "C", "ALA", i, -i, 0.5 * i) + "\n";
    dir.Write("big.pdb", entry);
    const std::string old = "ACD\n\n\n   1.000   2.000   3.000  \n   4.000   5.000   6.000  \n   7.000   8.000   9.000  \n";
    dir.Write("out.ccc", old);
    const rlim_t limit = 1000;  // the whole file takes 200 x 27 bytes and more
    ASSERT_LT(old.size(), limit);

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) _exit(100);
        _exit(static_cast<int>(ConvertPdbEntry(dir.File("big.pdb"), dir.File("out.ccc"))));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(TConvertResult::OutputUnwritable));
    EXPECT_EQ(dir.Read("out.ccc"), old);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"big.pdb", "out.ccc"}));

    // Without the limit the same conversion goes through.
    ASSERT_EQ(ConvertPdbEntry(dir.File("big.pdb"), dir.File("out.ccc")), TConvertResult::Converted);
    EXPECT_GT(dir.Read("out.ccc").size(), limit);
}

// What is not an entry file (a folder, a FIFO nobody writes, an endless
// device) is refused at once, and the command tool says so with a failure.
TEST(Filetransform, WhatIsNotAnEntryFileIsRefusedAtOnce) {
    TempDir dir;
    dir.MakeFolder("folder.pdb");
    ASSERT_EQ(mkfifo(dir.File("fifo.pdb").c_str(), 0600), 0);
    for (const std::string& entry : {dir.File("folder.pdb"), dir.File("fifo.pdb"), std::string("/dev/zero")})
        EXPECT_EQ(ConvertPdbEntry(entry, dir.File("out.ccc")), TConvertResult::EntryUnreadable) << entry;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.ccc")));
}
