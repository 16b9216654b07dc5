// The engine's Run over a small database made afresh for every input: each text runs or
// raises the engine's error. A loop the text asks for (WHILE 1 = 1, a recursive CTE without
// end) is legal, so every connection gets a budget of the library's steps per input, and
// running out ends the statement with an error as an interrupt would.
#include "FuzzSupport.h"
#include "Platform/database/DbEngine.h"

#include <sqlite3.h>

namespace {

constexpr int StepsPerCall = 10;
constexpr int CallsPerInput = 20000;   // 200,000 steps
int Budget = 0;

int OnProgress(void*)
{
    return --Budget < 0 ? 1 : 0;
}

// Runs for every connection the engine opens.
int OnOpen(sqlite3* db, char**, const sqlite3_api_routines*)
{
    sqlite3_progress_handler(db, StepsPerCall, &OnProgress, nullptr);
    return SQLITE_OK;
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&OnOpen));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = TFuzzInput(data, size).Text();
    TDbEngine engine(QStringLiteral(":memory:"));
    auto session = engine.CreateSession();
    Budget = CallsPerInput;
    session->Execute(QStringLiteral("CREATE TABLE T (Num INT PRIMARY KEY, Name VARCHAR(30), Stamp DATETIME, Amount MONEY)\n"
                                    "INSERT INTO T VALUES (1, 'Alpha', '2024-02-29 13:45', 12.5), (2, NULL, NULL, NULL), "
                                    "(3, 'o''Brien ', '1899-12-30', -0.0001)"));
    Refusable([&] {
        TDbParams params{{QStringLiteral("P"), TDbValue(7)}, {QStringLiteral("Name"), TDbValue(QStringLiteral("Alpha"))}};
        session->Run(sql, &params);
    });
    return 0;
}
