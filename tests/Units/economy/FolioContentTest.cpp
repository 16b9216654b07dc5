// The folio content selects on the demo hotel's folios, each against a plain select of what
// it should find: product and split content, moves and kitchen statements, the kitchen day,
// the lines a discount may take, card lines, and a day's product lines on receipts.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/economy/TransactionFX.h"

#include <functional>

namespace {

class TFolioContentTest : public TEconomyDemoTest {
protected:
    // The data class of ASelect with the values AValues sets, opened; its rows as the listed
    // columns joined by "/". Values feed the text's own parameters once it is prepared; with
    // AConditions they are set before, to become conditions of the text.
    QStringList Open(const std::function<void(TTransactionFX&)>& ASelect, const std::function<void(TTransactionFX&)>& AValues,
                     const QStringList& AColumns, bool AConditions = false)
    {
        TTransactionFX fx(nullptr, TXState::GetDefaultState());
        ASelect(fx);
        if (AConditions)
            AValues(fx);
        fx.PrepareStatement();
        if (!AConditions)
            AValues(fx);
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next()) {
            QStringList values;
            for (const QString& column : AColumns)
                values << fx.FieldByName(column)->AsString();
            rows << values.join(u'/');
        }
        return rows;
    }
    // The rows of a plain select, columns joined by "/".
    QStringList Plain(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        QStringList rows;
        for (int r = 0; r < rs.RowCount(); ++r) {
            QStringList values;
            for (int c = 0; c < rs.ColumnCount(); ++c)
                values << (rs.Value(r, c).IsNull() ? QString() : rs.Value(r, c).AsVariant().AsString());
            rows << values.join(u'/');
        }
        return rows;
    }
    static std::function<void(TTransactionFX&)> Folio(int AFolio)
    {
        return [AFolio](TTransactionFX& AFX) { AFX.Properties->SetFolioNumber(AFolio); };
    }
    QList<int> Numbers(const QString& ASQL) const
    {
        const TDbResultSet rs = Query(ASQL);
        QList<int> numbers;
        for (int r = 0; r < rs.RowCount(); ++r)
            numbers << rs.Value(r, 0).AsInteger();
        return numbers;
    }
};

TEST_F(TFolioContentTest, TheProductContentIsTheFoliosProductLinesPerPieceAndInTotal)
{
    const QList<int> folios = Numbers(QStringLiteral("SELECT DISTINCT FolioNumber FROM Transactions WHERE ProductWareLinkNumber > 0 ORDER BY 1"));
    ASSERT_GT(folios.size(), 0);
    for (const int folio : folios) {
        const QStringList rows = Open([](TTransactionFX& AFX) { AFX.SelectProductContent(); }, Folio(folio),
                                      {QStringLiteral("PWLN"), QStringLiteral("Pcs"), QStringLiteral("Price"), QStringLiteral("Total"),
                                       QStringLiteral("TotalVAT"), QStringLiteral("PackageNumber")});
        // Per shown line: the gross of one piece and of all, and the VAT of the posting on the folio.
        const QStringList plain = Plain(
            QStringLiteral("SELECT t.ProductWareLinkNumber, t.Pieces, CAST(t.PriceOverwrite AS MONEY), CAST(t.Pieces * t.PriceOverwrite AS MONEY), "
                           "CAST(t.Pieces * (SELECT SUM(v.PriceOverwrite) FROM Transactions v INNER JOIN Accounts a ON a.AccountNumber = v.AccountNumber "
                           "  WHERE a.AccountType = %2 AND v.GlobalTransactionNumber = t.GlobalTransactionNumber AND v.FolioNumber = t.FolioNumber "
                           "  AND v.MovedDeleted = 0) AS MONEY), t.PackageNumber "
                           "FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber INNER JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                           "WHERE t.FolioNumber = %1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 AND t.ProductWareLinkNumber > 0 "
                           "ORDER BY t.ProductWareLinkNumber, g.Payment DESC")
                .arg(folio)
                .arg(int(TAccountType::atVAT)));
        EXPECT_EQ(rows, plain) << folio;
    }
}

