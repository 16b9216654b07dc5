#include "Units/login/PersonelAccessTL.h"

#include <array>

namespace {

const QStringList MarketingFunctions = {
    QStringLiteral("Guest :"), QStringLiteral("Contact :"), QStringLiteral("Company :"),
    QStringLiteral("Comp. Co. :"), QStringLiteral("Agency :"), QStringLiteral("Agency Co. :"),
    QStringLiteral("Agent :"), QStringLiteral("Sales ch. :"), QStringLiteral("Update OrderBook"),
    QStringLiteral("Follow-Up"), QStringLiteral("M.I.S."), QStringLiteral("Update M.I.S"), QStringLiteral("Import"),
    QStringLiteral("Export"), QStringLiteral("Customer Report"), QStringLiteral("Top 20 Report"),
    QStringLiteral("Contacts Report"), QStringLiteral("Meeting Report"), QStringLiteral("Customer Segment"),
    QStringLiteral("Follow-Up Report"), QStringLiteral("All Customer Types"), QStringLiteral("Customer List"),
    QStringLiteral("Customer labels"), QStringLiteral("Word"), QStringLiteral("E Mail"), QStringLiteral("Refresh"),
    QStringLiteral("Preview"), QStringLiteral("Print"), QStringLiteral("File Export"),
    QStringLiteral("New customer :"), QStringLiteral("Bonus system administrator"), QStringLiteral("Category Setup"),
    QStringLiteral("Delete course certificate"), QStringLiteral("Digital reports"), QStringLiteral("MIS Report"),
    QStringLiteral("Price Your Room Report"), QStringLiteral("Signatures"), QStringLiteral("No Credit On Customer"),
};

const QStringList ReceptionFunctions = {
    QStringLiteral("New"), QStringLiteral("Change"), QStringLiteral("Cxl/Reb"), QStringLiteral("Todo"),
    QStringLiteral("Namelist"), QStringLiteral("Copy"), QStringLiteral("Welcome"), QStringLiteral("Check-In"),
    QStringLiteral("Wake-Up"), QStringLiteral("Housekeeping"), QStringLiteral("InUse"), QStringLiteral("Letter"),
    QStringLiteral("Yield"), QStringLiteral("Goodbye"), QStringLiteral("Check-Out"),
    QStringLiteral("RoomTypes Report"), QStringLiteral("RoomNo Report"), QStringLiteral("RoomStatus Report"),
    QStringLiteral("Arrivals Report"), QStringLiteral("In-House Report"), QStringLiteral("Departures Report"),
    QStringLiteral("Groups Report"), QStringLiteral("Hall Days Report"), QStringLiteral("Hall Time Report"),
    QStringLiteral("Ware Report"), QStringLiteral("Rates Report"), QStringLiteral("Occupancy Report"),
    QStringLiteral("Leads Report"), QStringLiteral("afExtraHallPlan1"), QStringLiteral("afExtraHallPlan2"),
    QStringLiteral("afExtraHallPlan3"), QStringLiteral("afExtraHallPlan4"), QStringLiteral("afExtraHallPlan4"),
    QStringLiteral("Quick SMS"), QStringLiteral("All SMS"), QStringLiteral("SMS template"), QStringLiteral("Dummy"),
    QStringLiteral("Allow Climbing Schedule overbooking"), QStringLiteral("No Credit On Reservation"),
    QStringLiteral("Allow Hall booking in the past"), QStringLiteral("Show rooms in all hotels"),
    QStringLiteral("Change Course max pax"), QStringLiteral("Project Code"), QStringLiteral("Campaign Code"),
    QStringLiteral("Room type plan open/close OTA Channels"), QStringLiteral("Allow ware overbooking"),
};

const QStringList CashierFunctions = {
    QStringLiteral("Sales"), QStringLiteral("Invoices"), QStringLiteral("Invoice"), QStringLiteral("Rooms"),
    QStringLiteral("Reservation"), QStringLiteral("Tables"), QStringLiteral("Table"), QStringLiteral("Exchange"),
    QStringLiteral("Settlement Report"), QStringLiteral("Turnover Report"), QStringLiteral("Bill Nr Report"),
    QStringLiteral("Transactions Report"), QStringLiteral("Inhouse debtor Report"), QStringLiteral("Stock Report"),
    QStringLiteral("Bank/Giro"), QStringLiteral("Reprint"), QStringLiteral("Bill Copy"), QStringLiteral("Prebill"),
    QStringLiteral("Statement"), QStringLiteral("Bill"), QStringLiteral("Checkout"), QStringLiteral("Kitchen"),
    QStringLiteral("Batch/PreCharge"), QStringLiteral("Auto Deposit"), QStringLiteral("Not charged"),
    QStringLiteral("Open Tray"), QStringLiteral("Gift Certificate"), QStringLiteral("Cancel"),
    QStringLiteral("Delete"), QStringLiteral("Gift Certificate Report"), QStringLiteral("Cash Box Report"),
    QStringLiteral("Checkout Batch"), QStringLiteral("Checkout Owner Batch"), QStringLiteral("Discount"),
    QStringLiteral("Digital reports"), QStringLiteral("Account Receivable"), QStringLiteral("Dummy"),
    QStringLiteral("No Credit On Folio"), QStringLiteral("Project Code"), QStringLiteral("Ledger&Voucher payment"),
};

const QStringList HotelSetupFunctions = {
    QStringLiteral("Basic"), QStringLiteral("Cancel"), QStringLiteral("Departments"), QStringLiteral("Cust. types"),
    QStringLiteral("Sort types"), QStringLiteral("Printer Setup"), QStringLiteral("Splitbills"),
    QStringLiteral("Vat"), QStringLiteral("Products"), QStringLiteral("ZipCodes"), QStringLiteral("Notes"),
    QStringLiteral("Rooms"), QStringLiteral("Halls"), QStringLiteral("Online"), QStringLiteral("Basic Report"),
    QStringLiteral("Cancel Report"), QStringLiteral("Daily Profiles Report"), QStringLiteral("Department Report"),
    QStringLiteral("Segments Report"), QStringLiteral("P.O.S Report"), QStringLiteral("Guest Types Report"),
    QStringLiteral("Purpose Report"), QStringLiteral("SplitBills Report"), QStringLiteral("VAT Report"),
    QStringLiteral("Rooms Report"), QStringLiteral("Halls Report"), QStringLiteral("Letter Templates"),
    QStringLiteral("Digital reports"), QStringLiteral("Dummy"), QStringLiteral("Zt Tier Level Setup"),
    QStringLiteral("GDPR Setup"), QStringLiteral("System SMS Setup"), QStringLiteral("Alt. allocation"),
    QStringLiteral("Summerhouse portal"),
};

const QStringList ManagementFunctions = {
    QStringLiteral("Accounts"), QStringLiteral("AccountGroups"), QStringLiteral("WareGroups"),
    QStringLiteral("Packets"), QStringLiteral("Products"), QStringLiteral("Allotment"), QStringLiteral("Internet"),
    QStringLiteral("Budget"), QStringLiteral("Yieldfilter"), QStringLiteral("Staff"), QStringLiteral("Translations"),
    QStringLiteral("Currency"), QStringLiteral("Accounts Report"), QStringLiteral("WareGroups Report"),
    QStringLiteral("Packet Report"), QStringLiteral("Product Report"), QStringLiteral("Allotment Report"),
    QStringLiteral("Internet Report"), QStringLiteral("Budget Report"), QStringLiteral("Rev/Par Report"),
    QStringLiteral("Staff Report"), QStringLiteral("Order intake Report"), QStringLiteral("Currencies Report"),
    QStringLiteral("Accounts Setup Report"), QStringLiteral("Digital reports"), QStringLiteral("Schedule"),
    QStringLiteral("Dummy"), QStringLiteral("Rate Level"), QStringLiteral("Overbooking"),
    QStringLiteral("Overbooking Reset"), QStringLiteral("Categories"), QStringLiteral("SMS Report"),
    QStringLiteral("Rate Intelligence"), QStringLiteral("Update Year/Day"), QStringLiteral("Base Price"),
};

const QStringList ReportsFunctions = {
    QStringLiteral("Arrivals"), QStringLiteral("In-House"), QStringLiteral("Departures"),
    QStringLiteral("Arrangement"), QStringLiteral("Namelists"), QStringLiteral("House Keeping"),
    QStringLiteral("Todo"), QStringLiteral("Provision"), QStringLiteral("Financials"), QStringLiteral("Control"),
    QStringLiteral("Statistics"), QStringLiteral("Night Rep"), QStringLiteral("Letters"),
    QStringLiteral("Raderivize Vor"), QStringLiteral("Digital reports"), QStringLiteral("Fire warning"),
    QStringLiteral("Norvanto"), QStringLiteral("Dummy"), QStringLiteral("Worklist"),
};

const QStringList SelectorFunctions = {
    QStringLiteral("Execute Booking"), QStringLiteral("Execute Cashier"), QStringLiteral("Execute Marketing"),
    QStringLiteral("Execute Management"), QStringLiteral("Execute Hotel Setup"), QStringLiteral("Execute Reports"),
    QStringLiteral("Execute NightAudit"), QStringLiteral("Execute New Version"), QStringLiteral("Dummy"),
};

const std::array<const char*, 9> ModuleNames = {"Reception",  "Cashier",    "Marketing", "Management", "HotelSetup",
                                                "Reports",    "NightAudit", "WEBUpdate", "Dummy"};

}   // namespace

const QStringList& AreaFunctionNames(TProgramPart AArea)
{
    static const QStringList none;
    switch (AArea) {
    case TProgramPart::ppMarketing: return MarketingFunctions;
    case TProgramPart::ppReception: return ReceptionFunctions;
    case TProgramPart::ppCashier: return CashierFunctions;
    case TProgramPart::ppHotelSetup: return HotelSetupFunctions;
    case TProgramPart::ppManagement: return ManagementFunctions;
    case TProgramPart::ppReports: return ReportsFunctions;
    case TProgramPart::ppSelector: return SelectorFunctions;
    default: return none;
    }
}

QString SelectorAreaModuleName(TSelectorAreaFunctions AArea)
{
    return QLatin1String(ModuleNames.at(size_t(AArea)));
}
