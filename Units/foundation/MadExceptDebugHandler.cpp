#include "Units/foundation/MadExceptDebugHandler.h"

#include "Platform/os/CrashCapture.h"
#include "Platform/os/Paths.h"
#include "Platform/os/ProcessSnapshot.h"
#include "Platform/os/SystemInfo.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/Win32CL.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <future>
#include <mutex>

namespace {

const QString Hyphens76 = QString(76, QLatin1Char('-'));
const QString Hyphens47 = QString(47, QLatin1Char('-'));
const QString StartDateLine = QStringLiteral("  1.1 Start Date      : ");
const QString UpTimeLine = QStringLiteral("  1.6 Up Time         : ");
const QString DateLine = QStringLiteral("  2.1 Date          : ");
const QString MessageLine = QStringLiteral("  2.6 Message       : ");
const QString SilentlyTrue = QStringLiteral("  0.5 Silently           : TRUE");
const QString SilentlyFalse = QStringLiteral("  0.5 Silently           : False");
const QString ForgottenException =
    QStringLiteral("Programming error. Always remember to pass Exception object to InvokeSilently");
const QString CrashFolderName = QStringLiteral("crash");
const QString PasswordSwitch = QStringLiteral("password");
const QString MaskedPassword = QStringLiteral("/Password:xxxx ");
const char* const ScreenShotFormat = "JPG";

// The hook's state: one set per process, one report at a time.
struct THookState {
    std::recursive_mutex Lock;
    TStringList ErrorReportLines;
    TStringList CallStackLines;
    bool SilentMode = false;
    bool NoScreenShot = false;
    QImage ScreenShotImage;
    QString LastStoredReport;
    TReportCallback ReportCallback;
    TErrorReportFactsReader FactsReader;
    TErrorReportStore Store;
    TErrorReportFlush Flush;
    std::terminate_handler PreviousTerminate = nullptr;
};

THookState& Hook()
{
    static THookState state;
    return state;
}

// Installed at start-up, before any report is made.
TMadExceptDebugHandler::TScreenShotSource& ScreenShotSource()
{
    static TMadExceptDebugHandler::TScreenShotSource source;
    return source;
}

// A report whose making fails into InvokeSilently (a query of the facts, say) would start
// another: on one thread only the outer report is made.
thread_local int ReportDepth = 0;

struct TReportScope {
    TReportScope() { ++ReportDepth; }
    ~TReportScope() { --ReportDepth; }
    TReportScope(const TReportScope&) = delete;
    TReportScope& operator=(const TReportScope&) = delete;
};

QString MessageOf(std::exception_ptr AException)
{
    if (!AException)
        return QString();
    try {
        std::rethrow_exception(AException);
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    } catch (...) {
        return QStringLiteral("An exception that is no std::exception");
    }
}

TErrorReportFacts ReadFacts(const TErrorReportFactsReader& AReader)
{
    if (AReader) {
        try {
            return AReader();
        } catch (const std::exception& e) {
            ProcessLogError(QStringLiteral("TMadExceptDebugHandler: the report's facts could not be read: ") +
                                ExceptionMessage(e),
                            QString(), {}, TParamPrintStyle::ppsBasic);
        }
    }
    return TErrorReportFacts();
}

QString VersionText()
{
    const TVersionNumber v = TWin32CL::GetFileVersion(TFileCL::ModuleFileName());
    return QStringLiteral("%1.%2.%3.%4").arg(v.V1).arg(v.V2).arg(v.V3).arg(v.V4);
}

QStringList ProgramParameters()
{
    if (QCoreApplication::instance())
        return QCoreApplication::arguments().mid(1);
    QFile f(QStringLiteral("/proc/self/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList result;
    for (const QByteArray& arg : f.readAll().split('\0'))
        result << QString::fromLocal8Bit(arg);
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();   // the text ends with a terminator
    return result.mid(1);
}

TDateTime ProcessStart()
{
    return TWin32CL::GetApplicationStartTime(os::CurrentProcessId());
}

QString UpTimeText(TDateTime ANow, TDateTime AStart)
{
    // A time of day: whole days are not shown.
    const double up = ANow.Value() - AStart.Value();
    return FormatDateTime(FormatSettings().LongTimeFormat, TDateTime(up - std::floor(up)));
}

// The report's lines, as the error-log viewer and the error window read them back.
QStringList ReportLines(const TErrorReportFacts& AFacts, const QString& AMessage, bool ASilent,
                        const QString& ACallStack)
{
    const TDateTime now = Now();
    const QString version = VersionText();
    const QString moduleName = QFileInfo(TFileCL::ModuleFileName()).fileName();
    const QString buildTool = TSystemCL::GetBuildToolVersionString();
    const TDateTime start = ProcessStart();
    const QString computer = TWin32CL::GetCompName();

    QStringList l;
    l << QStringLiteral("Velkado information:") << Hyphens76;
    if (AFacts.LoggedIn)
        l << QStringLiteral("  0.0 Hotelname          : ") + AFacts.HotelName
          << QStringLiteral("  0.1 UserIDCode         : ") + AFacts.UserIDCode
          << QStringLiteral("  0.2 Name               : ") + AFacts.FullName
          << QStringLiteral("  0.3 Terminal name      : ") + AFacts.TerminalName;
    const TDateTime systemDate = AFacts.SystemDate.Value() != 0 ? DateOf(AFacts.SystemDate) : Date();
    l << QStringLiteral("  0.4 System date        : ") +
             FormatDateTime(FormatSettings().LongDateFormat, TDateTime(systemDate.Value() + TimeOf(now).Value()))
      << (ASilent ? SilentlyTrue : SilentlyFalse)
      << QStringLiteral("  0.6 Build by           : ") + os::ProgramBuildComments()
      << QStringLiteral("  0.7 Version            : ") + version + QStringLiteral(" - ") + buildTool
      << QStringLiteral("  0.8 Subversion revision: ") + os::ProgramRevision()
      << QStringLiteral("  0.9 MSSQL Server/Db ver: %1 / %2").arg(AFacts.ServerVersion, AFacts.DatabaseVersion);

    QString parameters;
    for (const QString& p : ProgramParameters())
        parameters += TMadExceptDebugHandler::ParameterText(p);
    l << QString() << QStringLiteral("MadExcept information:") << QString() << QStringLiteral("Application:")
      << Hyphens76 << StartDateLine + (start.Value() != 0 ? DateTimeToStr(start) : QString())
      << QStringLiteral("  1.2 Name/Description: ") + moduleName
      << QStringLiteral("  1.3 Version Number  : ") + version
      << QStringLiteral("  1.4 Parameters      : ") + parameters
      << QStringLiteral("  1.5 Compilation Date: ")
      << UpTimeLine + (start.Value() != 0 ? UpTimeText(now, start) : QString());

    l << QString() << QStringLiteral("Exception:") << Hyphens76 << DateLine + TString::Datetime2Str(now)
      << QStringLiteral("  2.2 Address       : ") << QStringLiteral("  2.3 Module Name   : ") + moduleName
      << QStringLiteral("  2.4 Module Version: ") + version + QStringLiteral(" - ") + buildTool
      << QStringLiteral("  2.5 Type          : Exception") << MessageLine + AMessage;

    l << QString() << TErrorReportLabel::UserSection() << Hyphens76
      << QStringLiteral("  3.1 ID        : ") + TWin32CL::GetUser() << QStringLiteral("  3.2 Name      : ") + computer
      << QStringLiteral("  3.3 Company   : ") << QStringLiteral("  3.4 Owner     : ");

    uint64_t totalMemory = 0;
    uint64_t freeMemory = 0;
    if (!os::PhysicalMemory(totalMemory, freeMemory))
        TWin32CL::RaiseLastOSError(QStringLiteral("TMadExceptDebugHandler"), QStringLiteral("BuildMessage"),
                                   QStringLiteral("The physical memory cannot be read"), QStringLiteral("sysinfo"),
                                   QString());
    l << QString() << QStringLiteral("Computer:") << Hyphens76 << QStringLiteral("  5.1 Name            : ") + computer
      << QStringLiteral("  5.2 Total Memory    : ") + QString::number(totalMemory)
      << QStringLiteral("  5.3 Free Memory     : ") + QString::number(freeMemory);
    uint64_t totalDisk = 0;
    uint64_t freeDisk = 0;
    // The disk that matters is the one the program keeps its files on.
    if (os::DiskSpace(os::ProgramDataFolder(), totalDisk, freeDisk))
        l << QStringLiteral("  5.4 Total Disk      : %1 (%2GB Total)").arg(totalDisk).arg(totalDisk >> 30)
          << QStringLiteral("  5.5 Free Disk       : ") + QString::number(freeDisk);
    l << QStringLiteral("  5.6 System Up Time  : ") + TWin32CL::GetSystemUptime()
      << QStringLiteral("  5.7 Processor       : ") + os::ProcessorName();

    // No service packs here: the name is followed by a blank and nothing.
    l << QString() << QStringLiteral("Operating System:") << Hyphens47
      << QStringLiteral("  6.1 Type            : ") + os::OperatingSystemName() + QLatin1Char(' ');

    l << QString() << TErrorReportLabel::CallStack() << Hyphens76 << ACallStack << QString();
    return l;
}

QString LinesText(const QStringList& ALines)
{
    QString text;
    for (const QString& line : ALines)
        text += line + QLatin1Char('\n');
    return text;
}

QByteArray JpegBytes(const QImage& AImage)
{
    QByteArray bytes;
    if (AImage.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!AImage.save(&buffer, ScreenShotFormat))
        bytes.clear();
    return bytes;
}

// A report begins: no lines yet, a screen shot unless the report is made without one, and
// the call stack of the code that met the exception, without the ASkip innermost frames
// of the hook's own.
void BeginReport(THookState& AHook, int ASkip)
{
    AHook.ErrorReportLines.Clear();
    AHook.ScreenShotImage = QImage();
    if (!AHook.NoScreenShot)
        TMadExceptDebugHandler::GetScreenShot(TScreenShotType::sstActiveWindow, AHook.ScreenShotImage);
    AHook.CallStackLines.Clear();
    AHook.CallStackLines.Add(os::CurrentCallStack(ASkip + 1).join(QLatin1Char('\n')));
    AHook.CallStackLines.Add(QString());
}

// Hands the row to the store. With AWaitMs the call waits that long for the outcome and
// tells whether it was stored; without, it tells whether the row was handed on.
bool StoreRow(const TErrorReportRow& ARow, int AWaitMs)
{
    THookState& hook = Hook();
    TErrorReportStore store;
    {
        std::lock_guard guard(hook.Lock);
        store = hook.Store;
    }
    if (!store)
        return false;
    auto outcome = std::make_shared<std::promise<bool>>();
    std::future<bool> stored = outcome->get_future();
    const QString text = ARow.Note;
    store(ARow, [outcome, text](bool AStored) {
        if (!AStored) {
            THookState& h = Hook();
            std::lock_guard guard(h.Lock);
            if (h.LastStoredReport == text)
                h.LastStoredReport.clear();
        }
        outcome->set_value(AStored);
    });
    if (AWaitMs == 0)
        return true;
    if (AWaitMs > 0 && stored.wait_for(std::chrono::milliseconds(AWaitMs)) != std::future_status::ready)
        return false;
    return stored.get();
}

// Stores the current report; AWaitMs as in StoreRow.
bool SaveReport(const QString& AMessage, int AWaitMs)
{
    THookState& hook = Hook();
    TErrorReportRow row;
    {
        std::lock_guard guard(hook.Lock);
        row.Note = TMadExceptDebugHandler::GetErrorReportText();
        row.LogFile = AMessage.toLocal8Bit();
        row.ScreenDump = JpegBytes(hook.ScreenShotImage);
        hook.ScreenShotImage = QImage();
        if (row.Note == hook.LastStoredReport)
            return true;
        if (!hook.Store) {
            // Before the store exists (or in a program without database) the program log
            // keeps the report.
            ProcessLogError(QStringLiteral("TMadExceptDebugHandler.SaveToDb ") + row.Note, QString(), {},
                            TParamPrintStyle::ppsBasic);
            return false;
        }
        hook.LastStoredReport = row.Note;
    }
    return StoreRow(row, AWaitMs);
}

void ReportSilently(const std::exception& AException)
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    hook.SilentMode = true;
    try {
        TMadExceptDebugHandler::HandleException(nullptr, AException);
    } catch (...) {
        // Recording an error must never become one.
    }
    hook.SilentMode = false;
}

// While a report is being made on this thread, a nested one only reaches the log.
bool NestedReport(const std::exception& AException, const QString& AExtraLogging)
{
    if (ReportDepth == 0)
        return false;
    QString text = ExceptionMessage(AException);
    if (!AExtraLogging.isEmpty())
        text = QLatin1Char('[') + AExtraLogging + QStringLiteral("] ") + text;
    ProcessLogError(QStringLiteral("TMadExceptDebugHandler.InvokeSilently (while reporting) ") + text, QString(), {},
                    TParamPrintStyle::ppsBasic);
    return true;
}

[[noreturn]] void OnTerminate()
{
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
        try {
            std::exception_ptr e = std::current_exception();
            const QString message = e ? MessageOf(e) : QStringLiteral("The program was ended (std::terminate)");
            THookState& hook = Hook();
            bool stored = false;
            {
                std::lock_guard guard(hook.Lock);
                TReportScope scope;
                BeginReport(hook, 0);
                TMadExceptDebugHandler::BuildMessage(nullptr, message);
                // Should the row not be stored in time, the crash file that abort leaves
                // carries this report to the next start.
                os::crash::SetHeader(TMadExceptDebugHandler::GetErrorReportText().toLocal8Bit());
            }
            stored = SaveReport(message, TMadExceptDebugHandler::TerminateFlushMs);
            if (stored)
                os::crash::ReleaseAbort();
        } catch (...) {
            // The crash file is the report.
        }
    }
    std::abort();
}

}   // namespace

