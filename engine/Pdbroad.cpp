#include "engine/Pdbroad.h"

#include "platform/Ftp.h"
#include "platform/Paths.h"
#include "platform/Process.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool IsEntryId(const std::string& word) {
    if (word.size() != 4) return false;
    for (char c : word)
        if (!IsAsciiLetterOrDigit(c)) return false;
    return true;
}

void RunToEnd(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
    const std::string where = folder.empty() ? std::string() : platform::ResolvePath(folder);
    if (!where.empty() && !platform::FolderExists(where))
        throw EPdbRoadError(Quoted(program) + " cannot be started: the folder " + Quoted(folder) + " does not exist.");
    const platform::TRunResult run = platform::RunAndWait(program, arguments, where);
    if (!run.Started) throw EPdbRoadError(Quoted(program) + " cannot be started: " + run.Error);
    if (run.ExitCode != 0)
        throw EPdbRoadError(Quoted(program) + " failed (exit code " + std::to_string(run.ExitCode) + ").");
}

void RunBatchFile(const std::string& name, const std::string& searchFirst) {
    if (!platform::FileExists(name))
        throw EPdbRoadError("The batch file " + Quoted(name) + " is missing from the working directory.");
    const std::string script = platform::ResolvePath(name);
    std::vector<std::string> arguments;
    std::string program = "sh";
    if (!searchFirst.empty()) {
        const std::string first = std::filesystem::absolute(platform::ResolvePath(searchFirst)).string();
        const char* path = std::getenv("PATH");
        program = "env";
        arguments = {"PATH=" + first + (path ? std::string(":") + path : std::string()), "sh"};
    }
    arguments.push_back(script);
    const platform::TRunResult run = platform::RunAndWait(program, arguments, std::string());
    if (!run.Started) throw EPdbRoadError("The batch file " + Quoted(name) + " cannot be started: " + run.Error);
    if (run.ExitCode != 0)
        throw EPdbRoadError("The batch file " + Quoted(name) + " failed (exit code " + std::to_string(run.ExitCode) +
                            ").");
}

void FetchByFtp(TPdbPageWriter& writer, const std::string& host, const std::string& folder, const std::string& name,
                const std::string& localPath) {
    platform::TFtpClient ftp(host);
    ftp.Connect();
    ftp.SetBinary();
    ftp.ChangeDirectory(folder);
    ftp.Download(name, localPath, [&writer](long long received, long long total) {
        writer.BytesReceived(received, total);
    });
    ftp.Disconnect();
}

void RemoveStaleFile(const std::string& name) {
    const std::string path = platform::ResolvePath(name);
    if (std::remove(path.c_str()) != 0 && errno != ENOENT)
        throw EPdbRoadError("The old file " + Quoted(name) + " cannot be removed: " + std::strerror(errno) + ".");
}
