// The reports main window's calendar and the report executer's log viewer: while the
// viewer is the active window, a click shows the log rows of the start day alone.
#include "tests/Units/automation/ExecuterLogTestSupport.h"

#include "Platform/widgets/DBTableView.h"
#include "Units/reportsmain/ReportsMainWindow.h"
#include "Units/shell/HolidayCalendar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class ExecuterLogCalendarTest : public TExecuterLogDbTest {
protected:
    void SetUp() override
    {
        TExecuterLogDbTest::SetUp();
        SignIn(Manager);
    }

    void TearDown() override
    {
        Main.reset();
        TExecuterLogDbTest::TearDown();
    }

    void AddRow(TDateTime AStamp, const QString& AText) const { TExecuterLogDbTest::AddRow(AStamp, 1, 0, AText); }

    QStringList Texts(TVelkadoLog* AViewer) const
    {
        TDBTableView* view = AViewer->View();
        const int column = view->ColumnOfField(S("LogText"));
        QStringList texts;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            texts << view->model()->index(r, column).data().toString();
        return texts;
    }

    std::unique_ptr<TReportsMain> Main;
};

TEST_F(ExecuterLogCalendarTest, AClickShowsTheStartDayAloneEvenInRangeMode)
{
    AddRow(EncodeDate(2026, 5, 3) + TDateTime(0.75), S("the day before"));
    AddRow(EncodeDate(2026, 5, 4), S("start day, midnight"));
    AddRow(EncodeDate(2026, 5, 4) + TDateTime(0.5), S("start day, noon"));
    AddRow(EncodeDate(2026, 5, 5), S("inside the range"));

    Main.reset(TFormVelkado::Create<TReportsMain>());
    Main->resize(1366, 768);
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    auto* viewer = qobject_cast<TVelkadoLog*>(Main->ShowExecuterLog());
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(Main->ActiveChild(), viewer);

    THolidayCalendar* calendar = Main->MonthCalendar();
    calendar->SetMultiSelect(true);
    calendar->SetDate(EncodeDate(2026, 5, 4));
    calendar->SetEndDate(EncodeDate(2026, 5, 9));
    Main->MonthCalendar1Click();
    EXPECT_EQ(QDateFromDateTime(viewer->FromDate()), QDate(2026, 5, 4));
    EXPECT_EQ(QDateFromDateTime(viewer->ToDate()), QDate(2026, 5, 4));
    EXPECT_EQ(Texts(viewer), (QStringList{S("start day, noon"), S("start day, midnight")}));

    // Another day, and a window that is not in front keeps its rows.
    calendar->SetMultiSelect(false);
    calendar->SetDate(EncodeDate(2026, 5, 3));
    calendar->SetEndDate(EncodeDate(2026, 5, 3));
    Main->MonthCalendar1Click();
    EXPECT_EQ(Texts(viewer), QStringList{S("the day before")});
    auto* other = new QWidget;
    Main->MdiArea()->addSubWindow(other)->show();
    Main->MdiArea()->setActiveSubWindow(Main->MdiArea()->subWindowList().last());
    calendar->SetDate(EncodeDate(2026, 5, 5));
    calendar->SetEndDate(EncodeDate(2026, 5, 5));
    Main->MonthCalendar1Click();
    EXPECT_EQ(Texts(viewer), QStringList{S("the day before")});
}

}   // namespace
