// TLoginSMX: the credential check and the sign-ins.
#include "Units/login/LoginSMX.h"

#include "Platform/os/ProcessSnapshot.h"
#include "Units/customers/CustomerFX.h"
#include "Units/customers/HotelSMX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/PoolableState.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/Win32CL.h"
#include "Units/login/CardFX.h"
#include "Units/login/CardXTabFX.h"
#include "Units/login/CredentialCL.h"
#include "Units/login/DepartmentFX.h"
#include "Units/login/GDPRApproveFX.h"
#include "Units/login/PersonelAccessFX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/settings/HotelSetupTX.h"

#include "Platform/rtl/SysUtils.h"

#include <cmath>

namespace {

const QString UserIDCode = QStringLiteral("UserIDCode");
const QString PKDepartment = QStringLiteral("PK_Department");
const QString HotelNumberField = QStringLiteral("HotelNumber");

int IntOf(TPersonnelFX& AStaff, const QString& AField, int ANull)
{
    return AStaff.IsNull(AField) ? ANull : AStaff.GetAsInteger(AField);
}

}   // namespace

// ---------------------------------------------------------------------------------------
// Locating the user

bool TLoginSMX::LocateStaff(const QString& AUserName, int APK_Department, int AHotelNumber)
{
    return Staff()->Client()->Locate(UserIDCode + QLatin1Char(';') + PKDepartment + QLatin1Char(';') + HotelNumberField,
                                     QList<Variant>{Variant(AUserName), Variant(APK_Department), Variant(AHotelNumber)},
                                     TLocateOptions{TLocateOption::loCaseInsensitive});
}

// A system user signs in to any department of the shared list; the staff row is found by
// its code alone.
bool TLoginSMX::LocateSystemStaff(const QString& AUserName, int APK_Department, int AHotelNumber)
{
    TDepartmentFX* departments = TDepartmentFX::Shared();
    const bool department = AHotelNumber == -1
                                ? departments->FindPKDepartmentNumber(APK_Department)
                                : departments->LocateX(PKDepartment + QLatin1Char(';') + HotelNumberField,
                                                       QList<Variant>{Variant(APK_Department), Variant(AHotelNumber)});
    return department && Staff()->Client()->Locate(UserIDCode, Variant(AUserName),
                                                    TLocateOptions{TLocateOption::loCaseInsensitive});
}

bool TLoginSMX::IsPasswordExpired(TDateTime* AExpires, int* AExpiresIn)
{
    // The support login's password never expires: the row checked is its own, whoever is
    // signed in now.
    TPersonnelFX& staff = *Staff();
    if (TCredentialCL::IsSupportUserCode(staff.GetAsString(UserIDCode)))
        return false;
    int days = THotelSetupTX::SettingInt(TSetting::hsDefaultPasswordExpireAfter, 0);
    if (days <= 0)
        return false;
    const int own = IntOf(staff, QStringLiteral("PasswordExpireAfter"), 0);
    if (own > 0)
        days = own;
    const double expires = staff.GetAsDateTime(QStringLiteral("DateOfPassword")).Value() + days;
    const double today = THotelSetupTX::SystemDateGet().Value();
    if (AExpires)
        *AExpires = TDateTime(expires);
    if (AExpiresIn)
        *AExpiresIn = int(std::trunc(expires - today));
    return std::floor(today) > std::floor(expires);
}

// The checks after the located row's password or other identification: the expiry of an
// ordinary user's password and the right to start the module.
TLoginError TLoginSMX::CheckLocated(TSelectorAreaFunctions AModule, bool AUseAccessRules)
{
    TPersonnelFX& staff = *Staff();
    const auto type = static_cast<TUserType>(IntOf(staff, QStringLiteral("UserTypeNumber"), 0));
    if (type < TUserType::utSystem && IsPasswordExpired())
        return TLoginError::erPasswordExpired;
    if (!AUseAccessRules)
        return TLoginError::erNone;
    const int user = staff.GetAsInteger(QStringLiteral("UserIdNumber"));
    TPersonelAccessFX* access = TPersonelAccessFX::Shared();
    access->LoadAccessForUser(user);
    const bool denied = access->HasAccess(int(AModule), TProgramPart::ppSelector) == TAccessLevel::alNoAccess;
    // The shared rights belong to the signed-in user again after the check.
    int signedIn = -1;
    {
        std::lock_guard guard(FLock);
        if (FLoginState == TLoginState::lsLoggedIn)
            signedIn = FLoginInfo->UserId();
    }
    if (signedIn >= 0 && signedIn != user)
        access->LoadAccessForUser(signedIn);
    return denied ? TLoginError::erNoAccess : TLoginError::erNone;
}

