#include "Folder.h"

#include "Paths.h"

#include <dirent.h>

#include <algorithm>

namespace platform {

std::vector<std::string> ListEntries(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    const std::string resolved = ResolvePath(folder.empty() ? "." : folder);
    DIR* dir = opendir(resolved.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        if (n.size() < extension.size()) continue;
        if (SameNameIgnoringCase(n.substr(n.size() - extension.size()), extension)) names.push_back(n);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), LessNameIgnoringCase);
    return names;
}

}  // namespace platform
