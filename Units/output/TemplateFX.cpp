#include "Units/output/TemplateFX.h"

#include "Platform/reporting/LayoutData.h"
#include "Platform/reporting/Report.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/IntegerCL.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <functional>
#include <memory>

namespace {

// The columns of a template without its blob, which a select leaves NULL so that it is read
// on demand (LoadBlob).
const QString ColumnsWithoutBlob = QStringLiteral(
    "Templates.TemplateNumber, Templates.Name, Templates.TemplateGroup, Templates.CountryNumber, TemplateType, "
    "HotelNumber, FK_SubTemplateNumber, CAST(NULL AS IMAGE) AS Blob");
const QString OrderByName = QStringLiteral("ORDER BY Templates.Name");

// A template is only a template from 2 bytes on.
constexpr int MinimalTemplateSize = 2;

// The name-list bill, a report template that the cash desk lists.
constexpr int NameListBillType = int(TTemplateTypeReport::rrtNamelistBill);

const QString& NameField()
{
    return VelkadoDef->Templates()->Name();
}
const QString& NumberField()
{
    return VelkadoDef->Templates()->TemplateNumber();
}
const QString& BlobField()
{
    return VelkadoDef->Templates()->Blob();
}

int GroupNumber(TTemplateGroup AGroup)
{
    return int(AGroup);
}

// Writes the bytes whole or not at all; raises EFCreateError when the file cannot be written.
void WriteWhole(const QString& AFileName, const QByteArray& ABytes)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
}

// The shared template list of that nexus name, made and opened by APrepare on first use.
TTemplateFX* SharedTemplates(const QString& AName, const std::function<void(TTemplateFX&)>& APrepare)
{
    if (auto* found = dynamic_cast<TTemplateFX*>(Nexus().FindComponent(AName)))
        return found;
    auto made = std::make_unique<TTemplateFX>();
    made->SetName(AName);
    APrepare(*made);
    made->Client()->Open();
    return static_cast<TTemplateFX*>(Nexus().InsertComponent(AName, std::move(made)));
}

}   // namespace

const QString TTemplateFX::PrinterTypeNumberColumn = QStringLiteral("PrinterTypeNumber");
const QList<int> TTemplateFX::AutoSMSTypes = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TTemplateFX::TTemplateFX(TObject* AOwner, TDbState* AState) : TBaseTemplatesFX(AOwner, AState) {}

TTemplateFX::~TTemplateFX() = default;

// ---------------------------------------------------------------------------------------
// Selects

void TTemplateFX::SelectConfirmationTemplatesForEditor()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TTemplateFX.SelectConfirmationTemplatesForEditor*/ "));
    SelectSQL().Add(QStringLiteral("SELECT "));
    SelectSQL().Add(QStringLiteral("  Invoice, Active, Templategroup, TemplateNumber, Name, CountryNumber, LanguageNumber, "));
    SelectSQL().Add(QStringLiteral("  TemplateType, Type_, HotelNumber, SubjectLine, FK_PaymentMethod, FK_KeySystemID, "
                                   "FK_ProductNumber, ReservationStatus,"));
    SelectSQL().Add(QStringLiteral("  CASE "));
    SelectSQL().Add(QStringLiteral("    WHEN ISNULL(CONVERT(VARCHAR, CONVERT(BINARY, BLOB)), '') = ''"));
    SelectSQL().Add(QStringLiteral("    THEN NULL "));
    SelectSQL().Add(QStringLiteral("    ELSE '<Template loaded to database>'"));
    SelectSQL().Add(QStringLiteral("  END BLOB "));
    SelectSQL().Add(QStringLiteral("  ,MailAttachments"));
    SelectSQL().Add(QStringLiteral("FROM TEMPLATES (NOLOCK) "));
    SelectSQL().EndUpdate();
    SetOrderBySQL(OrderByName);
}

