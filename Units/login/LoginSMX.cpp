// TLoginSMX: creation, the identity and its properties, the state and the sign-out, the
// terminal's last login, the personnel session log, cash boxes and hotels.
#include "Units/login/LoginSMX.h"

#include "Platform/os/ProcessSnapshot.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DBState.h"
#include "Units/data/DbUser.h"
#include "Units/data/PoolableState.h"
#include "Units/data/StoredProcCL.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/economy/CashBoxFX.h"
#include "Units/economy/CashboxTerminalXTabFX.h"
#include "Units/economy/TerminalFX.h"
#include "Units/economy/TransactionFX.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/VelkadoBroadcaster.h"
#include "Units/foundation/Win32CL.h"
#include "Units/login/CredentialCL.h"
#include "Units/login/CashBoxPersonelXTabFX.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/PersonelAccessFX.h"
#include "Units/login/PersonelDepartmentsXtabFX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/login/PersonnelLogInfoFX.h"
#include "Units/login/ProjectCodesFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <QCoreApplication>
#include <memory>

namespace {

// Recursive: the manager's creation notifies its sign-out, and subscribers ask Instance().
std::recursive_mutex GInstanceLock;
std::unique_ptr<TLoginSMX> GInstance;

// The settings' view of the login manager.
class TSettingsUser : public ISignedInUser {
public:
    bool LoggedIn() override { return GetLoginSMX().SignedIn(); }
    int UserIDNumber() override { return GetLoginSMX().UserIDNumber(); }
    int HotelCustomerNumber() override { return GetLoginSMX().HotelCustomerNumber(); }
    QString HotelName() override { return GetLoginSMX().HotelName(); }
};

}   // namespace

// Writes the personnel session log when the pool connects the state of the log, and deletes
// the process's rows when the pool ends. One per process, made with the first manager; it
// outlives the manager, as the pool ends after the login manager's unit is finalized.
class TStateObserver : public TVelkadoObserver {
public:
    void Update(int Msg, void* Data) override
    {
        TVelkadoObserver::Update(Msg, Data);
        if (Msg == bmStateCreated)
            StateCreated(static_cast<TDbState*>(Data));
        else if (Msg == bmStatePoolDestroyed)
            PoolDestroyed(static_cast<TStateCollection*>(Data));
    }

private:
    static void StateCreated(TDbState* AState)
    {
        if (!AState || !AState->PoolStateItem() ||
            AState->PoolStateItem()->InstanceName().compare(TPersonnelLogInfoFX::StateName, Qt::CaseInsensitive) != 0)
            return;
        TLoginSMX* login = TLoginSMX::Instance();
        if (!login)
            return;
        int user = 0;
        int cashBox = -1;
        {
            std::lock_guard guard(login->FLock);
            if (login->FLoginState != TLoginState::lsLoggedIn || login->FLoginInfo->UserType() != TUserType::utOrdinary)
                return;
            user = login->FLoginInfo->UserId();
            cashBox = login->FLoginInfo->CashDeskId();
        }
        // The state is being handed out: its own transaction, committed before it is.
        AState->BeginTrans();
        try {
            TPersonnelLogInfoFX::Append(AState, AState->SPID(), user, cashBox);
            AState->Commit();
        } catch (...) {
            AState->RollBack();
            throw;
        }
    }

    // The pool's states are going: the delete runs on a connection of its own.
    static void PoolDestroyed(TStateCollection* APool)
    {
        if (!APool || !APool->DBUserList() || !APool->DBUserList()->CurrentDbUser())
            return;
        TDbUser& user = *APool->DBUserList()->CurrentDbUser();
        try {
            std::unique_ptr<TDbState> state =
                TSQLCL::CreateConnection(user.ServerName(), user.DatabaseName(),
                                         user.Params().Values(QStringLiteral("User_Name")),
                                         user.Params().Values(QStringLiteral("Password")));
            // The pool's user: a database named relative to its connection file is found
            // there, not beside the program.
            state->SetDbUser(&user);
            state->SetConnected(true);
            state->BeginTrans();
            TPersonnelLogInfoFX::DeleteProcess(state.get(), int(os::CurrentProcessId()), TWin32CL::GetCompName());
            state->Commit();
        } catch (const std::exception& e) {
            ProcessLogError(QStringLiteral("TStateObserver.PoolDestroyed"), QStringLiteral("Exception"),
                            TConstArray{TLogValue(QString::fromUtf8(e.what()))}, TParamPrintStyle::ppsBasic);
        }
    }
};

