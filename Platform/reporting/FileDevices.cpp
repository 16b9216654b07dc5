#include "Platform/reporting/FileDevices.h"

#include "Platform/gui/RichTextRtf.h"
#include "Platform/reporting/DataExport.h"
#include "Platform/reporting/Report.h"
#include "Platform/reporting/SpreadsheetDevices.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <set>

void TppFileDevice::WriteFile(const QByteArray& data) const
{
    // Written whole or not at all: the file reaches its name only once it is complete.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EReportError(QStringLiteral("Cannot create file \"%1\"").arg(FFileName));
}

namespace {

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// ---- RTF ----

int Twips(double mm) { return int(std::lround(mm / 25.4 * 1440)); }

// A paragraph in a frame placed on the page.
QByteArray RtfFrame(const QRectF& box)
{
    return "\\pard\\plain\\pvpg\\phpg\\posx" + QByteArray::number(Twips(box.left())) + "\\posy"
           + QByteArray::number(Twips(box.top())) + "\\absw" + QByteArray::number(std::max(1, Twips(box.width())))
           + "\\absh-" + QByteArray::number(std::max(1, Twips(box.height()))) + "\\nowrap";
}

// A drawing object anchored to the page; readers without drawings skip it. extra follows
// the kind (a line's points, a fill).
QByteArray RtfShape(const char* kind, const QRectF& box, const QByteArray& extra, const QColor& pen, double penPoints)
{
    QByteArray s = "{\\*\\do\\dobxpage\\dobypage\\";
    s += kind;
    s += extra;
    s += "\\dpx" + QByteArray::number(Twips(box.left())) + "\\dpy" + QByteArray::number(Twips(box.top())) + "\\dpxsize"
         + QByteArray::number(Twips(box.width())) + "\\dpysize" + QByteArray::number(Twips(box.height()));
    if (pen.isValid())
        s += "\\dplinew" + QByteArray::number(int(std::lround(penPoints * 20))) + "\\dplinecor"
             + QByteArray::number(pen.red()) + "\\dplinecog" + QByteArray::number(pen.green()) + "\\dplinecob"
             + QByteArray::number(pen.blue());
    else
        s += "\\dplinehollow";
    return s + "}\n";
}

QByteArray RtfLine(QPointF from, QPointF to, const QColor& pen, double points)
{
    const QRectF box = QRectF(from, to).normalized();
    const auto pt = [&box](QPointF p) {
        return "\\dpptx" + QByteArray::number(Twips(p.x() - box.left())) + "\\dppty"
               + QByteArray::number(Twips(p.y() - box.top()));
    };
    return RtfShape("dpline", box, pt(from) + pt(to), pen, points);
}

} // namespace

