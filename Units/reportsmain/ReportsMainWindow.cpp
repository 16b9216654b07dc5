#include "Units/reportsmain/ReportsMainWindow.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/rtl/DatePattern.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/ReportAutomationCustomerXTabFX.h"
#include "Units/automation/ReportAutomationFX.h"
#include "Units/automation/ReportAutomationMX.h"
#include "Units/automation/ReportAutomationPattern.h"
#include "Units/automation/ReportAutomationXX.h"
#include "Units/automation/ReportGenerator.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/foundation/SystemKL.h"
#include "Units/login/SessionVelkado.h"
#include "Units/login/LoginSMX.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/FrameCalendarInfo.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Units/mail/MailCL.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/CanvasPanel.h"
#include "Units/shell/CommunicationRecord.h"
#include "Units/shell/ControlFlowPanel.h"
#include "Units/shell/HourGlass.h"
#include "Units/shell/ReportDataModule.h"
#include "Units/shell/HolidayCalendar.h"
#include "Units/shell/QxTaskBar.h"
#include "Units/shell/TopBar.h"
#include "Units/shell/VelkadoSplashUnit.h"
#include "Units/gui/DialogCL.h"

#include "Platform/widgets/ImageList.h"

#include <QAction>
#include <QActionGroup>
#include <QCalendarWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TReportsMain::TMessageSink& MessageSink()
{
    static TReportsMain::TMessageSink Sink;
    return Sink;
}

struct TGroupInfo {
    TMenuButtonPressed Group;
    const char* Name;
    const char* Caption;
    const char* Hint;
};

// The top bar's order.
constexpr TGroupInfo Groups[] = {
    {TMenuButtonPressed::MenuBtn1, "ActionArrivals", "Arrivals", "Arrivals"},
    {TMenuButtonPressed::MenuBtn2, "ActionInHouse", "In-House", "In-House"},
    {TMenuButtonPressed::MenuBtn3, "ActionDeparture", "Departures", "Departures"},
    {TMenuButtonPressed::MenuBtn4, "ActionConference", "Arrangement", "Service"},
    {TMenuButtonPressed::MenuBtn5, "ActionNamelist", "Namelist", "Namelists"},
    {TMenuButtonPressed::MenuBtn6, "ActionHouseKeeping", "House Keep.", "House Keeping Lists"},
    {TMenuButtonPressed::MenuBtn8, "ActionProvision", "Provision", "Provision"},
    {TMenuButtonPressed::MenuBtn9, "ActionTodo", "Todo", "Todo"},
    {TMenuButtonPressed::MenuBtn10, "ActionControl", "Control", "Control lists"},
    {TMenuButtonPressed::MenuBtn11, "ActionStatistics", "Statistics", "Statistics"},
    {TMenuButtonPressed::MenuBtn15, "ActionStatisticsPro", "Stat. Pro", "Raderivize Vor"},
    {TMenuButtonPressed::MenuBtn16, "ActionNorvanto", "Zt", "Norvanto reports"},
};

constexpr int GroupIndex(TMenuButtonPressed AGroup) { return int(AGroup); }

bool IsReport(const QWidget* AWindow) { return qobject_cast<const TqxhReportMDIForm_W10*>(AWindow) != nullptr; }
bool IsPreview(const QWidget* AWindow) { return qobject_cast<const TrbPrintPreview*>(AWindow) != nullptr; }

}   // namespace

void TReportsMain::SetMessageSink(TMessageSink ASink) { MessageSink() = std::move(ASink); }

TReportsMain::TReportsMain(QWidget* AParent) : TFormMain(AParent)
{
    setObjectName(QStringLiteral("ReportsMain"));
    setWindowTitle(QStringLiteral("Marolind Velkado Reports"));
    // The outputs' mail and file settings: what the framework's Save2File, Excel and Email
    // need before any report window exists.
    GetEmailInfo()->Init(THotelSetupTX::Setting(TSetting::hsEmailFrom), THotelSetupTX::Setting(TSetting::hsEmailFrom),
                         THotelSetupTX::Setting(TSetting::hsReportFileLocation),
                         THotelSetupTX::SettingInt(TSetting::hsReportFileExt));
    GetFileInfo()->Init(THotelSetupTX::Setting(TSetting::hsExcelFileLocation));
    TrbPrintPreview::Register([this] { return MdiArea(); });

    BuildGroupActions();
    BuildCalendarPanel(this);
    BuildButtonBar();
    BuildTaskBar();
    BuildStatusBar();
    BuildSubMenuTable();
    BuildReportActions();

    FSysClock = new QTimer(this);
    FSysClock->setInterval(1000);
    connect(FSysClock, &QTimer::timeout, this, &TReportsMain::SysClockTimer);
    FSysClock->start();
    connect(MdiArea(), &QMdiArea::subWindowActivated, this, [this] { ACloseUpdate(); });
    FRequestTimer = new QTimer(this);
    FRequestTimer->setSingleShot(true);
    FRequestTimer->setInterval(0);
    connect(FRequestTimer, &QTimer::timeout, this, &TReportsMain::ActionMainFormUpdate);
    // Requests of another kind are no requests of the suite's modules.
    os::TMaxInstance::SetCopyDataHandler([this](quint32 AKind, const QByteArray& AData) {
        if (AKind == TCommunicationRecord::CopyDataKind)
            WMCopyData(AData);
    });
    FCreated = true;
}

TReportsMain::~TReportsMain()
{
    // The task bar follows the MDI area, which goes first among the base window's children.
    delete FTaskBar;
    // The report windows go while the MDI area still stands: freed with it, a sub-window
    // reaches into the windows freed before it.
    CloseAllChildren();
    qDeleteAll(MdiArea()->subWindowList());
    os::TMaxInstance::SetCopyDataHandler({});
    TrbPrintPreview::Unregister();
    FreeReportOutputInfo();
}

