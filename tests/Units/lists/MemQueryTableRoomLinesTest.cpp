// The room list as a report window runs it (DoIt) on the small demo hotel: the lines of the
// arrival, in-house and departure lists against plain selects of the same data, the amounts
// (VAT factor, thousands, day prices, balances, reservation totals), the cancellation log,
// and that computing totals changes no table.
#include "tests/Units/lists/RoomListTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/DataComponents.h"
#include "Units/dataclasses/ArrangementLineFX.h"
#include "Units/economy/FolioFX.h"
#include "Units/followups/FollowupRoutines.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/settings/HotelSetupTX.h"

#include <map>

namespace {

class TRoomListTest : public TRoomListTestBase {
protected:

    // A list over AFrom..ATo (yyyymmdd) with every status and type.
    static std::unique_ptr<TMemQueryTable> NewList(TQueryType AType, const QString& AFrom, const QString& ATo)
    {
        auto list = std::make_unique<TMemQueryTable>();
        list->Criteria.QueryType = AType;
        list->Criteria.FromDate = DateTimeFromQDate(QDate::fromString(AFrom, QStringLiteral("yyyyMMdd")));
        list->Criteria.ToDate = DateTimeFromQDate(QDate::fromString(ATo, QStringLiteral("yyyyMMdd")));
        list->Criteria.IncludeConfirmed = list->Criteria.IncludeProvisional = list->Criteria.IncludeGuaranteed = list->Criteria.IncludeWaitinglist =
            list->Criteria.IncludeTentativ = list->Criteria.IncludeInHouse = list->Criteria.IncludeOutOfHouse = true;
        list->Criteria.IncludeSingle = list->Criteria.IncludeGroups = list->Criteria.IncludeWalkin = list->Criteria.IncludeConference = list->Criteria.IncludeMeetings =
            list->Criteria.IncludeDayroom = list->Criteria.IncludeOther1 = list->Criteria.IncludeOther2 = true;
        return list;
    }
    static QString Day8(const QString& ADay, int AAdd)
    {
        return QDate::fromString(ADay, QStringLiteral("yyyyMMdd")).addDays(AAdd).toString(QStringLiteral("yyyyMMdd"));
    }
    // "column:column:..." of every line, sorted.
    static QString Lines(TMemQueryTable& AList, const QStringList& AColumns)
    {
        QStringList lines;
        for (AList.First(); !AList.Eof(); AList.Next()) {
            QStringList cells;
            for (const QString& column : AColumns)
                cells << AList.FieldByName(column)->AsString();
            lines << cells.join(QLatin1Char(':'));
        }
        lines.sort();
        return lines.join(QLatin1Char(','));
    }
    // The room counts' values of a line, "room:number:sort:type:line:rooms:arrival:departure".
    static QString CountLine(const TRoomCountLine& ALine)
    {
        return QStringList{QString::number(ALine.RoomId), ALine.Number, QString::number(ALine.Sort), ALine.RoomType,
                           QString::number(ALine.LineNumber), QString::number(ALine.Rooms),
                           QString::number(ALine.Arrival.Value(), 'g', 17), QString::number(ALine.Departure.Value(), 'g', 17)}
            .join(QLatin1Char(':'));
    }
    // Those values of every line the list keeps whose rooms count (1 or more), in its order.
    static QStringList CountLines(TMemQueryTable& AList)
    {
        QStringList lines;
        for (AList.First(); !AList.Eof(); AList.Next()) {
            if (AList.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger() < 1)
                continue;
            TRoomCountLine l;
            l.RoomId = AList.FieldByName(QStringLiteral("RoomNumberId"))->AsInteger();
            l.Number = AList.FieldByName(QStringLiteral("RoomNumber"))->AsString();
            l.Sort = AList.FieldByName(QStringLiteral("RoomNumberSort"))->AsInteger();
            l.RoomType = AList.FieldByName(QStringLiteral("RoomType"))->AsString();
            l.LineNumber = AList.FieldByName(QStringLiteral("LineNumber"))->AsInteger();
            l.Rooms = AList.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger();
            l.Arrival = AList.FieldByName(QStringLiteral("ArrivalDateTime"))->AsDateTime();
            l.Departure = AList.FieldByName(QStringLiteral("DepartureDateTime"))->AsDateTime();
            lines << CountLine(l);
        }
        return lines;
    }
    // The FROM and WHERE of a plain select of the reservation rows r and their room lines rl
    // (links x) in house over AFrom..ATo (yyyymmdd), by nights, statuses 0 to 6, with the
    // guest's address, and AReferences on r.
    static QString InHouseRows(const QString& AFrom, const QString& ATo, const QString& AReferences)
    {
        return QStringLiteral(
                   "FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                   "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber WHERE r.Status < 7 AND %3 "
                   "AND r.DepartureDate > r.ArrivalDate AND EXISTS (SELECT 1 FROM ReservationAddressXTab ax JOIN ReservationAddress a "
                   "ON a.AddressNumber = ax.AddressNumber AND a.AddressType = 1 WHERE ax.ReferenceNumber = r.ReferenceNumber "
                   "AND ax.GuestNumber = r.GuestNumber) AND ((r.GuestNumber = 0 AND rl.DepartureDate > '%1' AND rl.ArrivalDate <= '%2' "
                   "AND rl.DepartureDate <> rl.ArrivalDate) OR (r.GuestNumber > 0 AND r.DepartureDate > '%1' AND r.ArrivalDate <= '%2'))")
            .arg(AFrom, ATo, AReferences);
    }
    static int Sum(TMemQueryTable& AList, const QString& AColumn)
    {
        int sum = 0;
        for (AList.First(); !AList.Eof(); AList.Next())
            sum += AList.FieldByName(AColumn)->AsInteger();
        return sum;
    }
    // Rows as "a:b:..." sorted, by a plain select.
    QString SortedRows(const QString& ASQL) const
    {
        QStringList rows = CommittedRows(ASQL).split(QLatin1Char(','), Qt::SkipEmptyParts);
        rows.sort();
        return rows.join(QLatin1Char(','));
    }
    // "FROM ... WHERE ..." of the rows of a booked status arriving on ADay (a booking row by
    // its room line), as the arrival list takes them; AExtra adds conditions.
    static QString ArrivingRows(const QString& ADay, const QString& AExtra = QString())
    {
        return QStringLiteral("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
                              "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                              "WHERE r.Status < 7 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
                              "AND ((r.GuestNumber = 0 AND rl.ArrivalDate = '%1'%2) OR (r.GuestNumber > 0 AND r.ArrivalDate = '%1'%3))")
            .arg(ADay, AExtra.isEmpty() ? QString() : QStringLiteral(" AND ") + AExtra.arg(QStringLiteral("rl")),
                 AExtra.isEmpty() ? QString() : QStringLiteral(" AND ") + AExtra.arg(QStringLiteral("r")));
    }
    // Reference and line number of the first booking row arriving on ADay with its line.
    QStringList FirstBookingLine(const QString& ADay) const
    {
        return CommittedRows(QStringLiteral("SELECT TOP 1 x.ReferenceNumber, x.LineNumber FROM ReservationRoomLineXTab x "
                                            "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber JOIN Reservations r "
                                            "ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 WHERE x.GuestNumber = 0 "
                                            "AND rl.ArrivalDate = '%1' AND r.Status < 7 ORDER BY x.LineNumber")
                                 .arg(ADay))
            .split(QLatin1Char(':'));
    }
    // The demo's arrival day with the most room lines.
    QString BusiestArrivalDay() const
    {
        return CommittedRows(QStringLiteral("SELECT TOP 1 ArrivalDate FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                            "ON x.LineNumber = rl.LineNumber AND x.ReferenceNumber > 0 GROUP BY ArrivalDate "
                                            "ORDER BY COUNT(*) DESC, ArrivalDate"));
    }
};

TEST_F(TRoomListTest, NoStatusGivesAnEmptyListAndBlankCardsStillCountAsData)
{
    const QString day = BusiestArrivalDay();
    TMemQueryTable none;
    none.Criteria.QueryType = TQueryType::qtArrivalDate;
    none.Criteria.FromDate = none.Criteria.ToDate = DateTimeFromQDate(QDate::fromString(day, QStringLiteral("yyyyMMdd")));
    none.DoIt();
    EXPECT_TRUE(none.Active());
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_FALSE(none.AnyData());

    auto cards = NewList(TQueryType::qtArrivalDate, day, day);
    cards->RoomCriteria.NumberOfBlankRegistrationCards = 2;
    cards->GoActive(false);
    EXPECT_FALSE(cards->Active());
    cards->GoActive(true);
    EXPECT_EQ(cards->RecordCount(), 0);
    EXPECT_TRUE(cards->AnyData());
}

// A window closes its list before it sets new criteria; the next run fills it again.
TEST_F(TRoomListTest, AClosedListRunsAgainWithTheSameLines)
{
    const QString day = BusiestArrivalDay();
    const QStringList columns{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber")};
    for (TQueryType type : {TQueryType::qtArrivalDate, TQueryType::qtNameList}) {
        auto list = NewList(type, day, day);
        list->DoIt();
        ASSERT_TRUE(list->AnyData());
        const QString first = Lines(*list, columns);
        list->Close();
        list->DoIt();
        EXPECT_TRUE(list->Active());
        EXPECT_EQ(Lines(*list, columns), first);
    }
}

TEST_F(TRoomListTest, ArrivalsOfADayAreTheRowsArrivingWithEachRoomLinesRoomsOnce)
{
    const QString day = BusiestArrivalDay();
    // A named guest shares the room line of a booking arriving that day.
    const QStringList shared = CommittedRows(QStringLiteral("SELECT TOP 1 x.LineNumber, x.ReferenceNumber FROM ReservationRoomLineXTab x "
                                                            "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                                                            "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                                                            "WHERE x.GuestNumber = 0 AND rl.ArrivalDate = '%1' AND r.Status < 7 "
                                                            "AND NOT EXISTS (SELECT 1 FROM Reservations g WHERE g.ReferenceNumber = r.ReferenceNumber "
                                                            "AND g.GuestNumber > 0) ORDER BY x.LineNumber")
                                                 .arg(day))
                                   .split(QLatin1Char(':'));
    ASSERT_EQ(shared.size(), 2);
    const int reference = shared.at(1).toInt();
    AddGuest(reference, 1, TReservationStatus::rsConfirmed, day, Day8(day, 2));
    Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (%1, %2, 1)")
                .arg(shared.at(0))
                .arg(reference));
    Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, AddressType, LastName, FirstName) VALUES (9000001, 1, 'Second', 'Guest')"));
    Execute(QStringLiteral("INSERT INTO ReservationAddressXTab (AddressNumber, ReferenceNumber, GuestNumber, AddressTypeNumber) "
                           "VALUES (9000001, %1, 1, 1)")
                .arg(reference));

