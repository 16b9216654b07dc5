#include "Units/login/SessionVelkado.h"

#include "Platform/os/Paths.h"
#include "Platform/os/ProcessSnapshot.h"
#include "Platform/rtl/IniFiles.h"
#include "Platform/rtl/StringList.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/Win32CL.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SessionSection = QStringLiteral("session");
const QString NotAvailable = QStringLiteral("N/A");
const QString SessionExtension = QStringLiteral(".session");

namespace field {
constexpr const char* ProgramPart = "ProgramPart";
constexpr const char* TerminalName = "TerminalName";
constexpr const char* ApplicationName = "ApplicationName";
constexpr const char* UserID = "UserID";
constexpr const char* WindowsUser = "WindowsUser";
constexpr const char* GUID = "GUID";
constexpr const char* PID = "PID";
constexpr const char* Started = "Started";
constexpr const char* FileName = "FileName";
constexpr const char* TerminalServerName = "TerminalServerName";
}   // namespace field

// The GUID a session file's name carries: after its first "#", without the extension.
QString GuidOfFileName(const QString& AFileName)
{
    const QString base = QFileInfo(AFileName).completeBaseName();
    const int hash = int(base.indexOf(QLatin1Char('#')));
    return hash < 0 ? QString() : base.mid(hash + 1);
}

QString SessionGuid(const TSessionVelkado* ASession)
{
    return ASession ? ASession->Data()->Properties->GUID() : QString();
}

bool IsOwnFile(const TSessionVelkado* ASession, const QString& AFileName)
{
    return ASession && GuidOfFileName(AFileName).compare(SessionGuid(ASession), Qt::CaseInsensitive) == 0;
}

