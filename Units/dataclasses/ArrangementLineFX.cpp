#include "Units/dataclasses/ArrangementLineFX.h"

#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/data/StoredProcCL.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"

#include <QStringList>

Currency TArrangementLineFX::ExtrasCalculate(int aReferenceNumber, int aGuestNumber, bool ASQLServerVersion2016OrNewer)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TExtSQLQuery.ExtrasCalculate*/SELECT SUM(TotalPrice) FROM dbo.ArrangementLines AL WITH (NOLOCK)"));
    query.SQL().Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab ARX WITH (NOLOCK) ON ARX.ArrangementLineNumber = AL.ArrangementLineNumber"));
    query.SQL().Add(QStringLiteral("  AND ARX.ReferenceNumber = :ReferenceNumber"));
    if (aGuestNumber >= 0)
        query.SQL().Add(QStringLiteral("  AND ARX.GuestNumber = :GuestNumber"));
    query.SQL().Add(QStringLiteral("WHERE AL.ArrangementLineNumber NOT IN (SELECT ArrangementLineNumber FROM ArrangementRoomXtab WITH (NOLOCK))"));
    query.SQL().Add(QStringLiteral("AND ISNULL(AL.FK_ExDepartment, 0) > 0 AND ISNULL(AL.Price, 0) <> 0"));
    if (ASQLServerVersion2016OrNewer)
        query.SQL().Add(TSQLCL::GetOldExecutionPlanOption());
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    if (aGuestNumber >= 0)
        query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    query.Open();
    return query.IsEmpty() ? Currency() : query.Fields(0)->AsCurrency();
}

QString TArrangementLineFX::GetArrangementLineText(int aReferenceNumber, int aGuestNumber, const QString& ADate)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TArrangementLineFX.GetArrangementLineText*/SELECT dbo.GetArrangementLineText(:Date, :ReferenceNumber, :GuestNumber)"));
    query.ParamByName(QStringLiteral("Date")).SetAsString(ADate);
    query.ParamByName(QStringLiteral("ReferenceNumber")).SetAsInteger(aReferenceNumber);
    query.ParamByName(QStringLiteral("GuestNumber")).SetAsInteger(aGuestNumber);
    query.Open();
    return query.IsEmpty() ? QString() : query.Fields(0)->AsString();
}

void TArrangementLineFX::SelectForWareLinkGroupTime(const QString& AReferenceNumberCSV, int AGuestNumber, const QString& AWareLinkGroupCSV,
                                                    TDateTime ADay)
{
    const QString references = TIntegerList::Parse(AReferenceNumberCSV).CSVOr(QStringLiteral("-1"));
    const QString groups = TIntegerList::Parse(AWareLinkGroupCSV).CSVOr(QStringLiteral("-1"));
    TStringListFX& sql = SelectSQL();
    sql.BeginUpdate();
    sql.Clear();
    sql.Add(QStringLiteral("/*TArrangementLineFX.SelectForWareLinkGroupTime*/SELECT Ware.WareLinkNumber,"));
    sql.Add(QStringLiteral("MIN(ArrangementLines.Time) AS Time, MAX(ArrangementLines.DepartureTime) AS DepartureTime"));
    sql.Add(QStringLiteral("FROM ArrangementLines WITH (NOLOCK)"));
    sql.Add(QStringLiteral("INNER JOIN ArrangementReservationsXtab WITH (NOLOCK) ON ArrangementReservationsXtab.ArrangementLineNumber = "
                           "ArrangementLines.ArrangementLineNumber AND ArrangementReservationsXtab.ReferenceNumber IN (%1)")
                .arg(references));
    if (AGuestNumber >= 0)
        sql.Add(QStringLiteral("  AND ArrangementReservationsXtab.GuestNumber = %1").arg(AGuestNumber));
    sql.Add(QStringLiteral("INNER JOIN Ware WITH (NOLOCK) ON Ware.WareNumber = ArrangementLines.WareNumber AND Ware.WareLinkNumber IN (%1)").arg(groups));
    sql.Add(QStringLiteral("WHERE ArrangementLines.Date = '%1'").arg(FormatDateTime(QStringLiteral("yyyymmdd"), ADay)));
    sql.Add(QStringLiteral("GROUP BY Ware.WareLinkNumber"));
    sql.EndUpdate();
}
