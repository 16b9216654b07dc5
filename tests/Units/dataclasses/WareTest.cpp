// Wares, their departments and their groups on a demo chain of two hotels: the look-ups of
// one ware, the notes and sort numbers written, the filters and what they add, the
// department links and their hotels, the group selects and shared lists, and the engine's
// hotel-list functions checked against plain selects.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/dataclasses/WareDepartmentXtabFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareGroupFX.h"
#include "Units/startup/UnitTable.h"

#include <algorithm>
#include <thread>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TWareTest : public TWareDemoTest {
protected:
    static QString Where(TExtQuery& AQuery) { return AQuery.WhereSQL().Text().trimmed(); }
};

TEST_F(TWareTest, OneWareIsLookedUpAndAnUnknownOneReadsEmpty)
{
    const int menu = WareNamed("Three-course menu");
    ASSERT_GT(menu, 0);
    EXPECT_EQ(TWareFX::GetWarename(nullptr, menu), S("Three-course menu"));
    EXPECT_EQ(TWareFX::GetWareDuration(nullptr, menu), 120);
    EXPECT_EQ(TWareFX::GetWareType(WareNamed("Water, m3")), TWareTypeWare::wtWater);
    EXPECT_TRUE(TWareFX::ExistsWareNumber(nullptr, menu));
    EXPECT_EQ(TWareFX::GetWareNameForMIS(menu), S("  11 Three-course menu"));
    const int bar = Int(S("SELECT WareGroupNumber FROM Ware WHERE WareNumber = %1").arg(menu));
    EXPECT_EQ(TWareFX::GetWareNumber(nullptr, bar, 4), menu);

    const int unknown = Int(S("SELECT MAX(WareNumber) + 100 FROM Ware"));
    EXPECT_FALSE(TWareFX::ExistsWareNumber(nullptr, unknown));
    EXPECT_EQ(TWareFX::GetWarename(nullptr, unknown), QString());
    EXPECT_EQ(TWareFX::GetWareDefaultMinutes(unknown), 0);
    EXPECT_EQ(TWareFX::GetWareDuration(nullptr, unknown), 0);
    EXPECT_EQ(TWareFX::GetWareType(unknown), TWareTypeWare::wtWare);
    EXPECT_FALSE(TWareFX::GetWareOnAllDays(nullptr, unknown));
    EXPECT_EQ(TWareFX::GetNoteText(unknown), QString());
    EXPECT_EQ(TWareFX::GetWareNumber(nullptr, bar, 99), 0);
    EXPECT_EQ(TWareFX::GetWareNameForMIS(unknown), QString());
}

TEST_F(TWareTest, NextSortNumberCountsOverTheGroupWhateverTheHotels)
{
    const int empty = Int(S("SELECT WareGroupNumber FROM Waregroups WHERE Text = 'Other'"));
    const int bar = Int(S("SELECT WareGroupNumber FROM Waregroups WHERE Text = 'Bar'"));
    ASSERT_EQ(Int(S("SELECT MAX(SortNumber) FROM Ware WHERE WareGroupNumber = %1 AND MarkAsDeleted IS NULL").arg(bar)), 7)
        << "the bar's deleted ware has a higher sort number that does not count";
    const struct {
        int Group;
        const char* Hotels;
        int Expected;
    } cases[] = {{empty, "", 1}, {empty, "1,2", 1}, {bar, "", 8}, {bar, "1", 8}, {bar, "2", 8}, {bar, "-1", 8}};
    for (const auto& c : cases)
        EXPECT_EQ(TWareFX::GetNextSortNumber(c.Group, S(c.Hotels)), c.Expected) << c.Group << " " << c.Hotels;
}

