#pragma once
// TPersonnelLogInfoFX: the data class of table PersonnelLogInfo, which tells the other
// modules of the suite which member of staff works behind which database session: one row
// per process, computer and connection of ordinary staff. The login manager writes it; this
// program never reads it.
#include "Units/tables/BasePersonnelLogInfoFX.h"

#include <QString>

class TDbState;

class TPersonnelLogInfoFX : public TBasePersonnelLogInfoFX {
public:
    using TBasePersonnelLogInfoFX::TBasePersonnelLogInfoFX;

    // The connection state under which every row is written; its connection is the
    // session a row names.
    static const QString StateName;   // "PersonnelLogInfo_SaveToDb"

    // Appends the row of a connection (its session id) for the user and cash box, under
    // AState, which the caller commits.
    static void Append(TDbState* AState, int ASpid, int AUserIdNumber, int ACashBox);
    // Moves this process's rows on this computer from the old user to the new one.
    static void ChangeUser(TDbState* AState, int AOldUserIdNumber, int ANewUserIdNumber, int APid,
                           const QString& AComputerName);
    // Deletes this process's rows on this computer.
    static void DeleteProcess(TDbState* AState, int APid, const QString& AComputerName);
    // Deletes every row, those that ended processes left behind included.
    static void DeleteAll(TDbState* AXState);
};