QStringList SessionFiles(const QString& APattern)
{
    return QDir(TSessionVelkado::SessionFolder())
        .entryList({APattern + SessionExtension}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}   // namespace

// ---------------------------------------------------------------------------------------
QString TSessionAccess::Text(const char* AField) const
{
    return FOwner->FieldByName(QLatin1String(AField))->AsString();
}

void TSessionAccess::SetText(const char* AField, const QString& Value)
{
    FOwner->FieldByName(QLatin1String(AField))->SetAsString(Value);
}

TProgramPart TSessionAccess::ProgramPart() const
{
    return static_cast<TProgramPart>(FOwner->FieldByName(QLatin1String(field::ProgramPart))->AsInteger());
}

void TSessionAccess::SetProgramPart(TProgramPart Value)
{
    FOwner->FieldByName(QLatin1String(field::ProgramPart))->SetAsInteger(int(Value));
}

QString TSessionAccess::TerminalName() const { return Text(field::TerminalName); }
void TSessionAccess::SetTerminalName(const QString& Value) { SetText(field::TerminalName, Value); }
QString TSessionAccess::ApplicationName() const { return Text(field::ApplicationName); }
void TSessionAccess::SetApplicationName(const QString& Value) { SetText(field::ApplicationName, Value); }
QString TSessionAccess::UserID() const { return Text(field::UserID); }
void TSessionAccess::SetUserID(const QString& Value) { SetText(field::UserID, Value); }
QString TSessionAccess::WindowsUser() const { return Text(field::WindowsUser); }
void TSessionAccess::SetWindowsUser(const QString& Value) { SetText(field::WindowsUser, Value); }
QString TSessionAccess::GUID() const { return Text(field::GUID); }
void TSessionAccess::SetGUID(const QString& Value) { SetText(field::GUID, Value); }

int TSessionAccess::PID() const
{
    return FOwner->FieldByName(QLatin1String(field::PID))->AsInteger();
}

void TSessionAccess::SetPID(int Value)
{
    FOwner->FieldByName(QLatin1String(field::PID))->SetAsInteger(Value);
}

TDateTime TSessionAccess::Started() const
{
    return FOwner->FieldByName(QLatin1String(field::Started))->AsDateTime();
}

void TSessionAccess::SetStarted(TDateTime Value)
{
    FOwner->FieldByName(QLatin1String(field::Started))->SetAsDateTime(Value);
}

QString TSessionAccess::FileName() const { return Text(field::FileName); }
void TSessionAccess::SetFileName(const QString& Value) { SetText(field::FileName, Value); }
QString TSessionAccess::TerminalServerName() const { return Text(field::TerminalServerName); }
void TSessionAccess::SetTerminalServerName(const QString& Value) { SetText(field::TerminalServerName, Value); }

// ---------------------------------------------------------------------------------------
TSessionItem::TSessionItem() : FProperties(std::make_unique<TSessionAccess>(this)), Properties(FProperties.get())
{
    FieldDefs().Add(QLatin1String(field::ProgramPart), TFieldType::ftInteger, 0, true);
    FieldDefs().Add(QLatin1String(field::TerminalName), TFieldType::ftString, 30, true);
    FieldDefs().Add(QLatin1String(field::ApplicationName), TFieldType::ftString, 30, true);
    FieldDefs().Add(QLatin1String(field::UserID), TFieldType::ftString, 20, true);
    FieldDefs().Add(QLatin1String(field::WindowsUser), TFieldType::ftString, 64, true);
    FieldDefs().Add(QLatin1String(field::GUID), TFieldType::ftString, 32, true);
    FieldDefs().Add(QLatin1String(field::PID), TFieldType::ftInteger, 0, true);
    FieldDefs().Add(QLatin1String(field::Started), TFieldType::ftDateTime, 0, true);
    FieldDefs().Add(QLatin1String(field::FileName), TFieldType::ftString, 300, true);
    FieldDefs().Add(QLatin1String(field::TerminalServerName), TFieldType::ftString, 100, true);
    CreateDataSet();
}

TSessionItem::~TSessionItem() = default;

QString TSessionItem::SessionFileName() const
{
    return QDir(TSessionVelkado::SessionFolder())
        .filePath(QStringLiteral("%1-%2+%3#%4")
                      .arg(int(Properties->ProgramPart()))
                      .arg(Properties->WindowsUser())
                      .arg(Properties->PID())
                      .arg(Properties->GUID()) +
                  SessionExtension);
}

// ---------------------------------------------------------------------------------------
TSessionVelkado::TSessionVelkado(TComponent* AOwner, TProgramPart AProgramPart, const QString& LoginTerminal,
                                 const QString& TerminalServerName, const QString& LoginUserName, bool ALockSession)
    : TComponent(AOwner)
{
    const QString guid = TWin32CL::GetGlobalUniqueIdentifier();
    if (guid.isEmpty())
        throw Exception(ClassName() + QStringLiteral(".Create: GUID could not be generated!"));
    FSessionItem = std::make_unique<TSessionItem>();
    QDir().mkpath(SessionFolder());
    TSessionAccess& data = *FSessionItem->Properties;
    FSessionItem->Append();
    data.SetProgramPart(AProgramPart);
    data.SetTerminalName(LoginTerminal);
    data.SetApplicationName(QFileInfo(os::ExecutablePath()).completeBaseName());
    data.SetUserID(LoginUserName);
    data.SetWindowsUser(TWin32CL::GetUser());
    data.SetGUID(guid);
    data.SetPID(int(os::CurrentProcessId()));
    data.SetStarted(Now());
    data.SetTerminalServerName(TerminalServerName);
    FFileName = FSessionItem->SessionFileName();
    data.SetFileName(FFileName);
    FSessionItem->Post();
    WriteSessionFile(ALockSession);
}

TSessionVelkado::TSessionVelkado(TComponent* AOwner) : TComponent(AOwner)
{
    throw Exception(ClassName() +
                    QStringLiteral(".Create: Do NOT call default constructor! You need to pass login details as parameters!"));
}

TSessionVelkado::~TSessionVelkado()
{
    if (!FSessionItem)
        return;
    FSessionItem.reset();
    if (TCurrentModuleCL::SessionFileName() == FFileName)
        TCurrentModuleCL::SetSessionFileName(QString());
    if (FFile.Locked())
        FFile.ReleaseAndDelete();
    else
        QFile::remove(FFileName);
}

QString TSessionVelkado::SessionFolder()
{
    return QDir(os::ProgramDataFolder()).filePath(QStringLiteral("Sessions"));
}

void TSessionVelkado::WriteSessionFile(bool ALock)
{
    const TSessionAccess& data = *FSessionItem->Properties;
    TMemIniFile ini{QString()};
    ini.WriteInteger(SessionSection, QLatin1String(field::ProgramPart), int(data.ProgramPart()));
    ini.WriteString(SessionSection, QLatin1String(field::TerminalName), data.TerminalName());
    ini.WriteString(SessionSection, QLatin1String(field::ApplicationName), data.ApplicationName());
    ini.WriteString(SessionSection, QLatin1String(field::UserID), data.UserID());
    ini.WriteString(SessionSection, QLatin1String(field::WindowsUser), data.WindowsUser());
    ini.WriteString(SessionSection, QLatin1String(field::GUID), data.GUID());
    ini.WriteInteger(SessionSection, QLatin1String(field::PID), data.PID());
    ini.WriteDateTime(SessionSection, QLatin1String(field::Started), data.Started());
    ini.WriteString(SessionSection, QLatin1String(field::TerminalServerName), data.TerminalServerName());
    TStringList lines;
    ini.GetStrings(lines);
    if (!FFile.Create(FFileName, lines.Text().toUtf8()))
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FFileName));
    if (!ALock)
        FFile.Release();
    else
        TCurrentModuleCL::SetSessionFileName(FFileName);
}

