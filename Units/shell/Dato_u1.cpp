#include "Units/shell/Dato_u1.h"

#include "Platform/rtl/SysUtils.h"

#include <cmath>

const QString CountryLocaleNames[7] = {QStringLiteral("Germany"), QStringLiteral("Denmark"),   QStringLiteral("Norway"),
                                       QStringLiteral("Sweden"),  QStringLiteral("USA"),       QStringLiteral("Greenland"),
                                       QStringLiteral("France")};

namespace {

// Weekdays counted 0 Sunday to 6 Saturday; months 0 January to 11 December.
enum TWeekday { wdSunday, wdMonday, wdTuesday, wdWednesday, wdThursday, wdFriday, wdSaturday };
enum TMonth { mJanuary, mFebruary, mMarch, mApril, mMay, mJune, mJuly, mAugust, mSeptember, mOctober, mNovember, mDecember };

constexpr int DaysPerWeek = 7;

int WeekdayOf(TDateTime ADate)
{
    return DayOfWeek(ADate) - 1;
}

TDateTime Day(int AYear, int AMonth, int ADay)
{
    return EncodeDate(AYear, AMonth + 1, ADay);
}

// The first date after ADate (not ADate itself) that falls on AWeekday.
TDateTime NextWeekdayAfter(int AWeekday, TDateTime ADate)
{
    const int ahead = (AWeekday - WeekdayOf(ADate) + DaysPerWeek) % DaysPerWeek;
    return ADate + (ahead == 0 ? DaysPerWeek : ahead);
}

// The (N + 1)-th AWeekday of AMonth, counted from the first of the month.
TDateTime NthWeekdayOfMonth(int N, int AWeekday, int AMonth, int AYear)
{
    return NextWeekdayAfter(AWeekday, Day(AYear, AMonth, 1) - 1) + DaysPerWeek * N;
}

// The last AWeekday on or before ADate.
TDateTime WeekdayOnOrBefore(int AWeekday, TDateTime ADate)
{
    return ADate - (WeekdayOf(ADate) - AWeekday + DaysPerWeek) % DaysPerWeek;
}

const QString& SundayWord(TCountryLocale ACountry)
{
    static const QString words[] = {QStringLiteral("Sonntag"), QStringLiteral("Søndag"), QStringLiteral("Søndag"),
                                    QStringLiteral("Söndag"),  QStringLiteral("Sunday"), QStringLiteral("Sapaat"),
                                    QStringLiteral("Dimanche")};
    return words[int(ACountry)];
}

}   // namespace

THoliDay::THoliDay(const QString& Native, TDateTime aDate, const QString& English)
    : FDate(std::floor(aDate.Value())), FNativeName(Native), FEnglishName(English.isEmpty() ? Native : English)
{
}

QString THoliDay::DateAsStr() const
{
    return FormatDateTime(FFriendlyDate ? QStringLiteral("dddddd") : QStringLiteral("ddddd"), FDate);
}

TStdDato::TStdDato() : FYear(YearOf(Date())) {}

THoliDay* TStdDato::GetHoliDay(int Index) const
{
    return Index >= 0 && Index < Count() ? FHListe[size_t(Index)].get() : nullptr;
}

void TStdDato::SetYear(int Value)
{
    MakeHoliDays(Value);
}

TDateTime TStdDato::StartOfWeekOne(int AYear) const
{
    const TDateTime newYear = EncodeDate(YearOrOwn(AYear), 1, 1);
    const int isoWeekday = DayOfTheWeek(newYear);
    const TDateTime monday = newYear - (isoWeekday - 1);
    // Week 1 holds the year's first Thursday.
    return isoWeekday <= 4 ? monday : TDateTime(monday + DaysPerWeek);
}

int TStdDato::WeeksOfYear(int AYear) const
{
    const int year = YearOrOwn(AYear);
    return int(std::lround(StartOfWeekOne(year + 1) - StartOfWeekOne(year))) / DaysPerWeek;
}

