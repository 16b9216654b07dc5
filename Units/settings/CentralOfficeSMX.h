#pragma once
// TCentralOfficeSMX: whether the database holds several hotels (cotMPMS) and how it is tied
// to a central office, from the hotel settings of the setup page "Brisko".
#include "Units/foundation/SystemTL.h"

class TCentralOfficeSMX {
public:
    TCentralOfficeSMX() = delete;

    // The hotel's own value where it has one, else the database-wide value or default.
    static bool BookkeepingPerHotel(int ACustomerNumber);
    static bool CentralBookingRefreshPlansOnActivate(int ACustomerNumber);
    static bool CentralOfficeSeperateResSeries(int ACustomerNumber);
    static bool ExportOnBrisko(int ACustomerNumber);
    // The low byte of the database-wide hsCentralBookingType.
    static TCentralOfficeType CentralBookingType();
    // In a database of several hotels, the hotel number of the hotel marked local; else 0.
    static int HotelNumberLocal();
};
