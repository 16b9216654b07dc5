#include "Units/statistics/HotelManagerRoutines.h"

#include "Platform/database/DbDataStamp.h"
#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>

namespace {

using namespace HotelManagerRoutines;

// TMISValueType as MISTable stores it.
constexpr int MisRooms = 1;
constexpr int MisDaymeetings = 3;
// The product numbers of a line without product (besides Null) and of the NUL product.
constexpr int EmptyProduct = 0;
constexpr int NulProduct = -1;
// The StatisticLeads type of an early check-out.
constexpr int LeadEarlyCheckout = 1;
// Lines count up to the run date up to this status, after it up to the next.
constexpr int LastStatusUpToRunDate = static_cast<int>(TReservationStatus::rsOutOfHouse);
constexpr int LastStatusAfterRunDate = static_cast<int>(TReservationStatus::rsInhouse);
constexpr int NoShowStatus = static_cast<int>(TReservationStatus::rsNoShow);
constexpr int WalkInType = static_cast<int>(TReservationType::rtWalkIn);
using StatisticsRoutineParts::ProvisionWareTypes;
const QString DayFormat = QStringLiteral("yyyyMMdd");

QString Day8(const QDate& ADay) { return ADay.toString(DayFormat); }

using StatisticsRoutineParts::Flag;
using StatisticsRoutineParts::IntegerOf;
using StatisticsRoutineParts::MoneyOf;
using StatisticsRoutineParts::TextIn;

QDate RunDateOf(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    const QDate day = v.IsNull() ? QDate() : TString::DayOf8(v.AsString().trimmed());
    if (!day.isValid())
        throw EDatabaseError(dbeGeneral, QStringLiteral("The run date '%1' is not a day").arg(v.IsNull() ? QString() : v.AsString()));
    return day;
}

// The hotel numbers of a list as an IN list, empty for every hotel; entries below 0 (a
// leading dummy) name no hotel.
QString HotelsOf(const TDbValue& AValue)
{
    QStringList hotels;
    for (const int64_t n : TIntegerList::Parse(AValue.IsNull() ? QString() : AValue.AsString()).Items())
        if (n >= 0)
            hotels << QString::number(n);
    return hotels.join(QLatin1Char(','));
}

TReportOwnerReservation OwnerOf(const TDbCallContext& ACall)
{
    const int v = IntegerOf(ACall.Param(QStringLiteral("AReportOwnerReservation")));
    if (v == int(TReportOwnerReservation::rorExcluded) || v == int(TReportOwnerReservation::rorOnly))
        return TReportOwnerReservation(v);
    return TReportOwnerReservation::rorIncluded;
}

// --- the five periods

enum TPeriod { pToday, pMonth, pYear, pRemainingMonth, pRemainingYear };
constexpr int PeriodCount = 5;
constexpr std::array<TPeriod, PeriodCount> AllPeriods{pToday, pMonth, pYear, pRemainingMonth, pRemainingYear};

struct TSpan {
    QDate First, Last;
    bool Contains(const QDate& ADay) const { return ADay >= First && ADay <= Last; }
};

class TPeriods {
public:
    explicit TPeriods(const QDate& ARun) : FRun(ARun)
    {
        const QDate month(ARun.year(), ARun.month(), 1);
        const QDate year(ARun.year(), 1, 1);
        FSpans[pToday] = {ARun, ARun};
        FSpans[pMonth] = {month, ARun};
        FSpans[pYear] = {year, ARun};
        FSpans[pRemainingMonth] = {ARun.addDays(1), month.addMonths(1).addDays(-1)};
        FSpans[pRemainingYear] = {ARun.addDays(1), QDate(ARun.year(), 12, 31)};
    }
    const QDate& Run() const { return FRun; }
    const TSpan& Span(TPeriod APeriod) const { return FSpans[APeriod]; }
    // The whole year the five periods lie in.
    QDate First() const { return FSpans[pYear].First; }
    QDate Last() const { return FSpans[pRemainingYear].Last; }
    static bool Remaining(TPeriod APeriod) { return APeriod == pRemainingMonth || APeriod == pRemainingYear; }

private:
    QDate FRun;
    std::array<TSpan, PeriodCount> FSpans;
};

// What a procedure read once, kept with the data stamp of its session and the text it ran:
// the window runs the procedures many times for one figure sheet, each over the same year.
// The rows are read again once anything was written to the database.
template <typename T>
class TReadOnce {
public:
    template <typename F>
    const T& Get(TDbSession& ASession, const QString& AKey, F ARead)
    {
        const TDbDataStamp stamp = DbDataStamp(ASession);
        if (!FValid || !(stamp == FStamp) || AKey != FKey) {
            FValid = false;
            FValue = ARead();
            FStamp = stamp;
            FKey = AKey;
            FValid = true;
        }
        return FValue;
    }

private:
    bool FValid = false;
    TDbDataStamp FStamp;
    QString FKey;
    T FValue;
};

// --- MIS rows

struct TMisFlags {
    bool InclVat = false, InclPackage = false, InclKorr = false, InclDaymeeting = false;
    bool InclNUL = true, InclEmpty = true, InclProvision = false;
    TReportOwnerReservation Owner = TReportOwnerReservation::rorIncluded;
};

// The view column of the price: with or without package, with or without VAT.
QString PriceColumn(const QString& APrefix, const TMisFlags& AFlags)
{
    return APrefix + (AFlags.InclPackage ? QStringLiteral("PriceInclPackage") : QStringLiteral("PriceExPackage")) +
           (AFlags.InclVat ? QString() : QStringLiteral("ExVat"));
}

// One day's sums of a segment and room type, actual and booked.
struct TMisDay {
    int Segment = 0;
    QDate Day;
    int RoomType = 0;
    int Rooms[2] = {0, 0}, Adults[2] = {0, 0}, Children1[2] = {0, 0}, Children2[2] = {0, 0};
    Currency Price[2];
};
enum { Actual = 0, Booked = 1 };

QList<TMisDay> ReadMisDays(TDbSession& ASession, const TPeriods& APeriods, const QString& AHotels, const TMisFlags& AFlags)
{
    QString sql = QStringLiteral(
        "SELECT ISNULL(SegmentNumber, 0), DateStamp, ISNULL(RoomTypeNumber, 0), "
        "SUM(ISNULL(ActualNumberOfRooms, 0)), SUM(ISNULL(BookedNumberOfRooms, 0)), SUM(ISNULL(ActualAdult, 0)), "
        "SUM(ISNULL(BookedAdult, 0)), SUM(ISNULL(ActualChildren1, 0)), SUM(ISNULL(BookedChildren1, 0)), "
        "SUM(ISNULL(ActualChildren2, 0)), SUM(ISNULL(BookedChildren2, 0)), SUM(ISNULL(%1, 0)), SUM(ISNULL(%2, 0)) "
        "FROM MISTableView WITH (NOLOCK) WHERE DateStamp BETWEEN :First AND :Last AND ValueType IN %3")
                      .arg(PriceColumn(QStringLiteral("Actual"), AFlags), PriceColumn(QStringLiteral("Booked"), AFlags),
                           AFlags.InclDaymeeting ? QStringLiteral("(%1,%2)").arg(MisRooms).arg(MisDaymeetings)
                                                 : QStringLiteral("(%1)").arg(MisRooms));
    if (!AHotels.isEmpty())
        sql += QStringLiteral(" AND HotelCustomerNumber IN (SELECT MIN(c.CustomerNumber) FROM Customer c WITH (NOLOCK) "
                              "WHERE c.HotelNumber IN (%1) AND ISNULL(c.MarkAsDeleted, 0) = 0 GROUP BY c.HotelNumber)")
                   .arg(AHotels);
    if (!AFlags.InclKorr)
        sql += QStringLiteral(" AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0");
    if (AFlags.Owner != TReportOwnerReservation::rorIncluded)
        sql += QStringLiteral(" AND ISNULL(OwnerReservation, 0) = %1").arg(int(AFlags.Owner));
    if (!AFlags.InclNUL)
        sql += QStringLiteral(" AND ISNULL(ProductNumber, %1) <> %2").arg(EmptyProduct).arg(NulProduct);
    if (!AFlags.InclEmpty)
        sql += QStringLiteral(" AND ISNULL(ProductNumber, %1) <> %1").arg(EmptyProduct);
    if (!AFlags.InclProvision)
        sql += QStringLiteral(" AND ISNULL(WareType, 0) NOT IN ") + ProvisionWareTypes;
    sql += QStringLiteral(" GROUP BY ISNULL(SegmentNumber, 0), DateStamp, ISNULL(RoomTypeNumber, 0)");
    const QString first = Day8(APeriods.First()), last = Day8(APeriods.Last());
    thread_local TReadOnce<QList<TMisDay>> kept;
    return kept.Get(ASession, sql + QLatin1Char('\n') + first + QLatin1Char('\n') + last, [&] {
        const TDbResultSet rs = ASession.Query(sql, {{QStringLiteral("First"), first}, {QStringLiteral("Last"), last}});
        QList<TMisDay> days;
        days.reserve(rs.RowCount());
        for (int r = 0; r < rs.RowCount(); ++r) {
            TMisDay d;
            d.Segment = IntegerOf(rs.Value(r, 0));
            d.Day = TString::DayOf8(rs.Value(r, 1).AsString().trimmed());
            d.RoomType = IntegerOf(rs.Value(r, 2));
            for (int k = 0; k < 2; ++k) {
                d.Rooms[k] = IntegerOf(rs.Value(r, 3 + k));
                d.Adults[k] = IntegerOf(rs.Value(r, 5 + k));
                d.Children1[k] = IntegerOf(rs.Value(r, 7 + k));
                d.Children2[k] = IntegerOf(rs.Value(r, 9 + k));
                d.Price[k] = MoneyOf(rs.Value(r, 11 + k));
            }
            if (d.Day.isValid())
                days.append(d);
        }
        return days;
    });
}

// The figures of one period: the first three add actual and booked, the remaining two the
// booked figures after the run date.
struct TMisSums {
    int Rooms = 0, Adults = 0, Children1 = 0, Children2 = 0;
    Currency Price;
    int Pax() const { return Adults + Children1 + Children2; }
    Currency Average() const { return Rooms == 0 ? Currency(0) : Currency(double(Price) / Rooms); }

