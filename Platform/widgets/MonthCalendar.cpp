#include "Platform/widgets/MonthCalendar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

constexpr int DaysPerWeek = 7;
constexpr int Rows = 6;
constexpr int Cells = DaysPerWeek * Rows;
constexpr int Margin = 2;
constexpr int CellPadding = 6;
constexpr int PanelGap = 6;
constexpr int MaxMonths = 12;

QDate FirstOfMonth(const QDate& ADay)
{
    return QDate(ADay.year(), ADay.month(), 1);
}

int MonthsBetween(const QDate& AFrom, const QDate& ATo)
{
    return (ATo.year() - AFrom.year()) * 12 + ATo.month() - AFrom.month();
}

QFont BoldOf(QFont AFont)
{
    AFont.setBold(true);
    return AFont;
}

}   // namespace

struct TMonthCalendar::TGeometry {
    int Count = 1;
    int Columns = DaysPerWeek;
    int Left = Margin;   // of the first panel
    int Top = Margin;
    int PanelWidth = 0;
    int CellWidth = 0;
    int CellHeight = 0;
    int TitleHeight = 0;
    int HeaderHeight = 0;

    QRect Panel(int APanel) const
    {
        return QRect(Left + APanel * (PanelWidth + PanelGap), Top, PanelWidth,
                     TitleHeight + HeaderHeight + Rows * CellHeight);
    }
    QRect Title(int APanel) const { return QRect(Panel(APanel).topLeft(), QSize(PanelWidth, TitleHeight)); }
    QRect Header(int APanel, int AColumn) const
    {
        const QRect panel = Panel(APanel);
        return QRect(panel.left() + AColumn * CellWidth, panel.top() + TitleHeight, CellWidth, HeaderHeight);
    }
    // A cell of the day grid; column 0 holds the week number when shown.
    QRect Cell(int APanel, int ARow, int AColumn) const
    {
        const QRect panel = Panel(APanel);
        return QRect(panel.left() + AColumn * CellWidth, panel.top() + TitleHeight + HeaderHeight + ARow * CellHeight,
                     CellWidth, CellHeight);
    }
    int DayColumn(int AWeekday) const { return AWeekday + Columns - DaysPerWeek; }
    QRect Previous() const { return QRect(Title(0).topLeft(), QSize(TitleHeight, TitleHeight)); }
    QRect Next() const
    {
        const QRect title = Title(Count - 1);
        return QRect(title.right() - TitleHeight + 1, title.top(), TitleHeight, TitleHeight);
    }
};

