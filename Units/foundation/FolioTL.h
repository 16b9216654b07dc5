#pragma once
// The kinds of folio (bill account).
#include "Platform/rtl/Set.h"

enum class TFolioType {
    ftNotDefined,
    ftSales,
    ftInvoice,
    ftRoom,
    ftHall,
    ftTable,
    ftMain,
    ftInvalidReservation
};
using TFolioTypeSet = Set<TFolioType>;
