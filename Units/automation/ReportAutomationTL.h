#pragma once
// ReportAutomationTL: the types of report automation's job tables. Every enumeration is
// stored as its ordinal (ReportAutomation.BasedOnReport, ExportType, MailType, ScheduleType,
// DateType and DateType2), so ordinals are stored data: never renumber, only append. Each
// has an array of display names in the interface language, indexed by ordinal; the
// report-kind sets sort the kinds by program part and by what a job of the kind may do.
// The unit fills the names and the sets at start-up and reloads the names when the
// language changes.
#include "Platform/rtl/Set.h"

#include <QString>

#include <array>
#include <cstddef>

// The report kind a job produces (column BasedOnReport).
enum class TReportAutomationReportType {
    rartDebtor = 0,
    rartDebtorOwnerBalance = 1,
    rartCustomerSegment = 2,
    rartPriceYourRoom = 3,
    rartAccounts = 4,
    rartAllotment = 5,
    rartSMS = 6,
    rartTurnAway = 7,
    rartCleanRooms = 8,
    rartTotalRooms = 9,
    rartArrivalsRooms = 10,
    rartInhouseRooms = 11,
    rartDepartureRooms = 12,
    rartNewChanged = 13,
    rartArrivalsHalls = 14,
    rartInhouseHalls = 15,
    rartDepartureHalls = 16,
    rartDepartureEarlyPayout = 17,
    rartItinerary = 18,
    rartBillSum = 19,
    rartArrWareGrpTime = 20,
    rartArrArrTime = 21,
    rartArrResFirmTime = 22,
    rartArrFirmDay = 23,
    rartCleanRoomStatus = 24,
    rartCleanRoomSimple = 25,
    rartCRSErrorLog = 26,
    rartCRSNoConfirmation = 27,
    rartCleanRoomsX = 28,
    rartRegistrationCard = 29,
    rartRoomService = 30,
    rartOccupancy = 31,
    rartGiftCertificate = 32,
    rartHotelManager = 33,
    rartBudget = 34,
    rartStatusChange = 35,
    rartStatProTurnover = 36,
    rartDeposit = 37,
    rartTodoGroups = 38,
    rartTodoNameList = 39,
    rartTodoShared = 40,
    rartTodoPrivate = 41,
    rartTodoReservation = 42,
    rartTodoCustomer = 43,
    rartTodoSchedule = 44,
    rartTodoMaintenance = 45,
    rartTodoAll = 46,
    rartNationalStatistic = 47,
    rartOccupancyHall = 48,
    rartRevenue = 49,
    rartSoldRooms = 50,
    rartSettlement = 51,
    rartTurnover = 52,
    rartTransactions = 53,
    rartOrderBookCompany = 54,
    rartOrderBookContact = 55,
    rartArrivalsTableSpec = 56,
    rartInhouseTableSpec = 57,
    rartDeleteNote = 58,
    rartWareplan = 59,
    rartStockExport = 60,
    rartGuestReviewPro = 61,
    rartTurnoverPerHour = 62,
    rartTurnoverPerTimeInterval = 63,
    rartMISPerDay = 64,
    rartMIS = 65,
    rartCashBox = 66,
    rartHQPlus = 67,
    rartZORPBookings = 68,
    rartDKStatSubmit = 69,
    rartReportCustomers = 70,
    rartReportMIS = 71,
    rartProductTurnover = 72,
    rartMeetingManager = 73,
    rartOrderBookSale = 74,
    rartKeyFigure = 75,
    rartBookingStatus = 76,
    rartOccPercent = 77,
    rartMaintenanceLog = 78,
    rartReportLeads = 79,
    rartLoyaltyInsight = 80,
    rartTavelo = 81,
    rartWareStat = 82,
    rartMISDeleted = 83,
    rartMISMonth = 84,
    rartLeadTime = 85,
    rartHallArrangementOverview = 86,
    rartArrangementList = 87,
    rartCleaningAssistant = 88,
    rartPaymentAuthorize = 89,
    rartFB = 90,
    rartBillJournal = 91,
    rartWeekPlan = 92,
    rartTavelo2 = 93,
    rartOTAInsight = 94,
    rartArrInhDep = 95,
    rartHallAvail = 96,
    rartArrivalHallBox = 97,
    rartInhouseHallBox = 98,
    rartDepartureHallBox = 99,
    rartArrivalsGroups = 100,
};
inline constexpr std::size_t ReportAutomationReportTypeCount = std::size_t(TReportAutomationReportType::rartArrivalsGroups) + 1;
// The display names by ordinal; translated.
extern std::array<QString, ReportAutomationReportTypeCount> ReportAutomationReportTypeNames;

// How a job delivers its result (column ExportType).
enum class TReportAutomationExportType {
    raetUnknown = 0,
    raetPrint = 1,
    raetMail = 2,
    raetFile = 3,
    raetFTP = 4,
};
inline constexpr std::size_t ReportAutomationExportTypeCount = std::size_t(TReportAutomationExportType::raetFTP) + 1;
// The display names by ordinal; translated.
extern std::array<QString, ReportAutomationExportTypeCount> ReportAutomationExportTypeNames;

