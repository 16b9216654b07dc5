#include "Units/reservations/ReservationRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/FormatMasks.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/reservations/ReservationAddressRoutines.h"
#include "Units/reservations/InhouseAfterNationRoutines.h"
#include "Units/reservations/OwnerReportRoutines.h"
#include "Units/reservations/LeadTimeRoutines.h"
#include "Units/reservations/PersonnelSalesRoutines.h"
#include "Units/reservations/SalesStatRoutines.h"
#include "Units/reservations/ProductPriceRoutines.h"
#include "Units/reservations/ReservationCopyRoutines.h"
#include "Units/reservations/ReservationRenumberRoutines.h"
#include "Units/reservations/ReservationPriceRoutines.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/reservations/ReservationStayRoutines.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// The person categories of the price grid: the prefix of their price and add-on columns.
struct TPersonCategory {
    const char* Prefix;
};
constexpr TPersonCategory PersonCategories[] = {{"Adult"}, {"Children1"}, {"Children2"}};

// The add-on a day takes in a stay.
enum class TAddonKind { akNone, akArrival, akStay, akDeparture };

const char* AddonKindText(TAddonKind AKind)
{
    switch (AKind) {
    case TAddonKind::akArrival: return "Arrival";
    case TAddonKind::akStay: return "Stay";
    case TAddonKind::akDeparture: return "Departure";
    case TAddonKind::akNone: break;
    }
    return "";
}

// The arrival day takes the arrival add-on (also when the stay ends that day), the
// departure day the departure add-on, the days between the stay add-on; a day outside the
// stay takes none.
TAddonKind AddonKindOfDay(TDateTime AArrival, TDateTime ADeparture, TDateTime ADay)
{
    const double arrival = double(DateOf(AArrival));
    const double departure = double(DateOf(ADeparture));
    const double day = double(DateOf(ADay));
    if (day == arrival)
        return TAddonKind::akArrival;
    if (day == departure)
        return TAddonKind::akDeparture;
    if (day > arrival && day < departure)
        return TAddonKind::akStay;
    return TAddonKind::akNone;
}

// The select of a day's price row for one party and add-on kind: only the party's price
// and add-on columns are read (the grid has a column per category, count and add-on kind).
// A stay is priced day by day, so each thread makes the text and its list of parameters once
// per party and kind.
struct TDayPriceSelect {
    QString Sql;   // empty when the party has no price or add-on column
    int PriceColumns = 0;
    int AddonColumns = 0;
    // Its parameters, at the positions TDayPriceParam names: each day replaces their values.
    TDbParams Params{{QStringLiteral("Product"), TDbValue()}, {QStringLiteral("RoomType"), TDbValue()}, {QStringLiteral("Day"), TDbValue()}};
};

// The positions of the day price select's parameters.
enum TDayPriceParam { dppProduct, dppRoomType, dppDay };

TDayPriceSelect& DayPriceSelect(const std::array<int, 3>& APersons, const std::array<int, 3>& AAddonPersons,
                                TAddonKind AKind)
{
    // A count below 1 reads no column, one above the grid its last column.
    std::array<int, 3> counts{}, addonCounts{};
    int key = int(AKind);
    for (std::size_t c = 0; c < std::size(PersonCategories); ++c) {
        counts[c] = std::clamp(APersons[c], 0, ReservationRoutines::MaxPriceGridPersons);
        addonCounts[c] = AKind == TAddonKind::akNone ? 0 : std::clamp(AAddonPersons[c], 0, ReservationRoutines::MaxPriceGridPersons);
        key = (key * (ReservationRoutines::MaxPriceGridPersons + 1) + counts[c]) * (ReservationRoutines::MaxPriceGridPersons + 1) + addonCounts[c];
    }
    thread_local std::unordered_map<int, TDayPriceSelect> selects;
    const auto found = selects.find(key);
    if (found != selects.end())
        return found->second;
    QStringList priceColumns, addonColumns;
    for (std::size_t c = 0; c < std::size(PersonCategories); ++c) {
        const QString prefix = QString::fromLatin1(PersonCategories[c].Prefix);
        if (counts[c] >= 1)
            priceColumns << prefix + QStringLiteral("Price") + QString::number(counts[c]);
        if (addonCounts[c] >= 1)
            addonColumns << prefix + QString::fromLatin1(AddonKindText(AKind)) + QStringLiteral("Addon") +
                                (addonCounts[c] == 1 ? QString() : QString::number(addonCounts[c]));
    }
    TDayPriceSelect select;
    select.PriceColumns = int(priceColumns.size());
    select.AddonColumns = int(addonColumns.size());
    if (select.PriceColumns + select.AddonColumns > 0)
        select.Sql = QStringLiteral("SELECT ") + (priceColumns + addonColumns).join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM ProductPrice WITH (NOLOCK) WHERE ProductNumber = :Product AND RoomTypeNumber = "
                                    ":RoomType AND DateStamp = :Day");
    return selects.emplace(key, std::move(select)).first->second;
}

