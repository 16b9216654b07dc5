#pragma once
// The vocabulary of signing in that every module shares: whether someone is signed in and
// the kinds of user, stored on the personnel row as the ordinal (column UserTypeNumber).

enum class TLoginState { lsNotLoggedIn, lsLoggedIn };

enum class TUserType {
    utNotDefined,
    utOrdinary,
    utSystem,
    utAutoDay,
    utAutoNight,
    utVelkadoOnline,
    utVeyrac,
    utHotel,
    utChannelBooking,
    utVelkadoOnlineOther,
    utAutoService,
    utCallbackService
};
