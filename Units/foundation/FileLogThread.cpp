// The file log and its writer thread.
#include "Units/foundation/FileLog.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ProcessLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QObject>
#include <QStandardPaths>
#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {

// The desktop trash lives below the user's data folder. Where that folder does not exist,
// Qt cannot establish a trash and would leave the file's trash copy below the working
// folder, so old files are then deleted outright.
bool DesktopTrashUsable()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return !data.isEmpty() && QFileInfo(data).isDir();
}

// The note about entries dropped while the file failed; it travels like an entry.
constexpr int lmkDroppedNote = 0x7FFF;

const QString CRLF = QStringLiteral("\r\n");

QString ProgramFilePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

QString WithDelimiter(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString LogExtension(const QString& AFileName)
{
    const QString ext = QFileInfo(AFileName).suffix();
    return ext.isEmpty() ? QStringLiteral("log") : ext;
}

// Splits at CR LF, LF or CR; a trailing line break adds no empty line.
QStringList SplitLines(const QString& text)
{
    TStringList lines;
    lines.SetText(text);
    QStringList result;
    for (int i = 0; i < lines.Count(); ++i)
        result << lines[i];
    return result;
}

// Every line followed by CR LF, and an empty line behind an entry of several lines.
QString EntryBlock(const QString& text)
{
    QStringList lines = SplitLines(text);
    if (lines.isEmpty())
        lines << QString();
    if (lines.size() > 1)
        lines << QString();
    return lines.join(CRLF) + CRLF;
}

} // namespace

// ---------------------------------------------------------------------------------------
// TLog

TLog::TLog(const QString& AGuid, int32_t AUserNumber, const TFileNameFormat& AFileFormat, const QString& AFileName,
           bool Append, bool SeperateFolder, const QString& AFilePath)
    : FPrefix(LogLineTemplate(AFileFormat))
{
    FLogThread = std::make_unique<TLogThread>(AGuid, AUserNumber, AFileFormat, AFileName, Append, SeperateFolder,
                                              AFilePath);
}

TLog::~TLog()
{
    // Nobody may find this log through the process-wide variable while it goes; another
    // log that took its place stays.
    ReleaseProcessLog(this);
    if (!FLogThread)
        return;
    DeleteOldLogFiles(FDaysOld);
    FLogThread->Post(lmkTerminate, nullptr);
    FLogThread->SetGUIBinder(TGUIBinder());
    FLogThread.reset();
}

int32_t TLog::GetUserNumber() const { return FLogThread ? FLogThread->UserNumber() : 0; }

void TLog::SetUserNumber(int32_t value)
{
    if (FLogThread)
        FLogThread->SetUserNumber(value);
}

QString TLog::GetFileName() const { return FLogThread ? FLogThread->FileName() : QString(); }
QString TLog::GetFilePath() const { return FLogThread ? FLogThread->FilePath() : QString(); }

void TLog::SetFilePath(const QString& value)
{
    if (FLogThread)
        FLogThread->SetFilePath(value);
}

uint64_t TLog::ID() const { return FLogThread ? FLogThread->ID() : 0; }
TFileNameFormat TLog::FileFormat() const { return FLogThread ? FLogThread->FileFormat() : TFileNameFormat(); }
QString TLog::Guid() const { return FLogThread ? FLogThread->Guid() : QString(); }
TGUIBinder TLog::GUIBinder() const { return FLogThread ? FLogThread->GUIBinder() : TGUIBinder(); }

void TLog::SetGUIBinder(const TGUIBinder& value)
{
    if (FLogThread)
        FLogThread->SetGUIBinder(value);
}

TLogEntries TLog::GUIEntries() const { return FLogThread ? FLogThread->GUIEntries() : TLogEntries(); }

void TLog::SetGUIEntries(const TLogEntries& value)
{
    if (FLogThread)
        FLogThread->SetGUIEntries(value);
}

