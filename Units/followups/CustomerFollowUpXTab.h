#pragma once
// TCustomerFollowUpXTab: the links between follow-ups and customers (table
// CustomerXTABFollowUP). The two look-ups search the rows the caller has opened; neither
// selects anything itself.
#include "Units/tables/BaseCustomerXTABFollowUPFX.h"

class TCustomerFollowUpXTab : public TBaseCustomerXTABFollowUPFX {
public:
    using TBaseCustomerXTABFollowUPFX::TBaseCustomerXTABFollowUPFX;

    // Open: moves to the first row of the customer and answers whether there is one.
    // Closed: False.
    bool SelectCustomerSpecific(int ACustNumber);
    // The same by follow-up number.
    bool SelectFollowUpSpecific(int AFollowUpNumber);
};
