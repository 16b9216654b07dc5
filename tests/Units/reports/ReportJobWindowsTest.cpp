// The report windows of report-automation jobs: the kind table against the windows it makes,
// the kinds without window, a class the registry lacks, whole runs through a window to the
// output step, the kind-specific preparation, and the text output of the text-output kinds.
#include "tests/Units/reports/GuestDataFileTestSupport.h"
#include "tests/Units/reports/ReportJobTestSupport.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/FileCL.h"
#include "Units/reportframework/ReportCriteriaPanels.h"
#include "Units/reports/RoomListReportParts.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <algorithm>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QString Text(TDateTime AValue) { return QDateFromDateTime(AValue).toString(Qt::ISODate); }

QString PdfText(const QString& AFile)
{
    EXPECT_TRUE(QFileInfo::exists(AFile)) << AFile.toStdString();
    return externalreaders::RunReader(S("pdftotext"), {S("-layout"), AFile, S("-")});
}

class ReportJobWindowsTest : public TReportJobTest {};

// The rows of a booked status arriving on ADay (a booking row by its room line).
QString ArrivingRows(const QString& ADay)
{
    return S("FROM Reservations r JOIN ReservationRoomLineXTab x ON x.ReferenceNumber = r.ReferenceNumber "
             "AND x.GuestNumber = r.GuestNumber JOIN ReservationRoomLine rl ON rl.LineNumber = x.LineNumber "
             "WHERE r.Status <= 4 AND r.ReferenceNumber > 0 AND rl.ArrivalDate <> rl.DepartureDate "
             "AND ((r.GuestNumber = 0 AND rl.ArrivalDate = '%1') OR (r.GuestNumber > 0 AND r.ArrivalDate = '%1'))")
        .arg(ADay);
}