namespace {
std::mutex GObserverLock;
std::unique_ptr<TStateObserver> GStateObserver;
}   // namespace

// ---------------------------------------------------------------------------------------
// Creation

TLoginSMX::TLoginSMX(TComponent* AOwner) : TComponent(AOwner), FLoginInfo(std::make_unique<TLoginInfoClass>(true))
{
    SetName(QStringLiteral("TLoginSMX"));
    if (FLoginInfo->Terminal().isEmpty()) {
        FLoginInfo->SetTerminal(TWin32CL::GetTerminal(QString(), true));
        FLoginInfo->SetTerminalServer(TWin32CL::GetTerminal(QString(), false));
    }
    SignOutReset(true);
    FLoginInfo->SetCashDeskId(-1);
    std::lock_guard guard(GObserverLock);
    if (!GStateObserver)
        GStateObserver = std::make_unique<TStateObserver>();
}

TLoginSMX::~TLoginSMX() = default;

TLoginSMX* TLoginSMX::Instance()
{
    std::lock_guard guard(GInstanceLock);
    return GInstance.get();
}

void TLoginSMX::Notify(TNotificationType AType)
{
    GetNotificationSMX().DoNotify(this, AType, nullptr);
}

// ---------------------------------------------------------------------------------------
// The state and the sign-out

void TLoginSMX::SignOutReset(bool ADoNotify)
{
    {
        std::lock_guard guard(FLock);
        FLoginState = TLoginState::lsNotLoggedIn;
        TLoginInfoClass& info = *FLoginInfo;
        info.SetUserId(-1);
        info.SetUserLogin(QString());
        info.SetUserPassword(QString());
        info.SetUserGroup(TUserGroup::ugNone);
        info.SetUserType(TUserType::utNotDefined);
        info.SetUserFirstName(QString());
        info.SetUserLastName(QString());
        info.SetDepartmentId(-1);
        info.SetHotelNumber(-1);
        info.SetHotelId(-1);
        info.SetHotelName(QString());
        info.SetIsMasterLogin(false);
        info.SetExpires(TDateTime(0));
        info.SetExpiresIn(999);
        info.SetPreferredLanguageId(9);
        info.SetFDI(QString());
        info.SetWareId(0);
        info.SetWareGrId(0);
        info.SetGDPRAvailable(false);
        FSignOffTimeOut = -1;
        FHotelList.reset();
        UpdateAuditContext();
    }
    if (ADoNotify)
        Notify(TNotificationType::ntLogout);
}

void TLoginSMX::Logout(bool /*isChangingUser*/, bool ADoNotify)
{
    SignOutReset(ADoNotify);
}

void TLoginSMX::SetLoginState(TLoginState AState)
{
    bool record = false;
    {
        std::lock_guard guard(FLock);
        FLoginState = AState;
        UpdateAuditContext();
        record = AState == TLoginState::lsLoggedIn && FRegLastLoginInfo &&
                 !TCredentialCL::IsSupportUserCode(FLoginInfo->UserLogin().trimmed().toUpper());
    }
    if (record)
        RecordLastLogin();
}