QByteArray TppRTFDevice::Render(const TppPages& pages)
{
    TRtfTables tables;
    QByteArray body;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::shared_ptr<const TppPage> held = pages.Page(i);
        const TppPage& page = *held;
        if (i > 0)
            body += "\\sect";
        body += "\\sectd\\sbkpage\\pgwsxn" + QByteArray::number(Twips(page.Width)) + "\\pghsxn"
                + QByteArray::number(Twips(page.Height)) + "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
        for (const TppPrimitive& item : page.Items) {
            if (const auto* l = std::get_if<TppLineRun>(&item)) {
                body += RtfLine(l->From, l->To, l->Color, l->Weight);
            } else if (const auto* r = std::get_if<TppRectRun>(&item)) {
                QByteArray fill;
                if (r->BrushColor.isValid())
                    fill = "\\dpfillpat1\\dpfillbgcr" + QByteArray::number(r->BrushColor.red()) + "\\dpfillbgcg"
                           + QByteArray::number(r->BrushColor.green()) + "\\dpfillbgcb"
                           + QByteArray::number(r->BrushColor.blue()) + "\\dpfillfgcr"
                           + QByteArray::number(r->BrushColor.red()) + "\\dpfillfgcg"
                           + QByteArray::number(r->BrushColor.green()) + "\\dpfillfgcb"
                           + QByteArray::number(r->BrushColor.blue());
                const char* kind = r->Shape == TppShapeType::stEllipse ? "dpellipse" : "dprect";
                if (r->Shape == TppShapeType::stRoundRect)
                    fill += "\\dproundr";
                body += RtfShape(kind, r->Box, fill, r->PenColor, r->PenWidth);
            } else if (const auto* c = std::get_if<TppCheckBoxRun>(&item)) {
                const QRectF b = c->Box;
                body += RtfShape("dprect", b, {}, Qt::black, 0.75);
                if (c->Checked) {
                    body += RtfLine(b.topLeft(), b.bottomRight(), Qt::black, 0.75);
                    body += RtfLine(b.topRight(), b.bottomLeft(), Qt::black, 0.75);
                }
            } else if (const auto* img = std::get_if<TppImageRun>(&item)) {
                if (img->Image.isNull())
                    continue;
                const QByteArray png = PngBytes(img->Image);
                body += "{" + RtfFrame(img->Box) + "{\\pict\\pngblip\\picw" + QByteArray::number(img->Image.width())
                        + "\\pich" + QByteArray::number(img->Image.height()) + "\\picwgoal"
                        + QByteArray::number(Twips(img->Box.width())) + "\\pichgoal"
                        + QByteArray::number(Twips(img->Box.height())) + "\n";
                const QByteArray hex = png.toHex();
                for (qsizetype p = 0; p < hex.size(); p += 128)
                    body += hex.mid(p, 128) + '\n';
                body += "}\\par}\n";
            }
        }
        // Texts last, top to bottom, so that readers that ignore frames keep the reading order.
        for (const TppTextRun* t : page.SortedTexts()) {
            const char* align = t->Alignment == TppTextAlignment::taRightJustified ? "\\qr"
                                : t->Alignment == TppTextAlignment::taCentered     ? "\\qc"
                                                                                   : "\\ql";
            body += "{" + RtfFrame(t->Box) + align + "\\f" + QByteArray::number(tables.Font(t->Font.Name)) + "\\fs"
                    + QByteArray::number(int(std::lround(t->Font.Size * 2))) + "\\cf"
                    + QByteArray::number(tables.Color(t->Font.Color));
            if (t->Font.Bold)
                body += "\\b";
            if (t->Font.Italic)
                body += "\\i";
            if (t->Font.Underline)
                body += "\\ul";
            body += ' ' + RtfEscape(t->Text) + "\\par}\n";
        }
    }
    if (pages.empty())
        tables.Font(TppFont().Name);
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + tables.Header() + body + "}\n";
}

void TppRTFDevice::Publish(const TppPages& pages)
{
    WriteFile(Render(pages));
}

// ---- HTML ----

namespace {

QString Esc(const QString& s)
{
    QString out = s.toHtmlEscaped();
    return out;
}
QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }
QString Num(double v) { return QString::number(v, 'f', 2); }
QString Css(const QColor& c) { return (c.isValid() ? c : QColor(Qt::black)).name(); }

QString FontCss(const TppFont& f)
{
    QString s = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;").arg(f.Name, Num(f.Size), Css(f.Color));
    if (f.Bold)
        s += QStringLiteral("font-weight:bold;");
    if (f.Italic)
        s += QStringLiteral("font-style:italic;");
    if (f.Underline)
        s += QStringLiteral("text-decoration:underline;");
    return s;
}

QString AlignCss(TppTextAlignment a)
{
    return a == TppTextAlignment::taRightJustified ? QStringLiteral("text-align:right;")
           : a == TppTextAlignment::taCentered     ? QStringLiteral("text-align:center;")
                                                   : QString();
}

