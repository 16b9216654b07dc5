#include "Units/reservations/ProductPriceRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/ReservationRoutines.h"

#include <algorithm>
#include <array>

namespace {

constexpr double HoursPerDay = 24.0;
// Reservations of this status and above hold no room or hall (cancelled, no-show).
constexpr int FirstStatusWithoutRoom = int(TReservationStatus::rsCancelled);
// The hotel list that stands for every hotel.
constexpr int AllHotels = -4;

int IntegerParam(TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return v.IsNull() ? 0 : v.AsInteger();
}

TDateTime DateParam(TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return v.IsNull() ? TDateTime() : v.AsDateTime();
}

// Whole days between two moments, the times cut off.
int NightsBetween(TDateTime AFrom, TDateTime ATo)
{
    return int(double(DateOf(ATo)) - double(DateOf(AFrom)));
}

bool FlagOf(const TDbResultSet& ARow, int AColumn)
{
    return ARow.RowCount() > 0 && !ARow.Value(0, AColumn).IsNull() && ARow.Value(0, AColumn).AsInteger() != 0;
}

// Without persons a room-type-0 row (a hall or a day product) is priced by its one-person
// column: the unit's price.
constexpr std::array<int, 3> OneUnit{1, 0, 0};

void ProductPrices(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int product = IntegerParam(ACall, QStringLiteral("OldProductNumber"));
    const int roomType = IntegerParam(ACall, QStringLiteral("OldRoomTypeNumber"));
    const int rooms = IntegerParam(ACall, QStringLiteral("NumberOfRooms"));
    const TDateTime start = DateParam(ACall, QStringLiteral("StartDate"));
    const TDateTime end = DateParam(ACall, QStringLiteral("EndDate"));
    std::array<int, 3> persons{IntegerParam(ACall, QStringLiteral("AdultPax")), IntegerParam(ACall, QStringLiteral("Child1Pax")),
                               IntegerParam(ACall, QStringLiteral("Child2Pax"))};
    const TDbResultSet extended = session.Query(
        QStringLiteral("SELECT ISNULL(AlwaysSetPriceOverride, 0), ISNULL(ProductPricePerHour, 0) FROM ProductExtended "
                       "WITH (NOLOCK) WHERE FK_ProductNumber = :Product"),
        {{QStringLiteral("Product"), TDbValue(product)}});
    const bool force = FlagOf(extended, 0);
    ReservationRoutines::TStayPrice stay;
    if (roomType == 0 && FlagOf(extended, 1)) {
        // Sold by the hour: the first day's unit price is the price of one hour.
        const ReservationRoutines::TDayPrice hour =
            ReservationRoutines::DayPrice(session, product, 0, TDateTime(), TDateTime(), start, rooms, OneUnit);
        const double hours = std::max(0.0, (double(end) - double(start)) * HoursPerDay);
        stay.First = hour.Price;
        stay.Total = hour.Price * Currency(hours);
    } else {
        if (roomType == 0 && persons == std::array<int, 3>{0, 0, 0})
            persons = OneUnit;
        stay = ReservationRoutines::StayPrice(session, product, roomType, start, end, start, NightsBetween(start, end),
                                              rooms, persons);
    }
    ACall.SetOutput(QStringLiteral("CalcArrivalPrice"), TDbValue(stay.First));
    ACall.SetOutput(QStringLiteral("CalcTotalPrice"), TDbValue(stay.Total));
    ACall.SetOutput(QStringLiteral("AForcepriceoverwrite"), TDbValue(force));
    ACall.SetOutput(QStringLiteral("AddonAmount"), TDbValue(stay.Addons));
}

void CalcAddonPrice(TDbCallContext& ACall)
{
    const TDateTime start = DateParam(ACall, QStringLiteral("AStartDate"));
    const int days = IntegerParam(ACall, QStringLiteral("ANumberOfDays"));
    const ReservationRoutines::TStayPrice stay = ReservationRoutines::StayPrice(
        ACall.Session(), IntegerParam(ACall, QStringLiteral("AProductNumber")),
        IntegerParam(ACall, QStringLiteral("ARoomTypeNumber")), start, IncDay(DateOf(start), days), start, days, 1,
        {IntegerParam(ACall, QStringLiteral("AdultPax")), IntegerParam(ACall, QStringLiteral("Child1Pax")),
         IntegerParam(ACall, QStringLiteral("Child2Pax"))});
    ACall.SetOutput(QStringLiteral("TotalPrice"), TDbValue(stay.Addons));
}

TDateTime DateOfText(const TDbValue& AValue)
{
    const QDate date = AValue.IsNull() ? QDate() : QDate::fromString(AValue.AsString().trimmed(), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? DateTimeFromQDate(date) : TDateTime();
}

bool BoolParam(TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return !v.IsNull() && v.AsBoolean();
}

// The part PeriodStartDate to PeriodEndDate of the stay ReservationArrival to
// ReservationDeparture: its nights priced for the persons, the add-ons for the persons really
// staying; the arrival and departure add-ons only when the part holds those days.
void ProductPricePeriod(TDbCallContext& ACall)
{
    const TDateTime arrival = DateOfText(ACall.Param(QStringLiteral("ReservationArrival")));
    const TDateTime departure = DateOfText(ACall.Param(QStringLiteral("ReservationDeparture")));
    const TDateTime from = DateOfText(ACall.Param(QStringLiteral("PeriodStartDate")));
    const TDateTime to = DateOfText(ACall.Param(QStringLiteral("PeriodEndDate")));
    Currency total;
    if (double(from) != 0) {
        const ReservationRoutines::TStayPrice stay = ReservationRoutines::StayPrice(
            ACall.Session(), IntegerParam(ACall, QStringLiteral("ProductNumber")),
            IntegerParam(ACall, QStringLiteral("RoomTypeNumber")), arrival, departure, from, NightsBetween(from, to), 1,
            {IntegerParam(ACall, QStringLiteral("Adults")), IntegerParam(ACall, QStringLiteral("Children1")),
             IntegerParam(ACall, QStringLiteral("Children2"))},
            {IntegerParam(ACall, QStringLiteral("RealAdults")), IntegerParam(ACall, QStringLiteral("RealChildren1")),
             IntegerParam(ACall, QStringLiteral("RealChildren2"))});
        if (BoolParam(ACall, QStringLiteral("OnlyAddon")))
            total = stay.Addons;
        else if (BoolParam(ACall, QStringLiteral("InclAddon")))
            total = stay.Total;
        else
            total = stay.Total - stay.Addons;
    }
    ACall.SetOutput(QStringLiteral("TotalProductPrice"), TDbValue(total));
}

// The product's capacity: MaxPax and MaxRooms, 0 without the product.
std::pair<int, int> ProductCapacity(TDbSession& ASession, int AProduct)
{
    const TDbResultSet row = ASession.Query(
        QStringLiteral("SELECT ISNULL(MaxPax, 0), ISNULL(MaxRooms, 0) FROM Products WITH (NOLOCK) WHERE ProductNumber = :Product"),
        {{QStringLiteral("Product"), TDbValue(AProduct)}});
    if (row.RowCount() == 0)
        return {0, 0};
    return {row.Value(0, 0).AsInteger(), row.Value(0, 1).AsInteger()};
}

int IntegerOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? 0 : AValue.AsInteger();
}

// Persons of a line: per room (or hall unit) times its units.
int LinePersons(const TDbResultSet& ARows, int ARow)
{
    return (IntegerOf(ARows.Value(ARow, QStringLiteral("Adults"))) + IntegerOf(ARows.Value(ARow, QStringLiteral("Children1"))) +
            IntegerOf(ARows.Value(ARow, QStringLiteral("Children2")))) *
           IntegerOf(ARows.Value(ARow, QStringLiteral("NumberOfRooms")));
}

// Room lines of the product (in any of its four product columns) in the hotels, booked
// (below cancelled), over the nights ArrivalDate to DepartureDate, the line RoomLineNumber
// left out: the persons and rooms of the fullest night. The hotel list is read as whole
// numbers; -4 or none means every hotel.
void GetUsedPaxOnProduct(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int product = IntegerParam(ACall, QStringLiteral("ProductNumber"));
    const TDateTime arrival = DateOf(DateParam(ACall, QStringLiteral("ArrivalDate")));
    const TDateTime departure = DateOf(DateParam(ACall, QStringLiteral("DepartureDate")));
    const TDbValue& hotelText = ACall.Param(QStringLiteral("HotelNumbers"));
    const TIntegerList hotels = TIntegerList::Parse(hotelText.IsNull() ? QString() : hotelText.AsString());
    const bool allHotels = hotels.IsEmpty() || hotels.Contains(AllHotels);
    const auto day8 = [](TDateTime ADay) { return TDbValue(FormatDateTime(QStringLiteral("yyyymmdd"), ADay)); };
    const int nights = std::max(1, NightsBetween(arrival, departure));
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT l.ArrivalDate, l.DepartureDate, l.Adults, l.Children1, l.Children2, l.NumberOfRooms "
                       "FROM ReservationRoomline l WITH (NOLOCK) "
                       "WHERE :Product IN (l.ProductNumber, l.ProductNumber2, l.ProductNumber3, l.ProductNumber4) "
                       "AND l.LINENUMBER <> :Line AND l.ArrivalDate <= :Last AND l.DepartureDate > :First "
                       "AND EXISTS (SELECT 1 FROM ReservationRoomLineXTab x WITH (NOLOCK) "
                       "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = x.ReferenceNumber "
                       "AND r.GuestNumber = x.GuestNumber "
                       "INNER JOIN ReservationMain m WITH (NOLOCK) ON m.REFERENCENUMBER = x.ReferenceNumber "
                       "WHERE x.LINENUMBER = l.LINENUMBER AND r.Status < :Cancelled") +
            (allHotels ? QString() : QStringLiteral(" AND m.HotelNumber IN (%1)").arg(hotels.CSV())) + QStringLiteral(")"),
        {{QStringLiteral("Product"), TDbValue(product)},
         {QStringLiteral("Line"), TDbValue(IntegerParam(ACall, QStringLiteral("RoomLineNumber")))},
         {QStringLiteral("First"), day8(arrival)},
         {QStringLiteral("Last"), day8(IncDay(arrival, nights - 1))},
         {QStringLiteral("Cancelled"), TDbValue(FirstStatusWithoutRoom)}});
    int usedPax = 0, usedRooms = 0;
    for (int n = 0; n < nights; ++n) {
        const QString night = FormatDateTime(QStringLiteral("yyyymmdd"), IncDay(arrival, n));
        int pax = 0, rooms = 0;
        for (int i = 0; i < lines.RowCount(); ++i)
            if (lines.Value(i, 0).AsString() <= night && lines.Value(i, 1).AsString() > night) {
                pax += LinePersons(lines, i);
                rooms += IntegerOf(lines.Value(i, QStringLiteral("NumberOfRooms")));
            }
        if (pax > usedPax || (pax == usedPax && rooms > usedRooms)) {
            usedPax = pax;
            usedRooms = rooms;
        }
    }
    const auto [maxPax, maxRooms] = ProductCapacity(session, product);
    ACall.SetOutput(QStringLiteral("AvailablePax"), TDbValue(maxPax - usedPax));
    ACall.SetOutput(QStringLiteral("UsedRooms"), TDbValue(usedRooms));
    ACall.SetOutput(QStringLiteral("MaxPax"), TDbValue(maxPax));
    ACall.SetOutput(QStringLiteral("MaxRooms"), TDbValue(maxRooms));
}

