#include "Units/dataclasses/ProductHotelXtabFX.h"

#include "Units/data/DataComponents.h"

bool TProductHotelXtabFX::NewHotelFromRoomType(TDbState* AState, int ARoomTypeNumber, int AHotelCustomerNumber)
{
    try {
        TExtStoredProc procedure(nullptr, QStringLiteral("InsertProductHotelsFromRoomType"), AState);
        procedure.ParamByName(QStringLiteral("RoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
        procedure.ParamByName(QStringLiteral("HotelCustomerNumber")).SetAsInteger(AHotelCustomerNumber);
        procedure.ExecProc();
        return true;
    } catch (const std::exception&) {
        // The caller reports the failed save; the state's transaction is the caller's.
        return false;
    }
}
