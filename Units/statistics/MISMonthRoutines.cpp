#include "Units/statistics/MISMonthRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");
// The guest link's reference number of an out-of-order room line.
constexpr int OutOfOrderSentinel = 0;
// "Total" of a segment's row and of a month's total row.
constexpr int SegmentRow = 0;
constexpr int TotalRow = 1;

QString Day8(const QDate& ADay) { return ADay.toString(DayFormat); }

using StatisticsRoutineParts::Flag;
using StatisticsRoutineParts::IntegerOf;
using StatisticsRoutineParts::MoneyOf;

QDate DateParam(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    const QDate day = v.IsNull() ? QDate() : QDateFromDateTime(v.AsDateTime());
    if (!day.isValid())
        throw EDatabaseError(dbeGeneral, QStringLiteral("%1 is not a day").arg(AName));
    return day;
}

using StatisticsRoutineParts::NumbersOf;

// The calendar month of a day as year * 12 + month - 1, so that months order and count.
int MonthKey(const QDate& ADay) { return ADay.year() * 12 + ADay.month() - 1; }

struct TRequest {
    QString HotelCustomers, Hotels, Segments;
    QDate From, To;
    bool InclVat = false, InclPackage = false, InclCorrection = false;
    // Provision rows count as the database's setting says, as in the other MIS figures.
    bool InclProvision = false;
    int ValueType = 0;
};

TRequest RequestOf(TDbCallContext& ACall)
{
    TRequest r;
    r.HotelCustomers = NumbersOf(ACall, QStringLiteral("AHotelCustomerNumberCSV"));
    r.Hotels = NumbersOf(ACall, QStringLiteral("AHotelNumberCSV"));
    r.Segments = NumbersOf(ACall, QStringLiteral("ASegmentNumberCSV"));
    r.From = DateParam(ACall, QStringLiteral("AFromDate"));
    r.To = DateParam(ACall, QStringLiteral("AToDate"));
    r.InclVat = Flag(ACall, QStringLiteral("AInclVAT"));
    r.InclPackage = Flag(ACall, QStringLiteral("AInclPackage"));
    r.InclCorrection = Flag(ACall, QStringLiteral("AInclCorrection"));
    r.InclProvision = HotelSetupRoutines::SettingBool(ACall.Session(), TSetting::hsIncludeProvisionInMIS);
    const TDbValue& type = ACall.Param(QStringLiteral("AMISValueType"));
    const TIntegerList types = TIntegerList::Parse(type.IsNull() ? QString() : type.AsString());
    if (types.Count() != 1)
        throw EDatabaseError(dbeGeneral, QStringLiteral("AMISValueType must be one value type"));
    r.ValueType = int(types.Items().first());
    return r;
}

// What one month and segment sums.
struct TSums {
    Currency Turnover;
    int Rooms = 0, Pax = 0;
    void Add(const TSums& AOther)
    {
        Turnover += AOther.Turnover;
        Rooms += AOther.Rooms;
        Pax += AOther.Pax;
    }
};
// By month key, then segment.
using TMonthSums = std::map<int, std::map<int, TSums>>;

// Folds rows of one day and segment (day, segment, turnover, rooms, pax) into their months.
void FoldDays(const TDbResultSet& ARows, bool ADayIsText, TMonthSums& ASums)
{
    for (int r = 0; r < ARows.RowCount(); ++r) {
        const TDbValue& dayValue = ARows.Value(r, 0);
        if (dayValue.IsNull())
            continue;
        const QDate day = ADayIsText ? TString::DayOf8(dayValue.AsString().trimmed()) : QDateFromDateTime(dayValue.AsDateTime());
        if (!day.isValid())
            continue;
        TSums& s = ASums[MonthKey(day)][IntegerOf(ARows.Value(r, 1))];
        s.Add({MoneyOf(ARows.Value(r, 2)), IntegerOf(ARows.Value(r, 3)), IntegerOf(ARows.Value(r, 4))});
    }
}

TMonthSums ReadCurrent(TDbSession& ASession, const TRequest& AReq)
{
    // The view's amount of one prefix: with or without package, with or without VAT.
    const auto price = [&AReq](const char* APrefix) {
        return QString::fromLatin1(APrefix) + (AReq.InclPackage ? QStringLiteral("PriceInclPackage") : QStringLiteral("PriceExPackage")) +
               (AReq.InclVat ? QString() : QStringLiteral("ExVat"));
    };
    QString sql = QStringLiteral(
                      "SELECT DateStamp, ISNULL(SegmentNumber, 0), SUM(ISNULL(%1, 0) + ISNULL(%2, 0)), SUM(%3), SUM(%4) "
                      "FROM MISTableView WITH (NOLOCK) WHERE DateStamp BETWEEN :First AND :Last AND ValueType = :ValueType")
                      .arg(price("Actual"), price("Booked"), StatisticsRoutineParts::MISRoomNights(), StatisticsRoutineParts::MISGuests());
    if (!AReq.HotelCustomers.isEmpty())
        sql += QStringLiteral(" AND HotelCustomerNumber IN (%1)").arg(AReq.HotelCustomers);
    if (!AReq.Segments.isEmpty())
        sql += QStringLiteral(" AND SegmentNumber IN (%1)").arg(AReq.Segments);
    if (!AReq.InclCorrection)
        sql += QStringLiteral(" AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0");
    if (!AReq.InclProvision)
        sql += QStringLiteral(" AND ISNULL(WareType, 0) NOT IN ") + StatisticsRoutineParts::ProvisionWareTypes;
    sql += QStringLiteral(" GROUP BY DateStamp, ISNULL(SegmentNumber, 0)");
    TMonthSums sums;
    FoldDays(ASession.Query(sql, {{QStringLiteral("First"), Day8(AReq.From)},
                                  {QStringLiteral("Last"), Day8(AReq.To)},
                                  {QStringLiteral("ValueType"), AReq.ValueType}}),
             true, sums);
    return sums;
}

