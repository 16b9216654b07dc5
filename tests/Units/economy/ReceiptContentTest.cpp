// The content of receipts, pre-bills and statements: how the two receipt procedures are
// called and their rows copied, and on every demo receipt the procedure's content against
// the itemisations of the same bill.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingProcedure.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/economy/ReceiptContentRoutines.h"
#include "Units/economy/TransactionFX.h"

namespace {

// The rows the stand-in of GetTransactionNew answers: LinkX, LogicSortNumber and a price.
struct TStandInRow {
    int Link;
    int Sort;
    double Price = 10;
};
QList<TStandInRow> GStandInRows;
bool GStandInFails = false;

// A stand-in for both receipt procedures under their own parameter names: it records the
// call and answers GStandInRows.
void RegisterStandIn(const QString& AName, const QStringList& AParams)
{
    QList<TDbProcParamDef> params;
    for (const QString& name : AParams)
        params << DbIn(name, TDbDataType::dtUnknown, TDbValue::Null());
    DbRegisterProcedure({AName, params, [](TDbCallContext& ACall) {
                             if (GStandInFails)
                                 throw Exception(QStringLiteral("deadlock victim"));
                             GRecordedArguments.clear();
                             for (int i = 0; i < ACall.Params().Count(); ++i)
                                 GRecordedArguments << RecordedKindOf(ACall.Params().Item(i).Value);
                             TDbResultSet rows;
                             rows.Columns = {{QStringLiteral("Date"), QString(), TDbDataType::dtDateTime},
                                             {QStringLiteral("Pieces"), QString(), TDbDataType::dtInteger},
                                             {QStringLiteral("TextOverwrite"), QString(), TDbDataType::dtString},
                                             {QStringLiteral("Price"), QString(), TDbDataType::dtCurrency},
                                             {QStringLiteral("PriceTax"), QString(), TDbDataType::dtCurrency},
                                             {QStringLiteral("PriceXTax"), QString(), TDbDataType::dtCurrency},
                                             {QStringLiteral("TaxPercent"), QString(), TDbDataType::dtCurrency},
                                             {QStringLiteral("LinkX"), QString(), TDbDataType::dtInteger},
                                             {QStringLiteral("LogicSortNumber"), QString(), TDbDataType::dtInteger}};
                             for (const TStandInRow& row : GStandInRows)
                                 rows.Rows.append({TDbValue(TDateTime(46000)), TDbValue(2), TDbValue(QStringLiteral("Line %1").arg(row.Link)),
                                                   TDbValue(Currency(row.Price)), TDbValue(Currency(row.Price / 5)),
                                                   TDbValue(Currency(row.Price * 4 / 5)), TDbValue(Currency(25)), TDbValue(row.Link),
                                                   TDbValue(row.Sort)});
                             ACall.SetResult(rows);
                         }});
}

class TReceiptContentTest : public TEconomyDemoTest {
protected:
    void SetUp() override
    {
        TEconomyDemoTest::SetUp();
        DefineItemisation(Spec);
        GStandInRows.clear();
        GStandInFails = false;
    }
    void TearDown() override
    {
        // The real procedures again for the tests that follow.
        ReceiptContentRoutines::Register();
        TEconomyDemoTest::TearDown();
    }
    void StandInForNew()
    {
        RegisterStandIn(QStringLiteral("GetTransactionNew"),
                        {QStringLiteral("GetDatasetKind"), QStringLiteral("PkFolio"), QStringLiteral("PkInvoice"), QStringLiteral("PkReceiptLayout"),
                         QStringLiteral("LocaleId")});
    }
    void StandInForOld()
    {
        RegisterStandIn(QStringLiteral("GetTransactions"), {QStringLiteral("FolioNumber"), QStringLiteral("PkInvoice"), QStringLiteral("BillTypeNumber"),
                                                            QStringLiteral("LocaleId"), QStringLiteral("GetDataset")});
    }
    QStringList Contents()
    {
        QStringList contents;
        for (Spec.First(); !Spec.Eof(); Spec.Next())
            contents << Spec.FieldByName(QStringLiteral("Content"))->AsString();
        return contents;
    }
    // Every row as "Content Text Pcs Price/PriceVat/PriceXVat@VatPercent".
    QStringList Rows()
    {
        QStringList rows;
        for (Spec.First(); !Spec.Eof(); Spec.Next())
            rows << QStringLiteral("%1 %2 %3 %4/%5/%6@%7")
                        .arg(Spec.FieldByName(QStringLiteral("Content"))->AsInteger())
                        .arg(Spec.FieldByName(QStringLiteral("Text"))->AsString())
                        .arg(Spec.FieldByName(QStringLiteral("Pcs"))->AsInteger())
                        .arg(Spec.FieldByName(QStringLiteral("Price"))->AsCurrency().ToDouble())
                        .arg(Spec.FieldByName(QStringLiteral("PriceVat"))->AsCurrency().ToDouble())
                        .arg(Spec.FieldByName(QStringLiteral("PriceXVat"))->AsCurrency().ToDouble())
                        .arg(Spec.FieldByName(QStringLiteral("VatPercent"))->AsCurrency().ToDouble());
        return rows;
    }

