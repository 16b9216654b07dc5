#pragma once
// The program log: levels and their labels, the abstract log interface, the common
// implementation with its method stack, the entry objects that travel to the writer,
// parameter entries with their tagged values, the line template, and the file log with
// its writer thread.
#include "Platform/rtl/Object.h"
#include "Platform/rtl/Set.h"
#include "Platform/rtl/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeinfo>
#include <unordered_map>

class QFile;
class QObject;
class TStrings;
class TStringList;

enum class TLogEntryType { letNone, letInfo, letDebug, letWarning, letError };
using TLogEntries = Set<TLogEntryType>;

// "Info.: ", "Debug: ", "Warn.:" (no trailing blank), "Error: "; empty for letNone.
QString LogEntryTypeLabel(TLogEntryType AEntryType);

enum class TParamPrintStyle { ppsBasic, ppsBasic2, ppsExtended };

enum class TFileNameSetting { fnsDate, fnsDateTime, fnsPerUser };
using TFileNameFormat = Set<TFileNameSetting>;

// The kinds of value a parameter entry takes, numbered as the open-array tags.
enum class TLogValueType : uint8_t {
    vtInteger, vtBoolean, vtChar, vtExtended, vtString, vtPointer, vtPChar, vtObject, vtClass,
    vtWideChar, vtPWideChar, vtAnsiString, vtCurrency, vtVariant, vtInterface, vtWideString,
    vtInt64, vtUnicodeString
};

// "Integer = " .. "UniStr = " by tag; empty beyond the table.
QString LogValueTypeLabel(int ATag);
// "vtInteger" .. "vtUnicodeString" by tag; empty beyond the table.
QString LogValueTypeName(int ATag);

// One tagged value of a parameter entry. It owns everything it shows: texts are copied,
// and an object or pointer is described at once (a snapshot text stored as vtString),
// because the entry is rendered later, on the writer thread, when the object may be gone.
class TLogValue {
public:
    TLogValue(int v) : FTag(uint8_t(TLogValueType::vtInteger)), FInt(v) {}
    TLogValue(bool v) : FTag(uint8_t(TLogValueType::vtBoolean)), FInt(v ? 1 : 0) {}
    TLogValue(char v) : FTag(uint8_t(TLogValueType::vtChar)), FText(QChar::fromLatin1(v)) {}
    TLogValue(QChar v) : FTag(uint8_t(TLogValueType::vtWideChar)), FText(v) {}
    TLogValue(double v) : FTag(uint8_t(TLogValueType::vtExtended)), FDouble(v) {}
    TLogValue(TDateTime v) : FTag(uint8_t(TLogValueType::vtExtended)), FDouble(v.Value()) {}
    TLogValue(Currency v) : FTag(uint8_t(TLogValueType::vtCurrency)), FInt(v.Raw()) {}
    TLogValue(unsigned v) : FTag(uint8_t(TLogValueType::vtInt64)), FInt(v) {}
    TLogValue(long v) : FTag(uint8_t(TLogValueType::vtInt64)), FInt(v) {}
    TLogValue(long long v) : FTag(uint8_t(TLogValueType::vtInt64)), FInt(v) {}
    TLogValue(unsigned long v) : FTag(uint8_t(TLogValueType::vtInt64)), FInt(int64_t(v)) {}
    TLogValue(unsigned long long v) : FTag(uint8_t(TLogValueType::vtInt64)), FInt(int64_t(v)) {}
    TLogValue(const char* v) : FTag(uint8_t(TLogValueType::vtUnicodeString)), FText(QString::fromUtf8(v)) {}
    TLogValue(const QString& v) : FTag(uint8_t(TLogValueType::vtUnicodeString)), FText(v) {}
    // A by-reference variant is copied with the value it refers to.
    TLogValue(const Variant& v);
    TLogValue(const void* v);
    TLogValue(std::nullptr_t) : TLogValue(static_cast<const void*>(nullptr)) {}
    TLogValue(const TObject* v);
    TLogValue(const QObject* v);

    static TLogValue ShortString(const QString& v);   // cut to 255 characters
    static TLogValue PChar(const QString& v);
    static TLogValue PWideChar(const QString& v);
    static TLogValue AnsiString(const QString& v);
    static TLogValue WideString(const QString& v);
    static TLogValue Class(const std::type_info& type);
    static TLogValue Class(const QString& className);
    static TLogValue Interface(std::shared_ptr<const void> reference);