// --- layout

void TReportsMain::BuildGroupActions()
{
    auto* group = new QActionGroup(this);
    for (const TGroupInfo& info : Groups) {
        auto* action = new QAction(QString::fromLatin1(info.Caption), this);
        action->setObjectName(QString::fromLatin1(info.Name));
        action->setToolTip(QString::fromLatin1(info.Hint));
        action->setCheckable(true);
        group->addAction(action);
        const TMenuButtonPressed g = info.Group;
        connect(action, &QAction::triggered, this, [this, g] { ChooseGroup(g); });
        FGroupActions[size_t(GroupIndex(g))] = action;
        TopBar()->AddButton(action)->setFixedSize(GroupButtonWidth, TTopBar::BarHeight);
    }
    // The chain's group shows only where the hotel belongs to it.
    GroupAction(TMenuButtonPressed::MenuBtn16)->setVisible(THotelSetupTX::SettingBool(TSetting::hsIsNorvanto));
    SetActionButtonVisible(GroupAction(TMenuButtonPressed::MenuBtn16),
                           THotelSetupTX::SettingBool(TSetting::hsIsNorvanto));
    FActionFireWarning = new QAction(QStringLiteral("Fire warning"), this);
    FActionFireWarning->setObjectName(QStringLiteral("ActionFireWarning"));
    FActionFireWarning->setToolTip(QStringLiteral("Generate firewarning reports"));
    // Enabled when the window is first shown, by the fire-warning jobs there are.
    FActionFireWarning->setEnabled(false);
    TopBar()->AddButton(FActionFireWarning)->setFixedSize(GroupButtonWidth, TTopBar::BarHeight);
    connect(FActionFireWarning, &QAction::triggered, this, &TReportsMain::FireWarning_TButtonClick);
    // The menus in their designed order; the base window's Help (and Service) menus go last.
    QMenu* file = MainMenu()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, ActionExit(), &QAction::trigger);
    auto* reports = MainMenu()->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("Reports1"));
    const std::pair<const char*, TMenuButtonPressed> items[] = {{"&Arivals", TMenuButtonPressed::MenuBtn1},
                                                                 {"&InHouse", TMenuButtonPressed::MenuBtn2},
                                                                 {"&Departures", TMenuButtonPressed::MenuBtn3}};
    for (const auto& [caption, g] : items) {
        QMenu* sub = reports->addMenu(QString::fromLatin1(caption));
        const TMenuButtonPressed grp = g;
        connect(sub->addAction(QStringLiteral("&Rooms")), &QAction::triggered, this,
                [this, grp] { RunReportsMenuShortcut(grp, 1); });
        connect(sub->addAction(QStringLiteral("&Halls")), &QAction::triggered, this,
                [this, grp] { RunReportsMenuShortcut(grp, 2); });
    }
    BuildProgramsMenu();
    QAction* hotelManager = MainMenu()->addAction(QStringLiteral("Hotel Manager"));
    hotelManager->setObjectName(QStringLiteral("HotelManager1"));
    hotelManager->setToolTip(QStringLiteral("Additional info for Hotel Manager report"));
    connect(hotelManager, &QAction::triggered, this, &TReportsMain::HotelManager1Click);
    FWorkListAction = MainMenu()->addAction(QStringLiteral("Worklist"));
    FWorkListAction->setObjectName(QStringLiteral("miWorkList"));
    connect(FWorkListAction, &QAction::triggered, this, [this] { ReportAutomation1Click(true); });
    FReportAutomationAction = MainMenu()->addAction(QStringLiteral("Digital Reports"));
    FReportAutomationAction->setObjectName(QStringLiteral("ReportAutomation1"));
    connect(FReportAutomationAction, &QAction::triggered, this, [this] { ReportAutomation1Click(false); });

    for (QMenu* menu : {ServiceMenu(), HelpMenu()})
        if (menu) {
            MainMenu()->removeAction(menu->menuAction());
            MainMenu()->addAction(menu->menuAction());
        }
}