TEST_F(TWareTest, NoteIsWrittenOnlyWhenItChanges)
{
    // Every row an update touches is counted by a trigger.
    Execute(S("CREATE TABLE WareNoteUpdates (WareNumber INTEGER)"));
    Execute(S("CREATE TRIGGER WareNoteUpdateCount AFTER UPDATE ON Ware BEGIN "
              "INSERT INTO WareNoteUpdates (WareNumber) VALUES (NEW.WareNumber); END"));
    const int coffee = WareNamed("Coffee");
    const QString stored = TWareFX::GetNoteText(coffee);
    ASSERT_FALSE(stored.isEmpty());
    const int unknown = Int(S("SELECT MAX(WareNumber) + 100 FROM Ware"));
    const struct {
        const char* What;
        int Ware;
        QString Note;
        int Updates;
        QString After;
    } cases[] = {
        {"the stored text", coffee, stored, 0, stored},
        {"an unknown ware", unknown, S("Anything"), 0, QString()},
        {"a new text", coffee, S("Fresh beans, ground to order"), 1, S("Fresh beans, ground to order")},
    };
    for (const auto& c : cases) {
        Execute(S("DELETE FROM WareNoteUpdates"));
        TDbState* state = TXState::Get(S("TWareTest.SaveNote"), nullptr, true);
        ASSERT_NO_THROW(TWareFX::SaveNote(state, c.Ware, c.Note)) << c.What;
        TXState::Drop(state, true);
        EXPECT_EQ(Int(S("SELECT COUNT(*) FROM WareNoteUpdates")), c.Updates) << c.What;
        EXPECT_EQ(CommittedRows(S("SELECT Note FROM Ware WHERE WareNumber = %1").arg(c.Ware)),
                  c.After.isNull() ? QString() : c.After)
            << c.What;
    }
}