void TLoginSMX::RecordLastLogin()
{
    const QString lastLogin = VelkadoDef->Terminals()->LastLoginInfo();
    if (!TBaseQuery::FieldExistsSQL(lastLogin, VelkadoDef->Terminals()->TableName()))
        return;
    QString text;
    QString terminal;
    {
        std::lock_guard guard(FLock);
        terminal = FLoginInfo->Terminal();
        text = QStringLiteral("LastHotelNumber=%1\r\nLastDepartment=%2\r\nLastUserName=%3")
                   .arg(FLoginInfo->HotelNumber())
                   .arg(FLoginInfo->DepartmentId())
                   .arg(FLoginInfo->UserLogin());
    }
    int terminalNumber = 0;
    {
        TTerminalFX find;
        find.Properties->SetName(terminal);
        find.Open();
        if (find.Eof())
            return;
        terminalNumber = find.Properties->TerminalNumber();
    }
    TDbState* state = TXState::Get(TPersonnelLogInfoFX::StateName, nullptr, true);
    try {
        TTerminalFX row(nullptr, state);
        row.Properties->SetTerminalNumber(terminalNumber);
        row.Edit();
        row.Properties->SetLastLoginInfo(text);
        row.ExecSQL(false, true);
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
}

// ---------------------------------------------------------------------------------------
// Properties

template <typename T, typename F>
T TLoginSMX::Critical(const char* APropertyName, F AReader)
{
    std::lock_guard guard(FLock);
    if (!OfferSignIn())
        RaiseNotSignedIn(APropertyName);
    return AReader();
}

bool TLoginSMX::OfferSignIn()
{
    if (FLoginState != TLoginState::lsLoggedIn && OnSignInDialog)
        OnSignInDialog(this);
    return FLoginState == TLoginState::lsLoggedIn;
}

void TLoginSMX::RaiseNotSignedIn(const char* APropertyName)
{
    throw Exception(QStringLiteral("Trying to read critical property %1 value while not logged in.")
                        .arg(QLatin1String(APropertyName)));
}

TLoginState TLoginSMX::LoginState() const
{
    std::lock_guard guard(FLock);
    return FLoginState;
}

QString TLoginSMX::UserName() const
{
    std::lock_guard guard(FLock);
    return FLoginInfo->UserLogin();
}

QString TLoginSMX::Terminal() const
{
    std::lock_guard guard(FLock);
    return FLoginInfo->Terminal();
}

QString TLoginSMX::TerminalServer() const
{
    std::lock_guard guard(FLock);
    return FLoginInfo->TerminalServer();
}

bool TLoginSMX::NoPicture() const
{
    std::lock_guard guard(FLock);
    return FLoginInfo->NoPicture();
}

bool TLoginSMX::WebUpdate() const
{
    std::lock_guard guard(FLock);
    return FLoginInfo->Webupdate();
}

bool TLoginSMX::IsMasterLogin() const
{
    std::lock_guard guard(FLock);
    return FLoginInfo->IsMasterLogin();
}

bool TLoginSMX::IsMarolindLogin() const
{
    std::lock_guard guard(FLock);
    return FLoginState == TLoginState::lsLoggedIn && FLoginInfo->IsMasterLogin();
}

bool TLoginSMX::GDPRAvailable() const
{
    std::lock_guard guard(FLock);
    return FLoginInfo->GDPRAvailable();
}

int TLoginSMX::UserIDNumber()
{
    return Critical<int>("UserID number", [this] { return FLoginInfo->UserId(); });
}

QString TLoginSMX::Password()
{
    return Critical<QString>("user password", [this] { return FLoginInfo->UserPassword(); });
}

QString TLoginSMX::Firstname()
{
    return Critical<QString>("user firstname", [this] { return FLoginInfo->UserFirstName(); });
}

QString TLoginSMX::Lastname()
{
    return Critical<QString>("user lastname", [this] { return FLoginInfo->UserLastName(); });
}

QString TLoginSMX::FullName()
{
    return Critical<QString>("user fullname",
                             [this] { return FLoginInfo->UserFirstName() + QLatin1Char(' ') + FLoginInfo->UserLastName(); });
}

TUserGroup TLoginSMX::UserGroup()
{
    return Critical<TUserGroup>("user group", [this] { return FLoginInfo->UserGroup(); });
}

TUserType TLoginSMX::UserType()
{
    return Critical<TUserType>("user type", [this] { return FLoginInfo->UserType(); });
}

int TLoginSMX::PreferredLanguageID()
{
    return Critical<int>("PreferredLanguageID", [this] { return FLoginInfo->PreferredLanguageId(); });
}

QString TLoginSMX::FDI()
{
    return Critical<QString>("FDI number", [this] { return FLoginInfo->FDI(); });
}

TSelectorAreaFunctions TLoginSMX::Area()
{
    return Critical<TSelectorAreaFunctions>("Area", [this] { return FLoginInfo->Area(); });
}

int TLoginSMX::PK_Department()
{
    return Critical<int>("PK_Department", [this] { return FLoginInfo->DepartmentId(); });
}

QString TLoginSMX::DepartmentName()
{
    // The list is read outside the lock: the pool's broadcasts take it while they hold theirs.
    Critical<int>("department name", [this] { return FLoginInfo->DepartmentId(); });
    return Department()->Properties->Name();
}

int TLoginSMX::HotelNumber()
{
    // The hook is offered once: not signed in after it, no hotel signed into before gives 0.
    std::lock_guard guard(FLock);
    if (!OfferSignIn()) {
        if (FLoginInfo->Old()->HotelId() < 0)
            return 0;
        RaiseNotSignedIn("hotel number");
    }
    return FLoginInfo->HotelNumber();
}

int TLoginSMX::HotelCustomerNumber()
{
    return Critical<int>("hotel customer number", [this] { return FLoginInfo->HotelId(); });
}

QString TLoginSMX::HotelName()
{
    return Critical<QString>("hotel name", [this] { return FLoginInfo->HotelName(); });
}

TDateTime TLoginSMX::Expires()
{
    return Critical<TDateTime>("password expiry date", [this] { return FLoginInfo->Expires(); });
}

int TLoginSMX::ExpiresIn()
{
    return Critical<int>("password expiry in days", [this] { return FLoginInfo->ExpiresIn(); });
}

int TLoginSMX::CashBox()
{
    return Critical<int>("Cashbox number", [this] { return FLoginInfo->CashDeskId(); });
}

QString TLoginSMX::CashBoxName()
{
    {
        std::lock_guard guard(FLock);
        if (FLoginInfo->CashDeskId() < 0)
            return QString();
    }
    const int cashBox = Critical<int>("Cashbox name", [this] { return FLoginInfo->CashDeskId(); });
    TCashBoxFX* shared = TCashBoxFX::Shared();
    if (!shared->Client()->Locate(VelkadoDef->CashBox()->PK_CashBox(), Variant(cashBox)))
        return QString();
    return shared->Properties->Name();
}

int TLoginSMX::LocalGiftTokenHotelId()
{
    return Critical<int>("LocalGiftTokenHotelId", [this] { return FLoginInfo->LocalGiftTokenHotelId; });
}

// The shared department list moved to the department, unless it stands there already.
static TDepartmentFX* SharedDepartmentAt(int ADepartment)
{
    TDepartmentFX* shared = TDepartmentFX::Shared();
    if (shared->Properties->PK_Department() != ADepartment)
        shared->FindPKDepartmentNumber(ADepartment);
    return shared;
}

TDepartmentFX* TLoginSMX::Department()
{
    std::unique_lock guard(FLock);
    const int department = FLoginInfo->DepartmentId();
    guard.unlock();
    return SharedDepartmentAt(department);
}

TDepartmentFX* TLoginSMX::DepartmentOld()
{
    std::unique_lock guard(FLock);
    const int department = FLoginInfo->Old()->DepartmentId();
    guard.unlock();
    return SharedDepartmentAt(department);
}

QString TLoginSMX::DepartmentNumber()
{
    return Department()->Properties->DepartmentNumber();
}

bool TLoginSMX::TerminalIsTablet()
{
    return TTerminalFX::Shared()->IsTablet(Terminal());
}

bool TLoginSMX::EnableTimeRegistration()
{
    if (IsMasterLogin() || !FPersonnel || !FPersonnel->HasClient() || !FPersonnel->Client()->Active())
        return false;
    return FPersonnel->Properties->EnableTimeRegistration();
}

bool TLoginSMX::DepartmentFlag(const std::function<bool(TDepartmentFX&)>& ARead)
{
    return ARead(*Department());
}

bool TLoginSMX::LoginByPin()
{
    return DepartmentFlag([](TDepartmentFX& d) { return d.LoginByPin(); });
}

bool TLoginSMX::QuickLogin()
{
    const bool tablet = TerminalIsTablet();
    return DepartmentFlag([tablet](TDepartmentFX& d) { return d.QuickLogin(tablet); });
}

bool TLoginSMX::QuickUserChange()
{
    const bool tablet = TerminalIsTablet();
    return DepartmentFlag([tablet](TDepartmentFX& d) { return d.QuickUserChange(tablet); });
}

bool TLoginSMX::QuickUserChangeSelector()
{
    const bool tablet = TerminalIsTablet();
    return DepartmentFlag([tablet](TDepartmentFX& d) { return d.QuickUserChangeSelector(tablet); });
}

bool TLoginSMX::ForceUponOperator()
{
    return DepartmentFlag([](TDepartmentFX& d) { return d.ForceUponOperator(); });
}

bool TLoginSMX::UseOneClickPosting()
{
    return DepartmentFlag([](TDepartmentFX& d) { return d.OneClickPosting(); });
}

bool TLoginSMX::NoteOnFolioOpen()
{
    return DepartmentFlag([](TDepartmentFX& d) {
        const QString column = VelkadoDef->Departments()->NoteOnFolioOpen();
        return !d.FieldExist(column) || d.IsNull(column) || d.GetAsBoolean(column);
    });
}

bool TLoginSMX::GetOneClickPaymentOverride(bool AMultiple)
{
    return !AMultiple && DepartmentFlag([](TDepartmentFX& d) { return d.Properties->OneClickPayment(); });
}

int TLoginSMX::SignOffTimeOut()
{
    if (IsMasterLogin())
        return 0;
    int department = 0;
    {
        std::lock_guard guard(FLock);
        if (FSignOffTimeOut >= 0)
            return FSignOffTimeOut;
        department = FLoginInfo->DepartmentId();
    }
    if (FSignOffDepartmentsStr.isEmpty())
        FSignOffDepartmentsStr =
            QLatin1Char(',') + THotelSetupTX::Setting(TSetting::hsAutomaticLogoutDepartmentStr, 0) + QLatin1Char(',');
    const int minutes = FSignOffDepartmentsStr.contains(QStringLiteral(",%1,").arg(department))
                            ? THotelSetupTX::SettingInt(TSetting::hsAutomaticLogout, 0)
                            : 0;
    std::lock_guard guard(FLock);
    FSignOffTimeOut = minutes;
    return minutes;
}

TColor TLoginSMX::LoggedInProjectColor() const
{
    std::lock_guard guard(FLock);
    return FLoggedInProjectColor;
}

void TLoginSMX::SetLoggedInProjectColor(TColor Value)
{
    std::lock_guard guard(FLock);
    FLoggedInProjectColor = Value;
}

int TLoginSMX::LoggedInProjectNumberPK() const
{
    std::lock_guard guard(FLock);
    return FLoggedProjectNumberPK;
}

void TLoginSMX::SetLoggedInProjectNumberPK(int Value)
{
    TColor color = 0;
    bool found = false;
    if (Value > 0) {
        TProjectCodesFX* projects = TProjectCodesFX::SharedProjectCode();
        found = projects->Find(Value);
        if (found)
            color = projects->Properties->Color();
    }
    std::lock_guard guard(FLock);
    FLoggedProjectNumberPK = Value;
    if (found)
        FLoggedInProjectColor = color;
}

bool TLoginSMX::WifiPinpadIsAvailable() const
{
    std::lock_guard guard(FLock);
    return FWifiPinpadIsAvailable;
}

void TLoginSMX::SetWifiPinpadIsAvailable(bool Value)
{
    bool old = false;
    {
        std::lock_guard guard(FLock);
        old = FWifiPinpadIsAvailable;
        FWifiPinpadIsAvailable = Value;
    }
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, ClassName() + QStringLiteral(".SetWifiPinpadIsAvailable Value"),
                 QStringLiteral("Old;New"), TConstArray{TLogValue(old), TLogValue(Value)}, TParamPrintStyle::ppsBasic);
}

