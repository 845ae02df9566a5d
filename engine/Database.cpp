#include "engine/Database.h"

#include "platform/Folder.h"
#include "platform/Paths.h"

namespace {

const char* const StructureExtension = ".ccc";

}  // namespace

TDatabase::TDatabase(const std::string& folder) {
    if (!folder.empty()) LoadFromDirectory(folder);
}

TDatabase::~TDatabase() { Clear(); }

void TDatabase::Clear() { Proteins.clear(); }

bool TDatabase::LoadFromDirectory(const std::string& folder) {
    Clear();
    const std::vector<std::string> names = platform::ListEntries(folder, StructureExtension);
    for (const std::string& name : names)
        Proteins.push_back(std::make_unique<TProtein>(platform::JoinPath(folder, name)));
    return !names.empty();
}

TProtein* TDatabase::GetProtein(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return Proteins[index].get();
}

bool LoadTemplates(const std::string& folder, std::vector<ACOTProtein>& templates) {
    templates.clear();
    const std::vector<std::string> names = platform::ListEntries(folder, StructureExtension);
    for (const std::string& name : names) templates.emplace_back(platform::JoinPath(folder, name));
    return !names.empty();
}
