#include "Units/automation/RecurringPattern.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Platform/widgets/RadioGroup.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/RecurringPatternFX.h"
#include "Units/dataclasses/RecurringRuleFX.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/CheckListBoxCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/fehTitleHeader.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/ControlCL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace {

const TResString RulesRes = {"RecurringPattern.Rules", "Rules"};
const TResString WarePriceRealRes = {"RecurringPattern.WarePriceReal", "Ware price must be a real number"};
const TResString NumberForSaleRealRes = {"RecurringPattern.NumberForSaleReal", "Number for sale must be a real number"};
const TResString EndBeforeStartRes = {"RecurringPattern.EndBeforeStart", "End time before start time is not allowed"};
const TResString SelectRuleRes = {"RecurringPattern.SelectRule", "Please select at least one rule"};
const TResString SelectDayRes = {"RecurringPattern.SelectDay", "At least one day should be selected"};
const TResString PeriodNotAllowedRes = {"RecurringPattern.PeriodNotAllowed", "Recurring per %s not allowed"};
const TResString MonthDayRes = {"RecurringPattern.MonthDay",
                                "Some month have less days than %f days. In these months the pattern occur on the last day in the month"};
const TResString NoEndDateHintRes = {"RecurringPattern.NoEndDateHint", "No enddate means that pattern is created for %s years"};

const QString TimeFormat = QStringLiteral("hh:nn");
const QString EditTimeFormat = QStringLiteral("HH:mm");
const QString LastMinute = QStringLiteral("23:59");
const QString Midnight = QStringLiteral("00:00");
const QString CustomerImportScheduleName = QStringLiteral("CustomerImportSchedule");
const QString EconomyExportSchedule1Name = QStringLiteral("EconomyExportSchedule1");
const QString EconomyExportSchedule2Name = QStringLiteral("EconomyExportSchedule2");

const QString TypeField = QStringLiteral("Type");
const QString CompareTypeField = QStringLiteral("CompareType");
const QString ValueField = QStringLiteral("Value");
constexpr int ValueSize = 50;

// The last day a monthly pattern may name without the warning.
constexpr int ShortestMonthDays = 28;
// Index of "Number for sale" in the ware rule list.
constexpr int NumberForSaleItem = 3;

const std::array<const char*, TFormRecurringPattern::PeriodItemCount> PeriodCaptions{"Minutes", "Hourly", "Daily",
                                                                                     "Weekly",  "Monthly", "Yearly"};
const std::array<TRecurringPeriod, TFormRecurringPattern::PeriodItemCount> PeriodOfItem{
    TRecurringPeriod::rpMinutes, TRecurringPeriod::rpHourly,  TRecurringPeriod::rpDaily,
    TRecurringPeriod::rpWeekly,  TRecurringPeriod::rpMonthly, TRecurringPeriod::rpYearly};

using R = TRecurringRule;

// The rules a ware pattern may carry.
TRecurringRuleSet WareRules()
{
    TRecurringRuleSet rules;
    for (int ordinal = int(R::rtPricePerTime); ordinal <= int(R::rtOptional); ++ordinal)
        rules.Include(static_cast<R>(ordinal));
    rules.Include(R::rtOwnerPayment);
    rules.Include(R::rtOnlineWareOrder);
    return rules;
}

// Lets only digits and the locale's decimal separator in.
class TRuleValueValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& AInput, int&) const override
    {
        const QChar separator = FormatSettings().DecimalSeparator;
        for (QChar c : AInput)
            if (!c.isDigit() && c != separator)
                return Invalid;
        return Acceptable;
    }
};

QSpinBox* SpinEdit(QWidget* AParent, const char* AName, int AMin, int AMax)
{
    auto* spin = new QSpinBox(AParent);
    spin->setObjectName(QLatin1String(AName));
    spin->setRange(AMin, AMax);
    return spin;
}

QDateEdit* DatePicker(QWidget* AParent, const char* AName)
{
    auto* picker = new QDateEdit(AParent);
    picker->setObjectName(QLatin1String(AName));
    picker->setCalendarPopup(true);
    return picker;
}

QTimeEdit* TimeEdit(QWidget* AParent, const char* AName)
{
    auto* edit = new QTimeEdit(AParent);
    edit->setObjectName(QLatin1String(AName));
    edit->setDisplayFormat(EditTimeFormat);
    return edit;
}

QComboBox* DropDown(QWidget* AParent, const char* AName)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(QLatin1String(AName));
    return box;
}

QLabel* Label(QWidget* AParent, const char* AName, const QString& ACaption)
{
    auto* label = new QLabel(ACaption, AParent);
    label->setObjectName(QLatin1String(AName));
    return label;
}

// Seven day boxes, Monday to Sunday, named with the prefix.
std::array<QCheckBox*, 7> DayBoxes(QWidget* AParent, const QString& APrefix, QGridLayout* ALayout, int ARow)
{
    static const std::array<const char*, 7> days{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    std::array<QCheckBox*, 7> boxes{};
    for (int i = 0; i < 7; ++i) {
        boxes[std::size_t(i)] = new QCheckBox(AParent);
        boxes[std::size_t(i)]->setObjectName(APrefix + QLatin1String(days[std::size_t(i)]));
        ALayout->addWidget(boxes[std::size_t(i)], ARow + i / 4, i % 4);
    }
    return boxes;
}

QTime TimeOfText(const QString& AText)
{
    return QTime::fromString(AText, QStringLiteral("H:mm"));
}

QString TimeText(const QTimeEdit* AEdit)
{
    return FormatDateTime(TimeFormat, DateTimeFromQTime(AEdit->time()));
}

TDateTime DateOfPicker(const QDateEdit* APicker)
{
    return DateTimeFromQDate(APicker->date());
}

// Sets a date without running the date-change rules, which follow the user's changes.
void SetPickerDate(QDateEdit* APicker, TDateTime AValue)
{
    const QSignalBlocker blocker(APicker);
    APicker->setDate(QDateFromDateTime(DateOf(AValue)));
}

// A combo box's item by index; an index outside the items leaves it unchosen.
void SetItem(QComboBox* ABox, int AIndex)
{
    ABox->setCurrentIndex(AIndex >= 0 && AIndex < ABox->count() ? AIndex : -1);
}

}   // namespace

