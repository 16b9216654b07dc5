#pragma once
// Devices turn the pages of a run into files. Every device draws the same primitives
// (ppDrawPage), so what the PDF shows is what an image shows.
#include "Platform/reporting/Page.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;

// Texts laid out once per font and device and drawn as their glyphs: a report prints the
// same texts (statuses, types, flags, headings, dates) row after row, and laying a text out
// costs more than drawing it. One cache serves the pages of one painter and is not shared
// between threads. It keeps at most TextsKept texts and then starts afresh, so that a long
// run's document holds the glyphs of a few pages' texts, not of every text it printed
// (its pages themselves may be in the page store's file).
class TppTextCache {
public:
    static constexpr qsizetype TextsKept = 4096;
    struct TShaped {
        QList<QGlyphRun> Runs;
        double Advance = 0;   // the line's width on the device
        double Height = 0;
    };
    // The text as one line in the font, laid out on the device.
    const TShaped& Shaped(const TppFont& AFont, const QFont& AQtFont, const QPaintDevice* ADevice, const QString& AText);
    // The texts kept now, of every font.
    qsizetype Count() const { return FCount; }

private:
    struct TFontTexts {
        TppFont Font;
        const QPaintDevice* Device = nullptr;
        QHash<QString, TShaped> Texts;
    };
    std::vector<TFontTexts> FFonts;
    TFontTexts* FLast = nullptr;
    qsizetype FCount = 0;
};

// The Qt font of the texts drawn in turn, made again only where their layout font changes:
// a page's texts mostly share one font, and making a font costs more than drawing its text.
class TppTextFont {
public:
    // True when the font was made anew for this one.
    bool Set(const TppFont& font);
    const QFont& Font() const { return FFont; }

private:
    const TppFont* FLast = nullptr;
    QFont FFont;
};

// Where a text run goes on a device of the given resolution (dots per inch): its box in
// device pixels, at least a line tall; the origin of its shaped line; whether the line is
// clipped to the box.
struct TppTextPlacement {
    QRectF Box;
    QPointF Origin;
    bool Clipped = false;
};
TppTextPlacement ppPlaceText(const TppTextRun& text, const TppTextCache::TShaped& shaped, double dpi);

// The drawing of shapes every device that draws a page keeps alike: a rounded rectangle's
// corner radius (mm), a check box's pen (points) and the inset of its cross (of the width).
constexpr double kppRoundRectRadiusMm = 2;
constexpr double kppCheckBoxPen = 0.75;
constexpr double kppCheckMarkInset = 0.2;

// Draws one page on a painter whose device has the given resolution (dots per inch);
// the painter's origin is the paper's top-left corner. A text wider than its box is cut
// at the box's edges. A cache kept over the pages of one document lays each text out once.
void ppDrawPage(QPainter& painter, const TppPage& page, double dpi, TppTextCache* cache = nullptr);

class TppDevice {
public:
    virtual ~TppDevice() = default;
    virtual void Publish(const TppPages& pages) = 0;
};

// A PDF file with one PDF page per report page; text stays text (selectable, searchable)
// with the fonts embedded.
class TppPDFDevice : public TppDevice {
public:
    explicit TppPDFDevice(const QString& fileName = {}) : FFileName(fileName) {}
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    // The document's title; empty: the pages' document name (the report's).
    QString Title() const { return FTitle; }
    void SetTitle(const QString& v) { FTitle = v; }
    int Resolution() const { return FResolution; }
    void SetResolution(int v) { FResolution = v; }
    void Publish(const TppPages& pages) override;   // raises EReportError when the file cannot be written
private:
    QString FFileName;
    QString FTitle;
    int FResolution = 1200;
};

enum class TppImageFormat { ifPNG, ifJPEG, ifBMP, ifTIFF };

// One image file per page: the file name's base with "_" and the page number, or, with
// PageNo set, that page alone under the file name itself. Pages are drawn and encoded a few
// at a time side by side; PNG takes the fastest compression level.
class TppImageDevice : public TppDevice {
public:
    explicit TppImageDevice(const QString& fileName = {}, TppImageFormat format = TppImageFormat::ifPNG)
        : FFileName(fileName), FFormat(format) {}
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    TppImageFormat Format() const { return FFormat; }
    void SetFormat(TppImageFormat v) { FFormat = v; }
    int Dpi() const { return FDpi; }
    void SetDpi(int v) { FDpi = v; }
    int PageNo() const { return FPageNo; }   // 0: every page
    void SetPageNo(int v) { FPageNo = v; }
    int Quality() const { return FQuality; }  // JPEG
    void SetQuality(int v) { FQuality = v; }
    void Publish(const TppPages& pages) override;
    // The files written by the last Publish.
    QStringList FileNames() const { return FWritten; }

    static QImage RenderPage(const TppPage& page, int dpi);
private:
    QString FFileName;
    TppImageFormat FFormat;
    int FDpi = 150;
    int FPageNo = 0;
    int FQuality = 90;
    QStringList FWritten;
};
