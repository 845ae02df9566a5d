#include "engine/Blast.h"
#include "engine/Pdbroad.h"

#include "PdbRoadSupport.h"

#include "platform/Ftp.h"
#include "platform/TextFile.h"

#include "support/FtpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace pdbroad;
namespace fs = std::filesystem;

namespace {

// The sequence list the filter reads: an empty first line, then ID lines and
// one-line sequences.
const char* const SequenceList =
    "\n"
    "1ABC\nACDEFGHIKLMNPQRSTVWY\n"
    "1XYZ\nACDEFGHXXXXXXXXXXXXX\n"  // 7 of ACDEFGHIKLMNPQRSTVWY in order: 35
    "1NNT\nACDEFGHIKLMNPQRSTVWW\n"  // 19 of 20: 95
    "1FIV\nAxCxE\n"                  // 3 of ACDEF: 60
    "2DUP\nACDEFGHIKLMNPQRSTVWY\n"
    "2DUP\nWWWW\n"
    "3DUP\nWWWW\n"
    "3DUP\nACDEFGHIKLMNPQRSTVWY\n"
    "4SUB\nxxAxxCxxDxxExxFxxGxxHxxIxxKxxLxxMxxNxxPxxQxxRxxSxxTxxVxxWxxYxx\n";

std::string Report(const std::vector<std::string>& hitLines) {
    std::string text = "BLASTP 2.12.0+\n\nQuery= \nLength=20\n\nSequences producing significant alignments:\n\n";
    for (const std::string& line : hitLines) text += line + "\n";
    return text + "\n>pdb|9AAA|A Chain A\nLength=20\n pdb|9BBB|A not a hit line\n";
}

}  // namespace

TEST(BlastFilter, KeepsTheHitsWhoseIdentityLiesWithinTheBounds) {
    const std::string twenty = "ACDEFGHIKLMNPQRSTVWY";
    const std::string long2500 = [] {
        std::string s;
        for (int i = 0; i < 2500; ++i) s += "ACDEFGHIKLMNPQRSTVWY"[i * 7 % 20];
        return s;
    }();
    struct Case {
        const char* what;
        std::string query;
        std::vector<std::string> hits;
        int upper, lower;
        std::string kept;
    } cases[] = {
        {"lower bound is inclusive", twenty, {"pdb|1XYZ|A  Chain A  30.1  1e-5"}, 95, 35, "1xyz\n"},
        {"below the lower bound", twenty, {"pdb|1XYZ|A  Chain A  30.1  1e-5"}, 95, 36, ""},
        {"upper bound is inclusive", twenty, {"pdb|1NNT|A"}, 95, 35, "1nnt\n"},
        {"3 of 5 is exactly 60", "ACDEF", {"pdb|1FIV|A"}, 60, 60, "1fiv\n"},
        {"two chains of one entry count twice", twenty, {"pdb|1ABC|A", "pdb|1ABC|B"}, 100, 90, "1abc\n1abc\n"},
        {"the first pdb.txt entry wins (kept)", twenty, {"pdb|2DUP|A"}, 100, 90, "2dup\n"},
        {"the first pdb.txt entry wins (dropped)", twenty, {"pdb|3DUP|A"}, 100, 90, ""},
        {"a missing id does not stop the list", twenty, {"pdb|9ZZZ|A", "pdb|1ABC|A"}, 100, 0, "1abc\n"},
        {"a lower-case query is compared in capitals", "acdefghiklmnpqrstvwy", {"pdb|1ABC|A"}, 100, 100, "1abc\n"},
        {"bounds in the wrong order keep nothing", twenty, {"pdb|1ABC|A"}, 0, 100, ""},
        {"a hit holding the query in order is 100", twenty, {"pdb|4SUB|A"}, 100, 100, "4sub\n"},
        {"an empty query has identity 0", "", {"pdb|1ABC|A"}, 100, 0, "1abc\n"},
        {"an empty query is below 1", "", {"pdb|1ABC|A"}, 100, 1, ""},
        {"no hit list", twenty, {}, 100, 0, ""},
        {"short lines in the list hold no id", twenty, {"pdb|1A", "pdb|1ABC|A"}, 100, 0, "1abc\n"},
    };
    for (const Case& c : cases) {
        Workdir w;
        w.Write("blast/pdb.txt", SequenceList);
        w.Write("blast/bpinput.txt", c.query + "\nSECONDLINEISNOTREAD\n");
        w.Write("blast/bpoutput.txt", Report(c.hits));
        w.Write("blast/file.txt", "old1\nold2\n");
        EXPECT_EQ(ReadBlastResult(c.upper, c.lower), static_cast<int>(std::count(c.kept.begin(), c.kept.end(), '\n')))
            << c.what;
        EXPECT_EQ(w.Read("blast/file.txt"), c.kept) << c.what;
    }
    // The trap that 60 avoids: in single precision 3/5 of 100 lies above 60.
    volatile float three = 3, five = 5;
    EXPECT_GT(three / five * 100.0f, 60.0f);
    EXPECT_EQ(BlastIdentity("ACDEF", "AxCxE"), 60.0f);
    EXPECT_EQ(BlastIdentity(long2500, "xx" + long2500 + "xx"), 100.0f);
}

