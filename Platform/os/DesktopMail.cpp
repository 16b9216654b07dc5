#include "Platform/os/DesktopMail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace os {

namespace {

const QString Launcher = QStringLiteral("xdg-email");
// xdg-email's exit code when it finds no tool for the desktop (no mail program set up).
constexpr int LauncherNoTool = 3;
constexpr int DefaultWait = 5000;
int Wait = DefaultWait;

QString Encoded(const QString& AText, const QByteArray& AKeep = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(AText, AKeep));
}

QString EncodedList(const QStringList& AAddresses)
{
    QStringList parts;
    for (const QString& address : AAddresses)
        parts << Encoded(address, "@");
    return parts.join(QLatin1Char(','));
}

bool HasDesktopSession()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}   // namespace

QString MailtoAddress(const TDesktopMail& AMail)
{
    QStringList fields;
    if (!AMail.Bcc.isEmpty())
        fields << QStringLiteral("bcc=") + EncodedList(AMail.Bcc);
    if (!AMail.Subject.isEmpty())
        fields << QStringLiteral("subject=") + Encoded(AMail.Subject);
    if (!AMail.Body.isEmpty())
        fields << QStringLiteral("body=") + Encoded(AMail.Body);
    QString address = QStringLiteral("mailto:") + EncodedList(AMail.To);
    if (!fields.isEmpty())
        address += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    return address;
}

QStringList DesktopMailArguments(const TDesktopMail& AMail)
{
    // The mailto: address is plain ASCII; --utf8 says what its percent escapes stand for.
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& file : AMail.Attachments)
        arguments << QStringLiteral("--attach") << file;
    arguments << MailtoAddress(AMail);
    return arguments;
}

TDesktopMailResult ComposeDesktopMail(const TDesktopMail& AMail, QString& ADetail)
{
    ADetail.clear();
    const QString program = QStandardPaths::findExecutable(Launcher);
    if (program.isEmpty()) {
        ADetail = QStringLiteral("%1 is not installed").arg(Launcher);
        return TDesktopMailResult::dmNoMailProgram;
    }
    if (!HasDesktopSession()) {
        ADetail = QStringLiteral("no desktop session");
        return TDesktopMailResult::dmNoMailProgram;
    }
    // Owned by the application, so that a launcher that outlives the wait is not killed
    // with this call; it goes once it ends.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(program);
    process->setArguments(DesktopMailArguments(AMail));
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(-1)) {
        ADetail = process->errorString();
        delete process;
        return TDesktopMailResult::dmFailed;
    }
    // The wait keeps the windows painted.
    QElapsedTimer clock;
    clock.start();
    constexpr int Slice = 50;
    while (!process->waitForFinished(Slice) && process->state() != QProcess::NotRunning) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (clock.elapsed() >= Wait) {
            if (!QCoreApplication::instance()) {
                process->waitForFinished(-1);
                break;
            }
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            return TDesktopMailResult::dmShown;
        }
    }
    const QString errors = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    const int code = process->exitCode();
    delete process;
    if (!crashed && code == 0)
        return TDesktopMailResult::dmShown;
    ADetail = crashed ? QStringLiteral("%1 crashed").arg(Launcher) : QStringLiteral("%1 ended with code %2").arg(Launcher).arg(code);
    if (!errors.isEmpty())
        ADetail += QStringLiteral(": ") + errors;
    return !crashed && code == LauncherNoTool ? TDesktopMailResult::dmNoMailProgram : TDesktopMailResult::dmFailed;
}

int DesktopMailWait()
{
    return Wait;
}

void SetDesktopMailWait(int AMilliseconds)
{
    Wait = AMilliseconds < 0 ? DefaultWait : AMilliseconds;
}

}   // namespace os
