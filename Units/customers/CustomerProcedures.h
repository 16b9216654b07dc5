#pragma once
// The database routines of the customer register as the embedded engine runs them; on the
// suite's server they are the database's own. Each gives what the program reads of it:
//
// - GettingCustomerSearchResult: the columns of TCustomerFX::SelectSearchResult for the
//   customers its arguments match (IncludeLinkRecords shows the linking customer, Phone and
//   Mobile are the two phone texts, the customer number matches exactly). MemberCardEncrypted,
//   CardString and Criteria select nothing here.
// - GDPRReport (AHotelCustomerNumberCSV): rows CountType, CustomerTypeNumber, IsAnonymized,
//   cnt: 1 the customers by kind, 2 the reservation guests' addresses of the hotels, 3 the
//   invoices of the hotels (an empty list: every hotel).
// - DeleteOldCustomers (DeletedFrom) and DeleteInvalidCustomers: one row Deleted,
//   TotalRowsAffected, TimeSpent. The old customers are those marked as deleted before the
//   date of the setting hsCustomersDeletedBefore (none while it is empty), at most
//   hsMaximumDeletesCustomers of them; the invalid ones are live customers without a first
//   or last name. Neither deletes a hotel row or a customer that a reservation, a room, a
//   ware, a bonus posting or a lock still names; a deleted customer's own rows (addresses,
//   links, notes, cards ...) go with it.
// - CopyAllotments (BaseCustomer, TargetCustomer, HotelNumber): the base customer's
//   allotments of the hotel (every hotel for a number below 0) become the target's too.
// - CopyCustomerAttachments (FromCustomerNumber, ToCustomerNumber): the attachments of one
//   customer are attached to the other as well.
// - The function CustomerGeographics (CustomerNumber): the customer's geographic numbers,
//   rising, joined by ",".
// - The batch of TCustomerFX::SelectLinkRecursive, whose recursive walks would not end on a
//   cycle of links here: answered by a walk that takes every customer once.
#include "Platform/database/DbRegistry.h"

namespace CustomerProcedures {

class TUnitController {
public:
    // Registers the routines; functions reach a connection when it opens, so this runs
    // before the first.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace CustomerProcedures
