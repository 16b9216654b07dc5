#include "Units/login/LoginSMX.h"

#include "Platform/rtl/Exception.h"
#include "Units/dataclasses/AuditLogRoutines.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/Win32CL.h"
#include "Units/settings/SettingsNeighbours.h"

#include <memory>

namespace {

std::mutex GInstanceLock;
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

TLoginSMX::TLoginSMX(TComponent* AOwner) : TComponent(AOwner)
{
    SetName(QStringLiteral("TLoginSMX"));
    FTerminal = TWin32CL::GetTerminal(QString(), true);
    // The identity starts empty, hotel 0; the sign-out at creation leaves that as the
    // previous hotel.
    FIdentity.HotelCustomerNumber = 0;
    SetSignedOut();
}

TLoginSMX::~TLoginSMX() = default;

template <typename T, typename F>
T TLoginSMX::Critical(const char* APropertyName, F AReader)
{
    std::lock_guard guard(FLock);
    if (FLoginState != TLoginState::lsLoggedIn && OnSignInDialog)
        OnSignInDialog(this);
    if (FLoginState != TLoginState::lsLoggedIn)
        throw Exception(QStringLiteral("Trying to read critical property %1 value while not logged in.")
                            .arg(QLatin1String(APropertyName)));
    return AReader();
}

TLoginState TLoginSMX::LoginState() const
{
    std::lock_guard guard(FLock);
    return FLoginState;
}

QString TLoginSMX::UserName() const
{
    std::lock_guard guard(FLock);
    return FIdentity.UserName;
}

QString TLoginSMX::Terminal() const
{
    std::lock_guard guard(FLock);
    return FTerminal;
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

int TLoginSMX::UserIDNumber()
{
    return Critical<int>("UserID number", [this] { return FIdentity.UserIDNumber; });
}

QString TLoginSMX::FullName()
{
    return Critical<QString>("user fullname",
                             [this] { return FIdentity.FirstName + QLatin1Char(' ') + FIdentity.LastName; });
}

TUserType TLoginSMX::UserType()
{
    return Critical<TUserType>("user type", [this] { return FIdentity.UserType; });
}

int TLoginSMX::HotelNumber()
{
    std::lock_guard guard(FLock);
    if (FLoginState != TLoginState::lsLoggedIn && FOldHotelCustomerNumber < 0) {
        if (OnSignInDialog)
            OnSignInDialog(this);
        if (FLoginState != TLoginState::lsLoggedIn)
            return 0;
    }
    return Critical<int>("hotel number", [this] { return FIdentity.HotelNumber; });
}

int TLoginSMX::HotelCustomerNumber()
{
    return Critical<int>("hotel customer number", [this] { return FIdentity.HotelCustomerNumber; });
}

QString TLoginSMX::HotelName()
{
    return Critical<QString>("hotel name", [this] { return FIdentity.HotelName; });
}

int TLoginSMX::PreferredLanguageID()
{
    return Critical<int>("PreferredLanguageID", [this] { return FIdentity.PreferredLanguageID; });
}

void TLoginSMX::SetSignedIn(const TIdentity& AIdentity)
{
    std::lock_guard guard(FLock);
    FOldHotelCustomerNumber = FIdentity.HotelCustomerNumber;
    FIdentity = AIdentity;
    FLoginState = TLoginState::lsLoggedIn;
    // The audit log records who changes the database from now on.
    AuditLogRoutines::SetContext({AIdentity.UserIDNumber, AIdentity.UserName, FTerminal});
}

void TLoginSMX::SetSignedOut()
{
    std::lock_guard guard(FLock);
    FLoginState = TLoginState::lsNotLoggedIn;
    FOldHotelCustomerNumber = FIdentity.HotelCustomerNumber;
    FIdentity = TIdentity();
    AuditLogRoutines::SetContext({0, QString(), FTerminal});
}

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
}

void TUnitController::Finalization()
{
    SettingsNeighbours::SetSignedInUser(nullptr);
    std::lock_guard guard(GInstanceLock);
    GInstance.reset();
}

}   // namespace LoginSMX