void TTemplateFX::SelectConfirmationTemplatesForEditor2()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TTemplateFX.SelectConfirmationTemplatesForEditor2*/ "));
    SelectSQL().Add(QStringLiteral("SELECT "));
    SelectSQL().Add(QStringLiteral("  Invoice, Active, TemplateNumber, Name, CountryNumber, LanguageNumber, "));
    SelectSQL().Add(QStringLiteral("  TemplateType, HotelNumber, SubjectLine, "));
    SelectSQL().Add(QStringLiteral(" CAST (NULL AS IMAGE) BLOB "));
    SelectSQL().Add(QStringLiteral(" ,MailAttachments"));
    SelectSQL().Add(QStringLiteral("FROM TEMPLATES (NOLOCK) "));
    SelectSQL().EndUpdate();
    SetOrderBySQL(OrderByName);
}

void TTemplateFX::SetWhereByViewType(TSupportedTemplateViewType aTemplateType)
{
    using enum TSupportedTemplateViewType;
    switch (aTemplateType) {
    case sttAll:
        break;
    case sttBill:
        WhereSQL().Add(QStringLiteral("AND TemplateNumber IN (SELECT TemplateNumber FROM dbo.PrinterTypeTemplateXtab "
                                      "WITH (NOLOCK) WHERE PrinterTypeNumber in (1,5,6))"));
        break;
    case sttKitchen:
        WhereSQL().Add(QStringLiteral("AND TemplateNumber IN (SELECT TemplateNumber FROM dbo.PrinterTypeTemplateXtab "
                                      "WITH (NOLOCK) WHERE PrintertypeNumber=4)"));
        break;
    case sttReport:
        WhereSQL().Add(QStringLiteral("AND Templategroup=1"));
        break;
    case sttGiftCertificate:
        WhereSQL().Add(QStringLiteral("AND Templategroup = %1").arg(GroupNumber(TTemplateGroup::tgGiftCertificate)));
        break;
    case sttConfirmationLetter:
        WhereSQL().Add(QStringLiteral("AND Templategroup = 3"));
        break;
    case sttCourseCertificate:
        WhereSQL().Add(QStringLiteral("AND Templategroup = %1").arg(GroupNumber(TTemplateGroup::tgCourseCertificate)));
        break;
    case sttCashier:
        // The output-rule and gift-certificate groups, templates linked to the bill, kitchen
        // and sale printer types, and the name-list bill.
        WhereSQL().Add(QStringLiteral("  AND ((Templategroup in (%1,%2) OR TemplateNumber IN (SELECT TemplateNumber FROM "
                                      "dbo.PrinterTypeTemplateXtab WITH (NOLOCK) WHERE PrinterTypeNumber in "
                                      "(%3,%4,%5,%6,%7,%8,%9,%10)))")
                           .arg(GroupNumber(TTemplateGroup::tg4OutputRule))
                           .arg(GroupNumber(TTemplateGroup::tgGiftCertificate))
                           .arg(1).arg(4).arg(5).arg(6).arg(14).arg(15).arg(16).arg(17));
        WhereSQL().Add(QStringLiteral("  OR (Templategroup = %1 AND TemplateType = %2))")
                           .arg(GroupNumber(TTemplateGroup::tgReport))
                           .arg(NameListBillType));
        break;
    }
}

void TTemplateFX::SelectTemplateType(TSupportedTemplateViewType aTemplateType, bool WithEmptyBlob)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectTemplateType"),
                    QStringLiteral("SELECT %1").arg(WithEmptyBlob ? ColumnsWithoutBlob : QStringLiteral("Templates.*")));
    SelectSQL().Add(QStringLiteral("FROM Templates") + GetTableHintSQL());
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    SetWhereByViewType(aTemplateType);
    WhereSQL().EndUpdate();
    SetOrderBySQL(OrderByName);
}

