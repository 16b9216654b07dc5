#include "Units/statistics/ExportReportRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/statistics/MISReportTL.h"
#include "Units/statistics/StatisticsRoutineParts.h"

#include <QDate>
#include <QStringList>
#include <map>
#include <set>
#include <tuple>
#include <utility>

using namespace StatisticsRoutineParts;

namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");
constexpr int RoomsType = static_cast<int>(TMISValueType::mvtRooms);
constexpr int CompanyAddress = static_cast<int>(TAddressType::atCompany);

// The figures of a group of MISTableView rows.
struct TFigures {
    int Rooms = 0, Guests = 0, Adults = 0, Children = 0;
    Currency Revenue, RevenueInclVat;
    void Add(const TFigures& AOther)
    {
        Rooms += AOther.Rooms;
        Guests += AOther.Guests;
        Adults += AOther.Adults;
        Children += AOther.Children;
        Revenue += AOther.Revenue;
        RevenueInclVat += AOther.RevenueInclVat;
    }
};

// The sums ReadMIS selects after the key columns, in the order FiguresAt reads them.
QString FigureSums()
{
    return QStringLiteral("SUM(%1), SUM(%2), SUM(ISNULL(v.ActualAdult, 0) + ISNULL(v.BookedAdult, 0)), "
                          "SUM(ISNULL(v.ActualChildren1, 0) + ISNULL(v.BookedChildren1, 0) + ISNULL(v.ActualChildren2, 0) "
                          "+ ISNULL(v.BookedChildren2, 0)), SUM(%3), SUM(%4)")
        .arg(MISRoomNights(QStringLiteral("v")), MISGuests(QStringLiteral("v")), MISOwnRevenue(false, QStringLiteral("v")),
             MISOwnRevenue(true, QStringLiteral("v")));
}

TFigures FiguresAt(const TDbResultSet& ARows, int ARow, int AFirst)
{
    TFigures f;
    f.Rooms = IntegerOf(ARows.Value(ARow, AFirst));
    f.Guests = IntegerOf(ARows.Value(ARow, AFirst + 1));
    f.Adults = IntegerOf(ARows.Value(ARow, AFirst + 2));
    f.Children = IntegerOf(ARows.Value(ARow, AFirst + 3));
    f.Revenue = MoneyOf(ARows.Value(ARow, AFirst + 4));
    f.RevenueInclVat = MoneyOf(ARows.Value(ARow, AFirst + 5));
    return f;
}

// The current MIS rows (alias v) grouped by AKeys (selected in that order, then the figure
// sums), from AFirst on and up to ALast when it is valid, under the further condition
// AWhere; ordered by the keys.
TDbResultSet ReadMIS(TDbSession& ASession, const QString& AKeys, const QString& AJoins, const QDate& AFirst, const QDate& ALast,
                     const QString& AWhere, TDbParams AParams)
{
    const bool provision = HotelSetupRoutines::SettingBool(ASession, TSetting::hsIncludeProvisionInMIS);
    QString sql = QStringLiteral("SELECT %1, %2 FROM MISTableView v WITH (NOLOCK)%3 WHERE v.DateStamp >= :First")
                      .arg(AKeys, FigureSums(), AJoins);
    AParams.Set(QStringLiteral("First"), AFirst.toString(DayFormat));
    if (ALast.isValid()) {
        sql += QStringLiteral(" AND v.DateStamp <= :Last");
        AParams.Set(QStringLiteral("Last"), ALast.toString(DayFormat));
    }
    sql += MISCurrentRows(provision, QStringLiteral("v")) + AWhere + QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(AKeys);
    return ASession.Query(sql, AParams);
}

TDateTime DayValue(const TDbValue& AValue) { return DateTimeFromQDate(TString::DayOf8(TextOf(AValue).trimmed())); }

TIntegerList ListParam(const TDbCallContext& ACall, const QString& AName) { return TIntegerList::Parse(TextOf(ACall.Param(AName))); }

// A result with the named columns and no rows yet.
TDbResultSet Columns(std::initializer_list<std::pair<const char*, TDbDataType>> AColumns)
{
    TDbResultSet result;
    for (const auto& [name, type] : AColumns)
        result.Columns.append({QString::fromLatin1(name), QString(), type});
    return result;
}

constexpr TDbDataType tInt = TDbDataType::dtInteger, tDay = TDbDataType::dtDateTime, tMoney = TDbDataType::dtCurrency,
                      tText = TDbDataType::dtString;

