// The reservation query class itself: every select opens on the engine against the demo
// hotel, the statement texts keep their wording (golden files), the core selects against
// plain counts, the chosen rows, the notes of the current row, the voucher, the status
// change and the deallocation of a room line.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/GoldenText.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationFX.h"

#include <QRegularExpression>
#include <atomic>
#include <functional>

namespace {

class TReservationQueryTest : public TDemoHotelTest {
protected:
    void RegisterRoutines() override
    {
        DbRegisterTableFunction({QStringLiteral("iter_intlist_to_table_No_Dummy"), {QStringLiteral("List")},
                                 {QStringLiteral("Number INTEGER")}, &IntListNoDummy});
    }

    // A reservation of a main row and two guests on one room line of ARooms rooms.
    void AddGroup(int AReference, int ALine, int AStatus = 0, int ARooms = 1) const
    {
        AddHead(AReference);
        for (int guest = 0; guest <= 2; ++guest)
            AddGuest(AReference, guest, QStringLiteral("20250320"), QStringLiteral("20250322"), AStatus);
        AddLine(ALine, QStringLiteral("20250320"), QStringLiteral("20250322"), ARooms);
        for (int guest = 0; guest <= 2; ++guest)
            Link(ALine, AReference, guest);
    }

    static QString Keys(TDataSet& ARows)
    {
        QStringList keys;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            keys << ARows.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() + QLatin1Char('/') +
                        ARows.FieldByName(QStringLiteral("GuestNumber"))->AsString();
        return keys.join(QLatin1Char(','));
    }
};

void ExpectGolden(const QString& AName, TReservationFX& AFX)
{
    AFX.CreateSQL();
    ExpectGoldenText(QStringLiteral("reservations/") + AName + QStringLiteral(".sql"), AFX.SQL().Text());
}

TEST_F(TReservationQueryTest, StatementTextsKeepTheirWording)
{
    {
        TReservationFX fx;
        fx.SelectByHotel(DemoHotel);
        ExpectGolden(QStringLiteral("reservation-byhotel"), fx);
    }
    {
        TReservationFX fx;
        fx.Properties->SetReferenceNumber(CaseReference);
        fx.Properties->SetGuestNumber(0);
        fx.SelectCount();
        ExpectGolden(QStringLiteral("reservation-count"), fx);
    }
    {
        TReservationFX fx;
        fx.SelectCount(TReservationStatusSet{TReservationStatus::rsConfirmed, TReservationStatus::rsInhouse});
        ExpectGolden(QStringLiteral("reservation-count-statuses"), fx);
    }
    for (const int entries : {1, 2}) {
        TReservationFX fx;
        fx.ClearChosenReservations();
        fx.AddChosenReservation(CaseReference, 0);
        if (entries == 2)
            fx.AddChosenReservation(CaseReference, 2);
        fx.SelectChosenReservations();
        ExpectGolden(QStringLiteral("reservation-chosen-%1").arg(entries), fx);
    }
    {
        TReservationFX fx;
        fx.SelectForLeads(EncodeDate(2025, 3, 1), EncodeDate(2025, 3, 31), DemoHotel, TReportOwnerReservation::rorExcluded,
                          QStringLiteral("1, 2"));
        ExpectGolden(QStringLiteral("reservation-leads"), fx);
    }
}

TEST_F(TReservationQueryTest, EverySelectOpensOnTheEngine)
{
    AddGroup(CaseReference, CaseLine);
    const TDateTime from = EncodeDate(2025, 3, 1), to = EncodeDate(2025, 3, 31);
    const TReservationStatusSet statuses{TReservationStatus::rsConfirmed, TReservationStatus::rsInhouse};
    const struct {
        const char* Name;
        std::function<void(TReservationFX&)> Select;
    } selects[] = {
        {"SelectByHotel", [](TReservationFX& F) { F.SelectByHotel(DemoHotel); }},
        {"SelectByDepartureDate", [&](TReservationFX& F) { F.SelectByDepartureDate(from, to); }},
        {"SelectCount", [](TReservationFX& F) { F.SelectCount(); }},
        {"SelectLastDepartureDate", [](TReservationFX& F) { F.SelectLastDepartureDate(CaseReference); }},
        {"SelectBySegmentNumberCSV", [](TReservationFX& F) { F.SelectBySegmentNumberCSV(QStringLiteral("1,2")); }},
        {"SelectByStatusAndRoomNumber",
         [](TReservationFX& F) {
             F.SelectByStatusAndRoomNumber();
             F.Properties->SetStatus(5);
             F.SetAsInteger(QStringLiteral("RoomNo"), 101);
             F.SetAsInteger(QStringLiteral("HotelCustomerNumber"), -1);
         }},
        {"SelectLetterExtended none", [&](TReservationFX& F) { F.SelectLetterExtended(DemoHotelCustomer, 0, TAutoMailMode::ammNone, from, to); }},
        {"SelectLetterExtended main", [&](TReservationFX& F) { F.SelectLetterExtended(DemoHotelCustomer, 45, TAutoMailMode::ammMain, from, to); }},
        {"SelectLetterExtended sub", [&](TReservationFX& F) { F.SelectLetterExtended(DemoHotelCustomer, 0, TAutoMailMode::ammSub, from, from); }},
        {"SelectLetterExtAddressType", [](TReservationFX& F) { F.SelectLetterExtAddressType(); }},
        {"SelectChosenReservations",
         [](TReservationFX& F) {
             F.ClearChosenReservations();
             F.AddChosenReservation(CaseReference, 1);
             F.SelectChosenReservations();
         }},
        {"SelectMainReservationsForGDPRMail", [](TReservationFX& F) { F.SelectMainReservationsForGDPRMail(DemoHotel, 30); }},
        {"SelectSubReservationsForGDPRMail", [](TReservationFX& F) { F.SelectSubReservationsForGDPRMail(DemoHotel, 30); }},
        {"SelectMissingMainResCheckin", [](TReservationFX& F) { F.SelectMissingMainResCheckin(0); }},
        {"SelectMissingNameListArrival", [&](TReservationFX& F) { F.SelectMissingNameListArrival(from, DemoHotelCustomer); }},
        {"SelectMissingNameListCreate", [&](TReservationFX& F) { F.SelectMissingNameListCreate(from, DemoHotelCustomer, 3); }},
        {"SelectForLeads", [&](TReservationFX& F) { F.SelectForLeads(from, to, DemoHotel, TReportOwnerReservation::rorOnly, {}); }},
        {"SelectForArrangementReport", [](TReservationFX& F) { F.SelectForArrangementReport(QStringLiteral("20250301"), QStringLiteral("20250331")); }},
        {"SelectForTurnAwayReport",
         [&](TReservationFX& F) {
             F.SelectForTurnAwayReport(QStringLiteral("1"), QStringLiteral("0,1"), from, to, TReportOwnerReservation::rorExcluded,
                                       QStringLiteral("1,2"));
         }},
        {"SelectForLineNumber", [](TReservationFX& F) { F.SelectForLineNumber(CaseLine); }},
        {"SelectLinkedInfo", [](TReservationFX& F) { F.SelectLinkedInfo(CaseReference, -1, false); }},
        {"SelectWithLineNumber", [](TReservationFX& F) { F.SelectWithLineNumber(CaseReference, DemoHotel); }},
        {"SelectWithRoomType", [](TReservationFX& F) { F.SelectWithRoomType(CaseReference, 1); }},
        {"SelectBookedGuestList", [](TReservationFX& F) { F.SelectBookedGuestList(); }},
        {"SelectNLHallGuests", [](TReservationFX& F) { F.SelectNLHallGuests(CaseReference); }},
        {"SelectNoNamelist", [](TReservationFX& F) { F.SelectNoNamelist(); }},
        {"SelectIsNamelistNeeded", [](TReservationFX& F) { F.SelectIsNamelistNeeded(CaseReference); }},
        {"SelectNontransferedReservations", [&](TReservationFX& F) { F.SelectNontransferedReservations(statuses); }},
        {"SelectForLastUpdDateStampUpdate", [&](TReservationFX& F) { F.SelectForLastUpdDateStampUpdate(QStringLiteral("1,2"), from, true); }},
        {"SelectCount statuses",
         [&](TReservationFX& F) {
             F.SelectCount(statuses);
             F.Properties->SetReferenceNumber(CaseReference);
         }},
        {"SelectCountTable",
         [](TReservationFX& F) {
             F.SelectCountTable();
             F.Properties->SetReferenceNumber(CaseReference);
         }},
        {"SelectCourseCompanyCount",
         [&](TReservationFX& F) {
             F.SelectCourseCompanyCount(statuses);
             F.Properties->SetReferenceNumber(CaseReference);
         }},
    };
    for (const auto& s : selects) {
        TReservationFX fx;
        s.Select(fx);
        EXPECT_NO_THROW(fx.Client()->Open()) << s.Name;
        EXPECT_TRUE(fx.Active()) << s.Name;
    }
}

// The keys of the opened rows that belong to the cases (reference from 9000001 on).
QString CaseKeys(TReservationFX& AFX)
{
    QStringList keys;
    TDataSet& rows = *AFX.Client();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger() >= 9000001)
            keys << rows.FieldByName(QStringLiteral("ReferenceNumber"))->AsString() + QLatin1Char('/') +
                        (rows.FindField(QStringLiteral("GuestNumber")) ? rows.FieldByName(QStringLiteral("GuestNumber"))->AsString()
                                                                       : QStringLiteral("-"));
    return keys.join(QLatin1Char(','));
}

