#pragma once
// TReservationMeetingXTabFX: the name lists of conference lines (halls, courses,
// resources): one row per guest row of a reservation on a line, with its person counts,
// course facts (passed, medicals delivered, certificate number, GWO expiry), the Outlook
// item made for it and a payment id. Writes run on the caller's state inside its
// transaction; reads without a state use the default state. The count of a reservation's
// other attendees reuses one prepared instance per connection state from the pool.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationMeetingXTabFX.h"

#include <QString>

class TDbState;

// What SelectForHallNameList lists.
struct TNLCriteria {
    // Whose product translations name the products; below 1 none.
    int NLCCountryNumber = 0;
    // One reservation; 0 or below every one.
    int NLCReferenceNumber = 0;
    // Only the lines this guest row of the reservation is on (when above 0).
    int NLCGuestNumber = 0;
    TReservationMeetingXTabExtraFieldsSet NLCExtraFields;
    // One line; 0 or below every one.
    int NLCReservationConfLineNumber = 0;
    QString NLCReservationConfLineNumberCSV;
    int NLCHotelNumber = 0;
    // Whose hsInternalCourseProduction decides where the dates come from.
    int NLCHotelCustomerNumber = 0;
};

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
    // The product of the first plenum line of the hall booked exactly for that time; 0 when
    // none.
    static int GetProductNumber(int AConferenceRoomNumber, TDateTime AArrivalDateTime, TDateTime ADepartureDateTime);

    // --- selects; the caller opens
    void SelectCountActive(int AReferenceNumber);
    // The names of the guest rows above 0 that have not departed yet.
    void SelectForReportAttendees(int AReferenceNumber);
    // Every conference line of the reservation with its entries and their guest rows.
    void SelectForReservationForm(int AReferenceNumber);
    // The name lists of the criteria's lines with the attendee's address, guest row, line,
    // product and company, agency and agent; the dates are the line's, or the guest row's
    // for an attendee reservation of a hotel that produces its courses.
    void SelectForHallNameList(const TNLCriteria& ANLCriteria);
    // The names to print on the reservation's (parameter ReferenceNumber) invoice: guests on
    // its hall lines, no-shows too for a course production; names holding "/" left out.
    void SelectNamelist4Invoice(bool ACourseProduction);
    // One row per attendee entry of the lines of the course's reservations: the attendee,
    // the line's product and hall, the companies, the room stay of the same address, the
    // printed certificates and instructor roles, with AIncludeFolioBalance the folio
    // balances; statuses of the set only (none: all); with AIncludeIsNameAutogenerated only
    // main-reservation and instructor halls, else no generated names.
    void SelectCourseArrivals(int AReferenceNumber, bool AIncludeIsNameAutogenerated, bool AIncludeFolioBalance,
                              const TReservationStatusSet& AReservationStatusSet);
    // The customers of the reservation's attendees whose category group for the line's
    // product is of that type (ACategoryGroupType, the group's Type).
    void SelectCourseInstructor(int AReferenceNumber, int ACategoryGroupType);
    // One attendee's entries with line, guest and company addresses, postal codes and
    // customer flags; parameters set.
    void SelectReservationDetails(int AReferenceNumber, int AGuestNumber);
};

namespace ReservationMeetingXTabFX {

class TUnitController {
public:
    // Forget the counting instance last used (the pool owns it).
    static void Initialization();
    static void Finalization();
};

}   // namespace ReservationMeetingXTabFX