// The join and condition of the hotels named by hotel number (c.HotelNumber).
const QString HotelJoin = QStringLiteral(" INNER JOIN Customer c WITH (NOLOCK) ON c.CustomerNumber = v.HotelCustomerNumber");

void Revenue(TDbCallContext& ACall)
{
    TDbResultSet result = Columns({{"HotelNumber", tInt},
                                   {"Date", tDay},
                                   {"RoomNights", tInt},
                                   {"Guests", tInt},
                                   {"RoomRevenue", tMoney},
                                   {"HallRevenue", tMoney},
                                   {"DaymeetingRevenue", tMoney},
                                   {"RestaurantRevenue", tMoney},
                                   {"OtherRevenue", tMoney},
                                   {"TotalRevenue", tMoney}});
    const TIntegerList hotels = ListParam(ACall, QStringLiteral("AHotelNumberStr"));
    const QDate from = DayParam(ACall, QStringLiteral("AStartDate"));
    const QDate to = DayParam(ACall, QStringLiteral("AEndDate"));
    if (!hotels.IsEmpty() && from <= to) {
        TDbParams params;
        const QString where = QStringLiteral(" AND ") + BoundIn(QStringLiteral("c.HotelNumber"), hotels, QStringLiteral("Hotel"), params);
        const TDbResultSet rows =
            ReadMIS(ACall.Session(), QStringLiteral("c.HotelNumber, v.DateStamp, v.ValueType"), HotelJoin, from, to, where, params);
        // Per hotel and day: the rooms' nights and guests, the revenue by value type.
        std::map<std::pair<int, QString>, std::pair<TFigures, std::map<int, Currency>>> days;
        for (int r = 0; r < rows.RowCount(); ++r) {
            auto& [rooms, revenue] = days[{IntegerOf(rows.Value(r, 0)), TextOf(rows.Value(r, 1)).trimmed()}];
            const int type = IntegerOf(rows.Value(r, 2));
            const TFigures f = FiguresAt(rows, r, 3);
            if (type == RoomsType)
                rooms.Add(f);
            revenue[type] += f.Revenue;
        }
        for (const auto& [key, day] : days) {
            const auto& [rooms, revenue] = day;
            QList<TDbValue> row{TDbValue(key.first), TDbValue(DateTimeFromQDate(TString::DayOf8(key.second))), TDbValue(rooms.Rooms),
                                TDbValue(rooms.Guests)};
            Currency total;
            for (const TMISValueType type : {TMISValueType::mvtRooms, TMISValueType::mvtHalls, TMISValueType::mvtDaymeetings,
                                             TMISValueType::mvtRestaurant, TMISValueType::mvtOther}) {
                const auto found = revenue.find(static_cast<int>(type));
                row.append(TDbValue(found == revenue.end() ? Currency(0) : found->second));
            }
            for (const auto& [type, amount] : revenue)
                total += amount;
            row.append(TDbValue(total));
            result.Rows.append(row);
        }
    }
    ACall.SetResult(std::move(result));
}

void MISBookedPerDay(TDbCallContext& ACall)
{
    TDbResultSet result = Columns({{"HotelCustomerNumber", tInt},
                                   {"Date", tDay},
                                   {"ValueType", tInt},
                                   {"NumberOfRooms", tInt},
                                   {"Adults", tInt},
                                   {"Children", tInt},
                                   {"Revenue", tMoney},
                                   {"RevenueInclVat", tMoney}});
    const TIntegerList hotels = ListParam(ACall, QStringLiteral("AHotelCustomerNumberCSV"));
    const QDate from = DayParam(ACall, QStringLiteral("AFromDate"));
    // The caller passes the day after the last.
    const QDate to = DayParam(ACall, QStringLiteral("AToDate")).addDays(-1);
    if (!hotels.IsEmpty() && from <= to) {
        TDbParams params;
        const QString where =
            QStringLiteral(" AND ") + BoundIn(QStringLiteral("v.HotelCustomerNumber"), hotels, QStringLiteral("Hotel"), params);
        const TDbResultSet rows =
            ReadMIS(ACall.Session(), QStringLiteral("v.HotelCustomerNumber, v.DateStamp, v.ValueType"), QString(), from, to, where, params);
        for (int r = 0; r < rows.RowCount(); ++r) {
            const TFigures f = FiguresAt(rows, r, 3);
            result.Rows.append({TDbValue(IntegerOf(rows.Value(r, 0))), TDbValue(DayValue(rows.Value(r, 1))), TDbValue(IntegerOf(rows.Value(r, 2))),
                                TDbValue(f.Rooms), TDbValue(f.Adults), TDbValue(f.Children), TDbValue(f.Revenue), TDbValue(f.RevenueInclVat)});
        }
    }
    ACall.SetResult(std::move(result));
}