// A hall line's moment as "yyyymmdd hh:nn", so that moments compare as texts.
QString Moment(const TDbValue& ADate, const TDbValue& ATime)
{
    const QString time = ATime.IsNull() ? QString() : ATime.AsString().trimmed();
    return (ADate.IsNull() ? QString() : ADate.AsString().trimmed()) + QLatin1Char(' ') +
           (time.isEmpty() ? QStringLiteral("00:00") : time);
}

// Hall lines of the product, booked (below cancelled), that overlap the span: the persons
// at the span's fullest moment.
void GetUsedPaxOnHallProduct(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int product = IntegerParam(ACall, QStringLiteral("ProductNumber"));
    const TDateTime start = DateParam(ACall, QStringLiteral("AArrivalDatetime"));
    const TDateTime end = DateParam(ACall, QStringLiteral("ADepartureDatetime"));
    const QString spanStart = FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), start);
    const QString spanEnd = FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), end);
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT l.ArrivalDate, l.ArrivalTime, l.DepartureDate, l.DepartureTime, l.Adults, l.Children1, "
                       "l.Children2, l.NumberOfRooms FROM ReservationConferenceLine l WITH (NOLOCK) "
                       "WHERE l.ProductNumber = :Product AND l.ArrivalDate <= :Last AND l.DepartureDate >= :First "
                       "AND EXISTS (SELECT 1 FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = l.ReferenceNumber "
                       "AND r.Status < :Cancelled)"),
        {{QStringLiteral("Product"), TDbValue(product)},
         {QStringLiteral("First"), TDbValue(FormatDateTime(QStringLiteral("yyyymmdd"), start))},
         {QStringLiteral("Last"), TDbValue(FormatDateTime(QStringLiteral("yyyymmdd"), end))},
         {QStringLiteral("Cancelled"), TDbValue(FirstStatusWithoutRoom)}});
    struct TSpan {
        QString From, To;
        int Persons;
    };
    QList<TSpan> spans;
    for (int i = 0; i < lines.RowCount(); ++i) {
        TSpan span{Moment(lines.Value(i, 0), lines.Value(i, 1)), Moment(lines.Value(i, 2), lines.Value(i, 3)),
                   LinePersons(lines, i)};
        if (span.From < spanEnd && span.To > spanStart)
            spans.append(span);
    }
    // The fullest moment is the span's start or the start of a line within it.
    int used = 0;
    for (const TSpan& at : spans) {
        const QString moment = std::max(at.From, spanStart);
        int persons = 0;
        for (const TSpan& s : spans)
            if (s.From <= moment && s.To > moment)
                persons += s.Persons;
        used = std::max(used, persons);
    }
    const int maxPax = ProductCapacity(session, product).first;
    ACall.SetOutput(QStringLiteral("AvailablePax"), TDbValue(maxPax - used));
    ACall.SetOutput(QStringLiteral("MaxPax"), TDbValue(maxPax));
}

