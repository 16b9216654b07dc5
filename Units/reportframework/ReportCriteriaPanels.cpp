#include "Units/reportframework/ReportCriteriaPanels.h"

#include "Units/foundation/ReservationTL.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

const std::array<TDynamicFittetColumn, CriteriaPanelCount> CriteriaPanelTable = {{
    {"PeriodPanel", TUsageType::utPeriod, 30, "", 0, 0},
    {"StatusPanel", TUsageType::utStatus, 30, "PeriodPanel", 224, 0},
    {"DisplayPanel", TUsageType::utDisplay, 30, "", 0, 0},
    {"SortByPanel", TUsageType::utSortBy, 30, "", 0, 0},
    {"FilterPanel", TUsageType::utFilters, 30, "", 0, 0},
}};

namespace {

constexpr int PanelWidth = 205;
constexpr int PanelHeight = 185;
constexpr int ButtonColumnWidth = 90;
constexpr int NoTop = 9999;
constexpr int GapParts = 5;
constexpr int HeightMargin = 20;
// Between the Period panel and the Status panel under it, and below the lowest panel.
constexpr int StackGap = 6;
constexpr int BottomMargin = 6;
const char* const SelectedProperty = "selected";

QString HeaderText(TUsageType AUsage)
{
    switch (AUsage) {
    case TUsageType::utFilters: return QObject::tr("Filters");
    case TUsageType::utStatus: return QObject::tr("Status");
    case TUsageType::utDisplay: return QObject::tr("Display");
    case TUsageType::utSortBy: return QObject::tr("Sort by");
    case TUsageType::utPeriod: return QObject::tr("Period");
    case TUsageType::utAll: break;
    }
    return QObject::tr("All");
}

// The menu buttons in their order on the button panel.
constexpr std::array<TUsageType, CriteriaPanelCount + 1> MenuOrder = {
    TUsageType::utPeriod, TUsageType::utSortBy, TUsageType::utDisplay, TUsageType::utFilters, TUsageType::utAll,
    TUsageType::utStatus};

const char* MenuButtonName(TUsageType AUsage)
{
    switch (AUsage) {
    case TUsageType::utFilters: return "MenuButton_Filters";
    case TUsageType::utStatus: return "MenuButton_Status";
    case TUsageType::utDisplay: return "MenuButton_Display";
    case TUsageType::utSortBy: return "MenuButton_SortBy";
    case TUsageType::utPeriod: return "MenuButton_Period";
    case TUsageType::utAll: break;
    }
    return "MenuButton_All";
}

void MarkInfo(QLabel* AImage, bool ASelected)
{
    AImage->setProperty(SelectedProperty, ASelected);
    AImage->setText(ASelected ? QStringLiteral("\u25CF") : QStringLiteral("\u25CB"));
}

}   // namespace