bool TLog::EntriesInQueue() const { return FLogThread && FLogThread->MessagesInQueue(); }
bool TLog::Flush() { return !FLogThread || FLogThread->Flush(); }

void TLog::DeleteOldLogFiles(int32_t DaysOld)
{
    auto entry = std::make_unique<TDeleteLog>();
    entry->DaysOld = DaysOld;
    PostEntry(TLogEntryType::letNone, lmkDeleteLog, std::move(entry));
}

void TLog::LogBinder(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AAddress,
                     const QString& AMethodStack)
{
    const QString previous = ExchangeMethodStack(AMethodStack);
    PostEntry(AEntryType, AMessageType, std::move(AAddress));
    ExchangeMethodStack(previous);
}

void TLog::PostEntry(TLogEntryType AEntryType, int AMessageType, std::unique_ptr<TLogMessage> AEntry)
{
    if (!FLogThread)
        return;
    try {
        if (AMessageType == lmkStringList || AMessageType == lmkParameterList) {
            if (!AEntry)
                return;
            if (AMessageType == lmkStringList) {
                auto* entry = dynamic_cast<TStringListLog*>(AEntry.get());
                if (!entry)
                    return;
                TStringList& lines = *entry->StringList;
                const QString text = lines.Count() < 2 ? FPrefix + (lines.Count() ? lines[0] : QString())
                                                       : FPrefix + CRLF + lines.Text();
                lines.SetText(TParser::ParsePre(text));
                if (lines.Count() == 0)
                    lines.Add(QString());
            } else {
                auto* entry = dynamic_cast<TParameterList*>(AEntry.get());
                if (!entry)
                    return;
                entry->Text = TParser::ParsePre(FPrefix + entry->Text);
            }
            AEntry->EntryType = AEntryType;
            AEntry->MethodName = MethodCurrent();
            AEntry->UserNumber = GetUserNumber();
            AEntry->GUID = Guid();
        }
        FLogThread->Post(AMessageType, std::move(AEntry));
    } catch (const std::exception& e) {
        ReportInternalError(QStringLiteral("PostEntry"), QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------------------------------
// TLogThread

TLogThread::TLogThread(const QString& AGuid, int32_t AUserNumber, const TFileNameFormat& AFileFormat,
                       const QString& AFileName, bool Append, bool SeperateFolder, const QString& AFilePath)
{
    FGeneratedFileName = FileNameGenerate(AGuid, AUserNumber, AFileFormat, AFileName);
    FUserNumber = AUserNumber;
    FGuId = AGuid == QStringLiteral("00000000000000000000000000000000") ? QString() : AGuid;
    FFileFormat = AFileFormat;
    FFilePath = GenerateFilePath(AFileName.isEmpty() ? ProgramFilePath() : AFileName, SeperateFolder, AFilePath);
    FFileName = AFileName;
    FAppend = Append;
    if (auto* app = QCoreApplication::instance()) {
        // Callbacks run on the main thread, queued; the writer never waits for them, so a
        // main thread that waits for the writer cannot dead-lock with it.
        FGUIContext = new QObject;
        if (FGUIContext->thread() != app->thread())
            FGUIContext->moveToThread(app->thread());
    }
    FThread = std::thread([this] { Execute(); });
    FID = uint64_t(FThread.native_handle());
}

TLogThread::~TLogThread()
{
    {
        std::lock_guard lock(FQueueLock);
        FStopping = true;
        if (!FTerminateSignaled && !FEnded) {
            bool posted = false;
            for (const TQueueItem& item : FQueue)
                posted = posted || item.Kind == lmkTerminate;
            if (!posted) {
                TQueueItem item;
                item.Kind = lmkTerminate;
                item.Seq = ++FPostedSeq;
                FQueue.push_back(std::move(item));
            }
        }
    }
    FQueueChanged.notify_all();
    FProgress.notify_all();
    if (FThread.joinable())
        FThread.join();
    if (FGUIContext) {
        if (QThread::currentThread() == FGUIContext->thread())
            delete FGUIContext;
        else
            FGUIContext->deleteLater();
    }
}

QString TLogThread::FileNameGenerate(const QString& AGuid, int32_t AUserNumber, const TFileNameFormat& AFileFormat,
                                     const QString& AFileName)
{
    QString name;
    if (AFileFormat.Contains(TFileNameSetting::fnsDateTime))
        name += FormatDateTime(QStringLiteral("yyyymmdd hhnnss"), Now()) + QLatin1Char('.');
    else if (AFileFormat.Contains(TFileNameSetting::fnsDate))
        name += FormatDateTime(QStringLiteral("yyyymmdd"), Now()) + QLatin1Char('.');
    name += QFileInfo(AFileName.isEmpty() ? ProgramFilePath() : AFileName).completeBaseName() + QLatin1Char('.');
    if (AFileFormat.Contains(TFileNameSetting::fnsPerUser)) {
        if (AUserNumber == 0)
            throw Exception(QStringLiteral("TLogThread.FileNameGenerate: No UserNumber supplied which is required "
                                           "when fnsPerUser is included in FileFormat!"));
        name += QString::number(AUserNumber) + QLatin1Char('.');
        if (!AFileFormat.Contains(TFileNameSetting::fnsDateTime) && !AGuid.isEmpty())
            name += AGuid + QLatin1Char('.');
    }
    return name + LogExtension(AFileName);
}

QString DefaultLogFolder()
{
    return WithDelimiter(os::ProgramDataFolder()) + QStringLiteral("logs/");
}

QString TLogThread::GenerateFilePath(const QString& AFileName, bool SeperateFolder, const QString& AFilePath)
{
    QString folder;
    if (!AFilePath.isEmpty() && QDir().mkpath(AFilePath))
        folder = WithDelimiter(AFilePath);
    else
        folder = DefaultLogFolder();
    if (SeperateFolder)
        folder += QFileInfo(AFileName).completeBaseName() + QLatin1Char('/');
    return folder;
}

void TLogThread::Post(int AMessageType, std::unique_ptr<TLogMessage> AEntry)
{
    {
        std::unique_lock lock(FQueueLock);
        if (FEnded)
            return;
        if (AMessageType == lmkStringList || AMessageType == lmkParameterList) {
            while (FQueue.size() + (FBusy ? 1 : 0) >= size_t(FMaxQueued)) {
                if (FFailing || FStopping) {
                    // Business code must not wait for a log file that cannot be written.
                    ++FDropped;
                    if (!FDropNoteQueued) {
                        TQueueItem note;
                        note.Kind = lmkDroppedNote;
                        note.Level = TLogEntryType::letError;
                        note.Seq = ++FPostedSeq;
                        FQueue.push_back(std::move(note));
                        FDropNoteQueued = true;
                        FQueueChanged.notify_all();
                    }
                    return;
                }
                FProgress.wait(lock);
                if (FEnded)
                    return;
            }
        }
        TQueueItem item;
        item.Kind = AMessageType;
        item.Level = AEntry ? AEntry->EntryType : TLogEntryType::letNone;
        item.Entry = std::move(AEntry);
        item.Seq = ++FPostedSeq;
        FQueue.push_back(std::move(item));
    }
    FQueueChanged.notify_all();
}

bool TLogThread::MessagesInQueue() const
{
    std::lock_guard lock(FQueueLock);
    return !FEnded && FDoneSeq < FPostedSeq;
}

bool TLogThread::Flush()
{
    std::unique_lock lock(FQueueLock);
    const uint64_t target = FPostedSeq;
    const uint64_t attempts = FFailedAttempts;
    if (FFailing) {
        FRetryNow = true;
        FQueueChanged.notify_all();
    }
    FProgress.wait(lock, [&] { return FDoneSeq >= target || FEnded || FFailedAttempts > attempts; });
    return FDoneSeq >= target;
}

int32_t TLogThread::UserNumber() const
{
    std::lock_guard lock(FCriticalSection);
    return FUserNumber;
}

void TLogThread::SetUserNumber(int32_t value)
{
    std::lock_guard lock(FCriticalSection);
    FUserNumber = value;
}

QString TLogThread::Guid() const
{
    std::lock_guard lock(FCriticalSection);
    return FGuId;
}

TFileNameFormat TLogThread::FileFormat() const
{
    std::lock_guard lock(FCriticalSection);
    return FFileFormat;
}

QString TLogThread::FileName() const
{
    std::lock_guard lock(FCriticalSection);
    return FGeneratedFileName;
}

QString TLogThread::FilePath() const
{
    std::lock_guard lock(FCriticalSection);
    return FFilePath;
}

void TLogThread::SetFilePath(const QString& value)
{
    std::lock_guard lock(FCriticalSection);
    FFilePath = WithDelimiter(value);
    FWriteAccess = false;
}

TGUIBinder TLogThread::GUIBinder() const
{
    std::lock_guard lock(FCriticalSection);
    return FGUIBinder;
}

void TLogThread::SetGUIBinder(const TGUIBinder& value)
{
    std::lock_guard lock(FCriticalSection);
    FGUIBinder = value;
}

TLogEntries TLogThread::GUIEntries() const
{
    std::lock_guard lock(FCriticalSection);
    return FGUIEntries;
}

void TLogThread::SetGUIEntries(const TLogEntries& value)
{
    std::lock_guard lock(FCriticalSection);
    FGUIEntries = value;
}

int TLogThread::MaxQueuedEntries() const
{
    std::lock_guard lock(FQueueLock);
    return FMaxQueued;
}

void TLogThread::SetMaxQueuedEntries(int value)
{
    {
        std::lock_guard lock(FQueueLock);
        FMaxQueued = qMax(1, value);
    }
    FProgress.notify_all();
}

void TLogThread::Execute()
{
    // The writer yields to everything else; the time of a line was taken when it was posted.
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);

    using namespace std::chrono;
    constexpr milliseconds FirstPause(100);
    constexpr milliseconds LongestPause(10000);
    milliseconds pause = FirstPause;
    steady_clock::time_point nextRetry;
    bool append = FAppend;   // only the first open may start the file afresh

    for (;;) {
        TQueueItem item;
        {
            std::unique_lock lock(FQueueLock);
            for (;;) {
                if (FQueue.empty()) {
                    if (FTerminateSignaled) {
                        FEnded = true;
                        FProgress.notify_all();
                        return;
                    }
                    FQueueChanged.wait(lock);
                    continue;
                }
                if (!FFailing || FRetryNow || FStopping)
                    break;
                if (FQueueChanged.wait_until(lock, nextRetry) == std::cv_status::timeout)
                    break;
            }
            FRetryNow = false;
            FBusy = true;
            item = std::move(FQueue.front());
            FQueue.pop_front();
        }

        bool ok = true;
        QString error;
        try {
            if (FFileFormat.Contains(TFileNameSetting::fnsDate) && !SameDate(FLastPost, Now())) {
                std::lock_guard lock(FCriticalSection);
                FGeneratedFileName.clear();
            }
            switch (item.Kind) {
            case lmkStringList:
            case lmkParameterList:
            case lmkDroppedNote:
                if (!item.Rendered)
                    RenderItem(item);
                ok = WriteLines(item.Text, append, error);
                if (ok) {
                    FLastPost = Now();
                    NotifyGUI(item.Level, item.Text.chopped(CRLF.size()), item.Kind == lmkDroppedNote);
                }
                break;
            case lmkDeleteLog:
                if (auto* request = dynamic_cast<TDeleteLog*>(item.Entry.get()))
                    DeleteOldFiles(*request);
                break;
            case lmkTerminate: {
                std::lock_guard lock(FQueueLock);
                FTerminateSignaled = true;
                break;
            }
            default:
                break;
            }
        } catch (const std::exception& e) {
            ok = false;
            error = QString::fromUtf8(e.what());
        } catch (...) {
            ok = false;
            error = QStringLiteral("unknown error");
        }

        bool report = false;
        int lost = 0;
        bool giveUp = false;
        {
            std::lock_guard lock(FQueueLock);
            FBusy = false;
            if (ok) {
                FDoneSeq = item.Seq;
                FFailing = false;
                FFailureReported = false;
                pause = FirstPause;
            } else {
                FQueue.push_front(std::move(item));
                FFailing = true;
                ++FFailedAttempts;
                report = !FFailureReported;
                FFailureReported = true;
                nextRetry = steady_clock::now() + pause;
                pause = std::min(pause * 2, LongestPause);
                if (FStopping) {
                    // Shutting down and the file still fails: nothing more can be done.
                    for (const TQueueItem& waiting : FQueue)
                        if (waiting.Kind == lmkStringList || waiting.Kind == lmkParameterList)
                            ++lost;
                    lost += FDropped;
                    FQueue.clear();
                    FEnded = true;
                    giveUp = true;
                }
            }
        }
        FProgress.notify_all();

        if (report) {
            const QString message = QStringLiteral("TLogThread.Execute: The log file cannot be written (") + error +
                                    QStringLiteral("); entries are kept and written when it can be written again.");
            std::fprintf(stderr, "%s\n", qPrintable(message));
            NotifyGUI(TLogEntryType::letError, message, true);
        }
        if (giveUp) {
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("TLogThread.Execute: %1 log entries were lost: the log file "
                                                   "could not be written (%2).")
                                        .arg(lost)
                                        .arg(error)));
            return;
        }
    }
}

