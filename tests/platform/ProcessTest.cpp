#include "platform/Process.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

using namespace platform;
using testsupport::TempDir;

namespace {

// A detached program finishes on its own time: wait for its trace.
bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(Process, StartDetachedRunsInTheGivenFolderWithItsArguments) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(StartDetached("sh", {"-c", "pwd > here.txt; echo \"$1\" >> here.txt", "sh", "one two"}, dir.Path(),
                              &error))
        << error;
    ASSERT_TRUE(WaitForFile(dir.File("here.txt")));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(dir.Read("here.txt"), std::filesystem::canonical(dir.Path()).string() + "\none two\n");
}

TEST(Process, StartDetachedReportsWhatCannotStart) {
    TempDir dir;
    dir.Write("not-executable", "#!/bin/sh\n");
    struct Case {
        std::string program, folder, expected;
    } cases[] = {
        {dir.File("missing-program"), dir.Path(), "No such file or directory"},
        {dir.File("not-executable"), dir.Path(), "Permission denied"},
        {"sh", dir.File("missing-folder"), "No such file or directory"},
        {"no-such-program-anywhere", "", "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(StartDetached(c.program, {}, c.folder, &error)) << c.program;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.program << ": " << error;
    }
}

TEST(Process, RunAndWaitGivesTheExitCode) {
    TempDir dir;
    dir.Write("marker", "x");
    TRunResult ok = RunAndWait("sh", {"-c", "test -f marker"}, dir.Path());
    EXPECT_TRUE(ok.Started);
    EXPECT_EQ(ok.ExitCode, 0);
    TRunResult three = RunAndWait("/bin/sh", {"-c", "exit 3"}, "");
    EXPECT_EQ(three.ExitCode, 3);
    TRunResult killed = RunAndWait("sh", {"-c", "kill -9 $$"}, "");
    EXPECT_EQ(killed.ExitCode, 128 + 9);
    TRunResult missing = RunAndWait(dir.File("missing"), {}, "");
    EXPECT_FALSE(missing.Started);
    EXPECT_NE(missing.Error.find("No such file"), std::string::npos);
    TRunResult noFolder = RunAndWait("sh", {"-c", "true"}, dir.File("missing-folder"));
    EXPECT_FALSE(noFolder.Started);
}
