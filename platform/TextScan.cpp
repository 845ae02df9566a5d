#include "TextScan.h"

#include <charconv>

namespace platform {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool TokenReader::Refill() {
    if (!file_) return false;
    text_.erase(0, pos_);
    pos_ = 0;
    char block[65536];
    const size_t n = std::fread(block, 1, sizeof block, file_);
    text_.append(block, n);
    return n > 0;
}

bool TokenReader::SkipBlanks() {
    if (failed_) return false;
    for (;;) {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
        if (pos_ < text_.size()) return true;
        if (!Refill()) break;
    }
    failed_ = true;
    return false;
}

size_t TokenReader::ItemEnd() {
    size_t end = pos_;
    for (;;) {
        while (end < text_.size() && !IsSpace(text_[end]) && end - pos_ <= longest_) ++end;
        if (end - pos_ > longest_) break;
        if (end < text_.size()) return end;
        const size_t length = end - pos_;
        const bool more = Refill();
        end = pos_ + length;
        if (!more) return end;
    }
    tooLong_ = failed_ = true;
    return std::string::npos;
}

bool TokenReader::ReadWord(std::string& word) {
    if (!SkipBlanks()) return false;
    const size_t end = ItemEnd();
    if (end == std::string::npos) return false;
    word = text_.substr(pos_, end - pos_);
    pos_ = end;
    return true;
}

bool TokenReader::ReadInt(int& value) {
    if (!SkipBlanks()) return false;
    const size_t end = ItemEnd();
    if (end == std::string::npos) return false;
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + end;
    const char* p = first;
    if (*p == '+') ++p;
    if (p >= last || !(IsDigit(*p) || (*p == '-' && p == first && p + 1 < last && IsDigit(p[1])))) {
        failed_ = true;
        return false;
    }
    int v = 0;
    auto res = std::from_chars(p, last, v);
    if (res.ec != std::errc()) {
        failed_ = true;
        return false;
    }
    value = v;
    pos_ = static_cast<size_t>(res.ptr - text_.data());
    return true;
}

template <class T> bool TokenReader::ReadReal(T& value) {
    if (!SkipBlanks()) return false;
    const size_t end = ItemEnd();
    if (end == std::string::npos) return false;
    const char* first = text_.data() + pos_;
    const char* last = text_.data() + end;
    const char* p = first;
    if (*p == '+' || *p == '-') ++p;
    // Only decimal numbers; from_chars alone would also take "inf" and "nan".
    if (p >= last || !(IsDigit(*p) || (*p == '.' && p + 1 < last && IsDigit(p[1])))) {
        failed_ = true;
        return false;
    }
    const char* start = *first == '+' ? first + 1 : first;
    T v = 0;
    auto res = std::from_chars(start, last, v, std::chars_format::general);
    if (res.ec == std::errc::invalid_argument) {
        failed_ = true;
        return false;
    }
    if (res.ec == std::errc::result_out_of_range) {
        failed_ = true;
        return false;
    }
    value = v;
    pos_ = static_cast<size_t>(res.ptr - text_.data());
    return true;
}

bool TokenReader::ReadFloat(float& value) { return ReadReal(value); }
bool TokenReader::ReadDouble(double& value) { return ReadReal(value); }

}  // namespace platform
