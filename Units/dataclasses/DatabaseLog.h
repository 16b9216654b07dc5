#pragma once
// The database log: the program log as rows of the executer-log table, one row per entry
// whatever its level, chosen by the hotel setting hsLogToDatabase. It has no line
// template and no method stack; the method name an entry names is split into the row's
// class and procedure names.
//
// Rows go through the database log writer (DbLogWriter.h), in transactions of their own,
// so a row survives the rollback of the caller's transaction and worker threads may log.
// A row the database refuses goes to a file log in the default log folder instead: the
// log never raises into the code that writes to it.
#include "Units/dataclasses/VelkadoExecuterLogFX.h"
#include "Units/foundation/FileLog.h"

#include <atomic>
#include <memory>

class TDatabaseLog : public TAbstractLogBase {
public:
    TDatabaseLog(const QString& AGuid, int32_t AUserNumber);
    // Stops being the process-wide log (when it is); rows still queued are written.
    ~TDatabaseLog() override;

    int32_t GetUserNumber() const override { return FUserNumber.load(); }
    void SetUserNumber(int32_t value) override { FUserNumber.store(value); }
    QString GetFilePath() const override { return QString(); }
    void SetFilePath(const QString&) override {}
    void MethodEnter(const QString&) override {}
    void MethodExit() override {}
    void Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString) override;
    void Add(TLogEntryType AEntryType, const QString& AString) override;
    void Add(TLogEntryType AEntryType, const TStrings& AStringList) override;
    void Add(TLogEntryType AEntryType, const QString& AMethodName, const TStrings& AStringList) override;
    void Add(TLogEntryType AEntryType, const QString& AString, const QString& AParamNames,
             const TConstArray& AConstArray, TParamPrintStyle AStyle) override;
    void Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString, const QString& AParamNames,
             const TConstArray& AConstArray, TParamPrintStyle AStyle) override;
    void AddMethodStack(TLogEntryType) override {}
    void AddMethodStack(TLogEntryType, const QString&) override {}
    void DeleteOldLogFiles(int32_t) override {}
    // Writes a text or parameter entry made elsewhere; a missing class or procedure name
    // comes from the first name of AMethodStack.
    void LogBinder(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AAddress,
                   const QString& AMethodStack) override;

    QString Guid() const { return FGuid; }
    QString ModuleName() const { return FModuleName; }
    // Waits until the rows posted so far are in the table or in the fall-back file;
    // false when ATimeoutMs (-1: no limit) ran out first.
    bool Flush(int ATimeoutMs = -1);
    // The folder of the file log that took the rows the database refused; empty while
    // none was refused.
    QString FallbackFolder() const;

    // The name of the connection state the rows are written on.
    static QString StateName() { return QStringLiteral("TDatabaseLog.Create"); }

private:
    struct TFallback;

    // Queues one row for the entry.
    void Write(TLogEntryType AEntryType, const QString& AClassName, const QString& AProcedureName,
               const QString& AText, int32_t AUserNumber, const QString& AGuid);

    std::atomic<int32_t> FUserNumber;
    const QString FGuid;
    const QString FModuleName;
    std::shared_ptr<TFallback> FFallback;
};
