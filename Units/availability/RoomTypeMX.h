#pragma once
// TRoomTypeMX: the room-type questions that other units ask without editing room types:
// where a room type is in use, which candidate room types still have free rooms for a stay
// (from the booking status of the period, so it lives above the rooms unit), whether a
// room has one of a set of sub types, and whether a change of room type crosses between a
// mother type and its child types.
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QList>
#include <QString>

class TDbState;

enum class TRoomTypeInUseWhere {
    rtiuwRoom,
    rtiuwReservation,
    rtiuwRoomType,
    rtiuwOnlineRoomType,
    rtiuwProduct,
    rtiuwAllotment,
    rtiuwBookingStatus,
    rtiuwYield,   // never set: yield has no room-type column of its own
};
using TRoomTypeInUseWhereSet = Set<TRoomTypeInUseWhere>;

class TRoomTypeMX {
public:
    // The places that refer to the room type, counted on AState.
    static TRoomTypeInUseWhereSet IsRoomTypeInUse(TDbState* AState, int ARoomTypeNumber);
    // Of the candidate room types (comma list), those with a room left on every night of
    // the stay: first the candidates without booking status in the period, then the free
    // ones in the order they first appear; the starting type counts as free whenever it has
    // rooms. The whole candidate list when none is free; a list that is just the starting
    // type comes back at once.
    static QString RoomTypesAvailableOnDate(int AOrgRoomType, const QString& ARoomTypeCSV, TDateTime AArrivalDate,
                                            TDateTime ADepartureDate, int AHotelNumber);
    // Whether the room has one of the sub types; True for an empty list.
    static bool RoomHasRoomSubType(int ARoomNumber, const QList<int>& ARoomSubTypeNumbers);
    // Whether the change moves between a mother type (no parent, with children) and a
    // child type.
    static bool IsRoomTypeChangedBetweenMotherAndChild(int ANewRoomTypeID, int AOldRoomTypeID);
};
