#pragma once
// The audit log as the embedded engine keeps it. The suite's server audits chosen tables
// itself; here EnableAuditLog creates (or drops) triggers on the tables that the audit-log
// reports read, which write one Audit_Log_Transactions row per changed row and one
// Audit_Log_Data row per changed column with its old and new value as text and the row's
// keys. Who changed it (user, terminal, cash box, program part) comes from the context the
// program sets once someone signs in; the program and machine names from the session.
//
// Registered here: the procedures EnableAuditLog, AuditLogDeleteProductPrice,
// AuditLogDeleteFiscalPrinterSwedenLogs, AuditLogDeleteOther and
// ReservationStatusChangeLog, and the functions GetFieldValueByDataType, IsReallyNumeric,
// AuditLogContext and AuditLogText. A database with auditing on can be changed only by a
// process that registered them.
#include "Platform/database/DbValue.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/CurrentModuleCL.h"

#include <QList>
#include <QString>

class TDbSession;

// Who changes the database, as the audit rows record it.
struct TAuditLogContext {
    int UserIdNumber = 0;   // 0 while nobody is signed in
    QString UserName;       // the user code
    QString Terminal;
    int CashBox = 0;        // 0: none
    int ProgramPart = Ord(TCurrentModuleCL::ProgramPart());
};

namespace AuditLogRoutines {
// The tables that are audited, with the key columns whose values the data rows carry as
// Key1 to Key4, first key first, and the columns whose values are secrets (a card's number,
// expiry and control code): their changes are logged, their values as
// THotelSetupMX::MaskedValue.
struct TAuditedTable {
    const char* Name;
    QList<const char*> Keys;
    QList<const char*> Secrets = {};
};
const QList<TAuditedTable>& AuditedTables();

// The context of the changes that follow; the login sets it and clears it (nobody).
void SetContext(const TAuditLogContext& AContext);
TAuditLogContext Context();

// The display text of a stored value of that table's column; the value itself when the
// column is not known.
TDbValue GetFieldValueByDataType(TDbSession& ASession, const QList<TDbValue>& AArgs);
// 1 when the text is a plain decimal number (an optional sign, digits, at most one point),
// else 0; NULL gives 0.
TDbValue IsReallyNumeric(const QList<TDbValue>& AArgs);

class TUnitController {
public:
    // Registers the procedures and functions; before the first connection.
    static void Initialization();
    // Forgets the context.
    static void Finalization();
};
}   // namespace AuditLogRoutines
