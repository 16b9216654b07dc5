#include "Units/conference/ArrangementPlanRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ArrangementLineTL.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"

#include <QStringList>

namespace {

constexpr int Cancelled = static_cast<int>(TReservationStatus::rsCancelled);

int IntegerOf(const TDbValue& AValue, int ADefault = 0)
{
    return AValue.IsNull() ? ADefault : AValue.AsInteger();
}

QString TextOf(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : AValue.AsString().trimmed();
}

void ArrangementCalcLinkedWares(TDbCallContext& ACall)
{
    const int hotel = IntegerOf(ACall.Param(QStringLiteral("AHotelNumber")));
    const bool byTime = IntegerOf(ACall.Param(QStringLiteral("AUseTimeFields"))) != 0;
    const int search = IntegerOf(ACall.Param(QStringLiteral("ASearchType")));
    const QString references = TIntegerList::Parse(TextOf(ACall.Param(QStringLiteral("ASearchReferenceNumberCSV")))).CSV();
    QString rows = QStringLiteral("SELECT x.ArrangementLineNumber FROM ArrangementReservationsXtab x WITH (NOLOCK) "
                                  "INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = "
                                  "x.GuestNumber AND r.Status < :Cancelled "
                                  "INNER JOIN ReservationMain m WITH (NOLOCK) ON m.ReferenceNumber = x.ReferenceNumber");
    if (hotel > 0)
        rows += QStringLiteral(" AND m.HotelNumber = :Hotel");
    if (search == static_cast<int>(TWarePlanSearchType::wpstRef) && !references.isEmpty())
        rows += QStringLiteral(" WHERE x.ReferenceNumber IN (%1)").arg(references);
    else if (search == static_cast<int>(TWarePlanSearchType::wpstMainCourseRef) && !references.isEmpty())
        rows += QStringLiteral(" WHERE x.ReferenceNumber IN (SELECT FK_ReferenceNumberSub FROM ReservationReservationXtab WITH (NOLOCK) "
                               "WHERE FK_ReferenceNumber IN (%1))")
                    .arg(references);
    const QString time = byTime ? QStringLiteral("al.Time") : QStringLiteral("NULL");
    TDbResultSet plan = ACall.Session().Query(
        QStringLiteral("SELECT al.[Date] AS Date, w.WareLinkNumber, g.Name, g.SortNumber, %1 AS Time, SUM(al.Pieces) AS Pieces "
                       "FROM ArrangementLines al WITH (NOLOCK) "
                       "INNER JOIN Ware w WITH (NOLOCK) ON w.WareNumber = al.WareNumber "
                       "INNER JOIN WareLinkGroup g WITH (NOLOCK) ON g.Id = w.WareLinkNumber "
                       "WHERE al.[Date] >= :First AND al.[Date] <= :Last AND al.ArrangementLineNumber IN (%2) "
                       "GROUP BY al.[Date], w.WareLinkNumber, g.Name, g.SortNumber%3 "
                       "ORDER BY al.[Date], g.SortNumber%3")
            .arg(time, rows, byTime ? QStringLiteral(", al.Time") : QString()),
        {{QStringLiteral("First"), TDbValue(TextOf(ACall.Param(QStringLiteral("AStartDate"))))},
         {QStringLiteral("Last"), TDbValue(TextOf(ACall.Param(QStringLiteral("AEndDate"))))},
         {QStringLiteral("Cancelled"), TDbValue(Cancelled)},
         {QStringLiteral("Hotel"), TDbValue(hotel)}});
    ACall.SetResult(std::move(plan));
}

// The days of a date-time parameter as "yyyymmdd"; empty for Null.
QString Day8Of(const TDbValue& AValue)
{
    return AValue.IsNull() ? QString() : FormatDateTime(QStringLiteral("yyyymmdd"), AValue.AsDateTime());
}

void WareStatReport(TDbCallContext& ACall)
{
    // "-4", "-1" and an empty list stand for every hotel, as the generator passes them; the
    // hotels are bound, never written into the statement.
    const TIntegerList listed = TIntegerList::Parse(TextOf(ACall.Param(QStringLiteral("AHotelNumberCSV"))));
    TDbParams params{{QStringLiteral("First"), Day8Of(ACall.Param(QStringLiteral("AFromDate")))},
                     {QStringLiteral("Last"), Day8Of(ACall.Param(QStringLiteral("AToDate")))},
                     {QStringLiteral("Cancelled"), TDbValue(Cancelled)}};
    QStringList hotels;
    for (const int64_t hotel : listed.Items())
        if (hotel >= 0) {
            const QString name = QStringLiteral("Hotel%1").arg(hotels.size());
            params.Set(name, TDbValue(static_cast<long long>(hotel)));
            hotels << QLatin1Char(':') + name;
        }
    const QString hotelCondition = hotels.isEmpty() ? QString() : QStringLiteral(" AND m.HotelNumber IN (%1)").arg(hotels.join(u','));
    TDbResultSet stat = ACall.Session().Query(
        QStringLiteral("SELECT l.HotelNumber, CONVERT(DATETIME, l.[Date], 112) AS Date, l.WareNumber, w.WareName, w.WareGroupNumber, "
                       "g.Text AS WareGroupName, COUNT(*) AS Lines, SUM(ISNULL(l.Pieces, 0)) AS Pieces, "
                       "SUM(ISNULL(l.TotalPrice, 0)) AS TotalPrice "
                       "FROM (SELECT DISTINCT m.HotelNumber, al.ArrangementLineNumber, al.[Date], al.WareNumber, al.Pieces, al.TotalPrice "
                       "  FROM ArrangementLines al WITH (NOLOCK) "
                       "  INNER JOIN ArrangementReservationsXtab x WITH (NOLOCK) ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                       "  INNER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber "
                       "    AND r.Status < :Cancelled "
                       "  INNER JOIN ReservationMain m WITH (NOLOCK) ON m.ReferenceNumber = x.ReferenceNumber%1 "
                       "  WHERE al.[Date] >= :First AND al.[Date] <= :Last AND ISNULL(al.WareNumber, 0) > 0) l "
                       "INNER JOIN Ware w WITH (NOLOCK) ON w.WareNumber = l.WareNumber "
                       "LEFT JOIN WareGroups g WITH (NOLOCK) ON g.WareGroupNumber = w.WareGroupNumber "
                       "GROUP BY l.HotelNumber, l.[Date], l.WareNumber, w.WareName, w.WareGroupNumber, g.Text "
                       "ORDER BY l.HotelNumber, l.[Date], w.WareGroupNumber, w.WareName, l.WareNumber")
            .arg(hotelCondition),
        params);
    ACall.SetResult(std::move(stat));
}

}   // namespace

namespace ArrangementPlanRoutines {

void TUnitController::Initialization()
{
    DbRegisterProcedure({QStringLiteral("ArrangementCalcLinkedWares"),
                         {DbIn(QStringLiteral("AStartDate"), TDbDataType::dtString), DbIn(QStringLiteral("AEndDate"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger), DbIn(QStringLiteral("AUseTimeFields"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ASearchType"), TDbDataType::dtInteger),
                          DbIn(QStringLiteral("ASearchReferenceNumberCSV"), TDbDataType::dtString, TDbValue(QString()))},
                         &ArrangementCalcLinkedWares});
    DbRegisterProcedure({QStringLiteral("WareStatReport"),
                         {DbIn(QStringLiteral("AHotelNumberCSV"), TDbDataType::dtString), DbIn(QStringLiteral("AFromDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AToDate"), TDbDataType::dtDateTime)},
                         &WareStatReport});
}

}   // namespace ArrangementPlanRoutines
