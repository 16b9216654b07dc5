#include "Units/login/UISettingUsers.h"

#include "Units/data/BasicClient.h"
#include "Units/login/PersonelTL.h"
#include "Units/login/PersonnelFX.h"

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
    return staff->Properties->UserGroup() != int(TUserGroup::ugUser);
}

}   // namespace UISettingUsers
