#include "Units/reports/ReportWindows.h"

#include "Units/reports/ArrInhDep.h"
#include "Units/reports/CleanAssistent.h"
#include "Units/reports/DeleteTransactionNoteForm.h"
#include "Units/reports/DepositumForm.h"
#include "Units/reports/GroupDepositumForm.h"
#include "Units/reports/Itinerary.h"
#include "Units/reports/MaintenanceReport.h"
#include "Units/reports/RoomInhouse.h"
#include "Units/reports/RoomStatusReportForm.h"
#include "Units/reports/RoomsGroupsArrival.h"
#include "Units/reports/RoomsArrival.h"
#include "Units/reports/RoomsDeparture.h"
#include "Units/reports/SMSReportFrm.h"
#include "Units/reports/StatusChange.h"
#include "Units/reports/TableListForms.h"
#include "Units/reports/TotalRoomList.h"
#include "Units/reports/NCCForm.h"
#include "Units/reports/RegCardFormUnit_W10.h"
#include "Units/reports/RoomServiceFormUnit_W10.h"
#include "Units/reports/LabelsForArrivalsForm.h"
#include "Units/reports/NameListForm.h"
#include "Units/reports/RoomHallNameList.h"
#include "Units/reports/TurnAwayReportForm.h"
#include "Units/reports/conference/ArrOverview_W10.h"
#include "Units/reports/conference/HallArrangementOverview_W10.h"
#include "Units/reports/conference/ArrangementReportsUnit_W10.h"
#include "Units/reports/conference/ArrFoodPlanUnit_W10.h"
#include "Units/reports/conference/ArrivalConf_W10.h"
#include "Units/reports/economy/CreditLimitReport_W10.h"
#include "Units/reports/economy/PaymentAuthorize.h"
#include "Units/reports/economy/HMAdditional.h"
#include "Units/reports/economy/GDPRReport_W10.h"
#include "Units/reports/economy/HallPax_W10.h"
#include "Units/reports/economy/PaxPerPOS_W10.h"
#include "Units/reports/economy/ProvisionFormUnit_W10.h"
#include "Units/reports/economy/OwnerHouseForm1_W10.h"
#include "Units/reports/economy/OwnerRapport_W10.h"
#include "Units/reports/economy/PersonnelSalesStat_W10.h"
#include "Units/reports/economy/StudentListUnit_W10.h"
#include "Units/reports/economy/OccupancyRoom_W10.h"
#include "Units/reports/economy/OwnerReservation_W10.h"
#include "Units/statistics/HotelManagerAdditionalXX.h"
#include "Units/reports/conference/ConfDeparture_W10.h"
#include "Units/reports/conference/ConferenceInHouse_W10.h"
#include "Units/reports/conference/HallAvail_W10.h"
#include "Units/reports/conference/HallsArrArrivalsUnit_W10.h"
#include "Units/reports/conference/OccupancyHall_W10.h"
#include "Units/reports/conference/UgeplanFormUnit_W10.h"
#include "Units/reports/frontoffice_lists/ArrHallNameList_W10.h"
#include "Units/reports/frontoffice_lists/ArrivalCourseReport_W10.h"
#include "Units/reports/frontoffice_lists/CleaningTimeRep_W10.h"
#include "Units/reports/frontoffice_lists/EarlyPayoutUnit_W10.h"
#include "Units/reports/frontoffice_lists/InhouseAfterNationUnit_W10.h"
#include "Units/reports/frontoffice_lists/InhousePaxDayReport_W10.h"
#include "Units/reports/frontoffice_lists/OfficeReports_W10.h"
#include "Units/reports/frontoffice_lists/Resources_W10.h"
#include "Units/reports/frontoffice_lists/RoomsDepartureByRoomTypesForm_W10.h"
#include "Units/reports/frontoffice_lists/TableHourLists_W10.h"
#include "Units/reports/management/BookingStatusForm.h"
#include "Units/reports/management/HotelManagerForm.h"
#include "Units/reports/management/LeadTimeReport_W10.h"
#include "Units/reports/management/LeadsReport_W10.h"
#include "Units/reports/management/MISMonth_W10.h"
#include "Units/reports/management/OccupencyReportNew_W10.h"
#include "Units/reports/management/OfficeManager_W10.h"
#include "Units/reports/management/MISDeleted_W10.h"
#include "Units/reports/management/Product_TurnoverFormUnit_W10.h"
#include "Units/reports/management/WeeklyStat_W10.h"
#include "Units/reports/management/SalesStatPro_W10.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/reportsmain/ReportCatalogue.h"
#include "Units/automation/ReportGeneratorWindows.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Platform/rtl/Exception.h"

#include <QString>
#include <QStringList>

