#pragma once
// Database users: the known sets of connection parameters ("HostName", "Database",
// "User_Name", "Password") with one current set. The first set always comes from the
// connection file UserID.sys, found beside the program, one or two folders up, or in the
// folder named by VELKADO_HOME.
#include "Platform/rtl/Object.h"

#include <QString>
#include <memory>
#include <vector>

class TStrings;
class TStringList;
class TCustomIniFile;
class TMemIniFile;
class TDbUserCollection;

// Which keys of the connection file name the server and the database.
enum class TPoolType { ptNormal, ptInterface, ptVelkadoOnline, ptCustom, ptNoHistory };

// The two passwords the program may use without the connection file naming one. They are
// installation settings, never part of the program: each is read from its environment
// variable, else from the [Credentials] section of the settings file VelkadoDb.ini in the
// program's data folder; empty when neither gives one.
class TDbCredentials {
public:
    // Used when the connection file has no "PassWord" (VELKADO_DB_PASSWORD, key "DefaultPassword").
    static QString DefaultPassword();
    // Used with a named login (VELKADO_DB_NAMED_PASSWORD, key "NamedLoginPassword").
    static QString NamedLoginPassword();
    static QString SettingsFileName();
    // An installation setting: the environment variable AEnvName when set, else the key of
    // that section of the settings file; empty when neither gives one.
    static QString Setting(const char* AEnvName, const QString& ASection, const QString& AKey);
    // A setting that whoever starts the program must not define: the key of that section of
    // the settings file only; empty when the file does not give one.
    static QString FileSetting(const QString& ASection, const QString& AKey);
    // The extra CA file that TLS connections trust besides the system's store
    // (VELKADO_CA_FILE, or CAFile in [Network]); empty for none.
    static QString ExtraCaFile();
};

class TDbUser : public TObject {
public:
    ~TDbUser() override;
    TDbUser(const TDbUser&) = delete;
    TDbUser& operator=(const TDbUser&) = delete;

    // A new empty set, appended to the list and made its current entry.
    static TDbUser* Create(TDbUserCollection& Collection);

    TStringList& Params() { return *FParams; }
    const TStringList& Params() const { return *FParams; }
    // The ini file the set was read from; null for sets that do not come from the file.
    TCustomIniFile* Sections() const { return FSections; }
    // "Database" and "HostName" with every bracket removed.
    QString DatabaseName() const;
    QString ServerName() const;
    TDbUserCollection& Collection() const { return FCollection; }
    int Index() const;

protected:
    explicit TDbUser(TDbUserCollection& Collection);
    TCustomIniFile* FSections = nullptr;

private:
    TDbUserCollection& FCollection;
    std::unique_ptr<TStringList> FParams;
};

// A set read from the connection file; it owns the ini file.
class TDbUserSys : public TDbUser {
public:
    ~TDbUserSys() override;

    // Finds and reads the connection file; ADbUserFilePath, when given, is used as it is.
    // Returns null, adding nothing, when no file is found while the list already has a
    // current entry; raises when none is found and the list has none.
    static TDbUserSys* Create(TDbUserCollection& Collection, const QString& AUserName,
                              const QString& ADbUserFilePath, TPoolType APoolType);

    TMemIniFile* IniUserID() const { return FIniUserID.get(); }

    // The folder the search starts from, "the program's folder". Empty (the default)
    // means the executable's folder; tests point it elsewhere.
    static QString SearchFolder();
    static void SetSearchFolder(const QString& AFolder);
    // The file search: the path of the first connection file that exists, or empty.
    static QString GetDbUserFilePath(const QString& ADbUserFilePath);
    // Settles the run's data folder on the folder of the connection file the search finds,
    // so that a run never takes its database from one folder and its sessions, slots and
    // crash files from another. The file's path; empty when there is none yet (the data
    // folder then keeps its own rule). Programs call it first thing, before any unit starts.
    static QString SettleDataFolder();

private:
    explicit TDbUserSys(TDbUserCollection& Collection);
    std::unique_ptr<TMemIniFile> FIniUserID;
};

class TDbUserCollection : public TObject {
public:
    TDbUserCollection();
    ~TDbUserCollection() override;

    int Count() const { return int(FItems.size()); }
    TDbUser* Items(int I) const { return FItems.at(std::size_t(I)).get(); }
    int Index() const { return FIndex; }
    void SetIndex(int Value) { FIndex = Value; }
    // Null when the list is empty or Index names no item.
    TDbUser* CurrentDbUser() const;

    // The last item whose parameters agree with every name of AParams that it holds, or -1.
    int IndexOfDbUser(const TStrings& AParams) const;
    // Makes the matching item current, or adds a copy of AParams as a new current item.
    int Sync(const TStrings& AParams);

private:
    friend class TDbUser;
    friend class TDbUserSys;
    int Append(std::unique_ptr<TDbUser> AItem);
    std::vector<std::unique_ptr<TDbUser>> FItems;
    int FIndex = -1;
};
