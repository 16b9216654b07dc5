#include "Units/settings/SettingsNeighbours.h"

#include <mutex>

namespace {

std::mutex GLock;
std::shared_ptr<ISharedHotels> GHotels;
std::shared_ptr<ISignedInUser> GUser;

}   // namespace

namespace SettingsNeighbours {

void SetSharedHotels(std::shared_ptr<ISharedHotels> AHotels)
{
    std::lock_guard guard(GLock);
    GHotels = std::move(AHotels);
}

void SetSignedInUser(std::shared_ptr<ISignedInUser> AUser)
{
    std::lock_guard guard(GLock);
    GUser = std::move(AUser);
}

QList<TSharedHotel> SharedHotels()
{
    std::shared_ptr<ISharedHotels> hotels;
    {
        std::lock_guard guard(GLock);
        hotels = GHotels;
    }
    return hotels ? hotels->Hotels() : QList<TSharedHotel>();
}

std::shared_ptr<ISignedInUser> SignedInUser()
{
    std::lock_guard guard(GLock);
    return GUser;
}

}   // namespace SettingsNeighbours