TEST_F(TFolioContentTest, TheSplitContentIsTheFoliosShownActiveLinesByPosting)
{
    const QList<int> folios = Numbers(QStringLiteral("SELECT DISTINCT FolioNumber FROM Transactions WHERE FolioNumber % 7 = 0 ORDER BY 1"));
    ASSERT_GT(folios.size(), 3);
    for (const int folio : folios)
        EXPECT_EQ(Open([](TTransactionFX& AFX) { AFX.SelectSplitContent(); }, Folio(folio),
                       {QStringLiteral("MGTN"), QStringLiteral("TransactionNumber"), QStringLiteral("Pcs"), QStringLiteral("Total"),
                        QStringLiteral("PaymentType"), QStringLiteral("Bill")}),
                  Plain(QStringLiteral("SELECT t.GlobalTransactionNumber, t.TransactionNumber, t.Pieces, "
                                       "CAST(t.Pieces * t.PriceOverwrite * CASE WHEN (t.Payment IN (0, 5) OR g.Payment = 5) = (t.Debit = 1) THEN 1 ELSE -1 END AS MONEY), "
                                       "t.Payment, CASE WHEN EXISTS (SELECT 1 FROM InvoiceTransactionXTab x INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
                                       "  WHERE x.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL AND i.ReceiptType > 0) THEN 1 ELSE 0 END "
                                       "FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                                       "INNER JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                       "WHERE t.FolioNumber = %1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 ORDER BY 1, 2")
                            .arg(folio)))
            << folio;
}

// Moves, kitchen statements and lines on valid receipts are what the info content shows.
TEST_F(TFolioContentTest, TheInfoContentShowsMovesKitchenStatementsAndBilledLines)
{
    const QList<int> moved = Numbers(QStringLiteral("SELECT DISTINCT FolioNumber FROM Transactions WHERE MovedFolioNr > 0 ORDER BY 1"));
    const QList<int> kitchen = Numbers(QStringLiteral("SELECT DISTINCT t.FolioNumber FROM Transactions t "
                                                      "INNER JOIN TransactionKitchenStatementXTab k ON k.TransactionNumber = t.TransactionNumber"));
    const QList<int> billed = Numbers(QStringLiteral("SELECT DISTINCT t.FolioNumber FROM Transactions t INNER JOIN InvoiceTransactionXTab x "
                                                     "ON x.FkTransaction = t.TransactionNumber WHERE t.FolioNumber % 5 = 0"));
    ASSERT_FALSE(moved.isEmpty());
    ASSERT_FALSE(kitchen.isEmpty());
    ASSERT_FALSE(billed.isEmpty());
    const QStringList columns{QStringLiteral("GTN"), QStringLiteral("KSN"), QStringLiteral("KitchenChanged"), QStringLiteral("BillDate")};
    for (const QList<int>& folios : {moved, kitchen, billed})
        for (const int folio : folios) {
            QStringList rows = Open([](TTransactionFX& AFX) { AFX.SelectInfoContent(); }, Folio(folio), columns);
            rows.removeDuplicates();
            const QStringList plain = Plain(
                QStringLiteral("SELECT DISTINCT t.GlobalTransactionNumber, k.KitchenStatementNumber, "
                               "CASE WHEN w.PrinterNumber > 0 OR k.Changed = 1 THEN 'True' ELSE 'False' END, "
                               "(SELECT MAX(i.CreatedDate) FROM InvoiceTransactionXTab x INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
                               "  WHERE x.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL) "
                               "FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                               "LEFT JOIN TransactionKitchenStatementXTab k ON k.TransactionNumber = t.TransactionNumber "
                               "WHERE t.FolioNumber = %1 AND t.ShowOnBillFlag = 1 AND (t.MovedFolioNr IS NOT NULL OR k.KitchenStatementNumber IS NOT NULL "
                               "  OR EXISTS (SELECT 1 FROM InvoiceTransactionXTab x INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
                               "  WHERE x.FkTransaction = t.TransactionNumber AND i.CancelDate IS NULL)) ORDER BY 1")
                    .arg(folio));
            ASSERT_FALSE(plain.isEmpty()) << folio;
            EXPECT_EQ(rows.size(), plain.size()) << folio;
            EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()), QSet<QString>(plain.begin(), plain.end())) << folio;
        }

    // A moved line names the folio it went to and that folio's guest.
    const int source = moved.first();
    const TDbResultSet move = Query(QStringLiteral("SELECT t.GlobalTransactionNumber, t.MovedFolioNr, a.LASTNAME FROM Transactions t "
                                                   "INNER JOIN Folios f ON f.FolioNumber = t.MovedFolioNr "
                                                   "LEFT JOIN ReservationAddress a ON a.AddressNumber = f.ReservationAddressNumber "
                                                   "WHERE t.FolioNumber = %1 AND t.ShowOnBillFlag = 1 AND t.MovedFolioNr > 0")
                                        .arg(source));
    ASSERT_GT(move.RowCount(), 0);
    const QString target = QStringLiteral("%1/%2/%3").arg(move.Value(0, 0).AsString(), move.Value(0, 1).AsString(), move.Value(0, 2).AsString());
    EXPECT_TRUE(Open([](TTransactionFX& AFX) { AFX.SelectInfoContent(); }, Folio(source),
                     {QStringLiteral("GTN"), QStringLiteral("MFFolio"), QStringLiteral("MovedFrom")})
                    .contains(target))
        << target.toStdString();
}

