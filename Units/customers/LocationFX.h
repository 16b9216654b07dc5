#pragma once
// TLocationFX: the customer locations (table Location), named groups of customers, in practice
// of a chain's hotels (a region or a site); which customers belong to which location the link
// table LocationCustomerXTab says. Report windows list the shared locations and turn the
// checked ones into hotels (TCustomerFX::SelectHotelsByLocationCSV); the allotments use the
// locations of their four location types.
#include "Units/tables/BaseLocationFX.h"

#include <QString>

class TLocationFX : public TBaseLocationFX {
public:
    using TBaseLocationFX::TBaseLocationFX;

    static const QString SharedName;   // "TLocationFX_Shared"
    // The LocationType values of the locations that allotments use.
    static constexpr int AllotmentLocationTypes[] = {1, 2, 3, 5};
    // The column of SelectCustomerLocations that tells whether the customer belongs there.
    static const QString ChosenColumn;

    // Every location ordered by SortNumber, read once on first use and kept on the nexus;
    // locations made later appear after the next start.
    static TLocationFX* Shared();

    // Adds the allotment location types and the order by SortNumber; the caller opens.
    void SelectAllomentLocations();
    // Every location with the bit CHOSEN, 1 where the customer belongs to it, ordered by
    // SortNumber; the caller opens.
    void SelectCustomerLocations(int ACustomerNumber);
};
