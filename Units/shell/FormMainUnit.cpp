#include "Units/shell/FormMainUnit.h"

#include "Platform/os/Desktop.h"
#include "Platform/os/MaxInstance.h"
#include "Platform/os/SystemInfo.h"
#include "Platform/widgets/Application.h"
#include "Platform/widgets/MessageDialog.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/data/DbUser.h"
#include "Units/dataclasses/LogSetup.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/SystemKL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/gui/CommonGuiModuleUnit.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/gui/LanguageUnit.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/login/SessionVelkado.h"
#include "Units/output/OutputRuleClientMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/LanguageSelect.h"
#include "Units/shell/LoginForm.h"
#include "Units/shell/NightAuditThread.h"
#include "Units/shell/QxTaskBar.h"
#include "Units/shell/ReportErrorUnit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <exception>

namespace {

QRect& WorkAreaOverride()
{
    static QRect area;
    return area;
}

QRect WorkArea()
{
    if (!WorkAreaOverride().isEmpty())
        return WorkAreaOverride();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

int& PollInterval()
{
    static int seconds = TFormMain::NightAuditPollSeconds;
    return seconds;
}

QString ClassName(const QObject* AObject)
{
    return QString::fromLatin1(AObject->metaObject()->className());
}

// Texts of the main window.
const char* const TextCannotSwitchOldModule =
    "Cannot switch language! An old module is still running. Please make sure that all old modules are closed before "
    "changing language.";
const char* const TextCannotSwitchUnknown = "Cannot switch language! An unknown problem occured.";
const char* const TextDifferentLanguage =
    "You have a different preferred language than the previous user. It is currently not possible to change this at "
    "runtime.\r\r"
    "Please exit the module and login via the Selector.\r\r"
    "We are sorry about this inconvenience!";
const char* const TextNoPrinters = "No printers available.\r\rContact your System Administrator";

constexpr int MillisecondsPerDay = 24 * 60 * 60 * 1000;
constexpr int TaskBarReservedEndSpace = 15;

}   // namespace

TFormMain::TFormMain(QWidget* AParent) : TFormVelkado(AParent)
{
    // Report windows print and send through the rules of this terminal.
    TOutputRuleClientMX::Init(GetLoginSMX().Terminal());
    // The version that the status bar, the about box and the log show: the build's.
    const os::TProgramVersion version = os::ProgramVersion();
    VersionText = QStringLiteral("%1.%2.%3.%4").arg(version.Major).arg(version.Minor).arg(version.Release).arg(version.Build);
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(DesignWidth, DesignHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    FActionExit = new QAction(tr("Exit"), this);
    FActionExit->setObjectName(QStringLiteral("ActionExit"));
    FActionExit->setToolTip(tr("Exit this Velkado module"));
    FActionExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    FActionExit->setShortcutContext(Qt::ApplicationShortcut);

    FBodyLayout = new QVBoxLayout(this);
    FBodyLayout->setContentsMargins(0, 0, 0, 0);
    FBodyLayout->setSpacing(0);
    FMenuBar = new QMenuBar(this);
    FMenuBar->setObjectName(QStringLiteral("MainMenu"));
    FBodyLayout->setMenuBar(FMenuBar);
    FTopBar = new TTopBar(FActionExit, this);
    FBodyLayout->addWidget(FTopBar);
    FBodyLayout->addSpacing(2);
    FClientLayout = new QHBoxLayout;
    FClientLayout->setContentsMargins(0, 0, 0, 0);
    FClientLayout->setSpacing(0);
    FMdiArea = new QMdiArea(this);
    FMdiArea->setObjectName(QStringLiteral("MdiClient"));
    FClientLayout->addWidget(FMdiArea, 1);
    FBodyLayout->addLayout(FClientLayout, 1);

    FModuleTheme = TVelkadoModuleTheme::Defaults();
    LoadButtonPictures();
    // Every crash report comes here first: this window shows it.
    TMadExceptDebugHandler::SetReportCallback(
        [this](TObject*, std::exception_ptr AException, const TStrings&, const TStrings&, const QImage&) {
            CrashReport(AException);
        });
    // Another instance beyond the limit brings this one forward.
    os::TMaxInstance::SetRaiseHandler([this] { BringToFront(); });
    FLanguageIDCurrent = 0;
    PrepareAfterLogin(nullptr);
    GetNotificationSMX().Add(this, {TNotificationType::ntLogin, TNotificationType::ntUserChange,
                                    TNotificationType::ntLanguageChanged, TNotificationType::ntNightAuditStarted,
                                    TNotificationType::ntZtOTAInterfaceRunning,
                                    TNotificationType::ntZtOTAInterfaceError});
    FNightAuditThread = new TNightAuditThread(PollInterval(), this);
    connect(FNightAuditThread, &QThread::finished, this, [this] { FNightAuditThread = nullptr; });

    // Minimised report windows do not stay as icons in the client area.
    connect(FMdiArea, &QMdiArea::subWindowActivated, this, [this] {
        for (QMdiSubWindow* sub : FMdiArea->subWindowList())
            if (sub->isMinimized())
                sub->hide();
    });

    CreateStartPage();

    // The hotel list follows the login's hotel.
    if (GetLoginSMX().SignedIn())
        TCustomerFX::SharedHotels()->LocateByHotelCustomerNumber(GetLoginSMX().HotelCustomerNumber());

    // Exit ends the module; the start page and the Service and Help menus stand before a
    // module adds its own menus.
    connect(FActionExit, &QAction::triggered, this, &QWidget::close);
    ArrangeStartPage();
    BuildServiceAndHelpMenus(FMenuBar);
}

TFormMain::~TFormMain()
{
    FDestroying = true;
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, ClassName(this) + QStringLiteral(".TFormMain.Destroy. First"));
    try {
        SavePlacement();
        // Leaving the notifications is the subscriber base's own last step.
        if (FNightAuditThread) {
            // The watcher notices within one sleep and gives its state back.
            FNightAuditThread->requestInterruption();
            FNightAuditThread->wait();
            delete FNightAuditThread;
            FNightAuditThread = nullptr;
        }
        CloseAllChildren();
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog()) {
            log->Add(TLogEntryType::letError,
                     ClassName(this) + QStringLiteral(".Destroy. An exception occured. Stack trace will follow."));
            log->Add(TLogEntryType::letError, ClassName(this) + QStringLiteral(".Destroy. An exception occured ") +
                                                  QString::fromLocal8Bit(e.what()));
        }
    }
    TMadExceptDebugHandler::SetReportCallback({});
    os::TMaxInstance::SetRaiseHandler({});
    if (TApplication::MainForm() == this)
        TApplication::SetMainForm(nullptr);
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, ClassName(this) + QStringLiteral(".TFormMain.Destroy Last"));
    delete FSession;
}

