#pragma once
// Running other programs: an argument list goes straight to the program; a command line
// goes through /bin/sh only where running a shell command is the caller's stated job.
#include <QString>
#include <QStringList>

namespace os {

enum class TProcessState { psFinished, psFailedToStart, psTimedOut, psCrashed };

struct TProcessOptions {
    QString WorkingDirectory;        // empty: the current folder
    int TimeoutMs = -1;              // negative: wait without limit
    bool CaptureOutput = false;      // standard output and error, merged, into Output
    bool ForwardInput = false;       // the child reads the caller's standard input
    bool KeepEventsResponsive = false;   // process application events while waiting
};

struct TProcessResult {
    TProcessState State = TProcessState::psFailedToStart;
    int ExitCode = -1;   // valid for psFinished
    int ErrorCode = 0;   // errno-style code for psFailedToStart and psTimedOut
    QString ErrorText;
    QString Output;      // decoded with the locale's 8-bit encoding
    bool Started() const { return State != TProcessState::psFailedToStart; }
};

// The program that runs command lines ("/bin/sh").
QString ShellProgram();

// Starts the program, waits for it and returns how it ended. A process that outlives the
// time-out is killed with everything it started.
TProcessResult RunProcess(const QString& AProgram, const QStringList& AArguments,
                          const TProcessOptions& AOptions);
// /bin/sh -c ACommandLine, for callers whose job is to run a shell command.
TProcessResult RunShellCommand(const QString& ACommandLine, const TProcessOptions& AOptions);

// Starts the program without waiting; False when it could not be started.
bool StartDetached(const QString& AProgram, const QStringList& AArguments,
                   const QString& AWorkingDirectory = QString());

// errno-style code for a program that could not be started: ENOENT when it cannot be
// found, EACCES when it is not executable, else EIO.
int StartFailureCode(const QString& AProgram);

}   // namespace os
