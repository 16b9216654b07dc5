#pragma once
// TProductPricePacketFX: the data class of table ProductPricePacket, the packets a product
// carries for its arrival, stay and departure days over a period; which packet a product has
// on a day (the newest assignment wins), as the hall-line manager asks it.
#include "Units/foundation/ProductTL.h"
#include "Units/tables/BaseProductPricePacketFX.h"

#include <QString>

class TProductPricePacketFX : public TBaseProductPricePacketFX {
public:
    using TBaseProductPricePacketFX::TBaseProductPricePacketFX;

    // Whether the product has an assignment with a packet (0 or none is no packet).
    static bool HasPacketsAssigned(int AProductNumber);
    // The product's packet of the type on the day (its time of day ignored); 0 without one.
    static int GetPacketNumberByType(TPacketType APacketType, int AProductNumber, TDateTime ADate);
    // The three packets of the day in one statement; all three 0 when the day has no arrival
    // packet. Always true.
    static bool GetPacketNumberByType(int AProductNumber, TDateTime ADate, int& APackageNumberArrival,
                                      int& APackageNumberStay, int& APackageNumberDeparture);
    // The products of the packet's assignments, one per row in the order read, by ",".
    static QString GetProductNumberCSV(int APackageNumber);
};
