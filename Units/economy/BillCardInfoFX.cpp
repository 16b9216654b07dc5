#include "Units/economy/BillCardInfoFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/SharedFX.h"
#include "Units/economy/CreditCard.h"
#include "Units/foundation/ProcessLog.h"

#include <QRegularExpression>

namespace {

constexpr int StatusOpen = 1;
constexpr int StatusClosed = 2;
// Receipts mask with stars, the stored copies as the card library does.
constexpr QChar ReceiptMask = u'*';
constexpr QChar StoredMask = u'X';

// What finds a stored card number in a text: its digits and other characters as they stand,
// each place it hides any digit or mask, so that a masked copy finds the whole number too.
QRegularExpression NumberInText(const QString& ANumber)
{
    QString pattern;
    for (const QChar c : ANumber)
        pattern += c == u'X' || c == u'x' || c == u'*' ? QStringLiteral("[0-9Xx*]") : QRegularExpression::escape(QString(c));
    return QRegularExpression(pattern);
}

}   // namespace

const QString TBillCardInfoFX::SharedTerminalName = QStringLiteral("TBillCardInfoFX_SharedTerminal");
const QString TBillCardInfoFX::BillNumberColumn = QStringLiteral("BillNumber");

void TBillCardInfoFX::SelectFrom(const QString& AHead, bool AWithFolios)
{
    // A Save on closed details opened them without rows; a select reads rows again.
    TSelectModeSet mode = SelectMode();
    mode.Exclude(TSelectMode::smNone);
    SetSelectMode(mode);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(AHead + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN TRANSACTIONS T WITH (NOLOCK) ON BillCardInfo.TransactionNumber = T.TransactionNumber"));
    if (AWithFolios)
        SelectSQL().Add(QStringLiteral("  INNER JOIN Folios F WITH (NOLOCK) ON T.FolioNumber = F.FolioNumber"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.InvoiceTransactionXtab ITX WITH (NOLOCK) ON ITX.FkTransaction = T.TransactionNumber"));
    SelectSQL().Add(QStringLiteral("  LEFT JOIN dbo.Invoice I WITH (NOLOCK) ON ITX.FkInvoice = I.PkInvoice"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    // The walks of the card-payment manager go by posting order.
    SetOrderBySQL(QStringLiteral("ORDER BY BillCardInfo.TransactionNumber"));
}

void TBillCardInfoFX::Select()
{
    SelectFrom(QStringLiteral("SELECT BillCardInfo.*, I.BillNumber AS BillNumber FROM BillCardInfo"), false);
}

void TBillCardInfoFX::SelectBill(int APkInvoice)
{
    Select();
    WhereSQL().Add(QStringLiteral("AND ITX.FkInvoice = %1").arg(APkInvoice));
}

void TBillCardInfoFX::SelectFolio(int AFolioNumber)
{
    Select();
    WhereSQL().Add(QStringLiteral("AND T.FolioNumber = %1").arg(AFolioNumber));
    FFolioNumber = AFolioNumber;
}

void TBillCardInfoFX::SelectReservation(int AReference, int AGuest)
{
    SelectFrom(QStringLiteral("/*TBillCardInfoFX.SelectReservation*/ SELECT BillCardInfo.*, I.BillNumber FROM BillCardInfo"), true);
    WhereSQL().Add(QStringLiteral("AND F.ReferenceNumber = %1").arg(AReference));
    WhereSQL().Add(QStringLiteral("AND F.GuestNumber = %1").arg(AGuest));
}

int TBillCardInfoFX::BillNumber()
{
    return IsNull(BillNumberColumn) ? 0 : GetAsInteger(BillNumberColumn);
}

bool TBillCardInfoFX::CardsCheckedOut()
{
    if (FCheckedOut == TYesNo::ynUndefined) {
        FCheckedOut = TYesNo::ynYes;
        TBasicClient* client = Client();
        if (client->Active())
            for (client->First(); !client->Eof(); client->Next())
                if (Properties->Status() == StatusOpen) {
                    FCheckedOut = TYesNo::ynNo;
                    break;
                }
    }
    return FCheckedOut != TYesNo::ynNo;
}

bool TBillCardInfoFX::LookupTransaction(int AValue)
{
    if (!HasClient() || !Client()->Active())
        return false;
    return !Client()->Lookup(VelkadoDef->BillCardInfo()->TransactionNumber(), Variant(AValue),
                             VelkadoDef->BillCardInfo()->TransactionNumber())
                .IsNull();
}

QString TBillCardInfoFX::Hide4CCNDigits(int ATransactionNumber, const QString& ACCTText)
{
    QString result = ACCTText;
    if (!HasClient() || !Client()->Active())
        return result;
    const Variant stored = Client()->Lookup(VelkadoDef->BillCardInfo()->TransactionNumber(), Variant(ATransactionNumber),
                                            VelkadoDef->BillCardInfo()->CardNumberHotCopy());
    const QString number = stored.IsNull() ? QString() : stored.AsString().trimmed();
    if (number.isEmpty())
        return result;
    // Every copy: a receipt that prints the number twice must not show it once in the clear.
    QString masked;
    qsizetype from = 0;
    QRegularExpressionMatchIterator found = NumberInText(number).globalMatch(result);
    while (found.hasNext()) {
        const QRegularExpressionMatch m = found.next();
        masked += result.mid(from, m.capturedStart() - from) + TCreditCard::MaskCardNumber(m.captured(), ReceiptMask);
        from = m.capturedEnd();
    }
    return masked + result.mid(from);
}

bool TBillCardInfoFX::Save(int ATransactionNumber, Currency AFeeAmount, const TBillCardInfo& ACardInfo, const QString& AOTN)
{
    if (ATransactionNumber < 1)
        return false;
    try {
        TBasicClient* client = Client();
        if (!client->Active()) {
            SetSelectMode({TSelectMode::smNone});
            client->Open();
        }
        if (client->Locate(VelkadoDef->BillCardInfo()->TransactionNumber(), Variant(ATransactionNumber)))
            client->Edit();
        else
            client->Append();
        TBillCardInfoAccess& p = *Properties;
        p.SetTransactionNumber(ATransactionNumber);
        p.SetOpenTransactionNumber(AOTN);
        bool numeric = false;
        const int research = ACardInfo.ResearchNumber.ToString().trimmed().toInt(&numeric);
        p.SetResearchNumber(numeric ? research : 0);
        const QString customerCopy = ACardInfo.Card_Number_CustCopy.ToString();
        const qsizetype dash = customerCopy.indexOf(u'-');
        p.SetCardNumberCustCopy(dash < 0 ? customerCopy : customerCopy.left(dash));
        // The hotel's copy is kept masked: a receipt and the row together never give the number.
        p.SetCardNumberHotCopy(TCreditCard::MaskCardNumber(ACardInfo.Card_Number_HotCopy.ToString(), StoredMask));
        p.SetCardTypeText(ACardInfo.CardTypeText.ToString());
        p.SetExpireDate(ACardInfo.ExpiryDate.ToString());
        p.SetAccountCredit(ACardInfo.ContoCredit == '0' ? 0 : 1);
        p.SetAccountCreditText(ACardInfo.ContoCreditText.ToString());
        p.SetAuthorizationCode(ACardInfo.AuthorizationCode.ToString());
        p.SetAuthorizationStatus(ACardInfo.AuthorizationStatus.ToString());
        p.SetConsumedAmount(ACardInfo.ConsumedAmount.Value());
        p.SetCashBackAmount(ACardInfo.CashBackAmount.Value());
        p.SetStatus(AOTN.isEmpty() ? StatusClosed : StatusOpen);
        p.SetExtra(AFeeAmount);
        client->Post();
        client->ApplyUpdates(-1);
        return true;
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, QStringLiteral("BillCardInfoXP.SaveCreditCardInfo"),
                     QStringLiteral("TransactionNumber;OTN"), {ATransactionNumber, AOTN}, TParamPrintStyle::ppsBasic);
        throw;
    }
}

TBillCardInfoFX* TBillCardInfoFX::SharedTerminal()
{
    return SharedFX<TBillCardInfoFX>(SharedTerminalName, [](TBillCardInfoFX& AFx) {
        AFx.SetSelectMode({TSelectMode::smCustom});
        AFx.SelectSQL().BeginUpdate();
        AFx.SelectSQL().Clear();
        AFx.SelectSQL().Add(QStringLiteral("SELECT DISTINCT CardNumberCustCopy"));
        AFx.SelectSQL().Add(QStringLiteral("FROM BillCardInfo WITH (NOLOCK)"));
        AFx.SelectSQL().Add(QStringLiteral("WHERE ISNULL(CardNumberCustCopy, '') <> ''"));
        AFx.SelectSQL().Add(QStringLiteral("AND dbo.IsReallyNumeric(CardNumberCustCopy) = 1"));
        AFx.SelectSQL().EndUpdate();
        AFx.SetOrderBySQL(QStringLiteral("ORDER BY CardNumberCustCopy"));
    });
}
