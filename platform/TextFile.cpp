#include "TextFile.h"

#include "Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Only regular files are read: a FIFO would hang the open and the read, a
// device like /dev/zero never ends, a folder holds no text. Opening without
// blocking keeps a FIFO from waiting for a writer. The name as given is tried
// first: it spares the resolution's existence tests in the usual case.
int OpenRegularFile(const std::string& name) {
    int fd = open(PathAsGiven(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fd = open(ResolvePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool folder = S_ISDIR(st.st_mode);
        close(fd);
        errno = folder ? EISDIR : EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

[[noreturn]] void ThrowTooLarge(const std::string& name, unsigned long long size, size_t limit) {
    throw ETextFileTooLarge("The file " + ResolvePath(name) + " is " + std::to_string(size) +
                            " bytes long; at most " + std::to_string(limit) + " bytes are read here.");
}

}  // namespace

std::FILE* OpenFile(const std::string& name, const char* mode) {
    if (mode[0] != 'r') return std::fopen(ResolvePath(name).c_str(), mode);
    const int fd = OpenRegularFile(name);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

// Straight into a string of the file's size: a database load reads
// thousands of small files, and a stream's buffer and the string's regrowth
// would cost more than the reading.
bool ReadTextFile(const std::string& name, std::string& content, size_t limit) {
    const int fd = OpenRegularFile(name);
    if (fd < 0) return false;
    std::string data;
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        if (static_cast<unsigned long long>(st.st_size) > limit) {
            close(fd);
            ThrowTooLarge(name, static_cast<unsigned long long>(st.st_size), limit);
        }
        // One byte more than the size, so that the end is seen without a regrowth.
        data.resize(static_cast<size_t>(st.st_size) + 1);
    }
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
        // A file that grows while it is read is held to the same bound.
        if (done > limit) {
            close(fd);
            ThrowTooLarge(name, done, limit);
        }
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

bool TLineReader::ReadLine(std::string& line) {
    line.clear();
    size_t length = 0;
    int c, last = EOF;
    bool any = false;
    while ((c = getc_unlocked(file_)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (length++ <= longest_) line.push_back(static_cast<char>(c));
        last = c;
    }
    if (!any) return false;
    if (last == '\r' && line.size() == length) line.pop_back();
    return true;
}

bool ReadLines(const std::string& name, std::vector<std::string>& lines, size_t mostLines, size_t longestLine) {
    std::FILE* f = OpenFile(name, "rb");
    if (!f) return false;
    TLineReader reader(f, longestLine);
    std::vector<std::string> read;
    std::string line;
    while (read.size() < mostLines && reader.ReadLine(line)) read.push_back(line);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) lines.swap(read);
    return ok;
}

namespace {

// The rename replaces a file whatever its mode, where writing into it would
// be refused: a file the user may not write is not replaced. A file without
// any write bit is read-only for everyone, root included (access() grants
// root everything), as the read-only attribute is on the system's home platform.
bool MayReplace(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return errno == ENOENT;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return access(target.c_str(), W_OK) == 0;
}

}  // namespace

bool WriteTextFileAtomic(const std::string& name, const std::string& content) {
    const std::string target = ResolvePath(name);
    if (!MayReplace(target)) return false;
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
