// The criteria records' setters and the status and type lists they give.
#include "Units/lists/ListCriteria.h"

#include "Units/foundation/StringCL.h"
#include "Units/foundation/StringsCL.h"
#include "Units/lists/MemQueryTable.h"

namespace {

// The limits that callers pass to say "no limit".
const QString NoLatestArrival = QStringLiteral("23:59");
const QString NoEarliestArrival = QStringLiteral("00:00");

} // namespace

TListCriteria::TListCriteria()
    : FArrivalTimeAfter(NoEarliestArrival)
{
}

void TListCriteria::SetArrivalTime(const QString& Value)
{
    FArrivalTime = Value;
    FArrivalTimeValue = Value == NoLatestArrival ? TDateTime(0) : TString::ToTime(Value);
}

void TListCriteria::SetArrivalTimeAfter(const QString& Value)
{
    FArrivalTimeAfter = Value;
    FArrivalTimeAfterValue = Value == NoEarliestArrival ? TDateTime(0) : TString::ToTime(Value);
}

void THallListCriteria::SetFilterHallNumbers(const QString& Value)
{
    FFilterHallNumbers = TTStrings::GetNumbers(Value, QLatin1Char(','), QLatin1Char('-'));
}

void TRoomListCriteria::SetIncludeReservationWith(TIncludeReservationWithSet Value)
{
    FIncludeReservationWith = Value;
    const TIncludeReservationWithSet all{TIncludeReservationWith::irwRooms, TIncludeReservationWith::irwHalls,
                                         TIncludeReservationWith::irwTables};
    FFullInclude = Value.IsEmpty() || (Value * all) == all;
}

QString TListCriteria::StatusesCSV() const
{
    return TMemQueryTable::FlagListCSV({IncludeConfirmed, IncludeProvisional, IncludeGuaranteed, IncludeWaitinglist, IncludeTentativ,
                                        IncludeInHouse, IncludeOutOfHouse, IncludeXCancelled, IncludeNoShow});
}

QString TListCriteria::TypesCSV() const
{
    return TMemQueryTable::FlagListCSV({IncludeSingle, IncludeGroups, IncludeWalkin, IncludeConference, IncludeMeetings, IncludeDayroom,
                                        IncludeOther1, IncludeOther2});
}
