// A small program that the crash tests let die: it starts what the error reports need on
// the database of its data folder (VELKADO_HOME), installs the crash handlers and then
// ends as its first argument says: "null" dereferences a null pointer, "abort" aborts,
// "terminate" throws out of a function that may not throw. Further arguments are there
// for the report's parameter line.
#include "Platform/rtl/Exception.h"
#include "Units/data/Context.h"
#include "Units/data/DbUser.h"
#include "Units/data/DbLogWriter.h"
#include "Units/data/RDBFX.h"
#include "Units/errorlog/ErrorReportSetup.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/login/LoginSMX.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupKL.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/startup/UnitTable.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

// Outside any namespace and never inlined, so that the crash file names them. Each does
// something after its fatal call, so that the return address stays inside it.
// UndefinedBehaviorSanitizer's null check would report and exit before the signal comes.
__attribute__((noinline, no_sanitize("null"))) void CrashChildNullPointer()
{
    volatile int* volatile pointer = nullptr;
    *pointer = 42;
    std::puts("not reached");
}

__attribute__((noinline)) void CrashChildAbort()
{
    void (*volatile end)() = &std::abort;
    end();
    std::puts("not reached");
}

__attribute__((noinline)) void CrashChildThrow()
{
    throw Exception(QStringLiteral("Nobody caught this exception"));
}

__attribute__((noinline)) void CrashChildTerminate() noexcept
{
    void (*volatile thrower)() = &CrashChildThrow;
    thrower();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The tests leave no core files behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // The test's own connection file, in its data folder: never one a run of the program
    // left beside the build.
    TDbUserSys::SetSearchFolder(qEnvironmentVariable("VELKADO_HOME"));
    TDbUserSys::SettleDataFolder();
    // The settings, the login and the error reports: what a crash file reads.
    UnitTable::StartUnits(UnitTable::TLayer::Settings);
    UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
    UnitTable::StartUnits(UnitTable::TLayer::ErrorLog, UnitTable::TLayer::ErrorLog);
    if (!TMadExceptDebugHandler::InstallCrashHandlers())
        return 2;
    const QString mode = app.arguments().value(1);
    if (mode == QLatin1String("null"))
        CrashChildNullPointer();
    else if (mode == QLatin1String("abort"))
        CrashChildAbort();
    else if (mode == QLatin1String("terminate"))
        CrashChildTerminate();
    return 3;
}
