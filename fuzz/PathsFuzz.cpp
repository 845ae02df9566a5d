// File names in the system's notation ("setting\color.txt", ".//blast//pdb.txt")
// resolved against a scratch folder holding names in several spellings.
#include "FuzzSupport.h"

#include "platform/Paths.h"

#include <unistd.h>

namespace {

void MakeTree() {
    for (const char* name : {"Setting/color.txt", "Setting/PSetting.txt", "setting/other.txt", "blast/pdb.txt",
                             "Data/1ABC_A.ccc", "Data/1abc_a.ccc", "Temp/README", "ScoreMatrix/PAM-250.txt"})
        fuzz::WriteFile(name, "x\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InScratch here;
    static const bool made = (MakeTree(), true);
    (void)made;
    const std::string name = fuzz::Text(data, size);
    // Only names below the scratch folder: a fuzzer's "/" or ".." would list
    // the whole machine.
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return 0;
    if (name.find("..") != std::string::npos || name.find('\0') != std::string::npos) return 0;

    const std::string resolved = platform::ResolvePath(name);
    fuzz::Check(name.empty() == resolved.empty(), "a name resolved to nothing or from nothing");
    fuzz::Check(resolved.empty() || resolved[0] != '/', "a relative name became absolute");
    fuzz::Check(platform::ResolvePath(resolved) == resolved, "resolving twice changes the name");
    if (platform::FileExists(name)) fuzz::Check(access(resolved.c_str(), F_OK) == 0, "an existing file resolved to nothing");
    platform::FolderExists(name);
    const std::string joined = platform::JoinPath(name, "color.txt");
    fuzz::Check(joined.size() > name.size(), "JoinPath lost the name");
    fuzz::Check(platform::SameNameIgnoringCase(name, name), "a name differs from itself");
    fuzz::Check(!platform::LessNameIgnoringCase(name, name), "a name sorts before itself");
    return 0;
}
