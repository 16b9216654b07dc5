#pragma once
// TSectorFX: the data class of table Sectors. Rooms are grouped for housekeeping by sector
// (an area of the hotel); Rooms.Sector refers to a row here. Every open lists the rows by
// SortNumber, then Name.
#include "Units/tables/BaseSectorsFX.h"

class TSectorFX : public TBaseSectorsFX {
public:
    explicit TSectorFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    // Every row, read once on first use and kept until the unit ends; rows changed in the
    // database afterwards are not seen.
    static TSectorFX* Shared();
};

namespace SectorFX {
class TUnitController {
public:
    // Start and end without a shared instance.
    static void Initialization();
    static void Finalization();
};
}   // namespace SectorFX
