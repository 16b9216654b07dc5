// The time windows of hall lines on the small demo hotel: the business days of table
// bookings at night and in the early morning, the shared hall's slot, a reservation's line
// in the combined hall, scheme exception days and the day prices of lines whose price is
// set by hand or whose product has a fixed price.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationSQL.h"

#include <QTime>
#include <functional>

namespace {

using TRS = TReservationStatus;

class THallLineWindowsTest : public TDemoHotelTest {
protected:
    int Reference(const QString& ALastName) const
    {
        return Count(QStringLiteral("SELECT MIN(x.REFERENCENUMBER) FROM ReservationAddressXTab x JOIN ReservationAddress a ON "
                                    "a.AddressNumber = x.ADDRESSNUMBER WHERE x.GUESTNUMBER = 0 AND a.LASTNAME = :N"),
                     {{QStringLiteral("N"), ALastName}});
    }
    // The first line of the reservation.
    int LineOf(const QString& ALastName) const
    {
        return Count(QStringLiteral("SELECT MIN(ReservationConfLineNumber) FROM ReservationConferenceLine WHERE ReferenceNumber = %1")
                         .arg(Reference(ALastName)));
    }
    int Hall(const QString& AName) const
    {
        return Count(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE Name = :N"), {{QStringLiteral("N"), AName}});
    }
    static TDateTime Day(int ADays) { return TDateTime(double(Today()) + ADays); }
    static TDateTime At(int ADays, const char* ATime) { return TDateTime(double(Day(ADays)) + double(EncodeTime(QString::fromLatin1(ATime).left(2).toUShort(), QString::fromLatin1(ATime).mid(3, 2).toUShort(), 0, 0))); }
    static QString Date8(int ADays) { return ReservationSQL::Date8(Day(ADays)); }

    // The line numbers of the opened rows, in their order.
    static QString Lines(TDataSet& ARows)
    {
        QStringList lines;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            lines << ARows.FieldByName(QStringLiteral("ReservationConfLineNumber"))->AsString();
        return lines.join(u',');
    }
    // The table bookings (not linked) whose business days, the day starting at 07:00, run
    // over the day: found by a plain select and the hotel-day rule, sorted; a booking once
    // for each table its table takes.
    QString TableLinesOfBusinessDay(int ADay) const
    {
        QStringList lines;
        const TDbResultSet rows = Query(QStringLiteral("SELECT l.ReservationConfLineNumber, l.ArrivalDate, l.ArrivalTime, l.DepartureDate, "
                                                       "l.DepartureTime FROM ReservationConferenceLine l LEFT JOIN ConferenceRoomsXTab x ON "
                                                       "x.ConferenceRoomNumber = l.ConferenceRoomNumber "
                                                       "WHERE l.TableBooking = 1 AND ISNULL(l.LinkLineNumber, 0) = 0"));
        const double day = double(Day(ADay));
        for (const QList<TDbValue>& row : rows.Rows)
            if (double(ReservationSQL::HotelDay(row.at(1).AsString(), row.at(2).AsString(), QStringLiteral("07:00"))) <= day &&
                double(ReservationSQL::HotelDay(row.at(3).AsString(), row.at(4).AsString(), QStringLiteral("07:00"))) >= day)
                lines << row.at(0).AsString();
        lines.sort();
        return lines.join(u',');
    }
    static QString Sorted(const QString& ALines)
    {
        QStringList lines = ALines.split(u',', Qt::SkipEmptyParts);
        lines.sort();
        return lines.join(u',');
    }
};

TEST_F(THallLineWindowsTest, TableBookingsBelongToTheBusinessDayThatStartsAtSevenOClock)
{
    const int night = LineOf(QStringLiteral("Natravn")), breakfast = LineOf(QStringLiteral("Morgenfrisk"));
    ASSERT_GT(night, 0);
    ASSERT_GT(breakfast, 0);
    // The 02:00 booking the day after tomorrow is tomorrow's, the 07:30 one tomorrow's too.
    THallLineFX* tomorrow = THallLineFX::OpenBetweenDates(Day(1), Day(1), QString(), QString(), QStringLiteral("-1"));
    const QString tomorrows = Lines(*tomorrow);
    EXPECT_TRUE(tomorrows.split(u',').contains(QString::number(night))) << tomorrows.toStdString();
    EXPECT_TRUE(tomorrows.split(u',').contains(QString::number(breakfast))) << tomorrows.toStdString();
    for (const int day : {-1, 0, 1, 2, 3})
        EXPECT_EQ(Sorted(Lines(*THallLineFX::OpenBetweenDates(Day(day), Day(day), QString(), QString(), QStringLiteral("-1")))),
                  TableLinesOfBusinessDay(day))
            << day;
    EXPECT_FALSE(Lines(*THallLineFX::OpenBetweenDates(Day(2), Day(2), QString(), QString(), QString())).split(u',').contains(QString::number(night)));

    // The status, kind and hotel lists; "-1" and the demo's hotel filter nothing here.
    const int tableType = Count(QStringLiteral("SELECT ConferenceRoomTypeNumber FROM ConferenceRoomTypes WHERE Type = 'TAB'"));
    const auto opened = [&](const QString& AStatuses, const QString& AKinds, const QString& AHotels) {
        return Lines(*THallLineFX::OpenBetweenDates(Day(1), Day(1), AStatuses, AKinds, AHotels));
    };
    EXPECT_EQ(opened(QString(), QString(), QString::number(DemoHotel)), tomorrows);
    EXPECT_EQ(opened(QString(), QString(), QStringLiteral("2")), QString());
    const QString tables = Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE TableBooking = 1 "
                                                 "AND BookedConferenceRoomTypeNumber = %1 AND ReservationConfLineNumber IN (%2) "
                                                 "AND TableStatus IN (0, 5) ORDER BY ReferenceNumber, ArrivalDate, ArrivalTime")
                                      .arg(tableType)
                                      .arg(tomorrows));
    EXPECT_EQ(Sorted(opened(QStringLiteral("0,5"), QString::number(tableType), QStringLiteral("-1"))), Sorted(tables));
    EXPECT_EQ(Sorted(tables), Sorted(QStringLiteral("%1,%2").arg(night).arg(breakfast)));
    EXPECT_NE(tables, tomorrows);
    EXPECT_THROW(opened(QStringLiteral("0) OR (1=1"), QString(), QString()), Exception);

