#include "Units/dataclasses/ExecuterLogRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"

namespace ExecuterLogRoutines {
namespace {

void Cleanup(TDbCallContext& ACall)
{
    // The server's clock decides the age, as it stamped the rows.
    ACall.SetRowsAffected(ACall.Session().Execute(
        QStringLiteral("DELETE FROM VelkadoExecuterLog WHERE DateStamp < DATEADD(day, -%1, GETDATE())").arg(DaysKept)));
}

}   // namespace

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("VelkadoExecuterLogCleanup"), {}, &Cleanup});
}

}   // namespace ExecuterLogRoutines