TReportCriteriaPanels::TReportCriteriaPanels(QWidget* AParent) : QWidget(AParent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    FButtonColumn = new QWidget(this);
    FButtonPanel = new QWidget(FButtonColumn);
    FButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    auto* buttons = new QVBoxLayout(FButtonPanel);
    buttons->setContentsMargins(4, 0, 4, 0);
    for (std::size_t i = 0; i < MenuOrder.size(); ++i) {
        const TUsageType usage = MenuOrder[i];
        auto* b = new QPushButton(HeaderText(usage), FButtonPanel);
        b->setObjectName(QString::fromLatin1(MenuButtonName(usage)));
        b->setCheckable(true);
        buttons->addWidget(b);
        FMenuButtons[i] = b;
        connect(b, &QPushButton::clicked, this, [this, usage] { MenuButtonClick(usage); });
    }
    FReportAutomation = new QPushButton(tr("Digital reports"), FButtonPanel);
    FReportAutomation->setObjectName(QStringLiteral("bbtnReportAutomationb"));
    FReportAutomation->setCheckable(true);
    buttons->addSpacing(12);
    buttons->addWidget(FReportAutomation);
    FButtonPanel->adjustSize();
    // The column is as wide as its longest caption needs at the program's font.
    const int columnWidth = std::max(ButtonColumnWidth, FButtonPanel->sizeHint().width());
    FButtonPanel->setFixedSize(columnWidth, FButtonPanel->sizeHint().height());
    FButtonColumn->setFixedWidth(columnWidth);
    FButtonColumn->setMinimumHeight(CriteriaPanelTable[0].Top + FButtonPanel->height());
    row->addWidget(FButtonColumn);

    // The panels stand at fixed places on the panel area; when they need more room than the
    // window gives, the area scrolls as a whole.
    FPanelScroll = new QScrollArea(this);
    FPanelScroll->setObjectName(QStringLiteral("sPanel2Scroll"));
    FPanelScroll->setFrameShape(QFrame::NoFrame);
    FPanelScroll->setWidgetResizable(true);
    // The panels wrap into rows within the visible width: the area scrolls down only.
    FPanelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FPanelArea = new QWidget;
    FPanelArea->setObjectName(QStringLiteral("sPanel2"));
    FPanelScroll->setWidget(FPanelArea);
    FPanelArea->installEventFilter(this);
    FPanelScroll->viewport()->installEventFilter(this);
    row->addWidget(FPanelScroll, 1);
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        const TDynamicFittetColumn& c = CriteriaPanelTable[std::size_t(i)];
        auto* panel = new QScrollArea(FPanelArea);
        panel->setObjectName(QString::fromLatin1(c.ComponentName));
        panel->setWidgetResizable(true);
        panel->setFrameShape(QFrame::StyledPanel);
        // A panel is always as large as its controls: it never scrolls on its own.
        panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* inner = new QWidget;
        auto* layout = new QVBoxLayout(inner);
        // The window's controls stand at the top; the space left stays below them.
        layout->setAlignment(Qt::AlignTop);
        auto* head = new QHBoxLayout;
        auto* info = new QLabel(inner);
        MarkInfo(info, false);
        auto* header = new QLabel(HeaderText(c.UsageType), inner);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        head->addWidget(info);
        head->addWidget(header, 1);
        layout->addLayout(head);
        panel->setWidget(inner);
        panel->resize(PanelWidth, PanelHeight);
        // Controls that a window adds, shows or hides later change what the panel needs.
        inner->installEventFilter(this);
        // The header and the indicator show the panel's page.
        const TUsageType usage = c.UsageType;
        for (QLabel* l : {header, info}) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
            l->setProperty("usage", int(usage));
        }
        FPanels[std::size_t(i)] = panel;
        FContents[std::size_t(i)] = layout;
        FHeaders[std::size_t(i)] = header;
        FInfo[std::size_t(i)] = info;
    }
}

int TReportCriteriaPanels::IndexOf(TUsageType AUsage) const
{
    for (int i = 0; i < CriteriaPanelCount; ++i)
        if (CriteriaPanelTable[std::size_t(i)].UsageType == AUsage)
            return i;
    return -1;
}

QScrollArea* TReportCriteriaPanels::Panel(TUsageType AUsage) const
{
    const int i = IndexOf(AUsage);
    return i < 0 ? nullptr : FPanels[std::size_t(i)];
}

QVBoxLayout* TReportCriteriaPanels::Contents(TUsageType AUsage) const
{
    const int i = IndexOf(AUsage);
    return i < 0 ? nullptr : FContents[std::size_t(i)];
}

QLabel* TReportCriteriaPanels::HeaderLabel(TUsageType AUsage) const
{
    const int i = IndexOf(AUsage);
    return i < 0 ? nullptr : FHeaders[std::size_t(i)];
}

QLabel* TReportCriteriaPanels::InfoImage(TUsageType AUsage) const
{
    const int i = IndexOf(AUsage);
    return i < 0 ? nullptr : FInfo[std::size_t(i)];
}

bool TReportCriteriaPanels::InfoSelected(TUsageType AUsage) const
{
    const QLabel* image = InfoImage(AUsage);
    return image && image->property(SelectedProperty).toBool();
}

