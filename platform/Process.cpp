#include "Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string CurrentDirectory() {
    std::string buf(4096, '\0');
    while (!getcwd(&buf[0], buf.size())) {
        if (errno != ERANGE) return ".";
        buf.resize(buf.size() * 2);
    }
    return buf.c_str();
}

// The file to execute: a name without "/" is looked up in PATH; a relative
// path is taken from the caller's current directory, not the new program's.
bool FindProgram(const std::string& program, std::string& path, std::string& error) {
    if (program.empty()) {
        error = "no program given";
        return false;
    }
    if (program.find('/') != std::string::npos) {
        path = program[0] == '/' ? program : CurrentDirectory() + "/" + program;
        return true;
    }
    const char* env = std::getenv("PATH");
    std::string list = env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string dir = list.substr(start, end - start);
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + program;
        if (IsExecutableFile(candidate)) {
            path = candidate;
            return true;
        }
        start = end + 1;
    }
    error = program + ": " + std::strerror(ENOENT);
    return false;
}

std::vector<char*> ArgumentVector(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

void WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t w = write(fd, p, size);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        size -= static_cast<size_t>(w);
    }
}

}  // namespace

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingDirectory, std::string* error) {
    std::string path, why;
    if (!FindProgram(program, path, why)) {
        if (error) *error = why;
        return false;
    }
    std::vector<char*> argv = ArgumentVector(path, arguments);
    const char* dir = workingDirectory.empty() ? nullptr : workingDirectory.c_str();

    // The grandchild reports a failed chdir or exec through this pipe; a
    // successful exec closes it (close-on-exec) without a word.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        int e = errno;
        close(report[0]);
        close(report[1]);
        if (error) *error = std::strerror(e);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        close(report[0]);
        setsid();
        pid_t grandchild = fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                int e = errno;
                WriteAll(report[1], &e, sizeof e);
            }
            _exit(0);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(SIGPIPE, SIG_DFL);
        if (dir && chdir(dir) != 0) {
            int e = errno;
            WriteAll(report[1], &e, sizeof e);
            _exit(127);
        }
        execve(argv[0], argv.data(), environ);
        int e = errno;
        WriteAll(report[1], &e, sizeof e);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int childError = 0;
    size_t got = 0;
    while (got < sizeof childError) {
        ssize_t r = read(report[0], reinterpret_cast<char*>(&childError) + got, sizeof childError - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    close(report[0]);
    if (got == sizeof childError) {
        if (error) *error = path + ": " + std::strerror(childError);
        return false;
    }
    return true;
}

TRunResult RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDirectory) {
    TRunResult result;
    std::string path;
    if (!FindProgram(program, path, result.Error)) return result;
    std::vector<char*> argv = ArgumentVector(path, arguments);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.Error = path + ": " + std::strerror(rc);
        return result;
    }
    result.Started = true;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            result.Error = std::strerror(errno);
            return result;
        }
    }
    if (WIFEXITED(status)) {
        result.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.ExitCode = 128 + WTERMSIG(status);
    }
    return result;
}

}  // namespace platform
