// Reservation locks: taken, refused and removed inside the caller's transaction, and across
// processes with a second program that holds locks, races for them and is killed.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/LockHolderProcess.h"
#include "tests/support/QStringPrinter.h"

#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationMX.h"
#include "Units/reservations/LockedReservationRoutines.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

constexpr int OwnUser = 3;
constexpr int HolderUser = 7;
constexpr int RivalUser = 8;
// Long enough that a short transaction of the other process never makes a racer give up.
constexpr int PatientLockTimeOutMs = 30000;

class TLockedReservationsTest : public TDemoHotelTest {
protected:
    std::unique_ptr<TLockHolder> StartHolder(int AUser) const
    {
        auto holder = std::make_unique<TLockHolder>(ProgramFolder, FHomeDir.path(), AUser);
        EXPECT_TRUE(holder->Started());
        return holder;
    }

    // What a lock attempt answered: the status and the holder it named.
    struct TAttempt {
        TLockStatus Status = TLockStatus::ecErrorInserting;
        int Holder = 0;
        TLockedByFunction HolderFunction = TLockedByFunction::lbfCheckIn;
    };

    // One lock attempt in a transaction of its own, committed.
    static TAttempt LockCommitted(int AReference, int AGuest, TLockedByFunction AFunction, int AUser = OwnUser)
    {
        TAttempt attempt;
        Committed([&](TDbState* AState) { attempt = Lock(AState, AReference, AGuest, AFunction, AUser); });
        return attempt;
    }
    static TAttempt Lock(TDbState* AState, int AReference, int AGuest, TLockedByFunction AFunction, int AUser = OwnUser,
                         bool AClean = true)
    {
        TAttempt attempt;
        attempt.Status = TLockedReservationFX::ReservationInsert(AReference, AGuest, AFunction, AState, attempt.Holder,
                                                                 attempt.HolderFunction, AUser, AClean);
        return attempt;
    }

    // The committed lock rows of a reservation: "guest:function:user", by guest.
    QString LockRows(int AReference) const
    {
        return CommittedRows(QStringLiteral("SELECT GuestNumber, LockedByFunction, UserIDNumber FROM LockedReservations "
                                            "WHERE ReferenceNumber = %1 ORDER BY GuestNumber, UserIDNumber")
                                 .arg(AReference));
    }

    QTemporaryDir FHomeDir;
};

TEST_F(TLockedReservationsTest, AnotherProcessHoldsTheRowUntilItIsKilledAndTheCleanUpFreesIt)
{
    std::unique_ptr<TLockHolder> holder = StartHolder(HolderUser);
    EXPECT_EQ(holder->Command(QStringLiteral("lock 10 0 %1").arg(int(TLockedByFunction::lbfAllocate))),
              QStringLiteral("0 0 0"));
    EXPECT_TRUE(TLockedReservationFX::Exists(10, 0));
    EXPECT_TRUE(TLockedReservationFX::Exists(10, 0, TLockedByFunction::lbfAllocate));
    EXPECT_FALSE(TLockedReservationFX::Exists(10, 0, TLockedByFunction::lbfChangeRes));
    EXPECT_FALSE(TLockedReservationFX::Exists(10, 1));

    // The clean-up leaves the lock of a live process alone.
    const TAttempt refused = LockCommitted(10, 0, TLockedByFunction::lbfChangeRes);
    EXPECT_EQ(refused.Status, TLockStatus::ecLockedByAnotherUser);
    EXPECT_EQ(refused.Holder, HolderUser);
    EXPECT_EQ(refused.HolderFunction, TLockedByFunction::lbfAllocate);

    holder->Kill();
    EXPECT_EQ(LockRows(10), QStringLiteral("0:5:7"));
    const TAttempt taken = LockCommitted(10, 0, TLockedByFunction::lbfChangeRes);
    EXPECT_EQ(taken.Status, TLockStatus::ecUnlocked);
    EXPECT_EQ(LockRows(10), QStringLiteral("0:2:3"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT UserIDNumber FROM LockedReservationOwners WHERE ReferenceNumber = 10")),
              QStringLiteral("3"));
}

TEST_F(TLockedReservationsTest, OfTwoProcessesRacingForOneRowExactlyOneWinsEachTime)
{
    std::unique_ptr<TLockHolder> first = StartHolder(HolderUser);
    std::unique_ptr<TLockHolder> second = StartHolder(RivalUser);
    constexpr int Rounds = 100;
    int firstWins = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QString command = QStringLiteral("lock %1 0 2 %2").arg(100 + round).arg(PatientLockTimeOutMs);
        // Both wait on their input; the lines reach them together.
        first->Send(command);
        second->Send(command);
        const QString a = first->ReadLine();
        const QString b = second->ReadLine();
        const bool firstWon = a == QLatin1String("0 0 0");
        const bool secondWon = b == QLatin1String("0 0 0");
        ASSERT_NE(firstWon, secondWon) << "round " << round << ": " << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(firstWon ? b : a, QStringLiteral("2 %1 2").arg(firstWon ? HolderUser : RivalUser)) << "round " << round;
        firstWins += firstWon ? 1 : 0;
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservations WHERE ReferenceNumber BETWEEN 100 AND 199")),
              Rounds);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservationOwners WHERE ReferenceNumber BETWEEN 100 AND 199")),
              Rounds);
}