// ---------------------------------------------------------------------------------------
// The credential check

TLoginError TLoginSMX::CanLogin(TSelectorAreaFunctions AModule, const QString& AUserName, const QString& APassword,
                                int APK_Department, int AHotelNumber)
{
    if (AUserName.isEmpty())
        return TLoginError::erInvalidLogin;
    try {
        Staff();
        TLoginError result = TLoginError::erNone;
        if (TCredentialCL::IsSupportUserCode(AUserName)) {
            // The support login: its own password signs it in; typing the code asks for it.
            if (TCredentialCL::IsSupportUserCode(APassword))
                return TLoginError::erMasterPasswordRequired;
            if (!TCredentialCL::IsSupportPassword(APassword))
                return TLoginError::erInvalidLogin;
            if (LocateSystemStaff(AUserName, APK_Department, AHotelNumber))
                result = CheckLocated(AModule, false);
            return result;
        }
        if (!LocateStaff(AUserName, APK_Department, AHotelNumber))
            return TLoginError::erInvalidLogin;
        TPersonnelFX& staff = *Staff();
        const bool matches = TCredentialCL::PasswordMatches(APassword, staff.GetAsString(QStringLiteral("PasswordHash"))) ||
                             TCredentialCL::PasswordMatches(APassword, staff.GetAsString(QStringLiteral("PincodeHash")));
        result = matches ? CheckLocated(AModule, true) : TLoginError::erInvalidLogin;
        if (TCredentialCL::IsSupportUserCode(APassword))
            result = TLoginError::erMasterPasswordRequired;
        return result;
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e);
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, ClassName() + QStringLiteral("CanLogin Exception"),
                     QStringLiteral("UserID;PK_Department;HotelNumber;Exception"),
                     TConstArray{TLogValue(AUserName), TLogValue(APK_Department), TLogValue(AHotelNumber), TLogValue(message)},
                     TParamPrintStyle::ppsBasic);
        TMadExceptDebugHandler::InvokeSilently(e);
        return TLoginError::erUnspecifiedError;
    }
}

// ---------------------------------------------------------------------------------------
// Signing in

TLoginError TLoginSMX::Refused(TLoginError AError)
{
    Notify(TNotificationType::ntLoginFailed);
    return AError;
}

TLoginError TLoginSMX::Login(TSelectorAreaFunctions AModule, const QString& AUserName, const QString& APassword,
                             int APK_Department, int AHotelNumber, int AProjectID, bool ConfirmLogin)
{
    TLoginError result = CanLogin(AModule, AUserName, APassword, APK_Department, AHotelNumber);
    if (ConfirmLogin)
        result = TLoginError::erInvalidLogin;
    if (APK_Department > 0) {
        std::lock_guard guard(FLock);
        FLoginInfo->SetDepartmentId(APK_Department);
    }
    if (result != TLoginError::erNone) {
        if (TCurrentModuleCL::ProgramPart() == TProgramPart::ppCashier && AUserName.isEmpty() && APassword.isEmpty() &&
            APK_Department == 0 && AHotelNumber == 0)
            return DirectLoginRule();
        return Refused(result);
    }
    const bool master = TPersonnelFX::IsMasterLogin(AUserName, APassword);
    if (master && !LocateSystemStaff(AUserName, APK_Department, AHotelNumber)) {
        // The support login without a staff row of its own: no other user's number,
        // names or rights.
        Staff()->Client()->Last();
        Staff()->Client()->Next();
    }
    return SignInLocated(AModule, APassword, APK_Department, AHotelNumber, AProjectID, master, false);
}