    int Tag() const { return FTag; }
    // Object and pointer snapshots are texts beginning with this prefix; it never
    // reaches the log.
    static const QString SnapshotPrefix;
    bool IsSnapshot() const;

    // The value text without its label, by the rules of its tag ("[#HLvrType(%d)]" for an
    // unknown tag). Raises when the value cannot be rendered.
    QString ValueText() const;
    bool IsNullVariant() const;
    bool IsTextKind() const;

private:
    TLogValue() = default;
    uint8_t FTag = 0;
    int64_t FInt = 0;
    double FDouble = 0;
    QString FText;
    Variant FVariant;
    std::shared_ptr<const void> FInterface;
};

using TConstArray = QList<TLogValue>;
using TParamNameArray = QStringList;

// The names of a parameter entry: commas count as semicolons; a trailing separator adds
// no empty name, two in a row give one.
QStringList SplitParamNames(const QString& AParamNames);

// Called with every written entry that passes the level filter (on the main thread).
using TGUIBinder = std::function<void(TLogEntryType AEntryType, const QString& AString)>;

// Kinds of the entries that travel to a concrete log.
constexpr int lmkStringList = 1024;
constexpr int lmkParameterList = 1025;
constexpr int lmkDeleteLog = 1026;
constexpr int lmkTerminate = 1027;

class TLogMessage : public TObject {
public:
    TLogMessage() { TLogMessage::Clear(); }
    virtual void Clear();

    TLogEntryType EntryType = TLogEntryType::letNone;
    int32_t UserNumber = 0;
    QString GUID;
    QString MethodName;
};

class TStringListLog : public TLogMessage {
public:
    TStringListLog();
    ~TStringListLog() override;
    std::unique_ptr<TStringList> StringList;
};

class TParameterList : public TLogMessage {
public:
    TParameterList() { TParameterList::Clear(); }
    void Clear() override;
    // The values rendered in Style as new lines; the copied values are released.
    // ppsExtended raises when a value cannot be rendered.
    std::unique_ptr<TStringList> ParseConstArray();

    QString Text;
    TParamPrintStyle Style = TParamPrintStyle::ppsBasic;
    TParamNameArray ParamNameArray;
    TConstArray ConstArray;
};

class TDeleteLog : public TLogMessage {
public:
    int32_t DaysOld = 0;
};

// The interface through which all code writes to the program log. A log call never
// raises into its caller.
class TAbstractLogBase : public TObject {
public:
    TAbstractLogBase() = default;
    TAbstractLogBase(const TAbstractLogBase&) = delete;
    TAbstractLogBase& operator=(const TAbstractLogBase&) = delete;

    virtual int32_t GetUserNumber() const = 0;
    virtual void SetUserNumber(int32_t value) = 0;
    virtual QString GetFileName() const { return QString(); }
    virtual QString GetFilePath() const = 0;
    virtual void SetFilePath(const QString& value) = 0;
    virtual void MethodEnter(const QString& AMethodName) = 0;
    virtual void MethodExit() = 0;
    virtual void Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString) = 0;
    virtual void Add(TLogEntryType AEntryType, const QString& AString) = 0;
    virtual void Add(TLogEntryType AEntryType, const TStrings& AStringList) = 0;
    virtual void Add(TLogEntryType AEntryType, const QString& AMethodName, const TStrings& AStringList) = 0;
    virtual void Add(TLogEntryType AEntryType, const QString& AString, const QString& AParamNames,
                     const TConstArray& AConstArray, TParamPrintStyle AStyle) = 0;
    virtual void Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString,
                     const QString& AParamNames, const TConstArray& AConstArray, TParamPrintStyle AStyle) = 0;
    virtual void AddMethodStack(TLogEntryType AEntryType) = 0;
    virtual void AddMethodStack(TLogEntryType AEntryType, const QString& AMethodName) = 0;
    virtual void DeleteOldLogFiles(int32_t DaysOld) = 0;
    // Posts an entry made elsewhere with AMethodStack as the method stack meanwhile.
    virtual void LogBinder(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AAddress,
                           const QString& AMethodStack) = 0;

    int32_t UserNumber() const { return GetUserNumber(); }
    QString FileName() const { return GetFileName(); }
    QString FilePath() const { return GetFilePath(); }

    // ALength copies of AChar at level letNone.
    void AddSeparator(QChar AChar, int ALength);
};