// The day's key in the price grid ("yyyymmdd"), its mask parsed once per thread: a stay is
// priced day by day.
QString PriceDayStamp(TDateTime ADay)
{
    thread_local const TDateTimeMask mask(QStringLiteral("yyyymmdd"));
    return mask.Format(ADay, FormatSettings());
}

Currency MoneyAt(const TDbResultSet& ARow, int AColumn)
{
    const TDbValue& v = ARow.Value(0, AColumn);
    return v.IsNull() ? Currency() : v.AsCurrency();
}

// The add-on kind of a day of a stay; a stay without its arrival or departure takes none.
TAddonKind StayAddonKindOfDay(TDateTime AArrival, TDateTime ADeparture, TDateTime ADay)
{
    return double(AArrival) == 0 || double(ADeparture) == 0 ? TAddonKind::akNone : AddonKindOfDay(AArrival, ADeparture, ADay);
}

// The day's price and add-on of the day's add-on kind, for a party in a number of rooms.
ReservationRoutines::TDayPrice DayPriceOfKind(TDbSession& ASession, int AProduct, int ARoomType, TAddonKind AKind,
                                              TDateTime ADay, int ARooms, const std::array<int, 3>& APersons,
                                              const std::array<int, 3>& AAddonPersons)
{
    ReservationRoutines::TDayPrice price;
    const int rooms = std::max(0, ARooms);
    if (rooms == 0)
        return price;
    TDayPriceSelect& select = DayPriceSelect(APersons, AAddonPersons, AKind);
    if (select.Sql.isEmpty())
        return price;
    select.Params.ValueAt(dppProduct) = TDbValue(AProduct);
    select.Params.ValueAt(dppRoomType) = TDbValue(ARoomType);
    select.Params.ValueAt(dppDay) = TDbValue(PriceDayStamp(ADay));
    const TDbResultSet row = ASession.Query(select.Sql, select.Params);
    if (row.RowCount() == 0)
        return price;
    int column = 0;
    for (int i = 0; i < select.PriceColumns; ++i)
        price.Price += MoneyAt(row, column++);
    for (int i = 0; i < select.AddonColumns; ++i)
        price.Addon += MoneyAt(row, column++);
    price.Price = price.Price * rooms;
    price.Addon = price.Addon * rooms;
    return price;
}

int IntegerParam(TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return v.IsNull() ? 0 : v.AsInteger();
}

// The day price procedure's parameters that its routine reads.
enum TDayPriceArg {
    dpaPriceDate, dpaArrival, dpaDeparture, dpaProduct, dpaRoomType, dpaRooms, dpaAdults, dpaChildren1, dpaChildren2,
    dpaCount
};

const QString& DayPriceArgName(TDayPriceArg AArg)
{
    static const QString names[dpaCount] = {
        QStringLiteral("PriceDate"), QStringLiteral("ArrivalDate"),       QStringLiteral("DepartureDate"),
        QStringLiteral("OldProductNumber"), QStringLiteral("OldRoomTypeNumber"), QStringLiteral("NumberOfRooms"),
        QStringLiteral("AdultPax"),  QStringLiteral("Child1Pax"),         QStringLiteral("Child2Pax")};
    return names[AArg];
}

// A parameter of the day price call. A call's list is a copy of one list of the procedure's
// names per thread, so its names keep their places from day to day: each thread finds them
// by name once for a list of names (its NamesVersion).
const TDbValue& DayPriceArg(TDbCallContext& ACall, TDayPriceArg AArg)
{
    thread_local uint64_t foundFor = 0;
    thread_local std::array<int, dpaCount> found = [] {
        std::array<int, dpaCount> none;
        none.fill(-1);
        return none;
    }();
    const TDbParams& params = ACall.Params();
    if (params.NamesVersion() != foundFor) {
        for (int a = 0; a < dpaCount; ++a)
            found[a] = params.IndexOf(DayPriceArgName(TDayPriceArg(a)));
        foundFor = params.NamesVersion();
    }
    // A name not in the list raises as the look-up by name does.
    return found[AArg] >= 0 ? params.Item(found[AArg]).Value : ACall.Param(DayPriceArgName(AArg));
}