    auto list = NewList(TQueryType::qtArrivalDate, day, day);
    list->DoIt();
    ASSERT_TRUE(list->AnyData());
    // Every row of a booked status arriving that day (a booking row by its room line).
    const QString expected = SortedRows(QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber, x.LineNumber ") + ArrivingRows(day));
    EXPECT_EQ(Lines(*list, {QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("LineNumber")}), expected);
    // The shared line's rooms are counted on one of its two lines.
    EXPECT_EQ(Sum(*list, QStringLiteral("NumberOfRooms")),
              Count(QStringLiteral("SELECT SUM(NumberOfRooms) FROM ReservationRoomLine WHERE LineNumber IN (SELECT x.LineNumber %1)")
                        .arg(ArrivingRows(day))));
    ASSERT_TRUE(list->Locate(QStringLiteral("ReferenceNumber;GuestNumber"), {reference, 1}));
    EXPECT_EQ(list->FieldByName(QStringLiteral("FullName"))->AsString(), QStringLiteral("Second, Guest"));
    EXPECT_EQ(list->FieldByName(QStringLiteral("TagNumber"))->AsInteger(), 2);
    EXPECT_TRUE(list->FieldByName(QStringLiteral("NameList"))->AsBoolean());
}

// A booking without times, stored empty or Null, arrives and departs at midnight of its own
// dates, not on the day before.
TEST_F(TRoomListTest, ABookingWithoutTimesArrivesAndDepartsOnItsOwnDates)
{
    const QString day = BusiestArrivalDay();
    const QStringList booking = FirstBookingLine(day);
    ASSERT_EQ(booking.size(), 2);
    const QString departure = CommittedRows(QStringLiteral("SELECT DepartureDate FROM ReservationRoomLine WHERE LineNumber = %1").arg(booking.at(1)));
    for (const char* cleared : {"''", "NULL"}) {
        SCOPED_TRACE(cleared);
        // The booking row shows its own time where its line has none: neither has one.
        Execute(QStringLiteral("UPDATE ReservationRoomLine SET ArrivalTime = %1, DepartureTime = %1 WHERE LineNumber = %2")
                    .arg(QLatin1String(cleared), booking.at(1)));
        Execute(QStringLiteral("UPDATE Reservations SET ArrivalTime = %1, DepartureTime = %1 WHERE ReferenceNumber = %2 AND GuestNumber = 0")
                    .arg(QLatin1String(cleared), booking.at(0)));
        auto list = NewList(TQueryType::qtArrivalDate, day, day);
        list->DoIt();
        ASSERT_TRUE(list->Locate(QStringLiteral("ReferenceNumber;GuestNumber;LineNumber"), {booking.at(0).toInt(), 0, booking.at(1).toInt()}));
        const auto moment = [&list](const char* AColumn) {
            return FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), list->FieldByName(QLatin1String(AColumn))->AsDateTime());
        };
        EXPECT_EQ(moment("ArrivalDateTime"), day + QStringLiteral(" 00:00"));
        EXPECT_EQ(moment("DepartureDateTime"), departure + QStringLiteral(" 00:00"));
        // Midnight is before any latest arrival and after no earliest one.
        list->Criteria.SetArrivalTime(QStringLiteral("18:00"));
        list->DoIt();
        EXPECT_TRUE(list->Locate(QStringLiteral("ReferenceNumber;GuestNumber;LineNumber"), {booking.at(0).toInt(), 0, booking.at(1).toInt()}));
        list->Criteria.SetArrivalTimeAfter(QStringLiteral("06:00"));
        list->DoIt();
        EXPECT_FALSE(list->Locate(QStringLiteral("ReferenceNumber;GuestNumber;LineNumber"), {booking.at(0).toInt(), 0, booking.at(1).toInt()}));
    }
}

