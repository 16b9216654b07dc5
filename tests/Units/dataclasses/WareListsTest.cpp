// The ware lists, payment selects and link groups on the demo chain of two hotels: the
// pickers and searches against plain selects, the payment means by exclusion set, the card
// cascade with and without bookkeeping per hotel, the payment record, fees and provisions,
// and the link groups with the database's availability and rule-value routines.
#include "tests/Units/dataclasses/WareDemoTestSupport.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/dataclasses/WareLinkGroupFX.h"
#include "Units/dataclasses/WareLinkRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <cmath>
#include <functional>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class TWareListsTest : public TWareDemoTest {
protected:
    int Department(int AHotel, const char* AName) const
    {
        return Int(S("SELECT PK_Department FROM Departments WHERE HotelNumber = %1 AND Name = '%2'").arg(AHotel).arg(S(AName)));
    }
    int HotelCustomer(int AHotel) const { return Int(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = %1").arg(AHotel)); }
    static int Rows(TExtQuery& AQuery)
    {
        AQuery.Open();
        return AQuery.RecordCount();
    }
};

TEST_F(TWareListsTest, PickersAndSearchesKeepToTheirConditions)
{
    const QString active = S("ISNULL(MarkAsDeleted, 0) <= 0");
    const struct {
        const char* What;
        std::function<void(TWareFX&)> Prepare;
        QString Sql;
    } cases[] = {
        {"a search text ignores the group list", [](TWareFX& w) { w.SetupForBanketForm(S("11"), TWareTypeWare::wtWare, S("Massage")); },
         S("SELECT COUNT(*) FROM Ware WHERE WareName LIKE 'Massage%' AND Type = 0 AND ") + active},
        {"without one the groups of wtWare", [](TWareFX& w) { w.SetupForBanketForm(S("11, 3"), TWareTypeWare::wtWare, QString()); },
         S("SELECT COUNT(*) FROM Ware WHERE WareGroupNumber IN (11, 3) AND Type = 0 AND ") + active},
        {"another type takes all its groups", [](TWareFX& w) { w.SetupForBanketForm(S("11"), TWareTypeWare::wtTicket, QString()); },
         S("SELECT COUNT(*) FROM Ware WHERE Type = 20 AND ") + active},
        {"every arrangement sales ware with a code, no transfer", [](TWareFX& w) { w.OpenWaresByPLUSearchStr(QString()); },
         S("SELECT COUNT(*) FROM Ware WHERE PLUNumber IS NOT NULL AND Arrangement = 1 AND Payment = 0 AND Type <> 4 AND ") + active},
        {"codes that begin with the text", [](TWareFX& w) { w.OpenWaresByPLUSearchStr(S("30")); },
         S("SELECT COUNT(*) FROM Ware WHERE PLUNumber LIKE '30%' AND Arrangement = 1 AND Payment = 0 AND Type <> 4 AND ") + active},
        {"names of live groups", [](TWareFX& w) { w.OpenWaresByWareNameSearchStr(S("S")); },
         S("SELECT COUNT(*) FROM Ware W JOIN Waregroups G ON G.WareGroupNumber = W.WareGroupNumber AND G.MarkAsDeleted = '0' "
           "WHERE W.WareName LIKE 'S%' AND W.Arrangement = 1 AND W.Payment = 0 AND W.Type <> 4 AND ISNULL(W.MarkAsDeleted, 0) <= 0")},
        {"a code gives the next code's ware", [](TWareFX& w) { w.SelectForWareXPUnit(0, S("301"), QString()); }, S("SELECT 1")},
        {"the last code has none after it", [](TWareFX& w) { w.SelectForWareXPUnit(0, S("999"), QString()); }, S("SELECT 0")},
        {"extras of every hotel", [](TWareFX& w) { w.SelectExtras(-1); },
         S("SELECT COUNT(DISTINCT W.WareNumber) FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber "
           "WHERE W.MarkAsDeleted IS NULL AND W.Payment = 0 AND W.Arrangement = 1")},
        {"extras of the second hotel", [](TWareFX& w) { w.SelectExtras(2); },
         S("SELECT COUNT(DISTINCT W.WareNumber) FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber "
           "JOIN Departments D ON D.PK_Department = X.FK_Department AND D.HotelNumber = 2 "
           "WHERE W.MarkAsDeleted IS NULL AND W.Payment = 0 AND W.Arrangement = 1")},
        {"every active ware with its group", [](TWareFX& w) { w.SelectWithWaregroupInfo(-1); },
         S("SELECT COUNT(*) FROM Ware WHERE ") + active},
        {"report criteria of groups and types", [](TWareFX& w) { w.SelectForArrangementReportsListBox(S("0,20"), S("3")); },
         S("SELECT COUNT(*) FROM Ware WHERE Payment = 0 AND Type IN (0, 20) AND WareGroupNumber = 3 AND ") + active},
        {"kitchen wares", [](TWareFX& w) { w.SelectKitchen(); }, S("SELECT COUNT(*) FROM Ware WHERE PrinterNumber > 0")},
        {"wares in link groups", [](TWareFX& w) { w.SelectWithWareLink(); },
         S("SELECT COUNT(*) FROM Ware W JOIN WareLinkGroup G ON G.Id = W.WareLinkNumber WHERE ISNULL(W.MarkAsDeleted, 0) <= 0")},
        {"the wares of two link groups", [](TWareFX& w) { w.OpenLinkWares(S("3,4")); },
         S("SELECT COUNT(*) FROM Ware WHERE WareLinkNumber IN (3, 4) AND ") + active},
    };
    for (const auto& c : cases) {
        TWareFX wares;
        c.Prepare(wares);
        EXPECT_EQ(Rows(wares), Int(c.Sql)) << c.What;
    }

    TWareFX byCode;
    byCode.SelectForWareXPUnit(0, S("301"), QString());
    byCode.Open();
    EXPECT_EQ(ColumnValues(byCode, S("PluNumber")), S("302")) << "in any department";
    TWareFX codes;
    codes.OpenWaresByPLUSearchStr(QString());
    codes.Open();
    EXPECT_EQ(ColumnValues(codes, S("PluNumber")), S("301,302,310")) << "the shuttle has a code but is a transfer ware";

    const int conference = Department(1, "Conference");
    const QString conferenceWares = S("SELECT COUNT(*) FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber "
                                      "AND X.Type = 1 AND X.FK_Department = %1 WHERE W.Payment = 0 AND ISNULL(W.MarkAsDeleted, 0) <= 0")
                                        .arg(conference);
    for (const char* name : {"%", ""}) {
        TWareFX cashier;
        cashier.SelectForWareXPUnit(conference, QString(), S(name));
        EXPECT_EQ(Rows(cashier), Int(conferenceWares)) << "'" << name << "' adds no name condition";
    }
    TWareFX named;
    named.SelectForWareXPUnit(conference, QString(), S("Massage"));
    EXPECT_EQ(Rows(named), 2);

    TWareFX extras;
    extras.SelectExtras(-1);
    ASSERT_EQ(extras.SelectSQL().Count(), 1);
    EXPECT_TRUE(extras.SelectSQL().Strings(0).contains(S("SELECT Ware.WareNumber, Ware.WareName, Ware.Note, Ware.DefaultArrangementTime\r\nFROM Ware\r\n")))
        << "lines end with CR LF";

    TWareFX hostile;
    EXPECT_THROW(hostile.SetupForBanketForm(S("1) OR (1=1"), TWareTypeWare::wtWare, QString()), Exception);
    EXPECT_THROW(hostile.SelectForArrangementReportsListBox(S("0"), S("1) OR (1=1")), Exception);
    EXPECT_THROW(hostile.OpenLinkWares(S("3; DROP TABLE Ware")), Exception);
    EXPECT_EQ(hostile.WhereSQL().Text().trimmed(), QString()) << "nothing added before it raised";
}

TEST_F(TWareListsTest, MenuKitchenHallAndFolioSelectsOpen)
{
    const int menu = WareNamed("Three-course menu");
    const int coffee = WareNamed("Coffee");
    TWareFX items;
    items.SetupForSelectAllWareAssignedToMenu(menu);
    EXPECT_EQ(Rows(items), Int(S("SELECT COUNT(*) FROM MenuWareXtab WHERE MenuNumber = %1").arg(menu)));
    TWareFX display;
    display.SetupForMenu(menu);
    display.Open();
    EXPECT_EQ(ColumnValues(display, S("WareName")), S("Wine, glass,Coffee")) << "ordered as the statement leaves them";
    EXPECT_EQ(TWareFX::SharedMenuWare()->Client()->RecordCount(), Int(S("SELECT COUNT(*) FROM Ware WHERE IsMenuWare = 1 AND MarkAsDeleted IS NULL")));
    TWareFX byMenu;
    byMenu.Properties->SetWareNumber(coffee);
    byMenu.SetupForSelectByMenuWare(true, true);
    byMenu.Open();
    ASSERT_TRUE(byMenu.LocateX(S("WareNumber"), Variant(menu)));
    EXPECT_TRUE(byMenu.FieldByName(S("AssignToMenu"))->AsBoolean()) << "coffee is an item of the menu";
    EXPECT_EQ(byMenu.FieldByName(S("Discount"))->AsCurrency(), Currency(5));
    TWareFX menus;
    menus.SetupForOnlyMenuWare();
    EXPECT_EQ(Rows(menus), Int(S("SELECT COUNT(DISTINCT MenuNumber) FROM MenuWareXtab")));

    TWareFX notes;
    notes.SelectCountGroupByKithenNote();
    notes.Client()->Open();
    EXPECT_EQ(notes.GetKitchenNoteIdCount(1), Int(S("SELECT COUNT(*) FROM Ware WHERE FkKitchenNote = 1")));
    EXPECT_EQ(notes.GetKitchenNoteIdCount(3), 0) << "an order note is not counted";
    EXPECT_EQ(TWareFX::SharedKitchen()->Client()->RecordCount(), Int(S("SELECT COUNT(*) FROM Ware WHERE PrinterNumber > 0")));
    TWareFX detach;
    detach.RemoveAllKitchenNotes();
    detach.ExecSQL();
    EXPECT_EQ(CommittedRows(S("SELECT COUNT(*) FROM Ware WHERE FkKitchenNote IS NOT NULL")), S("0"));

    const int hall = Int(S("SELECT MIN(FK_HallNumber) FROM WareHallXTab X JOIN ConferenceRooms R ON R.ConferenceRoomNumber = X.FK_HallNumber "
                           "WHERE R.HotelNumber = 1"));
    TWareFX hallWares;
    hallWares.SelectWaresLinkedToHalls(0, 1);
    hallWares.Open();
    EXPECT_EQ(ColumnValues(hallWares, S("WareName")),
              CommittedRows(S("SELECT DISTINCT W.WareName FROM Ware W JOIN WareHallXTab X ON X.FK_WareNumber = W.WareNumber "
                              "JOIN ConferenceRooms R ON R.ConferenceRoomNumber = X.FK_HallNumber AND R.HotelNumber = 1 "
                              "WHERE ISNULL(W.MarkAsDeleted, 0) <= 0 ORDER BY W.WareName")));
    EXPECT_TRUE(ColumnValues(hallWares, S("WareName")).contains(S("Projector")));
    TWareFX oneHall;
    oneHall.SelectWaresLinkedToHalls(hall, 2);
    EXPECT_EQ(Rows(oneHall), 0) << "the hall is the first hotel's";

    const int folio = Int(S("SELECT MIN(FolioNumber) FROM Transactions"));
    TWareFX* onFolio = TWareFX::GetOnFolio();
    EXPECT_EQ(TWareFX::GetOnFolio(), onFolio);
    EXPECT_FALSE(onFolio->Active()) << "the caller sets the folio and opens";
    onFolio->SetAsInteger(TWareFX::FolioNumberColumn, folio);
    EXPECT_EQ(Rows(*onFolio), Int(S("SELECT COUNT(DISTINCT WareNumber) FROM Transactions WHERE FolioNumber = %1").arg(folio)));

    TWareFX products;
    products.SelectOnlyActiveWithWareGroup();
    EXPECT_EQ(Rows(products), Int(S("SELECT COUNT(*) FROM Ware WHERE ISNULL(MarkAsDeleted, 0) <= 0")));
    TWareFX department;
    const int restaurant = Department(1, "Restaurant");
    department.SelectWithWaregroupInfo(restaurant);
    EXPECT_EQ(Rows(department), Int(S("SELECT COUNT(*) FROM WareDepartmentsXtab X JOIN Ware W ON W.WareNumber = X.WareNumber "
                                      "WHERE X.FK_Department = %1 AND ISNULL(W.MarkAsDeleted, 0) <= 0")
                                        .arg(restaurant)))
        << "once per link, any role";
}

TEST_F(TWareListsTest, PaymentMeansByExclusionSet)
{
    const struct {
        const char* What;
        TPaymentTypeSet Excluded;
        QString Sql;
    } cases[] = {
        {"the empty set", {}, S("(Payment > 0 OR Type IN (4, 29))")},
        {"cash left out", {TPaymentType::ptCash}, S("(Payment NOT IN (3) OR Type IN (4, 29))")},
    };
    for (const auto& c : cases) {
        TWareFX payments;
        payments.SelectPayment(-1, c.Excluded, true, QString());
        payments.Open();
        EXPECT_EQ(payments.RecordCount(), Int(S("SELECT COUNT(*) FROM Ware WHERE ") + c.Sql + S(" AND ISNULL(MarkAsDeleted, 0) <= 0")))
            << c.What;
        int sales = 0, cash = 0, transfer = 0, button = 0;
        for (payments.First(); !payments.Eof(); payments.Next()) {
            sales += payments.Properties->Payment() == 0 && payments.Properties->Type_() != 4 && payments.Properties->Type_() != 29;
            cash += payments.Properties->Payment() == 3;
            transfer += payments.Properties->Type_() == 4;
            button += payments.Properties->Type_() == 29;
        }
        EXPECT_EQ(sales > 0, !c.Excluded.IsEmpty()) << c.What;
        EXPECT_EQ(cash, c.Excluded.IsEmpty() ? Int(S("SELECT COUNT(*) FROM Ware WHERE Payment = 3 AND MarkAsDeleted IS NULL")) : 0) << c.What;
        EXPECT_GT(transfer, 0) << c.What;
        EXPECT_GT(button, 0) << c.What;
    }

    TWareFX all;
    all.SelectAllPaymentWareGroups({});
    all.Open();
    EXPECT_GT(all.RecordCount(), 0);
    for (all.First(); !all.Eof(); all.Next())
        EXPECT_TRUE(Int(S("SELECT Payment FROM Ware WHERE WareNumber = %1").arg(all.FieldByName(S("WareNumber"))->AsInteger())) > 0 ||
                    all.FieldByName(S("Type"))->AsInteger() == 4)
            << "the empty set offers no sales ware";

    const struct {
        const char* What;
        std::function<void(TWareFX&)> Prepare;
        QString Sql;
    } selects[] = {
        {"payments per cashier department", [](TWareFX& w) { w.SelectPaymentForDepartments(); },
         S("SELECT COUNT(*) FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
           "WHERE (W.Payment > 0 OR W.Type = 4) AND ISNULL(W.MarkAsDeleted, 0) <= 0")},
        {"names for the hotel set-up", [](TWareFX& w) { w.SelectForNameHotelSetup(-1, {}); },
         S("SELECT COUNT(*) FROM Ware W JOIN Countries C ON C.CountryNumber = W.CountryNumber AND ISNULL(C.MemberOfEUMoney, 0) = 0 "
           "WHERE (W.Payment > 0 OR W.Type = 4) AND ISNULL(W.MarkAsDeleted, 0) <= 0")},
        {"card payments of the first hotel", [](TWareFX& w) { w.SelectByWareAndHotel(TPaymentType::ptCreditCard, S("1")); },
         S("SELECT COUNT(DISTINCT W.WareNumber) FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
           "JOIN Departments D ON D.PK_Department = X.FK_Department AND D.HotelNumber = 1 "
           "WHERE W.Payment = 4 AND ISNULL(W.MarkAsDeleted, 0) <= 0")},
        {"one payment kind", [](TWareFX& w) { w.SelectByWareType(static_cast<int>(TPaymentType::ptCreditCard)); },
         S("SELECT COUNT(*) FROM Ware WHERE Payment = 4")},
        {"payments with their hotels", [](TWareFX& w) { w.SelectWithHcn(); },
         S("SELECT COUNT(*) FROM (SELECT DISTINCT W.WareNumber, C.CustomerNumber FROM Ware W JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber "
           "JOIN Departments D ON D.PK_Department = X.FK_Department JOIN Customer C ON C.HotelNumber = D.HotelNumber "
           "WHERE W.Payment > 0 OR W.Type = 4)")},
        {"the VAT group of every ware with an account", [](TWareFX& w) { w.SelectTaxGroup(); },
         S("SELECT COUNT(*) FROM Ware W JOIN Accounts A ON A.AccountNumber = W.ResultAccountNumber")},
        {"fee and room wares by group kind", [](TWareFX& w) { w.SelectByWareGroupType({TWareGroupType::wgtFee, TWareGroupType::wgtRooms}); },
         S("SELECT COUNT(*) FROM Ware W JOIN Waregroups G ON G.WareGroupNumber = W.WareGroupNumber WHERE G.Payment IN (4, 2) "
           "AND ISNULL(W.MarkAsDeleted, 0) <= 0")},
    };
    for (const auto& c : selects) {
        TWareFX wares;
        c.Prepare(wares);
        EXPECT_EQ(Rows(wares), Int(c.Sql)) << c.What;
        EXPECT_GT(Int(c.Sql), 0) << c.What;
    }
    TWareFX hcn;
    hcn.SelectWithHcn();
    EXPECT_FALSE(hcn.FindByHcn(HotelCustomer(2))) << "closed";
    hcn.Client()->Open();
    ASSERT_TRUE(hcn.FindByHcn(HotelCustomer(2)));
    EXPECT_EQ(hcn.Client()->FieldByName(S("CustomerNumber"))->AsInteger(), HotelCustomer(2));
    TWareFX hostile;
    EXPECT_THROW(hostile.SelectByWareAndHotel(TPaymentType::ptCash, S("1) OR (1=1")), Exception);
    EXPECT_EQ(hostile.WhereSQL().Text().trimmed(), QString());
    TWareFX nothing;
    nothing.SelectByWareGroupType({});
    EXPECT_EQ(nothing.SelectSQL().Count() + nothing.WhereSQL().Count(), 0) << "the empty set changes nothing";
}

TEST_F(TWareListsTest, CardCascadeWithAndWithoutBookkeepingPerHotel)
{
    const int visa = WareNamed("Visa");
    const int terminal = WareNamed("Card terminal");
    const int amex = WareNamed("American Express");
    const int reception1 = Department(1, "Reception"), restaurant1 = Department(1, "Restaurant");
    const int reception2 = Department(2, "Reception");
    const int hotel1 = HotelCustomer(1), hotel2 = HotelCustomer(2);
    const int unknownType = 7;
    const struct {
        const char* What;
        bool PerHotel;
        int Type, Ware, Department, Hotel;
        int Expected;   // 0: not found
    } cases[] = {
        {"type, ware and department", false, 1, visa, reception1, hotel1, visa},
        {"type in the hotel", false, 1, 0, restaurant1, hotel1, visa},
        {"type anywhere", false, 5, 0, reception2, hotel2, amex},
        {"type anywhere, per hotel: not 99 either", true, 5, 0, reception2, hotel2, 0},
        {"unknown type falls back to 99", false, unknownType, 0, reception1, hotel1, terminal},
        {"per hotel: 99 of the department", true, unknownType, 0, reception2, hotel2, terminal},
        {"per hotel: no 99 in the hotel", true, unknownType, 0, reception1, hotel1, 0},
        {"per hotel: then the ware in the department", true, unknownType, visa, reception1, hotel1, visa},
        {"99 comes before the ware", false, unknownType, visa, reception1, hotel1, terminal},
        {"per hotel: the ware elsewhere does not count", true, unknownType, visa, restaurant1, hotel1, 0},
    };
    TWareFX* cards = TWareFX::SharedCreditCard();
    ASSERT_EQ(cards->Client()->RecordCount(),
              Int(S("SELECT COUNT(*) FROM Ware W JOIN CreditCardTypeWareXTab X ON X.WareNumber = W.WareNumber "
                    "JOIN WareDepartmentsXtab D ON D.WareNumber = W.WareNumber AND D.Type = 1 WHERE W.Payment > 0 AND W.MarkAsDeleted IS NULL")));
    for (const auto& c : cases) {
        THotelSetupTX::SetSettingBool(TSetting::hsBookkeepingPerHotel, c.PerHotel);
        const bool found = cards->LocateCreditCardExt(c.Type, c.Ware, c.Department, c.Hotel);
        EXPECT_EQ(found, c.Expected != 0) << c.What;
        if (found && c.Expected)
            EXPECT_EQ(cards->Client()->FieldByName(S("WareNumber"))->AsInteger(), c.Expected) << c.What;
    }
}

TEST_F(TWareListsTest, PaymentRecordFeesAndProvisions)
{
    TWareFX* payments = TWareFX::SharedPayment();
    const int euro = WareNamed("Euro");
    const int kronor = WareNamed("Swedish kronor");
    const int sweden = Int(S("SELECT CountryNumber FROM Countries WHERE CountryCode = 'S'"));
    const struct {
        int Ware;
        int Country;
    } currencies[] = {{euro, -1}, {kronor, sweden}};
    for (const auto& c : currencies) {
        TWareRecord record;
        QString note = S("stale");
        ASSERT_TRUE(payments->GetPaymentInfo(c.Ware, record, note)) << c.Ware;
        EXPECT_EQ(record.WareNumber, c.Ware);
        EXPECT_EQ(record.PaymentType, TPaymentType::ptCurrency);
        EXPECT_EQ(record.Price, Currency(100));
        EXPECT_EQ(record.CountryNumber, c.Country);
        EXPECT_EQ(note, CommittedRows(S("SELECT Note FROM Ware WHERE WareNumber = %1").arg(c.Ware)));
        EXPECT_EQ(record.WareGroupSortNumber, 12);
    }
    TWareRecord absent;
    absent.Text = S("kept");
    absent.Price = Currency(7);
    QString note = S("stale");
    EXPECT_FALSE(payments->GetPaymentInfo(Int(S("SELECT MAX(WareNumber) + 1 FROM Ware")), absent, note));
    EXPECT_EQ(absent.WareNumber, 0);
    EXPECT_EQ(absent.Text, S("kept"));
    EXPECT_EQ(absent.Price, Currency(7));
    EXPECT_EQ(note, QString());
    EXPECT_TRUE(payments->Client()->Filtered()) << "filtering is switched on again";

    const struct {
        const char* Code;
        TFolioTypeSet Expected;
    } codes[] = {{";024", {TFolioType::ftSales, TFolioType::ftRoom, TFolioType::ftTable}},
                 {"024", {}},
                 {"", {}},
                 {";13", {TFolioType::ftInvoice, TFolioType::ftHall}}};
    for (const auto& c : codes)
        EXPECT_EQ(TWareFX::AutoCheckoutFolioTypes(S(c.Code)), c.Expected) << c.Code;

    EXPECT_EQ(TWareFX::GetPaymentType(WareNamed("Visa")), TPaymentType::ptCreditCard);
    EXPECT_EQ(TWareFX::GetPaymentType(WareNamed("Old voucher")), TPaymentType::ptVoucher) << "deleted ones too";
    EXPECT_EQ(TWareFX::GetPaymentType(Int(S("SELECT MAX(WareNumber) + 1 FROM Ware"))), TPaymentType::ptNotDefined);

    TWareFX fee;
    fee.OpenFee(3);
    EXPECT_FALSE(fee.Active()) << "no fee of sort number 3";
    EXPECT_EQ(fee.Properties->WareNumber(), -1);
    EXPECT_EQ(fee.Properties->Price(), Currency(0));
    EXPECT_EQ(fee.Properties->WareGroupNumber(), -1);
    TWareFX invoiceFee;
    invoiceFee.OpenFee(2);
    EXPECT_EQ(invoiceFee.Properties->WareNumber(), WareNamed("Invoice fee"));
    TWareFX cancellationFee;
    cancellationFee.OpenFee(1);
    EXPECT_EQ(cancellationFee.Properties->WareNumber(), WareNamed("Cancellation fee"));
    EXPECT_EQ(TWareFX::SharedFee()->Client()->RecordCount(),
              Int(S("SELECT COUNT(*) FROM Ware W JOIN Waregroups G ON G.WareGroupNumber = W.WareGroupNumber WHERE G.Payment = 4 "
                    "AND ISNULL(W.MarkAsDeleted, 0) <= 0")));
    EXPECT_EQ(TWareFX::SharedCancellationFee()->Client()->RecordCount(),
              Int(S("SELECT COUNT(*) FROM Ware W JOIN Waregroups G ON G.WareGroupNumber = W.WareGroupNumber WHERE G.Payment = 4 "
                    "AND W.SortNumber = 1 AND ISNULL(W.MarkAsDeleted, 0) <= 0")));
    EXPECT_GT(TWareFX::SharedCancellationFee()->Client()->RecordCount(), 0) << "the reservations' fee";
    const QString provisions = S("SELECT COUNT(*) FROM Ware W JOIN Waregroups G ON G.WareGroupNumber = W.WareGroupNumber AND G.Payment = 5 "
                                 "JOIN WareDepartmentsXtab X ON X.WareNumber = W.WareNumber AND X.Type = 1 "
                                 "JOIN Departments D ON D.PK_Department = X.FK_Department JOIN Customer C ON C.HotelNumber = D.HotelNumber "
                                 "WHERE ISNULL(W.MarkAsDeleted, 0) <= 0");
    EXPECT_EQ(TWareFX::SharedProvisionAll()->Client()->RecordCount(), Int(provisions));
    EXPECT_EQ(TWareFX::SharedProvision()->Client()->RecordCount(), Int(provisions + S(" AND W.Type = 19")));
    EXPECT_EQ(Nexus().FindComponent(S("TWareFX_SharedProvision")), TWareFX::SharedProvision());

    THotelSetupTX::SetSettingBool(TSetting::hsDiscountAsNettoPrice, false);
    EXPECT_EQ(TWareFX::WareDiscountStatus(), TWareDiscountStatus::wdsDisabled);
    THotelSetupTX::SetSettingBool(TSetting::hsDiscountAsNettoPrice, true);
    EXPECT_EQ(TWareFX::WareDiscountStatus(), TWareDiscountStatus::wdsEnabled);
}

TEST_F(TWareListsTest, DiscountIsIllegalWithoutADiscountProvisionWare)
{
    // The one discount provision ware of a cashier department loses its link.
    Execute(S("DELETE FROM WareDepartmentsXtab WHERE WareNumber IN (SELECT WareNumber FROM Ware WHERE Type = 19)"));
    THotelSetupTX::SetSettingBool(TSetting::hsDiscountAsNettoPrice, true);
    EXPECT_EQ(TWareFX::WareDiscountStatus(), TWareDiscountStatus::wdsIllegal);
    TWareFX* provision = TWareFX::SharedProvision();
    EXPECT_FALSE(provision->Client()->Active());
    EXPECT_EQ(provision->Properties->WareNumber(), -1);
    EXPECT_EQ(provision->Properties->SortNumber(), -1);
    EXPECT_EQ(provision->Properties->WareName(), QString());
}

TEST_F(TWareListsTest, PaymentListsOfHotelsAndDepartments)
{
    const QString allPayments = S("SELECT COUNT(*) FROM Ware WHERE Payment > 0 OR Type IN (4, 29)");
    const QString hotelPayments = S("SELECT COUNT(*) FROM Ware WHERE (Payment > 0 OR Type IN (4, 29)) AND WareNumber IN "
                                    "(SELECT W1.WareNumber FROM Ware W1 JOIN WareDepartmentsXtab X ON X.WareNumber = W1.WareNumber AND X.Type = 1 "
                                    "JOIN Departments D ON D.PK_Department = X.FK_Department AND D.HotelNumber IN (%1) "
                                    "WHERE W1.Payment > 0 OR W1.Type = 4)");
    TWareFX* first = TWareFX::PaymentInclDeleted(QString());
    EXPECT_EQ(first->Client()->RecordCount(), Int(allPayments)) << "deleted ones too, every department";
    EXPECT_EQ(TWareFX::PaymentInclDeleted(S("2"))->Client()->RecordCount(), Int(hotelPayments.arg(2)));
    EXPECT_EQ(TWareFX::PaymentInclDeleted(S("2"))->LastHotelCSV(), S("2"));
    EXPECT_EQ(TWareFX::PaymentInclDeleted(QString())->Client()->RecordCount(), Int(allPayments)) << "prepared again";
    EXPECT_EQ(TWareFX::PaymentInclDeleted(QString())->LastHotelCSV(), S("2")) << "an empty list leaves the last one";

    TWareFX* list = TWareFX::DepartmentPaymentList();
    EXPECT_EQ(Nexus().FindComponent(S("TWareFX_DepartmentPaymentList")), list);
    EXPECT_FALSE(list->HasClient() && list->Client()->Active()) << "prepared, not opened";
    const int reception1 = Department(1, "Reception");
    list->SetAsInteger(TWareFX::DepartmentColumn, reception1);
    list->Client()->Open();
    EXPECT_EQ(list->Client()->RecordCount(),
              Int(S("SELECT COUNT(*) FROM Ware W WHERE W.WareNumber IN (SELECT WareNumber FROM WareDepartmentsXtab WHERE Type = 1 "
                    "AND FK_Department = %1) AND (W.Payment NOT IN (0, 10, 11, 20) OR W.Type IN (4, 29)) AND ISNULL(W.MarkAsDeleted, 0) <= 0")
                      .arg(reception1)));
    EXPECT_EQ(TWareFX::SharedTaxGroup(), TWareFX::SharedTaxGroup());
    EXPECT_TRUE(TWareFX::SharedTaxGroup()->Client()->Active());
}

TEST_F(TWareListsTest, LinkGroupsAndTheirRules)
{
    // Groups without a rule: its pattern 0, empty, or no group at all.
    Execute(S("UPDATE WareLinkGroup SET FK_RecurringPatternId = 0 WHERE Id = 1"));
    const struct {
        int Group;
        bool Rule;
    } rules[] = {{1, false}, {2, false}, {99, false}, {3, true}, {4, false}};
    for (const auto& c : rules)
        EXPECT_EQ(TWareLinkGroupFX::HasWareLinkRule(nullptr, c.Group), c.Rule) << c.Group;
    EXPECT_EQ(ColumnValues(*TWareLinkGroupFX::Shared()->Client(), S("Name")), S("Breakfast items,Dinner items,Treatments,Sauna"));
    EXPECT_EQ(TWareLinkGroupFX::Shared(), TWareLinkGroupFX::Shared());

    const int massage = WareNamed("Massage, 30 minutes");
    const int sauna = WareNamed("Sauna ticket");
    EXPECT_EQ(TWareFX::GetWareLinkNumber(nullptr, massage), 3);
    EXPECT_EQ(TWareFX::GetWareLinkNumber(nullptr, WareNamed("Coffee")), 0);
    EXPECT_EQ(TWareFX::GetWareLinkNumber(nullptr, Int(S("SELECT MAX(WareNumber) + 1 FROM Ware"))), 0);
    EXPECT_EQ(TWareFX::GetLinkedWaresAsString(3), S("3. 1. Massage, 30 minutes\r3. 2. Massage, 60 minutes\r"));
    EXPECT_EQ(TWareFX::GetLinkedWaresAsString(1), S("2. 9. Breakfast buffet\r"));
    EXPECT_EQ(TWareFX::GetLinkedWaresAsString(99), QString()) << "a group without wares";

    TWareFX recurring;
    recurring.SelectRecurringWareLink(massage);
    EXPECT_EQ(Rows(recurring), 1);
    TWareFX check;
    check.SelectForWareLinkRuleCheck(massage);
    EXPECT_EQ(Rows(check), 1);
    TWareFX noRule;
    noRule.SelectForWareLinkRuleCheck(sauna);
    EXPECT_EQ(Rows(noRule), 0) << "the sauna's group has no rule";

    TDbState* state = TXState::Get(S("TWareListsTest.Links"), nullptr, true);
    TWareLinkGroupFX::UpdateRecurring(state, 11, 12);
    EXPECT_TRUE(TWareFX::DeleteWareLinkGroup(state, 4));
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(S("SELECT Id FROM WareLinkGroup WHERE FK_RecurringPatternId = 12")), S("3"));
    EXPECT_EQ(CommittedRows(S("SELECT COUNT(*) FROM Ware WHERE WareLinkNumber = 4")), S("0"));
    EXPECT_EQ(CommittedRows(S("SELECT Name FROM WareLinkGroup WHERE Id = 4")), S("Sauna")) << "the group stays";
}