void TFormMain::AfterConstruction()
{
    TFormVelkado::AfterConstruction();
    UpdateModuleTheme();
}

void TFormMain::RetranslateUi()
{
    FActionExit->setText(tr("Exit"));
    FActionExit->setToolTip(tr("Exit this Velkado module"));
}

// --- login follow-up

void TFormMain::PrepareAfterLogin(TComponent* AOwner)
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn()) {
        if (FLanguageIDCurrent == 0) {
            FLanguageSet = false;
            FLanguageIDCurrent = LanguageEnglish;
        }
        return;
    }
    if (!FSession)
        FSession = new TSessionVelkado(AOwner, TProgramPart::ppReports, login.Terminal(), login.TerminalServer(),
                                       login.UserName(), true);
    int language = login.PreferredLanguageID();
    // A user who never chose is asked, even while no language is set yet.
    if (language == 0 || language != FLanguageIDCurrent) {
        if (language == 0) {
            language = TFormLanguageSelect::Choose(this);
            if (language == mrCancel) {
                language = LanguageEnglish;
            } else {
                TDbState* state = TXState::Get(TFormLanguageSelect::staticMetaObject.className() +
                                               QStringLiteral(".Create: Set preferred language"),
                                               nullptr, true);
                try {
                    TPersonnelFX::SetLanguageID(state, login.UserIDNumber(), language);
                    TXState::Drop(state, true);
                } catch (...) {
                    TXState::Drop(state, false);
                    throw;
                }
            }
        }
        FLanguageSet = SetLanguage(language);
    } else {
        FLanguageSet = false;
    }
    AfterLanguageChangeUpdate();
}

