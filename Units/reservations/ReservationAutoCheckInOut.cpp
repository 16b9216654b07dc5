// The selects behind automatic check-in and check-out of TReservationFX: the rows due on an
// arrival or departure day. A main row stays by its room line, a guest row by itself, so
// each date and time is read through a CASE on the guest number; rows without a room line
// are never due. Two hotel settings are read inside the statement, per hotel.
#include "Units/reservations/ReservationFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/settings/HotelSetupTX.h"

using namespace ReservationSQL;

namespace {

// The payment-method text that asks for the rows owing money whose method is not exempt.
const QString NotPaidMethods = QStringLiteral("-1");

// The stay column of a row: its room line's for a main row.
QString StayColumn(const QString& AColumn)
{
    return QStringLiteral("CASE WHEN r.GuestNumber = 0 THEN rl.%1 ELSE r.%1 END").arg(AColumn);
}

// The joins of the row's head (with the status condition) and its room line.
QStringList HeadAndLineJoins(const QString& AStatusCondition)
{
    return {QStringLiteral("FROM Reservations r WITH (NOLOCK)"),
            QStringLiteral("INNER JOIN ReservationMain rm WITH (NOLOCK) ON rm.ReferenceNumber = r.ReferenceNumber"),
            QStringLiteral("  AND R.ReferenceNumber > 0"),
            QStringLiteral("  AND ") + AStatusCondition,
            QStringLiteral("INNER JOIN ReservationRoomlineXTab rlx WITH (NOLOCK) ON rlx.ReferenceNumber = r.ReferenceNumber AND rlx.GuestNumber = "
                           "r.GuestNumber"),
            QStringLiteral("INNER JOIN ReservationRoomline rl WITH (NOLOCK) ON rl.LineNumber = rlx.LineNumber")};
}

QString HotelCondition(int AHotelCustomerNumber)
{
    return QStringLiteral("WHERE (%1 <= 0 OR rm.FkCustomerHotel = %1)").arg(AHotelCustomerNumber);
}

}   // namespace

void TReservationFX::SelectAutoCheckinReservations(TDateTime AArrivalDate, int aHotelCustomerNumber, bool AFindNotPaid,
                                                   int ADaysBeforeArrival, const QString& APaymentMethods)
{
    // The list goes into the statement as text: whole numbers only, read before anything
    // changes.
    const bool notPaid = APaymentMethods.trimmed() == NotPaidMethods;
    const QString methods = notPaid ? QString() : NumberList(APaymentMethods);
    const bool exemptCheck = AFindNotPaid && notPaid;
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    if (exemptCheck) {
        sql.Add(QStringLiteral("DECLARE @PaymenMethods VARCHAR(1000)"));
        sql.Add(QStringLiteral("SELECT @PaymenMethods = dbo.GetHotelSetupKeyValue('PaymentMethodsOverrideBalanceCheck', %1)")
                    .arg(aHotelCustomerNumber));
    }
    sql.Add(QStringLiteral("SELECT DISTINCT r.ReferenceNumber, r.GuestNumber"));
    // Not yet in house, not departed, not cancelled.
    for (const QString& line : HeadAndLineJoins(QStringLiteral("Status < %1").arg(int(TReservationStatus::rsInhouse))))
        sql.Add(line);
    sql.EndUpdate();

    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(HotelCondition(aHotelCustomerNumber));
    const QString arrival = StayColumn(QStringLiteral("ArrivalDate"));
    if (ADaysBeforeArrival < 1) {
        where.Add(QStringLiteral("AND ") + arrival + QStringLiteral(" = '") + Date8(AArrivalDate) + QLatin1Char('\''));
    } else {
        // The bookings made on one day (AArrivalDate's whole days before the system date)
        // that arrive at least ADaysBeforeArrival days ahead.
        const TDateTime systemDate = DateOf(THotelSetupTX::SystemDateGet());
        const QString created = Date8(IncDay(systemDate, -int(double(AArrivalDate))));
        where.Add(QStringLiteral("AND ") + arrival + QStringLiteral(" >= '") + Date8(IncDay(systemDate, ADaysBeforeArrival)) + QLatin1Char('\''));
        where.Add(QStringLiteral("AND r.ReservationCreateDate BETWEEN '") + created + QStringLiteral(" 00:00:00:000' AND '") + created +
                  QStringLiteral(" 23:59:59:997'"));
    }
    // Reservations still being made are left alone.
    where.Add(QStringLiteral("AND ISNULL(rm.CreationInProgress, 0) = 0"));
    if (exemptCheck) {
        where.Add(QStringLiteral("AND r.MethodOfPayment NOT IN (SELECT Number FROM DBO.iter_intlist_to_table_No_Dummy(@PaymenMethods))"));
        where.Add(QStringLiteral("AND dbo.GetBalanceAddressType(R.ReferenceNumber, R.GuestNumber, %1) < 0").arg(int(TAddressType::atGuest)));
    }
    if (!methods.isEmpty())
        where.Add(QStringLiteral("AND r.MethodOfPayment IN (") + methods + QLatin1Char(')'));
    where.EndUpdate();
    SetOrderBySQL(QString());
    CreateSQL();
}

