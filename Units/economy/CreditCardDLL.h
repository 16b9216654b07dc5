#pragma once
// TCreditCardDLL: the program's side of the suite's card-payment library. What the
// reservation side asks of it is read from the library's own table
// IntCreditCardsOnReservations, whose rows name a reservation guest as "reference/guest".
class TCreditCardDLL {
public:
    // Whether an open, not closed card authorisation exists for the guest (any guest of the
    // reservation for a negative guest number). A failed read is logged and gives false.
    static bool CardAuthorized(int AReferenceNumber, int AGuestNumber);
};
