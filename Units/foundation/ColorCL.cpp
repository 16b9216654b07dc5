#include "Units/foundation/ColorCL.h"

#include "Platform/rtl/Exception.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStyle>
#include <QWidget>
#include <array>
#include <cstdlib>

namespace {

struct TDotColors {
    TColor Back;
    TColor Fore;
    const char* Name;
};

constexpr std::array<TDotColors, 16> DotColors{{
    {0x000000, 0x000000, "dotUnknown!?"},     // dotFree
    {0x008CFF, 0x000000, "dotDeparture"},
    {0x56A902, 0xFFFFFF, "dotTentative"},
    {0xA5A5A5, 0xFFFFFF, "dotWaitinglist"},
    {0x51F9AC, 0x000000, "dotProvisional"},
    {0xA5A5A5, 0xFFFFFF, "dotDayroom"},
    {0x6FF2FF, 0x000000, "dotConfirmed"},
    {0xD964CA, 0xFFFFFF, "dotGuaranteed"},
    {0x3838EC, 0xFFFFFF, "dotInhouse"},
    {0xFFD56F, 0x000000, "dotOutOfOrder"},
    {0x800000, 0xFFFFFF, "dotMarking/OOO"},   // dotMarking
    {0x808080, 0xFFFFFF, "dotLinkedHall"},
    {0x0096FF, 0x000000, "dotOutOfHouse"},
    {0x800000, 0xFFFFFF, "dotMarking/OOO"},   // dotMarkingOOO
    {0x800000, 0xFFFFFF, "dotUnknown!?"},     // dotOutForService
    {0x497696, 0xFFFFFF, "dotUnknown!?"},     // dotOccupied
}};

constexpr std::array<std::array<TColor, 2>, 10> StatusColors{{
    {0x6FF2FF, 0x000000},   // rsConfirmed
    {0x51F9AC, 0x000000},   // rsProvisional
    {0xD964CA, 0xFFFFFF},   // rsGuaranteed
    {0xA5A5A5, 0xFFFFFF},   // rsWaitinglist
    {0x56A902, 0xFFFFFF},   // rsTentative
    {0x3838EC, 0xFFFFFF},   // rsInhouse
    {0x0096FF, 0x000000},   // rsOutOfHouse
    {0x000000, 0xFFFFFF},   // rsCancelled
    {0xFE3D23, 0xFFFFFF},   // rsNoShow
    {0x000000, 0x000000},   // rsNone
}};

const TDotColors& DotEntry(TDot dot)
{
    return DotColors.at(std::size_t(Ord(dot)));
}

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const int64_t p = int64_t(a) * b;
    const int64_t q = (std::llabs(p) * 2 + std::llabs(c)) / (int64_t(std::llabs(c)) * 2);
    return int((p < 0) != (c < 0) ? -q : q);
}

uint8_t ClampChannel(int c)
{
    return uint8_t(c < 0 ? 0 : c > 255 ? 255 : c);
}

int HexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// Two characters from index read as a hexadecimal number, as StrToInt('$' + part) reads them.
int HexPair(const QString& s, int index)
{
    const QString part = s.mid(index, 2);
    bool ok = !part.isEmpty();
    int value = 0;
    for (QChar ch : part) {
        const int d = HexDigit(ch);
        ok = ok && d >= 0;
        value = value * 16 + d;
    }
    if (!ok)
        throw EConvertError(QStringLiteral("'$%1' is not a valid integer value").arg(part));
    return value;
}

const char* const CaptionBandName = "TColorCL_CaptionBand";

// Raises the band over its siblings, and the children that sit on it over the band.
void RaiseBand(QWidget* band)
{
    band->raise();
    // Raising reorders the children: walk a copy.
    const QObjectList siblings = band->parentWidget()->children();
    for (QObject* sibling : siblings)
        if (auto* w = qobject_cast<QWidget*>(sibling); w && w->property(TColorCL::AboveCaptionBandProperty).toBool())
            w->raise();
}

