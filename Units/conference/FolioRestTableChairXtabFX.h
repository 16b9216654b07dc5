#pragma once
// TFolioRestTableChairXtabFX: the links of a folio to a restaurant table and chair and to
// the table booking its guests sit on (table FolioRestResTableChairsXTab). A booking is a
// hall line for chair 0 and a restaurant reservation for a numbered chair.
#include "Units/tables/BaseFolioRestResTableChairsXTabFX.h"

class TDbState;

class TFolioRestTableChairXtabFX : public TBaseFolioRestResTableChairsXTabFX {
public:
    using TBaseFolioRestResTableChairsXTabFX::TBaseFolioRestResTableChairsXTabFX;

    // The folio's links; 0 when it has none.
    static int Exists(TDbState* AState, int AFolioNumber);
    // The folio of the table booking; 0 for a number below 1 or when none is linked.
    static int GetFolioNumber(int ATableLineID);
    // The table booking of the folio's first link; 0 for a number below 1 or when none.
    static int GetTableLineNumber(int AFolioNumber);
    // The links of the table and chair whose booking is not yet checked out (status below
    // 6); the caller opens.
    void OpenTableWithDate(int ATableNo, int AChairNo);
};

namespace FolioRestTableChairXtabFX {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace FolioRestTableChairXtabFX
