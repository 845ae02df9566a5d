#include "ui/Form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace ui {

QLabel* NewLabel(const std::string& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    if (buddy) label->setBuddy(buddy);
    return label;
}

void SetAccessibleName(QWidget* control, const std::string& name) {
    control->setAccessibleName(QString::fromStdString(name));
}

bool PressDefaultButton(QKeyEvent* event, QPushButton* defaultButton) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
    if (auto* button = qobject_cast<QPushButton*>(focus)) {
        if (button->isEnabled()) button->click();
        return true;
    }
    if (defaultButton && defaultButton->isEnabled() && defaultButton->isVisible()) {
        defaultButton->click();
        return true;
    }
    return false;
}

void CenterOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

std::string FullWidthSign(char sign) {
    // U+FF0B and U+FF0D: the full-width plus and minus.
    const QChar full(sign == '+' ? 0xFF0B : 0xFF0D);
    if (!QFontMetrics(QApplication::font()).inFont(full)) return std::string(1, sign);
    return QString(full).toStdString();
}

TDialog::TDialog(const std::string& caption, bool closeBox) {
    setWindowTitle(QString::fromStdString(caption));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setModal(true);
}

void TDialog::keyPressEvent(QKeyEvent* event) {
    if (PressDefaultButton(event, DefaultButton)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDialog::showEvent(QShowEvent* event) {
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(b == DefaultButton);
    }
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::showEvent(event);
    CenterOnScreen(this);
}

}  // namespace ui
