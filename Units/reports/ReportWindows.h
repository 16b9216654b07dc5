#pragma once
// ReportWindows: the report windows of the front office, housekeeping and control, each
// registered under its class name in the report-window registry at start-up, so that the
// reports main window's catalogue actions open them; removed again at the end.

namespace ReportWindows {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace ReportWindows
