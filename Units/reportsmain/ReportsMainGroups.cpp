// The report groups and their sub-menu, and the report actions: the opening procedure of
// a report window, with its limits, and counting, finding and bringing forward open
// windows.
#include "Units/reportsmain/ReportsMainWindow.h"

#include "Units/login/LoginSMX.h"
#include "Units/data/BasicClient.h"
#include "Units/output/TemplateFX.h"
#include "Units/reportframework/ADIListsStandardMDI_W10.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/reportframework/qxhReportMDIFormUnit_W10.h"
#include "Units/reportframework/rbPrvDlg.h"
#include "Platform/reporting/Report.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/CanvasPanel.h"
#include "Units/shell/HolidayCalendar.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <memory>

namespace {

constexpr const char* PropMainMenuButton = "MainMenuButton";
constexpr const char* PropSubMenuButton = "SubMenuButton";
constexpr const char* PropReportKind = "ReportKind";
constexpr const char* PropReportClass = "ReportClass";

bool IsReport(const QWidget* AWindow) { return qobject_cast<const TqxhReportMDIForm_W10*>(AWindow) != nullptr; }

bool IsOfClass(const QWidget* AWindow, const QString& AClassName)
{
    return AWindow->inherits(AClassName.toLatin1().constData()) ||
           AWindow->property(PropReportClass).toString() == AClassName;
}

bool IsOfKind(const QWidget* AWindow, const QString& AClassName, TSubReportType AKind)
{
    const QVariant kind = AWindow->property(PropReportKind);
    return IsOfClass(AWindow, AClassName) && kind.isValid() && TSubReportType(kind.toInt()) == AKind;
}

QString CaptionOf(const TReportAction& ARow)
{
    if (ARow.Caption)
        return QString::fromUtf8(ARow.Caption);
    const TSubMenuEntry* entry = nullptr;
    for (const TSubMenuEntry& e : ReportCatalogue::SubMenuEntries())
        if (e.Action && qstrcmp(e.Action, ARow.Name) == 0)
            entry = &e;
    return entry ? QString::fromUtf8(entry->Caption).trimmed() : QString::fromLatin1(ARow.Name);
}

// At least one registration-card template for halls.
bool RegCardTemplatesAvailable()
{
    TTemplateFX templates;
    templates.SelectTemplateByGroup(TTemplateGroupSet {TTemplateGroup::tgReport});
    templates.Client()->Open();
    return templates.LocateByGroupAndType(TTemplateGroup::tgReport, TTemplateTypeReport::rrtRegistrationCardHall);
}

}   // namespace

// --- groups and sub-menu

QAction* TReportsMain::GroupAction(TMenuButtonPressed AGroup) const { return FGroupActions[size_t(AGroup)]; }

const TSubMenuEntry* TReportsMain::SubButton(TMenuButtonPressed AGroup, int ANumber) const
{
    return &FSubTable[size_t(AGroup)][size_t(ANumber - 1)];
}

bool TReportsMain::SubButtonEnabled(TMenuButtonPressed AGroup, int ANumber) const
{
    return FSubEnabled[size_t(AGroup)][size_t(ANumber - 1)];
}

bool TReportsMain::EntryEnabled(TEnableCode ACode) const
{
    const auto on = [](TSetting ASetting) { return THotelSetupTX::SettingBool(ASetting); };
    switch (ACode) {
    case TEnableCode::Always:
        return true;
    case TEnableCode::R:
        return !on(TSetting::hsRoomDisabling);
    case TEnableCode::H:
        return !on(TSetting::hsHallDisabling);
    case TEnableCode::A:
        return !on(TSetting::hsArrDisabling);
    case TEnableCode::T:
        return on(TSetting::hsTableBookingEnabled);
    case TEnableCode::M:
        return on(TSetting::hsNameListMeetingEnabled);
    case TEnableCode::O:
        return on(TSetting::hsOwnerFolioUpdateEnabled);
    case TEnableCode::N:
        return on(TSetting::hsIsNorvanto);
    case TEnableCode::C:
        return THotelSetupTX::SettingBool(TSetting::hsInternalCourseProduction, GetLoginSMX().HotelCustomerNumber());
    case TEnableCode::RC:
        return !on(TSetting::hsRoomDisabling) ||
               (RegCardTemplatesAvailable() && !on(TSetting::hsHallDisabling));
    case TEnableCode::MC:
        return !on(TSetting::hsRoomDisabling) && on(TSetting::hsEnableMaintenanceCenter);
    }
    return false;
}

