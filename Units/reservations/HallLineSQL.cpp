#include "Units/reservations/HallLineSQL.h"

#include "Units/foundation/HallTypeTL.h"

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

}   // namespace HallLineSQL
