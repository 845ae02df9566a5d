// Every event handler runs inside Guarded: an exception ends the handler
// there, its message goes to the application's error box, and the program
// goes on. No exception ever unwinds through Qt.
#pragma once

#include <functional>

class QAbstractButton;
class QAction;

namespace ui {

// Runs the handler; returns false when it raised (the error box has shown it).
bool Guarded(const std::function<void()>& handler);

// The button's or menu item's click, guarded.
void OnClick(QAbstractButton* button, std::function<void()> handler);
void OnClick(QAction* action, std::function<void()> handler);

}  // namespace ui
