#include "tools/demo/DemoFirstStart.h"

#include "Platform/os/Paths.h"
#include "Platform/database/DbEngine.h"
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
    WriteMailSettings(folder.filePath(DatabaseFileName()), MailPort);
    WriteMeetingNameListSetting(folder.filePath(DatabaseFileName()));
    // The database name is relative to the connection file; an empty password is the
    // embedded engine's, which has no logins.
    QSaveFile file(folder.filePath(ConnectionFileName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw std::runtime_error("Cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
    const QByteArray text = "[Database]\nServerName=embedded\nDatabaseName=" + DatabaseFileName().toUtf8() + "\nPassWord=\n";
    if (file.write(text) != text.size() || !file.commit())
        throw std::runtime_error("Cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString());
}

namespace {

// Database-wide values of settings by their search keys: the row's value replaced, or a row
// added.
void WriteSettings(const QString& ADatabaseFile, const QList<std::pair<const char*, QString>>& ASettings)
{
    TDbEngine engine(ADatabaseFile);
    const std::unique_ptr<TDbSession> session = engine.CreateSession();
    for (const auto& [key, value] : ASettings) {
        const TDbParams params{{QStringLiteral("K"), QString::fromLatin1(key)}, {QStringLiteral("V"), value}};
        if (session->Execute(QStringLiteral("UPDATE HotelSetup SET KeyValue = :V WHERE SearchKey = :K"), params) == 0)
            session->Execute(QStringLiteral("INSERT INTO HotelSetup (HotelSetUpNumber, SearchKey, KeyValue, LabelName, UserGroup) "
                                            "SELECT ISNULL(MAX(HotelSetUpNumber), 0) + 1, :K, :V, NULL, 2 FROM HotelSetup"),
                             params);
    }
}

}   // namespace

void TDemoFirstStart::WriteMailSettings(const QString& ADatabaseFile, int APort)
{
    // hsMAPIType, hsHost, hsSMTPPort, hsReportFileExt (1: PDF) and the sender hsEmailFrom by
    // their search keys, as database-wide values.
    const std::pair<const char*, QString> settings[] = {{"MAPIType", QStringLiteral("2")},
                                                        {"EMail_From", QStringLiteral("reports@velkado-demo.example.com")},
                                                        {"EMail_Host", QStringLiteral("localhost")},
                                                        {"EMail_Port", QString::number(APort)},
                                                        {"ReportFileExt", QStringLiteral("1")}};
    WriteSettings(ADatabaseFile, {std::begin(settings), std::end(settings)});
}

void TDemoFirstStart::WriteMeetingNameListSetting(const QString& ADatabaseFile)
{
    WriteSettings(ADatabaseFile, {{"NameListMeetingEnabled", QStringLiteral("1")}});
}