TEST_F(TRoomListTest, InHouseByDayGivesALinePerNightAndTheDepartureDayWhenAsked)
{
    // A two-night stay of one room; the list runs from its arrival over three days.
    const QStringList stay = CommittedRows(QStringLiteral("SELECT TOP 1 r.ReferenceNumber, rl.ArrivalDate, rl.LineNumber FROM Reservations r "
                                                          "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = 0 "
                                                          "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber WHERE r.GuestNumber = 0 "
                                                          "AND r.Status < 7 AND r.ReferenceNumber > 0 AND rl.NumberOfRooms = 1 AND "
                                                          "(SELECT COUNT(*) FROM ReservationRoomLineXTab a WHERE a.ReferenceNumber = r.ReferenceNumber) = 1 "
                                                          "AND CAST(rl.DepartureDate AS INT) - CAST(rl.ArrivalDate AS INT) = 2 "
                                                          "AND SUBSTRING(rl.ArrivalDate, 7, 2) < '27' ORDER BY r.ReferenceNumber"))
                                 .split(QLatin1Char(':'));
    ASSERT_EQ(stay.size(), 3);
    const QString arrival = stay.at(1);
    for (const bool departures : {false, true}) {
        SCOPED_TRACE(departures);
        auto list = NewList(TQueryType::qtInHouse, arrival, Day8(arrival, 2));
        list->Criteria.PagePerDay = true;
        list->RoomCriteria.IncludeDepartureOnInhouse = departures;
        list->Criteria.ReferenceNumberStr = stay.at(0);
        list->Criteria.NameList = true;
        list->RoomCriteria.ShowPrices = true;
        list->DoIt();
        QStringList days{arrival, Day8(arrival, 1)};
        if (departures)
            days << Day8(arrival, 2);
        EXPECT_EQ(Lines(*list, {QStringLiteral("DateStamp")}), days.join(QLatin1Char(',')));
        // One room each night; the price of each day is that day's from the product's prices.
        EXPECT_EQ(Sum(*list, QStringLiteral("NumberOfRooms")), days.size());
        for (list->First(); !list->Eof(); list->Next()) {
            const QString date = list->FieldByName(QStringLiteral("DateStamp"))->AsString();
            const TDbResultSet price = Query(QStringLiteral(
                "SELECT pp.AdultPrice%1 FROM ProductPrice pp JOIN ReservationRoomLine rl ON rl.ProductNumber = pp.ProductNumber "
                "AND rl.BookedTypeNumber = pp.RoomtypeNumber WHERE rl.LineNumber = %2 AND pp.DateStamp = '%3'")
                                                 .arg(list->FieldByName(QStringLiteral("Adults"))->AsInteger())
                                                 .arg(stay.at(2), date));
            ASSERT_EQ(price.RowCount(), 1) << date.toStdString();
            EXPECT_EQ(list->FieldByName(QStringLiteral("Price"))->AsCurrency(), price.Value(0, 0).AsCurrency()) << date.toStdString();
        }
    }
}

// The room counts' list (StaysOnly) gives the lines of the full in-house list with the same
// keys, room, room type, rooms and stay, for a past, the current and a coming fortnight, by stay
// and by day, with and without day rooms; by stay its lines are the period's rows and room
// lines in house and its rooms each room line's once, as a plain select counts them.
TEST_F(TRoomListTest, TheRoomCountsListGivesTheFullListsLinesRoomsAndStays)
{
    const QStringList columns{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"), QStringLiteral("LineNumber"),
                              QStringLiteral("DateStamp"),       QStringLiteral("NumberOfRooms"), QStringLiteral("RoomNumberId"),
                              QStringLiteral("RoomNumber"),      QStringLiteral("RoomNumberSort"), QStringLiteral("RoomType"),
                              QStringLiteral("ArrivalDateTime"), QStringLiteral("DepartureDateTime")};
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    for (const int start : {-24, -7, 10}) {
        const QString from = today.addDays(start).toString(QStringLiteral("yyyyMMdd"));
        const QString to = today.addDays(start + 13).toString(QStringLiteral("yyyyMMdd"));
        for (const bool perDay : {false, true})
            for (const bool dayRooms : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 by day %2 day rooms %3").arg(from).arg(perDay).arg(dayRooms).toStdString());
                QString lines[2];
                int rooms = 0;
                for (const bool staysOnly : {false, true}) {
                    auto list = NewList(TQueryType::qtInHouse, from, to);
                    list->Criteria.PagePerDay = perDay;
                    list->RoomCriteria.IncludeDayReservations = dayRooms;
                    list->RoomCriteria.StaysOnly = staysOnly;
                    list->DoIt();
                    lines[staysOnly] = Lines(*list, columns);
                    rooms = Sum(*list, QStringLiteral("NumberOfRooms"));
                }
                ASSERT_FALSE(lines[0].isEmpty());
                EXPECT_EQ(lines[1], lines[0]);
                if (perDay || dayRooms)
                    continue;
                const QString inHouse = InHouseRows(from, to, QStringLiteral("r.ReferenceNumber > 0"));
                EXPECT_EQ(lines[1].split(QLatin1Char(',')).size(),
                          CommittedRows(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT r.ReferenceNumber, r.GuestNumber, x.LineNumber ") + inHouse
                                        + QStringLiteral(") d"))
                              .toInt());
                EXPECT_EQ(rooms, CommittedRows(QStringLiteral("SELECT SUM(NumberOfRooms) FROM ReservationRoomLine WHERE LineNumber IN (SELECT x.LineNumber ")
                                               + inHouse + QLatin1Char(')'))
                                     .toInt());
            }
    }
}

