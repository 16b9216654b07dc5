// TTransactionFX's folio row operations: look-ups of a line before it is charged, moved,
// deleted or paid with bonus, the editing checks, the columns a folio hides, the moved-from
// text, the kitchen flag, the charge shown before the database has it and the fiscal tests.
// They read the value dataset and never write the database.
#include "Units/economy/TransactionFX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/economy/TransactionTX.h"
#include "Units/foundation/StringCL.h"

#include <cstdlib>

const QString TTransactionFX::GtnInstanceName = QStringLiteral("TTransactionFX_Gtn");

namespace {

const QString ColTransactionNumber = QStringLiteral("TransactionNumber");
const QString ColFkInvoice = QStringLiteral("FkInvoice");
const QString ColWareNumber = QStringLiteral("WareNumber");
const QString KitchenResetRefused =
    QStringLiteral("TTransactionFX.SetKitcehnChanged: Not allowed to reset the KitchenChanged Flag from outside ");

// The columns FormatFolio hides.
const QStringList HiddenFolioColumns{
    QStringLiteral("WareNumber"), QStringLiteral("FolioNumber"), QStringLiteral("Debit"), QStringLiteral("FK_Department"),
    QStringLiteral("WaregroupNumber"), QStringLiteral("GlobalTransactionNumber"), QStringLiteral("TransactionNumber"),
    QStringLiteral("ShowOnBillFlag"), QStringLiteral("MovedDeleted"), QStringLiteral("PaymentTypeNumber"),
    QStringLiteral("ProductWareLinkNumber"), QStringLiteral("IsProductTransaction"), QStringLiteral("CountryNumber"),
    QStringLiteral("DepositFollowupNumber"), QStringLiteral("DiscountValue"), QStringLiteral("WaregroupPayment"),
    QStringLiteral("MovedFolioAddressFirstName"), QStringLiteral("MovedFolioAddressLastName"), QStringLiteral("MovedFolioReferenceNumber"),
    QStringLiteral("MovedFolioGuestNumber"), QStringLiteral("MovedFolioNr"), QStringLiteral("KitchenChanged"),
    QStringLiteral("KitchenStatementNumber"), QStringLiteral("MovedFolioAddressNumber"), QStringLiteral("KitchenTransactionNumber"),
    QStringLiteral("HotelCustomerNumber"), QStringLiteral("BillDate")};

int IntOf(const TDataSet& ARows, const QString& AName)
{
    const TField* field = ARows.FieldByName(AName);
    return field->IsNull() ? 0 : field->AsInteger();
}

void SetIfPresent(TDataSet& ARows, const QString& AName, const Variant& AValue)
{
    if (TField* field = ARows.FindField(AName))
        field->SetAsVariant(AValue);
}

// The join rule of the moved-from text: the given parts in reverse order, "-" between them.
QString JoinMovedFrom(const QString& AName, const QString& AReference, int AFolio)
{
    QStringList parts;
    if (AFolio >= 1)
        parts << (!AName.isEmpty() && AReference.isEmpty() ? QStringLiteral("F ") : QStringLiteral("Folio ")) + QString::number(AFolio);
    if (!AReference.isEmpty())
        parts << AReference;
    if (!AName.isEmpty())
        parts << AName;
    return parts.join(QLatin1Char('-'));
}

}   // namespace

std::optional<QList<Variant>> TTransactionFX::FindData(int ATransactionNumber, const QString& AFields)
{
    TDataSet& rows = *Client();
    const Variant key(ATransactionNumber);
    if (rows.Lookup(ColTransactionNumber, key, ColTransactionNumber).IsNull())
        return std::nullopt;
    QList<Variant> values;
    for (const QString& name : AFields.split(QLatin1Char(';')))
        values << rows.Lookup(ColTransactionNumber, key, name);
    return values;
}

std::optional<QList<Variant>> TTransactionFX::FindChargeData(int ATransactionNumber, bool NewFields)
{
    return FindData(ATransactionNumber, NewFields ? QStringLiteral("WaregroupPayment;Total") : QStringLiteral("WaregroupPayment;TotalPrice"));
}

