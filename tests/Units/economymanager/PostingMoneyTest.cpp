// Money cases on the demo chain, each through the program's own write paths (the posting
// transaction, the shared manager's moves and deletions, the posting procedures), and after
// each what plain SQL says must hold of the whole database: every folio's balance is the sum
// of its standing shown lines, every posting's active lines balance, no two postings share a
// global transaction number, the number series is above every number used; a move keeps every
// column of the lines it moves.
#include "tests/Units/economymanager/EconomyManagerTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/numberseries/IdentityFX.h"

#include <functional>

namespace {

using PT = TPaymentType;

class TPostingMoneyTest : public TEconomyManagerTest {
protected:
    void SetUp() override
    {
        TEconomyManagerTest::SetUp();
        if (HasFatalFailure())
            return;
        Folio = OpenFolio(0);
        Other = OpenFolio(1);
        ASSERT_GT(Folio, 0);
        ASSERT_GT(Other, 0);
    }

    // The folios whose balance is not the plain sum of their standing shown lines.
    int FoliosOffBalance() const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Folios f WHERE ABS(ISNULL(dbo.GetFolioBalance(f.FolioNumber), 0) - ISNULL((%1), 0)) > 0.00005")
                         .arg(TestSupport::PlainFolioBalanceSQL(QStringLiteral("f.FolioNumber"))));
    }
    // Numbers that two postings share: a folio holding two shown lines of the number that no
    // move left behind (a move's own and counter lines name their target).
    int SharedNumbers() const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT GlobalTransactionNumber FROM Transactions WHERE ShowOnBillFlag = 1 "
                                    "AND ISNULL(MovedFolioNr, 0) = 0 GROUP BY GlobalTransactionNumber, FolioNumber HAVING COUNT(*) > 1) x"));
    }
    int HighestNumber() const { return Count(QStringLiteral("SELECT MAX(GlobalTransactionNumber) FROM Transactions")); }
    void ExpectTheBooksHold() const
    {
        EXPECT_EQ(FoliosOffBalance(), 0);
        EXPECT_EQ(UnbalancedPostings(), 0);
        EXPECT_EQ(SharedNumbers(), 0);
        EXPECT_GE(TIdentityFX::GetIdentity(TIdentityType::idtGlobalTransaction, -1, nullptr), HighestNumber());
    }

    // The folio's standing shown lines of the ware, newest first.
    QList<int> ShownOf(int AFolio, int AWare) const
    {
        QList<int> lines;
        for (const QList<TDbValue>& r : Query(QStringLiteral("SELECT TransactionNumber FROM Transactions WHERE FolioNumber = %1 AND WareNumber = %2 "
                                                             "AND ShowOnBillFlag = 1 AND MovedDeleted = 0 ORDER BY TransactionNumber DESC")
                                                  .arg(AFolio)
                                                  .arg(AWare))
                                            .Rows)
            lines << r.at(0).AsInteger();
        return lines;
    }
    int GlobalOf(int ALine) const
    {
        return Count(QStringLiteral("SELECT GlobalTransactionNumber FROM Transactions WHERE TransactionNumber = %1").arg(ALine));
    }
    bool Standing(int ALine) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE TransactionNumber = %1 AND MovedDeleted = 0").arg(ALine)) == 1;
    }
    TCharge Payment(int AFolio, PT AKind, const QString& AWare, double AAmount) const
    {
        TCharge charge;
        charge.FolioNumber = AFolio;
        charge.WareNumber = Ware(AWare);
        charge.Payment = AKind;
        charge.Price = Currency(AAmount);
        charge.UserIDNumber = SignedIn;
        return charge;
    }
    TCharge Deposit(int AFolio, double AAmount) const
    {
        TCharge charge;
        charge.ChargeDepositType = TDepositChargeType::dctDeposit;
        charge.Price = Currency(AAmount);
        charge.UserIDNumber = SignedIn;
        charge.PostOnReferenceNumber = Count(QStringLiteral("SELECT ReferenceNumber FROM Folios WHERE FolioNumber = %1").arg(AFolio));
        charge.PostOnGuestNumber = int16_t(Count(QStringLiteral("SELECT GuestNumber FROM Folios WHERE FolioNumber = %1").arg(AFolio)));
        // As the table check-in posts a deposit: under a number drawn for it.
        charge.GlobalTransactionNumber = TIdentityFX::GetNext(TIdentityType::idtGlobalTransaction, 1, -1, -1, TDateTime(), nullptr);
        return charge;
    }
    // Every column of the posting's lines that AWhere picks but where they stand.
    QStringList MovedColumns(int AGlobal, const QString& AWhere) const
    {
        const TDbResultSet rows = Query(QStringLiteral("SELECT * FROM Transactions WHERE GlobalTransactionNumber = %1 AND %2 "
                                                       "ORDER BY AccountNumber, Debit, TransactionNumber")
                                            .arg(AGlobal)
                                            .arg(AWhere));
        QStringList lines;
        for (const QList<TDbValue>& r : rows.Rows) {
            QStringList values;
            for (int c = 0; c < rows.ColumnCount(); ++c) {
                const QString& name = rows.Columns.at(c).Name;
                if (QStringList{QStringLiteral("TransactionNumber"), QStringLiteral("FolioNumber"), QStringLiteral("MovedDeleted"),
                                QStringLiteral("MovedFolioNr")}
                        .contains(name, Qt::CaseInsensitive))
                    continue;
                values << name + u'=' + (r.at(c).IsNull() ? QStringLiteral("null") : r.at(c).AsString());
            }
            lines << values.join(u' ');
        }
        return lines;
    }

    int Folio = 0;
    int Other = 0;
};