    // One named instance on the nexus, re-opened by each call; the client variant has its own.
    THallLineFX* again = THallLineFX::OpenBetweenDates(Day(1), Day(1), QString(), QString(), QStringLiteral("-1"));
    EXPECT_EQ(again, tomorrow);
    EXPECT_EQ(Nexus().FindComponent(QLatin1String(HallLineFX::OpenBetweenDatesName)), again);
    THallLineFX* client = THallLineFX::OpenBetweenDatesClient(Day(1), Day(1), QString(), QString(), QStringLiteral("-1"));
    EXPECT_NE(client, again);
    EXPECT_TRUE(client->Client()->Active());
    EXPECT_EQ(Lines(*client->Client()), tomorrows);
    EXPECT_EQ(THallLineFX::OpenBetweenDatesClient(Day(1), Day(1), QString(), QString(), QStringLiteral("-1")), client);
}

TEST_F(THallLineWindowsTest, ATablesLinesOfAWindowComeByItsShownNumberAndStatuses)
{
    const int night = LineOf(QStringLiteral("Natravn")), breakfast = LineOf(QStringLiteral("Morgenfrisk"));
    const TReservationStatusSet confirmed{TRS::rsConfirmed};
    // Table 71 holds the night party, table 72 the breakfast; both confirmed, which the
    // statuses kept for none (1 to 5) leave out.
    EXPECT_EQ(Lines(*THallLineFX::GetTableLine(QStringLiteral("07:00"), confirmed, 71, Day(1), Day(1))), QString::number(night));
    EXPECT_EQ(Lines(*THallLineFX::GetTableLine(QStringLiteral("07:00"), confirmed, 72, Day(1), Day(1))), QString::number(breakfast));
    EXPECT_EQ(Lines(*THallLineFX::GetTableLine(QStringLiteral("07:00"), {}, 72, Day(1), Day(1))), QString());
    EXPECT_EQ(Lines(*THallLineFX::GetTableLine(QStringLiteral("07:00"), confirmed, 71, Day(2), Day(2))), QString());
    // Tonight's dinner is in house: among the default statuses.
    const int dinner = LineOf(QStringLiteral("Holm"));
    EXPECT_EQ(Lines(*THallLineFX::GetTableLine(QStringLiteral("07:00"), {}, 71, Day(0), Day(0))), QString::number(dinner));
    // The statement keeps the first call's day start.
    EXPECT_EQ(THallLineFX::GetTableLine(QStringLiteral("xx"), confirmed, 71, Day(1), Day(1)), THallLineFX::TableLineInstance());
}

