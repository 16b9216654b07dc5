#pragma once
// TRateLevelRoomTypeXTabFX: the links of a rate level to its room types, to which the
// day-by-day restriction rows belong; the link without a room type stands for the rate level
// as a whole (the top level). Writes run as direct statements on the caller's state.
#include "Units/tables/BaseRateLevelRoomTypeXtabFX.h"

#include <QString>

class TDbState;

class TRateLevelRoomTypeXTabFX : public TBaseRateLevelRoomTypeXtabFX {
public:
    using TBaseRateLevelRoomTypeXtabFX::TBaseRateLevelRoomTypeXtabFX;

    static bool Exists(int ARateLevelId, int ARoomTypeNumber);
    // Inserts the link unless it exists.
    static void Add(TDbState* AState, int ARateLevelId, int ARoomTypeNumber);
    // Deletes the links of the rate level and room type.
    static void Remove(TDbState* AState, int ARateLevelId, int ARoomTypeNumber);
    // Deletes every link of the rate level through the client dataset and applies.
    static void RemoveAll(TDbState* AState, int ARateLevelId);
    // The room types of the rate level's links in row order, joined by ","; the top-level link
    // gives "0"; empty without links.
    static QString GetRoomTypeNumberCSV(int ARateLevelId);
};
