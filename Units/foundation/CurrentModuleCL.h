#pragma once
// Which program part is running, and the session file by which this process announces
// itself: shared units ask this instead of knowing the program or the login.
#include "Platform/rtl/Object.h"

#include <QString>
#include <mutex>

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

    // The session file this process holds locked while it lives; empty while it holds none.
    // The session sets it and clears it; holders of lasting marks in the database (the
    // reservation locks) name it as their owner.
    static QString SessionFileName()
    {
        std::lock_guard guard(SessionLock());
        return SessionFile();
    }
    static void SetSessionFileName(const QString& Value)
    {
        std::lock_guard guard(SessionLock());
        SessionFile() = Value;
    }

private:
    static std::mutex& SessionLock()
    {
        static std::mutex lock;
        return lock;
    }
    static QString& SessionFile()
    {
        static QString file;
        return file;
    }
};