    void Add(const TMisDay& ADay, TPeriod APeriod)
    {
        const bool remaining = TPeriods::Remaining(APeriod);
        for (const int k : {Actual, Booked}) {
            if (remaining && k == Actual)
                continue;
            Rooms += ADay.Rooms[k];
            Adults += ADay.Adults[k];
            Children1 += ADay.Children1[k];
            Children2 += ADay.Children2[k];
            Price += ADay.Price[k];
        }
    }
};

TMisFlags MisFlagsOf(const TDbCallContext& ACall, bool AKeyFigures)
{
    TMisFlags f;
    f.InclVat = Flag(ACall, QStringLiteral("InclVat"));
    f.InclPackage = Flag(ACall, QStringLiteral("InclPackage"));
    f.InclKorr = !AKeyFigures && Flag(ACall, QStringLiteral("inclKorr"));
    f.InclDaymeeting = Flag(ACall, AKeyFigures ? QStringLiteral("includedaymeeting") : QStringLiteral("incldaymeeting"));
    f.InclNUL = Flag(ACall, QStringLiteral("AInclNUL"));
    f.InclEmpty = Flag(ACall, QStringLiteral("AInclEmpty"));
    f.InclProvision = Flag(ACall, QStringLiteral("AIncludeProvision"));
    f.Owner = OwnerOf(ACall);
    return f;
}

// --- one result row whose column names are unique without regard to case

class TResultRow {
public:
    void Add(const QString& AName, TDbDataType AType, const TDbValue& AValue)
    {
        if (AName.isEmpty() || FNames.contains(AName.toLower()))
            return;
        FNames.insert(AName.toLower());
        FResult.Columns.append({AName, QString(), AType});
        FValues.append(AValue);
    }
    void Int(const QString& AName, int AValue) { Add(AName, TDbDataType::dtInteger, TDbValue(AValue)); }
    void Float(const QString& AName, double AValue) { Add(AName, TDbDataType::dtFloat, TDbValue(AValue)); }
    void Money(const QString& AName, Currency AValue) { Add(AName, TDbDataType::dtCurrency, TDbValue(AValue)); }
    void Text(const QString& AName, const QString& AValue) { Add(AName, TDbDataType::dtString, TDbValue(AValue)); }
    void Bool(const QString& AName, bool AValue) { Add(AName, TDbDataType::dtBoolean, TDbValue(AValue)); }

