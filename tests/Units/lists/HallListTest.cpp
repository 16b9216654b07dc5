// The hall and group lists on the demo hotel, each checked against a plain select of the
// same data, with hand-made hall lines (reservation 9000001, May 2025) for the working-day,
// pax and per-day cases; and the database functions that the room list's log, deposit and
// group variants call.
#include "tests/Units/rooms/RoomsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/conference/ArrangementRoutines.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/economy/TransactionFX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/followups/FollowupRoutines.h"
#include "Units/lists/GroupsList.h"
#include "Units/lists/MemQueryTable.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationQueryRoutines.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>

namespace {

constexpr int Reference = 9000001;
const QString FirstDay = QStringLiteral("20250505");
const QString SecondDay = QStringLiteral("20250506");

class TListSteps : public TMemQueryTable {
public:
    using TMemQueryTable::GetScreenHallKeys;

    void EveryStatusAndType()
    {
        Criteria.IncludeConfirmed = Criteria.IncludeProvisional = Criteria.IncludeGuaranteed = Criteria.IncludeWaitinglist = Criteria.IncludeTentativ = Criteria.IncludeInHouse =
            Criteria.IncludeOutOfHouse = Criteria.IncludeXCancelled = Criteria.IncludeNoShow = true;
        Criteria.IncludeSingle = Criteria.IncludeGroups = Criteria.IncludeWalkin = Criteria.IncludeConference = Criteria.IncludeMeetings = Criteria.IncludeDayroom = Criteria.IncludeOther1 =
            Criteria.IncludeOther2 = true;
    }
    void RunHalls()
    {
        Criteria.BookingType = TBookingType::btHalls;
        DoIt();
    }
    void RunRoomSelect()
    {
        SetupRoomList();
        InitializeQueryRooms();
        OpenReservations();
    }
    // "reference:hall line" of every line, sorted.
    QString LineKeys()
    {
        QStringList keys;
        for (First(); !Eof(); Next())
            keys << QStringLiteral("%1:%2")
                        .arg(FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger())
                        .arg(FieldByName(QStringLiteral("ReservationConfLineNumber"))->AsInteger());
        keys.sort();
        return keys.join(QLatin1Char(','));
    }
    // The line of a hall line; false when it is not listed.
    bool FindLine(int ALine) { return Locate(QStringLiteral("ReservationConfLineNumber"), Variant(ALine)); }
};

class THallListTest : public TRoomsTest {
protected:
    void RegisterRoutines() override
    {
        TRoomsTest::RegisterRoutines();
        ReservationQueryRoutines::Register();
    }
    // The halls' arrangements are the conference's.
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Conference; }
    void TearDown() override
    {
        FList.reset();
        TRoomsTest::TearDown();
    }
    // A list over the demo day with the most hall lines (table bookings left out); every
    // status and type, hotel 1.
    void MakeList()
    {
        FDay = CommittedRows(QStringLiteral("SELECT TOP 1 hl.ArrivalDate FROM ReservationConferenceLine hl JOIN ReservationMain m "
                                            "ON m.ReferenceNumber = hl.ReferenceNumber WHERE m.HotelNumber = %1 "
                                            "AND ISNULL(hl.TableBooking, 0) = 0 GROUP BY hl.ArrivalDate "
                                            "ORDER BY COUNT(*) DESC, hl.ArrivalDate")
                                 .arg(Hotel));
        ASSERT_FALSE(FDay.isEmpty());
        FList = std::make_unique<TListSteps>();
        FList->EveryStatusAndType();
        FList->Criteria.HotelNumbers = QString::number(Hotel);
        FList->Criteria.DateStart = TString::ToTime(QStringLiteral("06:00"));
        FList->Criteria.FromDate = FList->Criteria.ToDate = TString::ToDateTime(FDay);
    }
    // "reference:hall line" of the booked hall lines of hotel 1 that pass AWhere (hl: the
    // line), each matched to its reservation row, by a plain select.
    QString PlainHallLines(const QString& AWhere) const
    {
        QStringList keys = CommittedRows(QStringLiteral("SELECT hl.ReferenceNumber || ':' || hl.ReservationConfLineNumber FROM ReservationConferenceLine hl "
                                                        "JOIN Reservations r ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = ISNULL(hl.GuestNo, 0) "
                                                        "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                                                        "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = hl.BookedConferenceRoomTypeNumber "
                                                        "WHERE r.ReferenceNumber > 0 AND m.HotelNumber = %1 AND ISNULL(hl.TableBooking, 0) = 0 "
                                                        "AND ISNULL(t.Type, '') <> '' AND ISNULL(hl.SchemePattern, 0) = 0 AND (%2)")
                                             .arg(Hotel)
                                             .arg(AWhere))
                               .split(QLatin1Char(','), Qt::SkipEmptyParts);
        keys.sort();
        return keys.join(QLatin1Char(','));
    }
    // A reservation of hotel 1 with its head row, for hand-made hall lines.
    void AddReservation(int AAdults = 8) const
    {
        AddGuest(Reference, 0, TReservationStatus::rsConfirmed, FirstDay, QStringLiteral("20250508"));
        Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, ReservationType) VALUES (%1, %2, 3)").arg(Reference).arg(Hotel));
        FAdults = AAdults;
    }
    // A hall line on the first hall of hotel 1.
    void AddHallLine(int ALine, const QString& AArrival, const QString& AArrivalTime, const QString& ADeparture,
                     const QString& ADepartureTime = QStringLiteral("23:00")) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationConferenceLine (ReservationConfLineNumber, ReferenceNumber, GuestNo, ConferenceRoomNumber, "
                               "BookedConferenceRoomTypeNumber, ArrivalDate, ArrivalTime, DepartureDate, DepartureTime, Adults, Children1, Children2, "
                               "NumberOfRooms, TableBooking, Price, TotalPrice, ScreenLine) "
                               "SELECT TOP 1 %1, %2, 0, ConferenceRoomNumber, ConferenceRoomTypeNumber, '%3', '%4', '%5', '%6', %7, 0, 0, 1, 0, 100, 100, %1 "
                               "FROM ConferenceRooms WHERE HotelNumber = %8 ORDER BY ConferenceRoomNumber")
                    .arg(ALine)
                    .arg(Reference)
                    .arg(AArrival, AArrivalTime, ADeparture, ADepartureTime)
                    .arg(FAdults)
                    .arg(Hotel));
    }
    // An address of AType of the reservation's row AGuest.
    void AddAddress(int ANumber, int AType, const QString& ALastName, const QString& AFirstName, int AGuest = 0,
                    const QString& ACompanyForm = QString()) const
    {
        Execute(QStringLiteral("INSERT INTO ReservationAddress (AddressNumber, AddressType, LastName, FirstName, CompanyForm) VALUES (%1, %2, '%3', '%4', '%5')")
                    .arg(ANumber)
                    .arg(AType)
                    .arg(ALastName, AFirstName, ACompanyForm));
        Execute(QStringLiteral("INSERT INTO ReservationAddressXTab (AddressNumber, ReferenceNumber, GuestNumber, AddressTypeNumber) VALUES (%1, %2, %3, %4)")
                    .arg(ANumber)
                    .arg(Reference)
                    .arg(AGuest)
                    .arg(AType));
    }
    void SetLine(int ALine, const QString& ASet) const
    {
        Execute(QStringLiteral("UPDATE ReservationConferenceLine SET %1 WHERE ReservationConfLineNumber = %2").arg(ASet).arg(ALine));
    }
    void UseHandMadeDay()
    {
        FList->Criteria.FromDate = FList->Criteria.ToDate = TString::ToDateTime(FirstDay);
        FList->Criteria.ReferenceNumberStr = QString::number(Reference);
    }

    QString FDay;
    mutable int FAdults = 8;
    std::unique_ptr<TListSteps> FList;
};

