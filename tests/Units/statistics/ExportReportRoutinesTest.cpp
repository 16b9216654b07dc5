// The procedures of the data exports over a demo chain of two hotels with the same room
// numbers (several rooms and room types in one booking, allotment bookings, out-of-order
// rooms, moved and cancelled bookings' corrections): their rows for a past month, the system
// date and a stretch ahead, for both hotels and each, against plain selects of the MIS table;
// past nights' sold rooms against the occupied room lines; empty lists and periods give no
// rows, lists that are not whole numbers raise.
#include "tests/Units/statistics/StatisticsTestSupport.h"

#include "Platform/rtl/Exception.h"

#include <QSet>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The plain amounts of MISTable rows, without VAT: a package row's package, any other row's
// price; room nights and guests actual plus booked.
const QString Revenue = S("CASE WHEN ISNULL(IsPackage, 0) = 1 THEN ISNULL(ActualPackage, 0) - ISNULL(ActualVatOfPackage, 0) "
                          "+ ISNULL(BookedPackage, 0) - ISNULL(BookedVatOfPackage, 0) ELSE ISNULL(ActualPrice, 0) - ISNULL(ActualVatOfPrice, 0) "
                          "+ ISNULL(BookedPrice, 0) - ISNULL(BookedVatOfPrice, 0) END");
const QString RevenueInclVat = S("CASE WHEN ISNULL(IsPackage, 0) = 1 THEN ISNULL(ActualPackage, 0) + ISNULL(BookedPackage, 0) "
                                 "ELSE ISNULL(ActualPrice, 0) + ISNULL(BookedPrice, 0) END");
const QString Rooms = S("ISNULL(ActualNumberOfRooms, 0) + ISNULL(BookedNumberOfRooms, 0)");
const QString Adults = S("ISNULL(ActualAdult, 0) + ISNULL(BookedAdult, 0)");
const QString Children = S("ISNULL(ActualChildren1, 0) + ISNULL(BookedChildren1, 0) + ISNULL(ActualChildren2, 0) + ISNULL(BookedChildren2, 0)");
// The current rows: no corrections, no provision (hsIncludeProvisionInMIS is off in the demo).
const QString Current = S(" AND ISNULL(CorrectionDeleted, 0) = 0 AND ISNULL(CorrectionMoved, 0) = 0 "
                          "AND ISNULL(WareType, 0) NOT IN (10, 11, 12, 13, 14, 15, 16, 17, 18)");

class TExportReportRoutinesTest : public TStatisticsTest {
protected:
    static void SetUpTestSuite()
    {
        TDemoOptions options = TDemoOptions::Small();
        options.HotelRooms = {12, 12};
        FDemo = std::make_unique<TDemoFixture>(options);
    }

