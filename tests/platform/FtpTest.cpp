#include "platform/Ftp.h"

#include "support/FtpServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using platform::EFtpError;
using platform::TFtpClient;
using testsupport::FtpServer;
using testsupport::TempDir;

namespace {

// Bytes of every value, CR LF and NUL among them: a text-mode transfer would
// change them.
std::string BinaryContent(size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    bytes.replace(0, 4, "\r\n\0\n", 4);
    return bytes;
}

struct Served {
    TempDir root, local;
    std::string content = BinaryContent(200000);
    Served() {
        root.Write("pub/data/entry.bin", content);
        root.Write("pub/data/truncated.bin", content);
    }
};

std::string Fetch(const std::string& folder, const std::string& name, const std::string& localPath) {
    TFtpClient ftp("ftp.example.org");
    ftp.Connect();
    ftp.SetBinary();
    ftp.ChangeDirectory(folder);
    ftp.Download(name, localPath, nullptr);
    ftp.Disconnect();
    return localPath;
}

}  // namespace

TEST(Ftp, DownloadsByteForByteOverActiveConnectionsAsGuest) {
    Served s;
    FtpServer server(s.root.Path());
    std::vector<std::pair<long long, long long>> progress;
    {
        TFtpClient ftp("ftp.example.org");
        ftp.Connect();
        ftp.SetBinary();
        ftp.ChangeDirectory("/pub/data");
        ftp.Download("entry.bin", s.local.File("entry.bin"),
                     [&](long long received, long long total) { progress.emplace_back(received, total); });
        ftp.Disconnect();
    }
    EXPECT_EQ(s.local.Read("entry.bin"), s.content);
    EXPECT_FALSE(std::filesystem::exists(s.local.File("entry.bin.part")));
    ASSERT_GE(progress.size(), 2u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back(), std::make_pair(200000LL, 200000LL));

    const std::string log = server.Log();
    for (const char* expected :
         {"USER anonymous -> 331", "TYPE I -> 200", "CWD /pub/data -> 250", "RETR /pub/data/entry.bin", "QUIT -> 221"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
    EXPECT_EQ(server.Count("EPRT") + server.Count("PORT"), 1) << log;
    EXPECT_EQ(server.Count("PASV") + server.Count("EPSV"), 0) << log;
}

TEST(Ftp, EveryFailureRaisesNamesWhatFailedAndLosesNoFile) {
    Served s;
    FtpServer server(s.root.Path());
    s.local.Write("entry.bin", "the copy from before");
    struct Case {
        const char* what;
        std::string folder, name, local, message;
    } cases[] = {
        {"missing folder", "/pub/nothing", "entry.bin", s.local.File("entry.bin"), "\"/pub/nothing\""},
        {"missing file", "/pub/data", "absent.bin", s.local.File("entry.bin"), "\"absent.bin\""},
        {"transfer ends early", "/pub/data", "truncated.bin", s.local.File("entry.bin"), "\"truncated.bin\""},
        {"local folder missing", "/pub/data", "entry.bin", s.local.File("no-folder/entry.bin"), "cannot be created"},
    };
    for (const Case& c : cases) {
        try {
            Fetch(c.folder, c.name, c.local);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EFtpError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("127.0.0.1:" + std::to_string(server.Port())), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(s.local.Read("entry.bin"), "the copy from before") << c.what;
        EXPECT_FALSE(std::filesystem::exists(s.local.File("entry.bin.part"))) << c.what;
    }
}

TEST(Ftp, AnErrorOfTheProgressHandlerEndsTheTransferAsItIs) {
    Served s;
    FtpServer server(s.root.Path());
    TFtpClient ftp("ftp.example.org");
    ftp.Connect();
    ftp.SetBinary();
    ftp.ChangeDirectory("/pub/data");
    EXPECT_THROW(ftp.Download("entry.bin", s.local.File("entry.bin"),
                              [](long long, long long) { throw std::logic_error("repaint failed"); }),
                 std::logic_error);
    EXPECT_FALSE(std::filesystem::exists(s.local.File("entry.bin")));
    EXPECT_FALSE(std::filesystem::exists(s.local.File("entry.bin.part")));
}

TEST(Ftp, NoServerMeansNoConnection) {
    testsupport::NoFtpServer nobody;
    TFtpClient ftp("ftp.example.org");
    try {
        ftp.Connect();
        FAIL() << "connected to nobody";
    } catch (const EFtpError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot connect"), std::string::npos) << e.what();
    }
    EXPECT_THROW(ftp.ChangeDirectory("/pub"), EFtpError);
}

TEST(Ftp, TheHostIsUsedOnPort21UnlessTestsSayOtherwise) {
    unsetenv(platform::FtpTestServerVariable);
    platform::TFtpAddress a = platform::FtpAddressOf("ftp.wwpdb.org");
    EXPECT_EQ(a.Host, "ftp.wwpdb.org");
    EXPECT_EQ(a.Port, 21);
    EXPECT_EQ(TFtpClient("ftp.wwpdb.org").ServerName(), "ftp.wwpdb.org");
}