void TReportsMain::BuildButtonBar()
{
    FButtonBar = new QWidget(this);
    FButtonBar->setObjectName(QStringLiteral("pnlButtonBar"));
    FButtonBar->setFixedWidth(ButtonBarWidth);
    auto* layout = new QVBoxLayout(FButtonBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto captionStrip = [this](const char* AName, const char* ACaption) {
        auto* strip = new TCanvasPanel(FButtonBar);
        strip->setObjectName(QString::fromLatin1(AName));
        strip->SetCaption(QString::fromLatin1(ACaption));
        strip->setFixedHeight(CaptionStripHeight);
        StyleCaptionButton(strip, nullptr, -1, nullptr, CaptionGreen, Qt::white);
        return strip;
    };
    FSubMenuLabel = captionStrip("SubMenu_Label", "Submenu");
    layout->addWidget(FSubMenuLabel);
    FSubMenuPanel = new TControlFlowPanel(FButtonBar);
    FSubMenuPanel->setObjectName(QStringLiteral("SubMenu_Panel"));
    FSubMenuPanel->SetApproxHeight(SubMenuCellHeight);
    FSubMenuPanel->SetAutoSize(true);
    for (int i = 0; i < SubMenuButtonCount; ++i) {
        auto* button = new TCanvasPanel(FSubMenuPanel);
        button->setObjectName(i == SubMenuButtonCount - 1 ? QStringLiteral("Btn11_sub") : QStringLiteral("Btn%1_Sub").arg(i + 1));
        StyleTopBarButton(button);
        button->hide();
        FSubButtons[size_t(i)] = button;
    }
    layout->addWidget(FSubMenuPanel, 1);

    FSystemLabel = captionStrip("SubMenu_System_Label", "System");
    layout->addWidget(FSystemLabel);
    FSystemPanel = new TControlFlowPanel(FButtonBar);
    FSystemPanel->setObjectName(QStringLiteral("pnlSystem"));
    FSystemPanel->SetApproxHeight(SystemCellHeight);
    FSystemPanel->SetAutoSize(true);
    struct TSystemButton {
        const char* Button;
        const char* Action;
        const char* Caption;
        TDataModule1::TSystemImage Glyph;
        void (TReportsMain::*Execute)();
    };
    const TSystemButton buttons[] = {
        {"bbRefresh", "aRefresh", "Refresh", TDataModule1::siRefresh, nullptr},
        {"bbPreview", "APreview", "Preview", TDataModule1::siPreview, &TReportsMain::APreviewExecute},
        {"bbPrint", "APrint", "Print", TDataModule1::siPrint, &TReportsMain::APrintExecute},
        {"bbExcel", "aExcel", "Excel", TDataModule1::siSpreadsheet, &TReportsMain::aExcelExecute},
        {"bbMail", "aMail", "Mail", TDataModule1::siMail, &TReportsMain::aMailExecute},
        {"bbFile", "aFile", "File", TDataModule1::siFile, &TReportsMain::aFileExecute},
        {"bbClose", "AClose", "Close", TDataModule1::siClose, &TReportsMain::ACloseExecute},
    };
    const TImageList* images = TDataModule1::Shared() ? TDataModule1::Shared()->cxImgLstSystem() : nullptr;
    for (const TSystemButton& b : buttons) {
        auto* action = new QAction(QString::fromLatin1(b.Caption), this);
        action->setObjectName(QString::fromLatin1(b.Action));
        action->setEnabled(false);
        if (b.Execute)
            connect(action, &QAction::triggered, this, b.Execute);
        FSystemActions.insert(action->objectName(), action);
        auto* button = new TCanvasPanel(FSystemPanel);
        button->setObjectName(QString::fromLatin1(b.Button));
        StyleTopBarButton(button, action, b.Glyph, images);
        FSystemButtons.insert(button->objectName(), button);
    }
    SystemButton(QStringLiteral("bbRefresh"))->setToolTip(QStringLiteral("Press to refresh the data shown"));
    FSystemPanel->setFixedHeight(int(std::size(buttons)) * SystemCellHeight);
    layout->addWidget(FSystemPanel);
    ClientLayout()->addWidget(FButtonBar);

    FFlashTimer = new QTimer(this);
    FFlashTimer->setInterval(SubMenuFlashIntervalMs);
    connect(FFlashTimer, &QTimer::timeout, this, &TReportsMain::FlashTimerTimer);
}

void TReportsMain::BuildTaskBar()
{
    auto* customers = new QFrame(this);
    customers->setObjectName(QStringLiteral("pnlCustomers"));
    customers->setFrameShape(QFrame::Box);
    auto* layout = new QHBoxLayout(customers);
    layout->setContentsMargins(2, 2, 2, 2);
    BuildLaunchPad(customers);
    FTaskBar = new TQxTaskBar(MdiArea(), customers);
    FTaskBar->setObjectName(QStringLiteral("TaskBar1"));
    FTaskBar->SetStyle(TTaskBarStyle::tbsButtons);
    // As high as the launch pad also while no window is open.
    FTaskBar->setMinimumHeight(LaunchPadButtonHeight);
    FTaskBar->MaxTaskCount = MaxTasks;
    FTaskBar->MinButtonWidth = MinTaskButtonWidth;
    FTaskBar->UseOwnerCaption = true;
    FTaskBar->UseOwnerIcon = true;
    FTaskBar->CustomParent = [this](QMdiSubWindow* AWindow) { return TaskBarCustomParent(AWindow); };
    StyleTaskBar(FTaskBar);
    FTaskBar->BeforeUpdate = [this](TTaskBarState, QMdiSubWindow*, QMdiSubWindow*) { setUpdatesEnabled(false); };
    FTaskBar->AfterUpdate = [this](TTaskBarState, QMdiSubWindow*) { setUpdatesEnabled(true); };
    layout->addWidget(FTaskBar, 1);
    auto* closeAll = new QToolButton(customers);
    closeAll->setObjectName(QStringLiteral("imgCloseAll"));
    closeAll->setText(QStringLiteral("X"));
    closeAll->setToolTip(QStringLiteral("Close all"));
    connect(closeAll, &QToolButton::clicked, this, [this] { CloseAllChildren(); });
    auto* minimizeAll = new QToolButton(customers);
    minimizeAll->setObjectName(QStringLiteral("imgMinimizeAll"));
    minimizeAll->setText(QStringLiteral("_"));
    minimizeAll->setToolTip(QStringLiteral("Minimize all"));
    connect(minimizeAll, &QToolButton::clicked, this, [this] { MinimizeAllChildren(); });
    layout->addWidget(minimizeAll);
    layout->addWidget(closeAll);
    BodyLayout()->addWidget(customers);
}

QMdiSubWindow* TReportsMain::TaskBarCustomParent(QMdiSubWindow* AWindow) const
{
    // A preview stands under its report window's button.
    auto* preview = AWindow ? qobject_cast<TrbPrintPreview*>(AWindow->widget()) : nullptr;
    if (!preview)
        return nullptr;
    auto* owner = qobject_cast<QWidget*>(preview->property("ReportOwner").value<QObject*>());
    if (!owner || owner == this)
        return nullptr;
    return qobject_cast<QMdiSubWindow*>(owner->parentWidget());
}

void TReportsMain::BuildLaunchPad(QWidget* AParent)
{
    auto* pad = new QWidget(AParent);
    pad->setObjectName(QStringLiteral("pnlLaunchPad"));
    auto* layout = new QHBoxLayout(pad);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    struct TPadButton {
        const char* Panel;
        const char* Image;
        const char* Caption;
        const char* Hint;
        QColor Color;
    };
    // The modules in the order of their tags; each in its module's colour.
    const TPadButton buttons[LaunchPadButtonCount] = {
        {"pnbtnReception", "imgBooking", "Booking", "Execute Booking", QColor(0, 120, 215)},
        {"pnbtnCashier", "imgCashier", "Cashier", "Execute Cashier", QColor(192, 0, 121)},
        {"pnbtnMarketing", "imgMarketing", "Marketing", "Execute Marketing", QColor(177, 70, 194)},
        {"pnbtnManagement", "imgManagement", "Management", "Execute Management", QColor(231, 72, 86)},
    };
    for (int i = 0; i < LaunchPadButtonCount; ++i) {
        const TPadButton& b = buttons[i];
        auto* panel = new QFrame(pad);
        panel->setObjectName(QString::fromLatin1(b.Panel));
        panel->setToolTip(QString::fromLatin1(b.Hint));
        panel->setAutoFillBackground(true);
        QPalette colours = panel->palette();
        colours.setColor(QPalette::Window, b.Color);
        colours.setColor(QPalette::WindowText, Qt::white);
        panel->setPalette(colours);
        auto* panelLayout = new QHBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        auto* image = new QLabel(QString::fromLatin1(b.Caption), panel);
        image->setObjectName(QString::fromLatin1(b.Image));
        // Drawn on its panel's colour, not in the module's colours.
        image->setPalette(colours);
        image->setProperty("Tag", i);
        image->setAlignment(Qt::AlignCenter);
        image->setCursor(Qt::PointingHandCursor);
        image->setMinimumSize(LaunchPadButtonWidth, LaunchPadButtonHeight);
        image->installEventFilter(this);
        panelLayout->addWidget(image);
        layout->addWidget(panel);
        FLaunchPad[size_t(i)] = image;
    }
    AParent->layout()->addWidget(pad);
}

bool TReportsMain::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonRelease && std::find(FLaunchPad.begin(), FLaunchPad.end(), AWatched) != FLaunchPad.end()) {
        auto* image = static_cast<QWidget*>(AWatched);
        if (image->isEnabled() && image->rect().contains(static_cast<QMouseEvent*>(AEvent)->position().toPoint()))
            RunProgramClick(image);
        return true;
    }
    if (AEvent->type() == QEvent::MouseButtonDblClick && AWatched == FStatusBar) {
        StatusBar_MainDblClick();
        return true;
    }
    return TFormMain::eventFilter(AWatched, AEvent);
}

