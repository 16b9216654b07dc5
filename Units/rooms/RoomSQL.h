#pragma once
// What the rooms' units share when they build statements: dates as the room lines store
// them ("yyyymmdd"; their times ReservationSQL reads), the master and sub number columns,
// the look-up columns of another dataset.
#include "Platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

class TDataSet;
class TStrings;
class TExtQuery;

namespace RoomSQL {

// The date of a "yyyymmdd" text, or 0 when it is none.
TDateTime DateOf8(const QString& AText);
// The arrival (departure) moment of the room lines' columns under AAlias ("RL", or empty for
// bare columns) as one DATETIME of a statement; a line without a time at midnight.
QString LineArrival(const QString& AAlias);
QString LineDeparture(const QString& AAlias);
// "AND <arrival><=:AEndParam AND <departure>>=:AStartParam": the line touches the period.
QString TouchesPeriod(const QString& AAlias, const QString& AEndParam, const QString& AStartParam);

// The lines of the computed columns MasterNumber (the parent's Number for a child room,
// else the room's own) and SubNumber (-1 for a room without parent, else its Number) for
// the rooms table under AAlias; ordering by "MasterNumber, SubNumber" puts each parent
// directly before its children.
QStringList MasterSubNumberLines(const QString& AAlias);
// Appends the lines to a data class's SQL text list.
void AddLines(TStrings& AList, const QStringList& ALines);

// Adds to the data class's table definition a look-up column AFieldName of ADataSet's
// AResultField (as wide as that field) where its ALookupKeyField equals the data class's
// AKeyField; the look-up reads ADataSet, not a table. The select mode gets smAuto.
void AddDataSetLookupField(TExtQuery& AFX, const QString& AFieldName, TDataSet& ADataSet, const QString& AKeyField,
                           const QString& ALookupKeyField, const QString& AResultField);

// Frees TRoomFX.IsRoomDisabled's prepared query, shared by the whole process.
void FreeIsRoomDisabledQuery();

}   // namespace RoomSQL
