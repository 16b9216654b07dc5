#include "Units/automation/ReportGeneratorWindows.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/automation/JobOutputFile.h"
#include "Units/automation/ReportGeneratorLog.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QSpinBox>

#include <utility>

namespace ReportGeneratorWindows {

namespace {

using K = TReportAutomationReportType;
using S = TSubReportType;
using RAExport = TReportAutomationExportType;

const std::vector<TKindWindow> Table = {
    {K::rartSMS, "TSMSReportFrm", S::artNoReport, "ReportsSMS"},
    {K::rartTurnAway, "TTurnAwayReportForm", S::artNoReport, "ReportsTurnaway"},
    {K::rartCleanRooms, "TRoomStatusReportForm", S::rRoomClean, "ReportsRoomCleaning"},
    {K::rartTotalRooms, "TTotalRoomList", S::artNoReport, "ReportsTotalRoom"},
    {K::rartArrivalsRooms, "TRoomsArrivalSpec1", S::artNoReport, "ReportsRoomsArrival"},
    {K::rartInhouseRooms, "TRoomInhouse", S::artNoReport, "ReportsRoomInhouse"},
    {K::rartDepartureRooms, "TFormRoomsDepartureSpecified", S::artNoReport, "ReportsRoomsDeparture"},
    {K::rartNewChanged, "TNCCForm", S::artNoReport, "ReportsNCCReport"},
    {K::rartArrivalsHalls, "TArrivalConfForm", S::artNoReport, "ReportsArrivalConf"},
    {K::rartInhouseHalls, "TConfInHouseForm", S::artNoReport, "ReportsConfInhouse"},
    {K::rartDepartureHalls, "TConfDepartureForm", S::artNoReport, "ReportsConfDeparture"},
    {K::rartItinerary, "TItinerary", S::artNoReport, "ReportItinerary"},
    {K::rartArrWareGrpTime, "TArrangementReports", S::artWareGrp_Time, "ReportsArrangementWareGrpTime"},
    {K::rartArrArrTime, "TArrangementReports", S::artArr_Time, "ReportsArrangementArrTime"},
    {K::rartArrResFirmTime, "TArrangementReports", S::artRes_Firm_Time, "ReportsArrangementResFirmTime"},
    {K::rartArrFirmDay, "TArrangementReports", S::artFirm_Day, "ReportsArrangementFirmDay"},
    {K::rartCleanRoomStatus, "TRoomStatusReportForm", S::rRoomStatus, "ReportsRoomStatus"},
    {K::rartCleanRoomSimple, "TRoomStatusReportForm", S::rRoomCleanSimple, "ReportsRoomCleanSimple"},
    {K::rartCleanRoomsX, "TRoomStatusReportForm", S::rRoomCleanX, "ReportsRoomCleaningx"},
    {K::rartRegistrationCard, "TRegCardForm", S::artNoReport, "ReportsRegistrationCard"},
    {K::rartRoomService, "TRoomServiceForm", S::artNoReport, "ReportsRoomService"},
    {K::rartOccupancy, "TOccupencyReportForm", S::artNoReport, "ReportsOccupancy"},
    {K::rartHotelManager, "THotelManagerForm", S::artNoReport, "ReportsHotelManager"},
    {K::rartStatusChange, "TStatusChange", S::artNoReport, "ReportsStatusChange"},
    {K::rartStatProTurnover, "TSalesStatProFrm", S::artNoReport, "SalesStat"},
    {K::rartDeposit, "TDepositumForm", S::artNoReport, "ReportsDepositum"},
    {K::rartTodoGroups, "TGroupDepositumForm", S::srtTodoGroup, "ReportsGroupDepositumGroups"},
    {K::rartTodoNameList, "TGroupDepositumForm", S::srtTodoNamelist, "ReportsGroupDepositumNameList"},
    {K::rartTodoShared, "TGroupDepositumForm", S::srtTodoShared, "ReportsGroupDepositumShared"},
    {K::rartTodoPrivate, "TGroupDepositumForm", S::srtTodoPrivate, "ReportsGroupDepositumPrivate"},
    {K::rartTodoReservation, "TGroupDepositumForm", S::srtTodoReservation, "ReportsGroupDepositumReservations"},
    {K::rartTodoCustomer, "TGroupDepositumForm", S::srtTodoCustomer, "ReportsGroupDepositumCustomer"},
    {K::rartTodoSchedule, "TGroupDepositumForm", S::srtTodoSchedule, "ReportsGroupDepositumSchedule"},
    {K::rartTodoMaintenance, "TGroupDepositumForm", S::srtTodoCleaning, "ReportsTodoCleaning"},
    {K::rartTodoAll, "TGroupDepositumForm", S::srtTodoAll, "ReportsGroupDepositumAll"},
    {K::rartNationalStatistic, "TStatestik", S::artNoReport, "ReportsStatistic"},
    {K::rartDKStatSubmit, "TStatestik", S::artNoReport, "ReportsStatistic"},
    {K::rartOccupancyHall, "TOccupancyHallForm", S::artNoReport, "OccupancyHalls"},
    {K::rartArrivalsTableSpec, "TArrivalTableForm", S::artNoReport, "ReportsArrivalTable"},
    {K::rartInhouseTableSpec, "TInhouseTableForm", S::artNoReport, "ReportsInhouseTable"},
    {K::rartDeleteNote, "TDeleteTransactionNoteFormUnit", S::artNoReport, "DeleteTransactionNoteReport"},
    {K::rartWareplan, "TWareOverview", S::artNoReport, "ReportsWareOverview"},
    {K::rartProductTurnover, "TProduct_Turnover", S::artNoReport, "ReportsProductTurnover"},
    {K::rartMeetingManager, "TOfficeManagerReport", S::artNoReport, "OfficeManagerReport"},
    {K::rartKeyFigure, "TfrmWeeklyStat", S::artNoReport, "ReportsKeyFigure"},
    {K::rartBookingStatus, "TBookingStatusForm", S::bsBookingStatus, "ReportsBookingStatus"},
    {K::rartOccPercent, "TBookingStatusForm", S::bsOccupancyPercent, "OccupancyPercent"},
    {K::rartMaintenanceLog, "TMaintenanceLog", S::artNoReport, "ReportsMaintenanceLog"},
    {K::rartReportLeads, "TLeadsReportFrm", S::artNoReport, "ReportLeads"},
    {K::rartMISDeleted, "TMISDeleted", S::artNoReport, "ReportsMISDeletedLog"},
    {K::rartMISMonth, "TMISMonth", S::artNoReport, "ReportsMISMonth"},
    {K::rartLeadTime, "TLeadTimeReport", S::artNoReport, "ReportsLeadTime"},
    {K::rartHallArrangementOverview, "THallArrangementOverviewFrom", S::artNoReport, "HallArrangementOverview"},
    {K::rartCleaningAssistant, "TCleaningAssistant", S::artNoReport, "ReportsCleaningAssistant"},
    {K::rartPaymentAuthorize, "TPaymentAuthorizeRep", S::artNoReport, "ReportsPaymentAuthorizeRep"},
    {K::rartFB, "TFoodPlan", S::artNoReport, "ReportsFoodPlan"},
    {K::rartWeekPlan, "TUgePlan", S::artNoReport, "ReportsWeekPlan"},
    {K::rartArrInhDep, "TArrInhDepfrm", S::artNoReport, "ReportsArrInhDepRep"},
    {K::rartHallAvail, "THallAvailFrm", S::artNoReport, "ReportsHallAvail"},
    {K::rartArrivalHallBox, "THallsArrArrivalForm", S::srtHallArrival, "ReportsHallsArrArrival"},
    {K::rartInhouseHallBox, "THallsArrArrivalForm", S::srtHallInhouse, "ReportsHallsArr"},
    {K::rartDepartureHallBox, "THallsArrArrivalForm", S::srtHallDeparture, "ReportsHallsArrDeparture"},
    {K::rartArrivalsGroups, "TGroupListForm", S::artNoReport, "ReportsGroupList"},
};

TWindowFactory& Factory()
{
    static TWindowFactory factory;
    return factory;
}

using ReportGeneratorLog::Log;

// A control of the window by its name and type; raises when the window has none.
template <typename T>
T& Control(TqxhReportMDIForm_W10& AWindow, const char* AName)
{
    const QString name = QString::fromLatin1(AName);
    T* control = AWindow.findChild<T*>(name);
    if (!control)
        throw Exception(MissingControlText(QString::fromLatin1(AWindow.metaObject()->className()), name));
    return *control;
}

void SetDate(TqxhReportMDIForm_W10& AWindow, const char* AName, TDateTime ADay)
{
    Control<QDateEdit>(AWindow, AName).setDate(QDateFromDateTime(ADay));
}

}   // namespace

const std::vector<TKindWindow>& KindWindows() { return Table; }

const TKindWindow* FindKindWindow(TReportAutomationReportType AKind)
{
    for (const TKindWindow& row : Table)
        if (row.Kind == AKind)
            return &row;
    return nullptr;
}

bool IsTextOutputKind(TReportAutomationReportType AKind)
{
    return AKind == K::rartArrivalsRooms || AKind == K::rartInhouseRooms || AKind == K::rartDepartureRooms ||
           AKind == K::rartNationalStatistic;
}

bool IsTodoKind(TReportAutomationReportType AKind) { return AKind >= K::rartTodoGroups && AKind <= K::rartTodoAll; }

void SetWindowFactory(TWindowFactory AFactory) { Factory() = std::move(AFactory); }

const TWindowFactory& WindowFactory() { return Factory(); }

QString NotAvailableText(TReportAutomationReportType AKind)
{
    const std::size_t index = std::size_t(AKind);
    const QString name = index < ReportAutomationReportTypeNames.size() && !ReportAutomationReportTypeNames[index].isEmpty()
                             ? ReportAutomationReportTypeNames[index]
                             : QString::number(int(AKind));
    return QStringLiteral("%1: this report is not available yet").arg(name);
}

QString MissingControlText(const QString& AClassName, const QString& AControlName)
{
    return QStringLiteral("The report window %1 has no control %2").arg(AClassName, AControlName);
}

std::unique_ptr<TqxhReportMDIForm_W10> CreateReportWindow(TReportGenerator& AGenerator)
{
    std::unique_ptr<TqxhReportMDIForm_W10> window;
    if (const TKindWindow* row = FindKindWindow(AGenerator.BasedOnReport())) {
        const QString className = QString::fromLatin1(row->WindowClass);
        const TWindowFactory& factory = WindowFactory();
        if (factory.IsRegistered && factory.Create && factory.IsRegistered(className))
            window.reset(factory.Create(className, QString::fromLatin1(row->SettingsKey), row->SubKind));
        if (!window)
            AGenerator.SetErrMsg(NotAvailableText(row->Kind));
    }
    Log(QStringLiteral("DoGenerateReport: Report form assigned"));
    return window;
}

void LoadWindowDefaults(TqxhReportMDIForm_W10& AWindow)
{
    AWindow.LoadDefaultSetting();
    Log(QStringLiteral("DoGenerateReport: LoadDefaultSetting"));
}

QString TextOutputFileName(const TReportGenerator& AGenerator)
{
    QStringList placeholders;
    return JobOutputFile::FileName(AGenerator, QLatin1Char('.') + AGenerator.FileExt(), placeholders);
}

void AssignJobToReportWindow(TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow)
{
    AGenerator.SetRealFileName(QString());
    if (AGenerator.MailType() == TReportAutomationMailType::ramtTxt && IsTextOutputKind(AGenerator.BasedOnReport())) {
        AWindow.SetReportOutputType(TReportOutputType::rotFile);
        AGenerator.SetRealFileName(TextOutputFileName(AGenerator));
        Log(QStringLiteral("DoGenerateReport: Setting RealFileName: ") + AGenerator.RealFileName());
    }
    AWindow.ChangeFormStyle(TFormStyle::fsNormal);
    HandOverPeriodAndHotels(AGenerator, AWindow);
    AWindow.SetTxtFileName(AGenerator.RealFileName());
}

void HandOverPeriodAndHotels(const TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow)
{
    AWindow.SetFromDate(AGenerator.FromDate());
    AWindow.SetToDate(AGenerator.ToDate());
    AWindow.SetHotelNumberCSV(AGenerator.HotelNumberCSV());
}

bool PrepareReportWindow(TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow)
{
    const TReportAutomationReportType kind = AGenerator.BasedOnReport();
    switch (kind) {
        case K::rartRegistrationCard:
            if (AGenerator.ReferenceNumber() > 0)
                Control<QLineEdit>(AWindow, "ReferenceNumber_Mask").setText(QString::number(AGenerator.ReferenceNumber()));
            if (AGenerator.GuestNumber() >= 0)
                Control<QLineEdit>(AWindow, "maskedGuest").setText(QString::number(AGenerator.GuestNumber()));
            Control<QAbstractButton>(AWindow, "cbInHouse").setChecked(true);
            return false;
        case K::rartHotelManager: {
            const TDateTime dayBefore(AGenerator.FromDate().Value() - 1);
            AWindow.SetFromDate(dayBefore);
            AWindow.SetToDate(dayBefore);
            return false;
        }
        case K::rartDKStatSubmit: {
            const auto& outcome = WindowFactory().SubmissionOutcome;
            if (!outcome)
                throw Exception(NotAvailableText(kind));
            Control<QAbstractButton>(AWindow, "btnSubmitToDKStat").click();
            int exitCode = ReportGeneratorExitCodeNone;
            QString errorText;
            outcome(AWindow, exitCode, errorText);
            AGenerator.SetExitCode(exitCode);
            AGenerator.SetErrorText(errorText);
            return true;
        }
        case K::rartStatProTurnover: {
            int year = 0, month = 0, day = 0;
            DecodeDate(AGenerator.FromDate(), year, month, day);
            Control<QSpinBox>(AWindow, "spedYear").setValue(year - 1);
            return false;
        }
        case K::rartNationalStatistic: {
            if (AGenerator.ExportType() != RAExport::raetMail)
                return false;
            const auto& mail = WindowFactory().MailStatistics;
            if (!mail)
                throw Exception(NotAvailableText(kind));
            // The sending's failure is the run's: a job must not report a mail that did not go.
            const QString error = mail(AWindow);
            if (!error.isEmpty())
                AGenerator.SetErrMsg(error);
            return true;
        }
        default: break;
    }
    if (SecondPeriodReportTypes.Contains(kind)) {
        AGenerator.CalculateSecondPeriod();
        if (kind == K::rartArrFirmDay || kind == K::rartWeekPlan) {
            SetDate(AWindow, "dtpCreateModDateFrom", AGenerator.FromDate2());
            SetDate(AWindow, "dtpCreateModDateTo", AGenerator.ToDate2());
        } else if (kind == K::rartMISMonth) {
            SetDate(AWindow, "dtpBaseDate", AGenerator.FromDate2());
        }
    }
    return false;
}

bool RunWindowSteps(TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow)
{
    LoadWindowDefaults(AWindow);
    AssignJobToReportWindow(AGenerator, AWindow);
    LoadWindowDefaults(AWindow);
    // The stored criteria just read may hold a period of their own, and windows preset some
    // criteria from the period they are given (the statuses of a past or coming period): the
    // job's period and hotels come last, as a user sets them after loading his criteria.
    HandOverPeriodAndHotels(AGenerator, AWindow);
    const TReportAutomationReportType kind = AGenerator.BasedOnReport();
    if (IsTodoKind(kind)) {
        const TKindWindow* row = FindKindWindow(kind);
        if (!row || !AWindow.setProperty("ReportType", int(row->SubKind)))
            throw Exception(MissingControlText(QString::fromLatin1(AWindow.metaObject()->className()),
                                               QStringLiteral("ReportType")));
    }
    Log(QStringLiteral("DoGenerateReport: ReportChihld settings assigned"));
    return PrepareReportWindow(AGenerator, AWindow);
}

void TUnitController::Initialization()
{
    TReportGenerator::TSteps steps = TReportGenerator::Steps();
    steps.CreateReportWindow = &CreateReportWindow;
    steps.PrepareReportWindow = &RunWindowSteps;
    TReportGenerator::SetSteps(std::move(steps));
}

void TUnitController::Finalization()
{
    TReportGenerator::TSteps steps = TReportGenerator::Steps();
    steps.CreateReportWindow = nullptr;
    steps.PrepareReportWindow = nullptr;
    TReportGenerator::SetSteps(std::move(steps));
}

}   // namespace ReportGeneratorWindows
