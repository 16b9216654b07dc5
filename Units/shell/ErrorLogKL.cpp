#include "Units/shell/ErrorLogKL.h"

namespace ErrorLogKL {

const TResString ReceivedCounts = {"ErrorLog.ReceivedCounts", "Received yesterday: %s   Received today: "};
const TResString LastMessage = {"ErrorLog.LastMessage", "    Last message: "};

}   // namespace ErrorLogKL
