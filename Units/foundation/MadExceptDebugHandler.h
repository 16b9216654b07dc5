#pragma once
// The crash-report hook: turns an exception (recorded by a caller that goes on, escaping an
// event handler, or ending the program) and a fatal signal into an error report: the
// product, hotel and login, the application, the exception, the user, the computer, the
// operating system and the call stack, as numbered label lines that the error-log viewer
// and the error window parse back (their labels are fixed, see TErrorReportLabel).
//
// The hook sits at the bottom of the program, so what only higher layers know comes from
// them at start-up: a facts reader (who is signed in, the hotel's system date, the
// database's versions) and a store that keeps the report as an error-log row outside the
// caller's transaction. Without a store a report goes to the program log; without a facts
// reader it has no login lines and takes the calendar date.
//
// Reports may be made on any thread; one report is made at a time. Screen shots are taken
// on the main thread only, of the program's own active window.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class Exception;
class QEvent;
class QObject;
class TStringList;
class TStrings;

namespace os::crash {
struct TCrashFile;
}

enum class TScreenShotType { sstActiveWindow, sstActiveClientArea, sstPrimaryMonitor, sstDesktop };

// The labels that readers of a report look for.
namespace TErrorReportLabel {
inline QString HotelName() { return QStringLiteral("0.0 Hotelname"); }
inline QString UserName() { return QStringLiteral("0.2 Name"); }
inline QString SystemDate() { return QStringLiteral("0.4 System date"); }
inline QString Silently() { return QStringLiteral("0.5 Silently"); }
inline QString Parameters() { return QStringLiteral("1.4 Parameters"); }
inline QString ModuleName() { return QStringLiteral("2.3 Module Name"); }
inline QString Message() { return QStringLiteral("2.6 Message"); }
inline QString UserSection() { return QStringLiteral("User:"); }
inline QString CallStack() { return QStringLiteral("Call Stack:"); }
}   // namespace TErrorReportLabel

// What a report says about the login, the hotel and the database.
struct TErrorReportFacts {
    bool LoggedIn = false;
    QString HotelName;
    QString UserIDCode;
    QString FullName;
    QString TerminalName;
    TDateTime SystemDate;   // the hotel's system date; 0 takes today's
    QString ServerVersion;
    QString DatabaseVersion;
};

// One report as the store keeps it.
struct TErrorReportRow {
    TDateTime Date;          // when it happened; 0: the hotel's system date and time when stored
    QString Note;            // the report text
    QByteArray LogFile;      // the exception message in the system's encoding
    QByteArray ScreenDump;   // JPEG; empty when the report has no screen shot
};

using TErrorReportFactsReader = std::function<TErrorReportFacts()>;
// Keeps a row; ADone is called once, on any thread, with whether it was stored.
using TErrorReportStore = std::function<void(const TErrorReportRow& ARow, std::function<void(bool AStored)> ADone)>;
// Waits until every row handed to the store is stored or has failed; false when
// ATimeoutMs (-1: no limit) ran out first.
using TErrorReportFlush = std::function<bool(int ATimeoutMs)>;

// Told of an exception that escaped an event handler or ended the program, before any
// report is made: the main window makes the report (HandleException) and shows it.
using TReportCallback = std::function<void(TObject* Sender, std::exception_ptr AException,
                                           const TStrings& AReportLines, const TStrings& ACallStackLines,
                                           const QImage& AScreenShot)>;

class TMadExceptDebugHandler : public TObject {
public:
    // Makes and stores a report of AException, with a screen shot unless the report is
    // made without one.
    static void HandleException(TObject* Sender, const std::exception& AException);
    // Records a caught exception as a report without showing anything; never raises.
    // AExtraLogging, when given, is put in front of the exception's message as
    // "[AExtraLogging] ", and the exception keeps the changed message. Without an
    // exception the report says that the caller forgot it.
    static void InvokeSilently(Exception* AException, const QString& AExtraLogging = {});
    // The same for an exception whose message cannot change: only the report carries the
    // extra text.
    static void InvokeSilently(const std::exception& AException, const QString& AExtraLogging = {});
    // The same without screen shot.
    static void InvokeSilentlyNS(Exception* AException, const QString& AExtraLogging = {});
    static void InvokeSilentlyNS(const std::exception& AException, const QString& AExtraLogging = {});

    // Fills the report lines for a message; the sender is not used.
    static void BuildMessage(TObject* ASender, const QString& AExceptionMessage);
    // Stores the current report with the message and the screen shot; the same text twice
    // in a row is stored once. Never raises.
    static void SaveToDb(const QString& ExecptionMessage);
    // The report lines, each ended by a line break.
    static QString GetErrorReportText();
    static QStringList ErrorReportLines();
    // The program's own active window, as the screen-shot source pictures it; nothing for
    // sstDesktop, nothing off the main thread and nothing without a source. Another
    // program's windows are never taken: the whole screen is not either.
    static void GetScreenShot(TScreenShotType shotType, QImage& img);
    // The picture of the program's active window (a null image without one). The windows
    // live above this unit: the GUI installs its source at start-up; nullptr removes it.
    using TScreenShotSource = std::function<QImage()>;
    static void SetScreenShotSource(TScreenShotSource ASource);

    static void SetReportCallback(TReportCallback ACallback);
    static void SetFactsReader(TErrorReportFactsReader AReader);
    static void SetStore(TErrorReportStore AStore, TErrorReportFlush AFlush);
    // Waits for the store (see TErrorReportFlush); true without a store.
    static bool FlushStore(int ATimeoutMs);

    // For the application class's notify: delivers the event and turns an exception that
    // escapes an event handler into a report (or hands it to the report callback); the
    // event then counts as not handled.
    static bool Notify(QObject* AReceiver, QEvent* AEvent, const std::function<bool(QObject*, QEvent*)>& ADeliver);
    // An exception that nobody handled: to the report callback when there is one, else
    // made into a report and stored.
    static void HandleUnhandledException(std::exception_ptr AException);

    // The crash folder: "crash" in the program's data folder.
    static QString CrashFolder();
    // Installs the fatal-signal handlers (a crash file in AFolder, the crash folder when
    // empty) and the handler of std::terminate, which stores a report before the program
    // ends. False when the crash file cannot be prepared.
    static bool InstallCrashHandlers(const QString& AFolder = {});
    static void UninstallCrashHandlers();
    // Makes the header of a crash file again from the current facts: after a login.
    static void PrepareCrashHeader();
    // Stores the crash files of earlier runs as pending rows and deletes each one stored;
    // the number stored.
    static int StoreWaitingCrashReports(const QString& AFolder = {});
    // The row a crash file stands for: the header's report with the crash's time, the
    // signal as message (where the report has none) and the call stack named.
    static TErrorReportRow CrashReportRow(const os::crash::TCrashFile& AFile);

    // "/Password:xxxx " for a program parameter that signing in reads as the password
    // ("/" or "-", the switch name in any case, any separator), else the parameter and a
    // blank.
    static QString ParameterText(const QString& AParameter);

    // Milliseconds the end of the program waits for its report to be stored.
    static constexpr int TerminateFlushMs = 10000;
};