void TTemplateFX::SelectType(TSupportedTemplateViewType aTemplateType, bool WithEmptyBlob)
{
    using enum TSupportedTemplateViewType;
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectType"),
                    QStringLiteral("SELECT %1").arg(WithEmptyBlob ? ColumnsWithoutBlob : QStringLiteral("Templates.*")));
    SelectSQL().Add(QStringLiteral(", PrinterTypeTemplateXtab.PrinterTypeNumber FROM Templates") + GetTableHintSQL());
    // Every type names the link's column, so every type joins the link.
    SelectSQL().Add(QStringLiteral("LEFT JOIN PrinterTypeTemplateXtab  WITH (NOLOCK) ON Templates.TemplateNumber = "
                                   "PrinterTypeTemplateXTab.TemplateNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    switch (aTemplateType) {
    case sttBill:
        WhereSQL().Add(QStringLiteral("AND PrintertypeNumber in (1,5,6)"));
        break;
    case sttKitchen:
        WhereSQL().Add(QStringLiteral("AND PrintertypeNumber=4"));
        break;
    case sttReport: case sttGiftCertificate: case sttConfirmationLetter: case sttCourseCertificate:
        SetWhereByViewType(aTemplateType);
        break;
    case sttAll: case sttCashier:
        break;
    }
    WhereSQL().EndUpdate();
    SetOrderBySQL(OrderByName);
}

void TTemplateFX::SelectWithEmptyBlob()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectWithEmptyBlob"), QStringLiteral("Select ") + ColumnsWithoutBlob);
    SelectSQL().Add(QStringLiteral("FROM Templates") + GetTableHintSQL());
    SelectSQL().EndUpdate();
}

void TTemplateFX::SelectBlob()
{
    SelectSQL().Add(this, QStringLiteral("SelectBlob"), QStringLiteral("SELECT Blob FROM Templates") + GetTableHintSQL());
    Properties->SetTemplateNumber(0);
    PrepareStatement();
}

void TTemplateFX::SelectByCourseCertificateType(TTemplateTypeCourseCertificate aTemplateTypeCourseCertificate)
{
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND (TemplateGroup = %1) AND (TemplateType = %2)")
                       .arg(GroupNumber(TTemplateGroup::tgCourseCertificate))
                       .arg(int(aTemplateTypeCourseCertificate)));
    WhereSQL().EndUpdate();
    SetOrderBySQL(OrderByName);
}

void TTemplateFX::SelectTemplateByGroup(TTemplateGroupSet aTemplateGroupSet)
{
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND TemplateGroup IN (") + TemplateGroupSetAsCSV(aTemplateGroupSet) + QLatin1Char(')'));
    WhereSQL().EndUpdate();
}

void TTemplateFX::SelectForReservation(int aTemplateNumber)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TTemplateFX.SelectForReservation*/ "));
    SelectSQL().Add(QStringLiteral("SELECT TemplateNumber, Name, CountryNumber, TemplateType, HotelNumber, LanguageNumber, "
                                   "SubjectLine, MailAttachments, Invoice, FK_PaymentMethod, Type_, FK_KeySystemID, "
                                   "ReservationStatus, FK_ProductNumber"));
    SelectSQL().Add(QStringLiteral("FROM TEMPLATES (NOLOCK) "));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("  AND TemplateGroup = %1").arg(GroupNumber(TTemplateGroup::tgRes)));
    WhereSQL().Add(QStringLiteral("  AND Active = 1"));
    if (aTemplateNumber > 0)
        WhereSQL().Add(QStringLiteral("  AND TemplateNumber = %1").arg(aTemplateNumber));
    WhereSQL().EndUpdate();
    SetOrderBySQL(OrderByName);
}

