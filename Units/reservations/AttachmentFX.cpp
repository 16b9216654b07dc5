#include "Units/reservations/AttachmentFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/SQLBuilder.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/LikePattern.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <zlib.h>

#include <algorithm>

using namespace ReservationSQL;

const std::array<QString, FileGroupCount> FileGroupTexts{
    QStringLiteral("None"),    QStringLiteral("Confirmation"), QStringLiteral("File"),      QStringLiteral("Fax"),      QStringLiteral("Email"),
    QStringLiteral("Printed"), QStringLiteral("File-link"),    QStringLiteral("Signature"), QStringLiteral("Mail Body")};

const QString TAttachmentFX::FileGroupLookupField = QStringLiteral("FileGroupLookup");

namespace {

const QString ConfirmationNameParam = QStringLiteral("ConfirmationName");

const TAttachmentDef& Def()
{
    return *VelkadoDef->Attachment();
}

// The smallest zlib stream: anything shorter is no content.
constexpr int MinimalContent = 2;
constexpr int ZlibChunk = 64 * 1024;

// ABytes as a zlib stream at the default level.
QByteArray Deflated(const QByteArray& ABytes)
{
    uLongf size = compressBound(uLong(ABytes.size()));
    QByteArray out(int(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(ABytes.constData()),
                             uLong(ABytes.size()), Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK)
        throw EInOutError(QStringLiteral("Compression failed (zlib %1)").arg(rc));
    out.resize(int(size));
    return out;
}

// Inflates a zlib stream into ATarget; raises EInOutError for a damaged stream.
void InflateInto(const QByteArray& AStream, QIODevice& ATarget)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw EInOutError(QStringLiteral("Decompression could not start"));
    struct TEnd {
        z_stream& Z;
        ~TEnd() { inflateEnd(&Z); }
    } end{z};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AStream.constData()));
    z.avail_in = uInt(AStream.size());
    QByteArray chunk(ZlibChunk, Qt::Uninitialized);
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = uInt(chunk.size());
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            throw EInOutError(QStringLiteral("The attachment's content is damaged (zlib %1)").arg(rc));
        const qint64 produced = chunk.size() - qint64(z.avail_out);
        if (ATarget.write(chunk.constData(), produced) != produced)
            throw EInOutError(QStringLiteral("Write error: %1").arg(ATarget.errorString()));
        if (rc == Z_OK && z.avail_in == 0 && produced == 0)
            throw EInOutError(QStringLiteral("The attachment's content is cut short"));
    }
}

// The name a file of the temporary folder takes: the stored name with "/" as "-", cut
// before " (", and of that only the last part, so that nothing lands outside the folder.
QString SafeFileName(const QString& AName)
{
    QString name = AName;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const qsizetype bracket = name.indexOf(QStringLiteral(" ("));
    if (bracket >= 0)
        name.truncate(bracket);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw EInOutError(QStringLiteral("\"%1\" names no file").arg(AName));
    return name;
}

}   // namespace

TAttachmentFX::TAttachmentFX(TObject* AOwner, TDbState* AState) : TBaseAttachmentFX(AOwner, AState) {}

TAttachmentFX::~TAttachmentFX()
{
    // The look-up forgets the texts before they go.
    if (FFileGroupTexts && TableDef() && TableDef()->Exist(FileGroupLookupField) >= 0)
        TableDef()->GetItem(FileGroupLookupField)->BasicTab = nullptr;
}

TAttachmentFX::TAttachmentFX(TDbState* aDBTrans, TObject* aOwner, int aCustomerNumber)
    : TBaseAttachmentFX(aOwner, aDBTrans), fCustomerNumber(aCustomerNumber)
{
    SelectCustomerAttachments(aCustomerNumber);
}

TAttachmentFX::TAttachmentFX(TDbState* aDBTrans, TObject* aOwner, int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber)
    : TBaseAttachmentFX(aOwner, aDBTrans), fReferenceNumber(aReferenceNumber), fGuestNumber(aGuestNumber)
{
    SelectConfirmations(aHotelCustomerNumber, aReferenceNumber, aGuestNumber, QString());
}

// --- selects

void TAttachmentFX::SelectCustomerAttachments(int aCustomerNumber)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TAttachmentFX.SelectCustomer*/ "));
    sql.Add(QStringLiteral("SELECT Attachment.* FROM Attachment") + GetTableHintSQL());
    sql.Add(QStringLiteral("INNER JOIN CustomerAttachmentXTab WITH (NOLOCK) ON CustomerAttachmentXTab.AttachmentNumber = "
                           "Attachment.AttachmentNumber AND CustomerAttachmentXTab.CustomerNumber = %1")
                .arg(aCustomerNumber));
    sql.EndUpdate();
}

