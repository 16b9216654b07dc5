#include "Units/mail/MailSendSupport.h"

#include "Units/foundation/StringCL.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace mail {

QString BodyContentType(TRwMAPIBodyFormat AFormat)
{
    switch (AFormat) {
    case TRwMAPIBodyFormat::fmtHTML:
        return QStringLiteral("text/html; charset=UTF-8");
    case TRwMAPIBodyFormat::fmtRichText:
        return QStringLiteral("text/rtf; charset=UTF-8");
    default:
        return QStringLiteral("text/plain; charset=UTF-8");
    }
}

TMailPart FileAttachment(const QString& AFileName)
{
    const QFileInfo info(AFileName);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return TMailPart{info.fileName(), info.absoluteFilePath(), {}, type.isDefault() ? QString() : type.name()};
}

QStringList AttachmentEntries(const QString& AList)
{
    QStringList entries;
    QString rest = AList;
    for (QString entry = TString::ResolveNextToken(rest, QLatin1Char(',')); !entry.isEmpty();
         entry = TString::ResolveNextToken(rest, QLatin1Char(',')))
        entries << entry;
    return entries;
}

TMaillogRecord LogRecordOf(const TVelkadoMailParams& AMail)
{
    TMaillogRecord record;
    record.Body = AMail.Body;
    record.Subject = AMail.Subject;
    record.FromAddress = AMail.FromAddress;
    record.ToAddress = AMail.ToAddress;
    record.CCAddress = AMail.CCAddress;
    record.BCCAddress = AMail.BCCAddress;
    record.AttachmentFiles = AMail.AttachmentFilenames;
    record.MailType = AMail.MailType;
    return record;
}

}   // namespace mail
