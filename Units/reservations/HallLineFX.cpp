#include "Units/reservations/HallLineFX.h"

#include "Units/foundation/IntegerCL.h"

void THallLineFX::SelectByBookedConferenceRoomTypeNumber(const QString& ABookedConferenceRoomTypeNumberCSV)
{
    const TIntegerList types = TIntegerList::Parse(ABookedConferenceRoomTypeNumberCSV);
    if (!types.IsEmpty())
        WhereSQL().Add(QStringLiteral("AND BookedConferenceRoomTypeNumber IN (") + types.CSV() + QLatin1Char(')'));
}

void THallLineFX::SelectWithGuestNumber(int aGuestNumber)
{
    if (aGuestNumber >= 0)
        WhereSQL().Add(QStringLiteral("AND IsNull(GuestNo,0)=") + QString::number(aGuestNumber));
}