int DayPriceInteger(TDbCallContext& ACall, TDayPriceArg AArg)
{
    const TDbValue& v = DayPriceArg(ACall, AArg);
    return v.IsNull() ? 0 : v.AsInteger();
}

void ProductPricesDay(TDbCallContext& ACall)
{
    ReservationRoutines::TDayPrice price;
    const TDbValue priceDate = DayPriceArg(ACall, dpaPriceDate);
    if (!priceDate.IsNull()) {
        const TDbValue arrival = DayPriceArg(ACall, dpaArrival);
        const TDbValue departure = DayPriceArg(ACall, dpaDeparture);
        price = ReservationRoutines::StayDayPrice(
            ACall.Session(), DayPriceInteger(ACall, dpaProduct), DayPriceInteger(ACall, dpaRoomType),
            arrival.IsNull() ? TDateTime() : arrival.AsDateTime(), departure.IsNull() ? TDateTime() : departure.AsDateTime(),
            priceDate.AsDateTime(), DayPriceInteger(ACall, dpaRooms),
            {DayPriceInteger(ACall, dpaAdults), DayPriceInteger(ACall, dpaChildren1), DayPriceInteger(ACall, dpaChildren2)});
    }
    ACall.SetOutput(QStringLiteral("CalcPriceDay"), TDbValue(price.Price));
    ACall.SetOutput(QStringLiteral("Addon"), TDbValue(price.Addon));
}

TDateTime DateOfText(const TDbValue& AValue)
{
    const QDate date = AValue.IsNull() ? QDate() : QDate::fromString(AValue.AsString().trimmed(), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? DateTimeFromQDate(date) : TDateTime();
}

void productdayprice(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    Currency result;
    const TDateTime day = DateOfText(ACall.Param(QStringLiteral("date")));
    const TDbResultSet product = session.Query(
        QStringLiteral("SELECT MIN(ProductNumber) FROM Products WITH (NOLOCK) WHERE ProductName = :Name"),
        {{QStringLiteral("Name"), ACall.Param(QStringLiteral("productname"))}});
    if (double(day) != 0 && !product.Value(0, 0).IsNull()) {
        const ReservationRoutines::TDayPrice price = ReservationRoutines::DayPrice(
            session, product.Value(0, 0).AsInteger(), IntegerParam(ACall, QStringLiteral("roomtypenumber")),
            DateOfText(ACall.Param(QStringLiteral("arrival"))), DateOfText(ACall.Param(QStringLiteral("departure"))), day, 1,
            {IntegerParam(ACall, QStringLiteral("adults")), IntegerParam(ACall, QStringLiteral("children1")),
             IntegerParam(ACall, QStringLiteral("children2"))});
        result = price.Price + price.Addon;
    }
    TDbResultSet rows;
    rows.Columns.append({QStringLiteral("result"), QString(), TDbDataType::dtCurrency});
    rows.Rows.append({TDbValue(result)});
    ACall.SetResult(std::move(rows));
}

// Customers and reservations of the old segment move to the new one, and the old one is
// marked deleted; all in the caller's transaction.
void InactivateSegment(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbParams params{{QStringLiteral("Old"), ACall.Param(QStringLiteral("OldSegment"))},
                           {QStringLiteral("New"), ACall.Param(QStringLiteral("NewSegment"))}};
    int rows = session.Execute(QStringLiteral("UPDATE Customer SET SegmentNumber = :New WHERE SegmentNumber = :Old"), params);
    rows += session.Execute(QStringLiteral("UPDATE Reservations SET MARKETSEGMENT = :New WHERE MARKETSEGMENT = :Old"), params);
    rows += session.Execute(QStringLiteral("UPDATE Segments SET MarkAsDeleted = 1 WHERE Number = :Old"), params);
    ACall.SetRowsAffected(rows);
}

// The values of a guest row that the detailed log keeps, as "Caption: value" lines: the
// stay, the status, the persons, the price and the guest's name.
const char* const DetailSelect =
    "SELECT r.ArrivalDate, r.DepartureDate, r.Status, r.Adults, r.Children1, r.Children2, r.Price, "
    "r.MarketSegment, r.GuestType, "
    "(SELECT TOP 1 LTRIM(RTRIM(ISNULL(a.FirstName, '') + ' ' + ISNULL(a.LastName, ''))) "
    " FROM ReservationAddressXtab x WITH (NOLOCK) "
    " INNER JOIN ReservationAddress a WITH (NOLOCK) ON a.AddressNumber = x.AddressNumber "
    " WHERE x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber AND x.AddressTypeNumber = 1) AS GuestName "
    "FROM Reservations r WITH (NOLOCK) WHERE r.ReferenceNumber = :Ref AND r.GuestNumber = :Guest";

const struct {
    const char* Column;
    const char* Caption;
} DetailColumns[] = {
    {"GuestName", "Guest"},          {"ArrivalDate", "Arrival"}, {"DepartureDate", "Departure"},
    {"Status", "Status"},            {"Adults", "Adults"},       {"Children1", "Children 1"},
    {"Children2", "Children 2"},     {"Price", "Price"},         {"MarketSegment", "Market segment"},
    {"GuestType", "Guest type"},
};

void UpdateDetailedReservationLog(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const TDbValue followUp = ACall.Param(QStringLiteral("AFollowupNumber"));
    const TDbResultSet entry = session.Query(
        QStringLiteral("SELECT ReservationLog FROM FollowUp WITH (UPDLOCK) WHERE FollowUpNumber = :N"),
        {{QStringLiteral("N"), followUp}});
    if (entry.RowCount() == 0)
        return;
    const TDbResultSet guest = session.Query(QString::fromLatin1(DetailSelect),
                                             {{QStringLiteral("Ref"), ACall.Param(QStringLiteral("AReferenceNumber"))},
                                              {QStringLiteral("Guest"), ACall.Param(QStringLiteral("AGuestNumber"))}});
    if (guest.RowCount() == 0)
        return;
    QStringList lines;
    const QString log = entry.Value(0, 0).IsNull() ? QString() : entry.Value(0, 0).AsString();
    if (!log.isEmpty())
        lines << log;
    for (const auto& c : DetailColumns) {
        const TDbValue& v = guest.Value(0, QString::fromLatin1(c.Column));
        QString text = v.IsNull() ? QString() : v.AsString().trimmed();
        if (qstrcmp(c.Column, "Status") == 0 && !v.IsNull() && v.AsInteger() >= 0 &&
            v.AsInteger() < int(ReservationStatusTexts.size()) && !ReservationStatusTexts[v.AsInteger()].isEmpty())
            text = ReservationStatusTexts[v.AsInteger()];
        lines << QStringLiteral("  %1: %2").arg(QString::fromLatin1(c.Caption), text);
    }
    ACall.SetRowsAffected(session.Execute(
        QStringLiteral("UPDATE FollowUp SET ReservationLog = :Log WHERE FollowUpNumber = :N"),
        {{QStringLiteral("Log"), lines.join(QStringLiteral("\r\n"))}, {QStringLiteral("N"), followUp}}));
}

}   // namespace