void TLogThread::RenderItem(TQueueItem& AItem)
{
    QString text;
    if (AItem.Kind == lmkDroppedNote) {
        int dropped = 0;
        {
            std::lock_guard lock(FQueueLock);
            dropped = FDropped;
            FDropped = 0;
            FDropNoteQueued = false;
        }
        text = TParser::ParsePost(TLogEntryType::letError, TParser::ParsePre(LogLineTemplate(FileFormat()) + DroppedNote(dropped)),
                                  QStringLiteral("TLogThread.Execute"), UserNumber(), Guid());
    } else if (auto* entry = dynamic_cast<TStringListLog*>(AItem.Entry.get())) {
        text = TParser::ParsePost(entry->EntryType, SplitLines(entry->StringList->Text()).join(CRLF), entry->MethodName,
                                  entry->UserNumber, entry->GUID);
    } else if (auto* entry = dynamic_cast<TParameterList*>(AItem.Entry.get())) {
        QString rendered;
        try {
            std::unique_ptr<TStringList> lines = entry->ParseConstArray();
            rendered = SplitLines(lines->Text()).join(CRLF);
        } catch (const std::exception& e) {
            // The entry is written with the failure in place of its values.
            rendered = QString::fromUtf8(e.what());
        }
        const QString joined = entry->Style == TParamPrintStyle::ppsBasic ? entry->Text + rendered
                                                                         : entry->Text + CRLF + rendered;
        text = TParser::ParsePost(entry->EntryType, joined, entry->MethodName, entry->UserNumber, entry->GUID);
    }
    AItem.Text = EntryBlock(text);
    AItem.Rendered = true;
    AItem.Entry.reset();
}

