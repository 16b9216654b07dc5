#include "Units/dataclasses/LogSetup.h"

#include "Units/dataclasses/DatabaseLog.h"
#include "Units/foundation/ProcessLog.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int SeparatorLength = 80;

std::mutex LogsLock;
std::vector<std::unique_ptr<TAbstractLogBase>> Logs;

QString WithDelimiter(const QString& AFolder)
{
    return AFolder.endsWith(QLatin1Char('/')) ? AFolder : AFolder + QLatin1Char('/');
}

}   // namespace

QString LogFolderOf(const TGetFilelogCommonParams& AParams)
{
    const QString root = AParams.ALogFilePath.trimmed();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return QString();
    QString folder = WithDelimiter(root);
    // An empty server or database name adds no folder of its own.
    for (const QString& part : {AParams.AServerName, AParams.ADatabaseName})
        if (!part.isEmpty())
            folder += WithDelimiter(part);
    return folder;
}

void InitFileLog(const TGetFilelogCommonParams& AParams)
{
    std::unique_ptr<TAbstractLogBase> log;
    if (AParams.ALogToDataBase)
        log = std::make_unique<TDatabaseLog>(AParams.AGuid, AParams.AUserIdNumber);
    else
        log = std::make_unique<TLog>(AParams.AGuid, AParams.AUserIdNumber, AParams.AFileFormat, AParams.AFileName,
                                     AParams.AAppend, AParams.ASeperateFolder, LogFolderOf(AParams));
    TAbstractLogBase* made = log.get();
    {
        std::lock_guard guard(LogsLock);
        Logs.push_back(std::move(log));
    }
    SetProcessLog(made);
    made->AddSeparator(QLatin1Char('-'), SeparatorLength);
}

void FreeProcessLogs()
{
    std::vector<std::unique_ptr<TAbstractLogBase>> logs;
    {
        std::lock_guard guard(LogsLock);
        logs.swap(Logs);
    }
    // The newest first: each log clears the variable as it goes.
    while (!logs.empty())
        logs.pop_back();
}

namespace LogSetup {

void TUnitController::Finalization()
{
    FreeProcessLogs();
}

}   // namespace LogSetup