TEST_F(TReservationQueryTest, CoreSelectsAgainstPlainCounts)
{
    AddGroup(CaseReference, CaseLine);
    // Orphans of an unfinished booking: no arrival date.
    Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status, ArrivalDate, DepartureDate) VALUES "
                           "(9000001, 3, 0, NULL, '20250322'), (9000001, 4, 0, '', '20250322')"));
    {
        TReservationFX fx;
        fx.Properties->SetReferenceNumber(CaseReference);
        fx.SelectCount();
        fx.Open();
        EXPECT_EQ(fx.FieldByName(QStringLiteral("ResCount"))->AsInteger(), 3);
    }
    {
        TReservationFX fx;
        fx.SelectByDepartureDate(EncodeDate(2025, 3, 22), EncodeDate(2025, 3, 22));
        fx.Client()->Open();
        EXPECT_EQ(fx.Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE DepartureDate = '20250322'")));
        EXPECT_GE(fx.Client()->RecordCount(), 5);
    }
    {
        TReservationFX fx;
        fx.SelectByHotel(DemoHotel);
        fx.Client()->Open();
        EXPECT_EQ(fx.Client()->RecordCount(),
                  Count(QStringLiteral("SELECT COUNT(*) FROM Reservations r JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber "
                                       "WHERE m.HOTELNUMBER = 1")));
    }
    {
        TReservationFX fx;
        const QString where = fx.WhereSQL().Text();
        fx.SelectBySegmentNumberCSV(QString());
        EXPECT_EQ(fx.WhereSQL().Text(), where);
        fx.SelectBySegmentNumberCSV(QStringLiteral("1, 2"));
        fx.Client()->Open();
        EXPECT_EQ(fx.Client()->RecordCount(), Count(QStringLiteral("SELECT COUNT(*) FROM Reservations WHERE MarketSegment IN (1, 2)")));
    }
    {
        Execute(QStringLiteral("UPDATE Reservations SET DepartureDate = '20250325' WHERE ReferenceNumber = 9000001 AND GuestNumber = 2"));
        TReservationFX fx;
        fx.SelectLastDepartureDate(CaseReference);
        fx.Open();
        EXPECT_EQ(fx.Fields(0)->AsDateTime(), EncodeDate(2025, 3, 25));
    }
}