// The guests' facts list (GuestFactsOnly) gives the full arrival, in-house and departure
// lists' lines, in their order, with the same values in every column of its facts (those the
// credit rows, the arrivals, in-house and departures report and the departures by room read),
// for a past, the current and a coming fortnight, by stay and by day, with and without the
// notes, the group separator (by which a named guest's name is marked) and the parent rooms,
// with the day's prices by product (and the departures' balances) or not.
TEST_F(TRoomListTest, TheGuestFactsListGivesTheFullListsLinesAndFacts)
{
    const QStringList columns{QStringLiteral("DateStamp"),     QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"),
                              QStringLiteral("LineNumber"),    QStringLiteral("RoomNumber"),      QStringLiteral("RoomNumberSort"),
                              QStringLiteral("RoomType"),      QStringLiteral("NameToPrint"),     QStringLiteral("SortNameToPrint"),
                              QStringLiteral("Company"),       QStringLiteral("CountryCode"),     QStringLiteral("NumberOfRooms"),
                              QStringLiteral("Pax"),           QStringLiteral("Product"),         QStringLiteral("ReceptionNote"),
                              QStringLiteral("ArrangementNote"), QStringLiteral("SalesNote"),     QStringLiteral("ArrivalDate"),
                              QStringLiteral("CreditMax"),     QStringLiteral("BookingStatus"),   QStringLiteral("MethodOfPaymentText"),
                              QStringLiteral("ArrivalTime"),   QStringLiteral("DepartureDate"),   QStringLiteral("DepartureTime"),
                              QStringLiteral("Adults"),        QStringLiteral("Children1"),       QStringLiteral("Children2"),
                              QStringLiteral("Price"),         QStringLiteral("TotalPrice"),      QStringLiteral("PriceOverwritten"),
                              QStringLiteral("MarketSegment"), QStringLiteral("FullName"),       QStringLiteral("Days"),
                              QStringLiteral("NameList"),      QStringLiteral("ArrName"),         QStringLiteral("UnikArrName"),
                              QStringLiteral("TagNumber"),     QStringLiteral("MasterRoomNumber"), QStringLiteral("SubRoomNumber"),
                              QStringLiteral("ParentRoomTypeNumber"), QStringLiteral("Saldo")};
    const TQueryType types[] = {TQueryType::qtArrivalDate, TQueryType::qtInHouse, TQueryType::qtDepartureDate};
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    for (const TQueryType type : types)
    for (const int start : {-24, -7, 10}) {
        const QString from = today.addDays(start).toString(QStringLiteral("yyyyMMdd"));
        const QString to = today.addDays(start + 13).toString(QStringLiteral("yyyyMMdd"));
        for (const bool perDay : {false, true})
            for (const bool notesAndSeparator : {false, true}) {
                SCOPED_TRACE(QStringLiteral("type %1 from %2 by day %3 notes and separator %4")
                                 .arg(int(type)).arg(from).arg(perDay).arg(notesAndSeparator).toStdString());
                QStringList lines[2];
                for (const bool factsOnly : {false, true}) {
                    auto list = NewList(type, from, to);
                    list->Criteria.PagePerDay = perDay;
                    list->Criteria.IncludeNotes = notesAndSeparator;
                    list->RoomCriteria.IncludeGroupSeperator = notesAndSeparator;
                    list->RoomCriteria.EnableSubRooms = notesAndSeparator;
                    list->RoomCriteria.ShowPrices = true;
                    // The day's prices from the products by day, or the rows' own.
                    list->RoomCriteria.CalcProductPrice = !notesAndSeparator;
                    list->RoomCriteria.GuestFactsOnly = factsOnly;
                    list->DoIt();
                    for (list->First(); !list->Eof(); list->Next()) {
                        QStringList cells;
                        for (const QString& column : columns)
                            cells << list->FieldByName(column)->AsString();
                        lines[factsOnly] << cells.join(QLatin1Char(':'));
                    }
                }
                ASSERT_FALSE(lines[0].isEmpty());
                EXPECT_EQ(lines[1], lines[0]);
            }
    }
}