    const QList<TDbColumn>& Columns() const { return FResult.Columns; }
    const QList<TDbValue>& Values() const { return FValues; }
    TDbResultSet TakeResult()
    {
        FResult.Rows.append(FValues);
        return std::move(FResult);
    }

private:
    QSet<QString> FNames;
    TDbResultSet FResult;
    QList<TDbValue> FValues;
};

// --- HotelmanagerSegments2

struct TSegmentColumns {
    const char* Rooms;
    const char* Pax;
    const char* Price;
    const char* Average;
    const char* Adults;
    const char* Children1;
    const char* Children2;
};
constexpr std::array<TSegmentColumns, PeriodCount> SegmentColumns{{
    {"todayNumberOfRooms", "todayPax", "TodayPrice", "todayavgprice", "todayAdults", "todayChildren1", "todayChildren2"},
    {"MonthNumberOfRooms", "MonthPax", "MonthPrice", "Monthavgprice", "MonthAdults", "MonthChildren1", "MonthChildren2"},
    {"YearNumberOfRooms", "YearPax", "YearPrice", "Yearavgprice", "YearAdults", "YearChildren1", "YearChildren2"},
    {"monthbudgetnumberofrooms", nullptr, "monthbudgetprice", "monthbudgetavgprice", nullptr, nullptr, nullptr},
    {"Yearbudgetnumberofrooms", nullptr, "yearbudgetprice", "yearbudgetavgprice", nullptr, nullptr, nullptr},
}};

QString L(const char* AName) { return AName ? QString::fromLatin1(AName) : QString(); }

void HotelmanagerSegments2(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TPeriods periods(RunDateOf(ACall, QStringLiteral("rundate")));
    const QString hotels = HotelsOf(ACall.Param(QStringLiteral("HotelNumberStr")));
    const QList<TMisDay> days = ReadMisDays(session, periods, hotels, MisFlagsOf(ACall, false));
    std::map<int, std::array<TMisSums, PeriodCount>> sums;
    for (const TMisDay& d : days)
        for (const TPeriod p : AllPeriods)
            if (periods.Span(p).Contains(d.Day))
                sums[d.Segment][p].Add(d, p);
    // The segments in their sort order; one without a Segments row sorts first, unnamed.
    const TDbResultSet segments = session.Query(QStringLiteral(
        "SELECT Number, ISNULL(Text, ''), ISNULL(ShowAsOccupiedInHM, 0), ISNULL(SortNumber, 0) FROM Segments WITH (NOLOCK)"));
    QHash<int, int> segmentRow;
    for (int r = 0; r < segments.RowCount(); ++r)
        segmentRow.insert(IntegerOf(segments.Value(r, 0)), r);
    QList<int> order;
    for (const auto& entry : sums)
        order << entry.first;
    const auto sortOf = [&](int ASegment) {
        const int r = segmentRow.value(ASegment, -1);
        return std::pair(r < 0 ? -1 : IntegerOf(segments.Value(r, 3)), ASegment);
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return sortOf(a) < sortOf(b); });

