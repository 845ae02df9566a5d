#include "ui/Guard.h"

#include "ui/Desktop.h"

#include <QAbstractButton>
#include <QAction>

#include <exception>

namespace ui {

bool Guarded(const std::function<void()>& handler) {
    try {
        if (handler) handler();
        return true;
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    } catch (...) {
        ShowErrorBox("");
    }
    return false;
}

void OnClick(QAbstractButton* button, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)] { Guarded(h); });
}

void OnClick(QAction* action, std::function<void()> handler) {
    QObject::connect(action, &QAction::triggered, action, [h = std::move(handler)] { Guarded(h); });
}

}  // namespace ui