// The room counts' list holds only the columns its lines fill (the full list keeps all of
// its own), and its lines are the full list's on them, for a past, the current and a coming
// month, in the hard cases: a line of several rooms, the owned rooms of two hotels that share
// a number (chosen by that number), and the rooms out of order with and without them asked
// for, and a booking of two room types. By stay, its lines are a plain select's rows and room
// lines in house and its rooms each room line's once; the lines it hands on instead of keeping
// them (DoItCountLines) are those it keeps, in their order, and those of a room only where
// only those are asked for.
TEST_F(TRoomListTest, TheRoomCountsListHoldsItsOwnColumnsAndTheFullListsLinesInTheHardCases)
{
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    const QString day = today.toString(QStringLiteral("yyyyMMdd"));
    // An owned room in house today, and a second hotel's owned room of the same number, into
    // which another booking in house today moves with that hotel.
    const QStringList first = CommittedRows(QStringLiteral("SELECT TOP 1 rl.RoomNumber, ro.Number FROM ReservationRoomLine rl JOIN Rooms ro ON "
                                                           "ro.RoomNumber = rl.RoomNumber JOIN ReservationRoomLineXTab x ON x.LineNumber = "
                                                           "rl.LineNumber AND x.ReferenceNumber > 0 WHERE rl.ArrivalDate <= '%1' AND "
                                                           "rl.DepartureDate > '%1' ORDER BY rl.RoomNumber")
                                                  .arg(day))
                                    .split(QLatin1Char(':'));
    ASSERT_EQ(first.size(), 2);
    const QString moved = CommittedRows(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM ReservationRoomLineXTab x JOIN ReservationRoomLine rl "
                                                       "ON rl.LineNumber = x.LineNumber WHERE x.ReferenceNumber > 0 AND rl.RoomNumber > 0 "
                                                       "AND rl.RoomNumber <> %1 AND rl.ArrivalDate <= '%2' AND rl.DepartureDate > '%2'")
                                            .arg(first.at(0), day));
    ASSERT_NE(moved, QStringLiteral("null"));
    const int secondHotel = Hotel + 1;
    const int twinKey = Count(QStringLiteral("SELECT MAX(RoomNumber) + 1 FROM Rooms"));
    AddRoom(twinKey, first.at(1).toInt(), secondHotel);
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = 1 WHERE RoomNumber IN (%1, %2)").arg(first.at(0)).arg(twinKey));
    Execute(QStringLiteral("UPDATE ReservationMain SET HotelNumber = %1 WHERE ReferenceNumber = %2").arg(secondHotel).arg(moved));
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET RoomNumber = %1 WHERE RoomNumber > 0 AND LineNumber IN (SELECT LineNumber FROM "
                           "ReservationRoomLineXTab WHERE ReferenceNumber = %2)")
                .arg(twinKey)
                .arg(moved));
    const QStringList twin{first.at(0), QString::number(twinKey), first.at(1)};
    const QString hotels = QStringLiteral("%1,%2").arg(Hotel).arg(secondHotel);
    // A room line of three rooms, allocated, in house today.
    const QString several = CommittedRows(QStringLiteral("SELECT MIN(rl.LineNumber) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x ON "
                                                         "x.LineNumber = rl.LineNumber AND x.ReferenceNumber > 0 WHERE rl.RoomNumber > 0 "
                                                         "AND rl.ArrivalDate <= '%1' AND rl.DepartureDate > '%1'")
                                              .arg(day));
    ASSERT_NE(several, QStringLiteral("null"));
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET NumberOfRooms = 3 WHERE LineNumber = %1").arg(several));
    // A booking in house today with two allocated room lines, the second moved into a room of
    // another type than the first's.
    const QStringList mixed = CommittedRows(QStringLiteral("SELECT TOP 1 MIN(x.LineNumber), MAX(x.LineNumber) FROM ReservationRoomLineXTab x JOIN "
                                                           "ReservationRoomLine rl ON rl.LineNumber = x.LineNumber WHERE x.ReferenceNumber > 0 "
                                                           "AND x.ReferenceNumber <> %2 AND rl.RoomNumber > 0 AND rl.ArrivalDate <= '%1' AND "
                                                           "rl.DepartureDate > '%1' GROUP BY x.ReferenceNumber HAVING COUNT(DISTINCT x.LineNumber) >= 2 "
                                                           "ORDER BY x.ReferenceNumber")
                                                  .arg(day, moved))
                                    .split(QLatin1Char(':'));
    ASSERT_EQ(mixed.size(), 2);
    const QString otherType = CommittedRows(QStringLiteral("SELECT MIN(ro.RoomNumber) FROM Rooms ro WHERE ro.HotelNumber = %1 AND ro.RoomTypeNumber <> "
                                                           "(SELECT r1.RoomTypeNumber FROM Rooms r1 JOIN ReservationRoomLine l ON l.RoomNumber = "
                                                           "r1.RoomNumber WHERE l.LineNumber = %2)")
                                              .arg(Hotel)
                                              .arg(mixed.at(0)));
    ASSERT_NE(otherType, QStringLiteral("null"));
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET RoomNumber = %1 WHERE LineNumber = %2").arg(otherType, mixed.at(1)));

    const QStringList columns{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber"),    QStringLiteral("LineNumber"),
                              QStringLiteral("DateStamp"),       QStringLiteral("NumberOfRooms"),  QStringLiteral("RoomNumberId"),
                              QStringLiteral("RoomNumber"),      QStringLiteral("RoomNumberSort"), QStringLiteral("RoomType"),
                              QStringLiteral("ArrivalDateTime"), QStringLiteral("DepartureDateTime")};
    const struct {
        const char* Name;
        bool OutOfOrder;
        QString Rooms, Hotels;
    } cases[] = {{"every room", false, QString(), QString()},
                 {"out of order too", true, QString(), QString()},
                 {"the shared number in both hotels", false, twin.at(2), hotels}};
    // The lines without a room that the lists of the lines of a room leave out.
    qsizetype roomsWithout = 0;
    for (const int start : {-35, -10, 20}) {
        const QString from = today.addDays(start).toString(QStringLiteral("yyyyMMdd"));
        const QString to = today.addDays(start + 30).toString(QStringLiteral("yyyyMMdd"));
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(from, QLatin1String(c.Name)).toStdString());
            QString lines[2];
            int rooms[2] = {0, 0};
            for (const bool staysOnly : {false, true}) {
                auto list = NewList(TQueryType::qtInHouse, from, to);
                list->RoomCriteria.IncludeOutOfOrder = c.OutOfOrder;
                list->Criteria.SpecifyRoomNumbers = c.Rooms;
                list->Criteria.HotelNumbers = c.Hotels;
                list->RoomCriteria.StaysOnly = staysOnly;
                list->DoIt();
                QStringList names;
                for (int i = 0; i < list->FieldCount(); ++i)
                    names << list->Fields(i)->FieldName();
                names.sort();
                QStringList wanted = columns;
                wanted.sort();
                if (staysOnly)
                    EXPECT_EQ(names, wanted);
                else
                    EXPECT_GT(names.size(), 100);
                lines[staysOnly] = Lines(*list, columns);
                rooms[staysOnly] = Sum(*list, QStringLiteral("NumberOfRooms"));
                if (!staysOnly)
                    continue;
                // The same list's lines whose rooms count, handed on as it reads them, are
                // those it keeps, in their order, and it keeps none of them: by stay (each
                // room line's first row read) and by day (every row read).
                for (const bool perDay : {false, true}) {
                    SCOPED_TRACE(perDay ? "by day" : "by stay");
                    list->Criteria.PagePerDay = perDay;
                    if (perDay)
                        list->DoIt();
                    const QStringList kept = CountLines(*list);
                    QStringList handed, ofRooms;
                    QSet<QString> mixedTypes;
                    list->DoItCountLines([&](const TRoomCountLine& ALine) {
                        handed << CountLine(ALine);
                        if (ALine.RoomId >= 1)
                            ofRooms << CountLine(ALine);
                        if (QString::number(ALine.LineNumber) == mixed.at(0) || QString::number(ALine.LineNumber) == mixed.at(1))
                            mixedTypes << ALine.RoomType;
                    });
                    if (c.Rooms.isEmpty())
                        EXPECT_FALSE(kept.isEmpty());
                    EXPECT_EQ(handed, kept);
                    EXPECT_EQ(list->RecordCount(), 0);
                    EXPECT_EQ(list->AnyData(), !kept.isEmpty());
                    // Only the lines of a room: the same lines of a room, in their order.
                    QStringList roomsOnly;
                    list->DoItCountLines([&](const TRoomCountLine& ALine) { roomsOnly << CountLine(ALine); }, TCountLinesOf::RoomsOnly);
                    EXPECT_EQ(roomsOnly, ofRooms);
                    // (The coming month's bookings have no rooms yet.)
                    if (c.Rooms.isEmpty() && start < 0)
                        EXPECT_FALSE(ofRooms.isEmpty());
                    EXPECT_EQ(list->AnyData(), !ofRooms.isEmpty());
                    roomsWithout += handed.size() - ofRooms.size();
                    // The booking of two room types shows both where the period holds today.
                    if (start < 0 && start + 30 > 0 && c.Rooms.isEmpty())
                        EXPECT_EQ(mixedTypes.size(), 2);
                }
            }
            // The two rooms of the shared number are in house in the current month only.
            const bool current = start < 0 && start + 30 > 0;
            if (c.Rooms.isEmpty() || current)
                ASSERT_FALSE(lines[0].isEmpty());
            EXPECT_EQ(lines[1], lines[0]);
            EXPECT_EQ(rooms[1], rooms[0]);
            QString inHouse = InHouseRows(from, to, c.OutOfOrder ? QStringLiteral("1 = 1") : QStringLiteral("r.ReferenceNumber > 0"));
            if (!c.Rooms.isEmpty())
                inHouse += QStringLiteral(" AND rl.RoomNumber IN (%1, %2)").arg(twin.at(0), twin.at(1));
            EXPECT_EQ(lines[1].isEmpty() ? 0 : lines[1].split(QLatin1Char(',')).size(),
                      CommittedRows(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT r.ReferenceNumber, r.GuestNumber, x.LineNumber ") + inHouse
                                    + QStringLiteral(") d"))
                          .toInt());
            EXPECT_EQ(rooms[1], CommittedRows(QStringLiteral("SELECT ISNULL(SUM(NumberOfRooms), 0) FROM ReservationRoomLine WHERE LineNumber IN "
                                                             "(SELECT x.LineNumber ")
                                              + inHouse + QLatin1Char(')'))
                                    .toInt());
            // Each hotel's room of the shared number is listed by its own key where it has a line
            // (in the current month both have).
            for (const QString& key : {twin.at(0), twin.at(1)}) {
                const bool listed = lines[1].contains(QLatin1Char(':') + key + QLatin1Char(':') + twin.at(2) + QLatin1Char(':'));
                const int plain = CommittedRows(QStringLiteral("SELECT COUNT(*) ") + inHouse + QStringLiteral(" AND rl.RoomNumber = ") + key).toInt();
                EXPECT_EQ(listed, plain > 0) << key.toStdString();
                if (current)
                    EXPECT_TRUE(listed) << key.toStdString();
            }
        }
    }
    // The fixture has lines without a room, so that leaving them out is checked.
    EXPECT_GT(roomsWithout, 0);
}

