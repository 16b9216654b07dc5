// The selects of TReservationFX that find the rows due for a charge in advance: on the
// arrival day, some days after the booking, and for long stays whose automatic invoice
// setting bills in advance, with the end of the first invoicing period.
#include "Units/reservations/ReservationFX.h"

#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

// The invoice type that bills a fixed number of days; others follow a recurring pattern.
constexpr int FixedDaysInvoiceType = 0;

QStringList PreChargeHead(const QString& AColumns)
{
    return {QStringLiteral("SELECT Reservations.ReferenceNumber, Reservations.GuestNumber,"), AColumns,
            QStringLiteral("FROM Reservations WITH (NOLOCK)"),
            QStringLiteral("INNER JOIN ReservationMain WITH (NOLOCK) ON Reservations.ReferenceNumber = ReservationMain.ReferenceNumber")};
}

// The status, type and hotel filters, each only when given.
QStringList PreChargeFilters(const QString& AResTypeCSV, const QString& AResStatusCSV, int aHotelCustomerNumber)
{
    const QString statuses = NumberList(AResStatusCSV);
    const QString types = NumberList(AResTypeCSV);
    QStringList lines;
    if (!statuses.isEmpty())
        lines << QStringLiteral("AND Reservations.Status IN (%1)").arg(statuses);
    if (!types.isEmpty())
        lines << QStringLiteral("AND ReservationMain.ReservationType IN (%1)").arg(types);
    if (aHotelCustomerNumber > 0)
        lines << QStringLiteral("AND ReservationMain.FkCustomerHotel = %1").arg(aHotelCustomerNumber);
    return lines;
}

const QString NameListDone = QStringLiteral("AND dbo.IsNamelistNeeded(Reservations.ReferenceNumber) = 0");
const QString RealReservation = QStringLiteral("AND Reservations.ReferenceNumber > 0");

// The long-stay columns and the join of the invoice settings that bill in advance.
QStringList LongStayHead()
{
    const QString arrival = QStringLiteral("CONVERT(DATETIME, Reservations.ArrivalDate, 112)");
    QStringList lines = PreChargeHead(QStringLiteral("Reservations.ArrivalDate, InvoiceAutoSetting.SendSMS,"));
    lines.insert(2, QStringLiteral("CASE WHEN InvoiceAutoSetting.InvoiceType = %1").arg(FixedDaysInvoiceType));
    lines.insert(3, QStringLiteral("  THEN CONVERT(VARCHAR(8), DATEADD(dd, CASE WHEN InvoiceAutoSetting.ArrivalCompDays - InvoiceAutoSetting.NotificationDays "
                                   "<= 0 THEN 2 * InvoiceAutoSetting.ArrivalCompDays ELSE InvoiceAutoSetting.ArrivalCompDays END, %1), 112)")
                        .arg(arrival));
    lines.insert(4, QStringLiteral("  ELSE (SELECT TOP 1 CONVERT(VARCHAR(8), RecurringPatternSpecified.StartDateTime, 112) FROM RecurringPatternSpecified "
                                   "WITH (NOLOCK) WHERE FK_RecurringPatternId = InvoiceAutoSetting.FK_RecurringPattern AND "
                                   "RecurringPatternSpecified.StartDateTime >= DATEADD(dd, InvoiceAutoSetting.NotificationDays, %1) ORDER BY "
                                   "RecurringPatternSpecified.StartDateTime)")
                        .arg(arrival));
    lines.insert(5, QStringLiteral("END AS DepartureDate"));
    lines << QStringLiteral("INNER JOIN InvoiceAutoSetting WITH (NOLOCK) ON InvoiceAutoSetting.Id = Reservations.FK_InvoiceAutoSettingId")
          << QStringLiteral("  AND InvoiceAutoSetting.PreBill = 1");
    return lines;
}

}   // namespace

void TReservationFX::SelectForPreCharge(TDateTime AArrivalDate, const QString& AResTypeCSV, const QString& AResStatusCSV,
                                        int aHotelCustomerNumber)
{
    QStringList lines = PreChargeHead(QStringLiteral("Reservations.ArrivalDate, Reservations.DepartureDate"));
    lines << QStringLiteral("WHERE 1=1") << PreChargeFilters(AResTypeCSV, AResStatusCSV, aHotelCustomerNumber)
          << QStringLiteral("AND Reservations.ArrivalDate = '%1'").arg(Date8(AArrivalDate)) << RealReservation << NameListDone;
    SetStatement(QStringLiteral("SelectForPreCharge"), lines);
}

void TReservationFX::SelectForPreChargeCreate(int ADaysAfterCreate, const QString& AResTypeCSV, const QString& AResStatusCSV,
                                              int aHotelCustomerNumber, int ADaysBeforeArrival)
{
    const QStringList filters = PreChargeFilters(AResTypeCSV, AResStatusCSV, aHotelCustomerNumber);
    const double today = double(THotelSetupTX::SystemDateGet());
    const QString booked = Date8(TDateTime(today - ADaysAfterCreate));
    QStringList lines = PreChargeHead(QStringLiteral("Reservations.ArrivalDate, Reservations.DepartureDate"));
    lines << QStringLiteral("INNER JOIN ReservationRoomLineXtab WITH (NOLOCK) ON ReservationRoomLineXtab.ReferenceNumber = Reservations.ReferenceNumber")
          << QStringLiteral("  AND ReservationRoomLineXtab.GuestNumber = Reservations.GuestNumber")
          << QStringLiteral("INNER JOIN ReservationRoomLine WITH (NOLOCK) ON ReservationRoomLine.LineNumber = ReservationRoomLineXtab.LineNumber")
          << QStringLiteral("WHERE 1=1") << filters
          << QStringLiteral("AND CASE WHEN Reservations.GuestNumber = 0 THEN ReservationRoomLine.ArrivalDate ELSE Reservations.ArrivalDate END >= '%1'")
                 .arg(Date8(TDateTime(today + ADaysBeforeArrival)))
          << QStringLiteral("AND Reservations.ReservationCreateDate BETWEEN '%1 00:00:00:000' AND '%1 23:59:59:997'").arg(booked) << RealReservation
          << NameListDone;
    SetStatement(QStringLiteral("SelectForPreCharge"), lines);
}

void TReservationFX::SelectForPreChargeLongStay(int AReferenceNumber, int AGuestNumber)
{
    QStringList lines = LongStayHead();
    lines << QStringLiteral("WHERE 1=1") << QStringLiteral("AND Reservations.ReferenceNumber = %1").arg(AReferenceNumber)
          << QStringLiteral("AND Reservations.GuestNumber = %1").arg(AGuestNumber) << NameListDone;
    SetStatement(QStringLiteral("SelectForPreChargeLongStayRef"), lines);
}

void TReservationFX::SelectForPreChargeLongStay(TDateTime AArrivalDate, const QString& AResTypeCSV, const QString& AResStatusCSV,
                                                int AHotelCustomerNumber)
{
    QStringList lines = LongStayHead();
    lines << QStringLiteral("WHERE 1=1") << PreChargeFilters(AResTypeCSV, AResStatusCSV, AHotelCustomerNumber)
          << QStringLiteral("AND Reservations.ArrivalDate = '%1'").arg(Date8(AArrivalDate)) << RealReservation << NameListDone;
    SetStatement(QStringLiteral("SelectForPreChargeLongStay"), lines);
}