std::optional<QList<Variant>> TTransactionFX::FindMoveData(int ATransactionNumber, bool NewFields)
{
    return FindData(ATransactionNumber, NewFields ? QStringLiteral("PaymentType;HotelCustomerNumber;MGTN")
                                                  : QStringLiteral("PaymentTypeNumber;HotelCustomerNumber"));
}

std::optional<QList<Variant>> TTransactionFX::FindDeleteData(int ATransactionNumber, bool NewFields)
{
    // The view has no MGTN: WareNumber stands in its place, so that both arrays agree from
    // the third place on.
    return FindData(ATransactionNumber, NewFields ? QStringLiteral("PaymentType;MGTN;WareNumber;Pcs;Total")
                                                  : QStringLiteral("PaymentTypeNumber;WareNumber;WareNumber;Pieces;TotalPrice"));
}

std::optional<QList<Variant>> TTransactionFX::FindBonusPaymentData(int ATransactionNumber, bool NewFields)
{
    return FindData(ATransactionNumber, NewFields ? QStringLiteral("WareNumber;PaymentType;Note;Total")
                                                  : QStringLiteral("WareNumber;PaymentTypeNumber;Note;TotalPrice"));
}

bool TTransactionFX::FindReceipt(int FkInvoice)
{
    TDataSet& rows = *Client();
    if (!rows.FindField(ColFkInvoice))
        return false;
    return !rows.Lookup(ColFkInvoice, Variant(FkInvoice), ColFkInvoice).IsNull();
}

bool TTransactionFX::IsEditable(int ATransactionId)
{
    TDataSet* rows = ActiveDataset();
    if (!HasClient() || rows != Client() || !rows->FindField(ColFkInvoice))
        return false;
    return rows->Locate(ColTransactionNumber, Variant(ATransactionId)) && IntOf(*rows, ColFkInvoice) == 0;
}

bool TTransactionFX::Exists(int AWareNumber)
{
    TDataSet* rows = ActiveDataset();
    if (!HasClient() || rows != Client())
        return false;
    return !rows->Lookup(ColWareNumber, Variant(AWareNumber), ColWareNumber).IsNull();
}

int TTransactionFX::GetGTNByTransactionNumber(int ATransactionNumber)
{
    const Variant gtn = ActiveDataset()->Lookup(ColTransactionNumber, Variant(ATransactionNumber), QStringLiteral("GlobalTransactionNumber"));
    return gtn.IsNull() ? 0 : gtn.AsInteger();
}

int TTransactionFX::GetGTNByTN(int ATransactionNumber)
{
    auto* fx = dynamic_cast<TTransactionFX*>(Nexus().FindComponent(GtnInstanceName));
    if (!fx) {
        auto made = std::make_unique<TTransactionFX>(nullptr, TXState::GetDefaultState());
        made->SetName(GtnInstanceName);
        made->Properties->SetTransactionNumber(0);
        made->PrepareStatement();
        fx = static_cast<TTransactionFX*>(Nexus().InsertComponent(GtnInstanceName, std::move(made)));
    }
    fx->Close();
    fx->Properties->SetTransactionNumber(ATransactionNumber);
    fx->Open();
    return fx->IsEmpty() ? 0 : fx->Properties->GlobalTransactionNumber();
}

void TTransactionFX::FormatFolio()
{
    TDataSet& rows = *ActiveDataset();
    if (TField* moved = rows.FindField(QStringLiteral("MovedFromText")))
        moved->SetRequired(false);
    for (const QString& name : HiddenFolioColumns)
        if (TField* field = rows.FindField(name))
            field->SetVisible(false);
}

QString TTransactionFX::FullName(const QString& AFormat)
{
    TDataSet& rows = *ActiveDataset();
    return TString::FormatFullName(AFormat, rows.FieldByName(QStringLiteral("MovedFolioAddressFirstName"))->AsString(),
                                   rows.FieldByName(QStringLiteral("MovedFolioAddressLastName"))->AsString(), QString());
}

