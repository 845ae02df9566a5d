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
    const std::string path = ResolvePath(name);
    if (mode[0] != 'r') return std::fopen(path.c_str(), mode);
    // Only regular files are read: a FIFO would hang the open and the read,
    // a device like /dev/zero never ends, a folder holds no text. Opening
    // without blocking keeps a FIFO from waiting for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

bool ReadTextFile(const std::string& name, std::string& content, size_t limit) {
    std::FILE* f = OpenFile(name, "rb");
    if (!f) return false;
    struct stat st;
    if (fstat(fileno(f), &st) == 0 && static_cast<unsigned long long>(st.st_size) > limit) {
        std::fclose(f);
        throw ETextFileTooLarge("The file " + ResolvePath(name) + " is " + std::to_string(st.st_size) +
                                " bytes long; at most " + std::to_string(limit) + " bytes are read here.");
    }
    std::string data;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (ok) content.swap(data);
    return ok;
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
