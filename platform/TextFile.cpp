#include "TextFile.h"

#include "Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

std::FILE* OpenFile(const std::string& name, const char* mode) {
    return std::fopen(ResolvePath(name).c_str(), mode);
}

// Straight into a string of the file's size: a database load reads
// thousands of small files, and a stream's buffer and the string's regrowth
// would cost more than the reading.
bool ReadTextFile(const std::string& name, std::string& content) {
    // Opening the name as given first spares the existence test of the
    // resolution in the usual case; a failure goes the resolved way, as before.
    int fd = open(PathAsGiven(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fd = open(ResolvePath(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string data;
    struct stat st;
    // One byte more than the size, so that the end is seen without a regrowth.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) data.resize(static_cast<size_t>(st.st_size) + 1);
    size_t done = 0;
    bool ok = true;
    for (;;) {
        if (done == data.size()) data.resize(data.size() < 4096 ? 4096 : data.size() * 2);
        const ssize_t n = read(fd, &data[done], data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (!ok) return false;
    data.resize(done);
    content.swap(data);
    return true;
}

std::vector<std::string> SplitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        size_t stop = end;
        if (stop > start && content[stop - 1] == '\r') --stop;
        lines.push_back(content.substr(start, stop - start));
        start = end + 1;
    }
    return lines;
}

bool ReadLines(const std::string& name, std::vector<std::string>& lines) {
    std::string content;
    if (!ReadTextFile(name, content)) return false;
    lines = SplitLines(content);
    return true;
}

bool WriteTextFileAtomic(const std::string& name, const std::string& content) {
    const std::string target = ResolvePath(name);
    std::string folder = ".";
    size_t slash = target.find_last_of('/');
    if (slash != std::string::npos) folder = slash == 0 ? "/" : target.substr(0, slash);
    std::string tmpl = folder + "/.velmora-XXXXXX";
    std::vector<char> path(tmpl.begin(), tmpl.end());
    path.push_back('\0');
    int fd = mkstemp(path.data());
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < content.size()) {
        ssize_t w = write(fd, content.data() + done, content.size() - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
        } else {
            done += static_cast<size_t>(w);
        }
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (ok) {
        // Keep the permissions of the file being replaced; a new file gets the usual ones.
        struct stat st;
        mode_t mode;
        if (stat(target.c_str(), &st) == 0) {
            mode = st.st_mode & 07777;
        } else {
            mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        ok = chmod(path.data(), mode) == 0;
    }
    if (ok) ok = std::rename(path.data(), target.c_str()) == 0;
    if (!ok) std::remove(path.data());
    return ok;
}

bool WriteLinesAtomic(const std::string& name, const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) content += line + "\n";
    return WriteTextFileAtomic(name, content);
}

bool AppendTextFile(const std::string& name, const std::string& text) {
    std::FILE* f = OpenFile(name, "ab");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

}  // namespace platform
