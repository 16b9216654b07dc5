// The follow-up manager's writes: reservation log entries (once for a cancellation), the
// guests they are linked to, date changes, group entries, customer follow-ups, state
// changes, cancellations and deletes, and its counts.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/followups/FollowUpMX.h"

#include <functional>

namespace {

constexpr int Booking = 1000004;   // four rooms: guest 0 on lines 6 to 8, guests 1 to 3 on one line each

class TFollowUpManagerTest : public TFollowUpsTest {
protected:
    int FollowUps() const { return Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp")); }
    int Newest() const { return Count(QStringLiteral("SELECT MAX(FollowUpNumber) FROM FollowUp")); }
    // The guests the follow-up is linked to, as "ref/guest" in guest order.
    QString LinksOf(int AFollowUp) const
    {
        return CommittedRows(QStringLiteral("SELECT ReferenceNumber, GuestNumber FROM ReservationFollowUpXTab WHERE FollowUpNumber = %1 "
                                            "ORDER BY GuestNumber").arg(AFollowUp));
    }
    QString Column(int AFollowUp, const QString& AColumn) const
    {
        return CommittedRows(QStringLiteral("SELECT %1 FROM FollowUp WHERE FollowUpNumber = %2").arg(AColumn).arg(AFollowUp));
    }
    static TCreateResFollowupParams Params(TDbState* AState, int AGuest, TReservationAction AAction)
    {
        TCreateResFollowupParams p;
        InitCreateResFollowupParams(p);
        p.AState = AState;
        p.AReferenceNumber = Booking;
        p.AGuestNumber = AGuest;
        p.AReservationAction = AAction;
        return p;
    }
};

TEST_F(TFollowUpManagerTest, LogEntryNeedsATransactionAndNamesItselfInItsFailures)
{
    const int before = FollowUps();
    TDbState* state = TXState::Get(QStringLiteral("TFollowUpManagerTest.NoTransaction"));
    try {
        TFollowUpMX::ReservationLogCreate(state, Booking, 1, TReservationAction::raChange);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TFollowUpMX.ReservationLogCreate: AState must be in a transaction!"));
    }
    TXState::Drop(state, false);
    EXPECT_EQ(FollowUps(), before);

    int number = 0;
    Committed([&](TDbState* s) { number = TFollowUpMX::ReservationLogCreate(s, Booking, 1, TReservationAction::raChange); });
    EXPECT_EQ(LinksOf(number), QStringLiteral("%1:1").arg(Booking));
    EXPECT_EQ(Column(number, QStringLiteral("Note, Type, State, Priority, CreatedBy, HotelNumber")),
              QStringLiteral("Changed:5:3:17:%1:%2").arg(Receptionist).arg(Hotel));
    EXPECT_EQ(DateOf(Query(QStringLiteral("SELECT Date FROM FollowUp WHERE FollowUpNumber = %1").arg(number)).Value(0, 0).AsDateTime()),
              Today());

    // A failure of the writes: nobody signed in.
    LoginSMX::TUnitController::Finalization();
    Committed([&](TDbState* s) {
        try {
            TFollowUpMX::ReservationLogCreate(s, Booking, 1, TReservationAction::raChange);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TFollowUpMX.ReservationLogCreate: Trying to read critical property")))
                << e.Message().toStdString();
        }
    });
}

TEST_F(TFollowUpManagerTest, CancellationIsLoggedOnceAndChangesEachTime)
{
    const int before = FollowUps();
    for (int i = 0; i < 2; ++i)
        Committed([&](TDbState* s) {
            TCreateResFollowupParams p = Params(s, 2, TReservationAction::raCancel);
            p.AFollowupSubType = TFollowUpSubType::fustDestroyed;
            EXPECT_TRUE(TFollowUpMX::CreateReservationFollowUp(p));
        });
    EXPECT_EQ(FollowUps(), before + 1);
    for (int i = 0; i < 2; ++i)
        Committed([&](TDbState* s) {
            TCreateResFollowupParams p = Params(s, 2, TReservationAction::raChange);
            EXPECT_TRUE(TFollowUpMX::CreateReservationFollowUp(p));
        });
    EXPECT_EQ(FollowUps(), before + 3);
    // The action's text, hotel 0 as the record gives it, the login's user, the guest's status.
    Execute(QStringLiteral("UPDATE Reservations SET Status = 2 WHERE ReferenceNumber = %1 AND GuestNumber = 2").arg(Booking));
    Committed([&](TDbState* s) {
        TCreateResFollowupParams p = Params(s, 2, TReservationAction::raChange);
        p.AFollowupSubType2 = TFollowupSubType2::fst2Checkin;
        TFollowUpMX::CreateReservationFollowUp(p);
    });
    EXPECT_EQ(Column(Newest(), QStringLiteral("Note, Type, SubType, SubType2, State, HotelNumber, CreatedBy, ReservationStatus, "
                                              "UserCreated, ReservationLog")),
              QStringLiteral("Changed:5:2:4:3:0:%1:2:0:null").arg(Receptionist));
}

TEST_F(TFollowUpManagerTest, EntryOfAllLinkedGuestsReachesTheGuestsOfTheFirstRoomLine)
{
    const auto create = [&](int AGuest, bool AAllLinked) {
        Committed([&](TDbState* s) {
            TCreateResFollowupParams p = Params(s, AGuest, TReservationAction::raChange);
            p.AAllLinked = AAllLinked;
            p.ANote = QStringLiteral("All linked");
            p.ALoginHotelNumber = -1;
            p.ALoginUserIdNumber = Housekeeper;
            TFollowUpMX::CreateReservationFollowUp(p);
        });
        return Newest();
    };
    const int shared = create(1, true);
    EXPECT_EQ(LinksOf(shared), QStringLiteral("%1:0,%1:1").arg(Booking));
    EXPECT_EQ(Column(shared, QStringLiteral("Note, HotelNumber, CreatedBy")), QStringLiteral("All linked:%1:%2").arg(Hotel).arg(Housekeeper));
    // A guest without room lines, and guest 0, are linked alone.
    EXPECT_EQ(LinksOf(create(9, true)), QStringLiteral("%1:9").arg(Booking));
    EXPECT_EQ(LinksOf(create(0, true)), QStringLiteral("%1:0").arg(Booking));
    EXPECT_EQ(LinksOf(create(1, false)), QStringLiteral("%1:1").arg(Booking));
}

TEST_F(TFollowUpManagerTest, DetailedLogFollowsTheEntry)
{
    Committed([&](TDbState* s) {
        TCreateResFollowupParams p = Params(s, 1, TReservationAction::raCreate);
        p.AAddDetailedLog = true;
        TFollowUpMX::CreateReservationFollowUp(p);
    });
    const QString log = Query(QStringLiteral("SELECT ReservationLog FROM FollowUp WHERE FollowUpNumber = %1").arg(Newest()))
                            .Value(0, 0)
                            .AsString();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Reservations:\r\n  Guest: "))) << log.toStdString();
    EXPECT_EQ(Column(Newest(), QStringLiteral("Note")), QStringLiteral("Created"));
}

TEST_F(TFollowUpManagerTest, ChangedDatesWriteWhatChanged)
{
    const TDateTime arrival = EncodeDate(2025, 3, 14), departure = EncodeDate(2025, 3, 16), later = EncodeDate(2025, 3, 18);
    const int before = FollowUps();
    Committed([&](TDbState* s) {
        TFollowUpMX::CreateReservationFollowupOnChangedDates(s, arrival, departure, arrival, departure, Booking, 1);
    });
    EXPECT_EQ(FollowUps(), before);
    Committed([&](TDbState* s) {
        TFollowUpMX::CreateReservationFollowupOnChangedDates(s, arrival, departure, arrival, later, Booking, 1);
    });
    EXPECT_EQ(Column(Newest(), QStringLiteral("Note, Type, SubType, State")),
              QStringLiteral("Changed: Departuredate from %1 to %2:5:2:3").arg(DateToStr(departure), DateToStr(later)));
    Committed([&](TDbState* s) {
        TFollowUpMX::CreateReservationFollowupOnChangedDates(s, arrival, departure, later, later, Booking, 1);
    });
    EXPECT_EQ(Column(Newest(), QStringLiteral("Note")),
              QStringLiteral("Changed: Arrivaldate from %1 to %2 Departuredate from %3 to %2")
                  .arg(DateToStr(arrival), DateToStr(later), DateToStr(departure)));
    EXPECT_EQ(LinksOf(Newest()), QStringLiteral("%1:1").arg(Booking));
}

TEST_F(TFollowUpManagerTest, GroupEntryPerRoomLineLinkAndCustomerFollowUp)
{
    const int before = FollowUps();
    Committed([&](TDbState* s) {
        EXPECT_FALSE(TFollowUpMX::CreateReservationFollowUpGroup(s, 0, TReservationAction::raChange, Today()));
        EXPECT_TRUE(TFollowUpMX::CreateReservationFollowUpGroup(s, Booking, TReservationAction::raCancel, Today()));
    });
    const int links = Count(QStringLiteral("SELECT COUNT(*) FROM ReservationRoomLineXTab WHERE ReferenceNumber = %1").arg(Booking));
    EXPECT_EQ(FollowUps(), before + links);
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT x.GuestNumber, COUNT(*) FROM FollowUp f JOIN ReservationFollowUpXTab x ON "
                                           "x.FollowUpNumber = f.FollowUpNumber WHERE f.FollowUpNumber > %1 AND f.Note = 'Cancelled' "
                                           "GROUP BY x.GuestNumber ORDER BY x.GuestNumber").arg(Newest() - links)),
              QStringLiteral("0:3,1:1,2:1,3:1"));

    Committed([&](TDbState* s) {
        TFollowUpMX::CreateCustomerFollowUp(s, Today(), 0, QStringLiteral("Nobody"), Hotel, Receptionist);
        TFollowUpMX::CreateCustomerFollowUp(s, Today(), 12, QStringLiteral("Offer sent"), Hotel, Housekeeper);
    });
    EXPECT_EQ(Column(Newest(), QStringLiteral("Note, Type, State, Priority, CreatedBy")), QStringLiteral("Offer sent:2:3:17:%1").arg(Housekeeper));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT CustomerNumber FROM CustomerXTABFollowUP WHERE FollowupNumber = %1").arg(Newest())),
              QStringLiteral("12"));
    EXPECT_EQ(FollowUps(), before + links + 1);
}