void TMadExceptDebugHandler::HandleException(TObject* Sender, const std::exception& AException)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, QStringLiteral("TMadExcept.HandleException: alignment with filelog entries."));
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    TReportScope scope;
    BeginReport(hook, 1);
    const QString message = ExceptionMessage(AException);
    BuildMessage(Sender, message);
    SaveToDb(message);
}

void TMadExceptDebugHandler::InvokeSilently(Exception* AException, const QString& AExtraLogging)
{
    try {
        std::unique_ptr<Exception> forgotten;
        if (!AException) {
            forgotten = std::make_unique<Exception>(ForgottenException);
            AException = forgotten.get();
        }
        if (NestedReport(*AException, AExtraLogging))
            return;
        if (!AExtraLogging.isEmpty())
            AException->SetMessage(QLatin1Char('[') + AExtraLogging + QStringLiteral("] ") + AException->Message());
        ReportSilently(*AException);
    } catch (...) {
    }
}

void TMadExceptDebugHandler::InvokeSilently(const std::exception& AException, const QString& AExtraLogging)
{
    try {
        if (NestedReport(AException, AExtraLogging))
            return;
        if (AExtraLogging.isEmpty()) {
            ReportSilently(AException);
            return;
        }
        Exception decorated(QLatin1Char('[') + AExtraLogging + QStringLiteral("] ") + ExceptionMessage(AException));
        ReportSilently(decorated);
    } catch (...) {
    }
}

