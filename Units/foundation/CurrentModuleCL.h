#pragma once
// Which program part is running: shared units ask this instead of knowing the program.
#include "Platform/rtl/Object.h"

// The modules of the suite, by their fixed ordinals.
enum class TProgramPart {
    ppMarketing,
    ppReception,
    ppCashier,
    ppImport,
    ppHotelSetup,
    ppManagement,
    ppAll,
    ppComponent,
    ppReports,
    ppInterface,
    ppSelector,
    ppWebUpdate,
    ppNightAudit,
    ppSQLMonitor,
    ppUnknown,
    ppPDA,
    ppNightAuditStub,
    ppVelkadoOTA,
    ppOnlineService,
    ppVelkadoMail
};

class TCurrentModuleCL : public TObject {
public:
    static TProgramPart ProgramPart() { return TProgramPart::ppReports; }
};
