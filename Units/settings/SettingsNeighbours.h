#pragma once
// What the hotel settings need of subsystems that stand above them: the hotels of the
// database (kept by the customer register) and who is signed in (kept by the login
// manager). Those subsystems install their answers at start-up; until they do, the
// database has no hotels and nobody is signed in.
#include <QList>
#include <QString>
#include <memory>

// One hotel of the shared hotel list.
struct TSharedHotel {
    int CustomerNumber = 0;
    int HotelNumber = 0;       // 0 when the row has none
    bool LocalHotel = false;
};

// The process-wide list of all hotels, in its sort order. The settings ask for it while
// they hold their lock, so it may read settings itself but must not wait for a thread
// that reads settings.
class ISharedHotels {
public:
    virtual ~ISharedHotels() = default;
    virtual QList<TSharedHotel> Hotels() = 0;
};

// The signed-in user, as the settings' change log records it and the hotel lists and
// headers ask for it.
class ISignedInUser {
public:
    virtual ~ISignedInUser() = default;
    virtual bool LoggedIn() = 0;
    // The login manager's critical properties: read while nobody is signed in, they offer
    // the sign-in and then raise.
    virtual int UserIDNumber() = 0;
    virtual int HotelCustomerNumber() = 0;
    virtual QString HotelName() = 0;
};

namespace SettingsNeighbours {
// Installing nullptr takes the answer back.
void SetSharedHotels(std::shared_ptr<ISharedHotels> AHotels);
void SetSignedInUser(std::shared_ptr<ISignedInUser> AUser);
// The hotels in their order; empty while no list is installed.
QList<TSharedHotel> SharedHotels();
// The installed user, or nullptr.
std::shared_ptr<ISignedInUser> SignedInUser();
}   // namespace SettingsNeighbours
