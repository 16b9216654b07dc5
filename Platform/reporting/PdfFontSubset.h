#pragma once
// TrueType subsets for embedding in our own PDF writer: a report uses a few hundred glyphs
// of fonts holding thousands, so only those glyphs' outlines are written.
#include <QByteArray>
#include <QList>
#include <QRawFont>

// A TrueType font built from the font's head, hhea, maxp, loca, glyf and hmtx tables (and
// cvt, fpgm, prep when present) in which the given glyphs, glyph 0 and their composite
// components keep their numbers and outlines, and every other glyph is empty. Glyph numbers
// stay valid, so a PDF can use them directly (CIDToGIDMap Identity). Empty when the font has
// no TrueType outlines (e.g. CFF) or its tables are malformed.
QByteArray ppSubsetTrueType(const QRawFont& font, const QList<quint32>& glyphs);