void SoldRoom(TDbCallContext& ACall)
{
    const bool hqPlus = Flag(ACall, QStringLiteral("AAsHQPlus"));
    TDbResultSet result =
        hqPlus ? Columns({{"Date", tDay}, {"HotelNumber", tInt}, {"SoldRooms", tInt}, {"AverageRate", tMoney}, {"RoomRevenue", tMoney}, {"Guests", tInt}})
               : Columns({{"HotelNumber", tInt}, {"Date", tDay}, {"SoldRooms", tInt}, {"Guests", tInt}, {"RoomRevenue", tMoney}, {"AverageRate", tMoney}});
    const TIntegerList hotels = ListParam(ACall, QStringLiteral("AHotelNumberStr"));
    const QDate from = DayParam(ACall, QStringLiteral("AStartDate"));
    const QDate to = DayParam(ACall, QStringLiteral("AEndDate"));
    if (!hotels.IsEmpty() && from <= to) {
        TDbParams params{{QStringLiteral("Rooms"), TDbValue(RoomsType)}};
        const QString where = QStringLiteral(" AND v.ValueType = :Rooms AND ") +
                              BoundIn(QStringLiteral("c.HotelNumber"), hotels, QStringLiteral("Hotel"), params);
        const TDbResultSet rows = ReadMIS(ACall.Session(), QStringLiteral("c.HotelNumber, v.DateStamp"), HotelJoin, from, to, where, params);
        for (int r = 0; r < rows.RowCount(); ++r) {
            const TFigures f = FiguresAt(rows, r, 2);
            const TDbValue hotel(IntegerOf(rows.Value(r, 0))), day(DayValue(rows.Value(r, 1)));
            const TDbValue average(AverageOf(f.Revenue, f.Rooms));
            if (hqPlus)
                result.Rows.append({day, hotel, TDbValue(f.Rooms), average, TDbValue(f.Revenue), TDbValue(f.Guests)});
            else
                result.Rows.append({hotel, day, TDbValue(f.Rooms), TDbValue(f.Guests), TDbValue(f.Revenue), average});
        }
    }
    ACall.SetResult(std::move(result));
}

enum class TOrderBook { Sale, Company, Contact };

// A booking's company address: the customer it links, its name and its contact's name.
struct TCompany {
    int Number = 0;
    QString Name, Contact;
};

// The company address of each booking (the first when it has several).
std::map<int, TCompany> Companies(TDbSession& ASession)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT x.REFERENCENUMBER, ISNULL(a.LINK, 0), LTRIM(RTRIM(ISNULL(a.FIRSTNAME, '') + ' ' + ISNULL(a.LASTNAME, ''))), "
                       "LTRIM(RTRIM(ISNULL(a.ATTENTIONNAME, ''))), "
                       "LTRIM(RTRIM(ISNULL(p.FIRSTNAME, '') + ' ' + ISNULL(p.LASTNAME, ''))) "
                       "FROM ReservationAddressXTab x WITH (NOLOCK) "
                       "INNER JOIN ReservationAddress a WITH (NOLOCK) ON a.AddressNumber = x.ADDRESSNUMBER "
                       "LEFT JOIN Customer p WITH (NOLOCK) ON p.CustomerNumber = a.ContactpersonCustomerNumber "
                       "WHERE x.AddressTypeNumber = :Company AND x.REFERENCENUMBER > 0 "
                       "ORDER BY x.REFERENCENUMBER, a.AddressNumber"),
        {{QStringLiteral("Company"), TDbValue(CompanyAddress)}});
    std::map<int, TCompany> companies;
    for (int r = 0; r < rows.RowCount(); ++r) {
        const int booking = IntegerOf(rows.Value(r, 0));
        if (companies.count(booking))
            continue;
        const QString person = TextOf(rows.Value(r, 4)).trimmed();
        companies[booking] = {IntegerOf(rows.Value(r, 1)), TextOf(rows.Value(r, 2)).trimmed(),
                              person.isEmpty() ? TextOf(rows.Value(r, 3)).trimmed() : person};
    }
    return companies;
}

