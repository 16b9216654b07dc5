#pragma once
// TFormRecurringPattern: the dialog in which a user edits one recurring pattern: its times,
// whether and how it recurs, its range, and the rules it carries with their values. It
// writes no table: on OK it leaves the pattern in RecurringPatternRecord and the rules in
// RecurringValue, and the opener stores them with TRecurringPatternMX. A rule set holding
// one of the schedule rules makes it a schedule dialog (every rule taken, rule box hidden);
// any other set makes it a ware dialog in which the user picks rules and types values.
// Closing releases it (deleteLater): it is destroyed when control returns to the event
// loop, after the opener has read its results, so an opener keeps it in a QPointer.
#include "Platform/rtl/DateTime.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/foundation/RecurringPatternTL.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class TCheckListBox;
class TClientDataSet;
class TRadioGroup;
class TTitleLabel;

class TFormRecurringPattern : public QDialog {
    Q_OBJECT
public:
    // The items of the period group, in their order.
    enum TPeriodItem { piMinutes, piHourly, piDaily, piWeekly, piMonthly, piYearly, PeriodItemCount };
    // "No enddate means that pattern is created for %s years": the years of an open end.
    static constexpr int OpenEndYears = 5;

    explicit TFormRecurringPattern(QWidget* AParent = nullptr);
    ~TFormRecurringPattern() override;

    int RecurrencePatternId() const { return FRecurrencePatternId; }
    void SetRecurrencePatternId(int Value) { FRecurrencePatternId = Value; }
    int WareNumber() const { return FWareNumber; }
    void SetWareNumber(int Value) { FWareNumber = Value; }
    TRecurringRuleSet RecurringRuleSet() const { return FRecurringRuleSet; }
    // Keeps the set and refills the rule list, one item per member in ordinal order.
    void SetRecurringRuleSet(const TRecurringRuleSet& Value);
    // The periods the user may choose; empty means all.
    TRecurringPeriodSet RecurringPeriodSet() const { return FRecurringPeriodSet; }
    void SetRecurringPeriodSet(const TRecurringPeriodSet& Value) { FRecurringPeriodSet = Value; }
    // The pattern as filled on OK.
    const TRecurringPatternRecord& RecurringPatternRecord() const { return FRecurringPatternRecord; }
    void SetRecurringPatternRecord(const TRecurringPatternRecord& Value) { FRecurringPatternRecord = Value; }
    // The rule values (fields Type, CompareType, Value), the rows of unticked rules removed.
    TClientDataSet& RecurringValue();

    // Whether the rule set makes this a schedule dialog.
    bool ScheduleMode() const;
    // Loads pattern RecurrencePatternId into the controls; whether a pattern row was found.
    bool LoadSettings();
    bool LoadPattern(int APatternId);
    // What showing does once: the ware dialog loads its pattern, the schedule dialog ticks
    // every rule and shapes itself.
    void FormShow();
    // The modal result the dialog closed with (mrNone while open).
    TModalResult ModalResult() const { return FModalResult; }

    // The handlers, as the user's actions reach them.
    void clbRulesClick();
    // The selected rule's row takes the compare box and the value edit.
    void CommitRuleValue();
    void cbRecurringClick();
    void rgRecurringPeriodClick();
    void btnSaveCloseClick();
    void btnCloseClick();
    bool ValidatePattern();
    void FillPatternRecord();

    TTitleLabel* lblTitle;
    QGroupBox* gbRule;
    TCheckListBox* clbRules;
    QLabel* lblValue;
    QLineEdit* edPatternValue;
    QLabel* lblCompareTo;
    QComboBox* cbCompareType;
    QGroupBox* gbTime;
    QLabel* lblStartTime;
    QTimeEdit* teStartTime;
    QLabel* lblEnd;
    QTimeEdit* teEndTime;
    QDateEdit* dtpStartDate;
    QDateEdit* dtpEndDate;
    QLabel* lblPatternName;
    QLineEdit* edPatternName;
    QCheckBox* cbRecurring;
    QGroupBox* gbRecurring;
    TRadioGroup* rgRecurringPeriod;
    QGroupBox* gbRecurringRange;
    QDateEdit* dtpStartDateRecurring;
    QRadioButton* rbNoEndDate;
    QRadioButton* rbEndAfterXOccurce;
    QSpinBox* spedOccurences;
    QRadioButton* rbEndByDate;
    QDateEdit* dtpEndDateRecurring;
    QStackedWidget* pcRecurringPattern;
    QSpinBox* spedMinute;
    std::array<QCheckBox*, 7> cbMinuteDays;   // Monday to Sunday
    QSpinBox* spedHourly;
    std::array<QCheckBox*, 7> cbHourlyDays;
    QRadioButton* rbDailyday;
    QSpinBox* spedDailyDays;
    QRadioButton* rbDailyWeekday;
    QSpinBox* spedDailyWeekCount;
    std::array<QCheckBox*, 7> cbWeeklyDays;
    QRadioButton* rbMonthlyDay;
    QSpinBox* spedMonthlyDayCount;
    QSpinBox* spMonthlyMonthCount;
    QRadioButton* rbMonthlyPattern2;
    QComboBox* cbMonthlyWeekText;
    QComboBox* cbMonthlyWeekdayText;
    QSpinBox* spedMonthlyMonthCount2;
    QRadioButton* rbYearDay;
    QComboBox* cbYearlyMonth;
    QSpinBox* spedYearlyDayCount;
    QRadioButton* rbYearlyPattern2;
    QComboBox* cbYearlyWeekText;
    QComboBox* cbYearlyWeekdayText;
    QComboBox* cbYearlyMonth1;
    QPushButton* btnSaveClose;
    QPushButton* btnClose;

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void reject() override;

private:
    void BuildControls();
    void InitializeDefaults();
    // The rule of the selected item; rtUnknown when none is selected.
    bool SelectedRule(TRecurringRule& ARule) const;
    // The row of the rule in the rule values, made (Type set) when there is none; the
    // dataset is left in edit state.
    void EditRuleRow(TRecurringRule ARule);
    bool LocateRule(TRecurringRule ARule);
    void SelectRuleItem(int AIndex);
    bool RuleTicked(TRecurringRule ARule) const;
    TPeriodItem PeriodItem() const;
    bool PeriodAllowed(TRecurringPeriod APeriod) const;
    void ShowScheduleEndTime();
    void SetDailyEndDate();
    void StartDateChanged();
    void StartDateRecurringChanged();
    // Shows the check message over the dialog and gives AFocus the focus; false.
    bool Fail(const QString& AMessage, QWidget* AFocus);
    void Close(TModalResult AResult);
    static int DayPattern(const std::array<QCheckBox*, 7>& ABoxes);
    static void SetDayPattern(const std::array<QCheckBox*, 7>& ABoxes, int ADaypattern);

    int FRecurrencePatternId = 0;
    int FWareNumber = -1;
    TRecurringRuleSet FRecurringRuleSet;
    TRecurringPeriodSet FRecurringPeriodSet;
    TRecurringPatternRecord FRecurringPatternRecord;
    std::unique_ptr<TClientDataSet> FRuleValues;
    TDateTime FSystemDate;
    TModalResult FModalResult = mrNone;
    bool FShown = false;
};
