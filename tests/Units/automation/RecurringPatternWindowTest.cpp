// The recurrence dialog: the schedule dialog of a report-automation job (rule box hidden,
// whole-day schedules ending when they start, "23:59" as the end of every schedule, the
// record of each period); the ware dialog's checks in their order with their messages;
// stored patterns of every period loaded and confirmed at once giving the same record;
// the rule values as the user ticks, types and leaves them; the release on close.
#include "tests/Units/automation/PatternWindowTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/automation/RecurringPattern.h"
#include "Units/automation/RecurringPatternMX.h"
#include "Units/gui/fehTitleHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

#include <functional>

namespace {

using P = TRecurringPeriod;
using R = TRecurringRule;
using F = TFormRecurringPattern;

QString S(const char* AText) { return QString::fromUtf8(AText); }

constexpr int Sauna = 61;
// Items of the ware rule list: ordinals 1 to 17 first.
constexpr int PriceItem = 0;
constexpr int NumberForSaleItem = 3;
constexpr int ArrivalItem = 4;

class RecurringPatternWindowTest : public TPatternWindowTest {
protected:
    void SetUp() override
    {
        TPatternWindowTest::SetUp();
        Execute(QStringLiteral("INSERT INTO Ware (WareNumber, WareName, WareGroupNumber, ResultAccountNumber, SortNumber, Price, Arrangement, Payment) VALUES (%1, 'Sauna evening', 1, 1, 1, 0, 0, 0)").arg(Sauna));
    }

    void TearDown() override
    {
        delete Window.data();
        TPatternWindowTest::TearDown();
    }

    // A schedule dialog as the set-up window opens it: settings loaded, then shown.
    F& OpenSchedule(int APattern = -1, const TRecurringPeriodSet& APeriods = {})
    {
        Window = new F;
        Window->SetRecurrencePatternId(APattern);
        Window->SetWareNumber(-1);
        Window->SetRecurringRuleSet(TRecurringRuleSet{R::rtReportAutomationSchedule});
        Window->SetRecurringPeriodSet(APeriods);
        Window->LoadSettings();
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.data()));
        return *Window;
    }

    // A ware dialog: it loads its pattern when shown.
    F& OpenWare(int APattern = -1, const TRecurringPeriodSet& APeriods = {})
    {
        Window = new F;
        Window->SetRecurrencePatternId(APattern);
        Window->SetWareNumber(Sauna);
        Window->SetRecurringPeriodSet(APeriods);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.data()));
        return *Window;
    }

    // Presses Save/Close with the message boxes answered OK; their texts.
    QStringList Save(F& AWindow)
    {
        TModalDriver driver;
        for (int i = 0; i < 3; ++i)
            driver.Answer(mrOk);
        AWindow.btnSaveClose->click();
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
        return driver.Messages;
    }

    // Ticks a rule and selects it as a click on it does: the list takes the focus first.
    static void PickRule(F& AWindow, int AItem)
    {
        AWindow.clbRules->setFocus();
        AWindow.clbRules->SetChecked(AItem, true);
        AWindow.clbRules->setCurrentRow(AItem);
        AWindow.clbRulesClick();
    }

    static void SetDays(const std::array<QCheckBox*, 7>& ABoxes, std::initializer_list<int> AIsoWeekdays)
    {
        for (QCheckBox* box : ABoxes)
            box->setChecked(false);
        for (int day : AIsoWeekdays)
            ABoxes[std::size_t(day - 1)]->setChecked(true);
    }

    // The rule values as "Type=Value" in their order.
    static QStringList Values(TClientDataSet& ARules)
    {
        QStringList values;
        for (ARules.First(); !ARules.Eof(); ARules.Next())
            values << QStringLiteral("%1=%2").arg(ARules.FieldByName(S("Type"))->AsInteger()).arg(ARules.FieldByName(S("Value"))->AsString());
        return values;
    }

    int StorePattern(const TRecurringPatternRecord& ARecord, R ARule, const QString& AValue)
    {
        TClientDataSet rules;
        rules.FieldDefs().Add(S("Type"), TFieldType::ftInteger);
        rules.FieldDefs().Add(S("Value"), TFieldType::ftString, 50);
        rules.FieldDefs().Add(S("CompareType"), TFieldType::ftInteger);
        rules.CreateDataSet();
        rules.AppendRecord({int(ARule), AValue, 1});
        return Write<int>([&](TDbState* AState) {
            int key = 0;
            TRecurringPatternMX::SaveRecurringPattern(AState, Sauna, ARecord, rules, key);
            return key;
        });
    }

    QPointer<F> Window;
};

