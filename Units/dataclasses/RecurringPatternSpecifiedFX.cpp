#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"

#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/StringResCL.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

namespace {

// A window that ends at midnight ends at the day's last minute.
const QString Midnight = QStringLiteral("00:00");
const QString DayEnd = QStringLiteral("23:59");

QString Numbers(const QString& ACSV)
{
    return TIntegerList::Parse(ACSV).CSV();
}

// A day as a statement takes it: eight digits.
QString Date8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// A rule column of the pattern's row of that rule, as a column of each occurrence.
QString RuleColumn(const QString& AColumn, const QString& AAlias, int ARecurringId, TRecurringRule ARuleType)
{
    return QStringLiteral("(SELECT %1 FROM RecurringRule WITH (NOLOCK) WHERE RecurringRule.FK_RecurringPatternId = %2 AND RuleType = %3) AS %4")
        .arg(AColumn)
        .arg(ARecurringId)
        .arg(Ord(ARuleType))
        .arg(AAlias);
}

// An occurrence's inclusive end: 3 ms before its stored end, as the server's datetime counts.
const QString OccurrenceEnd = QStringLiteral("DATEADD(millisecond, -3, RecurringPatternSpecified.EndDateTime)");

}   // namespace

void TRecurringPatternSpecifiedFX::SelectWithRecurringId(int ARecurringId, TRecurringRule ARuleType)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRecurringPatternSpecifiedFX.SelectWithRecurringId*/SELECT *, %1 AS RuleType, ").arg(Ord(ARuleType)));
    SelectSQL().Add(RuleColumn(QStringLiteral("RuleValue"), QStringLiteral("Value"), ARecurringId, ARuleType) + QLatin1Char(','));
    SelectSQL().Add(RuleColumn(QStringLiteral("RuleCompareType"), QStringLiteral("RuleCompareType"), ARecurringId, ARuleType));
    SelectSQL().Add(QStringLiteral("FROM RecurringPatternSpecified  WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND FK_RecurringPatternId = %1").arg(ARecurringId));
}

void TRecurringPatternSpecifiedFX::SelectWithRecurringId(int ARecurringId, TRecurringRule ARuleType, TDateTime AFromDate, TDateTime AToDate)
{
    SelectWithRecurringId(ARecurringId, ARuleType);
    WhereSQL().Add(QStringLiteral("AND RecurringPatternSpecified.StartDateTime BETWEEN '%1' AND '%2'").arg(Date8(AFromDate), Date8(IncDay(AToDate))));
}

void TRecurringPatternSpecifiedFX::SelectLastTicketFeeInfo(int ATicketFeeWareNumber, TDateTime ABeforeDate)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    SelectSQL().Add(QStringLiteral("/*TRecurringPatternMX.GetTicketFeeInfo*/SELECT TOP 1 RecurringPatternSpecified.StartDateTime, Ware.WareName, "
                                   "CONVERT(MONEY, RecurringRule.RuleValue) AS Price"));
    SelectSQL().Add(QStringLiteral("FROM RecurringPatternSpecified  WITH (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN RecurringPatternWareXTab  WITH (NOLOCK) ON RecurringPatternWareXTab.FK_RecurringPatternID = "
                                   "RecurringPatternSpecified.FK_RecurringPatternID"));
    SelectSQL().Add(QStringLiteral("  AND RecurringPatternWareXTab.FK_WareNumber = %1").arg(ATicketFeeWareNumber));
    SelectSQL().Add(QStringLiteral("INNER JOIN RecurringRule  WITH (NOLOCK) ON RecurringPatternSpecified.FK_RecurringPatternID = "
                                   "RecurringRule.FK_RecurringPatternID"));
    // Only the price rule gives the price: another rule of the pattern (a number for sale)
    // would be read as one.
    SelectSQL().Add(QStringLiteral("  AND RecurringRule.RuleType = %1").arg(Ord(TRecurringRule::rtPricePerTime)));
    SelectSQL().Add(QStringLiteral("INNER JOIN Ware  WITH (NOLOCK) ON Ware.WareNumber = RecurringPatternWareXTab.FK_WareNumber"));
    SelectSQL().Add(QStringLiteral("WHERE RecurringPatternSpecified.StartDateTime < '%1'").arg(Date8(ABeforeDate)));
    SelectSQL().Add(QStringLiteral("AND RecurringPatternSpecified.Deleted = 0"));
    SelectSQL().Add(QStringLiteral("ORDER BY RecurringPatternSpecified.StartDateTime DESC"));
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    SetOrderBySQL(QString());
}

