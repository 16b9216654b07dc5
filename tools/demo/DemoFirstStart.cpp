#include "tools/demo/DemoFirstStart.h"

#include "Platform/os/Paths.h"
#include "Units/data/DbUser.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

bool TDemoFirstStart::ConnectionFileExists()
{
    return !TDbUserSys::GetDbUserFilePath(QString()).isEmpty()
           || QFileInfo::exists(QDir(os::ProgramDataFolder()).filePath(ConnectionFileName()));
}

QString TDemoFirstStart::DefaultReportFolder()
{
    const QString documents = os::SpecialFolder(os::csidl::Personal);
    if (documents.isEmpty())
        return QString();
    const QString folder = QDir(documents).filePath(QStringLiteral("Velkado reports"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot make the report folder " + folder.toStdString());
    return folder;
}

void TDemoFirstStart::CreateDefaultDatabase(const TDemoOptions& options)
{
    const QDir folder(os::ProgramDataFolder());
    TDemoDatabase::Create(folder.filePath(DatabaseFileName()), options);
    // The database name is relative to the connection file; an empty password is the
    // embedded engine's, which has no logins.
    QSaveFile file(folder.filePath(ConnectionFileName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("Cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
    const QByteArray text = "[Database]\nServerName=embedded\nDatabaseName=" + DatabaseFileName().toUtf8() + "\nPassWord=\n";
    if (file.write(text) != text.size() || !file.commit())
        throw std::runtime_error("Cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}
