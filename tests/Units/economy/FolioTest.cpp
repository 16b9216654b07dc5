// Folios on the demo hotel: each folio's balance three ways (the balance function, the total
// of its lines through SelectFolio, a plain sum here), the balances over a reservation and by
// address kind, the in-balance margin and the check of a folio's shown lines against the
// other lines of their postings.
#include "tests/Units/economy/EconomyTestSupport.h"
#include "tests/support/PlainFolioBalance.h"
#include "tests/support/QStringPrinter.h"

#include "Platform/rtl/Exception.h"
#include "Units/economy/FolioFX.h"
#include "Units/economy/TransactionFX.h"

#include <QHash>
#include <QList>

namespace {

class TFolioTest : public TEconomyDemoTest {
protected:
    // A plain sum of a set of folios' balances.
    Currency PlainBalance(const QString& AFolios, const QString& AExtra = {}) const
    {
        return Money(TestSupport::PlainFolioBalanceSQL(AFolios, AExtra));
    }
    int NewFolio() const
    {
        Execute(QStringLiteral("INSERT INTO Folios (OpenFolio) VALUES (1)"));
        return Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios"));
    }
    // One line of a posting, written as it stands.
    void Line(int AFolio, int AGlobal, int AAccount, bool ADebit, bool AShown, const QString& APrice, int APayment = 0) const
    {
        Execute(QStringLiteral("INSERT INTO Transactions (FolioNumber, GlobalTransactionNumber, OriginalGlobalTransactionNumber, "
                               "AccountNumber, WareNumber, Debit, Payment, Pieces, PriceOverwrite, ShowOnBillFlag, MovedDeleted, "
                               "CurrencyNumber, DateStamp, RealDateTimeforTransaction, UserIDNumber, FK_DepartmentNumber, TextOverwrite) "
                               "VALUES (%1, %2, %2, %3, 1, %4, %5, 1, %6, %7, 0, 1, 0, 0, 1, 1, 'Line')")
                    .arg(AFolio)
                    .arg(AGlobal)
                    .arg(AAccount)
                    .arg(ADebit ? 1 : 0)
                    .arg(APayment)
                    .arg(APrice)
                    .arg(AShown ? 1 : 0));
    }
    int Account(TAccountType AType) const
    {
        return Int(QStringLiteral("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = %1").arg(int(AType)));
    }
};

TEST_F(TFolioTest, EveryFoliosBalanceIsTheTotalOfItsLinesAndAPlainSum)
{
    const TDbResultSet folios = Query(QStringLiteral("SELECT FolioNumber FROM Folios ORDER BY FolioNumber"));
    ASSERT_GT(folios.RowCount(), 10);
    int withLines = 0;
    for (int i = 0; i < folios.RowCount(); ++i) {
        const int folio = folios.Value(i, 0).AsInteger();
        Currency balance(-1);
        ASSERT_TRUE(TFolioFX::GetBalance(balance, folio)) << folio;
        TTransactionFX lines(nullptr, TXState::GetDefaultState());
        lines.SelectFolio(true);
        lines.Properties->SetFolioNumber(folio);
        lines.Open();
        withLines += lines.IsEmpty() ? 0 : 1;
        EXPECT_EQ(balance, lines.Total({}, false, false)) << folio;
        EXPECT_EQ(balance, PlainBalance(QString::number(folio))) << folio;
        Currency owner(-1);
        TDateTime ownerDate(-1);
        ASSERT_TRUE(TFolioFX::GetBalance(owner, ownerDate, folio, false)) << folio;
        EXPECT_EQ(owner, balance) << folio;
        const TDbResultSet last = Query(QStringLiteral("SELECT MAX(DateStamp) FROM Transactions WHERE FolioNumber = %1 AND UserIDNumber IN (2, 3)").arg(folio));
        EXPECT_EQ(ownerDate, last.Value(0, 0).IsNull() ? TDateTime() : last.Value(0, 0).AsDateTime()) << folio;
    }
    EXPECT_GT(withLines, 5);

    // The owners' last posting date: users 2 and 3 only, filled even when not asked for.
    const int folio = NewFolio();
    const int debtor = Account(TAccountType::atDebitor);
    const struct {
        int User;
        const char* Stamp;
    } lines[] = {{2, "2025-03-01 10:00"}, {3, "2025-03-05 09:00"}, {5, "2025-03-09 12:00"}};
    int global = 990500;
    for (const auto& l : lines) {
        Line(folio, ++global, debtor, true, true, QStringLiteral("10"));
        Execute(QStringLiteral("UPDATE Transactions SET UserIDNumber = %1, DateStamp = '%2' WHERE GlobalTransactionNumber = %3")
                    .arg(l.User)
                    .arg(QString::fromLatin1(l.Stamp))
                    .arg(global));
    }
    for (const bool asked : {false, true}) {
        Currency owner;
        TDateTime ownerDate;
        ASSERT_TRUE(TFolioFX::GetBalance(owner, ownerDate, folio, asked));
        EXPECT_EQ(owner, Currency(30)) << asked;
        EXPECT_EQ(ownerDate, EncodeDateTime(2025, 3, 5, 9, 0, 0, 0)) << asked;
    }
    Currency balance(5);
    EXPECT_FALSE(TFolioFX::GetBalance(balance, 99999999));
    EXPECT_EQ(balance, Currency());
    TDateTime ownerDate;
    balance = Currency(5);
    EXPECT_FALSE(TFolioFX::GetBalance(balance, ownerDate, 99999999, true));
    EXPECT_EQ(balance, Currency());
}

TEST_F(TFolioTest, TheReservationBalancesSumTheGuestsFoliosOrAllOfThem)
{
    const int reference = Int(QStringLiteral("SELECT MIN(f.ReferenceNumber) FROM Folios f WHERE f.ReferenceNumber > 0 AND EXISTS "
                                             "(SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber AND t.Payment = 0)"));
    ASSERT_GT(reference, 0);
    const int guest = Int(QStringLiteral("SELECT MIN(GuestNumber) FROM Folios WHERE ReferenceNumber = %1").arg(reference));
    const QString guestFolios = QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1 AND GuestNumber = %2").arg(reference).arg(guest);
    const QString allFolios = QStringLiteral("SELECT FolioNumber FROM Folios WHERE ReferenceNumber = %1").arg(reference);
    const Currency expected = PlainBalance(guestFolios);
    ASSERT_NE(expected, Currency());
    Currency balance;
    ASSERT_TRUE(TFolioFX::GetBalance(balance, reference, guest));
    EXPECT_EQ(balance, expected);

    // The database's own function, as the lists call it: guest 0 is the whole reservation.
    EXPECT_EQ(Money(QStringLiteral("SELECT dbo.GetBalance(%1, %2)").arg(reference).arg(guest)), expected);
    EXPECT_EQ(Money(QStringLiteral("SELECT dbo.GetBalance(%1, 0)").arg(reference)), PlainBalance(allFolios));
    EXPECT_EQ(Money(QStringLiteral("SELECT dbo.GetBalance(9000001, 0)")), Currency());

    // Over the listed wares only.
    const int ware = Int(QStringLiteral("SELECT MIN(WareNumber) FROM Transactions WHERE ShowOnBillFlag = 1 AND MovedDeleted = 0 "
                                        "AND FolioNumber IN (%1)")
                             .arg(guestFolios));
    const QString wareBalance = QStringLiteral("SELECT dbo.GetFolioBalanceByReference(%1, %2, '%3')").arg(reference).arg(guest);
    EXPECT_EQ(Money(wareBalance.arg(QStringLiteral(" %1, 999999").arg(ware))), PlainBalance(guestFolios, QStringLiteral(" AND t.WareNumber = %1").arg(ware)));
    EXPECT_EQ(Money(wareBalance.arg(QString())), Currency());
    EXPECT_THROW(Query(wareBalance.arg(QStringLiteral("1) OR (1=1"))), Exception);

    // A guest without folios: true, and nothing owed.
    balance = Currency(3);
    ASSERT_TRUE(TFolioFX::GetBalance(balance, 9000001, 0));
    EXPECT_EQ(balance, Currency());
}

// The balances of many reservations at once, as a list reads them: read in blocks of
// reservations, each reservation row apart from the others of its reservation.
TEST_F(TFolioTest, TheBalancesOfManyReservationsAreEachRowsOwnBalance)
{
    // More reservations than one select takes, the last with a line of its own.
    for (int i = 1; i <= 450; ++i)
        Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio) VALUES (%1, %2, 1)").arg(8000000 + i).arg(i % 2));
    Line(Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios")), 8000450, Account(TAccountType::atWare), false, true, QStringLiteral("12.5"));
    const TDbResultSet rows = Query(QStringLiteral("SELECT DISTINCT ReferenceNumber, GuestNumber FROM Folios WHERE ReferenceNumber > 0 "
                                                   "ORDER BY ReferenceNumber, GuestNumber"));
    QList<int> references;
    for (int r = 0; r < rows.RowCount(); ++r)
        if (references.isEmpty() || references.back() != int(rows.Value(r, 0).AsInteger()))
            references << int(rows.Value(r, 0).AsInteger());
    ASSERT_GT(references.size(), 500) << "more reservations than one select takes";
    // A reservation twice and one without folios change nothing.
    references << references.front() << 9000001;
    const QHash<QPair<int, int>, Currency> balances = TFolioFX::GetBalances(references);
    EXPECT_EQ(balances.size(), rows.RowCount());
    for (int r = 0; r < rows.RowCount(); ++r) {
        const int reference = int(rows.Value(r, 0).AsInteger()), guest = int(rows.Value(r, 1).AsInteger());
        Currency one;
        ASSERT_TRUE(TFolioFX::GetBalance(one, reference, guest));
        EXPECT_EQ(balances.value({reference, guest}), one) << reference << "/" << guest;
    }
    EXPECT_FALSE(balances.contains({9000001, 0}));
    EXPECT_NE(balances.value({8000450, 0}), Currency()) << "the last block's line";
    EXPECT_TRUE(TFolioFX::GetBalances({}).isEmpty());
}

TEST_F(TFolioTest, TheBalanceByAddressKindCountsTheFoliosBilledToSuchAnAddress)
{
    // A reservation guest's folio billed to one of its addresses.
    const TDbResultSet row = Query(QStringLiteral(
        "SELECT TOP 1 f.ReferenceNumber, f.GuestNumber, x.AddressTypeNumber, f.FolioNumber FROM Folios f JOIN ReservationAddressXTab x ON "
        "x.AddressNumber = f.ReservationAddressNumber AND x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber "
        "WHERE EXISTS (SELECT 1 FROM Transactions t WHERE t.FolioNumber = f.FolioNumber AND t.ShowOnBillFlag = 1 AND t.MovedDeleted = 0) "
        "ORDER BY f.FolioNumber"));
    ASSERT_EQ(row.RowCount(), 1);
    const int reference = row.Value(0, 0).AsInteger();
    const int guest = row.Value(0, 1).AsInteger();
    const auto kind = TAddressType(row.Value(0, 2).AsInteger());
    const QString billed = QStringLiteral("SELECT f.FolioNumber FROM Folios f JOIN ReservationAddressXTab x ON x.AddressNumber = "
                                          "f.ReservationAddressNumber AND x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = "
                                          "f.GuestNumber WHERE f.ReferenceNumber = %1 AND f.GuestNumber = %2 AND x.AddressTypeNumber = %3")
                               .arg(reference)
                               .arg(guest);
    EXPECT_EQ(TFolioFX::GetBalanceByAddressType(reference, guest, kind), PlainBalance(billed.arg(int(kind))));
    ASSERT_NE(PlainBalance(billed.arg(int(kind))), Currency());
    const auto other = kind == TAddressType::atAgent ? TAddressType::atCompany : TAddressType::atAgent;
    EXPECT_EQ(TFolioFX::GetBalanceByAddressType(reference, guest, other), PlainBalance(billed.arg(int(other))));
}

TEST_F(TFolioTest, AFolioIsInBalanceWithinLessThanHalfACentAndAMissingOneIsNot)
{
    const int debtor = Account(TAccountType::atDebitor);
    const struct {
        const char* Price;
        bool Expected;
    } cases[] = {{"0", true}, {"0.0039", true}, {"0.004", false}, {"-0.0039", true}, {"-0.004", false}, {"12.5", false}};
    int global = 991000;
    for (const auto& c : cases) {
        const int folio = NewFolio();
        if (QString::fromLatin1(c.Price) != QLatin1String("0")) {
            const bool negative = c.Price[0] == '-';
            Line(folio, ++global, debtor, !negative, true, QString::fromLatin1(negative ? c.Price + 1 : c.Price));
        }
        EXPECT_EQ(TFolioFX::InBalance(folio), c.Expected) << c.Price;
    }
    EXPECT_FALSE(TFolioFX::InBalance(99999999));
}

TEST_F(TFolioTest, TheTotalCheckWeighsTheShownLinesAgainstTheRestOfTheirPostings)
{
    const int debtor = Account(TAccountType::atDebitor);
    const int ware = Account(TAccountType::atWare);
    const int vat = Account(TAccountType::atVAT);
    ASSERT_GT(vat, 0);
    const int demoLast = Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios"));
    const struct {
        const char* Net;
        bool Expected;
    } cases[] = {{"79.00", false}, {"79.01", true}, {"80.00", true}, {"80.99", true}, {"81.00", false}};
    int global = 992000;
    for (const auto& c : cases) {
        // Front 100.00; behind, the net given and 20 of VAT.
        const int folio = NewFolio();
        Line(folio, ++global, debtor, true, true, QStringLiteral("100.00"));
        Line(folio, global, ware, false, false, QString::fromLatin1(c.Net));
        Line(folio, global, vat, false, false, QStringLiteral("20.00"));
        Currency front, behind, xtax, tax;
        EXPECT_EQ(TFolioFX::GetTotalCheck(front, behind, xtax, tax, folio, 0), c.Expected) << c.Net;
        EXPECT_EQ(front, Currency(100)) << c.Net;
        EXPECT_EQ(behind, Currency(QString::fromLatin1(c.Net).toDouble() + 20)) << c.Net;
        EXPECT_EQ(xtax, Currency(QString::fromLatin1(c.Net).toDouble())) << c.Net;
        EXPECT_EQ(tax, Currency(20)) << c.Net;
    }

    // Every demo posting is whole: each folio's check passes with equal figures.
    const TDbResultSet folios = Query(QStringLiteral("SELECT DISTINCT FolioNumber FROM Transactions WHERE FolioNumber <= %1 ORDER BY 1").arg(demoLast));
    ASSERT_GT(folios.RowCount(), 5);
    for (int i = 0; i < folios.RowCount(); ++i) {
        Currency front, behind, xtax, tax;
        EXPECT_TRUE(TFolioFX::GetTotalCheck(front, behind, xtax, tax, folios.Value(i, 0).AsInteger(), 0));
        EXPECT_EQ(front, behind) << folios.Value(i, 0).AsInteger();
        EXPECT_EQ(xtax + tax, behind);
    }

    // A receipt keeps the postings on it: none here, so nothing on either side.
    const int folio = NewFolio();
    Line(folio, ++global, debtor, true, true, QStringLiteral("100.00"));
    Line(folio, global, ware, false, false, QStringLiteral("99.00"));
    Currency front(1), behind(1), xtax(1), tax(1);
    EXPECT_TRUE(TFolioFX::GetTotalCheck(front, behind, xtax, tax, folio, 123456));
    EXPECT_EQ(front, Currency());
    EXPECT_EQ(behind, Currency());
}

TEST_F(TFolioTest, TheFolioKindOpenFolioAndTabCaptionComeFromTheRows)
{
    // Folios of one made-up reservation 9000002; the note marks a table booking, which the
    // folio searches give as a column.
    const struct {
        int Reference;
        int Address;
        bool Table;
        bool Open;
        TFolioType Kind;
        TFolioType ForBill;
    } cases[] = {
        {0, 0, false, false, TFolioType::ftSales, TFolioType::ftSales},
        {0, 5, false, false, TFolioType::ftInvoice, TFolioType::ftInvoice},
        {9000002, 5, false, true, TFolioType::ftRoom, TFolioType::ftRoom},
        {9000002, 0, true, true, TFolioType::ftTable, TFolioType::ftTable},
        {0, 5, true, false, TFolioType::ftTable, TFolioType::ftTable},
    };
    const int first = Int(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios")) + 1;
    for (const auto& c : cases)
        Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, ReservationAddressNumber, OpenFolio, Note, HotelCustomerNumber) "
                               "VALUES (%1, 0, %2, %3, '%4', 1)")
                    .arg(c.Reference)
                    .arg(c.Address)
                    .arg(c.Open ? 1 : 0)
                    .arg(c.Table ? QStringLiteral("table") : QStringLiteral("kind")));
    TFolioFX folios(nullptr, TXState::GetDefaultState());
    folios.SelectSQL().Add(QStringLiteral("SELECT Folios.*, CASE WHEN Folios.Note = 'table' THEN 7 ELSE 0 END AS RestaurantReservationNumber FROM Folios"));
    folios.WhereSQL().Add(QStringLiteral("AND Folios.FolioNumber >= %1").arg(first));
    folios.Open();
    ASSERT_EQ(folios.RecordCount(), int(std::size(cases)));
    int row = 0;
    for (folios.First(); !folios.Eof(); folios.Next(), ++row) {
        EXPECT_EQ(folios.FolioType(), cases[row].Kind) << row;
        EXPECT_EQ(folios.FolioType4Bill(), cases[row].ForBill) << row;
    }

    // The first open folio, or the one asked for when it is open; the cursor stays.
    folios.First();
    folios.Next();
    EXPECT_EQ(folios.LookupFolioOpen(0), first + 2);
    EXPECT_EQ(folios.LookupFolioOpen(first + 3), first + 3);
    EXPECT_EQ(folios.LookupFolioOpen(first + 1), 0);
    EXPECT_EQ(folios.LookupFolioOpen(99999999), 0);
    EXPECT_EQ(folios.Properties->FolioNumber(), first + 1);

    bool open = false;
    EXPECT_EQ(folios.GetTabCaption(open, first + 2, QStringLiteral(" Smith ")), QStringLiteral("%1 (O) - Smith").arg(first + 2));
    EXPECT_TRUE(open);
    EXPECT_EQ(folios.GetTabCaption(open, first, QString()), QStringLiteral("%1 (C)").arg(first));
    EXPECT_FALSE(open);
    EXPECT_EQ(folios.GetTabCaption(open, 99999999, QString()), QStringLiteral("99999999 (O)"));
    EXPECT_TRUE(open);
    EXPECT_EQ(folios.Properties->FolioNumber(), first + 1);

    // A list of closed folios has no open one; a closed list answers with the number alone.
    TFolioFX closedOnes(nullptr, TXState::GetDefaultState());
    closedOnes.Properties->SetOpenFolio(false);
    closedOnes.Open();
    ASSERT_FALSE(closedOnes.IsEmpty());
    EXPECT_EQ(closedOnes.LookupFolioOpen(0), 0);
    TFolioFX none(nullptr, TXState::GetDefaultState());
    EXPECT_EQ(none.LookupFolioOpen(0), 0);
    EXPECT_EQ(none.GetTabCaption(open, 17, QStringLiteral("Smith")), QStringLiteral("17"));
}

