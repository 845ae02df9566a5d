#include "workbench/Widgets.h"

#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Memo.h"

#include <QFont>
#include <QFrame>
#include <QLabel>

QLabel* Heading(const char* text) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    label->setFont(f);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Dark);
    label->setForegroundRole(QPalette::BrightText);
    label->setMinimumHeight(24);
    return label;
}

ui::TEdit* ReadOnlyEdit(const char* name, const char* text) {
    auto* edit = Named(new ui::TEdit(text), name);
    edit->setReadOnly(true);
    return edit;
}

ui::TMemo* NewMemo(const char* name, const char* accessibleName, bool readOnly) {
    auto* memo = Named(new ui::TMemo, name);
    memo->setReadOnly(readOnly);
    ui::SetAccessibleName(memo, accessibleName);
    return memo;
}
