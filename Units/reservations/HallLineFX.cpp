#include "Units/reservations/HallLineFX.h"

#include "Units/data/BaseX.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/reservations/ReservationSQL.h"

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

int THallLineFX::GetCount(int aReferenceNumber)
{
    return ReservationSQL::FirstInteger(TXState::GetDefaultState(),
                                        QStringLiteral("/*THallLineFX.GetCount*/SELECT COUNT(*) FROM ReservationConferenceLine "
                                                       "WITH (NOLOCK) WHERE ReferenceNumber = %1")
                                            .arg(aReferenceNumber),
                                        0);
}