// The snapshot of ARun; none when the day has no snapshot rows at all.
std::optional<TMonthSums> ReadHistory(TDbSession& ASession, const TRequest& AReq, const QDate& ARun)
{
    const TDateTime run = DateTimeFromQDate(ARun);
    QString hotels;
    if (!AReq.HotelCustomers.isEmpty())
        hotels = QStringLiteral(" AND FK_HotelCustomerNumber IN (%1)").arg(AReq.HotelCustomers);
    const TDbResultSet any = ASession.Query(
        QStringLiteral("SELECT COUNT(*) FROM MISHistory WITH (NOLOCK) WHERE SystemDate = :Run") + hotels,
        {{QStringLiteral("Run"), TDbValue(run)}});
    if (any.RowCount() == 0 || IntegerOf(any.Value(0, 0)) == 0)
        return std::nullopt;
    const QString package = AReq.InclPackage ? QStringLiteral(" + ISNULL(Package, 0)") : QString();
    const QString vat = AReq.InclVat ? QString()
                                     : AReq.InclPackage ? QStringLiteral(" - ISNULL(VATOfPrice, 0) - ISNULL(VATOfPackage, 0)")
                                                        : QStringLiteral(" - ISNULL(VATOfPrice, 0)");
    QString sql = QStringLiteral(
                      "SELECT DateStamp, ISNULL(FK_SegmentNumber, 0), SUM(ISNULL(Price, 0)%1%2), SUM(ISNULL(NumberOfRooms, 0)), "
                      "SUM(ISNULL(Adult, 0) + ISNULL(Children1, 0) + ISNULL(Children2, 0)) "
                      "FROM MISHistory WITH (NOLOCK) WHERE SystemDate = :Run AND DateStamp BETWEEN :First AND :Last "
                      "AND ValueType = :ValueType")
                      .arg(package, vat) +
                  hotels;
    if (!AReq.Segments.isEmpty())
        sql += QStringLiteral(" AND FK_SegmentNumber IN (%1)").arg(AReq.Segments);
    sql += QStringLiteral(" GROUP BY DateStamp, ISNULL(FK_SegmentNumber, 0)");
    TMonthSums sums;
    FoldDays(ASession.Query(sql, {{QStringLiteral("Run"), TDbValue(run)},
                                  {QStringLiteral("First"), TDbValue(DateTimeFromQDate(AReq.From))},
                                  {QStringLiteral("Last"), TDbValue(DateTimeFromQDate(AReq.To))},
                                  {QStringLiteral("ValueType"), AReq.ValueType}}),
             false, sums);
    return sums;
}

// The hotels' rooms and, per month key, the room nights of their out-of-order lines.
struct TRoomCounts {
    int Rooms = 0;
    std::map<int, int> OutOfOrder;
};

TRoomCounts ReadRooms(TDbSession& ASession, const TRequest& AReq)
{
    TRoomCounts counts;
    const QString hotels = AReq.Hotels.isEmpty() ? QString() : QStringLiteral(" AND ro.HotelNumber IN (%1)").arg(AReq.Hotels);
    counts.Rooms = IntegerOf(
        ASession.Query(QStringLiteral("SELECT COUNT(*) FROM Rooms ro WITH (NOLOCK) WHERE 1 = 1") + hotels).Value(0, 0));
    const TDbResultSet lines = ASession.Query(
        QStringLiteral("SELECT rl.ArrivalDate, rl.DepartureDate, ISNULL(rl.NumberOfRooms, 0) FROM ReservationRoomLine rl WITH (NOLOCK) "
                       "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER "
                       "INNER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = rl.RoomNumber "
                       "WHERE rlx.ReferenceNumber = :Sentinel AND rl.ArrivalDate <= :Last AND rl.DepartureDate > :First") +
            hotels,
        {{QStringLiteral("Sentinel"), OutOfOrderSentinel},
         {QStringLiteral("First"), Day8(AReq.From)},
         {QStringLiteral("Last"), Day8(AReq.To)}});
    for (int r = 0; r < lines.RowCount(); ++r) {
        const QDate arrival = TString::DayOf8(lines.Value(r, 0).AsString().trimmed());
        const QDate departure = TString::DayOf8(lines.Value(r, 1).AsString().trimmed());
        if (!arrival.isValid() || !departure.isValid())
            continue;
        const int rooms = IntegerOf(lines.Value(r, 2));
        // A night counts on the day it starts; the departure day is no night.
        for (QDate day = std::max(arrival, AReq.From); day < departure && day <= AReq.To; day = day.addDays(1))
            counts.OutOfOrder[MonthKey(day)] += rooms;
    }
    return counts;
}

