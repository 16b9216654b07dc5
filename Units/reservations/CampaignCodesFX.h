#pragma once
// TCampaignCodesFX: the data class of table CampaignCodes, the named offers a reservation
// row can carry (Reservations.FK_CampaignCode), valid for stays in a period. This module
// reads them for report criteria and offers the checks a code's maintenance needs: a
// unique name, whether the code is used, and whether a changed validity period still
// covers the live reservations that use it.
#include "Units/tables/BaseCampaignCodesFX.h"

#include <QString>

class TCampaignCodesFX : public TBaseCampaignCodesFX {
public:
    using TBaseCampaignCodesFX::TBaseCampaignCodesFX;

    // Every code, read once on first use and kept until the unit ends.
    static TCampaignCodesFX* Shared();
    // Whether no code but APK_CampaignCode is named AName (compared as the database
    // compares texts).
    static bool IsNameUnique(int APK_CampaignCode, const QString& AName);
    // Whether any reservation row carries the code, cancelled and no-show ones included.
    static bool IsUsed(int PK_CampaignCode);
    // The first arrival day and the last departure day of the live (neither cancelled nor
    // no-show) reservation rows with a room line that carry the code; false, and the dates
    // untouched, when there is none. Database errors reach the caller.
    static bool GetMinMaxPeriods(int PK_CampaignCode, TDateTime& AMinDate, TDateTime& AMaxDate);
    // Whether the period (both days inside) still covers every live reservation of the
    // code; always true without APeriod or when no live reservation uses the code.
    static bool IsPeriodValid(int PK_CampaignCode, bool APeriod, TDateTime AFromDate, TDateTime AToDate);
    // The allocation profile that the reservation row's campaign code has for the
    // reservation's hotel (0 when unset); -1 without a code or a hotel row for it.
    static int ReservationAllocationProfile(int AReferenceNumber, int AGuestNumber);

    // A new row of the client dataset gets the next number of the campaign codes' series,
    // Period 0 and the system date as FromDate and ToDate.
    void ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data) override;
};

namespace CampaignCodesFX {
class TUnitController {
public:
    // Starts without the shared instance.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace CampaignCodesFX