TEST_F(TReservationQueryTest, NotesOfTheCurrentRowAreReadOncePerReservation)
{
    AddGroup(CaseReference, CaseLine);
    AddGroup(CaseReference + 1, CaseLine + 1);
    Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), 1},
                                                {QStringLiteral("NotePage"), 1}, {QStringLiteral("Text"), QStringLiteral("late arrival")},
                                                {QStringLiteral("FK_HotelCustomerNumber"), DemoHotelCustomer}});
    Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), CaseReference + 1}, {QStringLiteral("GuestNumber"), 0},
                                                {QStringLiteral("NotePage"), 3}, {QStringLiteral("Text"), QStringLiteral("invoice")},
                                                {QStringLiteral("FK_HotelCustomerNumber"), DemoHotelCustomer}});
    TReservationFX fx;
    fx.SetOrderBySQL(QStringLiteral("ORDER BY ReferenceNumber, GuestNumber"));
    fx.WhereSQL().Add(QStringLiteral("AND ReferenceNumber IN (9000001, 9000002)"));
    fx.Open();
    for (const int index : {0, 4}) {
        try {
            fx.GetNotes(index);
            ADD_FAILURE() << index;
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid range (1-3).")) << index;
        }
    }
    EXPECT_EQ(fx.GetNotes(1), QString());   // main row of 9000001
    // A note written now is not seen while the rows of the same reservation are read.
    Insert(QStringLiteral("ReservationNotes"), {{QStringLiteral("ReferenceNumber"), CaseReference}, {QStringLiteral("GuestNumber"), 2},
                                                {QStringLiteral("NotePage"), 2}, {QStringLiteral("Text"), QStringLiteral("cot")},
                                                {QStringLiteral("FK_HotelCustomerNumber"), DemoHotelCustomer}});
    fx.Next();
    EXPECT_EQ(fx.GetNotes(1), QStringLiteral("late arrival"));
    EXPECT_EQ(fx.GetNotes(2), QString());
    fx.Next();
    EXPECT_EQ(fx.GetNotes(2), QString());
    fx.Next();   // the next reservation reloads
    EXPECT_EQ(fx.Properties->ReferenceNumber(), CaseReference + 1);
    EXPECT_EQ(fx.GetNotes(3), QStringLiteral("invoice"));
    fx.First();
    fx.Next();
    fx.Next();
    EXPECT_EQ(fx.GetNotes(2), QStringLiteral("cot"));
}

