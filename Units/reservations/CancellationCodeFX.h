#pragma once
// TCancellationCodeFX: the data class of table CancellationCodes, the coded reasons chosen
// when a reservation is cancelled or turned away (type 1), when a posting is deleted
// (type 2), and the codes of cancellations from online channels (type 3). Other modules
// maintain the table; reports print a reason's text and build their reason lists from the
// four shared selections, which leave out codes numbered 0 or below and are read once.
#include "Units/tables/BaseCancellationCodesFX.h"

class TCancellationCodeFX : public TBaseCancellationCodesFX {
public:
    using TBaseCancellationCodesFX::TBaseCancellationCodesFX;

    // The kinds of code (CancellationCodeType).
    static constexpr int ReservationCodes = 1;
    static constexpr int TransactionCodes = 2;
    static constexpr int OTACodes = 3;

    // Type 1, active or not.
    static TCancellationCodeFX* Shared();
    // Type 1, active.
    static TCancellationCodeFX* SharedActive();
    // Types 1 and 3, active.
    static TCancellationCodeFX* SharedActiveInclOTA();
    // Type 2, active or not.
    static TCancellationCodeFX* SharedTransactions();

    // Adds the condition that the code is active (an unset MarkAsDeleted is).
    void SelectOnlyActive();
    // Adds the condition that the code is of type 1 or 3 (an unset type is neither).
    void SelectReservationAndOTA();
};

namespace CancellationCodeFX {
class TUnitController {
public:
    // Starts without the shared instances.
    static void Initialization();
    // Frees them.
    static void Finalization();
};
}   // namespace CancellationCodeFX
