#include "Units/rooms/RoomTypeRoomTypeXTABFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/rooms/RoomSQL.h"

#include <functional>

namespace {

const QString ByRoomTypeName = QStringLiteral("TRoomTypeRoomTypeXTABFX.ByRoomType");
const QString SharedByPriorityName = QStringLiteral("TRoomTypeRoomTypeXTABFX.SharedByPriority");

// The process-wide instance of that name, its select prepared again and reopened.
TRoomTypeRoomTypeXTABFX* Reopened(const QString& AName, const std::function<void(TRoomTypeRoomTypeXTABFX&)>& ASelect)
{
    TRoomTypeRoomTypeXTABFX* fx = RoomSQL::NexusInstance<TRoomTypeRoomTypeXTABFX>(
        AName, [] { return std::make_unique<TRoomTypeRoomTypeXTABFX>(nullptr, TXState::GetDefaultState()); });
    fx->Client()->Close();
    ASelect(*fx);
    fx->Client()->Open();
    return fx;
}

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
    return Reopened(ByRoomTypeName, [ARoomTypeNumber](TRoomTypeRoomTypeXTABFX& fx) {
        fx.ClearSQL(false);
        fx.SelectByRoomType(ARoomTypeNumber);
    });
}

TRoomTypeRoomTypeXTABFX* TRoomTypeRoomTypeXTABFX::SharedByPriority()
{
    return Reopened(SharedByPriorityName, [](TRoomTypeRoomTypeXTABFX& fx) {
        fx.ClearSQL(false);
        fx.SelectAllOrderedByPriority();
    });
}

namespace RoomTypeRoomTypeXTABFX {

void TUnitController::Initialization()
{
    RoomSQL::FreeNexusInstance(ByRoomTypeName);
    RoomSQL::FreeNexusInstance(SharedByPriorityName);
}

void TUnitController::Finalization()
{
    RoomSQL::FreeNexusInstance(ByRoomTypeName);
    RoomSQL::FreeNexusInstance(SharedByPriorityName);
}

}   // namespace RoomTypeRoomTypeXTABFX
