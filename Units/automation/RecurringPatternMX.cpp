#include "Units/automation/RecurringPatternMX.h"

#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ControlsDisabled.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/dataclasses/RecurringPatternSpecifiedFX.h"
#include "Units/dataclasses/RecurringPatternWareXtabFX.h"
#include "Units/dataclasses/RecurringRuleFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/schema/DataClasses.h"
#include "Units/schema/VelkadoFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/InsertedRow.h"
#include "Units/shell/DateTimeCL.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString MXName = QStringLiteral("TRecurringPatternMX");
const QString TimeFormat = QStringLiteral("hh:nn");
constexpr int MinutesPerDay = 24 * 60;

// A stored time of day ("hh:nn") as minutes after midnight; an error for anything else.
int MinuteOfDay(const QString& ATime)
{
    const TDateTime time = TString::ToTime(ATime);
    if (double(time) < 0)
        throw EConvertError(MXName + QStringLiteral(": '") + ATime + QStringLiteral("' is not a time of day"));
    return int(std::lround(double(time) * MinutesPerDay)) % MinutesPerDay;
}

TDateTime AtMinute(TDateTime ADay, int AMinute)
{
    return IncMinute(DateOf(ADay), AMinute);
}

// ISO 8601 week dates.
int IsoYear(TDateTime ADate)
{
    // The Thursday of a date's week lies in the week's year.
    return YearOf(IncDay(DateOf(ADate), 4 - DayOfTheWeek(ADate)));
}

int IsoWeeksInYear(int AYear)
{
    // 28 December always lies in the year's last week.
    return WeekOfTheYear(EncodeDate(AYear, 12, 28));
}

// The ISO weekday (1 Monday) of ISO week AWeek of AYear; EConvertError for a week the year
// lacks.
TDateTime EncodeIsoWeekDate(int AYear, int AWeek, int AIsoWeekday)
{
    if (AWeek < 1 || AWeek > IsoWeeksInYear(AYear))
        throw EConvertError(QStringLiteral("Invalid week date: week %1 of %2").arg(AWeek).arg(AYear));
    const TDateTime january4 = EncodeDate(AYear, 1, 4);
    const TDateTime monday1 = IncDay(january4, 1 - DayOfTheWeek(january4));
    return IncDay(monday1, (AWeek - 1) * 7 + AIsoWeekday - 1);
}

// Whether the pattern has at least one weekday bit.
bool HasWeekday(int ADaypattern)
{
    for (int isoWeekday = 1; isoWeekday <= 7; ++isoWeekday)
        if (RecurringDayPatternHas(ADaypattern, isoWeekday))
            return true;
    return false;
}

[[noreturn]] void NeverEnds(const QString& AWhy)
{
    throw EConvertError(MXName + QStringLiteral(".GenerateOccurrences: ") + AWhy);
}

// The walk of one pattern: its range test and the occurrences it gave.
class TExpansion {
public:
    TExpansion(const TRecurringPatternRecord& Arpr, const TRecurringOccurrenceSink& ASink)
        : R(Arpr), FSink(ASink), First(DateOf(Arpr.StartRecurringDateTime)), End(DateOf(Arpr.EndRecurringDateTime)),
          StartMinute(MinuteOfDay(Arpr.StartTime)), EndMinute(MinuteOfDay(Arpr.EndTime))
    {
    }

    // The range test before each step, in the order: count, end date, five years.
    bool InRange(TDateTime ACursor) const
    {
        if (R.EndRecurringOccurence > 0)
            return FCount < R.EndRecurringOccurence;
        if (double(End) > 0)
            return DateOf(ACursor) <= End;
        return DateOf(ACursor) <= IncDay(First, TRecurringPatternMX::OpenEndDays);
    }
    bool CountReached() const { return R.EndRecurringOccurence > 0 && FCount >= R.EndRecurringOccurence; }
    // Past the end date a weekly pattern stores nothing more, with a count too.
    bool PastEnd(TDateTime ACursor) const { return double(End) > 0 && DateOf(ACursor) > End; }

    void Add(TDateTime AStart, TDateTime AEnd)
    {
        FSink(AStart, AEnd);
        ++FCount;
    }
    // An occurrence on the day from the start time to the end time.
    void AddDay(TDateTime ADay) { Add(AtMinute(ADay, StartMinute), AtMinute(ADay, EndMinute)); }

