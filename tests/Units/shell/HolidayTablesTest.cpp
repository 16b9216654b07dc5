// The holiday lists: Easter, ISO weeks against Qt's own week numbers, every country's days
// of 2023, the years in which the American days change, the Sundays listed with the
// holidays, and the names asked by date.
#include "tests/support/QStringPrinter.h"

#include "Units/shell/Dato_u1.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TDateTime Day(int AYear, int AMonth, int ADay)
{
    return DateTimeFromQDate(QDate(AYear, AMonth, ADay));
}

// The list as "dd.MM native|english" lines in list order.
QStringList Listed(const TStdDato& AList)
{
    QStringList lines;
    for (int i = 0; i < AList.Count(); ++i) {
        const THoliDay* day = AList.GetHoliDay(i);
        lines << QDateFromDateTime(day->Date()).toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') + day->NativeName()
                     + QLatin1Char('|') + day->EnglishName();
    }
    return lines;
}

TStdDato HolidaysOnly(TCountryLocale ACountry, int AYear)
{
    TStdDato list;
    list.SetCountry(ACountry);
    list.SetMarkSunday(false);
    list.MakeHoliDays(AYear);
    return list;
}

}   // namespace

TEST(HolidayTablesTest, EasterSundayOfTheGregorianComputus)
{
    const struct {
        int Year;
        int Month;
        int Day;
    } cases[] = {
        {2024, 3, 31}, {2025, 4, 20}, {2038, 4, 25}, {1818, 3, 22},
        // The two corrections of the epact (E = 25 with G > 11, and E = 24).
        {1954, 4, 18}, {1981, 4, 19}, {2049, 4, 18}, {2076, 4, 19}, {2285, 3, 22},
    };
    TStdDato list;
    for (const auto& c : cases)
        EXPECT_EQ(QDateFromDateTime(list.GetEasterDay(c.Year)), QDate(c.Year, c.Month, c.Day)) << c.Year;
}

TEST(HolidayTablesTest, IsoWeeks)
{
    TStdDato list;
    EXPECT_EQ(list.WeeksOfYear(2020), 53);
    EXPECT_EQ(list.WeeksOfYear(2021), 52);
    EXPECT_EQ(list.WeekNo(Day(2021, 1, 1)), 53);
    EXPECT_EQ(list.WeekNo(Day(2024, 12, 31)), 1);
    EXPECT_EQ(QDateFromDateTime(list.StartOfWeekOne(2026)), QDate(2025, 12, 29));
    EXPECT_EQ(list.WeekNo(Day(2025, 12, 29)), 1);
    EXPECT_EQ(list.WeekNo(Day(2025, 12, 28)), 52);
    // 1 January 2023 is a Sunday before week 1: the previous year's count.
    EXPECT_EQ(list.WeekNo(Day(2023, 1, 1)), 52);
    // A Sunday afternoon still belongs to its own week.
    EXPECT_EQ(list.WeekNo(Day(2024, 1, 7) + 0.75), 1);
    EXPECT_EQ(list.WeekNo(Day(2024, 12, 29) + 0.99), 52);

    for (QDate day(1990, 1, 1); day <= QDate(2040, 12, 31); day = day.addDays(1)) {
        ASSERT_EQ(list.WeekNo(DateTimeFromQDate(day)), day.weekNumber()) << day.toString(Qt::ISODate).toStdString();
    }
}

TEST(HolidayTablesTest, LeapYears)
{
    TStdDato list;
    EXPECT_TRUE(list.IsLeapYear(2000));
    EXPECT_TRUE(list.IsLeapYear(2024));
    EXPECT_FALSE(list.IsLeapYear(1900));
    EXPECT_FALSE(list.IsLeapYear(2023));
}

