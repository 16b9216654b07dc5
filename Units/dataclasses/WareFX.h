#pragma once
// TWareFX: the data class of table Ware, the sales and payment wares of the cash desks. The
// output rules offer the payment wares as the wares a rule can be made for.
#include "Platform/rtl/Set.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/tables/BaseWareFX.h"

#include <QString>

class TWareFX : public TBaseWareFX {
public:
    using TBaseWareFX::TBaseWareFX;

    // The name of the column that carries the department into the statement of SelectPayment.
    static const QString DepartmentColumn;   // "Pk_Department"

    // The payment means ordered by group and ware: the wares with a payment kind, or with
    // AExclPaymentTypeSet not empty those whose kind is not in it; transfer and
    // discount-button wares always. ADepartment 0 or above: only the cashier wares of that
    // department; AActive: no deleted ones; AHotelCSV (whole numbers, else it raises): only
    // those of the hotels' cashier departments. The caller opens.
    void SelectPayment(int ADepartment, TPaymentTypeSet AExclPaymentTypeSet, bool AActive, const QString& AHotelCSV);
    // Leaves out deleted wares.
    void SelectOnlyActive();
    // The wares of the ware groups of those kinds.
    void SelectByWareGroupType(const Set<TWareGroupType>& AWareGroupTypes);
    // The wares not deleted of ware groups of the kind: the items the bookkeeping report
    // books on; -1 when the kind is switched off (rooms by hsRoomDisabling, halls by
    // hsHallDisabling).
    static int BookkeepingItemCount(TWareGroupType AWareGroupType);

    // The active payment wares of every department, opened on first use and kept for the
    // run (until the unit's finalization).
    static TWareFX* SharedPayment();
    // The cancellation fee: the live ware of sort number 1 in a fee group (none when the
    // hotel has no such ware), opened on first use and kept for the run. Its PriceInPercent
    // tells whether the fee is a share of the price or an amount.
    static TWareFX* SharedCancellationFee();

private:
    void SelectCancellationFee();
};

namespace WareFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instances.
    static void Finalization();
};
}   // namespace WareFX
