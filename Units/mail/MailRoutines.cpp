#include "Units/mail/MailRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/settings/HotelSetupRoutines.h"

namespace {

void MailLogCleanup(TDbCallContext& ACall)
{
    ACall.SetRowsAffected(HotelSetupRoutines::DeleteOlderThanSettingDays(ACall.Session(), QStringLiteral("Maillog"),
                                                                         TSetting::hsMailLogCleanupDays));
}

}   // namespace

namespace MailRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("MailLogCleanup"), {}, &MailLogCleanup});
}

}   // namespace MailRoutines