    const TRecurringPatternRecord& R;
    const TRecurringOccurrenceSink& FSink;
    const TDateTime First;
    const TDateTime End;
    const int StartMinute;
    const int EndMinute;
    int FCount = 0;
};

void RequireStep(const TRecurringPatternRecord& R)
{
    if (R.Each < 1)
        NeverEnds(QStringLiteral("the step %1 is below 1").arg(R.Each));
}

void RequireWeekday(const TRecurringPatternRecord& R)
{
    if (!HasWeekday(R.Daypattern))
        NeverEnds(QStringLiteral("the pattern names no weekday"));
}

void ExpandDaily(TExpansion& X)
{
    if (X.R.Each == 0)
        NeverEnds(QStringLiteral("the step 0 repeats one day"));
    TDateTime cursor = X.First;
    while (X.InRange(cursor)) {
        X.AddDay(cursor);
        cursor = IncDay(cursor, X.R.Each);
    }
}

void ExpandEveryWeekday(TExpansion& X, const QString& ADaysInWeekend)
{
    bool anyWorkday = false;
    for (int day = 0; day < 7 && !anyWorkday; ++day)
        anyWorkday = !TTDateTime::IsWeekend(IncDay(X.First, day), ADaysInWeekend);
    if (!anyWorkday)
        NeverEnds(QStringLiteral("every day is a weekend day"));
    for (TDateTime cursor = X.First; X.InRange(cursor); cursor = IncDay(cursor)) {
        if (!TTDateTime::IsWeekend(cursor, ADaysInWeekend))
            X.AddDay(cursor);
    }
}

void ExpandWeekly(TExpansion& X)
{
    RequireStep(X.R);
    RequireWeekday(X.R);
    int week = WeekOfTheYear(X.First);
    TDateTime cursor = X.First;
    // The first step is in the first date's own ISO week-year, which for 1 to 3 January
    // can be the year before; later steps take the cursor's calendar year.
    int year = IsoYear(X.First);
    bool firstStep = true;
    // A count not reached by the end date ends the walk there: no later day can be stored.
    while (X.InRange(cursor) && !X.PastEnd(cursor)) {
        if (!firstStep)
            year = YearOf(cursor);
        firstStep = false;
        for (int isoWeekday = 1; isoWeekday <= 7; ++isoWeekday) {
            if (!RecurringDayPatternHas(X.R.Daypattern, isoWeekday))
                continue;
            const TDateTime day = EncodeIsoWeekDate(year, week, isoWeekday);
            if (day >= X.First && (double(X.End) <= 0 || day <= X.End))
                X.AddDay(day);
            if (day > cursor)
                cursor = day;
            if (!X.InRange(cursor) || X.PastEnd(cursor))
                return;
        }
        week += X.R.Each;
        if (week > IsoWeeksInYear(year)) {
            week = 1;
            ++year;
            cursor = EncodeDate(year, 1, 1);
        }
    }
}

// The walk of monthly and yearly patterns: ADayOf gives the occurrence day of the cursor's
// month or year; the cursor moves by AMonths.
void ExpandByMonths(TExpansion& X, int AMonths, const std::function<TDateTime(TDateTime)>& ADayOf)
{
    TDateTime cursor = X.First;
    while (X.InRange(cursor)) {
        const TDateTime day = ADayOf(cursor);
        if (day >= X.First)
            X.AddDay(day);
        cursor = IncMonth(cursor, AMonths);
    }
}

TDateTime NthWeekday(int AEvery, int AWeekday, int AMonth, int AYear)
{
    return TTDateTime::NthDayInMonth(uint16_t(AEvery + 1), uint16_t(AWeekday + 1), uint16_t(AMonth), uint16_t(AYear));
}

void ExpandMonthly(TExpansion& X)
{
    RequireStep(X.R);
    const TRecurringPatternRecord& r = X.R;
    if (r.EachDay > 0)
        ExpandByMonths(X, r.Each, [&r](TDateTime ACursor) {
            const int year = YearOf(ACursor), month = MonthOf(ACursor);
            return EncodeDate(year, month, std::min(r.EachDay, DaysInAMonth(year, month)));
        });
    else
        ExpandByMonths(X, r.Each,
                       [&r](TDateTime ACursor) { return NthWeekday(r.Every, r.Weekday, MonthOf(ACursor), YearOf(ACursor)); });
}