    TDbResultSet result;
    for (const int segment : order) {
        const int r = segmentRow.value(segment, -1);
        TResultRow row;
        row.Int(QStringLiteral("SegmentNumber"), segment);
        row.Text(QStringLiteral("SegmentName"), r < 0 ? QString() : segments.Value(r, 1).AsString());
        row.Bool(QStringLiteral("ShowOccupied"), r >= 0 && IntegerOf(segments.Value(r, 2)) != 0);
        const std::array<TMisSums, PeriodCount>& s = sums[segment];
        for (const TPeriod p : AllPeriods) {
            const TSegmentColumns& c = SegmentColumns[p];
            row.Int(L(c.Rooms), s[p].Rooms);
            row.Int(L(c.Pax), s[p].Pax());
            row.Money(L(c.Price), s[p].Price);
            row.Money(L(c.Average), s[p].Average());
            row.Int(L(c.Adults), s[p].Adults);
            row.Int(L(c.Children1), s[p].Children1);
            row.Int(L(c.Children2), s[p].Children2);
        }
        if (result.Columns.isEmpty())
            result.Columns = row.Columns();
        result.Rows.append(row.Values());
    }
    if (result.Columns.isEmpty()) {
        // No segment: the columns alone, so that the caller's fields exist.
        TResultRow row;
        row.Int(QStringLiteral("SegmentNumber"), 0);
        row.Text(QStringLiteral("SegmentName"), QString());
        row.Bool(QStringLiteral("ShowOccupied"), false);
        for (const TPeriod p : AllPeriods) {
            const TSegmentColumns& c = SegmentColumns[p];
            for (const char* n : {c.Rooms, c.Pax, c.Adults, c.Children1, c.Children2})
                row.Int(L(n), 0);
            row.Money(L(c.Price), Currency(0));
            row.Money(L(c.Average), Currency(0));
        }
        result.Columns = row.Columns();
    }
    ACall.SetResult(std::move(result));
}

// --- room lines

struct TLineFilter {
    TReportOwnerReservation Owner = TReportOwnerReservation::rorIncluded;
    bool InclNUL = true, InclEmpty = true;
};

// A room line of the hotels that touches the run date's year, with its reservation's row.
struct TLine {
    int Reference = 0;
    int Rooms = 0;
    QDate Arrival, Departure;
    int Status = 0;
    int BookedType = 0;
    bool Upgraded = false;
    bool Bed = false;
    bool WalkIn = false;
    int Adults = 0, Children1 = 0, Children2 = 0;
    int Product = EmptyProduct;
    bool Owner = false;   // an owner's stay in the own room

    bool DayRoom() const { return Arrival == Departure; }
    int Pax() const { return Adults + Children1 + Children2; }
    // Whether the line is sold on the day, as the run date divides the days.
    bool Sold(const QDate& ADay, const QDate& ARun) const
    {
        return Status <= (ADay <= ARun ? LastStatusUpToRunDate : LastStatusAfterRunDate);
    }
};

