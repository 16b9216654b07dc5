// The program's entry: start-up and shut-down of the reports module.
#include "Units/availability/AllotmentFX.h"
#include "Units/availability/ProductDayColor.h"
#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/RoomBookingStatusYieldFX.h"
#include "Units/availability/db/AllotmentRoutines.h"
#include "Units/availability/db/AvailabilityRoutines.h"
#include "Units/conference/ArrangementRoutines.h"
#include "Units/conference/HallFX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/CustomerRoutines.h"
#include "Units/data/Context.h"
#include "Units/data/DbLogWriter.h"
#include "Units/data/RDBFX.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/dataclasses/CountryGroupFX.h"
#include "Units/dataclasses/ExecuterLogRoutines.h"
#include "Units/dataclasses/GuestTypeFX.h"
#include "Units/dataclasses/KeySystemFX.h"
#include "Units/dataclasses/LogSetup.h"
#include "Units/dataclasses/PointOfSalesFX.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economy/EconomyRoutines.h"
#include "Units/errorlog/ErrorReportSetup.h"
#include "Units/followups/FollowupRoutines.h"
#include "Units/foundation/AccountKL.h"
#include "Units/foundation/AllotmentKL.h"
#include "Units/foundation/ProductKL.h"
#include "Units/foundation/CustomerKL.h"
#include "Units/foundation/DateTimeKL.h"
#include "Units/foundation/FolioKL.h"
#include "Units/foundation/KbdReader.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ReservationKL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/RoomKL.h"
#include "Units/foundation/RoomTypeKL.h"
#include "Units/foundation/SearchKL.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/foundation/VelkadoBroadcaster.h"
#include "Units/gui/MiscSMX.h"
#include "Units/gui/UISettingFX.h"
#include "Units/gui/UISettingMX.h"
#include "Units/gui/sComboBoxCL.h"
#include "Units/login/GDPRRoutines.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailRoutines.h"
#include "Units/numberseries/NumberSeriesRoutines.h"
#include "Units/output/OutputRuleBaseMX.h"
#include "Units/output/PaperTraySetupFX.h"
#include "Units/output/PrinterFX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/ReportFrameworkUnit.h"
#include "Units/reservations/CampaignCodesFX.h"
#include "Units/reservations/CancellationCodeFX.h"
#include "Units/reservations/NoteHeadlineFX.h"
#include "Units/reservations/ExternalReferenceFX.h"
#include "Units/reservations/LockWriter.h"
#include "Units/reservations/LockedReservationFX.h"
#include "Units/reservations/LockedReservationRoutines.h"
#include "Units/reservationmanager/ReservationMXTasks.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMeetingXTabFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/reservations/SegmentFX.h"
#include "Units/rooms/ChainRoomTypeFX.h"
#include "Units/rooms/CleaningStationFX.h"
#include "Units/rooms/RoomFX.h"
#include "Units/rooms/RoomSubTypeFX.h"
#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"
#include "Units/rooms/SectorFX.h"
#include "Units/rooms/db/RoomRoutines.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupDefaultValuesFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/ApplicationUnit.h"
#include "Units/shell/LoginForm.h"
#include "Units/shell/ModuleComCL.h"
#include "Units/shell/NightAuditThread.h"
#include "Units/shell/ReportDataModule.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/reports/ReportWindows.h"
#include "Units/automation/EMSExportDM.h"
#include "Units/automation/VelkadoExecuterLog.h"
#include "Units/economy/TerminalFX.h"
#include "Units/gui/CommonGuiModuleUnit.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/sms/SMSLogFX.h"
#include "Units/sms/SMSRoutines.h"
#include "Platform/os/MaxInstance.h"
#include "Platform/os/TerminationSignals.h"
#include "Platform/widgets/Application.h"
#include "tools/demo/DemoFirstStart.h"

#include <QApplication>
#include <QTextStream>
#include <exception>
#include <iterator>