bool TFormMain::SetLanguage(int ALanguageID)
{
    if (ALanguageID < 1 || ALanguageID == FLanguageIDCurrent)
        return false;
    if (FMdiArea && !FMdiArea->subWindowList().isEmpty()) {
        FLanguageIDCurrent = ALanguageID;
        return false;
    }
    const int result = LanguageChange(ALanguageID, true);
    if (result == lcSwitched) {
        FLanguageIDCurrent = ALanguageID;
        TRessourceHandlerList::ChangeLanguage();
        if (!Constructing()) {
            LockUpdateTopBar();
            UpdateModuleTheme();
            UpdateTopBar();
            UnlockUpdateTopBar();
        }
        return true;
    }
    TDialog::MessageDLGCenter(nullptr,
                              tr(result == lcLoadFailed ? TextCannotSwitchOldModule : TextCannotSwitchUnknown),
                              TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
    return false;
}

void TFormMain::AfterLanguageChangeUpdate()
{
    if (!TDmMaxInstance::Shared())
        return;
    if (isVisible())
        TDmMaxInstance::Shared()->WriteHandleToRegistry(TApplication::Title(), os::TMaxInstance::HookServerName());
    if (!ProcessLog() && FSession) {
        CreateProgramLog();
        WriteStartUpLine();
    } else if (TAbstractLogBase* log = ProcessLog()) {
        log->SetUserNumber(GetLoginSMX().UserIDNumber());
    }
}

void TFormMain::CreateProgramLog()
{
    TGetFilelogCommonParams params;
    params.ALogToDataBase = THotelSetupTX::SettingBool(TSetting::hsLogToDatabase, 0);
    params.AGuid = FSession->Data()->Properties->GUID();
    params.AUserIdNumber = GetLoginSMX().UserIDNumber();
    params.AFileFormat = {TFileNameSetting::fnsDate};
    params.AAppend = true;
    params.ASeperateFolder = true;
    params.ALogFilePath = THotelSetupTX::Setting(TSetting::hsLogFilePath, 0);
    if (TXState::GetDefaultStateAssigned()) {
        params.AServerName = TXState::GetDefaultState()->GetServerName();
        params.ADatabaseName = TXState::GetDefaultState()->GetDatabaseName();
    } else {
        params.AServerName = QStringLiteral("Default State not assigned");
        params.ADatabaseName = QStringLiteral("TODO: log in assigned StatePool.OnDefaultStateConnect handler");
    }
    InitFileLog(params);
}

namespace {

// The comment of the start-up line: which connection file the run uses.
QString ConnectionFileComment()
{
    const QString file = TDbUserSys::GetDbUserFilePath(QString());
    return QStringLiteral("UserID.sys: ") +
           (file.isEmpty() ? QStringLiteral("none") : QFileInfo(file).absoluteFilePath());
}

}   // namespace

void TFormMain::WriteStartUpLine()
{
    TAbstractLogBase* log = ProcessLog();
    if (!log || !FSession)
        return;
    TLoginSMX& login = GetLoginSMX();
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    const bool stateAssigned = TXState::GetDefaultStateAssigned();
    const QString server = stateAssigned ? TXState::GetDefaultState()->GetServerName()
                                         : QStringLiteral("Default State not assigned");
    const QString database = stateAssigned ? TXState::GetDefaultState()->GetDatabaseName()
                                           : QStringLiteral("TODO: log in assigned StatePool.OnDefaultStateConnect handler");
    const os::TProgramVersion version = os::ProgramVersion();
    log->Add(TLogEntryType::letInfo, ClassName(this) + QStringLiteral(".AfterLanguageChangeUpdate App Start"),
             QStringLiteral("PID;Terminal;HCN;Department;User;Ver;Rev;Comments;TerminalServer;ScreenRes;SqlSrv;SqlDb;"
                            "SystemDate"),
             TConstArray{FSession->Data()->Properties->PID(), login.Terminal(), login.HotelCustomerNumber(),
                         login.DepartmentName(), login.UserName(), os::ProgramVersionText(), int(version.Build),
                         ConnectionFileComment(), login.TerminalServer(),
                         QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()), server, database,
                         THotelSetupTX::SystemDateGet()},
             TParamPrintStyle::ppsBasic2);
}

// --- notifications

TNotificationSet TFormMain::GetNotifications() const
{
    return FNotifications;
}

void TFormMain::SetNotifications(const TNotificationSet& Value)
{
    FNotifications = Value;
    FNotifications.Include(TNotificationType::ntNightAuditStarted);
    if (THotelSetupTX::SettingBool(TSetting::hsIsNorvanto, 0)) {
        FNotifications.Include(TNotificationType::ntZtOTAInterfaceError);
        FNotifications.Include(TNotificationType::ntZtOTAInterfaceRunning);
    }
}

