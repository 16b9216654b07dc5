#include "Units/mail/MailXchangeMX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/mail/MailCommon.h"
#include "Units/mail/MailSendSupport.h"
#include "Units/mail/MailXchangeAttachmentsFX.h"
#include "Units/mail/MailXchangeFX.h"
#include "Units/mail/MailXchangeXtabFX.h"

#include <QDir>
#include <QList>

namespace {

// "begin" and "end" debug lines around an operation, the end also when it raises.
class TDebugBracket {
public:
    explicit TDebugBracket(const QString& AMethod) : FMethod(AMethod)
    {
        mail::LogLine(TLogEntryType::letDebug, FMethod, QStringLiteral("begin"));
    }
    ~TDebugBracket() { mail::LogLine(TLogEntryType::letDebug, FMethod, QStringLiteral("end")); }
    TDebugBracket(const TDebugBracket&) = delete;
    TDebugBracket& operator=(const TDebugBracket&) = delete;

private:
    QString FMethod;
};

QString Quoted(const QString& AText)
{
    return QLatin1Char('"') + AText + QLatin1Char('"');
}

// The identities of the mail's stored files, or of those with that bare name.
QList<int> AttachmentIDs(TDbState* AState, int AId, const QString* AFilename = nullptr)
{
    TMailXchangeAttachmentsFX fx(nullptr, AState);
    if (AFilename)
        fx.SelectForAttachmentsFilename(AId, *AFilename);
    else
        fx.SelectForAttachments(AId);
    fx.Open();
    QList<int> ids;
    for (fx.First(); !fx.Eof(); fx.Next())
        ids << fx.FieldByName(VelkadoDef->MailXchangeAttachments()->ID())->AsInteger();
    return ids;
}

void DeleteAttachment(TDbState* AState, int AAttachmentID)
{
    TMailXchangeAttachmentsFX::DeleteAttachmentFile(AState, AAttachmentID);
    TMailXchangeXtabFX::DeleteFileID(AState, AAttachmentID);
}

}   // namespace

int TMailXchangeMX::Add(const TVelkadoMailParams& AMailParams)
{
    const QString method = QStringLiteral("TMailXchangeMX.Add");
    const TDebugBracket bracket(method);
    int id = 0;
    mail::InOwnTransaction(method, [&](TDbState* AState) {
        id = TMailXchangeFX::Add(AState, AMailParams);
        if (AMailParams.AttachmentFilenames.trimmed().isEmpty())
            return;
        for (QString entry : mail::AttachmentEntries(AMailParams.AttachmentFilenames)) {
            entry.remove(QLatin1Char('"'));
            if (entry.isEmpty())
                continue;
            // The entry as listed, folder and all, against the stored bare names: only a
            // name listed without its folder can be found again.
            if (TMailXchangeAttachmentsFX::Exists(AState, id, entry)) {
                mail::LogLine(TLogEntryType::letDebug, method,
                              QStringLiteral("Attachment filename ") + Quoted(entry) + QStringLiteral(" already existed in db"));
                continue;
            }
            const int attachment = TMailXchangeAttachmentsFX::Add(AState, entry);
            mail::LogLine(TLogEntryType::letDebug, method, QStringLiteral("Added attachment filename ") + Quoted(entry));
            if (attachment > 0)
                TMailXchangeXtabFX::Add(AState, id, attachment);
        }
    });
    return id;
}

int TMailXchangeMX::AddAttachmentFile(int AId, const QString& AAttachmentFilename)
{
    int attachment = 0;
    mail::InOwnTransaction(QStringLiteral("TMailXchangeMX.AddAttachmentFile"), [&](TDbState* AState) {
        attachment = TMailXchangeAttachmentsFX::Add(AState, AAttachmentFilename);
        if (attachment > 0)
            TMailXchangeXtabFX::Add(AState, AId, attachment);
    });
    return attachment;
}

void TMailXchangeMX::Delete(int AId)
{
    const QString method = QStringLiteral("TMailXchangeMX.Delete");
    const TDebugBracket bracket(method);
    mail::LogLine(TLogEntryType::letDebug, method, QStringLiteral("Deleting MailXchangeID: ") + QString::number(AId));
    mail::InOwnTransaction(method, [&](TDbState* AState) {
        for (int attachment : AttachmentIDs(AState, AId))
            TMailXchangeAttachmentsFX::DeleteAttachmentFile(AState, attachment);
        TMailXchangeXtabFX links(nullptr, AState);
        links.Properties->SetMailXchangeID(AId);
        links.Delete();
        links.ExecSQL();
        TMailXchangeFX mail(nullptr, AState);
        mail.Properties->SetID(AId);
        mail.Delete();
        mail.ExecSQL();
    });
    mail::LogLine(TLogEntryType::letDebug, method, QStringLiteral("Deleted MailXchangeID: ") + QString::number(AId));
}

bool TMailXchangeMX::DeleteAttachmentFile(int AId, const QString& AAttachmentFilename)
{
    mail::InOwnTransaction(QStringLiteral("TMailXchangeMX.DeleteAttachmentFile"), [&](TDbState* AState) {
        for (int attachment : AttachmentIDs(AState, AId, &AAttachmentFilename))
            DeleteAttachment(AState, attachment);
    });
    return true;
}

void TMailXchangeMX::GetAttachments(int AID, TClientDataSet* AClientDataset)
{
    mail::InOwnTransaction(QStringLiteral("TMailXchangeMX.GetAttachments"), [&](TDbState* AState) {
        TMailXchangeAttachmentsFX fx(nullptr, AState);
        fx.SelectForAttachments(AID);
        fx.Open();
        if (AClientDataset)
            AClientDataset->CopyFrom(*fx.ActiveDataset());
    });
}

bool TMailXchangeMX::SaveAttachmentFile(int AId, const QString& APath, const QString& AFilename)
{
    if (!QDir().mkpath(APath))
        throw EFCreateError(QStringLiteral("Cannot create folder \"%1\".").arg(APath));
    bool saved = false;
    mail::InOwnTransaction(QStringLiteral("TMailXchangeMX.SaveAttachmentFile"), [&](TDbState* AState) {
        saved = TMailXchangeAttachmentsFX::SaveAttachmentFile(AState, AId, APath, AFilename);
    });
    return saved;
}