TEST_F(TRoomListTest, EachDayShowsTheProductThatAppliesFromItsStayDay)
{
    // A stay of at least six nights of one room line; products change on its third and fifth day.
    const QStringList stay = CommittedRows(QStringLiteral("SELECT TOP 1 r.ReferenceNumber, rl.ArrivalDate, rl.LineNumber FROM Reservations r "
                                                          "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = 0 "
                                                          "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber WHERE r.GuestNumber = 0 "
                                                          "AND r.Status < 7 AND r.ReferenceNumber > 0 AND "
                                                          "DATEDIFF(day, CONVERT(DATETIME, rl.ArrivalDate, 112), CONVERT(DATETIME, rl.DepartureDate, 112)) >= 6 "
                                                          "ORDER BY r.ReferenceNumber"))
                                 .split(QLatin1Char(':'));
    ASSERT_EQ(stay.size(), 3);
    const QStringList products = CommittedRows(QStringLiteral("SELECT TOP 3 ProductNumber, ProductName FROM Products ORDER BY ProductNumber"))
                                     .split(QLatin1Char(','));
    ASSERT_EQ(products.size(), 3);
    const auto number = [&](int i) { return products.at(i).section(QLatin1Char(':'), 0, 0); };
    const auto name = [&](int i) { return products.at(i).section(QLatin1Char(':'), 1); };
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET ProductNumber = %1, ProductNumber2 = %2, ProductNumber3 = %3, Day2 = 3, Day3 = 5, "
                           "Day4 = 0 WHERE LineNumber = %4")
                .arg(number(0), number(1), number(2), stay.at(2)));
    auto list = NewList(TQueryType::qtInHouse, stay.at(1), Day8(stay.at(1), 5));
    list->Criteria.PagePerDay = true;
    list->Criteria.ReferenceNumberStr = stay.at(0);
    list->Criteria.NameList = true;
    list->DoIt();
    const QStringList expected{name(0), name(0), name(1), name(1), name(2), name(2)};
    QStringList shown;
    for (int day = 0; day < 6; ++day) {
        ASSERT_TRUE(list->Locate(QStringLiteral("DateStamp;LineNumber"), {Day8(stay.at(1), day), stay.at(2).toInt()})) << day;
        shown << list->FieldByName(QStringLiteral("Product"))->AsString();
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(TRoomListTest, OwnerProductsAreLeftOutWhenAsked)
{
    // Every room has an owner; the owner lists keep the stays in owners' rooms.
    Execute(QStringLiteral("UPDATE Rooms SET CustomerNumber = 1"));
    const QString day = CommittedRows(QStringLiteral("SELECT TOP 1 ArrivalDate FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                                     "ON x.LineNumber = rl.LineNumber AND x.ReferenceNumber > 0 WHERE rl.RoomNumber IS NOT NULL "
                                                     "GROUP BY ArrivalDate ORDER BY COUNT(*) DESC, ArrivalDate"));
    auto all = NewList(TQueryType::qtArrivalDate, day, day);
    all->RoomCriteria.ExcludeOwnerTypeSet = {TExcludeOwnerType::eotButton};
    all->DoIt();
    ASSERT_TRUE(all->AnyData());
    // The product of the first booking line becomes an owner's product.
    ASSERT_TRUE(all->Locate(QStringLiteral("GuestNumber"), 0));
    const int reference = all->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
    const int product = Count(QStringLiteral("SELECT rl.ProductNumber FROM ReservationRoomLine rl WHERE rl.LineNumber = %1")
                                  .arg(all->FieldByName(QStringLiteral("LineNumber"))->AsInteger()));
    Execute(QStringLiteral("UPDATE Products SET IsOwnerProduct = 1 WHERE ProductNumber = %1").arg(product));
    const int owned = Count(QStringLiteral("SELECT COUNT(*) ")
                            + ArrivingRows(day, QStringLiteral("%1.ProductNumber = ") + QString::number(product)
                                                    + QStringLiteral(" AND rl.RoomNumber IS NOT NULL")));
    ASSERT_GT(owned, 0);
    auto kept = NewList(TQueryType::qtArrivalDate, day, day);
    kept->RoomCriteria.ExcludeOwnerTypeSet = {TExcludeOwnerType::eotButton, TExcludeOwnerType::eotProduct};
    kept->DoIt();
    EXPECT_EQ(kept->RecordCount(), all->RecordCount() - owned);
    EXPECT_FALSE(kept->Locate(QStringLiteral("ReferenceNumber;GuestNumber"), {reference, 0}));
}

TEST_F(TRoomListTest, AmountsAreTimesTheVATFactorAndInThousandsHalfToEven)
{
    const QString day = BusiestArrivalDay();
    const QStringList line = FirstBookingLine(day);
    ASSERT_EQ(line.size(), 2);
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET Price = 2500, TotalPrice = 1000 WHERE LineNumber = %1").arg(line.at(1)));
    const auto lineOf = [&](TMemQueryTable& AList) {
        return AList.Locate(QStringLiteral("LineNumber;GuestNumber"), {line.at(1).toInt(), 0});
    };
    {
        auto list = NewList(TQueryType::qtArrivalDate, day, day);
        list->RoomCriteria.ShowPrices = true;
        list->Criteria.VATFactor = 0.8;
        list->DoIt();
        ASSERT_TRUE(lineOf(*list));
        EXPECT_EQ(list->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), Currency(800));
        EXPECT_EQ(list->FieldByName(QStringLiteral("Price"))->AsCurrency(), Currency(2000));
    }
    SetSetting(TSetting::hsShowPricesInThousands, QStringLiteral("1"));
    auto list = NewList(TQueryType::qtArrivalDate, day, day);
    list->RoomCriteria.ShowPrices = true;
    list->DoIt();
    ASSERT_TRUE(lineOf(*list));
    EXPECT_EQ(list->FieldByName(QStringLiteral("Price"))->AsCurrency(), Currency(2));
    EXPECT_EQ(list->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), Currency(1));
}

TEST_F(TRoomListTest, DepartureBalancesAreTheFoliosOwnAndTotallingChangesNoTable)
{
    // A departure day of the past, with stays that have folios, and one without.
    const QString day = CommittedRows(QStringLiteral("SELECT TOP 1 r.DepartureDate FROM Reservations r JOIN Folios f ON f.ReferenceNumber = "
                                                     "r.ReferenceNumber AND f.GuestNumber = r.GuestNumber WHERE r.Status = 5 "
                                                     "GROUP BY r.DepartureDate ORDER BY COUNT(*) DESC, r.DepartureDate"));
    ASSERT_FALSE(day.isEmpty());
    const QStringList tables{QStringLiteral("Transactions"), QStringLiteral("Folios"), QStringLiteral("Reservations"),
                             QStringLiteral("ReservationRoomLine")};
    std::map<QString, QByteArray> before;
    for (const QString& table : tables)
        before[table] = TableDigest(table);

    auto list = NewList(TQueryType::qtDepartureDate, day, day);
    list->RoomCriteria.ShowPrices = true;
    list->DoIt();
    ASSERT_TRUE(list->AnyData());
    // The balance of a row: its sales on the bill less its payments, by a plain select.
    int withFolio = 0, withoutFolio = 0;
    for (list->First(); !list->Eof(); list->Next()) {
        const int reference = list->FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
        const int guest = list->FieldByName(QStringLiteral("GuestNumber"))->AsInteger();
        const TDbResultSet balance = Query(QStringLiteral("SELECT SUM(CASE WHEN t.Payment = 0 THEN t.Pieces * t.PriceOverwrite ELSE "
                                                          "-t.Pieces * t.PriceOverwrite END), COUNT(DISTINCT f.FolioNumber) FROM Folios f "
                                                          "LEFT JOIN Transactions t ON t.FolioNumber = f.FolioNumber AND t.ShowOnBillFlag = 1 "
                                                          "AND t.MovedDeleted = 0 WHERE f.ReferenceNumber = %1 AND f.GuestNumber = %2")
                                               .arg(reference)
                                               .arg(guest));
        const Currency expected = balance.Value(0, 0).IsNull() ? Currency() : Currency(balance.Value(0, 0).AsFloat());
        EXPECT_EQ(list->FieldByName(QStringLiteral("Saldo"))->AsCurrency(), expected) << reference << "/" << guest;
        (balance.Value(0, 1).AsInteger() > 0 ? withFolio : withoutFolio)++;
    }
    EXPECT_GT(withFolio, 0);

    for (const QString& table : tables)
        EXPECT_EQ(TableDigest(table), before[table]) << table.toStdString();
}