TEST_F(THallLineWindowsTest, ADayStartThatIsNoTimeOfDayRaisesBeforeAStatementIsBuilt)
{
    for (const char* text : {"7:00", "07:00' OR '1'='1", "24:00", ""})
        EXPECT_THROW(THallLineFX::GetTableLine(QString::fromLatin1(text), {}, 71, Day(1), Day(1)), EConvertError) << text;
    EXPECT_EQ(Lines(*THallLineFX::GetTableLine(QStringLiteral("07:00"), {TRS::rsConfirmed}, 71, Day(1), Day(1))),
              QString::number(LineOf(QStringLiteral("Natravn"))));
    THallLineFX fx;
    EXPECT_THROW(fx.WhereBetweenDates(QStringLiteral("1:2")), EConvertError);
}

// Stored times are read by hand for speed: every text must read as Qt's parser of the two
// stored forms reads it, and the rest as a typed time or midnight.
TEST(StoredTimesOfDay, ReadAsQtReadsTheStoredFormsAndTypedTimesOtherwise)
{
    auto qtRead = [](const QString& AText) {
        QTime time = QTime::fromString(AText, QStringLiteral("H:mm"));
        if (!time.isValid())
            time = QTime::fromString(AText, QStringLiteral("H:mm:ss"));
        return time.isValid() ? time.msecsSinceStartOfDay() / MSecsPerDay : -1.0;
    };
    for (const char* text : {"0:00", "7:05", "07:05", "23:59", "12:30:15", "9:00:59", "00:00:00"}) {
        const QString time = QString::fromLatin1(text);
        ASSERT_GE(qtRead(time), 0) << text;
        EXPECT_EQ(double(ReservationSQL::TimeOfDay(time)), qtRead(time)) << text;
    }
    struct TCase {
        const char* Text;
        double Expected;
    };
    for (const TCase& c : {TCase{" 08:30 ", 8.5 / 24}, TCase{"1500", 15.0 / 24}, TCase{"25:00", 0},
                           TCase{"12:60", 0}, TCase{"", 0}, TCase{"x:yz", 0},
                           TCase{"12:30:", 0}, TCase{"\u0661\u0662:00", 0}}) {
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_NEAR(double(ReservationSQL::TimeOfDay(text)), c.Expected, OneMillisecond) << c.Text;
    }
}

