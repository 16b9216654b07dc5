#include "Units/conference/HallFX.h"

#include "Units/reservations/ReservationSQL.h"

#include <QStringList>

namespace {

// A list element as a number; one that is no number stands for nothing (-1).
int NumberOrNone(const QString& AText)
{
    bool ok = false;
    const int number = AText.trimmed().toInt(&ok);
    return ok ? number : -1;
}

}   // namespace

QString THallFX::GetHallNumber(int AScrHallNumber, const QString& AHotelCSV)
{
    const QString halls = QStringLiteral("/*THallFX.GetHallNumber*/SELECT TOP 1 ConferenceRoomNumber FROM ConferenceRooms WITH (NOLOCK) "
                                         "WHERE Number = %1 AND ISNULL(Istable, 0) = 0 AND ISNULL(MarkAsDeleted, 0) = 0")
                              .arg(AScrHallNumber);
    const QString order = QStringLiteral(" ORDER BY ConferenceRoomNumber");
    QStringList keys;
    const QString hotels = AHotelCSV.trimmed();
    if (!hotels.isEmpty() && hotels != QLatin1String("-1")) {
        for (const QString& hotel : hotels.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int key = ReservationSQL::FirstInteger(
                nullptr, halls + QStringLiteral(" AND HotelNumber = %1").arg(NumberOrNone(hotel)) + order, 0);
            if (key > 0)
                keys << QString::number(key);
        }
    } else {
        const int key = ReservationSQL::FirstInteger(nullptr, halls + order, 0);
        if (key > 0)
            keys << QString::number(key);
    }
    return keys.join(QLatin1Char(','));
}

QString THallFX::GetHallNumber(const QString& AScrHallNumberCSV, const QString& AHotelCSV)
{
    QStringList keys;
    for (const QString& number : AScrHallNumberCSV.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString found = GetHallNumber(NumberOrNone(number), AHotelCSV);
        if (!found.isEmpty())
            keys << found;
    }
    return keys.isEmpty() ? QStringLiteral("-1") : keys.join(QLatin1Char(','));
}