// The fields of a record that the dialog fills, as one text.
QString Fields(const TRecurringPatternRecord& r)
{
    return QStringLiteral("%1|%2-%3|P%4 Each%5 EachDay%6 Weekday%7 Every%8 EachMonth%9 Days%10|%11..%12 x%13|rules %14")
        .arg(r.Name, r.StartTime, r.EndTime)
        .arg(int(r.RecurringPeriod))
        .arg(r.Each)
        .arg(r.EachDay)
        .arg(r.Weekday)
        .arg(r.Every)
        .arg(r.EachMonth)
        .arg(r.Daypattern)
        .arg(FormatDateTime(S("yyyy-mm-dd"), r.StartRecurringDateTime), FormatDateTime(S("yyyy-mm-dd"), r.EndRecurringDateTime))
        .arg(r.EndRecurringOccurence)
        .arg(r.RecurringRuleStr);
}

}   // namespace

// --- Creating and the schedule dialog -----------------------------------------------------

TEST_F(RecurringPatternWindowTest, ANewWindowStartsFromTheSystemDateWithTheWareRules)
{
    F window;
    EXPECT_EQ(window.windowTitle(), S("Rules"));
    EXPECT_EQ(window.lblTitle->TitleCaption(), S(" Rules"));
    EXPECT_EQ(window.clbRules->Count(), 19) << "ordinals 1 to 17, 26 and 28";
    EXPECT_EQ(window.clbRules->Objects(0), int(R::rtPricePerTime));
    EXPECT_EQ(window.clbRules->Objects(17), int(R::rtOwnerPayment));
    EXPECT_EQ(window.clbRules->Objects(18), int(R::rtOnlineWareOrder));
    EXPECT_FALSE(window.ScheduleMode());
    for (QDateEdit* picker : {window.dtpStartDate, window.dtpEndDate, window.dtpStartDateRecurring})
        EXPECT_EQ(picker->date(), QDate(2027, 1, 6)) << picker->objectName().toStdString();
    // Daily at first: the range's end is the start plus one occurrence of one day.
    EXPECT_EQ(window.rgRecurringPeriod->ItemIndex(), int(F::piDaily));
    EXPECT_EQ(window.pcRecurringPattern->currentIndex(), int(F::piDaily));
    EXPECT_EQ(window.dtpEndDateRecurring->date(), QDate(2027, 1, 7));
    EXPECT_FALSE(window.cbRecurring->isChecked());
    EXPECT_FALSE(window.rgRecurringPeriod->isEnabled()) << "the recurrence controls follow Recurring";
    EXPECT_TRUE(window.gbRecurring->isEnabled()) << "the group itself keeps its state";
    EXPECT_TRUE(window.dtpStartDate->isEnabled());
    EXPECT_TRUE(window.rbEndAfterXOccurce->isChecked());
    EXPECT_EQ(window.rbNoEndDate->toolTip(), S("No enddate means that pattern is created for 5 years"));
    // The locale's names, the week-number texts and the system date's day and month.
    EXPECT_EQ(window.cbWeeklyDays[0]->text(), S("Monday"));
    EXPECT_EQ(window.cbMinuteDays[6]->text(), S("Sunday"));
    EXPECT_EQ(window.cbMonthlyWeekText->currentText(), S("First"));
    EXPECT_EQ(window.cbMonthlyWeekdayText->currentText(), S("Monday"));
    EXPECT_EQ(window.spedMonthlyDayCount->value(), 6);
    EXPECT_EQ(window.cbYearlyMonth->currentText(), S("January"));
    EXPECT_EQ(window.cbYearlyMonth1->count(), 12);
    EXPECT_EQ(window.spedYearlyDayCount->value(), 6);
    EXPECT_EQ(window.cbCompareType->count(), 6);
    EXPECT_EQ(window.cbCompareType->itemText(5), S("not ="));
    EXPECT_EQ(window.cbCompareType->itemData(5).toInt(), 6);
    // The ranges of the steps.
    const struct {
        QSpinBox* Spin;
        int Max;
    } ranges[] = {{window.spedMinute, 99}, {window.spedDailyDays, 999}, {window.spedMonthlyDayCount, 31}, {window.spedOccurences, 999}};
    for (const auto& r : ranges) {
        EXPECT_EQ(r.Spin->minimum(), 1) << r.Spin->objectName().toStdString();
        EXPECT_EQ(r.Spin->maximum(), r.Max) << r.Spin->objectName().toStdString();
    }
}

