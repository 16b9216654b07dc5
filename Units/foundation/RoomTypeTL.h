#pragma once
// Room types with their room counts, kept sorted by room-type number, and what a room type
// books and how it is used (RoomTypeKL names both).
#include "Platform/rtl/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class TRoomTypeResource { rtrNone, rtrRoom, rtrSummerhouse, rtrApartment };
enum class TRoomTypeUse { rtuInternal, rtuExternal, rtuVirtual };

class TRoomTypeInfo : public TObject {
public:
    int RoomTypeNumber = 0;
    uint16_t NumberOfRooms = 0;
    int ParentRoomTypeNumber = 0;
};

// Owns its entries.
class TRoomTypeList : public TObject {
public:
    // Appends, then sorts by RoomTypeNumber; returns the index the entry was appended at.
    int Add(std::unique_ptr<TRoomTypeInfo> Value);
    int Count() const { return int(FItems.size()); }
    TRoomTypeInfo* Items(int I) const { return FItems.at(std::size_t(I)).get(); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TRoomTypeInfo>> FItems;
};
