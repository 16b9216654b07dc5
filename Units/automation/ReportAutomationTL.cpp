#include "Units/automation/ReportAutomationTL.h"

#include "Units/foundation/TranslationTL.h"

namespace {

bool Initialized = false;

const TResString ReportAutomationReportTypeNamesRes[ReportAutomationReportTypeCount] = {
    {"ReportAutomationReportTypeNames.0", "Debtor"},
    {"ReportAutomationReportTypeNames.1", "Owner balance"},
    {"ReportAutomationReportTypeNames.2", "Customer segment"},
    {"ReportAutomationReportTypeNames.3", "Price your room"},
    {"ReportAutomationReportTypeNames.4", "Accounts"},
    {"ReportAutomationReportTypeNames.5", "Allotment"},
    {"ReportAutomationReportTypeNames.6", "SMS"},
    {"ReportAutomationReportTypeNames.7", "Turnaway"},
    {"ReportAutomationReportTypeNames.8", "Housekeeping - Rooms detail"},
    {"ReportAutomationReportTypeNames.9", "Total rooms"},
    {"ReportAutomationReportTypeNames.10", "Arrival rooms spec"},
    {"ReportAutomationReportTypeNames.11", "Inhouse rooms spec"},
    {"ReportAutomationReportTypeNames.12", "Departure rooms spec"},
    {"ReportAutomationReportTypeNames.13", "New / Changed / Cancelled"},
    {"ReportAutomationReportTypeNames.14", "Arrival halls spec"},
    {"ReportAutomationReportTypeNames.15", "Inhouse halls spec"},
    {"ReportAutomationReportTypeNames.16", "Departure halls spec"},
    {"ReportAutomationReportTypeNames.17", "Departure Early Payout"},
    {"ReportAutomationReportTypeNames.18", "Itinerary"},
    {"ReportAutomationReportTypeNames.19", "Bill sum"},
    {"ReportAutomationReportTypeNames.20", "Arr. Waregrp/Time"},
    {"ReportAutomationReportTypeNames.21", "Arr. Arr/time"},
    {"ReportAutomationReportTypeNames.22", "Arr. Res/firm/time"},
    {"ReportAutomationReportTypeNames.23", "Arr. Firm/day"},
    {"ReportAutomationReportTypeNames.24", "Housekeeping - Status-Room"},
    {"ReportAutomationReportTypeNames.25", "Housekeeping - Simple"},
    {"ReportAutomationReportTypeNames.26", "CRS Error log"},
    {"ReportAutomationReportTypeNames.27", "CRS No confirmation"},
    {"ReportAutomationReportTypeNames.28", "Housekeeping - Rooms"},
    {"ReportAutomationReportTypeNames.29", "Reg. Card"},
    {"ReportAutomationReportTypeNames.30", "Room Service"},
    {"ReportAutomationReportTypeNames.31", "Occupancy"},
    {"ReportAutomationReportTypeNames.32", "Gift Certificate"},
    {"ReportAutomationReportTypeNames.33", "Hotel Manager"},
    {"ReportAutomationReportTypeNames.34", "Budget"},
    {"ReportAutomationReportTypeNames.35", "Status Change"},
    {"ReportAutomationReportTypeNames.36", "Stat Pro - Turnover"},
    {"ReportAutomationReportTypeNames.37", "Deposit"},
    {"ReportAutomationReportTypeNames.38", "Todo - Groups"},
    {"ReportAutomationReportTypeNames.39", "Todo - Namelist"},
    {"ReportAutomationReportTypeNames.40", "Todo - Shared"},
    {"ReportAutomationReportTypeNames.41", "Todo - Private"},
    {"ReportAutomationReportTypeNames.42", "Todo - Reservation"},
    {"ReportAutomationReportTypeNames.43", "Todo - Customer"},
    {"ReportAutomationReportTypeNames.44", "Todo - Schedule"},
    {"ReportAutomationReportTypeNames.45", "Todo - Maintenance"},
    {"ReportAutomationReportTypeNames.46", "Todo - All"},
    {"ReportAutomationReportTypeNames.47", "Statistic - Stat"},
    {"ReportAutomationReportTypeNames.48", "Occupancy - Hall"},
    {"ReportAutomationReportTypeNames.49", "Revenue"},
    {"ReportAutomationReportTypeNames.50", "Sold rooms"},
    {"ReportAutomationReportTypeNames.51", "Settlement"},
    {"ReportAutomationReportTypeNames.52", "Turnover"},
    {"ReportAutomationReportTypeNames.53", "Transactions"},
    {"ReportAutomationReportTypeNames.54", "Orderbook Company"},
    {"ReportAutomationReportTypeNames.55", "Orderbook Contact"},
    {"ReportAutomationReportTypeNames.56", "Arrival - Table spec"},
    {"ReportAutomationReportTypeNames.57", "Inhouse - Table spec"},
    {"ReportAutomationReportTypeNames.58", "Delete note"},
    {"ReportAutomationReportTypeNames.59", "Arr. Wareplan"},
    {"ReportAutomationReportTypeNames.60", "Stock Export"},
    {"ReportAutomationReportTypeNames.61", "Guest Review Pro"},
    {"ReportAutomationReportTypeNames.62", "Turnover per hour"},
    {"ReportAutomationReportTypeNames.63", "Turnover per Time Interval"},
    {"ReportAutomationReportTypeNames.64", "MIS per day"},
    {"ReportAutomationReportTypeNames.65", "MIS"},
    {"ReportAutomationReportTypeNames.66", "X/Z"},
    {"ReportAutomationReportTypeNames.67", "HQ Plus"},
    {"ReportAutomationReportTypeNames.68", "ZORP Bookings"},
    {"ReportAutomationReportTypeNames.69", "DK Stat. auto"},
    {"ReportAutomationReportTypeNames.70", "Customer data"},
    {"ReportAutomationReportTypeNames.71", "MIS Reports"},
    {"ReportAutomationReportTypeNames.72", "Product turnover"},
    {"ReportAutomationReportTypeNames.73", "Meeting manager"},
    {"ReportAutomationReportTypeNames.74", "Orderbook Sale"},
    {"ReportAutomationReportTypeNames.75", "Key figure"},
    {"ReportAutomationReportTypeNames.76", "Booking status"},
    {"ReportAutomationReportTypeNames.77", "Occupancy percent"},
    {"ReportAutomationReportTypeNames.78", "Maintenace log"},
    {"ReportAutomationReportTypeNames.79", "Leads"},
    {"ReportAutomationReportTypeNames.80", "Loyalty Insight"},
    {"ReportAutomationReportTypeNames.81", "Tavelo"},
    {"ReportAutomationReportTypeNames.82", "Ware stat"},
    {"ReportAutomationReportTypeNames.83", "CXL Value"},
    {"ReportAutomationReportTypeNames.84", "MIS Month"},
    {"ReportAutomationReportTypeNames.85", "Lead Time"},
    {"ReportAutomationReportTypeNames.86", "Hall/Arrangement overview"},
    {"ReportAutomationReportTypeNames.87", "Arrangement list"},
    {"ReportAutomationReportTypeNames.88", "Cleaning Assistant"},
    {"ReportAutomationReportTypeNames.89", "PaymentAuthorize"},
    {"ReportAutomationReportTypeNames.90", "F&B Plan"},
    {"ReportAutomationReportTypeNames.91", "Bill Journal"},
    {"ReportAutomationReportTypeNames.92", "Week plan"},
    {"ReportAutomationReportTypeNames.93", "Tavelo ver. 2"},
    {"ReportAutomationReportTypeNames.94", "OTA Insight"},
    {"ReportAutomationReportTypeNames.95", "ArrInhDep"},
    {"ReportAutomationReportTypeNames.96", "Hall availability"},
    {"ReportAutomationReportTypeNames.97", "Arrival Hall"},
    {"ReportAutomationReportTypeNames.98", "Inhouse Hall"},
    {"ReportAutomationReportTypeNames.99", "Dep. hall"},
    {"ReportAutomationReportTypeNames.100", "Arrival - Group"},
};

const TResString ReportAutomationExportTypeNamesRes[ReportAutomationExportTypeCount] = {
    {"ReportAutomationExportTypeNames.0", "Unknown"},
    {"ReportAutomationExportTypeNames.1", "Print"},
    {"ReportAutomationExportTypeNames.2", "Mail"},
    {"ReportAutomationExportTypeNames.3", "File"},
    {"ReportAutomationExportTypeNames.4", "FTP"},
};

const TResString ReportAutomationMailTypeNamesRes[ReportAutomationMailTypeCount] = {
    {"ReportAutomationMailTypeNames.0", "Unknown"},
    {"ReportAutomationMailTypeNames.1", "HTML"},
    {"ReportAutomationMailTypeNames.2", "PDF"},
    {"ReportAutomationMailTypeNames.3", "RFT"},
    {"ReportAutomationMailTypeNames.4", "Excel"},
    {"ReportAutomationMailTypeNames.5", "Text"},
    {"ReportAutomationMailTypeNames.6", "XML"},
    {"ReportAutomationMailTypeNames.7", "Xlsx Data File"},
};

const TResString ReportAutomationRecurringTypeNamesRes[ReportAutomationRecurringTypeCount] = {
    {"ReportAutomationRecurringTypeNames.0", "Pattern"},
    {"ReportAutomationRecurringTypeNames.1", "Before NightAudit"},
    {"ReportAutomationRecurringTypeNames.2", "After NightAudit"},
    {"ReportAutomationRecurringTypeNames.3", "Fire warning"},
    {"ReportAutomationRecurringTypeNames.4", "Security"},
};

const TResString ReportAutomationDateTypeNamesRes[ReportAutomationDateTypeCount] = {
    {"ReportAutomationDateTypeNames.0", "All"},
    {"ReportAutomationDateTypeNames.1", "Today"},
    {"ReportAutomationDateTypeNames.2", "Yesterday"},
    {"ReportAutomationDateTypeNames.3", "Tomorrow"},
    {"ReportAutomationDateTypeNames.4", "This Week"},
    {"ReportAutomationDateTypeNames.5", "Last Week"},
    {"ReportAutomationDateTypeNames.6", "Next Week"},
    {"ReportAutomationDateTypeNames.7", "This month"},
    {"ReportAutomationDateTypeNames.8", "Last month"},
    {"ReportAutomationDateTypeNames.9", "Next month"},
    {"ReportAutomationDateTypeNames.10", "This year"},
    {"ReportAutomationDateTypeNames.11", "Last year"},
    {"ReportAutomationDateTypeNames.12", "Next year"},
    {"ReportAutomationDateTypeNames.13", "This quater"},
    {"ReportAutomationDateTypeNames.14", "Last quater"},
    {"ReportAutomationDateTypeNames.15", "Next quater"},
    {"ReportAutomationDateTypeNames.16", "Previous 2 days"},
    {"ReportAutomationDateTypeNames.17", "Previous 3 days"},
    {"ReportAutomationDateTypeNames.18", "Previous 4 days"},
    {"ReportAutomationDateTypeNames.19", "Previous 5 days"},
    {"ReportAutomationDateTypeNames.20", "Previous 6 days"},
    {"ReportAutomationDateTypeNames.21", "Previous 7 days"},
    {"ReportAutomationDateTypeNames.22", "Previous 30 days"},
    {"ReportAutomationDateTypeNames.23", "Previous 40 days"},
    {"ReportAutomationDateTypeNames.24", "Previous 90 days"},
    {"ReportAutomationDateTypeNames.25", "Previous 180 days"},
    {"ReportAutomationDateTypeNames.26", "Previous 365 days"},
    {"ReportAutomationDateTypeNames.27", "Previous 730 days"},
    {"ReportAutomationDateTypeNames.28", "Next 2 days"},
    {"ReportAutomationDateTypeNames.29", "Next 3 days"},
    {"ReportAutomationDateTypeNames.30", "Next 4 days"},
    {"ReportAutomationDateTypeNames.31", "Next 5 days"},
    {"ReportAutomationDateTypeNames.32", "Next 6 days"},
    {"ReportAutomationDateTypeNames.33", "Next 7 days"},
    {"ReportAutomationDateTypeNames.34", "Next 30 days"},
    {"ReportAutomationDateTypeNames.35", "Next 40 days"},
    {"ReportAutomationDateTypeNames.36", "Next 90 days"},
    {"ReportAutomationDateTypeNames.37", "Next 180 days"},
    {"ReportAutomationDateTypeNames.38", "Next 365 days"},
    {"ReportAutomationDateTypeNames.39", "Next 730 days"},
    {"ReportAutomationDateTypeNames.40", "Previous 60 days"},
    {"ReportAutomationDateTypeNames.41", "Next 60 days"},
    {"ReportAutomationDateTypeNames.42", "Previous 8 days"},
    {"ReportAutomationDateTypeNames.43", "Next 8 days"},
    {"ReportAutomationDateTypeNames.44", "Previous 14 days"},
    {"ReportAutomationDateTypeNames.45", "Next 14 days"},
    {"ReportAutomationDateTypeNames.46", "Custom"},
};

const TResString ReportAutomationKindNamesRes[ReportAutomationKindCount] = {
    {"ReportAutomationKindNames.0", "Digital Report"},
    {"ReportAutomationKindNames.1", "Digital Export"},
};

void LoadNames()
{
    LoadResStrings(ReportAutomationReportTypeNames, ReportAutomationReportTypeNamesRes);
    LoadResStrings(ReportAutomationExportTypeNames, ReportAutomationExportTypeNamesRes);
    LoadResStrings(ReportAutomationMailTypeNames, ReportAutomationMailTypeNamesRes);
    LoadResStrings(ReportAutomationRecurringTypeNames, ReportAutomationRecurringTypeNamesRes);
    LoadResStrings(ReportAutomationDateTypeNames, ReportAutomationDateTypeNamesRes);
    LoadResStrings(ReportAutomationKindNames, ReportAutomationKindNamesRes);
}

class TReportAutomationRAH : public TRessourceArrayHandler {
public:
    void Reload() override { LoadNames(); }
};

template <typename E>
QString SetToCSV(const Set<E>& ASet)
{
    QString result;
    for (E member : ASet) {
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += QString::number(int(member));
    }
    return result;
}

using R = TReportAutomationReportType;

// The reports program part: ordinals 6 to 16, 18 to 31, 33, 35 to 48, 56 to 59, 69, 72, 73,
// 75 to 79, 83 to 86, 88 to 90, 92 and 95 to 100.
TReportAutomationReportTypeSet ReportsModuleKinds()
{
    TReportAutomationReportTypeSet s;
    s += TReportAutomationReportTypeSet::Range(R::rartSMS, R::rartDepartureHalls);
    s += TReportAutomationReportTypeSet::Range(R::rartItinerary, R::rartOccupancy);
    s += R::rartHotelManager;
    s += TReportAutomationReportTypeSet::Range(R::rartStatusChange, R::rartOccupancyHall);
    s += TReportAutomationReportTypeSet::Range(R::rartArrivalsTableSpec, R::rartWareplan);
    s += R::rartDKStatSubmit;
    s += R::rartProductTurnover;
    s += R::rartMeetingManager;
    s += TReportAutomationReportTypeSet::Range(R::rartKeyFigure, R::rartReportLeads);
    s += TReportAutomationReportTypeSet::Range(R::rartMISDeleted, R::rartHallArrangementOverview);
    s += TReportAutomationReportTypeSet::Range(R::rartCleaningAssistant, R::rartFB);
    s += R::rartWeekPlan;
    s += TReportAutomationReportTypeSet::Range(R::rartArrInhDep, R::rartArrivalsGroups);
    return s;
}

void FillSets()
{
    CashierReportTypes = {R::rartDebtor,      R::rartDebtorOwnerBalance,      R::rartGiftCertificate, R::rartSettlement,
                          R::rartTurnover,    R::rartTransactions,            R::rartTurnoverPerHour, R::rartTurnoverPerTimeInterval,
                          R::rartCashBox,     R::rartBillJournal};
    MarketingReportTypes = {R::rartCustomerSegment, R::rartPriceYourRoom, R::rartMIS, R::rartReportCustomers, R::rartReportMIS};
    ManagementReportTypes = {R::rartAccounts, R::rartAllotment, R::rartBudget};
    ReportsModuleReportTypes = ReportsModuleKinds();
    DigitalExportReportTypes = {R::rartRevenue,   R::rartSoldRooms,     R::rartOrderBookCompany, R::rartOrderBookContact,
                                R::rartStockExport, R::rartGuestReviewPro, R::rartMISPerDay,     R::rartHQPlus,
                                R::rartZORPBookings, R::rartOrderBookSale, R::rartLoyaltyInsight, R::rartTavelo,
                                R::rartWareStat,  R::rartArrangementList, R::rartTavelo2,        R::rartOTAInsight};
    XLSDataReportTypes = {R::rartAccounts, R::rartKeyFigure, R::rartMISMonth, R::rartLeadTime, R::rartCleaningAssistant,
                          R::rartPaymentAuthorize};
    SecondPeriodReportTypes = {R::rartArrFirmDay, R::rartMISMonth, R::rartWeekPlan};
    TodayOnlyReportTypes = {R::rartDebtor, R::rartDebtorOwnerBalance};
}

}   // namespace

