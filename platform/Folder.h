// Listing of a folder's entries with one extension.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Names (without folder) of the entries of `folder` whose names end in
// `extension` (".ccc"), compared without regard to case, sorted by name
// without regard to case. Sub-folders with such names are listed too. Empty
// when the folder does not exist.
std::vector<std::string> ListEntries(const std::string& folder, const std::string& extension);

}  // namespace platform
