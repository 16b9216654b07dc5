#include "Units/lists/RoomListLine.h"

#include <QStringList>
#include <array>

namespace RoomListLine {

bool InHouseOnDay(const TInHouseStay& AStay, const TInHouseRules& ARules, int ADay)
{
    bool inHouse = false;
    if (ARules.IncludeDepartureOnInhouse)
        inHouse = AStay.Arrival <= ADay && AStay.Departure >= ADay;
    else {
        inHouse = AStay.Arrival <= ADay && AStay.Departure > ADay;
        if (!inHouse && ARules.IncludeDayReservations)
            inHouse = AStay.Arrival == AStay.Departure && AStay.Arrival == ADay;
        // A room left late on a past day was sold for that day too.
        if (!inHouse && ARules.IncludeDayReservations && ARules.DayroomsInSoldRooms)
            inHouse = AStay.DayRoomDeparture == ADay && ARules.SystemDate > AStay.DayRoomDeparture
                      && ARules.DayRoomLaterThan < AStay.DayRoomDepartureTime;
    }
    if (inHouse && !(ARules.IncludeChildren1 && ARules.IncludeChildren2))
        inHouse = AStay.PaysAdults >= 1 || (ARules.IncludeChildren1 && AStay.PaysChildren1 >= 1)
                  || (ARules.IncludeChildren2 && AStay.PaysChildren2 > 0);
    return inHouse;
}

QString StayValue(bool ABooking, const QString& ALineValue, const QString& AOwnValue)
{
    return ABooking && !ALineValue.isEmpty() ? ALineValue : AOwnValue;
}

QString FullName(const QString& ALast, const QString& AFirst, bool ASwitch)
{
    if (AFirst.isEmpty())
        return ALast;
    return ASwitch ? AFirst + QLatin1Char(' ') + ALast : ALast + QStringLiteral(", ") + AFirst;
}

QString SortNameToPrint(const QString& ALast, const QString& AFirst, bool ASwitch)
{
    if (ASwitch && !AFirst.isEmpty())
        return AFirst + QLatin1Char(' ') + ALast;
    const qsizetype slash = ALast.indexOf(QLatin1Char('/'));
    return FullName(slash < 0 ? ALast : ALast.left(slash), AFirst, false);
}

QString JoinAddress(const QString& ALine1, const QString& ALine2, const QString& ALine3)
{
    QStringList lines;
    for (const QString& line : {ALine1, ALine2, ALine3})
        if (!line.isEmpty())
            lines << line;
    return lines.join(QLatin1Char(' '));
}

TAltResNoDate AltResNoDate(const QString& AAltResNo)
{
    const auto part = [&AAltResNo](int AFrom) {
        const QString digits = AAltResNo.mid(AFrom, 2);
        const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        if (digits.size() != 2 || !digit(digits[0]) || !digit(digits[1]))
            return -1;
        return digits.toInt();
    };
    return {part(0), part(2), part(4)};
}

QString LoyaltyStatusText(int AStatus)
{
    static const std::array<const char*, 10> texts = {"", "", "", "", "Active", "Inactive", "Pending", "Merged", "Restricted", "Temporary"};
    if (AStatus < 0 || AStatus >= int(texts.size()))
        return {};
    return QString::fromLatin1(texts[AStatus]);
}

} // namespace RoomListLine