// The kitchen day of a line ends when the next day's kitchen day begins: the hour of the
// hotel setting Arr24HoursStarts.
TEST_F(TFolioContentTest, TheKitchenContentRunsFromTheStartOfTheKitchenDay)
{
    const TDbResultSet menu = Query(QStringLiteral("SELECT t.FolioNumber, t.TransactionNumber, t.DateStamp FROM Transactions t "
                                                   "INNER JOIN TransactionKitchenStatementXTab k ON k.TransactionNumber = t.TransactionNumber "
                                                   "ORDER BY t.TransactionNumber"));
    ASSERT_GT(menu.RowCount(), 0);
    const int folio = menu.Value(0, 0).AsInteger();
    const TDateTime day = DateOf(menu.Value(0, 2).AsVariant().AsDateTime());
    Execute(QStringLiteral("DELETE FROM HotelSetup WHERE SearchKey = 'Arr24HoursStarts'"));
    Execute(QStringLiteral("INSERT INTO HotelSetup (SearchKey, KeyValue) VALUES ('Arr24HoursStarts', '1899-12-30 06:00:00')"));
    // The folio's lines for the kitchen printers: wares with a printer, shown, not on a valid receipt.
    const QStringList printed = Plain(QStringLiteral("SELECT t.TransactionNumber FROM Transactions t INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                                                     "INNER JOIN Printers p ON p.PrinterNumber = w.PrinterNumber "
                                                     "WHERE t.FolioNumber = %1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 "
                                                     "AND t.DateStamp >= '%2' AND t.DateStamp < '%3' AND NOT EXISTS (SELECT 1 FROM InvoiceTransactionXTab x "
                                                     "INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice WHERE x.FkTransaction = t.TransactionNumber "
                                                     "AND i.CancelDate IS NULL) ORDER BY 1")
                                          .arg(folio)
                                          .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), day), FormatDateTime(QStringLiteral("yyyy-mm-dd"), IncDay(day, 1))));
    ASSERT_TRUE(printed.contains(menu.Value(0, 1).AsString()));
    const struct {
        double Hours;   // after the start of the line's day
        bool Shown;
    } cases[] = {{0, true}, {23, true}, {24 + 5.9, true}, {24 + 6, true}, {24 + 6.1, false}, {48, false}};
    for (const auto& c : cases) {
        const TDateTime at(day.Value() + c.Hours / 24);
        const QStringList rows = Open([](TTransactionFX& AFX) { AFX.SelectKitchenStatementAllContent(); },
                                      [&](TTransactionFX& AFX) {
                                          AFX.Properties->SetFolioNumber(folio);
                                          AFX.Properties->SetDateStamp(at);
                                      },
                                      {QStringLiteral("TransactionNr")});
        EXPECT_EQ(rows, c.Shown ? printed : QStringList()) << c.Hours;
    }
    // The statement's own columns.
    const QStringList statement = Open([](TTransactionFX& AFX) { AFX.SelectKitchenStatementAllContent(); },
                                       [&](TTransactionFX& AFX) {
                                           AFX.Properties->SetFolioNumber(folio);
                                           AFX.Properties->SetDateStamp(day);
                                       },
                                       {QStringLiteral("TransactionNr"), QStringLiteral("PrinterName"), QStringLiteral("KitchenStatementNumber"),
                                        QStringLiteral("Note")});
    EXPECT_TRUE(statement.contains(Plain(QStringLiteral("SELECT k.TransactionNumber, 'Kitchen', k.KitchenStatementNumber, k.Note "
                                                        "FROM TransactionKitchenStatementXTab k WHERE k.TransactionNumber = %1")
                                             .arg(menu.Value(0, 1).AsInteger()))
                                       .value(0)))
        << statement.join(u' ').toStdString();
}

