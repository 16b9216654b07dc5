#pragma once
// Rich text as RTF for QTextDocument, which has no RTF of its own. Calendar notes and other
// rich texts are stored as RTF and shared with programs that read and write it, so both
// directions are here:
// - the writer puts out what the document holds: fonts and sizes, bold, italic, the
//   underline kinds, strikethrough, sub- and superscript, text and highlight colours,
//   alignment, indents, spacing, line spacing, bullets and numbering, tabs and line breaks;
//   text beyond ASCII as \u with a code-page fallback, so the output is 7-bit and survives
//   any text column;
// - the reader takes what other writers put out: the same properties, the font and colour
//   tables, list tables and the older paragraph numbering, code pages by font, Unicode with
//   its fallbacks. What it does not know (pictures, fields' codes, style sheets, document
//   information, unknown destinations and control words) is skipped; damaged input (cut
//   off, unbalanced, absurd numbers, deep nesting) gives what could be read and never fails.
//
// Double underline and double strikethrough have no form in QTextCharFormat: they are kept
// in the properties below (shown as single lines) so that they survive reading and writing.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTextFormat>
#include <vector>

class QTextDocument;

constexpr int RtfDoubleUnderlineProperty = QTextFormat::UserProperty + 0x52;
constexpr int RtfDoubleStrikeOutProperty = QTextFormat::UserProperty + 0x53;

// Twips (1/1440 inch) per document pixel at 96 dots per inch.
constexpr int RtfTwipsPerPixel = 15;
// The indent of each list level, in twips, as word processors lay lists out.
constexpr int RtfListIndentTwips = 720;

// The document as RTF.
QByteArray DocumentToRtf(const QTextDocument& ADocument);
// Replaces the document's content by the RTF's. A text that does not start as RTF
// ("{\rtf") is taken as plain text (UTF-8 for bytes). Undo history is cleared.
void RtfToDocument(const QByteArray& ARtf, QTextDocument& ADocument);
// The same for RTF kept as text: characters beyond ASCII stand for themselves.
void RtfToDocument(const QString& ARtf, QTextDocument& ADocument);
// Whether the text starts as RTF (leading blanks allowed).
bool IsRtf(const QString& AText);

// Text for an RTF body: \, { and } escaped, tabs as \tab, characters beyond ASCII as \u
// with one fallback character (\uc1); other control characters are dropped.
QByteArray RtfEscape(const QString& AText);

// The font and colour tables of a document being written: each name or colour gets its
// index on first use.
class TRtfTables {
public:
    int Font(const QString& AName);
    // 1-based: index 0 is the automatic colour. An invalid colour is black.
    int Color(const QColor& AColor);
    // {\fonttbl...}{\colortbl...}
    QByteArray Header() const;

private:
    QStringList FFonts;
    std::vector<QRgb> FColors;
};
