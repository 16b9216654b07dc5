#include "Units/statistics/OfficeManagerRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

using OfficeManagerRoutines::NoSegment;

const QString DayFormat = QStringLiteral("yyyyMMdd");
using StatisticsRoutineParts::ProvisionWareTypes;
constexpr int MisHalls = static_cast<int>(TMISValueType::mvtHalls);
constexpr int MisDaymeetings = static_cast<int>(TMISValueType::mvtDaymeetings);
// Hall lines count while their reservation is below this status.
constexpr int FirstDroppedStatus = static_cast<int>(TReservationStatus::rsCancelled);
constexpr int Months = 12;

QString Day8(const QDate& ADay) { return ADay.toString(DayFormat); }

using StatisticsRoutineParts::Flag;
using StatisticsRoutineParts::IntegerOf;
using StatisticsRoutineParts::MoneyOf;

// The non-negative numbers of a comma list as an IN list; empty when none is left (all).
QString NumbersOf(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    QStringList numbers;
    for (const int64_t n : TIntegerList::Parse(v.IsNull() ? QString() : v.AsString()).Items())
        if (n >= 0)
            numbers << QString::number(n);
    return numbers.join(QLatin1Char(','));
}

QDate DayParam(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    const QDate day = v.IsNull() ? QDate() : TString::DayOf8(v.AsString().trimmed());
    if (!day.isValid())
        throw EDatabaseError(dbeGeneral, QStringLiteral("%1 '%2' is not a day").arg(AName, v.IsNull() ? QString() : v.AsString()));
    return day;
}