namespace {

// Every unit with start-up work, lowest layer first. Each registers what it brings (texts,
// engine answers, procedures) here, explicitly: nothing relies on static initialisers.
struct TUnitStep {
    void (*Initialization)();
    void (*Finalization)();
};

constexpr TUnitStep UnitSteps[] = {
    {TranslationTL::TUnitController::Initialization, TranslationTL::TUnitController::Finalization},
    {DateTimeKL::TUnitController::Initialization, DateTimeKL::TUnitController::Finalization},
    {CustomerKL::TUnitController::Initialization, CustomerKL::TUnitController::Finalization},
    {SearchKL::TUnitController::Initialization, SearchKL::TUnitController::Finalization},
    {AllotmentKL::TUnitController::Initialization, AllotmentKL::TUnitController::Finalization},
    {ProductKL::TUnitController::Initialization, ProductKL::TUnitController::Finalization},
    {RoomKL::TUnitController::Initialization, RoomKL::TUnitController::Finalization},
    {ReservationKL::TUnitController::Initialization, ReservationKL::TUnitController::Finalization},
    {ReservationTL::TUnitController::Initialization, ReservationTL::TUnitController::Finalization},
    {FolioKL::TUnitController::Initialization, FolioKL::TUnitController::Finalization},
    {SystemKL::TUnitController::Initialization, SystemKL::TUnitController::Finalization},
    {AccountKL::TUnitController::Initialization, AccountKL::TUnitController::Finalization},
    {RoomTypeKL::TUnitController::Initialization, RoomTypeKL::TUnitController::Finalization},
    {KbdReader::TUnitController::Initialization, KbdReader::TUnitController::Finalization},
    {NotificationSMX::TUnitController::Initialization, NotificationSMX::TUnitController::Finalization},
    {VelkadoBroadcaster::TUnitController::Initialization, VelkadoBroadcaster::TUnitController::Finalization},
    {VelkadoFX::TUnitController::Initialization, VelkadoFX::TUnitController::Finalization},
    {Context::TUnitController::Initialization, Context::TUnitController::Finalization},
    // The database log's and the error reports' writer ends before the state pool.
    {DbLogWriter::TUnitController::Initialization, DbLogWriter::TUnitController::Finalization},
    {RDBFX::TUnitController::Initialization, RDBFX::TUnitController::Finalization},
    // The engine's routines reach a connection only when it opens: before the first.
    {HotelSetupRoutines::TUnitController::Initialization, HotelSetupRoutines::TUnitController::Finalization},
    {CustomerRoutines::TUnitController::Initialization, CustomerRoutines::TUnitController::Finalization},
    {AuditLogRoutines::TUnitController::Initialization, AuditLogRoutines::TUnitController::Finalization},
    {ExecuterLogRoutines::TUnitController::Initialization, ExecuterLogRoutines::TUnitController::Finalization},
    {ReservationRoutines::TUnitController::Initialization, ReservationRoutines::TUnitController::Finalization},
    {LockedReservationRoutines::TUnitController::Initialization, LockedReservationRoutines::TUnitController::Finalization},
    {EconomyRoutines::TUnitController::Initialization, EconomyRoutines::TUnitController::Finalization},
    {FollowupRoutines::TUnitController::Initialization, FollowupRoutines::TUnitController::Finalization},
    {ArrangementRoutines::TUnitController::Initialization, ArrangementRoutines::TUnitController::Finalization},
    {MailRoutines::TUnitController::Initialization, MailRoutines::TUnitController::Finalization},
    {GDPRRoutines::TUnitController::Initialization, GDPRRoutines::TUnitController::Finalization},
    {UISettingFX::TUnitController::Initialization, UISettingFX::TUnitController::Finalization},
    {RoomRoutines::TUnitController::Initialization, RoomRoutines::TUnitController::Finalization},
    {AvailabilityRoutines::TUnitController::Initialization, AvailabilityRoutines::TUnitController::Finalization},
    {AllotmentRoutines::TUnitController::Initialization, AllotmentRoutines::TUnitController::Finalization},
    {ProductDayColor::TUnitController::Initialization, ProductDayColor::TUnitController::Finalization},
    {SMSRoutines::TUnitController::Initialization, SMSRoutines::TUnitController::Finalization},
    {HotelSetupKL::TUnitController::Initialization, HotelSetupKL::TUnitController::Finalization},
    {HotelSetupTX::TUnitController::Initialization, HotelSetupTX::TUnitController::Finalization},
    {NumberSeriesRoutines::TUnitController::Initialization, NumberSeriesRoutines::TUnitController::Finalization},
    {GuestTypeFX::TUnitController::Initialization, GuestTypeFX::TUnitController::Finalization},
    {CountryGroupFX::TUnitController::Initialization, CountryGroupFX::TUnitController::Finalization},
    {KeySystemFX::TUnitController::Initialization, KeySystemFX::TUnitController::Finalization},
    {WareFX::TUnitController::Initialization, WareFX::TUnitController::Finalization},
    {ProductCoreFX::TUnitController::Initialization, ProductCoreFX::TUnitController::Finalization},
    {ProductExtendedFX::TUnitController::Initialization, ProductExtendedFX::TUnitController::Finalization},
    {CustomerFX::TUnitController::Initialization, CustomerFX::TUnitController::Finalization},
    {LoginSMX::TUnitController::Initialization, LoginSMX::TUnitController::Finalization},
    {ErrorReportSetup::TUnitController::Initialization, ErrorReportSetup::TUnitController::Finalization},
    // The program log goes first at the end: it writes through the writer above.
    {LogSetup::TUnitController::Initialization, LogSetup::TUnitController::Finalization},
    {PrinterFX::TUnitController::Initialization, PrinterFX::TUnitController::Finalization},
    {PaperTraySetupFX::TUnitController::Initialization, PaperTraySetupFX::TUnitController::Finalization},
    {OutputRuleBaseMX::TUnitController::Initialization, OutputRuleBaseMX::TUnitController::Finalization},
    {ReportFramework::TUnitController::Initialization, ReportFramework::TUnitController::Finalization},
    {RoomTypeFX::TUnitController::Initialization, RoomTypeFX::TUnitController::Finalization},
    {ReservationRoomLineFX::TUnitController::Initialization, ReservationRoomLineFX::TUnitController::Finalization},
    {ReservationFX::TUnitController::Initialization, ReservationFX::TUnitController::Finalization},
    {ReservationExternalRefXtabFX::TUnitController::Initialization, ReservationExternalRefXtabFX::TUnitController::Finalization},
    {ReservationMeetingXTabFX::TUnitController::Initialization, ReservationMeetingXTabFX::TUnitController::Finalization},
    // The lock writer's thread ends before the look-ups go.
    {LockedReservationFX::TUnitController::Initialization, LockedReservationFX::TUnitController::Finalization},
    {LockWriter::TUnitController::Initialization, LockWriter::TUnitController::Finalization},
    {SegmentFX::TUnitController::Initialization, SegmentFX::TUnitController::Finalization},
    {HallFX::TUnitController::Initialization, HallFX::TUnitController::Finalization},
    {NoteHeadlineFX::TUnitController::Initialization, NoteHeadlineFX::TUnitController::Finalization},
    {CancellationCodeFX::TUnitController::Initialization, CancellationCodeFX::TUnitController::Finalization},
    {CampaignCodesFX::TUnitController::Initialization, CampaignCodesFX::TUnitController::Finalization},
    {UISettingMX::TUnitController::Initialization, UISettingMX::TUnitController::Finalization},
    {MiscSMX::TUnitController::Initialization, MiscSMX::TUnitController::Finalization},
    {sComboBoxCL::TUnitController::Initialization, sComboBoxCL::TUnitController::Finalization},
    {RoomFX::TUnitController::Initialization, RoomFX::TUnitController::Finalization},
    {SectorFX::TUnitController::Initialization, SectorFX::TUnitController::Finalization},
    {CleaningStationFX::TUnitController::Initialization, CleaningStationFX::TUnitController::Finalization},
    {RoomSubTypeFX::TUnitController::Initialization, RoomSubTypeFX::TUnitController::Finalization},
    {RoomTypeRoomTypeXTABFX::TUnitController::Initialization, RoomTypeRoomTypeXTABFX::TUnitController::Finalization},
    {ChainRoomTypeFX::TUnitController::Initialization, ChainRoomTypeFX::TUnitController::Finalization},
    {PointOfSalesFX::TUnitController::Initialization, PointOfSalesFX::TUnitController::Finalization},
    {RoomBookingStatusFX::TUnitController::Initialization, RoomBookingStatusFX::TUnitController::Finalization},
    {RoomBookingStatusYieldFX::TUnitController::Initialization, RoomBookingStatusYieldFX::TUnitController::Finalization},
    {AllotmentFX::TUnitController::Initialization, AllotmentFX::TUnitController::Finalization},
    {SMSLogFX::TUnitController::Initialization, SMSLogFX::TUnitController::Finalization},
    {LoginForm::TUnitController::Initialization, LoginForm::TUnitController::Finalization},
    {NightAuditThread::TUnitController::Initialization, NightAuditThread::TUnitController::Finalization},
    // Mails go to the mail module through the shell's module communication.
    {ModuleComCL::TUnitController::Initialization, ModuleComCL::TUnitController::Finalization},
    {ReportWindows::TUnitController::Initialization, ReportWindows::TUnitController::Finalization},
    {VelkadoExecuterLog::TUnitController::Initialization, VelkadoExecuterLog::TUnitController::Finalization},
    // The manager's background tasks end first: they still write through the states and the log.
    {ReservationMXTasks::TUnitController::Initialization, ReservationMXTasks::TUnitController::Finalization},
};

void StartUnits()
{
    for (const TUnitStep& step : UnitSteps)
        step.Initialization();
}

void StopUnits()
{
    for (auto step = std::rbegin(UnitSteps); step != std::rend(UnitSteps); ++step)
        step->Finalization();
}

// Shows an information message with OK alone, centred on the screen and owned by no window.
void ShowStartUpMessage(const QString& AText)
{
    TDialog::MessageDLGCenter(nullptr, AText, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}

// The module's run once the units are started and the database is known: sign-in, the
// instance limit, the night-audit check, the process-wide modules and the main window, the
// message loop, and the shut-down in reverse order. Every early exit ends quietly.
int RunReportsModule()
{
    std::unique_ptr<TReportsMain> mainForm;
    // SIGTERM and SIGINT close the main window as its Exit does; before it exists they end
    // the start-up as a Cancel would.
    os::TTerminationSignals termination([&mainForm] {
        if (mainForm) {
            mainForm->close();
            return;
        }
        os::ApplicationTerminate();
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    // Signing in: the command line, else the login dialog; Cancel ends the process before
    // anything is made, so no slot is taken and no session file written.
    if (GetLoginSMX().LoginViaParams(TSelectorAreaFunctions::afExecReports) != TLoginError::erNone &&
        GetFormLogin().ShowModal(true) != mrOk) {
        StopUnits();
        return 0;
    }
    if (os::ApplicationTerminated()) {
        StopUnits();
        return 0;
    }
    // Limiting: the instance limit asks the application to terminate when it is reached.
    auto maxInstance = std::make_unique<TDmMaxInstance>();
    auto emsExport = std::make_unique<TdmEMSExport>();
    std::unique_ptr<TDMStyleRepository> styleRepository;
    std::unique_ptr<TCommonGUIModule> commonGui;
    std::unique_ptr<TDataModule1> dataModule;
    int exitCode = 0;
    if (!os::ApplicationTerminated()) {
        if (TTerminalFX::IsNightAuditRunning()) {
            ShowStartUpMessage(QStringLiteral("Night Audit is running!\r\rPlease wait until it has completed and try again."));
        } else {
            styleRepository = std::make_unique<TDMStyleRepository>();
            commonGui = std::make_unique<TCommonGUIModule>();
            dataModule = std::make_unique<TDataModule1>();
            TApplication::SetTitle(QStringLiteral("Velkado Reports"));
            mainForm.reset(TFormVelkado::Create<TReportsMain>());
            TApplication::SetMainForm(mainForm.get());
            // The report framework lies above the shell: its output defaults follow the window.
            InitReportOutputDefaults(GetLoginSMX().HotelCustomerNumber());
            dataModule->SetSkinActive(true);
            mainForm->setWindowTitle(TApplication::Title());
            mainForm->show();
            exitCode = os::RunMessageLoop();
        }
    }
    os::ApplicationTerminate();
    // Shut-down in the reverse order of creation: the main window (which saves its
    // placement and deletes the session file), the data modules, last the instance slot.
    mainForm.reset();
    dataModule.reset();
    commonGui.reset();
    styleRepository.reset();
    emsExport.reset();
    maxInstance.reset();
    StopUnits();
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    TVelkadoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VelkadoReports"));
    StartUnits();
    QTextStream err(stderr);
    // Without a database the program starts on the demo hotel chain, made once in its data
    // folder. The application shell's data-folder preparation takes this over.
    try {
        if (!TDemoFirstStart::ConnectionFileExists()) {
            err << "VelkadoReports: no database is configured; making the demo hotel chain "
                << TDemoFirstStart::DatabaseFileName() << " in the program's data folder (a few seconds)...\n";
            err.flush();
            TDemoFirstStart::CreateDefaultDatabase();
            err << "VelkadoReports: made " << TDemoFirstStart::DatabaseFileName() << " and "
                << TDemoFirstStart::ConnectionFileName() << "; README.md names the demo users.\n";
        }
    } catch (const std::exception& e) {
        err << "VelkadoReports: the demo database could not be made: " << e.what() << '\n';
        StopUnits();
        return 1;
    }
    // The database learns the defaults of this program's settings, which its function
    // GetHotelSetupKeyValue falls back on.
    try {
        THotelSetup_DefaultValuesFX::StoreDefaultValues();
    } catch (const std::exception& e) {
        err << "VelkadoReports: the settings' defaults could not be stored: " << e.what() << '\n';
    }
    // From here on a crash leaves a report, and the reports of earlier crashes are stored.
    try {
        if (const int stored = ErrorReportSetup::StartCrashReports())
            err << "VelkadoReports: stored " << stored << " crash report(s) of earlier runs in the error log.\n";
    } catch (const std::exception& e) {
        err << "VelkadoReports: the crash reports could not be set up: " << e.what() << '\n';
    }
    err.flush();
    return RunReportsModule();
}
