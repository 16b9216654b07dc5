#include "Platform/os/Paths.h"

#include "Platform/rtl/GuardedValue.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace os {

QString ExecutablePath()
{
    // /proc/self/exe works before (and without) a QCoreApplication.
    const QString target = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return target;
}

QString ExecutableFolder()
{
    const QString exe = ExecutablePath();
    return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

static bool IsWritableFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QByteArray native = QFile::encodeName(folder);
    return QFileInfo(folder).isDir() && ::access(native.constData(), W_OK | X_OK) == 0;
}

namespace {

TGuardedValue<QString>& Settled()
{
    static TGuardedValue<QString> folder;
    return folder;
}

}   // namespace

void SetProgramDataFolder(const QString& AFolder)
{
    Settled().Set(AFolder.isEmpty() ? QString() : QDir::cleanPath(QDir(AFolder).absolutePath()));
}

QString ProgramDataFolder()
{
    const QString settled = Settled().Get();
    if (!settled.isEmpty())
        return settled;
    const QString home = qEnvironmentVariable("VELKADO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    const QString exeFolder = ExecutableFolder();
    if (IsWritableFolder(exeFolder))
        return exeFolder;
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    data = QDir::cleanPath(data + QStringLiteral("/velkado"));
    QDir().mkpath(data);
    return data;
}

QString TempFolder()
{
    QString t = QDir::tempPath();
    if (!t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

static QString Location(QStandardPaths::StandardLocation l)
{
    return QStandardPaths::writableLocation(l);
}

QString SpecialFolder(int ACsidl)
{
    // The flag bits of the number (create, don't verify) are not part of the folder.
    switch (ACsidl & 0xFF) {
    case csidl::Desktop:
    case csidl::DesktopDirectory:
        return Location(QStandardPaths::DesktopLocation);
    case csidl::Programs:
    case csidl::StartMenu:
        return Location(QStandardPaths::ApplicationsLocation);
    case csidl::Personal:
        return Location(QStandardPaths::DocumentsLocation);
    case csidl::Startup:
        return Location(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
    case csidl::MyMusic:
        return Location(QStandardPaths::MusicLocation);
    case csidl::MyVideo:
        return Location(QStandardPaths::MoviesLocation);
    case csidl::MyPictures:
        return Location(QStandardPaths::PicturesLocation);
    case csidl::Fonts:
        return Location(QStandardPaths::FontsLocation);
    case csidl::Templates:
        return QDir::homePath() + QStringLiteral("/Templates");
    case csidl::AppData:
        return Location(QStandardPaths::GenericConfigLocation);
    case csidl::LocalAppData:
        return Location(QStandardPaths::GenericDataLocation);
    case csidl::InternetCache:
        return Location(QStandardPaths::GenericCacheLocation);
    case csidl::CommonAppData: {
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        return all.size() > 1 ? all.last() : QStringLiteral("/usr/share");
    }
    case csidl::Profile:
        return QDir::homePath();
    case csidl::Drives:
        return QStringLiteral("/");
    case csidl::ProgramFiles:
        return QStringLiteral("/opt");
    default:
        return QString();
    }
}

}   // namespace os
