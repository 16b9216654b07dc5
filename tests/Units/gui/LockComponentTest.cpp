// The lock component of a window: it locks for the signed-in user without keeping a
// transaction open, tells who holds a lock it cannot take, and lets its lock go on unlock
// and when it goes.
#include "tests/Units/gui/GuiTestSupport.h"
#include "tests/support/LockHolderProcess.h"

#include "Units/data/DBState.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/gui/LockComponent.h"
#include "Units/reservations/LockWriter.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationRoutines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

class TLockComponentTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(QString::fromLatin1(Reception));
    }

    QString LockRows(int AReference) const
    {
        return CommittedRows(QStringLiteral("SELECT GuestNumber, LockedByFunction, UserIDNumber FROM LockedReservations "
                                            "WHERE ReferenceNumber = %1 ORDER BY GuestNumber")
                                 .arg(AReference));
    }

    // The message of the refusal that a lock with afcRaise raised; empty when it locked.
    static QString Refusal(TLockComponent& AComponent, int AReference, int AGuest, TLockedByFunction AFunction)
    {
        bool doClose = true;
        try {
            EXPECT_TRUE(AComponent.LockReservation(AReference, AGuest, AFunction, doClose, TAskForClose::afcRaise));
            EXPECT_FALSE(doClose);
            return QString();
        } catch (const ELockComponent& e) {
            return e.Message();
        }
    }

    QTemporaryDir FHomeDir;
};

TEST_F(TLockComponentTest, ItsLockIsCommittedAtOnceSoThatOthersGoOnWriting)
{
    const int reception = UserId(QString::fromLatin1(Reception));
    TLockHolder holder(ProgramFolder, FHomeDir.path(), UserId(QString::fromLatin1(Manager)));
    ASSERT_TRUE(holder.Started());
    {
        TLockComponent component;
        EXPECT_EQ(component.LockConnection(), nullptr);
        EXPECT_EQ(Refusal(component, 10, 0, TLockedByFunction::lbfChangeRes), QString());
        ASSERT_NE(component.LockConnection(), nullptr);
        EXPECT_FALSE(component.LockConnection()->InTransaction());
        EXPECT_EQ(LockRows(10), QStringLiteral("0:2:%1").arg(reception));

        // The other process writes without waiting (a lock time-out of 1 ms), and is
        // refused the component's row.
        EXPECT_EQ(holder.Command(QStringLiteral("lock 11 0 2 1")), QStringLiteral("0 0 0"));
        EXPECT_EQ(holder.Command(QStringLiteral("lock 10 0 2 1")), QStringLiteral("2 %1 2").arg(reception));

        // Its own refusal names the holder and what the holder does.
        EXPECT_EQ(holder.Command(QStringLiteral("lock 12 1 3")), QStringLiteral("0 0 0"));
        EXPECT_EQ(Refusal(component, 12, 1, TLockedByFunction::lbfChangeRes),
                  QStringLiteral("Reservation %1 is locked by user; MANAGER who is changing the status!")
                      .arg(TString::FormatCompleteNumber(12, 1)));

        // Unlocking without commit keeps the state; the lock goes.
        component.UnLockReservation(10, 0, TLockedByFunction::lbfChangeRes, false);
        EXPECT_EQ(LockRows(10), QString());
        EXPECT_NE(component.LockConnection(), nullptr);
        EXPECT_EQ(holder.Command(QStringLiteral("lock 10 0 2 1")), QStringLiteral("0 0 0"));
        EXPECT_EQ(holder.Command(QStringLiteral("unlock 10 0 2")), QStringLiteral("1"));

        EXPECT_EQ(Refusal(component, 13, 0, TLockedByFunction::lbfCheckOut), QString());
        EXPECT_EQ(LockRows(13), QStringLiteral("0:1:%1").arg(reception));
    }
    // The component's end lets its lock go.
    EXPECT_EQ(LockRows(13), QString());
    EXPECT_EQ(holder.Command(QStringLiteral("lock 13 0 2 1")), QStringLiteral("0 0 0"));
}

