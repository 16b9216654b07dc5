#include "Units/data/DbUser.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/GuardedValue.h"
#include "Platform/rtl/IniFiles.h"
#include "Platform/rtl/StringList.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemClassComponent.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SConnectionFileName = QStringLiteral("UserId.Sys");

// The connection file in AFolder; file names on this system are case-sensitive, while the
// file's name is not, so any spelling of it counts. Links are followed.
QString ConnectionFileIn(const QString& AFolder)
{
    if (AFolder.isEmpty())
        return QString();
    const QDir dir(AFolder);
    const QString exact = dir.filePath(SConnectionFileName);
    if (QFileInfo(exact).isFile())
        return QDir::cleanPath(exact);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(SConnectionFileName, Qt::CaseInsensitive) == 0 && QFileInfo(dir.filePath(entry)).isFile())
            return QDir::cleanPath(dir.filePath(entry));
    return QString();
}

TGuardedValue<QString>& SearchFolderValue()
{
    static TGuardedValue<QString> value;
    return value;
}

}   // namespace

// ---------------------------------------------------------------------------------------
QString TDbCredentials::DefaultPassword()
{
    return Setting("VELKADO_DB_PASSWORD", QStringLiteral("Credentials"), QStringLiteral("DefaultPassword"));
}

QString TDbCredentials::NamedLoginPassword()
{
    return Setting("VELKADO_DB_NAMED_PASSWORD", QStringLiteral("Credentials"), QStringLiteral("NamedLoginPassword"));
}

QString TDbCredentials::SettingsFileName()
{
    return QDir(os::ProgramDataFolder()).filePath(QStringLiteral("VelkadoDb.ini"));
}

QString TDbCredentials::Setting(const char* AEnvName, const QString& ASection, const QString& AKey)
{
    const QString fromEnv = qEnvironmentVariable(AEnvName);
    if (!fromEnv.isEmpty())
        return fromEnv;
    return FileSetting(ASection, AKey);
}

QString TDbCredentials::FileSetting(const QString& ASection, const QString& AKey)
{
    const QString fileName = SettingsFileName();
    if (!QFileInfo::exists(fileName))
        return QString();
    TMemIniFile ini(fileName);
    return ini.ReadString(ASection, AKey, QString());
}

QString TDbCredentials::ExtraCaFile()
{
    return Setting("VELKADO_CA_FILE", QStringLiteral("Network"), QStringLiteral("CAFile")).trimmed();
}

// ---------------------------------------------------------------------------------------
TDbUser::TDbUser(TDbUserCollection& Collection)
    : FCollection(Collection), FParams(std::make_unique<TStringList>())
{
}

TDbUser::~TDbUser() = default;

TDbUser* TDbUser::Create(TDbUserCollection& Collection)
{
    std::unique_ptr<TDbUser> item(new TDbUser(Collection));
    TDbUser* result = item.get();
    Collection.Append(std::move(item));
    return result;
}

QString TDbUser::DatabaseName() const
{
    return TString::StripBrackets(FParams->Values(QStringLiteral("Database")));
}

QString TDbUser::ServerName() const
{
    return TString::StripBrackets(FParams->Values(QStringLiteral("HostName")));
}

