// The sales departments manager on the demo chain of two hotels (five departments each): the
// proposed code of a new department (the lowest free one, none when all 35 are taken), the
// sort numbers made gapless before an insert, the rows without code or name, the check
// lists reduced by hotel and helper rows, the kept code look-up, the automatic-charge and
// transfer departments of wares, and the departments' lines with their hotels.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/DepartmentMX.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <QStringList>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TDepartmentMXTest : public TWareDemoTest {
protected:
    UnitTable::TLayer UnitsUpTo() const override { return UnitTable::TLayer::Login; }
    void SetUp() override
    {
        TWareDemoTest::SetUp();
        THotelSetupTX::CacheClear(false);
    }
    void TearDown() override
    {
        THotelSetupTX::CacheClear(false);
        TWareDemoTest::TearDown();
    }
    // A database of several hotels, so that the manager handles one hotel's departments.
    static void SeveralHotels()
    {
        THotelSetupTX::SetSettingInt(TSetting::hsCentralBookingType, int(TCentralOfficeType::cotMPMS));
    }
    static QString Codes(TDataSet& ARows, const QString& AColumn)
    {
        QStringList items;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            items << ARows.FieldByName(AColumn)->AsString();
        return items.join(u',');
    }
};

TEST_F(TDepartmentMXTest, NewDepartmentGetsTheLowestFreeCodeOrNone)
{
    SeveralHotels();
    // Hotel 1 keeps the codes 1, 2 and 4.
    Execute(S("DELETE FROM Departments WHERE HotelNumber = 1 AND DepartmentNumber IN ('3', '5')"));
    Committed([&](TDbState* AState) {
        TDepartmentMX manager;
        manager.SetState(AState);
        manager.SetHotelNumberStr(S("1"));
        ASSERT_TRUE(manager.RefreshData());
        TClientDataSet* rows = manager.Department();
        ASSERT_EQ(rows->RecordCount(), 3);
        QString code;
        QString free;
        EXPECT_FALSE(manager.ValidateDepartmentNumber(code, free));
        EXPECT_EQ(code, S("3"));
        EXPECT_TRUE(free.startsWith(S("356789A")));
        code = S("4");
        EXPECT_FALSE(manager.ValidateDepartmentNumber(code, free)) << "a code in use";
        EXPECT_EQ(code, S("3"));
        code = S("z");
        EXPECT_TRUE(manager.ValidateDepartmentNumber(code, free)) << "a free code without regard to case";

        rows->Append();
        EXPECT_EQ(rows->FieldByName(S("DepartmentNumber"))->AsString(), S("3"));
        EXPECT_EQ(rows->FieldByName(S("SortNumber"))->AsInteger(), 4);
        EXPECT_EQ(rows->FieldByName(S("HotelNumber"))->AsInteger(), 1);
        EXPECT_FALSE(rows->FieldByName(S("Autocharge"))->AsBoolean());
        rows->FieldByName(S("Name"))->SetAsString(S("Bar"));
        rows->FieldByName(S("DefaultPayment"))->SetAsInteger(0);
        rows->Post();
        EXPECT_TRUE(manager.ApplyData());
    });
    EXPECT_EQ(Column(S("SELECT DepartmentNumber FROM Departments WHERE HotelNumber = 1 ORDER BY DepartmentNumber")), S("1,2,3,4"));
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM Departments WHERE Name = 'Bar' AND DefaultPayment IS NULL")), 1);

    // All 35 codes taken: none is proposed.
    const QString alphabet = TDepartmentFX::DepartmentStr();
    for (const QChar code : alphabet)
        if (!S("1234").contains(code))
            Execute(S("INSERT INTO Departments (DepartmentNumber, HotelNumber, Name, SortNumber) VALUES ('%1', 1, 'D%1', 9)").arg(code));
    Committed([&](TDbState* AState) {
        TDepartmentMX manager;
        manager.SetState(AState);
        manager.SetHotelNumberStr(S("1"));
        manager.RefreshData();
        ASSERT_EQ(manager.Department()->RecordCount(), 35);
        QString code = S("1");
        QString free = S("x");
        EXPECT_FALSE(manager.ValidateDepartmentNumber(code, free));
        EXPECT_TRUE(code.isEmpty());
        EXPECT_TRUE(free.isEmpty());
        manager.Department()->Append();
        EXPECT_TRUE(manager.Department()->FieldByName(S("DepartmentNumber"))->AsString().isEmpty());
        manager.Department()->Cancel();
    });
}

