#include "engine/Download.h"
#include "engine/Pdbroad.h"

#include "PdbRoadSupport.h"

#include "platform/Convert.h"
#include "platform/Ftp.h"

#include "support/FtpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

using namespace pdbroad;
namespace fs = std::filesystem;

namespace {

// The archive's tree with two real entries, 3AL1 and 1A5Z, and the working
// directory whose file.txt names them.
struct ArchiveRoad {
    testsupport::TempDir Entries, Root;
    std::vector<Chain> Chains = RealChains(Entries);
    const Chain& Peptide = Chains[4];  // 3AL1
    const Chain& Ldh = Chains[0];      // 1A5Z chain A
    Workdir W;
    ArchiveRoad() {
        ServeEntry(Root, Peptide);
        ServeEntry(Root, Ldh);
        W.Write("blast/file.txt", "3al1\n1a5z\n");
    }
    std::string Served(const Chain& c) const {
        return Root.File(std::string(EntryFolder) + "/pdb" + Lower(c.Id) + ".ent.Z");
    }
};

std::string ConvertedAlone(const Chain& c, const testsupport::TempDir& dir) {
    const std::string ccc = dir.File(Lower(c.Id) + ".expected.ccc");
    EXPECT_EQ(ConvertPdbEntry(c.Entry, ccc), TConvertResult::Converted);
    return dir.Read(Lower(c.Id) + ".expected.ccc");
}

}  // namespace

TEST(PdbDownload, FetchesUnpacksAndConvertsEveryKeptEntry) {
    ArchiveRoad road;
    testsupport::FtpServer server(road.Root.Path());
    RecordedPage page;
    EXPECT_EQ(TPdbDownload(page).BuildTemplates("2"), 2);

    // Unpacked in Temp, listed by gzip.BAT, converted into Data.
    EXPECT_EQ(road.W.Read("Temp/pdb3al1.ent"), road.Entries.Read("3AL1A.pdb"));
    EXPECT_EQ(road.W.Read("Temp/pdb1a5z.ent"), road.Entries.Read("1A5ZA.pdb"));
    EXPECT_EQ(road.W.Read("Temp/filename.txt"), "pdb1a5z.ent\npdb3al1.ent\n");
    EXPECT_EQ(road.W.Read("Data/3al1.pdb.ccc"), ConvertedAlone(road.Peptide, road.Entries));
    EXPECT_EQ(road.W.Read("Data/1a5z.pdb.ccc"), ConvertedAlone(road.Ldh, road.Entries));

    // Each entry over a connection of its own.
    EXPECT_EQ(server.Count("USER anonymous"), 2);
    EXPECT_EQ(server.Count("TYPE I"), 2);
    EXPECT_EQ(server.Count("CWD /pub/pdb/data/structures/all/pdb -> 250"), 2);
    EXPECT_EQ(server.Count("RETR /pub/pdb/data/structures/all/pdb/pdb3al1.ent.Z"), 1);
    EXPECT_EQ(server.Count("QUIT"), 2);

    // The gauge: the last packet's bytes as its maximum, then the files done;
    // it stays shown. The status shows the bytes of the last transfer.
    const std::string last = std::to_string(fs::file_size(road.Served(road.Ldh)));
    RecordedPage::Bar& gauge = page.Of(TPdbBar::CGauge1);
    EXPECT_EQ(gauge.Shown, std::vector<bool>{true});
    EXPECT_EQ(gauge.Max, std::stoi(last));
    EXPECT_EQ(gauge.Position, 2);
    EXPECT_EQ(page.LastStatus(0), "Download...");
    EXPECT_EQ(page.LastStatus(1), last + "Bytes/" + last + "Bytes Received");
    EXPECT_GE(page.Repaints, 4);
}

TEST(PdbDownload, OnlyFourLetterOrDigitIdsBecomeNames) {
    ArchiveRoad road;
    testsupport::FtpServer server(road.Root.Path());
    road.W.Write("blast/file.txt", "../x\n3al1 1a5zz\t3al1\n");
    RecordedPage page;
    TPdbDownload(page).DownloadPdbFiles("4");
    EXPECT_EQ(server.Count("RETR"), 2);  // 3al1 twice: the second replaces the first
    EXPECT_EQ(page.LastStatus(1), "Skipped: \"../x\" \"1a5zz\"");
    EXPECT_EQ(road.W.Read("Temp/filename.txt"), "pdb3al1.ent\n");
}

