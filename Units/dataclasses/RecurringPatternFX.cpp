#include "Units/dataclasses/RecurringPatternFX.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/ExtSQLQuery.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// The entry of a text list, empty outside it.
template <std::size_t N>
QString Entry(const std::array<QString, N>& AList, int AIndex)
{
    return AIndex >= 0 && AIndex < int(N) ? AList[std::size_t(AIndex)] : QString();
}

// The locale's long names of the weekdays set in the day pattern, Monday first, joined by ",".
QString DayList(int ADaypattern)
{
    QStringList days;
    for (int isoWeekday = 1; isoWeekday <= 7; ++isoWeekday)
        if (RecurringDayPatternHas(ADaypattern, isoWeekday))
            days << FormatSettings().LongDayNames[std::size_t(isoWeekday % 7)];   // the locale's list starts on Sunday
    return days.join(QLatin1Char(','));
}

// A day as a statement takes it: eight digits.
QString Date8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// The condition that a pattern's range holds the day; none for a day of 0 or below.
void AddRangeLine(QStringList& ALines, TDateTime AStartDateTime)
{
    if (double(AStartDateTime) <= 0)
        return;
    const QString day = Date8(AStartDateTime);
    ALines << QStringLiteral("AND CONVERT(CHAR(8), rp.StartRecurringDateTime, 112) <= '") + day +
                  QStringLiteral("' AND CONVERT(CHAR(8), rp.EndRecurringDateTime, 112) >= '") + day + QStringLiteral("'");
}

const QString RuleJoin = QStringLiteral("INNER JOIN RecurringRule rr  WITH (NOLOCK) ON rr.FK_RecurringPatternId = rp.Id");
const QString WareJoin = QStringLiteral("INNER JOIN RecurringPatternWareXTab rpw  WITH (NOLOCK) ON rpw.FK_RecurringPatternId = rp.Id");

}   // namespace

QString TRecurringPatternFX::GetPatternString(const TRecurringPatternRecord& ARecurringPatternRecord, bool AExactTime)
{
    const TRecurringPatternRecord& r = ARecurringPatternRecord;
    using F = TRecurringPatternTextForm;
    F form = F::rptfNone;
    TVarRecs values;
    switch (r.RecurringPeriod) {
    case TRecurringPeriod::rpNone:
        form = F::rptfNone;
        break;
    case TRecurringPeriod::rpDaily:
        form = F::rptfDaily;
        values << r.Each;
        break;
    case TRecurringPeriod::rpWeekly:
        form = F::rptfWeekly;
        values << r.Each << DayList(r.Daypattern);
        break;
    case TRecurringPeriod::rpMonthly:
        if (r.EachDay > 0) {
            form = F::rptfMonthlyDay;
            values << r.EachDay << r.Each;
        } else {
            form = F::rptfMonthlyWeekday;
            values << Entry(RecurringWeekNoText, r.Every) << Entry(RecurringWeekdayText, r.Weekday);
            // The "At" text takes the step as its digits.
            if (AExactTime)
                values << QString::number(r.Each);
            else
                values << r.Each;
        }
        break;
    case TRecurringPeriod::rpYearly:
        if (r.Every == -1) {
            form = F::rptfYearlyDate;
            values << r.Each << r.EachMonth + 1;
        } else {
            form = F::rptfYearlyWeekday;
            values << Entry(RecurringWeekNoText, r.Every) << Entry(RecurringWeekdayText, r.Weekday)
                   << Entry(FormatSettings().LongMonthNames, r.EachMonth);
        }
        break;
    case TRecurringPeriod::rpHourly:
        form = F::rptfHourly;
        values << r.Each << DayList(r.Daypattern);
        break;
    case TRecurringPeriod::rpMinutes:
        return QString();
    default:
        // A period this program does not know has no text rather than "one time".
        return QString();
    }
    // The "At" entry of an hourly pattern is its "From" text, which names the end too.
    const bool at = AExactTime && form != F::rptfHourly;
    TVarRecs all{r.StartTime};
    if (!at)
        all << r.EndTime;
    all << values;
    return Format((at ? RecurringPatternAtText : RecurringPatternFromText)[std::size_t(form)], all);
}

QString TRecurringPatternFX::GetPatternString(int APatternId, bool AExactTime)
{
    TRecurringPatternFX pattern(nullptr, TXState::GetDefaultState());
    pattern.Properties->SetId(APatternId);
    pattern.Open();
    if (pattern.IsEmpty())
        return QString();
    const TRecurringPatternRecord record = pattern.CurrentRecord();
    return GetPatternString(record, AExactTime);
}