std::array<QString, ReportAutomationReportTypeCount> ReportAutomationReportTypeNames;
std::array<QString, ReportAutomationExportTypeCount> ReportAutomationExportTypeNames;
std::array<QString, ReportAutomationMailTypeCount> ReportAutomationMailTypeNames;
std::array<QString, ReportAutomationRecurringTypeCount> ReportAutomationRecurringTypeNames;
std::array<QString, ReportAutomationDateTypeCount> ReportAutomationDateTypeNames;
std::array<QString, ReportAutomationKindCount> ReportAutomationKindNames;

TReportAutomationReportTypeSet CashierReportTypes;
TReportAutomationReportTypeSet MarketingReportTypes;
TReportAutomationReportTypeSet ManagementReportTypes;
TReportAutomationReportTypeSet ReportsModuleReportTypes;
TReportAutomationReportTypeSet DigitalExportReportTypes;
TReportAutomationReportTypeSet XLSDataReportTypes;
TReportAutomationReportTypeSet SecondPeriodReportTypes;
TReportAutomationReportTypeSet TodayOnlyReportTypes;

QString ReportTypeSetToCSV(const TReportAutomationReportTypeSet& ASet) { return SetToCSV(ASet); }

QString RecurringTypeSetToCSV(const TReportAutomationRecurringTypeSet& ASet) { return SetToCSV(ASet); }

namespace ReportAutomationTL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadNames();
    TRessourceHandlerList::Shared().AddObject(new TReportAutomationRAH);
    FillSets();
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
}

}   // namespace ReportAutomationTL