void TAttachmentFX::SelectReservation(int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber)
{
    const bool wholeReservation = THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, aHotelCustomerNumber);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TAttachmentFX.SelectReservation*/ "));
    sql.Add(QStringLiteral("SELECT Attachment.* FROM Attachment") + GetTableHintSQL());
    sql.Add(QStringLiteral("INNER JOIN ReservationAttachmentXTab WITH (NOLOCK) ON ReservationAttachmentXTab.AttachmentNumber = "
                           "Attachment.AttachmentNumber AND ReservationAttachmentXTab.ReferenceNumber = %1")
                .arg(aReferenceNumber) +
            (wholeReservation ? QString() : QStringLiteral(" AND ReservationAttachmentXTab.GuestNumber = %1").arg(aGuestNumber)));
    sql.EndUpdate();
}

void TAttachmentFX::SelectConfirmations(int aHotelCustomerNumber, int aReferenceNumber, int aGuestNumber, const QString& aExtension)
{
    SelectReservation(aHotelCustomerNumber, aReferenceNumber, aGuestNumber);
    if (aExtension.isEmpty())
        return;
    // Bound, its "%", "_" and "[" matching themselves: a name ends with the extension as given.
    WhereSQL().Add(QStringLiteral("AND Name LIKE :") + ConfirmationNameParam);
    CreateSQL();
    ParamByName(ConfirmationNameParam).SetAsString(LikePattern::Suffix(aExtension));
}

void TAttachmentFX::SelectBatched(const QString& AExcludeReservationStatusSet, int AHotelNumber)
{
    const QString excluded = NumberList(AExcludeReservationStatusSet);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TAttachmentFX.SelectBatched*/SELECT Attachment.*, ReservationAttachmentXTab.* FROM Attachment") +
            GetTableHintSQL());
    sql.Add(QStringLiteral("INNER JOIN ReservationAttachmentXTab WITH (NOLOCK) ON ReservationAttachmentXTab.AttachmentNumber = "
                           "Attachment.AttachmentNumber"));
    sql.Add(QStringLiteral("INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ReservationAttachmentXTab.ReferenceNumber "
                           "AND RESERVATIONS.GuestNumber = ReservationAttachmentXTab.GuestNumber"));
    if (AHotelNumber >= 0)
        sql.Add(QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = RESERVATIONS.ReferenceNumber AND "
                               "ReservationMain.HotelNumber = %1")
                    .arg(AHotelNumber));
    sql.Add(QStringLiteral("WHERE ISNULL(Attachment.Batch, 0) <> 0"));
    if (!excluded.isEmpty())
        sql.Add(QStringLiteral("AND RESERVATIONS.Status NOT IN (%1)").arg(excluded));
    sql.EndUpdate();
}

void TAttachmentFX::AddFileGroupLookupField()
{
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    if (!FFileGroupTexts) {
        int size = 0;
        for (const QString& text : FileGroupTexts)
            size = std::max(size, int(text.size()));
        auto texts = std::make_unique<TClientDataSet>();
        texts->FieldDefs().Add(QStringLiteral("FileGroup"), TFieldType::ftInteger);
        texts->FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString, size);
        texts->CreateDataSet();
        for (int group = 0; group < FileGroupCount; ++group) {
            texts->Append();
            texts->FieldByName(QStringLiteral("FileGroup"))->SetAsInteger(group);
            texts->FieldByName(QStringLiteral("Text"))->SetAsString(FileGroupTexts[group]);
            texts->Post();
        }
        FFileGroupTexts = std::move(texts);
    }
    TableDef()->AddLookup(FileGroupLookupField, FFileGroupTexts.get(), Def().FileGroup(), QStringLiteral("FileGroup"), QStringLiteral("Text"));
    MarkSQLChanged();
}

// --- files