void TTemplateFX::SelectForMailBody()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TTemplateFX.SelectForMailBody*/ "));
    SelectSQL().Add(QStringLiteral("SELECT TemplateNumber, Name, CountryNumber, TemplateType, HotelNumber, SubjectLine, Invoice"));
    SelectSQL().Add(QStringLiteral("FROM TEMPLATES (NOLOCK) "));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("  AND TemplateGroup = %1").arg(GroupNumber(TTemplateGroup::tgGDPRMailBody)));
    WhereSQL().Add(QStringLiteral("  AND Active = 1"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(OrderByName);
}

void TTemplateFX::SelectMaster()
{
    WhereSQL().Add(QStringLiteral("AND FkTemplateMaster IS NULL"));
}

void TTemplateFX::SelectChild()
{
    WhereSQL().Add(QStringLiteral("AND NOT FkTemplateMaster IS NULL"));
}

void TTemplateFX::SelectActive(bool aOnlyActive)
{
    WhereSQL().Add(QStringLiteral("AND ACTIVE >= %1").arg(aOnlyActive ? 1 : 0));
}

void TTemplateFX::SelectAutoSMSTemplates()
{
    SelectTemplateByGroup({TTemplateGroup::tgSMSTemplate});
    QStringList kinds;
    for (int kind : AutoSMSTypes)
        kinds << QString::number(kind);
    WhereSQL().Add(QStringLiteral("AND Type_ IN (%1)").arg(kinds.join(QLatin1Char(','))));
}

void TTemplateFX::SelectByTemplateTypeGiftCertificate(TTemplateTypeGiftCertificateSet aGiftTemplateTypeSet)
{
    if (aGiftTemplateTypeSet.IsEmpty())
        return;
    WhereSQL().Add(QStringLiteral("AND TemplateType IN (") + GiftCertificvateTypeSetAsCSV(aGiftTemplateTypeSet) +
                   QLatin1Char(')'));
}

void TTemplateFX::SelectLetterTemplates()
{
    SetSelectMode({TSelectMode::smCustom});
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TTemplateFX.SelectLetterTemplates*/SELECT * FROM Templates WITH (NOLOCK) "));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND TemplateGroup = %1").arg(GroupNumber(TTemplateGroup::tgRes)));
    WhereSQL().Add(QStringLiteral("AND FkTemplateMaster IS NULL "));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Templates.Name "));
}

void TTemplateFX::SelectForProvisionReport()
{
    QStringList types;
    for (TTemplateTypeReport type : ProvisionExportTypes)
        types << QString::number(int(type));
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TTemplateFX.SelectForProvisionReport*/SELECT * FROM Templates") + GetTableHintSQL());
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND Templategroup = %1").arg(GroupNumber(TTemplateGroup::tgReport)));
    WhereSQL().Add(QStringLiteral("AND TemplateType IN (") + types.join(QLatin1Char(',')) + QLatin1Char(')'));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("ORDER BY Name"));
}

// ---------------------------------------------------------------------------------------
// Look-ups

bool TTemplateFX::Find(int ATemplatePk)
{
    return ActiveDataset()->Locate(NumberField(), Variant(ATemplatePk));
}

bool TTemplateFX::LocateByCountry(int aTemplateMasterPk, int aCountryPk)
{
    if (aCountryPk < 1)
        return Find(aTemplateMasterPk);
    return ActiveDataset()->Locate(VelkadoDef->Templates()->FkTemplateMaster() + QLatin1Char(';') +
                                       VelkadoDef->Templates()->CountryNumber(),
                                   QList<Variant>{Variant(aTemplateMasterPk), Variant(aCountryPk)});
}

bool TTemplateFX::LocateByGroupAndType(TTemplateGroup aGroup, TTemplateTypeReport aType)
{
    return ActiveDataset()->Locate(VelkadoDef->Templates()->TemplateGroup() + QLatin1Char(';') +
                                       VelkadoDef->Templates()->TemplateType(),
                                   QList<Variant>{Variant(int(aGroup)), Variant(int(aType))});
}

bool TTemplateFX::LocateByPrinterTypeAndCountry(int aPrinterTypeNumber, int /*ACountryNumber*/, int aLoginHotelNumber)
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Locate(PrinterTypeNumberColumn, Variant(aPrinterTypeNumber)))
        return false;
    if (aLoginHotelNumber > 0) {
        const QString hotelTemplate =
            QString::number(aLoginHotelNumber) + QString::number(rows->FieldByName(NumberField())->AsInteger());
        bool ok = false;
        const int number = hotelTemplate.toInt(&ok);
        // The found row stays current when there is no hotel's own template.
        if (ok) {
            const TBookmark found = rows->GetBookmark();
            if (!rows->Locate(NumberField(), Variant(number)))
                rows->GotoBookmark(found);
        }
    }
    return true;
}