int TDbUser::Index() const
{
    for (int i = 0; i < FCollection.Count(); ++i)
        if (FCollection.Items(i) == this)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
TDbUserSys::TDbUserSys(TDbUserCollection& Collection) : TDbUser(Collection) {}

TDbUserSys::~TDbUserSys()
{
    FSections = nullptr;
}

QString TDbUserSys::SearchFolder()
{
    const QString folder = SearchFolderValue().Get();
    return folder.isEmpty() ? os::ExecutableFolder() : folder;
}

void TDbUserSys::SetSearchFolder(const QString& AFolder)
{
    SearchFolderValue().Set(AFolder);
}

QString TDbUserSys::GetDbUserFilePath(const QString& ADbUserFilePath)
{
    if (!ADbUserFilePath.isEmpty())
        return ADbUserFilePath;
    // The program's folder stands also for the folder of the module that holds the code:
    // the code is linked into the executable.
    const QString programFolder = SearchFolder();
    const QString candidates[] = {
        programFolder,
        QDir::cleanPath(programFolder + QStringLiteral("/..")),
        QDir::cleanPath(programFolder + QStringLiteral("/../..")),
        qEnvironmentVariable("VELKADO_HOME"),
    };
    for (const QString& folder : candidates) {
        const QString found = ConnectionFileIn(folder);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString TDbUserSys::SettleDataFolder()
{
    const QString path = GetDbUserFilePath(QString());
    os::SetProgramDataFolder(path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

TDbUserSys* TDbUserSys::Create(TDbUserCollection& Collection, const QString& AUserName,
                               const QString& ADbUserFilePath, TPoolType APoolType)
{
    const QString path = GetDbUserFilePath(ADbUserFilePath);
    if (path.isEmpty()) {
        if (Collection.CurrentDbUser() == nullptr)
            throw Exception(QStringLiteral("TDbUserSys") +
                            QStringLiteral(".Create.GetDbUserFilePath: UserID.sys file not found in folder, parent "
                                           "folder or 'VELKADO_HOME' Env var!"));
        return nullptr;
    }

    std::unique_ptr<TDbUserSys> owned(new TDbUserSys(Collection));
    TDbUserSys* item = owned.get();
    Collection.Append(std::move(owned));
    item->FIniUserID = std::make_unique<TMemIniFile>(path);
    item->FSections = item->FIniUserID.get();

    const TMemIniFile& ini = *item->FIniUserID;
    const QString db = QStringLiteral("Database");
    const QString online = QStringLiteral("Online");
    QString host;
    QString database;
    switch (APoolType) {
    case TPoolType::ptNormal:
        host = ini.ReadString(db, QStringLiteral("ServerName"), QString());
        database = ini.ReadString(db, QStringLiteral("DatabaseName"), QString());
        break;
    case TPoolType::ptInterface:
        host = ini.ReadString(db, QStringLiteral("ServerName"), QString());
        database = ini.ReadString(db, QStringLiteral("IntDatabaseName"), QString());
        break;
    case TPoolType::ptVelkadoOnline:
        host = ini.ReadString(online, QStringLiteral("ServerName"), QString());
        database = ini.ReadString(online, QStringLiteral("DatabaseName"), QString());
        break;
    case TPoolType::ptCustom:
    case TPoolType::ptNoHistory:
        break;
    }
    TStringList& params = item->Params();
    params.SetValues(QStringLiteral("HostName"), host);
    params.SetValues(QStringLiteral("Database"), database);
    // The embedded engine needs no server: an empty server name selects it. A database is
    // always required.
    if (database.isEmpty())
        throw EVelkadoException::CreateFmt(QStringLiteral("TDbUserSys"), QStringLiteral("Create"),
                                           QStringLiteral("Required %s information is missing!\r(%s=%s; %s=%s)"),
                                           {SConnectionFileName, QStringLiteral("HostName"), host,
                                            QStringLiteral("Database"), database});

    params.SetValues(QStringLiteral("User_Name"), ini.ReadString(db, QStringLiteral("UserName"), QStringLiteral("SYSDBA")));
    QString password = ini.ReadString(db, QStringLiteral("PassWord"), QString());
    if (!ini.ValueExists(db, QStringLiteral("PassWord")))
        password = TDbCredentials::DefaultPassword();
    params.SetValues(QStringLiteral("Password"), password);

    if (!AUserName.isEmpty()) {
        params.SetValues(QStringLiteral("User_Name"), AUserName);
        params.SetValues(QStringLiteral("Password"), TDbCredentials::NamedLoginPassword());
    }
    Collection.SetIndex(item->Index());
    return item;
}

// ---------------------------------------------------------------------------------------
TDbUserCollection::TDbUserCollection() = default;
TDbUserCollection::~TDbUserCollection() = default;

int TDbUserCollection::Append(std::unique_ptr<TDbUser> AItem)
{
    FItems.push_back(std::move(AItem));
    FIndex = int(FItems.size()) - 1;
    return FIndex;
}

TDbUser* TDbUserCollection::CurrentDbUser() const
{
    if (FIndex < 0 || FIndex >= Count())
        return nullptr;
    return Items(FIndex);
}

int TDbUserCollection::IndexOfDbUser(const TStrings& AParams) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TStringList& own = Items(i)->Params();
        bool match = true;
        for (int p = 0; p < AParams.Count() && match; ++p) {
            const QString name = AParams.Names(p);
            if (name.isEmpty() || own.IndexOfName(name) < 0)
                continue;
            match = own.Values(name) == AParams.ValueFromIndex(p);
        }
        if (match)
            return i;
    }
    return -1;
}

int TDbUserCollection::Sync(const TStrings& AParams)
{
    const int found = IndexOfDbUser(AParams);
    if (found >= 0) {
        FIndex = found;
        return found;
    }
    TDbUser* item = TDbUser::Create(*this);
    item->Params().Assign(AParams);
    return item->Index();
}
