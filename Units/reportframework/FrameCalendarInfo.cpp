#include "Units/reportframework/FrameCalendarInfo.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int FrameWidth = 320;
constexpr int FrameHeight = 240;
constexpr int BlinkInterval = 1000;
const QString MonthFormat = QStringLiteral("d. mmmm");
const char* const OwnColorProperty = "velkadoFrameColor";

void Colour(QWidget* AWidget, TColor ABackground, TColor AText)
{
    QPalette p = AWidget->palette();
    if (ABackground != clDefault) {
        p.setColor(QPalette::Window, ColorToQColor(ABackground));
        AWidget->setAutoFillBackground(true);
    }
    if (AText != clDefault)
        p.setColor(QPalette::WindowText, ColorToQColor(AText));
    AWidget->setPalette(p);
}

QLabel* Label(QWidget* AOwner, const char* AName, const QString& AText, int APointSize, bool ABold)
{
    auto* l = new QLabel(AText, AOwner);
    l->setObjectName(QString::fromLatin1(AName));
    QFont f = l->font();
    f.setPointSize(APointSize);
    f.setBold(ABold);
    l->setFont(f);
    return l;
}

}   // namespace

TVelkadoFrame::TVelkadoFrame(QWidget* AOwner) : QFrame(AOwner)
{
    resize(FrameWidth, FrameHeight);
    TSystemCL::GetFixedColors(FBackgroundColor, FTextColor, TCurrentModuleCL::ProgramPart());
}

void TVelkadoFrame::SetupColors()
{
    TSystemCL::GetFixedColors(FBackgroundColor, FTextColor, TCurrentModuleCL::ProgramPart());
    for (QLabel* label : findChildren<QLabel*>())
        if (!label->property(OwnColorProperty).toBool())
            Colour(label, FBackgroundColor, clDefault);
}

TFrameCalendardInfo::TFrameCalendardInfo(QWidget* AOwner) : TVelkadoFrame(AOwner)
{
    auto* layout = new QVBoxLayout(this);
    LabelDateWeekDayName = Label(this, "LabelDateWeekDayName", QStringLiteral("Wednesday"), 14, true);
    LabelDateMonth = Label(this, "LabelDateMonth", QStringLiteral("28. November"), 20, true);
    LabelDateYear = Label(this, "LabelDateYear", QStringLiteral("2017"), 14, false);
    LabelDateHolidayName = Label(this, "LabelDateHolidayName", QStringLiteral("Holiday name"), 10, false);
    for (QLabel* l : {LabelDateWeekDayName, LabelDateMonth, LabelDateYear, LabelDateHolidayName}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    LayoutGroupTasks = new QWidget(this);
    LayoutGroupTasks->setObjectName(QStringLiteral("LayoutGroupTasks"));
    auto* tasks = new QHBoxLayout(LayoutGroupTasks);
    tasks->addWidget(new QLabel(tr("Tasks:"), LayoutGroupTasks));
    LayoutItemDateTasks = new QWidget(LayoutGroupTasks);
    LayoutItemDateTasks->setObjectName(QStringLiteral("LayoutItemDateTasks"));
    auto* item = new QHBoxLayout(LayoutItemDateTasks);
    item->setContentsMargins(0, 0, 0, 0);
    LabelDateTasks = Label(LayoutItemDateTasks, "LabelDateTasks", QStringLiteral("0"), 10, true);
    item->addWidget(LabelDateTasks);
    tasks->addWidget(LayoutItemDateTasks);
    layout->addWidget(LayoutGroupTasks);
    TimerTaskBlink = new QTimer(this);
    TimerTaskBlink->setObjectName(QStringLiteral("TimerTaskBlink"));
    TimerTaskBlink->setInterval(BlinkInterval);
    connect(TimerTaskBlink, &QTimer::timeout, this,
            [this] { LabelDateTasks->setVisible(LabelDateTasks->isHidden()); });
    SetupColors();
    UpdateTasks();
}

void TFrameCalendardInfo::SetDate(TDateTime AValue)
{
    FDate = AValue;
    setUpdatesEnabled(false);
    LabelDateWeekDayName->setText(FormatSettings().LongDayNames.at(std::size_t(DayOfWeek(AValue) - 1)));
    LabelDateMonth->setText(FormatDateTime(MonthFormat, AValue));
    LabelDateYear->setText(QString::number(YearOf(AValue)));
    setUpdatesEnabled(true);
    update();
}

void TFrameCalendardInfo::SetTaskCount(int AValue)
{
    FTaskCount = AValue;
    UpdateTasks();
}

void TFrameCalendardInfo::SetTaskCountToday(int AValue)
{
    FTaskCountToday = AValue;
    UpdateTasks();
}

bool TFrameCalendardInfo::ShowTaskCount() const
{
    return !LayoutItemDateTasks->isHidden() && !LayoutGroupTasks->isHidden();
}

void TFrameCalendardInfo::SetShowTaskCount(bool AValue)
{
    FShowTaskCount = AValue;
    UpdateTasks();
}

void TFrameCalendardInfo::SetShowTaskCountToday(bool AValue)
{
    FShowTaskCountToday = AValue;
    UpdateTasks();
}

void TFrameCalendardInfo::SetTaskFlash(bool AValue)
{
    FTaskFlash = AValue;
    UpdateTasks();
}

void TFrameCalendardInfo::SetTaskHint(const QString& AValue)
{
    FTaskHint = AValue;
    UpdateTasks();
}

QString TFrameCalendardInfo::HolidayName() const
{
    return LabelDateHolidayName->text();
}

void TFrameCalendardInfo::SetHolidayName(const QString& AValue)
{
    LabelDateHolidayName->setText(AValue);
    LabelDateHolidayName->setToolTip(AValue);
    LabelDateHolidayName->setVisible(!AValue.isEmpty());
}

void TFrameCalendardInfo::SetColor(TColor AValue)
{
    FColor = AValue;
    Colour(this, AValue, clDefault);
}

void TFrameCalendardInfo::SetTextColor(TColor AValue)
{
    FTextColorValue = AValue;
    for (QLabel* l : {LabelDateYear, LabelDateMonth, LabelDateWeekDayName}) {
        l->setProperty(OwnColorProperty, true);
        // A date in its own colour stands on the frame's colour, not on the module colour
        // the plain labels are filled with (the two may be the same).
        l->setAutoFillBackground(false);
        Colour(l, clDefault, AValue);
    }
}

void TFrameCalendardInfo::UpdateTasks()
{
    if (!FShowTaskCount) {
        TimerTaskBlink->stop();
        LayoutGroupTasks->hide();
        return;
    }
    QString text = QString::number(FTaskCount);
    if (FShowTaskCountToday)
        text += QStringLiteral(" / ") + QString::number(FTaskCountToday);
    LabelDateTasks->setText(text);
    LayoutItemDateTasks->setVisible(FTaskCount > 0);
    if (FTaskFlash && FTaskCount > 0)
        TimerTaskBlink->start();
    else
        TimerTaskBlink->stop();
    LabelDateTasks->show();
    LayoutGroupTasks->show();
    if (!FTaskHint.isEmpty())
        LabelDateTasks->setToolTip(FTaskHint);
}
