#pragma once
// What the rooms' units share when they build statements and keep process-wide instances:
// dates and times as the room lines store them ("yyyymmdd", "hh:nn"), checked number lists,
// the master and sub number columns, and instances held on the nexus by name.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDataSet;
class TStrings;
class TExtQuery;

namespace RoomSQL {

// "yyyymmdd", as room lines and reservations store their dates.
QString Date8(TDateTime ADate);
// The date of a "yyyymmdd" text, or 0 when it is none.
TDateTime DateOf8(const QString& AText);
// The time of day of an "hh:nn" (or "hh:nn:ss") text; 0 when empty or not a time.
TDateTime TimeOfText(const QString& AText);

// The list as the statement takes it: whole numbers joined by ","; empty for an empty
// list. Anything else raises EConvertError.
QString IntegerListCSV(const QString& AList);

// The lines of the computed columns MasterNumber (the parent's Number for a child room,
// else the room's own) and SubNumber (-1 for a room without parent, else its Number) for
// the rooms table under AAlias; ordering by "MasterNumber, SubNumber" puts each parent
// directly before its children.
QStringList MasterSubNumberLines(const QString& AAlias);
// Appends the lines to a data class's SQL text list.
void AddLines(TStrings& AList, const QStringList& ALines);

// The first column of the first row of a plain query's text on the state (the default
// state when null) as an integer; ADefault without a row or for Null.
int QueryInteger(TDbState* AState, const QString& ASQL, int ADefault);

// Adds to the data class's table definition a look-up column AFieldName of ADataSet's
// AResultField (as wide as that field) where its ALookupKeyField equals the data class's
// AKeyField; the look-up reads ADataSet, not a table. The select mode gets smAuto.
void AddDataSetLookupField(TExtQuery& AFX, const QString& AFieldName, TDataSet& ADataSet, const QString& AKeyField,
                           const QString& ALookupKeyField, const QString& AResultField);

// TXState::GetDefaultState(), for the templates below.
TDbState* DefaultState();

// A process-wide instance owned by the nexus under AName, made by AMake on first use; it
// goes with the nexus (and the connection states it reads on) or with FreeNexusInstance.
template <typename T>
T* NexusInstance(const QString& AName, const std::function<std::unique_ptr<T>()>& AMake)
{
    if (auto* found = dynamic_cast<T*>(Nexus().FindComponent(AName)))
        return found;
    return static_cast<T*>(Nexus().InsertComponent(AName, AMake()));
}
void FreeNexusInstance(const QString& AName);

// The process-wide data class of that name: made on the default state and its client
// dataset opened on first use, then returned as it is, without reading again.
template <typename T>
T* SharedOpened(const QString& AName)
{
    T* fx = NexusInstance<T>(AName, [] { return std::make_unique<T>(nullptr, DefaultState()); });
    if (!fx->HasClient() || !fx->Client()->Active())
        fx->Client()->Open();
    return fx;
}

// The nexus name of TRoomFX.IsRoomDisabled's prepared query, shared by the whole process.
inline const QString IsRoomDisabledQueryName = QStringLiteral("TRoomFX.IsRoomDisabled");

}   // namespace RoomSQL
