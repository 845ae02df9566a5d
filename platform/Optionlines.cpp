#include "platform/Optionlines.h"

#include "platform/Convert.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

namespace platform {

TOptionLines::TOptionLines(std::vector<std::string> lines) : lines_(std::move(lines)) {
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].size() > LongestLine) {
            lines_.resize(i);
            break;
        }
    }
}

bool TOptionLines::Load(const std::string& fileName) {
    std::vector<std::string> lines;
    const bool read = ReadLines(fileName, lines, MostLines, LongestLine);
    *this = TOptionLines(read ? std::move(lines) : std::vector<std::string>());
    return read;
}

bool TOptionLines::Readable(int n) const { return n >= 1 && static_cast<size_t>(n) <= lines_.size(); }

std::string TOptionLines::Line(int n) const { return Readable(n) ? lines_[static_cast<size_t>(n - 1)] : std::string(); }

bool TOptionLines::Present(int line) {
    if (Readable(line)) return true;
    damaged_.push_back(line);
    return false;
}

bool TOptionLines::Text(int line, std::string& text) {
    if (!Present(line)) return false;
    text = Line(line);
    return true;
}

bool TOptionLines::Integer(int line, int& value) {
    if (!Present(line)) return false;
    if (TryStrToInt(Line(line), value)) return true;
    damaged_.push_back(line);
    return false;
}

bool TOptionLines::Index(int line, int count, int& value) {
    int v;
    if (!Integer(line, v)) return false;
    if (v < -1 || v >= count) {
        damaged_.push_back(line);
        return false;
    }
    value = v;
    return true;
}

bool TOptionLines::Flag(int line, bool& ticked) {
    if (!Present(line)) return false;
    const std::string s = Line(line);
    ticked = !s.empty() && s[0] == '1';
    return true;
}

float TOptionLines::Float(int n) const { return static_cast<float>(StrToFloat(Line(n))); }

int TOptionLines::Int(int n) const { return StrToInt(Line(n)); }

bool TOptionLines::Switch(int n) const { return StrToInt(Line(n).substr(0, 1)) != 0; }

std::string DamagedFileMessage(const std::string& fileName, const std::vector<int>& lines,
                               const std::string& consequence) {
    std::string list;
    size_t i = 0;
    int count = 0;
    while (i < lines.size()) {
        size_t j = i;
        while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
        if (!list.empty()) list += ", ";
        list += IntToStr(lines[i]);
        if (j > i) list += " to " + IntToStr(lines[j]);
        count += lines[j] - lines[i] + 1;
        i = j + 1;
    }
    return "The option file " + ResolvePath(fileName) + " is damaged: " + (count == 1 ? "line " : "lines ") + list +
           " could not be read. " + consequence;
}

}  // namespace platform
