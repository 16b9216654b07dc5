#include "Platform/reporting/Devices.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/PdfPage.h"
#include "Platform/reporting/Pipeline.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <QThreadPool>

namespace {

constexpr double kPointMm = 25.4 / 72;
constexpr double kMetresPerInch = 0.0254;
const QString kPdfCreator = QStringLiteral("Velkado Reports");

EReportError CannotCreate(const QString& fileName)
{
    return EReportError(QStringLiteral("Cannot create file \"%1\"").arg(fileName));
}
// Qt gives PNG quality q zlib level (100 - q) * 9 / 91: 80 is level 1, the fastest level
// that compresses (and, for page images, about as small as the default).
constexpr int kFastPngQuality = 80;
// Page images drawn and encoded at once: each takes about 9 MB at 150 dpi.
constexpr int kImagesInFlight = 4;
// A single line's width, wider than any paper at any resolution (what the painter gives a
// single line of its own).
constexpr double kUnboundedLine = 0x01000000;

double Px(double mm, double dpi) { return mm / 25.4 * dpi; }
QRectF PxRect(const QRectF& r, double dpi)
{
    return QRectF(Px(r.left(), dpi), Px(r.top(), dpi), Px(r.width(), dpi), Px(r.height(), dpi));
}

QPen MakePen(const QColor& color, double points, double dpi)
{
    if (!color.isValid())
        return Qt::NoPen;
    QPen pen(color);
    pen.setWidthF(std::max(1.0, points / 72 * dpi));
    return pen;
}

// As the painter lays out a single line: line breaks, carriage returns and tabs are spaces.
QString SingleLine(const QString& AText)
{
    QString line = AText;
    for (QChar& c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator)
            c = QLatin1Char(' ');
    return line;
}

// The plain texts of one font and pen drawn as one glyph run, in the order they come: the
// PDF engine writes a text object for each run it is given. A text with a line through,
// over or under it is drawn on its own, as its line spans its run.
class TGlyphBatch {
public:
    explicit TGlyphBatch(QPainter& APainter) : FPainter(APainter) {}

    void Draw(const QGlyphRun& ARun, const QPointF& AOrigin)
    {
        if (ARun.flags() != QGlyphRun::GlyphRunFlags()) {
            Flush();
            FPainter.drawGlyphRun(AOrigin, ARun);
            return;
        }
        if (!FIndexes.isEmpty() && !(ARun.rawFont() == FFont))
            Flush();
        if (FIndexes.isEmpty())
            FFont = ARun.rawFont();
        const QList<quint32> indexes = ARun.glyphIndexes();
        const QList<QPointF> positions = ARun.positions();
        const qsizetype n = std::min(indexes.size(), positions.size());
        FIndexes.append(n == indexes.size() ? indexes : indexes.first(n));
        for (qsizetype i = 0; i < n; ++i)
            FPositions.append(positions.at(i) + AOrigin);
    }

    void Flush()
    {
        if (FIndexes.isEmpty())
            return;
        QGlyphRun run;
        run.setRawFont(FFont);
        run.setGlyphIndexes(FIndexes);
        run.setPositions(FPositions);
        FPainter.drawGlyphRun(QPointF(), run);
        FIndexes.clear();
        FPositions.clear();
    }

private:
    QPainter& FPainter;
    QRawFont FFont;
    QList<quint32> FIndexes;
    QList<QPointF> FPositions;
};

// Fonts that lay a text out alike: all but the colour, which only the pen takes.
bool SameGlyphs(const TppFont& a, const TppFont& b)
{
    return a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline && a.Name == b.Name;
}

} // namespace

const TppTextCache::TShaped& TppTextCache::Shaped(const TppFont& AFont, const QFont& AQtFont, const QPaintDevice* ADevice,
                                                  const QString& AText)
{
    if (!FLast || FLast->Device != ADevice || !SameGlyphs(FLast->Font, AFont)) {
        FLast = nullptr;
        for (TFontTexts& f : FFonts)
            if (f.Device == ADevice && SameGlyphs(f.Font, AFont)) {
                FLast = &f;
                break;
            }
        if (!FLast) {
            FFonts.push_back({AFont, ADevice, {}});
            // The vector may have moved: the last entry is the one just made.
            FLast = &FFonts.back();
        }
    }
    const auto found = FLast->Texts.constFind(AText);
    if (found != FLast->Texts.cend())
        return *found;
    if (FCount >= TextsKept) {
        for (TFontTexts& f : FFonts)
            f.Texts.clear();
        FCount = 0;
    }
    QTextLayout layout(SingleLine(AText), AQtFont, ADevice);
    // Kept past endLayout, which otherwise drops the shaped glyphs and has glyphRuns shape
    // the text again.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    TShaped shaped;
    if (line.isValid()) {
        line.setLineWidth(kUnboundedLine);
        line.setPosition(QPointF(0, 0));
        shaped.Advance = line.horizontalAdvance();
        shaped.Height = line.height();
    }
    layout.endLayout();
    // The line's runs are the layout's when they are one: the layout merges a line's runs
    // of each font in a hash of its own, which costs more than the run.
    const qsizetype length = layout.text().size();
    if (line.isValid())
        shaped.Runs = line.glyphRuns(0, int(length));
    if (shaped.Runs.size() > 1)
        shaped.Runs = layout.glyphRuns(0, int(length));
    ++FCount;
    return *FLast->Texts.insert(AText, std::move(shaped));
}