Currency Quotient(Currency AValue, int ADivisor) { return ADivisor == 0 ? Currency(0) : Currency(double(AValue) / ADivisor); }

TDbResultSet MonthRows(const TRequest& AReq, const TMonthSums& ASums, const TRoomCounts& ARooms)
{
    TDbResultSet result;
    const auto column = [&result](const char* AName, TDbDataType AType) {
        result.Columns.append({QString::fromLatin1(AName), QString(), AType});
    };
    column("MonthIdx", TDbDataType::dtInteger);
    column("SegmentNumber", TDbDataType::dtInteger);
    column("Total", TDbDataType::dtInteger);
    column("Turnover", TDbDataType::dtCurrency);
    column("SoldRooms", TDbDataType::dtInteger);
    column("Pax", TDbDataType::dtInteger);
    column("OOO", TDbDataType::dtInteger);
    column("TurnoverPerPax", TDbDataType::dtCurrency);
    column("Capacity", TDbDataType::dtInteger);
    column("RevPar", TDbDataType::dtCurrency);
    column("ADR", TDbDataType::dtCurrency);
    if (AReq.To < AReq.From)
        return result;
    for (QDate month(AReq.From.year(), AReq.From.month(), 1); month <= AReq.To; month = month.addMonths(1)) {
        const QDate first = std::max(month, AReq.From);
        const QDate last = std::min(month.addMonths(1).addDays(-1), AReq.To);
        const int capacity = ARooms.Rooms * int(first.daysTo(last) + 1);
        const int key = MonthKey(month);
        const auto found = ARooms.OutOfOrder.find(key);
        const int outOfOrder = found == ARooms.OutOfOrder.end() ? 0 : found->second;
        const auto row = [&](int ASegment, int ATotal, const TSums& s, int AOutOfOrder) {
            result.Rows.append({TDbValue(month.month()), TDbValue(ASegment), TDbValue(ATotal), TDbValue(s.Turnover),
                                TDbValue(s.Rooms), TDbValue(s.Pax), TDbValue(AOutOfOrder), TDbValue(Quotient(s.Turnover, s.Pax)),
                                TDbValue(capacity), TDbValue(Quotient(s.Turnover, capacity)),
                                TDbValue(Quotient(s.Turnover, s.Rooms))});
        };
        TSums total;
        const auto segments = ASums.find(key);
        if (segments != ASums.end())
            for (const auto& [segment, sums] : segments->second) {
                row(segment, SegmentRow, sums, 0);
                total.Add(sums);
            }
        row(0, TotalRow, total, outOfOrder);
    }
    return result;
}

void MISMonthReport(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TRequest req = RequestOf(ACall);
    ACall.SetResult(MonthRows(req, ReadCurrent(session, req), ReadRooms(session, req)));
}

void MISMonthReportHistory(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TRequest req = RequestOf(ACall);
    const std::optional<TMonthSums> sums = ReadHistory(session, req, DateParam(ACall, QStringLiteral("ARunDate")));
    if (sums) {
        ACall.SetResult(MonthRows(req, *sums, ReadRooms(session, req)));
        return;
    }
    // The columns alone, so that the caller's fields exist.
    TDbResultSet none = MonthRows(req, {}, {});
    none.Rows.clear();
    ACall.SetResult(std::move(none));
}

using StatisticsRoutineParts::DayIn;
using StatisticsRoutineParts::FlagIn;
using StatisticsRoutineParts::TextIn;

}   // namespace

namespace MISMonthRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("MISMonthReport"),
                         {TextIn("AHotelCustomerNumberCSV"), TextIn("AHotelNumberCSV"), TextIn("ASegmentNumberCSV"), DayIn("AFromDate"),
                          DayIn("AToDate"), FlagIn("AInclVAT"), FlagIn("AInclPackage"), TextIn("AMISValueType"), FlagIn("AInclCorrection")},
                         &MISMonthReport});
    DbRegisterProcedure({QStringLiteral("MISMonthReportHistory"),
                         {TextIn("AHotelCustomerNumberCSV"), TextIn("AHotelNumberCSV"), TextIn("ASegmentNumberCSV"), DayIn("ARunDate"),
                          DayIn("AFromDate"), DayIn("AToDate"), FlagIn("AInclVAT"), FlagIn("AInclPackage"), TextIn("AMISValueType"),
                          FlagIn("AInclCorrection")},
                         &MISMonthReportHistory});
}

}   // namespace MISMonthRoutines
