#pragma once
// TKitchenNoteFX: the fixed notes a waiter sends to the kitchen with an order (table
// KitchenNote), and the last kitchen statement printed for each restaurant table and chair
// on an open folio, which the restaurant table logic shows beside the table.
#include "Units/tables/BaseKitchenNoteFX.h"

class TDataSet;

class TKitchenNoteFX : public TBaseKitchenNoteFX {
public:
    using TBaseKitchenNoteFX::TBaseKitchenNoteFX;

    // Every note without its text blobs, by sort number; read on first use and kept.
    static TKitchenNoteFX* Shared();
    void SelectWithoutBlob();
    // The kitchen statements of open folios per table and chair, the latest printed first.
    void SelectForTableChair();
    // Writes the table and chair's latest statement (LastKitchenNote, LastKitchenStatement,
    // LastKitchenTime) into ADataset; leaves it as it was when the chair has none or this
    // instance is not open.
    void FillKitchenInfoByTableChair(TDataSet& ADataset, int ATable, int AChair);
};

namespace KitchenNoteFX {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace KitchenNoteFX