// The common part of the file log: the method stack, and every call turned into an entry
// object that PostEntry hands to the concrete log.
class TLogBase : public TAbstractLogBase {
public:
    TLogBase() = default;

    void MethodEnter(const QString& AMethodName) override;
    void MethodExit() override;
    // The innermost method name without quotes; "N/A" outside any method.
    QString MethodCurrent() const;
    // The whole stack text: "\"A\";\"B\"".
    QString MethodStack() const;

    using TAbstractLogBase::Add;
    void Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString) override;
    void Add(TLogEntryType AEntryType, const QString& AString) override;
    void Add(TLogEntryType AEntryType, const TStrings& AStringList) override;
    void Add(TLogEntryType AEntryType, const QString& AMethodName, const TStrings& AStringList) override;
    void Add(TLogEntryType AEntryType, const QString& AString, const QString& AParamNames,
             const TConstArray& AConstArray, TParamPrintStyle AStyle) override;
    void Add(TLogEntryType AEntryType, const QString& AMethodName, const QString& AString,
             const QString& AParamNames, const TConstArray& AConstArray, TParamPrintStyle AStyle) override;
    void AddMethodStack(TLogEntryType AEntryType) override;
    void AddMethodStack(TLogEntryType AEntryType, const QString& AMethodName) override;

protected:
    // Takes over the entry; must not raise.
    virtual void PostEntry(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AEntry) = 0;
    // Swaps the calling thread's stack text (for LogBinder) and returns the previous one.
    QString ExchangeMethodStack(const QString& AStack);
    // A failure inside a log call: told on stderr, never raised to the caller.
    void ReportInternalError(const QString& AWhere, const QString& AMessage) const;

private:
    // Each thread that logs keeps its own stack, so concurrent callers neither corrupt
    // nor borrow each other's method names.
    mutable std::mutex FMethodStackLock;
    std::unordered_map<std::thread::id, QString> FMethodStack;
};

// The placeholders of a line template.
class TParser {
public:
    TParser() = delete;
    // "{hms+}" and "{now+}" with the current local time.
    static QString ParsePre(const QString& AString);
    // "{type:}", "{mn}", "{mn:}", "{user}", "{user:}", "{session:}".
    static QString ParsePost(TLogEntryType AEntryType, const QString& AString, const QString& AMethodName,
                             int32_t AUserNumber, const QString& AGuid);
};

// "{hms+} :" or "{now+} :", "{session:}", "{user:}" unless per user, "{type:}{mn:}".
QString LogLineTemplate(const TFileNameFormat& AFileFormat);

class TLogThread;

// Where a file log goes without a folder of its own: "logs/" in the program's data folder,
// with a trailing separator.
QString DefaultLogFolder();

// The file log: completes every entry on the caller's thread and queues it for the writer.
// Its folder is AFilePath, or DefaultLogFolder when that is empty or cannot be made, with
// the program's subfolder below it for SeperateFolder.
class TLog : public TLogBase {
public:
    TLog(const QString& AGuid, int32_t AUserNumber, const TFileNameFormat& AFileFormat, const QString& AFileName,
         bool Append, bool SeperateFolder, const QString& AFilePath);
    ~TLog() override;

    int32_t GetUserNumber() const override;
    void SetUserNumber(int32_t value) override;
    QString GetFileName() const override;
    QString GetFilePath() const override;
    void SetFilePath(const QString& value) override;
    void DeleteOldLogFiles(int32_t DaysOld) override;
    void LogBinder(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AAddress,
                   const QString& AMethodStack) override;

    uint64_t ID() const;
    TFileNameFormat FileFormat() const;
    int32_t DaysToKeepLogFiles() const { return FDaysOld; }
    void SetDaysToKeepLogFiles(int32_t value) { FDaysOld = value; }
    QString Guid() const;
    TGUIBinder GUIBinder() const;
    void SetGUIBinder(const TGUIBinder& value);
    TLogEntries GUIEntries() const;
    void SetGUIEntries(const TLogEntries& value);
    bool EntriesInQueue() const;
    // Blocks until every entry posted before the call is in the file; false when the
    // file could not be written (the entries stay queued).
    bool Flush();
    TLogThread* LogThread() const { return FLogThread.get(); }

protected:
    void PostEntry(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AEntry) override;

private:
    std::unique_ptr<TLogThread> FLogThread;
    int32_t FDaysOld = 0;
    QString FPrefix;
};

