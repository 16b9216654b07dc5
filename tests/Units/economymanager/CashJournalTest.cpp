// The cash journal of the demo hotel: the statement's selects and lists, and the lines of each
// cash-box event against a plain select of that event's rule, for the sales of a demo day (with
// their VAT and the receipts' price and VAT) and for cash-box, price, report-number and copy changes made today under the audit log. Here,
// where the audit log's routines are started with the economy.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/economy/CashBoxFX.h"
#include "Units/foundation/WareTL.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace {

class TCashJournalTest : public TEconomyDemoTest {
protected:
    void TearDown() override
    {
        CashPaymentTypes = {};
        AuditLogRoutines::SetContext({});
        TEconomyDemoTest::TearDown();
    }

    // Calls ALine on every line of the journal of one day.
    static void ForEachLine(TDateTime ADay, bool AJournalFile, const QString& AHotels, const std::function<void(TDataSet&)>& ALine)
    {
        TCashBoxFX fx;
        fx.SelectForJournalReport(ADay, ADay, AHotels, {}, {}, {}, {}, TReportGroupType::rgtNone, AJournalFile);
        fx.Open();
        TDataSet& rows = *fx.ActiveDataset();
        for (rows.First(); !rows.Eof(); rows.Next())
            ALine(rows);
    }
    // The journal's LineIds of each event, as Keys gives them.
    std::map<int, QString> Journal(TDateTime ADay, bool AJournalFile = false, const QString& AHotels = {})
    {
        std::map<int, std::set<long long>> ids;
        ForEachLine(ADay, AJournalFile, AHotels, [&](TDataSet& ARows) {
            ids[ARows.FieldByName(QStringLiteral("CBE"))->AsInteger()].insert(ARows.FieldByName(QStringLiteral("LineId"))->AsLargeInt());
        });
        std::map<int, QString> result;
        for (const auto& [event, keys] : ids) {
            QStringList text;
            for (long long key : keys)
                text << QString::number(key);
            result[event] = text.join(u',');
        }
        return result;
    }
    // The old bill tables, as a database that still has them.
    void CreateOldBillTables() const
    {
        Execute(QStringLiteral("CREATE TABLE Invoices (BillNumber INTEGER, HotelCustomerNumber INTEGER, FkDepartment INTEGER, "
                               "CopyPrinted INTEGER, CashId INTEGER, CashRegisterMarking VARCHAR(16), ManufactIdFCU VARCHAR(50))"));
        Execute(QStringLiteral("CREATE TABLE FolioBillXTab (BillNumber INTEGER, HotelCustomerNumber INTEGER, FolioNumber INTEGER)"));
    }
    static QStringList SelectsOf(TCashBoxFX& AFx)
    {
        QStringList events;
        static const QRegularExpression head(QStringLiteral("^/\\*[^*]+\\*/SELECT (\\d+) AS CBE$"));
        for (int i = 0; i < AFx.SelectSQL().Count(); ++i)
            if (const auto m = head.match(AFx.SelectSQL().Strings(i)); m.hasMatch())
                events << m.captured(1);
        return events;
    }
};