bool TppTextFont::Set(const TppFont& font)
{
    if (FLast && *FLast == font)
        return false;
    FFont = ppMakeFont(font);
    FLast = &font;
    return true;
}

TppTextPlacement ppPlaceText(const TppTextRun& text, const TppTextCache::TShaped& shaped, double dpi)
{
    // Drawn from the box's top, aligned in its width. A text wider than its box is clipped
    // to the box, so it never overprints the next column; the box is tall enough for the
    // line, so that only the width clips.
    QRectF box = PxRect(text.Box, dpi);
    box.setHeight(std::max(box.height(), Px(text.Font.Size * kPointMm * 2, dpi)));
    const double left = text.Alignment == TppTextAlignment::taRightJustified ? box.width() - shaped.Advance
                        : text.Alignment == TppTextAlignment::taCentered     ? (box.width() - shaped.Advance) / 2
                                                                             : 0;
    return {box, QPointF(box.left() + left, box.top()), shaped.Advance > box.width() || shaped.Height > box.height()};
}

void ppDrawPage(QPainter& painter, const TppPage& page, double dpi, TppTextCache* cache)
{
    TppTextCache pageCache;
    TppTextCache& texts = cache ? *cache : pageCache;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The pen of the texts is set where it changes, as their font is made.
    TppTextFont textFont;
    bool textPen = false;
    TGlyphBatch batch(painter);
    for (const TppPrimitive& item : page.Items) {
        if (!std::holds_alternative<TppTextRun>(item))
            batch.Flush();
        if (const auto* t = std::get_if<TppTextRun>(&item)) {
            if (t->Text.isEmpty())
                continue;
            if (textFont.Set(t->Font))
                textPen = false;
            if (!textPen) {
                batch.Flush();
                painter.setPen(t->Font.Color.isValid() ? t->Font.Color : QColor(Qt::black));
                textPen = true;
            }
            const TppTextCache::TShaped& shaped = texts.Shaped(t->Font, textFont.Font(), painter.device(), t->Text);
            const auto [box, origin, clipped] = ppPlaceText(*t, shaped, dpi);
            if (clipped) {
                batch.Flush();
                painter.save();
                painter.setClipRect(box, Qt::IntersectClip);
                for (const QGlyphRun& run : shaped.Runs)
                    painter.drawGlyphRun(origin, run);
                painter.restore();
            } else {
                for (const QGlyphRun& run : shaped.Runs)
                    batch.Draw(run, origin);
            }
        } else if (const auto* l = std::get_if<TppLineRun>(&item)) {
            textPen = false;
            painter.setPen(MakePen(l->Color, l->Weight, dpi));
            painter.drawLine(QPointF(Px(l->From.x(), dpi), Px(l->From.y(), dpi)),
                             QPointF(Px(l->To.x(), dpi), Px(l->To.y(), dpi)));
        } else if (const auto* r = std::get_if<TppRectRun>(&item)) {
            textPen = false;
            painter.setPen(MakePen(r->PenColor, r->PenWidth, dpi));
            painter.setBrush(r->BrushColor.isValid() ? QBrush(r->BrushColor) : QBrush(Qt::NoBrush));
            const QRectF box = PxRect(r->Box, dpi);
            if (r->Shape == TppShapeType::stEllipse)
                painter.drawEllipse(box);
            else if (r->Shape == TppShapeType::stRoundRect)
                painter.drawRoundedRect(box, Px(kppRoundRectRadiusMm, dpi), Px(kppRoundRectRadiusMm, dpi));
            else
                painter.drawRect(box);
        } else if (const auto* i = std::get_if<TppImageRun>(&item)) {
            painter.drawImage(PxRect(i->Box, dpi), i->Image);
        } else if (const auto* c = std::get_if<TppCheckBoxRun>(&item)) {
            const QRectF box = PxRect(c->Box, dpi);
            textPen = false;
            painter.setPen(MakePen(Qt::black, kppCheckBoxPen, dpi));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (c->Checked) {
                const double m = box.width() * kppCheckMarkInset;
                painter.drawLine(box.topLeft() + QPointF(m, m), box.bottomRight() - QPointF(m, m));
                painter.drawLine(box.topRight() + QPointF(-m, m), box.bottomLeft() + QPointF(m, -m));
            }
        }
    }
    batch.Flush();
    painter.restore();
}