void TReportsMain::BuildSubMenuTable()
{
    for (auto& row : FSubTable)
        row.fill(TSubMenuEntry {TMenuButtonPressed::MenuBtn14, 0, "", nullptr, TEnableCode::Always, ""});
    for (auto& row : FSubEnabled)
        row.fill(true);
    for (const TSubMenuEntry& entry : ReportCatalogue::SubMenuEntries()) {
        FSubTable[size_t(entry.Group)][size_t(entry.Number - 1)] = entry;
        FSubEnabled[size_t(entry.Group)][size_t(entry.Number - 1)] = EntryEnabled(entry.Enable);
    }
}

void TReportsMain::ChooseGroup(TMenuButtonPressed AGroup)
{
    FMainMenuButton = AGroup;
    if (QAction* action = GroupAction(AGroup)) {
        action->setChecked(true);
        FSubMenuLabel->SetCaption(action->text());
    }
    FFlashes = SubMenuFlashes;
    FFlashTimer->start();
    ShowSubMenu(AGroup);
    MarkOpenWindows();
    SetEnviromentFromActiveChild();    UpdateReportActions();
}

void TReportsMain::ShowSubMenu(TMenuButtonPressed AGroup)
{
    if (AGroup != FMainButtonNow) {
        if (QAction* action = GroupAction(AGroup)) {
            FMainButtonNow = AGroup;
            action->setChecked(true);
            FSubMenuLabel->SetCaption(action->text());
        } else if (AGroup == TMenuButtonPressed::MenuBtn7) {
            FMainButtonNow = AGroup;
        }
    }
    Reset_SubMenu();
    for (int i = 1; i <= SubMenuButtonCount; ++i) {
        const TSubMenuEntry& entry = *SubButton(AGroup, i);
        TCanvasPanel* button = SubMenuButton(i);
        if (entry.Action) {
            StyleTopBarButton(button, ReportAction(QString::fromLatin1(entry.Action)));
            button->setEnabled(SubButtonEnabled(AGroup, i));
        }
        if (entry.Caption && *entry.Caption) {
            button->SetCaption(QString::fromUtf8(entry.Caption));
            button->setToolTip(QString::fromUtf8(entry.Hint));
            button->show();
        }
    }
}

void TReportsMain::Reset_SubMenu()
{
    for (TCanvasPanel* button : FSubButtons) {
        button->SetAction(nullptr);
        button->SetCaption(QString());
        button->setToolTip(QString());
        button->SetDown(false);
        button->SetActive(false);
        button->setEnabled(false);
        button->hide();
        StyleTopBarButton(button);
    }
    for (QAction* action : std::as_const(FSystemActions))
        action->setEnabled(false);
    if (QWidget* active = ActiveChild())
        SetEnviroment(IsReport(active) ? TEnviromentType::etReportForm : TEnviromentType::etReportPreview);
}

void TReportsMain::MarkOpenWindows()
{
    const QList<QWidget*> children = MdiOrder();
    for (int i = 0; i < std::min<int>(int(children.size()), SubMenuButtonCount); ++i) {
        QWidget* w = children.at(i);
        if (!IsReport(w))
            continue;
        const int button = w->property(PropSubMenuButton).toInt();
        if (button < 1)
            continue;
        const bool own = TMenuButtonPressed(w->property(PropMainMenuButton).toInt()) == FMainMenuButton;
        SubMenuButton(button)->SetDown(own);
        if (!own && SubMenuButton(button)->Active())
            SubMenuButton(button)->SetActive(false);
    }
}

void TReportsMain::SetEnviromentFromActiveChild()
{
    if (QWidget* active = ActiveChild())
        SetEnviroment(IsReport(active) ? TEnviromentType::etReportForm : TEnviromentType::etReportPreview);
}

void TReportsMain::SyncSubMenuWithActiveChild()
{
    QWidget* active = ActiveChild();
    if (!active)
        return;
    ShowSubMenu(IsReport(active) ? TMenuButtonPressed(active->property(PropMainMenuButton).toInt()) : FMainMenuButton);
    MarkOpenWindows();
    SetEnviromentFromActiveChild();    UpdateReportActions();
}

void TReportsMain::StyleSubMenuCaption(bool AInverse)
{
    if (AInverse)
        StyleDisabledButton(FSubMenuLabel, Qt::white, CaptionGreen);
    else
        StyleCaptionButton(FSubMenuLabel, nullptr, -1, nullptr, CaptionGreen, Qt::white);
}