QPushButton* TReportCriteriaPanels::MenuButton(TUsageType AUsage) const
{
    for (std::size_t i = 0; i < MenuOrder.size(); ++i)
        if (MenuOrder[i] == AUsage)
            return FMenuButtons[i];
    return nullptr;
}

void TReportCriteriaPanels::MenuButtonClick(TUsageType AUsage)
{
    for (QPushButton* b : FMenuButtons)
        b->setChecked(false);
    FReportAutomation->setChecked(false);
    for (QLabel* image : FInfo)
        MarkInfo(image, false);
    ShowPanelsForMenuButton(AUsage, AUsage == TUsageType::utAll ? nullptr : InfoImage(AUsage));
    MenuButton(AUsage)->setChecked(true);
}

void TReportCriteriaPanels::ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage)
{
    if (AUsage != TUsageType::utAll && AImage && AImage->isVisibleTo(this))
        MarkInfo(AImage, true);
    FShown = AUsage;
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        const TUsageType usage = CriteriaPanelTable[std::size_t(i)].UsageType;
        // A page whose menu button the window took away has nothing to show among all.
        const bool offered = !MenuButton(usage)->isHidden();
        FPanels[std::size_t(i)]->setVisible((AUsage == TUsageType::utAll && offered) || AUsage == usage);
    }
    LayoutPanels(AUsage != TUsageType::utAll);
}

int TReportCriteriaPanels::AvailableWidth() const
{
    // The viewport of the area's scroll box, not the area itself: the area is never narrower
    // than the panels the last layout placed.
    int width = FPanelScroll->viewport()->width();
    if (FPanelArea->maximumWidth() < QWIDGETSIZE_MAX)
        width = std::min(width, FPanelArea->maximumWidth());
    return width;
}

QSize TReportCriteriaPanels::PanelNeed(int AIndex, int AAvailable) const
{
    const QScrollArea* panel = FPanels[std::size_t(AIndex)];
    const QWidget* inner = panel->widget();
    const int frame = 2 * panel->frameWidth();
    // The preferred width shows every caption and field whole; where the area is narrower,
    // the panel gives up the slack down to what its controls need. The height needs only
    // the controls' least heights (a list shows fewer rows and scrolls itself).
    const int least = inner->minimumSizeHint().width() + frame;
    int width = std::max(PanelWidth, std::max(inner->sizeHint().width() + frame, least));
    if (AAvailable > 0)
        width = std::min(width, std::max(least, AAvailable));
    // A wrapped caption needs more lines than its least size says once the width is set.
    int height = inner->minimumSizeHint().height();
    if (inner->layout() && inner->layout()->hasHeightForWidth())
        height = std::max(height, inner->layout()->totalHeightForWidth(width - frame));
    return {width, height + frame};
}

