// The recently used objects of the search windows and the search manager's stored columns,
// on the demo hotel, with rows written by plain SQL.
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/Units/shell/StaffSearch.h"
#include "tests/support/PlainFolioBalance.h"

#include "Platform/gui/PropSaveFile.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/search/RecentlyUsedObjectFX.h"

#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using T = TRecentlyUsedObjectTypes;

// A search manager of any kind; its criteria are not used here.
class TAnyMX : public TBaseSearchMX {
public:
    TAnyMX(T AType, int ASubType) : TBaseSearchMX(nullptr, TXState::GetDefaultState(), QString(), AType, ASubType) {}

protected:
    TBaseCriteria* GetCriteria() override { return nullptr; }
};

class RecentObjectsTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        TGuiDbTest::SetUp();
        SignIn(QString::fromLatin1(Manager));
        FUser = UserId(QString::fromLatin1(Manager));
    }

    // One use, FStamp later than the one before.
    void Use(T AType, int AObjectNumber, const QString& AString = {}, int AObjectNumber2 = 0, const QString& AString2 = {},
             int AUser = -1)
    {
        Execute(QStringLiteral("INSERT INTO RecentlyUsedObjects (UserIDNumber, ObjectTypeNumber, ObjectNumber, ObjectNumber2, "
                               "ObjectString, ObjectString2, DateTimeStamp) VALUES (:U, :T, :N, :N2, :S, :S2, :D)"),
                {{QStringLiteral("U"), AUser < 0 ? FUser : AUser},
                 {QStringLiteral("T"), int(AType)},
                 {QStringLiteral("N"), AObjectNumber},
                 {QStringLiteral("N2"), AObjectNumber2},
                 {QStringLiteral("S"), AString},
                 {QStringLiteral("S2"), AString2},
                 {QStringLiteral("D"), 46000.0 + (++FStamp) / 1440.0}});
    }

    // The recent list of a search of that kind for the signed-in user, as
    // "ObjectNumber/ObjectString" newest first.
    QStringList Recent(T AType, int ASubType = -1)
    {
        TAnyMX mx(AType, ASubType);
        QStringList rows;
        TBasicClient* list = mx.RecentObject()->Client();
        for (list->First(); !list->Eof(); list->Next())
            rows << QStringLiteral("%1/%2")
                        .arg(list->FieldByName(QStringLiteral("ObjectNumber"))->AsInteger())
                        .arg(list->FieldByName(QStringLiteral("ObjectString"))->AsString());
        return rows;
    }

    void TearDown() override
    {
        if (FWriteable)
            TXState::Drop(FWriteable, true);
        TGuiDbTest::TearDown();
    }

    // A writeable state without a transaction of its own: every write is there at once.
    TDbState* Writeable()
    {
        if (!FWriteable)
            FWriteable = TXState::Get(QStringLiteral("RecentObjectsTest"), nullptr, false);
        return FWriteable;
    }

    TDbState* FWriteable = nullptr;
    int FUser = 0;
    int FStamp = 0;
};

TEST_F(RecentObjectsTest, ListsEachObjectOnceAtItsNewestUse)
{
    TDbEngine engine(DatabaseFile);
    const TDbResultSet reservations = engine.CreateSession()->Query(
        QStringLiteral("SELECT TOP 2 ReferenceNumber, GuestNumber FROM Reservations WHERE ReferenceNumber > 0 ORDER BY ReferenceNumber"));
    ASSERT_EQ(reservations.Rows.size(), 2);
    const int first = int(reservations.Rows.at(0).at(0).AsInteger());
    const int second = int(reservations.Rows.at(1).at(0).AsInteger());
    for (int i = 0; i < 5; ++i) {
        Use(T::recentReservations, first, QStringLiteral("R%1").arg(first),
            int(reservations.Rows.at(0).at(1).AsInteger()));
        if (i == 2)
            Use(T::recentReservations, second, QStringLiteral("R%1").arg(second),
                int(reservations.Rows.at(1).at(1).AsInteger()));
    }
    // Another user's uses stay out of the list.
    Use(T::recentReservations, second, QStringLiteral("R%1").arg(second), int(reservations.Rows.at(1).at(1).AsInteger()),
        {}, UserId(QString::fromLatin1(Sales)));
    EXPECT_EQ(Recent(T::recentReservations),
              (QStringList{QStringLiteral("%1/R%1").arg(first), QStringLiteral("%1/R%1").arg(second)}));
    // The variants of the reservation search list the same uses.
    EXPECT_EQ(Recent(T::RecentReservationCheckin).size(), 2);

    // Without an object number, the text tells objects apart.
    Use(T::RecentSegments, 0, QStringLiteral("Walk-in"));
    Use(T::RecentSegments, 0, QStringLiteral("Corporate"));
    Use(T::RecentSegments, 0, QStringLiteral("Walk-in"));
    Use(T::RecentSegments, 0, QStringLiteral("walk-in \"x\""));
    EXPECT_EQ(Recent(T::RecentSegments),
              (QStringList{QStringLiteral("0/walk-in \"x\""), QStringLiteral("0/Walk-in"), QStringLiteral("0/Corporate")}));
}