TEST_F(TFolioContentTest, TheDiscountSelectionAndTheCardLinesAreWhatTheDatabaseHolds)
{
    const QList<int> folios = Numbers(QStringLiteral("SELECT DISTINCT FolioNumber FROM Transactions WHERE FolioNumber % 9 = 0 ORDER BY 1"));
    ASSERT_GT(folios.size(), 2);
    for (const int folio : folios)
        EXPECT_EQ(Open([](TTransactionFX& AFX) { AFX.SelectForChargeDiscountSelection(); }, Folio(folio),
                       {QStringLiteral("TransactionNumber"), QStringLiteral("WareNumber"), QStringLiteral("WareGroupNumber")}, true),
                  Plain(QStringLiteral("SELECT t.TransactionNumber, t.WareNumber, w.WareGroupNumber FROM Transactions t "
                                       "INNER JOIN Ware w ON w.WareNumber = t.WareNumber "
                                       "WHERE t.FolioNumber = %1 AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0 ORDER BY 1")
                            .arg(folio)))
            << folio;

    const QStringList cards = Open([](TTransactionFX& AFX) { AFX.SelectForCCUpdate(); }, [](TTransactionFX&) {},
                                   {QStringLiteral("TransactionNumber"), QStringLiteral("CardNumberCustCopy")});
    const QStringList plain = Plain(QStringLiteral("SELECT b.TransactionNumber, b.CardNumberCustCopy FROM BillCardInfo b "
                                                   "INNER JOIN Transactions t ON t.TransactionNumber = b.TransactionNumber"));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_EQ(QSet<QString>(cards.begin(), cards.end()), QSet<QString>(plain.begin(), plain.end()));
    // The receipts keep no more of a card than its last four digits.
    for (const QString& card : cards)
        EXPECT_TRUE(card.section(u'/', 1).startsWith(QStringLiteral("************"))) << card.toStdString();
}