TEST_F(TLockComponentTest, UnlockingWithCommitGivesTheStateBack)
{
    TLockComponent component;
    EXPECT_EQ(Refusal(component, 20, 2, TLockedByFunction::lbfChangeRes), QString());
    component.UnLockReservation(20, 2, TLockedByFunction::lbfChangeRes, true);
    EXPECT_EQ(component.LockConnection(), nullptr);
    EXPECT_EQ(LockRows(20), QString());
}

TEST_F(TLockComponentTest, AFailureThatIsNoLockTimeOutIsReportedAndNoLockIsTaken)
{
    // An owner table that cannot take the owner row makes every lock write fail (guest 2:
    // no clean-up first).
    Execute(QStringLiteral("CREATE TABLE LockedReservationOwners (Broken int)"));
    TLockComponent component;
    const QString message = Refusal(component, 30, 2, TLockedByFunction::lbfChangeRes);
    EXPECT_TRUE(message.startsWith(QLatin1String("I: H: F: TLockedReservationFX.ReservationInsertDo.ExceptionHandle: ")))
        << message.toStdString();
    EXPECT_EQ(LockRows(30), QString());
}

TEST_F(TLockComponentTest, ALockTimeOutTellsThatSomebodyHasTheReservationOpen)
{
    // An open transaction keeps every other writer out until the lock time-out.
    const int usual = DefaultLockTimeOut();
    SetDefaultLockTimeOut(50);
    TDbState* state = TXState::Get(QStringLiteral("TLockComponentTest"), nullptr, true);
    TLockComponent component;
    const QString message = Refusal(component, 60, 0, TLockedByFunction::lbfChangeRes);
    TXState::Drop(state, false);
    SetDefaultLockTimeOut(usual);
    EXPECT_EQ(message, QStringLiteral("The reservation is open by somebody!"));
    EXPECT_EQ(LockRows(60), QString());
}

TEST_F(TLockComponentTest, AnsweringNoToTheQuestionClosesTheWindow)
{
    TLockComponent own;
    EXPECT_EQ(Refusal(own, 40, 0, TLockedByFunction::lbfCheckIn), QString());
    TLockComponent second;
    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        shown = dialog->text();
        for (QAbstractButton* button : dialog->buttons())
            if (dialog->buttonRole(button) == QMessageBox::NoRole)
                button->click();
    });
    bool doClose = false;
    EXPECT_FALSE(second.LockReservation(40, 0, TLockedByFunction::lbfChangeRes, doClose, TAskForClose::afcYes));
    EXPECT_TRUE(doClose);
    EXPECT_EQ(shown, QStringLiteral("You already have Reservation %1 open elsewhere and you are checking in!\r\rDo you "
                                    "wish to continue loading reservation?")
                         .arg(TString::FormatCompleteNumber(40, 0)));
}

TEST_F(TLockComponentTest, TheMessageNamesTheReservationTheHolderAndWhatTheHolderDoes)
{
    TLockComponent component;
    EXPECT_EQ(Refusal(component, 50, 0, TLockedByFunction::lbfChangeRes), QString());
    const QString reservation = TString::FormatCompleteNumber(50, 0);
    ASSERT_FALSE(reservation.contains(QLatin1Char('/')));
    const struct {
        TLockStatus Status;
        TLockedByFunction Function;
        int User;
        QString Expected;
    } cases[] = {
        {TLockStatus::ecLockedByYourself, TLockedByFunction::lbfCancel, 0,
         QStringLiteral("You already have Reservation %1 open elsewhere and you are Cancelling it!").arg(reservation)},
        {TLockStatus::ecLockedByAnotherUser, TLockedByFunction::lbfAllocate, UserId(QString::fromLatin1(Sales)),
         QStringLiteral("Reservation %1 is locked by user; SALES who is allocating room to it!").arg(reservation)},
        {TLockStatus::ecLockedByAnotherUser, TLockedByFunction::lbfAllocate, 999999,
         QStringLiteral("Reservation %1 is locked by another user!").arg(reservation)},
        {TLockStatus::ecLockedAnyway, TLockedByFunction::lbfCheckIn, 0, QStringLiteral("The reservation is open by somebody!")},
        {TLockStatus::ecDoubleBooking, TLockedByFunction::lbfCheckIn, 0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(component.BuildLockMessage(c.Status, c.Function, c.User), c.Expected) << int(c.Status);
}

}   // namespace
