// TLoginSMX: the sign-ins the login dialog offers besides the password: a login card, the
// quick switch of a department configured for it and the return to the previous user.
#include "Units/login/LoginSMX.h"

#include "Units/login/CardFX.h"
#include "Units/login/CardXTabFX.h"
#include "Units/login/CredentialCL.h"
#include "Units/login/DepartmentFX.h"
#include "Units/settings/HotelSetupTX.h"

TLoginError TLoginSMX::LoginViaCard(TSelectorAreaFunctions AModule, const QString& ALoginCardCode, int APK_Department,
                                    int AHotelNumber, int AProjectID)
{
    int card = 0;
    QString user;
    QString passwordHash;   // the card register gives it too; it is not used
    if (!THotelSetupTX::SettingBool(TSetting::hsLoginCardEnabled, 0) || !TCardFX::CardExist(ALoginCardCode, card) ||
        !TPersonnelCardXTabFX::GetUserInfoFromCard(card, TCardType::ctLogin, user, passwordHash))
        return Refused(TLoginError::erInvalidLogin);
    return SignInIdentified(AModule, user, APK_Department, AHotelNumber, AProjectID);
}

TLoginError TLoginSMX::QuickSwitchLogin(TSelectorAreaFunctions AModule, const QString& AUserName, int APK_Department,
                                        int AHotelNumber, int AProjectID)
{
    if (AUserName.isEmpty() || TCredentialCL::IsSupportUserCode(AUserName))
        return Refused(TLoginError::erInvalidLogin);
    TDepartmentFX* departments = TDepartmentFX::Shared();
    const bool tablet = TerminalIsTablet();
    if (!departments->FindPKDepartmentNumber(APK_Department) || !departments->QuickLogin(tablet) ||
        !departments->QuickUserChange(tablet))
        return Refused(TLoginError::erInvalidLogin);
    return SignInIdentified(AModule, AUserName, APK_Department, AHotelNumber, AProjectID);
}

TLoginError TLoginSMX::LoginPrevious(TSelectorAreaFunctions AModule, int AProjectID)
{
    QString password;
    QString user;
    int department = 0;
    int hotel = 0;
    GetLastLoginInfo(password, user, department, hotel, false);
    if (user.isEmpty() || TCredentialCL::IsSupportUserCode(user) || !SignedInHere(user))
        return Refused(TLoginError::erInvalidLogin);
    return SignInIdentified(AModule, user, department, hotel, AProjectID);
}

bool TLoginSMX::SignedInHere(const QString& AUserName) const
{
    std::lock_guard guard(FLock);
    return FSignedInHere.contains(AUserName.trimmed().toUpper());
}
