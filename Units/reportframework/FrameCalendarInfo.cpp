#include "Units/reportframework/FrameCalendarInfo.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/SystemCL.h"

#include <QEvent>
#include <QFontMetrics>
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
const char* const FullTextProperty = "velkadoFullText";
const char* const DesignSizeProperty = "velkadoDesignPointSize";
// The least type a date line shrinks to before it shortens with an ellipsis.
constexpr int LeastPointSize = 7;

// The largest type up to the label's design size in which its whole text fits its width;
// a text too long even then is shortened with an ellipsis (the tip holds it whole).
void FitText(QLabel* ALabel)
{
    const int design = ALabel->property(DesignSizeProperty).toInt();
    const int room = ALabel->contentsRect().width();
    const QString text = ALabel->property(FullTextProperty).toString();
    if (design <= 0 || room <= 0)
        return;
    QFont font = ALabel->font();
    int size = design;
    for (; size > LeastPointSize; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    font.setPointSize(size);
    if (ALabel->font() != font)
        ALabel->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
    if (ALabel->text() != shown)
        ALabel->setText(shown);
}

// Fits a label's text again whenever the label gets another width.
class TFitOnResize : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Resize)
            FitText(static_cast<QLabel*>(AWatched));
        return false;
    }
};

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
    // The date lines take the frame's width whatever their text; their type fits the text
    // to it, so a long month name is never cut at both ends.
    auto* fit = new TFitOnResize(this);
    for (QLabel* l : {LabelDateWeekDayName, LabelDateMonth, LabelDateYear, LabelDateHolidayName}) {
        l->setAlignment(Qt::AlignCenter);
        l->setProperty(DesignSizeProperty, l->font().pointSize());
        l->setProperty(FullTextProperty, l->text());
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->installEventFilter(fit);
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

void TFrameCalendardInfo::SetLine(QLabel* ALabel, const QString& AText)
{
    ALabel->setProperty(FullTextProperty, AText);
    ALabel->setText(AText);
    FitText(ALabel);
}

void TFrameCalendardInfo::SetDate(TDateTime AValue)
{
    FDate = AValue;
    setUpdatesEnabled(false);
    SetLine(LabelDateWeekDayName, FormatSettings().LongDayNames.at(std::size_t(DayOfWeek(AValue) - 1)));
    SetLine(LabelDateMonth, FormatDateTime(MonthFormat, AValue));
    SetLine(LabelDateYear, QString::number(YearOf(AValue)));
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
    return LabelDateHolidayName->property(FullTextProperty).toString();
}

void TFrameCalendardInfo::SetHolidayName(const QString& AValue)
{
    SetLine(LabelDateHolidayName, AValue);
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
