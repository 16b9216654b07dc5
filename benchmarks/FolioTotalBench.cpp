// A folio of 200 shown lines on the small demo hotel, opened and totalled as the folio window
// does it: TTransactionFX::SelectFolio through the folio view, then Total over the fetched
// rows; against the folio's shown lines read through the SQLite C API and summed in C++ with
// the same signs.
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

// The folio's shown lines that count, with what signs them as the folio does.
const char* const PlainSelect =
    "SELECT t.Pieces, t.PriceOverwrite, t.Debit, t.Payment FROM Transactions t WHERE t.FolioNumber = ?1 AND t.ShowOnBillFlag = 1 "
    "AND t.MovedDeleted = 0";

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

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pool.FileName().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("the database could not be opened");
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);

    Currency viewTotal, plainTotal;
    BenchSupport::AlternateRatio(
        state,
        [&] {
            TTransactionFX lines(nullptr, TXState::GetDefaultState());
            lines.SelectFolio(true);
            lines.Properties->SetFolioNumber(folio);
            lines.Open();
            viewTotal = lines.Total({}, false, false);
        },
        [&] {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, PlainSelect, -1, &stmt, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> finalizer(stmt, &sqlite3_finalize);
            sqlite3_bind_int(stmt, 1, folio);
            plainTotal = Currency();
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                // A sale counts up when debited, a payment down.
                const bool debit = sqlite3_column_int(stmt, 2) != 0;
                const bool sale = sqlite3_column_int(stmt, 3) == 0;
                const Currency amount = Currency(sqlite3_column_double(stmt, 1)) * sqlite3_column_int(stmt, 0);
                plainTotal += (debit == sale) ? amount : -amount;
            }
            if (rc != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
        });
    if (viewTotal != plainTotal)
        state.SkipWithError("the two totals differ");
    state.counters["view_total"] = viewTotal.ToDouble();
    state.counters["plain_total"] = plainTotal.ToDouble();
}
BENCHMARK(BM_FolioTotalRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

}   // namespace