void TReportCriteriaPanels::LayoutPanels(bool ASinglePage)
{
    if (FLayingOut)
        return;
    FLayingOut = true;
    const int available = AvailableWidth();
    std::array<QSize, CriteriaPanelCount> need{};
    std::array<int, CriteriaPanelCount> host{};
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        QScrollArea* panel = FPanels[std::size_t(i)];
        if (!panel->isHidden() && ArrangePanel)
            ArrangePanel(panel);
        need[std::size_t(i)] = PanelNeed(i, available);
        host[std::size_t(i)] = -1;
        const QString under = QString::fromLatin1(CriteriaPanelTable[std::size_t(i)].StackUnder);
        for (int j = 0; j < CriteriaPanelCount && !under.isEmpty(); ++j)
            if (FPanels[std::size_t(j)]->objectName() == under)
                host[std::size_t(i)] = j;
    }
    const auto stacked = [&host](int AIndex) { return host[std::size_t(AIndex)] >= 0; };

    // The columns: each unstacked panel with the panel stacked under it (with every panel
    // shown), or the one panel of a single page; as wide as the wider of the two.
    struct TColumn {
        int Top = -1, Under = -1, Width = 0;
    };
    const auto columnOf = [&](int AIndex, bool AWithStacked) {
        TColumn c;
        c.Top = AIndex;
        c.Width = need[std::size_t(AIndex)].width();
        for (int j = 0; j < CriteriaPanelCount && AWithStacked; ++j)
            if (host[std::size_t(j)] == AIndex && !FPanels[std::size_t(j)]->isHidden()) {
                c.Under = j;
                c.Width = std::max(c.Width, need[std::size_t(j)].width() + CriteriaPanelTable[std::size_t(j)].Indent);
            }
        return c;
    };
    std::vector<TColumn> columns;
    int allWidth = 0;   // the unstacked panels' columns, shown or not
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        if (!stacked(i))
            allWidth += columnOf(i, !ASinglePage).Width;
        const bool hostShown = stacked(i) && !FPanels[std::size_t(host[std::size_t(i)])]->isHidden();
        if (!FPanels[std::size_t(i)]->isHidden() && (ASinglePage || !stacked(i) || !hostShown))
            columns.push_back(columnOf(i, !ASinglePage));
    }

    // The rows: as many columns side by side as the width takes; the rest wrap into further
    // rows, so that the area never scrolls sideways.
    std::vector<std::vector<TColumn>> rows;
    int rowWidth = 0;
    for (const TColumn& c : columns) {
        if (rows.empty() || rowWidth + c.Width > available) {
            rows.emplace_back();
            rowWidth = 0;
        }
        rows.back().push_back(c);
        rowWidth += c.Width;
    }

    // The heights. In one row the panels fill the window's height (the fitted height), the
    // Period panel keeps the standard height and the panel under it takes the rest; in
    // several rows each row is as high as its highest column needs.
    const int fitted = FFittedHeight > 0 ? FFittedHeight : PanelHeight;
    const bool oneRow = rows.size() <= 1;
    const auto ownHeight = [&](int AIndex) {
        const int least = need[std::size_t(AIndex)].height();
        if (!oneRow || CriteriaPanelTable[std::size_t(AIndex)].UsageType == TUsageType::utPeriod)
            return std::max(PanelHeight, least);
        return std::max(fitted, least);
    };
    const auto stackedTop = [&](int AHost, int AIndex) {
        return std::max(oneRow ? CriteriaPanelTable[std::size_t(AIndex)].StackedTop : 0,
                        CriteriaPanelTable[std::size_t(AHost)].Top + ownHeight(AHost) + StackGap);
    };
    std::array<QSize, CriteriaPanelCount> size{};
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        int height = ownHeight(i);
        if (stacked(i)) {
            const int least = need[std::size_t(i)].height();
            height = FFittedHeight > 0 && oneRow
                         ? std::max(least, fitted - stackedTop(host[std::size_t(i)], i) - FStatusExtra)
                         : std::max(oneRow ? PanelHeight : 0, least);
        }
        size[std::size_t(i)] = QSize(need[std::size_t(i)].width(), height);
    }
    int top = CriteriaPanelTable[0].Top;
    int needWidth = 0;
    int needHeight = 0;
    int minTop = NoTop;
    for (std::vector<TColumn>& row : rows) {
        // A row of several columns: its columns as high as the highest; the panel stacked
        // under another fills its column.
        int rowHeight = 0;
        const auto columnHeight = [&](const TColumn& c) {
            int h = size[std::size_t(c.Top)].height();
            if (c.Under >= 0)
                h = stackedTop(c.Top, c.Under) - CriteriaPanelTable[std::size_t(c.Top)].Top + size[std::size_t(c.Under)].height();
            return h;
        };
        for (const TColumn& c : row)
            rowHeight = std::max(rowHeight, columnHeight(c));
        if (!oneRow)
            for (const TColumn& c : row) {
                if (c.Under >= 0)
                    size[std::size_t(c.Under)].rheight() += rowHeight - columnHeight(c);
                else
                    size[std::size_t(c.Top)].setHeight(rowHeight);
            }
        // The gaps: in the one row as the standard layout spaces the four columns (over the
        // widths of all of them, shown or not); in a wrapped row over its own columns.
        int width = 0;
        for (const TColumn& c : row)
            width += c.Width;
        const double gap = oneRow ? std::max(0, available - allWidth) / double(GapParts)
                                  : std::max(0, available - width) / double(row.size() + 1);
        double x = std::round(gap / 2);
        for (const TColumn& c : row) {
            const int panelTop = oneRow ? CriteriaPanelTable[std::size_t(c.Top)].Top : top;
            QScrollArea* panel = FPanels[std::size_t(c.Top)];
            if (panel->pos() != QPoint(int(x) + (ASinglePage && stacked(c.Top) ? CriteriaPanelTable[std::size_t(c.Top)].Indent : 0), panelTop))
                panel->move(int(x) + (ASinglePage && stacked(c.Top) ? CriteriaPanelTable[std::size_t(c.Top)].Indent : 0), panelTop);
            minTop = std::min(minTop, panelTop);
            if (c.Under >= 0) {
                const int underTop = panelTop - CriteriaPanelTable[std::size_t(c.Top)].Top + stackedTop(c.Top, c.Under);
                FPanels[std::size_t(c.Under)]->move(int(x) + CriteriaPanelTable[std::size_t(c.Under)].Indent, underTop);
            }
            x = x + c.Width + std::round(gap);
        }
        needWidth = std::max(needWidth, width);
        needHeight = std::max(needHeight, top + rowHeight);
        top += rowHeight + 2 * StackGap;
    }
    for (int i = 0; i < CriteriaPanelCount; ++i)
        if (FPanels[std::size_t(i)]->size() != size[std::size_t(i)])
            FPanels[std::size_t(i)]->resize(size[std::size_t(i)]);
    const QSize area(needWidth, needHeight + BottomMargin);
    if (FPanelArea->minimumSize() != area)
        FPanelArea->setMinimumSize(area);
    // The scroll box sizes the area before it knows that the rows need its vertical bar; the
    // area then stays as wide as the view with the bar, so that nothing stands under it.
    const int view = FPanelScroll->viewport()->width();
    if (FPanelArea->width() > view && area.width() <= view && FPanelArea->maximumWidth() >= view)
        FPanelArea->resize(view, std::max(FPanelArea->height(), area.height()));
    if (minTop < NoTop)
        FButtonPanel->move(FButtonPanel->x(), minTop);
    FLayingOut = false;
}