void TFormMain::NotifyHandler(TObject*, TNotificationType NotifyEvent, void*, bool&)
{
    if (TAbstractLogBase* log = ProcessLog(); log && THotelSetupTX::SettingBool(TSetting::hsLogNightAuditRunningReaction, 0))
        log->Add(TLogEntryType::letDebug, ClassName(this) + QStringLiteral(".NotifyHandler"),
                 QStringLiteral("Notification received"));
    TLoginSMX& login = GetLoginSMX();
    const int preferred = login.SignedIn() ? login.PreferredLanguageID() : 0;
    switch (NotifyEvent) {
    case TNotificationType::ntLogin:
        if (preferred > 0)
            SetLanguage(preferred);
        break;
    case TNotificationType::ntUserChange:
        if (preferred > 0 && preferred != FLanguageIDCurrent)
            TDialog::MessageDLGCenter(nullptr, tr(TextDifferentLanguage), TMsgDlgType::mtInformation,
                                      {TMsgDlgBtn::mbOK}, 0);
        break;
    case TNotificationType::ntLanguageChanged:
        THotelSetupTX::CacheClear(true);
        break;
    case TNotificationType::ntNightAuditStarted:
        NightAuditCountDown();
        break;
    case TNotificationType::ntZtOTAInterfaceRunning:
        SetInterfaceRunning(TYesNo::ynYes);
        break;
    case TNotificationType::ntZtOTAInterfaceError:
        SetInterfaceRunning(TYesNo::ynNo);
        break;
    default:
        break;
    }
}

void TFormMain::NightAuditCountDown()
{
    TNightAuditCountDown::Run(this, FNightAuditThread ? FNightAuditThread->PollInterval() : 0);
}

void TFormMain::SetEnviroment(TChosenChildFormType Value)
{
    if (Value == TChosenChildFormType::ccftPrevious) {
        std::swap(FEnviroment, FEnviromentPrev);
    } else if (Value != FEnviroment) {
        FEnviromentPrev = FEnviroment;
        FEnviroment = Value;
    }
}

bool TFormMain::GetModuleHookValue(int* AValue)
{
    if (AValue)
        *AValue = 0;
    return true;
}

// --- crash reports and the other instances

void TFormMain::CrashReport(std::exception_ptr AException)
{
    try {
        std::rethrow_exception(AException);
    } catch (const EDateChangedException& e) {
        // The night audit changed the day under this process: it cannot go on.
        auto box = CreateMessageDialog(e.Message(), TMsgDlgType::mtCustom, {TMsgDlgBtn::mbOK});
        ShowModal(*box);
        os::ApplicationTerminate();
    } catch (const std::exception& e) {
        ApplicationEventsException(e);
    } catch (...) {
        // Not an exception of this program: the handler's own report stands.
    }
}

void TFormMain::ApplicationEventsException(const std::exception& AException)
{
    TMadExceptDebugHandler::HandleException(nullptr, AException);
    TfrmReportError form(this);
    form.SetHTMLText(TMadExceptDebugHandler::GetErrorReportText());
    if (form.exec() == QDialog::Accepted && form.Terminate())
        os::ApplicationTerminate();
}

void TFormMain::BringToFront()
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, ClassName(this) + QStringLiteral(".BringToFront"),
                 QStringLiteral("Brought to the front by another instance"));
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

// --- MDI children

QList<QWidget*> TFormMain::Children() const
{
    QList<QWidget*> children;
    for (QMdiSubWindow* sub : FMdiArea->subWindowList(QMdiArea::StackingOrder))
        if (sub->widget())
            children.append(sub->widget());
    return children;
}

int TFormMain::ChildCount(const QString& AClassName) const
{
    return int(LocateAllInstances([&AClassName](QWidget* w) { return ClassName(w) == AClassName; }).size());
}

QList<QWidget*> TFormMain::LocateAllInstances(const std::function<bool(QWidget*)>& AIsClass) const
{
    QList<QWidget*> found;
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
        if (sub->widget() && AIsClass(sub->widget()))
            found.append(sub->widget());
    return found;
}

QWidget* TFormMain::LocateSingleInstance(const std::function<bool(QWidget*)>& AIsClass) const
{
    const QList<QWidget*> found = LocateAllInstances(AIsClass);
    if (found.isEmpty())
        return nullptr;
    QWidget* form = found.front();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()); sub && sub->isMinimized()) {
        sub->showNormal();
    }
    return form;
}