TEST(HolidayTablesTest, EveryCountrysDaysOf2023)
{
    const struct {
        TCountryLocale Country;
        QString Sunday;
        QStringList Days;
    } cases[] = {
        {TCountryLocale::Germany,
         "Sonntag",
         {"07.04 Karfreitag|Good Friday", "09.04 Ostersonntag|Easter Sunday", "10.04 Ostermontag| Easter Monday",
          "18.05 Christi Himmelfahrt|Ascension Day", "28.05 Pfingstsonntag|Whit Sunday",
          "29.05 Pfingstmontag|Whit Monday",
          // 1 November 2023 is a Wednesday: still the Wednesday before 23 November.
          "22.11 Buß- und Bettag|Day of prayer and repentance", "01.01 Neujahr|New Year's day",
          "01.05 Tag der Arbeit|Labor Day", "03.10 Tag der deutschen Einheit|German reunification Day",
          "31.10 Reformationstag|Reformation Day", "25.12 Weihnachtsfeiertag|Christmas Day",
          "26.12 Weihnachtsfeiertag|Boxing Day"}},
        {TCountryLocale::Denmark,
         "Søndag",
         {"06.04 Skærtorsdag|Maundy Thursday", "07.04 Langfredag|Good Friday", "09.04 Påskedag|Easter Sunday",
          "10.04 2. Påskedag|Easter Monday", "05.05 Store bededag|Prayer day (Local danish holiday)",
          "18.05 Kristi Himmelfartsdag|Ascension Day", "28.05 Pinsedag|Whit Sunday", "29.05 2. Pinsedag|Whit Monday",
          "01.01 Nytårsdag|New Year's day", "05.06 Grundlovsdag|Constitution Day", "25.12 Juledag|Christmas Day",
          "26.12 2. Juledag|Boxing Day"}},
        {TCountryLocale::Norway,
         "Søndag",
         {"02.04 Palmesøndag|Palm Sunday", "06.04 Skjærtorsdag|Maundy Thursday", "07.04 Langfredag|Good Friday",
          "09.04 1. Påskedag|Easter Sunday", "10.04 2. Påskedag|Easter Monday", "18.05 Kristi Himmelfart|Ascension Day",
          "28.05 1. Pinsedag |Whit Sunday", "29.05 2. Pinsedag |Whit Monday", "01.01 1. Nyttårsdag |New Year's Day",
          "01.05 Arbeidernes dag |Labor Day", "17.05 Nasjonaldag|Constitution Day", "25.12 1. Juledag |Christmas Day",
          "26.12 2. Juledag|Boxing Day"}},
        {TCountryLocale::Sweden,
         "Söndag",
         {"07.04 Långfredag|Good Friday", "09.04 Påskdagen|Easter Sunday", "10.04 Annandag påsk|Easter Monday",
          "18.05 Kristi himmelsfärdsdag|Ascension Day", "28.05 Pingstdagen|Whit Sunday",
          "06.06 Sveriges nationaldag|Nationalday of Sweden", "24.06 Midsommardagen|Midsummer Day",
          "04.11 Alla helgons dag|All Saints' Eve,", "01.01 Nyårsdagen|New Year's day", "06.01 Trettondagen|Epiphany",
          "01.05 Första maj|Labor Day", "25.12 Juldagen|Christmas Day", "26.12 Annandag jul|Boxing Day"}},
        {TCountryLocale::USA,
         "Sunday",
         {"01.01 New Year's Day|New Year's Day",
          "16.01 Birthday of Martin Luther King|Birthday of Martin Luther King",
          "20.02 Washington's Birthday|Washington's Birthday", "20.05 Armed Forces Day|Armed Forces Day",
          "29.05 Memorial Day|Memorial Day", "14.06 Flag Day|Flag Day",
          "04.07 United States of America's Independence Day|United States of America's Independence Day",
          "04.09 Labor Day|Labor Day", "09.10 Columbus Day|Columbus Day", "07.11 Election Day|Election Day",
          "11.11 Veterans Day|Veterans Day", "23.11 Thanksgiving Day|Thanksgiving Day",
          "25.12 Christmas Day|Christmas Day", "07.04 Good Friday|Good Friday", "09.04 Easter Sunday|Easter Sunday"}},
        {TCountryLocale::Greenland,
         "Sapaat",
         {"01.01 Nytårsdag|New Year's day", "05.06 Grundlovsdag|Constitution Day",
          "21.06 Inuiattut ullorsiorneq|Constitution Day", "25.12 Juledag|Christmas Day", "26.12 2. Juledag|Boxing Day",
          "06.04 Skærtorsdag|Maundy Thursday", "07.04 Langfredag|Good Friday", "09.04 Påskedag|Easter Sunday",
          "10.04 2. Påskedag|Easter Monday", "05.05 Store bededag|Prayer day (Local danish holiday)",
          "18.05 Kristi Himmelfartsdag|Ascension Day", "28.05 Pinsedag|Whit Sunday", "29.05 2. Pinsedag|Whit Monday"}},
        {TCountryLocale::France,
         "Dimanche",
         {"01.01 Nouvel an|New Year's Day", "01.05 Fête du travail|Labor Day",
          "08.05 Fête de la Victoire 1945|WWII Victory Day", "14.07 Fête nationale|Bastille Day",
          "15.08 Assumption|Assumption", "01.11 Toussaint|All Saints Day", "11.11 Armistice|Armistice Day",
          "25.12 Noel|Christmas Day", "09.04 Paques|Easter Sunday", "10.04 Lundi de paques|Easter Monday",
          "18.05 Ascension|Ascension Day", "28.05 Pentecôte|Whit Sunday", "29.05 Lundi de pentecôte|Whit Monday"}},
    };
    for (const auto& c : cases) {
        const TStdDato list = HolidaysOnly(c.Country, 2023);
        EXPECT_EQ(Listed(list), c.Days) << CountryLocaleNames[int(c.Country)].toStdString();
        EXPECT_EQ(list.SundayStr(), c.Sunday);
    }
}