TEST_F(TDepartmentMXTest, SortNumbersBeyondTheCountAreRenumberedBeforeAnInsert)
{
    SeveralHotels();
    Execute(S("DELETE FROM Departments WHERE HotelNumber = 1 AND DepartmentNumber IN ('4', '5')"));
    const struct {
        const char* What;
        int Sorts[3];
        const char* After;
    } cases[] = {
        {"a gap", {1, 2, 5}, "1,2,3"},
        {"a gap before the first", {5, 1, 2}, "3,1,2"},
        {"equal numbers stay", {1, 1, 2}, "1,1,2"},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i)
            Execute(S("UPDATE Departments SET SortNumber = %1 WHERE HotelNumber = 1 AND DepartmentNumber = '%2'").arg(c.Sorts[i]).arg(i + 1));
        TDepartmentMX manager;
        manager.SetHotelNumberStr(S("1"));
        manager.RefreshData();
        manager.Department()->Append();
        manager.Department()->Cancel();
        QStringList sorts;
        for (const char* code : {"1", "2", "3"}) {
            ASSERT_TRUE(manager.Department()->Locate(S("DepartmentNumber"), Variant(S(code))));
            sorts << manager.Department()->FieldByName(S("SortNumber"))->AsString();
        }
        EXPECT_EQ(sorts.join(u','), S(c.After)) << c.What;
    }
}

TEST_F(TDepartmentMXTest, PaymentListOffersTheHotelsPaymentWaresAndNoPayment)
{
    const QString payments = S("SELECT COUNT(*) FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
                               "JOIN Departments D ON D.PK_Department = X.FK_Department "
                               "WHERE (W.Payment > 0 OR W.Type = 4) AND ISNULL(W.MarkAsDeleted, 0) <= 0 %1");
    // A ware of the hotel comes with every cashier department it has.
    const QString ofHotel2 = S("AND W.WareNumber IN (SELECT X2.WareNumber FROM WareDepartmentsXtab X2 JOIN Departments D2 "
                               "ON D2.PK_Department = X2.FK_Department WHERE X2.Type = 1 AND D2.HotelNumber = 2)");
    // The first department pays by card by default, a ware of the first hotel's payment list.
    Execute(S("UPDATE Departments SET DefaultPayment = (SELECT WareNumber FROM Ware WHERE WareName = 'Visa') WHERE PK_Department = 1"));
    const QString listed = S("SELECT TOP 1 W.WareName FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
                             "JOIN Departments D ON D.PK_Department = X.FK_Department "
                             "WHERE (W.Payment > 0 OR W.Type = 4) AND ISNULL(W.MarkAsDeleted, 0) <= 0 AND W.WareNumber = %1 %2");
    const struct {
        const char* Hotels;
    } cases[] = {{""}, {"2"}};
    for (const auto& c : cases) {
        TDepartmentMX manager;
        manager.SetHotelNumberStr(S(c.Hotels));
        ASSERT_TRUE(manager.RefreshData());
        TWareFX* list = manager.PaymentList();
        ASSERT_NE(list, nullptr);
        const QString condition = *c.Hotels ? ofHotel2 : QString();
        EXPECT_EQ(list->Client()->RecordCount(), Int(payments.arg(condition)) + 1) << c.Hotels;
        int empty = 0;
        for (list->Client()->First(); !list->Client()->Eof(); list->Client()->Next())
            if (list->Client()->FieldByName(S("WareNumber"))->AsInteger() <= 0 && list->Client()->FieldByName(S("WareName"))->AsString().isEmpty())
                ++empty;
        EXPECT_EQ(empty, 1) << "the row of no payment";
        // The look-up column names each department's default payment when the list holds it.
        TClientDataSet* rows = manager.Department();
        QStringList shown;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int payment = rows->FieldByName(S("DefaultPayment"))->AsInteger();
            EXPECT_EQ(rows->FieldByName(S("PaymentList"))->AsString(), Column(listed.arg(payment).arg(condition))) << c.Hotels;
            shown << rows->FieldByName(S("PaymentList"))->AsString();
        }
        EXPECT_EQ(shown.contains(S("Visa")), !*c.Hotels) << c.Hotels;
        const int reception = Int(S("SELECT MIN(PK_Department) FROM Departments"));
        manager.ApplyFilter2PaymentListByDepartment(reception);
        EXPECT_EQ(list->Client()->Filter(), S("Fk_Department = %1").arg(reception));
    }

    // Edits not applied are cancelled.
    TDepartmentMX manager;
    manager.RefreshData();
    TClientDataSet* rows = manager.Department();
    rows->First();
    rows->Edit();
    rows->FieldByName(S("Name"))->SetAsString(S("Renamed"));
    rows->Post();
    ASSERT_GT(rows->ChangeCount(), 0);
    manager.Unprepare();
    EXPECT_EQ(rows->ChangeCount(), 0);
    EXPECT_NE(rows->FieldByName(S("Name"))->AsString(), S("Renamed"));
}

