#pragma once
// A PDF document writer of our own for report pages: Qt's PDF engine writes each glyph as a
// separate positioned string through many small writes, which costs a report a third of its
// time; our pages are a few primitives with text already shaped, which map to PDF directly.
#include "Platform/reporting/Pipeline.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QSizeF>
#include <QString>

#include <map>
#include <vector>

// A font the writer cannot embed: it has no TrueType outlines (e.g. CFF), which only
// TrueType subsets carry. A caller may write the document another way.
class EPdfFontNotEmbeddable : public EReportError {
public:
    using EReportError::EReportError;
};

// Writes one document into a device as it goes; raises EReportError when a write or
// compression fails. Objects can be reserved before they are written, so that pages name
// fonts whose subsets are known only once every page is written.
class TppPdfWriter {
public:
    explicit TppPdfWriter(QIODevice* out);
    TppPdfWriter(const TppPdfWriter&) = delete;
    TppPdfWriter& operator=(const TppPdfWriter&) = delete;

    // The Info dictionary's entries, written by Finish(); no creation date when it is invalid.
    void SetInfo(const QString& title, const QString& creator, const QString& producer,
                 const QDateTime& created = QDateTime::currentDateTime());

    // A number for an object written later with WriteObject or WriteStream.
    int ReserveObject();
    // "n 0 obj <body> endobj".
    void WriteObject(int number, const QByteArray& body);
    // A stream object: entries of its dictionary (without << >> or Length) and its data,
    // deflated when asked.
    void WriteStream(int number, const QByteArray& entries, const QByteArray& data, bool deflate = true);
    // An object written now under a new number, which is returned.
    int AddObject(const QByteArray& body);

    // A page of the given size in points whose content stream is deflated; every page shares
    // one resources dictionary (AddResource).
    void AddPage(const QSizeF& sizePoints, const QByteArray& content);
    // Names an object in the shared resources, e.g. ("Font", "F1", 12).
    void AddResource(const QByteArray& category, const QByteArray& name, int object);

    // The embedded font for the glyphs of a raw font, noting the glyphs for its subset and
    // widths, and which of the text's characters gave them (ToUnicode); raises
    // EPdfFontNotEmbeddable for a font without TrueType outlines. A number for FontName and
    // GlyphWidth.
    int UseFont(const QRawFont& font, const QList<quint32>& glyphs, const QString& text, bool rightToLeft = false);
    // The texts of one font whose glyphs are noted at most before the list starts afresh, and
    // the most any font holds now: noting a text again adds nothing, so a long document keeps
    // a few pages' texts rather than every text it printed.
    static constexpr qsizetype TextsNoted = 4096;
    qsizetype NotedTexts() const;
    // A font's resource name, e.g. "F1".
    const QByteArray& FontName(int font) const { return FFonts[size_t(font)].Name; }
    // A glyph's advance in thousandths of an em, as the font's /W gives it.
    double GlyphWidth(int font, quint32 glyph) const { return Width(FFonts[size_t(font)], glyph); }

    // The resource name of an image XObject written now: deflated RGB, its alpha as a soft mask.
    QByteArray AddImage(const QImage& image);

    // The fonts, page tree, resources, Info, catalog, cross-reference table and trailer.
    void Finish();

    // Numbers as PDF writes them: fixed-point to a thousandth, no exponent, no trailing zeros.
    static QByteArray Number(double value);
    static void AppendNumber(QByteArray& out, double value);
    // A date as PDF writes it: (D:YYYYMMDDHHmmSS) and the offset from UTC, Z or +HH'mm'.
    static QByteArray DateString(const QDateTime& time);
    // A text string (e.g. of Info), UTF-16BE with its byte order mark, in hexadecimal.
    static QByteArray TextString(const QString& text);
    // zlib's deflate of data; raises EReportError when zlib fails.
    static QByteArray Deflate(const QByteArray& data);

private:
    struct TFont {
        QRawFont Raw;
        QByteArray Name;       // resource name
        int Object = 0;        // the Type0 font, written by Finish
        int UnitsPerEm = 0;
        QByteArray Hmtx;
        int HMetrics = 0;
        std::map<quint32, QString> Glyphs;   // used glyphs and the characters that gave them
        QHash<QString, QList<quint32>> Texts;   // texts noted with their glyphs: they repeat row by row
    };

    void Write(const QByteArray& bytes);
    void BeginObject(int number);
    void WriteFont(const TFont& font, int index);
    static void MapSubstitutedGlyphs(TFont& font, const QList<quint32>& glyphs, const QString& text,
                                     const QList<quint32>& charGlyphs);
    double Width(const TFont& font, quint32 glyph) const;

    QIODevice* FOut;
    qint64 FWritten = 0;
    QList<qint64> FOffsets;   // by object number - 1; -1 while reserved
    QList<int> FPages;
    int FPageTree;
    int FResources;
    std::map<QByteArray, std::map<QByteArray, int>> FResourceObjects;
    std::vector<TFont> FFonts;
    size_t FLastFont = 0;
    int FImages = 0;
    std::multimap<size_t, std::pair<QImage, QByteArray>> FImageObjects;   // by a hash of their pixels
    QString FTitle, FCreator, FProducer;
    QDateTime FCreated;
};
