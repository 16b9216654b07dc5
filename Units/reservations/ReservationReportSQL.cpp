#include "Units/reservations/ReservationReportSQL.h"

#include "Units/reservations/ReservationSQL.h"

namespace ReservationReportSQL {

QString DayRange(TDateTime AFrom, TDateTime ATo)
{
    return QStringLiteral("'%1 00:00:00.000' AND '%2 23:59:59.997'").arg(ReservationSQL::Date8(AFrom), ReservationSQL::Date8(ATo));
}

QString CancellationDateOf()
{
    const QString first = QStringLiteral(
        "(SELECT TOP 1 f.[Date] FROM FollowUp f WITH (NOLOCK) INNER JOIN ReservationFollowUpXTab fx WITH (NOLOCK) ON "
        "fx.FollowUpNumber = f.FollowUpNumber WHERE fx.ReferenceNumber = Reservations.ReferenceNumber AND fx.GuestNumber = %1 "
        "AND f.Type = %2 AND f.SubType = %3 ORDER BY f.FollowUpNumber)");
    return QStringLiteral("(CASE WHEN Reservations.Status = %1 THEN ISNULL(%2, %3) END)")
        .arg(QString::number(CancelledStatus),
             first.arg(QStringLiteral("Reservations.GuestNumber")).arg(CancellationFollowUpType).arg(CancellationFollowUpSubType),
             first.arg(QStringLiteral("0")).arg(CancellationFollowUpType).arg(CancellationFollowUpSubType));
}

QString MainAddressName(const QString& AColumn, int AAddressType, const QString& AAs)
{
    return QStringLiteral("(SELECT TOP 1 a.%1 FROM reservationaddress a WITH (NOLOCK) WHERE a.AddressNumber IN (SELECT "
                          "AddressNumber FROM reservationaddressxtab WITH (NOLOCK) WHERE ReferenceNumber = "
                          "Reservations.ReferenceNumber AND GuestNumber = 0) AND a.AddressType = %2) AS %3")
        .arg(AColumn)
        .arg(AAddressType)
        .arg(AAs);
}

QString ProductName(const QString& AProductColumn, const QString& AAs)
{
    return QStringLiteral("(SELECT ProductName FROM products WITH (NOLOCK) WHERE productnumber = %1) AS %2").arg(AProductColumn, AAs);
}

}   // namespace ReservationReportSQL
