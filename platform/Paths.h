// File names as the system writes them ("setting\color.txt", ".//blast//pdb.txt")
// turned into names of this file system: "\", "/" and "//" all separate
// folders, and every part that exists is matched without regard to case.
#pragma once

#include <string>

namespace platform {

// The path to hand to the operating system. Parts that do not exist (a file
// about to be created) keep the spelling they were given.
std::string ResolvePath(const std::string& name);

// The name in this file system's notation with every part spelled as given:
// what ResolvePath returns whenever that path exists.
std::string PathAsGiven(const std::string& name);

// folder + separator + name, in the system's own notation (resolved later).
std::string JoinPath(const std::string& folder, const std::string& name);

// Case-insensitive (ASCII) comparison used for file names.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
bool LessNameIgnoringCase(const std::string& a, const std::string& b);

bool FileExists(const std::string& name);
bool FolderExists(const std::string& name);

}  // namespace platform