void TFormMain::Maximize(QWidget* AChild)
{
    TTForm::Maximize(this, AChild);
}

void TFormMain::Maximize(QWidget* AChild, bool)
{
    Maximize(AChild);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(AChild->parentWidget()); sub && sub->isMinimized())
        sub->showNormal();
}

bool TFormMain::IsFormAlive(const QWidget* AForm)
{
    if (!AForm)
        return false;
    const QWidgetList all = QApplication::allWidgets();
    return std::find(all.begin(), all.end(), AForm) != all.end();
}

void TFormMain::CloseAllChildren()
{
    for (QMdiSubWindow* sub : FMdiArea->subWindowList())
        CloseChild(sub);
}

void TFormMain::CloseChild(QMdiSubWindow* ASub)
{
    const QPointer<QMdiSubWindow> guard(ASub);
    try {
        ASub->close();
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letDebug,
                     QStringLiteral("Error close MDIChildren: ") + (guard ? guard->windowTitle() : QStringLiteral("Unknown.")) +
                         QStringLiteral(" Error: ") + QString::fromLocal8Bit(e.what()));
    }
}

void TFormMain::MinimizeAllChildren()
{
    const QList<QMdiSubWindow*> snapshot = FMdiArea->subWindowList();
    for (QMdiSubWindow* sub : snapshot)
        sub->showMinimized();
}

bool TFormMain::UserChange()
{
    return GetFormLogin().ShowModal(true) == mrOk;
}

bool TFormMain::PrinterExists()
{
    if (!os::PrinterNames().isEmpty() || GetLoginSMX().IsMasterLogin())
        return true;
    TDialog::MessageDLGCenter(nullptr, tr(TextNoPrinters), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
    return false;
}

// --- timing probe

void TFormMain::ProbeStart(const QString& AName, int AmSecMax, bool AOverwrite)
{
    if (ProbeRunning() && !AOverwrite)
        return;
    FProbeStart = Now();
    FProbeName = AName;
    FProbeMSecMax = AmSecMax;
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letDebug, AName, QStringLiteral("probe pre %1 (Max = %2)").arg(AName).arg(AmSecMax));
}

void TFormMain::ProbeUpdate(int AmSec)
{
    if (ProbeRunning())
        FProbeStart = FProbeStart.Value() + double(AmSec) / MillisecondsPerDay;
}

void TFormMain::ProbeEnd()
{
    if (!ProbeRunning())
        return;
    const int duration = int((Now().Value() - FProbeStart.Value()) * MillisecondsPerDay);
    if (duration > FProbeMSecMax) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, FProbeName,
                     QStringLiteral("probe post duration %1 = %2 (Max = %3)").arg(FProbeName).arg(duration).arg(FProbeMSecMax));
    }
    FProbeStart = TDateTime();
}

// --- top bar and theme

void TFormMain::UpdateTopBar()
{
    if (!FDestroying)
        FTopBar->UpdateBar();
}

bool TFormMain::ShowTopBar()
{
    FTopBar->setVisible(true);
    UpdateTopBar();
    return FTopBar->isVisible();
}

void TFormMain::SetActionButtonVisible(QAction* AAction, bool AVisible)
{
    FTopBar->SetActionButtonVisible(AAction, AVisible);
}

void TFormMain::StyleTaskBar(TQxTaskBar* ATaskBar, const QFont* AFont) const
{
    if (!ATaskBar)
        return;
    ATaskBar->CustomDraw = true;
    ATaskBar->ActiveColor = ColorToQColor(BackgroundColor());
    ATaskBar->ActiveFontColor = ColorToQColor(TextColor());
    ATaskBar->ReservedEndSpace = TaskBarReservedEndSpace;
    if (AFont)
        ATaskBar->setFont(*AFont);
    ATaskBar->update();
}

void TFormMain::ApplyModuleTheme()
{
    FTopBar->ApplyTheme(FModuleTheme, ColorToQColor(BackgroundColor()), ColorToQColor(TextColor()));
    setFont(QApplication::font("QMessageBox"));
}

void TFormMain::UpdateModuleTheme()
{
    FModuleTheme = TVelkadoModuleTheme::Defaults();
    ApplyModuleTheme();
    LockUpdateTopBar();
    if (auto* themed = dynamic_cast<IVelkadoThemedModule*>(this)) {
        themed->ApplyOwnModuleTheme();
        UpdateTopBar();
    }
    UnlockUpdateTopBar();
    if (FStartPage)
        FStartPage->SetModuleColor(FModuleTheme.ColorBase);
}

