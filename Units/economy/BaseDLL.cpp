#include "Units/economy/BaseDLL.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ProcessLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ParentFolder = QStringLiteral("../");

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

QString TBaseDLL::GetFileName() const
{
    const QString name = TableFileName();
    if (QFileInfo(QDir::current(), name).isFile())
        return name;
    return ParentFolder + name;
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
        if (!FLibrary.Load(path)) {
            const QString reason = FLibrary.ErrorText();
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