TEST_F(TRoomListTest, ACancellationLogCountsTheBookingsRoomsPersonsAndTotalNegative)
{
    // A cancelled booking of one room line, made a line of three rooms, and its cancellation log.
    const QStringList cancelled = CommittedRows(QStringLiteral(
        "SELECT TOP 1 r.ReferenceNumber, x.LineNumber, CONVERT(VARCHAR(8), f.Date, 112) FROM Reservations r "
        "JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = 0 "
        "JOIN ReservationFollowUpXTab fx ON fx.ReferenceNumber = r.ReferenceNumber AND fx.GuestNumber = 0 "
        "JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber AND f.SubType = 3 "
        "WHERE r.GuestNumber = 0 AND r.Status = 7 AND r.ReferenceNumber > 0 "
        "AND (SELECT COUNT(*) FROM ReservationRoomLineXTab a WHERE a.ReferenceNumber = r.ReferenceNumber) = 1 "
        "AND (SELECT COUNT(*) FROM Reservations g WHERE g.ReferenceNumber = r.ReferenceNumber) = 1 ORDER BY r.ReferenceNumber"))
                                       .split(QLatin1Char(':'));
    ASSERT_EQ(cancelled.size(), 3);
    const int reference = cancelled.at(0).toInt();
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET NumberOfRooms = 3, Adults = 2, Children1 = 0, Children2 = 0 WHERE LineNumber = %1")
                .arg(cancelled.at(1)));
    Execute(QStringLiteral("UPDATE Reservations SET TotalPrice = 4500 WHERE ReferenceNumber = %1").arg(reference));
    const QString day = cancelled.at(2);
    const QStringList tables{QStringLiteral("Transactions"), QStringLiteral("Folios"), QStringLiteral("Reservations"),
                             QStringLiteral("ReservationRoomLine")};
    std::map<QString, QByteArray> before;
    for (const QString& table : tables)
        before[table] = TableDigest(table);

    auto log = NewList(TQueryType::qtNone, day, day);
    log->RoomCriteria.NCCReport = true;
    log->RoomCriteria.IncludeDestroyed = true;
    log->Criteria.IncludeXCancelled = log->Criteria.IncludeNoShow = true;
    log->RoomCriteria.ShowCurrectResStatus = true;
    log->RoomCriteria.ShowPaxFrom = {TShowPaxFrom::spfRooms};
    log->Criteria.ReferenceNumberStr = QString::number(reference);
    log->Criteria.NameList = true;
    log->DoIt();
    ASSERT_EQ(log->RecordCount(), 1);
    EXPECT_EQ(log->FieldByName(QStringLiteral("LogType"))->AsInteger(), 3);
    EXPECT_EQ(log->FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger(), -3);
    EXPECT_EQ(log->FieldByName(QStringLiteral("Adults"))->AsInteger(), -6);
    // The reservation's own total with its halls and extras, by a plain select.
    const TDbResultSet total = Query(QStringLiteral(
        "SELECT (SELECT SUM(TotalPrice) FROM Reservations WHERE ReferenceNumber = %1) + "
        "ISNULL((SELECT SUM(TotalPrice) FROM ReservationConferenceLine WHERE ReferenceNumber = %1), 0)")
                                         .arg(reference));
    EXPECT_EQ(log->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), Currency() - Currency(total.Value(0, 0).AsFloat()));
    EXPECT_LT(log->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), Currency());
    // The total was computed, nothing was charged.
    for (const QString& table : tables)
        EXPECT_EQ(TableDigest(table), before[table]) << table.toStdString();
}

TEST_F(TRoomListTest, ListsOverCancelledRowsComputeTheirFeeAndChargeNothing)
{
    // The demo's cancelled rows with a fee, and the fee with a ware, so that a charge would post.
    Execute(QStringLiteral("UPDATE Reservations SET CancellationPercent = 20, TotalPrice = 1000 WHERE Status = 7"));
    Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, Arrangement, Payment) "
                           "SELECT TOP 1 99002, 'Cancellation fee', w.WareGroupNumber, w.ResultAccountNumber, 1, 0, w.Arrangement, w.Payment FROM Ware w INNER JOIN WareGroups g "
                           "ON g.WareGroupNumber = w.WareGroupNumber WHERE g.Payment = %1 ORDER BY w.WareNumber")
                .arg(int(TWareGroupType::wgtFee)));
    const QString day = CommittedRows(QStringLiteral(
        "SELECT TOP 1 CONVERT(VARCHAR(8), f.Date, 112) FROM Reservations r "
        "JOIN ReservationFollowUpXTab fx ON fx.ReferenceNumber = r.ReferenceNumber AND fx.GuestNumber = 0 "
        "JOIN FollowUp f ON f.FollowUpNumber = fx.FollowUpNumber AND f.SubType = 3 "
        "WHERE r.GuestNumber = 0 AND r.Status = 7 AND r.ReferenceNumber > 0 GROUP BY CONVERT(VARCHAR(8), f.Date, 112) "
        "ORDER BY COUNT(*) DESC, 1"));
    ASSERT_FALSE(day.isEmpty());
    const QStringList tables{QStringLiteral("Transactions"), QStringLiteral("Folios")};
    std::map<QString, QByteArray> before;
    for (const QString& table : tables)
        before[table] = TableDigest(table);
    const QString counts = CommittedRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM Transactions), (SELECT COUNT(*) FROM Folios)"));

    int negative = 0;
    for (const TQueryType type : {TQueryType::qtNone, TQueryType::qtArrivalDate, TQueryType::qtInHouse}) {
        SCOPED_TRACE(int(type));
        auto list = NewList(type, day, Day8(day, 1));
        list->RoomCriteria.NCCReport = true;
        list->RoomCriteria.IncludeDestroyed = true;
        list->Criteria.IncludeXCancelled = list->Criteria.IncludeNoShow = true;
        list->DoIt();
        for (list->First(); !list->Eof(); list->Next())
            negative += list->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency() < Currency() ? 1 : 0;
        for (const QString& table : tables)
            EXPECT_EQ(TableDigest(table), before[table]) << table.toStdString();
    }
    // The totals of the cancelled bookings were computed.
    EXPECT_GT(negative, 0);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM Transactions), (SELECT COUNT(*) FROM Folios)")), counts);
}

