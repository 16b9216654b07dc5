// TLoginSMX: signing in from the command line. The modules of the suite start each other
// with the user, department, hotel and project chosen; the password comes from the switch
// "/Password:" (kept for older callers, though the process list shows it) or else from the
// environment variable VELKADO_PASSWORD, which is taken out of the environment once read.
// Without switches the user, department and hotel of the terminal's last login are offered.
#include "Units/login/LoginSMX.h"

#include "Platform/os/Registry.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/economy/TerminalFX.h"

#include <array>
#include <exception>

namespace {

enum class TValueRule { vrNone, vrNotEmpty, vrPositive, vrNotNegative, vrDateTime };

struct TSwitch {
    const char* Name;
    const char* Description;
    TValueRule Rule;
};

// In this order: a parameter matches the first switch whose name it begins with.
const std::array<TSwitch, 10> Switches = {{
    {"Help", "Shows supported parameters", TValueRule::vrNone},
    {"User", "User login name", TValueRule::vrNotEmpty},
    {"Password", "User login password", TValueRule::vrNotEmpty},
    {"Department", "User login department", TValueRule::vrPositive},
    {"Hotel", "User login hotel", TValueRule::vrNotNegative},
    {"Nopic", "Reduce used graphics", TValueRule::vrNone},
    {"Terminal", "Overrides the actual terminal name", TValueRule::vrNotEmpty},
    {"WebUpdate", "Selector started by webupdate", TValueRule::vrNone},
    {"RunScheduled", "Client started to run scheduled", TValueRule::vrDateTime},
    {"Project", "Logged in with a project", TValueRule::vrPositive},
}};
enum { swHelp, swUser, swPassword, swDepartment, swHotel, swNopic, swTerminal, swWebUpdate, swRunScheduled, swProject };

bool IsSwitch(const QString& AParameter)
{
    return AParameter.startsWith(QLatin1Char('/')) || AParameter.startsWith(QLatin1Char('-'));
}

// Parses into a cleared record; AHotelGiven tells whether a valid "Hotel" switch came.
bool Parse(const QStringList& AParams, TLoginInfo& AInfo, bool& AHotelGiven)
{
    AInfo = TLoginInfo();
    AHotelGiven = false;
    bool result = true;
    for (const QString& parameter : AParams) {
        if (!IsSwitch(parameter)) {
            result = false;
            continue;
        }
        result = true;
        int index = -1;
        for (int i = 0; i < int(Switches.size()) && index < 0; ++i)
            if (parameter.mid(1).startsWith(QLatin1String(Switches[i].Name), Qt::CaseInsensitive))
                index = i;
        if (index < 0)
            continue;
        // One separator character of any kind, then the value.
        const QString value = parameter.mid(1 + int(qstrlen(Switches[index].Name)) + 1);
        switch (index) {
        case swUser:
            if (!value.isEmpty())
                AInfo.UserLogin = value.toUpper();
            break;
        case swPassword:
            if (!value.isEmpty())
                AInfo.UserPassword = value;
            break;
        case swDepartment:
            if (StrToIntDef(value, 0) >= 1)
                AInfo.DepartmentId = StrToIntDef(value, 0);
            break;
        case swHotel:
            if (StrToIntDef(value, -1) >= 0) {
                AInfo.HotelNumber = StrToIntDef(value, -1);
                AHotelGiven = true;
            }
            break;
        case swNopic: AInfo.NoPicture = true; break;
        case swTerminal:
            if (!value.isEmpty())
                AInfo.Terminal = value.toUpper();
            break;
        case swWebUpdate: AInfo.Webupdate = true; break;
        case swRunScheduled: {
            // A moment that cannot be read counts as none; the sign-in is still attempted.
            TDateTime moment(0);
            if (!value.trimmed().isEmpty() && TryStrToDateTime(value.trimmed(), moment))
                AInfo.RunScheduled = moment;
            break;
        }
        case swProject:
            if (StrToIntDef(value, 0) >= 1)
                AInfo.ProjectID = StrToIntDef(value, 0);
            break;
        default: break;
        }
    }
    return result;
}

}   // namespace

bool TLoginSMX::ExtractCommandLineParams(const QStringList& AParams, TLoginInfo& LoginInfo)
{
    bool hotelGiven = false;
    return Parse(AParams, LoginInfo, hotelGiven);
}

bool TLoginSMX::NewLoginParameterFormat(const QStringList& AParams)
{
    const QString first = AParams.isEmpty() ? QString() : AParams.first().trimmed();
    return first.isEmpty() || IsSwitch(first);
}

QString TLoginSMX::BuildParamList(const QString& AUser, const QString& APassword, int APK_Department, int AHotelNumber,
                                  const QString& ATerminal, int AProjectID)
{
    QString result = QStringLiteral("/User:%1 /Password:%2 /Department:%3 /Hotel:%4 /Project:%5")
                         .arg(AUser, APassword)
                         .arg(APK_Department)
                         .arg(AHotelNumber)
                         .arg(AProjectID);
    if (!ATerminal.isEmpty())
        result += QStringLiteral(" /Terminal:") + ATerminal;
    return result;
}

