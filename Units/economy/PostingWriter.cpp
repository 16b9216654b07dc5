#include "Units/economy/PostingWriter.h"

#include "Platform/database/DbEngine.h"
#include "Platform/rtl/Exception.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/numberseries/NumberSeriesRoutines.h"

#include <cmath>

namespace {

Currency Abs(Currency AValue)
{
    return AValue < Currency() ? -AValue : AValue;
}

}   // namespace

TPostingWriter::TPostingWriter(TPostingStore& AStore, const TPostingAccounts& AAccounts) : FStore(AStore), FAccounts(AAccounts) {}

Currency TPostingWriter::NetOf(Currency AGross, Currency AVatPercent)
{
    const double net = AGross.ToDouble() * 100.0 / (100.0 + AVatPercent.ToDouble());
    return Currency::FromRaw(std::llround(net * double(Currency::Scale)));
}

TPostingLine TPostingWriter::LineOf(const TPostingRequest& ARequest, int AGlobal) const
{
    TPostingLine line;
    line.GlobalTransactionNumber = AGlobal;
    line.OriginalGlobalTransactionNumber = AGlobal;
    line.FolioNumber = ARequest.FolioNumber;
    line.HotelCustomerNumber = ARequest.HotelCustomerNumber;
    line.GuestNumber = ARequest.GuestNumber;
    line.WareNumber = ARequest.WareNumber;
    line.ProductNumber = ARequest.ProductNumber;
    line.ProductWareLinkNumber = ARequest.ProductWareLinkNumber;
    line.PackageNumber = ARequest.PackageNumber;
    line.Payment = ARequest.Payment;
    line.Pieces = ARequest.Pieces;
    line.TextOverwrite = ARequest.Text;
    line.DateStamp = ARequest.At;
    line.OriginalDate = ARequest.Day;
    line.RealDateTimeforTransaction = ARequest.At;
    line.UserIDNumber = ARequest.User;
    line.FK_DepartmentNumber = ARequest.Department;
    line.CurrencyNumber = ARequest.CurrencyNumber;
    line.PAXadult = ARequest.Adults;
    line.PAXchild1 = ARequest.Children;
    line.InvoiceBillNumber = ARequest.Bill;
    line.ChargedWithCard = ARequest.ChargedWithCard;
    return line;
}

TPosting TPostingWriter::Sale(const TPostingRequest& ARequest)
{
    TPosting posting;
    posting.GlobalTransactionNumber = FStore.NextGlobalTransactionNumber();
    const bool positive = ARequest.Price >= Currency();
    const Currency gross = Abs(ARequest.Price);
    const Currency net = NetOf(gross, ARequest.VatPercent);
    TPostingLine debtor = LineOf(ARequest, posting.GlobalTransactionNumber);
    debtor.AccountNumber = ARequest.PackageDebtor ? FAccounts.PackageDebtor : FAccounts.Debtor;
    debtor.Debit = positive;
    debtor.PriceOverwrite = gross;
    debtor.VATValue = ARequest.VatPercent;
    debtor.ShowOnBillFlag = true;
    TPostingLine revenue = LineOf(ARequest, posting.GlobalTransactionNumber);
    revenue.AccountNumber = ARequest.WareAccount;
    revenue.Debit = !positive;
    revenue.PriceOverwrite = net;
    revenue.VATValue = ARequest.VatPercent;
    TPostingLine vat = revenue;
    vat.AccountNumber = FAccounts.Vat;
    vat.PriceOverwrite = gross - net;
    posting.Lines << debtor << revenue << vat;
    return posting;
}

TPosting TPostingWriter::Payment(const TPostingRequest& ARequest)
{
    TPosting posting;
    posting.GlobalTransactionNumber = FStore.NextGlobalTransactionNumber();
    const bool positive = ARequest.Price >= Currency();
    TPostingLine paid = LineOf(ARequest, posting.GlobalTransactionNumber);
    paid.AccountNumber = ARequest.Payment == TPaymentType::ptWantedDeposit     ? FAccounts.WantedDeposit
                         : ARequest.Payment == TPaymentType::ptReceivedDeposit ? FAccounts.ReceivedDeposit
                                                                               : ARequest.WareAccount;
    paid.Debit = positive;
    paid.PriceOverwrite = Abs(ARequest.Price);
    paid.ShowOnBillFlag = true;
    paid.DepositfollowupNumber = ARequest.DepositFollowUp;
    TPostingLine debtor = LineOf(ARequest, posting.GlobalTransactionNumber);
    debtor.AccountNumber = FAccounts.Debtor;
    debtor.Debit = !positive;
    debtor.PriceOverwrite = paid.PriceOverwrite;
    posting.Lines << paid << debtor;
    return posting;
}

