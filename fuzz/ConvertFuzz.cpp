// The number conversions every option, edit and structure file goes through.
#include "FuzzSupport.h"

#include "platform/Convert.h"
#include "platform/TextScan.h"

#include <cfloat>
#include <cmath>

namespace {

// An error text as the error box gets it: up to the first NUL.
std::string Shown(const std::string& message) { return message.c_str(); }
std::string Shown(const std::exception& e) { return e.what(); }

void Integers(const std::string& text) {
    int value;
    if (platform::TryStrToInt(text, value)) {
        fuzz::Check(platform::StrToInt(text) == value, "StrToInt differs from TryStrToInt");
        fuzz::Check(platform::StrToInt(platform::IntToStr(value)) == value, "an integer does not read back");
        return;
    }
    try {
        platform::StrToInt(text);
        fuzz::Fail("StrToInt took what TryStrToInt refused");
    } catch (const platform::EConvertError& e) {
        fuzz::Check(Shown(e) == Shown("'" + text + "' is not a valid integer value"), "wrong integer error text");
    }
}

void Floats(const std::string& text, int decimals, int power) {
    double value;
    if (!platform::TryStrToFloat(text, value)) {
        try {
            platform::StrToFloat(text);
            fuzz::Fail("StrToFloat took what TryStrToFloat refused");
        } catch (const platform::EConvertError& e) {
            fuzz::Check(Shown(e) == Shown("'" + text + "' is not a valid floating point value"),
                        "wrong float error text");
        }
        return;
    }
    fuzz::Check(std::isfinite(value), "a conversion gave a value that is not finite");
    fuzz::Check(platform::StrToFloat(text) == value, "StrToFloat differs from TryStrToFloat");
    const std::string shown = platform::FloatToStr(value);
    double back;
    fuzz::Check(platform::TryStrToFloat(shown, back), "FloatToStr's text does not read back: " + shown);
    if (std::fabs(value) >= DBL_MIN)
        fuzz::Check(std::fabs(back - value) <= std::fabs(value) * 1e-14, "FloatToStr loses more than 15 digits");
    platform::FormatGeneral(value, decimals % 18);
    platform::FormatFixed(value, decimals, decimals);
    platform::DecimalTimesPow10Truncated(text, power);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the decimals and power; the rest is the text.
    const int decimals = data[0] % 20;
    const int power = data[0] / 20 - 6;
    const std::string text = fuzz::Text(data + 1, size - 1);
    Integers(text);
    Floats(text, decimals, power);

    platform::TokenReader reader(text);
    int i;
    float f;
    double d;
    std::string word;
    for (int k = 0; k < 64 && !reader.Failed(); ++k) {
        switch (k % 4) {
            case 0: reader.ReadInt(i); break;
            case 1: reader.ReadFloat(f); break;
            case 2: reader.ReadDouble(d); break;
            default: reader.ReadWord(word); break;
        }
    }
    return 0;
}
