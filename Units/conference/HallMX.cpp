#include "Units/conference/HallMX.h"

#include "Platform/rtl/Exception.h"
#include "Units/conference/HallXTabFX.h"
#include "Units/reservations/ReservationPriceRoutines.h"
#include "Units/reservations/ReservationSQL.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

THallMX::TIsHallAvailableHook& IsHallAvailableHook()
{
    static THallMX::TIsHallAvailableHook hook;
    return hook;
}

}   // namespace

bool THallMX::IsHallAvailable(int AReferenceNumber, int AHallNumber, int AHallLineID, TDateTime ASystemDate,
                              TDateTime AStartDateTime, TDateTime AEndDateTime, bool AInternalCourseProduction,
                              int AExtraMinutes, bool ADoCheckMainResStatus, bool ADoUseBooktimes)
{
    const TIsHallAvailableHook& hook = IsHallAvailableHook();
    if (!hook)
        throw Exception(ReservationPriceRoutines::NotAvailableText(QStringLiteral("THallMX.IsHallAvailable")));
    return hook({AReferenceNumber, AHallNumber, AHallLineID, ASystemDate, AStartDateTime, AEndDateTime,
                 AInternalCourseProduction, AExtraMinutes, ADoCheckMainResStatus, ADoUseBooktimes});
}

void THallMX::SetIsHallAvailableHook(TIsHallAvailableHook AHook)
{
    IsHallAvailableHook() = std::move(AHook);
}

void THallMX::SaveCollectedHalls(TDbState* AState, bool APerHotel, int AHallNumber, int AHotelNumber, const QString& ACollects)
{
    // Only whole numbers in quotes are shown numbers; nothing else of the text reaches the statement.
    static const QRegularExpression quoted(QStringLiteral("\"\\s*(\\d{1,9})\\s*\""));
    QStringList numbers;
    for (auto match = quoted.globalMatch(ACollects); match.hasNext();)
        numbers << QString::number(match.next().captured(1).toInt());
    QStringList collected;
    if (!numbers.isEmpty()) {
        QString sql = QStringLiteral("/*THallMX.SaveCollectedHalls*/SELECT ConferenceRoomNumber FROM ConferenceRooms WITH (NOLOCK) "
                                     "WHERE Number IN (%1) AND ISNULL(Istable, 0) = 0")
                          .arg(numbers.join(QLatin1Char(',')));
        if (APerHotel)
            sql += QStringLiteral(" AND HotelNumber = %1").arg(AHotelNumber);
        collected = ReservationSQL::Column(AState, sql + QStringLiteral(" ORDER BY ConferenceRoomNumber"));
    }
    THallXtabFX::RemoveAll(AState, AHallNumber);
    for (const QString& hall : collected)
        THallXtabFX::Add(AState, AHallNumber, hall.toInt());
    THallXtabFX::Add(AState, AHallNumber, AHallNumber);
}
