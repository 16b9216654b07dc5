#pragma once
// The database's routines over products as the embedded engine runs them:
// ProductHotelNumber(product, hotel list, operator), 1 when the product's hotels (its rows
// in ProductHotelXTAB) meet the list under the operator (TBooleanFunction ordinal: 0 every
// listed hotel, 1 at least one), else 0; and the product report with packet information,
// ProductReportWithPackInfo(AFromDate, AToDate, AProductNumberCSV, ADayProduct): the
// products of the list (every product not deleted when it is empty; only day products with
// ADayProduct) with each packet assignment (ProductPricePacket) that meets the period, one
// row per assignment and a row with Null packet columns for a product without one:
// ProductNumber, ProductName, Description, DayProduct, ProductDate, ProductEndDate,
// PacketType, PacketNumber, PacketText, PacketDescription, StartDate, EndDate; by product
// name, packet type and start. A list that is not whole numbers raises. The packets' and the
// price copies' routines (PacketRoutines) are registered with them.
namespace ProductRoutines {

class TUnitController {
public:
    // Registers the routines; before the first connection.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ProductRoutines