TEST_F(TWareListsTest, AvailabilityOfRuleBoundWares)
{
    const int massage = WareNamed("Massage, 30 minutes");
    const int sauna = WareNamed("Sauna ticket");
    const double day = Query(S("SELECT MIN(StartDateTime) FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = 11")).Value(0, 0).AsFloat();
    const double booked = std::floor(day) + 9;   // the demo's booked day, two days after today
    const auto at = [booked](double AHour) { return TDateTime(booked + AHour / 24); };
    // What is left in the treatments' occurrence of that day, counted by a plain select.
    const int plain = 20 - Int(S("SELECT SUM(Pieces) FROM ArrangementLines WHERE WareNumber IN (SELECT WareNumber FROM Ware WHERE WareLinkNumber = 3) "
                                 "AND Date = '%1' AND Time >= '09:00' AND Time < '18:00'")
                                   .arg(FormatDateTime(S("yyyymmdd"), TDateTime(booked))));
    ASSERT_EQ(plain, 13);

    int available = -5;
    // Ware 0 asks nothing of the database: a stand-in routine would notice.
    int calls = 0;
    DbRegisterProcedure({S("RecurringPatternGetWare"), {}, [&calls](TDbCallContext&) { ++calls; }});
    EXPECT_FALSE(TWareFX::GetWareAvailability(nullptr, 0, at(10), at(11), 0, available));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(available, -5);
    WareLinkRoutines::TUnitController::Initialization();

    const struct {
        const char* What;
        double From, To;
        int LeftOut;
        bool Found;
        int Available;
    } cases[] = {
        {"inside the occurrence", 10, 10.5, 0, true, 13},
        {"one of its lines left out", 10, 10.5, 9001, true, 16},
        {"after the occurrence", 19, 20, 0, false, -5},
        {"the deleted occurrence's day", 10 + 3 * 24, 11 + 3 * 24, 0, false, -5},
        {"a day without bookings", 10 - 24, 11 - 24, 0, true, 20},
    };
    for (const auto& c : cases) {
        available = -5;
        EXPECT_EQ(TWareFX::GetWareAvailability(nullptr, massage, at(c.From), at(c.To), c.LeftOut, available), c.Found) << c.What;
        EXPECT_EQ(available, c.Available) << c.What;
    }
    EXPECT_FALSE(TWareFX::GetWareAvailability(nullptr, sauna, at(18), at(19), 0, available)) << "its group has no rule";

    // The routine as a plain statement calls it: a row per listed ware of a rule-bound
    // group; the list takes whole numbers only.
    const auto call = [&](const QString& AWares, bool AUseCache = false) {
        return Query(S("EXEC RecurringPatternGetWare :AStartDate, :AEndDate, :AWareNumberCSV, 0, :AUseCache"),
                     {{S("AStartDate"), TDbValue(at(10))}, {S("AEndDate"), TDbValue(at(10.5))}, {S("AWareNumberCSV"), AWares},
                      {S("AUseCache"), AUseCache ? 1 : 0}});
    };
    const TDbResultSet rows = call(S("%1,%2,%3").arg(massage).arg(WareNamed("Massage, 60 minutes")).arg(sauna));
    ASSERT_EQ(rows.RowCount(), 2) << "the sauna's group has no rule";
    EXPECT_EQ(rows.Value(0, S("WareNumber")).AsInteger(), massage);
    EXPECT_EQ(rows.Value(0, S("Available")).AsInteger(), plain);
    EXPECT_EQ(rows.Value(1, S("Available")).AsInteger(), plain) << "the group's wares share what is for sale";
    EXPECT_THROW(call(S("%1) OR (1=1").arg(massage)), Exception);

    // A line of a cancelled reservation holds nothing; of a live one it counts.
    for (const auto& [status, expected] : {std::pair{7, 16}, std::pair{0, 13}}) {
        const TDbResultSet reservation =
            Query(S("SELECT ReferenceNumber, GuestNumber FROM Reservations WHERE Status = %1 ORDER BY ReferenceNumber").arg(status));
        ASSERT_GT(reservation.RowCount(), 0) << status;
        Execute(S("DELETE FROM ArrangementReservationsXtab WHERE ArrangementLineNumber = 9001"));
        Execute(S("INSERT INTO ArrangementReservationsXtab (ArrangementLineNumber, ReferenceNumber, GuestNumber, PlusProductLineNumber) "
                  "VALUES (9001, %1, %2, 0)")
                    .arg(reservation.Value(0, 0).AsInteger())
                    .arg(reservation.Value(0, 1).AsInteger()));
        ASSERT_TRUE(TWareFX::GetWareAvailability(nullptr, massage, at(10), at(11), 0, available));
        EXPECT_EQ(available, expected) << "status " << status;
    }

    TWareFX::RecurringPatternWareAvailable(nullptr, sauna, at(18), at(19), 0, available);
    EXPECT_EQ(available, 8 - 3) << "the sauna's own pattern";
    TWareFX::RecurringPatternWareAvailable(nullptr, massage, at(10), at(11), 0, available);
    EXPECT_EQ(available, WareLinkRoutines::Unlimited) << "no pattern of its own";

    TDbState* state = TXState::Get(S("TWareListsTest.Cache"), nullptr, true);
    TWareFX::RecurringPatternGetWareUpdate(state, at(-24), at(24));
    TXState::Drop(state, true);
    EXPECT_EQ(CommittedRows(S("SELECT Available FROM RecurringPatternWareCache WHERE WareNumber = %1 ORDER BY StartDateTime").arg(massage)),
              S("20,13"))
        << "the day before and the booked day";
    EXPECT_EQ(Int(S("SELECT COUNT(*) FROM RecurringPatternWareCache")),
              2 * Int(S("SELECT COUNT(*) FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = 11 AND Deleted = 0 "
                        "AND StartDateTime <= %1 AND EndDateTime > %2")
                          .arg(booked + 1, 0, 'f', 8)
                          .arg(booked - 1, 0, 'f', 8)))
        << "each treatment ware per occurrence of the period";
    // With the cache the routine answers what the cache holds, not what it counts.
    Execute(S("UPDATE RecurringPatternWareCache SET Available = 4 WHERE WareNumber = %1 AND Available = 13").arg(massage));
    const TDbResultSet cached = call(QString::number(massage), true);
    ASSERT_EQ(cached.RowCount(), 1);
    EXPECT_EQ(cached.Value(0, S("Available")).AsInteger(), 4);
    EXPECT_EQ(call(QString::number(massage)).Value(0, S("Available")).AsInteger(), 13);
    EXPECT_EQ(call(QString::number(WareNamed("Coffee")), true).RowCount(), 0) << "a ware the cache does not hold";

    // Not asked about the cache, as the availability message calls it: a row per occurrence
    // of the group's pattern in the window, with what each leaves and its own span.
    const TDbResultSet each = Query(S("EXEC RecurringPatternGetWare :AStartDate, :AEndDate, :AWareNumberCSV, 0"),
                                    {{S("AStartDate"), TDbValue(at(-24))}, {S("AEndDate"), TDbValue(at(24))}, {S("AWareNumberCSV"), QString::number(massage)}});
    const TDbResultSet spans = Query(S("SELECT StartDateTime, EndDateTime FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = 11 "
                                       "AND ISNULL(Deleted, 0) = 0 AND StartDateTime <= :To AND EndDateTime > :From ORDER BY StartDateTime"),
                                     {{S("From"), TDbValue(at(-24))}, {S("To"), TDbValue(at(24))}});
    ASSERT_EQ(each.RowCount(), spans.RowCount());
    ASSERT_GT(each.RowCount(), 1);
    QStringList left;
    for (int i = 0; i < each.RowCount(); ++i) {
        EXPECT_EQ(each.Value(i, S("WareNumber")).AsInteger(), massage);
        EXPECT_DOUBLE_EQ(each.Value(i, S("StartDatetime")).AsFloat(), spans.Value(i, 0).AsFloat());
        EXPECT_DOUBLE_EQ(each.Value(i, S("EndDatetime")).AsFloat(), spans.Value(i, 1).AsFloat());
        left << each.Value(i, S("Available")).AsString();
    }
    EXPECT_EQ(left.join(u','), S("20,13")) << "the day before and the booked day, counted afresh";
}

