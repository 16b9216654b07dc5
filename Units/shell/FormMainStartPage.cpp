// TFormMain: the start page, starting the suite's other modules, the web pages, and the
// Service and Help menus.
#include "Units/shell/FormMainUnit.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/os/Paths.h"
#include "Platform/rtl/Exception.h"
#include "Units/customers/CountryFX.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/VelkadoExecuterLogXX.h"
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/SystemKL.h"
#include "Units/gui/DialogCL.h"
#include "Units/gui/FormCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/login/PersonelAccessFX.h"
#include "Units/login/PersonnelFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/AboutBox.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/ErrorLogUnit.h"
#include "Units/shell/HourGlass.h"
#include "Units/shell/ModuleComCL.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int AreaCount = 7;   // tags of module starts: 0 to 6

const char* const TextNotLoggedIn = QT_TRANSLATE_NOOP("TFormMain", "Not logged in!");
const char* const TextHotel = QT_TRANSLATE_NOOP("TFormMain", "Hotel: ");
const char* const TextDepartment = QT_TRANSLATE_NOOP("TFormMain", "Department: ");
const char* const TextUser = QT_TRANSLATE_NOOP("TFormMain", "User: ");
const char* const TextNoAccess = QT_TRANSLATE_NOOP("TFormMain", "You have no access to this part of Velkado!");
const char* const TextLoadingModule = QT_TRANSLATE_NOOP("TFormMain", "Loading other module");
const char* const TextNoAddress = QT_TRANSLATE_NOOP("TFormMain", "No web address is set up for this page.");

// The version's major and minor numbers.
std::pair<int, int> MajorMinor()
{
    const QStringList parts = VersionText.split(u'.');
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

TFormMain::TExecuterLogViewerClass& ExecuterLogViewer()
{
    static TFormMain::TExecuterLogViewerClass viewer;
    return viewer;
}

// Updates of a widget held back for a scope.
class TUpdatesLock {
public:
    explicit TUpdatesLock(QWidget* AWidget) : FWidget(AWidget), FWasEnabled(AWidget->updatesEnabled())
    {
        FWidget->setUpdatesEnabled(false);
    }
    ~TUpdatesLock() { FWidget->setUpdatesEnabled(FWasEnabled); }
    TUpdatesLock(const TUpdatesLock&) = delete;
    TUpdatesLock& operator=(const TUpdatesLock&) = delete;

private:
    QWidget* FWidget;
    bool FWasEnabled;
};

}   // namespace

void TFormMain::CreateStartPage()
{
    FProgramStarter = TModuleComCL::StartDetached;
    FUrlOpener = [](const QString& AUrl) { return QDesktopServices::openUrl(QUrl(AUrl)); };
    // Under the report windows: a child of the area's viewport that follows its size.
    FStartPage = new TStartPage(FMdiArea->viewport());
    FStartPage->lower();
    FMdiArea->viewport()->installEventFilter(this);
    connect(FStartPage, &TStartPage::LinkClicked, this, &TFormMain::OpenWebPage);
    connect(FStartPage, &TStartPage::ModuleClicked, this, &TFormMain::RunProgramClick);
}

QString TFormMain::LoginText() const
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return tr(TextNotLoggedIn);
    if (login.IsMasterLogin())
        return QStringLiteral("RETAIL ") + QStringLiteral("MODE") + QStringLiteral(";\n") + tr(TextHotel) +
               QString::number(login.HotelCustomerNumber()) + QStringLiteral(" - ") + login.HotelName() +
               QStringLiteral(";\n") + tr(TextDepartment) + login.DepartmentNumber() + QStringLiteral(" - ") +
               login.DepartmentNumber() + QStringLiteral(" - ") + login.DepartmentName() + QStringLiteral(";\n") +
               tr(TextUser) + login.UserName();
    return login.HotelName() + u'\n' + tr(TextDepartment) + login.DepartmentName() + u'\n' + tr(TextUser) +
           login.UserName();
}

bool TFormMain::ArrangeStartPage()
{
    TLoginSMX& login = GetLoginSMX();
    const bool master = login.SignedIn() && login.IsMasterLogin();
    const bool plain = master || (login.SignedIn() && TPersonnelFX::GetNoBackgroundImage(login.UserIDNumber()));
    if (!plain)
        for (TStartTile* tile : FStartPage->ModuleTiles())
            tile->setEnabled(CanRunModule(TSelectorAreaFunctions(tile->property("Tag").toInt())));
    FStartPage->SetModuleColor(FModuleTheme.ColorBase);
    FStartPage->SetPlain(plain, !master, LoginText());
    return true;
}

void TFormMain::ArrangeStartPageTiles()
{
    FStartPage->setGeometry(FMdiArea->viewport()->rect());
    FStartPage->ArrangeTiles();
}

