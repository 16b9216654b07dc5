#include "Platform/reporting/Devices.h"

#include "Platform/reporting/Fonts.h"
#include "Platform/reporting/Pipeline.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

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

} // namespace

void ppDrawPage(QPainter& painter, const TppPage& page, double dpi)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TppPrimitive& item : page.Items) {
        if (const auto* t = std::get_if<TppTextRun>(&item)) {
            QFont f = ppMakeFont(t->Font);
            painter.setFont(f);
            painter.setPen(t->Font.Color.isValid() ? t->Font.Color : QColor(Qt::black));
            Qt::Alignment a = Qt::AlignTop;
            a |= t->Alignment == TppTextAlignment::taRightJustified ? Qt::AlignRight
                 : t->Alignment == TppTextAlignment::taCentered     ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
            painter.drawText(PxRect(t->Box, dpi), int(a | Qt::TextSingleLine | Qt::TextDontClip), t->Text);
        } else if (const auto* l = std::get_if<TppLineRun>(&item)) {
            painter.setPen(MakePen(l->Color, l->Weight, dpi));
            painter.drawLine(QPointF(Px(l->From.x(), dpi), Px(l->From.y(), dpi)),
                             QPointF(Px(l->To.x(), dpi), Px(l->To.y(), dpi)));
        } else if (const auto* r = std::get_if<TppRectRun>(&item)) {
            painter.setPen(MakePen(r->PenColor, r->PenWidth, dpi));
            painter.setBrush(r->BrushColor.isValid() ? QBrush(r->BrushColor) : QBrush(Qt::NoBrush));
            const QRectF box = PxRect(r->Box, dpi);
            if (r->Shape == TppShapeType::stEllipse)
                painter.drawEllipse(box);
            else if (r->Shape == TppShapeType::stRoundRect)
                painter.drawRoundedRect(box, Px(2, dpi), Px(2, dpi));
            else
                painter.drawRect(box);
        } else if (const auto* i = std::get_if<TppImageRun>(&item)) {
            painter.drawImage(PxRect(i->Box, dpi), i->Image);
        } else if (const auto* c = std::get_if<TppCheckBoxRun>(&item)) {
            const QRectF box = PxRect(c->Box, dpi);
            painter.setPen(MakePen(Qt::black, 0.75, dpi));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (c->Checked) {
                const double m = box.width() * 0.2;
                painter.drawLine(box.topLeft() + QPointF(m, m), box.bottomRight() - QPointF(m, m));
                painter.drawLine(box.topRight() + QPointF(-m, m), box.bottomLeft() + QPointF(m, -m));
            }
        }
    }
    painter.restore();
}

void TppPDFDevice::Publish(const TppPages& pages)
{
    // Written whole or not at all: the document reaches its name only once it is complete.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EReportError(QStringLiteral("Cannot create file \"%1\"").arg(FFileName));
    QPdfWriter writer(&file);
    writer.setResolution(FResolution);
    writer.setTitle(FTitle.isEmpty() ? pages.DocumentName() : FTitle);
    writer.setCreator(QStringLiteral("Velkado Reports"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto pageSize = [](const TppPage& p) { return QPageSize(QSizeF(p.Width, p.Height), QPageSize::Millimeter); };
    QPainter painter;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::shared_ptr<const TppPage> page = pages.Page(i);
        writer.setPageSize(pageSize(*page));
        if (i == 0) {
            if (!painter.begin(&writer))
                throw EReportError(QStringLiteral("Cannot create file \"%1\"").arg(FFileName));
        } else {
            writer.newPage();
        }
        ppDrawPage(painter, *page, FResolution);
    }
    if (!painter.isActive() && !painter.begin(&writer))
        throw EReportError(QStringLiteral("Cannot create file \"%1\"").arg(FFileName));
    painter.end();
    if (!file.commit())
        throw EReportError(QStringLiteral("Cannot create file \"%1\"").arg(FFileName));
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
    for (const TppPage& page : pages) {
        if (FPageNo > 0 && page.AbsolutePageNo != FPageNo)
            continue;
        const QString name = FPageNo > 0 ? FFileName
                                         : info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_')
                                               + QString::number(page.AbsolutePageNo) + QLatin1Char('.') + info.suffix();
        const QImage img = RenderPage(page, FDpi);
        // Written whole or not at all: a failed page leaves no half-written file behind.
        QSaveFile file(name);
        bool ok = file.open(QIODevice::WriteOnly);
        if (ok) {
            QImageWriter writer(&file, format);
            if (FFormat == TppImageFormat::ifJPEG)
                writer.setQuality(FQuality);
            ok = writer.write(img) && file.commit();
        }
        if (!ok)
            throw EReportError(QStringLiteral("Cannot create file \"%1\"").arg(name));
        FWritten << name;
    }
}