TEST_F(TReservationQueryTest, TheVoucherDecoratesAWareTextOnlyWhenAsked)
{
    AddGroup(CaseReference, CaseLine);
    Execute(QStringLiteral("UPDATE Reservations SET VOUCHER = 'V-12' WHERE ReferenceNumber = 9000001 AND GuestNumber = 1"));
    TReservationFX fx;
    QString text = QStringLiteral("Room");
    fx.DecorateVoucher(text, TVoucherPaymentInfo::vpiVoucher);   // closed
    EXPECT_EQ(text, QStringLiteral("Room"));
    fx.Properties->SetReferenceNumber(CaseReference);
    fx.SetOrderBySQL(QStringLiteral("ORDER BY GuestNumber"));
    fx.Open();
    fx.DecorateVoucher(text, TVoucherPaymentInfo::vpiVoucher);   // main row: no voucher
    EXPECT_EQ(text, QStringLiteral("Room"));
    fx.Next();
    fx.DecorateVoucher(text, TVoucherPaymentInfo::vpiPhone);
    EXPECT_EQ(text, QStringLiteral("Room"));
    fx.DecorateVoucher(text, TVoucherPaymentInfo::vpiVoucher);
    EXPECT_EQ(text, QStringLiteral("Room V-12"));
}

TEST_F(TReservationQueryTest, DeallocateTakesTheRoomOffALine)
{
    const int room = Count(QStringLiteral("SELECT MIN(RoomNumber) FROM Rooms"));
    for (int i = 0; i < 4; ++i)
        AddGroup(CaseReference + i, CaseLine + i);
    Execute(QStringLiteral("UPDATE ReservationRoomline SET RoomNumber = %1 WHERE LINENUMBER IN (90002, 90003, 90004)").arg(room));
    Execute(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = 9000003 AND GuestNumber = 2"));
    Insert(QStringLiteral("LockedReservations"), {{QStringLiteral("ReferenceNumber"), CaseReference + 3}, {QStringLiteral("GuestNumber"), 1},
                                                  {QStringLiteral("UserIDNumber"), 7}, {QStringLiteral("LockedByFunction"), 1}});
    const struct {
        int Reference, Line, User;
        TDeallocateStatus Expected;
        bool Cleared;
    } cases[] = {
        {CaseReference, CaseLine, 1, TDeallocateStatus::deWasNotAllocated, false},
        {CaseReference + 1, CaseLine + 1, 1, TDeallocateStatus::deNoErrors, true},
        {CaseReference, CaseLine + 2, 1, TDeallocateStatus::deWasNotAllocated, false},   // another reservation's line
        {CaseReference + 2, CaseLine + 2, 1, TDeallocateStatus::deRoomIsIO, false},
        {CaseReference + 3, CaseLine + 3, 1, TDeallocateStatus::deReservationLocked, false},
        {CaseReference + 3, CaseLine + 3, 7, TDeallocateStatus::deNoErrors, true},   // the user's own lock
    };
    for (const auto& c : cases) {
        TDeallocateStatus status = TDeallocateStatus::deUnknownError;
        Committed([&](TDbState* AState) { status = TReservationFX::Deallocate(AState, c.Reference, c.Line, c.User); });
        EXPECT_EQ(status, c.Expected) << c.Reference << "/" << c.Line;
        if (c.Expected != TDeallocateStatus::deWasNotAllocated)
            EXPECT_EQ(Query(QStringLiteral("SELECT RoomNumber FROM ReservationRoomline WHERE LINENUMBER = %1").arg(c.Line)).Value(0, 0).IsNull(),
                      c.Cleared)
                << c.Line;
    }
}

TEST_F(TReservationQueryTest, LetterRowsPerMode)
{
    AddGroup(CaseReference, CaseLine);                    // due
    AddGroup(CaseReference + 1, CaseLine + 1, 7);         // cancelled
    AddGroup(CaseReference + 2, CaseLine + 2);            // locked
    AddGroup(CaseReference + 3, CaseLine + 3);            // confirmed automatically already
    Execute(QStringLiteral("UPDATE Reservations SET AutoConfirmed = 0 WHERE ReferenceNumber >= 9000001"));
    Execute(QStringLiteral("UPDATE ReservationMain SET AutoConfirmed = CASE WHEN REFERENCENUMBER = 9000004 THEN 1 ELSE 0 END "
                           "WHERE REFERENCENUMBER >= 9000001"));
    Execute(QStringLiteral("UPDATE Reservations SET AutoConfirmed = 1 WHERE ReferenceNumber = 9000001 AND GuestNumber = 2"));
    Insert(QStringLiteral("LockedReservations"), {{QStringLiteral("ReferenceNumber"), CaseReference + 2}, {QStringLiteral("GuestNumber"), 0},
                                                  {QStringLiteral("UserIDNumber"), 7}, {QStringLiteral("LockedByFunction"), 1}});
    const TDateTime from = EncodeDate(2025, 3, 1), to = EncodeDate(2025, 3, 31);
    const struct {
        TAutoMailMode Mode;
        TDateTime From, To;
        const char* Expected;
    } cases[] = {
        {TAutoMailMode::ammMain, from, to, "9000001/0,9000004/0"},
        {TAutoMailMode::ammSub, from, to, "9000001/1,9000004/1,9000004/2"},
        // An empty interval has no arrival condition.
        {TAutoMailMode::ammMain, from, from, "9000001/0,9000004/0"},
        {TAutoMailMode::ammMain, EncodeDate(2025, 4, 1), EncodeDate(2025, 4, 30), ""},
    };
    Execute(QStringLiteral("UPDATE ReservationMain SET AutoConfirmed = 0 WHERE REFERENCENUMBER = 9000004"));
    for (const auto& c : cases) {
        TReservationFX fx;
        fx.SelectLetterExtended(DemoHotelCustomer, 0, c.Mode, c.From, c.To);
        fx.Client()->Open();
        EXPECT_EQ(CaseKeys(fx), QString::fromLatin1(c.Expected)) << static_cast<int>(c.Mode);
    }
    // Without a mode the caller's filter lines choose, and nothing is ordered.
    TReservationFX fx;
    fx.SelectLetterExtended(DemoHotelCustomer, 0, TAutoMailMode::ammNone, from, to);
    const QRegularExpression ownWhere(QStringLiteral("^WHERE"), QRegularExpression::MultilineOption);
    EXPECT_FALSE(fx.SelectSQL().Text().contains(ownWhere));
    EXPECT_FALSE(fx.SelectSQL().Text().contains(QStringLiteral("ORDER BY")));
    fx.WhereSQL().Add(QStringLiteral("AND Reservations.ReferenceNumber = 9000002"));
    fx.Client()->Open();
    EXPECT_EQ(fx.Client()->RecordCount(), 3);
}

TEST_F(TReservationQueryTest, NameListsAndTheCheckInOfMainRows)
{
    AddGroup(CaseReference, CaseLine);                    // a guest checked in, the main row not
    AddGroup(CaseReference + 1, CaseLine + 1);            // all expected
    AddGroup(CaseReference + 2, CaseLine + 2, 5);         // all in house
    Execute(QStringLiteral("UPDATE Reservations SET Status = 5 WHERE ReferenceNumber = 9000001 AND GuestNumber = 1"));
    const auto keys = [](const std::function<void(TReservationFX&)>& ASelect) {
        TReservationFX fx;
        ASelect(fx);
        fx.Client()->Open();
        return CaseKeys(fx);
    };
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingMainResCheckin(0); }), QStringLiteral("9000001/-"));
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingMainResCheckin(9000001); }), QStringLiteral("9000001/-"));
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingMainResCheckin(9000002); }), QString());
    // Main rows still expected on one room line each, created on the case's day: the waiting list
    // and the guests in house are left out.
    Execute(QStringLiteral("UPDATE Reservations SET ReservationCreateDate = '2025-03-10 10:00:00' WHERE ReferenceNumber >= 9000001"));
    Execute(QStringLiteral("UPDATE Reservations SET Status = 3 WHERE ReferenceNumber = 9000002 AND GuestNumber = 0"));
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingNameListArrival(EncodeDate(2025, 3, 20), DemoHotelCustomer); }),
              QStringLiteral("9000001/0"));
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingNameListArrival(EncodeDate(2025, 3, 21), DemoHotelCustomer); }), QString());
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingNameListCreate(EncodeDate(2025, 3, 10), DemoHotelCustomer, 0); }),
              QStringLiteral("9000001/0"));
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingNameListCreate(EncodeDate(2025, 3, 11), DemoHotelCustomer, 0); }), QString());
    // Arriving 20 March is less than ten days after the system date (14 March).
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingNameListCreate(EncodeDate(2025, 3, 10), DemoHotelCustomer, 10); }), QString());
    EXPECT_EQ(keys([](TReservationFX& F) { F.SelectMissingNameListCreate(EncodeDate(2025, 3, 10), DemoHotelCustomer, 6); }),
              QStringLiteral("9000001/0"));
    EXPECT_TRUE(TReservationFX::isNameListCreated(CaseReference));
    AddHead(CaseReference + 5);
    AddGuest(CaseReference + 5, 0, QStringLiteral("20250320"), QStringLiteral("20250322"));
    EXPECT_FALSE(TReservationFX::isNameListCreated(CaseReference + 5));
    EXPECT_FALSE(TReservationFX::isNameListCreated(CaseReference + 6));

    // Table bookings only; a hall line; a room line; nothing at all.
    const auto hallLine = [this](int ANumber, int AReference, int ATable) {
        Insert(QStringLiteral("ReservationConferenceLine"), {{QStringLiteral("ReservationConfLineNumber"), ANumber},
                                                             {QStringLiteral("ReferenceNumber"), AReference},
                                                             {QStringLiteral("TableBooking"), ATable}});
    };
    hallLine(80001, CaseReference + 5, 1);
    hallLine(80002, CaseReference + 5, 1);
    EXPECT_TRUE(TReservationFX::IsOnlyTableBooking(CaseReference + 5));
    hallLine(80003, CaseReference + 6, 0);
    EXPECT_FALSE(TReservationFX::IsOnlyTableBooking(CaseReference + 6));
    EXPECT_FALSE(TReservationFX::IsOnlyTableBooking(CaseReference));
    EXPECT_TRUE(TReservationFX::IsOnlyTableBooking(CaseReference + 9));

    // Two table bookings and one hall line.
    hallLine(80004, CaseReference + 5, 0);
    TReservationFX fx;
    fx.SelectCountTable();
    fx.Properties->SetReferenceNumber(CaseReference + 5);
    fx.Open();
    EXPECT_EQ(fx.FieldByName(QStringLiteral("TlCount"))->AsInteger(), 2);
    EXPECT_EQ(fx.FieldByName(QStringLiteral("HlCount"))->AsInteger(), 1);
    EXPECT_EQ(fx.FieldByName(QStringLiteral("RlCount"))->AsInteger(), 0);
}

TEST_F(TReservationQueryTest, TheStayOfTheCurrentRow)
{
    TReservationFX fx;
    fx.Properties->SetReferenceNumber(CaseReference);
    fx.Open();
    fx.Client()->Open();
    fx.Client()->Append();
    fx.SetArrival(EncodeDate(2024, 1, 30) + EncodeTime(15, 0, 0, 0));
    EXPECT_EQ(fx.Properties->ArrivalDate(), QStringLiteral("20240130"));
    fx.SetNumberOfDays(3);
    EXPECT_EQ(fx.Properties->DepartureDate(), QStringLiteral("20240202"));
    EXPECT_EQ(fx.Properties->DepartureTime(), QString());
    fx.Properties->SetDepartureTime(QStringLiteral("09:00"));
    EXPECT_EQ(fx.NumberOfDays(), 3);
    fx.SetDeparture(EncodeDate(2024, 2, 2) + EncodeTime(11, 0, 0, 0));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), fx.Departure()), QStringLiteral("2024-02-02 11:00"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), fx.Arrival()), QStringLiteral("2024-01-30 15:00"));
    fx.Client()->Cancel();
}

}   // namespace