TEST_F(TPostingMoneyTest, EachCaseKeepsTheBooksOfTheWholeChain)
{
    ExpectTheBooksHold();
    const int minibar = Ware(QStringLiteral("Minibar"));
    struct TCase {
        const char* Name;
        std::function<void()> Run;
    };
    const TCase cases[] = {
        {"a sale and its correction",
         [&] {
             TCharge sale = Sale(Folio, 1, 100);
             ASSERT_TRUE(Post(sale));
             TCharge correction = CorrectionOf(sale, -1, 100);
             const Currency before = PlainTotal(Folio);
             ASSERT_TRUE(Post(correction));
             EXPECT_EQ(PlainTotal(Folio), before - Currency(100));
             // A posting of its own, derived from the sale.
             EXPECT_NE(GlobalOf(correction.TransNrShowOnBillOnAdd), sale.GlobalTransactionNumber);
             EXPECT_EQ(Count(QStringLiteral("SELECT MIN(OriginalGlobalTransactionNumber) FROM Transactions WHERE TransactionNumber = %1")
                                 .arg(correction.TransNrShowOnBillOnAdd)),
                       sale.GlobalTransactionNumber);
         }},
        {"a split in three, a deposit, the deposit deleted and a cash payment",
         [&] {
             TCharge sale = Sale(Folio, 1, 90);
             ASSERT_TRUE(Post(sale));
             ASSERT_TRUE(MoveDelete({sale.TransNrShowOnBillOnAdd}, 0, 0, 0, 3));
             const QList<int> parts = ShownOf(Folio, minibar).mid(0, 3);
             ASSERT_EQ(parts.size(), 3);
             TCharge deposit = Deposit(Folio, -50);
             ASSERT_TRUE(Post(deposit)) << deposit.ErrorMsg.toStdString();
             const Currency before = PlainTotal(Folio);
             ASSERT_TRUE(MoveDelete({deposit.TransNrShowOnBillOnAdd}, 0));
             EXPECT_EQ(PlainTotal(Folio), before - Currency(50));
             for (const int part : parts)
                 EXPECT_TRUE(Standing(part)) << part;
             TCharge cash = Payment(Folio, PT::ptCash, QStringLiteral("Cash"), 40);
             EXPECT_TRUE(Post(cash)) << int(cash.ResultCode);
             EXPECT_EQ(cash.ResultCode, TResultCodeFolio::rcfNone);
         }},
        {"a check-in deposit and tips under the number of a sale",
         [&] {
             TCharge sale = Sale(Folio, 1, 20);
             ASSERT_TRUE(Post(sale));
             const int saleLines = Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber = %1")
                                             .arg(sale.GlobalTransactionNumber));
             for (TCharge reused : {Deposit(Folio, -15), Payment(Folio, PT::ptTips, QStringLiteral("Tips"), 5)}) {
                 SCOPED_TRACE(int(reused.Payment));
                 reused.GlobalTransactionNumber = sale.GlobalTransactionNumber;
                 ASSERT_TRUE(Post(reused)) << int(reused.ResultCode);
                 EXPECT_NE(GlobalOf(reused.TransNrShowOnBillOnAdd), sale.GlobalTransactionNumber);
             }
             EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE GlobalTransactionNumber = %1").arg(sale.GlobalTransactionNumber)),
                       saleLines);
         }},
        {"a partial move",
         [&] {
             TCharge sale = Sale(Folio, 2, 45);
             ASSERT_TRUE(Post(sale));
             const Currency folioBefore = PlainTotal(Folio), otherBefore = PlainTotal(Other);
             ASSERT_TRUE(MoveDelete({sale.TransNrShowOnBillOnAdd}, Other, 0, 30));
             EXPECT_EQ(PlainTotal(Folio), folioBefore - Currency(30));
             EXPECT_EQ(PlainTotal(Other), otherBefore + Currency(30));
             EXPECT_TRUE(Standing(sale.TransNrShowOnBillOnAdd));
         }},
        {"a whole move of a product posting",
         [&] {
             const TDbResultSet product = Query(QStringLiteral(
                 "SELECT TOP 1 t.TransactionNumber, t.GlobalTransactionNumber, t.FolioNumber FROM Transactions t INNER JOIN Folios f "
                 "ON f.FolioNumber = t.FolioNumber WHERE t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND ISNULL(t.ProductWareLinkNumber, 0) > 0 "
                 "AND ISNULL(t.PackageNumber, 0) > 0 AND f.HotelCustomerNumber = %1 ORDER BY t.TransactionNumber")
                                                   .arg(DemoHotelCustomer));
             ASSERT_EQ(product.RowCount(), 1);
             const int line = product.Value(0, 0).AsInteger(), global = product.Value(0, 1).AsInteger();
             const int from = product.Value(0, 2).AsInteger();
             const QStringList lines = MovedColumns(global, QStringLiteral("MovedDeleted = 0"));
             const Currency fromBefore = PlainTotal(from), otherBefore = PlainTotal(Other);
             ASSERT_TRUE(MoveDelete({line}, Other));
             EXPECT_EQ(PlainTotal(Other) - otherBefore, fromBefore - PlainTotal(from));
             EXPECT_NE(PlainTotal(Other), otherBefore);
             EXPECT_EQ(MovedColumns(global, QStringLiteral("MovedDeleted = 0 AND FolioNumber = %1").arg(Other)), lines);
         }},
        {"a transfer deleted on its source folio",
         [&] {
             const Currency folioBefore = PlainTotal(Folio), otherBefore = PlainTotal(Other);
             TCharge transfer;
             transfer.FolioNumber = Folio;
             transfer.Payment = PT::ptTransfer;
             transfer.Price = Currency(30);
             transfer.TransferToFolioNumber = Other;
             transfer.UserIDNumber = SignedIn;
             ASSERT_TRUE(Post(transfer));
             EXPECT_EQ(PlainTotal(Other), otherBefore + Currency(30));
             ASSERT_TRUE(MoveDelete({transfer.TransNrShowOnBillOnAdd}, 0));
             EXPECT_EQ(PlainTotal(Folio), folioBefore);
             EXPECT_EQ(PlainTotal(Other), otherBefore);
         }},
        {"the nights of a stay in house",
         [&] {
             const TDbResultSet stay = Query(QStringLiteral(
                 "SELECT TOP 1 r.ReferenceNumber, r.GuestNumber FROM Reservations r INNER JOIN Folios f ON f.ReferenceNumber = r.ReferenceNumber "
                 "AND f.GuestNumber = r.GuestNumber AND f.OpenFolio = 1 INNER JOIN Products p ON p.ProductNumber = r.ProductNumber "
                 "WHERE r.Status = %1 AND ISNULL(p.DayProduct, 0) = 0 AND r.DepartureDate > '%2' AND f.HotelCustomerNumber = %3 "
                 "ORDER BY r.ReferenceNumber, r.GuestNumber")
                                                .arg(int(TReservationStatus::rsInhouse))
                                                .arg(FormatDateTime(QStringLiteral("yyyymmdd"), THotelSetupTX::SystemDateGet()))
                                                .arg(DemoHotelCustomer));
             ASSERT_EQ(stay.RowCount(), 1);
             const int reference = stay.Value(0, 0).AsInteger(), guest = stay.Value(0, 1).AsInteger();
             const int rows = Transactions();
             TDbState* state = TXState::Get(QStringLiteral("TPostingMoneyTest"), nullptr, true);
             const TDateTime today = THotelSetupTX::SystemDateGet();
             const bool posted = TTransactionFX::PostDays(state, reference, guest, false, today, IncDay(today, 1), SignedIn,
                                                          GetLoginSMX().PK_Department(), false, false, false);
             TXState::Drop(state, posted);
             ASSERT_TRUE(posted);
             EXPECT_GT(Transactions(), rows);
             // A cash payment after them draws a number no night has.
             TCharge cash = Payment(Folio, PT::ptCash, QStringLiteral("Cash"), 10);
             EXPECT_TRUE(Post(cash)) << int(cash.ResultCode);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Run();
        ExpectTheBooksHold();
    }
}