TEST_F(TFolioTest, FoliosAreCountedAndFoundByTheirKeysAndAddressKind)
{
    const TDbResultSet row = Query(QStringLiteral(
        "SELECT TOP 1 f.ReferenceNumber, f.GuestNumber, f.ReservationAddressNumber, x.AddressTypeNumber FROM Folios f JOIN ReservationAddressXTab x "
        "ON x.AddressNumber = f.ReservationAddressNumber AND x.ReferenceNumber = f.ReferenceNumber AND x.GuestNumber = f.GuestNumber "
        "ORDER BY f.FolioNumber"));
    ASSERT_EQ(row.RowCount(), 1);
    const int reference = row.Value(0, 0).AsInteger();
    const int guest = row.Value(0, 1).AsInteger();
    const int address = row.Value(0, 2).AsInteger();
    const struct {
        int Reference, Guest, Address;
        bool Open;
        QString Where;
    } cases[] = {
        {reference, -1, 0, false, QStringLiteral("ReferenceNumber = %1").arg(reference)},
        {reference, guest, 0, false, QStringLiteral("ReferenceNumber = %1 AND GuestNumber = %2").arg(reference).arg(guest)},
        {reference, guest, address, false,
         QStringLiteral("ReferenceNumber = %1 AND GuestNumber = %2 AND ReservationAddressNumber = %3").arg(reference).arg(guest).arg(address)},
        {0, -1, 0, true, QStringLiteral("OpenFolio = 1")},
        {0, -1, 0, false, QStringLiteral("1 = 1")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFolioFX::Count(TXState::GetDefaultState(), c.Reference, c.Guest, c.Address, c.Open),
                  Int(QStringLiteral("SELECT COUNT(*) FROM Folios WHERE ") + c.Where))
            << c.Where.toStdString();

    const auto kind = TAddressType(row.Value(0, 3).AsInteger());
    const QString first = QStringLiteral("SELECT MIN(f.FolioNumber) FROM Folios f JOIN ReservationAddressXTab x ON x.AddressNumber = "
                                         "f.ReservationAddressNumber AND x.AddressTypeNumber = %1 WHERE x.ReferenceNumber = %2%3");
    const int found = TFolioFX::GetFolioByAddressType(reference, guest, kind);
    EXPECT_GT(found, 0);
    EXPECT_EQ(found, Int(first.arg(int(kind)).arg(reference).arg(QStringLiteral(" AND x.GuestNumber = %1").arg(guest))));
    EXPECT_EQ(TFolioFX::GetFolioByAddressType(9000001, -1, kind), 0);
}

TEST_F(TFolioTest, AProjectCodeMovesOnTheReservationsFoliosThatHaveItOrNone)
{
    const struct {
        const char* Code;
        const char* After;
    } cases[] = {{"NULL", "8"}, {"3", "8"}, {"4", "4"}};
    for (const auto& c : cases)
        Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio, FkProjectCode) VALUES (9000003, 0, 1, %1)").arg(QString::fromLatin1(c.Code)));
    Execute(QStringLiteral("INSERT INTO Folios (ReferenceNumber, GuestNumber, OpenFolio, FkProjectCode) VALUES (9000004, 0, 1, 3)"));
    TFolioFX::UpdateProjectCode(TXState::GetDefaultState(), 9000003, 3, 8);
    const TDbResultSet codes = Query(QStringLiteral("SELECT ISNULL(FkProjectCode, -1) FROM Folios WHERE ReferenceNumber = 9000003 ORDER BY FolioNumber"));
    ASSERT_EQ(codes.RowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(codes.Value(i, 0).AsString(), QString::fromLatin1(cases[i].After)) << i;
    EXPECT_EQ(Int(QStringLiteral("SELECT FkProjectCode FROM Folios WHERE ReferenceNumber = 9000004")), 3);
}

} // namespace
