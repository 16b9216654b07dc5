#pragma once
// Statement parts that the hall lines' counts and their course selects share: the
// participants of a meeting or course line and their sum over a course's sub-reservations,
// so that the course planner's figures and the counts of one course agree.
#include <QString>

namespace HallLineSQL {

// Statuses of participants' rows: booked or in house (the waiting list left out), booked,
// waiting or in house, and the waiting list alone.
inline constexpr const char* UsedStatuses = "0,1,2,4,5,6";
inline constexpr const char* ActiveStatuses = "0,1,2,3,4,5,6";
inline constexpr const char* WaitingListStatuses = "3";

// Adults + Children + Children2 of a ReservationMeetingXTab row (alias AAlias), Nulls as 0.
QString ParticipantsOf(const QString& AAlias);

// "SELECT [TOP 1] SUM(participants) ..." of the sub-reservations linked to the course whose
// main reservation is AMainReference (a number or a column of the outer statement): the
// participant rows of guest rows above 0 in the statuses AStatuses (a list of this header's
// constants), on course lines (resource type 16).
QString CourseParticipants(const QString& AMainReference, const char* AStatuses, bool ATopOne);

}   // namespace HallLineSQL
