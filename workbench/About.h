// The about box: the program's name and version.
#pragma once

#include "ui/Form.h"

class QPushButton;

class TFormAbout : public ui::TDialog {
public:
    explicit TFormAbout(QWidget* owner = nullptr);

    int ShowModal() { return exec(); }
    void ButtonCloseClick() { close(); }

    QPushButton* ButtonClose;
};

extern TFormAbout* FormAbout;
