#pragma once
// TRoomTypeRoomTypeXTABFX: the data class of table RoomtypeRoomTypeXTAB, the alternative
// room types of a room type with their priorities, which the availability engine reads.
#include "Units/tables/BaseRoomtypeRoomTypeXTABFX.h"

class TRoomTypeRoomTypeXTABFX : public TBaseRoomtypeRoomTypeXTABFX {
public:
    using TBaseRoomtypeRoomTypeXTABFX::TBaseRoomtypeRoomTypeXTABFX;

    // The alternatives of one room type, by primary type and priority.
    void SelectByRoomType(int ARoomTypeNumber);
    void OrderByPrimaryRoomtype();
    void OrderByPriority();
    // Every link by priority, then primary type.
    void SelectAllOrderedByPriority();
    // Deletes in the client dataset every link whose primary type is ARoomTypeNumber; an
    // earlier filter of the client dataset is in force again afterwards, also after a
    // failure.
    void DeleteByRoomType(int ARoomTypeNumber);

    // Process-wide instances, read again on every call; callers do not free them.
    static TRoomTypeRoomTypeXTABFX* ByRoomType(int ARoomTypeNumber);
    static TRoomTypeRoomTypeXTABFX* SharedByPriority();
};

namespace RoomTypeRoomTypeXTABFX {
class TUnitController {
public:
    // Start and end without the process-wide instances.
    static void Initialization();
    static void Finalization();
};
}   // namespace RoomTypeRoomTypeXTABFX