// A sale of 100 at 25 % and its correction: on the bill each line shows its own VAT of 20,
// the cash journal's tax of each is its posting's, and a receipt of the sale printed again
// after the correction still carries the sale's VAT.
TEST_F(TPostingMoneyTest, ASaleAndItsCorrectionEachShowTheirOwnVat)
{
    TCharge sale = Sale(Folio, 1, 100);
    ASSERT_TRUE(Post(sale));
    const int receipt = Count(QStringLiteral("SELECT MAX(PkInvoice) + 1 FROM Invoice"));
    const auto print = [&](int AReceipt) {
        Execute(QStringLiteral("INSERT INTO Invoice (PkInvoice, BillNumber, ReceiptNumber, ReceiptType, CreatedDate, FkCustomerHotel, FkDepartment, "
                               "FkStaff, FkCountry, CopyPrinted, DebtCollection) SELECT %1, %1, %1, 1, GETDATE(), %2, %3, %4, MIN(FkCountry), 0, 0 "
                               "FROM Invoice")
                    .arg(AReceipt)
                    .arg(DemoHotelCustomer)
                    .arg(GetLoginSMX().PK_Department())
                    .arg(SignedIn));
        Execute(QStringLiteral("INSERT INTO InvoiceTransactionXTab (FkInvoice, FkTransaction) VALUES (%1, %2)").arg(AReceipt).arg(sale.TransNrShowOnBillOnAdd));
    };
    print(receipt);
    TCharge correction = CorrectionOf(sale, -1, 100);
    ASSERT_TRUE(Post(correction));

    TClientDataSet spec;
    for (const auto& [name, type] : {std::pair{"Date", TFieldType::ftDate}, std::pair{"Pcs", TFieldType::ftInteger},
                                     std::pair{"Text", TFieldType::ftString}, std::pair{"Price", TFieldType::ftCurrency},
                                     std::pair{"PriceVat", TFieldType::ftCurrency}, std::pair{"PriceXVat", TFieldType::ftCurrency},
                                     std::pair{"VatPercent", TFieldType::ftCurrency}, std::pair{"ProductNumber", TFieldType::ftInteger},
                                     std::pair{"Content", TFieldType::ftInteger}})
        spec.FieldDefs().Add(QString::fromLatin1(name), type, type == TFieldType::ftString ? 100 : 0);
    spec.CreateDataSet();
    TTransactionFX::GetSimpleSpec(spec, Folio, -1);
    QStringList rows;
    for (spec.First(); !spec.Eof(); spec.Next())
        if (spec.FieldByName(QStringLiteral("Price"))->AsCurrency() == Currency(100))
            rows << QStringLiteral("%1 x %2: VAT %3, net %4")
                        .arg(spec.FieldByName(QStringLiteral("Pcs"))->AsInteger())
                        .arg(spec.FieldByName(QStringLiteral("Price"))->AsCurrency().ToDouble())
                        .arg(spec.FieldByName(QStringLiteral("PriceVat"))->AsCurrency().ToDouble())
                        .arg(spec.FieldByName(QStringLiteral("PriceXVat"))->AsCurrency().ToDouble());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 x 100: VAT 20, net 80"), QStringLiteral("-1 x 100: VAT 20, net 80")}));

    // The journal's tax of a line: its posting's VAT lines on its folio, in plain SQL.
    const QString plainTax = QStringLiteral(
        "SELECT SUM(v.Pieces * v.PriceOverwrite * CASE WHEN v.Debit = 1 THEN -1 ELSE 1 END) FROM Transactions t INNER JOIN Transactions v "
        "ON v.GlobalTransactionNumber = t.GlobalTransactionNumber AND v.FolioNumber = t.FolioNumber AND v.MovedDeleted = 0 "
        "INNER JOIN Accounts a ON a.AccountNumber = v.AccountNumber AND a.AccountType = %1 WHERE t.TransactionNumber = %2");
    for (const auto& [line, tax] : {std::pair{sale.TransNrShowOnBillOnAdd, 20}, std::pair{correction.TransNrShowOnBillOnAdd, -20}}) {
        EXPECT_EQ(Count(QStringLiteral("SELECT dbo.GetTaxAmount(%1)").arg(line)), tax);
        EXPECT_EQ(Count(plainTax.arg(int(TAccountType::atVAT)).arg(line)), tax);
    }

    // The sale's receipt cancelled and printed again: its tax table is the sale's.
    Execute(QStringLiteral("UPDATE Invoice SET CancelDate = GETDATE() WHERE PkInvoice = %1").arg(receipt));
    print(receipt + 1);
    TTransactionFX tax(nullptr, TXState::GetDefaultState());
    tax.SelectTax(0, 0, receipt + 1);
    tax.Open();
    QStringList table;
    for (tax.First(); !tax.Eof(); tax.Next())
        table << QStringLiteral("%1 %: %2 of %3")
                     .arg(tax.FieldByName(QStringLiteral("TaxPercent"))->AsCurrency().ToDouble())
                     .arg(tax.FieldByName(QStringLiteral("Tax"))->AsCurrency().ToDouble())
                     .arg(tax.FieldByName(QStringLiteral("Price"))->AsCurrency().ToDouble());
    EXPECT_EQ(table, QStringList{QStringLiteral("25 %: 20 of 100")});
}

}   // namespace
