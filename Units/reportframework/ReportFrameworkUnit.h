#pragma once
// Start-up and shut-down of the report framework: the print preview becomes the window of
// every report sent to the screen (an MDI child of the main window), the layout-script
// functions are registered, report mails go to the mail unit, and at the end all three are
// removed and the output settings freed.
namespace ReportFramework {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace ReportFramework