TEST_F(RecurringPatternWindowTest, TheScheduleDialogHidesTheRulesAndShowsTheName)
{
    F& window = OpenSchedule();
    EXPECT_TRUE(window.ScheduleMode());
    EXPECT_FALSE(window.gbRule->isVisible());
    EXPECT_TRUE(window.edPatternName->isVisible());
    EXPECT_TRUE(window.lblPatternName->isVisible());
    EXPECT_FALSE(window.dtpEndDate->isVisible());
    EXPECT_TRUE(window.clbRules->Checked(0));
    EXPECT_EQ(window.btnSaveClose->text(), S("OK"));
    EXPECT_EQ(window.btnClose->text(), S("Cancel"));
    EXPECT_EQ(window.dtpStartDateRecurring->date(), QDate::currentDate()) << "an edited schedule starts again today";
    // The end time only for Minutes and Hourly.
    EXPECT_FALSE(window.teEndTime->isVisible());
    window.cbRecurring->setChecked(true);
    window.rgRecurringPeriod->SetItemIndex(F::piHourly);
    EXPECT_TRUE(window.teEndTime->isVisible());
    EXPECT_TRUE(window.lblEnd->isVisible());
    ShowAndPicture(window, S("recurring_pattern_schedule_hourly"));
    window.rgRecurringPeriod->SetItemIndex(F::piWeekly);
    EXPECT_FALSE(window.teEndTime->isVisible());
    // The other schedule rules name the pattern themselves; the long-stay rule shows the name.
    const struct {
        R Rule;
        const char* Name;
        bool NameShown;
    } named[] = {{R::rtCustomerSyncSchedule, "CustomerImportSchedule", false},
                 {R::rtEconomyExportSchedule1, "EconomyExportSchedule1", false},
                 {R::rtEconomyExportSchedule2, "EconomyExportSchedule2", false},
                 {R::rtLusaLongStay, "", true}};
    for (const auto& c : named) {
        SCOPED_TRACE(int(c.Rule));
        F other;
        other.SetRecurringRuleSet(TRecurringRuleSet{c.Rule});
        other.LoadSettings();
        other.show();
        EXPECT_EQ(other.edPatternName->text(), S(c.Name));
        EXPECT_EQ(other.edPatternName->isVisible(), c.NameShown);
    }
}

