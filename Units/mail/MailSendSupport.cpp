#include "Units/mail/MailSendSupport.h"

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

}   // namespace mail
