// The score-matrix editor: one matrix file shown and edited as plain text.
// It does not parse the matrix; it loads and saves lines.
#pragma once

#include "ui/Form.h"

#include <string>

class QPushButton;

namespace ui {
class TMemo;
}

class TFormScoreMatrix : public ui::TDialog {
public:
    explicit TFormScoreMatrix(QWidget* owner = nullptr);

    void SetFileName(const std::string& fileName) { FileName = fileName; }
    int ShowModal() { return exec(); }

    // Writes the memo's lines over the file and closes with OK; a file that
    // cannot be written raises "Cannot create file ..." and the editor stays
    // open with the text.
    void ButtonSaveClick();

    ui::TMemo* MemoScoreMatrix;
    QPushButton* ButtonSave;
    QPushButton* ButtonCancel;
    std::string FileName;
};

extern TFormScoreMatrix* FormScoreMatrix;
