// The period calendar of the reports main window: one calendar for all report windows;
// the chosen day or range goes to the active window, and report windows push their own
// period back through the three date callbacks.
#include "Units/reportsmain/ReportsMainWindow.h"

#include "Platform/rtl/DatePattern.h"

#include "Units/automation/ReportAutomationPattern.h"
#include "Units/automation/VelkadoExecuterLog.h"
#include "Units/data/BasicClient.h"
#include "Units/dataclasses/CalendarNoteFX.h"
#include "Units/reportframework/CalenderNoteFormNew.h"
#include "Units/reportframework/FrameCalendarInfo.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/HolidayCalendar.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The far day the today jump passes through, so that the system date is taken as new.
constexpr int FarDay = 50000;

bool IsClass(const QWidget* AWindow, const char* AClassName)
{
    return AWindow && (AWindow->inherits(AClassName) || AWindow->property("ReportClass").toString() == QLatin1String(AClassName));
}

// The notes of a year (1 to 9999), kept by the data class for the months that follow.
TCalendarNoteFX* YearNotes(int AYear)
{
    const QDate first(AYear, 1, 1);
    const int day = int(DateTimeFromQDate(first).Value());
    return TCalendarNoteFX::RefreshPeriod(day, day + first.daysInYear());
}

}   // namespace

