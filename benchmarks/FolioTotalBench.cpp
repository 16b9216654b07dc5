// A folio of 200 shown lines on the small demo hotel, opened and totalled as the folio window
// does it: TTransactionFX::SelectFolio through the folio view, then Total over the fetched
// rows; against one hand-written select of the same lines and columns through the SQLite C
// API, every value read, TotalPrice summed in C++.
//
// BM_FolioTotalRatio runs both in every iteration (see BenchSupport.h) and reports "ratio",
// data-class CPU time over plain CPU time, and the total of each side.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/economy/PostingWriter.h"
#include "Units/economy/TransactionFX.h"
#include "Units/schema/VelkadoFX.h"
#include "tools/demo/DemoFixture.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int ShownLines = 200;

// The folio's shown lines with every column the folio view gives the window, written by
// hand as a good plan reads them: the folio's lines by the index of postings by folio, their
// ware, group, staff member and the other folio of a moved line by key, the lines' latest
// valid receipts grouped once for the folio and the line a posting was moved from by the
// index of postings by posting number. TotalPrice signs each line as the folio's total.
#define FOLIO_SIGN                                                                                                          \
    "(CASE WHEN COALESCE(t.Payment, 0) NOT IN (0, 5) AND COALESCE(wg.Payment, -1) <> 5 THEN (CASE WHEN t.Debit = 1 THEN -1 " \
    "ELSE 1 END) ELSE (CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END) END)"
const char* const PlainSelect =
    "SELECT t.*, t.Payment AS PaymentTypeNumber, t.PriceOverwrite * " FOLIO_SIGN " AS Amount, "
    "t.Pieces * t.PriceOverwrite * " FOLIO_SIGN " AS TotalPrice, "
    "t.PriceOverwrite * " FOLIO_SIGN " / (1 + COALESCE(t.VATValue, 0) / 100.0) AS SumWithoutVAT, "
    "CASE WHEN COALESCE(t.TextOverwrite, '') = '' THEN w.WareName ELSE t.TextOverwrite END AS TransText, t.DateStamp AS TransDate, "
    "CASE WHEN t.MovedFromFolioNumber IS NOT NULL THEN 3 ELSE 0 END AS Mark, "
    "CASE WHEN r.FkInvoice IS NULL THEN 0 ELSE 1 END AS TransPrinted, COALESCE(r.FkInvoice, 0) AS FkInvoice, "
    "wg.Payment AS WareGroupPayment, w.WareGroupNumber AS WaregroupNumber, t.FK_DepartmentNumber AS FK_Department, "
    "t.RealDateTimeforTransaction AS RealDate, p.UserIDCode AS UserName, p.LastName AS LastName, "
    "CAST(t.MovedFromFolioNumber AS TEXT) AS MovedFromText, mf.ReservationAddressNumber AS MovedFolioAddressNumber, "
    "ma.FIRSTNAME AS MovedFolioAddressFirstName, ma.LASTNAME AS MovedFolioAddressLastName, "
    "mf.ReferenceNumber AS MovedFolioReferenceNumber, mf.GuestNumber AS MovedFolioGuestNumber "
    "FROM (SELECT x.*, (SELECT MIN(m.FolioNumber) FROM Transactions m WHERE m.GlobalTransactionNumber = x.GlobalTransactionNumber "
    "  AND m.MovedFolioNr = x.FolioNumber AND m.FolioNumber <> x.FolioNumber AND m.MovedDeleted = 1) AS MovedFromFolioNumber "
    "  FROM Transactions x WHERE x.FolioNumber = ?1 AND x.ShowOnBillFlag = 1 AND x.MovedDeleted = 0) t "
    "LEFT JOIN Ware w ON w.WareNumber = t.WareNumber "
    "LEFT JOIN Waregroups wg ON wg.WareGroupNumber = w.WareGroupNumber "
    "LEFT JOIN Personel p ON p.UserIDNumber = t.UserIDNumber "
    "LEFT JOIN (SELECT x.FkTransaction, MAX(x.FkInvoice) AS FkInvoice FROM InvoiceTransactionXTab x "
    "  INNER JOIN Invoice i ON i.PkInvoice = x.FkInvoice WHERE i.CancelDate IS NULL AND i.ReceiptType > 0 "
    "  AND x.FkTransaction IN (SELECT TransactionNumber FROM Transactions WHERE FolioNumber = ?1) GROUP BY x.FkTransaction) r "
    "  ON r.FkTransaction = t.TransactionNumber "
    "LEFT JOIN Folios mf ON mf.FolioNumber = CASE WHEN COALESCE(t.MovedFolioNr, 0) > 0 THEN t.MovedFolioNr ELSE t.MovedFromFolioNumber END "
    "LEFT JOIN ReservationAddress ma ON ma.AddressNumber = mf.ReservationAddressNumber "
    "ORDER BY t.GlobalTransactionNumber";
