#include "Platform/reporting/Fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

namespace {

constexpr double kMeasureDpi = 1200;
constexpr double kMmPerInch = 25.4;

double PxToMm(double px) { return px / kMeasureDpi * kMmPerInch; }
double MmToPx(double mm) { return mm / kMmPerInch * kMeasureDpi; }

// The paint device whose resolution every measurement uses.
QPaintDevice* MeasureDevice()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = int(kMeasureDpi / kMmPerInch * 1000 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &image;
}

// What a wrap depends on: the text, the font's shape (not its colour) and the width.
struct TWrapKey {
    QString Text, Family;
    double Size = 0, Width = 0;
    bool Bold = false, Italic = false, Underline = false;
    bool operator==(const TWrapKey&) const = default;
};
size_t qHash(const TWrapKey& AKey, size_t ASeed = 0)
{
    return qHashMulti(ASeed, AKey.Text, AKey.Family, AKey.Size, AKey.Width, AKey.Bold, AKey.Italic, AKey.Underline);
}
// Wraps kept before the cache starts afresh.
constexpr qsizetype kWrapsKept = 4096;

QStringList WrapUncached(const QString& text, const TppFont& font, double width)
{
    QStringList out;
    const QFont qf = ppMakeFont(font);
    const double widthPx = MmToPx(width);
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& para : normalized.split(QLatin1Char('\n'))) {
        if (para.isEmpty() || widthPx <= 0) {
            out << para;
            continue;
        }
        QTextLayout layout(para, qf, MeasureDevice());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString piece = para.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

} // namespace

QString ppMapFontFamily(const QString& name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("Helvetica"), Qt::CaseInsensitive) == 0 || n.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return n;
}

QFont ppMakeFont(const TppFont& font)
{
    QFont f(ppMapFontFamily(font.Name));
    f.setPointSizeF(font.Size > 0 ? font.Size : 10);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double ppLineHeight(const TppFont& font)
{
    // Asked for every memo of every row, mostly in one font: making the font and its
    // metrics costs more than the answer.
    thread_local TppFont lastFont;
    thread_local double lastHeight = -1;
    if (lastHeight < 0 || !(font == lastFont)) {
        const QFontMetricsF fm(ppMakeFont(font), MeasureDevice());
        lastHeight = PxToMm(fm.lineSpacing());
        lastFont = font;
    }
    return lastHeight;
}

double ppTextWidth(const QString& text, const TppFont& font)
{
    const QFontMetricsF fm(ppMakeFont(font), MeasureDevice());
    return PxToMm(fm.horizontalAdvance(text));
}

TppInkRows ppInkRows(const TppFont& font)
{
    const QFontMetricsF fm(ppMakeFont(font), MeasureDevice());
    return {PxToMm(fm.ascent() - fm.capHeight()), PxToMm(fm.ascent() + fm.descent())};
}

QStringList ppWrapText(const QString& text, const TppFont& font, double width)
{
    // A list wraps the same texts on row after row (its rooms, products, payments): laying a
    // text out costs far more than finding it again.
    thread_local QHash<TWrapKey, QStringList> wrapped;
    TWrapKey key{text, font.Name, font.Size, width, font.Bold, font.Italic, font.Underline};
    if (const auto known = wrapped.constFind(key); known != wrapped.constEnd())
        return *known;
    if (wrapped.size() >= kWrapsKept)
        wrapped.clear();
    QStringList lines = WrapUncached(text, font, width);
    wrapped.insert(std::move(key), lines);
    return lines;
}
