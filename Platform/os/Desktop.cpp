#include "Platform/os/Desktop.h"

#include "Platform/os/Process.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace os {

// How long the desktop's type database may take to answer.
constexpr int DesktopQueryMs = 5000;

static bool LooksLikeAddress(const QString& s)
{
    // "x:" alone is a drive letter, not a scheme.
    const int colon = s.indexOf(QLatin1Char(':'));
    if (colon < 2 || s.startsWith(QLatin1Char('/')))
        return false;
    const QUrl url(s);
    return url.isValid() && url.scheme().size() == colon && !url.isLocalFile();
}

TShellPlan PlanShellExecute(const QString& AVerb, const QString& AFile, const QString& AParameters,
                            const QString& ADirectory)
{
    TShellPlan plan;
    plan.WorkingDirectory = ADirectory;
    const QString verb = AVerb.trimmed().toLower();
    if (LooksLikeAddress(AFile)) {
        plan.ViaDesktop = true;
        plan.Url = QUrl(AFile);
        plan.Program = QStringLiteral("xdg-open");
        plan.Arguments = {AFile};
        return plan;
    }
    QString path = AFile;
    if (!path.isEmpty() && QFileInfo(path).isRelative()) {
        const QString inDir = QDir(ADirectory.isEmpty() ? QDir::currentPath() : ADirectory).filePath(path);
        if (QFileInfo::exists(inDir))
            path = inDir;
        else if (!path.contains(QLatin1Char('/')))
            path = QStandardPaths::findExecutable(path);
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        plan.Code = shell::FileNotFound;
        return plan;
    }
    path = info.absoluteFilePath();
    if (verb == QLatin1String("print")) {
        plan.Program = QStringLiteral("lp");
        plan.Arguments = {path};
        return plan;
    }
    const bool runVerb = verb.isEmpty() || verb == QLatin1String("open") || verb == QLatin1String("runas");
    if (runVerb && info.isFile() && info.isExecutable()) {
        plan.Program = path;
        plan.Arguments = QProcess::splitCommand(AParameters);
        return plan;
    }
    plan.ViaDesktop = true;
    plan.Url = QUrl::fromLocalFile(path);
    plan.Program = QStringLiteral("xdg-open");
    plan.Arguments = {path};
    return plan;
}

bool DesktopHasOpenerFor(const QString& AFile)
{
    const QString type = QMimeDatabase().mimeTypeForFile(AFile).name();
    TProcessOptions options;
    options.CaptureOutput = true;
    options.TimeoutMs = DesktopQueryMs;
    const TProcessResult r = RunProcess(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type}, options);
    if (r.State != TProcessState::psFinished || r.ExitCode != 0)
        return true;
    return !r.Output.trimmed().isEmpty();
}

int RunShellPlan(const TShellPlan& APlan, bool AWait, int* AExitCode)
{
    if (AExitCode)
        *AExitCode = -1;
    if (APlan.Code <= 32)
        return APlan.Code;
    if (!AWait) {
        // The desktop's opener starts in the background and fails there unseen: a document
        // that no program opens is reported here.
        if (APlan.ViaDesktop && APlan.Url.isLocalFile() && !DesktopHasOpenerFor(APlan.Url.toLocalFile()))
            return shell::NoAssociation;
        if (APlan.ViaDesktop)
            return QDesktopServices::openUrl(APlan.Url) ? shell::Success : shell::NoAssociation;
        if (StartDetached(APlan.Program, APlan.Arguments, APlan.WorkingDirectory))
            return shell::Success;
        return StartFailureCode(APlan.Program) == EACCES ? shell::AccessDenied : shell::FileNotFound;
    }
    TProcessOptions options;
    options.WorkingDirectory = APlan.WorkingDirectory;
    options.KeepEventsResponsive = true;
    const TProcessResult r = RunProcess(APlan.Program, APlan.Arguments, options);
    if (!r.Started())
        return APlan.ViaDesktop ? shell::NoAssociation
               : r.ErrorCode == EACCES ? shell::AccessDenied
                                       : shell::FileNotFound;
    if (AExitCode && r.State == TProcessState::psFinished)
        *AExitCode = r.ExitCode;
    return shell::Success;
}

QStringList PrinterNames()
{
    TProcessOptions options;
    options.CaptureOutput = true;
    options.TimeoutMs = 5000;
    const TProcessResult r = RunProcess(QStringLiteral("lpstat"), {QStringLiteral("-e")}, options);
    if (r.State != TProcessState::psFinished || r.ExitCode != 0)
        return {};
    QStringList names;
    for (const QString& line : r.Output.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            names.append(line.trimmed());
    return names;
}

QStringList PrintArguments(const QString& ADocument, const QString& APrinter, const QStringList& APrinters)
{
    QStringList args;
    for (const QString& name : APrinters)
        if (!APrinter.isEmpty() && name.compare(APrinter, Qt::CaseInsensitive) == 0) {
            args << QStringLiteral("-d") << name;
            break;
        }
    // An absolute name can never be taken for an option.
    args << QFileInfo(ADocument).absoluteFilePath();
    return args;
}

bool PrintDocument(const QString& ADocument, const QString& APrinter)
{
    return StartDetached(QStringLiteral("lp"), PrintArguments(ADocument, APrinter, PrinterNames()));
}

}   // namespace os
