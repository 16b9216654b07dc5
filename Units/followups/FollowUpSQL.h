#pragma once
// How the follow-up selects write their arguments into SQL text: the lines of a select,
// dates and the date condition of a show state. A caller's number list goes in as
// TIntegerList::Parse gives it back, which refuses anything but whole numbers.
#include "Platform/rtl/DateTime.h"
#include "Units/data/ExtQuery.h"
#include "Units/followups/FollowupTL.h"

#include <QString>
#include <QStringList>

namespace FollowUpSQL {

// Replaces the lines of AList with ALines.
void SetLines(TStringListFX& AList, const QStringList& ALines);
// Adds ALines to AList.
void AddLines(TStringListFX& AList, const QStringList& ALines);
// "yyyymmdd".
QString DateText(TDateTime ADate);
// "'yyyymmdd'".
QString QuotedDate(TDateTime ADate);
// Whole-day conditions on a date-time column, without a leading AND. A follow-up stamped
// with a time of day is due on that day, so each bound is the start of a day: on or before
// ADay is before the next day's start.
QString OnOrBeforeDay(const QString& AColumn, TDateTime ADay);
QString InDays(const QString& AColumn, TDateTime AFromDay, TDateTime AToDay);
QString OnDay(const QString& AColumn, TDateTime ADay);
// The report selects' date condition on AColumn: due up to the from date (fussUntil), in
// the period (fussDate) or none (fussAll, an empty text); whole days.
QString ShowStateCondition(const QString& AColumn, TFollowUpShowState AShowState, TDateTime AFromDate,
                           TDateTime AToDate);

}   // namespace FollowUpSQL
