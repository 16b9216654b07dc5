#include "Units/conference/HallSubTypeFX.h"

#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<THallSubTypeFX> GShared;

}   // namespace

THallSubTypeFX* THallSubTypeFX::Shared()
{
    return ReservationSQL::OpenedOnce<THallSubTypeFX>(GShared);
}

void THallSubTypeFX::OpenSubTypes()
{
    // The table has no column Type to order by; its display order is SortNumber.
    SetOrderBySQL(QStringLiteral("ORDER BY SortNumber"));
}

namespace HallSubTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<THallSubTypeFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace HallSubTypeFX
