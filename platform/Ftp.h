// An FTP client over libcurl as the workbench uses it: a guest login, active
// data connections (the server connects back), binary transfers, a change of
// folder, the download of one file with its byte progress, and the close.
// Every operation that fails raises EFtpError, whose message names the
// server, the folder and the file.
//
// Nothing waits for user input while a transfer runs: the progress callback
// is the only code that runs inside it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

class EFtpError : public std::runtime_error {
public:
    explicit EFtpError(const std::string& message) : std::runtime_error(message) {}
};

// Bytes received so far in the current transfer and its total size (0 while
// the server has not told it).
using TFtpProgress = std::function<void(long long received, long long total)>;

// Tests set this variable to "127.0.0.1:<port>" to send every connection to
// their own server; the program never sets it.
extern const char* const FtpTestServerVariable;  // "VELMORA_TEST_FTP_SERVER"

struct TFtpAddress {
    std::string Host;
    int Port = 21;
};

// The address a connection to `host` goes to: the host on port 21, or the
// test server when the variable above is set.
TFtpAddress FtpAddressOf(const std::string& host);

class TFtpClient {
public:
    explicit TFtpClient(const std::string& host);
    ~TFtpClient();  // closes a connection still open, without raising
    TFtpClient(const TFtpClient&) = delete;
    TFtpClient& operator=(const TFtpClient&) = delete;

    // Connects and logs in as the guest user ("anonymous").
    void Connect();
    // Binary transfers (TYPE I): files arrive byte for byte.
    void SetBinary();
    // Changes to an absolute remote folder ("/pub/pdb/data/structures/all/pdb").
    void ChangeDirectory(const std::string& folder);
    // Fetches `remoteName` from the current folder into `localPath` (resolved
    // by ResolvePath). The bytes go to "<localPath>.part", which is renamed
    // over `localPath` only when the transfer is complete; on any failure the
    // partial file is removed and an existing `localPath` stays as it was.
    // An exception raised by `progress` ends the transfer the same way and
    // reaches the caller unchanged.
    void Download(const std::string& remoteName, const std::string& localPath, const TFtpProgress& progress);
    // Sends QUIT and closes the connection.
    void Disconnect();

    // "ftp.wwpdb.org", or "127.0.0.1:2121" for a server on another port.
    std::string ServerName() const;

private:
    struct Handle;
    std::string BaseUrl() const;
    std::string FolderUrl() const;
    void Check(int code, const std::string& what);
    void RequireConnection(const std::string& what);

    TFtpAddress Address;
    std::string Folder = "/";
    Handle* Curl = nullptr;
};

}  // namespace platform
