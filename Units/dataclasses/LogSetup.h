#pragma once
// The set-up of the process-wide program log: the record that says which log to make, and
// InitFileLog, which makes the file log or the database log from it and makes it the
// process-wide one (ProcessLog.h). The main window runs it after the login while no log
// exists; the log set-up keeps every log it made until the program ends.
#include "Units/foundation/FileLog.h"

#include <QString>
#include <cstdint>

struct TGetFilelogCommonParams {
    bool ALogToDataBase = false;
    QString AGuid;
    int32_t AUserIdNumber = -1;
    TFileNameFormat AFileFormat{TFileNameSetting::fnsDateTime, TFileNameSetting::fnsPerUser};
    QString AFileName;
    bool AAppend = true;
    bool ASeperateFolder = true;
    QString ALogFilePath;
    QString AServerName;
    QString ADatabaseName;

    void Clear() { *this = TGetFilelogCommonParams(); }
};

// Makes the log, makes it the process-wide one and writes a separator of 80 hyphens to it.
// A log the variable held before is not freed. An error while the log is made reaches the
// caller, and the variable keeps its previous value.
void InitFileLog(const TGetFilelogCommonParams& AParams);
// The folder InitFileLog gives a file log: ALogFilePath (trimmed) when it names an existing
// folder, with the server's and the database's folders below it; otherwise empty, which
// the file log takes as its default folder.
QString LogFolderOf(const TGetFilelogCommonParams& AParams);
// Frees every log InitFileLog made; the process-wide variable is cleared with its log.
void FreeProcessLogs();

namespace LogSetup {
class TUnitController {
public:
    static void Initialization() {}
    // Frees the logs.
    static void Finalization();
};
}   // namespace LogSetup
