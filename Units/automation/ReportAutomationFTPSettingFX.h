#pragma once
// TReportAutomationFTPSettingFX: the data class of table ReportAutomationFTPSetting, the FTP
// targets of report-automation jobs. Their passwords are stored protected (FTPPassword.h).
// The process shares one instance of all targets, read once on first use and never again.
#include "Units/tables/BaseReportAutomationFTPSettingFX.h"

class TReportAutomationFTPSettingFX : public TBaseReportAutomationFTPSettingFX {
public:
    using TBaseReportAutomationFTPSettingFX::TBaseReportAutomationFTPSettingFX;

    // Every FTP target, read on the default state by the first call; later calls answer the
    // same instance, not read again: a target added later is missing until the program
    // starts again. Freed when the unit ends.
    static TReportAutomationFTPSettingFX* Shared();
};

namespace ReportAutomationFTPSettingFX {
class TUnitController {
public:
    // No shared instance yet.
    static void Initialization();
    // Frees the shared instance.
    static void Finalization();
};
}   // namespace ReportAutomationFTPSettingFX
