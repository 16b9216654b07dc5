#pragma once
// THallFX: the data class of the bookable halls (table ConferenceRooms): halls, restaurant
// tables and other resources. A hall has a key (ConferenceRoomNumber) and a number shown to
// users (Number), unique only within its hotel; criteria typed by users name shown numbers,
// and the class functions here turn them into keys. The shared hall list is the look-up
// source of the shown-number conversion: read once, so halls created while the program
// runs are not found through it.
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

    // --- the shared hall list and the look-up by shown number
    // Every hall that is not a table and not deleted, of every hotel, by hotel and shown
    // number; read on first use and kept until the unit ends. Callers locate in it, never
    // free, filter or reopen it.
    static THallFX* Shared();
    // Keeps the halls (no tables, not deleted) of the hotel (0 or above; halls of no hotel
    // too), sold with the ware (above 0) and of the hall types of the comma list (when not
    // empty; anything but whole numbers in it raises), by hotel and shown number.
    void OpenHalls(int HotelNumber, int AWareNumber, const QString& AConferenceroomTypeNumbers);
    // Makes the hall with that shown number current, in the open client dataset or else in
    // the query; with APerHotel and a hotel of 0 or above, the hall of that hotel. False when
    // there is none.
    bool FindScrNumber(int AScrNumber, bool APerHotel, int AHotelNumber);
};

namespace HallFX {
class TUnitController {
public:
    // Starts without the shared hall list.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace HallFX
