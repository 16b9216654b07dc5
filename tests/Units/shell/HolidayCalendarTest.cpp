// The holiday calendar: the months of a December-January view asked with their years, the
// holidays ORed into what the month-info handler marks, the naming rules of Sundays and
// holidays, OnChange once per change, the errors before the holiday list exists, and a
// picture of the calendar.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Units/shell/HolidayCalendar.h"

#include <gtest/gtest.h>

namespace {

TDateTime Day(int AYear, int AMonth, int ADay)
{
    return DateTimeFromQDate(QDate(AYear, AMonth, ADay));
}

uint32_t Bits(std::initializer_list<int> ADays)
{
    uint32_t mask = 0;
    for (int day : ADays)
        mask |= 1u << (day - 1);
    return mask;
}

// A Danish calendar with holidays and Sundays, as wide as the main window's double calendar.
struct TDanishCalendar {
    THolidayCalendar Calendar;

    TDanishCalendar(bool AMarkSunday = true, bool AMarkHolidays = true)
    {
        Calendar.SetMarkSunday(AMarkSunday);
        Calendar.SetMarkHolidays(AMarkHolidays);
        Calendar.UpdateCalender();
        Calendar.resize(400, Calendar.sizeHint().height());
    }
};

}   // namespace

TEST(HolidayCalendarTest, ADecemberJanuaryViewAsksForThreeMonthsWithTheirYears)
{
    TDanishCalendar danish;
    THolidayCalendar& calendar = danish.Calendar;
    QList<std::pair<unsigned, unsigned>> asked;
    // The main window's note marker: a note on 7 January 2026.
    calendar.SetOnGetMonthInfo([&](QObject* Sender, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo) {
        EXPECT_EQ(Sender, &calendar);
        asked << std::pair{Year, Month};
        if (Year == 2026 && Month == 1)
            MonthBoldInfo |= Bits({7});
    });
    calendar.ShowMonth(2025, 12);
    calendar.SetDate(Day(2025, 12, 15));
    calendar.UpdateDayStates();
    EXPECT_EQ(asked, (QList<std::pair<unsigned, unsigned>>{{2025, 12}, {2026, 1}, {2026, 2}}));
    // Sundays and holidays ORed with the note day.
    EXPECT_EQ(calendar.MonthDayState(2025, 12), Bits({7, 14, 21, 28, 25, 26}));
    EXPECT_EQ(calendar.MonthDayState(2026, 1), Bits({4, 11, 18, 25, 1, 7}));
    EXPECT_EQ(calendar.MonthDayState(2026, 2), Bits({1, 8, 15, 22}));

    // Without the list's markings only the handler's days stay.
    calendar.SetMarkHolidays(false);
    calendar.SetMarkSunday(false);
    EXPECT_EQ(calendar.MonthDayState(2026, 1), Bits({7}));
}

