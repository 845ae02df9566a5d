// Every event handler runs inside Guarded: an exception ends the handler
// there, its message goes to the application's error box, and the program
// goes on. No exception ever unwinds through Qt.
#pragma once

#include <functional>

class QAbstractButton;
class QAction;
class QEvent;

namespace ui {

// Runs the handler; returns false when it raised (the error box has shown it).
bool Guarded(const std::function<void()>& handler);

// The button's or menu item's click, guarded.
void OnClick(QAbstractButton* button, std::function<void()> handler);
void OnClick(QAction* action, std::function<void()> handler);

// A widget whose every event runs guarded, so an exception from one of its
// handlers is caught before it reaches Qt's delivery frames. Qt is built
// without exception support: what unwinds through it skips its clean-ups (the
// event copies it made for delivery are lost), so the application's notify can
// only be the last resort.
template <class Base>
class TGuardedEvents : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* e) override {
        bool handled = true;  // a handler that raised is done with the event
        Guarded([&] { handled = Base::event(e); });
        return handled;
    }
};

}  // namespace ui
