#pragma once
// TRoomListSelect: the select of the room list, built from the list's criteria records alone:
// one row per room line and reservation row linked to it (the stay lists), or per reservation
// row and log row (new, changed and cancelled bookings). The facts it reads besides the
// criteria (the hotel's settings, the room keys of the run) are handed in, so that the text
// can be made without a database. Every number list is parsed when the select is made, and
// raises EConvertError before anything is read; the texts of the criteria and facts (group
// names, member ids, the day-room time) are bound, never written into the text.
#include "Units/lists/ListCriteria.h"
#include "Units/lists/ListSQL.h"

#include <QString>

class TStringList;

class TRoomListSelect {
public:
    // What the select reads besides the criteria.
    struct TFacts {
        // A chain office books mixed resources: the hotel is the allocated room's.
        bool MixedResources = false;
        // The notes are kept per hotel (read only with IncludeNotes).
        bool NotesPerHotel = false;
        // The departure time after which a day room counts as in house ("hh:nn", checked:
        // THotelSetupTX::TimeOfDayText).
        QString DayRoomLaterThan;
        // The room keys of SpecifyRoomNumbers (TMemQueryTable::ConvertRoomNumbers).
        QString RoomsConverted;
    };

    // The records are read, not copied: they must outlive the select.
    TRoomListSelect(const TListCriteria& ACriteria, const TRoomListCriteria& ARoomCriteria, const THallListCriteria& AHallCriteria);

    // Adds the select's lines, its order included, and the values they bind to AValues.
    void AddTo(TStringList& ASQL, const TFacts& AFacts, ListSQL::TBoundValues& AValues) const;
    // The day statuses of the period, which IncludeYield adds to the list.
    QString YieldSelect() const;

private:
    void AddHead(TStringList& sql, const TFacts& facts) const;
    QString ReferenceColumn() const;
    void AddGuestColumns(TStringList& sql, const TFacts& facts) const;
    void AddStayColumns(TStringList& sql) const;
    // StaysOnly: the columns of the row's keys, the line's stay, rooms, room and room types.
    void AddStayOnlyColumns(TStringList& sql, const TFacts& facts) const;
    // GuestFactsOnly: the columns of the guests' facts, named as the full select names them.
    void AddGuestFactColumns(TStringList& sql, const TFacts& facts) const;
    // The row's and the room line's price slots and payers, in both column sets.
    static void AddPriceSlotColumns(TStringList& sql);
    // The room line's rooms, stay and persons and the row's price, in both column sets.
    static void AddRoomLineStayColumns(TStringList& sql);
    // The departure list's product of the stay's last day, as a further column.
    static void AddDepartureProductColumn(TStringList& sql);
    void AddFrom(TStringList& sql, const TFacts& facts) const;
    void AddJoins(TStringList& sql) const;
    void AddConditions(TStringList& sql, const TFacts& facts, ListSQL::TBoundValues& values) const;
    void AddAdditionalResInfoColumns(TStringList& ASQL) const;
    void AddTessoraColumns(TStringList& ASQL) const;
    void AddDateBlock(TStringList& ASQL, const QString& dayRoomLaterThan, ListSQL::TBoundValues& AValues) const;

    const TListCriteria& Criteria;
    const TRoomListCriteria& RoomCriteria;
    const THallListCriteria& HallCriteria;
    // The period as quoted dates, the least number of rooms of a group, the number lists
    // parsed once, the status and type lists, and the switches that shape the select.
    QString F, T, N;
    QString references, customers, guests, products, segments, guestTypes, pointsOfSale, campaigns, projects, roomTypes, payments,
        users, allotments, hotels;
    QString Statuses, Types;
    // The correlated select of a reservation's highest guest number, "AS %1".
    QString maxGuest;
    bool roomTypesWanted, halls, tables, courseMain;
};
