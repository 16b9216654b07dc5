#include "Units/statistics/MISRoutines.h"

#include "Platform/database/DbRegistry.h"

#include <QDate>
#include <optional>

namespace {

// The date of a day value: "yyyymmdd" text or a date-time; none when missing or unreadable.
std::optional<long long> DayOf(const TDbValue& AValue)
{
    if (AValue.IsNull())
        return std::nullopt;
    if (AValue.DataType() == TDbDataType::dtString) {
        const QDate day = QDate::fromString(AValue.AsString().trimmed().left(8), QStringLiteral("yyyyMMdd"));
        if (!day.isValid())
            return std::nullopt;
        return day.toJulianDay();
    }
    const double value = AValue.AsFloat();
    if (value <= 0)
        return std::nullopt;
    return static_cast<long long>(value);
}

TDbValue IsDayRoom(const QList<TDbValue>& AArgs)
{
    const std::optional<long long> arrival = DayOf(AArgs.at(0));
    const std::optional<long long> departure = DayOf(AArgs.at(2));
    return TDbValue(arrival && departure && *arrival == *departure ? 1 : 0);
}

}   // namespace

namespace MISRoutines {

void TUnitController::Initialization()
{
    TDbScalarFunctionDef dayRoom;
    dayRoom.Name = QStringLiteral("IsDayRoom");
    dayRoom.ArgCount = 5;
    dayRoom.Body = &IsDayRoom;
    DbRegisterScalarFunction(dayRoom);
}

}   // namespace MISRoutines