void TRecurringPatternSpecifiedFX::SelectForWarePlanReport(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AWareGroupsCSV,
                                                           const QString& AWareTypeCSV, const QString& AStartTime, const QString& AEndTime,
                                                           const QString& AHotelNumberCSV, const QString& AReservationStatusCSV,
                                                           TReservationTypeSet AReservationTypeSet, bool AUseTime,
                                                           TWarePlanSearchType ASearchType, const QString& ASearchReferenceNumberCSV)
{
    const QString groups = Numbers(AWareGroupsCSV);
    const QString wareTypes = Numbers(AWareTypeCSV);
    const QString hotels = Numbers(AHotelNumberCSV);
    const QString statuses = Numbers(AReservationStatusCSV);
    const QString references = Numbers(ASearchReferenceNumberCSV);
    const QString types = TStringRes::ReservationTypeToCSV(AReservationTypeSet);
    QStringList sql;
    sql << QStringLiteral("/*TRecurringPatternMX.SelectForWarePlanReport*/SELECT Ware.WareNumber, Ware.WareName,")
        << QStringLiteral("RecurringPatternSpecified.StartDateTime, %1 AS EndDateTime,").arg(OccurrenceEnd)
        << QStringLiteral("WareGroups.SortNumber AS WareGroupSortNumber, Ware.SortNumber AS WareSortNumber, WareGroups.WareGroupNumber, "
                          "WareGroups.Text AS WareGroupText,")
        << QStringLiteral("ISNULL((") << QStringLiteral("  SELECT SUM(ISNULL(a1.Pieces, 0))") << QStringLiteral("  FROM ArrangementLines a1 WITH (NOLOCK)")
        << QStringLiteral("  WHERE a1.ArrangementLineNumber IN (") << QStringLiteral("    SELECT DISTINCT ArrangementLines.ArrangementLineNumber")
        << QStringLiteral("    FROM ArrangementReservationsXtab WITH (NOLOCK)")
        << QStringLiteral("    INNER JOIN Reservations WITH (NOLOCK) ON ArrangementReservationsXtab.ReferenceNumber = Reservations.ReferenceNumber")
        << QStringLiteral("      AND ArrangementReservationsXtab.GuestNumber = Reservations.GuestNumber");
    if (!statuses.isEmpty())
        sql << QStringLiteral("    AND Reservations.Status IN (%1)").arg(statuses);
    sql << QStringLiteral("    INNER JOIN ArrangementLines WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                          "ArrangementLines.ArrangementLineNumber")
        << QStringLiteral("      AND ArrangementLines.WareNumber = Ware.WareNumber")
        << QStringLiteral("      AND ArrangementLines.[Date] >= '%1'").arg(Date8(AStartDateTime))
        << QStringLiteral("      AND ArrangementLines.[Date] <= '%1'").arg(Date8(AEndDateTime));
    if (AUseTime)
        sql << QStringLiteral("      AND ((Arrangementlines.Time < :EndTime AND Arrangementlines.DepartureTime > :StartTime")
            << QStringLiteral("      AND Arrangementlines.Departuretime IS NOT NULL) OR ArrangementLines.DepartureTime IS NULL)");
    if (ASearchType == TWarePlanSearchType::wpstMainCourseRef && !references.isEmpty())
        sql << QStringLiteral("      AND ArrangementReservationsXtab.ReferenceNumber IN (SELECT FK_ReferenceNumberSub FROM ReservationReservationXtab "
                              "WITH (NOLOCK) WHERE FK_ReferenceNumber IN (%1))")
                   .arg(references);
    else if (ASearchType == TWarePlanSearchType::wpstRef && !references.isEmpty())
        sql << QStringLiteral("      AND ArrangementReservationsXtab.ReferenceNumber IN (%1)").arg(references);
    sql << QStringLiteral("    INNER JOIN ReservationMain WITH (NOLOCK) ON RESERVATIONS.ReferenceNumber = ReservationMain.ReferenceNumber");
    if (!hotels.isEmpty())
        sql << QStringLiteral("      AND ReservationMain.HotelNumber IN ( %1)").arg(hotels);
    if (!types.isEmpty())
        sql << QStringLiteral("    AND ReservationMain.ReservationType IN (%1)").arg(types);
    sql << QStringLiteral("    WHERE 1=1")
        << QStringLiteral("    AND (CONVERT(DATETIME, ArrangementLines.Date, 112) + CONVERT(DATETIME, ArrangementLines.Time, 108) BETWEEN "
                          "RecurringPatternSpecified.StartDateTime AND %1 OR")
               .arg(OccurrenceEnd)
        << QStringLiteral("    CONVERT(DATETIME, ArrangementLines.Date, 112) + CONVERT(DATETIME, ArrangementLines.DepartureTime, 108) BETWEEN "
                          "RecurringPatternSpecified.StartDateTime AND %1)")
               .arg(OccurrenceEnd)
        << QStringLiteral(")), 0) AS Sold") << QStringLiteral("FROM RecurringPatternSpecified WITH (NOLOCK)")
        << QStringLiteral("INNER JOIN WareLinkGroup WITH (NOLOCK) ON WareLinkGroup.FK_RecurringPatternId = RecurringPatternSpecified.FK_RecurringPatternId")
        << QStringLiteral("INNER JOIN RecurringRule WITH (NOLOCK) ON RecurringPatternSpecified.FK_RecurringPatternID = RecurringRule.FK_RecurringPatternID")
        << QStringLiteral("  AND RecurringRule.RuleType = %1 -- Number for sale").arg(Ord(TRecurringRule::rtNumberForSale))
        << QStringLiteral("INNER JOIN RecurringPattern WITH (NOLOCK) ON RecurringPattern.Id = RecurringPatternSpecified.FK_RecurringPatternID")
        << QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareLinkNumber = WareLinkGroup.Id");
    if (!wareTypes.isEmpty())
        sql << QStringLiteral("  AND Ware.Type IN (%1)").arg(wareTypes);
    sql << QStringLiteral("INNER JOIN WareGroups WITH (NOLOCK) ON Ware.WareGroupNumber = WareGroups.WareGroupNumber");
    if (!groups.isEmpty())
        sql << QStringLiteral("  AND WareGroups.WareGroupNumber IN (%1)").arg(groups);
    sql << QStringLiteral("WHERE 1=1")
        << QStringLiteral("AND RecurringPatternSpecified.StartDateTime BETWEEN '%1' AND '%2'").arg(Date8(AStartDateTime), Date8(IncDay(AEndDateTime)))
        << QStringLiteral("AND ISNULL(RecurringPatternSpecified.Deleted, 0) = 0");
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    for (const QString& line : sql)
        SelectSQL().Add(line);
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
    CreateSQL();
    // The times are the caller's texts: parameters, never statement text.
    if (AUseTime) {
        ParamByName(QStringLiteral("StartTime")).SetAsString(AStartTime);
        ParamByName(QStringLiteral("EndTime")).SetAsString(AEndTime == Midnight ? DayEnd : AEndTime);
    }
}