TEST_F(TLockedReservationsTest, TheCallersRollbackTakesItsLocksAwayAndItsCommitKeepsThem)
{
    std::unique_ptr<TLockHolder> holder = StartHolder(HolderUser);
    TDbState* state = TXState::Get(QStringLiteral("TLockedReservationsTest"), nullptr, true);
    EXPECT_EQ(Lock(state, 20, 0, TLockedByFunction::lbfChangeRes).Status, TLockStatus::ecUnlocked);
    EXPECT_EQ(Lock(state, 20, 1, TLockedByFunction::lbfChangeRes).Status, TLockStatus::ecUnlocked);
    // While the caller's transaction is open nobody else writes.
    EXPECT_TRUE(holder->Command(QStringLiteral("lock 20 0 2 1")).startsWith(QLatin1String("error ")));
    TXState::Drop(state, false);
    EXPECT_EQ(LockRows(20), QString());
    EXPECT_EQ(holder->Command(QStringLiteral("lock 20 0 2")), QStringLiteral("0 0 0"));

    state = TXState::Get(QStringLiteral("TLockedReservationsTest"), nullptr, true);
    EXPECT_EQ(Lock(state, 21, 0, TLockedByFunction::lbfChangeRes).Status, TLockStatus::ecUnlocked);
    TXState::Drop(state, true);
    EXPECT_EQ(holder->Command(QStringLiteral("lock 21 0 2")), QStringLiteral("2 3 2"));
}

TEST_F(TLockedReservationsTest, TheSameUserWithAnotherFunctionIsToldItHoldsTheRowAlready)
{
    EXPECT_EQ(LockCommitted(30, 1, TLockedByFunction::lbfCheckIn).Status, TLockStatus::ecUnlocked);
    const TAttempt again = LockCommitted(30, 1, TLockedByFunction::lbfChangeRes);
    EXPECT_EQ(again.Status, TLockStatus::ecLockedByYourself);
    EXPECT_EQ(again.Holder, OwnUser);
    EXPECT_EQ(again.HolderFunction, TLockedByFunction::lbfCheckIn);
    EXPECT_EQ(LockRows(30), QStringLiteral("1:0:3"));
}