    // A receipt procedure's rows as "LinkX/LogicSortNumber/TextOverwrite/Pieces/Price".
    static QStringList ProcedureRows(TDataSet& ARows)
    {
        QStringList rows;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            rows << QStringLiteral("%1/%2/%3/%4/%5")
                        .arg(ARows.FieldByName(QStringLiteral("LinkX"))->AsInteger())
                        .arg(ARows.FieldByName(QStringLiteral("LogicSortNumber"))->AsInteger())
                        .arg(ARows.FieldByName(QStringLiteral("TextOverwrite"))->AsString())
                        .arg(ARows.FieldByName(QStringLiteral("Pieces"))->AsInteger())
                        .arg(ARows.FieldByName(QStringLiteral("Price"))->AsCurrency().ToDouble());
        return rows;
    }

    TClientDataSet Spec;
};

TEST_F(TReceiptContentTest, TheRowsOfTheContentProcedureAreCopiedByLinkAndSortNumber)
{
    StandInForNew();
    const struct {
        int Kind;
        QList<TStandInRow> Rows;
        QStringList Contents;
    } cases[] = {
        // Links above 0 stay out, but for 5 and 17, which are plain lines.
        {0, {{3, 99}, {1, 0}}, {}},
        {0, {{5, 0}, {17, 7}}, {"0", "0"}},
        // A packet's head with its product row and part; -2 gives 1 for sort 0, else 2.
        {0, {{-1, 99}, {-2, 5}, {-2, 0}}, {"3", "2", "1"}},
        // A head with nothing under it reads as plain, at the end and before another head.
        {0, {{-3, 99}, {-3, 1}, {-1, 99}}, {"3", "1", "0"}},
        {0, {{-2, 99}, {-1, 99}, {-1, 4}}, {"0", "3", "1"}},
        // Kind 1 drops a head followed by its parts, keeps one followed by a head, as plain.
        {1, {{-1, 99}, {-2, 5}}, {"2"}},
        {1, {{-1, 99}, {0, 99}, {-3, 99}}, {"0", "0", "0"}},
        // A plain head is no itemisation head.
        {1, {{0, 99}, {-3, 1}}, {"0", "1"}},
    };
    for (const auto& c : cases) {
        GStandInRows = c.Rows;
        Spec.EmptyDataSet();
        TTransactionFX::GetReceiptContent(Spec, c.Kind, 12, 3, 4, 5);
        EXPECT_EQ(Contents(), c.Contents) << "kind " << c.Kind << ", " << c.Rows.size() << " rows";
    }
    EXPECT_EQ(GRecordedArguments, (QStringList{"int 1", "int 12", "int 3", "int 4", "int 5"}));

    // The row's values: Pieces, TextOverwrite, Price and the VAT split of the row.
    GStandInRows = {{5, 0, 50}};
    Spec.EmptyDataSet();
    TTransactionFX::GetReceiptContent(Spec, 0, 12, 0, 4, 5);
    EXPECT_EQ(Rows(), (QStringList{"0 Line 5 2 50/10/40@25"}));
    EXPECT_EQ(GRecordedArguments.at(2), QStringLiteral("null")) << "a receipt key below 1 goes as Null";
    EXPECT_EQ(Spec.FieldByName(QStringLiteral("Date"))->AsDateTime().Value(), 46000);

    // No folio: the procedure is not called.
    GRecordedArguments.clear();
    TTransactionFX::GetReceiptContent(Spec, 0, 0, 3, 4, 5);
    EXPECT_TRUE(GRecordedArguments.isEmpty());
    EXPECT_EQ(Spec.RecordCount(), 1);
}

TEST_F(TReceiptContentTest, TheOlderContentPassesTheReceiptAsThePrintKindWantsIt)
{
    StandInForOld();
    GStandInRows = {{0, 99}};
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    const struct {
        TBillPrintType Kind;
        int PkInvoice;
        QString Passed;
    } cases[] = {{TBillPrintType::bptStatement, 7, "int -1"}, {TBillPrintType::bptStatement, 0, "int -1"},
                 {TBillPrintType::bptPreBill, 7, "int 0"},    {TBillPrintType::bptBill, 0, "null"},
                 {TBillPrintType::bptBill, 7, "int 7"},       {TBillPrintType::bptReprint, -3, "null"},
                 {TBillPrintType::bptCopy, 9, "int 9"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(fx.GetReceiptContent_(31, c.PkInvoice, 2, 1033, c.Kind));
        EXPECT_EQ(GRecordedArguments, (QStringList{"int 31", c.Passed, "int 2", "int 1033", "bool 1"})) << int(c.Kind) << "/" << c.PkInvoice;
        // The rows are read from the procedure object.
        EXPECT_EQ(fx.ReceiptContentSP()->RecordCount(), 1);
    }
    GStandInRows.clear();
    EXPECT_FALSE(fx.GetReceiptContent_(31, 7, 2, 1033, TBillPrintType::bptBill));
    EXPECT_FALSE(fx.ReceiptContentSP()->Active());
}

TEST_F(TReceiptContentTest, AFailingContentProcedureIsReportedWithItsName)
{
    StandInForOld();
    StandInForNew();
    GStandInFails = true;
    TTransactionFX fx(nullptr, TXState::GetDefaultState());
    try {
        fx.GetReceiptContent_(31, 7, 2, 1033, TBillPrintType::bptBill);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TExtStoredProc.GetTransactions4Bill (GetTransactions SP)\r"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("deadlock victim"))) << e.Message().toStdString();
    }
    try {
        TTransactionFX::GetReceiptContent(Spec, 0, 12, 3, 4, 5);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TTransactionFX.GetReceiptContent (GetTransactionNew SP)\r"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("deadlock victim"))) << e.Message().toStdString();
    }
    EXPECT_EQ(Spec.RecordCount(), 0);
}

TEST_F(TReceiptContentTest, TheContentProcedureFollowsTheStateOfItsDataClass)
{
    TDbState* first = TXState::Get(QStringLiteral("TReceiptContentTest.First"));
    TDbState* second = TXState::Get(QStringLiteral("TReceiptContentTest.Second"));
    ASSERT_NE(first, second);
    TTransactionFX fx(nullptr, first);
    TExtStoredProc* sp = fx.ReceiptContentSP();
    EXPECT_EQ(sp->StoredProcName(), QStringLiteral("GetTransactions"));
    EXPECT_EQ(sp->State(), first);
    fx.SetState(second);
    EXPECT_EQ(fx.ReceiptContentSP(), sp) << "made once";
    EXPECT_EQ(sp->State(), second);
    TXState::Drop(first, false);
    TXState::Drop(second, false);
}

// The content procedure gives, for every demo receipt and for the folio's lines on no
// receipt, what the three itemisations give for the same bill: a product row reads as its
// posting's own ware line (Content 2), and the payments stay out.
TEST_F(TReceiptContentTest, OnEveryDemoBillTheContentIsTheItemisationOfTheBill)
{
    const TDbResultSet bills = Query(QStringLiteral(
        "SELECT DISTINCT t.FolioNumber, x.FkInvoice FROM Transactions t INNER JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
        "UNION SELECT DISTINCT FolioNumber, 0 FROM Transactions WHERE ShowOnBillFlag = 1 ORDER BY 1, 2"));
    ASSERT_GT(bills.RowCount(), 0);
    int products = 0, transfers = 0, payments = 0;
    TTransactionFX older(nullptr, TXState::GetDefaultState());
    for (int i = 0; i < bills.RowCount(); ++i) {
        const int folio = bills.Value(i, 0).AsInteger();
        const int receipt = bills.Value(i, 1).AsInteger();
        Spec.EmptyDataSet();
        TTransactionFX::GetProductSpec(Spec, folio, receipt);
        TTransactionFX::GetSimpleSpec(Spec, folio, receipt);
        TTransactionFX::GetTransferSpec(Spec, folio, receipt, false, false);
        QStringList expected = Rows();
        for (QString& row : expected)
            if (row.startsWith(QLatin1String("4 ")))
                row[0] = QLatin1Char('2');
        for (const QString& row : expected)
            products += row.startsWith(QLatin1String("3 ")) && !row.startsWith(QLatin1String("3 Transfer")) ? 1 : 0;
        for (const QString& row : expected)
            transfers += row.startsWith(QLatin1String("3 Transfer from folio")) ? 1 : 0;
        Spec.EmptyDataSet();
        TTransactionFX::GetReceiptContent(Spec, 0, folio, receipt, 0, 0);
        EXPECT_EQ(Rows(), expected) << "folio " << folio << ", receipt " << receipt;
        // The older path gives the same rows, payments too.
        const bool any = older.GetReceiptContent_(folio, receipt, 0, 0, TBillPrintType::bptBill);
        TExtStoredProc newer(nullptr, QStringLiteral("GetTransactionNew"), TXState::GetDefaultState());
        newer.ParamByName(QStringLiteral("PkFolio")).SetAsInteger(folio);
        newer.ParamByName(QStringLiteral("PkInvoice")).SetAsInteger(receipt);
        newer.Open();
        EXPECT_EQ(any, !newer.IsEmpty());
        EXPECT_EQ(any ? ProcedureRows(*older.ReceiptContentSP()) : QStringList(), ProcedureRows(newer)) << folio << "/" << receipt;
        payments += Int(QStringLiteral("SELECT COUNT(*) FROM Transactions t INNER JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
                                       "WHERE x.FkInvoice = %1 AND t.Payment > 0")
                            .arg(receipt));
    }
    // The demo's bills hold packets and transfers, and payments that stay out.
    EXPECT_GT(products, 0);
    EXPECT_GT(transfers, 0);
    EXPECT_GT(payments, 0);
}

}   // namespace