// The file format of the result for mail, file and FTP delivery (column MailType).
enum class TReportAutomationMailType {
    ramtUnknown = 0,
    ramtHTML = 1,
    ramtPDF = 2,
    ramtRTF = 3,
    ramtExcel = 4,
    ramtTxt = 5,
    ramtXML = 6,
    ramtXLSData = 7,
};
inline constexpr std::size_t ReportAutomationMailTypeCount = std::size_t(TReportAutomationMailType::ramtXLSData) + 1;
// The display names by ordinal; translated.
extern std::array<QString, ReportAutomationMailTypeCount> ReportAutomationMailTypeNames;

// What starts a job (column ScheduleType): the scheduler outside the program runs the
// pattern and night-audit types, the main window's fire-warning action type 3.
enum class TReportAutomationRecurringType {
    rarptPattern = 0,
    rarptBeforeNightAudit = 1,
    rarptAfterNightAudit = 2,
    rarptFirewarningList = 3,
    rarptSecurity = 4,
};
inline constexpr std::size_t ReportAutomationRecurringTypeCount = std::size_t(TReportAutomationRecurringType::rarptSecurity) + 1;
// The display names by ordinal; translated.
extern std::array<QString, ReportAutomationRecurringTypeCount> ReportAutomationRecurringTypeNames;

// The period of a report relative to the system date of the run (columns DateType and
// DateType2). The ordinals are not in the order of the period lengths: 40 to 45 came
// after 39.
enum class TReportAutomationDateType {
    radtAll = 0,
    radtToday = 1,
    radtYesterDay = 2,
    radtTomorrow = 3,
    radtThisWeek = 4,
    radtLastWeek = 5,
    radtNextWeek = 6,
    radtThisMonth = 7,
    radtLastMonth = 8,
    radtNextMonth = 9,
    radtThisYear = 10,
    radtLastYear = 11,
    radtNextYear = 12,
    radtThisQuater = 13,
    radtLastQuater = 14,
    radtNextQuater = 15,
    radtPre2 = 16,
    radtPre3 = 17,
    radtPre4 = 18,
    radtPre5 = 19,
    radtPre6 = 20,
    radtPre7 = 21,
    radtPre30 = 22,
    radtPre40 = 23,
    radtPre90 = 24,
    radtPre180 = 25,
    radtPre365 = 26,
    radtPre730 = 27,
    radtNext2 = 28,
    radtNext3 = 29,
    radtNext4 = 30,
    radtNext5 = 31,
    radtNext6 = 32,
    radtNext7 = 33,
    radtNext30 = 34,
    radtNext40 = 35,
    radtNext90 = 36,
    radtNext180 = 37,
    radtNext365 = 38,
    radtNext730 = 39,
    radtPre60 = 40,
    radtNext60 = 41,
    radtPre8 = 42,
    radtNext8 = 43,
    radtPre14 = 44,
    radtNext14 = 45,
    radtCustom = 46,
};
inline constexpr std::size_t ReportAutomationDateTypeCount = std::size_t(TReportAutomationDateType::radtCustom) + 1;
// The display names by ordinal; translated.
extern std::array<QString, ReportAutomationDateTypeCount> ReportAutomationDateTypeNames;

// The job kinds of column ReportAutomationType: 0 "Digital Report", 1 "Digital Export".
inline constexpr std::size_t ReportAutomationKindCount = 2;
extern std::array<QString, ReportAutomationKindCount> ReportAutomationKindNames;

using TReportAutomationReportTypeSet = Set<TReportAutomationReportType>;
using TReportAutomationRecurringTypeSet = Set<TReportAutomationRecurringType>;

// The members' ordinals in rising order, in decimal, joined by "," without blanks; empty
// for the empty set: the text of an IN list.
QString ReportTypeSetToCSV(const TReportAutomationReportTypeSet& ASet);
QString RecurringTypeSetToCSV(const TReportAutomationRecurringTypeSet& ASet);

// The report-kind sets, filled at start-up.
// The kinds of the cashier program part.
extern TReportAutomationReportTypeSet CashierReportTypes;
// The kinds of the marketing program part.
extern TReportAutomationReportTypeSet MarketingReportTypes;
// The kinds of the management program part.
extern TReportAutomationReportTypeSet ManagementReportTypes;
// The kinds of the reports program part (66 kinds).
extern TReportAutomationReportTypeSet ReportsModuleReportTypes;
// The data exports ("Digital Export", job kind 1).
extern TReportAutomationReportTypeSet DigitalExportReportTypes;
// The kinds that may deliver ramtXLSData.
extern TReportAutomationReportTypeSet XLSDataReportTypes;
// The kinds that take a second period (DateType2 and its day counts).
extern TReportAutomationReportTypeSet SecondPeriodReportTypes;
// The kinds whose date type is always radtToday.
extern TReportAutomationReportTypeSet TodayOnlyReportTypes;

namespace ReportAutomationTL {
class TUnitController {
public:
    // Loads the display names in the current language, registers their reload and fills
    // the report-kind sets.
    static void Initialization();
    static void Finalization();
};
}   // namespace ReportAutomationTL
