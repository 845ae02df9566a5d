#include "Ftp.h"

#include "Paths.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace platform {

const char* const FtpTestServerVariable = "VELMORA_TEST_FTP_SERVER";

namespace {

const char* const GuestUser = "anonymous";
const char* const GuestPassword = "guest@";

void InitialiseCurlOnce() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A path of the URL, each part escaped; an absolute folder starts with an
// escaped slash so the server is asked for it from its root, not from the
// guest's home folder.
std::string UrlPath(CURL* curl, const std::string& folder) {
    std::string path = "/";
    size_t start = 0;
    if (!folder.empty() && folder[0] == '/') {
        path += "%2F";
        start = 1;
    }
    bool first = true;
    while (start < folder.size()) {
        size_t end = folder.find('/', start);
        if (end == std::string::npos) end = folder.size();
        if (end > start) {
            char* escaped = curl_easy_escape(curl, folder.c_str() + start, static_cast<int>(end - start));
            if (!first) path += "/";
            path += escaped ? escaped : "";
            curl_free(escaped);
            first = false;
        }
        start = end + 1;
    }
    if (!first) path += "/";
    return path;
}

struct TTransfer {
    CURL* Curl = nullptr;
    std::FILE* Out = nullptr;
    const TFtpProgress* Progress = nullptr;
    long long Received = 0;
    std::exception_ptr Raised;
};

size_t WriteReceived(char* data, size_t size, size_t count, void* user) {
    TTransfer& t = *static_cast<TTransfer*>(user);
    const size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, t.Out) != bytes) return 0;
    t.Received += static_cast<long long>(bytes);
    if (t.Progress && *t.Progress) {
        curl_off_t total = -1;
        curl_easy_getinfo(t.Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        try {
            (*t.Progress)(t.Received, total > 0 ? static_cast<long long>(total) : 0);
        } catch (...) {
            // Never through libcurl's C frames: end the transfer, raise afterwards.
            t.Raised = std::current_exception();
            return 0;
        }
    }
    return bytes;
}

}  // namespace

struct TFtpClient::Handle {
    CURL* Easy = nullptr;
};

TFtpAddress FtpAddressOf(const std::string& host) {
    TFtpAddress address{host, 21};
    const char* test = std::getenv(FtpTestServerVariable);
    if (!test || !*test) return address;
    std::string server = test;
    size_t colon = server.rfind(':');
    address.Host = server.substr(0, colon);
    if (colon != std::string::npos) address.Port = std::atoi(server.c_str() + colon + 1);
    return address;
}

TFtpClient::TFtpClient(const std::string& host) : Address(FtpAddressOf(host)) { InitialiseCurlOnce(); }

TFtpClient::~TFtpClient() { Disconnect(); }

std::string TFtpClient::ServerName() const {
    return Address.Port == 21 ? Address.Host : Address.Host + ":" + std::to_string(Address.Port);
}

std::string TFtpClient::BaseUrl() const { return "ftp://" + Address.Host + ":" + std::to_string(Address.Port); }

std::string TFtpClient::FolderUrl() const { return BaseUrl() + UrlPath(Curl->Easy, Folder); }

void TFtpClient::Check(int code, const std::string& what) {
    if (code == CURLE_OK) return;
    // libcurl's error buffer keeps the first complaint of a transfer, which
    // may be a harmless one of the active-mode set-up; its code says what ended it.
    std::string reason = curl_easy_strerror(static_cast<CURLcode>(code));
    long reply = 0;
    curl_easy_getinfo(Curl->Easy, CURLINFO_RESPONSE_CODE, &reply);
    if (reply > 0) reason += " (server reply " + std::to_string(reply) + ")";
    throw EFtpError("FTP server " + ServerName() + ": " + what + ": " + reason);
}

void TFtpClient::RequireConnection(const std::string& what) {
    if (!Curl) throw EFtpError("FTP server " + ServerName() + ": " + what + ": not connected");
}

void TFtpClient::Connect() {
    Disconnect();
    Curl = new Handle;
    Curl->Easy = curl_easy_init();
    if (!Curl->Easy) {
        Disconnect();
        throw EFtpError("FTP server " + ServerName() + ": cannot start a connection");
    }
    CURL* c = Curl->Easy;
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");  // no proxy, whatever the environment says
    curl_easy_setopt(c, CURLOPT_USERNAME, GuestUser);
    curl_easy_setopt(c, CURLOPT_PASSWORD, GuestPassword);
    // Active mode: the server opens each data connection to the address of
    // the control connection.
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, 30000L);
    // A transfer that stalls for a minute has failed.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 1L);
    Folder = "/";
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(c, CURLOPT_URL, (BaseUrl() + "/").c_str());
    try {
        Check(curl_easy_perform(c), "cannot connect and log in as guest");
    } catch (...) {
        Disconnect();
        throw;
    }
}

void TFtpClient::SetBinary() {
    RequireConnection("cannot set binary transfers");
    // libcurl sends the TYPE command right before each transfer.
    curl_easy_setopt(Curl->Easy, CURLOPT_TRANSFERTEXT, 0L);
}

void TFtpClient::ChangeDirectory(const std::string& folder) {
    const std::string what = "cannot change to the folder " + Quoted(folder);
    RequireConnection(what);
    const std::string previous = Folder;
    Folder = folder;
    curl_easy_setopt(Curl->Easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(Curl->Easy, CURLOPT_URL, FolderUrl().c_str());
    try {
        Check(curl_easy_perform(Curl->Easy), what);
    } catch (...) {
        Folder = previous;
        throw;
    }
}

void TFtpClient::Download(const std::string& remoteName, const std::string& localPath, const TFtpProgress& progress) {
    const std::string what =
        "cannot download " + Quoted(remoteName) + " from the folder " + Quoted(Folder) + " into " + Quoted(localPath);
    RequireConnection(what);
    const std::string target = ResolvePath(localPath);
    const std::string part = target + ".part";

    TTransfer transfer;
    transfer.Curl = Curl->Easy;
    transfer.Progress = &progress;
    transfer.Out = std::fopen(part.c_str(), "wb");
    if (!transfer.Out) throw EFtpError("FTP server " + ServerName() + ": " + what + ": the file cannot be created");

    char* escaped = curl_easy_escape(Curl->Easy, remoteName.c_str(), static_cast<int>(remoteName.size()));
    const std::string url = FolderUrl() + (escaped ? escaped : "");
    curl_free(escaped);
    CURL* c = Curl->Easy;
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteReceived);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, nullptr);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);

    const bool closed = std::fclose(transfer.Out) == 0;
    try {
        if (transfer.Raised) std::rethrow_exception(transfer.Raised);
        Check(code, what);
        if (!closed || std::rename(part.c_str(), target.c_str()) != 0)
            throw EFtpError("FTP server " + ServerName() + ": " + what + ": the file cannot be written");
    } catch (...) {
        std::remove(part.c_str());
        throw;
    }
}

void TFtpClient::Disconnect() {
    if (!Curl) return;
    // Closing the handle sends QUIT on a connection that is still open.
    if (Curl->Easy) curl_easy_cleanup(Curl->Easy);
    delete Curl;
    Curl = nullptr;
}

}  // namespace platform
