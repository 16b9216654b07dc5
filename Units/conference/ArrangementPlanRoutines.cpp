#include "Units/conference/ArrangementPlanRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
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

void WareStatReport(TDbCallContext& ACall)
{
    TDbResultSet call;
    call.Columns.append({QStringLiteral("HotelNumberCSV"), QString(), TDbDataType::dtString});
    call.Columns.append({QStringLiteral("FromDate"), QString(), TDbDataType::dtDateTime});
    call.Columns.append({QStringLiteral("ToDate"), QString(), TDbDataType::dtDateTime});
    call.Rows.append({ACall.Param(QStringLiteral("AHotelNumberCSV")), ACall.Param(QStringLiteral("AFromDate")), ACall.Param(QStringLiteral("AToDate"))});
    ACall.SetResult(std::move(call));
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
