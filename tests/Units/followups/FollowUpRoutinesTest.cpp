// The engine's follow-up routines: the statistics of follow-up events by the kind of user
// who made them, and the two clean-ups, each checked against plain counts.
#include "tests/Units/followups/FollowUpsTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/followups/FollowUpFX.h"

namespace {

using TFollowUpRoutinesTest = TFollowUpsTest;

constexpr int OnlineUser = 10;   // made an online-booking user below
constexpr int AutoDayUser = 7;
constexpr int Booking = 1000004;

class TStatisticsTest : public TFollowUpsTest {
protected:
    void SetUp() override
    {
        TFollowUpsTest::SetUp();
        Execute(QStringLiteral("UPDATE Personel SET UserTypeNumber = 5 WHERE UserIDNumber = %1").arg(OnlineUser));
        HotelCustomer = Count(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE CustomerTypeNumber = 7 AND HotelNumber = 1"));
        const struct {
            int Day;
            int User;
            TFollowupSubType2 SubType;
            int Guest;
        } events[] = {
            {-3, OnlineUser, TFollowupSubType2::fst2Checkin, 1},      {-2, OnlineUser, TFollowupSubType2::fst2Checkin, 2},
            {-2, Receptionist, TFollowupSubType2::fst2Checkin, 3},    {-1, AutoDayUser, TFollowupSubType2::fst2SMSSend, 0},
            {0, OnlineUser, TFollowupSubType2::fst2Checkout, 1},      {-1, Receptionist, TFollowupSubType2::fst2Unknown, 0},
            {-20, OnlineUser, TFollowupSubType2::fst2Checkin, 1},     {1, OnlineUser, TFollowupSubType2::fst2Checkin, 1},
        };
        for (const auto& e : events) {
            const int number = AddFollowUp(TFollowUpType::futLogReservation, TFollowUpState::fusDone,
                                           TDateTime(IncDay(Today(), e.Day).Value() + 0.5), QStringLiteral("Event"), e.User,
                                           static_cast<int>(e.SubType));
            if (e.Guest > 0)
                LinkToGuest(number, Booking, e.Guest);
        }
    }

    // The rows of the select as "a:b:c" texts, in its order.
    static QStringList Rows(TFollowUPFX& AFX)
    {
        QStringList result;
        AFX.Open();
        for (AFX.First(); !AFX.Eof(); AFX.Next()) {
            QStringList cells;
            for (int i = 0; i < AFX.FieldCount(); ++i)
                cells << AFX.Fields(i)->AsString();
            result << cells.join(QLatin1Char(':'));
        }
        AFX.Close();
        return result;
    }

    int HotelCustomer = 0;
};

TEST_F(TStatisticsTest, EventsOfThePeriodCountedBySubTypeAndUserType)
{
    // The week before the system date, the system date's day included.
    const TDateTime from = IncDay(Today(), -7), to = IncDay(Today(), 1);
    TFollowUPFX fx(nullptr, nullptr);
    fx.SelectForLusaStatistic(QString::number(HotelCustomer), from, to);
    const QStringList rows = Rows(fx);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("4:1:1"), QStringLiteral("4:5:2"), QStringLiteral("6:5:1"), QStringLiteral("9:3:1")}));
    // The same as a plain count of the events.
    const TDbResultSet plain = Query(QStringLiteral("SELECT f.SubType2, p.UserTypeNumber, COUNT(*) FROM FollowUp f "
                                                    "JOIN Personel p ON p.UserIDNumber = f.CreatedBy WHERE f.SubType2 > 0 AND "
                                                    "f.[Date] >= :F AND f.[Date] < :T GROUP BY f.SubType2, p.UserTypeNumber "
                                                    "ORDER BY f.SubType2, p.UserTypeNumber"),
                                     {{QStringLiteral("F"), TDbValue(from)}, {QStringLiteral("T"), TDbValue(to)}});
    QStringList expected;
    for (const auto& row : plain.Rows)
        expected << row.at(0).AsString() + QLatin1Char(':') + row.at(1).AsString() + QLatin1Char(':') + row.at(2).AsString();
    EXPECT_EQ(rows, expected);
    // Another hotel has no events.
    fx.SelectForLusaStatistic(QStringLiteral("999999"), from, to);
    EXPECT_TRUE(Rows(fx).isEmpty());
}

TEST_F(TStatisticsTest, SpecifiedEventsOneRowEachWithTheirGuest)
{
    TFollowUPFX fx(nullptr, nullptr);
    fx.SelectForLusaStatisticSpecified(QString::number(HotelCustomer), QStringLiteral("4, 9"), IncDay(Today(), -7), IncDay(Today(), 1));
    EXPECT_EQ(Rows(fx), (QStringList{QStringLiteral("4:1:%1:3").arg(Booking), QStringLiteral("4:5:%1:1").arg(Booking),
                                     QStringLiteral("4:5:%1:2").arg(Booking), QStringLiteral("9:3:0:0")}));
}