// Signs in the staff list's current row (none for the support login without a row of its
// own). AIdentified: the user was identified without a password, which is not kept.
TLoginError TLoginSMX::SignInLocated(TSelectorAreaFunctions AModule, const QString& APassword, int APK_Department,
                                     int AHotelNumber, int AProjectID, bool AMaster, bool AIdentified)
{
    TPersonnelFX& staff = *Staff();
    const bool hasRow = !AMaster || !staff.Client()->Eof();
    const auto text = [&](const char* AField) { return hasRow ? staff.GetAsString(QLatin1String(AField)) : QString(); };
    const auto number = [&](const char* AField, int ANull) {
        return hasRow ? IntOf(staff, QLatin1String(AField), ANull) : ANull;
    };
    const QString userCode = text("UserIDCode");
    const int userId = number("UserIdNumber", -1);
    auto type = static_cast<TUserType>(number("UserTypeNumber", 0));
    auto group = static_cast<TUserGroup>(number("UserGroup", 0));
    const QString fdi = staff.FieldExist(QStringLiteral("FDI")) ? text("FDI") : QString();

    // Hotel and department.
    int hotel = -1;
    int department = -1;
    TDateTime expires(0);
    int expiresIn = 999;
    if (AMaster || AModule == TSelectorAreaFunctions::afExecDummy) {
        TCustomerFX* hotels = TCustomerFX::SharedHotels();
        if (AHotelNumber >= 0 && hotels->LocateHotel(AHotelNumber))
            hotel = AHotelNumber;
        else if (AMaster)
            hotel = hotels->Properties->HotelNumber();
        if (APK_Department > 0) {
            department = APK_Department;
        } else {
            TDepartmentFX first;
            first.SelectForHotel(QString::number(hotel));
            first.Open();
            if (!first.Eof())
                department = first.Properties->PK_Department();
        }
    } else {
        if (type < TUserType::utSystem)
            IsPasswordExpired(&expires, &expiresIn);
        department = number("Pk_Department", -1);
        hotel = number("HotelNumber", -1);
    }
    int customer = -1;
    TCustomerFX::GetCustomerNumberFromHotelNumber(hotel, customer);
    const QString hotelName = THotelSMX::HotelName(hotel, false);
    if (AMaster) {
        group = TUserGroup::ugMarolind;
        type = TUserType::utSystem;
    }
    const QString name = hasRow ? userCode : QString();
    bool switchDbUser = !name.isEmpty() && TGDPRApproveFX::DbUserExists(name);
    const bool quick = userId > 0 && DepartmentFlag([&](TDepartmentFX& d) {
                           const bool tablet = TerminalIsTablet();
                           return d.FindPKDepartmentNumber(department) && d.QuickLogin(tablet) && d.QuickUserChange(tablet);
                       });

    int oldUserId = 0;
    bool change = false;
    bool setState = false;
    {
        std::lock_guard guard(FLock);
        TLoginInfoClass& info = *FLoginInfo;
        info.SetArea(AModule);
        info.SetUserId(userId);
        info.SetUserLogin(hasRow ? userCode : QString());
        // The support password is checked, not kept: nothing reads it back or passes it on.
        info.SetUserPassword(AIdentified || AMaster ? QString() : APassword);
        info.SetUserGroup(group);
        info.SetUserType(type);
        info.SetUserFirstName(text("FirstName"));
        info.SetUserLastName(text("LastName"));
        info.SetPreferredLanguageId(number("LanguageIDPrefered", 0));
        info.ProjectID = AProjectID;
        info.SetFDI(fdi);
        info.SetIsMasterLogin(AMaster);
        info.SetHotelNumber(hotel);
        info.SetDepartmentId(department);
        if (!AMaster && AModule != TSelectorAreaFunctions::afExecDummy && type < TUserType::utSystem) {
            info.SetExpires(expires);
            info.SetExpiresIn(expiresIn);
        }
        if (info.HotelId() == -1 && info.Old()->HotelId() != -1 && info.Old()->HotelId() != customer)
            info.SetCashDeskId(-1);
        info.SetHotelId(customer);
        info.SetHotelName(hotelName);
        info.LocalGiftTokenHotelId = -1;
        oldUserId = info.Old()->UserId();
        change = info.Old()->DepartmentId() > 0;
        FHotelList.reset();
        FSignOffTimeOut = -1;
        setState = type == TUserType::utSystem || !APassword.isEmpty() || AIdentified || quick;
        switchDbUser = switchDbUser && info.Old()->DepartmentId() < 1;
        const QString code = userCode.trimmed().toUpper();
        if (setState && userId > 0 && !code.isEmpty() && !FSignedInHere.contains(code))
            FSignedInHere << code;
        if (setState && AMaster && !AIdentified)
            FSupportChecked = true;
    }
    if (switchDbUser)
        GetStateCollection().UpdateSystemUser(name);
    SetLoggedInProjectNumberPK(AProjectID);
    if (TAbstractLogBase* log = ProcessLog())
        log->SetUserNumber(userId);
    TPersonelAccessFX::Shared()->LoadAccessForUser(userId);
    if (oldUserId > 0)
        ChangePersonnelLogInfo(oldUserId, userId, int(os::CurrentProcessId()), TWin32CL::GetCompName());
    if (setState)
        SetLoginState(TLoginState::lsLoggedIn);
    Notify(change ? TNotificationType::ntUserChange : TNotificationType::ntLogin);
    return TLoginError::erNone;
}

