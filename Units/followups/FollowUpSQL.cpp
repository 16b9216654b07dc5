#include "Units/followups/FollowUpSQL.h"

#include "Platform/rtl/SysUtils.h"

namespace FollowUpSQL {

void SetLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.BeginUpdate();
    AList.Clear();
    for (const QString& line : ALines)
        AList.Add(line);
    AList.EndUpdate();
}

void AddLines(TStringListFX& AList, const QStringList& ALines)
{
    AList.BeginUpdate();
    for (const QString& line : ALines)
        AList.Add(line);
    AList.EndUpdate();
}

QString DateText(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

QString QuotedDate(TDateTime ADate)
{
    return QLatin1Char('\'') + DateText(ADate) + QLatin1Char('\'');
}

QString OnOrBeforeDay(const QString& AColumn, TDateTime ADay)
{
    return AColumn + QStringLiteral(" < ") + QuotedDate(IncDay(ADay));
}

QString InDays(const QString& AColumn, TDateTime AFromDay, TDateTime AToDay)
{
    return AColumn + QStringLiteral(" >= ") + QuotedDate(AFromDay) + QStringLiteral(" AND ") + OnOrBeforeDay(AColumn, AToDay);
}

QString OnDay(const QString& AColumn, TDateTime ADay)
{
    return InDays(AColumn, ADay, ADay);
}

QString ShowStateCondition(const QString& AColumn, TFollowUpShowState AShowState, TDateTime AFromDate,
                           TDateTime AToDate)
{
    switch (AShowState) {
    case TFollowUpShowState::fussUntil:
        return QStringLiteral("AND ") + OnOrBeforeDay(AColumn, AFromDate);
    case TFollowUpShowState::fussDate:
        return QStringLiteral("AND ") + InDays(AColumn, AFromDate, AToDate);
    case TFollowUpShowState::fussAll:
        break;
    }
    return {};
}

}   // namespace FollowUpSQL