TEST_F(TWareTest, PaymentKindsAndTypeSetsBecomeTextsAndFilters)
{
    const struct {
        const char* Text;
        TPaymentTypeSet Expected;
    } cases[] = {
        {"3, x, 4, 22, -1", {TPaymentType::ptCash, TPaymentType::ptCreditCard}},
        {"", {}},
        {"0,21", {TPaymentType::ptNotDefined, TPaymentType::ptBonus}},
        {"5 6", {TPaymentType::ptTransfer, TPaymentType::ptCurrency}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWareFX::CSV2PaymentTypeSet(S(c.Text)), c.Expected) << c.Text;

    EXPECT_EQ(TWareFX::FromSetOfToStr({}), QString());
    EXPECT_EQ(TWareFX::FromSetOfToStr({TPaymentType::ptCreditCard, TPaymentType::ptCash}), S("3,4"));
    EXPECT_EQ(TWareFX::FromSetOf1ToStr({TWareTypeWare::wtOwnerTPBFInclVAT, TWareTypeWare::wtWare}), S("0,32"));

    TWareFX wares;
    wares.SearchByPaymentTypes({});
    wares.SearchNotByPaymentTypes({});
    wares.SearchByType({});
    EXPECT_EQ(Where(wares), QString()) << "an empty set adds no condition";
    wares.SearchByType({TWareTypeWare::wtPower, TWareTypeWare::wtWater});
    wares.Open();
    EXPECT_EQ(wares.RecordCount(), Int(S("SELECT COUNT(*) FROM Ware WHERE Type IN (1, 6)")));
    EXPECT_EQ(wares.RecordCount(), 2);
}

TEST_F(TWareTest, FindsWorkOnTheOpenInstance)
{
    TWareFX wares;
    EXPECT_FALSE(wares.FindByBarcode(S("5701234000011")));
    EXPECT_FALSE(wares.HasClient() && wares.Client()->Active()) << "the barcode search opens nothing";
    const int beer = WareNamed("Draught beer");
    EXPECT_TRUE(wares.Find(beer));
    EXPECT_TRUE(wares.Client()->Active());
    EXPECT_TRUE(wares.FindByBarcode(S("5701234000028")));
    EXPECT_EQ(wares.Properties->WareName(), S("Wine, glass"));
    EXPECT_TRUE(wares.LookupWare(beer));
    EXPECT_EQ(wares.Properties->WareName(), S("Wine, glass")) << "a look-up does not move";

    TWareFX* active = TWareFX::SharedActive();
    EXPECT_EQ(active->GetWareCaption(beer, S("%d %s (%d %s)")), S("1 Draught beer (11 Bar)"));
    EXPECT_EQ(active->GetWareCaption(WareNamed("Old cocktail"), S("%d %s")), QString()) << "deleted";
}

TEST_F(TWareTest, PaymentsWithDeletedOnesArePooledPerState)
{
    TWareFX* shared = TWareFX::SharedPaymentInclDeleted();
    EXPECT_EQ(TWareFX::SharedPaymentInclDeleted(), shared);
    EXPECT_EQ(shared->State(), TXState::GetDefaultState());
    EXPECT_TRUE(shared->Find(WareNamed("Old voucher"))) << "deleted wares too";
    shared->Client()->Close();
    EXPECT_TRUE(TWareFX::SharedPaymentInclDeleted()->Client()->Active()) << "opened again when found closed";

    TWareFX* other = nullptr;
    TDbState* otherState = nullptr;
    std::thread worker([&] {
        otherState = TXState::Get(S("TWareTest.Worker"));
        other = TWareFX::SharedPaymentInclDeleted(otherState);
        EXPECT_EQ(TWareFX::SharedPaymentInclDeleted(otherState), other);
        TXState::Drop(otherState, true, true);
    });
    worker.join();
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, shared);
    EXPECT_EQ(other->State(), otherState);
    EXPECT_EQ(TWareFX::SharedPaymentInclDeleted(), shared) << "the default state gets its own back";

    // The other two kinds: a unit variable and a named component of the nexus.
    EXPECT_EQ(TWareFX::SharedGiftCertificate()->Client()->RecordCount(), Int(S("SELECT COUNT(*) FROM Ware WHERE FK_GiftTokenTypeId > 0")));
    TWareFX* receivable = TWareFX::SharedAccountReceivable();
    EXPECT_EQ(TWareFX::SharedAccountReceivable(), receivable);
    EXPECT_EQ(receivable->Client()->RecordCount(),
              Int(S("SELECT COUNT(*) FROM Ware w JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                    "WHERE g.Payment = 1 AND w.Payment = 19")));
    TWareFX* products = TWareFX::SharedProduct();
    EXPECT_EQ(Nexus().FindComponent(S("TWareFX_SharedProduct")), products);
    EXPECT_EQ(products->Client()->RecordCount(),
              Int(S("SELECT COUNT(*) FROM Ware w JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                    "WHERE g.Payment IN (2, 3, 7, 8)")));
}

TEST_F(TWareTest, DepartmentFiltersAddWhatTheirArgumentsAsk)
{
    TWareDepartmentsXtabFX links;
    links.SelectWithHotels(1, TDepartmentType::dtCashier, QString());
    EXPECT_FALSE(Where(links).contains(S("HotelNumber"))) << "an empty hotel list: all hotels";
    TWareDepartmentsXtabFX mixed;
    mixed.SelectWithHotels(1, TDepartmentType::dtCashier, S("3,x"));
    EXPECT_TRUE(Where(mixed).endsWith(S("AND (Departments.HotelNumber =3 OR Departments.HotelNumber =-1)"))) << Where(mixed).toStdString();

    TWareFX wares;
    wares.SelectWithTableDepartment(-1);
    wares.SelectWithHotels(S("-1"), TBooleanFunction::bfOR);
    wares.SelectWithHotels(QString(), TBooleanFunction::bfOR);
    EXPECT_EQ(Where(wares), QString());

    TWareFX byDepartment;
    byDepartment.SelectByCashierDepartment();
    byDepartment.SetAsInteger(TWareFX::FkDepartmentColumn, 7);
    EXPECT_TRUE(byDepartment.ParamEqualValues(0, 7));
    EXPECT_FALSE(byDepartment.ParamEqualValues(0, 6));
    EXPECT_FALSE(byDepartment.ParamEqualValues(11, 7));
}

TEST_F(TWareTest, DepartmentLinksAndTheirHotels)
{
    const int electricity = WareNamed("Electricity, kWh");
    const int beer = WareNamed("Draught beer");
    const int accounts1 = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 1 AND Name = 'Accounts'"));
    const int accounts2 = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 2 AND Name = 'Accounts'"));
    const struct {
        TDepartmentType Type;
        int Ware;
        const char* Hotels;
        QString Keys;
    } cases[] = {
        {TDepartmentType::dtAutoCharge, electricity, "", S("%1,%2").arg(accounts1).arg(accounts2)},
        {TDepartmentType::dtAutoCharge, electricity, "2", QString::number(accounts2)},
        {TDepartmentType::dtCashier, electricity, "", QString()},
    };
    for (const auto& c : cases) {
        QString codes = S("stale");
        QString keys = S("stale");
        TWareDepartmentsXtabFX::GetDepartments(c.Type, c.Ware, S(c.Hotels), codes, keys);
        EXPECT_EQ(keys, c.Keys) << c.Hotels;
        EXPECT_EQ(codes.isEmpty(), c.Keys.isEmpty());
    }

    const int restaurant1 = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 1 AND Name = 'Restaurant'"));
    EXPECT_TRUE(TWareDepartmentsXtabFX::Exists(beer, TDepartmentType::dtCashier, restaurant1));
    EXPECT_TRUE(TWareDepartmentsXtabFX::Exists(beer, TDepartmentType::dtService, restaurant1));
    EXPECT_FALSE(TWareDepartmentsXtabFX::Exists(beer, TDepartmentType::dtTableBooking, restaurant1)) << "another role";
    EXPECT_FALSE(TWareDepartmentsXtabFX::Exists(beer, TDepartmentType::dtCashier, accounts1)) << "another department";

    TWareFX cashier;
    cashier.SelectByCashierDepartment();
    cashier.SetAsInteger(TWareFX::FkDepartmentColumn, restaurant1);
    cashier.Properties->SetWareGroupNumber(0);
    cashier.Open();
    EXPECT_EQ(ColumnValues(cashier, S("WareName")), S("Draught beer,Wine, glass,Coffee,Three-course menu"))
        << "the live cashier wares of the restaurant, in order; every group";
}

TEST_F(TWareTest, HotelListFunctionMatchesTheCashierDepartmentsHotels)
{
    const TDbResultSet wares = Query(S("SELECT WareNumber FROM Ware ORDER BY WareNumber"));
    ASSERT_GT(wares.RowCount(), 20);
    int both = 0;
    for (const auto& row : wares.Rows) {
        const int ware = row.at(0).AsInteger();
        const QString hotels = CommittedRows(S("SELECT DISTINCT D.HotelNumber FROM WareDepartmentsXtab X "
                                               "JOIN Departments D ON D.PK_Department = X.FK_Department "
                                               "WHERE X.WareNumber = %1 AND X.Type = 1 ORDER BY D.HotelNumber")
                                                 .arg(ware));
        for (int hotel : {1, 2}) {
            TWareFX fx;
            fx.Properties->SetWareNumber(ware);
            fx.SelectWithHotels(QString::number(hotel), TBooleanFunction::bfOR);
            fx.Open();
            EXPECT_EQ(!fx.IsEmpty(), hotels.split(u',').contains(QString::number(hotel))) << ware << " hotel " << hotel;
        }
        TWareFX all;
        all.Properties->SetWareNumber(ware);
        all.SelectWithHotels(S("1,2"), TBooleanFunction::bfAND);
        all.Open();
        EXPECT_EQ(!all.IsEmpty(), hotels == S("1,2")) << ware;
        both += hotels == S("1,2");
    }
    EXPECT_GT(both, 0);
}

TEST_F(TWareTest, ListsSplicedIntoStatementsTakeWholeNumbersOnly)
{
    const QString hostile = S("1) OR (1=1");
    TWareFX wares;
    EXPECT_THROW(wares.SelectWithWareGroupNumber(hostile), Exception);
    EXPECT_THROW(wares.SelectOnlyForProducts(hostile), Exception);
    EXPECT_THROW(wares.SelectWithHotels(hostile, TBooleanFunction::bfOR), Exception);
    EXPECT_EQ(Where(wares), QString()) << "nothing added before it raised";
    TWareGroupFX groups;
    EXPECT_THROW(groups.IsWareGroupInHotelList(hostile, TBooleanFunction::bfOR), Exception);
    EXPECT_THROW(groups.SelectWithWareType(hostile), Exception);
    EXPECT_THROW(groups.SelectOnlyForProducts(hostile), Exception);
    EXPECT_EQ(Where(groups), QString());

    wares.SelectWithWareGroupNumber(S("11, 12"));
    wares.SelectOnlyActive();
    wares.Open();
    EXPECT_EQ(wares.RecordCount(),
              Int(S("SELECT COUNT(*) FROM Ware WHERE WareGroupNumber IN (11,12) AND MarkAsDeleted IS NULL")));
}

TEST_F(TWareTest, TheWaresOfPacketsOfOnlineProductsAndOfNoOthers)
{
    const auto online = [this] {
        TWareFX wares;
        wares.SelectWaresUsedInOnlineProducts();
        wares.Open();
        QList<int> numbers;
        for (wares.First(); !wares.Eof(); wares.Next())
            numbers << wares.Properties->WareNumber();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    const auto plain = [this] {
        QList<int> numbers;
        for (const auto& row : Query(S("SELECT DISTINCT w.WareNumber FROM Ware w JOIN PacketItem_New pi ON pi.WareNumber = w.WareNumber "
                                       "JOIN ProductPricePacket pp ON pp.FK_PacketNumber = pi.PacketNumber "
                                       "JOIN Products p ON p.ProductNumber = pp.FK_ProductNumber AND p.AllowFilterVelkadoOnline = 1 "
                                       "ORDER BY 1")).Rows)
            numbers << int(row.at(0).AsInteger());
        return numbers;
    };
    // A product whose packets have items, offered online; another one kept offline.
    const int product = Int(S("SELECT MIN(pp.FK_ProductNumber) FROM ProductPricePacket pp JOIN PacketItem_New pi ON pi.PacketNumber = "
                              "pp.FK_PacketNumber"));
    ASSERT_GT(product, 0);
    Execute(S("UPDATE Products SET AllowFilterVelkadoOnline = 0"));
    EXPECT_TRUE(online().isEmpty());
    Execute(S("UPDATE Products SET AllowFilterVelkadoOnline = 1 WHERE ProductNumber = %1").arg(product));
    const QList<int> wares = online();
    EXPECT_FALSE(wares.isEmpty());
    EXPECT_EQ(wares, plain());
    EXPECT_LT(wares.size(), Int(S("SELECT COUNT(*) FROM Ware")));
}

TEST_F(TWareTest, GroupSelectsAndSharedLists)
{
    TWareGroupFX all;
    all.SearchByWareGroupType({});
    all.IsWareGroupInHotelList(S("-1"), TBooleanFunction::bfOR);
    all.IsWareGroupInHotelList(QString(), TBooleanFunction::bfOR);
    EXPECT_EQ(Where(all), QString());
    EXPECT_EQ(WareGroupFX::OrdinalList(TWareGroupFX::DepartmentKinds), S("0,4,5,7,8"));
    // Kinds travel as a 16-bit bit set: bit n for the kind of ordinal n, bits above the last
    // kind dropped.
    EXPECT_EQ(WareGroupTypeSetToBits(TWareGroupFX::DepartmentKinds), 0x1B1);
    EXPECT_EQ(WareGroupTypeSetFromBits(0x1B1), TWareGroupFX::DepartmentKinds);
    EXPECT_EQ(WareGroupTypeSetFromBits(0xFC00), TWareGroupTypeSet{});

    TWareGroupFX live;
    live.SelectWithWareType(QString());
    live.Open();
    EXPECT_EQ(live.RecordCount(),
              Int(S("SELECT COUNT(DISTINCT WareGroupNumber) FROM Ware WHERE MarkAsDeleted IS NULL")))
        << "an empty list keeps the groups with a live ware";

    TWareGroupFX active;
    active.SelectOnlyActive();
    active.Open();
    EXPECT_EQ(active.RecordCount(),
              Int(S("SELECT COUNT(*) FROM Waregroups WHERE MarkAsDeleted IS NULL OR MarkAsDeleted = '0'")));
    EXPECT_FALSE(active.LocateX(S("Text"), Variant(S("Old shop"))));
    EXPECT_TRUE(active.LocateX(S("Text"), Variant(S("Bar")))) << "'0' counts as active";

    const QString paymentIds = TWareGroupFX::GetWaregroupPaymentIdCSV();
    EXPECT_EQ(paymentIds, CommittedRows(S("SELECT WareGroupNumber FROM Waregroups WHERE Payment = 1 ORDER BY SortNumber")).replace(u',', S(", ")));
    const QString paymentSorts = TWareGroupFX::GetWaregroupPaymentCSV();
    Execute(S("INSERT INTO Waregroups (WareGroupNumber, Text, Payment, SortNumber, MarkAsDeleted) VALUES (90, 'New payments', 1, 1, '0')"));
    EXPECT_EQ(TWareGroupFX::GetWaregroupPaymentIdCSV(), paymentIds) << "kept for the run";
    EXPECT_EQ(TWareGroupFX::GetWaregroupPaymentCSV(), paymentSorts);

    Execute(S("UPDATE Waregroups SET MarkAsDeleted = '1' WHERE Payment = 9"));
    int group = -5;
    EXPECT_TRUE(TWareGroupFX::GetWaregroupByPaymentType(group, TWareGroupType::wgtFee));
    EXPECT_EQ(TWareGroupFX::GetWaregroupType(group), TWareGroupType::wgtFee);
    group = -5;
    EXPECT_FALSE(TWareGroupFX::GetWaregroupByPaymentType(group, TWareGroupType::wgtNotDefined)) << "only deleted groups";
    EXPECT_EQ(group, -5);
    EXPECT_EQ(TWareGroupFX::GetWaregroupType(Int(S("SELECT MAX(WareGroupNumber) + 100 FROM Waregroups"))), TWareGroupType::wgtware);

    const int restaurant2 = Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 2 AND Name = 'Restaurant'"));
    TWareGroupFX* byDep = TWareGroupFX::GetWaregroupByDep(restaurant2, 2);
    EXPECT_EQ(ColumnValues(*byDep->Client(), S("Text")), S("Bar"));
    EXPECT_EQ(TWareGroupFX::GetWaregroupByDep(restaurant2, 1), byDep) << "one named instance, opened again";
    EXPECT_EQ(byDep->Client()->RecordCount(), 0) << "the department is not the first hotel's";
}

TEST_F(TWareTest, GroupDepartmentsAndColours)
{
    TWareGroupFX setup;
    setup.SelectForWareGroupSetup(S("1"), TBooleanFunction::bfOR, false);
    setup.Open();
    ASSERT_TRUE(setup.LocateX(S("Text"), Variant(S("Bar"))));
    const QString restaurant1 = CommittedRows(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 1 AND Name = 'Restaurant'"));
    const QString restaurant2 = CommittedRows(S("SELECT PK_Department FROM Departments WHERE HotelNumber = 2 AND Name = 'Restaurant'"));
    EXPECT_EQ(setup.FieldByName(S("Departments"))->AsString(), S("Restaurant, Restaurant"));
    EXPECT_EQ(setup.FieldByName(S("DepartmentsKey"))->AsString(), restaurant1 + u',' + restaurant2);
    EXPECT_EQ(setup.FieldByName(S("LinkDepartments"))->AsString(), S("Reception"));
    EXPECT_FALSE(setup.LocateX(S("Text"), Variant(S("SMS")))) << "sold in the second hotel only";

    TWareGroupFX colours;
    colours.UpdateColorFk();
    EXPECT_EQ(CommittedRows(S("SELECT Text, FkColor FROM Waregroups WHERE FkColor IS NOT NULL AND FkColor <> 0 ORDER BY WareGroupNumber")),
              S("Bar:111,Cards and vouchers:112,Fees:114")) << "the highest colour row of a shared colour wins";
}

}   // namespace