int TStdDato::WeekNo(TDateTime Dato) const
{
    const TDateTime day = std::floor((Dato == 0 ? Date() : Dato).Value());
    const int year = YearOf(day);
    if (day < StartOfWeekOne(year))
        return WeeksOfYear(year - 1);
    if (day >= StartOfWeekOne(year + 1))
        return 1;
    return int(day - StartOfWeekOne(year)) / DaysPerWeek + 1;
}

bool TStdDato::IsLeapYear(int AYear) const
{
    return ::IsLeapYear(YearOrOwn(AYear));
}

TDateTime TStdDato::GetEasterDay(int AYear) const
{
    // The Gregorian computus in integer arithmetic.
    const int year = YearOrOwn(AYear);
    const int golden = year % 19 + 1;
    const int century = year / 100 + 1;
    const int leapCorrection = (3 * century) / 4 - 12;
    const int moonCorrection = (8 * century + 5) / 25 - 5;
    const int sunday = (5 * year) / 4 - leapCorrection - 10;
    int epact = (11 * golden + 20 + moonCorrection - leapCorrection) % 30;
    if ((epact == 25 && golden > 11) || epact == 24)
        ++epact;
    int n = 44 - epact;
    if (n < 21)
        n += 30;
    n = n + 7 - ((sunday + n) % 7);
    return n > 31 ? EncodeDate(year, 4, n - 31) : EncodeDate(year, 3, n);
}

void TStdDato::Add(const QString& Native, TDateTime aDate, const QString& English)
{
    auto day = std::make_unique<THoliDay>(Native, aDate, English);
    day->SetLanguage(FLanguage);
    FHListe.push_back(std::move(day));
}

void TStdDato::MakeHoliDays(int AYear)
{
    FYear = YearOrOwn(AYear);
    FHListe.clear();
    if (int(FCountry) <= int(TCountryLocale::France))
        FSundayStr = SundayWord(FCountry);
    if (FMarkSunday)
        AddSundays(FYear);
    if (FMarkHolidays)
        AddHolidays(FYear);
}

void TStdDato::AddSundays(int AYear)
{
    const TDateTime last = EncodeDate(AYear, 12, 31);
    for (TDateTime sunday = NextWeekdayAfter(wdSunday, EncodeDate(AYear, 1, 1) - 1); sunday <= last;
         sunday = sunday + DaysPerWeek)
        Add(FSundayStr, sunday, QStringLiteral("Sunday"));
}