// On the demo folios: the components of the menus posted there, the product links of each
// reservation guest's folios, and the lines after a folio's last discount (every shown
// active line of a folio that has none).
TEST_F(TFolioContentTest, MenusProductLinksAndTheLinesAfterTheLastDiscountAreWhatTheDemoFoliosHold)
{
    const QString menuLine = QStringLiteral("m.ShowOnBillFlag = 1 AND m.MovedDeleted = 0 AND m.WareNumber IN (SELECT MenuNumber FROM MenuWareXtab)");
    const QList<int> menuFolios = Numbers(QStringLiteral("SELECT DISTINCT m.FolioNumber FROM Transactions m WHERE %1 ORDER BY 1").arg(menuLine));
    ASSERT_FALSE(menuFolios.isEmpty());
    for (const int folio : menuFolios) {
        QStringList rows = Open([](TTransactionFX& AFX) { AFX.SelectMenuContent(); }, Folio(folio),
                                {QStringLiteral("GTN"), QStringLiteral("Grp"), QStringLiteral("No"), QStringLiteral("Text"), QStringLiteral("Pcs"),
                                 QStringLiteral("Price")});
        rows.sort();
        QStringList plain = Plain(QStringLiteral("SELECT c.GlobalTransactionNumber, g.SortNumber, w.SortNumber, c.TextOverwrite, c.Pieces, "
                                                 "CAST(SUM(c.PriceOverwrite * CASE WHEN c.Debit = 1 THEN -1 ELSE 1 END) AS MONEY) "
                                                 "FROM Transactions c INNER JOIN Ware w ON w.WareNumber = c.WareNumber "
                                                 "INNER JOIN Waregroups g ON g.WareGroupNumber = w.WareGroupNumber "
                                                 "WHERE c.WareNumber IN (SELECT WareNumber FROM MenuWareXtab) AND EXISTS (SELECT 1 FROM Transactions m "
                                                 "  WHERE m.GlobalTransactionNumber = c.GlobalTransactionNumber AND m.FolioNumber = %1 AND %2) "
                                                 "GROUP BY c.GlobalTransactionNumber, g.SortNumber, w.SortNumber, c.TextOverwrite, c.Pieces")
                                      .arg(folio)
                                      .arg(menuLine));
        plain.sort();
        ASSERT_FALSE(plain.isEmpty()) << folio;
        EXPECT_EQ(rows, plain) << folio;
    }

    const TDbResultSet guests = Query(QStringLiteral("SELECT DISTINCT f.ReferenceNumber, f.GuestNumber FROM Folios f INNER JOIN Transactions t "
                                                     "ON t.FolioNumber = f.FolioNumber WHERE t.ProductWareLinkNumber > 0 ORDER BY 1, 2"));
    ASSERT_GT(guests.RowCount(), 0);
    for (int i = 0; i < guests.RowCount(); ++i) {
        const int reference = guests.Value(i, 0).AsInteger(), guest = guests.Value(i, 1).AsInteger();
        QStringList rows = Open([](TTransactionFX& AFX) { AFX.SelectCityTaxContent(); },
                                [&](TTransactionFX& AFX) {
                                    AFX.SetAsInteger(QStringLiteral("ReferenceNumber"), reference);
                                    AFX.Properties->SetGuestNumber(guest);
                                },
                                {QStringLiteral("FolioNumber"), QStringLiteral("ProductWareLinkNumber")});
        rows.sort();
        QStringList plain = Plain(QStringLiteral("SELECT DISTINCT t.FolioNumber, t.ProductWareLinkNumber FROM Transactions t "
                                                 "INNER JOIN Folios f ON f.FolioNumber = t.FolioNumber "
                                                 "WHERE f.ReferenceNumber = %1 AND f.GuestNumber = %2 AND t.ProductWareLinkNumber > 0")
                                      .arg(reference)
                                      .arg(guest));
        plain.sort();
        EXPECT_EQ(rows, plain) << reference << "/" << guest;
    }

    const QList<int> folios = Numbers(QStringLiteral("SELECT DISTINCT FolioNumber FROM Transactions WHERE FolioNumber % 13 = 0 ORDER BY 1"));
    ASSERT_GT(folios.size(), 2);
    const auto sorted = [](QStringList ARows) {
        ARows.sort();
        return ARows;
    };
    for (const int folio : folios)
        EXPECT_EQ(sorted(Open([](TTransactionFX& AFX) { AFX.SelectForChargeDiscountWare(); }, Folio(folio),
                              {QStringLiteral("TransactionNumber"), QStringLiteral("WareNumber"), QStringLiteral("DiscountValue")})),
                  sorted(Plain(QStringLiteral("SELECT t.TransactionNumber, t.WareNumber, w.DiscountValue FROM Transactions t "
                                       "INNER JOIN Ware w ON w.WareNumber = t.WareNumber WHERE t.FolioNumber = %1 AND t.ShowOnBillFlag = 1 "
                                       "AND t.MovedDeleted = 0 AND t.TransactionNumber > (SELECT ISNULL(MAX(d.TransactionNumber), 0) FROM Transactions d "
                                       "  INNER JOIN Ware dw ON dw.WareNumber = d.WareNumber INNER JOIN Waregroups dg ON dg.WareGroupNumber = dw.WareGroupNumber "
                                       "  WHERE d.FolioNumber = %1 AND d.ShowOnBillFlag = 1 AND d.MovedDeleted = 0 AND dw.SortNumber = 10 AND dg.Payment = 5) "
                                       "ORDER BY 1")
                                   .arg(folio))))
            << folio;
}