// The staff members' codes and names by number.
std::map<int, std::pair<QString, QString>> Staff(TDbSession& ASession)
{
    const TDbResultSet rows = ASession.Query(QStringLiteral(
        "SELECT UserIDNumber, ISNULL(UserIDCode, ''), LTRIM(RTRIM(ISNULL(FirstName, '') + ' ' + ISNULL(LastName, ''))) FROM Personel WITH (NOLOCK)"));
    std::map<int, std::pair<QString, QString>> staff;
    for (int r = 0; r < rows.RowCount(); ++r)
        staff[IntegerOf(rows.Value(r, 0))] = {TextOf(rows.Value(r, 1)).trimmed(), TextOf(rows.Value(r, 2)).trimmed()};
    return staff;
}

void OrderBook(TDbCallContext& ACall, TOrderBook AKind)
{
    TDbResultSet result;
    switch (AKind) {
    case TOrderBook::Sale: result = Columns({{"HotelNumber", tInt}, {"StaffID", tInt}, {"UserIDCode", tText}, {"SalesPerson", tText}}); break;
    case TOrderBook::Company: result = Columns({{"HotelNumber", tInt}, {"CompanyNumber", tInt}, {"CompanyName", tText}}); break;
    case TOrderBook::Contact:
        result = Columns({{"HotelNumber", tInt}, {"CompanyNumber", tInt}, {"CompanyName", tText}, {"ContactName", tText}});
        break;
    }
    for (const auto& [name, type] : {std::pair{"Bookings", tInt}, std::pair{"RoomNights", tInt}, std::pair{"RoomRevenue", tMoney},
                                     std::pair{"Revenue", tMoney}})
        result.Columns.append({QString::fromLatin1(name), QString(), type});

    TDbSession& session = ACall.Session();
    // Per booking (its hotel and staff member) and value type.
    const TDbResultSet rows = ReadMIS(
        session, QStringLiteral("m.HOTELNUMBER, ISNULL(m.StaffID, 0), v.ReferenceNumber, v.ValueType"),
        QStringLiteral(" INNER JOIN ReservationMain m WITH (NOLOCK) ON m.REFERENCENUMBER = v.ReferenceNumber"), QDateFromDateTime(Date()),
        QDate(), QStringLiteral(" AND v.ReferenceNumber > 0"), TDbParams());
    const std::map<int, TCompany> companies = AKind == TOrderBook::Sale ? std::map<int, TCompany>() : Companies(session);
    const std::map<int, std::pair<QString, QString>> staff = AKind == TOrderBook::Sale ? Staff(session) : std::map<int, std::pair<QString, QString>>();

    // The group key: hotel, number, then one or two names.
    using TKey = std::tuple<int, int, QString, QString>;
    struct TGroup {
        std::set<int> Bookings;
        int Rooms = 0;
        Currency RoomRevenue, Revenue;
    };
    std::map<TKey, TGroup> groups;
    for (int r = 0; r < rows.RowCount(); ++r) {
        const int hotel = IntegerOf(rows.Value(r, 0));
        const int booking = IntegerOf(rows.Value(r, 2));
        TKey key;
        if (AKind == TOrderBook::Sale) {
            const int member = IntegerOf(rows.Value(r, 1));
            const auto found = staff.find(member);
            key = {hotel, member, found == staff.end() ? QString() : found->second.first, found == staff.end() ? QString() : found->second.second};
        } else {
            const auto found = companies.find(booking);
            if (found == companies.end())
                continue;
            key = {hotel, found->second.Number, found->second.Name, AKind == TOrderBook::Contact ? found->second.Contact : QString()};
        }
        TGroup& g = groups[key];
        const TFigures f = FiguresAt(rows, r, 4);
        g.Bookings.insert(booking);
        if (IntegerOf(rows.Value(r, 3)) == RoomsType) {
            g.Rooms += f.Rooms;
            g.RoomRevenue += f.Revenue;
        }
        g.Revenue += f.Revenue;
    }
    for (const auto& [key, g] : groups) {
        const auto& [hotel, number, first, second] = key;
        QList<TDbValue> row{TDbValue(hotel), TDbValue(number), TDbValue(first)};
        if (AKind != TOrderBook::Company)
            row.append(TDbValue(second));
        row << TDbValue(int(g.Bookings.size())) << TDbValue(g.Rooms) << TDbValue(g.RoomRevenue) << TDbValue(g.Revenue);
        result.Rows.append(row);
    }
    ACall.SetResult(std::move(result));
}

