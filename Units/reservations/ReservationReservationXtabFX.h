#pragma once
// TReservationReservationXtabFX: the links of a course's main reservation to the
// reservations of its attendees (sub reservations), kept where the hotel produces courses
// itself (hsInternalCourseProduction). A main reservation has a row linking it to itself;
// a sub reservation has one row (main, sub). The class functions read on the default state
// unless a state is given; the writes run on the caller's state inside its transaction and
// check first, so an existing or missing row never raises.
#include "Units/foundation/ReservationTL.h"
#include "Units/tables/BaseReservationReservationXtabFX.h"

#include <QString>

class TDbState;

class TReservationReservationXtabFX : public TBaseReservationReservationXtabFX {
public:
    using TBaseReservationReservationXtabFX::TBaseReservationReservationXtabFX;

    static bool Exists(TDbState* AState, int AMainReferenceNumber, int ASubReferenceNumber);
    static bool Exists(int AMainReferenceNumber, int ASubReferenceNumber) { return Exists(nullptr, AMainReferenceNumber, ASubReferenceNumber); }
    // The reservation has its self-row.
    static bool IsMainReservation(int AMainReferenceNumber) { return Exists(AMainReferenceNumber, AMainReferenceNumber); }
    // The main reservation of a sub reservation, a main reservation's itself; 0 unlinked.
    static int GetMainReservation(int ASubReferenceNumber);
    // The reservation is a main reservation or linked to one.
    static bool ExistsMainReservation(int AReferenceNumber);
    // The reservation's main reservation has attendees (counted on AState).
    static bool ExistsSubReservations(TDbState* AState, int AReferenceNumber);
    // Linked to a main reservation other than itself.
    static bool IsAttendeeReservation(int AReferenceNumber);
    // Only while the reservation is being made (rInsert), in a hotel with
    // hsInternalCourseProduction: the self-row once, or the link (main, sub) once.
    static void AddMainReservation(TDbState* AState, int AReferenceNumber, TReservationState AReservationState);
    static void Add(TDbState* AState, int AMainReferenceNumber, int ASubReferenceNumber, TReservationState AReservationState);
    static void Remove(TDbState* AState, int AMainReferenceNumber, int ASubReferenceNumber);
    // The rooms booked on the attendees' reservations for guests who share their guest
    // address with a guest on a conference line.
    static int GetNumberOfAttendeesWithRoom(int AReferenceNumber);
    // The attendee reservation of the course whose address has that e-mail; 0 when none.
    static int GetSubReferenceNumber(int AReferenceNumber, const QString& AEmailAddress);

    // The course's other attendees: Selected, FK_ReferenceNumberSub, ArrangementName (the
    // guest's last name) and Company; only those with both addresses on their main row.
    void SelectForMultiArrLine(int AReferenceNumber);
};