TPosting TPostingWriter::Transfer(const TPostingRequest& ARequest, int ATargetFolio, const QString& ATargetText)
{
    TPosting posting;
    posting.GlobalTransactionNumber = FStore.NextGlobalTransactionNumber();
    const bool positive = ARequest.Price >= Currency();
    TPostingLine from = LineOf(ARequest, posting.GlobalTransactionNumber);
    from.Payment = TPaymentType::ptTransfer;
    from.AccountNumber = FAccounts.Debtor;
    from.Debit = !positive;
    from.PriceOverwrite = Abs(ARequest.Price);
    from.ShowOnBillFlag = true;
    TPostingLine to = from;
    to.FolioNumber = ATargetFolio;
    to.Debit = positive;
    to.TextOverwrite = ATargetText;
    posting.Lines << from << to;
    posting.TransferFrom = 0;
    posting.TransferTo = 1;
    return posting;
}

TPosting TPostingWriter::Menu(const TPostingRequest& ARequest, const QList<TMenuPart>& AParts)
{
    TPosting posting = Sale(ARequest);
    const TPostingLine debtor = posting.Lines.at(0);
    const TPostingLine revenue = posting.Lines.at(1);
    posting.Lines = {debtor};
    for (const TMenuPart& part : AParts) {
        const Currency net = NetOf(Abs(part.Price), ARequest.VatPercent);
        TPostingLine line = revenue;
        line.WareNumber = part.WareNumber;
        line.AccountNumber = part.WareAccount;
        line.PriceOverwrite = net;
        posting.Lines << line;
        line.AccountNumber = FAccounts.Vat;
        line.PriceOverwrite = Abs(part.Price) - net;
        posting.Lines << line;
    }
    return posting;
}

void TPostingWriter::AddTransferredWares(TPosting& ATransfer, const QList<TTransferredWare>& AWares) const
{
    const TPostingLine& from = ATransfer.Lines.at(ATransfer.TransferFrom);
    const TPostingLine& to = ATransfer.Lines.at(ATransfer.TransferTo);
    QList<TPostingLine> behind;
    for (const TTransferredWare& ware : AWares)
        for (const TPostingLine* side : {&to, &from}) {
            const Currency net = NetOf(Abs(ware.Price), ware.VatPercent);
            TPostingLine line = *side;
            line.ShowOnBillFlag = false;
            line.Payment = TPaymentType::ptNotDefined;
            line.WareNumber = ware.WareNumber;
            line.VATValue = ware.VatPercent;
            // Revenue arrives where the transfer goes: credit there, debit where it leaves.
            line.Debit = side == &from ? ware.Price >= Currency() : ware.Price < Currency();
            line.AccountNumber = ware.WareAccount;
            line.PriceOverwrite = net;
            behind << line;
            line.AccountNumber = FAccounts.Vat;
            line.PriceOverwrite = Abs(ware.Price) - net;
            behind << line;
        }
    ATransfer.Lines << behind;
}

void TPostingWriter::Delete(TPosting& APosting)
{
    for (TPostingLine& line : APosting.Lines)
        line.MovedDeleted = true;
}

void TPostingWriter::Move(TPosting& APosting, int ATargetFolio)
{
    QList<TPostingLine> counters;
    QList<TPostingLine> moved;
    for (TPostingLine& line : APosting.Lines) {
        TPostingLine again = line;
        again.FolioNumber = ATargetFolio;
        moved << again;
        line.MovedDeleted = true;
        line.MovedFolioNr = ATargetFolio;
        TPostingLine counter = line;
        counter.Debit = !line.Debit;
        counters << counter;
    }
    APosting.Lines << counters << moved;
    // A transfer's pair stays the one on its own folios.
}

void TPostingWriter::Write(TPosting& APosting)
{
    for (TPostingLine& line : APosting.Lines)
        line.TransactionNumber = FStore.InsertLine(line);
    if (APosting.TransferFrom >= 0 && APosting.TransferTo >= 0)
        FStore.LinkTransfer(APosting.Lines.at(APosting.TransferFrom).TransactionNumber,
                            APosting.Lines.at(APosting.TransferTo).TransactionNumber);
}

int DrawGlobalTransactionNumber(TDbSession& ASession)
{
    const QString& series = IdentityNames[static_cast<std::size_t>(TIdentityType::idtGlobalTransaction)];
    const int64_t number = NumberSeriesRoutines::DrawNumber(ASession, series);
    if (number < 1)
        throw Exception(QStringLiteral("The database has no number series %1").arg(series));
    return int(number);
}