void ExpandYearly(TExpansion& X)
{
    const TRecurringPatternRecord& r = X.R;
    if (r.Every == -1)
        // A day the year lacks (29 February in a common year) fails the date encoding.
        ExpandByMonths(X, 12, [&r](TDateTime ACursor) { return EncodeDate(YearOf(ACursor), r.EachMonth + 1, r.Each); });
    else
        ExpandByMonths(X, 12, [&r](TDateTime ACursor) { return NthWeekday(r.Every, r.Weekday, r.EachMonth + 1, YearOf(ACursor)); });
}

// Slots on the pattern's weekdays, every AStepMinutes from the start time while the slot
// starts no later than the end time; each lasts the step.
void ExpandSlots(TExpansion& X, int AStepMinutes)
{
    RequireStep(X.R);
    RequireWeekday(X.R);
    for (TDateTime cursor = X.First; X.InRange(cursor); cursor = IncDay(cursor)) {
        if (!RecurringDayPatternHas(X.R.Daypattern, DayOfTheWeek(cursor)))
            continue;
        for (int minute = X.StartMinute; minute <= X.EndMinute; minute += AStepMinutes) {
            const TDateTime start = AtMinute(cursor, minute);
            X.Add(start, IncMinute(start, AStepMinutes));
            if (X.CountReached())
                return;
        }
    }
}

}   // namespace

void TRecurringPatternMX::ExpandOccurrences(const TRecurringPatternRecord& Arpr, const QString& ADaysInWeekend,
                                            const TRecurringOccurrenceSink& ASink)
{
    TExpansion x(Arpr, ASink);
    switch (Arpr.RecurringPeriod) {
    case TRecurringPeriod::rpNone:
        x.Add(AtMinute(x.First, x.StartMinute), AtMinute(x.End, x.EndMinute));
        break;
    case TRecurringPeriod::rpDaily:
        if (Arpr.Each >= 0)
            ExpandDaily(x);
        else
            ExpandEveryWeekday(x, ADaysInWeekend);
        break;
    case TRecurringPeriod::rpWeekly:
        ExpandWeekly(x);
        break;
    case TRecurringPeriod::rpMonthly:
        ExpandMonthly(x);
        break;
    case TRecurringPeriod::rpYearly:
        ExpandYearly(x);
        break;
    case TRecurringPeriod::rpHourly:
        ExpandSlots(x, Arpr.Each * 60);
        break;
    case TRecurringPeriod::rpMinutes:
        ExpandSlots(x, Arpr.Each);
        break;
    }
}

void TRecurringPatternMX::GenerateOccurrences(TDbState* AState, int APatternId, const TRecurringPatternRecord& Arpr)
{
    const QString weekend = THotelSetupTX::Setting(TSetting::hsDaysInWeekend, 0);
    TDbState* state = AState ? AState : TXState::GetDefaultState();
    // One statement for every occurrence, on the state's connection as a query of the state
    // runs it: compiled once, each occurrence sets its two times by position and runs it.
    // The values are those a query's parameters give (integer, date and time, boolean).
    TDbStatement insert(*state->SQLConnection(), QStringLiteral("/*TRecurringPatternMX.AddOccurrence*/INSERT INTO RecurringPatternSpecified "
                                                                 "(FK_RecurringPatternId, StartDateTime, EndDateTime, Deleted) "
                                                                 "VALUES (:FK_RecurringPatternId, :StartDateTime, :EndDateTime, :Deleted)"));
    insert.SetParam(insert.ParamIndex(QStringLiteral("FK_RecurringPatternId")), TDbValue::Integer(APatternId));
    const int start = insert.ParamIndex(QStringLiteral("StartDateTime"));
    const int end = insert.ParamIndex(QStringLiteral("EndDateTime"));
    insert.SetParam(insert.ParamIndex(QStringLiteral("Deleted")), TDbValue::Boolean(false));
    ExpandOccurrences(Arpr, weekend, [&](TDateTime AStart, TDateTime AEnd) {
        insert.SetParam(start, TDbValue::DateTime(AStart)).SetParam(end, TDbValue::DateTime(AEnd)).Execute();
    });
}

