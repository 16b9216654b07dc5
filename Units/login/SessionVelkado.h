#pragma once
// The session file: every running process of the suite announces itself by one small ini
// file in the folder "Sessions" of the data folder, naming its module, login terminal,
// user, system user, process id, session identifier and start. While the process lives it
// holds the file locked (os::TLockedFile); a file whose lock can be taken was left behind by
// a process that has ended, and the scans below delete such files and read those of other
// live sessions.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/os/LockedFile.h"
#include "Platform/rtl/Component.h"
#include "Units/foundation/CurrentModuleCL.h"

#include <QString>
#include <memory>

// The fields of a client dataset's current record by name.
class TClientDatasetAccess : public TObject {
public:
    explicit TClientDatasetAccess(TClientDataSet* Owner) : FOwner(Owner) {}

protected:
    TClientDataSet* FOwner;
};

class TSessionAccess : public TClientDatasetAccess {
public:
    using TClientDatasetAccess::TClientDatasetAccess;

    TProgramPart ProgramPart() const;
    void SetProgramPart(TProgramPart Value);
    QString TerminalName() const;
    void SetTerminalName(const QString& Value);
    QString ApplicationName() const;
    void SetApplicationName(const QString& Value);
    QString UserID() const;
    void SetUserID(const QString& Value);
    QString WindowsUser() const;
    void SetWindowsUser(const QString& Value);
    QString GUID() const;
    void SetGUID(const QString& Value);
    int PID() const;
    void SetPID(int Value);
    TDateTime Started() const;
    void SetStarted(TDateTime Value);
    QString FileName() const;
    void SetFileName(const QString& Value);
    QString TerminalServerName() const;
    void SetTerminalServerName(const QString& Value);

private:
    QString Text(const char* AField) const;
    void SetText(const char* AField, const QString& Value);
};

// An in-memory list of session records, open from its creation.
class TSessionItem : public TClientDataSet {
    std::unique_ptr<TSessionAccess> FProperties;

public:
    TSessionItem();
    ~TSessionItem() override;

    TSessionAccess* const Properties;

    // The path of the current record's file: Sessions/<part>-<system user>+<pid>#<GUID>.session.
    QString SessionFileName() const;
};

class TSessionVelkado : public TComponent {
public:
    // Writes this process's session file and, with ALockSession, holds it locked. Raises
    // when no identifier can be made or the file cannot be written.
    TSessionVelkado(TComponent* AOwner, TProgramPart AProgramPart, const QString& LoginTerminal,
                    const QString& TerminalServerName, const QString& LoginUserName, bool ALockSession);
    // Always raises: a session needs its login details.
    explicit TSessionVelkado(TComponent* AOwner);
    // Deletes the session file.
    ~TSessionVelkado() override;

    // Takes the lock, writing the file again first when it has vanished; a failure leaves
    // the file unlocked and is not reported. Nothing while the lock is held.
    void Lock();
    void Release();
    bool Locked() const { return FFile.Locked(); }

    TSessionItem* Data() const { return FSessionItem.get(); }
    QString FileName() const { return FFileName; }

    // The folder of the session files, below the data folder.
    static QString SessionFolder();

    // The scans leave ASession's own file alone (told by the GUID after the first "#" of the
    // file name, in any letter case) and never delete a file whose process lives.
    //
    // Deletes the left-over files and reads live foreign sessions into SessionItem: with
    // AAllSessions every one, else the first. Without SessionItem every file is looked at and
    // the live foreign sessions are only counted. True when at least one live foreign session
    // was found. Without ASession the scan stops at the first live file.
    static bool SessionActive(TSessionVelkado* ASession, TSessionItem* SessionItem, bool AAllSessions);
    // Deletes every left-over file; true when no other live session remains.
    static bool DeleteOrphantSessionFiles(TSessionVelkado* ASession);
    // Whether another live session exists; deletes the left-over files on the way.
    static bool SessionsActive(TSessionVelkado* ASession);
    // Reads the foreign files of that process id, or of that system user (of every module
    // for ppAll); true when any file matched, even one that added no record.
    static bool SessionFromPID(TSessionVelkado* ASession, int APID, TSessionItem* SessionItem);
    static bool SessionFromWindowsUser(TSessionVelkado* ASession, const QString& AWindowsUser,
                                       TSessionItem* SessionItem, TProgramPart AProgramPart);

private:
    // Writes the current record as the file FFileName, locked when ALock.
    void WriteSessionFile(bool ALock);

    std::unique_ptr<TSessionItem> FSessionItem;
    QString FFileName;
    os::TLockedFile FFile;
};

// Appends the record of the session file AFoundFile (a name in SessionFolder()) to
// ASessionItem, unless it is ASession's own; nothing without a list. Missing keys and an
// unreadable date read as their defaults (ProgramPart 6, texts "N/A", PID 0, Started 0).
void ReadSessionFile(TSessionVelkado* ASession, const QString& AFoundFile, TSessionItem* ASessionItem);
// Reads every file that APattern (e.g. "*+5120#*") matches; true when any matched.
bool FindSessionFiles(TSessionVelkado* ASession, const QString& APattern, TSessionItem* ASessionItem);
