#pragma once
// What the window settings ask of the staff: the hotel's own user, whose saved settings
// are every other user's defaults, and whether a user may keep settings of his own
// (ordinary users, group ugUser, may load but not save).
namespace UISettingUsers {

// The user number of hotel AHotelNumber's default-settings user; -1 when there is none.
int DefaultUISettingUserId(int AUserIdNumber, int AHotelNumber);
// Whether the user is found among the staff and is not an ordinary user.
bool MayKeepSettings(int AUserIdNumber);

}   // namespace UISettingUsers
