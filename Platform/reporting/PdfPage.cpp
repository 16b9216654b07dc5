#include "Platform/reporting/PdfPage.h"

#include "Platform/reporting/Fonts.h"

#include <QGlyphRun>
#include <QPaintDevice>

#include <cmath>

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kMmPerInch = 25.4;
constexpr double kPointMm = kMmPerInch / kPointsPerInch;
constexpr double kGlyphSpace = 1000;   // TJ adjustments are in thousandths of the font size
// Below this a glyph's position counts as the advance-placed one (a thousandth of an em).
constexpr double kAdjustmentEpsilon = 0.5;
// Bézier control distance for a quarter circle of radius 1.
constexpr double kQuarterArc = 0.5522847498;
// Qt's pens: square caps, bevelled joins; PDF numbers them 2 and 2.
constexpr char kQtPenStyle[] = "2 J 2 j\n";
// Qt places strike-out lines a third of the ascent above the baseline.
constexpr double kStrikeOutAscent = 1.0 / 3;
constexpr int kByteBits = 8;

class TContent {
public:
    TContent(TppPdfWriter& pdf, const TppPage& page, double dpi)
        : FPdf(pdf), FHeight(page.Height / kPointMm), FPxToPt(kPointsPerInch / dpi)
    {
        FOut = kQtPenStyle;
    }

    QByteArray& Out() { return FOut; }

    // Page coordinates (mm from the top-left) and device pixels as PDF points from the bottom-left.
    QByteArray Mm(const QPointF& p) const { return N(p.x() / kPointMm) + ' ' + N(FHeight - p.y() / kPointMm); }
    QByteArray Px(const QPointF& p) const { return N(p.x() * FPxToPt) + ' ' + N(FHeight - p.y() * FPxToPt); }
    static QByteArray N(double v) { return TppPdfWriter::Number(v); }
    static QByteArray Rgb(const QColor& c)
    {
        return N(c.redF()) + ' ' + N(c.greenF()) + ' ' + N(c.blueF());
    }

    // As MakePen: no thinner than a device pixel.
    void Pen(const QColor& color, double points)
    {
        FOut += Rgb(color) + " RG " + N(std::max(FPxToPt, points)) + " w\n";
    }

    // The fill colour, written only where it changes: most texts of a page share one.
    void Fill(const QColor& color)
    {
        if (FState.Fill == color)
            return;
        FOut += Rgb(color) + " rg\n";
        FState.Fill = color;
    }

    // A clip to a rectangle (points from the bottom-left) until Unclip, which restores the
    // graphics state and with it the font and fill colour set in between.
    void Clip(const QByteArray& rect)
    {
        FOut += "q " + rect + " re W n\n";
        FSaved = FState;
    }
    void Unclip()
    {
        FOut += "Q\n";
        FState = FSaved;
    }

    // A rectangle in points from the bottom-left, given in mm from the top-left.
    QByteArray Rect(const QRectF& mm) const
    {
        return Mm(mm.bottomLeft()) + ' ' + N(mm.width() / kPointMm) + ' ' + N(mm.height() / kPointMm) + " re";
    }

    // A path of the quarter arcs of an ellipse of radii rx, ry (mm) inscribed in the corners
    // of the box: an ellipse when the radii are half the box, a rounded rectangle otherwise.
    QByteArray Rounded(const QRectF& box, double rx, double ry) const
    {
        const double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
        const double l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
        const auto c = [this](QPointF a, QPointF b2, QPointF e) { return Mm(a) + ' ' + Mm(b2) + ' ' + Mm(e) + " c\n"; };
        QByteArray path = Mm({l + rx, t}) + " m\n";
        path += Mm({r - rx, t}) + " l\n" + c({r - rx + kx, t}, {r, t + ry - ky}, {r, t + ry});
        path += Mm({r, b - ry}) + " l\n" + c({r, b - ry + ky}, {r - rx + kx, b}, {r - rx, b});
        path += Mm({l + rx, b}) + " l\n" + c({l + rx - kx, b}, {l, b - ry + ky}, {l, b - ry});
        path += Mm({l, t + ry}) + " l\n" + c({l, t + ry - ky}, {l + rx - kx, t}, {l + rx, t});
        return path + "h";
    }

    // One text object per glyph run: a single TJ string, placed by the run's positions.
    void Glyphs(const QGlyphRun& run, const QPointF& origin, const QString& text, const QColor& color)
    {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const qsizetype n = std::min(glyphs.size(), positions.size());
        if (n == 0)
            return;
        const QRawFont font = run.rawFont();
        const int pdfFont = FPdf.UseFont(font, n == glyphs.size() ? glyphs : glyphs.first(n), text, run.isRightToLeft());
        const double size = font.pixelSize() * FPxToPt;
        Fill(color);
        FOut += "BT";
        // Text state outlives its text object, so the font is set only where it changes.
        if (pdfFont != FState.Font || size != FState.Size) {
            FOut += " /" + FPdf.FontName(pdfFont) + ' ';
            TppPdfWriter::AppendNumber(FOut, size);
            FOut += " Tf";
            FState.Font = pdfFont;
            FState.Size = size;
        }
        FOut += '\n';
        double penX = 0, lineY = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF p = origin + positions[i];
            const double x = p.x() * FPxToPt;
            if (i == 0 || std::abs(p.y() * FPxToPt - lineY) > FPxToPt / kGlyphSpace) {
                if (i > 0)
                    FOut += ") ] TJ\n";
                lineY = p.y() * FPxToPt;
                FOut += "1 0 0 1 ";
                TppPdfWriter::AppendNumber(FOut, x);
                FOut += ' ';
                TppPdfWriter::AppendNumber(FOut, FHeight - lineY);
                FOut += " Tm [(";
            } else if (const double adjust = (penX - x) * kGlyphSpace / size; std::abs(adjust) > kAdjustmentEpsilon) {
                FOut += ") ";
                TppPdfWriter::AppendNumber(FOut, adjust);
                FOut += " (";
            }
            const quint32 g = glyphs[i];
            AppendStringByte(char(g >> kByteBits));
            AppendStringByte(char(g));
            penX = x + FPdf.GlyphWidth(pdfFont, g) * size / kGlyphSpace;
        }
        FOut += ")] TJ\nET\n";
        const double baseline = origin.y() + positions.first().y();
        const QPointF from(origin.x() + positions.first().x(), 0);
        const double to = penX / FPxToPt;
        if (run.underline())
            Decoration(color, font, baseline + font.underlinePosition(), from.x(), to);
        if (run.strikeOut())
            Decoration(color, font, baseline - font.ascent() * kStrikeOutAscent, from.x(), to);
    }