void TReservationFX::SelectAutoCheckoutReservations(TDateTime ADepartureDate, int AHotelCustomerNumber, TDateTime ADepartureTime,
                                                    int ADaysBack, int ANumberOfHours)
{
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TReservationFX.SelectAutoCheckoutReservations*/"));
    sql.Add(QStringLiteral("DECLARE @ResType VARCHAR(1000)"));
    sql.Add(QStringLiteral("SELECT @ResType = dbo.GetHotelSetupKeyValue('LusaCheckoutResType', %1)").arg(AHotelCustomerNumber));
    // Without the setting every reservation type is checked out.
    sql.Add(QStringLiteral("IF @ResType IS NULL"));
    sql.Add(QStringLiteral("  SET @ResType = '0,1,2,3,4,5,6,7,8'"));
    sql.Add(QStringLiteral("SELECT r.ReferenceNumber, r.GuestNumber"));
    for (const QString& line : HeadAndLineJoins(QStringLiteral("Status = %1").arg(int(TReservationStatus::rsInhouse))))
        sql.Add(line);
    sql.EndUpdate();

    const QString departure = StayColumn(QStringLiteral("DepartureDate"));
    const QString departureTime = StayColumn(QStringLiteral("DepartureTime"));
    const QString day = QStringLiteral("'") + Date8(ADepartureDate) + QLatin1Char('\'');
    TStringListFX& where = WhereSQL();
    where.BeginUpdate();
    where.Clear();
    where.Add(HotelCondition(AHotelCustomerNumber));
    if (double(ADepartureTime) > 0) {
        // The day's departures up to the time, and those of the days before still in house.
        where.Add(QStringLiteral("AND ("));
        where.Add(QStringLiteral("  (") + departure + QStringLiteral(" = ") + day + QStringLiteral(" AND ") + departureTime +
                  QStringLiteral(" <= '") + Time5(ADepartureTime) + QStringLiteral("')"));
        if (ADaysBack >= 1)
            where.Add(QStringLiteral("  OR ") + departure + QStringLiteral(" BETWEEN '") + Date8(IncDay(ADepartureDate, -ADaysBack)) +
                      QStringLiteral("' AND '") + Date8(IncDay(ADepartureDate, -1)) + QLatin1Char('\''));
        where.Add(QStringLiteral(")"));
    } else {
        where.Add(QStringLiteral("AND ") + departure + QStringLiteral(" = ") + day);
        if (ANumberOfHours > 0) {
            const TDateTime now = Now();
            where.Add(QStringLiteral("AND ") + departureTime + QStringLiteral(" BETWEEN '") + Time5(now) + QStringLiteral("' AND '") +
                      Time5(IncHour(now, ANumberOfHours)) + QLatin1Char('\''));
        }
    }
    // An empty setting checks nothing out.
    where.Add(QStringLiteral("AND @ResType <> ''"));
    where.Add(QStringLiteral("AND rm.ReservationType IN (SELECT Number FROM DBO.iter_intlist_to_table_No_Dummy(@ResType))"));
    where.EndUpdate();
    SetOrderBySQL(QString());
    CreateSQL();
}