// Per day of StartDate to EndDate ("yyyymmdd") and room (0) or bed (1) option: the newest
// RoomTypeDifferentialUpdateLog row whose span covers the day, with the differential type of
// the day's differential of that option (0 when the day has none). Days without a log row
// give no row.
void RoomTypeDifferentialUpdateLogInfo(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDateTime start = DateOfText(ACall.Param(QStringLiteral("StartDate")));
    const TDateTime end = DateOfText(ACall.Param(QStringLiteral("EndDate")));
    TDbResultSet result;
    result.Columns.append({QStringLiteral("View_DateStamp"), QString(), TDbDataType::dtDateTime});
    result.Columns.append({QStringLiteral("View_Id"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("View_ShowRoomOption"), QString(), TDbDataType::dtInteger});
    result.Columns.append({QStringLiteral("View_DifferentialType"), QString(), TDbDataType::dtInteger});
    if (double(start) != 0 && double(end) >= double(start)) {
        const TDbResultSet logs = session.Query(
            QStringLiteral("SELECT rtdulId, ISNULL(ShowRoomOption, 0), FromDate, EndDate FROM RoomTypeDifferentialUpdateLog "
                           "WITH (NOLOCK) WHERE FromDate < :After AND EndDate >= :Start ORDER BY DateStamp DESC, rtdulId DESC"),
            {{QStringLiteral("Start"), TDbValue::DateTime(start)}, {QStringLiteral("After"), TDbValue::DateTime(IncDay(end, 1))}});
        const TDbResultSet perDate = session.Query(
            QStringLiteral("SELECT p.DateStamp, p.ShowRoomOption, ISNULL(d.DifferentialType, 0) FROM RoomTypeDifferentialPerDate p "
                           "WITH (NOLOCK) LEFT OUTER JOIN RoomTypeDifferential d WITH (NOLOCK) ON d.Id = p.FK_RoomTypeDifferentialId "
                           "WHERE p.DateStamp >= :Start AND p.DateStamp < :After"),
            {{QStringLiteral("Start"), TDbValue::DateTime(start)}, {QStringLiteral("After"), TDbValue::DateTime(IncDay(end, 1))}});
        for (TDateTime day = start; double(day) <= double(end); day = IncDay(day, 1))
            for (const int option : {0, 1}) {
                int log = -1;
                for (int i = 0; i < logs.RowCount() && log < 0; ++i)
                    if (IntegerOf(logs.Value(i, 1)) == option && double(DateOf(logs.Value(i, 2).AsDateTime())) <= double(day) &&
                        double(DateOf(logs.Value(i, 3).AsDateTime())) >= double(day))
                        log = i;
                if (log < 0)
                    continue;
                int type = 0;
                for (int i = 0; i < perDate.RowCount(); ++i)
                    if (IntegerOf(perDate.Value(i, 1)) == option && double(DateOf(perDate.Value(i, 0).AsDateTime())) == double(day))
                        type = IntegerOf(perDate.Value(i, 2));
                result.Rows.append({TDbValue::DateTime(day), logs.Value(log, 0), TDbValue(option), TDbValue(type)});
            }
    }
    ACall.SetResult(std::move(result));
}

}   // namespace

