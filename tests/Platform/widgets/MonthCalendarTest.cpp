// The month calendar: the months its width holds, the days it shows and asks day states
// for, one day or a range chosen by mouse and keys up to the longest range, and the
// programmatic selection bringing its month into view.
#include "Platform/widgets/MonthCalendar.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TDateTime Day(int AYear, int AMonth, int ADay)
{
    return DateTimeFromQDate(QDate(AYear, AMonth, ADay));
}

QDate AsDate(TDateTime AValue)
{
    return QDateFromDateTime(AValue);
}

// Records the runs of months it is asked about and marks the 3rd of every month.
class TRecordingCalendar : public TMonthCalendar {
public:
    QList<QDate> Asked;

protected:
    void GetDayState(int AYear, int AMonth, QList<uint32_t>& AStates) override
    {
        for (int i = 0; i < AStates.size(); ++i) {
            Asked << QDate(AYear, AMonth, 1).addMonths(i);
            AStates[i] = 1u << 2;
        }
    }
};

}   // namespace

TEST(MonthCalendarTest, ShowsAsManyMonthsAsItsWidthHolds)
{
    TMonthCalendar calendar;
    calendar.SetWeekNumbers(true);
    const QSize one = calendar.sizeHint();
    EXPECT_LE(one.width(), 202);
    calendar.resize(202, one.height());
    EXPECT_EQ(calendar.VisibleMonthCount(), 1);
    calendar.resize(400, one.height());
    EXPECT_EQ(calendar.VisibleMonthCount(), 2);
    calendar.resize(one.width() - 40, one.height());
    EXPECT_EQ(calendar.VisibleMonthCount(), 1);
}

TEST(MonthCalendarTest, VisibleRangeAndTheMonthsAskedFor)
{
    TRecordingCalendar calendar;
    calendar.resize(400, calendar.sizeHint().height());
    // 1 December 2025 is a Monday: the view starts on it and ends in February's first week.
    calendar.ShowMonth(2025, 12);
    calendar.SetDate(Day(2025, 12, 15));
    EXPECT_EQ(AsDate(calendar.FirstVisibleDate()), QDate(2025, 12, 1));
    EXPECT_EQ(AsDate(calendar.LastVisibleDate()), QDate(2026, 2, 8));
    EXPECT_EQ(AsDate(calendar.FirstVisibleMonth()), QDate(2025, 12, 1));
    EXPECT_EQ(AsDate(calendar.LastVisibleMonth()), QDate(2026, 1, 31));
    calendar.UpdateDayStates();
    EXPECT_EQ(calendar.Asked, (QList<QDate>{QDate(2025, 12, 1), QDate(2026, 1, 1), QDate(2026, 2, 1)}));
    EXPECT_EQ(calendar.MonthDayState(2026, 2), 1u << 2);
    EXPECT_EQ(calendar.MonthDayState(2026, 3), 0u);

    // Asked again only when the view moves.
    calendar.Asked.clear();
    calendar.grab();
    EXPECT_TRUE(calendar.Asked.isEmpty());
    calendar.SetDate(Day(2026, 1, 5));   // already in view
    calendar.grab();
    EXPECT_TRUE(calendar.Asked.isEmpty());
    calendar.ShowMonth(2024, 2);
    calendar.grab();
    EXPECT_EQ(calendar.Asked, (QList<QDate>{QDate(2024, 1, 1), QDate(2024, 2, 1), QDate(2024, 3, 1), QDate(2024, 4, 1)}));
}

TEST(MonthCalendarTest, ProgrammaticSelection)
{
    TMonthCalendar calendar;
    calendar.resize(202, calendar.sizeHint().height());
    calendar.ShowMonth(2000, 1);
    calendar.SetDate(Day(2024, 5, 10) + 0.6);
    EXPECT_EQ(calendar.Date(), Day(2024, 5, 10));
    EXPECT_EQ(AsDate(calendar.FirstVisibleMonth()), QDate(2024, 5, 1));
    calendar.SetDate(Day(2024, 8, 1));
    EXPECT_EQ(AsDate(calendar.FirstVisibleMonth()), QDate(2024, 8, 1));

    calendar.SetMultiSelect(true);
    EXPECT_EQ(calendar.EndDate(), Day(2024, 8, 1));
    calendar.SetEndDate(Day(2024, 8, 5));
    EXPECT_EQ(calendar.Date(), Day(2024, 8, 1));
    // At most seven days: the start follows the end.
    calendar.SetEndDate(Day(2024, 8, 20));
    EXPECT_EQ(calendar.Date(), Day(2024, 8, 14));
    // A start after the end takes the end along.
    calendar.SetDate(Day(2024, 9, 3));
    EXPECT_EQ(calendar.EndDate(), Day(2024, 9, 3));
    calendar.SetMaxSelectRange(2147483647);
    calendar.SetEndDate(Day(2025, 9, 3));
    EXPECT_EQ(calendar.Date(), Day(2024, 9, 3));
}

TEST(MonthCalendarTest, MouseAndKeysSelect)
{
    TMonthCalendar calendar;
    calendar.resize(400, calendar.sizeHint().height());
    calendar.ShowMonth(2024, 4);
    calendar.SetDate(Day(2024, 4, 10));
    int clicks = 0;
    calendar.OnClick = [&](TMonthCalendar&) { ++clicks; };
    calendar.show();

    const auto click = [&](int AMonth, int ADay, Qt::KeyboardModifiers AModifiers = {}) {
        const QRect cell = calendar.DayRect(Day(2024, AMonth, ADay));
        ASSERT_FALSE(cell.isEmpty()) << AMonth << "/" << ADay;
        QTest::mouseClick(&calendar, Qt::LeftButton, AModifiers, cell.center());
    };
    click(4, 22);
    EXPECT_EQ(calendar.Date(), Day(2024, 4, 22));
    EXPECT_EQ(calendar.EndDate(), Day(2024, 4, 22));
    EXPECT_EQ(clicks, 1);
    // Without range mode a shift click chooses one day as well.
    click(4, 25, Qt::ShiftModifier);
    EXPECT_EQ(calendar.Date(), Day(2024, 4, 25));
    EXPECT_EQ(calendar.EndDate(), Day(2024, 4, 25));

    calendar.SetMultiSelect(true);
    calendar.SetMaxSelectRange(3);
    click(4, 22);
    click(4, 26, Qt::ShiftModifier);
    EXPECT_EQ(calendar.Date(), Day(2024, 4, 22));
    EXPECT_EQ(calendar.EndDate(), Day(2024, 4, 24));
    click(4, 18, Qt::ShiftModifier);
    EXPECT_EQ(calendar.Date(), Day(2024, 4, 20));
    EXPECT_EQ(calendar.EndDate(), Day(2024, 4, 22));
    QTest::keyClick(&calendar, Qt::Key_Right);
    EXPECT_EQ(calendar.Date(), Day(2024, 4, 21));
    EXPECT_EQ(calendar.EndDate(), Day(2024, 4, 21));
    QTest::keyClick(&calendar, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(calendar.EndDate(), Day(2024, 4, 23));

    // A greyed day of the month after the last one shown brings its month into view.
    click(6, 2);
    EXPECT_EQ(calendar.Date(), Day(2024, 6, 2));
    EXPECT_EQ(AsDate(calendar.FirstVisibleMonth()), QDate(2024, 5, 1));
    EXPECT_EQ(clicks, 6);
}
