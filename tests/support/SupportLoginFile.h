#pragma once
// The support login as an installation configures it: the user code and the password's hash
// in section [Support] of VelkadoDb.ini in a data folder, for the life of the object; the
// section as it was comes back afterwards. An empty user code stands for an installation
// without a support login. The program never reads the support login from the environment,
// so this is the one way the tests set it up. Give the folder that the test's VELKADO_HOME
// names.
#include "Platform/rtl/IniFiles.h"
#include "Units/foundation/StringCL.h"

#include <QDir>
#include <QString>

class TScopedSupportLogin {
public:
    TScopedSupportLogin(const QString& ADataFolder, const QString& AUserCode, const QString& APassword)
        : FFileName(QDir(ADataFolder).filePath(QStringLiteral("VelkadoDb.ini")))
    {
        QDir().mkpath(ADataFolder);
        TMemIniFile ini(FFileName);
        FHad = ini.SectionExists(Section());
        FOldCode = ini.ReadString(Section(), CodeKey(), QString());
        FOldHash = ini.ReadString(Section(), HashKey(), QString());
        if (AUserCode.isEmpty())
            ini.EraseSection(Section());
        else
            Write(ini, AUserCode, TString::MakePasswordHash(APassword));
        ini.UpdateFile();
    }
    ~TScopedSupportLogin()
    {
        TMemIniFile ini(FFileName);
        ini.EraseSection(Section());
        if (FHad)
            Write(ini, FOldCode, FOldHash);
        ini.UpdateFile();
    }
    TScopedSupportLogin(const TScopedSupportLogin&) = delete;
    TScopedSupportLogin& operator=(const TScopedSupportLogin&) = delete;

private:
    static QString Section() { return QStringLiteral("Support"); }
    static QString CodeKey() { return QStringLiteral("UserCode"); }
    static QString HashKey() { return QStringLiteral("PasswordHash"); }
    static void Write(TMemIniFile& AIni, const QString& ACode, const QString& AHash)
    {
        AIni.WriteString(Section(), CodeKey(), ACode);
        AIni.WriteString(Section(), HashKey(), AHash);
    }

    QString FFileName;
    bool FHad = false;
    QString FOldCode;
    QString FOldHash;
};