void TTemplateFX::LoadBlob(const QString& AValue)
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Locate(NameField(), Variant(AValue), {TLocateOption::loCaseInsensitive}))
        return;
    TField* blob = rows->FieldByName(BlobField());
    if (!blob->IsNull())
        return;
    if (!FTemplateBlobGetter) {
        FTemplateBlobGetter = new TTemplateFX(this, State());
        FTemplateBlobGetter->SelectBlob();
    }
    FTemplateBlobGetter->Close();
    FTemplateBlobGetter->Properties->SetTemplateNumber(rows->FieldByName(NumberField())->AsInteger());
    if (!FTemplateBlobGetter->Prepared())
        FTemplateBlobGetter->PrepareStatement();
    FTemplateBlobGetter->Open();
    if (FTemplateBlobGetter->Eof())
        return;
    const QByteArray bytes = FTemplateBlobGetter->FieldByName(BlobField())->AsBytes();
    rows->Edit();
    blob->SetAsBytes(bytes);
    rows->Post();
}

// ---------------------------------------------------------------------------------------
// Blobs

TDataSet* TTemplateFX::RowOf(int aTemplateNumber)
{
    TDataSet* rows = ActiveDataset();
    if (!rows->Active() || !rows->Locate(NumberField(), Variant(aTemplateNumber)))
        return nullptr;
    return rows;
}

QByteArray TTemplateFX::TemplateBytes(int aTemplateNumber, TDbState* aState)
{
    TDataSet* rows = RowOf(aTemplateNumber);
    if (!rows)
        return {};
    QByteArray bytes = rows->FieldByName(BlobField())->AsBytes();
    if (bytes.size() >= MinimalTemplateSize)
        return bytes;
    TTemplateFX reader(nullptr, aState);
    reader.Properties->SetTemplateNumber(aTemplateNumber);
    reader.Open();
    if (reader.Eof())
        return {};
    bytes = reader.FieldByName(BlobField())->AsBytes();
    return bytes.size() >= MinimalTemplateSize ? bytes : QByteArray();
}

bool TTemplateFX::GetTemplate2(const QString& aFileName, int aTemplateNumber)
{
    TTemplateFX fx;
    fx.Properties->SetTemplateNumber(aTemplateNumber);
    fx.Open();
    if (fx.Eof())
        return false;
    const QByteArray bytes = fx.FieldByName(BlobField())->AsBytes();
    if (bytes.size() < MinimalTemplateSize)
        return false;
    WriteWhole(aFileName, bytes);
    return true;
}

