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
    FPanelArea = new QWidget;
    FPanelArea->setObjectName(QStringLiteral("sPanel2"));
    FPanelScroll->setWidget(FPanelArea);
    FPanelArea->installEventFilter(this);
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

void TReportCriteriaPanels::FitPanelToContents(int AIndex, int AHeight)
{
    QScrollArea* panel = FPanels[std::size_t(AIndex)];
    QWidget* inner = panel->widget();
    const int frame = 2 * panel->frameWidth();
    // The preferred width shows every caption and field whole; the height needs only the
    // controls' least heights (a list shows fewer rows and scrolls itself).
    const int width = std::max(PanelWidth, std::max(inner->sizeHint().width(), inner->minimumSizeHint().width()) + frame);
    // A wrapped caption needs more lines than its least size says once the width is set.
    int least = inner->minimumSizeHint().height();
    if (inner->layout() && inner->layout()->hasHeightForWidth())
        least = std::max(least, inner->layout()->totalHeightForWidth(width - frame));
    const int height = std::max(AHeight, least + frame);
    if (panel->size() != QSize(width, height))
        panel->resize(width, height);
}

void TReportCriteriaPanels::LayoutPanels(bool ASinglePage)
{
    if (FLayingOut)
        return;
    FLayingOut = true;
    // The sizes first, for the page with every panel: the fitted heights, grown to what the
    // controls need; the Status panel stands below the Period panel, however high that is.
    const int fitted = FFittedHeight > 0 ? FFittedHeight : PanelHeight;
    int statusTop = 0;
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        const TDynamicFittetColumn& c = CriteriaPanelTable[std::size_t(i)];
        QScrollArea* panel = FPanels[std::size_t(i)];
        if (!panel->isHidden() && ArrangePanel)
            ArrangePanel(panel);
        const QString under = QString::fromLatin1(c.StackUnder);
        if (under.isEmpty()) {
            FitPanelToContents(i, c.UsageType == TUsageType::utPeriod ? PanelHeight : fitted);
            continue;
        }
        int hostBottom = 0;
        for (int j = 0; j < CriteriaPanelCount; ++j)
            if (FPanels[std::size_t(j)]->objectName() == under)
                hostBottom = CriteriaPanelTable[std::size_t(j)].Top + FPanels[std::size_t(j)]->height();
        statusTop = std::max(c.StackedTop, hostBottom + StackGap);
        FitPanelToContents(i, FFittedHeight > 0 ? std::max(0, fitted - statusTop - FStatusExtra) : PanelHeight);
    }

    // A column is as wide as its panel and, with every panel shown, the panel stacked under
    // it: a wider Status panel must not run under the next column.
    const auto columnWidth = [this, ASinglePage](int AIndex) {
        const QScrollArea* host = FPanels[std::size_t(AIndex)];
        int width = host->width();
        if (ASinglePage)
            return width;
        for (int j = 0; j < CriteriaPanelCount; ++j) {
            const TDynamicFittetColumn& s = CriteriaPanelTable[std::size_t(j)];
            if (QString::fromLatin1(s.StackUnder) == host->objectName() && !FPanels[std::size_t(j)]->isHidden())
                width = std::max(width, FPanels[std::size_t(j)]->width() + s.Indent);
        }
        return width;
    };

    // The room the visible panels need without gaps: the panel area never gets less.
    int needWidth = 0;
    int needHeight = 0;
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        const TDynamicFittetColumn& c = CriteriaPanelTable[std::size_t(i)];
        const QScrollArea* panel = FPanels[std::size_t(i)];
        if (panel->isHidden())
            continue;
        const bool stacked = !QString::fromLatin1(c.StackUnder).isEmpty();
        const int top = stacked && !ASinglePage ? statusTop : c.Top;
        if (!stacked || ASinglePage)
            needWidth += stacked ? panel->width() + c.Indent : columnWidth(i);
        needHeight = std::max(needHeight, top + panel->height());
    }
    const QSize need(needWidth, needHeight + BottomMargin);
    if (FPanelArea->minimumSize() != need)
        FPanelArea->setMinimumSize(need);

    int w = 0;
    for (int i = 0; i < CriteriaPanelCount; ++i)
        if (QString::fromLatin1(CriteriaPanelTable[std::size_t(i)].StackUnder).isEmpty())
            w += columnWidth(i);
    const double gap = std::max(0, FPanelArea->width() - w) / double(GapParts);
    double x = std::round(gap / 2);
    int minTop = NoTop;
    for (int i = 0; i < CriteriaPanelCount; ++i) {
        const TDynamicFittetColumn& c = CriteriaPanelTable[std::size_t(i)];
        QScrollArea* panel = FPanels[std::size_t(i)];
        if (panel->isHidden())
            continue;
        const QString under = QString::fromLatin1(c.StackUnder);
        if (under.isEmpty()) {
            panel->move(int(x), c.Top);
            x = x + columnWidth(i) + std::round(gap);
        } else if (ASinglePage) {
            panel->move(int(x) + c.Indent, c.Top);
        } else {
            int hostLeft = 0;
            for (const QScrollArea* p : FPanels)
                if (p->objectName() == under)
                    hostLeft = p->x();
            panel->move(hostLeft + c.Indent, statusTop);
        }
        minTop = std::min(minTop, panel->y());
    }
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
    if (AWatched == FPanelArea && AEvent->type() == QEvent::Resize) {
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
