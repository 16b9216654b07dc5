#pragma once
// Sets (or, with a null value, unsets) an environment variable for the life of the object
// and puts the old state back afterwards. The one helper of its kind for every test.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class TScopedEnv {
public:
    TScopedEnv(const char* AName, const QByteArray& AValue)
        : FName(AName), FHad(qEnvironmentVariableIsSet(AName)), FOld(qgetenv(AName))
    {
        if (AValue.isNull())
            qunsetenv(AName);
        else
            qputenv(AName, AValue);
    }
    // Texts in the local 8-bit encoding, as the program reads them back.
    TScopedEnv(const char* AName, const QString& AValue) : TScopedEnv(AName, Encoded(AValue)) {}
    TScopedEnv(const char* AName, const char* AValue) : TScopedEnv(AName, AValue ? QByteArray(AValue) : QByteArray()) {}
    ~TScopedEnv()
    {
        if (FHad)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    // A null text unsets; an empty one sets the variable empty.
    static QByteArray Encoded(const QString& AValue)
    {
        if (AValue.isNull())
            return QByteArray();
        const QByteArray bytes = AValue.toLocal8Bit();
        return bytes.isNull() ? QByteArray("") : bytes;
    }

    const char* FName;
    bool FHad;
    QByteArray FOld;
};
