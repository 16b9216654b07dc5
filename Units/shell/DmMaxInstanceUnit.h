#pragma once
// TDmMaxInstance: the reports module's instance limit, the first object the program makes
// after the sign-in. It takes one slot of this terminal's limit (hotel setting
// hsReportsInstance), records where the running instance can be reached in registry.ini
// under "Software\Velkado\<terminal>", and tells other modules of the suite whether they are
// at their own limit.
//
// A "window handle" in the registry is the name of the instance's message hook (the local
// server that takes "raise"); an empty name stands for handle 0.
#include "Platform/os/MaxInstance.h"
#include "Platform/rtl/Component.h"
#include "Units/foundation/CurrentModuleCL.h"

#include <QString>
#include <memory>

class TDmMaxInstance : public TComponent {
public:
    static const QString ApplicationSubKey;   // "Reports\Application"
    static const QString ReportsSubKey;       // "Reports"

    // Configures the limit and takes a slot; at the limit, brings the running instance
    // forward and asks the application to terminate.
    explicit TDmMaxInstance(TComponent* AOwner = nullptr);
    ~TDmMaxInstance() override;

    os::TMaxInstance& MaxInstance() const { return *FMaxInstance; }
    bool TooMany() const { return FTooMany; }

    // Records the main window's handle under "Reports" and under ATitle, unless the title is
    // empty or the same title and handle were written last.
    void WriteHandleToRegistry(const QString& ATitle, const QString& AMainFormHandle);

    // Whether the module is at its instance limit; when it is and the login names a terminal,
    // Handle becomes the module's recorded handle, else empty.
    static bool FindModule(QString& Handle, TProgramPart AProgramPart);

    // The registry key of the login's terminal: "Software\Velkado\<terminal>".
    static QString TerminalKey();
    // The module's name as registry subkey and title ("Reports", "Options", ...).
    static QString ModuleName(TProgramPart AProgramPart);
    // The instance count of the module's hotel setting; 1 for parts without one.
    static int InstanceCount(TProgramPart AProgramPart);

    // The process-wide module; nullptr when none exists.
    static TDmMaxInstance* Shared();

private:
    void TooManyInstances();

    std::unique_ptr<os::TMaxInstance> FMaxInstance;
    QString FHandleMainForm;
    QString FTitle;
    bool FTooMany = false;
};
