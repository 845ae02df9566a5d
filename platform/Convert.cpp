#include "Convert.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string IntegerError(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string FloatError(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// A decimal number split into its digits and a power of ten:
// value = sign * 0.d1d2d3... * 10^pointPos, i.e. pointPos digits stand before the point.
struct DecimalText {
    bool negative = false;
    std::string digits;   // leading zeros removed
    long long pointPos = 0;
};

// Parses the whole trimmed text; false when it is not a number.
bool ParseDecimal(const std::string& text, DecimalText& out) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    if (b == e) return false;
    size_t i = b;
    if (text[i] == '+' || text[i] == '-') {
        out.negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    long long point = 0;
    bool anyDigit = false, seenPoint = false;
    for (; i < e; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            digits += c;
            if (!seenPoint) ++point;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    long long exponent = 0;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < e && (text[i] == '+' || text[i] == '-')) {
            negExp = text[i] == '-';
            ++i;
        }
        if (i >= e || text[i] < '0' || text[i] > '9') return false;
        for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negExp) exponent = -exponent;
    }
    if (i != e) return false;
    size_t nz = digits.find_first_not_of('0');
    if (nz == std::string::npos) {
        digits.clear();
        point = 0;
    } else {
        digits.erase(0, nz);
        point -= static_cast<long long>(nz);
    }
    out.digits = digits;
    out.pointPos = point + exponent;
    return true;
}

// Exact decimal digits of a finite double: value = 0.d1d2... * 10^pointPos.
DecimalText ExactDecimal(double value) {
    DecimalText d;
    d.negative = std::signbit(value);
    double a = std::fabs(value);
    if (a == 0) return d;
    // 767 significant digits hold any double exactly.
    std::vector<char> buf(1200);
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, 800);
    std::string s(buf.data(), res.ptr);
    size_t ePos = s.find('e');
    std::string mant = s.substr(0, ePos);
    int exp10 = std::atoi(s.c_str() + ePos + 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    size_t last = digits.find_last_not_of('0');
    digits.erase(last + 1);
    d.digits = digits;
    d.pointPos = exp10 + 1;
    return d;
}

// Rounds to keep `keep` digits (counted from the first digit), ties away from
// zero. Returns true when rounding carried into a new leading digit.
void RoundDigits(DecimalText& d, long long keep) {
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (static_cast<long long>(d.digits.size()) <= keep) return;
    bool up = d.digits[keep] >= '5';
    d.digits.erase(keep);
    if (up) {
        long long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.pointPos += 1;
        } else {
            d.digits[i] += 1;
        }
    }
    size_t last = d.digits.find_last_not_of('0');
    if (last == std::string::npos) {
        d.digits.clear();
    } else {
        d.digits.erase(last + 1);
    }
}

}  // namespace

bool TryStrToInt(const std::string& text, int& value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string& text) {
    int v = 0;
    if (!TryStrToInt(text, v)) throw EConvertError(IntegerError(text));
    return v;
}

bool TryStrToFloat(const std::string& text, double& value) {
    DecimalText d;
    if (!ParseDecimal(text, d)) return false;
    size_t b = text.find_first_not_of(" \t");
    size_t e = text.find_last_not_of(" \t");
    std::string trimmed = text.substr(b, e - b + 1);
    const char* first = trimmed.c_str();
    if (*first == '+') ++first;
    double v = 0;
    auto res = std::from_chars(first, trimmed.c_str() + trimmed.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is no value.
        if (d.pointPos > 0) return false;
        v = 0;
    } else if (res.ec != std::errc() || res.ptr != trimmed.c_str() + trimmed.size()) {
        return false;
    }
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(const std::string& text) {
    double v = 0;
    if (!TryStrToFloat(text, v)) throw EConvertError(FloatError(text));
    return v;
}

std::string IntToStr(long long value) { return std::to_string(value); }

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    DecimalText d = ExactDecimal(value);
    RoundDigits(d, 15);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    const long long p = d.pointPos;
    if (p > 15 || p < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += "E" + std::to_string(p - 1);
        return out;
    }
    if (p <= 0) {
        out += "0." + std::string(static_cast<size_t>(-p), '0') + d.digits;
    } else if (static_cast<long long>(d.digits.size()) <= p) {
        out += d.digits + std::string(static_cast<size_t>(p - d.digits.size()), '0');
    } else {
        out += d.digits.substr(0, p) + "." + d.digits.substr(p);
    }
    return out;
}

std::string FormatGeneral(double value, int significant) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (significant < 1) significant = 1;
    DecimalText d = ExactDecimal(value);
    RoundDigits(d, significant);
    const std::string sign = d.negative ? "-" : "";
    if (d.digits.empty()) return sign + "0";
    const long long exponent = d.pointPos - 1;
    if (exponent < -4 || exponent >= significant) {
        std::string out = sign + d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        const long long magnitude = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "e-" : "e+";
        if (magnitude < 10) out += "0";
        return out + std::to_string(magnitude);
    }
    const long long p = d.pointPos;
    if (p <= 0) return sign + "0." + std::string(static_cast<size_t>(-p), '0') + d.digits;
    if (static_cast<long long>(d.digits.size()) <= p)
        return sign + d.digits + std::string(static_cast<size_t>(p - static_cast<long long>(d.digits.size())), '0');
    return sign + d.digits.substr(0, static_cast<size_t>(p)) + "." + d.digits.substr(static_cast<size_t>(p));
}

std::string FormatFixed(double value, int decimals, int width) {
    std::string out;
    if (std::isnan(value)) {
        out = "nan";
    } else if (std::isinf(value)) {
        out = value < 0 ? "-inf" : "inf";
    } else {
        DecimalText d = ExactDecimal(value);
        RoundDigits(d, d.pointPos + decimals);
        std::string intPart, frac(static_cast<size_t>(decimals), '0');
        const long long p = d.pointPos;
        for (long long i = 0; i < static_cast<long long>(d.digits.size()); ++i) {
            long long placeFromPoint = i - p;  // < 0: integer digit
            if (placeFromPoint < 0) continue;
            if (placeFromPoint < decimals) frac[placeFromPoint] = d.digits[i];
        }
        if (p > 0) {
            intPart = d.digits.substr(0, std::min<long long>(p, d.digits.size()));
            if (static_cast<long long>(intPart.size()) < p) intPart += std::string(p - intPart.size(), '0');
        }
        if (intPart.empty()) intPart = "0";
        // printf keeps the sign of a negative value that rounds to zero.
        out = (d.negative ? "-" : "") + intPart;
        if (decimals > 0) out += "." + frac;
    }
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), ' ');
    return out;
}

long long DecimalTimesPow10Truncated(const std::string& text, int power) {
    StrToFloat(text);  // same acceptance and error as the framework's conversion
    DecimalText d;
    ParseDecimal(text, d);
    const long long intDigits = d.pointPos + power;
    if (d.digits.empty() || intDigits <= 0) return 0;
    if (intDigits > 19) return d.negative ? LLONG_MIN : LLONG_MAX;
    unsigned long long v = 0;
    for (long long i = 0; i < intDigits; ++i) {
        int digit = i < static_cast<long long>(d.digits.size()) ? d.digits[i] - '0' : 0;
        if (v > (ULLONG_MAX - digit) / 10) return d.negative ? LLONG_MIN : LLONG_MAX;
        v = v * 10 + digit;
    }
    if (v > static_cast<unsigned long long>(LLONG_MAX)) return d.negative ? LLONG_MIN : LLONG_MAX;
    return d.negative ? -static_cast<long long>(v) : static_cast<long long>(v);
}

}  // namespace platform