bool TLoginSMX::RegLastLoginInfo() const
{
    std::lock_guard guard(FLock);
    return FRegLastLoginInfo;
}

void TLoginSMX::SetRegLastLoginInfo(bool Value)
{
    std::lock_guard guard(FLock);
    FRegLastLoginInfo = Value;
}

QStringList TLoginSMX::AppParamList()
{
    std::lock_guard guard(FLock);
    if (!FAppParamList) {
        QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty())
            arguments.removeFirst();
        FAppParamList = std::make_unique<QStringList>(arguments);
    }
    return *FAppParamList;
}

void TLoginSMX::SetAppParamList(const QStringList& Value)
{
    std::lock_guard guard(FLock);
    FAppParamList = std::make_unique<QStringList>(Value);
}

TPersonnelFX* TLoginSMX::Staff()
{
    if (!FPersonnel) {
        auto staff = std::make_unique<TPersonnelFX>();
        staff->SelectUserForLogin();
        staff->Client()->Open();
        FPersonnel = std::move(staff);
    }
    return FPersonnel.get();
}

void TLoginSMX::InvalidatePersonel()
{
    FPersonnel.reset();
}

void TLoginSMX::UpdateCashDeskId(int ACashDeskId)
{
    std::lock_guard guard(FLock);
    FLoginInfo->SetCashDeskId(ACashDeskId);
    UpdateAuditContext();
}

