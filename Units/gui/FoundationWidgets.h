#pragma once
// The foundation's services that show or picture windows. The foundation stands on Qt Core
// and Gui without widgets and reaches these through its hooks, which this unit installs at
// start-up: the error dialog of a failed shell execution (TSystemCL::SetShellErrorSink) and
// the crash report's picture of the active window (TMadExceptDebugHandler::
// SetScreenShotSource). Beside them the folder picker.
#include <QImage>
#include <QString>

namespace FoundationWidgets {

// A critical message box with AMessage over the active window; nothing in a program
// without a QApplication.
void ShowShellError(const QString& AMessage);
// The program's active window as it is painted; a null image without a QApplication or
// an active window.
QImage ActiveWindowShot();
// The platform's folder dialog over the active window, starting in AFolder; true, and
// AFolder the chosen folder, when one was chosen. False without a QApplication.
bool FolderBrowseFor(const QString& ACaption, QString& AFolder);

class TUnitController {
public:
    // Installs the error dialog and the screen-shot source.
    static void Initialization();
    // Removes them.
    static void Finalization();
};

}   // namespace FoundationWidgets