// A user identified otherwise than by his password signs in: the staff row of the user code in
// the department and hotel, checked for expiry and the right to start the module.
TLoginError TLoginSMX::SignInIdentified(TSelectorAreaFunctions AModule, const QString& AUserName, int APK_Department,
                                        int AHotelNumber, int AProjectID)
{
    if (!LocateStaff(AUserName, APK_Department, AHotelNumber))
        return Refused(TLoginError::erInvalidLogin);
    const TLoginError checked = CheckLocated(AModule, true);
    if (checked != TLoginError::erNone)
        return Refused(checked);
    return SignInLocated(AModule, QString(), APK_Department, AHotelNumber, AProjectID, false, true);
}

TLoginError TLoginSMX::LoginIdentified(TSelectorAreaFunctions AModule, const QString& AUserName, int APK_Department,
                                       int AHotelNumber, int AProjectID)
{
    if (AUserName.isEmpty())
        return Refused(TLoginError::erInvalidLogin);
    if (!TCredentialCL::IsSupportUserCode(AUserName))
        return SignInIdentified(AModule, AUserName, APK_Department, AHotelNumber, AProjectID);
    bool checked = false;
    {
        std::lock_guard guard(FLock);
        checked = FSupportChecked;
    }
    if (!checked)
        return Refused(TLoginError::erInvalidLogin);
    // As its password sign-in: its own row when it has one, else none (no other user's
    // number, names or rights).
    if (!LocateSystemStaff(AUserName, APK_Department, AHotelNumber)) {
        Staff()->Client()->Last();
        Staff()->Client()->Next();
    }
    return SignInLocated(AModule, QString(), APK_Department, AHotelNumber, AProjectID, true, true);
}

void TLoginSMX::ForgetPreviousDepartment()
{
    std::lock_guard guard(FLock);
    FLoginInfo->Old()->SetDepartmentId(0);
}

TLoginError TLoginSMX::QuickUserChangeLogin(TSelectorAreaFunctions AModule, const QString& APassword,
                                            int APK_Department, int AHotelNumber, int AProjectID)
{
    const QString user = GetUserNameFromPassword(AModule, QString(), APassword, APK_Department, AHotelNumber);
    if (user.isEmpty())
        return Refused(TLoginError::erInvalidLogin);
    if (TCredentialCL::IsSupportUserCode(user))
        return Login(AModule, user, APassword, APK_Department, AHotelNumber, AProjectID, false);
    return SignInIdentified(AModule, user, APK_Department, AHotelNumber, AProjectID);
}

TLoginError TLoginSMX::MasterPasswordLogin(TSelectorAreaFunctions AModule, const QString& AUserName,
                                           const QString& AMasterPassword, int APK_Department, int AHotelNumber,
                                           int AProjectID)
{
    if (!TCredentialCL::IsSupportPassword(AMasterPassword))
        return Refused(TLoginError::erInvalidLogin);
    if (TCredentialCL::IsSupportUserCode(AUserName))
        return Login(AModule, AUserName, AMasterPassword, APK_Department, AHotelNumber, AProjectID, false);
    return SignInIdentified(AModule, AUserName, APK_Department, AHotelNumber, AProjectID);
}