void TReportsMain::BuildProgramsMenu()
{
    FProgramsMenu = MainMenu()->addMenu(QStringLiteral("Programs"));
    FProgramsMenu->setObjectName(QStringLiteral("Programs1"));
    struct TProgramItem {
        const char* Name;
        const char* Caption;
        Qt::Key Key;
    };
    // The tags are the modules' numbers, in this order.
    const TProgramItem items[] = {{"Booking1", "Booking", Qt::Key_F2},       {"Cashier1", "Cashier", Qt::Key_F3},
                                  {"Marketing1", "Marketing", Qt::Key_F4},   {"Management1", "Management", Qt::Key_F5},
                                  {"Hotelsetup2", "Hotel Setup", Qt::Key_F6}, {"Reports2", "Reports", Qt::Key_F7}};
    int tag = 0;
    for (const TProgramItem& item : items) {
        QAction* action = FProgramsMenu->addAction(QString::fromLatin1(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        action->setShortcut(QKeySequence(item.Key));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setProperty("Tag", tag++);
        connect(action, &QAction::triggered, this, [this, action] { RunProgramClick(action); });
    }
    // The shortcuts work while the menu is closed.
    addActions(FProgramsMenu->actions());
}

namespace {

// The panel of the time; those after it may be shortened, down to a few characters.
constexpr int TimePanel = 1;
constexpr int ShortestCharacters = 4;

// A status-bar panel: at least its design width, and its whole text when there is room.
// A panel that may be shortened shows as much of its text as fits, ending in an ellipsis,
// with the whole text as its tip; one that may not never gets less than its text needs.
class TStatusPanel : public QLabel {
public:
    TStatusPanel(const QString& AText, int AWidth, bool AShortens, QWidget* AParent)
        : QLabel(AText, AParent), FWidth(AWidth), FShortens(AShortens)
    {
    }

    QSize sizeHint() const override
    {
        const QSize text = QLabel::sizeHint();
        return {std::max(FWidth, text.width()), text.height()};
    }
    QSize minimumSizeHint() const override
    {
        return FShortens ? QSize(fontMetrics().averageCharWidth() * ShortestCharacters, QLabel::sizeHint().height())
                         : sizeHint();
    }

protected:
    void paintEvent(QPaintEvent* AEvent) override
    {
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        if (shown == text()) {
            setToolTip(QString());
            QLabel::paintEvent(AEvent);
            return;
        }
        setToolTip(text());
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(room, int(alignment()), shown);
    }

private:
    int FWidth;
    bool FShortens;
};

}   // namespace

void TReportsMain::BuildStatusBar()
{
    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("StatusBar_Main"));
    FStatusBar->setSizeGripEnabled(false);
    FStatusBar->installEventFilter(this);
    constexpr int widths[StatusPanelCount] = {70, 50, 150, 125, 100, 200, 150, 150, 150, 150};
    const char* texts[StatusPanelCount] = {"Date",      "Time",      "Version:", "User",    "Department",
                                           "DBName",    "HotelName", "Terminal", "rdsName", "WindowsUser"};
    for (int i = 0; i < StatusPanelCount; ++i) {
        // The date and the time always show whole; the others shorten with an ellipsis.
        auto* label = new TStatusPanel(QString::fromLatin1(texts[i]), widths[i], i > TimePanel, FStatusBar);
        FStatusBar->addWidget(label);
        FStatusPanels[size_t(i)] = label;
    }
    BodyLayout()->addWidget(FStatusBar);
}

void TReportsMain::UpdateStatusBar()
{
    TLoginSMX& login = GetLoginSMX();
    SysClockTimer();
    FStatusPanels[2]->setText(QStringLiteral("Version: ") + GetVersionNumber());
    FStatusPanels[3]->setText(QStringLiteral("User: ") + login.UserName());
    FStatusPanels[4]->setText(QStringLiteral("Dep: ") + login.DepartmentName());
    FStatusPanels[5]->setText(TXState::GetDefaultStateAssigned() ? TXState::GetDefaultState()->GetDatabaseName() : QString());
    FStatusPanels[6]->setText(login.HotelName());
    FStatusPanels[7]->setText(QStringLiteral("Pc: ") + login.Terminal());
    FStatusPanels[8]->setText(QStringLiteral("RDS: ") + login.TerminalServer());
    FStatusPanels[9]->setText(QStringLiteral("WinUser: ") + (Session() && Session()->Data() ? Session()->Data()->Properties->WindowsUser() : QString()));
}

void TReportsMain::SysClockTimer()
{
    // In the user's format settings, as every date of the reports.
    const TDateTime now = Now();
    FStatusPanels[0]->setText(DateToStr(now));
    FStatusPanels[1]->setText(FormatDateTime(FormatSettings().ShortTimeFormat, now));
}

void TReportsMain::StatusBar_MainDblClick()
{
    TMailCL::SendStatusBarInfoMail(GetLoginSMX().HotelCustomerNumber(), FStatusBar);
}

void TReportsMain::ApplyOwnModuleTheme()
{
    const QColor base = ModuleTheme().ColorBase;
    FCalendarInfo->SetTextColor(QColorToColor(base));
    FCalendarInfo->SetColor(QColorToColor(ModuleTheme().ColorWindow));
    TMonthCalColors colours = FCalendar->CalColors();
    colours.TitleBackColor = QColorToColor(base);
    FCalendar->SetCalColors(colours);
    for (QDateEdit* picker : {FDateFrom, FDateTo})
        if (QCalendarWidget* calendar = picker->calendarWidget())
            calendar->setStyleSheet(QStringLiteral("QWidget#qt_calendar_navigationbar { background-color: %1; }").arg(base.name()));
    for (TCanvasPanel* strip : {FSubMenuLabel, FSystemLabel}) {
        QPalette colours = strip->palette();
        colours.setColor(QPalette::Window, base);
        strip->setPalette(colours);
    }
}

void TReportsMain::showEvent(QShowEvent* AEvent)
{
    TFormMain::showEvent(AEvent);
    // The start page offers the modules other than this one, in this module's order.
    constexpr std::array<TSelectorAreaFunctions, TStartPage::ModuleTileCount> modules = {
        TSelectorAreaFunctions::afExecCashier, TSelectorAreaFunctions::afExecBooking, TSelectorAreaFunctions::afExecMarketing,
        TSelectorAreaFunctions::afExecManagement, TSelectorAreaFunctions::afExecHotelSetUp};
    for (int i = 0; i < TStartPage::ModuleTileCount; ++i)
        StartPage()->ModuleTiles().at(i)->setProperty("Tag", int(modules[size_t(i)]));
    ArrangeStartPage();
    if (AppDone() || os::ApplicationTerminated())
        return;
    UpdateStatusBar();
    TLoginSMX& login = GetLoginSMX();
    if (login.IsMasterLogin()) {
        FActionFireWarning->setEnabled(FireWarningJobsExist(0));
    } else {
        FActionFireWarning->setEnabled(true);
        ApplyAccessRights();
        if (FActionFireWarning->isEnabled())
            FActionFireWarning->setEnabled(FireWarningJobsExist(login.HotelCustomerNumber()));
    }
    FDateFrom->setDate(QDateFromDateTime(THotelSetupTX::SystemDateGet()));
    FDateTo->setDate(FDateFrom->date());
    ACloseExecute();
    FirstActivation();
}

void TReportsMain::closeEvent(QCloseEvent* AEvent)
{
    // Exit and every other way of closing: the report windows close first, one by one, so
    // each keeps its settings; one that fails is logged and the others still close.
    CloseAllChildren();
    TFormMain::closeEvent(AEvent);
}

void TReportsMain::changeEvent(QEvent* AEvent)
{
    TFormMain::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow())
        SetDateText();
}

