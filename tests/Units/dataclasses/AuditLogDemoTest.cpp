// The cash-box selects of the audit log on the demo hotel: a day's payments, sales and
// incomplete sales summed per cash box, checked against plain SQL on the same rows.
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/QStringPrinter.h"

#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/AuditLogFX.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/startup/UnitTable.h"

#include <QDate>
#include <map>

namespace {

class TAuditLogDemoTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::DataClasses);
        SetUpDemoPool();
    }

    // The day of the demo with the most sales lines posted at a desk and paid on the same
    // day, "yyyymmdd".
    QString BusiestSalesDay() const
    {
        const TDbResultSet rs = Query(QStringLiteral(
            "SELECT TOP 1 CONVERT(CHAR(8), t.DateStamp, 112) FROM Transactions t "
            "JOIN TransactionsRelation tr ON tr.FK_TransactionNumber = t.TransactionNumber "
            "JOIN CashBox cb ON cb.PK_CashBox = tr.FK_CashBox AND cb.Name <> 'System' "
            "JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
            "JOIN Invoice i ON i.PkInvoice = x.FkInvoice AND CONVERT(CHAR(8), i.CreatedDate, 112) = CONVERT(CHAR(8), t.DateStamp, 112) "
            "WHERE t.Payment = 0 AND t.ShowOnBillFlag = 1 "
            "GROUP BY CONVERT(CHAR(8), t.DateStamp, 112) ORDER BY COUNT(*) DESC, 1"));
        return rs.RowCount() > 0 ? rs.Value(0, 0).AsString() : QString();
    }

    // Per cash box: the sum of AValue over the rows, as "box:sum" in box order.
    static QString SumsPerCashBox(TDataSet& ARows, const QString& AValue)
    {
        std::map<int, double> sums;
        for (ARows.First(); !ARows.Eof(); ARows.Next())
            sums[ARows.FieldByName(QStringLiteral("PK_CashBox"))->AsInteger()] += ARows.FieldByName(AValue)->AsFloat();
        QStringList text;
        for (const auto& [box, sum] : sums)
            text << QStringLiteral("%1:%2").arg(box).arg(sum, 0, 'f', 2);
        return text.join(QLatin1Char(','));
    }

    QString ExpectedSums(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        QStringList text;
        for (const auto& row : rs.Rows)
            text << QStringLiteral("%1:%2").arg(row.at(0).AsInteger()).arg(row.at(1).AsFloat(), 0, 'f', 2);
        return text.join(QLatin1Char(','));
    }

    void TearDown() override
    {
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::DataClasses);
        TPoolTest::TearDown();
    }

    const TDemoFixture& Demo = *FDemo;
};

