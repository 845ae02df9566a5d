// Small builders the pages of the main window share.
#pragma once

#include "ui/Form.h"

#include <QLabel>
#include <QString>

class QWidget;

namespace ui {
class TEdit;
class TMemo;
}  // namespace ui

using ui::Named;

// A page's full-width heading ("  STEP 1. Prepare").
QLabel* Heading(const char* text);
ui::TEdit* ReadOnlyEdit(const char* name, const char* text = "");
ui::TMemo* NewMemo(const char* name, const char* accessibleName, bool readOnly);
