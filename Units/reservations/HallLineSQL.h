#pragma once
// Statement parts that the hall lines' counts and their course selects share: the
// participants of a meeting or course line and their sum over a course's sub-reservations,
// so that the course planner's figures and the counts of one course agree; and the overlap
// of a line with a span, which every availability check of halls and hall lines uses.
#include "Platform/rtl/DateTime.h"

#include <QString>

class TExtQuery;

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

// The span of an availability check as the statement compares it with the stored texts:
// days "yyyymmdd", times "hh:nn".
struct TSpanTexts {
    QString StartDay, StartTime, EndDay, EndTime;
};

// Whether both days of the span lie before the system date's day: such a span is never
// refused.
bool SpanInThePast(TDateTime ASystemDate, TDateTime AStart, TDateTime AEnd);
// The span widened by AExtraMinutes at both ends (none for 0 or less).
void Widen(TDateTime& AStart, TDateTime& AEnd, int AExtraMinutes);
// The texts of the span, checked from the system date on: a span that began on an earlier
// day and ends on or after it starts at the system date's midnight.
TSpanTexts SpanTexts(TDateTime ASystemDate, TDateTime AStart, TDateTime AEnd);
// Binds the span's texts to the parameters of Overlaps in the built statement of AQuery.
void BindSpan(TExtQuery& AQuery, const TSpanTexts& ASpan);

// The parameters that Overlaps binds.
inline constexpr const char* StartDayParam = "SpanStartDay";
inline constexpr const char* StartTimeParam = "SpanStartTime";
inline constexpr const char* EndDayParam = "SpanEndDay";
inline constexpr const char* EndTimeParam = "SpanEndTime";

// "(...)": the line of table alias AAlias overlaps the span of the four parameters above, as
// texts and strictly (a line that ends when the span starts does not): starts before its end
// and ends after its start. A line without a time counts from and to midnight.
QString Overlaps(const QString& AAlias);

}   // namespace HallLineSQL
