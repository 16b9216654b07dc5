// The report statements of the hall data class: the participants of course main
// reservations, the leads report's hall lines of a period and the hall week plan. Lists of
// callers are read as whole numbers before they reach a statement (an empty list of a
// criterion that always applies matches nothing); the leads' window is bound as texts.
#include "Units/conference/HallFX.h"

#include "Platform/rtl/Exception.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reservations/HallLineSQL.h"
#include "Units/reservations/ReservationReportSQL.h"
#include "Units/reservations/ReservationSQL.h"

#include <QTime>

using namespace ReservationReportSQL;

namespace {

// Sub-reservations up to checked out count as participants.
constexpr int LastParticipantStatus = int(TReservationStatus::rsOutOfHouse);

const QString Line = QStringLiteral("RESERVATIONCONFERENCELINE");

// A day start "hh:nn" ("h:nn" too) as a time of day; anything else raises.
TDateTime DayStartTime(const QString& ADayStarts)
{
    const QTime time = QTime::fromString(ADayStarts.trimmed(), QStringLiteral("H:mm"));
    if (!time.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a time of day").arg(ADayStarts));
    return DateTimeFromQTime(time);
}

}   // namespace

void THallFX::SelectByRefCSV(const QString& ARefCSV)
{
    const QString references = TIntegerList::Parse(ARefCSV).CSVOr(QStringLiteral("-1"));
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectByRefCSV"),
            QStringLiteral("SELECT RRX.FK_ReferenceNumber, P.Description, SUM(%1) AS TotalPax").arg(HallLineSQL::ParticipantsOf(QStringLiteral("RMX"))));
    sql.Add(QStringLiteral("FROM ReservationReservationXtab RRX WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN Reservations R WITH (NOLOCK) ON R.ReferenceNumber = RRX.FK_ReferenceNumberSub"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationMeetingXTab RMX WITH (NOLOCK) ON RMX.ReferenceNumber = R.ReferenceNumber "
                           "AND RMX.GuestNumber = R.GuestNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ReservationConferenceLine RCL WITH (NOLOCK) ON RCL.ReservationConfLineNumber = "
                           "RMX.ReservationConfLineNumber"));
    sql.Add(QStringLiteral("  INNER JOIN ConferenceRoomTypes CRT WITH (NOLOCK) ON CRT.ConferenceRoomTypeNumber = "
                           "RCL.BookedConferenceRoomTypeNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN Products P WITH (NOLOCK) ON P.ProductNumber = RCL.ProductNumber"));
    sql.Add(QStringLiteral("WHERE RRX.FK_ReferenceNumber IN (%1)").arg(references));
    sql.Add(QStringLiteral("  AND R.Status <= %1 AND R.GuestNumber > 0").arg(LastParticipantStatus));
    sql.Add(QStringLiteral("  AND CRT.ResourceType = %1").arg(int(THallTypeResourceType::htrtMainReservation)));
    sql.Add(QStringLiteral("GROUP BY RRX.FK_ReferenceNumber, P.Description"));
    sql.EndUpdate();
}

void THallFX::SelectForLeads(TDateTime AStartDate, TDateTime AEndDate, const QString& ADayStarts, int AHotelNumber)
{
    const TDateTime dayStarts = DayStartTime(ADayStarts);
    const TDateTime from = TDateTime(double(DateOf(AStartDate)) + double(dayStarts));
    const TDateTime to = IncMinute(TDateTime(double(DateOf(AEndDate)) + 1 + double(dayStarts)), -1);
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForLeads"),
            QStringLiteral("SELECT RESERVATIONCONFERENCELINE.*, CONFERENCEROOMSXTAB.CollectsConferenceRoomNumber"));
    sql.Add(QStringLiteral("FROM RESERVATIONCONFERENCELINE WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONS WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = RESERVATIONCONFERENCELINE.ReferenceNumber"));
    sql.Add(QStringLiteral("    AND RESERVATIONS.GuestNumber = 0 AND RESERVATIONS.Status < %1").arg(CancelledStatus));
    sql.Add(QStringLiteral("    AND ISNULL(RESERVATIONCONFERENCELINE.BookedConferenceRoomTypeNumber, 0) > 0"));
    sql.Add(QStringLiteral("    AND ISNULL(RESERVATIONCONFERENCELINE.TableBooking, 0) = 0"));
    sql.Add(QStringLiteral("    AND ISNULL(RESERVATIONCONFERENCELINE.ConferenceRoomNumber, 0) > 0"));
    sql.Add(QStringLiteral("    AND ") + HallLineSQL::Overlaps(Line));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN CONFERENCEROOMSXTAB WITH (NOLOCK) ON CONFERENCEROOMSXTAB.ConferenceRoomNumber = "
                           "RESERVATIONCONFERENCELINE.ConferenceRoomNumber"));
    if (AHotelNumber >= 0)
        sql.Add(QStringLiteral("  INNER JOIN ReservationMain WITH (NOLOCK) ON ReservationMain.ReferenceNumber = "
                               "RESERVATIONCONFERENCELINE.ReferenceNumber AND ReservationMain.HotelNumber = %1")
                    .arg(AHotelNumber));
    sql.EndUpdate();
    PrepareStatement();
    HallLineSQL::BindSpan(*this, {ReservationSQL::Date8(from), ReservationSQL::Time5(from), ReservationSQL::Date8(to), ReservationSQL::Time5(to)});
}

