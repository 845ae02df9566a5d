#include "ui/Memo.h"

#include "ui/Guard.h"

#include <QMouseEvent>

namespace ui {

TMemo::TMemo(QWidget* parent) : TGuardedEvents(parent) { setTabChangesFocus(true); }

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    const std::string text = Text();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    SetText(text);
}

void TMemo::AddLine(const std::string& line) { appendPlainText(QString::fromStdString(line)); }

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    // The selection the press and drag made is complete by now.
    if (event->button() == Qt::LeftButton && OnClick) Guarded(OnClick);
}

}  // namespace ui