TFormRecurringPattern::TFormRecurringPattern(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FRuleValues(std::make_unique<TClientDataSet>())
{
    setObjectName(QStringLiteral("FormRecurringPattern"));
    setWindowTitle(QStringLiteral("Recurrence"));
    BuildControls();
    InitializeDefaults();
}

// The children outlive the rule values: leaving the value edit while they go commits nothing.
TFormRecurringPattern::~TFormRecurringPattern()
{
    edPatternValue->removeEventFilter(this);
    cbCompareType->removeEventFilter(this);
}

void TFormRecurringPattern::BuildControls()
{
    lblTitle = new TTitleLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->SetTitleCaption(QStringLiteral("Recurrence"));

    // The rule box.
    gbRule = new QGroupBox(QStringLiteral("Rule"), this);
    gbRule->setObjectName(QStringLiteral("gbRule"));
    clbRules = new TCheckListBox(gbRule);
    clbRules->setObjectName(QStringLiteral("clbRules"));
    lblValue = Label(gbRule, "lblValue", QStringLiteral("Value"));
    edPatternValue = new QLineEdit(gbRule);
    edPatternValue->setObjectName(QStringLiteral("edPatternValue"));
    edPatternValue->setValidator(new TRuleValueValidator(edPatternValue));
    lblCompareTo = Label(gbRule, "lblCompareTo", QStringLiteral("Compare to"));
    cbCompareType = DropDown(gbRule, "cbCompareType");
    auto* ruleLayout = new QGridLayout(gbRule);
    ruleLayout->addWidget(clbRules, 0, 0, 1, 2);
    ruleLayout->addWidget(lblCompareTo, 1, 0);
    ruleLayout->addWidget(cbCompareType, 1, 1);
    ruleLayout->addWidget(lblValue, 2, 0);
    ruleLayout->addWidget(edPatternValue, 2, 1);

    // The times.
    gbTime = new QGroupBox(QStringLiteral("Time"), this);
    gbTime->setObjectName(QStringLiteral("gbTime"));
    lblStartTime = Label(gbTime, "lblStartTime", QStringLiteral("Start time:"));
    teStartTime = TimeEdit(gbTime, "teStartTime");
    dtpStartDate = DatePicker(gbTime, "dtpStartDate");
    lblEnd = Label(gbTime, "lblEnd", QStringLiteral("End time:"));
    teEndTime = TimeEdit(gbTime, "teEndTime");
    dtpEndDate = DatePicker(gbTime, "dtpEndDate");
    lblPatternName = Label(gbTime, "lblPatternName", QStringLiteral("Name"));
    edPatternName = new QLineEdit(gbTime);
    edPatternName->setObjectName(QStringLiteral("edPatternName"));
    auto* timeLayout = new QGridLayout(gbTime);
    timeLayout->addWidget(lblStartTime, 0, 0);
    timeLayout->addWidget(teStartTime, 0, 1);
    timeLayout->addWidget(dtpStartDate, 0, 2);
    timeLayout->addWidget(lblEnd, 1, 0);
    timeLayout->addWidget(teEndTime, 1, 1);
    timeLayout->addWidget(dtpEndDate, 1, 2);
    timeLayout->addWidget(lblPatternName, 2, 0);
    timeLayout->addWidget(edPatternName, 2, 1, 1, 2);
    timeLayout->setColumnStretch(2, 1);

    cbRecurring = new QCheckBox(QStringLiteral("Recurring"), this);
    cbRecurring->setObjectName(QStringLiteral("cbRecurring"));

    // The recurrence: the period, its page and the range.
    gbRecurring = new QGroupBox(this);
    gbRecurring->setObjectName(QStringLiteral("gbRecurring"));
    rgRecurringPeriod = new TRadioGroup(gbRecurring);
    rgRecurringPeriod->setObjectName(QStringLiteral("rgRecurringPeriod"));
    QStringList periods;
    for (const char* caption : PeriodCaptions)
        periods << QLatin1String(caption);
    rgRecurringPeriod->SetItems(periods);

    pcRecurringPattern = new QStackedWidget(gbRecurring);
    pcRecurringPattern->setObjectName(QStringLiteral("pcRecurringPattern"));
    const auto page = [this](const char* AName) {
        auto* widget = new QWidget(pcRecurringPattern);
        widget->setObjectName(QLatin1String(AName));
        pcRecurringPattern->addWidget(widget);
        auto* layout = new QGridLayout(widget);
        layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        return std::pair{widget, layout};
    };
    // A step row: "Recur every ", the spin edit, the unit text.
    const auto stepRow = [](QWidget* APage, QGridLayout* ALayout, QSpinBox* ASpin, const QString& AUnit) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Recur every "), APage));
        row->addWidget(ASpin);
        row->addWidget(new QLabel(AUnit, APage));
        row->addStretch();
        ALayout->addLayout(row, 0, 0, 1, 4);
    };

    auto [minutesPage, minutesLayout] = page("tsMinutes");
    spedMinute = SpinEdit(minutesPage, "spedMinute", 1, 99);
    stepRow(minutesPage, minutesLayout, spedMinute, QStringLiteral("minute(s) on:"));
    cbMinuteDays = DayBoxes(minutesPage, QStringLiteral("cbMinute"), minutesLayout, 1);

    auto [hourlyPage, hourlyLayout] = page("tsHourly");
    spedHourly = SpinEdit(hourlyPage, "spedHourly", 1, 99);
    stepRow(hourlyPage, hourlyLayout, spedHourly, QStringLiteral("hour(s) on:"));
    cbHourlyDays = DayBoxes(hourlyPage, QStringLiteral("cbHourly"), hourlyLayout, 1);

    auto [dailyPage, dailyLayout] = page("tsDaily");
    rbDailyday = new QRadioButton(QStringLiteral("Every"), dailyPage);
    rbDailyday->setObjectName(QStringLiteral("rbDailyday"));
    spedDailyDays = SpinEdit(dailyPage, "spedDailyDays", 1, 999);
    rbDailyWeekday = new QRadioButton(QStringLiteral("Every Weekday"), dailyPage);
    rbDailyWeekday->setObjectName(QStringLiteral("rbDailyWeekday"));
    dailyLayout->addWidget(rbDailyday, 0, 0);
    dailyLayout->addWidget(spedDailyDays, 0, 1);
    dailyLayout->addWidget(new QLabel(QStringLiteral("day(s)."), dailyPage), 0, 2);
    dailyLayout->addWidget(rbDailyWeekday, 1, 0, 1, 3);

    auto [weeklyPage, weeklyLayout] = page("tsWeekly");
    spedDailyWeekCount = SpinEdit(weeklyPage, "spedDailyWeekCount", 1, 99);
    stepRow(weeklyPage, weeklyLayout, spedDailyWeekCount, QStringLiteral("week(s) on:"));
    cbWeeklyDays = DayBoxes(weeklyPage, QStringLiteral("cb"), weeklyLayout, 1);

    auto [monthlyPage, monthlyLayout] = page("tsMonthly");
    rbMonthlyDay = new QRadioButton(QStringLiteral("Day"), monthlyPage);
    rbMonthlyDay->setObjectName(QStringLiteral("rbMonthlyDay"));
    spedMonthlyDayCount = SpinEdit(monthlyPage, "spedMonthlyDayCount", 1, 31);
    spMonthlyMonthCount = SpinEdit(monthlyPage, "spMonthlyMonthCount", 1, 99);
    rbMonthlyPattern2 = new QRadioButton(QStringLiteral("The"), monthlyPage);
    rbMonthlyPattern2->setObjectName(QStringLiteral("rbMonthlyPattern2"));
    cbMonthlyWeekText = DropDown(monthlyPage, "cbMonthlyWeekText");
    cbMonthlyWeekdayText = DropDown(monthlyPage, "cbMonthlyWeekdayText");
    spedMonthlyMonthCount2 = SpinEdit(monthlyPage, "spedMonthlyMonthCount2", 1, 99);
    monthlyLayout->addWidget(rbMonthlyDay, 0, 0);
    monthlyLayout->addWidget(spedMonthlyDayCount, 0, 1);
    monthlyLayout->addWidget(new QLabel(QStringLiteral("of every"), monthlyPage), 0, 3);
    monthlyLayout->addWidget(spMonthlyMonthCount, 0, 4);
    monthlyLayout->addWidget(new QLabel(QStringLiteral("month(s)"), monthlyPage), 0, 5);
    monthlyLayout->addWidget(rbMonthlyPattern2, 1, 0);
    monthlyLayout->addWidget(cbMonthlyWeekText, 1, 1);
    monthlyLayout->addWidget(cbMonthlyWeekdayText, 1, 2);
    monthlyLayout->addWidget(new QLabel(QStringLiteral("of every"), monthlyPage), 1, 3);
    monthlyLayout->addWidget(spedMonthlyMonthCount2, 1, 4);
    monthlyLayout->addWidget(new QLabel(QStringLiteral("month(s)"), monthlyPage), 1, 5);

    auto [yearlyPage, yearlyLayout] = page("tsYearly");
    rbYearDay = new QRadioButton(QStringLiteral("Every"), yearlyPage);
    rbYearDay->setObjectName(QStringLiteral("rbYearDay"));
    cbYearlyMonth = DropDown(yearlyPage, "cbYearlyMonth");
    spedYearlyDayCount = SpinEdit(yearlyPage, "spedYearlyDayCount", 1, 31);
    rbYearlyPattern2 = new QRadioButton(QStringLiteral("The"), yearlyPage);
    rbYearlyPattern2->setObjectName(QStringLiteral("rbYearlyPattern2"));
    cbYearlyWeekText = DropDown(yearlyPage, "cbYearlyWeekText");
    cbYearlyWeekdayText = DropDown(yearlyPage, "cbYearlyWeekdayText");
    cbYearlyMonth1 = DropDown(yearlyPage, "cbYearlyMonth1");
    yearlyLayout->addWidget(rbYearDay, 0, 0);
    yearlyLayout->addWidget(cbYearlyMonth, 0, 1);
    yearlyLayout->addWidget(spedYearlyDayCount, 0, 2);
    yearlyLayout->addWidget(rbYearlyPattern2, 1, 0);
    yearlyLayout->addWidget(cbYearlyWeekText, 1, 1);
    yearlyLayout->addWidget(cbYearlyWeekdayText, 1, 2);
    yearlyLayout->addWidget(new QLabel(QStringLiteral("of"), yearlyPage), 1, 3);
    yearlyLayout->addWidget(cbYearlyMonth1, 1, 4);

    gbRecurringRange = new QGroupBox(QStringLiteral("Recurring range"), gbRecurring);
    gbRecurringRange->setObjectName(QStringLiteral("gbRecurringRange"));
    dtpStartDateRecurring = DatePicker(gbRecurringRange, "dtpStartDateRecurring");
    rbNoEndDate = new QRadioButton(QStringLiteral("No end date"), gbRecurringRange);
    rbNoEndDate->setObjectName(QStringLiteral("rbNoEndDate"));
    rbEndAfterXOccurce = new QRadioButton(QStringLiteral("End after:"), gbRecurringRange);
    rbEndAfterXOccurce->setObjectName(QStringLiteral("rbEndAfterXOccurce"));
    spedOccurences = SpinEdit(gbRecurringRange, "spedOccurences", 1, 999);
    rbEndByDate = new QRadioButton(QStringLiteral("End by:"), gbRecurringRange);
    rbEndByDate->setObjectName(QStringLiteral("rbEndByDate"));
    dtpEndDateRecurring = DatePicker(gbRecurringRange, "dtpEndDateRecurring");
    auto* rangeLayout = new QGridLayout(gbRecurringRange);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Start:"), gbRecurringRange), 0, 0);
    rangeLayout->addWidget(dtpStartDateRecurring, 0, 1);
    rangeLayout->addWidget(rbNoEndDate, 0, 2);
    rangeLayout->addWidget(rbEndAfterXOccurce, 1, 2);
    rangeLayout->addWidget(spedOccurences, 1, 3);
    rangeLayout->addWidget(new QLabel(QStringLiteral("occurences"), gbRecurringRange), 1, 4);
    rangeLayout->addWidget(rbEndByDate, 2, 2);
    rangeLayout->addWidget(dtpEndDateRecurring, 2, 3, 1, 2);

    auto* recurringLayout = new QGridLayout(gbRecurring);
    recurringLayout->addWidget(rgRecurringPeriod, 0, 0);
    recurringLayout->addWidget(pcRecurringPattern, 0, 1);
    recurringLayout->addWidget(gbRecurringRange, 1, 0, 1, 2);
    recurringLayout->setColumnStretch(1, 1);

    btnSaveClose = new QPushButton(QStringLiteral("Save/Cl&ose"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnSaveClose->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* right = new QVBoxLayout;
    right->addWidget(gbTime);
    right->addWidget(cbRecurring);
    right->addWidget(gbRecurring);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(gbRule);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSaveClose);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblTitle);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(8, 4, 8, 8);
    inner->addLayout(body);
    inner->addLayout(buttons);
    layout->addLayout(inner);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(clbRules, &QListWidget::itemClicked, this, [this] { clbRulesClick(); });
    edPatternValue->installEventFilter(this);
    cbCompareType->installEventFilter(this);
    connect(cbRecurring, &QCheckBox::toggled, this, [this] { cbRecurringClick(); });
    rgRecurringPeriod->OnClick = [this](TRadioGroup&) { rgRecurringPeriodClick(); };
    connect(dtpStartDate, &QDateEdit::dateChanged, this, [this] { StartDateChanged(); });
    connect(dtpStartDateRecurring, &QDateEdit::dateChanged, this, [this] { StartDateRecurringChanged(); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { btnSaveCloseClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

void TFormRecurringPattern::InitializeDefaults()
{
    // 1. Caption, title and its colours.
    const QString rules = TResourceStrings::Load(RulesRes);
    setWindowTitle(rules);
    lblTitle->SetTitleCaption(rules);
    TColor background = lblTitle->BackGroundColor();
    TColor text = lblTitle->TextColor();
    TSystemCL::GetFixedColors(background, text, TProgramPart::ppReports);
    lblTitle->SetBackGroundColor(background);
    lblTitle->SetTextColor(text);
    // 2. The ware rules.
    FRecurringRuleSet = WareRules();
    // 3. Not recurring; the hotel's system date in the pickers.
    FSystemDate = DateOf(THotelSetupTX::SystemDateGet());
    cbRecurring->setChecked(false);
    for (QDateEdit* picker : {dtpStartDate, dtpEndDate, dtpStartDateRecurring})
        SetPickerDate(picker, FSystemDate);
    // 4. The day boxes (the locale's list starts on Sunday), the steps.
    const TFormatSettings& locale = FormatSettings();
    for (const auto* boxes : {&cbMinuteDays, &cbHourlyDays, &cbWeeklyDays})
        for (int i = 0; i < 7; ++i)
            (*boxes)[std::size_t(i)]->setText(locale.LongDayNames[std::size_t((i + 1) % 7)]);
    for (QSpinBox* spin : {spedMinute, spedHourly, spedDailyDays, spedDailyWeekCount})
        spin->setValue(1);
    rbDailyday->setChecked(true);
    // 5. The monthly page.
    for (QComboBox* box : {cbMonthlyWeekText, cbYearlyWeekText})
        for (const QString& weekNo : RecurringWeekNoText)
            box->addItem(weekNo);
    for (QComboBox* box : {cbMonthlyWeekdayText, cbYearlyWeekdayText})
        for (const QString& weekday : RecurringWeekdayText)
            box->addItem(weekday);
    cbMonthlyWeekText->setCurrentIndex(0);
    cbMonthlyWeekdayText->setCurrentIndex(0);
    rbMonthlyDay->setChecked(true);
    spedMonthlyDayCount->setValue(DayOf(FSystemDate));
    spMonthlyMonthCount->setValue(1);
    spedMonthlyMonthCount2->setValue(1);
    // 6. The yearly page: the system date's day and month.
    for (QComboBox* box : {cbYearlyMonth, cbYearlyMonth1}) {
        for (const QString& month : locale.LongMonthNames)
            box->addItem(month);
        box->setCurrentIndex(MonthOf(FSystemDate) - 1);
    }
    cbYearlyWeekText->setCurrentIndex(0);
    cbYearlyWeekdayText->setCurrentIndex(0);
    rbYearDay->setChecked(true);
    spedYearlyDayCount->setValue(DayOf(FSystemDate));
    rbEndAfterXOccurce->setChecked(true);
    // 7. No name, the Daily page, the recurrence controls, the rule list.
    edPatternName->clear();
    rgRecurringPeriod->SetItemIndex(piDaily);
    cbRecurringClick();
    SetRecurringRuleSet(FRecurringRuleSet);
    // 8. The compare types, the hint, the rule values.
    for (int compare = 1; compare < int(RuleCompareTypeCount); ++compare)
        cbCompareType->addItem(RuleCompareTypeText[std::size_t(compare)], compare);
    rbNoEndDate->setToolTip(Format(TResourceStrings::Load(NoEndDateHintRes), {QString::number(OpenEndYears)}));
    FRuleValues->FieldDefs().Add(TypeField, TFieldType::ftInteger);
    FRuleValues->FieldDefs().Add(CompareTypeField, TFieldType::ftInteger);
    FRuleValues->FieldDefs().Add(ValueField, TFieldType::ftString, ValueSize);
    FRuleValues->CreateDataSet();
}

void TFormRecurringPattern::SetRecurringRuleSet(const TRecurringRuleSet& Value)
{
    FRecurringRuleSet = Value;
    clbRules->Clear();
    for (std::size_t ordinal = 0; ordinal < RecurringRuleCount; ++ordinal) {
        const auto rule = static_cast<R>(ordinal);
        if (FRecurringRuleSet.Contains(rule))
            clbRules->AddItem(RecurringRuleText[ordinal], int(ordinal));
    }
}

TClientDataSet& TFormRecurringPattern::RecurringValue()
{
    for (int i = 0; i < clbRules->Count(); ++i)
        if (!clbRules->Checked(i))
            while (LocateRule(static_cast<R>(clbRules->Objects(i))))
                FRuleValues->Delete();
    return *FRuleValues;
}

bool TFormRecurringPattern::ScheduleMode() const
{
    return FRecurringRuleSet.Contains(R::rtCustomerSyncSchedule) || FRecurringRuleSet.Contains(R::rtEconomyExportSchedule1)
        || FRecurringRuleSet.Contains(R::rtEconomyExportSchedule2) || FRecurringRuleSet.Contains(R::rtReportAutomationSchedule)
        || FRecurringRuleSet.Contains(R::rtLusaLongStay);
}

bool TFormRecurringPattern::LoadSettings()
{
    return LoadPattern(FRecurrencePatternId);
}

bool TFormRecurringPattern::LoadPattern(int APatternId)
{
    if (APatternId < 1) {
        cbCompareType->setCurrentIndex(0);
        if (clbRules->Count() > 0) {
            SelectRuleItem(0);
            clbRulesClick();
        }
        edPatternValue->clear();
        edPatternName->setText(TWareFX::GetWarename(TXState::GetDefaultState(), FWareNumber));
        return false;
    }
    // 1. The rule values and their ticks.
    FRuleValues->EmptyDataSet();
    TRecurringRuleFX rules(nullptr, TXState::GetDefaultState());
    rules.Properties->SetFK_RecurringPatternId(APatternId);
    rules.SetOrderBySQL(QStringLiteral("ORDER BY Id"));
    rules.Open();
    QString firstValue;
    bool first = true;
    for (rules.First(); !rules.Eof(); rules.Next()) {
        FRuleValues->AppendRecord({rules.Properties->RuleType(), rules.Properties->RuleCompareType(), rules.Properties->RuleValue()});
        const int item = clbRules->IndexOfObject(rules.Properties->RuleType());
        if (item >= 0)
            clbRules->SetChecked(item, true);
        if (first) {
            first = false;
            firstValue = rules.Properties->RuleValue();
            if (item >= 0) {
                SelectRuleItem(item);
                clbRulesClick();
            }
        }
    }
    // 2. The pattern row.
    TRecurringPatternFX pattern(nullptr, TXState::GetDefaultState());
    pattern.Properties->SetId(APatternId);
    pattern.Open();
    if (pattern.IsEmpty())
        return false;
    const TRecurringPatternRecord r = pattern.CurrentRecord();
    SetPickerDate(dtpStartDate, r.StartRecurringDateTime);
    SetPickerDate(dtpEndDate, r.EndRecurringDateTime);
    teStartTime->setTime(TimeOfText(r.StartTime));
    teEndTime->setTime(TimeOfText(r.EndTime));
    edPatternName->setText(r.Name);
    edPatternValue->setText(firstValue);
    // 3. The period and its page.
    cbRecurring->setChecked(true);
    switch (r.RecurringPeriod) {
    case TRecurringPeriod::rpNone:
        cbRecurring->setChecked(false);
        break;
    case TRecurringPeriod::rpDaily:
        rgRecurringPeriod->SetItemIndex(piDaily);
        if (r.Each < 0) {
            rbDailyWeekday->setChecked(true);
        } else {
            spedDailyDays->setValue(r.Each);
            rbDailyday->setChecked(true);
        }
        break;
    case TRecurringPeriod::rpWeekly:
        rgRecurringPeriod->SetItemIndex(piWeekly);
        spedDailyWeekCount->setValue(r.Each);
        SetDayPattern(cbWeeklyDays, r.Daypattern);
        break;
    case TRecurringPeriod::rpMonthly:
        rgRecurringPeriod->SetItemIndex(piMonthly);
        if (r.EachDay < 1) {
            rbMonthlyPattern2->setChecked(true);
            SetItem(cbMonthlyWeekText, r.Every);
            SetItem(cbMonthlyWeekdayText, r.Weekday);
            spedMonthlyMonthCount2->setValue(r.Each);
        } else {
            rbMonthlyDay->setChecked(true);
            spedMonthlyDayCount->setValue(r.EachDay);
            spMonthlyMonthCount->setValue(r.Each);
        }
        break;
    case TRecurringPeriod::rpYearly:
        rgRecurringPeriod->SetItemIndex(piYearly);
        if (r.Every == -1) {
            rbYearDay->setChecked(true);
            SetItem(cbYearlyMonth, r.EachMonth);
            spedYearlyDayCount->setValue(r.Each);
        } else {
            rbYearlyPattern2->setChecked(true);
            SetItem(cbYearlyWeekText, r.Every);
            SetItem(cbYearlyWeekdayText, r.Weekday);
            SetItem(cbYearlyMonth1, r.EachMonth);
        }
        break;
    case TRecurringPeriod::rpHourly:
        rgRecurringPeriod->SetItemIndex(piHourly);
        spedHourly->setValue(r.Each);
        SetDayPattern(cbHourlyDays, r.Daypattern);
        break;
    case TRecurringPeriod::rpMinutes:
        rgRecurringPeriod->SetItemIndex(piMinutes);
        spedMinute->setValue(r.Each);
        SetDayPattern(cbMinuteDays, r.Daypattern);
        break;
    }
    // 4. The range.
    SetPickerDate(dtpStartDateRecurring, r.StartRecurringDateTime);
    SetPickerDate(dtpEndDateRecurring, r.EndRecurringDateTime);
    if (r.EndRecurringDateTime > 0) {
        rbEndByDate->setChecked(true);
    } else if (r.EndRecurringOccurence < 1) {
        rbNoEndDate->setChecked(true);
    } else {
        rbEndAfterXOccurce->setChecked(true);
        spedOccurences->setValue(r.EndRecurringOccurence);
    }
    return true;
}

void TFormRecurringPattern::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TFormRecurringPattern::FormShow()
{
    if (!ScheduleMode()) {
        LoadPattern(FRecurrencePatternId);
        return;
    }
    // 1. Every rule taken.
    for (int i = 0; i < clbRules->Count(); ++i)
        clbRules->SetChecked(i, true);
    // 2. The fixed names.
    if (FRecurringRuleSet.Contains(R::rtCustomerSyncSchedule))
        edPatternName->setText(CustomerImportScheduleName);
    else if (FRecurringRuleSet.Contains(R::rtEconomyExportSchedule1))
        edPatternName->setText(EconomyExportSchedule1Name);
    else if (FRecurringRuleSet.Contains(R::rtEconomyExportSchedule2))
        edPatternName->setText(EconomyExportSchedule2Name);
    // 3. What a schedule shows.
    gbRule->hide();
    const bool named = FRecurringRuleSet.Contains(R::rtReportAutomationSchedule) || FRecurringRuleSet.Contains(R::rtLusaLongStay);
    lblPatternName->setVisible(named);
    edPatternName->setVisible(named);
    dtpEndDate->hide();
    ShowScheduleEndTime();
    // 4. The buttons.
    btnSaveClose->setText(QStringLiteral("OK"));
    btnSaveClose->setIcon(QIcon());
    btnClose->setText(QStringLiteral("Cancel"));
    btnClose->setIcon(QIcon());
    // 5. An edited schedule starts again today.
    for (QDateEdit* picker : {dtpStartDate, dtpEndDate, dtpStartDateRecurring})
        SetPickerDate(picker, Date());
}

bool TFormRecurringPattern::SelectedRule(TRecurringRule& ARule) const
{
    const int item = clbRules->currentRow();
    if (item < 0 || item >= clbRules->Count())
        return false;
    ARule = static_cast<R>(clbRules->Objects(item));
    return true;
}

void TFormRecurringPattern::SelectRuleItem(int AIndex)
{
    clbRules->setCurrentRow(AIndex);
}

bool TFormRecurringPattern::LocateRule(TRecurringRule ARule)
{
    return FRuleValues->Locate(TypeField, QList<Variant>{Variant(int(ARule))});
}

void TFormRecurringPattern::EditRuleRow(TRecurringRule ARule)
{
    if (LocateRule(ARule)) {
        FRuleValues->Edit();
    } else {
        FRuleValues->Append();
        FRuleValues->FieldByName(TypeField)->SetAsInteger(int(ARule));
    }
}

bool TFormRecurringPattern::RuleTicked(TRecurringRule ARule) const
{
    const int item = clbRules->IndexOfObject(int(ARule));
    return item >= 0 && clbRules->Checked(item);
}

void TFormRecurringPattern::clbRulesClick()
{
    TRecurringRule rule;
    if (!SelectedRule(rule))
        return;
    const bool stored = LocateRule(rule);
    switch (RecurringRuleValueKind(rule)) {
    case TRecurringRuleValueKind::rvkValue:
        lblValue->show();
        edPatternValue->show();
        lblCompareTo->hide();
        cbCompareType->hide();
        edPatternValue->setText(stored ? FRuleValues->FieldByName(ValueField)->AsString() : QString());
        edPatternValue->setFocus();
        break;
    case TRecurringRuleValueKind::rvkCompare:
        lblValue->show();
        edPatternValue->show();
        lblCompareTo->show();
        cbCompareType->show();
        if (stored) {
            edPatternValue->setText(FRuleValues->FieldByName(ValueField)->AsString());
            cbCompareType->setCurrentIndex(cbCompareType->findData(FRuleValues->FieldByName(CompareTypeField)->AsInteger()));
        } else {
            edPatternValue->clear();
            cbCompareType->setCurrentIndex(0);
        }
        cbCompareType->setFocus();
        break;
    case TRecurringRuleValueKind::rvkFlag:
        lblValue->hide();
        edPatternValue->hide();
        lblCompareTo->hide();
        cbCompareType->hide();
        EditRuleRow(rule);
        FRuleValues->FieldByName(ValueField)->SetAsString(QStringLiteral("1"));
        FRuleValues->Post();
        break;
    case TRecurringRuleValueKind::rvkNone:
        break;
    }
}

void TFormRecurringPattern::CommitRuleValue()
{
    TRecurringRule rule;
    if (!SelectedRule(rule))
        return;
    EditRuleRow(rule);
    if (!cbCompareType->isHidden())
        FRuleValues->FieldByName(CompareTypeField)->SetAsInteger(cbCompareType->currentData().toInt());
    FRuleValues->FieldByName(ValueField)->SetAsString(edPatternValue->text());
    FRuleValues->Post();
}

bool TFormRecurringPattern::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::FocusOut && (AWatched == edPatternValue || AWatched == cbCompareType))
        CommitRuleValue();
    return QDialog::eventFilter(AWatched, AEvent);
}

void TFormRecurringPattern::SetDailyEndDate()
{
    SetPickerDate(dtpEndDateRecurring, IncDay(DateOfPicker(dtpStartDateRecurring), spedOccurences->value() * spedDailyDays->value()));
}

void TFormRecurringPattern::cbRecurringClick()
{
    const bool recurring = cbRecurring->isChecked();
    TControlCL::SetEnabled(gbRecurring, recurring, false);
    dtpStartDate->setEnabled(!recurring);
    dtpEndDate->setEnabled(!recurring);
    if (PeriodItem() == piDaily)
        SetDailyEndDate();
}

TFormRecurringPattern::TPeriodItem TFormRecurringPattern::PeriodItem() const
{
    const int item = rgRecurringPeriod->ItemIndex();
    return item >= 0 && item < PeriodItemCount ? static_cast<TPeriodItem>(item) : piDaily;
}

void TFormRecurringPattern::ShowScheduleEndTime()
{
    if (!ScheduleMode())
        return;
    const bool shown = PeriodItem() == piMinutes || PeriodItem() == piHourly;
    lblEnd->setVisible(shown);
    teEndTime->setVisible(shown);
}

void TFormRecurringPattern::rgRecurringPeriodClick()
{
    const TPeriodItem item = PeriodItem();
    pcRecurringPattern->setCurrentIndex(item);
    const std::size_t today = std::size_t(DayOfTheWeek(FSystemDate) - 1);
    if (item == piMinutes)
        cbMinuteDays[today]->setChecked(true);
    else if (item == piHourly)
        cbHourlyDays[today]->setChecked(true);
    else if (item == piWeekly)
        cbWeeklyDays[today]->setChecked(true);
    else if (item == piDaily)
        SetDailyEndDate();
    ShowScheduleEndTime();
}

void TFormRecurringPattern::StartDateChanged()
{
    SetPickerDate(dtpStartDateRecurring, DateOfPicker(dtpStartDate));
    StartDateRecurringChanged();
    dtpEndDate->setMinimumDate(dtpStartDate->date());
}

void TFormRecurringPattern::StartDateRecurringChanged()
{
    dtpEndDateRecurring->setMinimumDate(dtpStartDateRecurring->date().addDays(1));
}

void TFormRecurringPattern::btnSaveCloseClick()
{
    // 1. A schedule of whole days ends when it starts.
    const TPeriodItem item = PeriodItem();
    if (ScheduleMode() && item != piMinutes && item != piHourly)
        teEndTime->setTime(teStartTime->time());
    // 2. The selected rule's value.
    CommitRuleValue();
    // 3. and 4.
    if (!ValidatePattern())
        return;
    FillPatternRecord();
    Close(mrOk);
}

void TFormRecurringPattern::btnCloseClick()
{
    Close(mrCancel);
}

void TFormRecurringPattern::reject()
{
    Close(mrCancel);
}

void TFormRecurringPattern::Close(TModalResult AResult)
{
    FModalResult = AResult;
    done(AResult);
    // Released once control returns to the event loop, after the opener has read it.
    deleteLater();
}

bool TFormRecurringPattern::Fail(const QString& AMessage, QWidget* AFocus)
{
    TDialog::MessageDLGCenter(this, AMessage, TMsgDlgType::mtError, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    if (AFocus)
        AFocus->setFocus();
    return false;
}

bool TFormRecurringPattern::PeriodAllowed(TRecurringPeriod APeriod) const
{
    return FRecurringPeriodSet.Contains(APeriod);
}

bool TFormRecurringPattern::ValidatePattern()
{
    const bool emptyValue = edPatternValue->text().isEmpty();
    if (emptyValue && RuleTicked(R::rtPricePerTime)) {
        SelectRuleItem(0);
        clbRulesClick();
        return Fail(TResourceStrings::Load(WarePriceRealRes), edPatternValue);
    }
    if (emptyValue && RuleTicked(R::rtNumberForSale)) {
        SelectRuleItem(NumberForSaleItem);
        clbRulesClick();
        return Fail(TResourceStrings::Load(NumberForSaleRealRes), edPatternValue);
    }
    if (!(FRecurringRuleSet.Contains(R::rtReportAutomationSchedule) && FRecurringRuleSet.Contains(R::rtLusaLongStay))
        && TimeText(teStartTime) > TimeText(teEndTime))
        return Fail(TResourceStrings::Load(EndBeforeStartRes), teStartTime);
    if (TCheckListBoxCL::GetCheckedCount(clbRules, true) == 0)
        return Fail(TResourceStrings::Load(SelectRuleRes), clbRules);
    const TPeriodItem item = PeriodItem();
    const TRecurringPeriod period = PeriodOfItem[std::size_t(item)];
    const QString notAllowed = Format(TResourceStrings::Load(PeriodNotAllowedRes), {rgRecurringPeriod->Items().at(item)});
    const std::array<QCheckBox*, 7>* days = item == piWeekly ? &cbWeeklyDays : item == piHourly ? &cbHourlyDays
                                          : item == piMinutes                ? &cbMinuteDays
                                                                             : nullptr;
    if (days) {
        if (FRecurringPeriodSet.IsEmpty() || PeriodAllowed(period)) {
            if (DayPattern(*days) == 0)
                return Fail(TResourceStrings::Load(SelectDayRes), (*days)[0]);
        } else {
            return Fail(notAllowed, rgRecurringPeriod);
        }
    } else if (!FRecurringPeriodSet.IsEmpty() && !PeriodAllowed(period)) {
        return Fail(notAllowed, rgRecurringPeriod);
    }
    return true;
}

void TFormRecurringPattern::FillPatternRecord()
{
    TRecurringPatternRecord& r = FRecurringPatternRecord;
    // 1. to 4.
    r.RecurringRuleStr = TCheckListBoxCL::GetCheckedObjects(clbRules, true);
    r.StartRecurringDateTime = DateOfPicker(dtpStartDate);
    r.EndRecurringDateTime = DateOfPicker(dtpEndDate);
    r.StartTime = TimeText(teStartTime);
    const QString endTime = TimeText(teEndTime);
    const TPeriodItem item = PeriodItem();
    r.EndTime = FRecurringRuleSet.Contains(R::rtReportAutomationSchedule) || FRecurringRuleSet.Contains(R::rtLusaLongStay)
                        || (item == piDaily && endTime == Midnight)
                    ? LastMinute
                    : endTime;
    r.Name = edPatternName->text();
    // 5. One time.
    if (!cbRecurring->isChecked()) {
        r.RecurringPeriod = TRecurringPeriod::rpNone;
        return;
    }
    // 6. The period.
    r.RecurringPeriod = PeriodOfItem[std::size_t(item)];
    switch (item) {
    case piMinutes:
        r.Each = spedMinute->value();
        r.Daypattern = DayPattern(cbMinuteDays);
        break;
    case piHourly:
        r.Each = spedHourly->value();
        r.Daypattern = DayPattern(cbHourlyDays);
        break;
    case piDaily:
        r.Each = rbDailyday->isChecked() ? spedDailyDays->value() : -1;
        break;
    case piWeekly:
        r.Each = spedDailyWeekCount->value();
        r.Daypattern = DayPattern(cbWeeklyDays);
        break;
    case piMonthly:
        if (rbMonthlyDay->isChecked()) {
            if (spedMonthlyDayCount->value() > ShortestMonthDays)
                TDialog::MessageDLGCenter(this, Format(TResourceStrings::Load(MonthDayRes), {double(spedMonthlyDayCount->value())}),
                                          TMsgDlgType::mtInformation, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
            r.EachDay = spedMonthlyDayCount->value();
            r.Each = spMonthlyMonthCount->value();
        } else {
            r.EachDay = 0;
            r.Every = cbMonthlyWeekText->currentIndex();
            r.Weekday = cbMonthlyWeekdayText->currentIndex();
            r.Each = spedMonthlyMonthCount2->value();
        }
        break;
    case piYearly:
        if (rbYearDay->isChecked()) {
            r.Every = -1;
            r.EachMonth = cbYearlyMonth->currentIndex();
            r.Each = spedYearlyDayCount->value();
        } else {
            r.Every = cbYearlyWeekText->currentIndex();
            r.Weekday = cbYearlyWeekdayText->currentIndex();
            r.EachMonth = cbYearlyMonth1->currentIndex();
        }
        break;
    case PeriodItemCount:
        break;
    }
    // 7. The range.
    r.StartRecurringDateTime = DateOfPicker(dtpStartDateRecurring);
    r.EndRecurringDateTime = DateOfPicker(dtpEndDateRecurring);
    if (rbEndByDate->isChecked())
        return;
    r.EndRecurringOccurence = rbEndAfterXOccurce->isChecked() ? spedOccurences->value() : 0;
    r.EndRecurringDateTime = TDateTime(0);
}

int TFormRecurringPattern::DayPattern(const std::array<QCheckBox*, 7>& ABoxes)
{
    int pattern = 0;
    for (int i = 0; i < 7; ++i)
        if (ABoxes[std::size_t(i)]->isChecked())
            pattern |= RecurringDayPatternBit(i + 1);
    return pattern;
}

void TFormRecurringPattern::SetDayPattern(const std::array<QCheckBox*, 7>& ABoxes, int ADaypattern)
{
    for (int i = 0; i < 7; ++i)
        ABoxes[std::size_t(i)]->setChecked(RecurringDayPatternHas(ADaypattern, i + 1));
}
