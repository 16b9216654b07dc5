#pragma once
// TCustomerAllotmentsXTabFX: the data class of table CustomerAllotmentsXTab, which names the
// allotment from which a customer (here a channel's own customer) sells rooms at a hotel.
#include "Units/tables/BaseCustomerAllotmentsXTabFX.h"

class TCustomerAllotmentsXTabFX : public TBaseCustomerAllotmentsXTabFX {
public:
    using TBaseCustomerAllotmentsXTabFX::TBaseCustomerAllotmentsXTabFX;

    // Adds the condition of the customer's link at the hotel; the caller opens.
    void SelectAllotment(int aCustomerNumber, int aHotelNumber);
};