void TMadExceptDebugHandler::InvokeSilentlyNS(Exception* AException, const QString& AExtraLogging)
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    hook.NoScreenShot = true;
    InvokeSilently(AException, AExtraLogging);
    hook.NoScreenShot = false;
}

void TMadExceptDebugHandler::InvokeSilentlyNS(const std::exception& AException, const QString& AExtraLogging)
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    hook.NoScreenShot = true;
    InvokeSilently(AException, AExtraLogging);
    hook.NoScreenShot = false;
}

void TMadExceptDebugHandler::BuildMessage(TObject* /*ASender*/, const QString& AExceptionMessage)
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    TReportScope scope;
    const QStringList lines =
        ReportLines(ReadFacts(hook.FactsReader), AExceptionMessage, hook.SilentMode, hook.CallStackLines.Text());
    hook.ErrorReportLines.Clear();
    for (const QString& line : lines)
        hook.ErrorReportLines.Add(line);
}

void TMadExceptDebugHandler::SaveToDb(const QString& ExecptionMessage)
{
    try {
        SaveReport(ExecptionMessage, 0);
    } catch (...) {
        // Storing a report never raises; the row is simply missing.
    }
}

QString TMadExceptDebugHandler::GetErrorReportText()
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    return hook.ErrorReportLines.Text();
}