TEST_F(TDepartmentMXTest, AnOrdinaryUserSeesTheLoginHotelsDepartmentsOnly)
{
    const int user = Int(S("SELECT MIN(P.UserIDNumber) FROM Personel P JOIN PersonelDepartmentsXtab X ON X.UserIDNumber = P.UserIDNumber "
                           "JOIN Departments D ON D.PK_Department = X.FK_Department WHERE P.UserGroup = 4 AND P.UserTypeNumber = 1 "
                           "AND D.HotelNumber = 2"));
    const int supervisor = Int(S("SELECT MIN(P.UserIDNumber) FROM Personel P JOIN PersonelDepartmentsXtab X ON X.UserIDNumber = P.UserIDNumber "
                                 "JOIN Departments D ON D.PK_Department = X.FK_Department WHERE P.UserGroup = 2 AND P.UserTypeNumber = 1 "
                                 "AND D.HotelNumber = 2"));
    ASSERT_GT(user, 0);
    ASSERT_GT(supervisor, 0);
    const struct {
        const char* What;
        int User;
        bool IgnoreLogin;
        const char* Hotels;
    } cases[] = {
        {"nobody signed in", 0, false, "1"},
        {"an ordinary user", user, false, "2"},
        {"an ordinary user, the login ignored", user, true, "1"},
        {"a supervisor", supervisor, false, "1"},
    };
    for (const auto& c : cases) {
        if (c.User > 0) {
            QString code;
            QString password;
            for (const TDemoUser& staff : FDemo->Result().Staff)
                if (staff.UserIDNumber == c.User) {
                    code = staff.UserIDCode;
                    password = staff.Password;
                }
            const int department = Int(S("SELECT MIN(D.PK_Department) FROM PersonelDepartmentsXtab X JOIN Departments D "
                                         "ON D.PK_Department = X.FK_Department WHERE X.UserIDNumber = %1 AND D.HotelNumber = 2")
                                           .arg(c.User));
            ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, code, password, department, 2, 0, false),
                      TLoginError::erNone)
                << c.What;
        }
        TDepartmentMX manager;
        EXPECT_TRUE(manager.SetupForHotel(S("1"), c.IgnoreLogin));
        EXPECT_EQ(manager.HotelNumberStr(), S(c.Hotels)) << c.What;
        QStringList hotels;
        TClientDataSet* rows = manager.Department();
        for (rows->First(); !rows->Eof(); rows->Next())
            if (!hotels.contains(rows->FieldByName(S("HotelNumber"))->AsString()))
                hotels << rows->FieldByName(S("HotelNumber"))->AsString();
        EXPECT_EQ(hotels.join(u','), S(c.Hotels)) << c.What;
    }
}

