// The colour dialog: the 23 colours with which the 3-D view paints residues
// (single colour, H and P colours, one per amino acid in the order
// A C D E F G H I K L M N P Q R S T V W Y), kept in "setting\color.txt".
#pragma once

#include "ui/Form.h"

#include <array>
#include <functional>

class QPushButton;

namespace ui {
class TShape;
}

extern const char* const ColorFile;
extern const char* const DefaultColorFile;

class TFormColor : public ui::TDialog {
public:
    static constexpr int ColorCount = 23;

    explicit TFormColor(QWidget* owner = nullptr);

    int ShowModal() { return exec(); }

    // Reads the colour file into the swatches: as many colours as it gives,
    // the others keep theirs. False when it gave fewer than 23.
    bool LoadColors();
    // Writes the 23 swatch colours, replacing the file whole (created in its
    // folder when missing); false when it could not be written.
    bool SaveColors();

    void FormClose();
    void ButtonApplyClick();
    void ButtonCancelClick();
    void ButtonLoadDefaultClick();
    void ShapeOneMouseDown(ui::TShape* shape);

    // Apply hands the colours on to whoever shows them (the 3-D view).
    std::function<void()> OnApply;

    // ShapeOne, ShapeTwoH, ShapeTwoP, ShapeA ... ShapeY: the colour table's order.
    std::array<ui::TShape*, ColorCount> Shapes;
    QPushButton* ButtonApply;
    QPushButton* ButtonLoadDefault;
    QPushButton* ButtonCancel;
};

extern TFormColor* FormColor;
