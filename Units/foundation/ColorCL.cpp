#include "Units/foundation/ColorCL.h"

#include "Platform/rtl/Exception.h"

#include <QPoint>
#include <QRect>
#include <QSize>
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