TEST_F(TDepartmentMXTest, RowsWithoutCodeOrNameRecordTheirErrors)
{
    TDepartmentMX manager;
    manager.RefreshData();
    TClientDataSet* rows = manager.Department();
    const struct {
        const char* What;
        const char* Code;
        const char* Name;
        QList<int> Errors;
    } cases[] = {
        {"both given", "Q", "Spa", {}},
        {"no code", "", "Spa", {depErrDepartmentNumberEmpty}},
        {"no name", "Q", "", {depErrNameEmpty}},
        {"neither", "", "", {depErrDepartmentNumberEmpty, depErrNameEmpty}},
    };
    for (const auto& c : cases) {
        rows->First();
        rows->Edit();
        rows->FieldByName(S("DepartmentNumber"))->SetAsString(S(c.Code));
        rows->FieldByName(S("Name"))->SetAsString(S(c.Name));
        EXPECT_EQ(manager.ValidateData(), c.Errors.isEmpty()) << c.What;
        QList<int> errors;
        TValidateDataSet& recorded = manager.ValidateDataSet();
        for (recorded.First(); !recorded.Eof(); recorded.Next())
            errors << recorded.FieldByName(S("ErrorCode"))->AsInteger();
        std::sort(errors.begin(), errors.end());
        EXPECT_EQ(errors, c.Errors) << c.What;
        rows->Cancel();
    }
}

TEST_F(TDepartmentMXTest, CheckListsAreReducedByHotelAndHelperRows)
{
    // A department of hotel 11, which the list "1,2" must not keep.
    Execute(S("INSERT INTO Customer (CustomerNumber, CustomerTypeNumber, HotelNumber, LastName) VALUES (990011, 7, 11, 'Far hotel')"));
    Execute(S("INSERT INTO Departments (DepartmentNumber, HotelNumber, Name, SortNumber) VALUES ('1', 11, 'Far away', 1)"));
    const int far = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 11"));
    const QString all = Column(S("SELECT PK_Department FROM Departments ORDER BY PK_Department"));
    // Every department is a helper row but the second.
    TClientDataSet helper;
    helper.FieldDefs().Add(S("Id"), TFieldType::ftInteger);
    helper.CreateDataSet();
    const QStringList keys = all.split(u',');
    for (const QString& key : keys)
        if (key != keys.at(1)) {
            helper.Append();
            helper.FieldByName(S("Id"))->SetAsInteger(key.toInt());
            helper.Post();
        }
    const QString firstHotel = Column(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 1 ORDER BY HotelNumber, DepartmentNumber"));
    const QString kept = Column(S("SELECT PK_Department FROM Departments WHERE HotelNumber IN (1, 2) AND PK_Department <> %1 "
                                  "ORDER BY HotelNumber, DepartmentNumber").arg(keys.at(1)));

    TDepartmentMX manager;
    manager.SetupForHotel(S("1,2,11"), true);
    EXPECT_TRUE(Codes(*manager.Department(), S("PK_Department")).split(u',').contains(QString::number(far)));
    manager.Prepare(helper, firstHotel, S("Id"), S("1,2"));
    EXPECT_EQ(Codes(*manager.Department(), S("PK_Department")), kept);
    EXPECT_EQ(manager.SelectedPK_DepartmentCSV(), Column(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 1 "
                                                            "AND PK_Department <> %1 ORDER BY DepartmentNumber").arg(keys.at(1))));
    EXPECT_EQ(manager.CompareChecked(*manager.Department(), S("Checked"), S("1345")), 0);

    TDepartmentMX byCode;
    byCode.SetupForHotel(S("1,2,11"), true);
    byCode.Prepare(S("12"), helper, S("Id"), QString());
    EXPECT_TRUE(Codes(*byCode.Department(), S("PK_Department")).split(u',').contains(QString::number(far)));
    EXPECT_EQ(byCode.SelectedDepartments(),
              Column(S("SELECT DepartmentNumber FROM Departments WHERE PK_Department <> %1 AND DepartmentNumber IN ('1', '2') "
                       "ORDER BY HotelNumber, DepartmentNumber").arg(keys.at(1)))
                  .remove(u','));

    TDepartmentMX byMain;
    byMain.SetupForHotel(S("2"), true);
    TClientDataSet main;
    main.FieldDefs().Add(S("Department"), TFieldType::ftInteger);
    main.CreateDataSet();
    const int reception2 = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 2 AND DepartmentNumber = '1'"));
    main.Append();
    main.FieldByName(S("Department"))->SetAsInteger(reception2);
    main.Post();
    byMain.Prepare(main, helper, S("Department"), S("Id"), S("2"));
    EXPECT_EQ(byMain.SelectedPK_DepartmentCSV(), QString::number(reception2));
}