QStringList TMadExceptDebugHandler::ErrorReportLines()
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    QStringList lines;
    for (int i = 0; i < hook.ErrorReportLines.Count(); ++i)
        lines << hook.ErrorReportLines.Strings(i);
    return lines;
}

void TMadExceptDebugHandler::GetScreenShot(TScreenShotType shotType, QImage& img)
{
    if (shotType == TScreenShotType::sstDesktop)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !ScreenShotSource())
        return;
    const QImage shot = ScreenShotSource()();
    if (!shot.isNull())
        img = shot;
}

void TMadExceptDebugHandler::SetScreenShotSource(TScreenShotSource ASource)
{
    ScreenShotSource() = std::move(ASource);
}

void TMadExceptDebugHandler::SetReportCallback(TReportCallback ACallback)
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    hook.ReportCallback = std::move(ACallback);
}

void TMadExceptDebugHandler::SetFactsReader(TErrorReportFactsReader AReader)
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    hook.FactsReader = std::move(AReader);
}

void TMadExceptDebugHandler::SetStore(TErrorReportStore AStore, TErrorReportFlush AFlush)
{
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    hook.Store = std::move(AStore);
    hook.Flush = std::move(AFlush);
    hook.LastStoredReport.clear();
}

bool TMadExceptDebugHandler::FlushStore(int ATimeoutMs)
{
    TErrorReportFlush flush;
    {
        THookState& hook = Hook();
        std::lock_guard guard(hook.Lock);
        flush = hook.Flush;
    }
    return !flush || flush(ATimeoutMs);
}