namespace {

// Our own writer: each text a few strings of its shaped glyphs, fonts subset and embedded.
void WriteOwnPdf(QIODevice& out, const TppPages& pages, const QString& title, int dpi)
{
    // Texts are shaped at the document's resolution, on an image that only carries it.
    QImage shaping(1, 1, QImage::Format_RGB32);
    shaping.setDotsPerMeterX(qRound(dpi / kMetresPerInch));
    shaping.setDotsPerMeterY(qRound(dpi / kMetresPerInch));
    TppPdfWriter pdf(&out);
    pdf.SetInfo(title, kPdfCreator, kPdfCreator);
    TppTextCache texts;
    for (size_t i = 0; i < pages.size(); ++i)
        ppWritePdfPage(pdf, *pages.Page(i), texts, &shaping, dpi);
    // A document has at least one page: a run without pages gives a blank one.
    if (pages.empty())
        ppWritePdfPage(pdf, TppPage(), texts, &shaping, dpi);
    pdf.Finish();
}

// Qt's PDF engine, which can embed any font it draws, CFF among them.
void WriteQtPdf(QIODevice& out, const TppPages& pages, const QString& title, int dpi, const QString& fileName)
{
    QPdfWriter writer(&out);
    writer.setResolution(dpi);
    writer.setTitle(title);
    writer.setCreator(kPdfCreator);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [](const TppPage& p) { return QPageSize(QSizeF(p.Width, p.Height), QPageSize::Millimeter); };
    TppTextCache texts;
    QPainter painter;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::shared_ptr<const TppPage> page = pages.Page(i);
        writer.setPageSize(pageSize(*page));
        if (i == 0) {
            if (!painter.begin(&writer))
                throw CannotCreate(fileName);
        } else {
            writer.newPage();
        }
        ppDrawPage(painter, *page, dpi, &texts);
    }
    if (!painter.isActive() && !painter.begin(&writer))
        throw CannotCreate(fileName);
    if (!painter.end())
        throw CannotCreate(fileName);
}

} // namespace

void TppPDFDevice::Publish(const TppPages& pages)
{
    const QString title = FTitle.isEmpty() ? pages.DocumentName() : FTitle;
    // Written whole or not at all: the document reaches its name only once it is complete.
    const auto write = [this](const auto& writeTo) {
        QSaveFile file(FFileName);
        if (!file.open(QIODevice::WriteOnly))
            throw CannotCreate(FFileName);
        writeTo(file);
        if (!file.commit())
            throw CannotCreate(FFileName);
    };
    try {
        write([&](QIODevice& out) { WriteOwnPdf(out, pages, title, FResolution); });
    } catch (const EPdfFontNotEmbeddable&) {
        write([&](QIODevice& out) { WriteQtPdf(out, pages, title, FResolution, FFileName); });
    }
}

QImage TppImageDevice::RenderPage(const TppPage& page, int dpi)
{
    QImage img(int(Px(page.Width, dpi) + 0.5), int(Px(page.Height, dpi) + 0.5), QImage::Format_RGB32);
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter painter(&img);
    ppDrawPage(painter, page, dpi);
    painter.end();
    return img;
}

void TppImageDevice::Publish(const TppPages& pages)
{
    FWritten.clear();
    const QFileInfo info(FFileName);
    const char* format = "PNG";
    switch (FFormat) {
    case TppImageFormat::ifPNG: format = "PNG"; break;
    case TppImageFormat::ifJPEG: format = "JPEG"; break;
    case TppImageFormat::ifBMP: format = "BMP"; break;
    case TppImageFormat::ifTIFF: format = "TIFF"; break;
    }
    const int quality = FFormat == TppImageFormat::ifJPEG ? FQuality : FFormat == TppImageFormat::ifPNG ? kFastPngQuality : -1;
    // Written whole or not at all: a failed page leaves no half-written file behind.
    const auto write = [format, quality](const QImage& img, const QString& name) {
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QImageWriter writer(&file, format);
        if (quality >= 0)
            writer.setQuality(quality);
        return writer.write(img) && file.commit();
    };
    // Pages are drawn and encoded on worker threads, a few at a time (Qt draws text on
    // images in any thread).
    QThreadPool pool;
    pool.setMaxThreadCount(kImagesInFlight);
    QMutex lock;
    QStringList failed;
    struct TJob {
        QString Name;
        std::shared_ptr<const TppPage> Page;
    };
    std::vector<TJob> batch;
    const auto flush = [&] {
        for (const TJob& job : batch)
            pool.start([&, job] {
                if (!write(RenderPage(*job.Page, FDpi), job.Name)) {
                    const QMutexLocker locked(&lock);
                    failed << job.Name;
                }
            });
        pool.waitForDone();
        if (!failed.isEmpty()) {
            failed.sort();
            throw CannotCreate(failed.front());
        }
        for (const TJob& job : batch)
            FWritten << job.Name;
        batch.clear();
    };
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::shared_ptr<const TppPage> page = pages.Page(i);
        if (FPageNo > 0 && page->AbsolutePageNo != FPageNo)
            continue;
        const QString name = FPageNo > 0 ? FFileName
                                         : info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
                                               + QString::number(page->AbsolutePageNo) + QLatin1Char('.') + info.suffix();
        batch.push_back({name, page});
        if (int(batch.size()) == kImagesInFlight)
            flush();
    }
    flush();
}