void TReportsMain::FirstActivation()
{
    SetDateText();
    if (!AppDone()) {
        pnlTodayClick();
        SetAppDone(true);
    }
}

void TReportsMain::resizeEvent(QResizeEvent* AEvent)
{
    TFormMain::resizeEvent(AEvent);
    for (QMdiSubWindow* sub : MdiArea()->subWindowList())
        if (!sub->isMaximized() && !sub->isMinimized()) {
            const QRect area = MdiArea()->viewport()->rect();
            sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
        }
}

void TReportsMain::ApplyAccessRights()
{
    // The reports functions that guard the group actions.
    const std::pair<TMenuButtonPressed, int> functions[] = {
        {TMenuButtonPressed::MenuBtn1, 0},   {TMenuButtonPressed::MenuBtn2, 1},  {TMenuButtonPressed::MenuBtn3, 2},
        {TMenuButtonPressed::MenuBtn4, 3},   {TMenuButtonPressed::MenuBtn5, 4},  {TMenuButtonPressed::MenuBtn6, 5},
        {TMenuButtonPressed::MenuBtn9, 6},   {TMenuButtonPressed::MenuBtn8, 7},  {TMenuButtonPressed::MenuBtn10, 9},
        {TMenuButtonPressed::MenuBtn11, 10}, {TMenuButtonPressed::MenuBtn15, 13}, {TMenuButtonPressed::MenuBtn16, 16}};
    TLoginSMX& login = GetLoginSMX();
    for (const auto& [group, function] : functions)
        if (login.HasAccess(TSelectorAreaFunctions::afExecReports, function) == TAccessLevel::alNoAccess)
            GroupAction(group)->setEnabled(false);
    constexpr int FireWarningFunction = 15;
    if (login.HasAccess(TSelectorAreaFunctions::afExecReports, FireWarningFunction) == TAccessLevel::alNoAccess)
        FActionFireWarning->setEnabled(false);
    // The job list's two entries.
    constexpr int DigitalReportsFunction = 14;
    constexpr int WorklistFunction = 18;
    for (const auto& [action, function] : {std::pair{FReportAutomationAction, DigitalReportsFunction},
                                           std::pair{FWorkListAction, WorklistFunction}})
        if (login.HasAccess(TSelectorAreaFunctions::afExecReports, function) == TAccessLevel::alNoAccess)
            action->setEnabled(false);
}