void TLoginSMX::UpdateAuditContext()
{
    // The audit log records who changes the database: nobody while nobody is signed in.
    TAuditLogContext context;
    context.Terminal = FLoginInfo->Terminal();
    if (FLoginState == TLoginState::lsLoggedIn) {
        context.UserIdNumber = std::max(FLoginInfo->UserId(), 0);
        context.UserName = FLoginInfo->UserLogin();
        context.CashBox = std::max(FLoginInfo->CashDeskId(), 0);
    }
    AuditLogRoutines::SetContext(context);
}

void TLoginSMX::SetDepartmentIDForLogin(int aDepartmentID)
{
    std::lock_guard guard(FLock);
    FDepartmentIDForLogin = aDepartmentID;
}

void TLoginSMX::AlignDepartmentId()
{
    std::lock_guard guard(FLock);
    FLoginInfo->AlignDepartmentId();
}

// ---------------------------------------------------------------------------------------
// Access, hotels and cash boxes

TAccessLevel TLoginSMX::HasAccess(TSelectorAreaFunctions AArea, int AFunction)
{
    int user = 0;
    {
        std::lock_guard guard(FLock);
        if (FLoginState != TLoginState::lsLoggedIn)
            return TAccessLevel::alNoAccess;
        user = FLoginInfo->UserId();
    }
    TPersonelAccessFX* access = TPersonelAccessFX::Shared();
    access->LoadAccessForUser(user);
    return access->HasAccess(AFunction, AArea);
}

