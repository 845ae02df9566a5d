#include "TextScan.h"

#include <charconv>
#include <cstdint>

namespace platform {

namespace {

// A table, not a chain of comparisons: every character of a structure file
// passes through here twice.
struct SpaceTable {
    bool space[256] = {};
    constexpr SpaceTable() {
        for (unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) space[c] = true;
    }
};
constexpr SpaceTable Spaces;

bool IsSpace(char c) { return Spaces.space[static_cast<unsigned char>(c)]; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimals without an exponent whose digits, read as one integer, and whose
// power of ten are both exact in the type: one division then rounds exactly
// as the full conversion does (Clinger's fast path). Structure files hold
// millions of such coordinates. Anything else is left to from_chars.
template <class T> struct ExactDecimal;
template <> struct ExactDecimal<float> {
    static constexpr std::uint64_t MaxDigits = 1ull << 24;
    static constexpr int MaxPower = 10;
};
template <> struct ExactDecimal<double> {
    static constexpr std::uint64_t MaxDigits = 1ull << 53;
    static constexpr int MaxPower = 22;
};

// Every entry is exact in the type.
template <class T> T PowerOfTen(int k) {
    static const T powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return powers[k];
}

// Reads [-]digits[.digits] from first; false (nothing read) when the number
// goes on with an exponent or does not fit the exact range.
template <class T> bool ReadExactDecimal(const char* first, const char* last, T& value, const char*& end) {
    const char* p = first;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int fraction = 0;
    bool any = false, point = false;
    for (; p < last; ++p) {
        if (IsDigit(*p)) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            if (digits > ExactDecimal<T>::MaxDigits) return false;
            if (point) ++fraction;
            any = true;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any || fraction > ExactDecimal<T>::MaxPower) return false;
    if (p < last && (*p == 'e' || *p == 'E')) return false;
    const T v = static_cast<T>(digits) / PowerOfTen<T>(fraction);
    value = negative ? -v : v;
    end = p;
    return true;
}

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
        const char* const data = text_.data();
        const size_t size = text_.size();
        size_t at = pos_;
        while (at < size && IsSpace(data[at])) ++at;
        pos_ = at;
        if (pos_ < size) return true;
        if (!Refill()) break;
    }
    failed_ = true;
    return false;
}

size_t TokenReader::ItemEnd() {
    size_t end = pos_;
    for (;;) {
        // One past the longest item is as far as the scan needs to look.
        const size_t stop = longest_ < text_.size() - pos_ ? pos_ + longest_ + 1 : text_.size();
        const char* const data = text_.data();
        while (end < stop && !IsSpace(data[end])) ++end;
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
    const char* stop = nullptr;
    if (ReadExactDecimal(start, last, value, stop)) {
        pos_ = static_cast<size_t>(stop - text_.data());
        return true;
    }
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
