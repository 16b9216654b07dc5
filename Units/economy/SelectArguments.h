#pragma once
// Checks of the caller's values that the report and export selects write into their text as
// it stands (days, times of day, orders): each gives the value back when it is of the one
// form the statement expects and raises EConvertError otherwise, so that no caller's text
// can change what a statement does. Number lists go through TIntegerList (IntegerCL.h).
#include <QString>
#include <QStringList>

namespace SelectArguments {

// An eight-digit "yyyymmdd" text of a real day.
QString Day8(const QString& AValue);
// An "hh:nn" time of day, 00:00 to 23:59.
QString TimeOfDay(const QString& AValue);
// A room list of numbers and ranges ("7,9-11") as the rooms one by one ("7,9,10,11"); a
// list that is not such raises rather than select every room.
QString RoomNumbers(const QString& AValue);
// A comma-separated order of the select's own column names (AColumns, in any case), each
// with an optional ASC or DESC; given back as the caller wrote it.
QString OrderOfColumns(const QString& AValue, const QStringList& AColumns);

}   // namespace SelectArguments