TEST(BlastFilter, MissingFilesGiveNoHits) {
    Workdir w;
    w.Write("blast/file.txt", "old1\n");
    w.Write("blast/bpinput.txt", "ACDEF\n");
    EXPECT_EQ(ReadBlastResult(100, 0), 0);  // no report
    EXPECT_EQ(w.Read("blast/file.txt"), "");
    w.Write("blast/bpoutput.txt", Report({"pdb|1ABC|A"}));
    EXPECT_EQ(ReadBlastResult(100, 0), 0);  // no sequence list
}

TEST(BlastSequenceList, HeadersGiveIdLinesAndSequencesOneLineEach) {
    auto list = [](const std::vector<std::string>& fasta) {
        std::string text;
        for (const std::string& line : fasta) text += SequenceListPiece(line);
        return text + "\n";
    };
    EXPECT_EQ(list({">gi|1|pdb|1ABC|A Chain A", "MKV", "LLA", ">gi|2|pdb|2XYZ|B Chain B", "GG"}),
              "\n1ABC\nMKVLLA\n2XYZ\nGG\n");
    // The third bar lies beyond the first 30 characters: no ID line, and the
    // next header counts from zero again.
    EXPECT_EQ(list({">gi|123456789012345678901234567|pdb|1ABC|A", "MKV", ">gi|3|pdb|3DEF|C", "W"}),
              "\nMKV\n3DEF\nW\n");
    // Short headers are read only as far as they go.
    EXPECT_EQ(list({">pdb|1ABC", "MK", ">a|b|c|", "W", ">a|b|c|12"}), "\nMK\n\nW\n12\n\n");
    EXPECT_EQ(SequenceListPiece(""), "");
}

TEST(BlastSearch, RealBlastpReportListsHitsTheFilterReads) {
    Workdir w;
    testsupport::TempDir entries;
    const std::vector<Chain> chains = RealChains(entries);
    InstallSearchDatabase(w.Dir, chains);
    w.Write("blast/bpoutput.txt", "pdb|1CIV|A stale report from an earlier search\n");

    BlastSearch(chains[0].Sequence);  // 1A5Z chain A, a lactate dehydrogenase
    EXPECT_EQ(w.Read("blast/bpinput.txt"), chains[0].Sequence + "\n");
    const std::string report = w.Read("blast/bpoutput.txt");
    EXPECT_NE(report.find("\npdb|1A5Z|A "), std::string::npos) << report;
    EXPECT_NE(report.find("\npdb|1EZ4|B "), std::string::npos) << report;
    EXPECT_NE(report.find("\n>"), std::string::npos) << report;
    EXPECT_EQ(report.find("stale"), std::string::npos);

    EXPECT_EQ(ReadBlastResult(100, 100), 1);
    EXPECT_EQ(w.Read("blast/file.txt"), "1a5z\n");
    // The other lactate dehydrogenase (48% by the common subsequence), in
    // both its chains, and the malate dehydrogenase 1CIV (41%).
    EXPECT_EQ(ReadBlastResult(95, 45), 2);
    EXPECT_EQ(w.Read("blast/file.txt"), "1ez4\n1ez4\n");
    EXPECT_EQ(ReadBlastResult(45, 35), 1);
    EXPECT_EQ(w.Read("blast/file.txt"), "1civ\n");
}