bool TRecurringPatternMX::SaveRecurringPattern(TDbState* AState, int AWareNumber, const TRecurringPatternRecord& Arpr,
                                               TClientDataSet& ARecurringValue, int& ARecurringPatternId)
{
    const auto hhnn = [](const QString& ATime) { return FormatDateTime(TimeFormat, IncMinute(TDateTime(0), MinuteOfDay(ATime))); };
    {
        TRecurringPatternFX pattern(nullptr, AState);
        pattern.Insert();
        TRecurringPatternAccess& p = *pattern.Properties;
        p.SetName(Arpr.Name);
        p.SetStartRecurringDateTime(Arpr.StartRecurringDateTime);
        p.SetEndRecurringDateTime(Arpr.EndRecurringDateTime);
        p.SetStartTime(hhnn(Arpr.StartTime));
        p.SetEndTime(hhnn(Arpr.EndTime));
        p.SetRecurringPeriod(Ord(Arpr.RecurringPeriod));
        p.SetEndRecurringOccurence(Arpr.EndRecurringOccurence);
        p.SetEach(Arpr.Each);
        p.SetEachDay(Arpr.EachDay);
        p.SetEachMonth(Arpr.EachMonth);
        p.SetDaypattern(Arpr.Daypattern);
        p.SetEvery(Arpr.Every);
        p.SetWeekday(Arpr.Weekday);
        p.SetRecurringType(Ord(Arpr.RecurringType));
        ARecurringPatternId = ExecInsert(pattern, QStringLiteral("SaveRecurringPattern"));
    }
    if (AWareNumber >= 0) {
        TRecurringPatternWareXtabFX link(nullptr, AState);
        link.Insert();
        link.Properties->SetFK_WareNumber(AWareNumber);
        link.Properties->SetFK_RecurringPatternId(ARecurringPatternId);
        link.ExecSQL(false, true);
    }
    GenerateOccurrences(AState, ARecurringPatternId, Arpr);
    for (ARecurringValue.First(); !ARecurringValue.Eof(); ARecurringValue.Next()) {
        TRecurringRuleFX rule(nullptr, AState);
        rule.Insert();
        rule.Properties->SetFK_RecurringPatternId(ARecurringPatternId);
        rule.Properties->SetRuleType(ARecurringValue.FieldByName(QStringLiteral("Type"))->AsInteger());
        rule.Properties->SetRuleValue(ARecurringValue.FieldByName(QStringLiteral("Value"))->AsString());
        TField* compare = ARecurringValue.FieldByName(QStringLiteral("CompareType"));
        rule.Properties->SetRuleCompareType(compare->IsNull() ? 0 : compare->AsInteger());
        rule.ExecSQL(false, true);
    }
    return true;
}

bool TRecurringPatternMX::DeleteRecurringPattern(TDbState* AState, int ARecurringId)
{
    if (ARecurringId <= 0)
        return true;
    const QString key = QString::number(ARecurringId);
    TExtSQLQuery q(nullptr, AState);
    q.SQL().SetText(QStringList{QStringLiteral("/*TRecurringPatternMX.DeleteRecurringPattern*/"),
                                QStringLiteral("DELETE ProductRecurringPatternXtab WHERE FK_RecurringPatternId = ") + key,
                                QStringLiteral("DELETE RecurringPatternWareXTab WHERE FK_RecurringPatternId = ") + key,
                                QStringLiteral("DELETE RecurringRule WHERE FK_RecurringPatternId = ") + key,
                                QStringLiteral("DELETE RecurringPatternSpecified WHERE FK_RecurringPatternId = ") + key,
                                QStringLiteral("DELETE RecurringPattern WHERE Id = ") + key}
                        .join(QLatin1Char('\n')));
    q.ExecSQL(false);
    return true;
}

void TRecurringPatternMX::UpdateArrangement(TDbState* AState, int AReferenceNumber)
{
    TExtStoredProc procedure(nullptr, QStringLiteral("RecurringPatternCreateArrangement"), AState, false);
    procedure.ParamByName(QStringLiteral("AReferenceNumber")).SetAsInteger(AReferenceNumber);
    procedure.ExecProc();
}

