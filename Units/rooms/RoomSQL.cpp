#include "Units/rooms/RoomSQL.h"

#include "Platform/rtl/StringList.h"
#include "Units/data/ExtQuery.h"
#include "Units/reservations/ReservationSQL.h"


namespace RoomSQL {

TDateTime DateOf8(const QString& AText)
{
    const QString text = AText.trimmed();
    TDateTime result;
    if (text.size() == 8 && TryEncodeDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt(), result))
        return result;
    return TDateTime(0);
}

namespace {

QString Column(const QString& AAlias, const char* AName)
{
    return AAlias.isEmpty() ? QString::fromLatin1(AName) : AAlias + u'.' + QLatin1String(AName);
}

}   // namespace

QString LineArrival(const QString& AAlias)
{
    return ReservationSQL::MomentColumn(Column(AAlias, "ArrivalDate"), Column(AAlias, "ArrivalTime"));
}

QString LineDeparture(const QString& AAlias)
{
    return ReservationSQL::MomentColumn(Column(AAlias, "DepartureDate"), Column(AAlias, "DepartureTime"));
}

QString TouchesPeriod(const QString& AAlias, const QString& AEndParam, const QString& AStartParam)
{
    return QStringLiteral("AND %1<=:%2 AND %3>=:%4").arg(LineArrival(AAlias), AEndParam, LineDeparture(AAlias), AStartParam);
}

QStringList MasterSubNumberLines(const QString& AAlias)
{
    const QString p = AAlias.isEmpty() ? QString() : AAlias + QLatin1Char('.');
    return {QStringLiteral("CASE WHEN %1ParentRoomNumber IS NULL OR %1ParentRoomNumber = 0 THEN").arg(p),
            QStringLiteral(" %1Number").arg(p),
            QStringLiteral("ELSE"),
            QStringLiteral("(SELECT TOP 1 r2.Number FROM Rooms r2 WITH (NOLOCK)  Where r2.RoomNumber = %1ParentRoomNumber)").arg(p),
            QStringLiteral("END AS MasterNumber,"),
            QStringLiteral("CASE WHEN %1ParentRoomNumber IS NULL OR %1ParentRoomNumber = 0 THEN").arg(p),
            QStringLiteral("-1"),
            QStringLiteral("ELSE"),
            QStringLiteral(" %1Number").arg(p),
            QStringLiteral("END AS SubNumber")};
}

void AddLines(TStrings& AList, const QStringList& ALines)
{
    AList.BeginUpdate();
    for (const QString& line : ALines)
        AList.Add(line);
    AList.EndUpdate();
}

void AddDataSetLookupField(TExtQuery& AFX, const QString& AFieldName, TDataSet& ADataSet, const QString& AKeyField,
                           const QString& ALookupKeyField, const QString& AResultField)
{
    AFX.SetSelectMode(AFX.SelectMode() + TSelectMode::smAuto);
    TTableDef& def = *AFX.TableDef();
    // The size -666 takes the width of the result field when the column is made.
    TAttribute& a = *def.Items(def.Add(AFieldName, TFieldType::ftString, -666, false, true, false, 0, 0, AKeyField,
                                       ALookupKeyField, QStringLiteral("virtuel"), AResultField));
    // The column is read from ADataSet, never written to the table.
    a.Original = false;
    a.BasicTab = &ADataSet;
}

}   // namespace RoomSQL