int TSessionPostingStore::NextGlobalTransactionNumber()
{
    return DrawGlobalTransactionNumber(FSession);
}

namespace {

// The columns the writer fills, in the order of the values of ValuesOf.
const QStringList WrittenColumns{
    QStringLiteral("GlobalTransactionNumber"), QStringLiteral("OriginalGlobalTransactionNumber"), QStringLiteral("FolioNumber"),
    QStringLiteral("HotelCustomerNumber"),     QStringLiteral("GuestNumber"),                     QStringLiteral("AccountNumber"),
    QStringLiteral("WareNumber"),              QStringLiteral("ProductNumber"),                   QStringLiteral("Debit"),
    QStringLiteral("Payment"),                 QStringLiteral("Pieces"),                          QStringLiteral("PriceOverwrite"),
    QStringLiteral("VATValue"),                QStringLiteral("ShowOnBillFlag"),                  QStringLiteral("MovedDeleted"),
    QStringLiteral("MovedFolioNr"),            QStringLiteral("TextOverwrite"),                   QStringLiteral("DateStamp"),
    QStringLiteral("OriginalDate"),            QStringLiteral("RealDateTimeforTransaction"),      QStringLiteral("UserIDNumber"),
    QStringLiteral("FK_DepartmentNumber"),     QStringLiteral("CurrencyNumber"),                  QStringLiteral("PAXadult"),
    QStringLiteral("PAXchild1"),               QStringLiteral("InvoiceBillNumber"),               QStringLiteral("DepositfollowupNumber"),
    QStringLiteral("ChargedWithCard"),         QStringLiteral("ProductWareLinkNumber"),           QStringLiteral("PackageNumber")};

QList<TDbValue> ValuesOf(const TPostingLine& l)
{
    const auto orNull = [](int AValue) { return AValue ? TDbValue(AValue) : TDbValue(); };
    const auto time = [](TDateTime AValue) { return AValue.Value() != 0 ? TDbValue(AValue) : TDbValue(); };
    return {l.GlobalTransactionNumber,   l.OriginalGlobalTransactionNumber, l.FolioNumber,
            orNull(l.HotelCustomerNumber), l.GuestNumber,                   l.AccountNumber,
            l.WareNumber,                orNull(l.ProductNumber),           TDbValue(l.Debit),
            int(l.Payment),              l.Pieces,                          TDbValue(l.PriceOverwrite),
            TDbValue(l.VATValue),        TDbValue(l.ShowOnBillFlag),        TDbValue(l.MovedDeleted),
            orNull(l.MovedFolioNr),      l.TextOverwrite,                   TDbValue(l.DateStamp),
            time(l.OriginalDate),        TDbValue(l.RealDateTimeforTransaction), l.UserIDNumber,
            l.FK_DepartmentNumber,       l.CurrencyNumber,                  l.PAXadult,
            l.PAXchild1,                 orNull(l.InvoiceBillNumber),       orNull(l.DepositfollowupNumber),
            TDbValue(l.ChargedWithCard), orNull(l.ProductWareLinkNumber),   orNull(l.PackageNumber)};
}

const QString& InsertText()
{
    static const QString text = [] {
        QStringList params;
        for (int i = 0; i < WrittenColumns.size(); ++i)
            params << QStringLiteral(":V%1").arg(i);
        return QStringLiteral("INSERT INTO Transactions (%1) VALUES (%2)").arg(WrittenColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    }();
    return text;
}

}   // namespace

const QStringList& TSessionPostingStore::Columns()
{
    return WrittenColumns;
}

int TSessionPostingStore::InsertLine(const TPostingLine& ALine)
{
    const QList<TDbValue> values = ValuesOf(ALine);
    TDbParams params;
    for (int i = 0; i < values.size(); ++i)
        params.Set(QStringLiteral("V%1").arg(i), values.at(i));
    FSession.Execute(InsertText(), params);
    return int(FSession.Identity());
}

void TSessionPostingStore::LinkTransfer(int ATransactionNumber1, int ATransactionNumber2)
{
    FSession.Execute(QStringLiteral("INSERT INTO TransactionTransactionXtab (FK_TransactionNumber1, FK_TransactionNumber2, RelationType) "
                                    "VALUES (:One, :Two, :Relation)"),
                     {{QStringLiteral("One"), ATransactionNumber1},
                      {QStringLiteral("Two"), ATransactionNumber2},
                      {QStringLiteral("Relation"), TPostingWriter::TransferRelation}});
}
