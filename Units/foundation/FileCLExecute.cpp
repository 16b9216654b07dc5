// TFileCL: starting other programs and waiting for them.
#include "Units/foundation/FileCL.h"

#include "Platform/os/Desktop.h"
#include "Platform/os/Process.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>

namespace {

int TimeoutMs(uint32_t Timeout)
{
    // The callers were written for a wait without limit; 0 keeps meaning that.
    return Timeout == 0 || Timeout == TFileCL::INFINITE ? -1 : int(qMin<uint32_t>(Timeout, INT32_MAX));
}

bool Finish(const os::TProcessResult& r, uint32_t& ReturnCode)
{
    switch (r.State) {
    case os::TProcessState::psFinished:
        ReturnCode = uint32_t(r.ExitCode);
        return true;
    case os::TProcessState::psCrashed:
        ReturnCode = uint32_t(-1);
        return true;
    case os::TProcessState::psTimedOut:
    case os::TProcessState::psFailedToStart:
        break;
    }
    ReturnCode = uint32_t(r.ErrorCode);
    return false;
}

}   // namespace

bool TFileCL::PrintDocument(const QString& ADocFileName, const QString& APrinterName)
{
    os::PrintDocument(ADocFileName, APrinterName);
    return true;
}

void TFileCL::DocumentCommand(const QString& AFileName, const QString& AParameters, QString& AProgram,
                              QStringList& AArguments)
{
    AArguments.clear();
    if (AParameters.isEmpty()) {
        // The desktop's opener finds the document's program and takes the name alone.
        AProgram = QStringLiteral("xdg-open");
        AArguments << AFileName;
        return;
    }
    // A named program gets the switches its documents need; each argument travels whole,
    // so names with blanks need no quotes.
    AProgram = AFileName;
    const QString ext = QFileInfo(AParameters).suffix().toUpper();
    if (ext == QLatin1String("EML"))
        AArguments << QStringLiteral("/eml:") + AParameters;
    else if (ext == QLatin1String("MSG"))
        AArguments << QStringLiteral("/f") << AParameters;
    else
        AArguments << AParameters;
}

bool TFileCL::ExecuteAndWait(const QString& AFileName, const QString& AParameters, int nCmdShow, bool Wait)
{
    QString program;
    QStringList arguments;
    DocumentCommand(AFileName, AParameters, program, arguments);
    bool ok;
    if (Wait) {
        os::TProcessOptions options;
        options.KeepEventsResponsive = true;
        const os::TProcessResult r = os::RunProcess(program, arguments, options);
        ok = r.State == os::TProcessState::psFinished && r.ExitCode == 0;
    } else {
        ok = os::StartDetached(program, arguments);
    }
    // Mail and word-processor documents stay open in programs that report back late.
    const QString document = AParameters.isEmpty() ? AFileName : AParameters;
    const QString ext = QFileInfo(document).suffix().toUpper();
    static const QStringList alwaysTrue = {QStringLiteral("EML"), QStringLiteral("MSG"), QStringLiteral("DOCX"),
                                           QStringLiteral("RTF")};
    return alwaysTrue.contains(ext) || ok;
}

bool TFileCL::ExecuteWithDOSOutput(const QString& CommandLine, QString& Output)
{
    Output.clear();
    os::TProcessOptions options;
    options.CaptureOutput = true;
    options.ForwardInput = true;
    const os::TProcessResult r = os::RunShellCommand(CommandLine, options);
    // The shell reports a command it cannot find or run with 127 or 126.
    const bool notRun = !r.Started()
                        || (r.State == os::TProcessState::psFinished && (r.ExitCode == 127 || r.ExitCode == 126));
    if (notRun) {
        Output = QStringLiteral("TFileCL.ExecuteWithDOSOutput: Could not execute command line (") + CommandLine
                 + QStringLiteral(")!");
        return false;
    }
    Output = r.Output;
    return true;
}

bool TFileCL::WinExecAndWait32(const QString& FileName, int Visibility, uint32_t& ReturnCode, uint32_t Timeout)
{
    QStringList arguments = QProcess::splitCommand(FileName);
    if (arguments.isEmpty()) {
        ReturnCode = ENOENT;
        return false;
    }
    const QString program = arguments.takeFirst();
    os::TProcessOptions options;
    options.TimeoutMs = TimeoutMs(Timeout);
    options.KeepEventsResponsive = true;
    return Finish(os::RunProcess(program, arguments, options), ReturnCode);
}

bool TFileCL::ExecuteDosCommandAndWait(const QString& cmdline, bool hidden, uint32_t& ExitCode, uint32_t Timeout)
{
    os::TProcessOptions options;
    options.TimeoutMs = TimeoutMs(Timeout);
    options.KeepEventsResponsive = true;
    return Finish(os::RunShellCommand(cmdline, options), ExitCode);
}
