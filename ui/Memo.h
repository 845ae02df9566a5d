// A multi-line text memo; Enter types a line break in it. Its click handler
// runs, guarded, when the left button is released over its text.
#pragma once

#include "ui/Guard.h"

#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class TMemo : public TGuardedEvents<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* parent = nullptr);

    std::string Text() const { return toPlainText().toStdString(); }
    void SetText(const std::string& text) { setPlainText(QString::fromStdString(text)); }
    // The memo's lines; a text that ends in a line break has no empty last line.
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);
    void AddLine(const std::string& line);
    void Clear() { clear(); }

    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ui
