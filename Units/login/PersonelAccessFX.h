#pragma once
// TPersonelAccessFX: the rights of staff, stored per user, program part and function in
// table PersonelAccess. A missing row means full use (alReadWrite). The shared instance
// holds the rights of one user at a time: the login manager loads the signed-in user's
// rights into it, and windows ask it what the user may do.
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/login/PersonelAccessTL.h"
#include "Units/tables/BasePersonelAccessFX.h"

#include <QString>

class TDbState;

class TPersonelAccessFX : public TBasePersonelAccessFX {
public:
    // No user loaded (UserIDNumber -1).
    explicit TPersonelAccessFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    static const QString SharedName;   // "TPersonelAccessFX_Shared"
    // Owned by the nexus; not opened until rights are loaded into it.
    static TPersonelAccessFX* Shared();

    // The user whose rights were loaded last; -1 for none.
    int UserIDNumber() const { return FUserIDNumber; }
    // Reads the user's rows on the default state, unless they are loaded already.
    void LoadAccessForUser(int AUserIDNumber);
    // The loaded user's level for the function of the part; alReadWrite without a row.
    // Raises when no rights are loaded.
    TAccessLevel HasAccess(int AAreaFunctionNumber, TProgramPart AAreaNumber);
    // The same with the launcher function's program part.
    TAccessLevel HasAccess(int AAreaFunctionNumber, TSelectorAreaFunctions AAreaNumber);

    // The loaded user's level (of the shared instance) for the marketing function of the
    // customer kind: guest 0, contact person 1, company 2 and so on.
    static TAccessLevel CheckAccessCustomerForm(TChosenType aGuestType);

    // The function's display name; empty for a part without a list or a number outside it.
    static QString GetAreaFunctionName(int AAreaFunctionNumber, TProgramPart AAreaNumber);
    // afExecDummy is ppAll; ProgramPartToSelectorArea gives afExecDummy for every part
    // that no launcher function starts.
    static TProgramPart SelectorAreaToProgramPart(TSelectorAreaFunctions AArea);
    static TSelectorAreaFunctions ProgramPartToSelectorArea(TProgramPart AArea);

    // The user's highest function number in the part (column MaxAreaNumber, empty when the
    // user has no row there); the caller opens.
    void SelectMaxAreaFunctionNumber(TProgramPart AAreaNumber, int AUserID);
    // Replaces every right of user AId by the rights of an active hotel user of the hotel
    // whose customer number is AHotelId; a hotel without one leaves AId with no rows (full
    // use). False, writing nothing, when AId or AHotelId is below 1. AState must be
    // writeable.
    static bool CopyDefault(TDbState* AState, int AId, int AHotelId);

private:
    int FUserIDNumber = -1;
};