TEST_F(RecentObjectsTest, ProductsAreLimitedToTwentyAndStaffAreNot)
{
    for (int i = 1; i <= 25; ++i) {
        Execute(QStringLiteral("INSERT INTO Products (ProductNumber, Description, DayProduct, FixedPrice, MarkAsDeleted, "
                               "PriceOverWrite) VALUES (:N, :D, 0, 0, 0, 0)"),
                {{QStringLiteral("N"), 90000 + i}, {QStringLiteral("D"), QStringLiteral("Product %1").arg(i)}});
        Use(T::recentProducts, 90000 + i, QStringLiteral("P%1").arg(i));
        Execute(QStringLiteral("INSERT INTO Personel (UserIDNumber, UserIDCode, FirstName, LastName, PasswordHash) "
                               "VALUES (:N, :C, 'Temp', :L, '')"),
                {{QStringLiteral("N"), 9000 + i},
                 {QStringLiteral("C"), QStringLiteral("TEMP%1").arg(i)},
                 {QStringLiteral("L"), QStringLiteral("Staff %1").arg(i)}});
        Use(T::RecentPersonel, 9000 + i, QStringLiteral("TEMP%1").arg(i));
    }
    const QStringList products = Recent(T::recentProducts);
    ASSERT_EQ(products.size(), 20);
    EXPECT_EQ(products.first(), QStringLiteral("90025/P25"));
    EXPECT_EQ(Recent(T::RecentPersonel).size(), 25);
}

TEST_F(RecentObjectsTest, DeletedCustomersStayListedDeletedStaffDoNot)
{
    Use(T::recentCustomers, 777777, QStringLiteral("Gone Ltd"), 0, QStringLiteral("2"));
    Use(T::recentCustomers, 777778, QStringLiteral("Private"), 0, QStringLiteral("0"));
    EXPECT_EQ(Recent(T::recentCustomers).size(), 2);
    EXPECT_EQ(Recent(T::recentCustomers, 2), QStringList{QStringLiteral("777777/Gone Ltd")});

    const int staff = UserId(QString::fromLatin1(Sales));
    Use(T::RecentPersonel, staff, QStringLiteral("SALES"));
    Use(T::RecentPersonel, 888888, QStringLiteral("GONE"));
    EXPECT_EQ(Recent(T::RecentPersonel), QStringList{QStringLiteral("%1/SALES").arg(staff)});
}

TEST_F(RecentObjectsTest, RecentHotelIsWrittenOnlyWhenItChanges)
{
    TRecentlyUsedObjectFX fx(nullptr, Writeable());
    EXPECT_EQ(fx.GetRecentlyUsedHotel(FUser), -1);
    fx.WriteRecentlyUsedHotel(7, FUser);
    EXPECT_EQ(fx.GetRecentlyUsedHotel(FUser), 7);
    const auto row = [this] {
        TDbEngine engine(DatabaseFile);
        const TDbResultSet rs = engine.CreateSession()->Query(
            QStringLiteral("SELECT RecentlyUsedObjectNumber, DateTimeStamp FROM RecentlyUsedObjects WHERE ObjectTypeNumber = 10"));
        QStringList rows;
        for (const auto& r : rs.Rows)
            rows << r.at(0).AsString() + QLatin1Char('@') + r.at(1).AsString();
        return rows;
    };
    const QStringList before = row();
    ASSERT_EQ(before.size(), 1);
    fx.WriteRecentlyUsedHotel(7, FUser);
    EXPECT_EQ(row(), before);
    fx.WriteRecentlyUsedHotel(8, FUser);
    EXPECT_EQ(fx.GetRecentlyUsedHotel(FUser), 8);
    EXPECT_EQ(row().size(), 1);
}