// Lines, shapes and check boxes of a page as one SVG drawing in millimetre units.
QString PageSvg(const TppPage& page)
{
    QString s;
    const auto stroke = [](const QColor& c, double points) {
        if (!c.isValid())
            return QStringLiteral("stroke=\"none\"");
        return QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"").arg(Css(c), Num(points * 25.4 / 72));
    };
    for (const TppPrimitive& item : page.Items) {
        if (const auto* l = std::get_if<TppLineRun>(&item)) {
            s += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>")
                     .arg(Num(l->From.x()), Num(l->From.y()), Num(l->To.x()), Num(l->To.y()), stroke(l->Color, l->Weight));
        } else if (const auto* r = std::get_if<TppRectRun>(&item)) {
            const QString fill = QStringLiteral("fill=\"%1\"").arg(r->BrushColor.isValid() ? Css(r->BrushColor)
                                                                                          : QStringLiteral("none"));
            if (r->Shape == TppShapeType::stEllipse)
                s += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" %5 %6/>")
                         .arg(Num(r->Box.center().x()), Num(r->Box.center().y()), Num(r->Box.width() / 2),
                              Num(r->Box.height() / 2), fill, stroke(r->PenColor, r->PenWidth));
            else
                s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"%5 %6 %7/>")
                         .arg(Num(r->Box.left()), Num(r->Box.top()), Num(r->Box.width()), Num(r->Box.height()),
                              r->Shape == TppShapeType::stRoundRect ? QStringLiteral(" rx=\"2\"") : QString(), fill,
                              stroke(r->PenColor, r->PenWidth));
        } else if (const auto* c = std::get_if<TppCheckBoxRun>(&item)) {
            const QRectF b = c->Box;
            s += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"none\" %5/>")
                     .arg(Num(b.left()), Num(b.top()), Num(b.width()), Num(b.height()), stroke(Qt::black, 0.75));
            if (c->Checked) {
                const double m = b.width() * 0.2;
                s += QStringLiteral("<path d=\"M%1 %2L%3 %4M%3 %2L%1 %4\" %5/>")
                         .arg(Num(b.left() + m), Num(b.top() + m), Num(b.right() - m), Num(b.bottom() - m),
                              stroke(Qt::black, 0.75));
            }
        }
    }
    if (s.isEmpty())
        return s;
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"g\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %3 %4\">")
               .arg(Mm(page.Width), Mm(page.Height), Num(page.Width), Num(page.Height))
           + s + QStringLiteral("</svg>\n");
}

} // namespace

