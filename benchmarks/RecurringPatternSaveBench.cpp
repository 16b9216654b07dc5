// Saving a minute pattern (every minute from 00:00 to 23:59 on all seven days, 30 days:
// 43,200 occurrences) through the pattern manager in a connection state, against the same
// occurrence rows inserted through the SQLite C API with one prepared statement in one
// transaction on a copy of the same empty database.
//
// BM_SaveMinutePatternRatio runs both ways in every iteration (see BenchSupport.h) and
// reports "ratio", manager CPU time over direct CPU time. Each side rolls its transaction
// back, so every iteration starts from the same empty tables.
#include "BenchSupport.h"
#include "BenchmarkPool.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Units/automation/RecurringPatternMX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/startup/UnitTable.h"
#include "tools/demo/DemoDatabase.h"

#include <sqlite3.h>

#include <QFile>

#include <functional>
#include <stdexcept>

namespace {

constexpr int Days = 30;
constexpr int SlotsPerDay = 24 * 60;

TRecurringPatternRecord MinutePattern()
{
    TRecurringPatternRecord r;
    r.Name = QStringLiteral("Every minute");
    r.StartTime = QStringLiteral("00:00");
    r.EndTime = QStringLiteral("23:59");
    r.RecurringPeriod = TRecurringPeriod::rpMinutes;
    r.StartRecurringDateTime = EncodeDate(2027, 1, 1);
    r.EndRecurringDateTime = EncodeDate(2027, 1, Days);
    r.Each = 1;
    r.Daypattern = RecurringDayPattern({1, 2, 3, 4, 5, 6, 7});
    return r;
}

void Check(int ARc, int AWanted, const char* AWhat)
{
    if (ARc != AWanted)
        throw std::runtime_error(AWhat);
}

// The same rows through the C API: one prepared insert, bound anew for each occurrence.
class TDirect {
public:
    explicit TDirect(const QString& AFileName)
    {
        Check(sqlite3_open_v2(AFileName.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK, "open");
        Check(sqlite3_prepare_v2(FDb,
                                 "INSERT INTO RecurringPatternSpecified (FK_RecurringPatternId, StartDateTime, EndDateTime, Deleted) "
                                 "VALUES (?1, ?2, ?3, 0)",
                                 -1, &FInsert, nullptr),
              SQLITE_OK, "prepare");
    }
    ~TDirect()
    {
        sqlite3_finalize(FInsert);
        sqlite3_close(FDb);
    }
    TDirect(const TDirect&) = delete;
    TDirect& operator=(const TDirect&) = delete;

    void Save()
    {
        Check(sqlite3_exec(FDb, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK, "begin");
        const double first = double(EncodeDate(2027, 1, 1));
        for (int day = 0; day < Days; ++day)
            for (int minute = 0; minute < SlotsPerDay; ++minute) {
                const double start = first + day + double(minute) / SlotsPerDay;
                Check(sqlite3_bind_int(FInsert, 1, 1), SQLITE_OK, "bind");
                Check(sqlite3_bind_double(FInsert, 2, start), SQLITE_OK, "bind");
                Check(sqlite3_bind_double(FInsert, 3, start + 1.0 / SlotsPerDay), SQLITE_OK, "bind");
                Check(sqlite3_step(FInsert), SQLITE_DONE, "step");
                Check(sqlite3_reset(FInsert), SQLITE_OK, "reset");
            }
        Check(sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK, "rollback");
    }

private:
    sqlite3* FDb = nullptr;
    sqlite3_stmt* FInsert = nullptr;
};

// With VELKADO_BENCH_OUT set, one more save, committed, and the stored occurrences as the
// library reads them: each value's storage class and exact text, in the order made.
void WriteOccurrences(const QString& AFileName, const std::function<void(bool)>& ASave, const QString& APath)
{
    if (APath.isEmpty())
        return;
    ASave(true);
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(AFileName.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK, "open");
    sqlite3_stmt* rows = nullptr;
    const int prepared = sqlite3_prepare_v2(db,
                                            "SELECT FK_RecurringPatternId, typeof(StartDateTime), quote(StartDateTime), typeof(EndDateTime), "
                                            "quote(EndDateTime), typeof(Deleted), quote(Deleted) FROM RecurringPatternSpecified ORDER BY Id",
                                            -1, &rows, nullptr);
    QByteArray text;
    int rc = prepared;
    while (prepared == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(rows); ++c)
            text += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(rows, c))) + (c + 1 < sqlite3_column_count(rows) ? "|" : "\n");
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    Check(rc, SQLITE_DONE, "read the occurrences");
    QFile out(APath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size())
        throw std::runtime_error("the occurrences could not be written");
}

void BM_SaveMinutePatternRatio(benchmark::State& state)
{
    UnitTable::TStartedUnits units(UnitTable::TLayer::DataClasses);
    TBenchmarkPool pool([](TDbSession& s) {
        for (const QString& statement : TDemoDatabase::TableStatements())
            s.Execute(statement);
    });
    const QString directFile = pool.FileName() + QStringLiteral(".direct");
    QFile::remove(directFile);
    if (!QFile::copy(pool.FileName(), directFile))
        throw std::runtime_error("the database could not be copied");
    const TRecurringPatternRecord pattern = MinutePattern();
    TClientDataSet rules;
    rules.FieldDefs().Add(QStringLiteral("Type"), TFieldType::ftInteger);
    rules.FieldDefs().Add(QStringLiteral("Value"), TFieldType::ftString, 50);
    rules.FieldDefs().Add(QStringLiteral("CompareType"), TFieldType::ftInteger);
    rules.CreateDataSet();
    int rows = 0;
    const auto saveAndKeep = [&](bool AKeep) {
        TDbState* tx = TXState::Get(QStringLiteral("RecurringPatternSaveBench"), nullptr, true);
        int key = 0;
        TRecurringPatternMX::SaveRecurringPattern(tx, -1, pattern, rules, key);
        TExtSQLQuery count(nullptr, tx);
        count.SQL().SetText(QStringLiteral("SELECT COUNT(*) FROM RecurringPatternSpecified"));
        count.Open();
        rows = count.Fields(0)->AsInteger();
        count.Close();
        TXState::Drop(tx, AKeep);
    };
    const auto save = [&] { saveAndKeep(false); };
    {
        TDirect direct(directFile);
        BenchSupport::AlternateRatio(state, save, [&] { direct.Save(); });
    }
    state.counters["occurrences"] = rows;
    if (rows != Days * SlotsPerDay)
        state.SkipWithError("the manager stored another number of occurrences");
    WriteOccurrences(pool.FileName(), saveAndKeep, BenchSupport::OutputPath(QStringLiteral("pattern-occurrences.txt")));
    QFile::remove(directFile);
}
BENCHMARK(BM_SaveMinutePatternRatio)->Unit(benchmark::kMillisecond)->Iterations(4);

}   // namespace