TEST_F(RecentObjectsTest, CleanUpKeepsTheNewestRowsOfEachType)
{
    const int other = UserId(QString::fromLatin1(Sales));
    for (int i = 1; i <= 15; ++i) {
        Use(T::recentProducts, i, QStringLiteral("P%1").arg(i));
        Use(T::recentProducts, i, QStringLiteral("P%1").arg(i), 0, {}, other);
        Use(T::RecentSegments, i, QStringLiteral("S%1").arg(i));
    }
    Use(T::RecentSegments, 1, QStringLiteral("S1"), 0, {}, 31999);   // a user who is gone
    const QString twentiethNewest = QStringLiteral("SELECT MIN(n) FROM (SELECT TOP 20 RecentlyUsedObjectNumber AS n FROM "
                                                   "RecentlyUsedObjects WHERE ObjectTypeNumber = 2 ORDER BY n DESC) t");
    const int keptFrom = QueryInt(twentiethNewest);
    ASSERT_TRUE(TRecentlyUsedObjectFX::CleanUp(Writeable(), QString(), T::recentAll));
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT MAX(c) FROM (SELECT COUNT(*) AS c FROM RecentlyUsedObjects "
                                      "GROUP BY ObjectTypeNumber)")),
              20);
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT COUNT(*) FROM RecentlyUsedObjects WHERE UserIDNumber = 31999")), 0);
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT MIN(RecentlyUsedObjectNumber) FROM RecentlyUsedObjects WHERE ObjectTypeNumber = 2")),
              keptFrom);

    // One type by its text, the text bound as it is.
    ASSERT_TRUE(TRecentlyUsedObjectFX::CleanUp(Writeable(), QStringLiteral("S3"), T::RecentSegments));
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT COUNT(*) FROM RecentlyUsedObjects WHERE ObjectString = 'S3'")), 0);
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT COUNT(*) FROM RecentlyUsedObjects WHERE ObjectTypeNumber = 6")), 14);
}

TEST_F(RecentObjectsTest, AddWritesAUseAndRefusesOneWithoutObjectNumber)
{
    TDbState* state = Writeable();
    const int before = QueryInt(QStringLiteral("SELECT COUNT(*) FROM RecentlyUsedObjects"));
    try {
        TRecentlyUsedObjectFX::Add(state, T::recentProducts, FUser, 46000.0, QStringLiteral("P"), 0, QString(), 0);
        FAIL() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("TRecentlyUsedObjectFX.Add: No ObjectNumber specified which is a requirement!"));
    }
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT COUNT(*) FROM RecentlyUsedObjects")), before);

    TRecentlyUsedObjectFX::Add(state, T::recentProducts, FUser, 46000.0, QString(110, QLatin1Char('x')), 5,
                               QString(60, QLatin1Char('y')), 6);
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT LEN(ObjectString) + LEN(ObjectString2) FROM RecentlyUsedObjects "
                                      "WHERE ObjectNumber = 5 AND ObjectNumber2 = 6")),
              102 + 50);
    TRecentlyUsedObjectFX::Update(state, T::recentProducts, FUser, 3, 5, QStringLiteral("renamed"));
    EXPECT_EQ(QueryInt(QStringLiteral("SELECT Status FROM RecentlyUsedObjects WHERE ObjectString = 'renamed'")), 3);
}

}   // namespace

namespace {

// The folios to recover are the user's sales folios; each comes with its balance as the
// database's balance function gives it, here against a plain sum of its lines. Another
// user's folio and a reservation's folio are not listed.
TEST_F(RecentObjectsTest, TheRecoveryListShowsTheUsersSalesFoliosWithTheirBalance)
{
    const TDbResultSet folios = Query(QStringLiteral(
        "SELECT f.FolioNumber FROM Folios f WHERE f.ReferenceNumber IS NULL AND f.ReservationAddressNumber IS NULL AND EXISTS "
        "(SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0) ORDER BY 1"));
    ASSERT_GT(folios.RowCount(), 1);
    const auto use = [this](int AUser, int AFolio) {
        Execute(QStringLiteral("INSERT INTO RecentlyUsedObjects (UserIDNumber, ObjectTypeNumber, ObjectNumber, ObjectString, Status, DateTimeStamp) "
                               "VALUES (:U, 1, :N, :S, 1, :D)"),
                {{QStringLiteral("U"), AUser}, {QStringLiteral("N"), AFolio}, {QStringLiteral("S"), QStringLiteral("F%1").arg(AFolio)},
                 {QStringLiteral("D"), 46000.0 + (++FStamp) / 1440.0}});
    };
    QMap<int, Currency> expected;
    const int listed = std::min(folios.RowCount() - 1, 3);
    for (int i = 0; i < listed; ++i) {
        const int folio = folios.Value(i, 0).AsInteger();
        use(FUser, folio);
        const TDbResultSet plain = Query(TestSupport::PlainFolioBalanceSQL(QString::number(folio)));
        expected.insert(folio, plain.Value(0, 0).IsNull() ? Currency() : Currency(plain.Value(0, 0).AsFloat()));
    }
    use(FUser + 1000, folios.Value(listed, 0).AsInteger());
    const TDbResultSet stay = Query(QStringLiteral("SELECT MIN(FolioNumber) FROM Folios WHERE ReferenceNumber > 0"));
    ASSERT_FALSE(stay.Value(0, 0).IsNull());
    use(FUser, stay.Value(0, 0).AsInteger());

    TRecentlyUsedObjectFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectRecovery();
    fx.ParamByName(QStringLiteral("UserIdNumber")).SetAsInteger(FUser);
    TBasicClient* list = fx.Client();
    list->Open();
    QMap<int, Currency> got;
    for (list->First(); !list->Eof(); list->Next())
        got.insert(list->FieldByName(QStringLiteral("FolioNumber"))->AsInteger(), list->FieldByName(QStringLiteral("Balance"))->AsCurrency());
    EXPECT_EQ(got, expected);
    EXPECT_NE(got.first(), Currency());
}

class SearchManagerTest : public TGuiDbTest {
protected:
    static constexpr const char* Result = "frmStaffResult";

