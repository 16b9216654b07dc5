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
    // A join from the row's links rather than "AddressNumber IN (links)": the engine would
    // build the list of links afresh for every row of the select.
    return QStringLiteral("(SELECT %1ListAddress.%2 FROM ReservationAddressXTab ListAddressLink WITH (NOLOCK) INNER JOIN "
                          "ReservationAddress ListAddress WITH (NOLOCK) ON ListAddress.AddressNumber = ListAddressLink.AddressNumber "
                          "WHERE ListAddressLink.ReferenceNumber = Reservations.ReferenceNumber AND ListAddressLink.GuestNumber = %3 "
                          "AND ListAddress.AddressType = %4) AS %5,")
        .arg(ATop ? QStringLiteral("TOP 1 ") : QString(), AColumn, AGuest)
        .arg(static_cast<int>(AType))
        .arg(AAs);
}

} // namespace ListSQL