TDbResultSet MonthResult(const char* AValueColumn, TDbDataType AValueType, const char* ASecondColumn = nullptr)
{
    TDbResultSet result;
    result.Columns.append({QStringLiteral("MonthNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("SegmentNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QString::fromLatin1(AValueColumn), QString(), AValueType});
    if (ASecondColumn)
        result.Columns.append({QString::fromLatin1(ASecondColumn), QString(), TDbDataType::dtInteger});
    return result;
}

void OfficeHotelManager(TDbCallContext& ACall)
{
    const int year = IntegerOf(ACall.Param(QStringLiteral("AYear")));
    if (year < 1 || year > 9999)
        throw EDatabaseError(dbeGeneral, QStringLiteral("AYear %1 is not a year").arg(year));
    const bool vat = Flag(ACall, QStringLiteral("AInclVat")), package = Flag(ACall, QStringLiteral("AInclPackage"));
    const bool bySegment = Flag(ACall, QStringLiteral("AGroupBySegment"));
    const QString hotels = NumbersOf(ACall, QStringLiteral("AHotelNumberStr"));
    const QString segments = NumbersOf(ACall, QStringLiteral("ASegmentCSV"));
    // The view's amount of one prefix: with or without package, with or without VAT.
    const auto price = [vat, package](const char* APrefix) {
        return QString::fromLatin1(APrefix) + (package ? QStringLiteral("PriceInclPackage") : QStringLiteral("PriceExPackage")) +
               (vat ? QString() : QStringLiteral("ExVat"));
    };
    QString sql = QStringLiteral("SELECT DateStamp, %1, SUM(ISNULL(%2, 0) + ISNULL(%3, 0)) FROM MISTableView WITH (NOLOCK) "
                                 "WHERE DateStamp BETWEEN :First AND :Last AND ValueType IN (%4, %5) "
                                 "AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0")
                      .arg(bySegment ? QStringLiteral("ISNULL(SegmentNumber, 0)") : QString::number(NoSegment), price("Actual"),
                           price("Booked"))
                      .arg(MisHalls)
                      .arg(MisDaymeetings);
    if (!hotels.isEmpty())
        sql += QStringLiteral(" AND HotelCustomerNumber IN (SELECT MIN(c.CustomerNumber) FROM Customer c WITH (NOLOCK) "
                              "WHERE c.HotelNumber IN (%1) AND ISNULL(c.MarkAsDeleted, 0) = 0 GROUP BY c.HotelNumber)")
                   .arg(hotels);
    if (!segments.isEmpty())
        sql += QStringLiteral(" AND SegmentNumber IN (%1)").arg(segments);
    if (!Flag(ACall, QStringLiteral("AIncludeProvision")))
        sql += QStringLiteral(" AND ISNULL(WareType, 0) NOT IN ") + ProvisionWareTypes;
    sql += bySegment ? QStringLiteral(" GROUP BY DateStamp, ISNULL(SegmentNumber, 0)") : QStringLiteral(" GROUP BY DateStamp");
    const TDbResultSet days = ACall.Session().Query(
        sql, {{QStringLiteral("First"), Day8(QDate(year, 1, 1))}, {QStringLiteral("Last"), Day8(QDate(year, Months, 31))}});
    std::map<std::pair<int, int>, Currency> sums;
    for (int r = 0; r < days.RowCount(); ++r) {
        const QDate day = TString::DayOf8(days.Value(r, 0).AsString().trimmed());
        if (day.isValid())
            sums[{day.month(), IntegerOf(days.Value(r, 1))}] += MoneyOf(days.Value(r, 2));
    }
    TDbResultSet result = MonthResult("Price", TDbDataType::dtCurrency);
    for (const auto& [key, sum] : sums)
        result.Rows.append({TDbValue(key.first), TDbValue(key.second), TDbValue(sum)});
    ACall.SetResult(std::move(result));
}

void OfficeHotelManagerReservation(TDbCallContext& ACall)
{
    const QDate first = DayParam(ACall, QStringLiteral("AStartDate")), last = DayParam(ACall, QStringLiteral("AEndDate"));
    const bool bySegment = Flag(ACall, QStringLiteral("AGroupBySegment"));
    const QString hotels = NumbersOf(ACall, QStringLiteral("AHotelNumberStr"));
    const QString segments = NumbersOf(ACall, QStringLiteral("ASegmentCSV"));
    QString sql = QStringLiteral(
                      "SELECT l.ArrivalDate, l.DepartureDate, %1, ISNULL(l.Adults, 0) + ISNULL(l.Children1, 0), "
                      "ISNULL(l.NumberOfRooms, 0) FROM ReservationConferenceLine l WITH (NOLOCK) "
                      "INNER JOIN ReservationMain m WITH (NOLOCK) ON m.REFERENCENUMBER = l.ReferenceNumber "
                      "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = l.ReferenceNumber AND r.GuestNumber = 0 "
                      "LEFT OUTER JOIN ConferenceRooms cr WITH (NOLOCK) ON cr.ConferenceRoomNumber = l.ConferenceRoomNumber "
                      "WHERE l.ArrivalDate <= :Last AND l.DepartureDate >= :First AND ISNULL(l.TableBooking, 0) = 0 "
                      "AND ISNULL(cr.IsTable, 0) = 0 AND r.Status < :Dropped")
                      .arg(bySegment ? QStringLiteral("ISNULL(r.MARKETSEGMENT, 0)") : QString::number(NoSegment));
    if (!hotels.isEmpty())
        sql += QStringLiteral(" AND m.HOTELNUMBER IN (%1)").arg(hotels);
    if (!segments.isEmpty())
        sql += QStringLiteral(" AND r.MARKETSEGMENT IN (%1)").arg(segments);
    const TDbResultSet lines = ACall.Session().Query(
        sql, {{QStringLiteral("First"), Day8(first)}, {QStringLiteral("Last"), Day8(last)}, {QStringLiteral("Dropped"), FirstDroppedStatus}});
    // Per calendar month (year * 12 + month - 1) and segment: persons and halls over the days.
    struct TSums {
        long long Pax = 0, Pieces = 0;
    };
    std::map<std::pair<int, int>, TSums> sums;
    for (int r = 0; r < lines.RowCount(); ++r) {
        const QDate arrival = TString::DayOf8(lines.Value(r, 0).AsString().trimmed());
        const QDate departure = TString::DayOf8(lines.Value(r, 1).AsString().trimmed());
        if (!arrival.isValid() || !departure.isValid())
            continue;
        const int segment = IntegerOf(lines.Value(r, 2)), pax = IntegerOf(lines.Value(r, 3)), pieces = IntegerOf(lines.Value(r, 4));
        // A hall line holds its hall on every day from arrival to departure.
        for (QDate day = std::max(arrival, first); day <= departure && day <= last; day = day.addDays(1)) {
            TSums& s = sums[{day.year() * Months + day.month() - 1, segment}];
            s.Pax += pax;
            s.Pieces += pieces;
        }
    }
    TDbResultSet result = MonthResult("Pax", TDbDataType::dtInteger, "Pieces");
    for (const auto& [key, s] : sums) {
        const QDate month(key.first / Months, key.first % Months + 1, 1);
        const double days = month.daysInMonth();
        result.Rows.append({TDbValue(month.month()), TDbValue(key.second), TDbValue(int(std::lround(double(s.Pax) / days))),
                            TDbValue(int(std::lround(double(s.Pieces) / days)))});
    }
    ACall.SetResult(std::move(result));
}

using StatisticsRoutineParts::FlagIn;
using StatisticsRoutineParts::TextIn;

}   // namespace

namespace OfficeManagerRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("OfficeHotelManager"),
                         {DbIn(QStringLiteral("AYear"), TDbDataType::dtInteger, TDbValue::Null()), TextIn("AHotelNumberStr"),
                          FlagIn("AInclVat"), FlagIn("AInclPackage"), FlagIn("AGroupBySegment"), TextIn("ASegmentCSV"), FlagIn("AIncludeProvision")},
                         &OfficeHotelManager});
    DbRegisterProcedure({QStringLiteral("OfficeHotelManagerReservation"),
                         {TextIn("AStartDate"), TextIn("AEndDate"), TextIn("AHotelNumberStr"), FlagIn("AGroupBySegment"), TextIn("ASegmentCSV")},
                         &OfficeHotelManagerReservation});
}

}   // namespace OfficeManagerRoutines