TEST_F(THallListTest, ArrivalsAreTheHallLinesStartingInTheWorkingDays)
{
    MakeList();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->RunHalls();
    const QString expected = PlainHallLines(QStringLiteral("hl.ArrivalDate = '%1' AND hl.ArrivalTime >= '06:00'").arg(FDay));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(FList->LineKeys(), expected);
    EXPECT_TRUE(FList->AnyData());
    // The hall's shown number and the line's pax.
    FList->First();
    const int line = FList->FieldByName(QStringLiteral("ReservationConfLineNumber"))->AsInteger();
    EXPECT_EQ(QStringLiteral("%1:%2").arg(FList->FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsInteger())
                  .arg(FList->FieldByName(QStringLiteral("Pax"))->AsInteger()),
              CommittedRows(QStringLiteral("SELECT c.Number || ':' || (ISNULL(hl.Adults, 0) + ISNULL(hl.Children1, 0) + ISNULL(hl.Children2, 0)) "
                                           "FROM ReservationConferenceLine hl "
                                           "JOIN ConferenceRooms c ON c.ConferenceRoomNumber = hl.ConferenceRoomNumber "
                                           "WHERE hl.ReservationConfLineNumber = %1")
                                .arg(line)));

    // In house over the day and departures on it.
    FList->Criteria.QueryType = TQueryType::qtInHouse;
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), PlainHallLines(QStringLiteral("hl.ArrivalDate <= '%1' AND hl.DepartureDate >= '%1'").arg(FDay)));
    FList->Criteria.QueryType = TQueryType::qtDepartureDate;
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), PlainHallLines(QStringLiteral("hl.DepartureDate = '%1' AND hl.DepartureTime >= '06:00'").arg(FDay)));
}

// The hall list tells its progress once its select is read and at every row, rising to 100;
// a caller that raises from it stops the run, and the next run lists the day again.
TEST_F(THallListTest, ProgressRisesToAHundredAndARaiseStopsTheRun)
{
    MakeList();
    FList->Criteria.QueryType = TQueryType::qtInHouse;
    QList<int> told;
    FList->Progress = [&told](int APercent) { told << APercent; };
    FList->RunHalls();
    const QString all = FList->LineKeys();
    ASSERT_FALSE(all.isEmpty());
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told.first(), 0);
    EXPECT_EQ(told.last(), 100);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));

    struct TStop {};
    int calls = 0;
    FList->Progress = [&calls](int) {
        if (++calls == 2)
            throw TStop();
    };
    EXPECT_THROW(FList->RunHalls(), TStop);
    EXPECT_EQ(calls, 2);
    FList->Progress = {};
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), all);
}

TEST_F(THallListTest, AWorkingDayRunsFromItsStartToTheNextDaysStart)
{
    MakeList();
    AddReservation();
    AddHallLine(90001, FirstDay, QStringLiteral("07:00"), FirstDay);
    AddHallLine(90002, FirstDay, QStringLiteral("05:00"), FirstDay);
    AddHallLine(90003, SecondDay, QStringLiteral("05:00"), SecondDay);
    AddHallLine(90004, SecondDay, QStringLiteral("06:00"), SecondDay);
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001,%1:90003").arg(Reference));

    // The small hours belong to the day before and sort after the rest of it.
    ASSERT_TRUE(FList->FindLine(90003));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("ShownArrivalDate"))->AsString(), FirstDay);
    EXPECT_NEAR(FList->FieldByName(QStringLiteral("SortTime"))->AsFloat(), 1 + 5.0 / 24, 1e-9);
    EXPECT_EQ(FList->FieldByName(QStringLiteral("DateStamp"))->AsString(), SecondDay);
    ASSERT_TRUE(FList->FindLine(90001));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("ShownArrivalDate"))->AsString(), FirstDay);
    EXPECT_NEAR(FList->FieldByName(QStringLiteral("SortTime"))->AsFloat(), 7.0 / 24, 1e-9);
}

// A hall line without a time, stored empty or Null, starts at midnight of its own day: in a
// working day from midnight it is that day's arrival, never the day before's.
TEST_F(THallListTest, ALineWithoutATimeArrivesOnItsOwnDay)
{
    MakeList();
    AddReservation();
    AddHallLine(90001, FirstDay, QString(), FirstDay, QString());
    AddHallLine(90002, FirstDay, QString(), FirstDay, QString());
    SetLine(90002, QStringLiteral("ArrivalTime = NULL, DepartureTime = NULL"));
    AddHallLine(90003, SecondDay, QString(), SecondDay, QString());
    AddHallLine(90004, FirstDay, QStringLiteral("07:00"), FirstDay);
    UseHandMadeDay();
    FList->Criteria.DateStart = 0;
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->HallCriteria.GroupInterval = 60;
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001,%1:90002,%1:90004").arg(Reference));
    ASSERT_TRUE(FList->FindLine(90004));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("GroupInterval"))->AsInteger(), 7);
    for (const int line : {90001, 90002}) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(FList->FindLine(line));
        EXPECT_FALSE(FList->FieldByName(QStringLiteral("GroupInterval"))->IsNull());
        EXPECT_EQ(FList->FieldByName(QStringLiteral("GroupInterval"))->AsInteger(), 0);
        EXPECT_EQ(FList->FieldByName(QStringLiteral("ShownArrivalDate"))->AsString(), FirstDay);
        EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd hh:nn"), FList->FieldByName(QStringLiteral("ArrivalDateTime"))->AsDateTime()),
                  FirstDay + QStringLiteral(" 00:00"));
        EXPECT_EQ(FList->FieldByName(QStringLiteral("SortTime"))->AsFloat(), 0.0);
    }
    // Departures on its day too.
    FList->Criteria.QueryType = TQueryType::qtDepartureDate;
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001,%1:90002,%1:90004").arg(Reference));
    // Midnight is before any latest arrival and after no earliest one.
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->Criteria.SetArrivalTime(QStringLiteral("18:00"));
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001,%1:90002,%1:90004").arg(Reference));
    FList->Criteria.SetArrivalTimeAfter(QStringLiteral("06:00"));
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90004").arg(Reference));
}

