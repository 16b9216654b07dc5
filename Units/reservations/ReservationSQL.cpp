#include "Units/reservations/ReservationSQL.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/StringCL.h"

#include <QTime>
#include <cmath>
#include <map>

namespace ReservationSQL {

QString Date8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

QString Time5(TDateTime ATime)
{
    // The pattern's ":" stands for the locale's time separator: the stored texts keep ":".
    static const TFormatSettings stored;
    return FormatDateTime(QStringLiteral("hh:nn"), ATime, stored);
}

namespace {

// The stored forms "H:mm" and "H:mm:ss" read by hand: the list engine reads two times per
// row, and QTime's parser costs more than the rest of the row's dates. Anything else
// answers -1 and takes the general path.
int StoredTimeMSecs(const QString& AText)
{
    const qsizetype n = AText.size();
    auto digit = [&AText](qsizetype i) {
        const char16_t c = AText.at(i).unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    auto twoDigits = [&digit](qsizetype i) {
        const int tens = digit(i);
        const int ones = digit(i + 1);
        return tens < 0 || ones < 0 ? -1 : tens * 10 + ones;
    };
    const qsizetype colon = n > 1 && AText.at(1) == u':' ? 1 : 2;
    if (colon >= n || AText.at(colon) != u':' || (n != colon + 3 && n != colon + 6))
        return -1;
    const int hours = colon == 1 ? digit(0) : twoDigits(0);
    const int minutes = twoDigits(colon + 1);
    int seconds = 0;
    if (n == colon + 6) {
        if (AText.at(colon + 3) != u':')
            return -1;
        seconds = twoDigits(colon + 4);
    }
    if (hours < 0 || minutes < 0 || seconds < 0 || !QTime::isValid(hours, minutes, seconds))
        return -1;
    return QTime(hours, minutes, seconds).msecsSinceStartOfDay();
}

} // namespace

TDateTime TimeOfDay(const QString& ATime)
{
    // Stored times are "hh:nn": read directly, as the engine's routines do for every row.
    const QString text = ATime.trimmed();
    if (const int msecs = StoredTimeMSecs(text); msecs >= 0)
        return TDateTime(msecs / double(MSecsPerDay));
    QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("H:mm:ss"));
    if (time.isValid())
        return TDateTime(time.msecsSinceStartOfDay() / double(MSecsPerDay));
    // Any other text as a typed time ("1500", "9.30", "24:00" the end of the day); ToTime
    // answers -1 for none.
    const TDateTime typed = TString::ToTime(text);
    return typed.Value() >= 0 ? typed : TDateTime(0);
}

TDateTime DateAndTime(const QString& ADate, const QString& ATime)
{
    return TDateTime(double(TString::ToDateTime(ADate)) + double(TimeOfDay(ATime)));
}

TDateTime DateAndTime(TDateTime ADay, const QString& ATime)
{
    return TDateTime(std::floor(double(ADay)) + double(TimeOfDay(ATime)));
}

TDateTime HotelDay(const QString& ADate, const QString& ATime, const QString& ADayStarts)
{
    const TDateTime day = TString::ToDateTime(ADate);
    if (ADate.isEmpty() || TimeOfDay(ATime) >= TimeOfDay(ADayStarts))
        return day;
    return TDateTime(double(day) - 1);
}

QString TimeColumn(const QString& AColumn)
{
    return QStringLiteral("ISNULL(NULLIF(%1, ''), '00:00')").arg(AColumn);
}

QString MomentColumn(const QString& ADateColumn, const QString& ATimeColumn)
{
    return QStringLiteral("CONVERT(DATETIME, %1, 112) + CONVERT(DATETIME, %2, 108)").arg(ADateColumn, TimeColumn(ATimeColumn));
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
