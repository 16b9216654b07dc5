#include "Units/reservations/ReservationSQL.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"

#include <map>

namespace ReservationSQL {

QString Date8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

QString Time5(TDateTime ATime)
{
    return FormatDateTime(QStringLiteral("hh:nn"), ATime);
}

TDateTime DateAndTime(const QString& ADate, const QString& ATime)
{
    return TDateTime(double(TString::ToDateTime(ADate)) + double(TString::ToTime(ATime)));
}

QString NumberList(const QString& ACSV)
{
    return TIntegerList::Parse(ACSV).CSV();
}

QStringList ProductSlotLines(const QString& ATable, const QString& AProductNumberCSV, bool AUsePo)
{
    const QString products = TIntegerList::Parse(AProductNumberCSV).CSVOr(QStringLiteral("-1"));
    QStringList lines;
    for (int n = 1; n <= 4; ++n) {
        const QString suffix = n == 1 ? QString() : QString::number(n);
        lines << QStringLiteral("%1%2.ProductNumber%3 IN (%4)")
                     .arg(n == 1 ? QStringLiteral("AND ((") : QStringLiteral("  OR ("), ATable, suffix, products);
        if (AUsePo)
            lines << QStringLiteral("  AND ISNULL(%1.PriceOverwritten%2, 0) = 0").arg(ATable, suffix);
        lines << QStringLiteral("  )");
    }
    lines << QStringLiteral(")");
    return lines;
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

Variant FirstValue(TDbState* AState, const QString& ASQL)
{
    TExtQuery query(nullptr, AState);
    query.SelectSQL().Add(ASQL);
    query.Open();
    return query.IsEmpty() ? Variant::Null() : query.Fields(0)->AsVariant();
}

namespace {
std::map<QString, std::unique_ptr<TExtStoredProc>>& CachedProcedures()
{
    static std::map<QString, std::unique_ptr<TExtStoredProc>> procedures;
    return procedures;
}
}   // namespace

TExtStoredProc& CachedProcedure(const QString& AName, TDbState* AState)
{
    std::unique_ptr<TExtStoredProc>& slot = CachedProcedures()[AName];
    if (!slot)
        slot = std::make_unique<TExtStoredProc>(nullptr, AName, AState ? AState : TXState::GetDefaultState());
    TExtStoredProc& sp = *slot;
    if (AState && AState != sp.State()) {
        sp.SetPrepared(false);
        sp.SetState(AState);
    }
    if (!sp.Prepared())
        sp.SetPrepared(true);
    return sp;
}

void FreeCachedProcedures()
{
    CachedProcedures().clear();
}

}   // namespace ReservationSQL
