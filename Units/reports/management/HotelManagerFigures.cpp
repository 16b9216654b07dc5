#include "Units/reports/management/HotelManagerFigures.h"

#include "Platform/dataset/DataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"

#include <cmath>
#include <cstdlib>

namespace HotelManagerFigures {

namespace {

const QString Whole = QStringLiteral("###,###");
const QString TwoDecimals = QStringLiteral("###,##0.00");
constexpr double FourDecimals = 10000.0;

// A text's value, 0 when it does not parse.
double ValueOf(const QString& AText)
{
    double value = 0;
    return TryStrToFloat(AText.trimmed(), value) ? value : 0.0;
}

struct TSegmentColumns {
    const char *Rooms, *Price, *Pax, *Adults, *Children1, *Children2;
};
constexpr TSegmentColumns Columns[HotelManagerPeriods] = {
    {"todayNumberOfRooms", "TodayPrice", "todayPax", "todayAdults", "todayChildren1", "todayChildren2"},
    {"MonthNumberOfRooms", "MonthPrice", "MonthPax", "MonthAdults", "MonthChildren1", "MonthChildren2"},
    {"YearNumberOfRooms", "YearPrice", "YearPax", "YearAdults", "YearChildren1", "YearChildren2"},
    {"monthbudgetnumberofrooms", "monthbudgetprice", nullptr, nullptr, nullptr, nullptr},
    {"Yearbudgetnumberofrooms", "yearbudgetprice", nullptr, nullptr, nullptr, nullptr},
};

int IntOf(TDataSet& ASet, const char* AName)
{
    return AName ? ASet.FieldByName(QString::fromLatin1(AName))->AsInteger() : 0;
}

}   // namespace

QString RevParCaption(Currency ARevenue, int ADivisor)
{
    if (ARevenue == Currency(0) || ADivisor == 0)
        return QString();
    return FormatFloat(Whole, double(ARevenue) / ADivisor);
}

QString TurnoverPerHourCaption(Currency AValue)
{
    return AValue == Currency(0) ? QString() : FormatFloat(Whole, double(AValue));
}

QString BlockRevPar(const QString& AText, int ACapacity, int ADays, int AOutOfOrder)
{
    const double value = std::round(ValueOf(AText) * FourDecimals) / FourDecimals;
    const int divisor = ACapacity * ADays - AOutOfOrder;
    return divisor == 0 ? QString() : FormatFloat(Whole, value / divisor);
}

QString BlockADR(const QString& AText, int ARooms)
{
    if (ARooms <= 0)
        return AText;
    const double value = std::round(ValueOf(AText) * FourDecimals) / FourDecimals;
    return FormatFloat(Whole, value / ARooms);
}

QString BlockPerRoom(const QString& AText, const QString& ARoomsText)
{
    const int count = StrToIntDef(AText.trimmed(), 0);
    const int rooms = StrToIntDef(ARoomsText.trimmed(), 1);
    return rooms < 1 ? QString() : FormatFloat(TwoDecimals, double(count) / rooms);
}

QString PerRoomOfTotal(const QString& ATotalText, int ARooms)
{
    if (ARooms < 1)
        return QString();
    QString digits;
    for (const QChar c : ATotalText)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    const double total = digits.isEmpty() ? 0.0 : digits.toDouble();
    return FormatFloat(TwoDecimals, total / ARooms);
}

QString ShareText(const QString& ACountText, int ARooms)
{
    const int count = int(std::trunc(ValueOf(ACountText)));
    if (count <= 0 || ARooms <= 0)
        return ACountText;
    return FormatFloat(TwoDecimals, count * 100.0 / ARooms);
}

QString OccupancyText(const QString& AText)
{
    return AText.isEmpty() ? AText : AText + QLatin1Char('%');
}

QString TotalAveragePrice(Currency APrice, int ARooms)
{
    return ARooms == 0 ? QString() : FormatFloat(Whole, double(APrice) / double(ARooms));
}

Currency DivideHalfEven(Currency APrice, int ACount)
{
    if (ACount == 0)
        return Currency(0);
    const int64_t raw = APrice.Raw();
    const int64_t count = ACount;
    int64_t quotient = raw / count;
    const int64_t rest = raw % count;
    // Twice the rest against the divisor, both as magnitudes: above half rounds away from
    // zero, exactly half to the even neighbour.
    const int64_t twice = 2 * std::llabs(rest);
    const int64_t magnitude = std::llabs(count);
    const bool negative = (raw < 0) != (count < 0);
    if (rest != 0 && (twice > magnitude || (twice == magnitude && quotient % 2 != 0)))
        quotient += negative ? -1 : 1;
    return Currency::FromRaw(quotient);
}

TSegmentTotals SumSegments(TDataSet& ASegments)
{
    TSegmentTotals totals;
    for (ASegments.First(); !ASegments.Eof(); ASegments.Next())
        for (int p = 0; p < HotelManagerPeriods; ++p) {
            const TSegmentColumns& c = Columns[p];
            totals.Rooms[p] += IntOf(ASegments, c.Rooms);
            totals.Price[p] += ASegments.FieldByName(QString::fromLatin1(c.Price))->AsCurrency();
            totals.Pax[p] += IntOf(ASegments, c.Pax);
            totals.Adults[p] += IntOf(ASegments, c.Adults);
            totals.Children1[p] += IntOf(ASegments, c.Children1);
            totals.Children2[p] += IntOf(ASegments, c.Children2);
        }
    return totals;
}

}   // namespace HotelManagerFigures