void TReportsMain::FlashTimerTimer()
{
    if (FFlashes < 1)
        return;
    StyleSubMenuCaption(FSubMenuLabel->BackGroundNormal == CaptionGreen);
    --FFlashes;
}

void TReportsMain::StopSubmenuFlash()
{
    FFlashTimer->stop();
    StyleSubMenuCaption(false);
    SetCalendarMultiSelect(true);
}

void TReportsMain::RunReportsMenuShortcut(TMenuButtonPressed AGroup, int AEntry)
{
    ChooseGroup(AGroup);
    TCanvasPanel* button = SubMenuButton(AEntry);
    if (button->Action() && button->isEnabled())
        button->Click();
}

// --- report actions

void TReportsMain::BuildReportActions()
{
    for (const TReportAction& row : ReportCatalogue::Actions()) {
        auto* action = new QAction(CaptionOf(row), this);
        action->setObjectName(QString::fromLatin1(row.Name));
        const TReportAction* r = &row;
        connect(action, &QAction::triggered, this, [this, r] {
            ExecuteReportAction(*r);
            // A window that did not open leaves its button as it was before the click.
            UpdateReportActions();
        });
        FReportActions.insert(action->objectName(), action);
    }
    for (const QString& name : ReportCatalogue::EmptyActions()) {
        auto* action = new QAction(name, this);
        action->setObjectName(name);
        FReportActions.insert(name, action);
    }
    FReportActions.value(QStringLiteral("aWareOverview"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F12));
    addActions(FReportActions.values());
    // The Update handlers: the sub-menu buttons follow the open windows.
    connect(MdiArea(), &QMdiArea::subWindowActivated, this, &TReportsMain::UpdateReportActions);
}

void TReportsMain::UpdateReportActions()
{
    for (const TReportAction& row : ReportCatalogue::Actions())
        if (row.Group == FMainButtonNow)
            UpdateReportAction(row);
}

QAction* TReportsMain::ReportAction(const QString& AName) const { return FReportActions.value(AName); }

void TReportsMain::UpdateReportAction(const TReportAction& ARow)
{
    const QString cls = QString::fromLatin1(ARow.WindowClass);
    QWidget* found = ARow.FindBy == TCountBy::Kind ? FindReportOfKind(cls, ARow.Kind) : FindMDIChild(cls);
    UpdateActionButtonState(ReportAction(QString::fromLatin1(ARow.Name)), found);
}

QList<QWidget*> TReportsMain::MdiOrder() const
{
    // Stacking order lists the active window last; position 0 is the active one.
    QList<QWidget*> order = Children();
    std::reverse(order.begin(), order.end());
    return order;
}

QWidget* TReportsMain::ActiveChild() const
{
    QMdiSubWindow* sub = MdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

int TReportsMain::CountReports() const
{
    int count = 0;
    for (QWidget* w : Children())
        count += IsReport(w) ? 1 : 0;
    return count;
}

int TReportsMain::CountMDIChildren(const QString& AClassName) const
{
    int count = 0;
    for (QWidget* w : Children())
        count += IsOfClass(w, AClassName) ? 1 : 0;
    return count;
}

int TReportsMain::CountReportsOfKind(const QString& AClassName, TSubReportType AKind) const
{
    int count = 0;
    for (QWidget* w : Children())
        count += IsOfKind(w, AClassName, AKind) ? 1 : 0;
    return count;
}

QWidget* TReportsMain::FindMDIChild(const QString& AClassName) const
{
    QWidget* found = nullptr;
    for (QWidget* w : MdiOrder())
        if (IsOfClass(w, AClassName))
            found = w;
    return found;
}

QWidget* TReportsMain::FindReportOfKind(const QString& AClassName, TSubReportType AKind) const
{
    QWidget* found = nullptr;
    QWidget* active = ActiveChild();
    for (QWidget* w : MdiOrder())
        if (IsOfKind(w, AClassName, AKind)) {
            found = w;
            if (w == active)
                break;
        }
    return found;
}

QWidget* TReportsMain::BringReportForward(const QString& AClassName, TSubReportType AKind, const QString& APreviewName)
{
    const QList<QWidget*> order = MdiOrder();
    if (order.isEmpty())
        return nullptr;
    // A preview on top belongs to one report window: that window is not the one to bring.
    QWidget* skip = nullptr;
    if (auto* preview = qobject_cast<TrbPrintPreview*>(order.first()))
        skip = qobject_cast<QWidget*>(preview->property("ReportOwner").value<QObject*>());
    QWidget* chosen = nullptr;
    if (!APreviewName.isEmpty())
        for (int i = int(order.size()) - 1; i >= 1 && !chosen; --i) {
            auto* preview = qobject_cast<TrbPrintPreview*>(order.at(i));
            if (order.at(i) != skip && preview && preview->Report() && preview->Report()->Name() == APreviewName)
                chosen = order.at(i);
        }
    for (int i = int(order.size()) - 1; i >= 1 && !chosen; --i) {
        QWidget* w = order.at(i);
        if (w != skip && (AKind == TSubReportType::artNoReport ? IsOfClass(w, AClassName) : IsOfKind(w, AClassName, AKind)))
            chosen = w;
    }
    if (!chosen)
        chosen = order.first();
    ActivateMDIChild(chosen);
    return chosen;
}

bool TReportsMain::ActivateMDIChild(QWidget* AWindow)
{
    if (!AWindow || !Children().contains(AWindow))
        return false;
    if (IsReport(AWindow))
        FMainMenuButton = TMenuButtonPressed(AWindow->property(PropMainMenuButton).toInt());
    if (IsReport(AWindow) || qobject_cast<TrbPrintPreview*>(AWindow)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(AWindow->parentWidget())) {
            if (sub->isMinimized())
                sub->showMaximized();
            MdiArea()->setActiveSubWindow(sub);
        }
        AWindow->setFocus();
        AWindow->raise();
    }
    return true;
}