// The caption band: a child of the form kept at the top, full width and above its siblings.
class TCaptionBand : public QWidget {
public:
    explicit TCaptionBand(QWidget* form) : QWidget(form)
    {
        setObjectName(QLatin1String(CaptionBandName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        form->installEventFilter(this);
    }

    TColor Color = clBlack;
    int FrameWidth = 0;
    int FrameHeight = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget()) {
            switch (event->type()) {
            case QEvent::Resize:
                setGeometry(0, 0, parentWidget()->width(), height());
                break;
            case QEvent::WindowTitleChange:
                update();
                break;
            case QEvent::ChildAdded:
                RaiseBand(this);
                break;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ColorToQColor(ColorToRGB(Color)));
        // An MDI child's sub-window shows the title already.
        if (qobject_cast<QMdiSubWindow*>(parentWidget()->parentWidget()))
            return;
        painter.setPen(ColorToQColor(TColorCL::GetContrastingColor(Color)));
        const int x = FrameWidth + 4;
        const int y = FrameHeight + 2;
        painter.drawText(QRect(x, y, qMax(0, width() - x), qMax(0, height() - y)),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         parentWidget()->windowTitle());
    }
};

int SharedCaptionBandHeight = -1;

} // namespace

TColor TColorCL::ResCol(TDot Dot)
{
    return DotEntry(Dot).Back;
}

TColor TColorCL::ResColFG(TDot Dot)
{
    return DotEntry(Dot).Fore;
}

QString TColorCL::DotToString(TDot Dot)
{
    return QLatin1String(DotEntry(Dot).Name);
}

TColor TColorCL::ReservationStatusToColor(TReservationStatus aStatus)
{
    return StatusColors.at(std::size_t(Ord(aStatus)))[0];
}

TColor TColorCL::ReservationStatusToColorFG(TReservationStatus aStatus)
{
    return StatusColors.at(std::size_t(Ord(aStatus)))[1];
}

TColor TColorCL::GetContrastingColor(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 384 ? clWhite : clBlack;
}

TColor TColorCL::Darker(TColor Color, uint8_t Percent)
{
    const TColor c = ColorToRGB(Color);
    auto channel = [Percent](int v) { return ClampChannel(v - MulDiv(v, Percent, 100)); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

TColor TColorCL::Lighter(TColor Color, uint8_t Percent)
{
    const TColor c = ColorToRGB(Color);
    auto channel = [Percent](int v) { return ClampChannel(v + MulDiv(255 - v, Percent, 100)); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

TColor TColorCL::InverseColor(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    auto channel = [](int v) { return uint8_t(v <= 128 ? 255 : 0); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

QString TColorCL::TColorToHex(TColor Color)
{
    return QString::asprintf("%02X%02X%02X", GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

bool TColorCL::HexToTColorConvertable(const QString& sColor)
{
    if (sColor.size() != 6)
        return false;
    for (QChar ch : sColor)
        if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))))
            return false;
    return true;
}

TColor TColorCL::HexToTColor(const QString& sColor)
{
    return RGB(uint8_t(HexPair(sColor, 0)), uint8_t(HexPair(sColor, 2)), uint8_t(HexPair(sColor, 4)));
}

int TColorCL::CaptionBandHeight(QWidget* AForm)
{
    if (SharedCaptionBandHeight < 0) {
        const QStyle* style = AForm->style();
        SharedCaptionBandHeight = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, AForm)
                                  + style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, AForm);
    }
    return SharedCaptionBandHeight;
}

void TColorCL::DrawCaptionColor(QWidget* AForm, TColor AColor)
{
    if (!AForm)
        return;
    auto* band = dynamic_cast<TCaptionBand*>(
        AForm->findChild<QWidget*>(QLatin1String(CaptionBandName), Qt::FindDirectChildrenOnly));
    if (!band)
        band = new TCaptionBand(AForm);   // owned by the form
    const int frame = AForm->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, AForm);
    band->FrameWidth = frame;
    band->FrameHeight = frame;
    band->Color = AColor;
    band->setGeometry(0, 0, AForm->width(), CaptionBandHeight(AForm));
    RaiseBand(band);
    band->show();
    band->update();
}

const char* const TColorCL::AboveCaptionBandProperty = "aboveCaptionBand";

QWidget* TColorCL::CaptionBand(QWidget* AForm)
{
    return AForm ? AForm->findChild<QWidget*>(QLatin1String(CaptionBandName), Qt::FindDirectChildrenOnly) : nullptr;
}

QPoint TColorCL::CenterBitmap(const QSize& ABitmapSize, const QRect& ARect)
{
    // QRect::right() is inclusive; the width is the design's Right - Left.
    const int x = ARect.left() + ARect.width() / 2 - ABitmapSize.width() / 2;
    const int y = ARect.top() + ARect.height() / 2 - ABitmapSize.height() / 2;
    return QPoint(qMax(0, x), qMax(0, y));
}

QPoint TColorCL::CenterIcon(const QSize& AIconSize, const QRect& ARect)
{
    return CenterBitmap(AIconSize, ARect);
}
