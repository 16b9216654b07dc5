#include "Units/login/PersonelTL.h"

const std::array<const char*, 5> UserGroupNames = {"<None>", "Marolind", "Supervisor", "Poweruser", "User"};

TLoginInfoClass::TLoginInfoClass(bool WithOld)
{
    if (WithOld)
        FOld = std::make_unique<TLoginInfoClass>(false);
}

TLoginInfoClass::~TLoginInfoClass() = default;

template <typename T>
void TLoginInfoClass::Assign(T TLoginInfoClass::*AField, const T& AValue, bool AKeep)
{
    if (FOld && AKeep)
        FOld.get()->*AField = this->*AField;
    this->*AField = AValue;
}

void TLoginInfoClass::AlignDepartmentId()
{
    if (FOld)
        FOld->FDepartmentId = FDepartmentId;
}

void TLoginInfoClass::SetUserId(int Value) { Assign(&TLoginInfoClass::FUserId, Value, Value == -1 && FUserId > 0); }
void TLoginInfoClass::SetUserLogin(const QString& Value) { Assign(&TLoginInfoClass::FUserLogin, Value, true); }
void TLoginInfoClass::SetUserFirstName(const QString& Value) { Assign(&TLoginInfoClass::FUserFirstName, Value, true); }
void TLoginInfoClass::SetUserLastName(const QString& Value) { Assign(&TLoginInfoClass::FUserLastName, Value, true); }
void TLoginInfoClass::SetUserPassword(const QString& Value) { Assign(&TLoginInfoClass::FUserPassword, Value, true); }
void TLoginInfoClass::SetUserGroup(TUserGroup Value) { Assign(&TLoginInfoClass::FUserGroup, Value, true); }
void TLoginInfoClass::SetUserType(TUserType Value) { Assign(&TLoginInfoClass::FUserType, Value, true); }

void TLoginInfoClass::SetDepartmentId(int Value)
{
    Assign(&TLoginInfoClass::FDepartmentId, Value, Value == -1 && FDepartmentId > 0);
}

void TLoginInfoClass::SetHotelId(int Value) { Assign(&TLoginInfoClass::FHotelId, Value, true); }
void TLoginInfoClass::SetHotelNumber(int Value) { Assign(&TLoginInfoClass::FHotelNumber, Value, true); }
void TLoginInfoClass::SetHotelName(const QString& Value) { Assign(&TLoginInfoClass::FHotelName, Value, true); }

void TLoginInfoClass::SetExpires(TDateTime Value)
{
    Assign(&TLoginInfoClass::FExpires, Value, Value.Value() == 0 && FExpires.Value() != 0);
}

void TLoginInfoClass::SetExpiresIn(int Value)
{
    Assign(&TLoginInfoClass::FExpiresIn, Value, Value == 999 && FExpiresIn != 999);
}

void TLoginInfoClass::SetTerminal(const QString& Value) { Assign(&TLoginInfoClass::FTerminal, Value, true); }
void TLoginInfoClass::SetTerminalServer(const QString& Value) { Assign(&TLoginInfoClass::FTerminalServer, Value, true); }
void TLoginInfoClass::SetNoPicture(bool Value) { Assign(&TLoginInfoClass::FNoPicture, Value, true); }
void TLoginInfoClass::SetWebupdate(bool Value) { Assign(&TLoginInfoClass::FWebupdate, Value, true); }
void TLoginInfoClass::SetRunScheduled(TDateTime Value) { Assign(&TLoginInfoClass::FRunScheduled, Value, true); }
void TLoginInfoClass::SetIsMasterLogin(bool Value) { Assign(&TLoginInfoClass::FIsMasterLogin, Value, true); }
void TLoginInfoClass::SetPreferredLanguageId(int Value) { Assign(&TLoginInfoClass::FPreferredLanguageId, Value, true); }

void TLoginInfoClass::SetCashDeskId(int Value)
{
    Assign(&TLoginInfoClass::FCashDeskId, Value, Value != -1 && FCashDeskId > 0);
}

void TLoginInfoClass::SetArea(TSelectorAreaFunctions Value) { Assign(&TLoginInfoClass::FArea, Value, true); }
void TLoginInfoClass::SetFDI(const QString& Value) { Assign(&TLoginInfoClass::FFDI, Value, true); }
void TLoginInfoClass::SetWareId(int Value) { Assign(&TLoginInfoClass::FWareId, Value, Value == 0 && FWareId != 0); }
void TLoginInfoClass::SetWareGrId(int Value) { Assign(&TLoginInfoClass::FWareGrId, Value, Value == 0 && FWareGrId != 0); }
void TLoginInfoClass::SetGDPRAvailable(bool Value) { Assign(&TLoginInfoClass::FGDPRAvailable, Value, true); }
