#pragma once
// One value of the installation's settings file (VelkadoDb.ini in the test's data folder,
// TDbCredentials::SettingsFileName) for the life of the object; the value as it was, or its
// absence, comes back afterwards.
#include "Platform/rtl/IniFiles.h"
#include "Units/data/DbUser.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <utility>

class TScopedInstallationSetting {
public:
    TScopedInstallationSetting(QString ASection, QString AKey, const QString& AValue)
        : FSection(std::move(ASection)), FKey(std::move(AKey))
    {
        const QString fileName = TDbCredentials::SettingsFileName();
        QDir().mkpath(QFileInfo(fileName).absolutePath());
        TMemIniFile ini(fileName);
        FHad = ini.ValueExists(FSection, FKey);
        FOld = ini.ReadString(FSection, FKey, QString());
        ini.WriteString(FSection, FKey, AValue);
        ini.UpdateFile();
    }
    ~TScopedInstallationSetting()
    {
        TMemIniFile ini(TDbCredentials::SettingsFileName());
        if (FHad)
            ini.WriteString(FSection, FKey, FOld);
        else
            ini.DeleteKey(FSection, FKey);
        ini.UpdateFile();
    }
    TScopedInstallationSetting(const TScopedInstallationSetting&) = delete;
    TScopedInstallationSetting& operator=(const TScopedInstallationSetting&) = delete;

private:
    QString FSection;
    QString FKey;
    bool FHad = false;
    QString FOld;
};