// --- placement

QRect TFormMain::FirstBounds(const QRect& ASaved, const QRect& AWorkArea)
{
    if (!ASaved.isEmpty())
        return ASaved;
    if (AWorkArea.width() > MinimumWidth && AWorkArea.height() > MinimumHeight)
        return QRect((AWorkArea.width() - MinimumWidth) / 2, (AWorkArea.height() - MinimumHeight) / 2, MinimumWidth,
                     MinimumHeight);
    return QRect();
}

QSize TFormMain::MinimumBounds(const QRect& AWorkArea)
{
    return QSize(std::min(MinimumWidth, AWorkArea.width()), std::min(MinimumHeight, AWorkArea.height()));
}

void TFormMain::SetNightAuditPollInterval(int ASeconds)
{
    PollInterval() = ASeconds;
}

void TFormMain::SetWorkAreaOverride(const QRect& AWorkArea)
{
    WorkAreaOverride() = AWorkArea;
}

void TFormMain::ApplyFirstBounds()
{
    TCommonGUIModule* module = CommonGUIModule();
    if (TApplication::MainForm() != this || !module)
        return;
    if (module->Bounds().isEmpty())
        module->ReadUpdateUi();
    if (!FAppDone) {
        const TWindowState saved = module->WindowState();
        if (saved == TWindowState::wsMaximized && !isMaximized())
            setWindowState(Qt::WindowMaximized);
    }
    if (!FBoundsRect.isEmpty() || isMaximized() || isMinimized())
        return;
    const QRect work = WorkArea();
    FBoundsRect = FirstBounds(module->Bounds(), work);
    setMinimumSize(MinimumBounds(work));
    FPrevBoundsRect = TTForm::Bounds(this);
    if (!FBoundsRect.isEmpty())
        TTForm::SetBounds(this, FBoundsRect);
}

void TFormMain::SavePlacement()
{
    TCommonGUIModule* module = CommonGUIModule();
    if (!module || TApplication::MainForm() != this)
        return;
    const TWindowState state = isMaximized()   ? TWindowState::wsMaximized
                               : isMinimized() ? TWindowState::wsMinimized
                                               : TWindowState::wsNormal;
    const QRect bounds = TTForm::Bounds(this);
    if (module->WindowState() != state || (state == TWindowState::wsNormal && module->Bounds() != bounds)) {
        module->SetWindowState(state);
        if (state == TWindowState::wsNormal)
            module->SetBounds(bounds);
        module->SaveUi(true);
    } else if (module->VariableModified()) {
        module->SaveUi(false);
    }
}

void TFormMain::resizeEvent(QResizeEvent* AEvent)
{
    TFormVelkado::resizeEvent(AEvent);
    ApplyFirstBounds();
    LockUpdateTopBar();
    UpdateTopBar();
    UnlockUpdateTopBar();
}

void TFormMain::showEvent(QShowEvent* AEvent)
{
    AfterLanguageChangeUpdate();
    LockUpdateTopBar();
    TFormVelkado::showEvent(AEvent);
    UpdateTopBar();
    UnlockUpdateTopBar();
    if (FNightAuditThread && !FNightAuditStarted) {
        FNightAuditStarted = true;
        FNightAuditThread->start();
    }
}

bool TFormMain::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (FStartPage && AWatched == FMdiArea->viewport() && AEvent->type() == QEvent::Resize)
        ArrangeStartPageTiles();
    return TFormVelkado::eventFilter(AWatched, AEvent);
}

void TFormMain::changeEvent(QEvent* AEvent)
{
    TFormVelkado::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && FStartPage)
        ArrangeStartPageTiles();
    if (AEvent->type() != QEvent::WindowStateChange)
        return;
    // The task bar shows the hotel or the server before the title, as the setting asks.
    static QString baseTitle;
    if (baseTitle.isEmpty())
        baseTitle = TApplication::Title();
    TApplication::SetTitle(baseTitle);
    const QString title = PrefixApplicationTitle();
    if (!isMinimized())
        setWindowTitle(title);
}

void TFormMain::closeEvent(QCloseEvent* AEvent)
{
    TFormVelkado::closeEvent(AEvent);
}
