#pragma once
// Names of the module, user, computer and terminal, file versions, a short unique
// identifier, process look-ups, environment variables, write-access and debugger tests,
// colour depth and uptime.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/BaseCL.h"
#include "Units/foundation/SystemTL.h"

#include <QString>
#include <cstdint>

// A process as the process snapshot gives it; th32ProcessID 0 is none.
struct TProcessEntry {
    int64_t th32ProcessID = 0;
    int64_t th32ParentProcessID = 0;
    int cntThreads = 0;
    QString szExeFile;   // the executable's file name without its folder
};

// A window handle, or the id of the process that stands for an outside program's window.
using THandle = uintptr_t;

struct THandleFromExeName {
    QString ExeFileName;
    THandle Handle = 0;
};

class TWin32CL : public TBaseCL {
public:
    static QString GetModuleName();
    // When the process started (local time); 0 when that cannot be read.
    static TDateTime GetApplicationStartTime(int64_t hProcess);
    static int GetColorDepth();
    static QString GetSystemUptime();
    // The uptime text of a number of milliseconds.
    static QString UptimeText(uint64_t AMilliseconds);
    static QString GetUser();
    static QString GetCompName();
    static bool HasWriteAccess(const QString& APath);
    static bool IsDebuggerAttached();
    // Sets the variable for the running process and the programs it starts; nothing is
    // stored for later sessions. Always True.
    static bool SetEnvironmentVariable(const QString& AName, const QString& AValue, bool User);
    static QString GetTerminal(const QString& LoginTerminal, bool ALocalTerminalName);
    // Expands %NAME% references; unknown names stay as written.
    static QString ExpandEnvironmentVars(const QString& Str);
    static TVersionNumber GetFileVersion(const QString& AFileName);
    static QString GetGlobalUniqueIdentifier();
    static TProcessEntry ProcessEntryFromHandle(THandle AHandle);
    static THandle HandleFromExeFileName(const QString& AFileName);
    [[noreturn]] static void RaiseLastOSError(const QString& AClass, const QString& AProcedure,
                                              const QString& ADescription, const QString& AMethod,
                                              const QString& ALib);
};
