// Whole text files in and out. Names are resolved by ResolvePath. Lines end in
// LF or CR LF alike when read; written lines end in LF.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace platform {

bool ReadTextFile(const std::string& name, std::string& content);
bool ReadLines(const std::string& name, std::vector<std::string>& lines);
std::vector<std::string> SplitLines(const std::string& content);

// Replaces the file: the text goes to a temporary file in the same folder,
// which is then renamed over the old one. On failure the old file is left as
// it was and false is returned.
bool WriteTextFileAtomic(const std::string& name, const std::string& content);
bool WriteLinesAtomic(const std::string& name, const std::vector<std::string>& lines);

// Appends (creating the file if needed); false when it cannot be written.
bool AppendTextFile(const std::string& name, const std::string& text);

// fopen on the resolved name, for code that writes a stream of its own.
std::FILE* OpenFile(const std::string& name, const char* mode);

}  // namespace platform
