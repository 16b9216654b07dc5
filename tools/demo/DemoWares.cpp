// The chain's ware catalogue beyond the few wares that stays are posted with: ware groups of
// every kind with their colours and sales departments, and wares of many types (sales,
// payments of several kinds, transfer, discount button, kitchen, gift certificate, menu,
// power and water) linked to the departments that sell, serve, book on tables and charge
// them automatically; a deleted group and deleted wares among them.
#include "tools/demo/DemoInternal.h"

#include <algorithm>
#include <iterator>

namespace demo {

namespace {

// Waregroups.Payment: the group kinds.
enum { wgtWare = 0, wgtPayment = 1, wgtFee = 4, wgtProvision = 5, wgtSMS = 6, wgtManualRooms = 7, wgtManualHalls = 8,
       wgtNotDefined = 9 };
// Ware.Type: the ware types the catalogue uses.
enum { wtWare = 0, wtPower = 1, wtTransfer = 4, wtWater = 6, wtDiscount = 19, wtInvoiceFee = 23, wtDiscountBtn = 29 };
// Ware.Payment: payment kinds.
enum { ptVoucher = 2, ptCreditCard = 4, ptTransfer = 5, ptCurrency = 6, ptGiftCertificateRedeem = 15 };
// WareDepartmentsXtab.Type and WareGroupsDepartmentsXtab.Type.
enum { dtCashier = 1, dtService = 2, dtTableBooking = 3, dtAutoCharge = 4 };
enum { glSales = 1, glLinked = 2 };
// Waregroups.MarkAsDeleted of a deleted group.
const QString GroupDeleted = QStringLiteral("1");

// A department of every hotel, or of the first (or second) hotel only.
enum TWhere { AllHotels, FirstHotel, SecondHotel };
enum TDepartment { Reception, Restaurant, Conference, Accounts };

int DepartmentOf(const TDemoHotel& AHotel, TDepartment ADepartment)
{
    switch (ADepartment) {
    case Reception: return AHotel.Reception;
    case Restaurant: return AHotel.Restaurant;
    case Conference: return AHotel.Conference;
    case Accounts: return AHotel.Accounts;
    }
    return 0;
}

QList<int> Departments(const TDemoContext& c, TDepartment ADepartment, TWhere AWhere)
{
    QList<int> result;
    for (int i = 0; i < c.Hotels.size(); ++i)
        if (AWhere == AllHotels || (AWhere == FirstHotel && i == 0) || (AWhere == SecondHotel && i == 1))
            result << DepartmentOf(c.Hotels[i], ADepartment);
    return result;
}

}   // namespace

void WriteWareCatalogue(TDemoContext& c)
{
    // Ware-group colours, as colour rows of the ware-group kind; two rows share a colour.
    const struct {
        int Id;
        const char* Name;
        int Red, Green, Blue;
    } colors[] = {{111, "Bar red", 180, 30, 30}, {112, "Payment blue", 20, 60, 200}, {113, "Fee grey", 128, 128, 128},
                  {114, "Fee grey (new)", 128, 128, 128}};
    TDemoInserter& rgb = c.Writer.Table(QStringLiteral("ColorRGB"), {"ColorRGBID", "Red", "Green", "Blue"});
    TDemoInserter& colorRows =
        c.Writer.Table(QStringLiteral("Color"), {"ColorID", "ColorName", "FK_ColorRGBID", "SortOrder", "WareGroup", "WareGroupText"});
    for (const auto& col : colors) {
        rgb.Row({col.Id, col.Red, col.Green, col.Blue});
        colorRows.Row({col.Id, col.Name, col.Id, col.Id, true, col.Name});
    }
    const auto colorValue = [&colors](int AIndex) {
        return colors[AIndex].Red + 256 * colors[AIndex].Green + 65536 * colors[AIndex].Blue;
    };

    TDemoInserter& groups = c.Writer.Table(QStringLiteral("Waregroups"),
                                           {"WareGroupNumber", "Text", "Payment", "SortNumber", "WareType", "MarkAsDeleted", "Color"});
    TDemoInserter& groupDepartments =
        c.Writer.Table(QStringLiteral("WareGroupsDepartmentsXtab"), {"WareGroupNumber", "FK_Department", "Type", "SortNumber"});
    struct TGroup {
        int Number;
        const char* Text;
        int Kind;
        bool Deleted;
        int Color;   // index into colors, -1 none
        TDepartment SoldAt;
        TWhere Where;
    };
    const TGroup groupList[] = {
        {11, "Bar", wgtWare, false, 0, Restaurant, AllHotels},
        {12, "Cards and vouchers", wgtPayment, false, 1, Reception, FirstHotel},
        {13, "Fees", wgtFee, false, 2, Reception, AllHotels},
        {14, "Provisions", wgtProvision, false, -1, Accounts, FirstHotel},
        {15, "SMS", wgtSMS, false, -1, Reception, SecondHotel},
        {16, "Manual room sales", wgtManualRooms, false, -1, Reception, AllHotels},
        {17, "Manual hall sales", wgtManualHalls, false, -1, Conference, AllHotels},
        {18, "Other", wgtNotDefined, false, -1, Accounts, SecondHotel},
        {19, "Old shop", wgtWare, true, -1, Reception, AllHotels},
    };
    for (const TGroup& g : groupList) {
        groups.Row({g.Number, g.Text, g.Kind, g.Number, 0, g.Deleted ? GroupDeleted : QStringLiteral("0"),
                    g.Color < 0 ? 0 : colorValue(g.Color)});
        int sort = 0;
        for (int department : Departments(c, g.SoldAt, g.Where))
            groupDepartments.Row({g.Number, department, glSales, ++sort});
    }
    // The bar is linked to the first hotel's reception besides its sales departments.
    for (int department : Departments(c, Reception, FirstHotel))
        groupDepartments.Row({11, department, glLinked, 1});

    TDemoInserter& wares = c.Writer.Table(
        QStringLiteral("Ware"),
        {"WareNumber", "WareName", "WareGroupNumber", "Price", "Payment", "SortNumber", "Arrangement", "ResultAccountNumber",
         "BalanceAccountNumber", "Units", "AllowZeroPrice", "Type", "NumberOfDecimals", "PrinterNumber", "IsMenuWare",
         "FK_GiftTokenTypeId", "BarcodeNumber", "BookTimeInMinutes", "Note", "MarkAsDeleted", "BonusPointsPlus", "BonusPointsMinus",
         "FK_WareCategoryId", "AllowFilterVelkadoOnline", "FK_StockUnitId"});
    TDemoInserter& links =
        c.Writer.Table(QStringLiteral("WareDepartmentsXtab"), {"WareNumber", "FK_Department", "Type", "SortNumber"});
    struct TLink {
        int Type;
        TDepartment Department;
        TWhere Where;
    };
    struct TWare {
        const char* Name;
        int Group;
        int Sort;
        int Price;
        int Payment;
        int Type;
        bool Kitchen;
        bool Menu;
        bool Gift;
        const char* Barcode;
        int Minutes;
        bool Deleted;
        QList<TLink> Links;
        int* Code = nullptr;   // the booking code that names the ware
    };
    const QList<TWare> wareList{
        {"Draught beer", 11, 1, 55, 0, wtWare, false, false, false, "5701234000011", 0, false,
         {{dtCashier, Restaurant, AllHotels}, {dtService, Restaurant, AllHotels}}, &c.Codes.WareDraughtBeer},
        {"Wine, glass", 11, 2, 75, 0, wtWare, false, false, false, "5701234000028", 0, false, {{dtCashier, Restaurant, FirstHotel}}},
        {"Coffee", 11, 3, 35, 0, wtWare, true, false, false, "", 0, false, {{dtCashier, Restaurant, AllHotels}}, &c.Codes.WareCoffee},
        {"Three-course menu", 11, 4, 395, 0, wtWare, true, true, false, "", 120, false,
         {{dtTableBooking, Restaurant, FirstHotel}, {dtCashier, Restaurant, FirstHotel}}},
        {"Electricity, kWh", 11, 5, 3, 0, wtPower, false, false, false, "", 0, false, {{dtAutoCharge, Accounts, AllHotels}}},
        {"Water, m3", 11, 6, 45, 0, wtWater, false, false, false, "", 0, false, {{dtAutoCharge, Accounts, SecondHotel}}},
        {"Gift certificate", 11, 7, 500, 0, wtWare, false, false, true, "", 0, false, {{dtCashier, Reception, AllHotels}}},
        {"Old cocktail", 11, 9, 95, 0, wtWare, false, false, false, "", 0, true, {{dtCashier, Restaurant, AllHotels}}},
        {"Visa", 12, 1, 0, ptCreditCard, wtWare, false, false, false, "", 0, false, {{dtCashier, Reception, FirstHotel}}},
        {"Euro", 12, 2, 0, ptCurrency, wtWare, false, false, false, "", 0, false, {{dtCashier, Reception, SecondHotel}}},
        {"Gift certificate redeemed", 12, 3, 0, ptGiftCertificateRedeem, wtWare, false, false, false, "", 0, false,
         {{dtCashier, Reception, AllHotels}}},
        {"Bank transfer", 12, 4, 0, ptTransfer, wtWare, false, false, false, "", 0, false, {{dtCashier, Reception, FirstHotel}}},
        {"Transfer to another folio", 12, 5, 0, 0, wtTransfer, false, false, false, "", 0, false, {{dtCashier, Reception, FirstHotel}}},
        {"Discount button", 12, 6, 0, 0, wtDiscountBtn, false, false, false, "", 0, false, {{dtCashier, Restaurant, SecondHotel}}},
        {"Old voucher", 12, 7, 0, ptVoucher, wtWare, false, false, false, "", 0, true, {}},
        {"Invoice fee", 13, 2, 25, 0, wtInvoiceFee, false, false, false, "", 0, false, {{dtCashier, Reception, AllHotels}}},
        {"Agency commission", 14, 1, 10, 0, wtDiscount, false, false, false, "", 0, false, {}},
        {"SMS message", 15, 1, 1, 0, wtWare, false, false, false, "", 0, false, {}},
        {"Extra bed", 16, 1, 250, 0, wtWare, false, false, false, "", 0, false, {{dtCashier, Reception, AllHotels}}, &c.Codes.WareExtraBed},
        {"Projector", 17, 1, 400, 0, wtWare, false, false, false, "", 240, false, {{dtCashier, Conference, AllHotels}}, &c.Codes.WareProjector},
        {"Postcard", 19, 1, 10, 0, wtWare, false, false, false, "", 0, false, {{dtCashier, Reception, SecondHotel}}},
        // The packages' add-ons, priced by the package, which the folios of their stays post.
        {"Welcome drink", 2, 5, 0, 0, wtWare, false, false, false, "", 0, false, {}, &c.Codes.WareWelcomeDrink},
        {"Packed lunch", 2, 6, 0, 0, wtWare, false, false, false, "", 0, false, {}, &c.Codes.WarePackedLunch},
        // What room service brings to the rooms, served by the departments it is linked to.
        {"Breakfast in the room", 2, 7, 195, 0, wtWare, true, false, false, "", 0, false, {{dtService, Restaurant, AllHotels}},
         &c.Codes.WareRoomBreakfast},
        {"Flowers in the room", 3, 6, 350, 0, wtWare, false, false, false, "", 0, false, {{dtService, Reception, AllHotels}},
         &c.Codes.WareFlowers},
    };
    // What some wares earn or cost in the bonus system (points per piece), their category
    // for the online channel, whether the online booking offers them, and the bar's stock unit.
    const struct {
        const char* Name;
        int Plus, Minus;
        int Category;
        bool Online;
    } extras[] = {
        {"Draught beer", 20, 0, 0, false}, {"Wine, glass", 0, 10, 0, false}, {"Coffee", 0, -5, 0, false},
        {"Three-course menu", 0, 0, WareCategoryDinner, true}, {"Breakfast in the room", 0, 0, WareCategoryBreakfast, true},
        {"Packed lunch", 0, 0, WareCategoryBreakfast, true}, {"Extra bed", 0, 0, WareCategoryUnsent, true},
        {"Flowers in the room", 0, 0, 0, true},
    };
    TDemoInserter& categories = c.Writer.Table(QStringLiteral("WareCategory"), {"Id", "Text", "SortNumber", "OTACode", "OTAType"});
    categories.Row({WareCategoryBreakfast, "Breakfast", 1, QString::fromLatin1(OtaMealCode), 1});
    categories.Row({WareCategoryDinner, "Dinner", 2, QString::fromLatin1(OtaMealCode), 2});
    categories.Row({WareCategoryUnsent, "Room extras", 3, QString::fromLatin1(OtaMealCode), Null});
    c.Writer.Table(QStringLiteral("StockUnit"), {"Id", "Name", "SortNumber", "ExportNumber"}).Row({BarStockUnit, "Bar stock", 1, 1});
    TDemoInserter& tokenTypes = c.Writer.Table(QStringLiteral("GiftTokenType"), {"Id", "Text", "SortNumber", "Online"});
    tokenTypes.Row({GiftTokenTypeCertificate, "Gift certificate", 1, false});
    tokenTypes.Row({GiftTokenTypeSpa, "Spa voucher", 2, true});

    int number = 10;
    for (const TWare& w : wareList) {
        ++number;
        c.CatalogueWares[QString::fromLatin1(w.Name)] = number;
        if (w.Code)
            *w.Code = number;
        const auto* extra = std::find_if(std::begin(extras), std::end(extras),
                                         [&w](const auto& e) { return qstrcmp(e.Name, w.Name) == 0; });
        const bool hasExtra = extra != std::end(extras);
        wares.Row({number, w.Name, w.Group, c.Money(w.Price), w.Payment, w.Sort, w.Group == 11 || w.Group == 17, 1030, 6100,
                   QStringLiteral("pcs"), w.Price == 0, w.Type, 2, w.Kitchen ? 1 : 0, w.Menu, w.Gift ? TDbValue(GiftTokenTypeCertificate) : TDbValue(0),
                   QString::fromLatin1(w.Barcode), w.Minutes, QStringLiteral("%1 of the catalogue").arg(QLatin1String(w.Name)),
                   w.Deleted ? TDbValue(TDemoContext::At(c.Today.addDays(-30), 12)) : Null, hasExtra ? c.Money(extra->Plus) : Null,
                   hasExtra ? c.Money(extra->Minus) : Null, hasExtra && extra->Category ? TDbValue(extra->Category) : Null,
                   hasExtra && extra->Online, w.Group == 11 && !w.Deleted ? TDbValue(BarStockUnit) : Null});
        // A ware keeps its group position in the departments' lists.
        for (const TLink& link : w.Links)
            for (int department : Departments(c, link.Department, link.Where))
                links.Row({number, department, link.Type, w.Sort});
    }
}

}   // namespace demo