    static QByteArray Columns(const QStringList& ANames)
    {
        TPropSaveFile ini;
        ini.WriteInteger(QString::fromLatin1(Result), TBaseSearchMX::VisibleColumnsKey, int(ANames.size()));
        for (int i = 0; i < ANames.size(); ++i)
            ini.WriteString(TBaseSearchMX::VisibleColumnSection + QString::number(i), TBaseSearchMX::FieldNameKey, ANames[i]);
        return ini.SaveToBytes();
    }
};

TEST_F(SearchManagerTest, VisibleFieldNamesComeFromTheUsersOrTheDefaultUsersSettings)
{
    const QString result = QString::fromLatin1(Result);
    SignIn(QString::fromLatin1(Manager));
    TStaffSearchXX xx(nullptr, result);
    EXPECT_EQ(xx.MX()->VisibleFieldNames(result), QString());

    AddSetting(result, UserId(QString::fromLatin1(HotelUser)), Columns({QStringLiteral("LastName")}));
    EXPECT_EQ(xx.MX()->VisibleFieldNames(result), QStringLiteral(";LastName;"));   // the hotel's default user
    AddSetting(result, UserId(QString::fromLatin1(Manager)), Columns({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(xx.MX()->VisibleFieldNames(result), QStringLiteral(";A;B;C;"));

    // Names set by the result window win; stored ones are not read then.
    xx.MX()->SetVisibleFieldNames(QStringLiteral(";FirstName;"));
    EXPECT_EQ(xx.MX()->VisibleFieldNames(result), QStringLiteral(";FirstName;"));
    xx.MX()->SetVisibleFieldNames(QString());

    // A stored name that is no column does not stop the search.
    static_cast<TStaffCriteria*>(xx.MX()->Criteria())->LastName = QStringLiteral("*");
    EXPECT_TRUE(xx.ReloadData());
    EXPECT_EQ(xx.Staff()->LastVisibleFields, QStringLiteral(";A;B;C;"));
    EXPECT_EQ(xx.MX()->MasterDataset()->RecordCount(),
              QueryInt(QStringLiteral("SELECT COUNT(*) FROM Personel WHERE UserTypeNumber IN (1, 7, 10)")));

    // A search unit is kept by the windows, read-only and not locked.
    EXPECT_TRUE(xx.Keep());
    EXPECT_FALSE(xx.Editable());
    EXPECT_FALSE(xx.Locked());
}

TEST_F(SearchManagerTest, SignedOutOrWithoutSettingsNameNothingIsRead)
{
    const QString result = QString::fromLatin1(Result);
    AddSetting(result, UserId(QString::fromLatin1(Manager)), Columns({QStringLiteral("A")}));
    TStaffSearchXX unnamed(nullptr, QString());
    TStaffSearchXX named(nullptr, result);
    EXPECT_EQ(named.MX()->VisibleFieldNames(result), QString());   // nobody signed in
    SignIn(QString::fromLatin1(Manager));
    EXPECT_EQ(unnamed.MX()->VisibleFieldNames(result), QString());
    EXPECT_EQ(named.MX()->VisibleFieldNames(result), QStringLiteral(";A;"));
    // Asking twice for the recent list makes one list.
    EXPECT_EQ(named.MX()->RecentObject(), named.MX()->RecentObject());
}

// The unit that refuses a construction without settings name and kind.
class TRefusingXX : public TBaseSearchXX {
public:
    explicit TRefusingXX(TComponent* AOwner) : TBaseSearchXX(AOwner) {}

protected:
    TBaseSearchMX* GetMX() override { return nullptr; }
};

TEST(SearchUnitTest, TheOneArgumentConstructorRefuses)
{
    try {
        TRefusingXX xx(nullptr);
        FAIL() << "no exception";
    } catch (const Exception& E) {
        EXPECT_TRUE(E.Message().endsWith(QStringLiteral(".Create: Use new constructor with transaction parameter!")))
            << E.Message().toStdString();
    }
}

}   // namespace
