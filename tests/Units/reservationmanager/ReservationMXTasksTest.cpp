// The reservation manager's background tablet and registration-card updates on the demo
// hotel: which settings start a task, a task's failure logged while the caller goes on, and
// a shut-down that waits for a running task to commit. Tasks are waited for on their pool
// or through latches, never by time.
#include "tests/Units/reservations/ReservationsTestSupport.h"
#include "tests/support/CaptureLog.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/database/DbEngine.h"
#include "Units/reservationmanager/ReservationMX.h"
#include "Units/reservationmanager/ReservationMXTasks.h"
#include "Units/reservations/ReservationPriceRoutines.h"
#include "Units/startup/UnitTable.h"

#include <atomic>
#include <latch>
#include <thread>

namespace {

constexpr int Guest = 2;
constexpr int User = 5;

class TReservationMXTasksTest : public TDemoHotelTest {
protected:
    void SetUp() override
    {
        TDemoHotelTest::SetUp();
        // The manager's background tasks alone: the layers between hold windows.
        UnitTable::StartUnits(UnitTable::TLayer::ReservationManager, UnitTable::TLayer::ReservationManager);
    }
    void TearDown() override
    {
        // The tasks use the states of the pool: they end before it.
        UnitTable::StopUnits(UnitTable::TLayer::ReservationManager, UnitTable::TLayer::ReservationManager);
        TDemoHotelTest::TearDown();
    }
    void Settings(bool ADigital, bool ATablet, bool AAutoSend, const QString& AOnlineURL = {}) const
    {
        SetSetting(TSetting::hsEnableDigitalCheckInOut, ADigital ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsLusaRegistrationCardOnTablet, ATablet ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsLusaRegistrationCardAutoSendToTabletOnCheckin, AAutoSend ? QStringLiteral("1") : QStringLiteral("0"));
        SetSetting(TSetting::hsOnlineURL_RegCard, AOnlineURL);
    }
    // The tablet rows of the case's guest, "user" each.
    QString TabletRows() const
    {
        return Values(QStringLiteral("SELECT UserIDNumber FROM ReservationTablet WHERE ReferenceNumber = %1 AND GuestNumber = %2")
                          .arg(CaseReference)
                          .arg(Guest));
    }
};

TEST_F(TReservationMXTasksTest, ACardGoesToTheTabletOnlyForAUserOfAHotelThatSendsCardsAtCheckIn)
{
    struct TCase {
        int User;
        bool Digital, Tablet, AutoSend;
        QString Rows;
    };
    const TCase cases[] = {
        {0, true, true, true, QString()},
        {User, false, true, true, QString()},
        {User, true, false, true, QString()},
        {User, true, true, false, QString()},
        {User, true, true, true, QString::number(User)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("user %1, %2%3%4").arg(c.User).arg(int(c.Digital)).arg(int(c.Tablet)).arg(int(c.AutoSend)).toStdString());
        Execute(QStringLiteral("DELETE FROM ReservationTablet"));
        Settings(c.Digital, c.Tablet, c.AutoSend);
        TReservationMX::SendToTabletAsync(nullptr, CaseReference, Guest, DemoHotelCustomer, c.User);
        ReservationMXTasks::WaitForAll();
        EXPECT_EQ(TabletRows(), c.Rows);
    }
}

TEST_F(TReservationMXTasksTest, ARegistrationCardTasksFailureIsLoggedWithItsReservationAndTheCallerGoesOn)
{
    TLogScope scope;
    // A card the tablet wrote for a row without guest address: the copy raises and keeps it.
    {
        TDbEngine engine(DatabaseFile);
        ReservationPriceRoutines::EnsureRegistrationCardTable(*engine.CreateSession());
    }
    Insert(QStringLiteral("ReservationRegistrationCard"), {{QStringLiteral("ReferenceNumber"), CaseReference},
                                                           {QStringLiteral("GuestNumber"), Guest},
                                                           {QStringLiteral("LASTNAME"), QStringLiteral("Hansen")}});
    struct TCase {
        int Reference;
        bool Digital, Tablet;
        QString OnlineURL;
        bool Started;
    };
    const TCase cases[] = {
        {CaseReference, true, false, QString(), false},
        {CaseReference, false, true, QString(), false},
        {0, true, true, QString(), false},
        {CaseReference, true, true, QString(), true},
        {CaseReference, true, false, QStringLiteral("https://cards.example.org/"), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2%3 %4").arg(c.Reference).arg(int(c.Digital)).arg(int(c.Tablet)).arg(c.OnlineURL).toStdString());
        scope.Log.Entries.clear();
        Settings(c.Digital, c.Tablet, false, c.OnlineURL);
        // The copy itself is the front office's; here it fails, as for the row without address.
        EXPECT_NO_THROW(TReservationMX::UpdateFromRegistrationCardAsync(nullptr, c.Reference, Guest, DemoHotelCustomer));
        ReservationMXTasks::WaitForAll();
        if (!c.Started) {
            EXPECT_TRUE(scope.Log.Entries.empty());
            continue;
        }
        ASSERT_EQ(scope.Log.Entries.size(), 1u);
        const TCaptureLog::TEntry& entry = scope.Log.Entries.front();
        EXPECT_EQ(entry.Type, TLogEntryType::letError);
        EXPECT_EQ(entry.Method, QStringLiteral("TReservationMX.UpdateFromRegistrationCardAsync"));
        EXPECT_TRUE(entry.Text.contains(QStringLiteral("has no guest address"))) << entry.Text.toStdString();
        EXPECT_EQ(entry.Names, (QStringList{QStringLiteral("ReferenceNumber"), QStringLiteral("GuestNumber")}));
        EXPECT_EQ(entry.Values, (QStringList{QString::number(CaseReference), QString::number(Guest)}));
    }
}

TEST_F(TReservationMXTasksTest, AFailedTaskWritesNothingAndTheNextTaskGetsAFreshState)
{
    TLogScope scope;
    ReservationMXTasks::Start(QStringLiteral("Case"), CaseReference, Guest, [](TDbState* AState) {
        TReservationFX::SendToTablet(AState, CaseReference, Guest, User);
        throw Exception(QStringLiteral("after the write"));
    });
    ReservationMXTasks::WaitForAll();
    ASSERT_EQ(scope.Log.Entries.size(), 1u);
    EXPECT_EQ(scope.Log.Entries.front().Method, QStringLiteral("TReservationMX.Case"));
    EXPECT_EQ(TabletRows(), QString());
    Settings(true, true, true);
    TReservationMX::SendToTabletAsync(nullptr, CaseReference, Guest, DemoHotelCustomer, User);
    ReservationMXTasks::WaitForAll();
    EXPECT_EQ(TabletRows(), QString::number(User));
}

TEST_F(TReservationMXTasksTest, AShutDownWhileATaskRunsWaitsForItsRowToBeCommitted)
{
    std::latch running(1);
    std::latch release(1);
    ReservationMXTasks::Start(QStringLiteral("SendToTabletAsync"), CaseReference, Guest, [&](TDbState* AState) {
        running.count_down();
        release.wait();
        TReservationFX::SendToTablet(AState, CaseReference, Guest, User);
    });
    running.wait();
    std::atomic<bool> stopping{false};
    std::thread shutDown([&] {
        stopping = true;
        ReservationMXTasks::TUnitController::Finalization();
    });
    while (!stopping)
        std::this_thread::yield();
    release.count_down();
    shutDown.join();
    // The shut-down returned: the row is there for every other connection.
    EXPECT_EQ(TabletRows(), QString::number(User));
}

}   // namespace
