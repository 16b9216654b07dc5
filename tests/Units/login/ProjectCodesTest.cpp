// Project codes: their validity in a period, the filtered list, the new row's defaults and
// the project overview select.
#include "tests/Units/login/ProjectCodesTestSupport.h"

#include "Platform/gui/Graphics.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/login/ProjectCodesMX.h"
#include "Units/numberseries/IdentityFX.h"

namespace {

TEST_F(TProjectCodesTest, AProjectCodeMayBeUsedInItsPeriod)
{
    struct Case {
        const char* What;
        int Key;
        TDateTime From, To;
        TDateTime FilterFrom, FilterTo;
        bool Usable;
    };
    const TDateTime none = -1;
    const Case cases[] = {
        {"period 0, any time", Always, March(20), March(31), none, none, true},
        {"period 1, inside", FirstToTenth, March(2), March(9), none, none, true},
        {"period 1, its own bounds", FirstToTenth, March(1), March(10), none, none, true},
        {"period 1, one day past its end", FirstToTenth, March(1), March(11), none, none, false},
        {"period 1, a day before its start", FirstToTenth, EncodeDate(Year, 2, 28), March(5), none, none, false},
        {"period 1, no end: only the start", FirstToTenth, March(2), 0, none, none, true},
        {"period 1, no end, an early start", FirstToTenth, EncodeDate(Year, 2, 28), 0, none, none, false},
        {"period 1, the filter's dates", FirstToTenth, 0, 0, March(3), March(12), false},
        {"period 1, the filter's dates inside", FirstToTenth, 0, 0, March(3), March(4), true},
        {"period 1, no bounds at all", FirstToTenth, 0, 0, none, none, true},
        {"period 2, never", Never, March(2), March(3), none, none, false},
        {"no project", 0, March(2), March(3), none, none, true},
        {"a key below 0", -5, March(2), March(3), none, none, true},
        {"a code that does not exist", 99, March(2), March(3), none, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TProjectCodesMX mx;
        mx.FilterFromDate = c.FilterFrom;
        mx.FilterToDate = c.FilterTo;
        EXPECT_EQ(mx.Check(c.Key, c.From, c.To), c.Usable);
    }
}

TEST_F(TProjectCodesTest, TheListKeepsTheCodeBeingRefreshedAlthoughItIsOutOfPeriod)
{
    TProjectCodesMX mx;
    mx.FilterFromDate = March(12);
    mx.FilterToDate = March(20);
    ASSERT_TRUE(mx.RefreshData());
    EXPECT_EQ(Keys(*mx.MasterDataset()), QStringLiteral("1"));
    ASSERT_TRUE(mx.RefreshDataEx(Never));
    EXPECT_EQ(Keys(*mx.MasterDataset()), QStringLiteral("1,3"));
    EXPECT_TRUE(mx.Check(Always, 0, 0));
    EXPECT_FALSE(mx.Check(Never, 0, 0)) << "only during the refresh";
    mx.FilterFromDate = March(2);
    mx.FilterToDate = March(9);
    ASSERT_TRUE(mx.RefreshData());
    EXPECT_EQ(Keys(*mx.MasterDataset()), QStringLiteral("1,2"));
}

TEST_F(TProjectCodesTest, ANewProjectCodeTakesItsKeyFromTheSeries)
{
    Execute(QStringLiteral("DELETE FROM ProjectCodes"));
    TDbState* state = TXState::Get(QStringLiteral("NewProjectCodes"), nullptr, true);
    TProjectCodesMX mx(nullptr, state);
    mx.RefreshData();
    TBasicClient* list = mx.MasterDataset();
    for (const char* name : {"First", "Second"}) {
        list->Append();
        list->FieldByName(QStringLiteral("Name"))->SetAsString(QLatin1String(name));
        list->FieldByName(QStringLiteral("Number"))->SetAsString(QLatin1String(name));
        list->Post();
    }
    const bool applied = mx.ApplyUpdates();
    TXState::Drop(state, applied);
    ASSERT_TRUE(applied);
    // A series made on first use starts at 1 and draws 2.
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT PK_ProjectCode, Name, Period, Color, CONVERT(VARCHAR(8), FromDate, 112), "
                                           "CONVERT(VARCHAR(8), ToDate, 112) FROM ProjectCodes ORDER BY PK_ProjectCode")),
              QStringLiteral("2:First:0:0:20250314:20250314,3:Second:0:0:20250314:20250314"));
    EXPECT_EQ(CommittedRows(QStringLiteral("SELECT IdentityField FROM IdentityFields WHERE DBTableName = '%1'")
                                .arg(IdentityTypeName(TIdentityType::idtProjectCode))),
              QStringLiteral("3"));
}

TEST_F(TProjectCodesTest, TheOverviewListsCodesInUseByLiveReservations)
{
    // Reservation 10 (confirmed) uses code 2, 11 (checked out) code 3; code 1 is unused.
    Execute(QStringLiteral("INSERT INTO ReservationMain (ReferenceNumber, ReservationType, FK_ProjectCode) "
                           "VALUES (10, 0, 2), (11, 0, 3)"));
    Execute(QStringLiteral("INSERT INTO Reservations (ReferenceNumber, GuestNumber, Status) VALUES "
                           "(10, 0, %1), (10, 1, %2), (11, 0, %2), (11, 1, %1)")
                .arg(int(TReservationStatus::rsConfirmed))
                .arg(int(TReservationStatus::rsInhouse) + 1));
    for (const auto& [active, keys] : {std::pair{0, "1,2,3"}, std::pair{1, "2"}}) {
        TProjectCodesFX fx;
        fx.Select4View();
        fx.SetAsInteger(QStringLiteral("Active"), active);
        fx.Client()->Open();
        fx.Client()->SetIndexFieldNames(QStringLiteral("PK_ProjectCode"));
        EXPECT_EQ(Keys(*fx.Client()), QLatin1String(keys)) << "Active " << active;
    }

    TProjectCodesFX* shared = TProjectCodesFX::SharedProjectCode();
    EXPECT_EQ(shared, TProjectCodesFX::SharedProjectCode());
    ASSERT_TRUE(shared->Find(2));
    EXPECT_EQ(shared->Properties->Color(), clLime);
    EXPECT_FALSE(shared->Find(4));
}

}   // namespace
