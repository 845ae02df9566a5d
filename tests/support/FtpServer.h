// A guest-only FTP server on 127.0.0.1 (Debian's python3-pyftpdlib) that a
// test starts and stops. It serves a folder the test fills, refuses passive
// mode, logs every command it answers, and the program's FTP connections go
// to it while it lives.
#pragma once

#include "support/TempDir.h"

#include <string>
#include <sys/types.h>

namespace testsupport {

class FtpServer {
public:
    // Serves `root`; the connections of platform::TFtpClient go to it.
    explicit FtpServer(const std::string& root);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    int Port() const { return port_; }
    // The commands answered so far, one a line: "CWD /pub/x -> 250".
    std::string Log() const;
    // How many answered commands begin with `command` ("QUIT", "RETR /pub/a").
    int Count(const std::string& command) const;
    // Stops the server; connections then fail. The address stays in force.
    void Stop();

private:
    TempDir logDir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Points the program's FTP connections at a port where nothing listens.
class NoFtpServer {
public:
    NoFtpServer();
    ~NoFtpServer();
};

}  // namespace testsupport