TEST_F(TWareListsTest, RuleValueAndPriceFromThePattern)
{
    const int sauna = WareNamed("Sauna ticket");
    const int massage = WareNamed("Massage, 30 minutes");
    const double day = Query(S("SELECT MIN(StartDateTime) FROM RecurringPatternSpecified WHERE FK_RecurringPatternId = 11")).Value(0, 0).AsFloat();
    const double booked = std::floor(day) + 9;
    const auto value = [&](double AHour) {
        return CommittedRows(S("SELECT dbo.RecurringPatternGetWareRuleValue(%1, %2, 1)").arg(sauna).arg(booked + AHour / 24, 0, 'f', 8));
    };
    EXPECT_EQ(value(18), S("120")) << "inside an occurrence";
    EXPECT_EQ(value(12), S("null")) << "outside";

    const struct {
        const char* What;
        int Ware;
        double Hour;
        Currency Expected;
    } cases[] = {
        {"the price rule", sauna, 18, Currency(120)},
        {"outside the rule: the ware's price", sauna, 12, Currency(90)},
        {"a rule without a price", massage, 10, Currency(450)},
        {"an unknown ware", Int(S("SELECT MAX(WareNumber) + 1 FROM Ware")), 10, Currency(0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWareFX::GetPriceFromPattern(c.Ware, TDateTime(booked + c.Hour / 24)), c.Expected) << c.What;

    // The window stores the price as the program formats it; it is read back the same way.
    TScopedFormatSettings scoped;
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u'.';
    Execute(S("UPDATE RecurringRule SET RuleValue = '%1' WHERE RuleType = 1").arg(CurrToStr(Currency(125.5))));
    EXPECT_EQ(TWareFX::GetPriceFromPattern(sauna, TDateTime(booked + 18.0 / 24)), Currency(125.5));
    Execute(S("UPDATE RecurringRule SET RuleValue = 'free' WHERE RuleType = 1"));
    EXPECT_THROW(TWareFX::GetPriceFromPattern(sauna, TDateTime(booked + 18.0 / 24)), Exception);
}

}   // namespace