TRecurringPatternRecord TRecurringPatternFX::CurrentRecord()
{
    TRecurringPatternAccess& p = *Properties;
    TRecurringPatternRecord record;
    record.Id = p.Id();
    record.Name = p.Name();
    record.StartTime = p.StartTime();
    record.EndTime = p.EndTime();
    record.StartRecurringDateTime = p.StartRecurringDateTime();
    record.EndRecurringDateTime = p.EndRecurringDateTime();
    record.EndRecurringOccurence = p.EndRecurringOccurence();
    record.RecurringPeriod = static_cast<TRecurringPeriod>(p.RecurringPeriod());
    record.Each = p.Each();
    record.EachDay = p.EachDay();
    record.Weekday = p.Weekday();
    record.Every = p.Every();
    record.EachMonth = p.EachMonth();
    record.Daypattern = p.Daypattern();
    record.RecurringType = static_cast<TRecurringType>(p.RecurringType());
    return record;
}

std::uint8_t TRecurringPatternFX::PatternExists(TDbState* AState, int AWareNumber)
{
    TExtSQLQuery query(nullptr, AState ? AState : TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TRecurringPatternFX.PatternExists*/SELECT COUNT(*) FROM RecurringPattern rp  WITH (NOLOCK)"));
    query.SQL().Add(WareJoin);
    if (AWareNumber > 0)
        query.SQL().Add(QStringLiteral("AND FK_WareNumber = %1").arg(AWareNumber));
    query.Open();
    const int count = query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
    // A byte that wrapped would read 256 links as none.
    return std::uint8_t(std::clamp(count, 0, int(std::numeric_limits<std::uint8_t>::max())));
}

void TRecurringPatternFX::SetSelectLines(const QStringList& ALines)
{
    SelectSQL().BeginUpdate();
    SelectSQL().Clear();
    for (const QString& line : ALines)
        SelectSQL().Add(line);
    SelectSQL().EndUpdate();
    WhereSQL().Clear();
}

void TRecurringPatternFX::SelectByRuleType(TRecurringRule ARecurringRule, TDateTime AStartDateTime)
{
    QStringList lines{QStringLiteral("/*TRecurringPatternFX.SelectWithWareNumber*/SELECT rp.*, rr.FK_RecurringPatternId FROM RecurringPattern rp  "
                                     "WITH (NOLOCK)"),
                      RuleJoin, QStringLiteral("  AND RuleType = %1").arg(Ord(ARecurringRule))};
    AddRangeLine(lines, AStartDateTime);
    SetSelectLines(lines);
}

void TRecurringPatternFX::SelectByRuleTypes(const TRecurringRuleSet& ARecurringRuleSet, TDateTime AStartDateTime)
{
    QStringList lines{QStringLiteral("/*TRecurringPatternFX.SelectByRuleTypes*/SELECT rp.*, rr.FK_RecurringPatternId FROM RecurringPattern rp  "
                                     "WITH (NOLOCK)"),
                      RuleJoin, QStringLiteral("  AND RuleType IN (") + RecurringRuleSetToStr(ARecurringRuleSet) + QStringLiteral(") ")};
    AddRangeLine(lines, AStartDateTime);
    SetSelectLines(lines);
}

void TRecurringPatternFX::SelectWithWareNumber(int AWareNumber, TRecurringRule ARecurringType, TDateTime AStartDateTime)
{
    QStringList lines{QStringLiteral("/*TRecurringPatternFX.SelectWithWareNumber*/SELECT rp.*, rr.RuleType FROM RecurringPattern rp  WITH (NOLOCK)"),
                      WareJoin};
    if (AWareNumber > 0)
        lines << QStringLiteral("AND FK_WareNumber = %1").arg(AWareNumber);
    lines << RuleJoin;
    if (ARecurringType != TRecurringRule::rtUnknown)
        lines << QStringLiteral("AND RuleType = %1").arg(Ord(ARecurringType));
    AddRangeLine(lines, AStartDateTime);
    SetSelectLines(lines);
}

void TRecurringPatternFX::SelectRecurringPatternProductWare(TDateTime AStartDateTime, TDateTime AEndDateTime, int AProductNumber,
                                                            int ACountryNumber, int ARoomTypeNumber)
{
    SetPrepared(false);
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    SelectSQL().Add(this, QStringLiteral("RecurringPatternProductWare"),
                    QStringLiteral("EXEC RecurringPatternProductWare :AStartDateTime, :AEndDateTime, :AProductNumber, :ACountryNumber, "
                                   ":ARoomTypeNumber"));
    CreateSQL();
    PrepareStatement();
    ParamByName(QStringLiteral("AStartDateTime")).SetAsSQLTimeStamp(AStartDateTime);
    ParamByName(QStringLiteral("AEndDateTime")).SetAsSQLTimeStamp(AEndDateTime);
    ParamByName(QStringLiteral("AProductNumber")).SetAsInteger(AProductNumber);
    ParamByName(QStringLiteral("ACountryNumber")).SetAsInteger(ACountryNumber);
    ParamByName(QStringLiteral("ARoomTypeNumber")).SetAsInteger(ARoomTypeNumber);
}
