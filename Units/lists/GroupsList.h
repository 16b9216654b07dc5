#pragma once
// TGroupsList: the in-memory list behind the group arrival report. It lists the
// reservations that book at least MinNrOfRooms rooms and have a room line arriving in the
// period: one line per reservation, booked room type and stay (arrival date and time,
// departure date), with the rooms and pax of the room lines that share them summed. A room
// line shared by several guest rows counts once.
//
// Number lists enter the select as whole numbers (anything else raises EConvertError); the
// group names are bound one by one, never written into the select.
#include "Platform/dataset/ClientDataSet.h"
#include "Units/lists/ListCriteria.h"
#include "Units/lists/ListSQL.h"

#include <QString>
#include <memory>

class TExtSQLQuery;
class TStringList;

// The group list's own criteria.
struct TGroupListCriteria {
    // The smallest number of rooms of a listed reservation; stored less one.
    int MinNrOfRooms() const { return FMinNrRooms; }
    void SetMinNrOfRooms(int Value);
    // Keeps only the room lines that themselves arrive in the period.
    bool OnlyWithinDates = false;
    // Fills GroupID with the arrival date, for a break per arrival date.
    bool BreakOnArrivalDate = false;
    TReportOwnerReservation ReportOwnerReservation = TReportOwnerReservation::rorExcluded;

private:
    int FMinNrRooms = 0;
};

class TGroupsList : public TClientDataSet {
public:
    TGroupsList();
    ~TGroupsList() override;

    // The period, the reservation types and statuses, the latest arrival time and the group
    // names; the hotels (HotelNumbers) are read only by a chain office (cotMPMS), and ""
    // or "-1" is every hotel. IncludeNotes and PagePerDay are kept for the report window:
    // the list always reads the notes.
    TListCriteria Criteria;
    TGroupListCriteria GroupCriteria;

    // Builds the list and leaves it open.
    void DoIt();
    // Writes the select into QReservations and binds its values (the group names).
    void QuerySettings();
    TExtSQLQuery& QReservations() { return *FQReservations; }
    // The select's text and the values it binds; the database is read only for a chain
    // office's hotel list (HotelNumbers neither empty nor "-1").
    static void BuildGroupSelect(TStringList& sql, const TListCriteria& ACriteria, const TGroupListCriteria& AGroupCriteria,
                                 ListSQL::TBoundValues& AValues);

private:
    void SetupGroupList();
    void ReadGroupLines();

    std::unique_ptr<TExtSQLQuery> FQReservations;
};