QStringList TLoginSMX::BuildParamArguments(const QString& AUser, int APK_Department, int AHotelNumber,
                                           const QString& ATerminal, int AProjectID)
{
    QStringList result{QStringLiteral("/User:") + AUser, QStringLiteral("/Department:%1").arg(APK_Department),
                       QStringLiteral("/Hotel:%1").arg(AHotelNumber), QStringLiteral("/Project:%1").arg(AProjectID)};
    if (!ATerminal.isEmpty())
        result << QStringLiteral("/Terminal:") + ATerminal;
    return result;
}

TLoginError TLoginSMX::LoginViaParams(TSelectorAreaFunctions AModule)
{
    const QStringList params = AppParamList();
    // The variable is for this process only: it does not go on to the programs it starts.
    const QString fromEnvironment = qEnvironmentVariable(TLoginSMX::PasswordVariable);
    qunsetenv(TLoginSMX::PasswordVariable);
    if (!NewLoginParameterFormat(params))
        return TLoginError::erUnspecifiedError;
    TLoginInfo info;
    bool hotelGiven = false;
    std::exception_ptr parseError;
    try {
        Parse(params, info, hotelGiven);
    } catch (...) {
        parseError = std::current_exception();
    }
    if (!hotelGiven)
        info.HotelNumber = -1;
    if (!info.Terminal.isEmpty()) {
        std::lock_guard guard(FLock);
        FLoginInfo->SetTerminal(info.Terminal);
    }
    if (info.DepartmentId == 0 || info.HotelNumber == -1)
        ReadLastLoginInfo();
    {
        std::lock_guard guard(FLock);
        FDepartmentIDForLogin = info.DepartmentId;
        FLoginInfo->SetNoPicture(info.NoPicture);
        FLoginInfo->SetWebupdate(info.Webupdate);
        FLoginInfo->SetRunScheduled(info.RunScheduled);
        if (info.UserLogin.isEmpty())
            info.UserLogin = FLoginInfo->UserLogin();
        if (info.UserPassword.isEmpty())
            info.UserPassword = fromEnvironment.isEmpty() ? FLoginInfo->UserPassword() : fromEnvironment;
        if (info.DepartmentId == 0)
            info.DepartmentId = FLoginInfo->DepartmentId();
        if (info.HotelNumber == -1)
            info.HotelNumber = FLoginInfo->HotelNumber();
    }
    const TLoginError result = Login(AModule, info.UserLogin, info.UserPassword, info.DepartmentId, info.HotelNumber,
                                      info.ProjectID, false);
    if (parseError)
        std::rethrow_exception(parseError);
    return result;
}

void TLoginSMX::ReadLastLoginInfo()
{
    int hotel = 0;
    int department = 0;
    QString user;
    QString terminal;
    {
        std::lock_guard guard(FLock);
        hotel = FLoginInfo->HotelNumber();
        department = FLoginInfo->DepartmentId();
        user = FLoginInfo->UserLogin();
        terminal = FLoginInfo->Terminal();
    }
    QString database;
    try {
        database = TXState::GetDefaultState()->GetDatabaseName();
    } catch (const std::exception&) {
        return;   // no database: nothing to offer
    }
    int lastHotel = -1;
    int lastDepartment = -1;
    QString lastUser;
    QString text;
    try {
        TTerminalFX row;
        row.Properties->SetName(terminal);
        row.Open();
        if (!row.Eof() && row.FieldExist(VelkadoDef->Terminals()->LastLoginInfo()))
            text = row.Properties->LastLoginInfo();
    } catch (const std::exception&) {
        // What was read so far stands.
    }
    if (!text.trimmed().isEmpty()) {
        TStringList lines;
        lines.SetText(text);
        lastHotel = StrToIntDef(lines.Values(QStringLiteral("LastHotelNumber")), -1);
        lastDepartment = StrToIntDef(lines.Values(QStringLiteral("LastDepartment")), -1);
        lastUser = lines.Values(QStringLiteral("LastUserName"));
    } else {
        // Only read, never written: the terminal's row now keeps the last login.
        const QString key = QStringLiteral("Software\\Velkado\\%1\\%2")
                                .arg(database, terminal);
        const os::TRegistry registry;
        lastHotel = registry.ReadInteger(key, QStringLiteral("LastHotelNumber"), -1);
        lastDepartment = registry.ReadInteger(key, QStringLiteral("LastDepartment"), -1);
        lastUser = registry.ReadString(key, QStringLiteral("LastUserName"));
    }
    std::lock_guard guard(FLock);
    if (user.isEmpty())
        FLoginInfo->SetUserLogin(lastUser);
    if (department == -1)
        FLoginInfo->SetDepartmentId(lastDepartment);
    if (hotel == -1)
        FLoginInfo->SetHotelNumber(lastHotel);
}
