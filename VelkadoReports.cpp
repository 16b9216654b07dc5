// The program's entry: start-up and shut-down of the reports module.
#include "Units/automation/EMSExportDM.h"
#include "Units/data/DbUser.h"
#include "Units/economy/TerminalFX.h"
#include "Units/errorlog/ErrorReportSetup.h"
#include "Units/gui/CommonGuiModuleUnit.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/StyleRepositoryDM.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/settings/HotelSetupDefaultValuesFX.h"
#include "Units/shell/ApplicationUnit.h"
#include "Units/shell/DatabaseAtStart.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/LoginForm.h"
#include "Units/shell/ReportDataModule.h"
#include "Units/startup/UnitTable.h"
#include "Platform/os/MaxInstance.h"
#include "Platform/os/TerminationSignals.h"
#include "Platform/widgets/Application.h"
#include "tools/demo/DemoFirstStart.h"

#include <QApplication>
#include <QTextStream>
#include <exception>

namespace {

// The units start and stop in the order of the start-up table, shared with the test programs.
using UnitTable::StartUnits;
using UnitTable::StopUnits;

// Shows an information message with OK alone, centred on the screen and owned by no window.
void ShowStartUpMessage(const QString& AText)
{
    TDialog::MessageDLGCenter(nullptr, AText, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
}

// The module's run once the units are started and the database is known: sign-in, the
// instance limit, the night-audit check, the process-wide modules and the main window, the
// message loop, and the shut-down in reverse order. Every early exit ends quietly.
int RunReportsModule(std::unique_ptr<TReportsMain>& mainForm)
{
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
    std::unique_ptr<TReportsMain> mainForm;
    // SIGTERM and SIGINT end the program as a desktop program ends, also while a message,
    // the login dialog or a crash report shows.
    os::TTerminationSignals termination([&mainForm] { TVelkadoApplication::EndOnRequest(mainForm.get()); });
    // The run's database, sessions, slots, logs and crash files all come from the folder of
    // the connection file it uses.
    TDbUserSys::SettleDataFolder();
    StartUnits();
    QTextStream err(stderr);
    // Without a database the program starts on the demo hotel chain, made once in its data
    // folder. The application shell's data-folder preparation takes this over.
    try {
        if (!TDemoFirstStart::ConnectionFileExists()) {
            err << "VelkadoReports: no database is configured; making the demo hotel chain "
                << TDemoFirstStart::DatabaseFileName() << " in the program's data folder (a few seconds)...\n";
            err.flush();
            TDemoOptions options;
            options.ReportFolder = TDemoFirstStart::DefaultReportFolder();
            TDemoFirstStart::CreateDefaultDatabase(options);
            err << "VelkadoReports: made " << TDemoFirstStart::DatabaseFileName() << " and "
                << TDbUserSys::SettleDataFolder() << "; README.md names the demo users; report files go to "
                << options.ReportFolder << ".\n";
        }
    } catch (const std::exception& e) {
        err << "VelkadoReports: the demo database could not be made: " << e.what() << '\n';
        StopUnits();
        return 1;
    }
    // A database that cannot be used gets its cause shown before anything is written to it.
    if (!TDatabaseAtStart::Ready()) {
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
    return RunReportsModule(mainForm);
}
