#pragma once
// Which postings are the rent of a room let for a private owner, the one rule that the owner
// settlements, the owner statements and the owner procedures join postings to rooms by: the
// posting's note names the room's shown number and the posting is of the room's own hotel,
// as every hotel numbers its rooms alike. The note is compared as it stands, so that the
// index of the noted postings finds a room's postings.
#include <QString>

namespace OwnedRoomRent {

// The join condition between the postings under the alias APostings and the rooms under
// ARooms, free of table hints, for a join in either order.
QString PostingIsRentOfRoom(const QString& APostings, const QString& ARooms);

}   // namespace OwnedRoomRent