TEST_F(THallLineWindowsTest, TheSharedHallsSlotTheReservationsLineAndSchemeExceptions)
{
    const int shared = Hall(QStringLiteral("Sal C")), left = Hall(QStringLiteral("Sal B1"));
    QStringList conflicts{QStringLiteral("stale")};
    EXPECT_TRUE(THallLineFX::IsConferenceRoomAvailable(QString::number(shared), QStringLiteral("0"), At(3, "10:30"), At(3, "11:30"), conflicts, 0));
    EXPECT_EQ(conflicts.join(u','), Values(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ConferenceRoomNumber = %1 "
                                                          "AND ArrivalDate = '%2' ORDER BY ReservationConfLineNumber")
                                               .arg(shared)
                                               .arg(Date8(3))));
    // The line being placed leaves itself out; a span wholly past is free, an empty one not.
    EXPECT_TRUE(THallLineFX::IsConferenceRoomAvailable(QString::number(shared), conflicts.first(), At(3, "10:30"), At(3, "11:30"), conflicts, 0));
    EXPECT_EQ(conflicts.size(), 1);
    EXPECT_TRUE(THallLineFX::IsConferenceRoomAvailable(QString::number(left), QStringLiteral("0"), At(3, "12:00"), At(3, "13:00"), conflicts, 0));
    EXPECT_TRUE(conflicts.isEmpty());
    EXPECT_FALSE(THallLineFX::IsConferenceRoomAvailable(QString::number(left), QStringLiteral("0"), At(3, "12:10"), At(3, "13:00"), conflicts, 15));
    EXPECT_EQ(conflicts.size(), 1);
    EXPECT_FALSE(THallLineFX::IsConferenceRoomAvailable(QString::number(left), QStringLiteral("0"), At(3, "12:00"), At(3, "12:00"), conflicts, 0));
    EXPECT_THROW(THallLineFX::IsConferenceRoomAvailable(QStringLiteral("5 OR 1=1"), QStringLiteral("0"), At(3, "10:00"), At(3, "11:00"), conflicts, 0),
                 EConvertError);

    const int parts = Reference(QStringLiteral("Vestergaard"));
    // A line stored as linked to no line (0) still holds the hall against a new line.
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET LinkLineNumber = 0 WHERE ReferenceNumber = %1").arg(parts));
    EXPECT_FALSE(THallLineFX::IsConferenceRoomAvailable(QString::number(left), QStringLiteral("0"), At(3, "11:00"), At(3, "11:30"), conflicts, 0));
    const int inLeft = Count(QStringLiteral("SELECT ReservationConfLineNumber FROM ReservationConferenceLine WHERE ReferenceNumber = %1 "
                                            "AND ConferenceRoomNumber = %2").arg(parts).arg(left));
    EXPECT_EQ(THallLineFX::GetHallLineIDForArr(nullptr, parts, left, At(3, "11:00"), At(3, "13:00")), inLeft);
    EXPECT_EQ(THallLineFX::GetHallLineIDForArr(nullptr, parts, left, At(3, "12:00"), At(3, "13:00")), 0);
    EXPECT_EQ(THallLineFX::GetHallLineIDForArr(nullptr, parts + 1, left, At(3, "11:00"), At(3, "13:00")), 0);

    // Yoga: the second Monday is left out, the last Wednesday moved.
    const int yoga = Reference(QStringLiteral("Yogaskolen"));
    const TDbResultSet exceptions = Query(QStringLiteral("SELECT ArrivalDate FROM ReservationConferenceLine WHERE ReferenceNumber = %1 "
                                                         "AND SchemePattern IN (7, 8) ORDER BY ArrivalDate").arg(yoga));
    ASSERT_EQ(exceptions.RowCount(), 2);
    for (const QList<TDbValue>& row : exceptions.Rows) {
        const TDateTime day = TString::ToDateTime(row.at(0).AsString());
        EXPECT_TRUE(THallLineFX::IsDayInException(yoga, day));
        EXPECT_FALSE(THallLineFX::IsDayInException(yoga, IncDay(day, -1)));
        EXPECT_FALSE(THallLineFX::IsDayInException(yoga + 1, day));
    }
}

TEST_F(THallLineWindowsTest, TwoPlenaryLinesOfDifferentProductsInOneSlotAreRefused)
{
    const TDbResultSet plenum = Query(QStringLiteral("SELECT hl.ConferenceRoomNumber, hl.ProductNumber, hl.ArrivalDate, hl.ArrivalTime, hl.DepartureDate, "
                                                     "hl.DepartureTime FROM ReservationConferenceLine hl JOIN Reservations r ON r.ReferenceNumber = hl.ReferenceNumber "
                                                     "AND r.GuestNumber = 0 WHERE hl.Plenum = 1 AND r.Status <= 5 AND hl.ArrivalDate >= '%1' "
                                                     "ORDER BY hl.ReservationConfLineNumber").arg(Date8(0)));
    ASSERT_GT(plenum.RowCount(), 0);
    const int hall = plenum.Value(0, 0).AsInteger(), product = plenum.Value(0, 1).AsInteger();
    const QString arrival = plenum.Value(0, 2).AsString(), from = plenum.Value(0, 3).AsString();
    const QString departure = plenum.Value(0, 4).AsString(), to = plenum.Value(0, 5).AsString();
    const int other = product + 1000;
    EXPECT_TRUE(THallLineFX::IsHallProductValid(hall, product, arrival, from, departure, to));
    EXPECT_FALSE(THallLineFX::IsHallProductValid(hall, other, arrival, from, departure, to));
    // Another slot, another hall, or a text that is no time leaves the slot alone.
    EXPECT_TRUE(THallLineFX::IsHallProductValid(hall, other, arrival, QStringLiteral("06:00"), departure, to));
    EXPECT_TRUE(THallLineFX::IsHallProductValid(hall + 1000, other, arrival, from, departure, to));
    EXPECT_TRUE(THallLineFX::IsHallProductValid(hall, other, arrival, QStringLiteral("' OR '1'='1"), departure, to));
    // A cancelled reservation holds no slot.
    Execute(QStringLiteral("UPDATE Reservations SET Status = 7 WHERE GuestNumber = 0 AND ReferenceNumber IN (SELECT ReferenceNumber FROM "
                           "ReservationConferenceLine WHERE Plenum = 1 AND ConferenceRoomNumber = %1 AND ArrivalDate = '%2')")
                .arg(hall)
                .arg(arrival));
    EXPECT_TRUE(THallLineFX::IsHallProductValid(hall, other, arrival, from, departure, to));
}

