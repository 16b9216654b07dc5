#pragma once
// TCustomerOTAActionFX: the data class of table CustomerOTAAction, the actions of each action
// group that one channel configuration (hotel, OTA requestor and channel customer) accepts.
// The inventory and status updates (OTAInventoryUpdate.h) read it to decide whether a channel
// receives them; the class functions check, add and remove its rows. The key values are always
// given in the order hotel customer number, requestor, channel customer, group, action.
//
// Database errors pass to the caller unchanged; adding a row that exists and removing rows
// that do not are not errors.
#include "Units/foundation/OTATL.h"
#include "Units/tables/BaseCustomerOTAActionFX.h"

class TCustomerOTAActionFX : public TBaseCustomerOTAActionFX {
public:
    using TBaseCustomerOTAActionFX::TBaseCustomerOTAActionFX;

    // Whether the row exists, read on the default state.
    static bool Exists(int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId, TOtaActionType AActionGroup, int AActionType);
    // Inserts the row on AState unless Exists finds it.
    static void Add(TDbState* AState, int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId, TOtaActionType AActionGroup,
                    int AActionType);
    // Deletes the row on AState.
    static void Remove(TDbState* AState, int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId, TOtaActionType AActionGroup,
                       int AActionType);
    // Deletes every action of the channel configuration, of every group, on AState.
    static void RemoveAll(TDbState* AState, int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId);

    // Sets the five key columns: the condition of the next select, or the values of an insert
    // or delete.
    void SetKey(int AFKCustomerNumber, int AFKRequestorId, int AFKCustomerId, TOtaActionType AActionGroup, int AActionType);
};