namespace ReservationRoutines {

// Prices and add-ons are columns per person count (AdultPrice3: three adults), the count-1
// add-on without a digit. A count above the grid is priced as the grid's last column.
TDayPrice DayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AArrival, TDateTime ADeparture, TDateTime ADay,
                   int ARooms, const std::array<int, 3>& APersons)
{
    return DayPrice(ASession, AProduct, ARoomType, AArrival, ADeparture, ADay, ARooms, APersons, APersons);
}

TDayPrice DayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AArrival, TDateTime ADeparture, TDateTime ADay,
                   int ARooms, const std::array<int, 3>& APersons, const std::array<int, 3>& AAddonPersons)
{
    return DayPriceOfKind(ASession, AProduct, ARoomType, StayAddonKindOfDay(AArrival, ADeparture, ADay), ADay, ARooms, APersons,
                          AAddonPersons);
}

TDayPrice StayDayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AArrival, TDateTime ADeparture,
                       TDateTime ADay, int ARooms, const std::array<int, 3>& APersons)
{
    const TAddonKind kind = StayAddonKindOfDay(AArrival, ADeparture, ADay);
    TDayPrice price = DayPriceOfKind(ASession, AProduct, ARoomType, kind, ADay, ARooms, APersons, APersons);
    if (kind == TAddonKind::akDeparture)
        price.Price = Currency();
    return price;
}

TStayPrice StayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AStayArrival, TDateTime AStayDeparture,
                     TDateTime AFrom, int ADays, int ARooms, const std::array<int, 3>& APersons)
{
    return StayPrice(ASession, AProduct, ARoomType, AStayArrival, AStayDeparture, AFrom, ADays, ARooms, APersons, APersons);
}