TEST_F(TLockedReservationsTest, AGroupLockGoesFromTheHighestGuestDownAndStopsAtTheFirstConflict)
{
    const int reference = CaseReference;
    AddHead(reference);
    for (int guest = 0; guest <= 2; ++guest)
        AddGuest(reference, guest, QStringLiteral("20240101"), QStringLiteral("20240103"));
    ASSERT_EQ(LockCommitted(reference, 1, TLockedByFunction::lbfCheckOut, RivalUser).Status, TLockStatus::ecUnlocked);

    TDbState* state = TXState::Get(QStringLiteral("TLockedReservationsTest"), nullptr, true);
    int holder = 0;
    TLockedByFunction function = TLockedByFunction::lbfCheckIn;
    EXPECT_EQ(TLockedReservationFX::ReservationGroupLock(reference, TLockedByFunction::lbfChangeRes, state, holder, function,
                                                         OwnUser),
              TLockStatus::ecLockedByAnotherUser);
    EXPECT_EQ(holder, RivalUser);
    EXPECT_EQ(function, TLockedByFunction::lbfCheckOut);
    // Guest 2 came before the conflict and stays in the caller's transaction; guest 0 after it.
    TXState::Drop(state, true);
    EXPECT_EQ(LockRows(reference), QStringLiteral("1:1:8,2:2:3"));

    // Free rows are all locked; a reservation without rows locks guest 0.
    Execute(QStringLiteral("DELETE FROM LockedReservations"));
    Committed([&](TDbState* AState) {
        EXPECT_EQ(TLockedReservationFX::ReservationGroupLock(reference, TLockedByFunction::lbfChangeRes, AState, holder,
                                                             function, OwnUser),
                  TLockStatus::ecUnlocked);
        EXPECT_EQ(TLockedReservationFX::ReservationGroupLock(reference + 1, TLockedByFunction::lbfChangeRes, AState, holder,
                                                             function, OwnUser),
                  TLockStatus::ecUnlocked);
    });
    EXPECT_EQ(LockRows(reference), QStringLiteral("0:2:3,1:2:3,2:2:3"));
    EXPECT_EQ(LockRows(reference + 1), QStringLiteral("0:2:3"));
}