bool TLoginSMX::CanUserLoginAtHotel(int AHotelCustomerNumber)
{
    int user = 0;
    bool master = false;
    {
        std::lock_guard guard(FLock);
        const TUserType type = FLoginInfo->UserType();
        if (FLoginInfo->IsMasterLogin() || type == TUserType::utSystem ||
            (type >= TUserType::utVelkadoOnline && type <= TUserType::utCallbackService))
            return true;
        if (FLoginState != TLoginState::lsLoggedIn)
            return false;
        user = FLoginInfo->UserId();
        master = FLoginInfo->IsMasterLogin();
    }
    if (!FHotelList)
        FHotelList = std::make_unique<QStringList>(
            TPersonelDepartmentsXtabFX::GetHotelNumbersFromUserIDNumber(user, master).split(QLatin1Char(','), Qt::SkipEmptyParts));
    int hotel = -1;
    if (!TCustomerFX::GetHotelNumberFromCustomerNumber(AHotelCustomerNumber, hotel))
        return false;
    return FHotelList->contains(QString::number(hotel));
}

int TLoginSMX::GetCashBox()
{
    const QString terminal = Terminal();
    TTerminalFX* terminals = TTerminalFX::Shared();
    if (!THotelSetupTX::SettingBool(TSetting::hsFiscalPrinterSweden) || !terminals->FindName(terminal))
        return -1;
    int user = 0;
    int department = 0;
    int hotel = 0;
    {
        std::lock_guard guard(FLock);
        user = FLoginInfo->UserId();
        department = FLoginInfo->DepartmentId();
        hotel = FLoginInfo->HotelId();
    }
    if (!FTerminalCashBoxes) {
        FTerminalCashBoxes = std::make_unique<TCashboxTerminalXTabFX>();
        FTerminalCashBoxes->SelectWithCashboxInfo();
    }
    TCashboxTerminalXTabFX& links = *FTerminalCashBoxes;
    links.Client()->Close();
    links.Close();
    links.Properties->SetFkTerminal(terminals->Properties->TerminalNumber());
    links.SetAsInteger(VelkadoDef->CashBox()->FK_CustomerHotel(), hotel);
    links.Client()->Open();
    if (!links.Client()->IsEmpty())
        return links.Client()->RecordCount() == 1 ? links.Properties->FkCashBox() : -1;
    if (!FStaffCashBoxes) {
        FStaffCashBoxes = std::make_unique<TCashBoxPersonelXTabFX>();
        FStaffCashBoxes->SelectWithCashboxInfo();
    }
    TCashBoxPersonelXTabFX& staff = *FStaffCashBoxes;
    staff.Client()->Close();
    staff.Close();
    staff.Properties->SetFK_Personel(user);
    staff.SetAsInteger(VelkadoDef->CashBox()->FK_Department(), department);
    staff.Client()->Open();
    if (staff.Client()->IsEmpty()) {
        FStaffCashBoxes.reset();
        return -1;
    }
    return staff.Client()->RecordCount() == 1 ? staff.Properties->FK_CashBox() : -1;
}

