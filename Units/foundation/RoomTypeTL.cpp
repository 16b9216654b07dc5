#include "Units/foundation/RoomTypeTL.h"

#include <algorithm>

int TRoomTypeList::Add(std::unique_ptr<TRoomTypeInfo> Value)
{
    FItems.push_back(std::move(Value));
    const int index = int(FItems.size()) - 1;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const std::unique_ptr<TRoomTypeInfo>& a, const std::unique_ptr<TRoomTypeInfo>& b) {
                         return a->RoomTypeNumber < b->RoomTypeNumber;
                     });
    return index;
}