QString TTransactionFX::BuildMovedFromText()
{
    TDataSet& rows = *ActiveDataset();
    const int folio = IntOf(rows, QStringLiteral("MovedFolioNr"));
    if (IntOf(rows, QStringLiteral("MovedFolioAddressNumber")) < 1)
        return JoinMovedFrom(QString(), QString(), folio);
    const QString name = FullName(QStringLiteral("F L"));
    const int reference = IntOf(rows, QStringLiteral("MovedFolioReferenceNumber"));
    if (reference != 0)
        return JoinMovedFrom(name, TString::FormatCompleteNumber(reference, IntOf(rows, QStringLiteral("MovedFolioGuestNumber"))), 0);
    return JoinMovedFrom(name, QString(), folio);
}

bool TTransactionFX::KitchenChanged()
{
    if (!FKitchenChanged) {
        TDataSet& rows = *ActiveDataset();
        const TField* changed = rows.FieldByName(QStringLiteral("KitchenChanged"));
        FKitchenChanged = IntOf(rows, QStringLiteral("KitchenStatementNumber")) == 0 || (!changed->IsNull() && changed->AsBoolean());
    }
    return FKitchenChanged;
}

void TTransactionFX::SetKitchenChanged(bool Value)
{
    if (!Value)
        throw Exception(KitchenResetRefused);
    FKitchenChanged = true;
}

void TTransactionFX::AppendData(uint8_t Mark, const TCharge& ACharge, const QString& HotelName, const QString& UserName,
                                int HotelCustomerNumber, TDataSet& AWareDS, bool Discount, double DiscountValue)
{
    (void)DiscountValue;
    const bool payment = ACharge.Payment != TPaymentType::ptNotDefined;
    int sign = 0;
    if (payment) {
        sign = ACharge.Pieces < 1 ? 1 : -1;
    } else {
        sign = ACharge.Pieces < 1 ? -1 : 1;
        if (Discount)
            sign = -sign;
    }
    const Currency price = ACharge.Price;
    const Currency absPrice = price < Currency() ? -price : price;
    const int absPieces = std::abs(ACharge.Pieces);
    TBasicClient& rows = *Client();
    if (FOrderDesc) {
        rows.First();
        rows.Insert();
    } else {
        rows.Append();
    }
    const TDateTime today = Date();
    rows.FieldByName(QStringLiteral("Mark"))->SetAsInteger(Mark);
    rows.FieldByName(QStringLiteral("TransPrinted"))->SetAsInteger(0);
    rows.FieldByName(QStringLiteral("TransDate"))->SetAsDateTime(ACharge.PostForDatetime);
    rows.FieldByName(QStringLiteral("Pieces"))->SetAsInteger(ACharge.Pieces);
    rows.FieldByName(QStringLiteral("TransText"))->SetAsString(ACharge.WareTextOverwrite);
    rows.FieldByName(QStringLiteral("Note"))->SetAsString(ACharge.Note);
    if (payment) {
        rows.FieldByName(QStringLiteral("Amount"))->SetAsCurrency(absPrice * sign);
        const Currency total = price * ACharge.Pieces;
        rows.FieldByName(QStringLiteral("TotalPrice"))->SetAsCurrency((total < Currency() ? -total : total) * sign);
    } else {
        rows.FieldByName(QStringLiteral("Amount"))->SetAsCurrency(price * sign);
        rows.FieldByName(QStringLiteral("TotalPrice"))->SetAsCurrency(price * (absPieces * sign));
    }
    rows.FieldByName(QStringLiteral("FolioNumber"))->SetAsInteger(ACharge.FolioNumber);
    rows.FieldByName(QStringLiteral("GlobalTransactionNumber"))->SetAsInteger(0);
    rows.FieldByName(ColTransactionNumber)->SetAsInteger(ACharge.TransNrShowOnBillOnAdd);
    rows.FieldByName(QStringLiteral("PaymentTypeNumber"))->SetAsInteger(int(ACharge.Payment));
    rows.FieldByName(ColWareNumber)->SetAsInteger(ACharge.WareNumber);
    rows.FieldByName(QStringLiteral("OriginalDate"))->SetAsDateTime(today);
    rows.FieldByName(QStringLiteral("ProductWareLinkNumber"))->SetAsInteger(-1);
    rows.FieldByName(QStringLiteral("IsProductTransaction"))->SetAsBoolean(false);
    rows.FieldByName(QStringLiteral("CountryNumber"))->SetAsInteger(ACharge.CountryNumber);
    rows.FieldByName(QStringLiteral("DepositFollowupnumber"))->SetAsInteger(ACharge.DepositFollowupNumber);
    rows.FieldByName(QStringLiteral("FK_Department"))->SetAsInteger(ACharge.FK_Department);
    rows.FieldByName(QStringLiteral("WaregroupPayment"))->SetAsVariant(AWareDS.FieldByName(QStringLiteral("WaregroupPayment"))->AsVariant());
    rows.FieldByName(QStringLiteral("WaregroupSortNumber"))->SetAsVariant(AWareDS.FieldByName(QStringLiteral("WareGroupSortNumber"))->AsVariant());
    rows.FieldByName(QStringLiteral("WareSortNumber"))->SetAsVariant(AWareDS.FieldByName(QStringLiteral("SortNumber"))->AsVariant());
    rows.FieldByName(QStringLiteral("WareGroupNumber"))->SetAsVariant(AWareDS.FieldByName(QStringLiteral("WareGroupNumber"))->AsVariant());
    rows.FieldByName(QStringLiteral("DiscountValue"))->SetAsVariant(AWareDS.FieldByName(QStringLiteral("DiscountValue"))->AsVariant());
    rows.FieldByName(QStringLiteral("PrintZeroPrice"))->SetAsVariant(AWareDS.FieldByName(QStringLiteral("PrintZeroPrice"))->AsVariant());
    SetIfPresent(rows, QStringLiteral("HotelCustomerNumber"), Variant(HotelCustomerNumber));
    SetIfPresent(rows, QStringLiteral("LastName"), Variant(HotelName));
    rows.FieldByName(QStringLiteral("UserName"))->SetAsString(UserName);
    SetIfPresent(rows, QStringLiteral("RealDate"), Variant(today));
    rows.Post();
}