bool TMadExceptDebugHandler::Notify(QObject* AReceiver, QEvent* AEvent,
                                    const std::function<bool(QObject*, QEvent*)>& ADeliver)
{
    try {
        return ADeliver(AReceiver, AEvent);
    } catch (...) {
        HandleUnhandledException(std::current_exception());
    }
    return false;
}

void TMadExceptDebugHandler::HandleUnhandledException(std::exception_ptr AException)
{
    try {
        const QString message = MessageOf(AException);
        THookState& hook = Hook();
        std::unique_lock guard(hook.Lock);
        TReportScope scope;
        BeginReport(hook, 1);
        if (TReportCallback callback = hook.ReportCallback) {
            // The callback shows a window: other threads must not wait for it meanwhile.
            TStringList reportLines;
            TStringList callStackLines;
            callStackLines.Assign(hook.CallStackLines);
            const QImage shot = hook.ScreenShotImage;
            guard.unlock();
            callback(nullptr, AException, reportLines, callStackLines, shot);
            return;
        }
        BuildMessage(nullptr, message);
        SaveToDb(message);
    } catch (...) {
    }
}

QString TMadExceptDebugHandler::CrashFolder()
{
    return QDir(os::ProgramDataFolder()).filePath(CrashFolderName);
}

bool TMadExceptDebugHandler::InstallCrashHandlers(const QString& AFolder)
{
    PrepareCrashHeader();
    QString error;
    if (!os::crash::Install(AFolder.isEmpty() ? CrashFolder() : AFolder, &error)) {
        ProcessLogError(QStringLiteral("TMadExceptDebugHandler.InstallCrashHandlers ") + error, QString(), {},
                        TParamPrintStyle::ppsBasic);
        return false;
    }
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    const std::terminate_handler previous = std::set_terminate(OnTerminate);
    if (previous != OnTerminate)
        hook.PreviousTerminate = previous;
    return true;
}