void TTemplateFX::GetStreamFromTemplate(QIODevice& aStream, int aTemplateNumber, TDbState* aState)
{
    const QByteArray bytes = TemplateBytes(aTemplateNumber, aState);
    if (bytes.isEmpty())
        return;
    if (aStream.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Write error: %1").arg(aStream.errorString()));
    // Callers read the template from its start, whichever way it was fetched.
    aStream.seek(0);
}

void TTemplateFX::GetFileFromTemplate(const QString& aFileName, int aTemplateNumber, TDbState* aState)
{
    const QByteArray bytes = TemplateBytes(aTemplateNumber, aState);
    if (!bytes.isEmpty())
        WriteWhole(aFileName, bytes);
}

void TTemplateFX::SetTemplate(const QString& aFileName, int aTemplateNumber)
{
    TDataSet* rows = RowOf(aTemplateNumber);
    if (!rows)
        return;
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(aFileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    rows->Edit();
    rows->FieldByName(BlobField())->SetAsBytes(bytes);
    rows->Post();
}

void TTemplateFX::SetTemplateFromStream(QIODevice* aStream, int aTemplateNumber)
{
    TDataSet* rows = RowOf(aTemplateNumber);
    if (!rows || !aStream)
        return;
    aStream->seek(0);
    const QByteArray bytes = aStream->readAll();
    rows->Edit();
    rows->FieldByName(BlobField())->SetAsBytes(bytes);
    rows->Post();
}

void TTemplateFX::LoadReportLayout(const QString& AName, TppReport& AReport, const std::vector<TppDBPipeline*>& APipelines)
{
    LoadBlob(AName);
    TDataSet* rows = ActiveDataset();
    if (!rows->Active() || !rows->Locate(NameField(), Variant(AName), {TLocateOption::loCaseInsensitive}))
        throw EReportError(QStringLiteral("There is no template \"%1\"").arg(AName));
    const QByteArray bytes = rows->FieldByName(BlobField())->AsBytes();
    if (bytes.size() < MinimalTemplateSize)
        throw EReportError(QStringLiteral("The template \"%1\" holds no layout").arg(AName));
    // Our layouts are JSON objects; the Windows programs store theirs in their report
    // designer's own formats.
    if (!bytes.trimmed().startsWith('{'))
        throw EReportError(QStringLiteral("The template \"%1\" was made by the Windows programs of the suite; this "
                                          "program cannot read its layout")
                               .arg(AName));
    ppLoadLayout(AReport, bytes, APipelines);
}

// ---------------------------------------------------------------------------------------
// Class functions

QString TTemplateFX::TemplateGroupSetAsCSV(TTemplateGroupSet aTemplateGroupSet)
{
    return WordSetToCSV(aTemplateGroupSet);
}

QString TTemplateFX::GiftCertificvateTypeSetAsCSV(TTemplateTypeGiftCertificateSet aGiftTemplateTypeSet)
{
    return WordSetToCSV(aGiftTemplateTypeSet);
}

bool TTemplateFX::IsTemplateActive(int aTemplateNumber)
{
    TTemplateFX fx;
    fx.Properties->SetTemplateNumber(aTemplateNumber);
    fx.Open();
    return !fx.Eof() && fx.Properties->Active();
}

int TTemplateFX::GetTemplateType(int aTemplateNumber)
{
    TTemplateFX fx;
    fx.Properties->SetTemplateNumber(aTemplateNumber);
    fx.Open();
    if (fx.Eof())
        return 0;
    const int type = fx.Properties->Type_();
    return fx.Properties->TemplateGroup() == GroupNumber(TTemplateGroup::tgRes) ? type + 100 : type;
}

bool TTemplateFX::GetTemplateAutomisedMail(int aReferenceNumber, int aGuestNumber, int& TemplateNumber,
                                           int& ProductNumber, QString& thisProductName,
                                           QString& thisProductDescription)
{
    const QString selectLine = QStringLiteral("SELECT T.TEMPLATENUMBER, RRL.PRODUCTNUMBER, P.PRODUCTNAME, P.DESCRIPTION ");
    const QStringList joins = {
        QStringLiteral("  JOIN ProductTemplateXtab PTX (NOLOCK) ON PTX.FK_ProductNumber = RRL.PRODUCTNUMBER "),
        QStringLiteral("  JOIN TEMPLATES T ON T.TemplateNumber = PTX.FK_TemplateNumber AND T.Active = 1 "),
        QStringLiteral("  JOIN PRODUCTS P (NOLOCK) ON P.PRODUCTNUMBER = PTX.FK_ProductNumber "),
    };
    const QString guestCondition =
        QStringLiteral("WHERE RRL.REFERENCENUMBER = :REFERENCENUMBER AND RRL.GUESTNUMBER = :GUESTNUMBER ");
    TBaseQuery fx;
    auto run = [&](const QStringList& ALines, bool ABindGuest) {
        fx.Close();
        fx.SQL().SetText(ALines.join(QStringLiteral("\r\n")));
        fx.ParamByName(QStringLiteral("REFERENCENUMBER")).SetAsInteger(aReferenceNumber);
        if (ABindGuest)
            fx.ParamByName(QStringLiteral("GUESTNUMBER")).SetAsInteger(aGuestNumber);
        fx.Open();
        return !fx.Eof();
    };
    QStringList first{QStringLiteral("/*TTemplateFX.GetTemplateAutomisedMail_A*/"), selectLine};
    if (aGuestNumber != 0) {
        first << QStringLiteral("FROM RESERVATIONS RRL (NOLOCK) ");
    } else {
        first << QStringLiteral("FROM RESERVATIONROOMLINE RRL (NOLOCK) ")
              << QStringLiteral("  JOIN RESERVATIONROOMLINEXTAB RRLX (NOLOCK) ON RRLX.LINENUMBER = RRL.LINENUMBER ");
    }
    first << joins;
    first << (aGuestNumber != 0 ? guestCondition
                                : QStringLiteral("WHERE RRLX.REFERENCENUMBER = :REFERENCENUMBER AND RRLX.GUESTNUMBER = "
                                                 ":GUESTNUMBER "));
    bool found = run(first, true);
    if (!found) {
        QStringList second{QStringLiteral("/*TTemplateFX.GetTemplateAutomisedMail_B*/"), selectLine};
        second << (aGuestNumber != 0 ? QStringLiteral("FROM Reservations RRL (NOLOCK) ")
                                     : QStringLiteral("FROM ReservationConferenceline RRL (NOLOCK) "));
        second << joins;
        second << (aGuestNumber != 0 ? guestCondition : QStringLiteral("WHERE RRL.REFERENCENUMBER = :REFERENCENUMBER "));
        // Whenever the statement names the guest, it gets the number.
        found = run(second, aGuestNumber != 0);
    }
    if (!found)
        return false;
    TemplateNumber = fx.Fields(0)->AsInteger();
    ProductNumber = fx.Fields(1)->AsInteger();
    thisProductName = fx.Fields(2)->AsString();
    thisProductDescription = fx.Fields(3)->AsString();
    return true;
}

// ---------------------------------------------------------------------------------------
// Shared instances

TTemplateFX* TTemplateFX::SharedCashier()
{
    return SharedTemplates(QStringLiteral("TTemplateFX_SharedCashier"),
                           [](TTemplateFX& fx) { fx.SelectTemplateType(TSupportedTemplateViewType::sttCashier, true); });
}

TTemplateFX* TTemplateFX::SharedConfirmation()
{
    return SharedTemplates(QStringLiteral("TTemplateFX_SharedConfirmation"),
                           [](TTemplateFX& fx) { fx.SelectForReservation(-1); });
}

TTemplateFX* TTemplateFX::SharedEmptyBlob()
{
    return SharedTemplates(QStringLiteral("TTemplateFX_SharedEmptyBlob"),
                           [](TTemplateFX& fx) { fx.SelectTemplateType(TSupportedTemplateViewType::sttAll, true); });
}

TTemplateFX* TTemplateFX::SharedMailBodies()
{
    return SharedTemplates(QStringLiteral("TTemplateFX_SharedMailBodies"), [](TTemplateFX& fx) { fx.SelectForMailBody(); });
}

TTemplateFX* TTemplateFX::SharedSMS()
{
    return SharedTemplates(QStringLiteral("TTemplateFX_SharedSMS"), [](TTemplateFX& fx) {
        fx.SelectTemplateByGroup({TTemplateGroup::tgSMSTemplate});
        fx.TableDef()->GetItem(NameField())->SortNumber = 1;
        fx.MarkSQLChanged();
    });
}

void TTemplateFX::AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind)
{
    TBaseTemplatesFX::AfterUpdateRecord(Sender, DeltaDS, UpdateKind);
    if (UpdateKind != TUpdateKind::ukInsert)
        return;
    Variant identity;
    // The new row takes its number from the database; the client row gets it with the
    // record's returned values when the apply finishes.
    if (GetIdentity(identity, false))
        DeltaDS.SetNewValue(NumberField(), identity);
}