TEST_F(TAuditLogDemoTest, TheDaysPaymentsSalesAndIncompleteSalesPerCashBox)
{
    const QString day = BusiestSalesDay();
    ASSERT_FALSE(day.isEmpty());
    const TDateTime date = DateTimeFromQDate(QDate::fromString(day, QStringLiteral("yyyyMMdd")));
    const QString onTheDay = QStringLiteral("CONVERT(CHAR(8), t.DateStamp, 112) = '%1'").arg(day);
    // Guests in house yesterday have lines on no receipt yet.
    const QDate yesterday = Demo.Result().Today.addDays(-1);
    const QString onYesterday =
        QStringLiteral("CONVERT(CHAR(8), t.DateStamp, 112) = '%1'").arg(yesterday.toString(QStringLiteral("yyyyMMdd")));
    const QString atADesk = QStringLiteral("JOIN TransactionsRelation tr ON tr.FK_TransactionNumber = t.TransactionNumber "
                                           "JOIN CashBox cb ON cb.PK_CashBox = tr.FK_CashBox ");
    const QString onAValidReceipt = QStringLiteral("EXISTS (SELECT 1 FROM InvoiceTransactionXTab x JOIN Invoice i ON i.PkInvoice = "
                                                   "x.FkInvoice WHERE x.FkTransaction = %1 AND i.CancelDate IS NULL)");
    const QString paymentWares = QStringLiteral("SELECT w.WareNumber FROM Ware w JOIN WareGroups g ON g.WareGroupNumber = "
                                                "w.WareGroupNumber WHERE g.Payment = 1");
    const int hotel = Query(QStringLiteral("SELECT CustomerNumber FROM Customer WHERE HotelNumber = 1")).Value(0, 0).AsInteger();
    struct Case {
        const char* What;
        std::function<void(TAuditLogFX&)> Select;
        const char* Value;
        QString Expected;
    };
    const Case cases[] = {
        {"payments", [&](TAuditLogFX& f) { f.SelectForPayment(date, hotel); }, "Pieces",
         ExpectedSums(QStringLiteral("SELECT tr.FK_CashBox, SUM(t.Pieces) FROM Transactions t ") + atADesk +
                      QStringLiteral("WHERE cb.Name <> 'System' AND %1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 "
                                     "AND t.WareNumber IN (%2) AND %3 GROUP BY tr.FK_CashBox ORDER BY 1")
                          .arg(onTheDay, paymentWares, onAValidReceipt.arg(QStringLiteral("t.TransactionNumber"))))},
        {"sales of receipts paid that day", [&](TAuditLogFX& f) { f.SelectForSales(date, -1); }, "Price",
         ExpectedSums(QStringLiteral("SELECT tr.FK_CashBox, SUM(CASE WHEN t.Debit = 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END) "
                                     "FROM Transactions t ") + atADesk +
                      QStringLiteral("WHERE cb.Name <> 'System' AND %1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 "
                                     "AND t.WareNumber NOT IN (%2) AND EXISTS (SELECT 1 FROM InvoiceTransactionXTab x "
                                     "JOIN InvoiceTransactionXTab px ON px.FkInvoice = x.FkInvoice "
                                     "JOIN Transactions p ON p.TransactionNumber = px.FkTransaction "
                                     "JOIN TransactionsRelation ptr ON ptr.FK_TransactionNumber = p.TransactionNumber "
                                     "JOIN CashBox pcb ON pcb.PK_CashBox = ptr.FK_CashBox AND pcb.Name <> 'System' "
                                     "WHERE x.FkTransaction = t.TransactionNumber AND p.WareNumber IN (%2) "
                                     "AND CONVERT(CHAR(8), p.DateStamp, 112) = '%3' AND p.ShowOnBillFlag = 1) "
                                     "GROUP BY tr.FK_CashBox ORDER BY 1")
                          .arg(onTheDay, paymentWares, day))},
        {"lines on no receipt", [&](TAuditLogFX& f) { f.SelectForIncompleteSales(DateTimeFromQDate(yesterday), 0); }, "Amount",
         ExpectedSums(QStringLiteral("SELECT tr.FK_CashBox, SUM(CASE WHEN t.Debit = 1 THEN t.PriceOverwrite ELSE -t.PriceOverwrite END) "
                                     "FROM Transactions t ") + atADesk +
                      QStringLiteral("WHERE %1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND NOT %2 "
                                     "GROUP BY tr.FK_CashBox ORDER BY 1")
                          .arg(onYesterday, onAValidReceipt.arg(QStringLiteral("t.TransactionNumber"))))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_FALSE(c.Expected.isEmpty());
        TAuditLogFX fx(nullptr, TXState::GetDefaultState());
        c.Select(fx);
        fx.Open();
        EXPECT_EQ(SumsPerCashBox(fx, QString::fromUtf8(c.Value)), c.Expected);
    }
    // Another hotel's payments are none of these.
    TAuditLogFX otherHotel(nullptr, TXState::GetDefaultState());
    otherHotel.SelectForPayment(date, hotel + 1000);
    otherHotel.Open();
    EXPECT_TRUE(otherHotel.IsEmpty());
    TAuditLogFX receipts(nullptr, TXState::GetDefaultState());
    receipts.SelectCashReceipts(date, 0);
    receipts.Open();
    EXPECT_EQ(receipts.RecordCount(),
              Query(QStringLiteral("SELECT COUNT(*) FROM Invoice i JOIN InvoiceTransactionXTab x ON x.FkInvoice = i.PkInvoice "
                                   "JOIN TransactionsRelation tr ON tr.FK_TransactionNumber = x.FkTransaction "
                                   "WHERE CONVERT(CHAR(8), i.CreatedDate, 112) = '%1' AND i.CancelDate IS NULL")
                        .arg(day))
                  .Value(0, 0)
                  .AsInteger());
}

TEST_F(TAuditLogDemoTest, AReceiptCopyPrintedTodayIsListedWithItsCashBox)
{
    // A paid receipt of the demo: its bill number and the cash box of its payment.
    const TDbResultSet receipt = Query(QStringLiteral(
        "SELECT TOP 1 i.PkInvoice, i.BillNumber, i.FkCustomerHotel, tr.FK_CashBox FROM Invoice i "
        "JOIN InvoiceTransactionXTab x ON x.FkInvoice = i.PkInvoice JOIN Transactions t ON t.TransactionNumber = x.FkTransaction "
        "JOIN TransactionsRelation tr ON tr.FK_TransactionNumber = t.TransactionNumber "
        "WHERE t.Payment > 0 AND i.CancelDate IS NULL ORDER BY i.PkInvoice"));
    ASSERT_EQ(receipt.RowCount(), 1);
    const int hotel = receipt.Value(0, 2).AsInteger();
    const int cashBox = receipt.Value(0, 3).AsInteger();
    AuditLogRoutines::SetContext({1, QStringLiteral("MANAGER"), QStringLiteral("DESK"), cashBox});
    TDbState* state = TXState::Get(QStringLiteral("TAuditLogDemoTest.CopyPrinted"), nullptr, true);
    ASSERT_TRUE(TAuditLogFX::EnableAuditLog(state, true));
    TExtSQLQuery copy(nullptr, state);
    copy.SQL().SetText(QStringLiteral("UPDATE Invoice SET CopyPrinted = 1 WHERE PkInvoice = %1").arg(receipt.Value(0, 0).AsInteger()));
    copy.ExecSQL();
    TXState::Drop(state, true);

    const TDateTime today = DateTimeFromQDate(QDate::currentDate());
    struct Case {
        int Hotel;
        QString Expected;
    };
    const Case cases[] = {
        {hotel, QStringLiteral("%1:%2:%3").arg(cashBox).arg(receipt.Value(0, 1).AsInteger()).arg(hotel)},
        {0, QStringLiteral("%1:%2:%3").arg(cashBox).arg(receipt.Value(0, 1).AsInteger()).arg(hotel)},
        {hotel + 1000, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Hotel);
        TAuditLogFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectForCashBoxReceiptsCopy(today, c.Hotel);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << QStringLiteral("%1:%2:%3")
                        .arg(fx.FieldByName(QStringLiteral("PK_CashBox"))->AsInteger())
                        .arg(fx.FieldByName(QStringLiteral("BillNumber"))->AsInteger())
                        .arg(fx.FieldByName(QStringLiteral("HotelCustomerNumber"))->AsInteger());
        rows.removeDuplicates();
        EXPECT_EQ(rows.join(QLatin1Char(',')), c.Expected);
    }
}

}   // namespace
