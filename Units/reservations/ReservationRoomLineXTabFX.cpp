#include "Units/reservations/ReservationRoomLineXTabFX.h"

#include "Units/settings/HotelSetupTX.h"

namespace {

// hsRoomLineSortOrder: above 0 the room line is joined, 1 orders by its arrival date.
constexpr int SortByArrivalDate = 1;

}   // namespace

void TReservationRoomLineXTabFX::SelectByReservationNumber(int AReferenceNumber, int AGuestNumber)
{
    const int sortOrder = THotelSetupTX::SettingInt(TSetting::hsRoomLineSortOrder);
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("SELECT ReservationRoomLineXTAB.* FROM ReservationRoomLineXTAB WITH (NOLOCK)"));
    if (sortOrder > 0)
        SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomline WITH (NOLOCK) ON ReservationRoomline.LineNumber = "
                                       "ReservationRoomLineXTAB.LineNumber"));
    SelectSQL().Add(QStringLiteral("WHERE ReferenceNumber = %1").arg(AReferenceNumber));
    if (AGuestNumber >= 0)
        SelectSQL().Add(QStringLiteral("AND GuestNumber = %1").arg(AGuestNumber));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(sortOrder == SortByArrivalDate ? QStringLiteral("ORDER BY ReservationRoomline.ArrivalDate") : QString());
}