void TStdDato::AddHolidays(int Y)
{
    const TDateTime E = GetEasterDay(Y);
    switch (FCountry) {
    case TCountryLocale::Germany:
        Add(QStringLiteral("Karfreitag"), E - 2, QStringLiteral("Good Friday"));
        Add(QStringLiteral("Ostersonntag"), E, QStringLiteral("Easter Sunday"));
        Add(QStringLiteral("Ostermontag"), E + 1, QStringLiteral(" Easter Monday"));
        Add(QStringLiteral("Christi Himmelfahrt"), E + 39, QStringLiteral("Ascension Day"));
        Add(QStringLiteral("Pfingstsonntag"), E + 49, QStringLiteral("Whit Sunday"));
        Add(QStringLiteral("Pfingstmontag"), E + 50, QStringLiteral("Whit Monday"));
        // The Wednesday before 23 November.
        Add(QStringLiteral("Buß- und Bettag"), WeekdayOnOrBefore(wdWednesday, Day(Y, mNovember, 22)),
            QStringLiteral("Day of prayer and repentance"));
        Add(QStringLiteral("Neujahr"), Day(Y, mJanuary, 1), QStringLiteral("New Year's day"));
        Add(QStringLiteral("Tag der Arbeit"), Day(Y, mMay, 1), QStringLiteral("Labor Day"));
        Add(QStringLiteral("Tag der deutschen Einheit"), Day(Y, mOctober, 3), QStringLiteral("German reunification Day"));
        Add(QStringLiteral("Reformationstag"), Day(Y, mOctober, 31), QStringLiteral("Reformation Day"));
        Add(QStringLiteral("Weihnachtsfeiertag"), Day(Y, mDecember, 25), QStringLiteral("Christmas Day"));
        Add(QStringLiteral("Weihnachtsfeiertag"), Day(Y, mDecember, 26), QStringLiteral("Boxing Day"));
        break;
    case TCountryLocale::Denmark:
        Add(QStringLiteral("Skærtorsdag"), E - 3, QStringLiteral("Maundy Thursday"));
        Add(QStringLiteral("Langfredag"), E - 2, QStringLiteral("Good Friday"));
        Add(QStringLiteral("Påskedag"), E, QStringLiteral("Easter Sunday"));
        Add(QStringLiteral("2. Påskedag"), E + 1, QStringLiteral("Easter Monday"));
        Add(QStringLiteral("Store bededag"), E + 26, QStringLiteral("Prayer day (Local danish holiday)"));
        Add(QStringLiteral("Kristi Himmelfartsdag"), E + 39, QStringLiteral("Ascension Day"));
        Add(QStringLiteral("Pinsedag"), E + 49, QStringLiteral("Whit Sunday"));
        Add(QStringLiteral("2. Pinsedag"), E + 50, QStringLiteral("Whit Monday"));
        Add(QStringLiteral("Nytårsdag"), Day(Y, mJanuary, 1), QStringLiteral("New Year's day"));
        Add(QStringLiteral("Grundlovsdag"), Day(Y, mJune, 5), QStringLiteral("Constitution Day"));
        Add(QStringLiteral("Juledag"), Day(Y, mDecember, 25), QStringLiteral("Christmas Day"));
        Add(QStringLiteral("2. Juledag"), Day(Y, mDecember, 26), QStringLiteral("Boxing Day"));
        break;
    case TCountryLocale::Norway:
        Add(QStringLiteral("Palmesøndag"), E - 7, QStringLiteral("Palm Sunday"));
        Add(QStringLiteral("Skjærtorsdag"), E - 3, QStringLiteral("Maundy Thursday"));
        Add(QStringLiteral("Langfredag"), E - 2, QStringLiteral("Good Friday"));
        Add(QStringLiteral("1. Påskedag"), E, QStringLiteral("Easter Sunday"));
        Add(QStringLiteral("2. Påskedag"), E + 1, QStringLiteral("Easter Monday"));
        Add(QStringLiteral("Kristi Himmelfart"), E + 39, QStringLiteral("Ascension Day"));
        Add(QStringLiteral("1. Pinsedag "), E + 49, QStringLiteral("Whit Sunday"));
        Add(QStringLiteral("2. Pinsedag "), E + 50, QStringLiteral("Whit Monday"));
        Add(QStringLiteral("1. Nyttårsdag "), Day(Y, mJanuary, 1), QStringLiteral("New Year's Day"));
        Add(QStringLiteral("Arbeidernes dag "), Day(Y, mMay, 1), QStringLiteral("Labor Day"));
        Add(QStringLiteral("Nasjonaldag"), Day(Y, mMay, 17), QStringLiteral("Constitution Day"));
        Add(QStringLiteral("1. Juledag "), Day(Y, mDecember, 25), QStringLiteral("Christmas Day"));
        Add(QStringLiteral("2. Juledag"), Day(Y, mDecember, 26), QStringLiteral("Boxing Day"));
        break;
    case TCountryLocale::Sweden:
        Add(QStringLiteral("Långfredag"), E - 2, QStringLiteral("Good Friday"));
        Add(QStringLiteral("Påskdagen"), E, QStringLiteral("Easter Sunday"));
        Add(QStringLiteral("Annandag påsk"), E + 1, QStringLiteral("Easter Monday"));
        Add(QStringLiteral("Kristi himmelsfärdsdag"), E + 39, QStringLiteral("Ascension Day"));
        Add(QStringLiteral("Pingstdagen"), E + 49, QStringLiteral("Whit Sunday"));
        Add(QStringLiteral("Sveriges nationaldag"), Day(Y, mJune, 6), QStringLiteral("Nationalday of Sweden"));
        Add(QStringLiteral("Midsommardagen"), NextWeekdayAfter(wdSaturday, Day(Y, mJune, 19)), QStringLiteral("Midsummer Day"));
        Add(QStringLiteral("Alla helgons dag"), NthWeekdayOfMonth(0, wdSunday, mNovember, Y) - 1,
            QStringLiteral("All Saints' Eve,"));
        Add(QStringLiteral("Nyårsdagen"), Day(Y, mJanuary, 1), QStringLiteral("New Year's day"));
        Add(QStringLiteral("Trettondagen"), Day(Y, mJanuary, 6), QStringLiteral("Epiphany"));
        Add(QStringLiteral("Första maj"), Day(Y, mMay, 1), QStringLiteral("Labor Day"));
        Add(QStringLiteral("Juldagen"), Day(Y, mDecember, 25), QStringLiteral("Christmas Day"));
        Add(QStringLiteral("Annandag jul"), Day(Y, mDecember, 26), QStringLiteral("Boxing Day"));
        break;
    case TCountryLocale::USA: {
        constexpr int FirstInauguration = 1937;   // 20 January from then on, 4 March before
        constexpr int MondayHolidays = 1971;      // the Uniform Monday Holiday Act's days
        constexpr int VeteransDay = 1979;
        Add(QStringLiteral("New Year's Day"), Day(Y, mJanuary, 1));
        Add(QStringLiteral("Birthday of Martin Luther King"), NthWeekdayOfMonth(2, wdMonday, mJanuary, Y));
        if ((Y - FirstInauguration) % 4 == 0)
            Add(QStringLiteral("Inauguration Day"), Y >= FirstInauguration ? Day(Y, mJanuary, 20) : Day(Y, mMarch, 4));
        Add(QStringLiteral("Washington's Birthday"),
            Y < MondayHolidays ? Day(Y, mFebruary, 22) : NthWeekdayOfMonth(2, wdMonday, mFebruary, Y));
        Add(QStringLiteral("Armed Forces Day"), NthWeekdayOfMonth(2, wdSaturday, mMay, Y));
        if (Y >= 1868 && Y < MondayHolidays)
            Add(QStringLiteral("Decoration Day"), Day(Y, mMay, 30));
        if (Y >= MondayHolidays)
            Add(QStringLiteral("Memorial Day"), WeekdayOnOrBefore(wdMonday, Day(Y, mMay, 31)));
        Add(QStringLiteral("Flag Day"), Day(Y, mJune, 14));
        Add(QStringLiteral("United States of America's Independence Day"), Day(Y, mJuly, 4));
        Add(QStringLiteral("Labor Day"), NthWeekdayOfMonth(0, wdMonday, mSeptember, Y));
        if (Y >= MondayHolidays)
            Add(QStringLiteral("Columbus Day"), NthWeekdayOfMonth(1, wdMonday, mOctober, Y));
        // The Tuesday after the first Monday of November.
        Add(QStringLiteral("Election Day"), NextWeekdayAfter(wdTuesday, Day(Y, mNovember, 1)));
        if (Y >= VeteransDay)
            Add(QStringLiteral("Veterans Day"), Day(Y, mNovember, 11));
        if (Y >= MondayHolidays && Y < VeteransDay)
            Add(QStringLiteral("Armistice"), NthWeekdayOfMonth(3, wdMonday, mOctober, Y));
        Add(QStringLiteral("Thanksgiving Day"), NthWeekdayOfMonth(3, wdThursday, mNovember, Y));
        Add(QStringLiteral("Christmas Day"), Day(Y, mDecember, 25));
        Add(QStringLiteral("Good Friday"), E - 2);
        Add(QStringLiteral("Easter Sunday"), E);
        break;
    }
    case TCountryLocale::Greenland:
        Add(QStringLiteral("Nytårsdag"), Day(Y, mJanuary, 1), QStringLiteral("New Year's day"));
        Add(QStringLiteral("Grundlovsdag"), Day(Y, mJune, 5), QStringLiteral("Constitution Day"));
        Add(QStringLiteral("Inuiattut ullorsiorneq"), Day(Y, mJune, 21), QStringLiteral("Constitution Day"));
        Add(QStringLiteral("Juledag"), Day(Y, mDecember, 25), QStringLiteral("Christmas Day"));
        Add(QStringLiteral("2. Juledag"), Day(Y, mDecember, 26), QStringLiteral("Boxing Day"));
        Add(QStringLiteral("Skærtorsdag"), E - 3, QStringLiteral("Maundy Thursday"));
        Add(QStringLiteral("Langfredag"), E - 2, QStringLiteral("Good Friday"));
        Add(QStringLiteral("Påskedag"), E, QStringLiteral("Easter Sunday"));
        Add(QStringLiteral("2. Påskedag"), E + 1, QStringLiteral("Easter Monday"));
        Add(QStringLiteral("Store bededag"), E + 26, QStringLiteral("Prayer day (Local danish holiday)"));
        Add(QStringLiteral("Kristi Himmelfartsdag"), E + 39, QStringLiteral("Ascension Day"));
        Add(QStringLiteral("Pinsedag"), E + 49, QStringLiteral("Whit Sunday"));
        Add(QStringLiteral("2. Pinsedag"), E + 50, QStringLiteral("Whit Monday"));
        break;
    case TCountryLocale::France:
        Add(QStringLiteral("Nouvel an"), Day(Y, mJanuary, 1), QStringLiteral("New Year's Day"));
        Add(QStringLiteral("Fête du travail"), Day(Y, mMay, 1), QStringLiteral("Labor Day"));
        Add(QStringLiteral("Fête de la Victoire 1945"), Day(Y, mMay, 8), QStringLiteral("WWII Victory Day"));
        Add(QStringLiteral("Fête nationale"), Day(Y, mJuly, 14), QStringLiteral("Bastille Day"));
        Add(QStringLiteral("Assumption"), Day(Y, mAugust, 15), QStringLiteral("Assumption"));
        Add(QStringLiteral("Toussaint"), Day(Y, mNovember, 1), QStringLiteral("All Saints Day"));
        Add(QStringLiteral("Armistice"), Day(Y, mNovember, 11), QStringLiteral("Armistice Day"));
        Add(QStringLiteral("Noel"), Day(Y, mDecember, 25), QStringLiteral("Christmas Day"));
        Add(QStringLiteral("Paques"), E, QStringLiteral("Easter Sunday"));
        Add(QStringLiteral("Lundi de paques"), E + 1, QStringLiteral("Easter Monday"));
        Add(QStringLiteral("Ascension"), E + 39, QStringLiteral("Ascension Day"));
        Add(QStringLiteral("Pentecôte"), E + 49, QStringLiteral("Whit Sunday"));
        Add(QStringLiteral("Lundi de pentecôte"), E + 50, QStringLiteral("Whit Monday"));
        break;
    }
}

THoliDayArray TStdDato::GetHolidaysInMonth(int Month, int AYear) const
{
    const int month = Month > 12 ? Month - 12 : Month;
    const int year = YearOrOwn(AYear);
    THoliDayArray days;
    for (const auto& day : FHListe) {
        int y = 0, m = 0, d = 0;
        DecodeDate(day->Date(), y, m, d);
        if (m == month && y == year)
            days << d;
    }
    return days;
}

QString TStdDato::GetHolidayName(TDateTime aDate) const
{
    const double day = std::floor(aDate.Value());
    for (auto it = FHListe.rbegin(); it != FHListe.rend(); ++it)
        if ((*it)->Date() == day)
            return FLanguage == TLanguage::hdEnglish ? (*it)->EnglishName() : (*it)->NativeName();
    return QString();
}