// Every room line of the hotels that touches the year, the filter not yet applied.
QList<TLine> ReadAllLines(TDbSession& ASession, const TPeriods& APeriods, const QString& AHotels)
{
    // The lowest linked guest gives the line its reservation row: the links come ordered by
    // line and guest and the first of each line is kept.
    QString sql = QStringLiteral(
        "SELECT rl.LINENUMBER, rlx.ReferenceNumber, ISNULL(rl.NumberOfRooms, 0), rl.ArrivalDate, rl.DepartureDate, "
        "ISNULL(r.Status, 0), ISNULL(rl.BookedTypeNumber, 0), ro.RoomTypeNumber, ISNULL(ro.ParentRoomNumber, 0), "
        "ISNULL(bt.ParentRoomTypeNumber, 0), ISNULL(rm.ReservationType, 0), ISNULL(rl.Adults, 0), ISNULL(rl.Children1, 0), "
        "ISNULL(rl.Children2, 0), ISNULL(rl.ProductNumber, %1), "
        "CASE WHEN ISNULL(ro.CustomerNumber, 0) > 0 AND EXISTS (SELECT * FROM ReservationAddressXTab rax WITH (NOLOCK) "
        "  INNER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber "
        "  WHERE rax.ReferenceNumber = rlx.ReferenceNumber AND rax.GuestNumber = rlx.GuestNumber "
        "    AND ra.AddressType = 1 AND ra.Link = ro.CustomerNumber) THEN 1 ELSE 0 END "
        "FROM ReservationRoomLine rl WITH (NOLOCK) "
        "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER "
        "INNER JOIN ReservationMain rm WITH (NOLOCK) ON rm.REFERENCENUMBER = rlx.ReferenceNumber "
        "LEFT OUTER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber AND r.GuestNumber = rlx.GuestNumber "
        "LEFT OUTER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = rl.RoomNumber "
        "LEFT OUTER JOIN RoomTypes bt WITH (NOLOCK) ON bt.RoomTypeNumber = rl.BookedTypeNumber "
        "WHERE rlx.ReferenceNumber > 0 AND rl.ArrivalDate <= :Last AND rl.DepartureDate >= :First")
                      .arg(EmptyProduct);
    if (!AHotels.isEmpty())
        sql += QStringLiteral(" AND rm.HOTELNUMBER IN (%1)").arg(AHotels);
    sql += QStringLiteral(" ORDER BY rl.LINENUMBER, rlx.GuestNumber");
    const QString first = Day8(APeriods.First()), last = Day8(APeriods.Last());
    thread_local TReadOnce<QList<TLine>> kept;
    return kept.Get(ASession, sql + QLatin1Char('\n') + first + QLatin1Char('\n') + last, [&] {
        const TDbResultSet rs = ASession.Query(sql, {{QStringLiteral("First"), first}, {QStringLiteral("Last"), last}});
        QList<TLine> lines;
        int previous = 0;
        for (int r = 0; r < rs.RowCount(); ++r) {
            const int number = IntegerOf(rs.Value(r, 0));
            if (r > 0 && number == previous)
                continue;
            previous = number;
            TLine line;
            line.Product = IntegerOf(rs.Value(r, 14));
            line.Owner = IntegerOf(rs.Value(r, 15)) != 0;
            line.Reference = IntegerOf(rs.Value(r, 1));
            line.Rooms = IntegerOf(rs.Value(r, 2));
            line.Arrival = TString::DayOf8(rs.Value(r, 3).AsString().trimmed());
            line.Departure = TString::DayOf8(rs.Value(r, 4).AsString().trimmed());
            if (!line.Arrival.isValid() || !line.Departure.isValid() || line.Departure < line.Arrival)
                continue;
            line.Status = IntegerOf(rs.Value(r, 5));
            line.BookedType = IntegerOf(rs.Value(r, 6));
            line.Upgraded = !rs.Value(r, 7).IsNull() && IntegerOf(rs.Value(r, 7)) != line.BookedType;
            line.Bed = rs.Value(r, 7).IsNull() ? IntegerOf(rs.Value(r, 9)) > 0 : IntegerOf(rs.Value(r, 8)) > 0;
            line.WalkIn = IntegerOf(rs.Value(r, 10)) == WalkInType;
            line.Adults = IntegerOf(rs.Value(r, 11));
            line.Children1 = IntegerOf(rs.Value(r, 12));
            line.Children2 = IntegerOf(rs.Value(r, 13));
            lines.append(line);
        }
        return lines;
    });
}

// The lines whose product and owner state the filter keeps.
QList<TLine> ReadLines(TDbSession& ASession, const TPeriods& APeriods, const QString& AHotels, const TLineFilter& AFilter)
{
    QList<TLine> lines;
    for (const TLine& line : ReadAllLines(ASession, APeriods, AHotels)) {
        if ((line.Product == NulProduct && !AFilter.InclNUL) || (line.Product == EmptyProduct && !AFilter.InclEmpty))
            continue;
        if ((AFilter.Owner == TReportOwnerReservation::rorOnly && !line.Owner) ||
            (AFilter.Owner == TReportOwnerReservation::rorExcluded && line.Owner))
            continue;
        lines.append(line);
    }
    return lines;
}

// The days of the early check-outs of the hotels' reservations in the year, by reference.
QMultiHash<int, QDate> ReadEarlyDepartures(TDbSession& ASession, const TPeriods& APeriods, const QString& AHotels)
{
    QString sql = QStringLiteral(
        "SELECT sl.ReferenceNumber, sl.SystemDateTime FROM StatisticLeads sl WITH (NOLOCK) "
        "INNER JOIN ReservationMain rm WITH (NOLOCK) ON rm.REFERENCENUMBER = sl.ReferenceNumber "
        "WHERE sl.Type = :Type AND sl.SystemDateTime >= :First AND sl.SystemDateTime < :After");
    if (!AHotels.isEmpty())
        sql += QStringLiteral(" AND rm.HOTELNUMBER IN (%1)").arg(AHotels);
    const TDbResultSet rs = ASession.Query(sql, {{QStringLiteral("Type"), LeadEarlyCheckout},
                                                 {QStringLiteral("First"), TDbValue(DateTimeFromQDate(APeriods.First()))},
                                                 {QStringLiteral("After"), TDbValue(DateTimeFromQDate(APeriods.Last().addDays(1)))}});
    QMultiHash<int, QDate> days;
    for (int r = 0; r < rs.RowCount(); ++r)
        days.insert(IntegerOf(rs.Value(r, 0)), QDateFromDateTime(rs.Value(r, 1).AsDateTime()));
    return days;
}