// The writer: appends each queued entry to the current log file, one file per day for
// dated names. When the file cannot be written, entries stay queued and are retried with
// a growing pause; the failure is told once on stderr and to the GUI callback. The queue
// is bounded: while the file fails, entries beyond the bound are counted and dropped, and
// a line with their number is written once the file works again. While the file works, a
// caller meeting a full queue waits for room.
class TLogThread {
public:
    TLogThread(const QString& AGuid, int32_t AUserNumber, const TFileNameFormat& AFileFormat, const QString& AFileName,
               bool Append, bool SeperateFolder, const QString& AFilePath);
    // Writes what is queued (as long as the file can be written) and ends the thread.
    ~TLogThread();
    TLogThread(const TLogThread&) = delete;
    TLogThread& operator=(const TLogThread&) = delete;

    static QString FileNameGenerate(const QString& AGuid, int32_t AUserNumber, const TFileNameFormat& AFileFormat,
                                    const QString& AFileName);
    static QString GenerateFilePath(const QString& AFileName, bool SeperateFolder, const QString& AFilePath);

    // Queues an entry (nullptr for lmkTerminate).
    void Post(int AMessageType, std::unique_ptr<TLogMessage> AEntry);
    bool MessagesInQueue() const;
    bool Flush();

    uint64_t ID() const { return FID; }
    int32_t UserNumber() const;
    void SetUserNumber(int32_t value);
    QString Guid() const;
    TFileNameFormat FileFormat() const;
    QString FileName() const;
    QString FilePath() const;
    void SetFilePath(const QString& value);
    TGUIBinder GUIBinder() const;
    void SetGUIBinder(const TGUIBinder& value);
    TLogEntries GUIEntries() const;
    void SetGUIEntries(const TLogEntries& value);
    int MaxQueuedEntries() const;
    void SetMaxQueuedEntries(int value);

    static constexpr int DefaultMaxQueuedEntries = 100000;

private:
    struct TQueueItem {
        int Kind = 0;
        std::unique_ptr<TLogMessage> Entry;
        uint64_t Seq = 0;
        bool Rendered = false;
        TLogEntryType Level = TLogEntryType::letNone;
        QString Text;   // the lines to write, once rendered
    };

    void Execute();
    bool ProcessItem(TQueueItem& AItem, bool& AFirstOpen, QString& AError);
    void RenderItem(TQueueItem& AItem);
    bool WriteLines(const QString& AText, bool& AFirstOpen, QString& AError);
    void LogFileOpen(bool AAppend, QFile& AFile);
    void DeleteOldFiles(const TDeleteLog& ARequest);
    void NotifyGUI(TLogEntryType AEntryType, const QString& AString, bool AForce);
    QString DroppedNote(int ACount) const;

    mutable std::mutex FCriticalSection;   // the settings below
    TGUIBinder FGUIBinder;
    TLogEntries FGUIEntries;
    int32_t FUserNumber = 0;
    QString FGuId;
    TFileNameFormat FFileFormat;
    QString FFileName;
    QString FFilePath;
    QString FGeneratedFileName;
    bool FAppend = true;
    bool FWriteAccess = false;
    TDateTime FLastPost = 0;
    QObject* FGUIContext = nullptr;

    mutable std::mutex FQueueLock;   // the queue and the writer's state below
    std::condition_variable FQueueChanged;
    std::condition_variable FProgress;
    std::deque<TQueueItem> FQueue;
    int FMaxQueued = DefaultMaxQueuedEntries;
    uint64_t FPostedSeq = 0;
    uint64_t FDoneSeq = 0;
    bool FTerminateSignaled = false;
    bool FStopping = false;
    bool FEnded = false;
    bool FBusy = false;   // the writer holds an item taken from the queue
    bool FFailing = false;
    bool FFailureReported = false;
    bool FRetryNow = false;
    uint64_t FFailedAttempts = 0;
    int FDropped = 0;
    bool FDropNoteQueued = false;

    uint64_t FID = 0;
    std::thread FThread;
};