TStayPrice StayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AStayArrival, TDateTime AStayDeparture,
                     TDateTime AFrom, int ADays, int ARooms, const std::array<int, 3>& APersons,
                     const std::array<int, 3>& AAddonPersons)
{
    TStayPrice stay;
    const int days = std::max(1, ADays);
    for (int day = 0; day < days; ++day) {
        const TDayPrice price = DayPrice(ASession, AProduct, ARoomType, AStayArrival, AStayDeparture,
                                         IncDay(DateOf(AFrom), day), ARooms, APersons, AAddonPersons);
        if (day == 0)
            stay.First = price.Price + price.Addon;
        stay.Total += price.Price + price.Addon;
        stay.Addons += price.Addon;
    }
    // The departure day is no night of the stay, but its add-on is charged with the last one.
    const TDateTime after = IncDay(DateOf(AFrom), days);
    if (double(AStayDeparture) != 0 && double(DateOf(AStayDeparture)) > double(DateOf(AStayArrival)) &&
        double(after) == double(DateOf(AStayDeparture))) {
        const TDayPrice departure = DayPrice(ASession, AProduct, ARoomType, AStayArrival, AStayDeparture, after, ARooms,
                                             APersons, AAddonPersons);
        stay.Total += departure.Addon;
        stay.Addons += departure.Addon;
    }
    return stay;
}

TDbValue GetArrDepartureDate(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const TDbValue& dateText = AArgs.at(0);
    if (dateText.IsNull())
        return TDbValue::Null();
    const QDate date = QDate::fromString(dateText.AsString().trimmed(), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return TDbValue::Null();
    const TDateTime day = DateTimeFromQDate(date);
    const QString time = AArgs.at(1).IsNull() ? QString() : AArgs.at(1).AsString().trimmed();
    // Without a time the departure keeps its date.
    if (time.isEmpty())
        return TDbValue::DateTime(day);
    const TDbValue setting =
        HotelSetupRoutines::GetHotelSetupKeyValue(ASession, {TDbValue(QStringLiteral("Arr24HoursStarts")), TDbValue(-1)});
    QString dayStart = setting.IsNull() ? QString() : setting.AsString().trimmed();
    if (dayStart.isEmpty())
        dayStart = QString::fromLatin1(DefaultArr24HoursStarts);
    // Times are "hh:nn" texts and compare as texts, as the hotel's other day rules do.
    return TDbValue::DateTime(time <= dayStart ? IncDay(day, -1) : day);
}

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("UpdateDetailedReservationLog"),
                         {DbIn(QStringLiteral("AReferenceNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AGuestNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AFollowupNumber"), TDbDataType::dtInteger)},
                         &UpdateDetailedReservationLog});
    DbRegisterProcedure({QStringLiteral("ProductPricesDay"),
                         {DbIn(QStringLiteral("OldProductNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ArrivalDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("DepartureDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("PriceDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("OldRoomTypeNumber"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("NumberOfRooms"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("AdultPax"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("Child1Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("Child2Pax"), TDbDataType::dtInteger, TDbValue(0)),
                          DbOut(QStringLiteral("CalcPriceDay"), TDbDataType::dtCurrency),
                          DbOut(QStringLiteral("Addon"), TDbDataType::dtCurrency),
                          DbIn(QStringLiteral("AGetPackage"), TDbDataType::dtBoolean, TDbValue(false))},
                         &ProductPricesDay});
    DbRegisterProcedure({QStringLiteral("productdayprice"),
                         {DbIn(QStringLiteral("arrival"), TDbDataType::dtString), DbIn(QStringLiteral("departure"), TDbDataType::dtString),
                          DbIn(QStringLiteral("adults"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("children1"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("children2"), TDbDataType::dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("productname"), TDbDataType::dtString),
                          DbIn(QStringLiteral("date"), TDbDataType::dtString),
                          DbIn(QStringLiteral("roomtypenumber"), TDbDataType::dtInteger, TDbValue(0))},
                         &productdayprice});
    DbRegisterProcedure({QStringLiteral("InactivateSegment"),
                         {DbIn(QStringLiteral("OldSegment"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("NewSegment"), TDbDataType::dtInteger)},
                         &InactivateSegment});
    TDbScalarFunctionDef departure;
    departure.Name = QStringLiteral("GetArrDepartureDate");
    departure.ArgCount = 2;
    departure.SessionBody = &GetArrDepartureDate;
    departure.ResultType = TDbDataType::dtDateTime;
    DbRegisterScalarFunction(departure);
    ReservationQueryRoutines::Register();
    LeadTimeRoutines::Register();
    SalesStatRoutines::Register();
    PersonnelSalesRoutines::Register();
    InhouseAfterNationRoutines::Register();
    OwnerReportRoutines::Register();
    ProductPriceRoutines::Register();
    ReservationAddressRoutines::Register();
    ReservationStayRoutines::Register();
    ReservationPriceRoutines::Register();
    ReservationCopyRoutines::Register();
    ReservationRenumberRoutines::Register();
}

}   // namespace ReservationRoutines