TEST_F(TDepartmentMXTest, ValidateChecksEveryCodeOnce)
{
    TDepartmentMX manager;
    manager.SetupForHotel(S("1"), true);
    TClientDataSet* rows = manager.Department();
    const struct {
        const char* What;
        const char* Codes;
        bool Valid;
    } cases[] = {{"empty list", "", true}, {"codes of the hotel", "13", true}, {"a code no row has", "A", false}, {"no such code", "19", false}};
    for (const auto& c : cases)
        EXPECT_EQ(manager.Validate(*rows, S("DepartmentNumber"), S(c.Codes)), c.Valid) << c.What;

    // A code that occurs twice.
    TDepartmentMX both;
    both.SetupForHotel(S("1,2"), true);
    EXPECT_FALSE(both.Validate(*both.Department(), S("DepartmentNumber"), S("2")));
}

TEST_F(TDepartmentMXTest, CodeLookUpsAndTheWaresDepartments)
{
    const int reception1 = Int(S("SELECT MIN(PK_Department) FROM Departments WHERE DepartmentNumber = '1'"));
    int key = -1;
    EXPECT_FALSE(TDepartmentMX::GetPK_Department(S("12"), key));
    EXPECT_FALSE(TDepartmentMX::GetPK_Department(QString(), key));
    ASSERT_TRUE(TDepartmentMX::GetPK_Department(S("1"), key));
    EXPECT_EQ(key, reception1);
    // The second question for the same code runs no statement: the changed row is not seen.
    Execute(S("UPDATE Departments SET DepartmentNumber = 'Y' WHERE DepartmentNumber = '1'"));
    key = -1;
    EXPECT_TRUE(TDepartmentMX::GetPK_Department(S("1"), key));
    EXPECT_EQ(key, reception1);
    key = -1;
    EXPECT_FALSE(TDepartmentMX::GetPK_Department(S("7"), key)) << "another code is asked";
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(TDepartmentMX::GetPK_Department(S("1"), key)) << "and the first again";
    Execute(S("UPDATE Departments SET DepartmentNumber = '1' WHERE DepartmentNumber = 'Y'"));

    const struct {
        const char* Code;
        int Hotel;
        const char* Sql;
    } inHotel[] = {{"2", 2, "SELECT PK_Department FROM Departments WHERE HotelNumber = 2 AND DepartmentNumber = '2'"},
                   {"9", 1, "SELECT 0"}};
    for (const auto& c : inHotel) {
        key = -1;
        EXPECT_EQ(TDepartmentMX::GetPK_Department(S(c.Code), c.Hotel, key), Int(S(c.Sql)) > 0) << c.Code;
        EXPECT_EQ(key, Int(S(c.Sql))) << c.Code;
    }

    const QString firstAutoCharge =
        Column(S("SELECT TOP 1 DepartmentNumber FROM Departments WHERE Autocharge = 1 AND ISNULL(MarkAsDeleted, 0) = 0 ORDER BY DepartmentNumber"));
    const QString links = S("SELECT D.DepartmentNumber, D.PK_Department FROM WareDepartmentsXtab X JOIN Departments D "
                            "ON D.PK_Department = X.FK_Department WHERE X.Type = 4 AND X.WareNumber = %1 ORDER BY D.DepartmentNumber");
    const int water = WareNamed("Water, m3");
    const int power = WareNamed("Electricity, kWh");
    ASSERT_EQ(Query(links.arg(water)).Rows.size(), 1);
    ASSERT_GT(Query(links.arg(power)).Rows.size(), 1);
    // The keys a ware's PK may be: of its first link's code, or of the first auto-charge code.
    const QString firstLinkKeys = S("SELECT D.PK_Department FROM WareDepartmentsXtab X JOIN Departments D ON D.PK_Department = X.FK_Department "
                                    "WHERE X.Type = 4 AND X.WareNumber = %1 AND D.DepartmentNumber = (SELECT MIN(E.DepartmentNumber) "
                                    "FROM WareDepartmentsXtab Y JOIN Departments E ON E.PK_Department = Y.FK_Department "
                                    "WHERE Y.Type = 4 AND Y.WareNumber = %1)");
    const QString autoChargeKeys = S("SELECT PK_Department FROM Departments WHERE Autocharge = 1 AND DepartmentNumber = "
                                     "(SELECT MIN(DepartmentNumber) FROM Departments WHERE Autocharge = 1)");
    const int coffee = WareNamed("Coffee");
    const struct {
        const char* What;
        int Ware;
        QString Code;
        QString Keys;
    } charges[] = {
        {"one link", water, Query(links.arg(water)).Value(0, 0).AsString(), Column(firstLinkKeys.arg(water))},
        {"several links", power, QString(), Column(firstLinkKeys.arg(power))},
        {"no link", coffee, firstAutoCharge, Column(autoChargeKeys)},
    };
    for (const auto& c : charges) {
        EXPECT_EQ(TDepartmentMX::GetWareDefaultAutoChargeDepartment(c.Ware, 2), c.Code) << c.What;
        const QString key = TDepartmentMX::GetWareDefaultAutoChargeDepartmentPK(c.Ware, 2);
        EXPECT_TRUE(c.Keys.split(u',').contains(key)) << c.What << ": " << key.toStdString();
    }
    // The fallback of the key takes deleted departments too, that of the code does not.
    Execute(S("UPDATE Departments SET MarkAsDeleted = 1 WHERE Autocharge = 1"));
    EXPECT_TRUE(TDepartmentMX::GetWareDefaultAutoChargeDepartment(coffee, 2).isEmpty());
    EXPECT_TRUE(Column(autoChargeKeys).split(u',').contains(TDepartmentMX::GetWareDefaultAutoChargeDepartmentPK(coffee, 2)));
    Execute(S("UPDATE Departments SET MarkAsDeleted = 0 WHERE Autocharge = 1"));
    EXPECT_EQ(TDepartmentMX::GetTransferWares(),
              Column(S("SELECT D.DepartmentNumber FROM WareDepartmentsXtab X JOIN Ware W ON W.WareNumber = X.WareNumber "
                       "JOIN Departments D ON D.PK_Department = X.FK_Department WHERE W.Type = 4")));
    ASSERT_FALSE(TDepartmentMX::GetTransferWares().isEmpty());

    const int accounts = Query(links.arg(water)).Value(0, 1).AsInteger();
    const QString others = S("SELECT COUNT(*) FROM WareDepartmentsXtab WHERE NOT (Type = 4 AND FK_Department = %1)").arg(accounts);
    const int otherLinks = Int(others);
    EXPECT_FALSE(TDepartmentMX::DeleteAutoChargeDepartments(nullptr, accounts));
    Committed([&](TDbState* AState) {
        EXPECT_FALSE(TDepartmentMX::DeleteAutoChargeDepartments(AState, -1));
        EXPECT_TRUE(TDepartmentMX::DeleteAutoChargeDepartments(AState, accounts));
    });
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM WareDepartmentsXtab WHERE Type = 4 AND FK_Department = %1").arg(accounts)), 0);
    EXPECT_EQ(Int(others), otherLinks);
}