void TReportsMain::BuildCalendarPanel(QWidget* AParent)
{
    FCalendarPanel = new QWidget(AParent);
    FCalendarPanel->setObjectName(QStringLiteral("pnlCalendar"));
    FCalendarPanel->setFixedWidth(CalendarWidth);
    auto* layout = new QVBoxLayout(FCalendarPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FCalendarInfo = new TFrameCalendardInfo(FCalendarPanel);
    FCalendarInfo->setObjectName(QStringLiteral("FrameCalendardInfo"));
    layout->addWidget(FCalendarInfo);

    FCalendar = new THolidayCalendar(FCalendarPanel);
    FCalendar->setObjectName(QStringLiteral("MonthCalendar1"));
    FCalendar->SetWeekNumbers(true);
    FCalendar->SetMaxSelectRange(std::numeric_limits<int>::max());
    FCalendar->SetLanguage(THotelSetupTX::SettingInt(TSetting::hsHolidayCalendarLanguage));
    FCalendar->SetCountry(THotelSetupTX::SettingInt(TSetting::hsHolidayCalendarCountryLocale));
    FCalendar->SetMarkSunday(THotelSetupTX::SettingBool(TSetting::hsHolidayCalendarMarkSundays));
    FCalendar->SetMarkHolidays(THotelSetupTX::SettingBool(TSetting::hsHolidayCalendarMarkHolidays));
    FCalendar->UpdateCalender();
    FCalendar->OnClick = [this](TMonthCalendar&) { MonthCalendar1Click(); };
    FCalendar->OnDblClick = [this](TMonthCalendar&) {
        MonthCalendar1Click();
        APreviewExecute();
    };
    FCalendarNotes = new QMenu(FCalendar);
    FCalendarNotes->setObjectName(QStringLiteral("pmCalenderNotes"));
    QAction* addNote = FCalendarNotes->addAction(QStringLiteral("Add note..."));
    addNote->setObjectName(QStringLiteral("Addnote1"));
    connect(addNote, &QAction::triggered, this, &TReportsMain::Addnote1Click);
    // Days with notes show in bold beside the holidays.
    FCalendar->SetOnGetMonthInfo([this](QObject* Sender, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo) {
        CalendarGetMonthBoldInfo(Sender, Year, Month, MonthBoldInfo);
    });
    FCalendar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FCalendar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& APos) { FCalendarNotes->popup(FCalendar->mapToGlobal(APos)); });
    layout->addWidget(FCalendar, 1);

    FPeriodPanel = new QWidget(FCalendarPanel);
    FPeriodPanel->setObjectName(QStringLiteral("pnlPeriod"));
    auto* period = new QGridLayout(FPeriodPanel);
    period->addWidget(new QLabel(QStringLiteral("From:"), FPeriodPanel), 0, 0);
    FDateFrom = new QDateEdit(FPeriodPanel);
    FDateFrom->setObjectName(QStringLiteral("dtpFrom"));
    FDateFrom->setCalendarPopup(true);
    FDateFrom->setDisplayFormat(QtShortDatePattern());
    period->addWidget(FDateFrom, 0, 1);
    FLabelTo = new QLabel(QStringLiteral("To:"), FPeriodPanel);
    FLabelTo->setObjectName(QStringLiteral("Label3"));
    period->addWidget(FLabelTo, 1, 0);
    FDateTo = new QDateEdit(FPeriodPanel);
    FDateTo->setObjectName(QStringLiteral("dtpTo"));
    FDateTo->setCalendarPopup(true);
    FDateTo->setDisplayFormat(QtShortDatePattern());
    period->addWidget(FDateTo, 1, 1);
    auto* ok = new QPushButton(QStringLiteral("&OK"), FPeriodPanel);
    ok->setObjectName(QStringLiteral("bbOK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), FPeriodPanel);
    cancel->setObjectName(QStringLiteral("bbCancel"));
    period->addWidget(ok, 2, 0);
    period->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, &TReportsMain::bbOKClick);
    connect(cancel, &QPushButton::clicked, this, &TReportsMain::bbCancelClick);
    connect(FDateFrom, &QDateEdit::userDateChanged, this, [this](const QDate& ADate) {
        if (!FPeriodPanel->isVisible())
            return;
        QDate from = ADate;
        if (FCalendar->MultiSelect()) {
            const QDate earliest = QDateFromDateTime(FCalendar->EndDate()).addDays(-qint64(FCalendar->MaxSelectRange()) + 1);
            if (from < earliest)
                from = earliest;
        }
        FCalendar->SetDate(DateTimeFromQDate(from));
        SetDateText();
        MonthCalendar1Click();
    });
    connect(FDateTo, &QDateEdit::userDateChanged, this, [this](const QDate& ADate) {
        if (!FPeriodPanel->isVisible())
            return;
        FCalendar->SetEndDate(DateTimeFromQDate(ADate));
        SetDateText();
        MonthCalendar1Click();
    });
    FPeriodPanel->hide();
    layout->addWidget(FPeriodPanel);

    auto* buttons = new QWidget(FCalendarPanel);
    buttons->setObjectName(QStringLiteral("pnlButtons"));
    buttons->setFixedHeight(33);
    buttons->setAutoFillBackground(true);
    buttons->setStyleSheet(QStringLiteral("background: rgb(68,78,105); color: white;"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    const auto add = [&](const char* AName, const char* AText, const char* AHint, std::function<void()> AClick) {
        auto* button = new QToolButton(buttons);
        button->setObjectName(QString::fromLatin1(AName));
        button->setText(QString::fromUtf8(AText));
        button->setToolTip(QString::fromLatin1(AHint));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, std::move(AClick));
        row->addWidget(button);
    };
    add("pnlToggleDouble", "⇔", "Toggle double calendar", [this] { pnlToggleDoubleClick(); });
    add("pnlBackOneYear", "«", "Back one year", [this] { Jump(-1, 0); });
    add("pnlBackOneMonth", "‹", "Back one month", [this] { Jump(0, -1); });
    add("pnlToday", "•", "Go to today", [this] { pnlTodayClick(); });
    add("pnlForwardOneMonth", "›", "Forward one month", [this] { Jump(0, 1); });
    add("pnlPeriodCalendar", "…", "Enter period", [this] { pnlPeriodCalendarClick(); });
    add("pnlForwardOneYear", "»", "Forward one year", [this] { Jump(1, 0); });
    layout->addWidget(buttons);
    ClientLayout()->insertWidget(0, FCalendarPanel);
}

void TReportsMain::SetCalendarMultiSelect(bool AValue) { FCalendar->SetMultiSelect(AValue); }

void TReportsMain::CalendarGetMonthBoldInfo(QObject*, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo)
{
    const int month = std::clamp(int(Month), 1, 12);
    TCalendarNoteFX* notes = YearNotes(std::clamp(int(Year), 1, 9999));
    TBasicClient* client = notes->Client();
    for (client->First(); !client->Eof(); client->Next()) {
        const QDate day = QDateFromDateTime(TDateTime(notes->Properties->NoteDate()));
        if (day.month() == month && !notes->Properties->Note().trimmed().isEmpty())
            MonthBoldInfo |= 1u << (day.day() - 1);
    }
}

void TReportsMain::Addnote1Click()
{
    const std::unique_ptr<TFormCalenderNoteNew> form(TFormVelkado::Create<TFormCalenderNoteNew>(this));
    form->SetCalendar(FCalendar);
    form->SetDate(FCalendar->Date());
    if (form->ShowModal() != mrOk)
        return;
    // The kept notes of the year are read again for the marking.
    YearNotes(QDateFromDateTime(FCalendar->Date()).year())->Client()->Close();
    FCalendar->UpdateDayStates();
}

void TReportsMain::MonthCalendar1Click()
{
    QWidget* active = ActiveChild();
    auto* report = qobject_cast<TqxhReportMDIForm_W10*>(active);
    const TDateTime s = FCalendar->Date();
    const TDateTime e = FCalendar->EndDate();
    if (FCalendar->MultiSelect()) {
        FDateFrom->setDate(QDateFromDateTime(s));
        FDateTo->setDate(QDateFromDateTime(e));
        if (report) {
            if (IsClass(report, "TOccupencyReportForm")) {
                report->SetFromDate(s);
                report->SetToDate(s);
            } else {
                report->SetToDate(e);
                report->SetFromDate(s);
            }
        }
    } else {
        if (report) {
            report->SetFromDate(s);
            report->SetToDate(s);
        }
        FDateFrom->setDate(QDateFromDateTime(s));
        FDateTo->setDate(QDateFromDateTime(e));
    }
    if (report && IsClass(report, "TNamelistReport")) {
        report->SetFromDate(s);
        report->SetToDate(e);
    } else if (auto* log = qobject_cast<TVelkadoLog*>(active)) {
        // The executer's log shows the start day alone.
        log->SetFromDate(s);
        log->SetToDate(s);
        log->LoadData();
    } else if (auto* jobs = qobject_cast<TReportAutoPatternFrm*>(active); jobs && FCalendar->MultiSelect()) {
        // The job list's custom period: the range's first and last day.
        jobs->SetFromDate(s);
        jobs->SetToDate(e);
    }
    SetDateText();
}

void TReportsMain::Jump(int AYears, int AMonths)
{
    const QDate s = QDateFromDateTime(FCalendar->Date());
    // Day clamped to the target month: 31 March back one month is the end of February.
    const QDate first = QDate(s.year(), s.month(), 1).addYears(AYears).addMonths(AMonths);
    const QDate target(first.year(), first.month(), std::min(s.day(), first.daysInMonth()));
    FCalendar->SetDate(DateTimeFromQDate(target));
    FCalendar->SetEndDate(DateTimeFromQDate(target));
    MonthCalendar1Click();
}

void TReportsMain::pnlTodayClick()
{
    FCalendar->SetEndDate(TDateTime(FarDay));
    FCalendar->SetDate(TDateTime(FarDay));
    const bool range = FCalendar->MultiSelect();
    FCalendar->SetMultiSelect(false);
    const TDateTime today = THotelSetupTX::SystemDateGet();
    FCalendar->SetDate(today);
    FCalendar->SetEndDate(today);
    SetDateText();
    FCalendar->SetMultiSelect(range);
    MonthCalendar1Click();
}

void TReportsMain::pnlToggleDoubleClick()
{
    MdiArea()->setUpdatesEnabled(false);
    FCalendarPanel->setFixedWidth(FCalendarPanel->width() == CalendarWidth ? CalendarWidth + CalendarExtraWidth
                                                                            : CalendarWidth);
    MdiArea()->setUpdatesEnabled(true);
}

void TReportsMain::pnlPeriodCalendarClick()
{
    FPeriodPanel->setVisible(!FPeriodPanel->isVisible());
    FCancelBeginDate = FCalendar->Date();
    FCancelEndDate = FCalendar->EndDate();
    if (FPeriodPanel->isVisible()) {
        FDateFrom->setDate(QDateFromDateTime(FCalendar->Date()));
        if (FCalendar->MultiSelect())
            FDateTo->setDate(QDateFromDateTime(FCalendar->EndDate()));
    }
    FLabelTo->setVisible(FCalendar->MultiSelect());
    FDateTo->setVisible(FCalendar->MultiSelect());
}

void TReportsMain::bbOKClick()
{
    if (FDateFrom->date() <= FDateTo->date())
        FPeriodPanel->hide();
    else
        ShowMessage(QStringLiteral("To date before from date"));
    QWidget* active = ActiveChild();
    if (IsClass(active, "TProvisionReportForm")) {
        SetEnviroment(TEnviromentType::etReportPreview);
        qobject_cast<TqxhReportMDIForm_W10*>(active)->Preview();
    }
}

void TReportsMain::bbCancelClick()
{
    FPeriodPanel->hide();
    FCalendar->SetDate(FCancelBeginDate);
    FCalendar->SetEndDate(FCancelEndDate);
}

void TReportsMain::SetDateText()
{
    const TDateTime s = FCalendar->Date();
    FCalendarInfo->SetDate(s);
    QString name;
    if (FCalendar->StdDato())
        name = FCalendar->GetHelligDagName(s);
    if (name == FCalendar->SundayStr() || name == QLatin1String("Sunday"))
        name.clear();
    FCalendarInfo->SetHolidayName(name);
}

void TReportsMain::ResetCalendar()
{
    const TDateTime today = THotelSetupTX::SystemDateGet();
    FCalendar->SetDate(today);
    FCalendar->SetEndDate(today);
    FDateFrom->setDate(QDateFromDateTime(today));
    FDateTo->setDate(QDateFromDateTime(today));
}

bool TReportsMain::UpdateFromDate(QObject*, TDateTime ADate)
{
    FDateFrom->setDate(QDateFromDateTime(ADate));
    FCalendar->SetDate(ADate);
    return true;
}

bool TReportsMain::UpdateToDate(QObject*, TDateTime ADate)
{
    FDateTo->setDate(QDateFromDateTime(ADate));
    FCalendar->SetEndDate(ADate);
    return true;
}

void TReportsMain::UpdateDateText(QObject*) { SetDateText(); }