TEST(HolidayCalendarTest, NamesOfSundaysAndHolidays)
{
    const TDateTime plainSunday = Day(2025, 3, 16), holiday = Day(2025, 4, 18), holidayOnSunday = Day(2025, 4, 20);
    const struct {
        bool MarkSunday;
        bool MarkHolidays;
        QString Sunday, Holiday, HolidayOnSunday;
    } cases[] = {
        {true, true, "Søndag", "Langfredag", "Påskedag"},
        {true, false, "", "", ""},
        {false, true, "", "Langfredag", "Påskedag"},
        {false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        TDanishCalendar danish(c.MarkSunday, c.MarkHolidays);
        THolidayCalendar& calendar = danish.Calendar;
        const std::string label = std::to_string(c.MarkSunday) + "/" + std::to_string(c.MarkHolidays);
        EXPECT_EQ(calendar.GetHelligDagName(plainSunday), c.Sunday) << label;
        EXPECT_EQ(calendar.GetHelligDagName(holiday), c.Holiday) << label;
        EXPECT_EQ(calendar.GetHelligDagName(holidayOnSunday), c.HolidayOnSunday) << label;
    }

    TDanishCalendar danish;
    THolidayCalendar& calendar = danish.Calendar;
    EXPECT_EQ(calendar.GetSundayStr(), "Søndag");
    // A date of 0 names the start date; a day of another year rebuilds the list for it.
    calendar.SetDate(Day(2031, 12, 25));
    EXPECT_EQ(calendar.GetHelligDagName(), "Juledag");
    EXPECT_EQ(calendar.StdDato()->Year(), 2031);
    calendar.SetLanguage(int(TLanguage::hdEnglish));
    EXPECT_EQ(calendar.GetHelligDagName(Day(2020, 6, 5)), "Constitution Day");
    calendar.SetCountry(int(TCountryLocale::Germany));
    EXPECT_EQ(calendar.GetSundayStr(), "Sonntag");
    EXPECT_EQ(calendar.GetHelligDagName(Day(2023, 11, 22)), "Day of prayer and repentance");
}

TEST(HolidayCalendarTest, OnChangeFiresOncePerChange)
{
    TDanishCalendar danish;
    THolidayCalendar& calendar = danish.Calendar;
    calendar.SetMultiSelect(true);
    calendar.SetMaxSelectRange(2147483647);
    calendar.SetPeriod(Day(2025, 1, 1), Day(2025, 1, 1));
    int changes = 0;
    calendar.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &calendar);
        ++changes;
    };

    calendar.SetPeriod(Day(2025, 3, 1), Day(2025, 3, 31));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(calendar.Date(), Day(2025, 3, 1));
    EXPECT_EQ(calendar.EndDate(), Day(2025, 3, 31));
    calendar.SetPeriod(Day(2025, 3, 1), Day(2025, 3, 31));
    EXPECT_EQ(changes, 1);
    calendar.SetPeriod(Day(2025, 3, 1), Day(2025, 4, 30));
    EXPECT_EQ(changes, 2);

    calendar.SetDate(Day(2025, 3, 1) + 0.4);   // the same day
    calendar.SetEndDate(Day(2025, 4, 30));
    EXPECT_EQ(changes, 2);
    calendar.SetDate(Day(2025, 3, 2));
    calendar.SetEndDate(Day(2025, 4, 29));
    EXPECT_EQ(changes, 4);
}

TEST(HolidayCalendarTest, WithoutAHolidayListTheNamesRaise)
{
    THolidayCalendar calendar;
    calendar.resize(202, calendar.sizeHint().height());
    for (const auto& [call, procedure] :
         std::initializer_list<std::pair<std::function<void()>, QString>>{
             {[&] { calendar.GetHelligDagName(Day(2025, 4, 20)); }, "GetHelligDagName"},
             {[&] { calendar.GetSundayStr(); }, "GetSundayStr"},
             {[&] {
                  uint32_t bold = 0;
                  calendar.InternalMonthInfoEvent(&calendar, 2025, 4, bold);
              },
              "InternalMonthInfoEvent"}}) {
        try {
            call();
            ADD_FAILURE() << procedure.toStdString() << " did not raise";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "THolidayCalendar." + procedure + ": StdDato not assigned!");
        }
    }
    // The control itself still draws, with the handler's days only.
    calendar.SetOnGetMonthInfo([](QObject*, unsigned, unsigned, uint32_t& MonthBoldInfo) { MonthBoldInfo = Bits({2}); });
    calendar.SetDate(Day(2025, 4, 20));
    EXPECT_EQ(calendar.MonthDayState(2025, 4), Bits({2}));
    EXPECT_FALSE(calendar.grab().isNull());
}

TEST(HolidayCalendarTest, Picture)
{
    TDanishCalendar danish;
    THolidayCalendar& calendar = danish.Calendar;
    // A calendar note on 7 May.
    calendar.SetOnGetMonthInfo([](QObject*, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo) {
        if (Year == 2025 && Month == 5)
            MonthBoldInfo |= Bits({7});
    });
    TMonthCalColors colors = calendar.CalColors();
    colors.TitleBackColor = RGB(78, 180, 82);
    calendar.SetCalColors(colors);
    calendar.SetMultiSelect(true);
    calendar.SetMaxSelectRange(2147483647);
    calendar.SetPeriod(Day(2025, 4, 22), Day(2025, 4, 25));
    calendar.ShowMonth(2025, 4);
    EXPECT_EQ(calendar.MonthDayState(2025, 4), Bits({6, 13, 20, 27, 17, 18, 21}));
    EXPECT_EQ(calendar.MonthDayState(2025, 5), Bits({4, 11, 18, 25, 16, 29, 7}));
    const QString path = SaveScreenshot(calendar.grab().toImage(), QStringLiteral("holiday-calendar"));
    EXPECT_TRUE(QFile::exists(path));
}
