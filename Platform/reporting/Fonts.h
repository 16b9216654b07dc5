#pragma once
// Fonts of layouts on Linux: the Windows families that layouts name are mapped to installed
// metric-compatible ones, so column widths hold; text is measured at a fixed high
// resolution so that layout does not depend on the screen.
#include "Platform/reporting/Page.h"

#include <QFont>
#include <QString>
#include <QStringList>

// "Arial" → "Liberation Sans", "Times New Roman" → "Liberation Serif", "Courier New" →
// "Liberation Mono"; other names stay as they are.
QString ppMapFontFamily(const QString& name);
// A QFont for a layout font (family mapped, size in points, no hinting).
QFont ppMakeFont(const TppFont& font);

// Measures in millimetres.
double ppLineHeight(const TppFont& font);
double ppTextWidth(const QString& text, const TppFont& font);
// The rows a printed line's glyphs cover, below the line's top (where the devices draw it
// from): from the capitals' top to the descenders' bottom.
struct TppInkRows {
    double Top = 0, Bottom = 0;
};
TppInkRows ppInkRows(const TppFont& font);
// Splits text into printed lines: at line breaks (empty lines kept), then word-wrapped to
// the width; a word longer than the width is broken.
QStringList ppWrapText(const QString& text, const TppFont& font, double width);