TEST(HolidayTablesTest, DaysThatMoveWithTheYear)
{
    // Day of prayer and repentance: the Wednesday before 23 November.
    for (const auto& [year, day] : {std::pair{2017, 22}, {2022, 16}, {2023, 22}, {2024, 20}, {2025, 19}}) {
        const TStdDato list = HolidaysOnly(TCountryLocale::Germany, year);
        EXPECT_TRUE(Listed(list).contains(QStringLiteral("%1.11 Buß- und Bettag|Day of prayer and repentance").arg(day)))
            << year;
    }

    // The American days of the years in which their rules change.
    const struct {
        int Year;
        QStringList Present;
        QStringList Absent;
    } usa[] = {
        {1933,
         {"04.03 Inauguration Day", "22.02 Washington's Birthday", "30.05 Decoration Day", "07.11 Election Day",
          "23.11 Thanksgiving Day"},
         {"Memorial Day", "Columbus Day", "Armistice", "Veterans Day"}},
        {1970, {"22.02 Washington's Birthday", "30.05 Decoration Day"}, {"Inauguration Day", "Memorial Day"}},
        {1973,
         {"20.01 Inauguration Day", "19.02 Washington's Birthday", "28.05 Memorial Day", "08.10 Columbus Day",
          "22.10 Armistice"},
         {"Decoration Day", "Veterans Day"}},
        {1978, {"23.10 Armistice"}, {"Veterans Day"}},
        {1979, {"11.11 Veterans Day"}, {"Armistice"}},
        // 31 May 2020 is a Sunday, 1 November 2022 a Tuesday, 1 November 2026 a Sunday.
        {2020, {"25.05 Memorial Day", "03.11 Election Day", "26.11 Thanksgiving Day"}, {}},
        {2022, {"30.05 Memorial Day", "08.11 Election Day", "24.11 Thanksgiving Day"}, {}},
        {2026, {"25.05 Memorial Day", "03.11 Election Day", "26.11 Thanksgiving Day"}, {}},
    };
    for (const auto& c : usa) {
        QStringList names;
        for (const QString& line : Listed(HolidaysOnly(TCountryLocale::USA, c.Year)))
            names << line.section(QLatin1Char('|'), 0, 0);
        for (const QString& present : c.Present)
            EXPECT_TRUE(names.contains(present)) << c.Year << " " << present.toStdString();
        for (const QString& absent : c.Absent)
            for (const QString& name : names)
                EXPECT_FALSE(name.endsWith(QLatin1Char(' ') + absent)) << c.Year << " " << name.toStdString();
    }
}

TEST(HolidayTablesTest, SundaysComeFirstAndEasterSundayIsListedTwice)
{
    TStdDato list;
    list.SetCountry(TCountryLocale::Denmark);
    list.MakeHoliDays(2023);
    EXPECT_EQ(list.Year(), 2023);
    // 53 Sundays in 2023 (1 January is one), then the 12 holidays.
    EXPECT_EQ(list.Count(), 53 + 12);
    EXPECT_EQ(list.GetHolidaysInMonth(4), (THoliDayArray{2, 9, 16, 23, 30, 6, 7, 9, 10}));
    // Months 13 to 24 count as the year's months.
    EXPECT_EQ(list.GetHolidaysInMonth(16), list.GetHolidaysInMonth(4));
    EXPECT_EQ(list.GetHolidaysInMonth(4, 2024), THoliDayArray{});

    EXPECT_EQ(list.GetHolidayName(Day(2023, 4, 9) + 0.5), "Påskedag");
    EXPECT_EQ(list.GetHolidayName(Day(2023, 4, 16)), "Søndag");
    EXPECT_EQ(list.GetHolidayName(Day(2023, 4, 11)), "");
    list.SetLanguage(TLanguage::hdEnglish);
    EXPECT_EQ(list.GetHolidayName(Day(2023, 4, 9)), "Easter Sunday");
    EXPECT_EQ(list.GetHolidayName(Day(2023, 4, 16)), "Sunday");

    EXPECT_EQ(list.GetHoliDay(list.Count()), nullptr);
    EXPECT_EQ(list.GetHoliDay(-1), nullptr);

    // Setting the year rebuilds; the country only takes effect at the next build.
    list.SetCountry(TCountryLocale::France);
    EXPECT_EQ(list.SundayStr(), "Søndag");
    list.SetYear(2024);
    EXPECT_EQ(list.SundayStr(), "Dimanche");
    EXPECT_EQ(list.GetHolidaysInMonth(1, 2024), (THoliDayArray{7, 14, 21, 28, 1}));
}

TEST(HolidayTablesTest, ACountryBeyondTheTablesListsOnlySundays)
{
    TStdDato list;
    list.MakeHoliDays(2023);
    list.SetCountry(TCountryLocale(9));
    list.MakeHoliDays(2024);
    EXPECT_EQ(list.Count(), 52);
    EXPECT_EQ(list.SundayStr(), "Søndag");
    list.SetMarkSunday(false);
    list.MakeHoliDays();
    EXPECT_EQ(list.Count(), 0);
}