namespace ProductPriceRoutines {

void Register()
{
    DbRegisterProcedure({QStringLiteral("ProductPrices"),
                         {DbIn(QStringLiteral("PlusProduct"), TDbDataType::dtBoolean, TDbValue(false)),
                          DbIn(QStringLiteral("OldProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("StartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("EndDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("OldRoomTypeNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("NumberOfRooms"), TDbDataType::dtInteger, TDbValue(1)),
                          DbIn(QStringLiteral("AdultPax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child1Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child2Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("ACustomerNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("ARateCap"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbIn(QStringLiteral("AFlatDiscount"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbOut(QStringLiteral("CalcArrivalPrice"), TDbDataType::dtCurrency),
                          DbOut(QStringLiteral("CalcTotalPrice"), TDbDataType::dtCurrency),
                          DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger, TDbValue(-1)),
                          DbOut(QStringLiteral("AForcepriceoverwrite"), TDbDataType::dtBoolean),
                          DbOut(QStringLiteral("AddonAmount"), TDbDataType::dtCurrency)},
                         &ProductPrices});
    DbRegisterProcedure({QStringLiteral("CalcAddonPrice"),
                         {DbIn(QStringLiteral("AFirstDayPrice"), TDbDataType::dtCurrency, TDbValue(Currency())),
                          DbIn(QStringLiteral("AProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AStartDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("ANumberOfDays"), TDbDataType::dtInteger, TDbValue(1)),
                          DbIn(QStringLiteral("ARoomTypeNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("AdultPax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child1Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child2Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbOut(QStringLiteral("TotalPrice"), TDbDataType::dtCurrency)},
                         &CalcAddonPrice});
    DbRegisterProcedure({QStringLiteral("ProductPricePeriod"),
                         {DbIn(QStringLiteral("ReservationArrival"), TDbDataType::dtString),
                          DbIn(QStringLiteral("ReservationDeparture"), TDbDataType::dtString),
                          DbIn(QStringLiteral("Adults"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Children1"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Children2"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("ProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("RoomTypeNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("PeriodStartDate"), TDbDataType::dtString),
                          DbIn(QStringLiteral("PeriodEndDate"), TDbDataType::dtString),
                          DbIn(QStringLiteral("OnlyAddon"), TDbDataType::dtBoolean, TDbValue(false)),
                          DbIn(QStringLiteral("RealAdults"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("RealChildren1"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("RealChildren2"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("InclAddon"), TDbDataType::dtBoolean, TDbValue(true)),
                          DbOut(QStringLiteral("TotalProductPrice"), TDbDataType::dtCurrency)},
                         &ProductPricePeriod});
    DbRegisterProcedure({QStringLiteral("GetUsedPaxOnProduct"),
                         {DbIn(QStringLiteral("HotelNumbers"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("ProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ArrivalDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("DepartureDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("RoomLineNumber"), TDbDataType::dtInteger, TDbValue(0)),
                          DbOut(QStringLiteral("AvailablePax"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("UsedRooms"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("MaxPax"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("MaxRooms"), TDbDataType::dtInteger)},
                         &GetUsedPaxOnProduct});
    DbRegisterProcedure({QStringLiteral("GetUsedPaxOnHallProduct"),
                         {DbIn(QStringLiteral("ProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AArrivalDatetime"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("ADepartureDatetime"), TDbDataType::dtDateTime),
                          DbOut(QStringLiteral("AvailablePax"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("MaxPax"), TDbDataType::dtInteger)},
                         &GetUsedPaxOnHallProduct});
    DbRegisterProcedure({QStringLiteral("RoomTypeDifferentialUpdateLogInfo"),
                         {DbIn(QStringLiteral("StartDate"), TDbDataType::dtString),
                          DbIn(QStringLiteral("EndDate"), TDbDataType::dtString)},
                         &RoomTypeDifferentialUpdateLogInfo});
}

}   // namespace ProductPriceRoutines