TEST_F(TLockedReservationsTest, DeleteAnswersTrueWhenNoLockIsLeftOfItsOwnAndFalseWithoutAState)
{
    ASSERT_EQ(LockCommitted(40, 0, TLockedByFunction::lbfChangeRes).Status, TLockStatus::ecUnlocked);
    ASSERT_EQ(LockCommitted(41, 0, TLockedByFunction::lbfChangeRes, RivalUser).Status, TLockStatus::ecUnlocked);

    // No lock of that function: true, with or without a state.
    EXPECT_TRUE(TLockedReservationFX::ReservationDelete(40, 0, TLockedByFunction::lbfCheckIn, nullptr, OwnUser));
    EXPECT_TRUE(TLockedReservationFX::ReservationDelete(0, 0, TLockedByFunction::lbfChangeRes, nullptr, OwnUser));
    EXPECT_FALSE(TLockedReservationFX::ReservationDelete(40, 0, TLockedByFunction::lbfChangeRes, nullptr, OwnUser));
    TDbState* state = TXState::Get(QStringLiteral("TLockedReservationsTest"));
    try {
        TLockedReservationFX::ReservationDelete(40, 0, TLockedByFunction::lbfChangeRes, state, OwnUser);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("C: TLockedReservationFX.ReservationDelete: A transaction is not started on "
                                              "specified State. This is a requirement!"));
    }
    TXState::Drop(state, false);

    Committed([](TDbState* AState) {
        EXPECT_TRUE(TLockedReservationFX::ReservationDelete(40, 0, TLockedByFunction::lbfChangeRes, AState, OwnUser));
        // Another user's lock of the same function stays, and the answer is still true.
        EXPECT_TRUE(TLockedReservationFX::ReservationDelete(41, 0, TLockedByFunction::lbfChangeRes, AState, OwnUser));
    });
    EXPECT_EQ(LockRows(40), QString());
    EXPECT_EQ(LockRows(41), QStringLiteral("0:2:8"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM LockedReservationOwners WHERE ReferenceNumber = 40")), 0);
}

TEST_F(TLockedReservationsTest, FailuresCarryThePathTheyTook)
{
    // A reference below 1 never reaches the database.
    EXPECT_FALSE(TLockedReservationFX::Exists(0, 0));
    EXPECT_FALSE(TLockedReservationFX::Exists(-5, 0, TLockedByFunction::lbfChangeRes));

    const auto insertMessage = [](TDbState* AState, bool AClean = true) {
        try {
            Lock(AState, 50, 0, TLockedByFunction::lbfChangeRes, OwnUser, AClean);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("no exception");
    };
    EXPECT_EQ(insertMessage(nullptr),
              QStringLiteral("I: TLockedReservationFX.ReservationInsert: A State was not specified. This is a requirement!"));
    TDbState* state = TXState::Get(QStringLiteral("TLockedReservationsTest"));
    EXPECT_EQ(insertMessage(state), QStringLiteral("I: TLockedReservationFX.ReservationInsert: A transaction is not started "
                                                   "on specified State. This is a requirement!"));
    TXState::Drop(state, false);

    // A write that fails for another reason than a lock leaves no row to name: the failure
    // comes back through the insert, its attempt and the holder's look-up; a failing
    // clean-up through the insert and the clean-up.
    Execute(QStringLiteral("CREATE TABLE LockedReservationOwners (Broken int)"));
    QString message;
    Committed([&](TDbState* AState) { message = insertMessage(AState, false); });
    EXPECT_TRUE(message.startsWith(QLatin1String("I: H: F: TLockedReservationFX.ReservationInsertDo.ExceptionHandle: ")))
        << message.toStdString();
    Committed([&](TDbState* AState) { message = insertMessage(AState, true); });
    EXPECT_TRUE(message.startsWith(QLatin1String("I: D: "))) << message.toStdString();
    EXPECT_EQ(LockRows(50), QString());
}

TEST_F(TLockedReservationsTest, ALinkedLockTakesEveryGuestOfTheRoomLinesOrNone)
{
    const int reference = CaseReference;
    AddHead(reference);
    for (int guest = 0; guest <= 3; ++guest)
        AddGuest(reference, guest, QStringLiteral("20240101"), QStringLiteral("20240103"));
    AddLine(CaseLine, QStringLiteral("20240101"), QStringLiteral("20240103"));
    AddLine(CaseLine + 1, QStringLiteral("20240101"), QStringLiteral("20240103"));
    Link(CaseLine, reference, 1);
    Link(CaseLine, reference, 2);
    Link(CaseLine + 1, reference, 3);
    Link(CaseLine + 1, reference, 2);

    const auto lockLinked = [&](int AGuest, TAttempt& AAttempt) {
        Committed([&](TDbState* AState) {
            AAttempt.Status = TLockedReservationMX::ReservationInsertLinked(reference, AGuest, TLockedByFunction::lbfChangeRes,
                                                                            AState, AAttempt.Holder,
                                                                            AAttempt.HolderFunction, OwnUser);
        });
    };
    TAttempt attempt;
    lockLinked(0, attempt);
    EXPECT_EQ(attempt.Status, TLockStatus::ecUnlocked);
    EXPECT_EQ(LockRows(reference), QStringLiteral("0:2:3"));

    // Guest 3 shares no line with guest 1: only 1 and 2 are taken.
    lockLinked(1, attempt);
    EXPECT_EQ(attempt.Status, TLockStatus::ecUnlocked);
    EXPECT_EQ(LockRows(reference), QStringLiteral("0:2:3,1:2:3,2:2:3"));

    // Guest 2 shares lines with 1 and 3; 3 is another user's: none of the three stays.
    Execute(QStringLiteral("DELETE FROM LockedReservations"));
    Execute(QStringLiteral("DELETE FROM LockedReservationOwners"));
    ASSERT_EQ(LockCommitted(reference, 3, TLockedByFunction::lbfAllocate, RivalUser).Status, TLockStatus::ecUnlocked);
    lockLinked(2, attempt);
    EXPECT_EQ(attempt.Status, TLockStatus::ecLockedByAnotherUser);
    EXPECT_EQ(attempt.Holder, RivalUser);
    EXPECT_EQ(attempt.HolderFunction, TLockedByFunction::lbfAllocate);
    EXPECT_EQ(LockRows(reference), QStringLiteral("3:5:8"));
}

}   // namespace
