#include "Units/reservations/CancellationCodeFX.h"

#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<TCancellationCodeFX> GShared;
std::unique_ptr<TCancellationCodeFX> GSharedActive;
std::unique_ptr<TCancellationCodeFX> GSharedActiveInclOTA;
std::unique_ptr<TCancellationCodeFX> GSharedTransactions;

// A shared selection: on first use an instance that only takes codes numbered above 0,
// given its conditions and opened.
TCancellationCodeFX* SharedSelection(std::unique_ptr<TCancellationCodeFX>& AInstance, void (*ASelect)(TCancellationCodeFX&))
{
    return ReservationSQL::OpenedOnce<TCancellationCodeFX>(AInstance, [ASelect](TCancellationCodeFX& fx) {
        const QString number = VelkadoDef->CancellationCodes()->Number();
        fx.SetOperation(number, TOperatorInWhereSet{TOperatorInWhere::oiwGreaterThan});
        fx.SetAsInteger(number, 0);
        ASelect(fx);
    });
}

}   // namespace

TCancellationCodeFX* TCancellationCodeFX::Shared()
{
    return SharedSelection(GShared, [](TCancellationCodeFX& fx) { fx.Properties->SetCancellationCodeType(ReservationCodes); });
}

TCancellationCodeFX* TCancellationCodeFX::SharedActive()
{
    return SharedSelection(GSharedActive, [](TCancellationCodeFX& fx) {
        fx.Properties->SetCancellationCodeType(ReservationCodes);
        fx.SelectOnlyActive();
    });
}

TCancellationCodeFX* TCancellationCodeFX::SharedActiveInclOTA()
{
    return SharedSelection(GSharedActiveInclOTA, [](TCancellationCodeFX& fx) {
        fx.SelectOnlyActive();
        fx.SelectReservationAndOTA();
    });
}

TCancellationCodeFX* TCancellationCodeFX::SharedTransactions()
{
    return SharedSelection(GSharedTransactions,
                           [](TCancellationCodeFX& fx) { fx.Properties->SetCancellationCodeType(TransactionCodes); });
}

void TCancellationCodeFX::SelectOnlyActive()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(MarkAsDeleted, 0) = 0"));
}

void TCancellationCodeFX::SelectReservationAndOTA()
{
    WhereSQL().Add(QStringLiteral("AND ISNULL(%1, 0) IN (%2, %3)")
                       .arg(VelkadoDef->CancellationCodes()->CancellationCodeType())
                       .arg(ReservationCodes)
                       .arg(OTACodes));
}

namespace CancellationCodeFX {

void TUnitController::Initialization()
{
    GShared.reset();
    GSharedActive.reset();
    GSharedActiveInclOTA.reset();
    GSharedTransactions.reset();
}

void TUnitController::Finalization()
{
    for (std::unique_ptr<TCancellationCodeFX>* instance : {&GShared, &GSharedActive, &GSharedActiveInclOTA, &GSharedTransactions}) {
        std::unique_ptr<TCancellationCodeFX> freed = std::move(*instance);
        freed.reset();
    }
}

}   // namespace CancellationCodeFX
