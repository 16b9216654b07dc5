#include "Units/shell/HolidayCalendar.h"

#include "Platform/rtl/Exception.h"

#include <cmath>

namespace {

double WholeDay(TDateTime AValue)
{
    return std::floor(AValue.Value());
}

}   // namespace

THolidayCalendar::THolidayCalendar(QWidget* AOwner) : TVemoMonthCalendar(AOwner)
{
    SetWeekNumbers(true);
}

THolidayCalendar::~THolidayCalendar() = default;

TStdDato& THolidayCalendar::RequireStdDato(const char* AProcedure) const
{
    if (!FStdDato)
        throw Exception(QStringLiteral("%1.%2: StdDato not assigned!")
                            .arg(QString::fromLatin1(metaObject()->className()), QString::fromLatin1(AProcedure)));
    return *FStdDato;
}

void THolidayCalendar::Changed()
{
    if (OnChange)
        OnChange(this);
}

void THolidayCalendar::SetDate(TDateTime Value)
{
    if (WholeDay(Value) == Date())
        return;
    TVemoMonthCalendar::SetDate(Value);
    Changed();
}

void THolidayCalendar::SetEndDate(TDateTime Value)
{
    if (WholeDay(Value) == EndDate())
        return;
    TVemoMonthCalendar::SetEndDate(Value);
    Changed();
}

void THolidayCalendar::SetPeriod(TDateTime ADate, TDateTime ADateEnd)
{
    if (WholeDay(ADate) == Date() && WholeDay(ADateEnd) == EndDate())
        return;
    TVemoMonthCalendar::SetDate(ADate);
    TVemoMonthCalendar::SetEndDate(ADateEnd);
    Changed();
}

void THolidayCalendar::SetCountry(int Value)
{
    if (Value == FCountry)
        return;
    FCountry = Value;
    UpdateCalender();
}

void THolidayCalendar::SetLanguage(int Value)
{
    if (Value == FLanguage)
        return;
    FLanguage = Value;
    if (FStdDato)
        FStdDato->SetLanguage(TLanguage(Value));
}

void THolidayCalendar::SetMarkHolidays(bool Value)
{
    if (Value == FMarkHoliday)
        return;
    FMarkHoliday = Value;
    UpdateCalender();
}

void THolidayCalendar::SetMarkSunday(bool Value)
{
    // Kept also before the list exists, so that the first list honours it.
    FMarkSunday = Value;
    if (FStdDato && FStdDato->MarkSunday() != Value)
        UpdateCalender();
}

void THolidayCalendar::UpdateCalender()
{
    FUpDating = true;
    auto list = std::make_unique<TStdDato>();
    list->SetCountry(TCountryLocale(FCountry));
    list->SetLanguage(TLanguage(FLanguage));
    list->SetMarkSunday(FMarkSunday);
    list->SetMarkHolidays(FMarkHoliday);
    list->MakeHoliDays(YearOf(::Date()));
    FStdDato = std::move(list);
    FUpDating = false;
    UpdateDayStates();
}

QString THolidayCalendar::GetHelligDagName(TDateTime ADate)
{
    TStdDato& list = RequireStdDato("GetHelligDagName");
    const TDateTime day = ADate == 0 ? Date() : ADate;
    list.SetYear(YearOf(day));
    QString name = list.GetHolidayName(day);
    if (!FMarkSunday && name == list.SundayStr())
        name.clear();
    if (!FMarkHoliday)
        name.clear();
    return name;
}

QString THolidayCalendar::GetSundayStr()
{
    return RequireStdDato("GetSundayStr").SundayStr();
}

void THolidayCalendar::InternalMonthInfoEvent(QObject*, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo)
{
    TStdDato& list = RequireStdDato("InternalMonthInfoEvent");
    list.SetYear(int(Year));
    for (int day : list.GetHolidaysInMonth(int(Month)))
        MonthBoldInfo |= 1u << (day - 1);
}

void THolidayCalendar::GetDayState(int AYear, int AMonth, QList<uint32_t>& AStates)
{
    AStates.fill(0);
    if (FUpDating)
        return;
    for (int i = 0; i < AStates.size(); ++i) {
        unsigned year = 0, month = 0;
        RunMonth(AYear, AMonth, i, year, month);
        if (OnGetMonthInfo())
            OnGetMonthInfo()(this, year, month, AStates[i]);
        // The control paints before its owner has chosen the holidays.
        if (FStdDato)
            InternalMonthInfoEvent(this, year, month, AStates[i]);
    }
}
