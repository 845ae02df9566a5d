// A one-line edit whose exit handler runs when the focus moves from it to
// another control of the same window, and only then: not when a menu opens,
// the window is deactivated (a dialog or another program comes in front) or
// the window closes, so a text typed and never left stays as typed.
#pragma once

#include "ui/Guard.h"

#include <QLineEdit>

#include <functional>
#include <string>

namespace ui {

class TEdit : public TGuardedEvents<QLineEdit> {
public:
    explicit TEdit(const std::string& text = std::string(), QWidget* parent = nullptr);

    std::string Text() const { return text().toStdString(); }
    void SetText(const std::string& text) { setText(QString::fromStdString(text)); }

    // Limits what the user types or pastes to `count` characters; text set
    // by code is taken whole (QLineEdit's own maximum would cut it too).
    void SetMaxTyped(int count);

    std::function<void()> OnExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace ui