QWidget* TReportsMain::ReportAutomation1Click(bool AWorkList)
{
    const THourGlass busy;
    // Only the work list takes a range from the calendar.
    SetCalendarMultiSelect(AWorkList);
    const auto bringForward = [this](QWidget* AWindow) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(AWindow->parentWidget()))
            MdiArea()->setActiveSubWindow(sub);
        AWindow->raise();
        AWindow->setFocus();
    };
    if (QWidget* open = LocateSingleInstance([](QWidget* AForm) { return qobject_cast<TReportAutoPatternFrm*>(AForm) != nullptr; })) {
        bringForward(open);
        return open;
    }
    auto xx = std::make_unique<TReportAutomationXX>();
    xx->LoadData(GetLoginSMX().HotelCustomerNumber(), AWorkList);
    std::unique_ptr<TReportAutoPatternFrm> form(TFormVelkado::Create<TReportAutoPatternFrm>(this));
    QMdiSubWindow* sub = MdiArea()->addSubWindow(form.get());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QWidget* window = form.release();
    // The window owns the unit from here on; the sub-window owns the window.
    static_cast<TReportAutoPatternFrm*>(window)->SetXX(xx.release());
    window->show();
    Maximize(window, false);
    bringForward(window);
    return window;
}

void TReportsMain::HotelManager1Click()
{
    const QString cls = QStringLiteral("THotelManagerAdditional");
    if (QWidget* open = FindMDIChild(cls)) {
        ActivateMDIChild(open);
        return;
    }
    if (!TReportWindowRegistry::IsDataWindowRegistered(cls)) {
        ShowMessage(QStringLiteral("Hotel Manager: this report is not available yet"));
        return;
    }
    QWidget* window = nullptr;
    {
        THourGlass busy;
        window = TReportWindowRegistry::CreateDataWindow(cls, this);
    }
    if (!window)
        return;
    window->setProperty("ReportClass", cls);
    QMdiSubWindow* sub = MdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    Maximize(window, false);
    ActivateMDIChild(window);
}

// --- fire warning

bool TReportsMain::FireWarningJobsExist(int AHotelCustomerNumber)
{
    TReportAutomationFX jobs;
    jobs.SelectForHotel(AHotelCustomerNumber);
    jobs.SelectOnlyScheduleType(TReportAutomationRecurringType::rarptFirewarningList);
    if (AHotelCustomerNumber > 0)
        jobs.SelectOnlyActive();
    jobs.Open();
    return !jobs.Eof();
}