TEST_F(TCashJournalTest, TheStatementHasOneSelectPerEventAndListsOnlyWhenGiven)
{
    TCashBoxFX all;
    all.SelectForJournalReport(TDateTime(46000.5), TDateTime(46000.2), {}, {}, {}, {}, {}, TReportGroupType::rgtCashBox, false);
    // The demo has no old bill tables: no bill copies.
    EXPECT_EQ(SelectsOf(all).join(u','), QStringLiteral("0,1,14,2,3,4,5,6,7,8,9,10,13,12"));
    const QString text = all.SelectSQL().Text();
    for (const char* list : {"C.CustomerNumber IN (", "FkStaff IN (", "FK_DepartmentNumber IN (", "FkDepartment IN (",
                             "WareGroupNumber IN (", "W.WareNumber IN (", "HotelCustomerNumber IN (", "P.UserIDNumber IN ("})
        EXPECT_FALSE(text.contains(QString::fromLatin1(list))) << list;
    EXPECT_TRUE(text.contains(QStringLiteral("ORDER BY CRM_OrderBy, LineDate")));
    // Whole days, whatever the time of day of the arguments.
    EXPECT_EQ(all.ParamByName(QStringLiteral("DateStart")).AsDateTime().Value(), 46000.0);
    EXPECT_NEAR(all.ParamByName(QStringLiteral("DateEnd")).AsDateTime().Value(), 46000.0 + EncodeTime(23, 59, 59, 997).Value(), 1e-9);

    TCashBoxFX file;
    file.SelectForJournalReport(TDateTime(46000), TDateTime(46000), QStringLiteral("1,2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("5"), QStringLiteral("6"), TReportGroupType::rgtNone, true);
    EXPECT_EQ(SelectsOf(file).join(u','), QStringLiteral("2,3,4,5,6,7,8,9,10,13,12"));
    const QString listed = file.SelectSQL().Text();
    for (const char* list : {"C.CustomerNumber IN (1,2)", "I.FkStaff IN (4)", "I.FkDepartment IN (3)", "W.WareNumber IN (6)"})
        EXPECT_TRUE(listed.contains(QString::fromLatin1(list))) << list;
    EXPECT_TRUE(listed.contains(QStringLiteral("ORDER BY LineDate, FolioNumber")));

    // With them, fifteen and twelve.
    CreateOldBillTables();
    for (const bool journalFile : {false, true}) {
        TCashBoxFX fx;
        fx.SelectForJournalReport(TDateTime(46000), TDateTime(46000), {}, {}, {}, {}, {}, TReportGroupType::rgtNone, journalFile);
        EXPECT_EQ(SelectsOf(fx).join(u','), journalFile ? QStringLiteral("2,3,4,5,6,7,8,9,10,13,11,12")
                                                        : QStringLiteral("0,1,14,2,3,4,5,6,7,8,9,10,13,11,12"));
        fx.Open();
    }

    TCashBoxFX bad;
    EXPECT_THROW(bad.SelectForJournalReport(TDateTime(46000), TDateTime(46000), QStringLiteral("1) OR (1=1"), {}, {}, {}, {},
                                            TReportGroupType::rgtNone, false),
                 EConvertError);
}

TEST_F(TCashJournalTest, TheSalesOfADemoDayByReceiptAndFiscalReceipt)
{
    const QString day = TextValue(QStringLiteral(
        "SELECT TOP 1 CONVERT(CHAR(8), t.DateStamp, 112) FROM Transactions t "
        "JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
        "WHERE t.Payment = 0 AND t.ShowOnBillFlag = 1 AND i.ReceiptType IN (1, 2) AND i.CancelDate IS NULL "
        // A day with a cash payment on a receipt too.
        "AND CONVERT(CHAR(8), t.DateStamp, 112) IN (SELECT CONVERT(CHAR(8), ci.CreatedDate, 112) FROM Invoice ci "
        "  JOIN InvoiceTransactionXTab cx ON cx.FkInvoice = ci.PkInvoice JOIN Transactions ct ON ct.TransactionNumber = cx.FkTransaction "
        "  WHERE ci.ReceiptType > 0 AND ct.ShowOnBillFlag = 1 AND ct.Payment = %1) "
        "GROUP BY CONVERT(CHAR(8), t.DateStamp, 112) ORDER BY COUNT(*) DESC, 1").arg(int(TPaymentType::ptCash)));
    ASSERT_FALSE(day.isEmpty());
    const QDate date = QDate::fromString(day, QStringLiteral("yyyyMMdd"));
    // One receipt of the day gets a fiscal receipt, another one is cancelled.
    const QString receiptOfDay = QStringLiteral(
        "SELECT %2(i.PkInvoice) FROM Invoice i JOIN InvoiceTransactionXTab x ON x.FkInvoice = i.PkInvoice "
        "JOIN Transactions t ON t.TransactionNumber = x.FkTransaction WHERE t.Payment = 0 "
        "AND i.ReceiptType IN (1, 2) AND i.CancelDate IS NULL AND CONVERT(CHAR(8), t.DateStamp, 112) = '%1'");
    const int fiscal = Int(receiptOfDay.arg(day, QStringLiteral("MIN")));
    const int cancelled = Int(receiptOfDay.arg(day, QStringLiteral("MAX")));
    ASSERT_NE(fiscal, cancelled);
    Execute(QStringLiteral("INSERT INTO ReceiptFiscal (FkInvoice, CashId, CashRegisterMarking) VALUES (%1, 77, 'CR-1')").arg(fiscal));
    Execute(QStringLiteral("UPDATE Invoice SET CancelDate = CreatedDate WHERE PkInvoice = %1").arg(cancelled));
    // A pro-forma of one posting of the day.
    const int posting = Int(QStringLiteral("SELECT MIN(TransactionNumber) FROM Transactions WHERE ShowOnBillFlag = 1 AND Payment = 0 "
                                           "AND CONVERT(CHAR(8), DateStamp, 112) = '%1'").arg(day));
    const int staff = Int(QStringLiteral("SELECT MIN(UserIDNumber) FROM Personel"));
    Execute(QStringLiteral("INSERT INTO Invoice (ReceiptType, CreatedDate, FkStaff, FkCustomerHotel, FkDepartment, ReceiptNumber) "
                           "SELECT 0, DateStamp, %2, HotelCustomerNumber, FK_DepartmentNumber, 1 FROM Transactions WHERE TransactionNumber = %1").arg(posting).arg(staff));
    const int proForma = Int(QStringLiteral("SELECT MAX(PkInvoice) FROM Invoice WHERE ReceiptType = 0"));
    Execute(QStringLiteral("INSERT INTO InvoiceTransactionXTab (FkInvoice, FkTransaction) VALUES (%1, %2)").arg(proForma).arg(posting));

    const QString lines = QStringLiteral(
        "SELECT t.TransactionNumber FROM Transactions t JOIN Folios f ON f.FolioNumber = t.FolioNumber "
        "JOIN Customer c ON c.CustomerNumber = t.HotelCustomerNumber JOIN Personel p ON p.UserIDNumber = t.UserIDNumber "
        "JOIN Ware w ON w.WareNumber = t.WareNumber JOIN WareGroups g ON g.WareGroupNumber = w.WareGroupNumber "
        "WHERE CONVERT(CHAR(8), t.DateStamp, 112) = '%1' AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND %2");
    const QString onReceipt = QStringLiteral(
        "EXISTS (SELECT 1 FROM InvoiceTransactionXTab x JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
        "WHERE x.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL AND i.ReceiptType IN (1, 2) %1)");
    const QString withFiscal = QStringLiteral("AND EXISTS (SELECT 1 FROM ReceiptFiscal rf WHERE rf.FkInvoice = i.PkInvoice)");
    const QString withoutFiscal = QStringLiteral("AND NOT EXISTS (SELECT 1 FROM ReceiptFiscal rf WHERE rf.FkInvoice = i.PkInvoice)");
    const QString receiptsOf = QStringLiteral(
        "SELECT i.PkInvoice FROM Invoice i JOIN InvoiceTransactionXTab x ON x.FkInvoice = i.PkInvoice "
        "JOIN Transactions t ON t.TransactionNumber = x.FkTransaction JOIN Folios f ON f.FolioNumber = t.FolioNumber "
        "JOIN Personel p ON p.UserIDNumber = i.FkStaff WHERE CONVERT(CHAR(8), i.CreatedDate, 112) = '%1' AND %2");

    // Cash: the payments on receipts are event 3.
    CashPaymentTypes = TCashPaymentTypeSet{TPaymentType::ptCash};
    const std::map<int, QString> journal = Journal(DateTimeFromQDate(date));
    const auto of = [&](int AEvent) { return journal.count(AEvent) ? journal.at(AEvent) : QString(); };
    EXPECT_EQ(of(0), Keys(lines.arg(day, QStringLiteral("NOT ") + onReceipt.arg(QString()))));
    EXPECT_EQ(of(1), Keys(lines.arg(day, onReceipt.arg(withFiscal))));
    EXPECT_EQ(of(14), Keys(lines.arg(day, onReceipt.arg(withoutFiscal))));
    EXPECT_FALSE(of(0).isEmpty());
    EXPECT_FALSE(of(1).isEmpty());
    EXPECT_FALSE(of(14).isEmpty());
    EXPECT_EQ(of(3), Keys(receiptsOf.arg(day, QStringLiteral("i.ReceiptType > 0 AND t.ShowOnBillFlag = 1 AND t.Payment = %1")
                                                   .arg(int(TPaymentType::ptCash)))));
    EXPECT_FALSE(of(3).isEmpty());
    EXPECT_EQ(of(13), QString::number(proForma));
    EXPECT_EQ(of(2), Keys(receiptsOf.arg(day, QStringLiteral(
        "i.ReceiptType = 1 AND EXISTS (SELECT 1 FROM Transactions s WHERE s.FolioNumber = f.FolioNumber AND s.ShowOnBillFlag = 1 AND s.Payment = 0) "
        "AND NOT i.PkInvoice IN (SELECT x1.FkInvoice FROM InvoiceTransactionXTab x1 JOIN Transactions t1 ON t1.TransactionNumber = x1.FkTransaction "
        "JOIN Ware w1 ON w1.WareNumber = t1.WareNumber JOIN Invoice i1 ON i1.PkInvoice = x1.FkInvoice "
        "WHERE (t1.Payment > 0 OR w1.Type = %2) AND CONVERT(CHAR(8), i1.CreatedDate, 112) = '%1')").arg(day).arg(int(TWareTypeWare::wtTransfer)))));

    // The amounts: a sale's VAT from its percentage of the gross, signed like the line; a
    // receipt's price the sum of its sales on the folio, its VAT that of their percentages.
    const QString receiptSales = QStringLiteral(
        "SELECT t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END, t.VATValue FROM Transactions t "
        "JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
        "WHERE x.FkInvoice = %1 AND t.FolioNumber = %2 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.Payment = 0");
    const auto vatOf = [](double AGross, double APercent) { return AGross * APercent / (100 + APercent); };
    int sales = 0, receipts = 0;
    ForEachLine(DateTimeFromQDate(date), false, {}, [&](TDataSet& ARows) {
        const int event = ARows.FieldByName(QStringLiteral("CBE"))->AsInteger();
        const double tax = ARows.FieldByName(QStringLiteral("Tax"))->AsFloat();
        SCOPED_TRACE(QStringLiteral("event %1 line %2").arg(event).arg(ARows.FieldByName(QStringLiteral("LineId"))->AsLargeInt()).toStdString());
        if (event == 0 || event == 1 || event == 14) {
            const double pieces = ARows.FieldByName(QStringLiteral("Pieces"))->AsFloat();
            const double price = ARows.FieldByName(QStringLiteral("PriceOverwrite"))->AsFloat();
            EXPECT_EQ(price < 0, pieces < 0);
            EXPECT_NEAR(tax, vatOf(std::abs(pieces) * price, ARows.FieldByName(QStringLiteral("TaxPercent"))->AsFloat()),
                        0.01 * std::abs(pieces));
            ++sales;
        } else if (event == 2 || event == 3 || event == 13) {
            double gross = 0, vat = 0;
            int lines = 0;
            for (const auto& row : Query(receiptSales.arg(ARows.FieldByName(QStringLiteral("PkInvoice"))->AsInteger())
                                             .arg(ARows.FieldByName(QStringLiteral("FolioNumber"))->AsInteger()))
                                       .Rows) {
                gross += row.at(0).AsFloat();
                vat += vatOf(row.at(0).AsFloat(), row.at(1).AsFloat());
                ++lines;
            }
            EXPECT_GT(lines, 0);
            EXPECT_NEAR(ARows.FieldByName(QStringLiteral("PriceOverwrite"))->AsFloat(), gross, 0.005);
            EXPECT_NEAR(tax, vat, 0.01 * lines);
            ++receipts;
        }
    });
    EXPECT_GT(sales, 0);
    EXPECT_GT(receipts, 0);

    // A day a year on has no sales yet.
    EXPECT_TRUE(Journal(DateTimeFromQDate(date.addDays(366))).empty());

    // The journal file leaves the plain postings out; an empty cash set lists no cash payments.
    CashPaymentTypes = {};
    const std::map<int, QString> file = Journal(DateTimeFromQDate(date), true);
    EXPECT_EQ(file.count(0) + file.count(1) + file.count(14), 0u);
    EXPECT_EQ(file.count(3), 0u);
    EXPECT_EQ(file.count(13), 1u);
}

TEST_F(TCashJournalTest, ChangesMadeTodayAreTheirEvents)
{
    CreateOldBillTables();
    const TDbResultSet paid = Query(QStringLiteral(
        "SELECT TOP 1 i.PkInvoice, t.FolioNumber, t.HotelCustomerNumber, tr.FK_CashBox FROM Invoice i "
        "JOIN InvoiceTransactionXTab x ON x.FkInvoice = i.PkInvoice JOIN Transactions t ON t.TransactionNumber = x.FkTransaction "
        "JOIN TransactionsRelation tr ON tr.FK_TransactionNumber = t.TransactionNumber "
        "WHERE t.Payment = %1 AND t.ShowOnBillFlag = 1 AND i.CancelDate IS NULL ORDER BY i.PkInvoice").arg(int(TPaymentType::ptCash)));
    ASSERT_EQ(paid.RowCount(), 1);
    const int receipt = paid.Value(0, 0).AsInteger(), folio = paid.Value(0, 1).AsInteger();
    const int hotel = paid.Value(0, 2).AsInteger(), cashBox = paid.Value(0, 3).AsInteger();
    // A bill of that folio in the old table, its cash payment line pointing at it.
    Execute(QStringLiteral("INSERT INTO Invoices (BillNumber, HotelCustomerNumber, FkDepartment, CopyPrinted) VALUES (5001, %1, 1, 0)").arg(hotel));
    Execute(QStringLiteral("INSERT INTO FolioBillXTab (BillNumber, HotelCustomerNumber, FolioNumber) VALUES (5001, %1, %2)").arg(hotel).arg(folio));
    Execute(QStringLiteral("UPDATE Transactions SET InvoiceBillNumber = 5001 WHERE FolioNumber = %1 AND Payment = %2").arg(folio).arg(int(TPaymentType::ptCash)));
    Execute(QStringLiteral("INSERT INTO IdentityFields (DBTableName, HotelCustomerNumber, FkDepartment, IdentityField, ChangeDate) "
                           "VALUES ('CASHBOXREPORTPRINTIDENTITY', %1, -1, 10, 46000), ('CASHBOXXREPORTPRINTIDENTITY', %1, -1, 20, 46000)")
                .arg(hotel));
    const int ware = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Ware WHERE Price > 0"));
    const int user = Int(QStringLiteral("SELECT MIN(UserIDNumber) FROM Personel"));

    AuditLogRoutines::SetContext({user, QStringLiteral("CASHIER"), QStringLiteral("DESK"), cashBox});
    Execute(QStringLiteral("EXEC EnableAuditLog 1"));
    TDbState* state = TXState::Get(QStringLiteral("CashJournalTest"), nullptr, true);
    ASSERT_TRUE(TCashBoxFX::LogOpenTray(state, cashBox));
    ASSERT_TRUE(TCashBoxFX::LogOpenTray(state, cashBox));
    ASSERT_TRUE(TCashBoxFX::UpdatePettyCash(state, cashBox, Currency(321)));
    TXState::Drop(state, true);
    Execute(QStringLiteral("UPDATE Ware SET Price = Price + 1 WHERE WareNumber = %1").arg(ware));
    Execute(QStringLiteral("UPDATE IdentityFields SET IdentityField = IdentityField + 1 WHERE DBTableName IN "
                           "('CASHBOXREPORTPRINTIDENTITY', 'CASHBOXXREPORTPRINTIDENTITY')"));
    const TDbResultSet price = Query(QStringLiteral("SELECT TOP 1 ProductNumber, DateStamp, RoomTypeNumber FROM ProductPrice "
                                                    "WHERE AdultPrice1 > 0 ORDER BY ProductNumber, DateStamp"));
    ASSERT_EQ(price.RowCount(), 1);
    Execute(QStringLiteral("UPDATE ProductPrice SET AdultPrice1 = AdultPrice1 + 1 WHERE ProductNumber = :P AND DateStamp = :D "
                           "AND RoomTypeNumber = :R"),
            {{QStringLiteral("P"), price.Value(0, 0)}, {QStringLiteral("D"), price.Value(0, 1)}, {QStringLiteral("R"), price.Value(0, 2)}});
    Execute(QStringLiteral("UPDATE Invoices SET CopyPrinted = 1 WHERE BillNumber = 5001"));
    Execute(QStringLiteral("UPDATE Invoice SET CopyPrinted = 1 WHERE PkInvoice = %1").arg(receipt));

    const QString logged = QStringLiteral(
        "SELECT d.Audit_Log_Data_Id FROM Audit_Log_Transactions a JOIN Audit_Log_Data d ON d.Audit_Log_Transaction_Id = a.Audit_Log_Transaction_Id "
        "WHERE a.Table_Name = '%1' AND d.Col_Name LIKE '%2' AND d.Key1 LIKE '%3'");
    CashPaymentTypes = TCashPaymentTypeSet{TPaymentType::ptCash};
    const std::map<int, QString> journal = Journal(DateTimeFromQDate(QDate::currentDate()), true);
    const auto of = [&](int AEvent) { return journal.count(AEvent) ? journal.at(AEvent) : QString(); };
    const struct {
        int Event;
        const char* Table;
        const char* Column;
        const char* Key;
        int Lines;
    } cases[] = {{4, "CashBox", "OpenCount", "%", 2},
                 {5, "CashBox", "Amount", "%", 1},
                 {6, "Ware", "Price", "%", 1},
                 {7, "ProductPrice", "%Price%", "%", 1},
                 {8, "IdentityFields", "IdentityField", "CASHBOXREPORTPRINTIDENTITY", 1},
                 {9, "IdentityFields", "IdentityField", "CASHBOXXREPORTPRINTIDENTITY", 1},
                 {12, "Invoice", "CopyPrinted", "%", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Event);
        const QString expected =
            Keys(logged.arg(QString::fromLatin1(c.Table), QString::fromLatin1(c.Column), QString::fromLatin1(c.Key)));
        EXPECT_EQ(expected.split(u',', Qt::SkipEmptyParts).size(), c.Lines);
        EXPECT_EQ(of(c.Event), expected);
    }
    EXPECT_EQ(of(11), QStringLiteral("5001"));
    // Another hotel's journal has none of them.
    const std::map<int, QString> other = Journal(DateTimeFromQDate(QDate::currentDate()), true, QString::number(hotel + 1000));
    EXPECT_EQ(other.count(4) + other.count(5) + other.count(8) + other.count(11), 0u);
    // A day without changes has none either.
    const std::map<int, QString> yesterday = Journal(DateTimeFromQDate(QDate::currentDate().addDays(-1)), true);
    EXPECT_EQ(yesterday.count(4) + yesterday.count(5) + yesterday.count(6), 0u);
}

}   // namespace