QWidget* TReportsMain::ExecuteReportAction(const TReportAction& ARow)
{
    const QString cls = QString::fromLatin1(ARow.WindowClass);
    const TSubReportType kind = ARow.Kind;
    if (!TReportWindowRegistry::IsRegistered(cls)) {
        ShowMessage(QStringLiteral("%1: this report is not available yet").arg(CaptionOf(ARow)));
        return nullptr;
    }
    const int count = ARow.CountBy == TCountBy::Kind ? CountReportsOfKind(cls, kind) : CountMDIChildren(cls);
    const int open = (ARow.Flags & TActionFlag::LimitCountsAllChildren) ? int(Children().size()) : CountReports();
    if (open >= MaxReports) {
        ShowMessage(QStringLiteral("You are not allowed to open more than 10 reports") + QChar(13) +
                    QStringLiteral("Close some reports"));
        return nullptr;
    }
    if (count < MaxReportInstances)
        return OpenReportWindow(ARow);
    if (ARow.Flags & TActionFlag::QuietLimit)
        return nullptr;
    const bool byClass = ARow.CountBy == TCountBy::Class || (ARow.Flags & TActionFlag::BringForwardByClass);
    QWidget* brought =
        BringReportForward(cls, byClass ? TSubReportType::artNoReport : kind, ARow.Preview ? QString::fromLatin1(ARow.Preview) : QString());
    ApplyRequestToWindow(ARow, brought, true);
    return brought;
}

