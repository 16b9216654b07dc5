#include "Units/rooms/CleanStatusLogFX.h"

#include "Units/reservations/ReservationSQL.h"

bool TCleanStatusLogFX::AddCleanStatusLog(TDbState* AState, TDateTime ADateStamp, int AUserIdNumber, int ARoomID,
                                          TCleaningStatus ACleaningStatus)
{
    TCleanStatusLogFX fx(nullptr, AState);
    fx.Insert();
    fx.Properties->SetDateStamp(ADateStamp);
    fx.Properties->SetFK_UserIdNumber(AUserIdNumber);
    fx.Properties->SetFK_RoomNumber(ARoomID);
    fx.Properties->SetCleanStatus(static_cast<int>(ACleaningStatus));
    fx.ExecSQL();
    return true;
}

bool TCleanStatusLogFX::DeleteLogsForRoom(TDbState* AState, int ARoomID)
{
    TCleanStatusLogFX fx(nullptr, AState);
    fx.Delete();
    fx.Properties->SetFK_RoomNumber(ARoomID);
    fx.ExecSQL();
    return true;
}

void TCleanStatusLogFX::SelectForReport(const QString& AHotelNumbers, const QString& AUserIdNumbers,
                                        const QString& ARoomIDs, TDateTime AFromDate, TDateTime AEndDate,
                                        TSortByType ASortByType)
{
    const QString hotels = ReservationSQL::NumberList(AHotelNumbers);
    const QString users = ReservationSQL::NumberList(AUserIdNumbers);
    const QString rooms = ReservationSQL::NumberList(ARoomIDs);
    // The room's next entry that ends a cleaning: neither dirty, ongoing nor without status.
    const QString end = QStringLiteral(
        "(SELECT TOP 1 csl.DateStamp  FROM CleanStatusLog csl  WHERE csl.FK_RoomNumber = CleanStatusLog.FK_RoomNumber  AND "
        "csl.DateStamp > CleanStatusLog.DateStamp  AND NOT csl.CleanStatus IN (%1,%2,%3)  ORDER BY csl.DateStamp ASC)")
                            .arg(static_cast<int>(TCleaningStatus::csDirty))
                            .arg(static_cast<int>(TCleaningStatus::csOngoing))
                            .arg(static_cast<int>(TCleaningStatus::csNoCleanStatus));
    TStringListFX& s = SelectSQL();
    WhereSQL().Clear();
    s.Clear();
    s.Add(QStringLiteral("/*TCleanStatusLogFX.SelectForReport*/SELECT CleanStatusLog.DateStamp AS StartCleaning,"));
    s.Add(end + QStringLiteral(" AS EndCleaning,"));
    s.Add(QStringLiteral("DATEDIFF(MINUTE, CleanStatusLog.DateStamp, ") + end + QStringLiteral(" ) AS Duration,"));
    s.Add(QStringLiteral("CleanStatusLog.FK_UserIdNumber, CleanStatusLog.FK_RoomNumber, CleanStatusLog.CleanStatus,"));
    s.Add(QStringLiteral("Personel.UserIDCode, Rooms.Number"));
    s.Add(QStringLiteral("FROM CleanStatusLog WITH (NOLOCK)"));
    s.Add(QStringLiteral("INNER JOIN Rooms WITH (NOLOCK) ON Rooms.RoomNumber = CleanStatusLog.FK_RoomNumber"));
    if (!hotels.isEmpty())
        s.Add(QStringLiteral("  AND Rooms.HotelNumber IN (") + hotels + QLatin1Char(')'));
    if (!rooms.isEmpty())
        s.Add(QStringLiteral("  AND Rooms.RoomNumber IN (") + rooms + QLatin1Char(')'));
    s.Add(QStringLiteral("INNER JOIN Personel WITH (NOLOCK) ON Personel.UserIdNumber = CleanStatusLog.FK_UserIdNumber"));
    if (!users.isEmpty())
        s.Add(QStringLiteral("  AND Personel.UserIdNumber IN (") + users + QLatin1Char(')'));
    s.Add(QStringLiteral("WHERE CleanStatusLog.CleanStatus = %1").arg(static_cast<int>(TCleaningStatus::csOngoing)));
    s.Add(QStringLiteral("AND CleanStatusLog.DateStamp BETWEEN CONVERT(DATETIME, '%1 00:00:00:000')").arg(ReservationSQL::Date8(AFromDate)));
    s.Add(QStringLiteral("  AND CONVERT(DATETIME, '%1 23:59:59:997')").arg(ReservationSQL::Date8(AEndDate)));
    s.Add(QStringLiteral("AND NOT ") + end + QStringLiteral(" IS NULL"));
    s.Add(ASortByType == TSortByType::sbtUser ? QStringLiteral("ORDER BY Personel.UserIdCode, CleanStatusLog.DateStamp, Rooms.Number")
                                              : QStringLiteral("ORDER BY Rooms.Number, CleanStatusLog.DateStamp, Personel.UserIdCode"));
}