TLoginError TLoginSMX::LoginViaCard(TSelectorAreaFunctions AModule, const QString& ALoginCardCode)
{
    // The holder of a login card in force through an enabled type signs in as identified:
    // his password hash, which the card register also gives, is never passed on.
    int card = 0;
    QString user;
    QString passwordHash;
    if (!TCardFX::CardExist(ALoginCardCode, card) ||
        !TPersonnelCardXTabFX::GetUserInfoFromCard(card, TCardType::ctLogin, user, passwordHash))
        return TLoginError::erInvalidLogin;
    QString password;
    QString lastUser;
    int department = 0;
    int hotel = 0;
    if (SignedIn()) {
        std::lock_guard guard(FLock);
        department = FLoginInfo->DepartmentId();
        hotel = FLoginInfo->HotelNumber();
    } else {
        GetLastLoginInfo(password, lastUser, department, hotel, false);
    }
    return SignInIdentified(AModule, user, department, hotel, 0);
}

// A system user signs in without a password at the hotel's default automatic-charge
// department.
TLoginError TLoginSMX::SignInSystemUser(int AUserIdNumber, TUserType AUserType, int AHotelNumber)
{
    TPersonnelFX row;
    if (AUserIdNumber > 0)
        row.Properties->SetUserIDNumber(AUserIdNumber);
    else
        row.Properties->SetUserTypeNumber(int(AUserType));
    row.SelectOnlyActive(false);
    row.Client()->Open();
    if (row.Client()->IsEmpty())
        return TLoginError::erUnspecifiedError;
    row.Client()->First();
    if (static_cast<TUserType>(row.Properties->UserTypeNumber()) == TUserType::utOrdinary)
        return TLoginError::erInvalidLogin;
    const QString user = row.Properties->UserIDCode();
    int hotel = AHotelNumber;
    const int department = TDepartmentFX::GetDefaultAutoChargeDepartment(hotel);
    if (!LocateSystemStaff(user, department, hotel))
        return Refused(TLoginError::erInvalidLogin);
    const TLoginError checked = CheckLocated(TSelectorAreaFunctions::afExecDummy, false);
    if (checked != TLoginError::erNone)
        return Refused(checked);
    return SignInLocated(TSelectorAreaFunctions::afExecDummy, QString(), department, hotel, 0, false, true);
}

TLoginError TLoginSMX::SystemLogin(TUserType AUserType, int AHotelNumber)
{
    if (AUserType == TUserType::utOrdinary)
        return TLoginError::erInvalidLogin;
    return SignInSystemUser(0, AUserType, AHotelNumber);
}

TLoginError TLoginSMX::LoginByUserIdNumber(int AUserIdNumber, int AHotelNumber)
{
    if (AUserIdNumber <= 0)
        return TLoginError::erUnspecifiedError;
    return SignInSystemUser(AUserIdNumber, TUserType::utNotDefined, AHotelNumber);
}

void TLoginSMX::SystemLoginAutoService()
{
    std::lock_guard guard(FLock);
    FLoginInfo->SetUserLogin(QStringLiteral("(AutoService)"));
    FLoginInfo->SetUserLastName(QStringLiteral("Auto Service"));
    FLoginInfo->SetUserType(TUserType::utAutoService);
    FLoginState = TLoginState::lsLoggedIn;
    UpdateAuditContext();
}

TLoginError TLoginSMX::DirectLoginRule()
{
    const int department = THotelSetupTX::SettingInt(TSetting::hsDirectLoginDepartment, 0);
    if (department < 1)
        return TLoginError::erNone;
    TDepartmentFX departments;
    departments.SelectLoginDepartments();
    departments.Client()->Open();
    if (!departments.FindPKDepartmentNumber(department) || departments.IsNull(HotelNumberField))
        return TLoginError::erInvalidLogin;
    const int hotel = departments.Properties->HotelNumber();
    int customer = -1;
    if (hotel < 0 || !TCustomerFX::GetCustomerNumberFromHotelNumber(hotel, customer))
        return TLoginError::erInvalidLogin;
    std::lock_guard guard(FLock);
    FLoginInfo->SetDepartmentId(department);
    FLoginInfo->SetHotelId(customer);
    FLoginInfo->SetHotelNumber(hotel);
    return TLoginError::erNone;
}