TEST_F(THallListTest, PaxLimitsDropLinesOutside)
{
    MakeList();
    AddReservation(8);
    AddHallLine(90001, FirstDay, QStringLiteral("09:00"), FirstDay);
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    const struct {
        int Min, Max;
        bool Listed;
    } cases[] = {{10, 0, false}, {8, 0, true}, {0, 7, false}, {0, 8, true}, {0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.Min).arg(c.Max).toStdString());
        FList->HallCriteria.MinPax = c.Min;
        FList->HallCriteria.MaxPax = c.Max;
        FList->RunHalls();
        EXPECT_EQ(FList->RecordCount(), c.Listed ? 1 : 0);
    }
}

TEST_F(THallListTest, InHousePagePerDayListsABookingOncePerDay)
{
    MakeList();
    AddReservation();
    AddHallLine(90001, FirstDay, QStringLiteral("09:00"), QStringLiteral("20250507"), QStringLiteral("17:00"));
    UseHandMadeDay();
    FList->Criteria.ToDate = TString::ToDateTime(QStringLiteral("20250507"));
    FList->Criteria.QueryType = TQueryType::qtInHouse;
    FList->Criteria.PagePerDay = true;
    FList->RunHalls();
    QStringList stamps;
    for (FList->First(); !FList->Eof(); FList->Next())
        stamps << FList->FieldByName(QStringLiteral("DateStamp"))->AsString();
    EXPECT_EQ(stamps.join(u','), QStringLiteral("20250505,20250506,20250507"));
    // Each day's line carries that day's week.
    FList->Last();
    EXPECT_EQ(FList->FieldByName(QStringLiteral("WeekNumber"))->AsInteger(), 19);
}

TEST_F(THallListTest, TablesAndSchemeLinesFollowTheirOptions)
{
    MakeList();
    AddReservation();
    AddHallLine(90001, FirstDay, QStringLiteral("09:00"), FirstDay);
    AddHallLine(90002, FirstDay, QStringLiteral("12:00"), FirstDay);
    SetLine(90002, QStringLiteral("TableBooking = 1, TableStatus = 5"));
    // A repeated line of a scheme without a link line is never read; with one it is.
    AddHallLine(90003, FirstDay, QStringLiteral("10:00"), FirstDay);
    SetLine(90003, QStringLiteral("SchemePattern = 2"));
    AddHallLine(90004, FirstDay, QStringLiteral("11:00"), FirstDay);
    SetLine(90004, QStringLiteral("SchemePattern = 2, LinkLineNumber = 90001"));
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001,%1:90004").arg(Reference));
    FList->HallCriteria.IncludeTables = true;
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001,%1:90002,%1:90004").arg(Reference));
    // Only tables, filtered by the table's own status, with the room of the guest.
    const int room = AddRoom(9001, 901);
    AddLine(90001, room, FirstDay, SecondDay, Reference);
    Execute(QStringLiteral("UPDATE Rooms SET Name = 'Garden room' WHERE RoomNumber = %1").arg(room));
    FList->HallCriteria.OnlyTables = FList->Criteria.ShowRoomName = FList->HallCriteria.ShowRoomNumber = true;
    FList->Criteria.IncludeConfirmed = false;
    FList->RunHalls();
    ASSERT_EQ(FList->LineKeys(), QStringLiteral("%1:90002").arg(Reference));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("RoomName"))->AsString(), QStringLiteral("Garden room"));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("RoomNumber"))->AsInteger(), 901);
    FList->Criteria.IncludeInHouse = false;   // status 5
    FList->RunHalls();
    EXPECT_EQ(FList->RecordCount(), 0);
}

TEST_F(THallListTest, ABookingReadTwiceIsListedOnce)
{
    MakeList();
    AddReservation();
    AddHallLine(90001, FirstDay, QStringLiteral("09:00"), FirstDay);
    // The booker and the company are the same customer: the customer filter reads the line twice.
    AddAddress(9000001, 1, QStringLiteral("Booker"), QStringLiteral("Bea"));
    AddAddress(9000002, 2, QStringLiteral("Booker Ltd"), QString());
    Execute(QStringLiteral("UPDATE ReservationAddress SET Link = 777 WHERE AddressNumber IN (9000001, 9000002)"));
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->Criteria.CustomerNumbers = QStringLiteral("777");
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001").arg(Reference));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("Company"))->AsString(), QStringLiteral("Booker Ltd"));
    FList->Criteria.CustomerNumbers = QStringLiteral("778");
    FList->RunHalls();
    EXPECT_EQ(FList->RecordCount(), 0);
}

TEST_F(THallListTest, ParticipantsOfAMeetingGetALineEach)
{
    MakeList();
    AddReservation(10);
    AddHallLine(90001, FirstDay, QStringLiteral("09:00"), FirstDay);
    for (int guest : {1, 2}) {
        AddGuest(Reference, guest, TReservationStatus::rsConfirmed, FirstDay, SecondDay);
        AddAddress(9000010 + guest, 1, QStringLiteral("Attendee%1").arg(guest), QStringLiteral("Ann"), guest);
        Execute(QStringLiteral("INSERT INTO ReservationMeetingXTab (ReferenceNumber, GuestNumber, ReservationConfLineNumber, Adults, Children, Children2) "
                               "VALUES (%1, %2, 90001, 1, 0, 0)")
                    .arg(Reference)
                    .arg(guest));
    }
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->HallCriteria.IncludeHallNameList = true;
    FList->RunHalls();
    ASSERT_EQ(FList->RecordCount(), 2);
    QStringList names;
    for (FList->First(); !FList->Eof(); FList->Next()) {
        names << QStringLiteral("%1:%2").arg(FList->FieldByName(QStringLiteral("GuestNumber"))->AsInteger()).arg(FList->FieldByName(QStringLiteral("LastName"))->AsString());
        EXPECT_EQ(FList->FieldByName(QStringLiteral("Pax"))->AsInteger(), 1);
        EXPECT_EQ(FList->FieldByName(QStringLiteral("PaxTotal"))->AsInteger(), 10);
    }
    names.sort();
    EXPECT_EQ(names.join(u','), QStringLiteral("1:Attendee1,2:Attendee2"));
    // A participant is counted by their own pax against the limits.
    FList->HallCriteria.MinPax = 2;
    FList->RunHalls();
    EXPECT_EQ(FList->RecordCount(), 0);
}

