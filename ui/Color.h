// Colours as the colour file and the 3-D view hold them: a signed 32-bit
// value with red in the lowest byte, then green, then blue. Negative values
// name one of the desktop's system colours by its index in the low byte.
#pragma once

#include <QColor>

namespace ui {

QColor ToQColor(int color);
// Always a plain (non-negative) colour.
int FromQColor(const QColor& color);

}  // namespace ui