#undef FOLIO_SIGN

// A new folio with ShownLines postings, sales and now and then a payment, through the writer.
int MakeFolio(const QString& AFile)
{
    TDbEngine engine(AFile);
    const auto session = engine.CreateSession();
    session->Execute(QStringLiteral("INSERT INTO Folios (OpenFolio) VALUES (1)"));
    const int folio = session->Query(QStringLiteral("SELECT MAX(FolioNumber) FROM Folios")).Value(0, 0).AsInteger();
    const auto number = [&](const char* ASQL) { return session->Query(QString::fromLatin1(ASQL)).Value(0, 0).AsInteger(); };
    TPostingAccounts accounts;
    accounts.Debtor = number("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = 5");
    accounts.Vat = number("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = 2");
    TSessionPostingStore store(*session);
    TPostingWriter writer(store, accounts);
    for (int i = 0; i < ShownLines; ++i) {
        const bool payment = i % 10 == 9;
        TPostingRequest r;
        r.FolioNumber = folio;
        r.WareNumber = number(payment ? "SELECT WareNumber FROM Ware WHERE WareName = 'Cash'" : "SELECT WareNumber FROM Ware WHERE WareName = 'Minibar'");
        r.WareAccount = number("SELECT MIN(AccountNumber) FROM Accounts WHERE AccountType = 3");
        r.Pieces = 1 + i % 3;
        r.Price = Currency(45 + i);
        r.VatPercent = payment ? Currency() : Currency(25);
        r.Payment = payment ? TPaymentType::ptCash : TPaymentType::ptNotDefined;
        r.Text = QStringLiteral("Line %1").arg(i);
        r.At = DateTimeFromQDate(TDemoFixture::DefaultToday());
        r.User = r.Department = r.CurrencyNumber = 1;
        TPosting posting = payment ? writer.Payment(r) : writer.Sale(r);
        writer.Write(posting);
    }
    return folio;
}

void BM_FolioTotalRatio(benchmark::State& state)
{
    VelkadoFX::TUnitController::Initialization();
    const TDemoFixture fixture = TDemoFixture::Small();
    TBenchmarkPool pool([](TDbSession&) {});
    pool.ReplaceWithCopyOf(fixture.FileName());
    const int folio = MakeFolio(pool.FileName());

    const BenchSupport::TSqliteDb db = BenchSupport::OpenReadOnly(pool.FileName());

    // The engine's connection is made (file check, start-up repairs) before timing, as the
    // yardstick's database is opened before it: the folio window opens a folio on a
    // connection the program already has.
    const auto openFolio = [&](TTransactionFX& ALines) {
        ALines.SelectFolio(true);
        ALines.Properties->SetFolioNumber(folio);
        ALines.Open();
    };
    {
        TTransactionFX warm(nullptr, TXState::GetDefaultState());
        openFolio(warm);
    }

    Currency viewTotal, plainTotal;
    int viewRows = 0, viewColumns = 0, plainRows = 0, plainColumns = 0;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TTransactionFX lines(nullptr, TXState::GetDefaultState());
            openFolio(lines);
            viewTotal = lines.Total({}, false, false);
            viewRows = lines.ActiveDataset()->RecordCount();
            viewColumns = lines.ActiveDataset()->FieldCount();
        },
        [&] {
            const BenchSupport::TSqliteStatement stmt = BenchSupport::Prepare(db.get(), PlainSelect);
            if (sqlite3_bind_int(stmt.get(), 1, folio) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db.get()));
            plainColumns = sqlite3_column_count(stmt.get());
            int total = -1;
            for (int c = 0; c < plainColumns; ++c)
                if (qstrcmp(sqlite3_column_name(stmt.get(), c), "TotalPrice") == 0)
                    total = c;
            plainTotal = Currency();
            plainRows = 0;
            int rc;
            while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
                // Every value read as the engine hands it over, texts into QStrings.
                for (int c = 0; c < plainColumns; ++c)
                    if (sqlite3_column_type(stmt.get(), c) == SQLITE_TEXT)
                        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), c)),
                                                                   sqlite3_column_bytes(stmt.get(), c)));
                    else
                        benchmark::DoNotOptimize(sqlite3_column_double(stmt.get(), c));
                plainTotal += Currency(sqlite3_column_double(stmt.get(), total));
                ++plainRows;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db.get()));
        });
    if (viewTotal != plainTotal || viewRows != plainRows || viewColumns != plainColumns)
        state.SkipWithError("the two sides read different folio lines");
    state.counters["view_total"] = viewTotal.ToDouble();
    state.counters["plain_total"] = plainTotal.ToDouble();
    state.counters["lines"] = plainRows;
    state.counters["view_columns"] = viewColumns;
    state.counters["plain_columns"] = plainColumns;
}
BENCHMARK(BM_FolioTotalRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

}   // namespace