// What the lines give for one period (one unit set: all, rooms or beds).
struct TLineSums {
    int Nights = 0, Adults = 0, Children1 = 0, Children2 = 0, Stays = 0;
    int Arriving = 0, WalkIn = 0, NoShow = 0, DayRooms = 0, Upgraded = 0, Early = 0;
    int Pax() const { return Adults + Children1 + Children2; }
};

// Calls AVisit(line, kind, rooms) for each section kind the line counts in over the span.
template <typename F>
void ForEachCount(const TLine& ALine, const TSpan& ASpan, const QDate& ARun, const QMultiHash<int, QDate>& AEarly, F AVisit)
{
    if (ASpan.Contains(ALine.Arrival)) {
        if (ALine.Sold(ALine.Arrival, ARun)) {
            AVisit(hmsArriving, ALine.Rooms);
            if (ALine.WalkIn)
                AVisit(hmsWalkin, ALine.Rooms);
            if (ALine.DayRoom())
                AVisit(hmsDayRooms, ALine.Rooms);
            if (ALine.Upgraded)
                AVisit(hmsUpgraded, ALine.Rooms);
        }
        if (ALine.Status == NoShowStatus)
            AVisit(hmsNoShow, ALine.Rooms);
    }
    for (auto it = AEarly.constFind(ALine.Reference); it != AEarly.constEnd() && it.key() == ALine.Reference; ++it)
        if (ASpan.Contains(it.value()))
            AVisit(hmsEarlyDeparture, ALine.Rooms);
}

TLineSums SumLines(const QList<TLine>& ALines, const TSpan& ASpan, const QDate& ARun, const QMultiHash<int, QDate>& AEarly,
                   int ABeds)
{
    TLineSums s;
    if (ASpan.First > ASpan.Last)
        return s;
    for (const TLine& line : ALines) {
        if (ABeds >= 0 && line.Bed != (ABeds == 1))
            continue;
        if (!line.DayRoom()) {
            const QDate first = std::max(line.Arrival, ASpan.First);
            const QDate last = std::min(line.Departure.addDays(-1), ASpan.Last);
            for (QDate day = first; day <= last; day = day.addDays(1)) {
                if (!line.Sold(day, ARun))
                    continue;
                s.Nights += line.Rooms;
                s.Adults += line.Adults;
                s.Children1 += line.Children1;
                s.Children2 += line.Children2;
                if (day != line.Arrival)
                    s.Stays += line.Rooms;
            }
        }
        ForEachCount(line, ASpan, ARun, AEarly, [&s](int AKind, int ARooms) {
            switch (AKind) {
            case hmsArriving: s.Arriving += ARooms; break;
            case hmsWalkin: s.WalkIn += ARooms; break;
            case hmsNoShow: s.NoShow += ARooms; break;
            case hmsDayRooms: s.DayRooms += ARooms; break;
            case hmsUpgraded: s.Upgraded += ARooms; break;
            case hmsEarlyDeparture: s.Early += ARooms; break;
            default: break;
            }
        });
    }
    return s;
}

TLineFilter LineFilterOf(const TDbCallContext& ACall)
{
    return {OwnerOf(ACall), Flag(ACall, QStringLiteral("AInclNUL")), Flag(ACall, QStringLiteral("AInclEmpty"))};
}

// --- HotelmanagerReservations

// The column names of one measure per period; empty where the measure has none.
using TNames = std::array<const char*, PeriodCount>;
const TNames RoomsInHouse{"todaynumberofrooms", "monthnumberofrooms", "yearnumberofrooms", "monthbudgetnumberofrooms",
                          "Yearbudgetnumberofrooms"};
const TNames OccPercent{"toDayOccPercent", "MonthOccPercent", "YearOccPercent", "RemainingMonthOccPercent",
                        "RemainingYearOccPercent"};
const TNames OutOfOrder{"TodayOutOfOrder", "MonthOutOfOrder", "YearOutOfOrder", "RemainingMonthOutOfOrder",
                        "RemainingYearOutOfOrder"};
const TNames PaxNames{"TodayPax", "MonthPax", "YearPax", "monthbudgetpax", "Yearbudgetpax"};
const TNames PaxPerRoom{"TodayPaxPerRoom", "MonthPaxPerRoom", "YearPaxPerRoom", "monthbudgetpaxperroom", "Yearbudgetpaxperroom"};
const TNames Arrivals{"todaynumberofroomsarrivals", "MonthNumberOfRoomsArrivals", "YearNumberOfRoomsArrivals",
                      "monthbudgetnumberofroomsarrivals", "Yearbudgetnumberofroomsarrivals"};
const TNames WalkIn{"todaynumberofromswalkin", "MonthNumberOfRomsWalkin", "YearNumberOfRomsWalkin", nullptr, nullptr};
const TNames NoShow{"todaynoshow", "MonthNoshow", "YearNoshow", nullptr, nullptr};
const TNames Stays{"todaystays", "monthstays", "yearstays", "monthBudgetstays", "YearBudgetstays"};
const TNames DayRooms{"TodayNumberOfDayrooms", "MonthNumberOfDayrooms", "YearNumberOfDayrooms", "monthBudgetnumberofdayrooms",
                      "YearBudgetnumberofdayrooms"};