void TReportCriteriaPanels::RequestLayout()
{
    if (FLayoutPending)
        return;
    FLayoutPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FLayoutPending = false;
            LayoutPanels(FShown != TUsageType::utAll);
        },
        Qt::QueuedConnection);
}

void TReportCriteriaPanels::FitHeight(int AFormHeight, int AStatusExtra)
{
    FFittedHeight = std::max(0, AFormHeight - 2 * CriteriaPanelTable[std::size_t(IndexOf(TUsageType::utFilters))].Top - HeightMargin);
    FStatusExtra = AStatusExtra;
    MenuButtonClick(TUsageType::utAll);
    for (QScrollArea* p : FPanels)
        p->verticalScrollBar()->setValue(0);
}

bool TReportCriteriaPanels::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if ((AWatched == FPanelArea || AWatched == FPanelScroll->viewport()) && AEvent->type() == QEvent::Resize) {
        LayoutPanels(FShown != TUsageType::utAll);
        return false;
    }
    if (AEvent->type() == QEvent::LayoutRequest && AWatched != FPanelArea) {
        RequestLayout();
        return false;
    }
    if (AEvent->type() == QEvent::MouseButtonRelease && AWatched->property("usage").isValid()) {
        MenuButtonClick(TUsageType(AWatched->property("usage").toInt()));
        return true;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}

void TReportCriteriaPanels::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    LayoutPanels(FShown != TUsageType::utAll);
}

QCheckBox* AddCriteriaCheckBox(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption)
{
    auto* c = new QCheckBox(ACaption, AOwner);
    c->setObjectName(QString::fromLatin1(AName));
    ALayout->addWidget(c);
    return c;
}

QRadioButton* AddCriteriaRadioButton(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption)
{
    auto* r = new QRadioButton(ACaption, AOwner);
    r->setObjectName(QString::fromLatin1(AName));
    ALayout->addWidget(r);
    return r;
}

