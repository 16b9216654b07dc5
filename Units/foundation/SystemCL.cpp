#include "Units/foundation/SystemCL.h"

#include "Platform/os/Desktop.h"
#include "Platform/os/Paths.h"
#include "Platform/os/SystemInfo.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/TranslationTL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const TResString ContactAdministratorRes = {"SystemCL.ContactAdministrator", "Contact your System Administrator"};

TSystemCL::TShellErrorSink& ErrorSink()
{
    static TSystemCL::TShellErrorSink sink;
    return sink;
}

}   // namespace

QString TSystemCL::ShellErrorMessage(int AResult, const QString& FileName)
{
    switch (AResult) {
    case 0: return QStringLiteral("The operating system is out of memory or resources.\rSolution: Reboot your system!");
    case 2: return QStringLiteral("The specified path was not found. FileName: ") + FileName;
    case 3: return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("The operating system denied access to the specified file.\r")
               + TResourceStrings::Load(ContactAdministratorRes);
    case 8: return QStringLiteral("There was not enough memory to complete the operation.\rSolution: Reboot your system!");
    case 11: return QStringLiteral("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).");
    case 26: return QStringLiteral("A sharing violation occurred.\rSolution: Reboot your system!");
    case 27: return QStringLiteral("The filename association is incomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not be completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not be completed because other DDE transactions were being processed.");
    case 31: return QStringLiteral("There is no application associated with the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    default: return QString();
    }
}

void TSystemCL::SetShellErrorSink(TShellErrorSink ASink)
{
    ErrorSink() = std::move(ASink);
}

int TSystemCL::QXExecuteFile(const QString& FileName, const QString& Params, const QString& DefaultDir,
                             int ShowCmd, HWND AHandle, bool AGetHandle)
{
    const int result = os::RunShellPlan(os::PlanShellExecute(QString(), FileName, Params, DefaultDir), false);
    const QString message = ShellErrorMessage(result, FileName);
    if (!message.isEmpty() && ErrorSink())
        ErrorSink()(message);
    return result;
}

int TSystemCL::ExecuteFile(const QString& FileName, const QString& Params, const QString& DefaultDir, int ShowCmd)
{
    return QXExecuteFile(FileName, Params, DefaultDir, ShowCmd, 0, true);
}

void TSystemCL::ExecuteSysNativeFile(const QString& FileName, const QString& Params, int ShowCmd, HWND AHandle)
{
    QXExecuteFile(FileName, Params, QFileInfo(FileName).absolutePath(), 1, 0, true);
}

int TSystemCL::ShellExec(const QString& op, const QString& fn, const QString& par, const QString& dir,
                         uint16_t Show, bool Wait)
{
    int exitCode = -1;
    const int result = os::RunShellPlan(os::PlanShellExecute(op, fn, par, dir), Wait, &exitCode);
    if (result <= 32)
        return -1;
    return Wait ? exitCode : 0;
}

bool TSystemCL::QxShellExecuteEx(QWidget* Parent, const QString& Path, const QString& FileName,
                                 const QString& Operation, const QString& Parameters, int ShowCmd)
{
    const QString folder = Path.isEmpty() ? os::ExecutableFolder() : Path;
    return os::RunShellPlan(os::PlanShellExecute(Operation, FileName, Parameters, folder), false) > 32;
}

bool TSystemCL::QXFindCmdLineSwitch(const QString& Switch, const TSysCharSet& SwitchChars, bool IgnoreCase)
{
    return QXFindCmdLineSwitch(Switch, SwitchChars, IgnoreCase, QCoreApplication::arguments());
}

bool TSystemCL::QXFindCmdLineSwitch(const QString& Switch, const TSysCharSet& SwitchChars, bool IgnoreCase,
                                    const QStringList& AArguments)
{
    // An empty set means whole arguments are compared.
    bool anySwitchChar = false;
    for (int c = 0; c < 256 && !anySwitchChar; ++c)
        anySwitchChar = SwitchChars.Contains(QChar(c));
    for (int i = 1; i < AArguments.size(); ++i) {
        QString arg = AArguments[i];
        if (arg.isEmpty())
            continue;
        if (anySwitchChar) {
            if (!SwitchChars.Contains(arg[0]))
                continue;
            arg.remove(0, 1);
        }
        if (arg.compare(Switch, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TProgramPart TSystemCL::SelectedArea2ProgramPart(TSelectorAreaFunctions ASelectorAreaFunction)
{
    switch (ASelectorAreaFunction) {
    case TSelectorAreaFunctions::afExecBooking: return TProgramPart::ppReception;
    case TSelectorAreaFunctions::afExecCashier: return TProgramPart::ppCashier;
    case TSelectorAreaFunctions::afExecMarketing: return TProgramPart::ppMarketing;
    case TSelectorAreaFunctions::afExecManagement: return TProgramPart::ppManagement;
    case TSelectorAreaFunctions::afExecHotelSetUp: return TProgramPart::ppHotelSetup;
    case TSelectorAreaFunctions::afExecReports: return TProgramPart::ppReports;
    case TSelectorAreaFunctions::afExecNightAudit: return TProgramPart::ppNightAudit;
    case TSelectorAreaFunctions::afExecNewVersion:
    case TSelectorAreaFunctions::afExecDummy: break;
    }
    return TProgramPart::ppSelector;
}

void TSystemCL::GetFixedColors(TColor& BackGroundColor, TColor& TextColor, TProgramPart UsedBy)
{
    switch (UsedBy) {
    case TProgramPart::ppMarketing: BackGroundColor = 0xC246B1; break;
    case TProgramPart::ppCashier: BackGroundColor = 0x7900C0; break;
    case TProgramPart::ppHotelSetup: BackGroundColor = 0x00B9FF; break;
    case TProgramPart::ppManagement: BackGroundColor = 0x5648E7; break;
    case TProgramPart::ppReports: BackGroundColor = 0x52B44E; break;
    default: BackGroundColor = 0xD77800; break;
    }
    TextColor = 0xFFFFFF;
}

TColor TSystemCL::ReturnHallColor(THallColor Value)
{
    switch (Value) {
    case THallColor::HallNoColor: return 0x000000;
    case THallColor::HallGreen: return 0xCCE6CC;
    case THallColor::HallPink: return 0xCCCCFF;
    case THallColor::HallBlue: return 0xFFCCCC;
    case THallColor::HallYellow: return 0xCCFFFF;
    case THallColor::HallTurkis: return 0xE1FF75;
    case THallColor::HallPistacie: return 0xCFFFE1;
    case THallColor::HallViolet: return 0xC0C0C0;
    case THallColor::HallYellowSpec: return 0x17BDFF;
    case THallColor::HallOrange: return 0x7891FF;
    }
    return 0x000000;
}

QString TSystemCL::GetBuildToolVersionString()
{
#if defined(__clang__)
    const QString compiler = QStringLiteral("Clang ") + QStringLiteral(__clang_version__);
#elif defined(__GNUC__)
    const QString compiler = QStringLiteral("GCC ") + QStringLiteral(__VERSION__);
#else
    const QString compiler = QStringLiteral("C++");
#endif
    return compiler + QStringLiteral(", Qt ") + QStringLiteral(QT_VERSION_STR);
}

bool TSystemCL::NeedUninitialize(HRESULT Value)
{
    return uint32_t(Value) < 2;
}

bool TSystemCL::IsDeveloping()
{
    if (os::IsDebuggerAttached())
        return true;
    QDir dir(QDir::currentPath());
    for (int level = 0; level < 10; ++level) {
        if (QFileInfo(dir.filePath(QStringLiteral("Components"))).isDir()
            && QFileInfo(dir.filePath(QStringLiteral("Output"))).isDir())
            return true;
        if (!dir.cdUp())
            break;
    }
    return false;
}

QString TSystemCL::EJournalFormatDate(TDateTime AValue)
{
    return FormatDateTime(QStringLiteral("YYYY-MM-DD"), AValue);
}

QString TSystemCL::EJournalFormatDateAndTime(TDateTime AValue)
{
    return FormatDateTime(QStringLiteral("YYYY-MM-DD\"T\"hh:mm:ss"), AValue);
}

QString TSystemCL::EJournalFormatTime(TDateTime AValue)
{
    return FormatDateTime(QStringLiteral("hh:mm:ss"), AValue);
}

QString TSystemCL::EJournalFormatYear(TDateTime AValue)
{
    return FormatDateTime(QStringLiteral("YYYY"), AValue);
}

QString TSystemCL::EJournalFormatMoney(Currency AValue)
{
    return FormatCurr(QStringLiteral("0.00"), AValue);
}