void TSessionVelkado::Lock()
{
    if (FFile.Locked())
        return;
    if (QFileInfo::exists(FFileName) && FFile.Lock(FFileName)) {
        TCurrentModuleCL::SetSessionFileName(FFileName);
        return;
    }
    // Gone, or deleted by a scan between our look and the lock: written anew.
    FFileName = FSessionItem->SessionFileName();
    FSessionItem->Edit();
    FSessionItem->Properties->SetFileName(FFileName);
    FSessionItem->Post();
    try {
        WriteSessionFile(true);
    } catch (const EIniFileException&) {
        // The file stays unlocked, and so deletable by others.
    }
}

void TSessionVelkado::Release()
{
    FFile.Release();
}

bool TSessionVelkado::SessionActive(TSessionVelkado* ASession, TSessionItem* SessionItem, bool AAllSessions)
{
    const QDir folder(SessionFolder());
    int live = 0;
    for (const QString& entry : SessionFiles(QStringLiteral("*"))) {
        if (IsOwnFile(ASession, entry))
            continue;
        const QString path = folder.filePath(entry);
        if (os::DeleteFileIfUnlocked(path))
            continue;
        if (!QFileInfo::exists(path))
            continue;   // removed by its owner meanwhile
        if (!ASession)
            return true;
        if (SessionItem) {
            if (!AAllSessions && !SessionItem->IsEmpty())
                break;
            ReadSessionFile(ASession, entry, SessionItem);
        }
        ++live;
    }
    return SessionItem ? !SessionItem->IsEmpty() : live > 0;
}

bool TSessionVelkado::DeleteOrphantSessionFiles(TSessionVelkado* ASession)
{
    return !SessionActive(ASession, nullptr, false);
}

bool TSessionVelkado::SessionsActive(TSessionVelkado* ASession)
{
    return !DeleteOrphantSessionFiles(ASession);
}

bool TSessionVelkado::SessionFromPID(TSessionVelkado* ASession, int APID, TSessionItem* SessionItem)
{
    return FindSessionFiles(ASession, QStringLiteral("*+%1#*").arg(APID), SessionItem);
}

bool TSessionVelkado::SessionFromWindowsUser(TSessionVelkado* ASession, const QString& AWindowsUser,
                                             TSessionItem* SessionItem, TProgramPart AProgramPart)
{
    const QString pattern = AProgramPart == TProgramPart::ppAll
                                ? QStringLiteral("*-%1+*").arg(AWindowsUser)
                                : QStringLiteral("%1-%2+*").arg(int(AProgramPart)).arg(AWindowsUser);
    return FindSessionFiles(ASession, pattern, SessionItem);
}

// ---------------------------------------------------------------------------------------
void ReadSessionFile(TSessionVelkado* ASession, const QString& AFoundFile, TSessionItem* ASessionItem)
{
    if (!ASessionItem)
        return;
    const QString path = QDir(TSessionVelkado::SessionFolder()).filePath(AFoundFile);
    const TMemIniFile ini(path);
    const QString guid = ini.ReadString(SessionSection, QLatin1String(field::GUID), NotAvailable);
    if (ASession && guid == SessionGuid(ASession))
        return;
    TSessionAccess& data = *ASessionItem->Properties;
    const auto text = [&](const char* AKey) { return ini.ReadString(SessionSection, QLatin1String(AKey), NotAvailable); };
    ASessionItem->Append();
    data.SetProgramPart(static_cast<TProgramPart>(
        ini.ReadInteger(SessionSection, QLatin1String(field::ProgramPart), int(TProgramPart::ppAll))));
    data.SetTerminalName(text(field::TerminalName));
    data.SetApplicationName(text(field::ApplicationName));
    data.SetStarted(ini.ReadDateTime(SessionSection, QLatin1String(field::Started), TDateTime(0)));
    data.SetUserID(text(field::UserID));
    data.SetWindowsUser(text(field::WindowsUser));
    data.SetGUID(guid);
    data.SetPID(ini.ReadInteger(SessionSection, QLatin1String(field::PID), 0));
    data.SetTerminalServerName(text(field::TerminalServerName));
    data.SetFileName(path);
    ASessionItem->Post();
}

bool FindSessionFiles(TSessionVelkado* ASession, const QString& APattern, TSessionItem* ASessionItem)
{
    const QStringList found = SessionFiles(APattern);
    for (const QString& entry : found)
        ReadSessionFile(ASession, entry, ASessionItem);
    return !found.isEmpty();
}
