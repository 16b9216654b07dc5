#pragma once
// The database's routines over products as the embedded engine runs them:
// ProductHotelNumber(product, hotel list, operator), 1 when the product's hotels (its rows
// in ProductHotelXTAB) meet the list under the operator (TBooleanFunction ordinal: 0 every
// listed hotel, 1 at least one), else 0; and the product report with packet information,
// ProductReportWithPackInfo, which only a server database holds: here it raises. The packets'
// and the price copies' routines (PacketRoutines) are registered with them.
#include <QString>

namespace ProductRoutines {

// What ProductReportWithPackInfo raises on the embedded engine.
QString PackInfoReportNotAvailableText();

class TUnitController {
public:
    // Registers the routines; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ProductRoutines
