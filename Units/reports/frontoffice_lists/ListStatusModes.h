#pragma once
// The status toggles the hall lists set when the first date of the period changes: by
// the place of that date against the system date (later, equal, earlier), each window with
// its own three status sets. A user's click on "WaitingList" keeps the toggles while the mode
// stays the same; the window holds that flag and the mode last applied.
#include "Platform/rtl/DateTime.h"

class TADIListsStandardMDIForm_W10;

namespace ListStatusModes {

// The period modes, as the windows record them.
enum TPeriodMode : unsigned char { pmNone = 0, pmEqual = 1, pmEarlier = 2, pmLater = 3 };

// Which statuses a window sets in the modes other than "equal" (which is its Default button).
struct TStatusSets {
    // Later: Confirmed, Provisional, Guaranteed, WaitingList and Tentativ on, and In-House
    // too when set; Out of House, X-Cancelled and No-Show off.
    bool LaterInHouse = false;
    // Earlier: In-House and Out of House on and all others off when set; otherwise In-House,
    // Out of House, X-Cancelled and No-Show on and the five booking statuses on only when the
    // end date is not before the system date.
    bool EarlierInHouseOnly = false;
    // Earlier: Out of House alone on when set (before EarlierInHouseOnly is looked at).
    bool EarlierOutOfHouseOnly = false;
};

TPeriodMode ModeOf(TDateTime AFromDate, TDateTime ASystemDate);

// Sets the toggles of AForm for its period unless AOverride is set and the mode has not
// changed; then ALastMode takes the mode and AOverride is cleared.
void Apply(TADIListsStandardMDIForm_W10& AForm, const TStatusSets& ASets, unsigned char& ALastMode, bool& AOverride);

// The plainer rule of the windows that print for the guests to come or the guests who came:
// the Default button's toggles when the period starts on the system date; otherwise the five
// booking statuses when it starts later, and In-House, Out of House, X-Cancelled and No-Show
// when it starts earlier.
void ApplyComingOrCame(TADIListsStandardMDIForm_W10& AForm);

}   // namespace ListStatusModes