TEST_F(THallListTest, LineValuesOfTheReservationAndItsDay)
{
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsShowPricesInThousands, true));
    MakeList();
    AddReservation();
    AddAddress(9000001, 1, QStringLiteral("Booker"), QStringLiteral("Bea"), 0, QStringLiteral("12"));
    AddHallLine(90001, FirstDay, QStringLiteral("09:00"), FirstDay, QStringLiteral("12:00"));
    AddHallLine(90002, FirstDay, QStringLiteral("13:00"), FirstDay, QStringLiteral("17:00"));
    SetLine(90001, QStringLiteral("TotalPrice = 12500"));
    SetLine(90002, QStringLiteral("TotalPrice = 13500"));
    // Arrangement lines of the day: two of ware-link group 3, one of group 7.
    const QString group = QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareLinkNumber, Arrangement, Payment, SortNumber, WareGroupNumber) "
                                         "VALUES (%1, '%2', %3, 1, 0, 0, 1)");
    Execute(group.arg(99001).arg(QStringLiteral("Coffee")).arg(3));
    Execute(group.arg(99002).arg(QStringLiteral("Lunch")).arg(7));
    const struct {
        int Line, Ware;
        const char* Time;
    } arrangements[] = {{99001, 99001, "10:30"}, {99002, 99001, "15:00"}, {99003, 99002, "12:15"}};
    for (const auto& a : arrangements) {
        Execute(QStringLiteral("INSERT INTO ArrangementLines (ArrangementLineNumber, Date, Time, WareNumber, WareText, Pieces) VALUES (%1, '%2', '%3', %4, '', 1)")
                    .arg(a.Line)
                    .arg(FirstDay, QLatin1String(a.Time))
                    .arg(a.Ware));
        Execute(QStringLiteral("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, PlusProductLineNumber) VALUES (%1, %2, 0, 0)")
                    .arg(a.Line)
                    .arg(Reference));
    }
    // A deposit received on the booking's folio.
    Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber) VALUES (99000001, %1, 0)").arg(Reference));
    Execute(QStringLiteral("INSERT INTO Transactions (TransactionNumber, GlobalTransactionNumber, FolioNumber, Pieces, PriceOverwrite, ShowOnBillFlag, "
                           "Payment, MovedDeleted, UserIDNumber, WareNumber, FK_DepartmentNumber, AccountNumber, CurrencyNumber, DateStamp, "
                           "Debit, OriginalGlobalTransactionNumber, RealDateTimeforTransaction, TextOverwrite) "
                           "VALUES (99000001, 99000001, 99000001, 1, 250, 1, 12, 0, 1, 1, 1, 0, 1, 45000, 0, 99000001, 45000, 'Deposit')"));
    TStringList groups;
    groups.Add(QStringLiteral("3"));
    groups.Add(QStringLiteral("7"));
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->HallCriteria.ShowTimeForWareLinkSL = &groups;
    FList->HallCriteria.IncludeArrangementText = FList->HallCriteria.IncludeOfficeHotelInfo = true;
    FList->RunHalls();
    ASSERT_EQ(FList->RecordCount(), 2);
    ASSERT_TRUE(FList->FindLine(90001));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), Currency(12));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("FullName"))->AsString(), QStringLiteral("Booker, Bea"));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("GuestCompanyFormPax"))->AsInteger(), 12);
    EXPECT_EQ(FList->FieldByName(QStringLiteral("Retainer"))->AsCurrency(), Currency(-250));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("WareLinkGroupTime3"))->AsString(), QStringLiteral("10:30"));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("WareLinkGroupTime7"))->AsString(), QStringLiteral("12:15"));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("ArrangementLineText"))->AsString(), QStringLiteral("10:30 Coffee\r\n12:15 Lunch\r\n15:00 Coffee"));
    // The form and passport counts belong to the reservation's first line only.
    ASSERT_TRUE(FList->FindLine(90002));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), Currency(14));
    EXPECT_TRUE(FList->FieldByName(QStringLiteral("GuestCompanyFormPax"))->IsNull());
}

TEST_F(THallListTest, APlenumLineCanShowTheReservationsTotal)
{
    MakeList();
    AddReservation();
    AddHallLine(90001, FirstDay, QStringLiteral("09:00"), FirstDay);
    AddHallLine(90002, FirstDay, QStringLiteral("13:00"), FirstDay);
    SetLine(90001, QStringLiteral("Plenum = 1, TotalPrice = 1000"));
    SetLine(90002, QStringLiteral("TotalPrice = 300"));
    const Currency total = TTransactionFX::ChargeAndCalcCancellationFee(nullptr, Reference, true, false, true, 0, false, -1, -1, 1, 0);
    ASSERT_GT(total, Currency(1000));
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->HallCriteria.ShowTotalPriceFromRes = true;
    FList->Criteria.VATFactor = 0.8;
    FList->RunHalls();
    ASSERT_TRUE(FList->FindLine(90001));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), total * Currency(0.8));
    ASSERT_TRUE(FList->FindLine(90002));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("TotalPrice"))->AsCurrency(), Currency(240));
}

TEST_F(THallListTest, SeatingsAndCollectingHallsNarrowTheLines)
{
    MakeList();
    AddReservation();
    AddHallLine(90001, FirstDay, QStringLiteral("12:00"), FirstDay, QStringLiteral("13:30"));
    AddHallLine(90002, FirstDay, QStringLiteral("19:00"), FirstDay, QStringLiteral("21:00"));
    Execute(QStringLiteral("INSERT INTO Seating (SeatingNumber, SeatingName, SeatingStartTime, SeatingEndTime) VALUES (901, 'Dinner', :S, :E)"),
            {{QStringLiteral("S"), TDbValue(TString::ToTime(QStringLiteral("18:00")))},
             {QStringLiteral("E"), TDbValue(TString::ToTime(QStringLiteral("22:00")))}});
    UseHandMadeDay();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->HallCriteria.SeatingCSV = QStringLiteral("901");
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90002").arg(Reference));

    // A hall collected by another: the collecting hall's number finds its lines.
    FList->HallCriteria.SeatingCSV.clear();
    const QString hall = CommittedRows(QStringLiteral("SELECT MIN(ConferenceRoomNumber) FROM ConferenceRooms WHERE HotelNumber = %1").arg(Hotel));
    Execute(QStringLiteral("INSERT INTO ConferenceRooms (ConferenceRoomNumber, Number, Name, HotelNumber, ConferenceRoomTypeNumber) "
                           "SELECT 9002, 99, 'Whole floor', %1, ConferenceRoomTypeNumber FROM ConferenceRooms WHERE ConferenceRoomNumber = %2")
                .arg(Hotel)
                .arg(hall));
    Execute(QStringLiteral("INSERT INTO ConferenceRoomsXtab (ConferenceRoomNumber, CollectsConferenceRoomNumber) VALUES (%1, 9002)").arg(hall));
    FList->HallCriteria.IncludeScreenHallNumber = true;
    FList->HallCriteria.SetFilterHallNumbers(QStringLiteral("99"));
    FList->RunHalls();
    EXPECT_EQ(FList->LineKeys(), QStringLiteral("%1:90001,%1:90002").arg(Reference));
    EXPECT_EQ(FList->FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsInteger(), 99);
    EXPECT_EQ(FList->FieldByName(QStringLiteral("ConferenceRoomNameScreen"))->AsString(), QStringLiteral("Whole floor"));
    FList->HallCriteria.IncludeScreenHallNumber = false;
    FList->RunHalls();
    EXPECT_EQ(FList->RecordCount(), 0);
}