TMonthCalendar::TMonthCalendar(QWidget* AParent) : QWidget(AParent)
{
    const QDate today = QDate::currentDate();
    FStart = FEnd = FAnchor = today;
    FFirstMonth = FirstOfMonth(today);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TMonthCalendar::TGeometry TMonthCalendar::Geometry() const
{
    TGeometry g;
    const QFontMetrics normal(font());
    const QFontMetrics bold(BoldOf(font()));
    g.Columns = DaysPerWeek + (FWeekNumbers ? 1 : 0);
    const int naturalCell = bold.horizontalAdvance(QStringLiteral("00")) + CellPadding;
    g.TitleHeight = bold.height() + 8;
    g.HeaderHeight = normal.height() + 4;
    const int naturalHeight = normal.height() + 4;
    const int naturalPanel = g.Columns * naturalCell;
    const int available = width() - 2 * Margin;
    g.Count = std::clamp((available + PanelGap) / (naturalPanel + PanelGap), 1, MaxMonths);
    // The months share the width; the rows share the height left under the titles.
    g.CellWidth = std::max(naturalCell / 2, (available - (g.Count - 1) * PanelGap) / (g.Count * g.Columns));
    g.PanelWidth = g.CellWidth * g.Columns;
    g.Left = Margin + std::max(0, (available - g.Count * g.PanelWidth - (g.Count - 1) * PanelGap) / 2);
    g.CellHeight = std::max(naturalHeight, (height() - 2 * Margin - g.TitleHeight - g.HeaderHeight) / Rows);
    return g;
}

QSize TMonthCalendar::sizeHint() const
{
    const QFontMetrics normal(font());
    const QFontMetrics bold(BoldOf(font()));
    const int columns = DaysPerWeek + (FWeekNumbers ? 1 : 0);
    return QSize(2 * Margin + columns * (bold.horizontalAdvance(QStringLiteral("00")) + CellPadding),
                 2 * Margin + bold.height() + 8 + (Rows + 1) * (normal.height() + 4));
}

QSize TMonthCalendar::minimumSizeHint() const
{
    return sizeHint();
}

int TMonthCalendar::VisibleMonthCount() const
{
    return Geometry().Count;
}

QDate TMonthCalendar::CellDay(int APanel, int ACell, int APanelCount) const
{
    const QDate month = FFirstMonth.addMonths(APanel);
    const QDate day = month.addDays(ACell - (month.dayOfWeek() - 1));
    if (day < month && APanel != 0)
        return QDate();
    if (day > month.addMonths(1).addDays(-1) && APanel != APanelCount - 1)
        return QDate();
    return day;
}

QDate TMonthCalendar::FirstShownDay() const
{
    return FFirstMonth.addDays(-(FFirstMonth.dayOfWeek() - 1));
}

QDate TMonthCalendar::LastShownDay() const
{
    const QDate last = FFirstMonth.addMonths(VisibleMonthCount() - 1);
    return last.addDays(Cells - 1 - (last.dayOfWeek() - 1));
}

TDateTime TMonthCalendar::FirstVisibleDate() const
{
    return DateTimeFromQDate(FirstShownDay());
}

TDateTime TMonthCalendar::LastVisibleDate() const
{
    return DateTimeFromQDate(LastShownDay());
}

TDateTime TMonthCalendar::FirstVisibleMonth() const
{
    return DateTimeFromQDate(FFirstMonth);
}

TDateTime TMonthCalendar::LastVisibleMonth() const
{
    return DateTimeFromQDate(FFirstMonth.addMonths(VisibleMonthCount()).addDays(-1));
}

void TMonthCalendar::ShowMonth(int AYear, int AMonth)
{
    const QDate first(AYear, AMonth, 1);
    if (!first.isValid() || first == FFirstMonth)
        return;
    FFirstMonth = first;
    ViewChanged();
}

void TMonthCalendar::BringIntoView(const QDate& ADay)
{
    const QDate month = FirstOfMonth(ADay);
    const int count = VisibleMonthCount();
    if (month < FFirstMonth)
        ShowMonth(month.year(), month.month());
    else if (MonthsBetween(FFirstMonth, month) >= count) {
        const QDate first = month.addMonths(-(count - 1));
        ShowMonth(first.year(), first.month());
    }
}

void TMonthCalendar::SetDate(TDateTime Value)
{
    const QDate day = QDateFromDateTime(Value);
    FStart = day;
    if (!FMultiSelect)
        FEnd = day;
    else {
        if (FEnd < FStart)
            FEnd = FStart;
        if (FStart.daysTo(FEnd) >= FMaxSelectRange)
            FEnd = FStart.addDays(FMaxSelectRange - 1);
    }
    FAnchor = FStart;
    const QDate month = FirstOfMonth(day);
    if (month < FFirstMonth || MonthsBetween(FFirstMonth, month) >= VisibleMonthCount())
        ShowMonth(day.year(), day.month());
    update();
}

void TMonthCalendar::SetEndDate(TDateTime Value)
{
    FEnd = QDateFromDateTime(Value);
    if (FMultiSelect) {
        if (FStart > FEnd)
            FStart = FEnd;
        if (FStart.daysTo(FEnd) >= FMaxSelectRange)
            FStart = FEnd.addDays(-(FMaxSelectRange - 1));
        FAnchor = FStart;
    }
    update();
}

void TMonthCalendar::SetMultiSelect(bool Value)
{
    if (Value == FMultiSelect)
        return;
    FMultiSelect = Value;
    if (FMultiSelect) {
        if (FEnd < FStart)
            FEnd = FStart;
        if (FStart.daysTo(FEnd) >= FMaxSelectRange)
            FEnd = FStart.addDays(FMaxSelectRange - 1);
    }
    FAnchor = FStart;
    update();
}

void TMonthCalendar::SetMaxSelectRange(int Value)
{
    FMaxSelectRange = std::max(1, Value);
    if (FMultiSelect && FStart.daysTo(FEnd) >= FMaxSelectRange)
        FEnd = FStart.addDays(FMaxSelectRange - 1);
    update();
}

void TMonthCalendar::SetWeekNumbers(bool Value)
{
    if (Value == FWeekNumbers)
        return;
    FWeekNumbers = Value;
    updateGeometry();
    ViewChanged();
}

void TMonthCalendar::SetCalColors(const TMonthCalColors& Value)
{
    FColors = Value;
    update();
}

void TMonthCalendar::GetDayState(int, int, QList<uint32_t>&) {}

void TMonthCalendar::ViewChanged()
{
    FStatesStale = true;
    update();
}

void TMonthCalendar::EnsureDayStates()
{
    const QDate from = FirstOfMonth(FirstShownDay());
    const int count = MonthsBetween(from, LastShownDay()) + 1;
    if (!FStatesStale && from == FStatesFrom && count == FStatesMonthCount)
        return;
    FStatesStale = false;
    FStatesFrom = from;
    FStatesMonthCount = count;
    QList<uint32_t> states(count, 0);
    GetDayState(from.year(), from.month(), states);
    states.resize(count);
    FStates = states;
}

void TMonthCalendar::UpdateDayStates()
{
    FStatesStale = true;
    EnsureDayStates();
    update();
}

uint32_t TMonthCalendar::MonthDayState(int AYear, int AMonth)
{
    EnsureDayStates();
    const int index = MonthsBetween(FStatesFrom, QDate(AYear, AMonth, 1));
    return index >= 0 && index < FStates.size() ? FStates.at(index) : 0;
}

bool TMonthCalendar::IsBold(const QDate& ADay)
{
    return (MonthDayState(ADay.year(), ADay.month()) >> (ADay.day() - 1)) & 1u;
}

void TMonthCalendar::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    // A month more or less in view moves the run of months whose day states count.
    update();
}

