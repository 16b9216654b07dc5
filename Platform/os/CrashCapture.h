#pragma once
// Crash capture: the call stack of running code, named through the debugging information,
// and what is left behind when the program dies of a fatal signal.
//
// A signal handler may only do work that is safe inside one (no allocation, no locks, no
// formatting libraries). So everything a crash file needs is made in advance: the folder
// and the final name's parts, a file opened in advance, and a header text that the
// program refreshes while it runs (SetHeader). On SIGSEGV, SIGBUS, SIGILL, SIGFPE or
// SIGABRT the handler, on an alternate stack, writes the header, the signal, the faulting
// address, the time and the raw call stack (backtrace_symbols_fd) into that file, renames
// it to its final name (a crash file is always whole) and ends the process by the
// signal's default action. The next start reads the waiting files (WaitingFiles,
// ReadCrashFile) and names their stacks (SymbolisedCallStack).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace os {

// The call stack of the calling thread, innermost first, without the ASkip innermost
// frames of the caller's own: one line per frame,
// "#n 0x<address> <function> (<file>:<line>) [<module>]", the function, file and line
// where the debugging information names them.
QStringList CurrentCallStack(int ASkip = 0);

// The lines of a stack as backtrace_symbols wrote them ("module(function+0x1f) [0x...]",
// "module(+0x1f2) [0x...]") named through the modules' debugging information, in the form
// of CurrentCallStack; a line that cannot be read stays as it is.
QStringList SymbolisedCallStack(const QStringList& ALines);

namespace crash {

// Installs the handlers of the fatal signals and opens the file a crash will be written
// to, in AFolder (made when missing). False, with the reason in AError, when the folder
// or the file cannot be made; the handlers are then not installed. Installing again moves
// the capture to the new folder.
bool Install(const QString& AFolder, QString* AError = nullptr);
// Restores the previous handlers and removes the file opened in advance.
void Uninstall();
bool Installed();
QString Folder();

// The text written at the head of every crash file from now on.
void SetHeader(const QByteArray& AHeader);
QByteArray Header();

// Gives SIGABRT back to its default action, for a death that was reported otherwise:
// abort() then ends the process without a crash file.
void ReleaseAbort();

// A crash file as read back.
struct TCrashFile {
    QString FileName;
    int Signal = 0;
    uint64_t Address = 0;   // the faulting address, 0 when the signal has none
    int64_t Time = 0;       // seconds since the epoch
    int64_t ProcessId = 0;
    int64_t StartTime = 0;  // when the process started, seconds since the epoch; 0 unknown
    QByteArray Header;
    QStringList Stack;      // as backtrace_symbols wrote it, innermost first
};

// The finished crash files in AFolder, oldest first. What a process that is gone left
// unfinished (its file opened in advance) is deleted; the file of a living process stays.
QStringList WaitingFiles(const QString& AFolder);
// False, with the reason in AError, when the file cannot be read or is not a crash file.
bool ReadCrashFile(const QString& AFileName, TCrashFile& AFile, QString* AError = nullptr);

// "SIGSEGV" and the system's description of the signal ("Segmentation fault").
QString SignalName(int ASignal);
QString SignalDescription(int ASignal);

}   // namespace crash
}   // namespace os
