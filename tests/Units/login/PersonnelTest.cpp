// The staff: the hotel's own user, the selects by type and by department, the shared list
// of all users, and the first user of a kind as the economy's counts by user kind ask it.
#include "tests/Units/data/DataTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/login/PersonnelFX.h"
#include "Units/startup/UnitTable.h"

namespace {

class TPersonnelTest : public TAllTablesTest {
protected:
    void SetUp() override
    {
        TAllTablesTest::SetUp();
        // Departments 1 and 2 of hotel 1 (2 deleted), 3 of hotel 2.
        Execute(QStringLiteral("INSERT INTO Departments (PK_Department, Name, HotelNumber, MarkAsDeleted) VALUES "
                               "(1, 'Reception', 1, 0), (2, 'Old', 1, 1), (3, 'Reception', 2, NULL)"));
        // Number, code, type, active, deleted, departments.
        AddUser(10, "HOTEL1OLD", TUserType::utHotel, "1", "1", {1});        // deleted
        AddUser(11, "HOTEL1", TUserType::utHotel, "NULL", "NULL", {1, 3});  // active by default
        AddUser(12, "HOTEL2GONE", TUserType::utHotel, "1", "0", {2});       // only in a deleted department
        AddUser(13, "ANNA", TUserType::utOrdinary, "1", "0", {1});
        AddUser(14, "NIGHT", TUserType::utAutoNight, "1", "0", {3});
        AddUser(15, "HOTEL2OFF", TUserType::utHotel, "0", "0", {3});        // inactive
    }

    void Execute(const QString& ASQL) const
    {
        TDbEngine engine(DatabaseFile);
        engine.CreateSession()->Execute(ASQL);
    }

    void AddUser(int ANumber, const char* ACode, TUserType AType, const char* AActive, const char* ADeleted,
                 std::initializer_list<int> ADepartments) const
    {
        Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash, "
                               "UserTypeNumber, ActivePerson, MarkAsDeleted) VALUES (%1, '%2', 'F', 'L', '', %3, %4, %5)")
                    .arg(ANumber)
                    .arg(QLatin1String(ACode))
                    .arg(int(AType))
                    .arg(QLatin1String(AActive), QLatin1String(ADeleted)));
        for (const int department : ADepartments)
            Execute(QStringLiteral("INSERT INTO PersonelDepartmentsXtab (UserIDNumber, FK_Department) VALUES (%1, %2)")
                        .arg(ANumber)
                        .arg(department));
    }

    static QString Codes(TPersonnelFX& AFX)
    {
        AFX.Open();
        QStringList codes;
        for (AFX.First(); !AFX.Eof(); AFX.Next())
            codes << AFX.Properties->UserIDCode();
        return codes.join(QLatin1Char(','));
    }
};

TEST_F(TPersonnelTest, TheHotelUserIsTheActiveHotelTypeUserOfALiveDepartment)
{
    EXPECT_EQ(TPersonnelFX::GetDefaultUISettingUserId(13, 1), 11);
    EXPECT_EQ(TPersonnelFX::GetDefaultUISettingUserId(99, 1), 11);   // whoever asks
    EXPECT_EQ(TPersonnelFX::GetDefaultUISettingUserId(13, 2), 11);
    EXPECT_EQ(TPersonnelFX::GetDefaultUISettingUserId(13, 3), -1);
    Execute(QStringLiteral("UPDATE Personel SET ActivePerson = 0 WHERE UserIDNumber = 11"));
    EXPECT_EQ(TPersonnelFX::GetDefaultUISettingUserId(13, 1), -1);
}

TEST_F(TPersonnelTest, StaffByTypeAndByDepartment)
{
    struct Case {
        const char* What;
        std::function<void(TPersonnelFX&)> Select;
        const char* Codes;
    };
    const Case cases[] = {
        {"no type", [](TPersonnelFX& f) { f.SelectByPersonelTypeSet({}); f.SetOrderBySQL(QStringLiteral("ORDER BY UserIDNumber")); },
         "HOTEL1OLD,HOTEL1,HOTEL2GONE,ANNA,NIGHT,HOTEL2OFF"},
        {"automatic runs", [](TPersonnelFX& f) { f.SelectByPersonelTypeSet({TUserType::utAutoDay, TUserType::utAutoNight}); },
         "NIGHT"},
        {"one department", [](TPersonnelFX& f) { f.SelectPersonelByDepartment(QStringLiteral("3"), false); },
         "HOTEL1,HOTEL2OFF,NIGHT"},
        {"two departments", [](TPersonnelFX& f) { f.SelectPersonelByDepartment(QStringLiteral("1, 2"), false); },
         "ANNA,HOTEL1,HOTEL1OLD,HOTEL2GONE"},
        {"every department", [](TPersonnelFX& f) { f.SelectPersonelByDepartment(QString(), false); },
         "ANNA,HOTEL1,HOTEL1OLD,HOTEL2GONE,HOTEL2OFF,NIGHT"},
        {"narrowed", [](TPersonnelFX& f) {
             f.SelectPersonelByDepartment(QString(), false);
             f.SelectPersonelByDepartment(QStringLiteral("2"), true);
         }, "HOTEL2GONE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TPersonnelFX fx(nullptr, TXState::GetDefaultState());
        c.Select(fx);
        EXPECT_EQ(Codes(fx), QString::fromUtf8(c.Codes));
    }
    TPersonnelFX fx(nullptr, TXState::GetDefaultState());
    EXPECT_THROW(fx.SelectPersonelByDepartment(QStringLiteral("1) OR (1=1"), false), EConvertError);
    EXPECT_EQ(fx.SelectSQL().Count(), 0);
}

TEST_F(TPersonnelTest, TheSharedListHoldsEveryUserOnce)
{
    TPersonnelFX* all = TPersonnelFX::Shared();
    EXPECT_EQ(all, TPersonnelFX::Shared());
    EXPECT_EQ(all->Client()->RecordCount(), 6);
    ASSERT_TRUE(all->Client()->Locate(QStringLiteral("UserIDNumber"), Variant(13)));
    EXPECT_EQ(all->Properties->UserIDCode(), QStringLiteral("ANNA"));
}

TEST_F(TPersonnelTest, TheSignInInstallsTheFirstUserOfAKindForTheEconomysCounts)
{
    Execute(QStringLiteral("INSERT INTO Folios (FolioNumber, ReferenceNumber, GuestNumber, OpenFolio) VALUES (1, 500, 0, 1)"));
    for (const int user : {14, 14, 13})
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, AccountNumber, "
                               "WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, CurrencyNumber, DateStamp, "
                               "RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) VALUES (1, 1, 1, 1, 1, 0, 0, "
                               "1, 10, 1, 0, 1, 0, 0, %1, 1, 'Line')")
                    .arg(user));
    const TPersonelTypeSet night{TUserType::utAutoNight};
    EXPECT_THROW(TTransactionFX::TransactionCount(500, -1, false, night), EVelkadoException);
    UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    EXPECT_EQ(TTransactionFX::TransactionCount(500, -1, false, night), 2);
    EXPECT_EQ(TTransactionFX::TransactionCount(500, -1, false, {TUserType::utAutoNight, TUserType::utOrdinary}), 3);
    // No automatic day user: none of the lines.
    EXPECT_EQ(TTransactionFX::TransactionCount(500, 0, false, {TUserType::utAutoDay}), 0);
    UnitTable::StopUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    EXPECT_THROW(TTransactionFX::TransactionCount(500, -1, false, night), EVelkadoException);
}

}   // namespace
