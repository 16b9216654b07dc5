#include "Units/conference/ConferenceRoomTypeFX.h"

#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"

#include <QStringList>
#include <memory>

namespace {
std::unique_ptr<TConferenceRoomTypeFX> GShared;
}

QString TConferenceRoomTypeFX::TypeToConferenceRoomTypeNumber(const QString& ATypeStr)
{
    TExtSQLQuery query;
    query.SQL().Add(QStringLiteral("/*TConferenceRoomTypeFX.TypeToConferenceRoomTypeNumber*/SELECT TOP 1 ConferenceRoomTypeNumber "
                                   "FROM ConferenceRoomTypes WITH (NOLOCK) WHERE Type = :Type ORDER BY ConferenceRoomTypeNumber"));
    QStringList numbers;
    for (const QString& code : ATypeStr.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        query.Close();
        // The engine compares text without regard to case, as the server does.
        query.ParamByName(QStringLiteral("Type")).SetAsString(code.trimmed());
        query.Open();
        if (!query.IsEmpty())
            numbers << QString::number(query.Fields(0)->AsInteger());
    }
    return numbers.join(QLatin1Char(','));
}

void TConferenceRoomTypeFX::SelectHotelNumberList(const QString& AHotelNumberList)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumberList);
    if (!hotels.isEmpty())
        WhereSQL().Add(QStringLiteral("AND ISNULL(HotelNumber, -1) IN (") + hotels + QStringLiteral(")"));
}

int TConferenceRoomTypeFX::GetHotelNumber(int ARoomTypeNumber)
{
    return ReservationSQL::FirstInteger(
        nullptr, QStringLiteral("/*TConferenceRoomTypeFX.GetHotelNumber*/SELECT ISNULL(HotelNumber, -1) FROM ConferenceRoomTypes WITH (NOLOCK) "
                                "WHERE ConferenceRoomTypeNumber = %1").arg(ARoomTypeNumber), -1);
}

TConferenceRoomTypeFX* TConferenceRoomTypeFX::Shared()
{
    return ReservationSQL::OpenedOnce<TConferenceRoomTypeFX>(GShared);
}

namespace ConferenceRoomTypeFX {

void TUnitController::Initialization()
{
    GShared.reset();
}

void TUnitController::Finalization()
{
    std::unique_ptr<TConferenceRoomTypeFX> freed = std::move(GShared);
    freed.reset();
}

}   // namespace ConferenceRoomTypeFX
