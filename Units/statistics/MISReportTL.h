#pragma once
// The kinds and groupings of the management-information (MIS) table: which turnover a row
// is (its ValueType column, which the stored procedures take and return as the ordinal) and
// how the product-turnover select groups its rows.
#include "Platform/rtl/Set.h"

#include <QString>

enum class TMISValueType { mvtNotDefined, mvtRooms, mvtHalls, mvtDaymeetings, mvtRestaurant, mvtOther };
using TMISValueTypes = Set<TMISValueType>;

enum class TMISProdTurnoverSort {
    mptsPensionType,
    mptsProductType,
    mptsSubProduct,
    mptsPOS,
    mptsSegment,
    mptsGuestType,
    mptsPurposeCode,
    mptsReservationType,
    mptsRoomType
};

// "(" and the ordinals of the members in rising order joined by ",", then ")": (2,3) for the
// halls and day meetings; the empty set gives an empty text.
QString MISValueTypeList(TMISValueTypes ATypes);