namespace {

// The class names registered here, so that the end removes exactly those.
QStringList& Registered()
{
    static QStringList names;
    return names;
}

void Add(const QString& AClassName, TReportWindowRegistry::TConstructor AConstructor)
{
    TReportWindowRegistry::Register(AClassName, std::move(AConstructor));
    Registered().append(AClassName);
}

// The statistics window a job's window step was given.
TStatestik& StatisticsWindow(TqxhReportMDIForm_W10& AWindow)
{
    auto* window = dynamic_cast<TStatestik*>(&AWindow);
    if (!window)
        throw Exception(QStringLiteral("%1 is not the statistics window").arg(QString::fromLatin1(AWindow.metaObject()->className())));
    return *window;
}

// Report-automation jobs make their windows here, by the registered class.
void InstallJobWindowFactory()
{
    ReportGeneratorWindows::TWindowFactory factory;
    factory.IsRegistered = [](const QString& AClassName) { return TReportWindowRegistry::IsRegistered(AClassName); };
    factory.Create = [](const QString& AClassName, const QString& AKey, TSubReportType AKind) {
        return TReportWindowRegistry::Create(AClassName, nullptr, AKey, AKind);
    };
    factory.MailStatistics = [](TqxhReportMDIForm_W10& AWindow) { return StatisticsWindow(AWindow).EmailStatistics(); };
    factory.SubmissionOutcome = [](TqxhReportMDIForm_W10& AWindow, int& AExitCode, QString& AErrorText) {
        const TStatestik& window = StatisticsWindow(AWindow);
        AExitCode = window.FExitCode;
        AErrorText = window.FErrorText;
    };
    ReportGeneratorWindows::SetWindowFactory(std::move(factory));
}

void AddDataWindow(const QString& AClassName, TReportWindowRegistry::TDataWindowConstructor AConstructor)
{
    TReportWindowRegistry::RegisterDataWindow(AClassName, std::move(AConstructor));
    Registered().append(AClassName);
}

}   // namespace