TEST_F(RecurringPatternWindowTest, EverySchedulePeriodGivesItsRecordEndingAt2359)
{
    const QString today = FormatDateTime(S("yyyy-mm-dd"), Date());
    const struct {
        F::TPeriodItem Item;
        std::function<void(F&)> Shape;
        const char* Expected;   // after the name and times
    } cases[] = {
        {F::piMinutes, [](F& w) { w.spedMinute->setValue(15); SetDays(w.cbMinuteDays, {1, 5}); w.teEndTime->setTime(QTime(18, 0)); },
         "P6 Each15 EachDay0 Weekday0 Every0 EachMonth0 Days17|%1..1899-12-30 x1"},
        // The system date's weekday (Wednesday) is ticked on choosing the period.
        {F::piHourly, [](F& w) { w.spedHourly->setValue(2); w.cbHourlyDays[1]->setChecked(true); w.teEndTime->setTime(QTime(18, 0)); },
         "P5 Each2 EachDay0 Weekday0 Every0 EachMonth0 Days6|%1..1899-12-30 x1"},
        {F::piDaily, [](F& w) { w.spedDailyDays->setValue(3); w.spedOccurences->setValue(4); },
         "P1 Each3 EachDay0 Weekday0 Every0 EachMonth0 Days0|%1..1899-12-30 x4"},
        {F::piWeekly, [](F& w) { w.spedDailyWeekCount->setValue(2); w.cbWeeklyDays[0]->setChecked(true); w.rbNoEndDate->setChecked(true); },
         "P2 Each2 EachDay0 Weekday0 Every0 EachMonth0 Days5|%1..1899-12-30 x0"},
        {F::piMonthly, [](F& w) { w.spedMonthlyDayCount->setValue(15); w.spMonthlyMonthCount->setValue(2); w.rbEndByDate->setChecked(true);
                                   w.dtpEndDateRecurring->setDate(QDate(2030, 6, 30)); },
         "P3 Each2 EachDay15 Weekday0 Every0 EachMonth0 Days0|%1..2030-06-30 x0"},
        {F::piYearly, [](F& w) { w.rbYearlyPattern2->setChecked(true); w.cbYearlyWeekText->setCurrentIndex(4);
                                  w.cbYearlyWeekdayText->setCurrentIndex(6); w.cbYearlyMonth1->setCurrentIndex(2); },
         "P4 Each0 EachDay0 Weekday6 Every4 EachMonth2 Days0|%1..1899-12-30 x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Item));
        F& window = OpenSchedule();
        window.edPatternName->setText(S("Night report"));
        window.cbRecurring->setChecked(true);
        window.rgRecurringPeriod->SetItemIndex(c.Item);
        // An end before the start: whole-day schedules take the start time before the checks.
        window.teStartTime->setTime(QTime(8, 30));
        window.teEndTime->setTime(QTime(7, 0));
        c.Shape(window);
        QPointer<F> guard(&window);
        EXPECT_EQ(Save(window), QStringList());
        ASSERT_EQ(window.ModalResult(), mrOk);
        EXPECT_EQ(Fields(window.RecurringPatternRecord()),
                  S("Night report|08:30-23:59|") + S(c.Expected).arg(today) + S("|rules 25"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull()) << "released once control returns to the event loop";
    }
    // Minutes keep their end time: one before the start fails.
    F& minutes = OpenSchedule();
    minutes.cbRecurring->setChecked(true);
    minutes.rgRecurringPeriod->SetItemIndex(F::piMinutes);
    minutes.teStartTime->setTime(QTime(8, 30));
    minutes.teEndTime->setTime(QTime(7, 0));
    EXPECT_EQ(Save(minutes), QStringList{S("End time before start time is not allowed")});
    EXPECT_EQ(minutes.ModalResult(), mrNone);
    EXPECT_TRUE(minutes.isVisible());
}

// --- The ware dialog's checks ---------------------------------------------------------------

TEST_F(RecurringPatternWindowTest, TheWareChecksGiveTheirMessagesInOrder)
{
    const struct {
        const char* Name;
        TRecurringPeriodSet Periods;
        std::function<void(F&)> Shape;
        const char* Message;
        std::function<void(F&)> Check;
    } cases[] = {
        {"empty price", {}, [](F& w) { PickRule(w, PriceItem); },
         "Ware price must be a real number",
         [](F& w) { EXPECT_EQ(w.clbRules->currentRow(), PriceItem); EXPECT_TRUE(w.edPatternValue->isVisible()); }},
        {"empty number for sale", {}, [](F& w) { PickRule(w, NumberForSaleItem); },
         "Number for sale must be a real number", [](F& w) { EXPECT_EQ(w.clbRules->currentRow(), NumberForSaleItem); }},
        {"end before start", {}, [](F& w) { PickRule(w, PriceItem); w.edPatternValue->setText(S("120")); w.teStartTime->setTime(QTime(10, 0));
                                             w.teEndTime->setTime(QTime(9, 59)); },
         "End time before start time is not allowed", nullptr},
        {"no rule", {}, [](F&) {}, "Please select at least one rule", nullptr},
        // Not recurring, and still the weekly page's days are checked.
        {"weekly without a day", {}, [](F& w) { PickRule(w, ArrivalItem); w.rgRecurringPeriod->SetItemIndex(F::piWeekly); SetDays(w.cbWeeklyDays, {}); },
         "At least one day should be selected", nullptr},
        {"hourly without a day", {}, [](F& w) { PickRule(w, ArrivalItem); w.rgRecurringPeriod->SetItemIndex(F::piHourly); SetDays(w.cbHourlyDays, {}); },
         "At least one day should be selected", nullptr},
        {"minutes after night audit", TRecurringPeriodSet::Range(P::rpNone, P::rpYearly),
         [](F& w) { PickRule(w, ArrivalItem); w.cbRecurring->setChecked(true); w.rgRecurringPeriod->SetItemIndex(F::piMinutes); },
         "Recurring per Minutes not allowed", nullptr},
        {"hourly after night audit", TRecurringPeriodSet::Range(P::rpNone, P::rpYearly),
         [](F& w) { PickRule(w, ArrivalItem); w.cbRecurring->setChecked(true); w.rgRecurringPeriod->SetItemIndex(F::piHourly); },
         "Recurring per Hourly not allowed", nullptr},
        {"yearly when only weekly", TRecurringPeriodSet{P::rpWeekly},
         [](F& w) { PickRule(w, ArrivalItem); w.cbRecurring->setChecked(true); w.rgRecurringPeriod->SetItemIndex(F::piYearly); },
         "Recurring per Yearly not allowed", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        F& window = OpenWare(-1, c.Periods);
        c.Shape(window);
        EXPECT_EQ(Save(window), QStringList{S(c.Message)});
        EXPECT_EQ(window.ModalResult(), mrNone) << "the window stays open";
        EXPECT_TRUE(window.isVisible());
        if (c.Check)
            c.Check(window);
        delete Window.data();
    }
}

TEST_F(RecurringPatternWindowTest, AWarePatternIsNamedAfterTheWareAndAccepted)
{
    F& window = OpenWare();
    EXPECT_EQ(window.edPatternName->text(), S("Sauna evening"));
    EXPECT_TRUE(window.gbRule->isVisible());
    EXPECT_EQ(window.btnSaveClose->text(), S("Save/Cl&ose"));
    EXPECT_EQ(window.clbRules->currentRow(), 0) << "the first rule selected";
    EXPECT_TRUE(window.edPatternValue->isVisible());
    EXPECT_FALSE(window.cbCompareType->isVisible()) << "a ware price has no compare type";
    // Only digits and the locale's decimal separator go into the value.
    window.edPatternValue->setFocus();
    QTest::keyClicks(window.edPatternValue, S("1a2x.5-"));
    EXPECT_EQ(window.edPatternValue->text(), S("12.5"));
    {
        TScopedFormatSettings comma;
        FormatSettings().DecimalSeparator = QLatin1Char(',');
        window.edPatternValue->clear();
        QTest::keyClicks(window.edPatternValue, S("7.5,25"));
        EXPECT_EQ(window.edPatternValue->text(), S("75,25"));
    }
    PickRule(window, PriceItem);
    window.edPatternValue->setText(S("120"));
    window.cbRecurring->setChecked(true);
    window.rgRecurringPeriod->SetItemIndex(F::piMonthly);
    window.spedMonthlyDayCount->setValue(31);
    ShowAndPicture(window, S("recurring_pattern_ware_monthly"));
    // A day above 28 is told about and accepted.
    EXPECT_EQ(Save(window), QStringList{S("Some month have less days than 31.00 days. In these months the pattern occur on the last day in the month")});
    ASSERT_EQ(window.ModalResult(), mrOk);
    EXPECT_EQ(window.RecurringPatternRecord().EachDay, 31);
    EXPECT_EQ(Values(window.RecurringValue()), QStringList{S("1=120")});
}

TEST_F(RecurringPatternWindowTest, ADailyWarePatternEndingAtMidnightEndsAt2359)
{
    const struct {
        F::TPeriodItem Item;
        QTime End;
        const char* Expected;
    } cases[] = {{F::piDaily, QTime(0, 0), "23:59"}, {F::piDaily, QTime(17, 0), "17:00"}, {F::piWeekly, QTime(0, 0), "00:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        F& window = OpenWare();
        PickRule(window, ArrivalItem);
        window.cbRecurring->setChecked(true);
        window.rgRecurringPeriod->SetItemIndex(c.Item);
        window.teStartTime->setTime(QTime(0, 0));
        window.teEndTime->setTime(c.End);
        EXPECT_EQ(Save(window), QStringList());
        ASSERT_EQ(window.ModalResult(), mrOk);
        EXPECT_EQ(window.RecurringPatternRecord().EndTime, S(c.Expected));
        EXPECT_EQ(window.RecurringPatternRecord().StartTime, S("00:00"));
    }
}

// --- Stored patterns -------------------------------------------------------------------------

TEST_F(RecurringPatternWindowTest, AStoredPatternConfirmedAtOnceGivesTheSameRecord)
{
    const auto pattern = [](P APeriod, std::function<void(TRecurringPatternRecord&)> AShape) {
        TRecurringPatternRecord r;
        r.Name = QStringLiteral("Sauna");
        r.StartTime = QStringLiteral("08:05");
        r.EndTime = QStringLiteral("21:00");
        r.RecurringPeriod = APeriod;
        r.StartRecurringDateTime = EncodeDate(2027, 2, 1);
        r.EndRecurringOccurence = 3;
        r.RecurringRuleStr = QStringLiteral("1");
        AShape(r);
        return r;
    };
    const struct {
        const char* Name;
        TRecurringPatternRecord Record;
    } cases[] = {
        {"one time", pattern(P::rpNone, [](auto& r) { r.EndRecurringDateTime = EncodeDate(2027, 2, 3); r.EndRecurringOccurence = 0; })},
        {"minutes", pattern(P::rpMinutes, [](auto& r) { r.Each = 30; r.Daypattern = RecurringDayPattern({2, 4}); })},
        {"hourly", pattern(P::rpHourly, [](auto& r) { r.Each = 3; r.Daypattern = RecurringDayPattern({1, 7}); })},
        {"daily by step", pattern(P::rpDaily, [](auto& r) { r.Each = 2; r.EndRecurringDateTime = EncodeDate(2027, 2, 20); r.EndRecurringOccurence = 0; })},
        {"every weekday", pattern(P::rpDaily, [](auto& r) { r.Each = -1; })},
        {"weekly", pattern(P::rpWeekly, [](auto& r) { r.Each = 2; r.Daypattern = RecurringDayPattern({1, 5}); })},
        {"monthly by day", pattern(P::rpMonthly, [](auto& r) { r.EachDay = 14; r.Each = 2; })},
        {"monthly by weekday", pattern(P::rpMonthly, [](auto& r) { r.Every = 1; r.Weekday = 2; r.Each = 3; })},
        {"yearly by date", pattern(P::rpYearly, [](auto& r) { r.Every = -1; r.EachMonth = 5; r.Each = 10; })},
        {"yearly by weekday", pattern(P::rpYearly, [](auto& r) { r.Every = 4; r.Weekday = 6; r.EachMonth = 2; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int key = StorePattern(c.Record, R::rtPricePerTime, S("120"));
        F& window = OpenWare(key);
        EXPECT_TRUE(window.clbRules->Checked(PriceItem));
        EXPECT_EQ(window.edPatternValue->text(), S("120"));
        EXPECT_EQ(Save(window), QStringList());
        ASSERT_EQ(window.ModalResult(), mrOk);
        EXPECT_EQ(Fields(window.RecurringPatternRecord()), Fields(c.Record));
        EXPECT_EQ(Values(window.RecurringValue()), QStringList{S("1=120")});
    }
    // A schedule loaded by the opener keeps its period and days.
    const int weekly = StorePattern(pattern(P::rpWeekly, [](auto& r) { r.Each = 1; r.Daypattern = RecurringDayPattern({2}); }),
                                    R::rtReportAutomationSchedule, S("1"));
    F probe;
    probe.SetRecurrencePatternId(weekly);
    probe.SetRecurringRuleSet(TRecurringRuleSet{R::rtReportAutomationSchedule});
    EXPECT_TRUE(probe.LoadSettings());
    EXPECT_EQ(probe.rgRecurringPeriod->ItemIndex(), int(F::piWeekly));
    EXPECT_TRUE(probe.cbWeeklyDays[1]->isChecked());
    EXPECT_FALSE(probe.cbWeeklyDays[2]->isChecked()) << "the stored days, not the system date's";
    probe.SetRecurrencePatternId(9999);
    EXPECT_FALSE(probe.LoadSettings()) << "no such pattern";
}

// --- The rule values ----------------------------------------------------------------------

TEST_F(RecurringPatternWindowTest, TheRuleValuesFollowTheTicksAndTheLeftEdits)
{
    F& window = OpenWare();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A value typed, then the edit left: the rule's row takes it.
    PickRule(window, PriceItem);
    window.edPatternValue->setFocus();
    QTest::keyClicks(window.edPatternValue, S("120"));
    window.cbRecurring->setFocus();
    PickRule(window, NumberForSaleItem);
    EXPECT_EQ(window.edPatternValue->text(), QString()) << "a rule without a row starts empty";
    window.edPatternValue->setFocus();
    QTest::keyClicks(window.edPatternValue, S("8"));
    window.cbRecurring->setFocus();
    // A compare rule: the compare box shows, its number is stored.
    const int adults = window.clbRules->IndexOfObject(int(R::rtAdult));
    PickRule(window, adults);
    EXPECT_TRUE(window.cbCompareType->isVisible());
    EXPECT_EQ(window.cbCompareType->currentIndex(), 0);
    window.cbCompareType->setCurrentIndex(1);
    window.edPatternValue->setText(S("2"));
    window.CommitRuleValue();
    PickRule(window, PriceItem);
    EXPECT_EQ(window.edPatternValue->text(), S("120")) << "the stored value comes back";
    PickRule(window, adults);
    EXPECT_EQ(window.cbCompareType->currentData().toInt(), 2);
    // Unticking a rule leaves it out.
    window.clbRules->SetChecked(PriceItem, false);
    EXPECT_EQ(Values(window.RecurringValue()), (QStringList{S("4=8"), S("10=2")}));
    // A flag rule records "1" when picked, and the edit's text when OK finds it selected.
    PickRule(window, ArrivalItem);
    EXPECT_FALSE(window.edPatternValue->isVisible());
    EXPECT_EQ(Values(window.RecurringValue()).last(), S("5=1"));
    window.edPatternValue->setText(S("7"));
    EXPECT_EQ(Save(window), QStringList());
    ASSERT_EQ(window.ModalResult(), mrOk);
    EXPECT_EQ(Values(window.RecurringValue()), (QStringList{S("4=8"), S("10=2"), S("5=7")}));
    EXPECT_EQ(window.RecurringPatternRecord().RecurringRuleStr, S("4,5,10"));
}

TEST_F(RecurringPatternWindowTest, TheDateRulesFollowTheUsersChanges)
{
    F& window = OpenWare();
    window.dtpStartDate->setDate(QDate(2027, 3, 10));
    EXPECT_EQ(window.dtpStartDateRecurring->date(), QDate(2027, 3, 10));
    EXPECT_EQ(window.dtpEndDate->minimumDate(), QDate(2027, 3, 10));
    EXPECT_EQ(window.dtpEndDateRecurring->minimumDate(), QDate(2027, 3, 11));
    // Daily: the range's end is the start plus the occurrences times the step.
    window.spedOccurences->setValue(5);
    window.spedDailyDays->setValue(3);
    window.cbRecurring->setChecked(true);
    EXPECT_EQ(window.dtpEndDateRecurring->date(), QDate(2027, 3, 25));
    EXPECT_FALSE(window.dtpStartDate->isEnabled());
    EXPECT_TRUE(window.rgRecurringPeriod->isEnabled());
    // Choosing Weekly ticks the system date's weekday and keeps the others.
    window.cbWeeklyDays[0]->setChecked(true);
    window.rgRecurringPeriod->SetItemIndex(F::piWeekly);
    EXPECT_EQ(window.pcRecurringPattern->currentIndex(), int(F::piWeekly));
    EXPECT_TRUE(window.cbWeeklyDays[0]->isChecked());
    EXPECT_TRUE(window.cbWeeklyDays[2]->isChecked()) << "Wednesday 6 January";
    // Cancel closes without a record and releases the window.
    QPointer<F> guard(&window);
    window.btnClose->click();
    EXPECT_EQ(window.ModalResult(), mrCancel);
    EXPECT_EQ(window.RecurringPatternRecord().RecurringPeriod, P::rpNone);
    EXPECT_TRUE(window.RecurringPatternRecord().StartTime.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}
