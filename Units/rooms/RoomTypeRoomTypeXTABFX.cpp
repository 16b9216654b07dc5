#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"

#include "Units/data/BasicClient.h"
#include "Units/reservations/ReservationSQL.h"

#include <memory>

namespace {

std::unique_ptr<TRoomTypeRoomTypeXTABFX> GByRoomType;
std::unique_ptr<TRoomTypeRoomTypeXTABFX> GSharedByPriority;

}   // namespace

void TRoomTypeRoomTypeXTABFX::SelectByRoomType(int ARoomTypeNumber)
{
    WhereSQL().Add(QStringLiteral("AND PrimaryRoomTypeNumber = %1").arg(ARoomTypeNumber));
    OrderByPrimaryRoomtype();
}

void TRoomTypeRoomTypeXTABFX::OrderByPrimaryRoomtype()
{
    SetOrderBySQL(QStringLiteral("ORDER BY PrimaryRoomTypeNumber, Priority"));
}

void TRoomTypeRoomTypeXTABFX::OrderByPriority()
{
    SetOrderBySQL(QStringLiteral("ORDER BY Priority, PrimaryRoomTypeNumber"));
}

void TRoomTypeRoomTypeXTABFX::SelectAllOrderedByPriority()
{
    OrderByPriority();
}

void TRoomTypeRoomTypeXTABFX::DeleteByRoomType(int ARoomTypeNumber)
{
    TBasicClient& rows = *Client();
    struct TRestore {
        TBasicClient& Rows;
        QString Filter;
        bool Filtered;
        ~TRestore()
        {
            Rows.SetFiltered(false);
            Rows.SetFilter(Filter);
            Rows.SetFiltered(Filtered);
        }
    } restore{rows, rows.Filter(), rows.Filtered()};
    rows.SetFiltered(false);
    rows.SetFilter(QStringLiteral("PrimaryRoomTypeNumber = %1").arg(ARoomTypeNumber));
    rows.SetFiltered(true);
    rows.First();
    while (!rows.IsEmpty())
        rows.Delete();
}

TRoomTypeRoomTypeXTABFX* TRoomTypeRoomTypeXTABFX::ByRoomType(int ARoomTypeNumber)
{
    return ReservationSQL::ReadAgain<TRoomTypeRoomTypeXTABFX>(
        GByRoomType, [ARoomTypeNumber](TRoomTypeRoomTypeXTABFX& fx) { fx.SelectByRoomType(ARoomTypeNumber); });
}

TRoomTypeRoomTypeXTABFX* TRoomTypeRoomTypeXTABFX::SharedByPriority()
{
    return ReservationSQL::ReadAgain<TRoomTypeRoomTypeXTABFX>(GSharedByPriority,
                                                               [](TRoomTypeRoomTypeXTABFX& fx) { fx.SelectAllOrderedByPriority(); });
}

namespace RoomTypeRoomTypeXTABFX {

void TUnitController::Initialization()
{
    GByRoomType.reset();
    GSharedByPriority.reset();
}

void TUnitController::Finalization()
{
    GByRoomType.reset();
    GSharedByPriority.reset();
}

}   // namespace RoomTypeRoomTypeXTABFX