TEST_F(THallListTest, AnEmptyHotelListReadsNothing)
{
    MakeList();
    FList->Criteria.HotelNumbers.clear();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->RunHalls();
    EXPECT_EQ(FList->RecordCount(), 0);
    EXPECT_FALSE(FList->AnyData());
    EXPECT_EQ(FList->Criteria.HotelNumbers, QStringLiteral("-1"));
}

TEST_F(THallListTest, EveryUnbookedHallGetsAnEmptyLine)
{
    MakeList();
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->HallCriteria.IncludeEmptyHalls = true;
    FList->RunHalls();
    const int booked = FList->RecordCount();
    ASSERT_GT(booked, 0);
    const QString free = CommittedRows(QStringLiteral("SELECT Number FROM ConferenceRooms c WHERE ISNULL(c.Istable, 0) = 0 AND ISNULL(c.MarkAsDeleted, 0) = 0 AND c.Number NOT IN "
                                                      "(SELECT c2.Number FROM ReservationConferenceLine hl JOIN ConferenceRooms c2 "
                                                      "ON c2.ConferenceRoomNumber = hl.ConferenceRoomNumber JOIN ReservationMain m ON m.ReferenceNumber = "
                                                      "hl.ReferenceNumber WHERE m.HotelNumber = %1 AND hl.ArrivalDate = '%2') ORDER BY Number")
                                           .arg(Hotel)
                                           .arg(FDay));
    QStringList empty;
    for (FList->First(); !FList->Eof(); FList->Next())
        if (FList->FieldByName(QStringLiteral("ReferenceNumber"))->IsNull()) {
            EXPECT_EQ(FList->FieldByName(QStringLiteral("ShownArrivalDate"))->AsString(), FDay);
            empty << FList->FieldByName(QStringLiteral("ConferenceRoomNumber"))->AsString();
        }
    EXPECT_EQ(empty.join(u','), free);

    // Nothing booked at all: one line per hall.
    FList->Criteria.IncludeConfirmed = FList->Criteria.IncludeProvisional = FList->Criteria.IncludeGuaranteed = FList->Criteria.IncludeWaitinglist = FList->Criteria.IncludeTentativ =
        FList->Criteria.IncludeInHouse = FList->Criteria.IncludeOutOfHouse = FList->Criteria.IncludeXCancelled = FList->Criteria.IncludeNoShow = false;
    FList->RunHalls();
    EXPECT_EQ(FList->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM ConferenceRooms WHERE ISNULL(Istable, 0) = 0 AND ISNULL(MarkAsDeleted, 0) = 0")));
}

TEST_F(THallListTest, OptionalColumnsAndTotalsLeaveTheTablesUnchanged)
{
    MakeList();
    // Plenum lines take the reservation's total from the database.
    Execute(QStringLiteral("UPDATE ReservationConferenceLine SET Plenum = 1"));
    const QString checksum = QStringLiteral(
        "SELECT (SELECT COUNT(*) || ':' || SUM(ISNULL(PriceOverwrite, 0) * ISNULL(Pieces, 0)) FROM Transactions) || '/' || "
        "(SELECT COUNT(*) || ':' || SUM(ISNULL(FolioNumber, 0)) FROM Folios) || '/' || "
        "(SELECT COUNT(*) || ':' || SUM(ISNULL(Status, 0) * 7 + ISNULL(TotalPrice, 0)) FROM Reservations) || '/' || "
        "(SELECT COUNT(*) || ':' || SUM(ISNULL(NumberOfRooms, 0) + ISNULL(TotalPrice, 0)) FROM ReservationRoomLine)");
    const QString before = CommittedRows(checksum);
    FList->Criteria.QueryType = TQueryType::qtInHouse;
    FList->Criteria.IncludeNotes = FList->Criteria.includeDeposit = FList->RoomCriteria.IncludeGroupSeperator = FList->HallCriteria.IncludeOfficeHotelInfo = true;
    FList->HallCriteria.IncludeTableSetupNote = FList->HallCriteria.IncludeLinked = FList->HallCriteria.ShowBookedPax = FList->HallCriteria.IncludeScreenHallNumber = true;
    FList->HallCriteria.ShowTotalPriceFromRes = true;
    FList->HallCriteria.ReportCourseMainReservation = TReportOwnerReservation::rorOnly;
    FList->HallCriteria.ShowProductFrom = TShowProductFrom::sprodfRooms;
    FList->HallCriteria.GroupInterval = 30;
    FList->RunHalls();
    EXPECT_GT(FList->RecordCount(), 0);
    FList->HallCriteria.IncludeHallNameList = true;
    FList->HallCriteria.ShowProductFrom = TShowProductFrom::sprodfHalls;
    FList->RunHalls();
    EXPECT_GT(FList->RecordCount(), 0);
    EXPECT_EQ(CommittedRows(checksum), before);
}

TEST_F(THallListTest, ScreenHallKeysAreTheHallsOfTheHotels)
{
    MakeList();
    const QString key = CommittedRows(QStringLiteral("SELECT ConferenceRoomNumber FROM ConferenceRooms WHERE HotelNumber = %1 AND Number = 1").arg(Hotel));
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(TListSteps::GetScreenHallKeys(QStringLiteral("1"), QString::number(Hotel)), key);
    EXPECT_EQ(TListSteps::GetScreenHallKeys(QStringLiteral("999"), QString::number(Hotel)), QStringLiteral("-1"));
}

// --- the room list's database functions

// The hall counts' list (StaysOnly) gives the lines of the full in-house list per day with the
// same keys, days, halls, types, stays, rooms, pax, statuses, segments and points of sale, for a
// past, the current and a coming fortnight, with the working day starting at 06:00, by hall and
// by screen hall, and for a line that the customer filter reads twice; its lines are the
// line-days in the period that a plain select counts, a line that starts before the period or
// ends after it counting its days inside, one arriving the day after before the day's start
// none, and a table booking none.
TEST_F(THallListTest, TheHallCountsListGivesTheFullListsLinesPerDay)
{
    const QStringList columns{QStringLiteral("ReferenceNumber"), QStringLiteral("ReservationConfLineNumber"), QStringLiteral("DateStamp"),
                              QStringLiteral("ConferenceRoomNumber"), QStringLiteral("RealConferenceRoomNumber"), QStringLiteral("ConferenceRoomType"),
                              QStringLiteral("ArrivalDate"), QStringLiteral("ArrivalTime"), QStringLiteral("DepartureDate"),
                              QStringLiteral("DepartureTime"), QStringLiteral("ArrivalDateTime"), QStringLiteral("DepartureDateTime"),
                              QStringLiteral("NumberOfRooms"), QStringLiteral("Pax"), QStringLiteral("Adults"), QStringLiteral("BookingStatus"),
                              QStringLiteral("SegmentsNumber"), QStringLiteral("PointOfSaleNumber"), QStringLiteral("PointOfSaleName")};
    const auto lines = [&columns](TListSteps& AList) {
        QStringList all;
        for (AList.First(); !AList.Eof(); AList.Next()) {
            QStringList values;
            for (const QString& column : columns)
                values << AList.FieldByName(column)->AsString();
            all << values.join(QLatin1Char(':'));
        }
        all.sort();
        return all;
    };
    MakeList();
    AddReservation();
    AddAddress(9000001, 1, QStringLiteral("Booker"), QStringLiteral("Bea"));
    AddAddress(9000002, 2, QStringLiteral("Booker Ltd"), QString());
    Execute(QStringLiteral("UPDATE ReservationAddress SET Link = 777 WHERE AddressNumber IN (9000001, 9000002)"));
    const QDate today = QDateFromDateTime(THotelSetupTX::SystemDateGet());
    int line = 90001;
    for (const int start : {-40, -6, 30}) {
        const QDate from = today.addDays(start), to = from.addDays(13);
        const auto day = [](const QDate& ADay) { return ADay.toString(QStringLiteral("yyyyMMdd")); };
        AddHallLine(line++, day(from.addDays(-2)), QStringLiteral("09:00"), day(from.addDays(1)), QStringLiteral("12:00"));
        AddHallLine(line++, day(to.addDays(-1)), QStringLiteral("14:00"), day(to.addDays(3)), QStringLiteral("10:00"));
        AddHallLine(line++, day(to.addDays(1)), QStringLiteral("02:00"), day(to.addDays(1)), QStringLiteral("04:00"));
        AddHallLine(line, day(from.addDays(3)), QStringLiteral("08:00"), day(from.addDays(4)), QStringLiteral("18:00"));
        SetLine(line++, QStringLiteral("TableBooking = 1"));
        for (const bool screenHall : {false, true})
            for (const bool readTwice : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 screen hall %2 read twice %3").arg(day(from)).arg(screenHall).arg(readTwice).toStdString());
                QStringList listed[2];
                for (const bool staysOnly : {false, true}) {
                    FList->Criteria.FromDate = DateTimeFromQDate(from);
                    FList->Criteria.ToDate = DateTimeFromQDate(to);
                    FList->Criteria.QueryType = TQueryType::qtInHouse;
                    FList->Criteria.PagePerDay = true;
                    FList->Criteria.CustomerNumbers = readTwice ? QStringLiteral("777") : QString();
                    FList->Criteria.ReferenceNumberStr = readTwice ? QString::number(Reference) : QString();
                    FList->HallCriteria.IncludeScreenHallNumber = screenHall;
                    FList->HallCriteria.StaysOnly = staysOnly;
                    FList->RunHalls();
                    listed[staysOnly] = lines(*FList);
                }
                ASSERT_FALSE(listed[0].isEmpty());
                EXPECT_EQ(listed[1], listed[0]);
                if (screenHall)
                    continue;
                const QString plain = QStringLiteral(
                    "SELECT SUM(DATEDIFF(day, CONVERT(DATETIME, CASE WHEN hl.ArrivalDate > '%1' THEN hl.ArrivalDate ELSE '%1' END, 112), "
                    "CONVERT(DATETIME, CASE WHEN hl.DepartureDate < '%2' THEN hl.DepartureDate ELSE '%2' END, 112)) + 1) "
                    "FROM ReservationConferenceLine hl "
                    "JOIN Reservations r ON r.ReferenceNumber = hl.ReferenceNumber AND r.GuestNumber = ISNULL(hl.GuestNo, 0) "
                    "JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                    "JOIN ConferenceRoomTypes t ON t.ConferenceRoomTypeNumber = hl.BookedConferenceRoomTypeNumber "
                    "WHERE r.ReferenceNumber > 0 AND m.HotelNumber = %3 AND ISNULL(hl.TableBooking, 0) = 0 AND ISNULL(t.Type, '') <> '' "
                    "AND (ISNULL(hl.SchemePattern, 0) = 0 OR hl.LinkLineNumber IS NOT NULL) "
                    "AND hl.ArrivalDate <= '%2' AND hl.DepartureDate >= '%1'%4")
                                          .arg(day(from), day(to))
                                          .arg(Hotel)
                                          .arg(readTwice ? QStringLiteral(" AND r.ReferenceNumber = %1").arg(Reference) : QString());
                EXPECT_EQ(listed[1].size(), Count(plain));
                // Two days of the line over the period's start, two of the one over its end.
                if (readTwice)
                    EXPECT_EQ(listed[1].size(), 4);
            }
    }
}

TEST_F(THallListTest, TheLogVariantShowsTheStatusOfTheLogsDate)
{
    MakeList();
    // A cancelled booking of the demo, logged when created and when cancelled.
    const int reference = Count(QStringLiteral("SELECT MIN(x.ReferenceNumber) FROM FollowUp f JOIN ReservationFollowUpXTab x "
                                               "ON x.FollowUpNumber = f.FollowUpNumber WHERE f.Type = 5 AND f.SubType = 3"));
    ASSERT_GT(reference, 0) << "the demo has no cancelled booking";
    FList->RoomCriteria.NCCReport = FList->RoomCriteria.IncludeNew = FList->RoomCriteria.IncludeDestroyed = true;
    FList->Criteria.QueryType = TQueryType::qtNone;
    FList->Criteria.ReferenceNumberStr = QString::number(reference);
    FList->Criteria.FromDate = TDateTime(0);
    FList->Criteria.ToDate = TString::ToDateTime(QStringLiteral("20991231"));
    FList->RunRoomSelect();
    TClientDataSet& rows = *FList->ClientDataSet1();
    ASSERT_GT(rows.RecordCount(), 0);
    QStringList statuses;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        statuses << QStringLiteral("%1:%2").arg(rows.FieldByName(QStringLiteral("LogType"))->AsInteger()).arg(rows.FieldByName(QStringLiteral("Status"))->AsInteger());
        EXPECT_EQ(rows.FieldByName(QStringLiteral("CreatedStatus"))->AsInteger(), static_cast<int>(TReservationStatus::rsConfirmed));
    }
    statuses.removeDuplicates();
    // Created confirmed, then cancelled: each log row shows the status of its moment.
    EXPECT_EQ(statuses.join(u','), QStringLiteral("1:0,3:%1").arg(static_cast<int>(TReservationStatus::rsCancelled)));
}

