#include "Units/mail/MaillogFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailCommon.h"

const QString TMaillogFX::ResultSuccess = QStringLiteral("SUCCESS");
const QString TMaillogFX::ResultFailed = QStringLiteral("FAILED");

void TMaillogFX::Add(TDbState* AState, const TMaillogRecord& AMaillog)
{
    TMaillogFX fx(nullptr, AState);
    fx.Insert();
    TMaillogAccess& row = *fx.Properties;
    row.SetBCCAddress(AMaillog.BCCAddress);
    row.SetBody(AMaillog.Body);
    row.SetCCAddress(AMaillog.CCAddress);
    row.SetErrorMessage(AMaillog.ErrorMessage);
    row.SetFromAddress(AMaillog.FromAddress);
    row.SetResult(AMaillog.Result);
    row.SetSubject(AMaillog.Subject);
    row.SetToAddress(AMaillog.ToAddress);
    row.SetUserIDNumber(GetLoginSMX().UserIDNumber());
    row.SetAttachmentFiles(AMaillog.AttachmentFiles);
    row.SetSMTPPassword(QString());
    row.SetSMTPPort(AMaillog.SMTPPort);
    row.SetSMTPServer(AMaillog.SMTPServer);
    row.SetSMTPTLSSSLMode(AMaillog.SMTPTLSSSLMode);
    row.SetSMTPUseAuthentication(AMaillog.SMTPUseAuthentication);
    row.SetSMTPUseEHLO(AMaillog.SMTPUseEHLO);
    row.SetSMTPUsername(AMaillog.SMTPUsername);
    row.SetSMTPUseSASL(AMaillog.SMTPUseSASL);
    row.SetMailType(static_cast<int>(AMaillog.MailType));
    fx.ExecSQL(false, true);
}

void TMaillogFX::AddInOwnState(const QString& AStateName, const TMaillogRecord& AMaillog)
{
    mail::InOwnTransaction(AStateName, [&](TDbState* AState) { Add(AState, AMaillog); });
}

bool TMaillogFX::Cleanup(TDbState* AState)
{
    if (!AState)
        return true;
    TExtStoredProc proc(nullptr, QStringLiteral("MailLogCleanup"), AState);
    proc.ExecProc();
    return true;
}

QString TMaillogFX::GetMailBody(int AMailLogID)
{
    TBaseMaillogFX fx;
    fx.Properties->SetMaillogID(AMailLogID);
    fx.Open();
    return fx.IsEmpty() ? QString() : fx.Properties->Body();
}

void TMaillogFX::SelectForMailLog(bool ASelectMailBody)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT Maillog.MaillogID, MailLog.DateStamp, Maillog.BCCAddress,"));
    if (ASelectMailBody)
        SelectSQL().Add(QStringLiteral("  Maillog.Body,"));
    SelectSQL().Add(QStringLiteral("  Maillog.CCAddress, Maillog.ErrorMessage, Maillog.FromAddress, Maillog.Result, "
                                   "Maillog.Subject, Maillog.ToAddress, Maillog.UserIDNumber, Maillog.AttachmentFiles,"));
    SelectSQL().Add(QStringLiteral("  Maillog.SMTPPort, Maillog.SMTPServer, Maillog.SMTPTLSSSLMode, Maillog.SMTPUseAuthentication, "
                                   "Maillog.SMTPUseEHLO, Maillog.SMTPUsername, Maillog.SMTPUseSASL, Maillog.Mailtype,"));
    SelectSQL().Add(QStringLiteral("  Personel.UserIDCode"));
    SelectSQL().Add(QStringLiteral("FROM MailLog WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIDNumber = Maillog.UserIDNumber"));
    SelectSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY MailLogID DESC"));
}
