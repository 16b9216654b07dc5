#pragma once
// The program's registry: what the desktop platform keeps per user under a key path
// ("Software\Velkado\hotel.db\FRONT-1") is kept here in registry.ini in the program's
// data folder, one section per key path and one line per value. Every call reads the file
// as it is now; every change rewrites it whole under a lock file, so that the modules of
// the suite that run at the same time lose none of each other's values.
#include <QString>

namespace os {

class TRegistry {
public:
    // Empty: registry.ini in ProgramDataFolder().
    explicit TRegistry(const QString& AFileName = QString());

    static QString DefaultFileName();
    const QString& FileName() const { return FFileName; }

    // Key paths are compared without regard to case; surrounding "\" are ignored.
    bool KeyExists(const QString& AKey) const;
    bool ValueExists(const QString& AKey, const QString& AName) const;
    QString ReadString(const QString& AKey, const QString& AName, const QString& ADefault = QString()) const;
    // ADefault when the value is missing or not a whole number.
    int ReadInteger(const QString& AKey, const QString& AName, int ADefault) const;

    // A change that cannot be written raises the run-time library's file error; the file
    // is then as it was.
    void WriteString(const QString& AKey, const QString& AName, const QString& AValue);
    void WriteInteger(const QString& AKey, const QString& AName, int AValue);
    void DeleteValue(const QString& AKey, const QString& AName);
    void DeleteKey(const QString& AKey);

private:
    template <typename Change>
    void Modify(Change AChange);

    QString FFileName;
};

}   // namespace os
