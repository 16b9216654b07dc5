#pragma once
// TCleaningStationFX: the data class of table CleaningStations. Rooms are grouped for
// housekeeping by cleaning station (the station whose staff cleans them);
// Rooms.CleaningStation refers to a row here. Every open lists the rows by SortNumber, then
// Name.
#include "Units/tables/BaseCleaningStationsFX.h"

class TCleaningStationFX : public TBaseCleaningStationsFX {
public:
    explicit TCleaningStationFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Every row, read once on first use and kept until the unit ends; rows changed in the
    // database afterwards are not seen.
    static TCleaningStationFX* Shared();
};

namespace CleaningStationFX {
class TUnitController {
public:
    // Start and end without a shared instance.
    static void Initialization();
    static void Finalization();
};
}   // namespace CleaningStationFX