// The day form reads a day's product lines on receipts by cash box, of one hotel or all.
TEST_F(TFolioContentTest, TheDaysProductLinesOnReceiptsComeByCashBox)
{
    const TDbResultSet busiest = Query(QStringLiteral(
        "SELECT CONVERT(CHAR(8), t.DateStamp, 112), t.HotelCustomerNumber, COUNT(*) FROM Transactions t "
        "INNER JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
        "WHERE t.ProductWareLinkNumber > 0 AND t.ShowOnBillFlag = 1 GROUP BY CONVERT(CHAR(8), t.DateStamp, 112), t.HotelCustomerNumber "
        "ORDER BY 3 DESC"));
    ASSERT_GT(busiest.RowCount(), 0);
    const QString day = busiest.Value(0, 0).AsString();
    const int hotel = busiest.Value(0, 1).AsInteger();
    const int otherHotel = Int(QStringLiteral("SELECT MAX(CustomerNumber) FROM Customer WHERE CustomerNumber IN (SELECT HotelCustomerNumber FROM Transactions) "
                                              "AND CustomerNumber <> %1")
                                   .arg(hotel));
    for (const int wanted : {-1, hotel, otherHotel}) {
        TTransactionFX fx(nullptr, TXState::GetDefaultState());
        fx.SelectForBillSpecProduct(false, TDateTime(EncodeDate(day.left(4).toInt(), day.mid(4, 2).toInt(), day.mid(6, 2).toInt())), wanted);
        fx.PrepareStatement();
        fx.Open();
        QStringList rows;
        for (fx.First(); !fx.Eof(); fx.Next())
            rows << QStringLiteral("%1/%2/%3/%4")
                        .arg(fx.FieldByName(QStringLiteral("FkInvoice"))->AsInteger())
                        .arg(fx.FieldByName(QStringLiteral("PK_CashBox"))->AsInteger())
                        .arg(fx.FieldByName(QStringLiteral("Price"))->AsCurrency().ToDouble())
                        .arg(fx.FieldByName(QStringLiteral("PriceVat"))->AsCurrency().ToDouble());
        // Per debtor line and receipt: its cash box, the gross of one piece and the VAT of its posting.
        QStringList plain = Plain(
            QStringLiteral("SELECT x.FkInvoice, r.FK_CashBox, CAST(t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END AS FLOAT), "
                           "(SELECT CAST(SUM(v.PriceOverwrite * CASE WHEN v.Debit = 1 THEN -1 ELSE 1 END) AS FLOAT) FROM Transactions v "
                           "  INNER JOIN Accounts a ON a.AccountNumber = v.AccountNumber WHERE a.AccountType = %3 "
                           "  AND v.GlobalTransactionNumber = t.GlobalTransactionNumber AND v.FolioNumber = t.FolioNumber AND v.MovedDeleted = 0) "
                           "FROM Transactions t INNER JOIN Accounts a ON a.AccountNumber = t.AccountNumber AND a.AccountType IN (5, 6) "
                           "INNER JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
                           "INNER JOIN TransactionsRelation r ON r.FK_TransactionNumber = t.TransactionNumber "
                           "WHERE CONVERT(CHAR(8), t.DateStamp, 112) = '%1' AND t.ProductWareLinkNumber > 0 AND t.MovedDeleted = 0 %2")
                .arg(day, wanted >= 0 ? QStringLiteral("AND t.HotelCustomerNumber = %1").arg(wanted) : QString())
                .arg(int(TAccountType::atVAT)));
        for (QString& row : plain) {
            QStringList parts = row.split(u'/');
            for (int i = 2; i < parts.size(); ++i)
                parts[i] = QString::number(parts[i].toDouble());
            row = parts.join(u'/');
        }
        rows.sort();
        plain.sort();
        EXPECT_EQ(rows, plain) << wanted;
        if (wanted == hotel)
            EXPECT_FALSE(rows.isEmpty());
    }
}

// Every demo folio's sale lines deleted since its last receipt: a stay in house has no valid
// receipt yet, unless a pre-bill was printed after the deletion.
TEST_F(TFolioContentTest, TheDeletedLinesOfEveryDemoFolioAreCountedSinceItsLastReceipt)
{
    const QList<int> folios = Numbers(QStringLiteral("SELECT DISTINCT FolioNumber FROM Transactions WHERE MovedDeleted = 1 OR FolioNumber % 11 = 0 ORDER BY 1"));
    int withDeleted = 0;
    for (const int folio : folios) {
        const int expected = Int(QStringLiteral(
            "SELECT COUNT(*) FROM Transactions t LEFT JOIN InvoiceTransactionXTab x ON x.FkTransaction = t.TransactionNumber "
            "LEFT JOIN Invoice i ON i.PkInvoice = x.FkInvoice "
            "WHERE t.FolioNumber = %1 AND t.Payment = 0 AND t.MovedDeleted = 1 AND t.ShowOnBillFlag = 1 AND t.MovedFolioNr IS NULL "
            "AND (x.FkTransaction IS NULL OR i.CancelDate IS NOT NULL) AND t.DateStamp > ISNULL((SELECT MAX(b.CreatedDate) FROM Invoice b "
            "  INNER JOIN InvoiceTransactionXTab bx ON bx.FkInvoice = b.PkInvoice INNER JOIN Transactions bt ON bt.TransactionNumber = bx.FkTransaction "
            "  WHERE bt.FolioNumber = %1 AND b.CancelDate IS NULL), '1900-01-01')")
                                     .arg(folio));
        withDeleted += expected > 0 ? 1 : 0;
        EXPECT_EQ(TTransactionFX::CountDeletedAfterLastBillWrite(folio), expected) << folio;
    }
    EXPECT_GT(withDeleted, 0);
    EXPECT_LT(withDeleted, folios.size());
}

}   // namespace
