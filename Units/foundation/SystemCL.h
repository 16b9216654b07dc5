#pragma once
// Opening files and programs through the desktop with a readable message for every
// failure, command-line switches, the program parts' fixed colours and the text formats
// of the electronic journal.
#include "Platform/gui/Graphics.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"
#include "Units/foundation/CurrentModuleCL.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class Currency;
class QWidget;
class TSysCharSet;

enum class TSelectorAreaFunctions {
    afExecBooking,
    afExecCashier,
    afExecMarketing,
    afExecManagement,
    afExecHotelSetUp,
    afExecReports,
    afExecNightAudit,
    afExecNewVersion,
    afExecDummy
};

enum class THallColor {
    HallNoColor,
    HallGreen,
    HallPink,
    HallBlue,
    HallYellow,
    HallTurkis,
    HallPistacie,
    HallViolet,
    HallYellowSpec,
    HallOrange
};

using HRESULT = int32_t;
// A window handle as the callers pass it; 0 is none.
using HWND = uintptr_t;

class TSystemCL : public TObject {
public:
    // Opens the file with its program (or runs it when it is a program) in DefaultDir.
    // A failure is shown to the user with ShellErrorMessage; the result is the shell's
    // code, above 32 on success. ShowCmd and the owner window have no meaning here.
    static int QXExecuteFile(const QString& FileName, const QString& Params, const QString& DefaultDir,
                             int ShowCmd, HWND AHandle, bool AGetHandle);
    static int ExecuteFile(const QString& FileName, const QString& Params, const QString& DefaultDir,
                           int ShowCmd);
    // There is no 32-bit alias of the system folder here: the file runs as named, in its
    // own folder.
    static void ExecuteSysNativeFile(const QString& FileName, const QString& Params, int ShowCmd, HWND AHandle);
    // -1 when it cannot be started; 0 without Wait; else the exit code (-1 unreadable).
    static int ShellExec(const QString& op, const QString& fn, const QString& par, const QString& dir,
                         uint16_t Show, bool Wait);
    static bool QxShellExecuteEx(QWidget* Parent, const QString& Path, const QString& FileName,
                                 const QString& Operation, const QString& Parameters, int ShowCmd);

    // The message shown for a shell result; empty for codes that are not shown.
    static QString ShellErrorMessage(int AResult, const QString& FileName);
    // Takes QXExecuteFile's failure messages: the GUI installs its error dialog at
    // start-up, a test its own; none (nullptr) drops them.
    using TShellErrorSink = std::function<void(const QString& AMessage)>;
    static void SetShellErrorSink(TShellErrorSink ASink);

    static bool QXFindCmdLineSwitch(const QString& Switch, const TSysCharSet& SwitchChars, bool IgnoreCase);
    // The same on a given argument list (element 0 is the program).
    static bool QXFindCmdLineSwitch(const QString& Switch, const TSysCharSet& SwitchChars, bool IgnoreCase,
                                    const QStringList& AArguments);

    static TProgramPart SelectedArea2ProgramPart(TSelectorAreaFunctions ASelectorAreaFunction);
    static void GetFixedColors(TColor& BackGroundColor, TColor& TextColor, TProgramPart UsedBy);
    static TColor ReturnHallColor(THallColor Value);
    static QString GetBuildToolVersionString();
    static bool NeedUninitialize(HRESULT Value);
    static bool IsDeveloping();

    static QString EJournalFormatDate(TDateTime AValue);
    static QString EJournalFormatDateAndTime(TDateTime AValue);
    static QString EJournalFormatTime(TDateTime AValue);
    static QString EJournalFormatYear(TDateTime AValue);
    static QString EJournalFormatMoney(Currency AValue);
};
