// A numeric option shown as a track bar paired with an edit. A fixed scale
// turns the bar's position into the edit's text whenever the position
// changes; leaving the edit turns its text back into a position (truncated
// toward zero, clamped to the bar's range). When that leaves the position
// where it was, the edit keeps the text as typed.
#pragma once

#include <string>

namespace ui {

class TEdit;
class TTrackBar;

class TPairScale {
public:
    // Position as a decimal integer, and back.
    static TPairScale Integer() { return TPairScale(Kind::Integer, 0); }
    // Position x 10 as a decimal integer; back: integer / 10.
    static TPairScale Tenfold() { return TPairScale(Kind::Tenfold, 0); }
    // Position x 10^-power with `power` decimals ("%.2f" for 2); back: the
    // exact decimal value of the text x 10^power.
    static TPairScale Fraction(int power) { return TPairScale(Kind::Fraction, power); }

    std::string TextFromPosition(int position) const;
    // Raises the conversion error of the text's kind (integer or floating point).
    long long PositionFromText(const std::string& text) const;

private:
    enum class Kind { Integer, Tenfold, Fraction };
    TPairScale(Kind kind, int power) : kind_(kind), power_(power) {}
    Kind kind_;
    int power_;
};

class TTrackEditPair {
public:
    // Installs the bar's change handler and the edit's exit handler.
    TTrackEditPair(TTrackBar* bar, TEdit* edit, TPairScale scale);

    // The bar's change handler: the edit shows the position.
    void BarChanged();
    // The edit's exit handler.
    void EditExited();
    // As the option files and Default apply a pair: position first, then text.
    void Apply(int position, const std::string& text);

    TTrackBar* const Bar;
    TEdit* const Edit;
    const TPairScale Scale;
};

}  // namespace ui