void THallFX::SelectForWeekPlanReport(bool AIncludeWithOutHall, bool AIncludeWithoutType, bool AIncludeOutOfOrder, TDateTime AFromDate,
                                      TDateTime AToDate, const QString& AStatuses, const QString& ATypes, const QString& AHotelNumbers,
                                      const QString& AHallResourceTypeString, TShowForDateType ADateType, const QString& AHallTypeCSV,
                                      const QString& AHallNumberCSV, const QString& ACustomerNumberCSV, int AFromPax, int AToPax,
                                      bool ACreatedAfter, bool AModifiedAfter, bool ACancelledAfter, TDateTime ACreateModAfterDateFrom,
                                      TDateTime ACreateModAfterDateTo)
{
    const QString statuses = TIntegerList::Parse(AStatuses).CSVOr(QStringLiteral("-1"));
    const QString types = TIntegerList::Parse(ATypes).CSVOr(QStringLiteral("-1"));
    const QString hotels = TIntegerList::Parse(AHotelNumbers).CSV();
    const QString resourceTypes = TIntegerList::Parse(AHallResourceTypeString).CSV();
    const QString hallTypes = TIntegerList::Parse(AHallTypeCSV).CSV();
    const QString halls = TIntegerList::Parse(AHallNumberCSV).CSV();
    const QString customers = TIntegerList::Parse(ACustomerNumberCSV).CSV();
    const QString pax = QStringLiteral("(ISNULL(%1.Adults, 0) + ISNULL(%1.Children1, 0) + ISNULL(%1.Children2, 0))").arg(Line);
    ClearSQL(false);
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Add(this, QStringLiteral("SelectForWeekPlanReport"),
            QStringLiteral("SELECT DISTINCT RESERVATIONS.ReferenceNumber, RESERVATIONCONFERENCELINE.ArrivalDate,"));
    sql.Add(AIncludeWithOutHall ? QStringLiteral("RESERVATIONCONFERENCELINE.DepartureDate,")
                                : QStringLiteral("dbo.GetArrDepartureDate(RESERVATIONCONFERENCELINE.DepartureDate, "
                                                 "RESERVATIONCONFERENCELINE.DepartureTime) AS DepartureDate,"));
    sql.Add(ProductName(QStringLiteral("RESERVATIONCONFERENCELINE.ProductNumber"), QStringLiteral("product")) + QLatin1Char(','));
    sql.Add(MainAddressName(QStringLiteral("LastName"), int(TAddressType::atGuest), QStringLiteral("LastName")) + QLatin1Char(','));
    sql.Add(MainAddressName(QStringLiteral("FirstName"), int(TAddressType::atGuest), QStringLiteral("FirstName")) + QLatin1Char(','));
    sql.Add(MainAddressName(QStringLiteral("LastName"), int(TAddressType::atCompany), QStringLiteral("CompanyName")) + QLatin1Char(','));
    sql.Add(MainAddressName(QStringLiteral("LastName"), int(TAddressType::atAgency), QStringLiteral("AgencyName")) + QLatin1Char(','));
    sql.Add(QStringLiteral("CONFERENCEROOMS.ConferenceRoomTypeNumber, Reservations.ReservationCreateDate, CONFERENCEROOMS.Number,"));
    sql.Add(pax + QStringLiteral(" AS HallPax, RESERVATIONCONFERENCELINE.ConferenceRoomNumber, CONFERENCEROOMS.Name AS HallName,"));
    sql.Add(QStringLiteral("RESERVATIONCONFERENCELINE.ArrivalTime, RESERVATIONCONFERENCELINE.DepartureTime,"));
    sql.Add(QStringLiteral("(SELECT TOP 1 co.CountryCode FROM reservationaddressxtab x WITH (NOLOCK) INNER JOIN reservationaddress a "
                           "WITH (NOLOCK) ON a.AddressNumber = x.AddressNumber INNER JOIN countries co WITH (NOLOCK) ON "
                           "co.CountryNumber = a.CountryNumber WHERE x.ReferenceNumber = Reservations.ReferenceNumber AND "
                           "x.GuestNumber = Reservations.GuestNumber AND a.AddressType = %1) AS CountryCode1")
                .arg(int(TAddressType::atGuest)));
    sql.Add(QStringLiteral("FROM Reservations WITH (NOLOCK)"));
    sql.Add(QStringLiteral("  INNER JOIN RESERVATIONMAIN WITH (NOLOCK) ON RESERVATIONMAIN.ReferenceNumber = Reservations.ReferenceNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN RESERVATIONCONFERENCELINE WITH (NOLOCK) ON RESERVATIONCONFERENCELINE.ReferenceNumber = "
                           "Reservations.ReferenceNumber AND ISNULL(RESERVATIONCONFERENCELINE.GuestNo, 0) = Reservations.GuestNumber"));
    sql.Add(QStringLiteral("  LEFT OUTER JOIN CONFERENCEROOMS WITH (NOLOCK) ON CONFERENCEROOMS.ConferenceRoomNumber = "
                           "RESERVATIONCONFERENCELINE.ConferenceRoomNumber"));
    if (!resourceTypes.isEmpty() || !hallTypes.isEmpty())
        sql.Add(QStringLiteral("  LEFT OUTER JOIN CONFERENCEROOMTYPES WITH (NOLOCK) ON CONFERENCEROOMTYPES.ConferenceRoomTypeNumber = "
                               "RESERVATIONCONFERENCELINE.BookedConferenceRoomTypeNumber"));
    if (!customers.isEmpty()) {
        sql.Add(QStringLiteral("  INNER JOIN ReservationAddressXTab rax WITH (NOLOCK) ON rax.ReferenceNumber = Reservations.ReferenceNumber "
                               "AND rax.GuestNumber = Reservations.GuestNumber"));
        sql.Add(QStringLiteral("  INNER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber AND ra.Link IN (%1)")
                    .arg(customers));
    }
    sql.Add(QStringLiteral("WHERE 1 = 1"));
    switch (ADateType) {
    case TShowForDateType::sfdtArrivalDate:
        sql.Add(QStringLiteral("AND RESERVATIONCONFERENCELINE.ArrivalDate <= '%1' AND RESERVATIONCONFERENCELINE.DepartureDate >= '%2'")
                    .arg(ReservationSQL::Date8(AToDate), ReservationSQL::Date8(AFromDate)));
        break;
    case TShowForDateType::sfdtCreateDate:
        sql.Add(QStringLiteral("AND Reservations.ReservationCreateDate BETWEEN ") + DayRange(AFromDate, AToDate));
        break;
    case TShowForDateType::sfdtCancelDate:
        sql.Add(QStringLiteral("AND ") + CancellationDateOf() + QStringLiteral(" BETWEEN ") + DayRange(AFromDate, AToDate));
        break;
    default:
        break;
    }
    if (!AIncludeWithoutType)
        sql.Add(QStringLiteral("AND ISNULL(RESERVATIONCONFERENCELINE.BookedConferenceRoomTypeNumber, 0) > 0"));
    sql.Add(QStringLiteral("AND Reservations.Status IN (%1)").arg(statuses));
    sql.Add(QStringLiteral("AND ReservationMain.ReservationType IN (%1)").arg(types));
    if (!hotels.isEmpty())
        sql.Add(QStringLiteral("AND ReservationMain.HotelNumber IN (%1)").arg(hotels));
    if (!AIncludeOutOfOrder)
        sql.Add(QStringLiteral("AND Reservations.ReferenceNumber > 0"));
    if (!resourceTypes.isEmpty())
        sql.Add(QStringLiteral("AND CONFERENCEROOMTYPES.ResourceType IN (%1)").arg(resourceTypes));
    if (!hallTypes.isEmpty())
        sql.Add(QStringLiteral("AND CONFERENCEROOMTYPES.ConferenceRoomTypeNumber IN (%1)").arg(hallTypes));
    if (!halls.isEmpty())
        sql.Add(QStringLiteral("AND RESERVATIONCONFERENCELINE.ConferenceRoomNumber IN (%1)").arg(halls));
    sql.Add(QStringLiteral("AND %1 >= %2").arg(pax).arg(AFromPax));
    if (AToPax != 0)
        sql.Add(QStringLiteral("AND %1 <= %2").arg(pax).arg(AToPax));
    if (ACreatedAfter || AModifiedAfter || ACancelledAfter) {
        const QString range = DayRange(ACreateModAfterDateFrom, ACreateModAfterDateTo);
        if (ACreatedAfter)
            sql.Add(QStringLiteral("AND Reservations.ReservationCreateDate BETWEEN ") + range);
        if (AModifiedAfter)
            sql.Add(QStringLiteral("AND RESERVATIONCONFERENCELINE.LastUpdDateStamp BETWEEN ") + range);
        if (ACancelledAfter)
            sql.Add(QStringLiteral("AND ") + CancellationDateOf() + QStringLiteral(" BETWEEN ") + range);
    }
    sql.EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QStringLiteral("ORDER BY Reservations.ReferenceNumber "));
}