void TMonthCalendar::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::LocaleChange
        || AEvent->type() == QEvent::EnabledChange)
        update();
}

void TMonthCalendar::paintEvent(QPaintEvent*)
{
    EnsureDayStates();
    const TGeometry g = Geometry();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), ColorToQColor(FColors.BackColor));
    const QFont normalFont = font();
    const QFont boldFont = BoldOf(font());
    const QColor text = isEnabled() ? ColorToQColor(FColors.TextColor) : palette().color(QPalette::Disabled, QPalette::Text);
    const QColor trailing = ColorToQColor(FColors.TrailingTextColor);
    const QColor titleText = ColorToQColor(FColors.TitleTextColor);
    const QLocale locale = this->locale();

    for (int panel = 0; panel < g.Count; ++panel) {
        const QDate month = FFirstMonth.addMonths(panel);
        painter.fillRect(g.Panel(panel), ColorToQColor(FColors.MonthBackColor));
        // Title: the month and year, the arrows at the outer ends.
        const QRect title = g.Title(panel);
        painter.fillRect(title, ColorToQColor(FColors.TitleBackColor));
        painter.setFont(boldFont);
        painter.setPen(titleText);
        painter.drawText(title, Qt::AlignCenter,
                         locale.standaloneMonthName(month.month(), QLocale::LongFormat) + QLatin1Char(' ')
                             + QString::number(month.year()));
        const auto arrow = [&](const QRect& ABox, bool ALeft) {
            const QPointF c = QRectF(ABox).center();
            const qreal h = ABox.height() / 5.0;
            QPainterPath path;
            path.moveTo(c.x() + (ALeft ? h / 2 : -h / 2), c.y() - h);
            path.lineTo(c.x() + (ALeft ? -h / 2 : h / 2), c.y());
            path.lineTo(c.x() + (ALeft ? h / 2 : -h / 2), c.y() + h);
            path.closeSubpath();
            painter.fillPath(path, titleText);
        };
        if (panel == 0)
            arrow(g.Previous(), true);
        if (panel == g.Count - 1)
            arrow(g.Next(), false);

        // The weekdays, Monday first, and a line under them.
        painter.setFont(normalFont);
        painter.setPen(text);
        for (int weekday = 0; weekday < DaysPerWeek; ++weekday)
            painter.drawText(g.Header(panel, g.DayColumn(weekday)), Qt::AlignCenter,
                             locale.standaloneDayName(weekday + 1, QLocale::ShortFormat).left(2));
        const QRect header = g.Header(panel, 0);
        painter.setPen(trailing);
        painter.drawLine(QPointF(g.Panel(panel).left() + 2, header.bottom() + 0.5),
                         QPointF(g.Panel(panel).right() - 2, header.bottom() + 0.5));
        if (FWeekNumbers)
            painter.drawLine(QPointF(header.right() + 0.5, header.bottom() + 2),
                             QPointF(header.right() + 0.5, g.Panel(panel).bottom() - 2));

        for (int row = 0; row < Rows; ++row) {
            QDate rowDay;
            for (int weekday = 0; weekday < DaysPerWeek; ++weekday) {
                const QDate day = CellDay(panel, row * DaysPerWeek + weekday, g.Count);
                if (!day.isValid())
                    continue;
                if (!rowDay.isValid())
                    rowDay = day;
                const QRect cell = g.Cell(panel, row, g.DayColumn(weekday));
                const bool selected = FMultiSelect ? (day >= FStart && day <= FEnd) : day == FStart;
                const bool other = day.month() != month.month();
                QColor color = other ? trailing : text;
                if (selected) {
                    painter.fillRect(cell.adjusted(1, 1, -1, -1), palette().color(QPalette::Highlight));
                    color = palette().color(QPalette::HighlightedText);
                }
                painter.setFont(IsBold(day) ? boldFont : normalFont);
                painter.setPen(color);
                painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
            }
            if (FWeekNumbers && rowDay.isValid()) {
                painter.setFont(normalFont);
                painter.setPen(trailing);
                painter.drawText(g.Cell(panel, row, 0), Qt::AlignCenter, QString::number(rowDay.weekNumber()));
            }
        }
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

TMonthCalendar::THit TMonthCalendar::HitTest(const QPoint& APos) const
{
    const TGeometry g = Geometry();
    if (g.Previous().contains(APos))
        return {THitKind::htPrevious, {}};
    if (g.Next().contains(APos))
        return {THitKind::htNext, {}};
    for (int panel = 0; panel < g.Count; ++panel)
        for (int row = 0; row < Rows; ++row)
            for (int weekday = 0; weekday < DaysPerWeek; ++weekday)
                if (g.Cell(panel, row, g.DayColumn(weekday)).contains(APos)) {
                    const QDate day = CellDay(panel, row * DaysPerWeek + weekday, g.Count);
                    return day.isValid() ? THit{THitKind::htDay, day} : THit{};
                }
    return {};
}

QRect TMonthCalendar::DayRect(TDateTime ADay) const
{
    const QDate day = QDateFromDateTime(ADay);
    const TGeometry g = Geometry();
    for (int panel = 0; panel < g.Count; ++panel)
        for (int cell = 0; cell < Cells; ++cell)
            if (CellDay(panel, cell, g.Count) == day)
                return g.Cell(panel, cell / DaysPerWeek, g.DayColumn(cell % DaysPerWeek));
    return QRect();
}

void TMonthCalendar::SelectByUser(const QDate& ADay, bool AExtend)
{
    if (!FMultiSelect) {
        FStart = FEnd = FAnchor = ADay;
    } else if (!AExtend) {
        FStart = FEnd = FAnchor = ADay;
    } else if (ADay >= FAnchor) {
        FStart = FAnchor;
        FEnd = std::min(ADay, FAnchor.addDays(FMaxSelectRange - 1));
    } else {
        FEnd = FAnchor;
        FStart = std::max(ADay, FAnchor.addDays(-(FMaxSelectRange - 1)));
    }
    BringIntoView(ADay);
    update();
}

void TMonthCalendar::mousePressEvent(QMouseEvent* AEvent)
{
    QWidget::mousePressEvent(AEvent);
    if (AEvent->button() != Qt::LeftButton)
        return;
    const THit hit = HitTest(AEvent->position().toPoint());
    const int count = VisibleMonthCount();
    if (hit.Kind == THitKind::htPrevious || hit.Kind == THitKind::htNext) {
        const QDate first = FFirstMonth.addMonths(hit.Kind == THitKind::htPrevious ? -count : count);
        ShowMonth(first.year(), first.month());
    } else if (hit.Kind == THitKind::htDay) {
        SelectByUser(hit.Day, FMultiSelect && (AEvent->modifiers() & Qt::ShiftModifier));
        FSelecting = true;
    }
}

void TMonthCalendar::mouseMoveEvent(QMouseEvent* AEvent)
{
    QWidget::mouseMoveEvent(AEvent);
    if (!FSelecting || !FMultiSelect)
        return;
    const THit hit = HitTest(AEvent->position().toPoint());
    if (hit.Kind == THitKind::htDay)
        SelectByUser(hit.Day, true);
}

void TMonthCalendar::mouseReleaseEvent(QMouseEvent* AEvent)
{
    QWidget::mouseReleaseEvent(AEvent);
    FSelecting = false;
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()) && OnClick)
        OnClick(*this);
}

void TMonthCalendar::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    mousePressEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton && OnDblClick)
        OnDblClick(*this);
}

void TMonthCalendar::keyPressEvent(QKeyEvent* AEvent)
{
    int days = 0;
    switch (AEvent->key()) {
    case Qt::Key_Left: days = -1; break;
    case Qt::Key_Right: days = 1; break;
    case Qt::Key_Up: days = -DaysPerWeek; break;
    case Qt::Key_Down: days = DaysPerWeek; break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: break;
    default: QWidget::keyPressEvent(AEvent); return;
    }
    const bool extend = FMultiSelect && (AEvent->modifiers() & Qt::ShiftModifier);
    // The end that moves: the one away from the anchor while a range is drawn.
    const QDate from = extend && FStart == FAnchor ? FEnd : FStart;
    QDate to = from.addDays(days);
    if (AEvent->key() == Qt::Key_PageUp)
        to = from.addMonths(-1);
    else if (AEvent->key() == Qt::Key_PageDown)
        to = from.addMonths(1);
    SelectByUser(to, extend);
}