TEST(BlastSearch, AFailingSearchIsAnErrorAndLeavesNoReport) {
    struct Case {
        const char* what;
        std::function<void(Workdir&)> arrange;
        std::string message;
    } cases[] = {
        {"blastp fails (no database)", [](Workdir&) {}, "\"blastp.BAT\" failed"},
        {"batch file fails", [](Workdir& w) { w.Write("blastp.BAT", "exit 3\n"); }, "(exit code 3)"},
        {"batch file writes no report", [](Workdir& w) { w.Write("blastp.BAT", "true\n"); }, "left no report"},
        {"batch file missing", [](Workdir& w) { fs::remove(w.File("blastp.BAT")); }, "is missing"},
    };
    for (const Case& c : cases) {
        Workdir w;
        c.arrange(w);
        w.Write("blast/bpoutput.txt", Report({"pdb|1ABC|A"}));
        w.Write("blast/pdb.txt", SequenceList);
        try {
            BlastSearch("ACDEFGHIKLMNPQRSTVWY");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EPdbRoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_FALSE(fs::exists(w.File("blast/bpoutput.txt"))) << c.what;
        EXPECT_EQ(ReadBlastResult(100, 0), 0) << c.what;  // the old report is gone
    }
    Workdir w;
    fs::remove_all(w.File("blast"));
    EXPECT_THROW(BlastSearch("ACDEF"), EPdbRoadError);
}

TEST(BlastSetup, CreateInstallsBlastAndBuildsTheDatabaseTheSearchUses) {
    testsupport::TempDir entries;
    const std::vector<Chain> chains = RealChains(entries);
    BlastServerTree tree(Fasta(chains));
    testsupport::FtpServer server(tree.Root.Path());
    Workdir w;
    RecordedPage page;
    TBlastSetup(page).Create();

    EXPECT_EQ(page.Messages, std::vector<std::string>{"Blasp Created!"});
    EXPECT_EQ(page.Of(TPdbBar::CGauge1).Shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(page.Of(TPdbBar::ProgressBarMain).Shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(page.Of(TPdbBar::ProgressBarMain).Positions,
              (std::vector<int>{0, 1, 2, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    std::vector<int> waits{5000, 1000, 1000};
    waits.insert(waits.end(), 10, 1000);
    EXPECT_EQ(page.Waits, waits);
    EXPECT_TRUE(page.SaidStatus(0, "Download..."));
    EXPECT_TRUE(page.SaidStatus(0, "Install..."));
    EXPECT_EQ(page.LastStatus(0), "Renew...");
    EXPECT_EQ(page.LastStatus(1), " ");
    const auto pdbaaSize = std::to_string(fs::file_size(tree.Root.File("blast/db/FASTA/pdbaa.gz")));
    EXPECT_TRUE(page.SaidStatus(1, pdbaaSize + "Bytes/" + pdbaaSize + "Bytes Received"));

    // Installed: the programs unpacked into blast/, the archive gone, and the
    // batch files take them before those on the PATH.
    EXPECT_TRUE(fs::exists(w.File("blast/ncbi-blast-2.17.0+/bin/blastp")));
    EXPECT_FALSE(fs::exists(w.File("blast/" + tree.Settings.ArchiveName)));
    Shell("BLASTDIR=$PWD/blast; . blast/tools.sh; command -v blastp > which.txt");
    EXPECT_EQ(w.Read("which.txt"), fs::canonical(w.File("blast")).string() + "/ncbi-blast-2.17.0+/bin/blastp\n");

    // The database: the FASTA copy, its sequence list and the prepared files;
    // nothing left in Temp, temp.BAT gone.
    EXPECT_EQ(w.Read("blast/pdbaa"), Fasta(chains));
    EXPECT_EQ(w.Read("blast/pdb.txt").substr(0, 6), "\n1A5Z\n");
    EXPECT_TRUE(fs::exists(w.File("blast/pdbaa.pin")));
    for (const char* gone : {"temp.BAT", "Temp/pdbaa", "Temp/pdbaa.gz", "blast/pdbaa.new", "blast/pdb.txt.new"})
        EXPECT_FALSE(fs::exists(w.File(gone))) << gone;

    // OK's search works on it.
    BlastSearch(chains[3].Sequence);
    EXPECT_EQ(ReadBlastResult(100, 100), 1);
    EXPECT_EQ(w.Read("blast/file.txt"), "1civ\n");
}

TEST(BlastSetup, UpdataStepsTheBarEvery35000LinesAndWritesTempBat) {
    // 35,000 entries of two lines: two steps while copying, two while listing.
    std::string fasta;
    for (int i = 0; i < 35000; ++i) {
        char id[5];
        std::snprintf(id, sizeof id, "%04d", i % 10000);
        fasta += ">gi|" + std::to_string(i) + "|pdb|" + id + "|A\nMKVL\n";
    }
    BlastServerTree tree(fasta);
    testsupport::FtpServer server(tree.Root.Path());
    Workdir w;
    // A formatdb that keeps what temp.BAT held instead of preparing anything.
    w.Write("blast/formatdb", "cp ../temp.BAT seen.BAT\n");
    fs::permissions(w.File("blast/formatdb"), fs::perms::owner_all);
    RecordedPage page;
    TBlastSetup(page).Updata();

    EXPECT_EQ(page.Messages, std::vector<std::string>{"Blasp Updata Finish!"});
    EXPECT_EQ(page.Of(TPdbBar::ProgressBarMain).Positions,
              (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(w.Read("blast/seen.BAT"), "cd blast\nformatdb -i pdbaa -p T -o T");
    EXPECT_EQ(server.Count("USER anonymous"), 1);
    EXPECT_EQ(server.Count("CWD /blast/db/FASTA"), 1);
    EXPECT_EQ(w.Read("blast/pdbaa").size(), fasta.size());
}

TEST(BlastSetup, AFailedRenewalLeavesTheWorkingDatabaseAsItWas) {
    struct Case {
        const char* what;
        std::function<void(BlastServerTree&, Workdir&)> arrange;
        std::string message;
        bool barShown;
    } cases[] = {
        {"database missing on the server",
         [](BlastServerTree& t, Workdir&) { fs::remove(t.Root.File("blast/db/FASTA/pdbaa.gz")); }, "\"pdbaa.gz\"",
         false},
        {"database does not unpack",
         [](BlastServerTree& t, Workdir&) { t.Root.Write("blast/db/FASTA/pdbaa.gz", "not gzip data"); },
         "\"gzip\" failed", true},
        {"formatdb fails",
         [](BlastServerTree&, Workdir& w) {
             w.Write("blast/formatdb", "exit 1\n");
             fs::permissions(w.File("blast/formatdb"), fs::perms::owner_all);
         },
         "\"temp.BAT\" failed", true},
    };
    for (const Case& c : cases) {
        BlastServerTree tree(">gi|1|pdb|1NEW|A\nMKVL\n");
        testsupport::FtpServer server(tree.Root.Path());
        Workdir w;
        w.Write("blast/pdbaa", ">gi|1|pdb|1OLD|A\nGGGG\n");
        w.Write("blast/pdb.txt", "\n1OLD\nGGGG\n");
        c.arrange(tree, w);
        RecordedPage page;
        try {
            TBlastSetup(page).Updata();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        EXPECT_TRUE(page.Messages.empty()) << c.what;
        EXPECT_TRUE(page.Of(TPdbBar::CGauge1).Visible) << c.what;
        EXPECT_EQ(page.Of(TPdbBar::ProgressBarMain).Visible, c.barShown) << c.what;
        EXPECT_FALSE(fs::exists(w.File("temp.BAT"))) << c.what;
        EXPECT_FALSE(fs::exists(w.File("Temp/pdbaa.gz.part"))) << c.what;
        if (std::string(c.what) == "formatdb fails") {
            // The new database is in place; only its preparation failed.
            EXPECT_EQ(w.Read("blast/pdb.txt"), "\n1NEW\nMKVL\n") << c.what;
        } else {
            EXPECT_EQ(w.Read("blast/pdbaa"), ">gi|1|pdb|1OLD|A\nGGGG\n") << c.what;
            EXPECT_EQ(w.Read("blast/pdb.txt"), "\n1OLD\nGGGG\n") << c.what;
        }
    }
}

TEST(BlastSetup, NoServerEndsCreateBeforeAnythingChanges) {
    testsupport::NoFtpServer nobody;
    Workdir w;
    w.Write("blast/pdbaa", ">gi|1|pdb|1OLD|A\nGGGG\n");
    RecordedPage page;
    EXPECT_THROW(TBlastSetup(page).Create(), platform::EFtpError);
    EXPECT_TRUE(page.Messages.empty());
    EXPECT_EQ(w.Read("blast/pdbaa"), ">gi|1|pdb|1OLD|A\nGGGG\n");
}

TEST(ShippedWorkdir, HoldsTheFoldersAndScriptsOfThePdbRoad) {
    testsupport::TempDir dir;
    testsupport::CopyShippedWorkdir(dir.Path());
    for (const char* name : {"blast", "Temp"}) EXPECT_TRUE(fs::is_directory(dir.File(name))) << name;
    for (const char* name : {"blastp.BAT", "gzip.BAT", "blast/tools.sh", "blast/formatdb"})
        EXPECT_TRUE(fs::is_regular_file(dir.File(name))) << name;
    EXPECT_NE(fs::status(dir.File("blast/formatdb")).permissions() & fs::perms::owner_exec, fs::perms::none);
}
