#include "ui/Edit.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QFocusEvent>

namespace ui {

TEdit::TEdit(const std::string& text, QWidget* parent) : QLineEdit(QString::fromStdString(text), parent) {}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return;
    // Qt has already moved the focus when it tells the edit it lost it.
    QWidget* now = QApplication::focusWidget();
    if (!now || now == this || now->window() != window()) return;
    if (OnExit) Guarded(OnExit);
}

}  // namespace ui