TEST(PdbDownload, AnEmptyListOpensNoConnectionButStillUnpacks) {
    ArchiveRoad road;
    testsupport::FtpServer server(road.Root.Path());
    road.W.Write("blast/file.txt", "");
    road.W.Write("Temp/filename.txt", "pdb9old.ent\n");
    RecordedPage page;
    TPdbDownload download(page);
    download.DownloadPdbFiles("3");
    EXPECT_EQ(server.Count("USER"), 0);
    EXPECT_EQ(road.W.Read("Temp/filename.txt"), "");
    const RecordedPage::Bar& gauge = page.Of(TPdbBar::CGauge1);
    EXPECT_TRUE(gauge.Visible);
    EXPECT_EQ(gauge.Max, 3);
    EXPECT_EQ(gauge.Position, 0);
    EXPECT_EQ(download.ConvertDownloadedEntries(), 0);
}

TEST(PdbDownload, ACountThatIsNoIntegerEndsItBeforeAnyDownload) {
    ArchiveRoad road;
    testsupport::FtpServer server(road.Root.Path());
    RecordedPage page;
    try {
        TPdbDownload(page).DownloadPdbFiles(" ");
        FAIL() << "no error";
    } catch (const platform::EConvertError& e) {
        EXPECT_STREQ(e.what(), "' ' is not a valid integer value");
    }
    EXPECT_EQ(server.Count("USER"), 0);
    EXPECT_TRUE(page.Of(TPdbBar::CGauge1).Shown.empty());
}

TEST(PdbDownload, EveryFailureEndsTheDownloadWithAnErrorAndLosesNoFile) {
    struct Case {
        const char* what;
        std::function<void(ArchiveRoad&)> arrange;
        bool serverUp;
        std::string message;
        std::vector<std::string> leftInTemp;
    } cases[] = {
        {"missing entry",
         [](ArchiveRoad& r) { r.W.Write("blast/file.txt", "3al1\n9xyz\n1a5z\n"); }, true, "\"pdb9xyz.ent.Z\"",
         {"pdb3al1.ent.Z"}},
        {"server down", [](ArchiveRoad&) {}, false, "cannot connect", {}},
        {"entry does not unpack",
         [](ArchiveRoad& r) { r.Root.Write(std::string(EntryFolder) + "/pdb1a5z.ent.Z", "not compressed"); }, true,
         "\"gzip.BAT\" failed", {"pdb1a5z.ent.Z", "pdb3al1.ent.Z"}},
    };
    for (const Case& c : cases) {
        ArchiveRoad road;
        road.W.Write("Data/1a5z.pdb.ccc", "an earlier template\n");
        c.arrange(road);
        std::unique_ptr<testsupport::FtpServer> server;
        std::unique_ptr<testsupport::NoFtpServer> nobody;
        if (c.serverUp) {
            server = std::make_unique<testsupport::FtpServer>(road.Root.Path());
        } else {
            nobody = std::make_unique<testsupport::NoFtpServer>();
        }
        RecordedPage page;
        try {
            TPdbDownload(page).BuildTemplates("3");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
        std::vector<std::string> inTemp;
        for (const auto& entry : fs::directory_iterator(road.W.File("Temp")))
            if (entry.path().filename() != "README") inTemp.push_back(entry.path().filename().string());
        std::sort(inTemp.begin(), inTemp.end());
        EXPECT_EQ(inTemp, c.leftInTemp) << c.what;
        EXPECT_EQ(road.W.Read("Data/1a5z.pdb.ccc"), "an earlier template\n") << c.what;
        EXPECT_TRUE(page.Of(TPdbBar::CGauge1).Visible) << c.what;
    }
}

TEST(PdbDownload, ConvertsEachListedEntryAndPassesOverOtherWords) {
    ArchiveRoad road;
    road.W.Write("Temp/pdb3al1.ent", road.Entries.Read("3AL1A.pdb"));
    road.W.Write("Temp/pdb1a5z.ent", road.Entries.Read("1A5ZA.pdb"));
    road.W.Write("Temp/pdb2non.ent", "HEADER    NO ATOM RECORDS\n");
    // The last name ends the file without a line break: it is converted too.
    road.W.Write("Temp/filename.txt", "pdb3al1.ent ../../x.ent\npdb2non.ent pdb12.ent\npdb1a5z.ent");
    RecordedPage page;
    EXPECT_EQ(TPdbDownload(page).ConvertDownloadedEntries(), 2);
    EXPECT_EQ(road.W.Read("Data/3al1.pdb.ccc"), ConvertedAlone(road.Peptide, road.Entries));
    EXPECT_EQ(road.W.Read("Data/1a5z.pdb.ccc"), ConvertedAlone(road.Ldh, road.Entries));
    EXPECT_FALSE(fs::exists(road.W.File("Data/2non.pdb.ccc")));
    EXPECT_EQ(page.LastStatus(1), "Skipped: \"../../x.ent\" pdb2non.ent (not converted) \"pdb12.ent\"");
}