void TppHTMLDevice::Publish(const TppPages& pages)
{
    FImages.clear();
    const QFileInfo info(FileName());
    QStringList besides;   // image files to write once the document is complete
    std::vector<QByteArray> besideData;
    const auto imageSrc = [&](const QImage& image) {
        const QByteArray png = PngBytes(image);
        if (FImagesInline)
            return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
        const QString name = info.completeBaseName() + QStringLiteral("_img%1.png").arg(besides.size() + 1);
        besides << info.path() + QLatin1Char('/') + name;
        besideData.push_back(png);
        return FImageBase + name;
    };

    QString h;
    if (FXHTML)
        h += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n");
    else
        h += QStringLiteral("<!DOCTYPE html>\n<html>\n");
    h += QStringLiteral("<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>\n<title>")
         + Esc(FTitle)
         + QStringLiteral("</title>\n<style type=\"text/css\">\n"
                          "body{margin:0;background:#888}\n"
                          ".page{position:relative;overflow:hidden;background:#fff;margin:5mm auto;"
                          "page-break-after:always}\n"
                          ".t{position:absolute;margin:0;white-space:pre;overflow:hidden;line-height:1.15}\n"
                          ".g{position:absolute;left:0;top:0}\n.i{position:absolute}\n"
                          "table.page td{white-space:pre;vertical-align:top;padding:0 2mm 0 0}\n"
                          "</style>\n</head>\n<body>\n");
    for (const TppPage& page : pages) {
        const QString id = QStringLiteral("page%1").arg(page.AbsolutePageNo);
        if (FTableLayout) {
            // Rows of texts sharing a top; images and drawings have no place in a grid.
            h += QStringLiteral("<table class=\"page\" id=\"%1\" style=\"width:%2\">\n").arg(id, Mm(page.Width));
            double top = -1;
            bool open = false;
            for (const TppTextRun* t : page.SortedTexts()) {
                if (!open || std::abs(t->Box.top() - top) > 0.01) {
                    if (open)
                        h += QStringLiteral("</tr>\n");
                    h += QStringLiteral("<tr>");
                    open = true;
                    top = t->Box.top();
                }
                h += QStringLiteral("<td class=\"t\" style=\"position:static;%1%2\">%3</td>")
                         .arg(FontCss(t->Font), AlignCss(t->Alignment), Esc(t->Text));
            }
            if (open)
                h += QStringLiteral("</tr>\n");
            else
                h += QStringLiteral("<tr><td></td></tr>\n");
            h += QStringLiteral("</table>\n");
            continue;
        }
        h += QStringLiteral("<div class=\"page\" id=\"%1\" style=\"width:%2;height:%3\">\n")
                 .arg(id, Mm(page.Width), Mm(page.Height));
        h += PageSvg(page);
        for (const TppImageRun* img : page.ItemsOf<TppImageRun>()) {
            if (img->Image.isNull())
                continue;
            h += QStringLiteral("<img class=\"i\" alt=\"\" style=\"left:%1;top:%2;width:%3;height:%4\" src=\"%5\"/>\n")
                     .arg(Mm(img->Box.left()), Mm(img->Box.top()), Mm(img->Box.width()), Mm(img->Box.height()),
                          Esc(imageSrc(img->Image)));
        }
        for (const TppTextRun* t : page.SortedTexts())
            h += QStringLiteral("<div class=\"t\" style=\"left:%1;top:%2;width:%3;%4%5\">%6</div>\n")
                     .arg(Mm(t->Box.left()), Mm(t->Box.top()), Mm(t->Box.width()), FontCss(t->Font),
                          AlignCss(t->Alignment), Esc(t->Text));
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");

    for (int i = 0; i < besides.size(); ++i) {
        QSaveFile file(besides[i]);
        if (!file.open(QIODevice::WriteOnly) || file.write(besideData[size_t(i)]) != besideData[size_t(i)].size()
            || !file.commit())
            throw EReportError(QStringLiteral("Cannot create file \"%1\"").arg(besides[i]));
    }
    FImages = besides;
    WriteFile(h.toUtf8());
}

// ---- text grid ----

QString TppTextDevice::Render(const TppPages& pages) const
{
    QString out;
    for (const TppPage& page : pages) {
        std::vector<QString> grid;
        int lastRow = -1;
        double lastTop = -1;
        std::vector<int> rowEnd;   // first free column of each row
        for (const TppTextRun* t : page.SortedTexts()) {
            // Rows snap to the grid: a text goes as many lines below the one before as the
            // distance between them rounds to, so rows a little taller or shorter than a
            // line leave no blank lines; distinct tops never share a row, so close lines
            // are kept apart, not overwritten.
            int row = int(std::lround(t->Box.top() / FLineHeight));
            if (lastRow >= 0 && std::abs(t->Box.top() - lastTop) > 0.01)
                row = lastRow + std::max(1, int(std::lround((t->Box.top() - lastTop) / FLineHeight)));
            else if (lastRow >= 0)
                row = lastRow;
            lastRow = row;
            lastTop = t->Box.top();
            const int len = int(t->Text.size());
            int col;
            if (t->Alignment == TppTextAlignment::taRightJustified)
                col = int(std::lround(t->Box.right() / FCharWidth)) - len;
            else if (t->Alignment == TppTextAlignment::taCentered)
                col = int(std::lround(t->Box.center().x() / FCharWidth)) - len / 2;
            else
                col = int(std::lround(t->Box.left() / FCharWidth));
            if (size_t(row) >= grid.size()) {
                grid.resize(size_t(row) + 1);
                rowEnd.resize(size_t(row) + 1, 0);
            }
            // Texts on one row keep at least a space between them.
            col = std::max(col, rowEnd[size_t(row)] > 0 ? rowEnd[size_t(row)] + 1 : 0);
            QString& line = grid[size_t(row)];
            if (line.size() < col)
                line += QString(col - line.size(), QLatin1Char(' '));
            line = line.left(col) + t->Text;
            rowEnd[size_t(row)] = col + len;
        }
        for (const QString& line : grid)
            out += line + QLatin1Char('\n');
        out += QLatin1Char('\f');
    }
    return out;
}

void TppTextDevice::Publish(const TppPages& pages)
{
    WriteFile(Render(pages).toUtf8());
}

// ---- text export ----

void TppReportTextFileDevice::SetQuoteCharacter(QChar v)
{
    FQuote = v.isNull() ? QLatin1Char('"') : v;
}

QString TppReportTextFileDevice::Render(const TppPages& pages) const
{
    const TppRecords records = ppCollectRecords(pages);
    const auto bySaveOrder = [](const TppComponent* a, const TppComponent* b) { return a->SaveOrder() < b->SaveOrder(); };
    const auto fitted = [](const TppComponent& c, QString text, bool right) {
        if (c.SaveLength() > 0)
            text = right ? text.right(c.SaveLength()).rightJustified(c.SaveLength()) : text.left(c.SaveLength()).leftJustified(c.SaveLength());
        return text;
    };
    // The heading line: the saved components of the title and page header as they first
    // printed, before the first record.
    std::vector<const TppComponent*> headings;
    std::map<const TppComponent*, QString> headingTexts;
    bool recordMet = false;
    for (const TppPage& page : pages) {
        for (const TppTextRun* t : page.SortedTexts()) {
            if (t->Record > 0) {
                recordMet = true;
                break;
            }
            const bool headingBand = t->Band == int(TppBandType::btTitle) || t->Band == int(TppBandType::btHeader)
                                     || t->Band == int(TppBandType::btColumnHeader);
            if (headingBand && t->Source && t->Source->Save() && headingTexts.emplace(t->Source, t->Text).second)
                headings.push_back(t->Source);
        }
        if (recordMet)
            break;
    }
    std::stable_sort(headings.begin(), headings.end(), bySaveOrder);
    QString out;
    if (!headings.empty()) {
        QStringList fields;
        for (const TppComponent* c : headings)
            fields << ppDelimitedField(fitted(*c, headingTexts.at(c), false), FDelimiter, FQuote);
        out += fields.join(FDelimiter) + QLatin1Char('\n');
    }
    std::vector<const TppComponent*> saved;
    for (const TppComponent* c : records.Sources)
        if (c->Save())
            saved.push_back(c);
    std::stable_sort(saved.begin(), saved.end(), bySaveOrder);
    if (saved.empty())
        return out;
    for (int rec : records.Order) {
        const auto& texts = records.Texts.at(rec);
        QStringList fields;
        for (const TppComponent* c : saved) {
            auto it = texts.find(c);
            const QString text = it == texts.end() ? QString() : ppExportText(*c, it->second);
            const bool right = it != texts.end() && it->second.Alignment == TppTextAlignment::taRightJustified;
            fields << ppDelimitedField(fitted(*c, text, right), FDelimiter, FQuote);
        }
        out += fields.join(FDelimiter) + QLatin1Char('\n');
    }
    return out;
}

void TppReportTextFileDevice::Publish(const TppPages& pages)
{
    WriteFile(Render(pages).toUtf8());
}

// ---- CSV ----

QString TppCSVDevice::Render(const TppPages& pages) const
{
    const TppRecords records = ppCollectRecords(pages);
    struct TColumn {
        const TppComponent* C;
        QString Caption;
        double Left;
    };
    std::vector<TColumn> columns;
    for (const TppComponent* c : records.Sources)
        if (const TppComponent::TExport e = c->Export(); e.Data) {
            double left = 1e9;
            for (int rec : records.Order) {
                const auto& texts = records.Texts.at(rec);
                if (auto it = texts.find(c); it != texts.end())
                    left = std::min(left, it->second.Left);
            }
            columns.push_back({c, e.Field.isEmpty() ? c->Name() : e.Field, left});
        }
    std::stable_sort(columns.begin(), columns.end(), [](const TColumn& a, const TColumn& b) { return a.Left < b.Left; });
    const QString delimiter(FDelimiter);
    const QChar quote = QLatin1Char('"');
    const QString eol = QStringLiteral("\r\n");
    QString out;
    if (columns.empty())
        return out;
    QStringList header;
    for (const TColumn& c : columns)
        header << ppDelimitedField(c.Caption, delimiter, quote);
    out += header.join(delimiter) + eol;
    for (int rec : records.Order) {
        const auto& texts = records.Texts.at(rec);
        QStringList row;
        for (const TColumn& c : columns) {
            auto it = texts.find(c.C);
            row << ppDelimitedField(it == texts.end() ? QString() : ppExportText(*c.C, it->second), delimiter, quote);
        }
        out += row.join(delimiter) + eol;
    }
    return out;
}

void TppCSVDevice::Publish(const TppPages& pages)
{
    WriteFile(Render(pages).toUtf8());
}

// ---- registry ----

void TppDeviceRegistry::Register(const QString& name, TppDeviceCreator creator)
{
    FDevices[name.toLower()] = {name, std::move(creator)};
}

bool TppDeviceRegistry::Contains(const QString& name) const
{
    return FDevices.count(name.toLower()) > 0;
}

QStringList TppDeviceRegistry::Names() const
{
    QStringList out;
    for (const auto& [key, entry] : FDevices)
        out << entry.first;
    return out;
}

std::unique_ptr<TppDevice> TppDeviceRegistry::Create(const QString& name, const QString& fileName) const
{
    auto it = FDevices.find(name.toLower());
    if (it != FDevices.end())
        return it->second.second(fileName);
    // Old spreadsheet and metafile formats are not written; say which one was asked for.
    static const std::map<QString, QString> refused{
        {QStringLiteral("wk1"), QStringLiteral("WK1")},         {QStringLiteral("lotusfile"), QStringLiteral("WK1")},
        {QStringLiteral("wq1"), QStringLiteral("WQ1")},         {QStringLiteral("quattrofile"), QStringLiteral("WQ1")},
        {QStringLiteral("wmf"), QStringLiteral("WMF")},
    };
    if (auto r = refused.find(name.toLower()); r != refused.end())
        throw EReportError(QStringLiteral("The file format %1 is not supported").arg(r->second));
    throw EReportError(QStringLiteral("Unknown report device \"%1\"").arg(name));
}

TppDeviceRegistry ppStandardDevices()
{
    TppDeviceRegistry r;
    r.Register(QStringLiteral("PDFFile"), [](const QString& f) { return std::make_unique<TppPDFDevice>(f); });
    r.Register(QStringLiteral("RTFFile"), [](const QString& f) { return std::make_unique<TppRTFDevice>(f); });
    r.Register(QStringLiteral("HTMLFile"), [](const QString& f) { return std::make_unique<TppHTMLDevice>(f); });
    r.Register(QStringLiteral("XHTMLFile"), [](const QString& f) { return std::make_unique<TppXHTMLDevice>(f); });
    r.Register(QStringLiteral("GraphicFile"), [](const QString& f) { return std::make_unique<TppImageDevice>(f); });
    r.Register(QStringLiteral("PrinterFile"), [](const QString& f) { return std::make_unique<TppTextDevice>(f); });
    r.Register(QStringLiteral("ReportTextFile"),
               [](const QString& f) { return std::make_unique<TppReportTextFileDevice>(f); });
    r.Register(QStringLiteral("CSVFile"), [](const QString& f) { return std::make_unique<TppCSVDevice>(f); });
    ppRegisterSpreadsheetDevices(r);
    return r;
}
