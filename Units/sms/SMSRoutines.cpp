#include "Units/sms/SMSRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Units/settings/HotelSetupRoutines.h"

namespace {

void SMSLogCleanup(TDbCallContext& ACall)
{
    ACall.SetRowsAffected(HotelSetupRoutines::DeleteOlderThanSettingDays(ACall.Session(), QStringLiteral("SMSLog"),
                                                                         TSetting::hsSMSLogCleanupDays));
}

}   // namespace

namespace SMSRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("SMSLogCleanup"), {}, &SMSLogCleanup});
}

}   // namespace SMSRoutines