TEST_F(ReportJobWindowsTest, AnArrivalsJobRunsThroughItsWindowToTheOutputStep)
{
    TLogScope log;
    const int job = AddJob({});
    const TRun run = Run(job);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(Outputs.size(), 1);
    EXPECT_EQ(Outputs[0].Step, S("OutputReportFile"));
    EXPECT_TRUE(Outputs[0].RealFileName.isEmpty());
    const QString text = PdfText(Outputs[0].Pdf);
    const QString day = FormatDateTime(S("yyyymmdd"), Today);
    const TDbResultSet rows = Query(S("SELECT r.ReferenceNumber, r.GuestNumber ") + ArrivingRows(day));
    ASSERT_FALSE(rows.Rows.isEmpty());
    for (const auto& row : rows.Rows) {
        const QString ref = RoomListReportParts::ReferenceText(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
        EXPECT_TRUE(text.contains(ref)) << ref.toStdString();
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(S("|")).toStdString();
    // The window steps in their order.
    QStringList steps;
    for (const auto& e : log.Log.Entries)
        if (e.Text.startsWith(S("DoGenerateReport:")))
            steps << e.Text.trimmed();
    const QStringList expected = {S("DoGenerateReport: AFter create Report Form"),
                                  S("DoGenerateReport: Report form assigned"),
                                  S("DoGenerateReport: LoadDefaultSetting"),
                                  S("DoGenerateReport: LoadDefaultSetting"),
                                  S("DoGenerateReport: ReportChihld settings assigned"),
                                  S("DoGenerateReport: Before prepareNew"),
                                  S("DoGenerateReport: After prepareNew"),
                                  S("DoGenerateReport: Start generating output")};
    EXPECT_EQ(steps, expected);
}


// The Part's table: the window class and settings key of each kind with a window.
struct TExpectedWindow {
    TReportAutomationReportType Kind;
    const char* Class;
    const char* Key;
};
using K = TReportAutomationReportType;
const TExpectedWindow ExpectedWindows[] = {
    {K::rartSMS, "TSMSReportFrm", "ReportsSMS"},
    {K::rartTurnAway, "TTurnAwayReportForm", "ReportsTurnaway"},
    {K::rartCleanRooms, "TRoomStatusReportForm", "ReportsRoomCleaning"},
    {K::rartTotalRooms, "TTotalRoomList", "ReportsTotalRoom"},
    {K::rartArrivalsRooms, "TRoomsArrivalSpec1", "ReportsRoomsArrival"},
    {K::rartInhouseRooms, "TRoomInhouse", "ReportsRoomInhouse"},
    {K::rartDepartureRooms, "TFormRoomsDepartureSpecified", "ReportsRoomsDeparture"},
    {K::rartNewChanged, "TNCCForm", "ReportsNCCReport"},
    {K::rartArrivalsHalls, "TArrivalConfForm", "ReportsArrivalConf"},
    {K::rartInhouseHalls, "TConfInHouseForm", "ReportsConfInhouse"},
    {K::rartDepartureHalls, "TConfDepartureForm", "ReportsConfDeparture"},
    {K::rartItinerary, "TItinerary", "ReportItinerary"},
    {K::rartArrWareGrpTime, "TArrangementReports", "ReportsArrangementWareGrpTime"},
    {K::rartArrArrTime, "TArrangementReports", "ReportsArrangementArrTime"},
    {K::rartArrResFirmTime, "TArrangementReports", "ReportsArrangementResFirmTime"},
    {K::rartArrFirmDay, "TArrangementReports", "ReportsArrangementFirmDay"},
    {K::rartCleanRoomStatus, "TRoomStatusReportForm", "ReportsRoomStatus"},
    {K::rartCleanRoomSimple, "TRoomStatusReportForm", "ReportsRoomCleanSimple"},
    {K::rartCleanRoomsX, "TRoomStatusReportForm", "ReportsRoomCleaningx"},
    {K::rartRegistrationCard, "TRegCardForm", "ReportsRegistrationCard"},
    {K::rartRoomService, "TRoomServiceForm", "ReportsRoomService"},
    {K::rartOccupancy, "TOccupencyReportForm", "ReportsOccupancy"},
    {K::rartHotelManager, "THotelManagerForm", "ReportsHotelManager"},
    {K::rartStatusChange, "TStatusChange", "ReportsStatusChange"},
    {K::rartStatProTurnover, "TSalesStatProFrm", "SalesStat"},
    {K::rartDeposit, "TDepositumForm", "ReportsDepositum"},
    {K::rartTodoGroups, "TGroupDepositumForm", "ReportsGroupDepositumGroups"},
    {K::rartTodoNameList, "TGroupDepositumForm", "ReportsGroupDepositumNameList"},
    {K::rartTodoShared, "TGroupDepositumForm", "ReportsGroupDepositumShared"},
    {K::rartTodoPrivate, "TGroupDepositumForm", "ReportsGroupDepositumPrivate"},
    {K::rartTodoReservation, "TGroupDepositumForm", "ReportsGroupDepositumReservations"},
    {K::rartTodoCustomer, "TGroupDepositumForm", "ReportsGroupDepositumCustomer"},
    {K::rartTodoSchedule, "TGroupDepositumForm", "ReportsGroupDepositumSchedule"},
    {K::rartTodoMaintenance, "TGroupDepositumForm", "ReportsTodoCleaning"},
    {K::rartTodoAll, "TGroupDepositumForm", "ReportsGroupDepositumAll"},
    {K::rartNationalStatistic, "TStatestik", "ReportsStatistic"},
    {K::rartDKStatSubmit, "TStatestik", "ReportsStatistic"},
    {K::rartOccupancyHall, "TOccupancyHallForm", "OccupancyHalls"},
    {K::rartArrivalsTableSpec, "TArrivalTableForm", "ReportsArrivalTable"},
    {K::rartInhouseTableSpec, "TInhouseTableForm", "ReportsInhouseTable"},
    {K::rartDeleteNote, "TDeleteTransactionNoteFormUnit", "DeleteTransactionNoteReport"},
    {K::rartWareplan, "TWareOverview", "ReportsWareOverview"},
    {K::rartProductTurnover, "TProduct_Turnover", "ReportsProductTurnover"},
    {K::rartMeetingManager, "TOfficeManagerReport", "OfficeManagerReport"},
    {K::rartKeyFigure, "TfrmWeeklyStat", "ReportsKeyFigure"},
    {K::rartBookingStatus, "TBookingStatusForm", "ReportsBookingStatus"},
    {K::rartOccPercent, "TBookingStatusForm", "OccupancyPercent"},
    {K::rartMaintenanceLog, "TMaintenanceLog", "ReportsMaintenanceLog"},
    {K::rartReportLeads, "TLeadsReportFrm", "ReportLeads"},
    {K::rartMISDeleted, "TMISDeleted", "ReportsMISDeletedLog"},
    {K::rartMISMonth, "TMISMonth", "ReportsMISMonth"},
    {K::rartLeadTime, "TLeadTimeReport", "ReportsLeadTime"},
    {K::rartHallArrangementOverview, "THallArrangementOverviewFrom", "HallArrangementOverview"},
    {K::rartCleaningAssistant, "TCleaningAssistant", "ReportsCleaningAssistant"},
    {K::rartPaymentAuthorize, "TPaymentAuthorizeRep", "ReportsPaymentAuthorizeRep"},
    {K::rartFB, "TFoodPlan", "ReportsFoodPlan"},
    {K::rartWeekPlan, "TUgePlan", "ReportsWeekPlan"},
    {K::rartArrInhDep, "TArrInhDepfrm", "ReportsArrInhDepRep"},
    {K::rartHallAvail, "THallAvailFrm", "ReportsHallAvail"},
    {K::rartArrivalHallBox, "THallsArrArrivalForm", "ReportsHallsArrArrival"},
    {K::rartInhouseHallBox, "THallsArrArrivalForm", "ReportsHallsArr"},
    {K::rartDepartureHallBox, "THallsArrArrivalForm", "ReportsHallsArrDeparture"},
    {K::rartArrivalsGroups, "TGroupListForm", "ReportsGroupList"},
};

// The kinds without a window.
const K WithoutWindow[] = {
    K::rartDebtor, K::rartDebtorOwnerBalance, K::rartCustomerSegment, K::rartPriceYourRoom, K::rartAccounts,
    K::rartAllotment, K::rartDepartureEarlyPayout, K::rartBillSum, K::rartCRSErrorLog, K::rartCRSNoConfirmation,
    K::rartGiftCertificate, K::rartBudget, K::rartSettlement, K::rartTurnover, K::rartTransactions,
    K::rartTurnoverPerHour, K::rartTurnoverPerTimeInterval, K::rartMIS, K::rartCashBox, K::rartReportCustomers,
    K::rartReportMIS, K::rartBillJournal,
};

// The windows that make a period their own of the dates they are given.
const K OwnPeriod[] = {K::rartOccupancy, K::rartMeetingManager, K::rartReportLeads, K::rartFB};

QString KindName(K AKind) { return ReportAutomationReportTypeNames[std::size_t(AKind)]; }

TEST_F(ReportJobWindowsTest, EveryKindMakesTheWindowOfTheTableAndHandsItThePeriodAndHotels)
{
    // Every kind is a data export, a kind with a window or one of the kinds without.
    for (std::size_t k = 0; k < ReportAutomationReportTypeCount; ++k) {
        const K kind = K(k);
        const bool listed = std::any_of(std::begin(ExpectedWindows), std::end(ExpectedWindows),
                                        [kind](const TExpectedWindow& w) { return w.Kind == kind; });
        const bool none = std::find(std::begin(WithoutWindow), std::end(WithoutWindow), kind) != std::end(WithoutWindow);
        EXPECT_EQ(int(listed) + int(none) + int(DigitalExportReportTypes.Contains(kind)), 1) << KindName(kind).toStdString();
    }
    QList<int> asked;
    TqxhReportMDIForm_W10::SetReportAutomationSetup([&asked](TqxhReportMDIForm_W10&, int AKind) { asked << AKind; });
    for (const TExpectedWindow& expected : ExpectedWindows) {
        SCOPED_TRACE(KindName(expected.Kind).toStdString());
        const int job = AddJob({expected.Kind, RADate::radtLastMonth});
        const auto generator = Loaded(job);
        std::unique_ptr<TqxhReportMDIForm_W10> window = ReportGeneratorWindows::CreateReportWindow(*generator);
        ASSERT_TRUE(window) << generator->ErrMsg().toStdString();
        EXPECT_EQ(S(window->metaObject()->className()), S(expected.Class));
        EXPECT_EQ(window->ReportName(), S(expected.Key));
        EXPECT_EQ(window->parent(), nullptr);
        ReportGeneratorWindows::LoadWindowDefaults(*window);
        ReportGeneratorWindows::AssignJobToReportWindow(*generator, *window);
        ReportGeneratorWindows::LoadWindowDefaults(*window);
        ReportGeneratorWindows::HandOverPeriodAndHotels(*generator, *window);
        EXPECT_EQ(window->FormStyle(), TFormStyle::fsNormal);
        EXPECT_EQ(window->SubWindow(), nullptr);
        EXPECT_FALSE(window->isVisible());
        // The period as the window takes it when a user sets the same dates after loading his
        // criteria: a few windows make it their own (a year, a week, the days up to the system
        // date); the others keep it.
        std::unique_ptr<TqxhReportMDIForm_W10> byHand(TReportWindowRegistry::Create(S(expected.Class), nullptr, S(expected.Key),
                                                                                   ReportGeneratorWindows::FindKindWindow(expected.Kind)->SubKind));
        ASSERT_TRUE(byHand);
        byHand->LoadDefaultSetting();
        byHand->SetFromDate(generator->FromDate());
        byHand->SetToDate(generator->ToDate());
        EXPECT_EQ(Text(window->GetFromDate()), Text(byHand->GetFromDate()));
        EXPECT_EQ(Text(window->GetToDate()), Text(byHand->GetToDate()));
        const bool ownPeriod = std::find(std::begin(OwnPeriod), std::end(OwnPeriod), expected.Kind) != std::end(OwnPeriod);
        EXPECT_EQ(Text(window->GetFromDate()) == Text(generator->FromDate()) && Text(window->GetToDate()) == Text(generator->ToDate()),
                  !ownPeriod);
        EXPECT_EQ(window->HotelNumberCSV(), QString::number(Hotel));
        EXPECT_TRUE(window->TxtFileName().isEmpty());
        EXPECT_TRUE(generator->RealFileName().isEmpty());
        // The second argument: the window's automation button names the kind it was made for
        // (the statistics window has one for both of its kinds).
        auto* criteria = window->findChild<TReportCriteriaPanels*>();
        ASSERT_NE(criteria, nullptr);
        asked.clear();
        criteria->ReportAutomationButton()->setEnabled(true);
        criteria->ReportAutomationButton()->click();
        const K own = expected.Kind == K::rartDKStatSubmit ? K::rartNationalStatistic : expected.Kind;
        EXPECT_EQ(asked, QList<int>{int(own)});
    }
    TqxhReportMDIForm_W10::SetReportAutomationSetup({});
    // The period of the job is last month's.
    const QDate today = QDateFromDateTime(Today);
    const auto generator = Loaded(AddJob({K::rartTurnAway, RADate::radtLastMonth}));
    EXPECT_EQ(Text(generator->FromDate()), QDate(today.year(), today.month(), 1).addMonths(-1).toString(Qt::ISODate));
}

TEST_F(ReportJobWindowsTest, AKindWithoutWindowEndsWithReportChildNotAssigned)
{
    for (const K kind : WithoutWindow) {
        SCOPED_TRACE(KindName(kind).toStdString());
        const TRun run = Run(AddJob({kind}));
        EXPECT_FALSE(run.Result);
        EXPECT_EQ(run.ErrMsg, S("ReportChild not assigned"));
    }
    EXPECT_TRUE(Outputs.isEmpty());
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(S("|")).toStdString();
}

TEST_F(ReportJobWindowsTest, AClassTheRegistryLacksEndsWithTheCataloguesNotAvailableText)
{
    TReportWindowRegistry::Unregister(S("TTurnAwayReportForm"));
    const TRun run = Run(AddJob({K::rartTurnAway}));
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ErrMsg, KindName(K::rartTurnAway) + S(": this report is not available yet"));
    EXPECT_TRUE(Outputs.isEmpty());
    // Without the report windows' factory at all, the same.
    ReportGeneratorWindows::SetWindowFactory({});
    const TRun second = Run(AddJob({K::rartArrivalsRooms}));
    EXPECT_EQ(second.ErrMsg, KindName(K::rartArrivalsRooms) + S(": this report is not available yet"));
}


TEST_F(ReportJobWindowsTest, EachKindsPreparationSetsWhatAUserWouldSetByHand)
{
    const QDate today = QDateFromDateTime(Today);
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const TDateTime may15 = EncodeDate(2024, 5, 15);
    struct TCase {
        const char* What;
        K Kind;
        RADate Type2;
        TDateTime Preset;   // a period the caller presets (0: the job's own)
        std::function<void(TReportGenerator&)> Also;
        std::function<void(TqxhReportMDIForm_W10&)> Check;
    };
    const auto date = [](TqxhReportMDIForm_W10& AWindow, const char* AName) {
        auto* edit = AWindow.findChild<QDateEdit*>(S(AName));
        return edit ? edit->date().toString(Qt::ISODate) : S("<no control>");
    };
    const auto edit = [](TqxhReportMDIForm_W10& AWindow, const char* AName) {
        auto* e = AWindow.findChild<QLineEdit*>(S(AName));
        return e ? e->text() : S("<no control>");
    };
    const TCase cases[] = {
        {"the hotel manager on 15 May reports 14 May", K::rartHotelManager, RADate::radtAll, may15, {},
         [](TqxhReportMDIForm_W10& w) {
             EXPECT_EQ(Text(w.GetFromDate()), S("2024-05-14"));
             EXPECT_EQ(Text(w.GetToDate()), S("2024-05-14"));
         }},
        {"the sales statistics of 2024 compare with 2023", K::rartStatProTurnover, RADate::radtAll, may15, {},
         [](TqxhReportMDIForm_W10& w) {
             auto* year = w.findChild<QSpinBox*>(S("spedYear"));
             ASSERT_NE(year, nullptr);
             EXPECT_EQ(year->value(), 2023);
         }},
        {"the firm-day arrangements take last week, Monday to Sunday", K::rartArrFirmDay, RADate::radtLastWeek, TDateTime(0), {},
         [&](TqxhReportMDIForm_W10& w) {
             EXPECT_EQ(date(w, "dtpCreateModDateFrom"), monday.addDays(-7).toString(Qt::ISODate));
             EXPECT_EQ(date(w, "dtpCreateModDateTo"), monday.addDays(-1).toString(Qt::ISODate));
         }},
        {"the week plan takes its second period alike", K::rartWeekPlan, RADate::radtNextWeek, TDateTime(0), {},
         [&](TqxhReportMDIForm_W10& w) {
             EXPECT_EQ(date(w, "dtpCreateModDateFrom"), monday.addDays(7).toString(Qt::ISODate));
             EXPECT_EQ(date(w, "dtpCreateModDateTo"), monday.addDays(13).toString(Qt::ISODate));
         }},
        {"the MIS month its base date", K::rartMISMonth, RADate::radtYesterDay, TDateTime(0), {},
         [&](TqxhReportMDIForm_W10& w) { EXPECT_EQ(date(w, "dtpBaseDate"), today.addDays(-1).toString(Qt::ISODate)); }},
        {"the registration card guest 0, in house", K::rartRegistrationCard, RADate::radtAll, TDateTime(0), {},
         [&](TqxhReportMDIForm_W10& w) {
             EXPECT_EQ(edit(w, "maskedGuest"), S("0"));
             EXPECT_EQ(edit(w, "ReferenceNumber_Mask"), QString());
             auto* inHouse = w.findChild<QAbstractButton*>(S("cbInHouse"));
             ASSERT_NE(inHouse, nullptr);
             EXPECT_TRUE(inHouse->isChecked());
         }},
        {"the registration card of a preset reference", K::rartRegistrationCard, RADate::radtAll, TDateTime(0),
         [](TReportGenerator& g) { g.SetReferenceNumber(4711); },
         [&](TqxhReportMDIForm_W10& w) { EXPECT_EQ(edit(w, "ReferenceNumber_Mask"), S("4711")); }},
        {"a to-do kind keeps its kind after the stored criteria", K::rartTodoMaintenance, RADate::radtAll, TDateTime(0), {},
         [](TqxhReportMDIForm_W10& w) { EXPECT_EQ(w.property("ReportType").toInt(), int(TSubReportType::srtTodoCleaning)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TJob job;
        job.Kind = c.Kind;
        job.Type = RADate::radtToday;
        job.Type2 = c.Type2;
        auto generator = std::make_unique<TReportGenerator>(nullptr, AddJob(job), QString::number(Hotel), QString::number(HotelCustomer));
        ASSERT_TRUE(generator->LoadTheAutomationSettings());
        generator->SetFromDate(c.Preset);
        generator->SetToDate(c.Preset);
        generator->CalculatePeriod();
        if (c.Also)
            c.Also(*generator);
        std::unique_ptr<TqxhReportMDIForm_W10> window = ReportGeneratorWindows::CreateReportWindow(*generator);
        ASSERT_TRUE(window);
        EXPECT_FALSE(ReportGeneratorWindows::RunWindowSteps(*generator, *window));
        c.Check(*window);
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(S("|")).toStdString();
}

TEST_F(ReportJobWindowsTest, ATextOutputJobNamesItsFileByItsDelivery)
{
    const QString folder = QDir(Folder.path()).filePath(S("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QRegularExpression temporary(S("^vev[0-9A-F]{4}\\.txt$"));
    struct TCase {
        const char* What;
        RAExport Export;
        bool Exists;
        bool Overwrite;
        QString Folder;     // where the file is named
        bool JobsName;      // named after the job, else a temporary name
    };
    const TCase cases[] = {
        {"a file job", RAExport::raetFile, false, false, folder, true},
        {"a file job whose file exists, overwrite on", RAExport::raetFile, true, true, folder, true},
        {"a file job whose file exists, overwrite off", RAExport::raetFile, true, false, folder, false},
        {"a mail job", RAExport::raetMail, false, false, TFileCL::PrivateTempPath(), false},
        {"an FTP job", RAExport::raetFTP, false, false, TFileCL::PrivateTempPath(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        QFile::remove(QDir(folder).filePath(S("Dailyarrivals.txt")));
        if (c.Exists) {
            QFile f(QDir(folder).filePath(S("Dailyarrivals.txt")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        TJob job;
        job.Export = c.Export;
        job.Mail = RAMail::ramtTxt;
        job.Name = S("Daily: arrivals");
        job.ExportName = folder;
        job.Overwrite = c.Overwrite;
        const auto generator = Loaded(AddJob(job));
        std::unique_ptr<TqxhReportMDIForm_W10> window = ReportGeneratorWindows::CreateReportWindow(*generator);
        ASSERT_TRUE(window);
        ReportGeneratorWindows::AssignJobToReportWindow(*generator, *window);
        const QFileInfo named(generator->RealFileName());
        EXPECT_EQ(QDir(named.absolutePath()), QDir(c.Folder)) << named.filePath().toStdString();
        if (c.JobsName)
            EXPECT_EQ(named.fileName(), S("Dailyarrivals.txt"));
        else
            EXPECT_TRUE(temporary.match(named.fileName()).hasMatch()) << named.fileName().toStdString();
        EXPECT_EQ(window->TxtFileName(), generator->RealFileName());
        EXPECT_EQ(window->ReportOutputType(), TReportOutputType::rotFile);
        if (c.Exists && !c.Overwrite) {
            QFile kept(QDir(folder).filePath(S("Dailyarrivals.txt")));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("kept"));
            EXPECT_FALSE(QFileInfo::exists(generator->RealFileName()));
        }
    }
    // A kind that is no text-output kind, and a text-output kind with another file type, name none.
    for (const auto& [kind, mail] : {std::pair{K::rartTurnAway, RAMail::ramtTxt}, std::pair{K::rartArrivalsRooms, RAMail::ramtPDF}}) {
        TJob job;
        job.Kind = kind;
        job.Mail = mail;
        const auto generator = Loaded(AddJob(job));
        std::unique_ptr<TqxhReportMDIForm_W10> window = ReportGeneratorWindows::CreateReportWindow(*generator);
        ASSERT_TRUE(window);
        ReportGeneratorWindows::AssignJobToReportWindow(*generator, *window);
        EXPECT_TRUE(generator->RealFileName().isEmpty());
        EXPECT_TRUE(window->TxtFileName().isEmpty());
        EXPECT_NE(window->ReportOutputType(), TReportOutputType::rotFile);
    }
}

TEST_F(ReportJobWindowsTest, TheArrivalsWindowWritesItsTextFileWithoutAsking)
{
    const QString day = FormatDateTime(S("yyyymmdd"), Today);
    const int arriving = QueryInt(S("SELECT COUNT(*) ") + ArrivingRows(day));
    ASSERT_GT(arriving, 0);
    TJob job;
    job.Mail = RAMail::ramtTxt;
    job.Name = S("Arrivals");
    // Without a guest-data export: the report's text.
    TRun run = Run(AddJob(job));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    ASSERT_EQ(Outputs.size(), 1);
    EXPECT_EQ(Outputs[0].Step, S("DeliverTextFile"));
    EXPECT_EQ(Outputs[0].RealFileName, QDir(Folder.path()).filePath(S("Arrivals.txt")));
    ASSERT_TRUE(Outputs[0].TextFileExisted);
    {
        QFile f(Outputs[0].RealFileName);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        const TDbResultSet rows = Query(S("SELECT r.ReferenceNumber, r.GuestNumber ") + ArrivingRows(day));
        for (const auto& row : rows.Rows) {
            const QString ref = RoomListReportParts::ReferenceText(int(row.at(0).AsInteger()), int(row.at(1).AsInteger()));
            EXPECT_TRUE(text.contains(ref)) << ref.toStdString();
        }
    }
    // With the hotel's guest-data export: its lines, one for each arriving row, and no question.
    SetSetting(TSetting::hsEnableHalbrennExport, S("1"));
    Outputs.clear();
    job.Name = S("Guests");
    run = Run(AddJob(job));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    ASSERT_EQ(Outputs.size(), 1);
    EXPECT_EQ(Outputs[0].RealFileName, QDir(Folder.path()).filePath(S("Guests.txt")));
    ASSERT_TRUE(Outputs[0].TextFileExisted);
    const QList<QStringList> lines = ReadGuestDataFile(Outputs[0].RealFileName, QLatin1Char(','));
    ASSERT_FALSE(lines.isEmpty());
    // The header, then a line per arriving row.
    EXPECT_EQ(lines.size(), arriving + 1);
    EXPECT_EQ(lines.first().size(), 74);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(S("|")).toStdString();
    EXPECT_TRUE(Opened.isEmpty()) << Opened.join(S("|")).toStdString();
}

}   // namespace