TEST_F(THallListTest, DepositDifferenceIsWhatIsStillToBeReceived)
{
    MakeList();
    // A group arriving later with a deposit to-do of the demo.
    const QStringList todo = CommittedRows(QStringLiteral("SELECT TOP 1 x.ReferenceNumber, f.DepositAmount, f.FollowUpNumber, r.ArrivalDate "
                                                          "FROM FollowUp f JOIN ReservationFollowUpXTab x ON x.FollowUpNumber = f.FollowUpNumber "
                                                          "JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = 0 "
                                                          "WHERE f.Type = 15 AND f.DepositAmount > 0 ORDER BY x.ReferenceNumber"))
                                 .split(u':');
    ASSERT_EQ(todo.size(), 4) << "the demo has no deposit to-do";
    const int reference = todo.at(0).toInt();
    const double asked = todo.at(1).toDouble();
    // Part of it received on the bill.
    Execute(QStringLiteral("INSERT INTO Transactions (TransactionNumber, GlobalTransactionNumber, FolioNumber, Pieces, PriceOverwrite, ShowOnBillFlag, "
                           "Payment, DepositfollowupNumber, MovedDeleted, UserIDNumber, WareNumber, FK_DepartmentNumber, AccountNumber, CurrencyNumber, DateStamp, "
                           "Debit, OriginalGlobalTransactionNumber, RealDateTimeforTransaction, TextOverwrite) "
                           "VALUES (99000001, 99000001, 0, 1, 100, 1, 12, %1, 0, 1, 1, 1, 0, 1, 45000, 0, 99000001, 45000, 'Deposit')")
                .arg(todo.at(2)));
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->Criteria.includeDeposit = FList->RoomCriteria.IncludeGroupSeperator = true;
    FList->Criteria.ReferenceNumberStr = QString::number(reference);
    FList->Criteria.FromDate = FList->Criteria.ToDate = TString::ToDateTime(todo.at(3));
    FList->RunRoomSelect();
    TClientDataSet& rows = *FList->ClientDataSet1();
    ASSERT_GT(rows.RecordCount(), 0);
    rows.First();
    EXPECT_NEAR(rows.FieldByName(QStringLiteral("MainDepDiff"))->AsFloat(), asked - 100, 0.00005);
    EXPECT_NEAR(rows.FieldByName(QStringLiteral("DepDiff"))->AsFloat(), asked - 100, 0.00005);
}

