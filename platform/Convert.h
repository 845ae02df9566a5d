// Numbers <-> text, as the workbench shows and stores them: always with a "."
// decimal point whatever the user's locale, and with the desktop framework's
// conversion error texts.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The framework's conversion error; its message is what the error box shows.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// Decimal integer (optional leading blanks, optional sign). Raises
// "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int& value);

// Decimal number with optional fraction and exponent, blanks around it allowed.
// Raises "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, double& value);

std::string IntToStr(long long value);

// The framework's general float format: at most 15 significant digits, no
// trailing zeros, scientific ("1.5E-7", "1E20") outside 0.00001 .. 10^15.
std::string FloatToStr(double value);

// A text stream's default float format (printf's "%g"): `significant`
// significant digits, no trailing zeros, "1.5e-07" / "1.23457e+06" outside
// 0.0001 .. 10^significant. Ties round away from zero as in FormatFixed.
std::string FormatGeneral(double value, int significant = 6);

// printf's "%<width>.<decimals>f". An exact decimal tie (3.125 to two
// decimals) rounds away from zero, so 3.125 gives "3.13".
std::string FormatFixed(double value, int decimals, int width = 0);

// The exact decimal value of a number text times 10^power, truncated toward
// zero, computed on the digits as written (no binary rounding: "0.29" with
// power 2 gives 29). The text must pass StrToFloat, which raises otherwise.
// Results beyond the 64-bit range saturate.
long long DecimalTimesPow10Truncated(const std::string& text, int power);

}  // namespace platform