namespace ReportWindows {

void TUnitController::Initialization()
{
    TLabelsForArrivalsForm::RegisterHandlers();
    TNamelistReport::RegisterTexts();
    TRegCardForm::RegisterHandlers();
    TProvisionReportForm::RegisterHandlers();
    AddDataWindow(QString::fromLatin1(THotelManagerAdditional::ClassName), [](QWidget* AOwner) -> QWidget* {
        auto xx = std::make_unique<THotelManagerAdditionalXX>();
        xx->LoadData();
        std::unique_ptr<THotelManagerAdditional> form(TFormVelkado::Create<THotelManagerAdditional>(AOwner));
        // The window owns the unit from here on, also when binding fails.
        form->SetXX(xx.release());
        return form.release();
    });
    Add(QStringLiteral("TWareOverview"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TWareOverview>(AOwner, AKey);
    });
    Add(QStringLiteral("THallArrangementOverviewFrom"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<THallArrangementOverviewFrom>(AOwner, AKey);
    });
    Add(QStringLiteral("TProvisionReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TProvisionReportForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TRoomStatusReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TRoomStatusReportForm>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("TCreditLimitReport"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TCreditLimitReport>(AOwner, AKey);
    });
    Add(QStringLiteral("TPaymentAuthorizeRep"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TPaymentAuthorizeRep>(AOwner, AKey);
    });
    Add(QStringLiteral("TEarlyPayout"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TEarlyPayout>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("TLeadsReportFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TLeadsReportFrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TBookingStatusForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TBookingStatusForm>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("THotelManagerForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<THotelManagerForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TMISMonth"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TMISMonth>(AOwner, AKey);
    });
    Add(QStringLiteral("TOfficeManagerReport"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TOfficeManagerReport>(AOwner, AKey);
    });
    Add(QStringLiteral("TProduct_Turnover"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TProduct_Turnover>(AOwner, AKey);
    });
    Add(QStringLiteral("TMISDeleted"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TMISDeleted>(AOwner, AKey);
    });
    Add(QStringLiteral("TfrmWeeklyStat"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TfrmWeeklyStat>(AOwner, AKey);
    });
    Add(QStringLiteral("TPaxPOS"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TPaxPOS>(AOwner, AKey);
    });
    Add(QStringLiteral("TUgePlan"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TUgePlan>(AOwner, AKey);
    });
    Add(QStringLiteral("TFoodPlan"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TFoodPlan>(AOwner, AKey);
    });
    Add(QStringLiteral("THallPaxReport"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<THallPaxReport>(AOwner, AKey);
    });
    Add(QStringLiteral("TOccupencyReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TOccupencyReportForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TLeadTimeReport"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TLeadTimeReport>(AOwner, AKey);
    });
    Add(QStringLiteral("TSalesStatProFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TSalesStatProFrm>(AOwner, AKey);
    });
    Add(QString::fromLatin1(TfrmPersonnelSalesStat::ClassName), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TfrmPersonnelSalesStat>(AOwner, AKey);
    });
    Add(QStringLiteral("TStudentList"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TStudentList>(AOwner, AKey);
    });
    Add(QStringLiteral("TOwnerReservationsfrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TOwnerReservationsfrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TOccupancyRoomFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TOccupancyRoomFrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TGDPR"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TGDPR>(AOwner, AKey);
    });
    Add(QStringLiteral("TTurnAwayReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TTurnAwayReportForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TRoomsArrivalSpec1"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TRoomsArrivalSpec1>(AOwner, AKey);
    });
    Add(QStringLiteral("TRoomInhouse"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TRoomInhouse>(AOwner, AKey);
    });
    Add(QStringLiteral("TFormRoomsDepartureSpecified"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TFormRoomsDepartureSpecified>(AOwner, AKey);
    });
    Add(QStringLiteral("TSMSReportFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TSMSReportFrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TItinerary"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TItinerary>(AOwner, AKey);
    });
    Add(QStringLiteral("TStatusChange"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TStatusChange>(AOwner, AKey);
    });
    Add(QStringLiteral("TDepositumForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TDepositumForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TGroupDepositumForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TGroupDepositumForm>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("TTotalRoomList"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TTotalRoomList>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrInhDepfrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TArrInhDepfrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TGroupListForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TGroupListForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TCleaningAssistant"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TCleaningAssistant>(AOwner, AKey);
    });
    Add(QStringLiteral("TNCCForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TNCCForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TNamelistReport"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TNamelistReport>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("TRoomHallNameList"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TRoomHallNameList>(AOwner, AKey);
    });
    Add(QStringLiteral("TLabelsForArrivalsForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TLabelsForArrivalsForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TDeleteTransactionNoteFormUnit"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TDeleteTransactionNoteFormUnit>(AOwner, AKey);
    });
    Add(QStringLiteral("TMaintenanceLog"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TMaintenanceLog>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrivalTableForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TArrivalTableForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TInhouseTableForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TInhouseTableForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TRegCardForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TRegCardForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TRoomServiceForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TRoomServiceForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrivalConfForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TArrivalConfForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TConfInHouseForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TConfInHouseForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TConfDepartureForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TConfDepartureForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrangementReports"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TArrangementReports>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("TOccupancyHallForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TOccupancyHallForm>(AOwner, AKey);
    });
    Add(QStringLiteral("THallsArrArrivalForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<THallsArrArrivalForm>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("THallAvailFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<THallAvailFrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrivalTableNewFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TArrivalTableNewFrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TInhouseTableNewFrm1"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TInhouseTableNewFrm1>(AOwner, AKey);
    });
    Add(QStringLiteral("TResourcesReport"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TResourcesReport>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrivalCourseFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TArrivalCourseFrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrivalOfficeReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TArrivalOfficeReportForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TInhouseOfficeReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TInhouseOfficeReportForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TDepartureOfficeReportForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TDepartureOfficeReportForm>(AOwner, AKey);
    });
    Add(QStringLiteral("TArrivalHallNameList"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TArrivalHallNameList>(AOwner, AKind, AKey);
    });
    Add(QStringLiteral("TRoomsDepartureByRoomType"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TRoomsDepartureByRoomType>(AOwner, AKey);
    });
    Add(QStringLiteral("TCleaningTime"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TCleaningTime>(AOwner, AKey);
    });
    Add(QStringLiteral("TInhousePaxDayFrm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TInhousePaxDayFrm>(AOwner, AKey);
    });
    Add(QStringLiteral("TOwnerHouse1"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TOwnerHouse1>(AOwner, AKey);
    });
    Add(QStringLiteral("TfrmOwnerRapport"), [](QWidget* AOwner, const QString& AKey, TSubReportType AKind) {
        return TFormVelkado::Create<TfrmOwnerRapport>(AOwner, AKey, AKind);
    });
    Add(QString::fromLatin1(TStatestik::ClassName), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TStatestik>(AOwner, AKey);
    });
    Add(QStringLiteral("TInhouseAfterNationForm"), [](QWidget* AOwner, const QString& AKey, TSubReportType) {
        return TFormVelkado::Create<TInhouseAfterNationForm>(AOwner, AKey);
    });
    InstallJobWindowFactory();
}

void TUnitController::Finalization()
{
    ReportGeneratorWindows::SetWindowFactory({});
    for (const QString& name : Registered())
        TReportWindowRegistry::Unregister(name);
    Registered().clear();
    TLabelsForArrivalsForm::UnregisterHandlers();
    TNamelistReport::UnregisterTexts();
    TRegCardForm::UnregisterHandlers();
    TProvisionReportForm::UnregisterHandlers();
}

}   // namespace ReportWindows
