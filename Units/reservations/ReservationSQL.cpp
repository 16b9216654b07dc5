#include "Units/reservations/ReservationSQL.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/IntegerCL.h"

namespace ReservationSQL {

QString Date8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

QString NumberList(const QString& ACSV)
{
    return TIntegerList::Parse(ACSV).CSV();
}

QStringList Column(TDbState* AState, const QString& ASQL)
{
    TExtQuery query(nullptr, AState);
    query.SelectSQL().Add(ASQL);
    query.Open();
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.Fields(0)->AsString();
    return values;
}

int FirstInteger(TDbState* AState, const QString& ASQL, int ADefault)
{
    TExtQuery query(nullptr, AState);
    query.SelectSQL().Add(ASQL);
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return ADefault;
    return query.Fields(0)->AsInteger();
}

int Execute(TDbState* AState, const QString& ASQL)
{
    TExtQuery query(nullptr, AState);
    query.SelectSQL().Add(ASQL);
    return query.ExecSQL(false, true);
}

}   // namespace ReservationSQL