TEST_F(TFollowUpManagerTest, StateChangesCancellationsAndDeletes)
{
    const int open = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, Today(), QStringLiteral("Open"));
    const int changed = AddFollowUp(TFollowUpType::futDeposit, TFollowUpState::fusChanged, Today(), QStringLiteral("Deposit"));
    const int done = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusDone, Today(), QStringLiteral("Done"));
    const int nameList = AddFollowUp(TFollowUpType::futNameList, TFollowUpState::fusNew, Today(), QStringLiteral("Names"));
    for (int n : {open, changed, done, nameList})
        LinkToGuest(n, Booking, 2);
    Committed([&](TDbState* s) {
        EXPECT_TRUE(TFollowUpMX::CancelActiveFollowup(s, Booking, 2, {TFollowUpType::futReservation, TFollowUpType::futDeposit}));
    });
    const QString stamp = QStringLiteral(":%1").arg(Receptionist);
    EXPECT_EQ(Column(open, QStringLiteral("State, CompletedBy")), QStringLiteral("5") + stamp);
    EXPECT_EQ(Column(changed, QStringLiteral("State, CompletedBy")), QStringLiteral("5") + stamp);
    EXPECT_EQ(Column(done, QStringLiteral("State, CompletedBy")), QStringLiteral("3:null"));
    EXPECT_EQ(Column(nameList, QStringLiteral("State")), QStringLiteral("1"));
    EXPECT_EQ(DateOf(Query(QStringLiteral("SELECT CompletedDate FROM FollowUp WHERE FollowUpNumber = %1").arg(open)).Value(0, 0).AsDateTime()),
              Today());

    Committed([&](TDbState* s) {
        TFollowUpMX::UpdateFollowupState(s, nameList, TFollowUpState::fusCanceledDeposits);
        TFollowUpMX::UpdateFollowupState(s, 999999, TFollowUpState::fusDone);
    });
    EXPECT_EQ(Column(nameList, QStringLiteral("State, CompletedBy")), QStringLiteral("4:null"));

    Execute(QStringLiteral("INSERT INTO CustomerXTABFollowUP (CustomerNumber, FollowupNumber) VALUES (12, %1)").arg(done));
    Execute(QStringLiteral("INSERT INTO FollowupCategoryXTab (CategoryNumber, FollowupNumber) VALUES (1, %1)").arg(done));
    Committed([&](TDbState* s) {
        EXPECT_TRUE(TFollowUpMX::DeleteCategoryXTab(s, done));
        EXPECT_TRUE(TFollowUpMX::DeleteFollowup(s, done));
    });
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM FollowUp WHERE FollowUpNumber = %1), "
                                           "(SELECT COUNT(*) FROM ReservationFollowUpXTab WHERE FollowUpNumber = %1), "
                                           "(SELECT COUNT(*) FROM PersonalFollowUpXTab WHERE FollowUpNumber = %1), "
                                           "(SELECT COUNT(*) FROM FollowupCategoryXTab WHERE FollowupNumber = %1), "
                                           "(SELECT COUNT(*) FROM CustomerXTABFollowUP WHERE FollowupNumber = %1)").arg(done)),
              QStringLiteral("0:0:0:0:1"));
}

