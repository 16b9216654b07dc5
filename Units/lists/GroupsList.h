#pragma once
// TGroupsList: the in-memory list behind the group arrival report. It lists the
// reservations that book at least MinNrOfRooms rooms and have a room line arriving in the
// period: one line per reservation, booked room type and stay (arrival date and time,
// departure date), with the rooms and pax of the room lines that share them summed. A room
// line shared by several guest rows counts once.
//
// Number lists enter the select as whole numbers (anything else raises EConvertError); the
// group names are quoted one by one with inner quotes doubled.
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReportTL.h"

#include <QString>
#include <memory>

class TExtSQLQuery;

class TGroupsList : public TClientDataSet {
public:
    TGroupsList();
    ~TGroupsList() override;

    TDateTime FromDate = 0;
    TDateTime ToDate = 0;
    // Hotels, read only by a chain office (cotMPMS); "" or "-1" is every hotel.
    QString Hotelnumbers;
    // Reservation types 0..7 and statuses 0..8.
    bool IncludeSingle = false, IncludeGroups = false, IncludeWalkin = false, IncludeConference = false,
         IncludeMeetings = false, IncludeDayroom = false, IncludeOther1 = false, IncludeOther2 = false;
    bool IncludeConfirmed = false, IncludeProvisional = false, IncludeGuaranteed = false,
         IncludeWaitinglist = false, IncludeTentativ = false, IncludeInHouse = false, IncludeOutOfHouse = false,
         IncludeXCancelled = false, IncludeNoShow = false;
    // The smallest number of rooms of a listed reservation; stored less one.
    int MinNrOfRooms() const { return FMinNrRooms; }
    void SetMinNrOfRooms(int Value);
    // Latest arrival time "hh:nn"; "23:59" or a text that is no time adds no limit.
    QString ArrivalTime() const { return FArrivalTimeText; }
    void SetArrivalTime(const QString& Value);
    // Keeps only the room lines that themselves arrive in the period.
    bool OnlyWithinDates = false;
    // Fills GroupID with the arrival date, for a break per arrival date.
    bool BreakOnArrivalDate = false;
    TReportOwnerReservation ReportOwnerReservation = TReportOwnerReservation::rorExcluded;
    // Group names, comma-separated.
    QString SerialNumbers;
    // Kept for the report window; the list always reads the notes.
    bool IncludeNotes = false;
    bool PagePerDay = false;

    // Builds the list and leaves it open.
    void DoIt();
    // Writes the select into QReservations.
    void QuerySettings();
    TExtSQLQuery& QReservations() { return *FQReservations; }

private:
    void MakeStatusAndTypeLists();
    void BuildGroupSelect();
    void SetupGroupList();
    void ReadGroupLines();

    std::unique_ptr<TExtSQLQuery> FQReservations;
    QString FStatuses;
    QString FTypes;
    int FMinNrRooms = 0;
    QString FArrivalTimeText;
    TDateTime FArrivalTime = 0;
};
