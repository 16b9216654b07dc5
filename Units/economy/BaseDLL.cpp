#include "Units/economy/BaseDLL.h"

#include "Platform/os/Files.h"
#include "Platform/os/Paths.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/DbUser.h"
#include "Units/foundation/ProcessLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The installation setting of the libraries' folder: key Folder of section [PaymentLibraries]
// in VelkadoDb.ini, the file the installation protects (never the environment).
const QString FolderSection = QStringLiteral("PaymentLibraries");
const QString FolderKey = QStringLiteral("Folder");

}   // namespace

TBaseDLL::~TBaseDLL()
{
    FreeLibrary();
}

void TBaseDLL::Create(bool ALoad)
{
    if (ALoad)
        LoadLibrary();
}

QString TBaseDLL::LibraryFolder()
{
    const QString named = TDbCredentials::FileSetting(FolderSection, FolderKey).trimmed();
    return named.isEmpty() ? os::ExecutableFolder() : QDir::cleanPath(QDir(os::ExecutableFolder()).absoluteFilePath(named));
}

QString TBaseDLL::GetFileName() const
{
    return QDir(LibraryFolder()).filePath(TableFileName());
}

QString TBaseDLL::Untrusted(const QString& AFileName)
{
    // The folder where the name is found, then the file itself and its own folder when a
    // link leads elsewhere: whoever may change any of them chooses the code.
    const QFileInfo file(AFileName);
    QStringList paths{file.absolutePath(), file.absoluteFilePath()};
    const QString target = file.canonicalFilePath();
    if (!target.isEmpty() && target != file.absoluteFilePath())
        paths << QFileInfo(target).absolutePath();
    for (const QString& path : std::as_const(paths)) {
        const QString reason = os::ChangeableByOthers(path);
        if (!reason.isEmpty())
            return reason;
    }
    return QString();
}

bool TBaseDLL::IsEnabled() const
{
    const QString fileName = GetFileName();
    const bool result = QFileInfo(fileName).isFile();
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letDebug, QStringLiteral("TBaseDLL.IsEnabled"), QStringLiteral("Post"),
                 QStringLiteral("FileName;Result"), {fileName, result}, TParamPrintStyle::ppsBasic);
    return result;
}

bool TBaseDLL::FreeLibrary()
{
    return FLibrary.Unload();
}

bool TBaseDLL::LoadLibrary()
{
    if (IsEnabled() && !IsLoaded()) {
        const QString fileName = GetFileName();
        const QString path = QFileInfo(fileName).absoluteFilePath();
        // A path, so that the loader does not search its own folders for the bare name.
        QString reason = Untrusted(path);
        if (!reason.isEmpty())
            reason = QStringLiteral("refused, %1").arg(reason);
        else if (!FLibrary.Load(path))
            reason = FLibrary.ErrorText();
        if (!reason.isEmpty()) {
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".LoadLibrary"),
                         QStringLiteral("FileName;UNCFile;Exception"), {fileName, path, reason}, TParamPrintStyle::ppsBasic);
            throw Exception(QStringLiteral("%s cannot be loaded: %s"), {fileName, reason});
        }
    }
    return IsLoaded();
}

void* TBaseDLL::GetProcAddress(const QString& AProcName)
{
    if (!IsLoaded())
        LoadLibrary();
    if (!IsLoaded())
        throw Exception(QStringLiteral("%s isn't loaded."), {GetFileName()});
    void* address = FLibrary.Symbol(AProcName.toLatin1().constData());
    if (!address) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, ClassName() + QStringLiteral(".GetProcAddress ProcName does not exist"),
                     QStringLiteral("DllName;ProcName"), {GetFileName(), AProcName}, TParamPrintStyle::ppsBasic);
        throw Exception(QStringLiteral("DllEntry %s for %s doesn't exists."), {AProcName, GetFileName()});
    }
    return address;
}
