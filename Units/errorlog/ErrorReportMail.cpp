#include "Units/errorlog/ErrorReportMail.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/dataclasses/ErrorLogFX.h"
#include "Units/foundation/ErrorReportReader.h"
#include "Units/foundation/FileLog.h"
#include "Units/settings/HotelSetupTX.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString HTMLAttachment = QStringLiteral("Message.html");
const QString TextAttachment = QStringLiteral("Message.txt");
// The screen dump is a JPEG image, and its name says so.
const QString ScreenDumpAttachment = QStringLiteral("ScreenDump.jpg");

}   // namespace

QString TErrorReportMailCL::DayLogFileName(const QString& AProgramPart, TDateTime ADate)
{
    const QString name = AProgramPart.section(QLatin1Char('.'), 0, 0);
    return DefaultLogFolder() + name + QLatin1Char('/') + FormatDateTime(QStringLiteral("yyyymmdd"), ADate) +
           QLatin1Char('.') + name + QStringLiteral(".log");
}

TErrorReportMail TErrorReportMailCL::Build(int AErrorLogNumber, const QString& ADescription,
                                           const QString& AProgramPart, TDateTime ADate)
{
    TErrorReportMail mail;
    mail.FromAddress = THotelSetupTX::Setting(TSetting::hsEMail);
    mail.FromName = mail.FromAddress;
    mail.Recipient = THotelSetupTX::Setting(TSetting::hsSupportEmail);
    mail.Subject = SubjectPrefix() + ADescription;
    mail.Host = THotelSetupTX::Setting(TSetting::hsHost);
    mail.Port = SmtpPort;
    mail.UseAuthentication = THotelSetupTX::SettingBool(TSetting::hsAuthentication);
    mail.UserName = THotelSetupTX::Setting(TSetting::hsUserId);
    mail.Password = THotelSetupTX::Setting(TSetting::hsPassword);

    TErrorLogFX row;
    row.Properties->SetErrorLogNumber(AErrorLogNumber);
    row.Open();
    if (row.ActiveDataset()->Eof())
        throw Exception(QStringLiteral("The error report %1 no longer exists").arg(AErrorLogNumber));
    const QString note = row.Properties->Note();
    mail.Attachments << TMailAttachment{TErrorReportReader::IsHTML(note) ? HTMLAttachment : TextAttachment, note.toUtf8(), true};
    if (const TBlobField* dump = row.Properties->ScreenDump(); dump && !dump->IsNull())
        mail.Attachments << TMailAttachment{ScreenDumpAttachment, dump->AsBytes()};
    QFile log(DayLogFileName(AProgramPart, ADate));
    if (log.open(QIODevice::ReadOnly))
        mail.Attachments << TMailAttachment{QFileInfo(log).fileName(), log.readAll()};
    return mail;
}