bool TTransactionFX::IsFiscalPayment(TPaymentType APaymentType, bool FiscalPrinterEnabled)
{
    return FiscalPrinterEnabled && CashPaymentTypes.Contains(APaymentType);
}

bool TTransactionFX::AnyFiscalPayment(TDataSet& aDataSet, bool FiscalPrinterEnabled, int FkInvoice, bool AKeepStateless)
{
    if (!FiscalPrinterEnabled)
        return false;
    const TField* payment = aDataSet.FindField(QStringLiteral("PaymentType"));
    if (!payment)
        payment = aDataSet.FieldByName(QStringLiteral("PaymentTypeNumber"));
    const TField* receipt = aDataSet.FindField(ColFkInvoice);
    const auto matches = [&] {
        if (receipt && (receipt->IsNull() ? 0 : receipt->AsInteger()) != FkInvoice)
            return false;
        return IsFiscalPayment(TPaymentType(payment->IsNull() ? 0 : payment->AsInteger()), true);
    };
    if (matches())
        return true;
    const TBookmark mark = aDataSet.GetBookmark();
    aDataSet.DisableControls();
    bool found = false;
    try {
        for (aDataSet.First(); !aDataSet.Eof(); aDataSet.Next())
            if (matches()) {
                found = true;
                break;
            }
        if (!found || AKeepStateless)
            aDataSet.GotoBookmark(mark);
    } catch (...) {
        aDataSet.FreeBookmark(mark);
        aDataSet.EnableControls();
        throw;
    }
    aDataSet.FreeBookmark(mark);
    aDataSet.EnableControls();
    return found;
}
