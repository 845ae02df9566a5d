// The lines of an option file, read with the rules every option file of the
// program shares: a line holds at most 511 characters; a longer line cannot
// be read, and neither can any line after it. A line that cannot be read
// (also one past the end of the file) reads as empty text.
//
// Two kinds of reader use it: the windows apply what they can and remember
// the lines they could not apply (Text, Integer, Index, Flag), and the
// prediction converts with the framework's conversions, which raise their
// errors (Float, Int, Switch).
#pragma once

#include <string>
#include <vector>

namespace platform {

class TOptionLines {
public:
    static constexpr size_t LongestLine = 511;
    // More lines than any option file has; the rest of a longer file is not read.
    static constexpr size_t MostLines = 100;

    TOptionLines() = default;
    explicit TOptionLines(std::vector<std::string> lines);
    // False, with no line readable, when the file cannot be read.
    bool Load(const std::string& fileName);

    // Line n, counted from 1.
    bool Readable(int n) const;
    std::string Line(int n) const;

    // The windows' reads: false, and the line remembered as damaged, when the
    // line cannot be read or does not hold what it should.
    bool Present(int line);
    bool Text(int line, std::string& text);
    bool Integer(int line, int& value);
    // An item index: -1 (nothing chosen) up to count - 1.
    bool Index(int line, int count, int& value);
    // Ticked exactly when the line starts with "1".
    bool Flag(int line, bool& ticked);
    const std::vector<int>& Damaged() const { return damaged_; }

    // The prediction's reads, raising "'...' is not a valid ... value".
    float Float(int n) const;
    int Int(int n) const;
    // The line's first character alone, as an integer, is a switch.
    bool Switch(int n) const;

private:
    std::vector<std::string> lines_;  // the readable lines only
    std::vector<int> damaged_;
};

// "The option file Setting/PSetting.txt is damaged: lines 8, 12 to 18 could
// not be read. <consequence>"
std::string DamagedFileMessage(const std::string& fileName, const std::vector<int>& lines,
                               const std::string& consequence);

}  // namespace platform