// The identified user's right to start the module. His credential is not checked again: a
// card, the quick switch and the support password leave no password with the identity.
bool TFormMain::CanRunModule(TSelectorAreaFunctions AArea)
{
    TLoginSMX& login = GetLoginSMX();
    if (!login.SignedIn())
        return false;
    TPersonelAccessFX* access = TPersonelAccessFX::Shared();
    access->LoadAccessForUser(login.UserIDNumber());
    return access->HasAccess(int(AArea), TProgramPart::ppSelector) != TAccessLevel::alNoAccess;
}

void TFormMain::RunProgramClick(QObject* AComponent)
{
    if (!AComponent)
        return;
    const int tag = AComponent->property("Tag").toInt();
    if (tag < 0 || tag >= AreaCount || !FAppDone)
        return;
    auto setEnabled = [AComponent](bool AEnabled) {
        if (auto* action = qobject_cast<QAction*>(AComponent))
            action->setEnabled(AEnabled);
        else if (auto* widget = qobject_cast<QWidget*>(AComponent))
            widget->setEnabled(AEnabled);
    };
    setEnabled(false);
    const auto area = TSelectorAreaFunctions(tag);
    const TProgramPart part = TPersonelAccessFX::SelectorAreaToProgramPart(area);
    bool started = false;
    try {
        const QString folder = os::ExecutableFolder();
        const QString program = QDir(folder).filePath(TStartPageSettings::ProgramName(area));
        TLoginSMX& login = GetLoginSMX();
        QString password;
        QStringList argumentList;
        // The password travels in the environment, never on the command line.
        if (login.SignedIn()) {
            password = login.Password();
            argumentList = TLoginSMX::BuildParamArguments(login.UserName(), login.PK_Department(), login.HotelNumber(),
                                                          login.Terminal(), 0);
        } else {
            argumentList = TLoginSMX::BuildParamArguments(QString(), 0, 0, login.Terminal(), 0);
        }

        QString handle;
        if (!CanRunModule(area)) {
            TDialog::MessageDLGCenter(this, tr(TextNoAccess), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        } else if (TDmMaxInstance::FindModule(handle, part)) {
            if (!handle.isEmpty())
                os::TMaxInstance::SendRaise(handle);
        } else {
            if (!FSplash) {
                FSplash = TFormVelkado::Create<TVelkadoSplash>(this);
                FSplash->SetCaption(tr(TextLoadingModule));
                TTForm::CenterOverParent(this, FSplash);
            }
            FSplash->show();
            FSplash->repaint();
            started = true;
            // Whatever the start makes of it, the wait below runs: no second start meanwhile.
            FProgramStarter(program, argumentList, folder, password);
        }
    } catch (...) {
        setEnabled(true);
        throw;
    }
    if (started) {
        FAppDone = false;
        if (!FWaitForAppDone) {
            FWaitForAppDone = new QTimer(this);
            FWaitForAppDone->setSingleShot(true);
            FWaitForAppDone->setInterval(WaitForAppDoneMs);
            connect(FWaitForAppDone, &QTimer::timeout, this, [this] {
                FAppDone = true;
                FWaitForAppDone->stop();
                if (FSplash) {
                    FSplash->close();
                    FSplash->deleteLater();
                    FSplash = nullptr;
                }
            });
        }
        FWaitForAppDone->start();
    }
    setEnabled(true);
}

QString TFormMain::GetCountryCode() const
{
    const QString code = TCountryFX::CountryCode(THotelSetupTX::SettingInt(TSetting::hsCountryCode, 0)).toUpper();
    return code.isEmpty() ? QStringLiteral("UK") : code;
}

void TFormMain::OpenWebPage(TWebPage APage)
{
    const auto [major, minor] = MajorMinor();
    const QString address = TStartPageSettings::Address(APage, GetCountryCode(), major, minor);
    if (address.isEmpty()) {
        TDialog::MessageDLGCenter(this, tr(TextNoAddress), TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    if (APage == TWebPage::wpVideos) {
        QGuiApplication::clipboard()->setText(address);
        FStartPage->ShowVideoHint();
        return;
    }
    FUrlOpener(address);
}

QAction* TFormMain::CreateMenuItem(QMenu* AMenu, const QString& ACaption, const std::function<void()>& AOnClick)
{
    auto* item = new QAction(ACaption, this);
    connect(item, &QAction::triggered, this, AOnClick);
    AMenu->addAction(item);
    return item;
}

void TFormMain::BuildServiceAndHelpMenus(QMenuBar* AMainMenu)
{
    TLoginSMX& login = GetLoginSMX();
    if (login.SignedIn() && login.IsMasterLogin()) {
        if (!FMenuService) {
            FMenuService = AMainMenu->addMenu(QStringLiteral("Service"));
            FMenuService->setObjectName(QStringLiteral("miMenuService"));
            CreateMenuItem(FMenuService, QStringLiteral("Debug Lock Timeout 2->30sek (Restart to reset)"),
                           [] { SetDefaultLockTimeOut(DebugLockTimeOutMs); });
            CreateMenuItem(FMenuService, QStringLiteral("Reset Hotelsetup"), [] { THotelSetupTX::CacheClear(false); });
            CreateMenuItem(FMenuService, QStringLiteral("Error log"), [this] { ShowErrorLog(); });
            CreateMenuItem(FMenuService, QStringLiteral("Test error logging"), [this] { ErrorLogTest(false); });
            CreateMenuItem(FMenuService, QStringLiteral("Test error logging silently"), [this] { ErrorLogTest(true); });
            CreateMenuItem(FMenuService, QStringLiteral("Bounds of ActiveMdiChild"), [this] {
                const QString text = ActiveChildBoundsText();
                if (!text.isEmpty())
                    TDialog::MessageDLGCenter(this, text, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK}, 0);
            });
            CreateMenuItem(FMenuService, QStringLiteral("Log file"), [this] { ShowExecuterLog(); });
        }
        FMenuService->menuAction()->setVisible(true);
    } else if (FMenuService) {
        FMenuService->menuAction()->setVisible(false);
    }

    if (!FMenuHelp) {
        FMenuHelp = AMainMenu->addMenu(tr("Help"));
        FMenuHelp->setObjectName(QStringLiteral("miMenuHelp"));
        CreateMenuItem(FMenuHelp, tr("Manual"), [this] { OpenWebPage(TWebPage::wpManual); });
        CreateMenuItem(FMenuHelp, tr("Release notes"), [this] { OpenWebPage(TWebPage::wpReleaseNotes); });
        FMenuHelp->addSeparator();
        CreateMenuItem(FMenuHelp, tr("About Marolind Velkado") + QStringLiteral("..."), [this] {
            TAboutBox box(this);
            box.AreaNumber = TProgramPart::ppReports;
            box.UserName = GetLoginSMX().UserName();
            box.Version = VersionText;
            box.exec();
        });
    }
}

void TFormMain::ShowErrorLog()
{
    if (!FErrorLogForm) {
        FErrorLogForm = new TfrmErrorLogView(this);
        TColor background = 0;
        TColor text = 0;
        TSystemCL::GetFixedColors(background, text, TProgramPart::ppReports);
        FErrorLogForm->SetColor(background);
        FMdiArea->addSubWindow(FErrorLogForm)->setAttribute(Qt::WA_DeleteOnClose);
    }
    FErrorLogForm->UpdateView();
    FErrorLogForm->showMaximized();
    FMdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(FErrorLogForm->parentWidget()));
}

void TFormMain::RegisterExecuterLogViewer(TExecuterLogViewerClass AClass)
{
    ExecuterLogViewer() = std::move(AClass);
}

void TFormMain::UnregisterExecuterLogViewer()
{
    ExecuterLogViewer() = {};
}

QWidget* TFormMain::ShowExecuterLog()
{
    const TExecuterLogViewerClass& viewer = ExecuterLogViewer();
    if (!viewer.MetaObject || !viewer.Create)
        return nullptr;
    const QMetaObject* meta = viewer.MetaObject;
    if (QWidget* open = LocateSingleInstance([meta](QWidget* AForm) { return AForm->metaObject()->inherits(meta); })) {
        FMdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return open;
    }
    SetEnviroment(TChosenChildFormType::ccftSettlement);
    const THourGlass hourGlass;
    auto xx = std::make_unique<TVelkadoExecuterLogXX>();
    const TDateTime today = THotelSetupTX::SystemDateGet();
    xx->LoadData(today, today);
    TFormVelkado* form = nullptr;
    {
        const TUpdatesLock lock(FMdiArea);
        form = viewer.Create(this, std::move(xx));
        QMdiSubWindow* sub = FMdiArea->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        TTForm::Maximize(this, form);
        TTForm::CenterOverParentMDIForm(this, form);
        form->show();
    }
    FMdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    return form;
}

void TFormMain::ErrorLogTest(bool ASilently)
{
    const QString name = QString::fromLatin1(metaObject()->className()) + QStringLiteral(".ErrorLogTest");
    try {
        throw Exception(name);
    } catch (const Exception& e) {
        const QString text = e.Message() + QStringLiteral(" Nested\rSeveral lines 1\r \rSeveral lines 2");
        if (!ASilently)
            throw Exception(text);
        TMadExceptDebugHandler::InvokeSilently(Exception(QStringLiteral("[SILENT] ") + text));
    }
}

QString TFormMain::ActiveChildBoundsText() const
{
    const QMdiSubWindow* active = FMdiArea->activeSubWindow();
    if (!active)
        return QString();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int monitor = int(screens.indexOf(screen()));
    return QStringLiteral("Top: %1; Left: %2; Width: %3; Height: %4; MonitorNum: %5")
        .arg(active->y())
        .arg(active->x())
        .arg(active->width())
        .arg(active->height())
        .arg(monitor < 0 ? 0 : monitor);
}
