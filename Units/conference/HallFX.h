#pragma once
// THallFX: the data class of the bookable halls (table ConferenceRooms): halls, restaurant
// tables and other resources. A hall has a key (ConferenceRoomNumber) and a number shown to
// users (Number), unique only within its hotel; criteria typed by users name shown numbers,
// and the class functions here turn them into keys.
#include "Units/tables/BaseConferenceRoomsFX.h"

#include <QString>

class THallFX : public TBaseConferenceRoomsFX {
public:
    using TBaseConferenceRoomsFX::TBaseConferenceRoomsFX;

    // The keys of the halls (no tables, not deleted) with that shown number: one per hotel
    // of AHotelCSV that has one, in the list's order (an element that is no number stands
    // for no hotel); with an empty list or "-1", the first such hall of any hotel. Empty
    // when none is found.
    static QString GetHallNumber(int AScrHallNumber, const QString& AHotelCSV);
    // The same for every shown number of the comma list, the keys found joined by ","; "-1"
    // when none is found, so that the text always makes a valid IN list.
    static QString GetHallNumber(const QString& AScrHallNumberCSV, const QString& AHotelCSV);
};
