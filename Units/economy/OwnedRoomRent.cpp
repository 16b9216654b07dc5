// The join of a room let for a private owner to the postings of its rent.
#include "Units/economy/OwnedRoomRent.h"

namespace OwnedRoomRent {

QString PostingIsRentOfRoom(const QString& APostings, const QString& ARooms)
{
    return QStringLiteral("%1.Note = CAST(%2.Number AS VARCHAR(12)) AND EXISTS (SELECT 1 FROM Customer RentHotel WHERE "
                          "RentHotel.CustomerNumber = %1.HotelCustomerNumber AND RentHotel.HotelNumber = %2.HotelNumber)")
        .arg(APostings, ARooms);
}

}   // namespace OwnedRoomRent