QPushButton* AddCriteriaButton(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption)
{
    auto* b = new QPushButton(ACaption, AOwner);
    b->setObjectName(QString::fromLatin1(AName));
    ALayout->addWidget(b);
    return b;
}

void AddStatusToggles(QWidget* AOwner, QVBoxLayout* ALayout, const char* ACodeProperty, const std::array<QCheckBox**, 9>& AToggles)
{
    using St = TReservationStatus;
    const struct {
        const char* Name;
        const char* Caption;
        St Status;
    } toggles[] = {
        {"cbTentativ", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Tentativ"), St::rsTentative},
        {"cbProvisional", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Provisional"), St::rsProvisional},
        {"cbConfirmed", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Confirmed"), St::rsConfirmed},
        {"cbGuaranteed", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Guaranteed"), St::rsGuaranteed},
        {"cbInHouse", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "In-House"), St::rsInhouse},
        {"cbOutOfHouse", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Out of House"), St::rsOutOfHouse},
        {"cbXCancelled", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "X-Cancelled"), St::rsCancelled},
        {"cbNoShow", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "No-Show"), St::rsNoShow},
        {"cbWaitingList", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "WaitingList"), St::rsWaitinglist},
    };
    // The left column takes the first five.
    constexpr std::size_t LeftColumn = 5;
    auto* grid = new QGridLayout;
    ALayout->addLayout(grid);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    for (std::size_t i = 0; i < AToggles.size(); ++i) {
        QCheckBox* c = AddCriteriaCheckBox(AOwner, i < LeftColumn ? left : right, toggles[i].Name,
                                           QCoreApplication::translate("TReportCriteriaPanels", toggles[i].Caption));
        c->setProperty(ACodeProperty, int(toggles[i].Status));
        *AToggles[i] = c;
    }
}

void AddTypeToggles(QWidget* AOwner, QLayout* ALeft, QLayout* ARight, const std::array<QCheckBox**, 8>& AToggles)
{
    const struct {
        const char* Name;
        const char* Caption;
    } toggles[] = {
        {"cbSingle", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Single")},
        {"cbGroups", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Groups")},
        {"cbWalkIn", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "WalkIn")},
        {"cbConference", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Conference")},
        {"cbMeetings", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Meetings")},
        {"cbDayRoom", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Dayroom")},
        {"cbOther1", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Other 1")},
        {"cbOther2", QT_TRANSLATE_NOOP("TReportCriteriaPanels", "Other 2")},
    };
    constexpr std::size_t LeftColumn = 4;
    for (std::size_t i = 0; i < AToggles.size(); ++i)
        *AToggles[i] = AddCriteriaCheckBox(AOwner, ARight && i >= LeftColumn ? ARight : ALeft, toggles[i].Name,
                                           QCoreApplication::translate("TReportCriteriaPanels", toggles[i].Caption));
}

QString CheckedStatusCSV(const std::array<QCheckBox*, 9>& AToggles)
{
    QString list = QStringLiteral("-1");
    for (std::size_t i = 0; i < AToggles.size(); ++i)
        if (AToggles[i]->isChecked())
            list += QLatin1Char(',') + QString::number(i);
    return list;
}

TStatusButtons AddStatusTogglesWithButtons(QWidget* AOwner, QVBoxLayout* ALayout, const char* ACodeProperty,
                                           const std::array<QCheckBox**, 9>& AToggles)
{
    AddStatusToggles(AOwner, ALayout, ACodeProperty, AToggles);
    auto* row = new QHBoxLayout;
    ALayout->addLayout(row);
    TStatusButtons b;
    b.All = AddCriteriaButton(AOwner, row, "bbtnSelectAllStatus", QCoreApplication::translate("TReportCriteriaPanels", "All"));
    b.Default = AddCriteriaButton(AOwner, row, "bbtnDefaultStatus", QCoreApplication::translate("TReportCriteriaPanels", "Default"));
    b.None = AddCriteriaButton(AOwner, row, "bbtnDeselectAllStatus", QCoreApplication::translate("TReportCriteriaPanels", "None"));
    return b;
}