private:
    // A byte of a literal string: its two bytes per glyph (Identity-H) take half the room of
    // hexadecimal, and the pages' compression costs by the byte. Line ends are escaped, as
    // readers would read a bare CR as LF.
    void AppendStringByte(char byte)
    {
        switch (byte) {
        case '(': case ')': case '\\': FOut += '\\'; FOut += byte; break;
        case '\r': FOut += "\\r"; break;
        case '\n': FOut += "\\n"; break;
        default: FOut += byte;
        }
    }

    void Decoration(const QColor& color, const QRawFont& font, double y, double from, double to)
    {
        FOut += "q 0 J " + Rgb(color) + " RG " + N(font.lineThickness() * FPxToPt) + " w " + Px({from, y}) + " m " +
                Px({to, y}) + " l S Q\n";
    }

    // What the content stream has set so far: none at the start of a page.
    struct TState {
        int Font = -1;
        double Size = 0;
        QColor Fill;
    };

    TppPdfWriter& FPdf;
    double FHeight;   // points
    double FPxToPt;
    QByteArray FOut;
    TState FState, FSaved;
};

} // namespace

void ppWritePdfPage(TppPdfWriter& pdf, const TppPage& page, TppTextCache& texts, const QPaintDevice* shaping, double dpi)
{
    TContent content(pdf, page, dpi);
    QByteArray& out = content.Out();
    TppTextFont textFont;
    for (const TppPrimitive& item : page.Items) {
        if (const auto* t = std::get_if<TppTextRun>(&item)) {
            if (t->Text.isEmpty())
                continue;
            textFont.Set(t->Font);
            const TppTextCache::TShaped& shaped = texts.Shaped(t->Font, textFont.Font(), shaping, t->Text);
            const auto [box, origin, clipped] = ppPlaceText(*t, shaped, dpi);
            if (clipped)
                content.Clip(content.Px(box.bottomLeft()) + ' ' + TContent::N(box.width() * kPointsPerInch / dpi) + ' ' +
                             TContent::N(box.height() * kPointsPerInch / dpi));
            const QColor color = t->Font.Color.isValid() ? t->Font.Color : QColor(Qt::black);
            for (const QGlyphRun& run : shaped.Runs)
                content.Glyphs(run, origin, t->Text, color);
            if (clipped)
                content.Unclip();
        } else if (const auto* l = std::get_if<TppLineRun>(&item)) {
            if (!l->Color.isValid())
                continue;
            content.Pen(l->Color, l->Weight);
            out += content.Mm(l->From) + " m " + content.Mm(l->To) + " l S\n";
        } else if (const auto* r = std::get_if<TppRectRun>(&item)) {
            const bool stroke = r->PenColor.isValid(), fill = r->BrushColor.isValid();
            if (!stroke && !fill)
                continue;
            if (stroke)
                content.Pen(r->PenColor, r->PenWidth);
            if (fill)
                content.Fill(r->BrushColor);
            const QRectF& b = r->Box;
            if (r->Shape == TppShapeType::stEllipse)
                out += content.Rounded(b, b.width() / 2, b.height() / 2);
            else if (r->Shape == TppShapeType::stRoundRect)
                out += content.Rounded(b, std::min(kppRoundRectRadiusMm, b.width() / 2), std::min(kppRoundRectRadiusMm, b.height() / 2));
            else
                out += content.Rect(b);
            out += stroke && fill ? " B\n" : stroke ? " S\n" : " f\n";
        } else if (const auto* i = std::get_if<TppImageRun>(&item)) {
            if (i->Image.isNull())
                continue;
            const QByteArray name = pdf.AddImage(i->Image);
            out += "q " + TContent::N(i->Box.width() / kPointMm) + " 0 0 " + TContent::N(i->Box.height() / kPointMm) +
                   ' ' + content.Mm(i->Box.bottomLeft()) + " cm /" + name + " Do Q\n";
        } else if (const auto* c = std::get_if<TppCheckBoxRun>(&item)) {
            content.Pen(Qt::black, kppCheckBoxPen);
            const QRectF& b = c->Box;
            out += content.Rect(b) + " S\n";
            if (c->Checked) {
                const double m = b.width() * kppCheckMarkInset;
                out += content.Mm(b.topLeft() + QPointF(m, m)) + " m " + content.Mm(b.bottomRight() - QPointF(m, m)) +
                       " l " + content.Mm(b.topRight() + QPointF(-m, m)) + " m " +
                       content.Mm(b.bottomLeft() + QPointF(m, -m)) + " l S\n";
            }
        }
    }
    pdf.AddPage(QSizeF(page.Width / kPointMm, page.Height / kPointMm), out);
}