TDataSet* TLoginSMX::CashBoxCD()
{
    const auto cached = [this]() -> TDataSet* {
        if (FStaffCashBoxes)
            return FStaffCashBoxes->Client();
        return FTerminalCashBoxes ? FTerminalCashBoxes->Client() : nullptr;
    };
    if (TDataSet* links = cached())
        return links;
    GetCashBox();
    return cached();
}

QString TLoginSMX::GetSystemInfoText()
{
    QString user = UserName();
    if (SignedIn()) {
        const TUserType type = UserType();
        if (type == TUserType::utAutoDay)
            user = THotelSetupTX::Setting(TSetting::hsReportAutomationUserName2);
        else if (type == TUserType::utAutoNight)
            user = THotelSetupTX::Setting(TSetting::hsReportAutomationUserName1);
    }
    return QStringLiteral("%1 %2 kl. %3")
        .arg(user, DateToStr(THotelSetupTX::SystemDateGet()), FormatDateTime(QStringLiteral("t"), Now()));
}

TSelectorAreaFunctions TLoginSMX::ProgramPartToSelectorArea(TProgramPart AModule)
{
    return TPersonelAccessFX::ProgramPartToSelectorArea(AModule);
}

void TLoginSMX::GetCurrentLoginInfo(QString& APassword, QString& AUserName, int& APK_Department, int& AHotelNumber,
                                    bool Complete)
{
    TLoginSMX& login = GetLoginSMX();
    std::lock_guard guard(login.FLock);
    const TLoginInfoClass& info = *login.FLoginInfo;
    AUserName = info.UserLogin();
    APK_Department = info.DepartmentId();
    AHotelNumber = info.HotelNumber();
    APassword = Complete ? info.UserPassword() : QString();
}

void TLoginSMX::GetLastLoginInfo(QString& APassword, QString& AUserName, int& APK_Department, int& AHotelNumber,
                                 bool Complete)
{
    TLoginSMX& login = GetLoginSMX();
    std::lock_guard guard(login.FLock);
    const TLoginInfoClass& info = login.FLoginInfo->Old()->HotelNumber() == -1 ? *login.FLoginInfo : *login.FLoginInfo->Old();
    AUserName = info.UserLogin();
    APK_Department = info.DepartmentId();
    AHotelNumber = info.HotelNumber();
    APassword = Complete ? info.UserPassword() : QString();
}

// ---------------------------------------------------------------------------------------
// The personnel session log

bool TLoginSMX::ChangePersonnelLogInfo(int AOldUserIdNumber, int ANewUserIdNumber, int apid, const QString& AComputerName)
{
    {
        std::lock_guard guard(FLock);
        if (FLoginInfo->UserType() != TUserType::utOrdinary)
            return true;
    }
    TDbState* state = TXState::Get(TPersonnelLogInfoFX::StateName, nullptr, true);
    try {
        TPersonnelLogInfoFX::ChangeUser(state, AOldUserIdNumber, ANewUserIdNumber, apid, AComputerName);
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
    return true;
}

bool TLoginSMX::DeletePersonnelLogInfo(int apid, const QString& AComputerName)
{
    TDbState* state = TXState::Get(TPersonnelLogInfoFX::StateName, nullptr, true);
    try {
        TPersonnelLogInfoFX::DeleteProcess(state, apid, AComputerName);
    } catch (...) {
        TXState::Drop(state, false);
        throw;
    }
    TXState::Drop(state, true);
    return true;
}

// ---------------------------------------------------------------------------------------
TLoginSMX& GetLoginSMX()
{
    std::lock_guard guard(GInstanceLock);
    if (!GInstance)
        GInstance = std::make_unique<TLoginSMX>();
    return *GInstance;
}

namespace LoginSMX {

void TUnitController::Initialization()
{
    SettingsNeighbours::SetSignedInUser(std::make_shared<TSettingsUser>());
    TTransactionFX::SetUserIdNumberByType(&TPersonnelFX::UserIdNumberByType);
}

void TUnitController::Finalization()
{
    TTransactionFX::SetUserIdNumberByType({});
    SettingsNeighbours::SetSignedInUser(nullptr);
    std::lock_guard guard(GInstanceLock);
    GInstance.reset();
}

}   // namespace LoginSMX
