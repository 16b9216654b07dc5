#pragma once
// Types of the suite's system unit that several subsystems share.
#include <cstdint>

// The central-office set-up of the database, stored as the integer value of the hotel
// setting hsCentralBookingType. Only cotMPMS, a database that holds several hotels, changes
// what the program does.
enum class TCentralOfficeType : uint8_t {
    cotNone,
    cotChainQuery,
    cotChainDirect,
    cotCentralNoLink,
    cotCentralDirect,
    cotInternetCentral,
    cotInternetDirect,
    cotMPMS
};
