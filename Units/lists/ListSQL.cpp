#include "Units/lists/ListSQL.h"

namespace ListSQL {

const QString RowGuest = QStringLiteral("Reservations.GuestNumber");
const QString HeadGuest = QStringLiteral("0");
const QString DummyElement = QStringLiteral("-1");

QString DummyEnded(const QString& AList)
{
    return AList.isEmpty() ? DummyElement : AList + QLatin1Char(',') + DummyElement;
}

QString Quoted(const QString& AText)
{
    return QLatin1Char('\'') + AText + QLatin1Char('\'');
}

QString AddressValue(const QString& AColumn, TAddressType AType, const QString& AGuest, const QString& AAs, bool ATop)
{
    return QStringLiteral("(SELECT %1%2 FROM ReservationAddress WITH (NOLOCK) WHERE AddressNumber IN "
                          "(SELECT AddressNumber FROM ReservationAddressXTab WITH (NOLOCK) WHERE ReferenceNumber = "
                          "Reservations.ReferenceNumber AND GuestNumber = %3) AND AddressType = %4) AS %5,")
        .arg(ATop ? QStringLiteral("TOP 1 ") : QString(), AColumn, AGuest)
        .arg(static_cast<int>(AType))
        .arg(AAs);
}

} // namespace ListSQL