// ---------------------------------------------------------------------------------------
// Passwords

bool TLoginSMX::ChangePassword(TDbState* AState, int AUserIdNumber, const QString& ANewPassword)
{
    if (ANewPassword.trimmed().isEmpty() ||
        ANewPassword.length() < THotelSetupTX::SettingInt(TSetting::hsMinimumPasswordLength, 0))
        return false;
    TPersonnelFX staff(nullptr, AState);
    staff.Properties->SetUserIDNumber(AUserIdNumber);
    staff.Client()->Open();
    if (staff.Client()->IsEmpty())
        return false;
    staff.Client()->Edit();
    staff.Properties->SetPasswordHash(TString::MakePasswordHash(ANewPassword));
    staff.Properties->SetDateOfPassword(THotelSetupTX::SystemDateGet());
    staff.Client()->Post();
    staff.Client()->ExtApplyUpdates();
    if (TLoginSMX* login = Instance())
        login->InvalidatePersonel();
    return true;
}

bool TLoginSMX::ChangePassword(TDbState* AState, const QString& ANewPassword)
{
    if (!ChangePassword(AState, UserIDNumber(), ANewPassword))
        return false;
    {
        std::lock_guard guard(FLock);
        FLoginInfo->SetUserPassword(ANewPassword);
    }
    // The new date of the password, as the caller's transaction has it.
    TPersonnelFX row(nullptr, AState);
    row.SelectUserForLogin();
    row.WhereSQL().Add(QStringLiteral("AND P.UserIdNumber = %1").arg(UserIDNumber()));
    row.Client()->Open();
    TDateTime expires(0);
    int expiresIn = 999;
    if (!row.Client()->IsEmpty() && !IsMasterLogin()) {
        int days = THotelSetupTX::SettingInt(TSetting::hsDefaultPasswordExpireAfter, 0);
        if (days > 0) {
            const int own = IntOf(row, QStringLiteral("PasswordExpireAfter"), 0);
            if (own > 0)
                days = own;
            const double moment = row.GetAsDateTime(QStringLiteral("DateOfPassword")).Value() + days;
            expires = TDateTime(moment);
            expiresIn = int(std::trunc(moment - THotelSetupTX::SystemDateGet().Value()));
        }
    }
    std::lock_guard guard(FLock);
    FLoginInfo->SetExpires(expires);
    FLoginInfo->SetExpiresIn(expiresIn);
    return true;
}

QString TLoginSMX::GetUserNameFromPassword(TSelectorAreaFunctions /*AModule*/, const QString& /*AUserIDCode*/,
                                           const QString& APassword, int APK_Department, int /*AHotelNumber*/)
{
    if (APassword.isEmpty())
        return QString();
    {
        const bool tablet = TerminalIsTablet();
        TDepartmentFX* departments = TDepartmentFX::Shared();
        if (departments->FindPKDepartmentNumber(APK_Department) && departments->QuickUserChange(tablet) &&
            !departments->QuickLogin(tablet) && TCredentialCL::IsSupportPassword(APassword))
            return TCredentialCL::SupportUserCode();
    }
    TBasicClient& staff = *Staff()->Client();
    const QString hash = TString::MakePasswordHash(APassword);
    staff.SetFilterOptions(TFilterOptions{TFilterOption::foCaseInsensitive, TFilterOption::foNoPartialCompare});
    staff.SetFilter(QStringLiteral("(PasswordHash = %1 or PincodeHash = %1) AND PK_Department = %2")
                        .arg(QuotedStr(hash))
                        .arg(APK_Department));
    staff.SetFiltered(true);
    QString result;
    if (staff.RecordCount() == 1) {
        staff.First();
        result = staff.FieldByName(UserIDCode)->AsString();
    }
    staff.SetFiltered(false);
    staff.SetFilter(QString());
    return result;
}
