#include "Platform/os/Registry.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/IniFiles.h"

#include <QDir>
#include <QLockFile>

namespace os {

namespace {

QString Section(const QString& AKey)
{
    QString key = AKey;
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

}   // namespace

TRegistry::TRegistry(const QString& AFileName) : FFileName(AFileName.isEmpty() ? DefaultFileName() : AFileName) {}

QString TRegistry::DefaultFileName()
{
    return QDir(ProgramDataFolder()).filePath(QStringLiteral("registry.ini"));
}

bool TRegistry::KeyExists(const QString& AKey) const
{
    return TMemIniFile(FFileName).SectionExists(Section(AKey));
}

bool TRegistry::ValueExists(const QString& AKey, const QString& AName) const
{
    return TMemIniFile(FFileName).ValueExists(Section(AKey), AName);
}

QString TRegistry::ReadString(const QString& AKey, const QString& AName, const QString& ADefault) const
{
    return TMemIniFile(FFileName).ReadString(Section(AKey), AName, ADefault);
}

int TRegistry::ReadInteger(const QString& AKey, const QString& AName, int ADefault) const
{
    bool ok = false;
    const int value = ReadString(AKey, AName).trimmed().toInt(&ok);
    return ok ? value : ADefault;
}

template <typename Change>
void TRegistry::Modify(Change AChange)
{
    QDir().mkpath(QFileInfo(FFileName).absolutePath());
    QLockFile lock(FFileName + QStringLiteral(".lock"));
    if (!lock.lock())
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FFileName));
    TMemIniFile ini(FFileName);
    AChange(ini);
    ini.UpdateFile();
}

void TRegistry::WriteString(const QString& AKey, const QString& AName, const QString& AValue)
{
    Modify([&](TMemIniFile& ini) { ini.WriteString(Section(AKey), AName, AValue); });
}

void TRegistry::WriteInteger(const QString& AKey, const QString& AName, int AValue)
{
    WriteString(AKey, AName, QString::number(AValue));
}

void TRegistry::DeleteValue(const QString& AKey, const QString& AName)
{
    Modify([&](TMemIniFile& ini) { ini.DeleteKey(Section(AKey), AName); });
}

void TRegistry::DeleteKey(const QString& AKey)
{
    Modify([&](TMemIniFile& ini) { ini.EraseSection(Section(AKey)); });
}

}   // namespace os