TEST_F(THallListTest, TheGroupVariantKeepsReservationsAboveTheRooms)
{
    MakeList();
    const QString rooms = QStringLiteral("(SELECT SUM(rl.NumberOfRooms) FROM ReservationRoomLine rl WHERE rl.LineNumber IN "
                                         "(SELECT x.LineNumber FROM ReservationRoomLineXTab x WHERE x.ReferenceNumber = r.ReferenceNumber))");
    // The arrival day of the reservation with the most rooms.
    const QString from = CommittedRows(QStringLiteral("SELECT TOP 1 r.ArrivalDate FROM Reservations r WHERE r.GuestNumber = 0 AND r.ReferenceNumber > 0 "
                                                      "ORDER BY %1 DESC, r.ReferenceNumber").arg(rooms));
    FList->Criteria.FromDate = FList->Criteria.ToDate = TString::ToDateTime(from);
    FList->Criteria.QueryType = TQueryType::qtArrivalDate;
    FList->RoomCriteria.GroupList = true;
    FList->RoomCriteria.MinRooms = 2;
    FList->RunRoomSelect();
    QStringList listed;
    TClientDataSet& rows = *FList->ClientDataSet1();
    for (rows.First(); !rows.Eof(); rows.Next())
        listed << rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsString();
    listed.removeDuplicates();
    listed.sort();
    QStringList expected = CommittedRows(QStringLiteral("SELECT DISTINCT r.ReferenceNumber FROM Reservations r JOIN ReservationRoomLineXTab x "
                                                        "ON x.ReferenceNumber = r.ReferenceNumber AND x.GuestNumber = r.GuestNumber "
                                                        "JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
                                                        "WHERE r.ReferenceNumber > 0 AND r.DepartureDate > r.ArrivalDate "
                                                        "AND ((r.GuestNumber = 0 AND rl.ArrivalDate = '%1') OR (r.GuestNumber > 0 AND r.ArrivalDate = '%1')) "
                                                        "AND r.ReferenceNumber IN (SELECT r2.ReferenceNumber FROM Reservations r2 WHERE r2.ArrivalDate = '%1') "
                                                        "AND %2 > 2")
                                             .arg(from, QString(rooms)))
                               .split(u',', Qt::SkipEmptyParts);
    expected.sort();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(listed, expected);
}

// --- the group list

class TGroupsListTest : public THallListTest {
protected:
    // A booking of AROOMS rooms of 2 adults on one room line arriving on FirstDay, with named
    // guests sharing the line.
    void AddGroup(int ARooms, int ANamedGuests) const
    {
        AddGuest(Reference, 0, TReservationStatus::rsConfirmed, FirstDay, SecondDay);
        Execute(QStringLiteral("INSERT INTO ReservationMain (REFERENCENUMBER, HOTELNUMBER, ReservationType) VALUES (%1, %2, 1)").arg(Reference).arg(Hotel));
        Execute(QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, BookedTypeNumber, ArrivalDate, ArrivalTime, DepartureDate, DepartureTime, "
                               "NumberOfRooms, Adults, Children1, Children2) VALUES (90001, (SELECT MIN(RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = %1), "
                               "'%2', '14:00', '%3', '11:00', %4, 2, 0, 0)")
                    .arg(Hotel)
                    .arg(FirstDay, SecondDay)
                    .arg(ARooms));
        for (int guest = 0; guest <= ANamedGuests; ++guest) {
            if (guest > 0)
                AddGuest(Reference, guest, TReservationStatus::rsConfirmed, FirstDay, SecondDay);
            Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (90001, %1, %2)")
                        .arg(Reference)
                        .arg(guest));
        }
    }
    void Run(TGroupsList& AList, int AMinRooms) const
    {
        AList.Criteria.IncludeConfirmed = AList.Criteria.IncludeGroups = true;
        AList.GroupCriteria.ReportOwnerReservation = TReportOwnerReservation::rorIncluded;
        AList.Criteria.FromDate = AList.Criteria.ToDate = TString::ToDateTime(FirstDay);
        AList.GroupCriteria.SetMinNrOfRooms(AMinRooms);
        AList.DoIt();
    }
};

