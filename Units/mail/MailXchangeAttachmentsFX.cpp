#include "Units/mail/MailXchangeAttachmentsFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/SQLBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString FilenameParam = QStringLiteral("Filename");

QString AttachmentsOfMail(int AMailXChangeID)
{
    return QStringLiteral("SELECT MailXchangeAttachments.* FROM MailXchangeAttachments WITH (NOLOCK) "
                          "INNER JOIN MailXchangeXtab WITH (NOLOCK) "
                          "ON MailXchangeXtab.MailXchangeAttachmentID = MailXchangeAttachments.ID "
                          "WHERE MailXchangeXtab.MailXchangeID = %1")
        .arg(AMailXChangeID);
}

}   // namespace

int TMailXchangeAttachmentsFX::Add(TDbState* AState, const QString& AFilename)
{
    const QString fileName = QString(AFilename).remove(QLatin1Char('"'));
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return 0;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));

    TMailXchangeAttachmentsFX fx(nullptr, AState);
    fx.SetSelectMode(TSelectModeSet{TSelectMode::smNone});
    TBasicClient* rows = fx.Client();
    rows->Open();
    rows->Append();
    rows->FieldByName(VelkadoDef->MailXchangeAttachments()->AttachmentBinary())->SetAsBytes(content);
    fx.Properties->SetFilename(QFileInfo(fileName).fileName());
    rows->Post();
    Variant identity;
    if (!fx.GetIdentity(identity, true))
        throw Exception(QStringLiteral("TMailXchangeAttachmentsFX.Add: the new row has no identity"));
    return identity.AsInteger();
}

bool TMailXchangeAttachmentsFX::Exists(TDbState* AState, int AId, const QString& AFilename)
{
    TMailXchangeAttachmentsFX fx(nullptr, AState);
    fx.SelectForAttachmentsFilename(AId, AFilename);
    fx.Open();
    return !fx.IsEmpty();
}

bool TMailXchangeAttachmentsFX::SaveAttachmentFile(TDbState* AState, int AId, const QString& APath, const QString& AFilename)
{
    TMailXchangeAttachmentsFX fx(nullptr, AState);
    fx.SelectForAttachmentsFilename(AId, AFilename);
    fx.Open();
    if (fx.IsEmpty())
        return false;
    const QByteArray content =
        fx.ActiveDataset()->FieldByName(VelkadoDef->MailXchangeAttachments()->AttachmentBinary())->AsBytes();
    QString path = APath;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const QString fileName = path + AFilename;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    file.write(content);
    if (!file.commit())
        throw EFCreateError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
    return true;
}

bool TMailXchangeAttachmentsFX::DeleteAttachmentFile(TDbState* AState, int AAttachmentID)
{
    TMailXchangeAttachmentsFX fx(nullptr, AState);
    fx.Properties->SetID(AAttachmentID);
    fx.Delete();
    return fx.ExecSQL() > 0;
}

void TMailXchangeAttachmentsFX::SelectForAttachments(int AMailXChangeID)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForAttachments"), AttachmentsOfMail(AMailXChangeID));
    SelectSQL().EndUpdate();
}

void TMailXchangeAttachmentsFX::SelectForAttachmentsFilename(int AMailXChangeID, const QString& AFilename)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForAttachmentsFilename"), AttachmentsOfMail(AMailXChangeID));
    SelectSQL().Add(QStringLiteral("  AND MailXchangeAttachments.Filename = :%1").arg(FilenameParam));
    SelectSQL().EndUpdate();
    CreateSQL();
    ParamByName(FilenameParam).SetAsString(AFilename);
}