QWidget* TReportsMain::OpenReportWindow(const TReportAction& ARow)
{
    const QString cls = QString::fromLatin1(ARow.WindowClass);
    const TSubReportType kind = ARow.Kind;
    StopSubmenuFlash();
    setUpdatesEnabled(false);
    std::unique_ptr<TVelkadoSplash> splash;
    struct TRestore {
        TReportsMain* Main;
        std::unique_ptr<TVelkadoSplash>& Splash;
        ~TRestore()
        {
            Splash.reset();
            Main->setUpdatesEnabled(true);
        }
    } restore {this, splash};

    SetEnviroment(TEnviromentType::etReportForm);
    if (QWidget* active = ActiveChild(); active && qobject_cast<TrbPrintPreview*>(active))
        if (auto* sub = qobject_cast<QMdiSubWindow*>(active->parentWidget()))
            sub->showMinimized();
    if ((ARow.Flags & TActionFlag::Splash) && THotelSetupTX::SettingBool(TSetting::hsShowSplashForArrReports)) {
        splash = std::make_unique<TVelkadoSplash>();
        splash->SetCaption(QStringLiteral("Loading report"));
        splash->SetCenterOver(this);
        splash->show();
        splash->repaint();
    }
    TqxhReportMDIForm_W10* window =
        TReportWindowRegistry::Create(cls, this, QString::fromLatin1(ARow.SettingsKey), kind);
    if (!window)
        return nullptr;
    window->setProperty(PropReportClass, cls);
    if (kind != TSubReportType::artNoReport)
        window->setProperty(PropReportKind, int(kind));
    const auto setKind = [&] {
        if (!(ARow.Flags & (TActionFlag::SetKindProperty | TActionFlag::KindBeforeDefaults | TActionFlag::KindAfterDefaults)))
            return;
        // Classes keep the kind under their own property name.
        for (const char* name : {"ReportType", "Style"})
            if (window->metaObject()->indexOfProperty(name) >= 0)
                window->setProperty(name, int(kind));
    };
    auto* adi = qobject_cast<TADIListsStandardMDIForm_W10*>(window);
    if (adi && (ARow.Flags & TActionFlag::HallReportBeforeDefaults))
        adi->SetHallReport(true);
    if (ARow.Flags & TActionFlag::KindBeforeDefaults)
        setKind();
    if (!(ARow.Flags & TActionFlag::NoStoredDefaults))
        window->LoadDefaultSetting();
    const auto fromDate = [this](QObject* ASender, TDateTime ADate) { UpdateFromDate(ASender, ADate); };
    const auto toDate = [this](QObject* ASender, TDateTime ADate) { UpdateToDate(ASender, ADate); };
    const auto dateText = [this](QObject* ASender) { UpdateDateText(ASender); };
    if (auto* standard = qobject_cast<TStandardReportModulForm_W10*>(window)) {
        standard->OnUpdateFromDate = fromDate;
        standard->OnUpdateToDate = toDate;
        standard->OnUpdateDateText = dateText;
    } else if (adi) {
        adi->OnUpdateFromDate = fromDate;
        adi->OnUpdateToDate = toDate;
        adi->OnUpdateDateText = dateText;
    }
    TDateTime from = THotelSetupTX::SystemDateGet();
    TDateTime to = from;
    const bool ownPeriod = ARow.Period == TPeriodRule::OwnYear;
    if (!ownPeriod) {
        ReportCatalogue::Period(ARow.Period, QDateFromDateTime(THotelSetupTX::SystemDateGet()), from, to);
        UpdateFromDate(this, from);
        UpdateToDate(this, to);
        UpdateDateText(this);
    }
    if (!(ARow.Flags & (TActionFlag::KindBeforeDefaults)))
        setKind();
    if (adi && (ARow.Flags & TActionFlag::HallReportOn))
        adi->SetHallReport(true);
    if (adi && (ARow.Flags & TActionFlag::HallReportOff))
        adi->SetHallReport(false);
    window->setProperty(PropMainMenuButton, int(ARow.Group));
    window->setProperty(PropSubMenuButton, ARow.Button);
    if (ARow.Caption)
        window->setWindowTitle(QString::fromUtf8(ARow.Caption));
    if (ownPeriod) {
        TDateTime first, last;
        ReportCatalogue::Period(TPeriodRule::Year, QDateFromDateTime(THotelSetupTX::SystemDateGet()), first, last);
        window->SetFromDate(first);
        window->SetToDate(last);
    }
    if (ARow.Flags & TActionFlag::SingleDay)
        SetCalendarMultiSelect(false);
    if (qstrcmp(ARow.Name, "aTurnAway") == 0)
        window->setWindowTitle(QStringLiteral("Control - ") + THotelSetupTX::Setting(TSetting::hsTurnawayCaption));
    if (qstrcmp(ARow.Name, "aOwnerHouse") == 0)
        window->setProperty("FMonthCalendar", QVariant::fromValue<QObject*>(FCalendar));
    ApplyRequestToWindow(ARow, window, false);
    splash.reset();

    QMdiSubWindow* sub = MdiArea()->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(window->windowTitle());
    window->show();
    Maximize(window, true);
    ActivateMDIChild(window);
    // The statistics window's toggles decide Mail and Excel, read from the active window.
    if (window->inherits("TStatestik"))
        ApplyRuleM();
    if (qstrcmp(ARow.Name, "aArrangementReportsFirmday") == 0)
        FocusFirmDayReference(window);
    return window;
}

void TReportsMain::FocusFirmDayReference(QWidget* AWindow)
{
    // The reference is where the user goes on; one from another module shows all
    // arrangements of that reference, sorted by firm and day.
    if (auto* mask = AWindow->findChild<QWidget*>(QStringLiteral("ReferenceNumber_Mask")))
        mask->setFocus(Qt::OtherFocusReason);
    if (FReferenceNumberStr.isEmpty())
        return;
    if (auto* all = AWindow->findChild<QAbstractButton*>(QStringLiteral("sbAllArrangement"))) {
        if (all->isCheckable())
            all->setChecked(true);
        else
            all->click();
    }
    if (auto* sort = AWindow->findChild<QAbstractButton*>(QStringLiteral("rbSortByFirmDay")))
        sort->setChecked(true);
}
