#pragma once
// The database procedures of the per-user GDPR mode as the embedded engine runs them; on
// the suite's server they are the database's own.
//
// - GDPRAddMissingDbUser: on the server, gives every member of staff a database login of his
//   own. The embedded engine has no logins per user: there is nothing to add, and it
//   succeeds.
// - GDPRAuditEnableDisable (AEnable bit): on the server, switches its audit of the reads and
//   writes of personal data. The embedded engine keeps no such audit: it raises "not
//   available on the embedded engine" rather than answer a switch it cannot make, and
//   TGDPRApproveFX::GDPRSetAuditEnable logs that and goes on.
#include "Platform/database/DbRegistry.h"

namespace GDPRRoutines {

class TUnitController {
public:
    // Registers the procedures; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace GDPRRoutines
