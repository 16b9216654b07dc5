#include "Units/gui/UISettingUsers.h"

#include "Units/data/BasicClient.h"
#include "Units/login/PersonnelFX.h"

namespace {

// The user group of ordinary users, the last of the five groups.
constexpr int ugUser = 4;

}   // namespace

namespace UISettingUsers {

int DefaultUISettingUserId(int AUserIdNumber, int AHotelNumber)
{
    return TPersonnelFX::GetDefaultUISettingUserId(AUserIdNumber, AHotelNumber);
}

bool MayKeepSettings(int AUserIdNumber)
{
    TPersonnelFX* staff = TPersonnelFX::Shared();
    if (!staff->Client()->Locate(VelkadoDef->Personel()->UserIDNumber(), AUserIdNumber))
        return false;
    return staff->Properties->UserGroup() != ugUser;
}

}   // namespace UISettingUsers
