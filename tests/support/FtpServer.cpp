#include "support/FtpServer.h"

#include "platform/Ftp.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

// Reads the first line the server prints (its port), waiting at most ten seconds.
std::string FirstLine(int fd) {
    std::string line;
    char c;
    while (true) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        line += c;
    }
    return line;
}

void PointAt(int port) {
    setenv(platform::FtpTestServerVariable, ("127.0.0.1:" + std::to_string(port)).c_str(), 1);
}

}  // namespace

FtpServer::FtpServer(const std::string& root) {
    const std::string script = SourceDir() + "/tests/support/ftp_server.py";
    const std::string log = logDir_.File("commands.log");
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("cannot make a pipe for the FTP server");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start the FTP server");
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/usr/bin/python3", "python3", script.c_str(), root.c_str(), log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const std::string line = FirstLine(out[0]);
    close(out[0]);
    port_ = std::atoi(line.c_str());
    if (port_ <= 0) {
        Stop();
        throw std::runtime_error("the FTP server did not start (python3-pyftpdlib missing?)");
    }
    PointAt(port_);
}

FtpServer::~FtpServer() {
    Stop();
    unsetenv(platform::FtpTestServerVariable);
}

void FtpServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

std::string FtpServer::Log() const {
    // The server logs a command after answering it: wait until the log rests.
    std::string before = logDir_.Read("commands.log");
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::string now = logDir_.Read("commands.log");
        if (now == before) return now;
        before = now;
    }
    return before;
}

int FtpServer::Count(const std::string& command) const {
    std::istringstream lines(Log());
    int n = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, command.size(), command) == 0) ++n;
    return n;
}

NoFtpServer::NoFtpServer() {
    // A port that was free a moment ago: bound, read and closed again.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    close(s);
    PointAt(ntohs(a.sin_port));
}

NoFtpServer::~NoFtpServer() { unsetenv(platform::FtpTestServerVariable); }

}  // namespace testsupport
