// Whole text files in and out. Names are resolved by ResolvePath. Lines end in
// LF or CR LF alike when read; written lines end in LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// Raised when a file is larger than its reader takes, before anything is read.
class ETextFileTooLarge : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// False when the file cannot be opened or is not a regular file (a folder, a
// FIFO, a device). A file longer than limit bytes raises ETextFileTooLarge.
bool ReadTextFile(const std::string& name, std::string& content, size_t limit = SIZE_MAX);
// At most mostLines lines; a line longer than longestLine is cut to
// longestLine + 1 characters (so the reader still sees it was longer) and the
// rest of it is skipped unread.
bool ReadLines(const std::string& name, std::vector<std::string>& lines, size_t mostLines = SIZE_MAX,
               size_t longestLine = SIZE_MAX);

// Line by line from an open file, LF or CR LF, holding one line at a time.
class TLineReader {
public:
    TLineReader(std::FILE* file, size_t longestLine) : file_(file), longest_(longestLine) {}
    // False at the end of the file; a longer line comes cut as ReadLines says.
    bool ReadLine(std::string& line);

private:
    std::FILE* file_;
    size_t longest_;
};
std::vector<std::string> SplitLines(const std::string& content);

// Replaces the file: the text goes to a temporary file in the same folder,
// which is then renamed over the old one. On failure the old file is left as
// it was and false is returned.
bool WriteTextFileAtomic(const std::string& name, const std::string& content);
bool WriteLinesAtomic(const std::string& name, const std::vector<std::string>& lines);

// Appends (creating the file if needed); false when it cannot be written.
bool AppendTextFile(const std::string& name, const std::string& text);

// fopen on the resolved name, for code that reads or writes a stream of its
// own; for reading, anything but a regular file does not open.
std::FILE* OpenFile(const std::string& name, const char* mode);

}  // namespace platform
