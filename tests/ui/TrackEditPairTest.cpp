#include "ui/Edit.h"
#include "ui/TrackBar.h"
#include "ui/TrackEditPair.h"

#include "platform/Convert.h"

#include <gtest/gtest.h>

using ui::TPairScale;

TEST(PairScale, TextFromPosition) {
    struct Case {
        TPairScale scale;
        int position;
        const char* text;
    } cases[] = {
        {TPairScale::Integer(), 50, "50"},      {TPairScale::Integer(), -3, "-3"},
        {TPairScale::Tenfold(), 10, "100"},     {TPairScale::Tenfold(), 1, "10"},
        {TPairScale::Fraction(1), 25, "2.5"},   {TPairScale::Fraction(1), 10, "1.0"},
        {TPairScale::Fraction(2), 5, "0.05"},   {TPairScale::Fraction(2), 100, "1.00"},
        {TPairScale::Fraction(2), 29, "0.29"},  {TPairScale::Fraction(3), 99, "0.099"},
        {TPairScale::Fraction(3), 100, "0.100"}, {TPairScale::Fraction(3), 0, "0.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.scale.TextFromPosition(c.position), c.text) << c.text;
}

TEST(PairScale, PositionFromTextTruncatesTheExactDecimalValue) {
    struct Case {
        TPairScale scale;
        const char* text;
        long long position;
    } cases[] = {
        {TPairScale::Fraction(2), "0.29", 29},  {TPairScale::Fraction(2), "0.53", 53},
        {TPairScale::Fraction(2), "0.535", 53}, {TPairScale::Fraction(2), "0.80", 80},
        {TPairScale::Fraction(2), "1.5", 150},  {TPairScale::Fraction(2), "-0.2", -20},
        {TPairScale::Fraction(2), "-0.019", -1}, {TPairScale::Fraction(3), "0.001", 1},
        {TPairScale::Fraction(3), "0.99", 990}, {TPairScale::Fraction(2), "1.55", 155},
        {TPairScale::Fraction(1), "0.57", 5},   {TPairScale::Fraction(2), " 2.01 ", 201},
        {TPairScale::Tenfold(), "105", 10},     {TPairScale::Tenfold(), "-15", -1},
        {TPairScale::Tenfold(), "9", 0},        {TPairScale::Integer(), "500", 500},
    };
    for (const Case& c : cases) EXPECT_EQ(c.scale.PositionFromText(c.text), c.position) << c.text;
}

TEST(PairScale, MalformedTextRaisesTheConversionErrorOfItsKind) {
    struct Case {
        TPairScale scale;
        const char* text;
        const char* message;
    } cases[] = {
        {TPairScale::Integer(), "abc", "'abc' is not a valid integer value"},
        {TPairScale::Integer(), "", "'' is not a valid integer value"},
        {TPairScale::Integer(), "1.5", "'1.5' is not a valid integer value"},
        {TPairScale::Tenfold(), "1e2", "'1e2' is not a valid integer value"},
        {TPairScale::Fraction(2), "0,5", "'0,5' is not a valid floating point value"},
        {TPairScale::Fraction(2), "", "'' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        try {
            c.scale.PositionFromText(c.text);
            ADD_FAILURE() << c.text << " converted";
        } catch (const platform::EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(TrackEditPair, LeavingTheEditMovesTheBarOrKeepsTheTypedText) {
    ui::TTrackBar bar(0, 100, 80, 10);
    ui::TEdit edit("0.80");
    ui::TTrackEditPair pair(&bar, &edit, TPairScale::Fraction(2));
    struct Step {
        const char* typed;
        int position;
        const char* shown;
    } steps[] = {
        {"0.29", 29, "0.29"},  {"1.5", 100, "1.00"}, {"7", 100, "7"},   // already at the end: kept as typed
        {"-0.2", 0, "0.00"},   {"-3", 0, "-3"},      {"0.805", 80, "0.80"},
        {"0.805", 80, "0.805"},  // unchanged position: the text stays
    };
    for (const Step& s : steps) {
        edit.SetText(s.typed);
        pair.EditExited();
        EXPECT_EQ(bar.Position(), s.position) << s.typed;
        EXPECT_EQ(edit.Text(), s.shown) << s.typed;
    }
    edit.SetText("x");
    EXPECT_THROW(pair.EditExited(), platform::EConvertError);
    EXPECT_EQ(bar.Position(), 80);
    EXPECT_EQ(edit.Text(), "x");
}
