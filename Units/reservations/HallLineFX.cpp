#include "Units/reservations/HallLineFX.h"

#include "Units/data/SQLBuilder.h"

void THallLineFX::SelectByBookedConferenceRoomTypeNumber(const QString& ABookedConferenceRoomTypeNumberCSV)
{
    if (ABookedConferenceRoomTypeNumberCSV.trimmed().isEmpty())
        return;
    WhereSQL().Add(QStringLiteral("AND BookedConferenceRoomTypeNumber IN (") +
                   TSQLBuilder::IntegerListText(ClassName(), QStringLiteral("BookedConferenceRoomTypeNumber"),
                                                ABookedConferenceRoomTypeNumberCSV) +
                   QLatin1Char(')'));
}

void THallLineFX::SelectWithGuestNumber(int aGuestNumber)
{
    if (aGuestNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND IsNull(GuestNo,0)=") + QString::number(aGuestNumber));
}