const TNames Upgraded{"TodayNumberOfRoomsUpgrade", "MonthNumberOfRoomsUpgrade", "YearNumberOfRoomsUpgrade", nullptr, nullptr};
const TNames Early{"todayearly", "monthearly", "yearearly", nullptr, nullptr};
const TNames AdultNames{"TodayAdults", "MonthAdults", "YearAdults", "monthbudgetAdults", "YearbudgetAdults"};
// The room/bed block spells the adults of the first three periods in the singular.
const TNames AdultBlockNames{"TodayAdult", "MonthAdult", "YearAdult", "monthbudgetAdults", "YearbudgetAdults"};
const TNames Children1Names{"TodayChildren1", "MonthChildren1", "YearChildren1", "monthbudgetChildren1", "YearbudgetChildren1"};
const TNames Children2Names{"TodayChildren2", "MonthChildren2", "YearChildren2", "monthbudgetChildren2", "YearbudgetChildren2"};
const TNames AdultsPerRoom{"TodayAdultsPerRoom", "MonthAdultsPerRoom", "YearAdultsPerRoom", "monthbudgetAdultsperroom",
                           "YearbudgetAdultsperroom"};
const TNames Children1PerRoom{"TodayChildren1PerRoom", "MonthChildren1PerRoom", "YearChildren1PerRoom",
                              "monthbudgetChildren1perroom", "YearbudgetChildren1perroom"};
const TNames Children2PerRoom{"TodayChildren2PerRoom", "MonthChildren2PerRoom", "YearChildren2PerRoom",
                              "monthbudgetChildren2perroom", "YearbudgetChildren2perroom"};
const TNames RevPar{"TodayRevPar", "MonthRevPar", "YearRevPar", "MonthBudgetRevPar", "YearBudgetRevPar"};

double PerRoom(int ACount, int ARooms) { return ARooms == 0 ? 0.0 : double(ACount) / ARooms; }

// The unit sets of the key-figure row: all units, rooms and beds, with their suffixes.
struct TUnitSet {
    int Beds;   // -1 all, 0 rooms, 1 beds
    const char* Suffix;
};
constexpr std::array<TUnitSet, 3> UnitSets{{{-1, ""}, {0, "Rooms"}, {1, "Beds"}}};

void HotelmanagerReservations(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TPeriods periods(RunDateOf(ACall, QStringLiteral("rundate")));
    const QString hotels = HotelsOf(ACall.Param(QStringLiteral("HotelNumberStr")));
    const QList<TLine> lines = ReadLines(session, periods, hotels, LineFilterOf(ACall));
    const QMultiHash<int, QDate> early = ReadEarlyDepartures(session, periods, hotels);
    const QList<TMisDay> mis = ReadMisDays(session, periods, hotels, MisFlagsOf(ACall, true));
    // Bed turnover: the MIS rows of room types below a parent type.
    QSet<int> bedTypes;
    for (const QList<TDbValue>& t :
         session.Query(QStringLiteral("SELECT RoomTypeNumber FROM RoomTypes WITH (NOLOCK) WHERE ISNULL(ParentRoomTypeNumber, 0) > 0")).Rows)
        bedTypes.insert(IntegerOf(t.at(0)));

    TResultRow row;
    Currency todayRevenue;
    for (const TUnitSet& set : UnitSets) {
        const QString suffix = QString::fromLatin1(set.Suffix);
        const bool all = set.Beds < 0;
        const auto name = [&suffix](const TNames& ANames, TPeriod APeriod) {
            return ANames[APeriod] ? QString::fromLatin1(ANames[APeriod]) + suffix : QString();
        };
        for (const TPeriod p : AllPeriods) {
            const TLineSums s = SumLines(lines, periods.Span(p), periods.Run(), early, set.Beds);
            TMisSums revenue;
            for (const TMisDay& d : mis)
                if (periods.Span(p).Contains(d.Day) && (all || bedTypes.contains(d.RoomType) == (set.Beds == 1)))
                    revenue.Add(d, p);
            if (all && p == pToday)
                todayRevenue = revenue.Price;
            const bool remaining = TPeriods::Remaining(p);
            row.Int(name(RoomsInHouse, p), s.Nights);
            row.Float(name(OccPercent, p), 0);
            row.Int(name(OutOfOrder, p), 0);
            row.Int(name(PaxNames, p), s.Pax());
            row.Int(name(Arrivals, p), s.Arriving);
            row.Int(name(WalkIn, p), s.WalkIn);
            row.Int(name(NoShow, p), s.NoShow);
            row.Int(name(Stays, p), s.Stays);
            row.Int(name(DayRooms, p), s.DayRooms);
            row.Int(name(Upgraded, p), s.Upgraded);
            row.Int(name(all ? AdultNames : AdultBlockNames, p), s.Adults);
            if (all)
                row.Int(name(AdultBlockNames, p), s.Adults);
            row.Int(name(Children1Names, p), s.Children1);
            row.Int(name(Children2Names, p), s.Children2);
            row.Money(name(RevPar, p), revenue.Price);
            if (all) {
                row.Int(name(Early, p), s.Early);
            }
            // The block's per-room figures of the first three periods are the window's.
            if (all || remaining) {
                row.Float(name(PaxPerRoom, p), PerRoom(s.Pax(), s.Nights));
                row.Float(name(AdultsPerRoom, p), PerRoom(s.Adults, s.Nights));
                row.Float(name(Children1PerRoom, p), PerRoom(s.Children1, s.Nights));
                row.Float(name(Children2PerRoom, p), PerRoom(s.Children2, s.Nights));
            }
        }
    }
    const int hours = IntegerOf(ACall.Param(QStringLiteral("AWorkHour")));
    const Currency turnover = todayRevenue + MoneyOf(ACall.Param(QStringLiteral("AAdditionalTO")));
    row.Money(QStringLiteral("TodayTurnoverperHour"), hours == 0 ? Currency(0) : Currency(double(turnover) / hours));
    ACall.SetResult(row.TakeResult());
}