void TMadExceptDebugHandler::UninstallCrashHandlers()
{
    os::crash::Uninstall();
    THookState& hook = Hook();
    std::lock_guard guard(hook.Lock);
    if (std::get_terminate() == OnTerminate)
        std::set_terminate(hook.PreviousTerminate);
}

void TMadExceptDebugHandler::PrepareCrashHeader()
{
    try {
        THookState& hook = Hook();
        std::lock_guard guard(hook.Lock);
        TReportScope scope;
        os::crash::SetHeader(LinesText(ReportLines(ReadFacts(hook.FactsReader), QString(), false, QString())).toLocal8Bit());
    } catch (...) {
        // The crash file is made with the header it had.
    }
}

TErrorReportRow TMadExceptDebugHandler::CrashReportRow(const os::crash::TCrashFile& AFile)
{
    const TDateTime when =
        AFile.Time > 0 ? DateTimeFromQDateTime(QDateTime::fromSecsSinceEpoch(AFile.Time)) : Now();
    QString message = os::crash::SignalName(AFile.Signal) + QStringLiteral(" (") +
                      os::crash::SignalDescription(AFile.Signal) + QLatin1Char(')');
    if (AFile.Address != 0 || AFile.Signal == SIGSEGV || AFile.Signal == SIGBUS)
        message += QStringLiteral(" at address 0x") + QString::number(AFile.Address, 16);

    QStringList lines = QString::fromLocal8Bit(AFile.Header).split(QLatin1Char('\n'));
    if (AFile.Header.trimmed().isEmpty())
        lines = ReportLines(TErrorReportFacts(), QString(), false, QString());
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(DateLine))
            line = DateLine + TString::Datetime2Str(when);
        else if (line.startsWith(UpTimeLine) && AFile.StartTime > 0)
            line = UpTimeLine + UpTimeText(when, DateTimeFromQDateTime(QDateTime::fromSecsSinceEpoch(AFile.StartTime)));
        else if (line.startsWith(MessageLine)) {
            // A report made before the end (std::terminate) has its message already.
            if (line.mid(MessageLine.size()).trimmed().isEmpty())
                line = MessageLine + message;
            else
                message = line.mid(MessageLine.size());
        }
    }
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    if (!lines.contains(TErrorReportLabel::CallStack()))
        lines << QString() << TErrorReportLabel::CallStack() << Hyphens76;
    lines << os::SymbolisedCallStack(AFile.Stack) << QString();

    TErrorReportRow row;
    row.Date = when;
    row.Note = LinesText(lines);
    row.LogFile = message.toLocal8Bit();
    return row;
}

int TMadExceptDebugHandler::StoreWaitingCrashReports(const QString& AFolder)
{
    int stored = 0;
    for (const QString& fileName : os::crash::WaitingFiles(AFolder.isEmpty() ? CrashFolder() : AFolder)) {
        os::crash::TCrashFile crash;
        QString error;
        if (!os::crash::ReadCrashFile(fileName, crash, &error)) {
            // Kept aside for a person, out of the way of the next start.
            ProcessLogError(QStringLiteral("TMadExceptDebugHandler.StoreWaitingCrashReports ") + error, QString(), {},
                            TParamPrintStyle::ppsBasic);
            QFile::rename(fileName, fileName + QStringLiteral(".unreadable"));
            continue;
        }
        // A file stays until its row is stored: without the database it waits for the next start.
        if (!StoreRow(CrashReportRow(crash), TerminateFlushMs))
            break;
        QFile::remove(fileName);
        ++stored;
    }
    return stored;
}

QString TMadExceptDebugHandler::ParameterText(const QString& AParameter)
{
    // Signing in reads a password from "/" or "-", the switch name in any case and one
    // separator of any kind: every such parameter is hidden, whatever follows.
    if ((AParameter.startsWith(QLatin1Char('/')) || AParameter.startsWith(QLatin1Char('-'))) &&
        AParameter.mid(1, PasswordSwitch.size()).compare(PasswordSwitch, Qt::CaseInsensitive) == 0)
        return MaskedPassword;
    return AParameter + QLatin1Char(' ');
}