QString TLogThread::DroppedNote(int ACount) const
{
    return QStringLiteral("%1 log entries were dropped while the log file could not be written.").arg(ACount);
}

void TLogThread::LogFileOpen(bool AAppend, QFile& AFile)
{
    QString folder;
    QString name;
    bool writeAccess = false;
    {
        std::lock_guard lock(FCriticalSection);
        if (FGeneratedFileName.isEmpty())
            FGeneratedFileName = FileNameGenerate(FGuId, FUserNumber, FFileFormat, FFileName);
        folder = FFilePath;
        name = FGeneratedFileName;
        writeAccess = FWriteAccess;
    }
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("TLogThread.Execute.LogFileOpen: Could not force directories; ") + folder);
    if (!writeAccess && !QFileInfo(folder).isWritable())
        throw Exception(QStringLiteral("TLogThread.Create: Unable to write to ") + folder);
    const QString path = folder + name;
    bool overwritten = false;
    if (!AAppend && QFileInfo::exists(path)) {
        if (!QFile::remove(path))
            throw Exception(QStringLiteral("TLogThread.Execute.LogFileOpen: Cannot delete log-file; ") + folder + name);
        overwritten = true;
    }
    {
        std::lock_guard lock(FCriticalSection);
        FWriteAccess = true;
    }
    AFile.setFileName(path);
    if (!AFile.open(QIODevice::ReadWrite))
        throw Exception(AFile.errorString() + QStringLiteral(": ") + path);
    if (overwritten) {
        const QByteArray line = QByteArrayLiteral("(Existing file was overwritten...)\r\n");
        if (AFile.write(line) != line.size())
            throw Exception(AFile.errorString() + QStringLiteral(": ") + path);
    } else if (!AFile.seek(AFile.size())) {
        throw Exception(AFile.errorString() + QStringLiteral(": ") + path);
    }
}

