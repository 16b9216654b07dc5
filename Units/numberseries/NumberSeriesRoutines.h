#pragma once
// The database side of the number series, as the embedded engine runs it: the procedure
// GetNextNumber and the answer to the MERGE of TIdentityFX.CreateOrUpdateIdentity, which the
// engine's translator does not take.
//
// GetNextNumber (TableName, Increase, Identity OUTPUT, HotelCustomerNumber, PkDepartment,
// AChangeDate) counts the series in its row: the bill and invoice series in IdentityInvoice,
// every other series in IdentityFields. A department above 0 counts in its own row when the
// series has one, otherwise in the row of department -1 (as does a department of Null).
// For later callers: the Identity it returns is the LAST number of the block of Increase
// numbers, which is the series' new value; the block is Identity - Increase + 1 .. Identity.
// A series without a row returns 0 and writes nothing (the callers raise on it; GetNext-
// AutoCreate creates the row first). An increase below 1 raises. The row's ChangeDate
// becomes AChangeDate ("yyyymmdd") when that is a date after 1 January 1900, otherwise the
// time of the draw.
//
// A number once returned is never returned again, although the row is written inside the
// caller's transaction (on this engine a session without a transaction writes inside its
// thread's open one, and the server's separate connection is not there): a draw on a session
// without a transaction of its own also raises the series' high-water mark (DbMarks.h),
// committed outside every transaction before the number is returned, and counts from the
// larger of mark and row. A draw on a session in a transaction takes part in it, as on the
// server: it counts from the larger of mark and row but leaves the mark, so its rollback
// gives the number back.
#include "Platform/database/DbRegistry.h"

class TDbSession;

namespace NumberSeriesRoutines {

void GetNextNumber(TDbCallContext& ACall);
// The draw of GetNextNumber for the database's own procedures, which number their rows on the
// session they run on: AIncrease numbers of the series of the whole database (hotel -1,
// department -1), the last of them returned; 0 when the series has no row.
int64_t DrawNumber(TDbSession& ASession, const QString& ASeries, int AIncrease = 1);

class TUnitController {
public:
    // Registers the procedure and the answer; call before the first connection opens.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace NumberSeriesRoutines
