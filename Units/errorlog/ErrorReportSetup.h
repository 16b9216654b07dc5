#pragma once
// Where the crash-report hook (Units/foundation/MadExceptDebugHandler.h) learns what only
// the program's higher layers know: who is signed in, at which hotel, the hotel's system
// date and the database's versions; and where its reports go: the error-log table,
// written by the database log writer in transactions of their own, so a report made inside
// a transaction that rolls back is kept all the same.
#include <QString>

namespace ErrorReportSetup {

// The name of the connection state the report rows are written on.
inline QString StateName() { return QStringLiteral("JclDebugHandler_SaveToDb"); }

// Installs the fatal-signal and std::terminate handlers (crash files in the crash folder of
// the data folder), then stores the crash files that earlier runs left as pending rows.
// The program calls it once its database is there; the number of files stored.
int StartCrashReports();

class TUnitController {
public:
    // Gives the hook its facts and its store.
    static void Initialization();
    // Takes them back, removes the crash handlers and waits for the reports queued.
    static void Finalization();
};

}   // namespace ErrorReportSetup