void OTAInsight(TDbCallContext& ACall)
{
    TDbResultSet result = Columns({{"HotelNumber", tInt},
                                   {"StayDate", tDay},
                                   {"ChannelNumber", tInt},
                                   {"ChannelName", tText},
                                   {"Bookings", tInt},
                                   {"RoomNights", tInt},
                                   {"Guests", tInt},
                                   {"RoomRevenue", tMoney},
                                   {"AverageRate", tMoney}});
    const TIntegerList hotels = ListParam(ACall, QStringLiteral("AHotelNumberCSV"));
    const TIntegerList customers = ListParam(ACall, QStringLiteral("AHotelCustomerNumberCSV"));
    const QDate from = DayParam(ACall, QStringLiteral("AFromDate"));
    const QDate to = DayParam(ACall, QStringLiteral("AToDate"));
    if ((!hotels.IsEmpty() || !customers.IsEmpty()) && from <= to) {
        TDbParams params{{QStringLiteral("Rooms"), TDbValue(RoomsType)}};
        const QString where = QStringLiteral(" AND v.ValueType = :Rooms AND (%1 OR %2)")
                                  .arg(BoundIn(QStringLiteral("c.HotelNumber"), hotels, QStringLiteral("Hotel"), params),
                                       BoundIn(QStringLiteral("v.HotelCustomerNumber"), customers, QStringLiteral("Customer"), params));
        // Per booking first, to count the bookings of a day and channel.
        const TDbResultSet rows = ReadMIS(ACall.Session(),
                                          QStringLiteral("c.HotelNumber, v.DateStamp, ISNULL(v.PointOfSaleNumber, 0), ISNULL(s.Text, ''), v.ReferenceNumber"),
                                          HotelJoin + QStringLiteral(" LEFT JOIN PointOfSales s WITH (NOLOCK) ON s.Number = v.PointOfSaleNumber"),
                                          from, to, where, params);
        using TKey = std::tuple<int, QString, int, QString>;
        std::map<TKey, std::pair<TFigures, std::set<int>>> groups;
        for (int r = 0; r < rows.RowCount(); ++r) {
            auto& [figures, bookings] = groups[TKey{IntegerOf(rows.Value(r, 0)), TextOf(rows.Value(r, 1)).trimmed(), IntegerOf(rows.Value(r, 2)),
                                                    TextOf(rows.Value(r, 3)).trimmed()}];
            figures.Add(FiguresAt(rows, r, 5));
            bookings.insert(IntegerOf(rows.Value(r, 4)));
        }
        for (const auto& [key, group] : groups) {
            const auto& [hotel, day, channel, name] = key;
            const auto& [f, bookings] = group;
            result.Rows.append({TDbValue(hotel), TDbValue(DateTimeFromQDate(TString::DayOf8(day))), TDbValue(channel), TDbValue(name),
                                TDbValue(int(bookings.size())), TDbValue(f.Rooms), TDbValue(f.Guests), TDbValue(f.Revenue),
                                TDbValue(AverageOf(f.Revenue, f.Rooms))});
        }
    }
    ACall.SetResult(std::move(result));
}

}   // namespace

namespace ExportReportRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("Revenue"), {TextIn("AHotelNumberStr"), TextIn("AStartDate"), TextIn("AEndDate")}, &Revenue});
    DbRegisterProcedure({QStringLiteral("MISBookedPerDay"), {DayIn("AFromDate"), DayIn("AToDate"), TextIn("AHotelCustomerNumberCSV")},
                         &MISBookedPerDay});
    DbRegisterProcedure({QStringLiteral("SoldRoom"),
                         {TextIn("AHotelNumberStr"), TextIn("AStartDate"), TextIn("AEndDate"), FlagIn("AAsHQPlus")},
                         &SoldRoom});
    const std::pair<const char*, TOrderBook> books[] = {
        {"OrderBookSaleReport", TOrderBook::Sale}, {"OrderBookCompanyReport", TOrderBook::Company}, {"OrderBookContactReport", TOrderBook::Contact}};
    for (const auto& [name, kind] : books)
        DbRegisterProcedure({QString::fromLatin1(name), {}, [kind = kind](TDbCallContext& ACall) { OrderBook(ACall, kind); }});
    DbRegisterProcedure({QStringLiteral("OTAInsight"),
                         {TextIn("AHotelNumberCSV"), TextIn("AHotelCustomerNumberCSV"), DayIn("AFromDate"), DayIn("AToDate")},
                         &OTAInsight});
}

}   // namespace ExportReportRoutines