bool TLogThread::WriteLines(const QString& AText, bool& AFirstOpen, QString& AError)
{
    QFile file;
    LogFileOpen(AFirstOpen, file);
    AFirstOpen = true;
    const qint64 start = file.pos();
    const QByteArray bytes = AText.toUtf8();
    if (file.write(bytes) == bytes.size() && file.flush())
        return true;
    // Take back a partial entry, so the retry does not leave a broken line.
    AError = file.errorString();
    file.resize(start);
    return false;
}

void TLogThread::NotifyGUI(TLogEntryType AEntryType, const QString& AString, bool AForce)
{
    TGUIBinder binder;
    {
        std::lock_guard lock(FCriticalSection);
        if (!FGUIBinder || (!AForce && !FGUIEntries.IsEmpty() && !FGUIEntries.Contains(AEntryType)))
            return;
        binder = FGUIBinder;
    }
    auto call = [binder, AEntryType, AString] {
        try {
            binder(AEntryType, AString);
        } catch (...) {
        }
    };
    if (FGUIContext)
        QMetaObject::invokeMethod(FGUIContext, call, Qt::QueuedConnection);
    else
        call();
}

void TLogThread::DeleteOldFiles(const TDeleteLog& ARequest)
{
    if (ARequest.DaysOld <= 0)
        return;
    QString folder;
    QString extension;
    {
        std::lock_guard lock(FCriticalSection);
        folder = FFilePath;
        // Never an empty extension: the mask "*" would take every file of the folder.
        extension = FGeneratedFileName.isEmpty() ? LogExtension(FFileName) : QFileInfo(FGeneratedFileName).suffix();
    }
    if (extension.isEmpty())
        return;
    const TDateTime limit = Now() - double(ARequest.DaysOld);
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.") + extension}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (!(DateTimeFromQDateTime(file.lastModified()) < limit))
            continue;
        const QString path = folder + file.fileName();
        QString text = TParser::ParsePost(
            ARequest.EntryType,
            TParser::ParsePre(LogLineTemplate(FileFormat()) + QStringLiteral("Old file \"") + path + QStringLiteral("\" ")),
            ARequest.MethodName, ARequest.UserNumber, Guid());
        if (DesktopTrashUsable() && QFile::moveToTrash(path))
            text += QStringLiteral("deleted to recycle bin.");
        else if (QFile::remove(path))
            text += QStringLiteral("deleted.");
        else
            text += QStringLiteral("could not be deleted to recycle bin!?");
        NotifyGUI(ARequest.EntryType, text, true);
    }
}
