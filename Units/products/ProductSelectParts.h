#pragma once
// The pieces the product selects by booking parameters and the rates plan share: the check of
// a day that goes between quotes, the arrival-weekday lines, the join lines and the
// stay-length condition.
#include "Platform/rtl/Exception.h"

#include <QRegularExpression>
#include <QString>

namespace ProductSelectParts {

// A day, "yyyymmdd", goes between quotes into the statement: eight digits or nothing.
inline QString CheckedDay(const QString& AName, const QString& AValue)
{
    static const QRegularExpression day(QStringLiteral("^[0-9]{8}$"));
    if (!AValue.isEmpty() && !day.match(AValue).hasMatch())
        throw EConvertError(QStringLiteral("'%1' is not a valid %2 (yyyymmdd)").arg(AValue, AName));
    return AValue;
}

// The line of an arrival's ISO weekday (1 Monday .. 7 Sunday).
inline const char* const ArrivalDayLines[] = {"OR (ArrivalMonday=1)",   "OR (ArrivalTuesday=1)", "OR (ArrivalWednesDay=1)",
                                              "OR (ArrivalThursDay=1)", "OR (ArrivalFriday=1)",  "OR (ArrivalSaturday=1)",
                                              "OR (ArrivalSunday=1)"};

inline const QString JoinLine = QStringLiteral("INNER JOIN %1 WITH (NOLOCK) ON %1.%2 = %3.%4");
inline const QString LeftJoinLine = QStringLiteral("LEFT OUTER JOIN %1 WITH (NOLOCK) ON %1.%2 = %3.%4");

// The products whose stay limits allow the stay (a limit below 0 is not asked; products
// without limits, or whose limits bind online bookings only, always pass); empty when
// neither is asked.
inline QString StayLengthLine(int AMinimumDays, int AMaximumDays)
{
    if (AMinimumDays < 0 && AMaximumDays < 0)
        return {};
    QStringList limits;
    if (AMinimumDays >= 0)
        limits << QStringLiteral("MinimumDays <= %1").arg(AMinimumDays);
    if (AMaximumDays >= 0)
        limits << QStringLiteral("MaximumDays >= %1").arg(AMaximumDays);
    return QStringLiteral("AND ((") + limits.join(QStringLiteral(" AND ")) +
           QStringLiteral(") OR (MinimumDays=0 AND MaximumDays=0) OR (UseMinMaxDaysOnlyOnline = 1))");
}

}   // namespace ProductSelectParts