    // Each row's values as text, sorted: dates as "yyyymmdd", amounts with two decimals, by
    // the kinds ATypes gives the columns (by default the result's own), "|" between.
    static QStringList Rows(const TDbResultSet& ARows, QList<TDbDataType> ATypes = {})
    {
        if (ATypes.isEmpty())
            ATypes = Types(ARows);
        QStringList rows;
        for (int r = 0; r < ARows.RowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < ARows.ColumnCount(); ++c) {
                const TDbValue& v = ARows.Value(r, c);
                const TDbDataType type = ATypes.value(c);
                if (v.IsNull())
                    values << S("null");
                else if (type == TDbDataType::dtDateTime && v.DataType() != TDbDataType::dtString)
                    values << Date8(QDateFromDateTime(v.AsDateTime()));
                else if (type == TDbDataType::dtCurrency)
                    values << QString::number(v.AsFloat(), 'f', 2);
                else
                    values << v.AsString().trimmed();
            }
            rows << values.join(u'|');
        }
        rows.sort();
        return rows;
    }
    static QList<TDbDataType> Types(const TDbResultSet& ARows)
    {
        QList<TDbDataType> types;
        for (const TDbColumn& column : ARows.Columns)
            types << column.DataType;
        return types;
    }
    static QStringList Names(const TDbResultSet& ARows)
    {
        QStringList names;
        for (const TDbColumn& column : ARows.Columns)
            names << column.Name;
        return names;
    }
    // An amount in cents over a count, to the cent with halves away from zero.
    static QString Average(const QString& AAmount, int ACount)
    {
        if (ACount == 0)
            return S("0.00");
        const long long cents = std::llround(AAmount.toDouble() * 100);
        const long long average = (std::llabs(cents) * 2 + ACount) / (2LL * ACount);
        return QString::number((cents < 0 ? -average : average) / 100.0, 'f', 2);
    }
    int Customer(int AHotel) const { return Count(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1").arg(AHotel)); }

    // The hotel lists a case is run for: both hotels, each, as hotel numbers or customer numbers.
    struct THotels {
        const char* Name;
        QString Numbers, Customers, NumberCondition, CustomerCondition;
    };
    QList<THotels> HotelLists() const
    {
        const QString c1 = QString::number(Customer(1)), c2 = QString::number(Customer(2));
        return {{"both", S("1, 2"), c1 + u',' + c2, S("c.HotelNumber IN (1, 2)"), S("m.HotelCustomerNumber IN (%1, %2)").arg(c1, c2)},
                {"first", S("1"), c1, S("c.HotelNumber = 1"), S("m.HotelCustomerNumber = ") + c1},
                {"second", S("2"), c2, S("c.HotelNumber = 2"), S("m.HotelCustomerNumber = ") + c2}};
    }
    // The periods, and whether both hotels have MIS rows in it.
    void ExpectBothHotelsHaveRows(const TPeriod& APeriod) const
    {
        EXPECT_EQ(Count(S("SELECT COUNT(DISTINCT HotelCustomerNumber) FROM MISTable WHERE ValueType = 1 AND DateStamp BETWEEN '%1' AND '%2'")
                            .arg(Date8(APeriod.From), Date8(APeriod.To))),
                  2)
            << APeriod.Name;
    }
};

TEST_F(TExportReportRoutinesTest, RevenueAndSoldRoomsPerHotelAndDayAreThoseOfThePlainSelects)
{
    for (const TPeriod& period : Periods()) {
        ExpectBothHotelsHaveRows(period);
        for (const THotels& hotels : HotelLists()) {
            SCOPED_TRACE(std::string(period.Name) + ", " + hotels.Name);
            const TDbParams args{{S("H"), hotels.Numbers}, {S("F"), Date8(period.From)}, {S("T"), Date8(period.To)}};
            const QString where = S(" FROM MISTable m JOIN Customer c ON c.CustomerNumber = m.HotelCustomerNumber WHERE m.DateStamp BETWEEN "
                                    "'%1' AND '%2' AND %3")
                                      .arg(Date8(period.From), Date8(period.To), hotels.NumberCondition) +
                                  Current;
            const auto type = [](int AType, const QString& AColumn) { return S("SUM(CASE WHEN ValueType = %1 THEN %2 ELSE 0 END)").arg(AType).arg(AColumn); };
            const TDbResultSet revenue = Query(S("EXEC Revenue :H, :F, :T"), args);
            EXPECT_EQ(Names(revenue).join(u' '), S("HotelNumber Date RoomNights Guests RoomRevenue HallRevenue DaymeetingRevenue RestaurantRevenue "
                                                   "OtherRevenue TotalRevenue"));
            const QStringList revenueRows = Rows(revenue);
            EXPECT_FALSE(revenueRows.isEmpty());
            EXPECT_EQ(revenueRows,
                      Rows(Query(S("SELECT c.HotelNumber, m.DateStamp, %1, %2, CAST(%3 AS MONEY), CAST(%4 AS MONEY), "
                                   "CAST(%5 AS MONEY), CAST(%6 AS MONEY), CAST(%7 AS MONEY), CAST(SUM(%8) AS MONEY)")
                                     .arg(type(1, Rooms), type(1, Adults + S(" + ") + Children), type(1, Revenue), type(2, Revenue),
                                          type(3, Revenue), type(4, Revenue), type(5, Revenue), Revenue) +
                                 where + S(" GROUP BY c.HotelNumber, m.DateStamp")),
                           Types(revenue)));

            // Sold rooms: the rooms value type alone; the average rate is the room revenue per room.
            const QString sold =
                S("SELECT c.HotelNumber, m.DateStamp, SUM(%1), SUM(%2), CAST(SUM(%3) AS MONEY)").arg(Rooms, Adults + S(" + ") + Children, Revenue) +
                where + S(" AND m.ValueType = 1 GROUP BY c.HotelNumber, m.DateStamp");
            QStringList expected;
            QStringList hqPlus;
            using T = TDbDataType;
            for (const QString& row : Rows(Query(sold), {T::dtInteger, T::dtDateTime, T::dtInteger, T::dtInteger, T::dtCurrency})) {
                const QStringList v = row.split(u'|');
                const QString average = Average(v[4], v[2].toInt());
                expected << row + u'|' + average;
                hqPlus << QStringList{v[1], v[0], v[2], average, v[4], v[3]}.join(u'|');
            }
            hqPlus.sort();
            expected.sort();
            for (const bool asHQPlus : {false, true}) {
                TDbParams soldArgs = args;
                soldArgs.Set(S("Q"), TDbValue(asHQPlus));
                const TDbResultSet rs = Query(S("EXEC SoldRoom :H, :F, :T, :Q"), soldArgs);
                EXPECT_EQ(Names(rs).join(u' '), asHQPlus ? S("Date HotelNumber SoldRooms AverageRate RoomRevenue Guests")
                                                         : S("HotelNumber Date SoldRooms Guests RoomRevenue AverageRate"));
                EXPECT_EQ(Rows(rs), asHQPlus ? hqPlus : expected);
            }
            // The rooms of the revenue rows are the sold rooms.
            int revenueRooms = 0, soldRooms = 0;
            for (const QString& row : revenueRows)
                revenueRooms += row.section(u'|', 2, 2).toInt();
            for (const QString& row : expected)
                soldRooms += row.section(u'|', 2, 2).toInt();
            EXPECT_EQ(revenueRooms, soldRooms);
            EXPECT_GT(soldRooms, 0);
        }
    }
}

// On a past night, and on the system date's, the sold rooms are the rooms that were occupied:
// one per room line of the live bookings (a day room on its day), counted from the room lines
// themselves; out-of-order lines, cancelled, no-show and waiting-list bookings count nothing. The period holds the hard
// cases: bookings of several rooms and room types, allotment bookings, out-of-order lines and
// corrections, a group with a name list, in two hotels with the same room numbers.
TEST_F(TExportReportRoutinesTest, SoldRoomsOfPastNightsAreTheOccupiedRoomLines)
{
    // The month before the system date and that date's own night, on which the demo's first
    // groups with a name list arrive (their named guests' rows must not count their rooms again).
    const TPeriod past{"month before and today", Today().addDays(-31), Today()};
    const QString first = Date8(past.From), last = Date8(past.To);
    const auto count = [&](const char* ASQL) { return Count(S(ASQL).arg(first, last)); };
    EXPECT_GT(count("SELECT COUNT(*) FROM ReservationRoomLineXTab x JOIN ReservationRoomLine l ON l.LINENUMBER = x.LINENUMBER "
                    "WHERE x.ReferenceNumber > 0 AND x.GuestNumber > 0 AND l.ArrivalDate <= '%2' AND l.DepartureDate > '%1'"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM (SELECT x.ReferenceNumber FROM ReservationRoomLineXTab x JOIN ReservationRoomLine l ON "
                    "l.LINENUMBER = x.LINENUMBER WHERE x.ReferenceNumber > 0 AND l.ArrivalDate <= '%2' AND l.DepartureDate > '%1' "
                    "GROUP BY x.ReferenceNumber HAVING COUNT(DISTINCT l.BookedTypeNumber) > 1) t"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM MISTable m JOIN ReservationMain r ON r.REFERENCENUMBER = m.ReferenceNumber WHERE "
                    "ISNULL(r.AllotmentNumber, 0) > 0 AND m.ValueType = 1 AND m.DateStamp BETWEEN '%1' AND '%2'"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM ReservationRoomLineXTab x JOIN ReservationRoomLine l ON l.LINENUMBER = x.LINENUMBER "
                    "WHERE x.ReferenceNumber = 0 AND l.ArrivalDate <= '%2' AND l.DepartureDate > '%1'"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM MISTable WHERE (CorrectionMoved = 1 OR CorrectionDeleted = 1) AND DateStamp BETWEEN '%1' AND '%2'"), 0);
    EXPECT_GT(Count(S("SELECT COUNT(*) FROM Rooms a JOIN Rooms b ON b.Number = a.Number AND b.HotelNumber = 2 WHERE a.HotelNumber = 1")), 0);

    std::map<std::pair<int, QDate>, int> occupied;
    for (const auto& row : Query(S("SELECT DISTINCT m.HOTELNUMBER, l.LINENUMBER, l.ArrivalDate, l.DepartureDate FROM ReservationRoomLine l "
                                   "JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER JOIN Reservations r ON r.ReferenceNumber = "
                                   "x.ReferenceNumber AND r.GuestNumber = x.GuestNumber JOIN ReservationMain m ON m.REFERENCENUMBER = "
                                   "x.ReferenceNumber WHERE x.ReferenceNumber > 0 AND r.Status NOT IN (3, 7, 8)"))
                               .Rows) {
        const QDate arrival = QDate::fromString(row.at(2).AsString().trimmed(), S("yyyyMMdd"));
        const QDate departure = QDate::fromString(row.at(3).AsString().trimmed(), S("yyyyMMdd"));
        const QDate end = arrival == departure ? departure.addDays(1) : departure;
        for (QDate d = std::max(arrival, past.From); d < end && d <= past.To; d = d.addDays(1))
            ++occupied[{int(row.at(0).AsInteger()), d}];
    }
    std::map<std::pair<int, QDate>, int> sold;
    const TDbResultSet rs = Query(S("EXEC SoldRoom '1,2', :F, :T, 0"), {{S("F"), first}, {S("T"), last}});
    for (int r = 0; r < rs.RowCount(); ++r)
        if (const int rooms = int(rs.Value(r, S("SoldRooms")).AsInteger()); rooms != 0)
            sold[{int(rs.Value(r, S("HotelNumber")).AsInteger()), QDateFromDateTime(rs.Value(r, S("Date")).AsDateTime())}] = rooms;
    EXPECT_FALSE(sold.empty());
    EXPECT_EQ(sold, occupied);
}

TEST_F(TExportReportRoutinesTest, MISPerDayAndOTAInsightAreThoseOfThePlainSelects)
{
    for (const TPeriod& period : Periods()) {
        for (const THotels& hotels : HotelLists()) {
            SCOPED_TRACE(std::string(period.Name) + ", " + hotels.Name);
            // The select passes the day after the last.
            const TDbResultSet perDay = Query(S("EXEC MISBookedPerDay :F, :T, :H"), {{S("F"), Day(period.From)},
                                                                                   {S("T"), Day(period.To.addDays(1))},
                                                                                   {S("H"), hotels.Customers}});
            EXPECT_EQ(Names(perDay).join(u' '), S("HotelCustomerNumber Date ValueType NumberOfRooms Adults Children Revenue RevenueInclVat"));
            const QStringList perDayRows = Rows(perDay);
            EXPECT_FALSE(perDayRows.isEmpty());
            EXPECT_EQ(perDayRows, Rows(Query(S("SELECT m.HotelCustomerNumber, m.DateStamp, m.ValueType, SUM(%1), SUM(%2), "
                                               "SUM(%3), CAST(SUM(%4) AS MONEY), CAST(SUM(%5) AS MONEY) FROM MISTable m WHERE m.DateStamp BETWEEN '%6' "
                                               "AND '%7' AND %8")
                                                 .arg(Rooms, Adults, Children, Revenue, RevenueInclVat, Date8(period.From), Date8(period.To),
                                                      hotels.CustomerCondition) +
                                             Current + S(" GROUP BY m.HotelCustomerNumber, m.DateStamp, m.ValueType")),
                                         Types(perDay)));
            // More than one value type on some day: halls, meetings and the restaurant come apart.
            QSet<QString> types;
            for (const QString& row : perDayRows)
                types.insert(row.section(u'|', 2, 2));
            EXPECT_GT(types.size(), 1);

            const QString plainOTA =
                S("SELECT c.HotelNumber, m.DateStamp, ISNULL(m.PointOfSaleNumber, 0), ISNULL(p.Text, ''), "
                  "COUNT(DISTINCT m.ReferenceNumber), SUM(%1), SUM(%2), CAST(SUM(%3) AS MONEY) FROM MISTable m JOIN Customer c ON c.CustomerNumber = "
                  "m.HotelCustomerNumber LEFT JOIN PointOfSales p ON p.Number = m.PointOfSaleNumber WHERE m.ValueType = 1 AND m.DateStamp "
                  "BETWEEN '%4' AND '%5' AND %6")
                    .arg(Rooms, Adults + S(" + ") + Children, Revenue, Date8(period.From), Date8(period.To), hotels.NumberCondition) +
                Current + S(" GROUP BY c.HotelNumber, m.DateStamp, ISNULL(m.PointOfSaleNumber, 0), ISNULL(p.Text, '')");
            QStringList expected;
            using T = TDbDataType;
            for (const QString& row : Rows(Query(plainOTA), {T::dtInteger, T::dtDateTime, T::dtInteger, T::dtString, T::dtInteger, T::dtInteger,
                                                             T::dtInteger, T::dtCurrency})) {
                const QStringList v = row.split(u'|');
                expected << row + u'|' + Average(v[7], v[5].toInt());
            }
            expected.sort();
            EXPECT_FALSE(expected.isEmpty());
            // Either list names the hotels.
            for (const auto& [numbers, customers] :
                 {std::pair{hotels.Numbers, hotels.Customers}, std::pair{hotels.Numbers, QString()}, std::pair{QString(), hotels.Customers}}) {
                const TDbResultSet rs = Query(S("EXEC OTAInsight :H, :C, :F, :T"),
                                              {{S("H"), numbers}, {S("C"), customers}, {S("F"), Day(period.From)}, {S("T"), Day(period.To)}});
                EXPECT_EQ(Names(rs).join(u' '), S("HotelNumber StayDate ChannelNumber ChannelName Bookings RoomNights Guests RoomRevenue AverageRate"));
                EXPECT_EQ(Rows(rs), expected);
            }
        }
    }
    // Several channels on one day.
    const TPeriod past = Periods().first();
    EXPECT_GT(Count(S("SELECT MAX(n) FROM (SELECT COUNT(DISTINCT PointOfSaleNumber) AS n FROM MISTable WHERE ValueType = 1 AND DateStamp "
                      "BETWEEN '%1' AND '%2' GROUP BY HotelCustomerNumber, DateStamp) t")
                        .arg(Date8(past.From), Date8(past.To))),
              1);
}

TEST_F(TExportReportRoutinesTest, TheOrderBooksHoldTheFutureFromTodayOfTheProgramsClock)
{
    const QString hotelOf = S("FROM MISTable m JOIN ReservationMain r ON r.REFERENCENUMBER = m.ReferenceNumber ");
    const QString company = S("JOIN (SELECT x.REFERENCENUMBER AS Ref, MIN(x.ADDRESSNUMBER) AS Addr FROM ReservationAddressXTab x "
                              "WHERE x.AddressTypeNumber = 2 GROUP BY x.REFERENCENUMBER) f ON f.Ref = m.ReferenceNumber "
                              "JOIN ReservationAddress a ON a.AddressNumber = f.Addr ");
    const QString figures = S("COUNT(DISTINCT m.ReferenceNumber), SUM(CASE WHEN m.ValueType = 1 THEN %1 ELSE 0 END), "
                              "CAST(SUM(CASE WHEN m.ValueType = 1 THEN %2 ELSE 0 END) AS MONEY), CAST(SUM(%2) AS MONEY) ")
                                .arg(Rooms, Revenue);
    const QString name = S("LTRIM(RTRIM(ISNULL(a.FIRSTNAME, '') + ' ' + ISNULL(a.LASTNAME, '')))");
    const struct {
        const char* Procedure;
        const char* Columns;
        QString Plain;
    } books[] = {
        {"OrderBookSaleReport", "HotelNumber StaffID UserIDCode SalesPerson Bookings RoomNights RoomRevenue Revenue",
         S("SELECT r.HOTELNUMBER, ISNULL(r.StaffID, 0), ISNULL(p.UserIDCode, ''), LTRIM(RTRIM(ISNULL(p.FirstName, '') + ' ' + ISNULL(p.LastName, ''))), ") +
             figures + hotelOf + S("LEFT JOIN Personel p ON p.UserIDNumber = r.StaffID WHERE m.DateStamp >= '%1' AND m.ReferenceNumber > 0") +
             Current + S(" GROUP BY r.HOTELNUMBER, ISNULL(r.StaffID, 0), p.UserIDCode, p.FirstName, p.LastName")},
        {"OrderBookCompanyReport", "HotelNumber CompanyNumber CompanyName Bookings RoomNights RoomRevenue Revenue",
         S("SELECT r.HOTELNUMBER, ISNULL(a.LINK, 0), %1, ").arg(name) + figures + hotelOf + company +
             S("WHERE m.DateStamp >= '%1' AND m.ReferenceNumber > 0") + Current + S(" GROUP BY r.HOTELNUMBER, ISNULL(a.LINK, 0), %1").arg(name)},
        {"OrderBookContactReport", "HotelNumber CompanyNumber CompanyName ContactName Bookings RoomNights RoomRevenue Revenue",
         S("SELECT r.HOTELNUMBER, ISNULL(a.LINK, 0), %1, LTRIM(RTRIM(ISNULL(a.ATTENTIONNAME, ''))), ").arg(name) + figures + hotelOf + company +
             S("WHERE m.DateStamp >= '%1' AND m.ReferenceNumber > 0") + Current +
             S(" GROUP BY r.HOTELNUMBER, ISNULL(a.LINK, 0), %1, LTRIM(RTRIM(ISNULL(a.ATTENTIONNAME, '')))").arg(name)},
    };
    // The demo's contacts are attention names; no address names a contact customer.
    EXPECT_EQ(Count(S("SELECT COUNT(*) FROM ReservationAddress WHERE ISNULL(ContactpersonCustomerNumber, 0) <> 0")), 0);
    for (const int ahead : {-20, 0, 10}) {
        const QDate today = Today().addDays(ahead);
        const TFixedClock clock(TDateTime(double(Day(today)) + 10.5 / 24));
        for (const auto& book : books) {
            SCOPED_TRACE(QStringLiteral("%1 from %2").arg(QString::fromLatin1(book.Procedure), Date8(today)).toStdString());
            const TDbResultSet rs = Query(S("EXEC %1").arg(QString::fromLatin1(book.Procedure)));
            EXPECT_EQ(Names(rs).join(u' '), QString::fromLatin1(book.Columns));
            const QStringList rows = Rows(rs);
            EXPECT_GT(rows.size(), 1);
            EXPECT_EQ(rows, Rows(Query(book.Plain.arg(Date8(today))), Types(rs)));
        }
    }
    const TFixedClock clock(Day(Today()));
    // Both hotels have an order book.
    const TDbResultSet sale = Query(S("EXEC OrderBookSaleReport"));
    QSet<QString> hotels;
    for (const QString& row : Rows(sale))
        hotels.insert(row.section(u'|', 0, 0));
    EXPECT_EQ(hotels.size(), 2);

    // A contact customer on a booking's company address names the contact in place of the
    // attention name.
    const int address = Count(S("SELECT MIN(x.ADDRESSNUMBER) FROM ReservationAddressXTab x JOIN MISTable m ON m.ReferenceNumber = "
                                "x.REFERENCENUMBER WHERE x.AddressTypeNumber = 2 AND m.DateStamp >= '%1'")
                                  .arg(Date8(Today())));
    const auto contacts = [this] {
        QSet<QString> found;
        for (const QString& row : Rows(Query(S("EXEC OrderBookContactReport"))))
            found.insert(row.section(u'|', 3, 3));
        return found;
    };
    // A customer whose name is no contact yet.
    const QSet<QString> before = contacts();
    int contact = 0;
    QString contactName;
    for (const auto& row :
         Query(S("SELECT CustomerNumber, FIRSTNAME, LASTNAME FROM Customer WHERE ISNULL(FIRSTNAME, '') <> '' AND ISNULL(LASTNAME, '') <> '' "
                 "ORDER BY CustomerNumber"))
             .Rows) {
        contactName = row.at(1).AsString().trimmed() + u' ' + row.at(2).AsString().trimmed();
        if (!before.contains(contactName)) {
            contact = int(row.at(0).AsInteger());
            break;
        }
    }
    ASSERT_GT(address, 0);
    ASSERT_GT(contact, 0);
    EXPECT_FALSE(contacts().contains(contactName));
    Execute(S("UPDATE ReservationAddress SET ContactpersonCustomerNumber = %1 WHERE AddressNumber = %2").arg(contact).arg(address));
    EXPECT_TRUE(contacts().contains(contactName));
}

TEST_F(TExportReportRoutinesTest, EmptyListsAndPeriodsGiveNoRowsAndListsOfOtherThanNumbersRaise)
{
    const QDate today = Today();
    const QString hotels = S("1,2"), customers = QStringLiteral("%1,%2").arg(Customer(1)).arg(Customer(2));
    const struct {
        const char* Name;
        std::function<TDbResultSet(const QString& AList, const QDate& AFrom, const QDate& ATo)> Call;
        QString List;
    } calls[] = {
        {"Revenue", [this](const QString& L, const QDate& F, const QDate& T) {
             return Query(S("EXEC Revenue :H, :F, :T"), {{S("H"), L}, {S("F"), Date8(F)}, {S("T"), Date8(T)}});
         }, hotels},
        {"MISBookedPerDay", [this](const QString& L, const QDate& F, const QDate& T) {
             return Query(S("EXEC MISBookedPerDay :F, :T, :H"), {{S("F"), Day(F)}, {S("T"), Day(T.addDays(1))}, {S("H"), L}});
         }, customers},
        {"SoldRoom", [this](const QString& L, const QDate& F, const QDate& T) {
             return Query(S("EXEC SoldRoom :H, :F, :T, 1"), {{S("H"), L}, {S("F"), Date8(F)}, {S("T"), Date8(T)}});
         }, hotels},
        {"OTAInsight", [this](const QString& L, const QDate& F, const QDate& T) {
             return Query(S("EXEC OTAInsight :H, :H, :F, :T"), {{S("H"), L}, {S("F"), Day(F)}, {S("T"), Day(T)}});
         }, hotels},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.Name);
        EXPECT_GT(c.Call(c.List, today, today).RowCount(), 0);
        for (const QString& empty : {QString(), S(" ")}) {
            const TDbResultSet rs = c.Call(empty, today, today);
            EXPECT_EQ(rs.RowCount(), 0);
            EXPECT_GT(rs.ColumnCount(), 4);
        }
        EXPECT_EQ(c.Call(c.List, today, today.addDays(-1)).RowCount(), 0);
        // A hotel that does not exist, and numbers that are no hotel customers.
        EXPECT_EQ(c.Call(S("99"), today, today).RowCount(), 0);
        EXPECT_THROW(c.Call(S("1) OR (1=1"), today, today), Exception);
        EXPECT_THROW(c.Call(S("1;DROP TABLE MISTable"), today, today), Exception);
    }
    EXPECT_GT(Count(S("SELECT COUNT(*) FROM MISTable")), 0);
}

}   // namespace
