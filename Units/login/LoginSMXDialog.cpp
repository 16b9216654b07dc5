// TLoginSMX: the sign-ins the login dialog offers besides the password: the quick switch of a
// department configured for it and the return to the previous user.
#include "Units/login/LoginSMX.h"

#include "Units/login/CredentialCL.h"
#include "Units/login/DepartmentFX.h"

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
    if (user.isEmpty() || TCredentialCL::IsSupportUserCode(user))
        return Refused(TLoginError::erInvalidLogin);
    return SignInIdentified(AModule, user, department, hotel, AProjectID);
}
