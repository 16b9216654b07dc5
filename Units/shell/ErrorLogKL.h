#pragma once
// The translated texts of the error-log viewer.
#include "Units/foundation/TranslationTL.h"

namespace ErrorLogKL {

extern const TResString ReceivedCounts;   // "Received yesterday: %s   Received today: "
extern const TResString LastMessage;      // "    Last message: "

}   // namespace ErrorLogKL
