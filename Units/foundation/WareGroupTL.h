#pragma once
// The ware-group kinds (stored in WareGroups.Payment), apart from the card types so that
// data classes can name them.
enum class TWareGroupType {
    wgtware,
    wgtpayment,
    wgtRooms,
    wgtHalls,
    wgtFee,
    wgtProvision,
    wgtSMS,
    wgtManualRooms,
    wgtManualHalls,
    wgtNotDefined
};
