#include "ui/Edit.h"

#include "ui/Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QValidator>

namespace ui {

namespace {

// Consulted for what the user types or pastes only, never for setText. A
// longer text set by code can still be shortened.
class TLengthLimit : public QValidator {
public:
    TLengthLimit(int count, QLineEdit* edit) : QValidator(edit), count_(count), edit_(edit) {}
    State validate(QString& input, int&) const override {
        return input.size() <= count_ || input.size() < edit_->text().size() ? Acceptable : Invalid;
    }

private:
    int count_;
    QLineEdit* edit_;
};

}  // namespace

void TEdit::SetMaxTyped(int count) { setValidator(new TLengthLimit(count, this)); }

TEdit::TEdit(const std::string& text, QWidget* parent) : TGuardedEvents(QString::fromStdString(text), parent) {}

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