TEST_F(TRoomListTest, EveryOptionalBlockFillsItsColumns)
{
    const QString day = BusiestArrivalDay();
    // An alternative number that carries a date, and an allocated room on a higher floor.
    const QStringList booking = FirstBookingLine(day);
    ASSERT_EQ(booking.size(), 2);
    AddRoom(9001, 1204);
    Execute(QStringLiteral("UPDATE ReservationRoomLine SET RoomNumber = 9001 WHERE LineNumber = %1").arg(booking.at(1)));
    Execute(QStringLiteral("UPDATE Reservations SET AltResNo = '150724ABC' WHERE ReferenceNumber = %1").arg(booking.at(0)));
    for (const bool optimized : {false, true}) {
        SCOPED_TRACE(optimized);
        auto list = NewList(TQueryType::qtArrivalDate, day, day);
        list->RoomCriteria.IncludeAdditionalResInfo = list->RoomCriteria.IncludeFlagText = list->RoomCriteria.IncludeTessoraInfo = list->Criteria.IncludeNotes = true;
        list->RoomCriteria.IncludeGroupName = list->RoomCriteria.IncludeGroupCode = list->RoomCriteria.IncludeGroupSortNumber = list->RoomCriteria.IncludeGroupSeperator = true;
        list->RoomCriteria.IncludeKVXInfo = list->RoomCriteria.EnableSubRooms = list->RoomCriteria.AddCreatedDate = list->RoomCriteria.IncludeYield = true;
        list->RoomCriteria.GroupByRoomFloorNumber = list->RoomCriteria.ShowPrices = true;
        list->RoomCriteria.Optimized = optimized;
        list->DoIt();
        ASSERT_TRUE(list->AnyData());
        EXPECT_EQ(list->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) ") + ArrivingRows(day)));
        ASSERT_TRUE(list->Locate(QStringLiteral("LineNumber;GuestNumber"), {booking.at(1).toInt(), 0}));
        if (optimized) {
            // The short list leaves the costly columns out.
            EXPECT_EQ(list->FieldByName(QStringLiteral("AltResNo"))->AsString(), QString());
            continue;
        }
        EXPECT_EQ(list->FieldByName(QStringLiteral("RoomNumber"))->AsString(), QStringLiteral("1204"));
        EXPECT_EQ(list->FieldByName(QStringLiteral("RoomFloorNumber"))->AsInteger(), 12);
        EXPECT_EQ(list->FieldByName(QStringLiteral("dd"))->AsInteger(), 15);
        EXPECT_EQ(list->FieldByName(QStringLiteral("mm"))->AsInteger(), 7);
        EXPECT_EQ(list->FieldByName(QStringLiteral("yy"))->AsInteger(), 24);
        const TDbResultSet guest = Query(QStringLiteral("SELECT a.LastName, a.FirstName, a.ZipCode, a.City FROM ReservationAddress a JOIN "
                                                        "ReservationAddressXTab x ON x.AddressNumber = a.AddressNumber WHERE a.AddressType = 1 "
                                                        "AND x.ReferenceNumber = %1 AND x.GuestNumber = 0")
                                             .arg(booking.at(0)));
        ASSERT_EQ(guest.RowCount(), 1);
        EXPECT_EQ(list->FieldByName(QStringLiteral("GuestLastName"))->AsString(), guest.Value(0, 0).AsString());
        EXPECT_EQ(list->FieldByName(QStringLiteral("GuestZip"))->AsString(), guest.Value(0, 2).AsString());
        // The guest's own total with the row's extras: lines without room line, with a
        // department and a price.
        const double extras = Query(QStringLiteral("SELECT ISNULL(SUM(al.TotalPrice), 0) FROM ArrangementLines al JOIN "
                                                   "ArrangementReservationsXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                                                   "WHERE x.ReferenceNumber = %1 AND x.GuestNumber = 0 AND al.FK_ExDepartment > 0 "
                                                   "AND al.Price <> 0 AND al.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber "
                                                   "FROM ArrangementRoomXtab)")
                                  .arg(booking.at(0)))
                                .Value(0, 0)
                                .AsFloat();
        EXPECT_EQ(list->FieldByName(QStringLiteral("TotalPriceInclExtras"))->AsCurrency(),
                  Currency(Query(QStringLiteral("SELECT TotalPrice FROM Reservations WHERE ReferenceNumber = %1 AND GuestNumber = 0")
                                     .arg(booking.at(0)))
                               .Value(0, 0)
                               .AsFloat() +
                           extras));
        EXPECT_EQ(list->FieldByName(QStringLiteral("TagNumber"))->AsInteger(), 1);
        EXPECT_FALSE(list->FieldByName(QStringLiteral("UserIdCode"))->AsString().isEmpty());
    }
}

TEST_F(TRoomListTest, AReservationsTotalCountsItsRowsHallsAndExtrasAndItsFeeIsThePercent)
{
    // A booking row of 1000 with a cancelled guest row of 300, a hall line of 500, an extra of
    // 100 and a packet line of 999 that belongs to the room's price.
    constexpr int Ref = 9000001;
    AddGuest(Ref, 0, TReservationStatus::rsConfirmed, QStringLiteral("20250510"), QStringLiteral("20250512"));
    AddGuest(Ref, 1, TReservationStatus::rsCancelled, QStringLiteral("20250510"), QStringLiteral("20250512"));
    Execute(QStringLiteral("UPDATE Reservations SET TotalPrice = CASE GuestNumber WHEN 0 THEN 1000 ELSE 300 END, "
                           "CancellationPercent = 20 WHERE ReferenceNumber = %1").arg(Ref));
    Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo, TotalPrice) "
                           "VALUES (9000001, %1, 0, 500)").arg(Ref));
    Execute(QStringLiteral("INSERT INTO ArrangementLines (ArrangementLineNumber, FK_ExDepartment, Price, TotalPrice) VALUES "
                           "(9000001, 1, 50, 100), (9000002, 1, 999, 999)"));
    Execute(QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, PlusProductLineNumber) "
                           "VALUES (9000001, %1, 0, 0), (9000002, %1, 0, 0)").arg(Ref));
    Execute(QStringLiteral("INSERT INTO ArrangementRoomXtab (ArrangementLineNumber, Linenumber, PacketItemNumber, PlusProductLineNumber) "
                           "VALUES (9000002, 1, 1, 0)"));
    const struct {
        int Guest, All, Cancelled;
        double Total, Fee;
    } cases[] = {
        {0, 0, 0, 1600, 320}, {0, 1, 0, 1600, 320}, {0, 1, 1, 1900, 380}, {1, 0, 0, 0, 0}, {1, 0, 1, 300, 60},
    };
    TExtStoredProc sp(nullptr, QStringLiteral("ChargeAndCalcCancellationFee"), TXState::GetDefaultState());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Guest << "/" << c.All << "/" << c.Cancelled);
        sp.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(Ref);
        sp.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(c.Guest);
        sp.ParamByName(QStringLiteral("AllGuestNumbers")).SetAsInteger(c.All);
        sp.ParamByName(QStringLiteral("CalcCancelledRes")).SetAsInteger(c.Cancelled);
        sp.ParamByName(QStringLiteral("IgnoreReservationStatuses")).SetAsInteger(1);
        sp.ExecProc();
        EXPECT_EQ(sp.ParamByName(QStringLiteral("TotalAmount")).AsCurrency(), Currency(c.Total));
        EXPECT_EQ(sp.ParamByName(QStringLiteral("CancellationFeeAmount")).AsCurrency(), Currency(c.Fee));
    }
    EXPECT_EQ(TArrangementLineFX::ExtrasCalculate(Ref, 0, false), Currency(100));
    EXPECT_EQ(TArrangementLineFX::ExtrasCalculate(Ref, 1, false), Currency());
    EXPECT_EQ(TArrangementLineFX::ExtrasCalculate(Ref, -1, false), Currency(100));
    // No folio: no balance.
    Currency balance(5);
    EXPECT_TRUE(TFolioFX::GetBalance(balance, Ref, 0));
    EXPECT_EQ(balance, Currency());
}

} // namespace
