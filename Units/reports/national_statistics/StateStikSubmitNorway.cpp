// Submit with Norway checked: the month's RA-0297 document to the government reporting portal.
// The person who submits types a social security number and a personal password, the portal
// issues a PIN, the PIN dialog shows its message and takes the PIN, and the portal client
// sends the form; the client writes every exchange and the outcome to the submission log.
// The number, password and PIN live only for the click: each text that held them is wiped
// when the click ends, and none reaches a message, a log line or the outcome's text.
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/gui/DialogCL.h"
#include "Units/reports/national_statistics/NOStatisticSubmit.h"
#include "Units/statistics/AltinnSettings.h"
#include "Units/statistics/NOStatIntegrationService.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

// The exit code of a submission that failed.
constexpr int SubmissionFailed = 1;

void Inform(QWidget* AParent, const QString& AText, TMsgDlgType AType)
{
    TDialog::MessageDLGCenter(AParent, AText, AType, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
}

// A credential held for the click: wiped however the click ends.
struct TSecret {
    QString Text;
    TSecret() = default;
    TSecret(const TSecret&) = delete;
    TSecret& operator=(const TSecret&) = delete;
    ~TSecret() { WipeSecret(Text); }
};

// The masked query of one credential. The dialog's field is emptied once the text is read,
// so that the caller's text is the last holder of what was typed and its wipe overwrites it.
bool AskSecret(QWidget* AParent, const QString& APrompt, QString& AText)
{
    QInputDialog dialog(AParent);
    dialog.setWindowTitle(AParent ? AParent->windowTitle() : QString());
    dialog.setLabelText(APrompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok)
        AText = dialog.textValue();
    dialog.setTextValue(QString());
    return ok;
}

}   // namespace

bool TStatestik::AskAltinnSSN(QString& AText)
{
    return AskSecret(this, tr("Please type your SSN (11 Digits)."), AText);
}

bool TStatestik::AskAltinnPassword(QString& AText)
{
    return AskSecret(this, tr("Please type your personal password."), AText);
}

void TStatestik::SubmitToAltinn()
{
    // A submission not confirmed or not made leaves nothing for automation to report.
    FExitCode = 0;
    FErrorText.clear();
    // 1. to 3.
    if (!AskQuestion(this, tr("Are you sure you want to send the report to Altinn?")))
        return;
    if (!CheckCriteria())
        return;
    TSecret ssn, password;
    if (!AskAltinnSSN(ssn.Text) || !AskAltinnPassword(password.Text))
        return;
    // 4.
    FUseGroupSort2 = true;
    GatherStatistics();
    BuildNOStatDocument();
    // 5. The test environment for a demo hotel and for the master login; the client goes
    // with the click, whichever way it ends.
    FNOStatIntService.reset();
    const TNOStatAddresses addresses = NOStatServiceAddresses();
    // An address the installation has not set would take the portal factory's default, that
    // is another environment's: the submission stops before anything is sent.
    const bool test = NOStatUseTestEnvironment();
    for (const auto& [address, service] : {std::pair{addresses.Auth, altinn::TAltinnService::asAuthentication},
                                           std::pair{addresses.Submit, altinn::TAltinnService::asSubmission},
                                           std::pair{addresses.Receipt, altinn::TAltinnService::asReceipt}})
        if (address.isEmpty())
            altinn::AddressSetting(service, test).Required(tr("The reporting portal's address"));
    FNOStatIntService = std::make_shared<TNOStatIntegrationService>(addresses.Auth, addresses.Submit, addresses.Receipt);
    struct TClientRelease {
        std::shared_ptr<TNOStatIntegrationService>& Client;
        ~TClientRelease() { Client.reset(); }
    } release{FNOStatIntService};
    TNOStatIntegrationService& client = *FNOStatIntService;
    client.SetHotelCustomerNumber(FHotelCustomerNumber);
    client.SetReportDateTime(GetFromDate());
    client.SetAltinnSSN(ssn.Text);
    client.SetPassword2(password.Text);
    client.SetUseVersion2020(FNOStat2020);
    // 6.
    QString errorText;
    try {
        // 6.1. A portal fault leaves the status as it was, Ok for a new client: the PIN dialog
        // then opens with the fault's message.
        const bool authenticated = client.Authenticate() || client.AuthStatus() == altinn::ChallengeRequestResult::Ok;
        if (!authenticated) {
            errorText = tr("Login error to Altinn. Error message: %1").arg(client.AuthMessageResponse());
            Inform(this, errorText, TMsgDlgType::mtError);
        } else {
            // 6.2. to 6.4.
            TNOStatSubmit dialog(this);
            dialog.SetMsg(client.AuthMessageResponse());
            const bool ok = dialog.exec() == QDialog::Accepted;
            if (ok && client.AuthStatus() == altinn::ChallengeRequestResult::Ok) {
                client.SetSubmitXML(NOStatPrefixedXML(NOStatDocumentXML()));
                TSecret pin;
                pin.Text = dialog.PinCode();
                dialog.edPinCode->clear();
                client.SetPinCode(pin.Text);
                if (client.SubmitFormTaskBasic()) {
                    Inform(this, tr("Success sending report to Altinn."), TMsgDlgType::mtInformation);
                } else {
                    errorText = tr("Error sending report to Altinn. Error message: %1").arg(client.SubmitMessageResponse());
                    Inform(this, errorText, TMsgDlgType::mtError);
                }
            }
        }
    } catch (const std::exception& e) {
        // 6.5.
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letInfo, QStringLiteral("Unknown error Authenticate Altinn"));
        TMadExceptDebugHandler::InvokeSilently(e);
        errorText = tr("Unknown error submitting report to Altinn.") + QLatin1Char('\n') + tr("Try again later.");
        Inform(this, errorText, TMsgDlgType::mtError);
    }
    // A failure never reads as success for automation.
    FExitCode = errorText.isEmpty() ? 0 : SubmissionFailed;
    FErrorText = errorText;
}