// --- HotelManagerNumberOfRooms

void HotelManagerNumberOfRooms(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TPeriods periods(RunDateOf(ACall, QStringLiteral("ARunDate")));
    const QString hotels = HotelsOf(ACall.Param(QStringLiteral("AHotelNumberStr")));
    const auto textOf = [&ACall](const char* AName) {
        const TDbValue& v = ACall.Param(QString::fromLatin1(AName));
        return v.IsNull() ? QString() : v.AsString().trimmed();
    };
    const bool year = !textOf("AYear").isEmpty();
    const bool month = !textOf("AMonth").isEmpty();
    const bool remaining = Flag(ACall, QStringLiteral("ARemaining"));
    const TPeriod period = remaining ? (month ? pRemainingMonth : pRemainingYear) : !year ? pToday : month ? pMonth : pYear;
    const int kind = IntegerOf(ACall.Param(QStringLiteral("ARunType")));
    const QList<TLine> lines = ReadLines(session, periods, hotels, LineFilterOf(ACall));
    const QMultiHash<int, QDate> early =
        kind == hmsEarlyDeparture ? ReadEarlyDepartures(session, periods, hotels) : QMultiHash<int, QDate>();
    std::map<int, int> counts;
    const TSpan& span = periods.Span(period);
    if (span.First <= span.Last)
        for (const TLine& line : lines)
            ForEachCount(line, span, periods.Run(), early, [&](int AKind, int ARooms) {
                if (AKind == kind)
                    counts[line.BookedType] += ARooms;
            });
    TDbResultSet result;
    result.Columns.append({QStringLiteral("BookedTypeNumber"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("cnt"), QString(), TDbDataType::dtInteger});
    for (const auto& [type, count] : counts)
        if (count != 0)
            result.Rows.append({TDbValue(type), TDbValue(count)});
    ACall.SetResult(std::move(result));
}

TDbProcParamDef Bool(const char* AName, bool ADefault)
{
    return DbIn(QString::fromLatin1(AName), TDbDataType::dtBoolean, TDbValue(ADefault));
}
TDbProcParamDef Int(const char* AName, int ADefault) { return DbIn(QString::fromLatin1(AName), TDbDataType::dtInteger, TDbValue(ADefault)); }

}   // namespace

namespace HotelManagerRoutines {

void TUnitController::Initialization()
{
    const int included = int(TReportOwnerReservation::rorIncluded);
    DbRegisterProcedure({QStringLiteral("HotelmanagerSegments2"),
                         {TextIn("rundate"), TextIn("HotelNumberStr"), Bool("InclVat", false), Bool("InclPackage", false),
                          Bool("inclKorr", false), Bool("ooo", false), Bool("incldaymeeting", false),
                          Int("AReportOwnerReservation", included), Bool("AInclNUL", true), Bool("AInclEmpty", true),
                          Bool("AIncludeProvision", false)},
                         &HotelmanagerSegments2});
    DbRegisterProcedure({QStringLiteral("HotelmanagerReservations"),
                         {TextIn("rundate"), TextIn("HotelNumberStr"), Bool("includedaymeeting", false), Bool("InclVat", false),
                          Bool("InclPackage", false), Int("AReportOwnerReservation", included), Bool("AInclNUL", true),
                          Bool("AInclEmpty", true), DbIn(QStringLiteral("AAdditionalTO"), TDbDataType::dtCurrency, TDbValue(Currency(0))),
                          Int("AWorkHour", 0), Bool("APerRoomBed", false), Bool("AIncludeProvision", false)},
                         &HotelmanagerReservations});
    // The eighth argument is the caller's literal 0; it changes nothing here.
    DbRegisterProcedure({QStringLiteral("HotelManagerNumberOfRooms"),
                         {TextIn("ARunDate"), TextIn("AYear"), TextIn("AMonth"), TextIn("AHotelNumberStr"), Int("ARunType", hmsArriving),
                          Bool("ATotal", false), Bool("ARemaining", false), Int("AReserved", 0),
                          Int("AReportOwnerReservation", included), Bool("AInclNUL", true), Bool("AInclEmpty", true)},
                         &HotelManagerNumberOfRooms});
}

}   // namespace HotelManagerRoutines
