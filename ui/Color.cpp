#include "ui/Color.h"

#include <QApplication>
#include <QPalette>

namespace ui {

namespace {

// The system colours a stored value may name, by index, shown with the
// nearest role of this desktop's palette.
QColor SystemColor(int index) {
    const QPalette p = QApplication::palette();
    switch (index) {
        case 1: return p.color(QPalette::Window);            // desktop
        case 5: return p.color(QPalette::Base);              // window background
        case 6: return p.color(QPalette::Mid);               // window frame
        case 7: return p.color(QPalette::WindowText);        // menu text
        case 8: return p.color(QPalette::Text);              // window text
        case 9: return p.color(QPalette::HighlightedText);   // caption text
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        case 15: return p.color(QPalette::Button);           // button face
        case 16: return p.color(QPalette::Dark);             // button shadow
        case 17: return p.color(QPalette::Disabled, QPalette::Text);
        case 18: return p.color(QPalette::ButtonText);
        case 20: return p.color(QPalette::Light);            // button highlight
        case 21: return p.color(QPalette::Shadow);
        case 23: return p.color(QPalette::ToolTipText);
        case 24: return p.color(QPalette::ToolTipBase);
        default: return p.color(QPalette::Window);
    }
}

}  // namespace

QColor ToQColor(int color) {
    if (color < 0) return SystemColor(color & 0xFF);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

int FromQColor(const QColor& color) {
    return (color.red() & 0xFF) | ((color.green() & 0xFF) << 8) | ((color.blue() & 0xFF) << 16);
}

}  // namespace ui