TEST_F(THallLineWindowsTest, TheDayPriceFollowsTheLinesOwnPriceOrTheProductsAsItsKindSays)
{
    const int office = LineOf(QStringLiteral("Fredsted")), meeting = LineOf(QStringLiteral("Lindgaard"));
    const int parts = LineOf(QStringLiteral("Vestergaard"));
    ASSERT_GT(office, 0);
    // Day prices of the products on room type 0, as hall products are priced, the busy day only.
    constexpr int hallType = 0;
    for (const int line : {office, parts}) {
        const int product = Count(QStringLiteral("SELECT ProductNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(line));
        QList<std::pair<QString, TDbValue>> row{{QStringLiteral("ProductNumber"), product},
                                                {QStringLiteral("RoomtypeNumber"), hallType},
                                                {QStringLiteral("DateStamp"), Date8(3)}};
        for (int n = 1; n <= 9; ++n)
            row << std::pair<QString, TDbValue>{QStringLiteral("AdultPrice%1").arg(n), 100.0 * n};
        for (int n = 1; n <= 3; ++n)
            row << std::pair<QString, TDbValue>{QStringLiteral("Children1Price%1").arg(n), 10.0 * n};
        Execute(QStringLiteral("DELETE FROM ProductPrice WHERE ProductNumber = %1 AND RoomtypeNumber = %2 AND DateStamp = '%3'")
                    .arg(product)
                    .arg(hallType)
                    .arg(Date8(3)));
        Insert(QStringLiteral("ProductPrice"), row);
    }
    const TPersonTypeSet adults{TPersonType::ptAdult}, children{TPersonType::ptChild1},
        everyone{TPersonType::ptAdult, TPersonType::ptChild1, TPersonType::ptChild2};
    const struct {
        const char* Case;
        int Line, Days, Rooms;
        TPersonTypeSet Kinds;
        double Price;
    } cases[] = {
        // The day office (fixed price, 6 adults): its day price once, whatever the persons.
        {"fixed-price product, adults", office, 3, 1, adults, 600},
        {"fixed-price product, two rooms", office, 3, 2, adults, 1200},
        {"fixed-price product, no chosen kind on the line", office, 3, 1, children, 0},
        {"fixed-price product, outside the line's dates", office, 4, 1, adults, 0},
        // The meeting's price of 300 set by hand (4 adults, 2 children): per person.
        {"price of the line, adults", meeting, 3, 1, adults, 300 * 4},
        {"price of the line, everyone, two rooms", meeting, 3, 2, everyone, 600 * 6},
        {"price of the line, outside its dates", meeting, 9, 1, children, 300 * 2},
        // The combined hall's meeting (10 adults): the product's day price.
        {"day price, adults (the grid ends at nine)", parts, 3, 1, adults, 900},
        {"day price, children only", parts, 3, 1, children, 0},
        {"day price, outside the line's dates", parts, 2, 1, adults, 0},
    };
    for (const auto& c : cases) {
        int product = -1;
        EXPECT_DOUBLE_EQ(THallLineFX::GetProductDayPriceFromReservation(c.Line, Day(c.Days), c.Rooms, c.Kinds, product).ToDouble(), c.Price)
            << c.Case;
        EXPECT_EQ(product, Count(QStringLiteral("SELECT ProductNumber FROM ReservationConferenceLine WHERE ReservationConfLineNumber = %1").arg(c.Line)))
            << c.Case;
    }
    int product = -1;
    EXPECT_EQ(THallLineFX::GetProductDayPriceFromReservation(987654, Day(3), 1, adults, product).ToDouble(), 0.0);
    EXPECT_EQ(product, -1);
}

// Every demo hall line of the week before the system date, of the day and of the week after
// it that its product prices (no price of its own, no product of fixed price) costs on each
// of its days what its product's grid gives for its persons and rooms on room type 0, as hall
// products are priced.
TEST_F(THallLineWindowsTest, EveryDemoHallLinesDayPriceIsItsProductsDayPrice)
{
    const TPersonTypeSet everyone{TPersonType::ptAdult, TPersonType::ptChild1, TPersonType::ptChild2};
    const auto column = [](const char* ACategory, int ACount) { return QStringLiteral("ISNULL(%1Price%2, 0)").arg(QLatin1String(ACategory)).arg(std::min(ACount, 9)); };
    const struct {
        const char* Case;
        int From, To;
    } periods[] = {{"the week before", -7, -1}, {"today", 0, 0}, {"the week after", 1, 7}};
    for (const auto& period : periods) {
        SCOPED_TRACE(period.Case);
        const TDbResultSet lines = Query(
            QStringLiteral("SELECT l.ReservationConfLineNumber, l.ProductNumber, l.ArrivalDate, l.DepartureDate, ISNULL(l.Adults, 0), "
                           "ISNULL(l.Children1, 0), ISNULL(l.Children2, 0), ISNULL(l.NumberOfRooms, 1) FROM ReservationConferenceLine l "
                           "JOIN Products p ON p.ProductNumber = l.ProductNumber WHERE ISNULL(l.PriceOverWritten, 0) = 0 "
                           "AND ISNULL(p.FixedPrice, 0) = 0 AND l.ArrivalDate <= :To AND l.DepartureDate >= :From"),
            {{QStringLiteral("From"), Date8(period.From)}, {QStringLiteral("To"), Date8(period.To)}});
        ASSERT_GT(lines.RowCount(), 0);
        int priced = 0;
        for (int i = 0; i < lines.RowCount(); ++i) {
            const int line = lines.Value(i, 0).AsInteger(), rooms = lines.Value(i, 7).AsInteger();
            const QDate arrival = QDate::fromString(lines.Value(i, 2).AsString(), QStringLiteral("yyyyMMdd"));
            const QDate departure = QDate::fromString(lines.Value(i, 3).AsString(), QStringLiteral("yyyyMMdd"));
            for (QDate d = arrival; d <= departure; d = d.addDays(1)) {
                QStringList prices;
                for (const auto& [category, count] : {std::pair{"Adult", lines.Value(i, 4).AsInteger()},
                                                      std::pair{"Children1", lines.Value(i, 5).AsInteger()},
                                                      std::pair{"Children2", lines.Value(i, 6).AsInteger()}})
                    if (count > 0)
                        prices << column(category, count);
                Currency grid;
                if (!prices.isEmpty()) {
                    const TDbValue v = Query(QStringLiteral("SELECT %1 FROM ProductPrice WHERE ProductNumber = :P AND RoomTypeNumber = 0 AND "
                                                            "DateStamp = :D")
                                                 .arg(prices.join(QStringLiteral(" + "))),
                                             {{QStringLiteral("P"), lines.Value(i, 1)}, {QStringLiteral("D"), d.toString(QStringLiteral("yyyyMMdd"))}})
                                           .Value(0, 0);
                    grid = v.IsNull() ? Currency() : v.AsCurrency() * rooms;
                }
                // A line over several days is priced as its nights: its last day adds nothing.
                if (d == departure && departure > arrival)
                    grid = Currency();
                int product = 0;
                EXPECT_EQ(THallLineFX::GetProductDayPriceFromReservation(line, DateTimeFromQDate(d), rooms, everyone, product), grid)
                    << "line " << line << " on " << d.toString(Qt::ISODate).toStdString();
                priced += grid > Currency() ? 1 : 0;
            }
        }
        EXPECT_GT(priced, 0);
    }
}

}   // namespace