TEST_F(TDepartmentMXTest, SelectedDepartmentsAreNamedWithTheirHotels)
{
    Execute(S("UPDATE Departments SET MarkAsDeleted = 1 WHERE PK_Department = 2"));
    const QString line = S("SELECT D.DepartmentNumber + '. ' + D.Name + ' ' + C.LastName + "
                           "CASE WHEN D.MarkAsDeleted = 1 THEN ' Not active' ELSE '' END FROM Departments D "
                           "JOIN Customer C ON C.HotelNumber = D.HotelNumber AND C.CustomerTypeNumber = 7 WHERE D.PK_Department = %1");
    const int last = Int(S("SELECT MAX(PK_Department) FROM Departments"));
    const QString expected = Column(line.arg(1)) + u'\r' + Column(line.arg(2)) + u'\r' + Column(line.arg(last));
    EXPECT_EQ(TDepartmentMX::SelectedDepartmentsWithHotelInfo(S("1,x,2,%1,%2").arg(last + 100).arg(last)), expected);
    EXPECT_TRUE(expected.contains(S(" Not active")));
    EXPECT_EQ(TDepartmentMX::Shared()->Client()->RecordCount(), Int(S("SELECT COUNT(*) FROM Departments WHERE ISNULL(MarkAsDeleted, 0) = 0")));
}

}   // namespace
