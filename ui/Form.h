// What every window of the workbench shares: labels tied to the control they
// name (so screen readers and UI automation find a control by the text the
// user reads), the default button that Enter clicks, and centring.
#pragma once

#include "ui/Guard.h"

#include <QDialog>

#include <string>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace ui {

// The control with its object name, the name the window's code gives it.
template <class T>
T* Named(T* control, const char* name) {
    control->setObjectName(name);
    return control;
}

// A label; with a buddy, the label names that control.
QLabel* NewLabel(const std::string& text, QWidget* buddy = nullptr, QWidget* parent = nullptr);
// Names a control that has no label of its own.
void SetAccessibleName(QWidget* control, const std::string& name);

// Enter in a window: a focused push button is clicked; in a memo Enter types
// a line break (the memo keeps the key); anywhere else the window's default
// button is clicked when it can be. True when the key was used.
bool PressDefaultButton(QKeyEvent* event, QPushButton* defaultButton);

void CenterOnScreen(QWidget* window);

// The full-width form of a sign ('+' or '-', as the charge items write them)
// where the application's font has it; the plain sign where it would show an
// empty box.
std::string FullWidthSign(char sign);

// A modal dialog window with a fixed single border, opened centred on the
// desktop. Enter follows PressDefaultButton; buttons are never clicked by
// Enter just because they had the focus once (Qt's "auto default").
class TDialog : public TGuardedEvents<QDialog> {
public:
    explicit TDialog(const std::string& caption, bool closeBox = true);

    QPushButton* DefaultButton = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace ui
