#pragma once
// The kinds that tell wares apart: the ware type stored in Ware.Type, the role of a
// department for a ware (WareDepartmentsXtab.Type), the discount status of a ware group and
// the set of ware-group kinds that callers pass as a 16-bit bit set.
#include "Platform/rtl/Set.h"
#include "Units/foundation/WareGroupTL.h"

#include <cstdint>

// Ware.Type.
enum class TWareTypeWare {
    wtWare,
    wtPower,
    wtRessource,
    wtPerson,
    wtTransfer,
    wtOwner,
    wtWater,
    wtOwnerElectricity,
    wtOwnerCleaning,
    wtOwnerAdditional,
    wtProvisionOnBillDK,
    wtProvisionOnBillEU,
    wtProvisionOnBillOther,
    wtProvisionOnAccountDK,
    wtProvisionOnAccountEU,
    wtProvisionOnAccountOther,
    wtProvisionOnRestaurentDK,
    wtProvisionOnRestaurentEU,
    wtProvisionOnRestaurentOther,
    wtDiscount,
    wtTicket,
    wtReservationFee,
    wtNoShowFee,
    wtInvoiceFee,
    wtEnvironmentFee,
    wtAddonFee,
    wtCreditCardFee,
    wtServiceCharge,
    wtCityTax,
    wtDiscountBtn,
    wtOwnerInclVAT,
    wtOwnerTPBFExcelVAT,
    wtOwnerTPBFInclVAT
};
using TWareTypeWareSet = Set<TWareTypeWare>;
constexpr int WareTypeWareHigh = static_cast<int>(TWareTypeWare::wtOwnerTPBFInclVAT);

// The role of a department for a ware (WareDepartmentsXtab.Type); the hotels of a ware are
// those of its cashier departments.
enum class TDepartmentType {
    dtUndefined,
    dtCashier,
    dtService,
    dtTableBooking,
    dtAutoCharge,
    dtTransferType
};

// Whether a ware group's wares may be discounted (stored as the ordinal).
enum class TWareDiscountStatus {
    wdsEnabled,
    wdsDisabled,
    wdsIllegal
};

// Ware-group kinds travel between callers as a 16-bit bit set: bit n is the kind of ordinal n.
using TWareGroupTypeSet = Set<TWareGroupType>;
constexpr int WareGroupTypeHigh = static_cast<int>(TWareGroupType::wgtNotDefined);
inline uint16_t WareGroupTypeSetToBits(const TWareGroupTypeSet& ASet)
{
    return static_cast<uint16_t>(ASet.ToBits() & 0xFFFFu);
}
inline TWareGroupTypeSet WareGroupTypeSetFromBits(uint16_t ABits)
{
    // Bits above the last kind name no kind and are dropped.
    return TWareGroupTypeSet::FromBits(ABits & ((1u << (WareGroupTypeHigh + 1)) - 1u));
}
