#include "Units/conference/ScheduleTL.h"

#include "Platform/rtl/SysUtils.h"

#include <QDate>
#include <QStringList>

namespace {

constexpr int FieldCount = 9;
const QString DateFormat = QStringLiteral("yyyymmdd");
const QString QtDateFormat = QStringLiteral("yyyyMMdd");
constexpr int LastDay = static_cast<int>(TDay::dSaturday);
constexpr int LastDayType = static_cast<int>(TcxDayType::cxdtSaturday);
constexpr int LastRecurrence = static_cast<int>(TcxRecurrence::cxreYearly);

bool ReadInteger(const QString& AText, int& AValue)
{
    bool ok = false;
    AValue = AText.toInt(&ok);
    return ok;
}

bool ReadDate(const QString& AText, TDateTime& AValue)
{
    const QDate date = QDate::fromString(AText, QtDateFormat);
    if (!date.isValid())
        return false;
    AValue = DateTimeFromQDate(date);
    return true;
}

}   // namespace

QString TScheduleRecurrence::Text() const
{
    QString days;
    for (int day = 0; day <= LastDay; ++day)
        if (OccurDays.Contains(static_cast<TDay>(day)))
            days += QString::number(day);
    return QStringList{QString::number(Count),
                       QString::number(DayNumber),
                       QString::number(static_cast<int>(DayType)),
                       FormatDateTime(DateFormat, Finish),
                       days,
                       QString::number(Periodicity),
                       QString::number(static_cast<int>(Recurrence)),
                       FormatDateTime(DateFormat, Start),
                       QString::number(YearPeriodicity)}
        .join(QLatin1Char(','));
}

bool TScheduleRecurrence::Parse(const QString& AText, TScheduleRecurrence& ARecurrence)
{
    const QStringList fields = AText.trimmed().split(QLatin1Char(','));
    if (fields.size() != FieldCount)
        return false;
    TScheduleRecurrence read;
    int dayType = 0, recurrence = 0;
    if (!ReadInteger(fields.at(0), read.Count) || !ReadInteger(fields.at(1), read.DayNumber) || !ReadInteger(fields.at(2), dayType) ||
        !ReadDate(fields.at(3), read.Finish) || !ReadInteger(fields.at(5), read.Periodicity) || !ReadInteger(fields.at(6), recurrence) ||
        !ReadDate(fields.at(7), read.Start) || !ReadInteger(fields.at(8), read.YearPeriodicity))
        return false;
    if (dayType < 0 || dayType > LastDayType || recurrence < 0 || recurrence > LastRecurrence)
        return false;
    read.DayType = static_cast<TcxDayType>(dayType);
    read.Recurrence = static_cast<TcxRecurrence>(recurrence);
    for (const QChar digit : fields.at(4)) {
        const int day = digit.digitValue();
        if (day < 0 || day > LastDay)
            return false;
        read.OccurDays.Include(static_cast<TDay>(day));
    }
    ARecurrence = read;
    return true;
}