int TAttachmentFX::AddFileFX(TDateTime aSystemDateTime, const QString& AName, QIODevice* aStream, TFileGroup aFileGroup,
                             TAddressType AAddressType, int ATemplateNumber, bool aBatch)
{
    SetSelectMode(TSelectModeSet{TSelectMode::smNone});
    TBasicClient* rows = Client();
    rows->Open();
    rows->Append();
    if (!aBatch && aStream) {
        aStream->seek(0);
        rows->FieldByName(Def().Blob())->SetAsBytes(Deflated(aStream->readAll()));
    }
    rows->FieldByName(Def().DateStamp())->SetAsDateTime(aSystemDateTime);
    rows->FieldByName(Def().FileGroup())->SetAsInteger(static_cast<int>(aFileGroup));
    rows->FieldByName(Def().Name())->SetAsString(AName);
    rows->FieldByName(Def().AddressTypeNumber())->SetAsInteger(static_cast<int>(AAddressType));
    rows->FieldByName(Def().Readonly())->SetAsBoolean(aFileGroup != TFileGroup::fgFile);
    rows->FieldByName(Def().TemplateNumber())->SetAsInteger(ATemplateNumber);
    rows->FieldByName(Def().Batch())->SetAsBoolean(aBatch);
    rows->Post();
    Variant identity;
    return GetIdentity(identity, true) ? identity.AsInteger() : 0;
}

int TAttachmentFX::AddFileFX(TDateTime aSystemDateTime, const QString& AName, const QString& AFileName, TFileGroup aFileGroup,
                             TAddressType AAddressType, int ATemplateNumber, bool aBatch, bool DeleteOriginal)
{
    int result = 0;
    if (aBatch) {
        result = AddFileFX(aSystemDateTime, AName, nullptr, aFileGroup, AAddressType, ATemplateNumber, true);
    } else if (aFileGroup == TFileGroup::fgFileLink) {
        result = AddFileFX(aSystemDateTime, AFileName, nullptr, aFileGroup, AAddressType, ATemplateNumber, false);
    } else {
        QFile file(AFileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
        result = AddFileFX(aSystemDateTime, AName, &file, aFileGroup, AAddressType, ATemplateNumber, false);
    }
    // Only a stored file replaces the original: a batch entry holds nothing of it.
    if (result > 0 && DeleteOriginal && !aBatch && aFileGroup != TFileGroup::fgFileLink)
        QFile::remove(AFileName);
    return result;
}

bool TAttachmentFX::UpdateFileFX(TDateTime aSystemDateTime, int aAttachmentNumber, const QString& AFileName, bool aReadOnly,
                                 TFileGroup aFileGroup)
{
    QFile file(AFileName);
    if (aAttachmentNumber < 1 || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = Deflated(file.readAll());
    SetSelectMode(TSelectModeSet{TSelectMode::smParam});
    Properties->SetAttachmentNumber(aAttachmentNumber);
    TBasicClient* rows = Client();
    rows->Open();
    if (rows->IsEmpty())
        return false;
    rows->Edit();
    rows->FieldByName(Def().DateStamp())->SetAsDateTime(aSystemDateTime);
    rows->FieldByName(Def().Batch())->SetAsBoolean(false);
    rows->FieldByName(Def().FileGroup())->SetAsInteger(static_cast<int>(aFileGroup));
    if (aReadOnly)
        rows->FieldByName(Def().Readonly())->SetAsBoolean(true);
    rows->FieldByName(Def().Blob())->SetAsBytes(content);
    rows->Post();
    rows->ExtApplyUpdates();
    return true;
}

QString TAttachmentFX::ExtractFile(const QString& AFileName)
{
    const auto group = static_cast<TFileGroup>(std::clamp(ActiveDataset()->FieldByName(Def().FileGroup())->AsInteger(), 0, FileGroupCount - 1));
    if (group == TFileGroup::fgNone || group == TFileGroup::fgFileLink) {
        QString link = AFileName;
        link.replace(QLatin1Char('/'), QLatin1Char('-'));
        const qsizetype bracket = link.indexOf(QStringLiteral(" ("));
        return bracket >= 0 ? link.left(bracket) : link;
    }
    const QString path = QDir(TFileCL::TempPath()).filePath(SafeFileName(AFileName));
    if (group != TFileGroup::fgConfirmation)
        SaveAttachmentToFile(path);
    return path;
}

bool TAttachmentFX::SaveAttachmentToFile(const QString& AFileName)
{
    const QByteArray stream = ActiveDataset()->FieldByName(Def().Blob())->AsBytes();
    if (stream.size() < MinimalContent)
        return false;
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    InflateInto(stream, file);
    if (!file.commit())
        throw EFCreateError(QStringLiteral("Cannot write file \"%1\". %2").arg(AFileName, file.errorString()));
    return true;
}
