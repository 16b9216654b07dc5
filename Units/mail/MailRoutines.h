#pragma once
// The database routine of the mail log as the embedded engine runs it: the procedure
// MailLogCleanup, which deletes the log rows older than the days of the setting
// hsMailLogCleanupDays (none when the setting is 0 or less).
namespace MailRoutines {

class TUnitController {
public:
    // Registers the procedure with the engine; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace MailRoutines
