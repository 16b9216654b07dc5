#include "Units/login/GDPRRoutines.h"

#include "Platform/database/DbError.h"

namespace GDPRRoutines {

namespace {

void AddMissingDbUser(TDbCallContext& /*ACall*/) {}

void AuditEnableDisable(TDbCallContext& /*ACall*/)
{
    throw EDatabaseError(dbeGeneral, QStringLiteral("GDPRAuditEnableDisable: the server audit of personal data is not "
                                                    "available on the embedded engine"));
}

}   // namespace

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("GDPRAddMissingDbUser"), {}, &AddMissingDbUser});
    DbRegisterProcedure({QStringLiteral("GDPRAuditEnableDisable"),
                         {DbIn(QStringLiteral("AEnable"), TDbDataType::dtBoolean)},
                         &AuditEnableDisable});
}

}   // namespace GDPRRoutines
