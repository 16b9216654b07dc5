#pragma once
// TReservationMeetingXTabFX: the name lists of conference lines (halls, courses,
// resources): one row per guest row of a reservation on a line, with its person counts,
// course facts (passed, medicals delivered, certificate number, GWO expiry), the Outlook
// item made for it and a payment id. Writes run on the caller's state inside its
// transaction; reads without a state use the default state. The count of a reservation's
// other attendees reuses one prepared instance per connection state from the pool.
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationMeetingXTabFX.h"

#include <QString>

class TDbState;

class TReservationMeetingXTabFX : public TBaseReservationMeetingXTabFX {
public:
    using TBaseReservationMeetingXTabFX::TBaseReservationMeetingXTabFX;

    // The pool's name of the counting instance.
    static const QString HallNameListCountName;

    // --- writes of the entries of a guest row (on one line, or on all its lines)
    static void AddPassed(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber);
    static void RemovePassed(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber);
    // False when the write failed; the error is not passed on.
    static bool UpdateIsMedicalsDelivered(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber,
                                          bool AIsMedicalsDelivered);
    static void UpdateOutlookInformation(TDbState* AState, int AReferenceNumber, int AGuestNumber, const QString& AOutlookEntryID,
                                         const QString& AOutlookMailAddress);
    static void DeleteOutlookInformation(TDbState* AState, int AReferenceNumber, int AGuestNumber);

    // --- reads
    static bool ExistsOutlookEntryID(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    static bool ExistsRadOVIPaymentID(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber);
    static QString GetOutlookEntryID(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    static QString GetOutlookMailAddress(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    static bool GetIsMedicalsDelivered(TDbState* AState, int AReferenceNumber, int AGuestNumber, int AReservationConferenceLineNumber);
    // The first line of the guest row's entries; 0 when none.
    static int GetHallLineID(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    static int GetConferenceLineNumber(int AReferenceNumber, int AGuestNumber) { return GetHallLineID(nullptr, AReferenceNumber, AGuestNumber); }
    static bool IsExistsMeetingLine(int AReferenceNumber, int AGuestNumber);
    static bool GetIsHallNamelistCreated(TDbState* AState, int AHallLineID);
    static bool GetIsHallNamelistCreated(int AReferenceNumber);
    // Adults and both children counts of the line's entries.
    static int GetTotalPaxCount(int AHallLineID);
    // The reservation's entries of guest rows that have not left.
    static int GetCount(int AReferenceNumber);
    // The reservation's entries of other guest rows than AGuestNumber.
    static int GetCount(int AReferenceNumber, int AGuestNumber);
    static QString GetReservationLastName(int AReferenceNumber, int AGuestNumber, TAddressType AAddressType);

    // --- selects; the caller opens
    void SelectCountActive(int AReferenceNumber);
    // The names of the guest rows above 0 that have not departed yet.
    void SelectForReportAttendees(int AReferenceNumber);
};

namespace ReservationMeetingXTabFX {

class TUnitController {
public:
    // Forget the counting instance last used (the pool owns it).
    static void Initialization();
    static void Finalization();
};

}   // namespace ReservationMeetingXTabFX
