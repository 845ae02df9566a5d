#include "platform/Convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace platform;

TEST(Convert, IntegersAcceptedAndRejected) {
    struct Case {
        const char* text;
        bool valid;
        int value;
    };
    const Case cases[] = {
        {"0", true, 0},          {"50", true, 50},         {"-15", true, -15},       {"+7", true, 7},
        {"  12", true, 12},      {"2147483647", true, 2147483647},                   {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0}, {"", false, 0},          {"-", false, 0},          {"12 ", false, 0},
        {"1.5", false, 0},       {"abc", false, 0},        {"1e3", false, 0},
    };
    for (const Case& c : cases) {
        int v = 0;
        EXPECT_EQ(TryStrToInt(c.text, v), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Convert, ErrorTextsNameTheOffendingText) {
    try {
        StrToInt("5x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'5x' is not a valid integer value");
    }
    try {
        StrToFloat("");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
    }
}

TEST(Convert, FloatsAcceptedAndRejected) {
    struct Case {
        const char* text;
        bool valid;
        double value;
    };
    const Case cases[] = {
        {"0.80", true, 0.80}, {"-0.2", true, -0.2}, {" 1.5 ", true, 1.5}, {"1e-3", true, 1e-3},
        {"2.5E2", true, 250}, {".5", true, 0.5},    {"5.", true, 5.0},    {"+3", true, 3},
        {"", false, 0},       {"1,5", false, 0},    {"1.2.3", false, 0},  {"e5", false, 0},
        {"1e", false, 0},     {"inf", false, 0},    {"nan", false, 0},    {"1e999", false, 0},
        {"1e-999", true, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Convert, GeneralFloatFormat) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456.789, "123456.789"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {-3.000000000000001, "-3"},
        {0.1 + 0.2, "0.3"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(Convert, FixedFormatRoundsExactTiesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        int width;
        const char* text;
    };
    const Case cases[] = {
        {3.125, 2, 0, "3.13"},       // 1 H in 32 residues
        {96.875, 2, 0, "96.88"},
        {-3.125, 2, 0, "-3.13"},
        {0.125, 2, 0, "0.13"},
        {2.675, 2, 0, "2.67"},       // binary value lies below the tie
        {0.05, 2, 0, "0.05"},
        {1.0, 2, 0, "1.00"},
        {0.8, 2, 0, "0.80"},
        {0.995, 2, 0, "0.99"},
        {9.995, 2, 0, "9.99"},
        {9.9951, 2, 0, "10.00"},
        {1.5, 2, 7, "   1.50"},
        {-12.345678, 2, 7, " -12.35"},
        {1234567.5, 2, 7, "1234567.50"},
        {0.0, 6, 0, "0.000000"},
        {-0.0001, 2, 0, "-0.00"},
        {12.5, 0, 0, "13"},
        {1.0 / 3.0, 6, 0, "0.333333"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width), c.text) << c.value;
}

TEST(Convert, GeneralFormatIsTheStreamDefault) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},           {12.5, "12.5"},          {-3.0, "-3"},           {1.0 / 3.0, "0.333333"},
        {123456.4, "123456"}, {1234567.0, "1.23457e+06"}, {0.0001, "0.0001"},  {0.00001234, "1.234e-05"},
        {99999.95, "99999.9"}, {999999.5, "1e+06"},     {2.5e-300, "2.5e-300"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

TEST(Convert, DecimalTimesPowerOfTenIsTruncatedExactly) {
    struct Case {
        const char* text;
        int power;
        long long value;
    };
    const Case cases[] = {
        {"0.29", 2, 29},  {"0.57", 2, 57},   {"0.53", 2, 53},  {"0.535", 2, 53}, {"0.80", 2, 80},
        {"1.5", 2, 150},  {"-0.2", 2, -20},  {"-0.299", 2, -29}, {"1e-1", 2, 10}, {" 0.07 ", 2, 7},
        {"105", -1, 10},  {"-15", -1, -1},   {"0", 2, 0},      {"0.001", 2, 0},  {"1e30", 2, 9223372036854775807LL},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalTimesPow10Truncated(c.text, c.power), c.value) << c.text;
    // Every text the two-decimal format writes comes back to its own value.
    for (int position = 0; position <= 100; ++position)
        EXPECT_EQ(DecimalTimesPow10Truncated(FormatFixed(position * 0.01, 2), 2), position) << position;
    EXPECT_THROW(DecimalTimesPow10Truncated("0,5", 2), EConvertError);
}

TEST(Convert, NumbersIgnoreTheUserLocale) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char* chosen = nullptr;
    for (const char* n : names)
        if (std::setlocale(LC_ALL, n)) {
            chosen = n;
            break;
        }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatFixed(0.5, 2), "0.50");
    EXPECT_EQ(FloatToStr(2.25), "2.25");
    EXPECT_EQ(StrToFloat("2.25"), 2.25);
    std::setlocale(LC_ALL, "C");
}