TEST_F(TStatisticsTest, TheProcedureRefusesAListThatIsNotNumbers)
{
    TDbEngine engine(DatabaseFile);
    const auto session = engine.CreateSession();
    EXPECT_THROW(session->Query(QStringLiteral("EXEC LusaStatistic '1) OR (1=1', '20250101', '20250401'")), Exception);
}

TEST_F(TFollowUpRoutinesTest, OldFollowUpsGoWithTheirLinksOldestFirstUpToTheMaximum)
{
    SetSetting(TSetting::hsKeepMonthFollowUps, QStringLiteral("1"));
    const TDateTime cutOff = IncMonth(Today(), -1);
    const TDbParams before{{QStringLiteral("C"), TDbValue(cutOff)}};
    const int old = Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE [Date] < :C"), before);
    ASSERT_GT(old, 10);
    SetSetting(TSetting::hsMaximumDeletes, QStringLiteral("10"));
    const QString oldest = CommittedRows(QStringLiteral("SELECT TOP 10 FollowUpNumber FROM FollowUp ORDER BY [Date], FollowUpNumber"));
    const QString links = QStringLiteral("SELECT COUNT(*) FROM ReservationFollowUpXTab WHERE FollowUpNumber IN (%1)");
    const int linkRows = Count(links.arg(oldest));

    TDbState* state = TXState::Get(QStringLiteral("TFollowUpRoutinesTest.DeleteOld"), nullptr, true);
    const TDeleteInfo info = TFollowUPFX::DeleteOldFollowup(state, TProgramPart::ppReports);
    TXState::Drop(state, true);
    EXPECT_EQ(info.Deleted, 10);
    EXPECT_EQ(info.TotalRowsAffected, 10 + linkRows);
    EXPECT_GE(info.TimeSpent.Value(), 0.0);
    EXPECT_LT(info.TimeSpent.Value(), 1.0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE FollowUpNumber IN (%1)").arg(oldest)), 0);
    EXPECT_EQ(Count(links.arg(oldest)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE [Date] < :C"), before), old - 10);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE [Date] >= :C"), before),
              Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp")) - (old - 10));
}

TEST_F(TFollowUpRoutinesTest, CleaningCleanUpDeletesOldMastersWithTheirTasksWhenSwitchedOn)
{
    const QList<int> old = AddCleaning(FirstRoom(), QStringLiteral("Old"));
    Execute(QStringLiteral("UPDATE FollowUp SET [Date] = :D WHERE FollowUpNumber = %1").arg(old[0]),
            {{QStringLiteral("D"), TDbValue(IncDay(Today(), -1))}});
    const QList<int> current = AddCleaning(FirstRoom(), QStringLiteral("Current"));
    const QString all = QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE Type = 19");
    const int cleaning = Count(all);
    // What goes: every cleaning master dated before the system date (the demo's maintenance
    // round among them) with all its tasks, whatever their own dates.
    const TDbParams today{{QStringLiteral("T"), TDbValue(Today())}};
    const QString oldMasters = QStringLiteral("SELECT FollowUpNumber FROM FollowUp WHERE Type = 19 AND [Date] < :T "
                                              "AND FollowUpNumber IN (SELECT FK_FollowupNumber FROM FollowupFollowupXTab)");
    const int gone = Count(QStringLiteral("SELECT COUNT(*) FROM (%1) m").arg(oldMasters), today)
                     + Count(QStringLiteral("SELECT COUNT(*) FROM FollowupFollowupXTab WHERE FK_FollowupNumber IN (%1)").arg(oldMasters),
                             today);
    ASSERT_GE(gone, 3);
    const auto run = [&] {
        TDbState* state = TXState::Get(QStringLiteral("TFollowUpRoutinesTest.Cleaning"), nullptr, true);
        EXPECT_EQ(TFollowUPFX::DeleteCleaningTodo(state), -1);
        TXState::Drop(state, true);
    };
    run();
    EXPECT_EQ(Count(all), cleaning);
    SetSetting(TSetting::hsCleaningTodoCleanupEnable, QStringLiteral("1"));
    SetSetting(TSetting::hsCleaningTodoCleanupMonth, QStringLiteral("0"));
    run();
    const QString numbers = QStringLiteral("%1,%2,%3").arg(old[0]).arg(old[1]).arg(old[2]);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE FollowUpNumber IN (%1)").arg(numbers)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowupFollowupXTab WHERE FK_FollowupNumber = %1").arg(old[0])), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowupRoomsXtab WHERE FK_FollowupNumber IN (%1)").arg(numbers)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM FollowUp WHERE FollowUpNumber = %1").arg(current[0])), 1);
    EXPECT_EQ(Count(all), cleaning - gone);
}

}   // namespace
