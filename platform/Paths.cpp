#include "Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::vector<std::string> SplitParts(const std::string& name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// The entry of `folder` whose name equals `part` without regard to case; the
// exact spelling wins, then the first in sorted order. Empty when none.
std::string FindEntry(const std::string& folder, const std::string& part) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return std::string();
    std::vector<std::string> matches;
    bool exact = false;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n == part) {
            exact = true;
            break;
        }
        if (SameNameIgnoringCase(n, part)) matches.push_back(n);
    }
    closedir(dir);
    if (exact) return part;
    if (matches.empty()) return std::string();
    std::sort(matches.begin(), matches.end());
    return matches.front();
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool LessNameIgnoringCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // same letters: keep a fixed order between spellings
}

std::string PathAsGiven(const std::string& name) {
    if (name.empty()) return name;
    const bool absolute = name[0] == '/' || name[0] == '\\';
    const std::vector<std::string> parts = SplitParts(name);
    std::string asGiven = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) asGiven += (i > 0 ? "/" : "") + parts[i];
    return asGiven;
}

std::string ResolvePath(const std::string& name) {
    if (name.empty()) return name;
    const bool absolute = name[0] == '/' || name[0] == '\\';
    const std::vector<std::string> parts = SplitParts(name);
    // Spelled as it stands on disk: every part's exact spelling wins anyway,
    // so no folder needs to be listed (the database loads many files this way).
    const std::string asGiven = PathAsGiven(name);
    if (!asGiven.empty() && access(asGiven.c_str(), F_OK) == 0) return asGiven;

    std::string result = absolute ? "/" : "";
    bool searching = true;
    for (const std::string& part : parts) {
        std::string next = part;
        if (part != "." && part != ".." && searching) {
            std::string found = FindEntry(result, part);
            if (found.empty()) {
                searching = false;
            } else {
                next = found;
            }
        }
        if (!result.empty() && result.back() != '/') result += '/';
        result += next;
    }
    if (result.empty()) result = ".";
    return result;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    if (last == '/' || last == '\\') return folder + name;
    return folder + "/" + name;
}

bool FileExists(const std::string& name) {
    struct stat st;
    return stat(ResolvePath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& name) {
    struct stat st;
    return stat(ResolvePath(name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace platform