bool TRecurringPatternMX::RefreshData(TDbState* AState, int AWareNumber)
{
    if (FRecurringPatternFX)
        FRecurringPatternFX->Client()->Close();
    else
        FRecurringPatternFX = new TRecurringPatternFX(this, AState);
    FRecurringPatternFX->SelectWithWareNumber(AWareNumber, TRecurringRule::rtUnknown, TDateTime(0));
    TBasicClient* master = FRecurringPatternFX->Client();
    master->AfterScroll = [this](TDataSet& AMaster) {
        if (!AMaster.ControlsDisabled())
            FilterDetail();
    };
    master->Open();
    const bool any = !master->IsEmpty();
    const int key = any ? master->FieldByName(VelkadoDef->RecurringPattern()->Id())->AsInteger() : 0;
    const auto rule = any ? static_cast<TRecurringRule>(master->FieldByName(QStringLiteral("RuleType"))->AsInteger()) : TRecurringRule::rtUnknown;
    return RefreshDetailDataSet(AState, key, rule);
}

bool TRecurringPatternMX::RefreshDetailDataSet(TDbState* AState, int ARecurringId, TRecurringRule ARuleType)
{
    if (FRecurringPatternSpecifiedFX)
        FRecurringPatternSpecifiedFX->Client()->Close();
    else
        FRecurringPatternSpecifiedFX = new TRecurringPatternSpecifiedFX(this, AState);
    FRecurringPatternSpecifiedFX->SelectWithRecurringId(ARecurringId, ARuleType);
    FRecurringPatternSpecifiedFX->Client()->Open();
    return true;
}

void TRecurringPatternMX::FilterDetail()
{
    if (!FRecurringPatternSpecifiedFX || !FRecurringPatternSpecifiedFX->HasClient())
        return;
    TBasicClient* detail = FRecurringPatternSpecifiedFX->Client();
    TControlsDisabled controls(*detail);
    if (!detail->Active())
        return;
    detail->SetFiltered(false);
    TBasicClient* master = FRecurringPatternFX && FRecurringPatternFX->HasClient() ? FRecurringPatternFX->Client() : nullptr;
    if (master && master->Active())
        detail->SetFilter(VelkadoDef->RecurringPatternSpecified()->FK_RecurringPatternId() + QLatin1Char('=') +
                          master->FieldByName(VelkadoDef->RecurringPattern()->Id())->AsString());
    else
        detail->SetFilter(VelkadoDef->RecurringPatternSpecified()->Id() + QStringLiteral("=") + QString::number(NoPatternKey));
    detail->SetFiltered(true);
}

bool TRecurringPatternMX::ApplyClient(TExtQuery* AFX)
{
    return AFX && AFX->Client()->ExtApplyUpdates();
}

bool TRecurringPatternMX::ApplyData()
{
    TExtQuery* master = FRecurringPatternFX;
    TExtQuery* detail = FRecurringPatternSpecifiedFX;
    const bool insert = ApplyMode() == TApplyMode::amInsert;
    const bool applied = ApplyClient(insert ? master : detail) && ApplyClient(insert ? detail : master);
    FilterDetail();
    return applied;
}

TBasicClient* TRecurringPatternMX::GetMasterDataset()
{
    return FRecurringPatternFX ? FRecurringPatternFX->Client() : nullptr;
}

TBasicClient* TRecurringPatternMX::GetDetailDataset()
{
    return FRecurringPatternSpecifiedFX ? FRecurringPatternSpecifiedFX->Client() : nullptr;
}

void TRecurringPatternMX::ValidateRowData(TDataSet& DataSet)
{
    auto* fx = dynamic_cast<TExtQuery*>(DataSet.Owner());
    if (fx && fx->TableDef())
        ValidateDataSet().ErrorDeleteAll(fx->TableDef()->TableName(), DataSet.RecNo());
    if (FRecurringPatternFX && fx == FRecurringPatternFX && &DataSet == FRecurringPatternFX->Client())
        return;
    if (fx)
        throw Exception(ClassName() + QStringLiteral(".ValidateRowData1: Unhandled dataset ") + fx->ClassName() + QLatin1Char('!'));
    throw Exception(ClassName() + QStringLiteral(".ValidateRowData2: Unhandled dataset ") + DataSet.ClassName() + QLatin1Char('!'));
}

bool TRecurringPatternMX::ValidateData()
{
    return ValidateChangedRows(FRecurringPatternFX);
}