TEST_F(TGroupsListTest, ARoomLineSharedByNamedGuestsCountsOnce)
{
    AddGroup(3, 2);
    TGroupsList list;
    Run(list, 3);
    ASSERT_EQ(list.RecordCount(), 1);
    list.First();
    EXPECT_EQ(list.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger(), Reference);
    EXPECT_EQ(list.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger(), 3);
    EXPECT_EQ(list.FieldByName(QStringLiteral("Pax"))->AsInteger(), 6);
    EXPECT_EQ(list.FieldByName(QStringLiteral("GroupID"))->AsString(), QString());

    // One room more than it books: not listed.
    Run(list, 4);
    EXPECT_EQ(list.RecordCount(), 0);
}

TEST_F(TGroupsListTest, RoomLinesOfOneTypeAndStayAreSummed)
{
    AddGroup(3, 0);
    const QString line = QStringLiteral("INSERT INTO ReservationRoomLine (LINENUMBER, BookedTypeNumber, ArrivalDate, ArrivalTime, DepartureDate, "
                                        "DepartureTime, NumberOfRooms, Adults, Children1, Children2) VALUES (%1, (SELECT %2(RoomTypeNumber) FROM RoomTypes "
                                        "WHERE HotelNumber = %3), '%4', '14:00', '%5', '11:00', %6, 1, 0, 0)");
    Execute(line.arg(90002).arg(QStringLiteral("MIN")).arg(Hotel).arg(FirstDay, SecondDay).arg(2));
    Execute(line.arg(90003).arg(QStringLiteral("MAX")).arg(Hotel).arg(FirstDay, SecondDay).arg(1));
    for (int added : {90002, 90003})
        Execute(QStringLiteral("INSERT INTO ReservationRoomLineXTab (LINENUMBER, ReferenceNumber, GuestNumber) VALUES (%1, %2, 0)").arg(added).arg(Reference));
    ASSERT_GT(Count(QStringLiteral("SELECT COUNT(DISTINCT RoomTypeNumber) FROM RoomTypes WHERE HotelNumber = %1").arg(Hotel)), 1);
    TGroupsList list;
    Run(list, 6);
    ASSERT_EQ(list.RecordCount(), 2);
    list.SetIndexFieldNames(QStringLiteral("RoomTypeNumber"));
    QStringList lines;
    for (list.First(); !list.Eof(); list.Next())
        lines << QStringLiteral("%1:%2").arg(list.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger()).arg(list.FieldByName(QStringLiteral("Pax"))->AsInteger());
    EXPECT_EQ(lines.join(u','), QStringLiteral("5:8,1:1"));
}

TEST_F(TGroupsListTest, ListsTheDemoGroupsArrivingInThePeriod)
{
    // The first room line's arrival of the reservation with the most rooms.
    const QString from = CommittedRows(QStringLiteral("SELECT TOP 1 (SELECT MIN(rl.ArrivalDate) FROM ReservationRoomLine rl JOIN ReservationRoomLineXTab x "
                                                      "ON x.LineNumber = rl.LineNumber WHERE x.ReferenceNumber = r.ReferenceNumber) FROM Reservations r "
                                                      "WHERE r.GuestNumber = 0 AND r.ReferenceNumber > 0 AND r.Status IN (0, 1, 2, 5) ORDER BY "
                                                      "(SELECT SUM(rl2.NumberOfRooms) FROM ReservationRoomLine rl2 WHERE rl2.LineNumber IN "
                                                      "(SELECT x2.LineNumber FROM ReservationRoomLineXTab x2 WHERE x2.ReferenceNumber = r.ReferenceNumber)) DESC"));
    TGroupsList list;
    list.Criteria.IncludeConfirmed = list.Criteria.IncludeGuaranteed = list.Criteria.IncludeInHouse = list.Criteria.IncludeProvisional = true;
    list.Criteria.IncludeSingle = list.Criteria.IncludeGroups = list.Criteria.IncludeConference = list.Criteria.IncludeMeetings = true;
    list.GroupCriteria.ReportOwnerReservation = TReportOwnerReservation::rorIncluded;
    list.Criteria.FromDate = TString::ToDateTime(from);
    list.Criteria.ToDate = list.Criteria.FromDate + 2;
    list.GroupCriteria.SetMinNrOfRooms(3);
    list.GroupCriteria.BreakOnArrivalDate = true;
    list.Criteria.SetArrivalTime(QStringLiteral("23:59"));
    list.DoIt();
    QStringList listed;
    int rooms = 0;
    for (list.First(); !list.Eof(); list.Next()) {
        listed << list.FieldByName(QStringLiteral("ReferenceNumber"))->AsString();
        rooms += list.FieldByName(QStringLiteral("NumberOfRooms"))->AsInteger();
        EXPECT_EQ(list.FieldByName(QStringLiteral("GroupID"))->AsString(), list.FieldByName(QStringLiteral("ArrivalDate"))->AsString());
    }
    listed.removeDuplicates();
    listed.sort();
    const QString to = ReservationSQL::Date8(list.Criteria.ToDate);
    const QString total = QStringLiteral("(SELECT SUM(rl2.NumberOfRooms) FROM ReservationRoomLine rl2 WHERE rl2.LineNumber IN "
                                         "(SELECT x2.LineNumber FROM ReservationRoomLineXTab x2 WHERE x2.ReferenceNumber = r.ReferenceNumber))");
    const QString selected = QStringLiteral("FROM Reservations r JOIN ReservationMain m ON m.ReferenceNumber = r.ReferenceNumber "
                                            "WHERE r.ReferenceNumber > 0 AND r.GuestNumber = 0 AND r.Status IN (0, 1, 2, 5) "
                                            "AND m.ReservationType IN (0, 1, 3, 4) AND %1 >= 3 AND EXISTS (SELECT 1 FROM ReservationRoomLine rl "
                                            "JOIN ReservationRoomLineXTab x ON x.LineNumber = rl.LineNumber WHERE x.ReferenceNumber = r.ReferenceNumber "
                                            "AND rl.ArrivalDate BETWEEN '%2' AND '%3')")
                                 .arg(total, from, to);
    QStringList expected = CommittedRows(QStringLiteral("SELECT r.ReferenceNumber ") + selected).split(u',', Qt::SkipEmptyParts);
    expected.sort();
    ASSERT_FALSE(expected.isEmpty()) << "the demo has no group of 3 rooms in the period";
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(rooms, Count(QStringLiteral("SELECT SUM(%1) ").arg(total) + selected));
}

TEST_F(TGroupsListTest, AHotelListThatIsNotNumbersIsRefused)
{
    TGroupsList list;
    list.Criteria.HotelNumbers = QStringLiteral("1) OR (1=1");
    EXPECT_THROW(list.DoIt(), EConvertError);
    EXPECT_THROW(list.GroupCriteria.SetMinNrOfRooms(std::numeric_limits<int>::min()), EIntOverflow);
}

} // namespace
