#pragma once
// What amounts and dates a folio search compares its criteria with; the texts are in
// SystemKL (SearchAmountTypeTexts, SearchDateTypeTexts) by ordinal.
#include "Platform/rtl/Set.h"

enum class TSearchAmountType { satPayment, satInvoice, satReservation, satFolios };
using TSearchAmountTypeSet = Set<TSearchAmountType>;
enum class TSearchDateType { sdtInvoice, sdtReservation, sdtArrival, sdtDeparture, sdtTransaction };
using TSearchDateTypeSet = Set<TSearchDateType>;
