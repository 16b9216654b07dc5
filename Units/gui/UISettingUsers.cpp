#include "Units/gui/UISettingUsers.h"

namespace UISettingUsers {

int DefaultUISettingUserId(int, int)
{
    return -1;
}

bool MayKeepSettings(int)
{
    return true;
}

}   // namespace UISettingUsers
