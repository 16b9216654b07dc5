#include "Units/reservations/HallLineSQL.h"

#include "Units/foundation/HallTypeTL.h"
#include "Units/data/ExtQuery.h"
#include "Units/reservations/ReservationSQL.h"

namespace HallLineSQL {

QString ParticipantsOf(const QString& AAlias)
{
    return QStringLiteral("ISNULL(%1.Adults, 0) + ISNULL(%1.Children, 0) + ISNULL(%1.Children2, 0)").arg(AAlias);
}

QString CourseParticipants(const QString& AMainReference, const char* AStatuses, bool ATopOne)
{
    return QStringLiteral("SELECT %1SUM(%2) FROM ReservationReservationXtab SRRX WITH (NOLOCK) "
                          "INNER JOIN Reservations SR WITH (NOLOCK) ON SR.ReferenceNumber = SRRX.FK_ReferenceNumberSub "
                          "INNER JOIN ReservationMeetingXTab SRMX WITH (NOLOCK) ON SRMX.ReferenceNumber = SR.ReferenceNumber "
                          "AND SRMX.GuestNumber = SR.GuestNumber "
                          "INNER JOIN ReservationConferenceLine SRCL WITH (NOLOCK) ON SRCL.ReservationConfLineNumber = "
                          "SRMX.ReservationConfLineNumber "
                          "INNER JOIN ConferenceRoomTypes SCRT WITH (NOLOCK) ON SCRT.ConferenceRoomTypeNumber = "
                          "SRCL.BookedConferenceRoomTypeNumber "
                          "WHERE SRRX.FK_ReferenceNumber = %3 AND SR.Status IN (%4) AND SR.GuestNumber > 0 AND SCRT.ResourceType = %5")
        .arg(ATopOne ? QStringLiteral("TOP 1 ") : QString(), ParticipantsOf(QStringLiteral("SRMX")), AMainReference,
             QLatin1String(AStatuses))
        .arg(int(THallTypeResourceType::htrtMainReservation));
}

bool SpanInThePast(TDateTime ASystemDate, TDateTime AStart, TDateTime AEnd)
{
    const QString today = ReservationSQL::Date8(ASystemDate);
    return ReservationSQL::Date8(AStart) < today && ReservationSQL::Date8(AEnd) < today;
}

void Widen(TDateTime& AStart, TDateTime& AEnd, int AExtraMinutes)
{
    if (AExtraMinutes <= 0)
        return;
    AStart = IncMinute(AStart, -AExtraMinutes);
    AEnd = IncMinute(AEnd, AExtraMinutes);
}

TSpanTexts SpanTexts(TDateTime ASystemDate, TDateTime AStart, TDateTime AEnd)
{
    const QString today = ReservationSQL::Date8(ASystemDate);
    TSpanTexts span{ReservationSQL::Date8(AStart), ReservationSQL::Time5(AStart), ReservationSQL::Date8(AEnd),
                    ReservationSQL::Time5(AEnd)};
    // From the start of the system day: the start's own time would let today's lines before
    // it go unseen.
    if (span.StartDay < today && span.EndDay >= today)
        span = {today, QStringLiteral("00:00"), span.EndDay, span.EndTime};
    return span;
}

void BindSpan(TExtQuery& AQuery, const TSpanTexts& ASpan)
{
    AQuery.ParamByName(QLatin1String(StartDayParam)).SetAsString(ASpan.StartDay);
    AQuery.ParamByName(QLatin1String(StartTimeParam)).SetAsString(ASpan.StartTime);
    AQuery.ParamByName(QLatin1String(EndDayParam)).SetAsString(ASpan.EndDay);
    AQuery.ParamByName(QLatin1String(EndTimeParam)).SetAsString(ASpan.EndTime);
}

QString Overlaps(const QString& AAlias)
{
    const QString a = AAlias + QStringLiteral(".ArrivalDate"), d = AAlias + QStringLiteral(".DepartureDate");
    const QString at = ReservationSQL::TimeColumn(AAlias + QStringLiteral(".ArrivalTime"));
    const QString dt = ReservationSQL::TimeColumn(AAlias + QStringLiteral(".DepartureTime"));
    const QString sd = QLatin1Char(':') + QLatin1String(StartDayParam), st = QLatin1Char(':') + QLatin1String(StartTimeParam);
    const QString ed = QLatin1Char(':') + QLatin1String(EndDayParam), et = QLatin1Char(':') + QLatin1String(EndTimeParam);
    // The five cases by day: across days, on the end day, on the start day, from before
    // to the end day, from an earlier day to the start day.
    return QStringLiteral("((%1 < %5 AND %2 > %6) OR (%1 = %5 AND %3 < %7 AND %4 > %8) OR (%2 = %6 AND %4 > %8 AND %3 < %7) "
                          "OR (%2 > %6 AND %1 = %5 AND %3 < %7) OR (%1 < %5 AND %2 = %6 AND %4 > %8))")
        .arg(a, d, at, dt, ed, sd, et, st);
}

}   // namespace HallLineSQL
