// Every report window that has a report-automation kind opens, through each catalogue action
// that names it, the automation set-up for the job type's member of that kind: one table of
// actions and kinds, each kind one of the reports program part's.
#include "tests/Units/reports/ReportActionTestSupport.h"

#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/ReportCriteriaPanels.h"

#include <QPointer>
#include <QPushButton>

namespace {

using RK = TReportAutomationReportType;

class ReportWindowKindsTest : public TReportActionTest {};

TEST_F(ReportWindowKindsTest, EachWindowOpensTheSetUpOfItsOwnKind)
{
    ReportAutomationTL::TUnitController::Initialization();
    const struct {
        const char* Action;
        RK Kind;
    } cases[] = {
        {"aFormRoomsArrivalSpecified", RK::rartArrivalsRooms},
        {"aGroupListReport", RK::rartArrivalsGroups},
        {"aArrivalConf", RK::rartArrivalsHalls},
        {"aUgePlan", RK::rartWeekPlan},
        {"aArrivalTable", RK::rartArrivalsTableSpec},
        {"aHallsArrArrivalReport", RK::rartArrivalHallBox},
        {"AArrInhDep", RK::rartArrInhDep},
        {"aRoomInhouse", RK::rartInhouseRooms},
        {"aConferenceInHouse", RK::rartInhouseHalls},
        {"aTableInhouse", RK::rartInhouseTableSpec},
        {"aHallsArrInhouseReport", RK::rartInhouseHallBox},
        {"AArrInhDep2", RK::rartArrInhDep},
        {"aFormRoomsDepartureSpecified", RK::rartDepartureRooms},
        {"aConfDeparture", RK::rartDepartureHalls},
        {"aHallArrDepartureReport", RK::rartDepartureHallBox},
        {"AArrInhDep3", RK::rartArrInhDep},
        {"ARegCardReport", RK::rartRegistrationCard},
        {"aCleaningListRooms", RK::rartCleanRooms},
        {"aRoomStatus", RK::rartCleanRoomStatus},
        {"aRoomCleaningSimple", RK::rartCleanRoomSimple},
        {"aTotalRoom", RK::rartTotalRooms},
        {"aCleaningX", RK::rartCleanRoomsX},
        {"aMaintenance", RK::rartMaintenanceLog},
        {"aCleanAssistent", RK::rartCleaningAssistant},
        {"aWareOverview", RK::rartWareplan},
        {"aArrangementReportsWareTime", RK::rartArrWareGrpTime},
        {"aArrangementReportsArrTime", RK::rartArrArrTime},
        {"aArrangementReportsResFirmTime", RK::rartArrResFirmTime},
        {"aArrangementReportsFirmday", RK::rartArrFirmDay},
        {"aRoomService", RK::rartRoomService},
        {"aFoodPlan", RK::rartFB},
        {"aHallArrangementOverview", RK::rartHallArrangementOverview},
        {"aDepositumAction", RK::rartDeposit},
        {"aGroupDepositumList", RK::rartTodoGroups},
        {"aNamelistDepositumList", RK::rartTodoNameList},
        {"aSharedDepositumList", RK::rartTodoShared},
        {"aPrivateDepositumList", RK::rartTodoPrivate},
        {"aReservationsDepositumList", RK::rartTodoReservation},
        {"aCustomerDepositumList", RK::rartTodoCustomer},
        {"aScheduleDepositumList", RK::rartTodoSchedule},
        {"aTodoCleaning", RK::rartTodoMaintenance},
        {"aAllDepositumList", RK::rartTodoAll},
        {"aNCC", RK::rartNewChanged},
        {"aTurnAway", RK::rartTurnAway},
        {"aDeleteTransactionNote", RK::rartDeleteNote},
        {"aPaymentAuthorize", RK::rartPaymentAuthorize},
        {"aSMSReport", RK::rartSMS},
        {"aItinerary", RK::rartItinerary},
        {"aStatusChange", RK::rartStatusChange},
        {"aOccupencyReport", RK::rartOccupancy},
        {"aHotalManagerPart2", RK::rartHotelManager},
        {"aOfficeManager", RK::rartMeetingManager},
        {"aProduct_Turnover", RK::rartProductTurnover},
        {"aBookingStatus", RK::rartBookingStatus},
        {"aOccupancyPercent", RK::rartOccPercent},
        {"aOccupancyHall", RK::rartOccupancyHall},
        {"aLeadsReport", RK::rartReportLeads},
        {"aTurnoverReport", RK::rartStatProTurnover},
        {"aWeeklyStat", RK::rartKeyFigure},
        {"aMISDeleted", RK::rartMISDeleted},
        {"aMISMonth", RK::rartMISMonth},
        {"aLeadTime", RK::rartLeadTime},
        {"AHallAvail", RK::rartHallAvail},
        {"aStatestik_SleepOvers", RK::rartNationalStatistic},
    };
    Main.reset(TFormVelkado::Create<TReportsMain>());
    Main->resize(1366, 768);
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    QStringList shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    answer.start(0);
    QList<int> asked;
    TqxhReportMDIForm_W10::SetReportAutomationSetup([&asked](TqxhReportMDIForm_W10&, int AReportType) { asked << AReportType; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        EXPECT_TRUE(ReportsModuleReportTypes.Contains(c.Kind));
        const TReportAction* row = ReportCatalogue::Find(QString::fromLatin1(c.Action));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(TReportWindowRegistry::IsRegistered(QString::fromLatin1(row->WindowClass)));
        QPointer<QWidget> window = Main->ExecuteReportAction(*row);
        ASSERT_TRUE(window) << shown.join(QLatin1Char('|')).toStdString();
        QCoreApplication::processEvents();
        auto* criteria = window->findChild<TReportCriteriaPanels*>();
        ASSERT_NE(criteria, nullptr);
        asked.clear();
        criteria->ReportAutomationButton()->setEnabled(true);
        criteria->ReportAutomationButton()->click();
        EXPECT_EQ(asked, QList<int>{int(c.Kind)}) << ReportAutomationReportTypeNames[std::size_t(c.Kind)].toStdString();
        delete window.data();
        QCoreApplication::processEvents();
    }
    TqxhReportMDIForm_W10::SetReportAutomationSetup({});
}

}   // namespace
