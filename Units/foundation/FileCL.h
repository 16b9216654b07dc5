#pragma once
// Files and folders: temporary names and folders, the program's folders, searching and
// scanning, copying, moving, renaming and deleting (to the trash), sizes and times,
// setting texts turned into existing folders; and starting other programs: documents
// with their programs, command lines with captured output, printing.
//
// Masks are wildcard masks ("*", "?"), matched without regard to letter case; "*.*"
// matches every name. Folder results end with "/".
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Units/foundation/BaseCL.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class TStrings;
class TStringList;

using TProcessFileProc = std::function<void(const QString& AFileName)>;
// 100-nanosecond intervals since 1 January 1601 (UTC).
using TFileTime = int64_t;

class TFileCL : public TBaseCL {
public:
    // A time-out that never expires.
    static constexpr uint32_t INFINITE = 0xFFFFFFFFu;

    static bool FileExists(const QString& AFileName);
    static TDateTime FileStamp(const QString& AFileName);
    static int FileSize(const QString& AFileName);
    static int64_t FileSizeEx(const QString& AFileName);
    // Last write as a packed date (high 16 bits) and time (low 16 bits); -1 when missing,
    // unreadable or outside the years 1980 to 2107.
    static int FileAge(const QString& AFileName);
    static bool FileInUse(const QString& AFileName);
    // Times in UTC; the creation time is the status-change time where the file system
    // keeps no birth time.
    static bool GetFileTimes(const QString& AFileName, TDateTime& ACreationTime, TDateTime& ALastAccessTime,
                             TDateTime& ALastModificationTime);
    static bool FileTimeToDateTime(TFileTime AFileTime, TDateTime& ADateTime);

    static bool FileCopy(const QString& SourceFileName, const QString& TargetFileName, bool Overwrite);
    static bool CopyFiles(const QString& ASource, const QString& ADestination, bool Overwrite);
    static bool MoveFiles(const QString& ASource, const QString& ADestination);
    // Copies the folder with its contents to ADestination (into it when it is an existing
    // folder, under a new name when that name is taken); raises EAbort on failure.
    static bool MoveFolder(const QString& ASource, const QString& ADestination);
    // Never replaces an existing Dest.
    static bool RenameFiles(const QString& From, const QString& Dest);
    static bool DeleteFolder(const QString& AFolderName, bool AAllowUndo);
    static bool DeleteFolderToRecycleBin(const QString& AFolderName);
    static bool DeleteFileToRecycleBin(const QString& AFileName);

    static bool FileSearch(const QString& Path, const QString& FileName, bool SubFolders, TStrings* AStrings,
                           bool BreakWhenOneFound);
    // Always False; the application's events are processed after each folder.
    static bool ScanFolder(const QString& root, const QString& filemask, TStringList* hitlist, bool ScanSubFolders);
    static void ProcessFilesRecursively(const QString& APath, const TProcessFileProc& AProcessFileProc);

    static QString BuildFullPath(const QString& ADefaultPath, const QString& ASetupPath, bool Once);
    static QString BuildFullPath(const QString& ADefaultPath, const QString& ASetupPath, const QString& APathExtension);
    static QString ExtractFilePathStripDots(const QString& AFilePath);

    static QString TempPath();
    static QString TempPathNoCashe();
    // "<temporary folder>/<AName>/", this user's alone: made with every missing parent,
    // owner-only, never a link or another owner's folder (the temporary folder may be
    // shared, and a file there under a known name could be someone else's). Raises
    // EInOutError when it cannot be made so.
    static QString PrivateTempFolder(const QString& AName);
    // The program's own private temporary folder, for files it writes under names that
    // others could guess (files it mails, text outputs).
    static QString PrivateTempPath();
    // The program data folder's "KWtemp/", created on first use.
    static QString TempPathExeFiles();
    static QString GetTmpFileName(const QString& AExt, const QString& APath);
    // The program's data folder, without a trailing separator.
    static QString AppPath();
    // AModuleHandle 0: the program; otherwise the module holding that address.
    static QString ModuleFileName(uintptr_t AModuleHandle = 0);
    static QString ModuleFilePath(uintptr_t AModuleHandle = 0);
    static QString SHSpecialFolder(int CSIDL);
    // The root of the local file system, "/".
    static QString GetFirstFixedDrive();
    static void SaveBytesToFile(const QByteArray& Data, const QString& FileName);

    // --- Running programs and commands ----------------------------------------------
    // Prints on the named printer, or the default printer when there is no such printer.
    static bool PrintDocument(const QString& ADocFileName, const QString& APrinterName);
    static bool ExecuteAndWait(const QString& AFileName, const QString& AParameters, int nCmdShow, bool Wait);
    // The program and arguments ExecuteAndWait runs.
    static void DocumentCommand(const QString& AFileName, const QString& AParameters, QString& AProgram,
                                QStringList& AArguments);
    // Runs the command line through /bin/sh; Output gets standard output and error.
    static bool ExecuteWithDOSOutput(const QString& CommandLine, QString& Output);
    // Runs the program of the command line (split into arguments, no shell); a Timeout in
    // milliseconds kills it and gives False with ETIMEDOUT in ReturnCode. 0 or INFINITE
    // waits without limit.
    static bool WinExecAndWait32(const QString& FileName, int Visibility, uint32_t& ReturnCode, uint32_t Timeout);
    // Runs the command line through /bin/sh -c, as WinExecAndWait32 otherwise.
    static bool ExecuteDosCommandAndWait(const QString& cmdline, bool hidden, uint32_t& ExitCode, uint32_t Timeout);

    // Forgets the cached folders and program name.
    static void ResetCache();
};