TEST_F(TFollowUpManagerTest, CountsOfAGuestAReservationAndAStaffMember)
{
    const int quoted = AddFollowUp(TFollowUpType::futGroups, TFollowUpState::fusNew, Today(), QStringLiteral("Call O'Brien about rooms"));
    const int rule = AddFollowUp(TFollowUpType::futReservation, TFollowUpState::fusNew, IncDay(Today(), 5), QStringLiteral("Rule"));
    Execute(QStringLiteral("UPDATE FollowUp SET RuleNumber = 4, UserCreated = 0, SubType = 2 WHERE FollowUpNumber = %1").arg(rule));
    LinkToGuest(quoted, Booking, 1);
    LinkToGuest(rule, Booking, 3);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, 1, QStringLiteral("Call O'Brien about rooms")), 1);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, 1, QStringLiteral("Call O'Brien%")), 1);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, 2, QStringLiteral("Call O'Brien about rooms")), 0);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, 3, TFollowUpType::futReservation, TFollowUpSubType::fustChanged), 1);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, 3, TFollowUpType::futReservation, TFollowUpSubType::fustCreated), 0);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, TFollowUpType::futReservation, false), 1);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, TFollowUpType::futGroups, true), 0);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, 3), 1);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Booking, 1), 0);
    // A staff member's list: types in, states out, due up to the day.
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Receptionist, QStringLiteral("1,10"), QStringLiteral("3,4,5"), Today()), 1);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Receptionist, QStringLiteral("1,10"), QStringLiteral("3,4,5"), IncDay(Today(), 5)), 2);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Receptionist, QStringLiteral("1,10"), QString(), IncDay(Today(), 5)), 2);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount(Receptionist, QString(), QStringLiteral("3"), IncDay(Today(), 5)), 0);
    EXPECT_THROW(TFollowUpMX::GetFollowUpCount(Receptionist, QStringLiteral("1) OR (1=1"), QStringLiteral("3"), Today()), Exception);
    EXPECT_THROW(TFollowUpMX::GetFollowUpCount(Receptionist, QStringLiteral("1"), QStringLiteral("3) OR (1=1"), Today()), Exception);
    // Form 1: one user's list, or the hotel's when the user is -1.
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount({TFollowUpType::futReservation}, TFollowUpShowState::fussAll, IncDay(Today(), 5), Hotel,
                                            Receptionist),
              1);
    EXPECT_EQ(TFollowUpMX::GetFollowUpCount({TFollowUpType::futGroups}, TFollowUpShowState::fussAll, Today(), -1, -1),
              Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE Type = 10 AND State NOT IN (3,4,5)")));
}

}   // namespace
