#include "Units/reservations/ReservationAddressFX.h"

void TReservationAddressFX::SelectAddressesReferenceGuestNumber(int ARefno, int AGuestNo, TAddressType AAddressType)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectAddressesReferenceGuestNumber"),
                    QStringLiteral("SELECT dbo.ReservationAddress.* FROM dbo.ReservationAddress") + GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("INNER JOIN dbo.ReservationAddressXTab RAX WITH (NOLOCK) ON "
                                   "ReservationAddress.AddressNumber=RAX.AddressNumber"));
    SelectSQL().Add(QStringLiteral("  AND ReferenceNumber=%1").arg(ARefno));
    SelectSQL().Add(QStringLiteral("  AND GuestNumber=%1").arg(AGuestNo));
    if (AAddressType != TAddressType::atNone)
        SelectSQL().Add(QStringLiteral("AND RAX.AddressTypeNumber=%1").arg(int(AAddressType)));
    SelectSQL().EndUpdate();
}
