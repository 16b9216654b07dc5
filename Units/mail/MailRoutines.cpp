#include "Units/mail/MailRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/settings/HotelSetupRoutines.h"

namespace {

void MailLogCleanup(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int days = StrToIntDef(HotelSetupRoutines::SettingValue(session, TSetting::hsMailLogCleanupDays), 0);
    if (days <= 0)
        return;
    const TDateTime cutOff(Now().Value() - days);
    ACall.SetRowsAffected(session.Execute(QStringLiteral("DELETE FROM Maillog WHERE DateStamp < :CutOff"),
                                          {{QStringLiteral("CutOff"), TDbValue(cutOff)}}));
}

}   // namespace

namespace MailRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("MailLogCleanup"), {}, &MailLogCleanup});
}

}   // namespace MailRoutines
