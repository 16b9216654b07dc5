// Departments and the links of staff to them, on the demo chain's two hotels: the
// department alphabet, the selects and their hotel lists, the shared list's conversions and
// the hotels of a user.
#include "tests/Units/login/LoginTestSupport.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/PersonelDepartmentsXtabFX.h"

namespace {

class TDepartmentTest : public TLoginTest {
protected:
    // "hotel:number" of the open rows, in their order.
    static QString Rows(TDepartmentFX& AFX)
    {
        QStringList rows;
        for (AFX.Client()->First(); !AFX.Client()->Eof(); AFX.Client()->Next())
            rows << AFX.GetAsString(QStringLiteral("HotelNumber")) + QLatin1Char(':') +
                        AFX.GetAsString(QStringLiteral("DepartmentNumber"));
        return rows.join(QLatin1Char(','));
    }
};

TEST_F(TDepartmentTest, TheDepartmentAlphabet)
{
    EXPECT_EQ(TDepartmentFX::DepartmentStr(), QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(TDepartmentFX::DepartmentStrList(QStringLiteral("1,10,35")), QStringLiteral("1AZ"));
    EXPECT_EQ(TDepartmentFX::DepartmentStrList(QStringLiteral("0, 36,2")), QStringLiteral("2"));
    EXPECT_THROW(TDepartmentFX::DepartmentStrList(QStringLiteral("1,x")), EConvertError);

    EXPECT_FALSE(TDepartmentFX::Validate(QStringLiteral("12"), QString()));
    EXPECT_FALSE(TDepartmentFX::Validate(QStringLiteral("a"), QString()));
    EXPECT_TRUE(TDepartmentFX::Validate(QStringLiteral("A"), QString()));
    EXPECT_FALSE(TDepartmentFX::Validate(QStringLiteral("B"), QStringLiteral("1A")));
    struct Case {
        const char* Text;
        const char* Valid;
        const char* Kept;
        int Status;
    };
    const Case cases[] = {{"ab1", "1A", "A1", 0}, {"1-", "", "1", 1}, {"-1", "", "1", 0}, {"", "", "", -1}, {"b", "1A", "", 2}};
    for (const Case& c : cases) {
        QString departments = QString::fromLatin1(c.Text);
        EXPECT_EQ(TDepartmentFX::ValidateStr(departments, QString::fromLatin1(c.Valid)), c.Status) << c.Text;
        EXPECT_EQ(departments, QString::fromLatin1(c.Kept)) << c.Text;
    }
}

TEST_F(TDepartmentTest, HotelListsAreWholeNumbersOrRaiseBeforeAnyStatement)
{
    const QString attack = QStringLiteral("1) OR (1=1");
    TDepartmentFX fx;
    EXPECT_THROW(fx.SelectForHotel(attack), EConvertError);
    EXPECT_THROW(fx.SelectWithHotels(attack, true), EConvertError);
    EXPECT_THROW(fx.SelectWithChecked(attack), EConvertError);
    EXPECT_THROW(fx.SetHotelNumbers(attack), EConvertError);
    EXPECT_THROW(TDepartmentFX::PKDepartmentStrList(QStringLiteral("1"), attack), EConvertError);
    EXPECT_EQ(fx.WhereSQL().Count(), 0);

    fx.SelectForHotel(QStringLiteral(" 2 "));
    fx.OrderByDepartmentNumber(true);
    fx.Client()->Open();
    EXPECT_EQ(Rows(fx), QStringLiteral("2:1,2:2,2:3,2:4,2:5"));

    // An opening with HotelNumbers narrows it once, however often it opens.
    TDepartmentFX narrowed;
    narrowed.SetHotelNumbers(QStringLiteral("1"));
    narrowed.OrderByDepartmentNumber(true);
    for (int i = 0; i < 2; ++i) {
        narrowed.Client()->Close();
        narrowed.Close();
        narrowed.Client()->Open();
        EXPECT_EQ(Rows(narrowed), QStringLiteral("1:1,1:2,1:3,1:4,1:5"));
        EXPECT_EQ(narrowed.WhereSQL().Count(), 1);
    }
    EXPECT_EQ(narrowed.All(), QStringLiteral("12345"));
}

TEST_F(TDepartmentTest, WithHotelsTheListMinusOneOrdersByHotelWithoutNarrowing)
{
    Execute(QStringLiteral("UPDATE Departments SET MarkAsDeleted = 1 WHERE PK_Department = 10"));
    TDepartmentFX all;
    all.SelectWithHotels(QStringLiteral("-1"), true);
    all.Client()->Open();
    EXPECT_EQ(Rows(all), QStringLiteral("1:1,1:2,1:3,1:4,1:5,2:1,2:2,2:3,2:4"));
    EXPECT_EQ(all.GetAsString(QStringLiteral("HotelName")),
              CommittedRows(QStringLiteral("SELECT LastName FROM Customer WHERE HotelNumber = 2")));

    TDepartmentFX one;
    one.SelectWithHotels(QStringLiteral("2"), false);
    one.Client()->Open();
    EXPECT_EQ(Rows(one), QStringLiteral("2:1,2:2,2:3,2:4,2:5"));

    // Only departments that ordinary staff work in.
    TDepartmentFX selector;
    selector.Select4Selector(QString(), true);
    selector.Client()->Open();
    EXPECT_EQ(selector.Client()->RecordCount(),
              CommittedRows(QStringLiteral("SELECT COUNT(DISTINCT X.FK_Department) FROM PersonelDepartmentsXtab X "
                                           "JOIN Personel P ON P.UserIDNumber = X.UserIDNumber "
                                           "JOIN Departments D ON D.PK_Department = X.FK_Department "
                                           "WHERE P.UserTypeNumber = 1 AND IsNull(D.MarkAsDeleted, 0) = 0"))
                  .toInt());

    int hotel = -1;
    EXPECT_EQ(TDepartmentFX::GetDefaultAutoChargeDepartment(hotel), Reception1);
    EXPECT_EQ(hotel, Hotel1);
    hotel = Hotel2;
    EXPECT_EQ(TDepartmentFX::GetDefaultAutoChargeDepartment(hotel), Reception2);
    hotel = 3;
    EXPECT_EQ(TDepartmentFX::GetDefaultAutoChargeDepartment(hotel), -1);
    EXPECT_EQ(hotel, 3);
}

TEST_F(TDepartmentTest, TheNextFreeDepartmentNumberOfAHotel)
{
    Execute(QStringLiteral("INSERT INTO Departments (DepartmentNumber, HotelNumber, Name) VALUES ('9', 2, 'Spa')"));
    TDepartmentFX fx;
    fx.OrderByDepartmentNumber(true);
    fx.Client()->Open();
    ASSERT_TRUE(fx.FindPKDepartmentNumber(Reception1));
    EXPECT_EQ(fx.GetNextValid(-1), QLatin1Char('6'));
    ASSERT_TRUE(fx.FindPKDepartmentNumber(Reception2));
    EXPECT_EQ(fx.GetNextValid(-1), QLatin1Char('A'));
    // A new row without a hotel asks for the hotel given.
    fx.Client()->Append();
    EXPECT_EQ(fx.GetNextValid(Hotel1), QLatin1Char('6'));
    EXPECT_EQ(fx.GetNextValid(3), QLatin1Char('1'));
    fx.Client()->Cancel();
    Execute(QStringLiteral("INSERT INTO Departments (DepartmentNumber, HotelNumber, Name) VALUES ('A', 2, 'Gym')"));
    Execute(QStringLiteral("INSERT INTO Departments (DepartmentNumber, HotelNumber, Name) VALUES ('Z', 1, 'Last')"));
    fx.Client()->Close();
    fx.Close();
    fx.Client()->Open();
    ASSERT_TRUE(fx.FindPKDepartmentNumber(Reception2));
    EXPECT_EQ(fx.GetNextValid(-1), QLatin1Char('B'));
    ASSERT_TRUE(fx.FindPKDepartmentNumber(Reception1));
    EXPECT_EQ(fx.GetNextValid(-1), QLatin1Char('0')) << "nothing follows Z";
}

TEST_F(TDepartmentTest, TheSharedListConvertsNumbersAndKeys)
{
    Execute(QStringLiteral("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name) "
                           "VALUES (20, 'X', NULL, 'Chain office')"));
    Execute(QStringLiteral("INSERT INTO Departments (PK_Department, DepartmentNumber, HotelNumber, Name, MarkAsDeleted) "
                           "VALUES (21, 'Y', 1, 'Closed bar', 1)"));
    EXPECT_EQ(TDepartmentFX::DepartmentNumberToPK_Department(QStringLiteral("1"), Hotel2), Reception2);
    EXPECT_EQ(TDepartmentFX::DepartmentNumberToPK_Department(QStringLiteral("1"), -1), Reception1);
    EXPECT_EQ(TDepartmentFX::DepartmentNumberToPK_Department(QStringLiteral("X"), Hotel1), 0);
    EXPECT_EQ(TDepartmentFX::DepartmentNumberToPK_Department(QStringLiteral("X"), -1), 20);
    EXPECT_EQ(TDepartmentFX::DepartmentNumberToPK_Department(QStringLiteral("Y"), -1), 0);
    EXPECT_EQ(TDepartmentFX::PK_DepartmentToDepartmentNumber(Reception2, Hotel1), QString());
    EXPECT_EQ(TDepartmentFX::PK_DepartmentToDepartmentNumber(Reception2, Hotel2), QStringLiteral("1"));
    EXPECT_EQ(TDepartmentFX::PK_DepartmentToDepartmentNumber(Housekeeping1, -1), QStringLiteral("4"));
    EXPECT_EQ(TDepartmentFX::DepartmentNumberById(7), QLatin1Char('2'));
    EXPECT_EQ(TDepartmentFX::DepartmentNumberById(99), QChar());
    EXPECT_TRUE(TDepartmentFX::SharedInclDisabled()->FindPKDepartmentNumber(21));
    EXPECT_FALSE(TDepartmentFX::Shared()->FindPKDepartmentNumber(21));

    EXPECT_TRUE(TDepartmentFX::IsDepartmentInHotel(QStringLiteral("X"), Hotel1));
    EXPECT_TRUE(TDepartmentFX::IsDepartmentInHotel(QStringLiteral("X"), 7));
    EXPECT_TRUE(TDepartmentFX::IsDepartmentInHotel(QStringLiteral("5"), Hotel2));
    EXPECT_FALSE(TDepartmentFX::IsDepartmentInHotel(QStringLiteral("6"), Hotel2));
    EXPECT_EQ(TDepartmentFX::PKDepartmentStrList(QStringLiteral("13"), QStringLiteral("1,2")), QStringLiteral("1,3,6,8"));
    EXPECT_EQ(TDepartmentFX::PKDepartmentStrList(QStringLiteral("1Q4")), QStringLiteral("1,4"));

    TDepartmentFX fx;
    fx.SelectLoginDepartments();
    fx.Client()->Open();
    EXPECT_EQ(fx.Client()->RecordCount(), 11);
    EXPECT_FALSE(fx.LoginByPin()) << "the rows do not carry PinpadLogin";
    EXPECT_EQ(fx.BarWareWidth(), -1);
    EXPECT_TRUE(fx.FindByHotel(Hotel2, 8));
    EXPECT_EQ(fx.Properties->Name(), QStringLiteral("Conference"));
    TDepartmentFX closed;
    EXPECT_FALSE(closed.FindByHotel(Hotel2, 8));
}

TEST_F(TDepartmentTest, RowSettingsAndTheOrderWithinEachHotel)
{
    Execute(QStringLiteral("UPDATE Departments SET BillPrintCorrOnlyTypes = '3,x,9,7', PinpadLogin = 1, "
                           "QuickLoginTablet = 1, SortNumber = 10 - PK_Department, DefaultPayment = NULL "
                           "WHERE HotelNumber = 1"));
    TDepartmentFX fx;
    fx.OrderByDepartmentNumber(true);
    fx.Client()->Open();
    ASSERT_TRUE(fx.FindDepartmentNumber(QLatin1Char('3')));
    EXPECT_EQ(fx.BillPrintCorrOnlyTypeSet(), (TFolioTypeSet{TFolioType::ftRoom, TFolioType::ftInvalidReservation}));
    EXPECT_TRUE(fx.LoginByPin());
    EXPECT_EQ(fx.BarWareWidth(), 1) << "null reads as 1";
    EXPECT_TRUE(fx.QuickLogin(true));
    EXPECT_FALSE(fx.QuickLogin(false));
    int payment = -1;
    EXPECT_FALSE(fx.GetDefaultPayment(payment));
    EXPECT_FALSE(fx.GetDefaultPaymentById(Reception1, payment));
    EXPECT_TRUE(fx.GetDefaultPaymentById(Reception2, payment));
    EXPECT_GT(payment, 0);
    EXPECT_EQ(fx.GetFieldValue(8, QStringLiteral("Name")).AsString(), QStringLiteral("Conference"));
    EXPECT_EQ(fx.MatchCount(QStringLiteral("HotelNumber"), Hotel2), 5);
    EXPECT_EQ(fx.GetDepartmentList(), QStringLiteral("1122334455"));
    EXPECT_EQ(fx.DepartmentNumber(), QLatin1Char('3')) << "the current row stays";

    TClientDataSet hotels;
    hotels.FieldDefs().Add(QStringLiteral("HotelNumber"), TFieldType::ftInteger);
    hotels.CreateDataSet();
    hotels.AppendRecord({Variant(Hotel1)});
    hotels.AppendRecord({Variant(3)});
    fx.RefreshOrder(hotels);
    QStringList sorts;
    for (fx.Client()->First(); !fx.Client()->Eof(); fx.Client()->Next())
        sorts << fx.GetAsString(QStringLiteral("HotelNumber")) + QLatin1Char(':') + fx.GetAsString(QStringLiteral("SortNumber"));
    EXPECT_EQ(sorts.join(QLatin1Char(',')), QStringLiteral("1:1,2:1,1:2,2:2,1:3,2:3,1:4,2:4,1:5,2:5"));

    int key = 0;
    TDepartmentFX lookup;
    EXPECT_TRUE(lookup.GetPK_Department(QLatin1Char('4'), key));
    EXPECT_EQ(key, Housekeeping1);
    EXPECT_FALSE(lookup.GetPK_Department(QLatin1Char('Q'), key));
}

TEST_F(TDepartmentTest, TheDepartmentsAndHotelsOfAUser)
{
    QString numbers;
    EXPECT_TRUE(TPersonelDepartmentsXtabFX::GetDepartmentNumbers(Manager, numbers));
    EXPECT_EQ(numbers, QStringLiteral("11"));
    EXPECT_FALSE(TPersonelDepartmentsXtabFX::GetDepartmentNumbers(999, numbers));
    EXPECT_EQ(numbers, QString());

    EXPECT_EQ(TPersonelDepartmentsXtabFX::GetHotelNumbersFromUserIDNumber(Manager, false), QStringLiteral("1,2"));
    EXPECT_EQ(TPersonelDepartmentsXtabFX::GetHotelNumbersFromUserIDNumber(Receptionist, false), QStringLiteral("1"));
    EXPECT_EQ(TPersonelDepartmentsXtabFX::GetHotelNumbersFromUserIDNumber(999, false), QString());
    EXPECT_EQ(TPersonelDepartmentsXtabFX::GetHotelNumbersFromUserIDNumber(999, true), QStringLiteral("1,2"));

    EXPECT_TRUE(TPersonelDepartmentsXtabFX::DepartmentBelongsToUser(Reception2, Manager));
    EXPECT_FALSE(TPersonelDepartmentsXtabFX::DepartmentBelongsToUser(Reception2, Receptionist));
    const QString links = QStringLiteral("SELECT FK_Department FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1 "
                                         "ORDER BY 1").arg(Receptionist);
    TDbState* state = TXState::Get(QStringLiteral("DepartmentTest"), nullptr, true);
    TPersonelDepartmentsXtabFX::Add(state, Receptionist, Reception2);
    TPersonelDepartmentsXtabFX::Add(state, Receptionist, Reception2);
    EXPECT_TRUE(TPersonelDepartmentsXtabFX::Exists(state, Receptionist, Reception2));
    TPersonelDepartmentsXtabFX::Remove(state, Receptionist, Reception1);
    TPersonelDepartmentsXtabFX::Remove(state, Receptionist, Housekeeping1);
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(links), QStringLiteral("6"));
}

}   // namespace