void TReportsMain::FireWarning_TButtonClick()
{
    const QString failedText = QStringLiteral("Generate report(s) failed!!\r\rYou need to generate the report(s) manually");
    QString lastError;
    try {
        TReportAutomationFX jobs;
        jobs.SelectForHotel(GetLoginSMX().HotelCustomerNumber());
        jobs.SelectOnlyScheduleType(TReportAutomationRecurringType::rarptFirewarningList);
        jobs.SelectOnlyActive();
        TBasicClient& rows = *jobs.Client();
        rows.Open();
        if (rows.IsEmpty())
            return;
        if (TDialog::MessageDLGCenter(this, tr("Are you sure that you want to generate the Fire Warning reports?"),
                                      TMsgDlgType::mtConfirmation, TMsgDlgButtons{TMsgDlgBtn::mbOK, TMsgDlgBtn::mbCancel},
                                      0) != mrOk)
            return;
        bool allGenerated = true;
        QString failed;
        {
            std::unique_ptr<TVelkadoSplash> splash(TFormVelkado::Create<TVelkadoSplash>(this));
            splash->SetCenterOver(this);
            splash->SetCaption(tr("Generating reports ..."));
            splash->SetShowGauge(false);
            splash->show();
            splash->repaint();
            splash->SetMaxPosition(rows.RecordCount());
            for (rows.First(); !rows.Eof(); rows.Next()) {
                splash->StepIt(1);
                const int job = jobs.Properties->PK_ReportAutomationId();
                const QString name = jobs.Properties->Name();
                const QString customers = TReportAutomationCustomerXTabFX::GetHotelCustomerNumberCSV(job);
                const QString hotels = TCustomerFX::GetHotelNumbersFromCustomerNumbers(customers);
                TReportGenerator generator(nullptr, job, hotels, customers);
                splash->SetCurrentItem(tr("Report: %1").arg(generator.ReportName()));
                splash->repaint();
                lastError.clear();
                int exitCode = ReportGeneratorExitCodeNone;
                if (generator.GenerateTheReport(lastError, exitCode, false)) {
                    const TFormatSettings& fs = FormatSettings();
                    const QString text = QStringLiteral("Report %1 generated at %2")
                                             .arg(generator.ReportName(),
                                                  FormatDateTime(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat, Now()));
                    TDbState* state = TXState::Get(QStringLiteral("TReport_Main.FireWarning_TButtonClick"), nullptr, true);
                    try {
                        TReportAutomationMX::CreateReportAutomationLog(state, job, generator.FK_DSLUserIdNumber(), text, Now(), -1);
                        TXState::Drop(state, true);
                    } catch (const std::exception&) {
                        // The report was generated; only its log row is lost.
                        TXState::Drop(state, false);
                    }
                } else {
                    failed += name + QStringLiteral(", ");
                    allGenerated = false;
                }
            }
        }
        if (allGenerated) {
            TDialog::MessageDLGCenter(this, QStringLiteral("Report(s) is generated successfull"), TMsgDlgType::mtInformation,
                                      TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        } else {
            failed.chop(2);
            TDialog::MessageDLGCenter(this, failedText + QStringLiteral("\r\r") + failed, TMsgDlgType::mtWarning,
                                      TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
        }
    } catch (const std::exception&) {
        TDialog::MessageDLGCenter(this, failedText + lastError, TMsgDlgType::mtWarning, TMsgDlgButtons{TMsgDlgBtn::mbOK}, 0);
    }
}

// --- environment

void TReportsMain::SetEnviroment(TEnviromentType Value)
{
    FEnviromentType = Value;
    const auto enable = [this](const char* AName, bool AOn) { SystemButton(QString::fromLatin1(AName))->Action()->setEnabled(AOn); };
    switch (Value) {
    case TEnviromentType::etReportForm: {
        FCalendarPanel->show();
        enable("bbPreview", true);
        enable("bbPrint", true);
        enable("bbClose", true);
        ApplyRuleM();
        // The calendar follows the active report window's period.
        auto* report = qobject_cast<TqxhReportMDIForm_W10*>(ActiveChild());
        if (report && report->FromDate().Value() > 0) {
            FCalendar->SetDate(report->FromDate());
            if (FCalendar->MultiSelect())
                FCalendar->SetEndDate(report->ToDate());
        }
        FLabelTo->setVisible(FCalendar->MultiSelect());
        FDateTo->setVisible(FCalendar->MultiSelect());
        break;
    }
    case TEnviromentType::etReportPreview:
        FCalendarPanel->hide();
        for (const char* name : {"bbPreview", "bbPrint", "bbRefresh", "bbClose"})
            enable(name, true);
        ApplyRuleM();
        break;
    case TEnviromentType::etErrorLogView:
        enable("bbClose", true);
        break;
    case TEnviromentType::etReportMail:
        FCalendarPanel->show();
        for (const char* name : {"bbPreview", "bbPrint", "bbRefresh", "bbClose"})
            enable(name, true);
        ApplyRuleM();
        break;
    case TEnviromentType::etDisableAll:
        FCalendarPanel->show();
        for (const char* name : {"bbPreview", "bbPrint", "bbRefresh", "bbClose", "bbMail", "bbExcel", "bbFile"})
            enable(name, false);
        break;
    case TEnviromentType::etDefault:
        FCalendarPanel->show();
        for (const char* name : {"bbPreview", "bbPrint", "bbRefresh", "bbClose"})
            enable(name, false);
        ApplyRuleM();
        break;
    }
}

void TReportsMain::ApplyRuleM()
{
    // The national statistics window decides Mail and Excel itself by its toggles.
    QWidget* active = ActiveChild();
    const auto toggle = [active](const char* AName) {
        if (!active || !active->inherits("TStatestik"))
            return -1;
        auto* button = active->findChild<QAbstractButton*>(QString::fromLatin1(AName));
        return button ? int(button->isChecked()) : 0;
    };
    // Without a report window or a preview there is nothing to mail or save.
    const bool output = qobject_cast<TqxhReportMDIForm_W10*>(active) || IsPreview(active) ||
                        (active && active->inherits("TStatestik"));
    const int sweden = toggle("rbSweden");
    SystemButton(QStringLiteral("bbMail"))->Action()->setEnabled(
        output && (sweden >= 0 ? sweden == 1 : THotelSetupTX::SettingBool(TSetting::hsDocExportOutlook)));
    const int cph = toggle("rbHorestaCph");
    const int provins = toggle("rbHorestaProvins");
    SystemButton(QStringLiteral("bbExcel"))->Action()->setEnabled(
        output && (cph >= 0 ? (cph == 1 || provins == 1) : THotelSetupTX::SettingBool(TSetting::hsDocExportExcel)));
    SystemButton(QStringLiteral("bbFile"))->Action()->setEnabled(output && THotelSetupTX::SettingBool(TSetting::hsDocExportFiles));
}

TCanvasPanel* TReportsMain::SystemButton(const QString& AName) const { return FSystemButtons.value(AName); }

void TReportsMain::ShowMessage(const QString& AMessage)
{
    if (MessageSink()) {
        MessageSink()(AMessage);
        return;
    }
    QMessageBox::information(this, windowTitle(), AMessage);
}

// --- output panel

void TReportsMain::UpdateMainMenu(bool AEnableItems)
{
    for (QAction* item : MainMenu()->actions()) {
        // An item the access rights took away stays disabled.
        if (AEnableItems && item->property("AccessDenied").toBool())
            continue;
        item->setEnabled(AEnableItems);
    }
}

void TReportsMain::RunOutput(bool ALockDrawing, const std::function<void()>& AOperation)
{
    FSystemPanel->setEnabled(false);
    TopBar()->setEnabled(false);
    FSubMenuPanel->setEnabled(false);
    UpdateMainMenu(false);
    if (ALockDrawing)
        setUpdatesEnabled(false);
    const auto restore = [this] {
        setUpdatesEnabled(true);
        UpdateMainMenu(true);
        TopBar()->setEnabled(true);
        FSystemPanel->setEnabled(true);
        FSubMenuPanel->setEnabled(true);
    };
    try {
        AOperation();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TReportsMain::APreviewExecute()
{
    RunOutput(true, [this] {
        auto* report = qobject_cast<TqxhReportMDIForm_W10*>(ActiveChild());
        if (!report)
            return;
        report->Preview();
        // The preview remembers its report window, which is not brought forward over it.
        if (TrbPrintPreview* preview = TrbPrintPreview::LastOpened())
            preview->setProperty("ReportOwner", QVariant::fromValue<QObject*>(report));
        SetEnviroment(TEnviromentType::etReportPreview);
        FCalendarPanel->setVisible(!FCalendarPanel->isVisible());
    });
}

void TReportsMain::APrintExecute()
{
    QWidget* active = ActiveChild();
    if (!active || !PrinterExists())
        return;
    RunOutput(false, [active] {
        if (auto* report = qobject_cast<TqxhReportMDIForm_W10*>(active))
            report->Print();
        else if (auto* preview = qobject_cast<TrbPrintPreview*>(active); preview && preview->Report())
            preview->Report()->Print();
    });
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

const char* TReportsMain::StatisticsFileToMail(QWidget* AWindow)
{
    // The statistics window is a higher layer's: found by its class and toggles' names.
    if (!AWindow || !AWindow->inherits("TStatestik"))
        return nullptr;
    const auto checked = [AWindow](const char* AName) {
        auto* toggle = AWindow->findChild<QAbstractButton*>(QString::fromLatin1(AName));
        return toggle && toggle->isChecked();
    };
    const auto yes = [this](const QString& AQuestion) {
        return TDialog::MessageDLGCenter(this, AQuestion, TMsgDlgType::mtConfirmation, TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo},
                                         0) == mrYes;
    };
    if (checked("rbNorway") && yes(tr("Do you want to create the statistic for mailing to Statistisk sentralbyrå?")))
        return "MailNOStatFile";
    if (checked("rbSweden") && yes(tr("Do you want to create the statistic for mailing to SCB?")))
        return "MailSEStatFile";
    return nullptr;
}

void TReportsMain::aMailExecute()
{
    RunOutput(true, [this] {
        QWidget* active = ActiveChild();
        if (auto* report = qobject_cast<TqxhReportMDIForm_W10*>(active)) {
            const char* statisticsFile = StatisticsFileToMail(active);
            SetEnviroment(TEnviromentType::etReportMail);
            // The statistics window mails the file of the country the user said Yes to (the
            // mail route reports a failure itself); otherwise the printed report is mailed,
            // as for any report window.
            if (statisticsFile) {
                if (!QMetaObject::invokeMethod(active, statisticsFile, Qt::DirectConnection))
                    throw Exception(QStringLiteral("The statistics window has no operation %1").arg(QLatin1String(statisticsFile)));
            } else
                report->TqxhReportMDIForm_W10::Email();
        } else if (auto* preview = qobject_cast<TrbPrintPreview*>(active)) {
            preview->EMail();
        }
    });
}

void TReportsMain::aExcelExecute()
{
    RunOutput(true, [this] {
        QWidget* active = ActiveChild();
        if (auto* report = qobject_cast<TqxhReportMDIForm_W10*>(active)) {
            SetEnviroment(TEnviromentType::etReportMail);
            report->Excel();
        } else if (auto* preview = qobject_cast<TrbPrintPreview*>(active)) {
            preview->Excel();
        }
    });
}

void TReportsMain::aFileExecute()
{
    RunOutput(true, [this] {
        QWidget* active = ActiveChild();
        if (auto* report = qobject_cast<TqxhReportMDIForm_W10*>(active)) {
            SetEnviroment(TEnviromentType::etReportMail);
            report->Save2File();
        } else if (auto* preview = qobject_cast<TrbPrintPreview*>(active)) {
            preview->Save2File();
        }
    });
}

void TReportsMain::ACloseExecute()
{
    // A preview whose report is still being made cancels it as it closes.
    if (QMdiSubWindow* sub = MdiArea()->activeSubWindow())
        CloseChild(sub);
    if (ActiveChild())
        SystemButton(QStringLiteral("bbClose"))->Action()->setEnabled(true);
    else
        SetEnviroment(TEnviromentType::etDefault);
    SyncSubMenuWithActiveChild();
}

void TReportsMain::ACloseUpdate()
{
    QWidget* active = ActiveChild();
    if (IsReport(active) && FCalendarPanel->isHidden())
        FCalendarPanel->show();
    if (active == FOldActiveForm.data())
        return;
    const int count = int(MdiArea()->subWindowList().size());
    const auto minimize = [](QWidget* AWindow) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(AWindow->parentWidget()))
            sub->showMinimized();
    };
    QWidget* old = FOldActiveForm.data();
    if (IsPreview(active)) {
        SetEnviroment(TEnviromentType::etReportPreview);
    } else if (IsReport(active)) {
        SetEnviroment(TEnviromentType::etReportForm);
        if (old && IsPreview(old) && count >= FOldChildCount)
            minimize(old);
    }
    if (old && IsPreview(old) && count > FOldChildCount && !old->isMinimized())
        minimize(old);
    FOldChildCount = count;
    FOldActiveForm = active;
}
