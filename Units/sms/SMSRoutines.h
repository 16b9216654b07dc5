#pragma once
// The database routine of the SMS log as the embedded engine runs it: the procedure
// SMSLogCleanup, which deletes the log rows older than the days of the setting
// hsSMSLogCleanupDays (none when the setting is 0 or less).
namespace SMSRoutines {

class TUnitController {
public:
    // Registers the procedure with the engine; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace SMSRoutines
