#pragma once
// How the follow-up selects write their arguments into SQL text: the lines of a select,
// caller's number lists (checked), dates and the date condition of a show state.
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
// A caller's comma-separated list of whole numbers as it goes into the statement; empty
// for an empty or blank text. Anything but whole numbers raises, naming the argument.
QString NumberList(const QString& AArgumentName, const QString& AText);
// "yyyymmdd".
QString DateText(TDateTime ADate);
// "'yyyymmdd'".
QString QuotedDate(TDateTime ADate);
// The report selects' date condition on AColumn: up to the from date (fussUntil), in the
// period (fussDate) or none (fussAll, an empty text).
QString ShowStateCondition(const QString& AColumn, TFollowUpShowState AShowState, TDateTime AFromDate,
                           TDateTime AToDate);

}   // namespace FollowUpSQL
