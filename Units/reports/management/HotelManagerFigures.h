#pragma once
// The derived figures of the hotel manager's report as plain functions, so that the
// layout's text handlers stay one line each and every guard can be tested alone: RevPar,
// ADR, per-room ratios, shares, segment totals and their averages, the "%" of occupancy
// texts. A zero divisor never raises: the figure is blank or the text stays as it was.
#include "Platform/rtl/Currency.h"

#include <QString>

class TDataSet;

namespace HotelManagerFigures {

// The five periods in the order the procedures and the captions name them.
enum THotelManagerPeriod { hmpToday, hmpMonthToDate, hmpYearToDate, hmpRemainingMonth, hmpRemainingYear };
constexpr int HotelManagerPeriods = 5;

// A RevPar caption of the standard block: revenue / divisor as "###,###"; blank when the
// revenue or the divisor is 0.
QString RevParCaption(Currency ARevenue, int ADivisor);
// The turnover-per-hour caption: "###,###" when not 0, else blank.
QString TurnoverPerHourCaption(Currency AValue);

// The room/bed block's RevPar of a revenue text: its value (0 when it does not parse, kept
// to four decimals) / (capacity x days - out of order) as "###,###"; blank for divisor 0.
QString BlockRevPar(const QString& AText, int ACapacity, int ADays, int AOutOfOrder);
// The room/bed block's ADR: the text's value / rooms as "###,###" when rooms are above 0;
// otherwise the text unchanged.
QString BlockADR(const QString& AText, int ARooms);
// The block's per-room text: the text's integer (0 when it does not parse) / the rooms text
// (1 when it does not parse) as "###,##0.00"; blank when the rooms are below 1.
QString BlockPerRoom(const QString& AText, const QString& ARoomsText);

// The standard block's per-room figure of a printed segment total: the total's digits
// alone (none: 0) / rooms as "###,##0.00"; blank when the rooms are below 1.
QString PerRoomOfTotal(const QString& ATotalText, int ARooms);
// A share: count (the text's value, truncated) x 100 / rooms as "###,##0.00" when both are
// above 0; otherwise the count's own text.
QString ShareText(const QString& ACountText, int ARooms);
// An occupancy text with "%" appended unless it is empty.
QString OccupancyText(const QString& AText);
// The total average price: price / rooms as "###,###"; blank when the rooms are 0.
QString TotalAveragePrice(Currency APrice, int ARooms);

// The divisor of a RevPar: days x units - out of order.
inline int RevParDivisor(int ADays, int AUnits, int AOutOfOrder) { return ADays * AUnits - AOutOfOrder; }

// A price divided by a count, rounded to the currency's four decimals half to even; 0 for
// a count of 0.
Currency DivideHalfEven(Currency APrice, int ACount);

// The segment part's sums: rooms and price of all five periods, pax, adults and children
// of the first three.
struct TSegmentTotals {
    int Rooms[HotelManagerPeriods] = {};
    Currency Price[HotelManagerPeriods];
    int Pax[HotelManagerPeriods] = {}, Adults[HotelManagerPeriods] = {}, Children1[HotelManagerPeriods] = {},
        Children2[HotelManagerPeriods] = {};
    QString AveragePrice(int APeriod) const { return TotalAveragePrice(Price[APeriod], Rooms[APeriod]); }
};
// Sums the segment lines of the dataset (from its first row; the cursor ends after the last).
TSegmentTotals SumSegments(TDataSet& ASegments);

}   // namespace HotelManagerFigures
