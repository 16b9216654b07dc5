#include "Units/errorlog/ErrorReportSetup.h"

#include "Units/customers/HotelSMX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DbLogWriter.h"
#include "Units/data/RDBFX.h"
#include "Units/dataclasses/ErrorLogFX.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/login/LoginSMX.h"
#include "Units/settings/HotelSetupTX.h"

#include <memory>

namespace ErrorReportSetup {
namespace {

// Each fact on its own: one that cannot be read leaves the others in the report.
template <typename F>
void Read(F AReader)
{
    try {
        AReader();
    } catch (const std::exception&) {
    }
}

TErrorReportFacts ReadFacts()
{
    TErrorReportFacts facts;
    // Reading the facts never makes the login manager: a report may come from its creation.
    TLoginSMX* found = TLoginSMX::Instance();
    if (found && found->LoginState() == TLoginState::lsLoggedIn) {
        TLoginSMX& login = *found;
        facts.LoggedIn = true;
        Read([&] { facts.HotelName = THotelSMX::HotelName(login.HotelNumber(), true); });
        facts.UserIDCode = login.UserName();
        Read([&] { facts.FullName = login.FullName(); });
        facts.TerminalName = login.Terminal();
    }
    Read([&] { facts.SystemDate = THotelSetupTX::SystemDateGet(); });
    Read([&] { facts.ServerVersion = TMSSQLRDBFX::GetMSSQLVersion(TXState::GetDefaultState()); });
    Read([&] { facts.DatabaseVersion = THotelSetupTX::Setting(TSetting::hsDatabaseVersionNumber, 0); });
    return facts;
}

void Store(const TErrorReportRow& ARow, std::function<void(bool)> ADone)
{
    TDbLogWriter::Shared().Post(
        StateName(), [ARow](TDbState* AState) { TErrorLogFX::InsertReport(AState, ARow); },
        [ARow, ADone](bool AWritten, const QString& AError) {
            // The report is not lost with the row: the program log keeps it.
            if (!AWritten)
                ProcessLogError(QStringLiteral("TMadExceptDebugHandler.SaveToDb: the report could not be stored (%1)\r\n%2")
                                    .arg(AError, ARow.Note),
                                QString(), {}, TParamPrintStyle::ppsBasic);
            if (ADone)
                ADone(AWritten);
        });
}

bool Flush(int ATimeoutMs)
{
    return TDbLogWriter::Shared().Flush(ATimeoutMs);
}

// A crash file carries the header made before the crash: it is made again whenever
// somebody signs in or out.
class TLoginWatch : public INotifySubscriber {
public:
    TNotificationSet GetNotifications() const override { return FNotifications; }
    void SetNotifications(const TNotificationSet& Value) override { FNotifications = Value; }
    void NotifyHandler(TObject*, TNotificationType, void*, bool&) override
    {
        TMadExceptDebugHandler::PrepareCrashHeader();
    }

private:
    TNotificationSet FNotifications;
};

std::unique_ptr<TLoginWatch> LoginWatch;

}   // namespace

int StartCrashReports()
{
    TMadExceptDebugHandler::InstallCrashHandlers();
    return TMadExceptDebugHandler::StoreWaitingCrashReports();
}

void TUnitController::Initialization()
{
    TMadExceptDebugHandler::SetFactsReader(&ReadFacts);
    TMadExceptDebugHandler::SetStore(&Store, &Flush);
    LoginWatch = std::make_unique<TLoginWatch>();
    GetNotificationSMX().Add(LoginWatch.get(), {TNotificationType::ntLogin, TNotificationType::ntLogout,
                                                TNotificationType::ntUserChange});
}

void TUnitController::Finalization()
{
    if (LoginWatch)
        GetNotificationSMX().Remove(LoginWatch.get());
    LoginWatch.reset();
    TMadExceptDebugHandler::UninstallCrashHandlers();
    TMadExceptDebugHandler::SetStore({}, {});
    TMadExceptDebugHandler::SetFactsReader({});
    // What is queued is written before the writer ends (DbLogWriter's finalization).
    TDbLogWriter::Shared().Flush(TMadExceptDebugHandler::TerminateFlushMs);
}

}   // namespace ErrorReportSetup
