#pragma once
// TFormMain: the base of a module's main window, an MDI frame (its report windows open in
// the QMdiArea below the top bar). It carries what every module's main window does apart
// from the module's own menus and commands: the follow-up of the login (session file,
// interface language, program log and its start-up line, the handle in the registry), the
// process-wide notifications (language, user change, night audit), the night-audit
// watcher, the MDI children, the crash-report callback, the title prefix and the top bar,
// the start page and the support login's Service and Help menus. Built alone it is a whole
// main window without a module's own menus; the reports module's (TReportsMain) adds them.
//
// Windows are made with TFormVelkado::Create<T>(): the module theme and the designed
// start-up run once the final class is whole.
#include "Platform/rtl/DateTime.h"
#include "Units/foundation/NotificationSMX.h"
#include "Units/foundation/SystemTL.h"
#include "Units/gui/FormVelkadoUnit.h"
#include "Units/shell/ErrorLogUnit.h"
#include "Units/shell/StartPage.h"
#include "Units/shell/TopBar.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QMdiSubWindow;
class QVBoxLayout;
class TCanvasPanel;
class TComponent;
class TImageList;
class TSessionVelkado;
class TNightAuditThread;
class TQxTaskBar;
class QTimer;
class TVelkadoSplash;
class TVelkadoExecuterLogXX;

// The kind of child window in front, for the main window's system panel.
enum class TChosenChildFormType {
    ccftNotDefined, ccftPrevious, ccftReportForm, ccftReportPreview, ccftErrorLog, ccftSettlement
};

// Implemented by a module window that applies its own theme after the base theme.
class IVelkadoThemedModule {
public:
    virtual ~IVelkadoThemedModule() = default;
    virtual void ApplyOwnModuleTheme() = 0;
};

class TFormMain : public TFormVelkado, public INotifySubscriber {
    Q_OBJECT
public:
    // The designed client size, the smallest window the first resize allows, and the
    // interval of the night-audit watcher.
    static constexpr int DesignWidth = 978;
    static constexpr int DesignHeight = 575;
    static constexpr int MinimumWidth = 1366;
    static constexpr int MinimumHeight = 768;
    static constexpr int NightAuditPollSeconds = 30;
    // The watcher's interval for windows made from now on; tests shorten it.
    static void SetNightAuditPollInterval(int ASeconds);

    explicit TFormMain(QWidget* AParent = nullptr);
    ~TFormMain() override;

    // --- notifications (INotifySubscriber)
    TNotificationSet GetNotifications() const override;
    void SetNotifications(const TNotificationSet& Value) override;
    void NotifyHandler(TObject* Sender, TNotificationType NotifyEvent, void* CustomData, bool& Handled) override;

    TChosenChildFormType Enviroment() const { return FEnviroment; }
    TChosenChildFormType EnviromentPrev() const { return FEnviromentPrev; }
    virtual void SetEnviroment(TChosenChildFormType Value);
    // Switches the interface language; false when nothing was switched.
    virtual bool SetLanguage(int ALanguageID);
    virtual bool GetModuleHookValue(int* AValue = nullptr);
    TYesNo InterfaceRunning() const { return FInterfaceRunning; }
    virtual void SetInterfaceRunning(TYesNo Value) { FInterfaceRunning = Value; }
    // The handle in the registry, the program log and its start-up line.
    virtual void AfterLanguageChangeUpdate();
    virtual void ApplyModuleTheme();
    virtual void Print(QObject* /*Sender*/) {}
    virtual void PrepareForSearch() {}
    virtual TDateTime GetDate() { return TDateTime(); }

    // The session file and the interface language of the signed-in user; again after a new
    // login (no second session, no second log).
    void PrepareAfterLogin(TComponent* AOwner);
    TSessionVelkado* Session() const { return FSession; }
    int LanguageIdCurrent() const { return FLanguageIDCurrent; }
    bool LanguageSet() const { return FLanguageSet; }
    bool AppDone() const { return FAppDone; }
    void SetAppDone(bool Value) { FAppDone = Value; }

    // --- MDI children
    QMdiArea* MdiArea() const { return FMdiArea; }
    // The children whose class name is exactly AClassName.
    int ChildCount(const QString& AClassName) const;
    // The children that are a T or derive from it.
    template <typename T>
    int ChildCount() const
    {
        return int(LocateAllInstances([](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; }).size());
    }
    // The first child that matches, restored when minimised; nullptr when none.
    QWidget* LocateSingleInstance(const std::function<bool(QWidget*)>& AIsClass) const;
    QList<QWidget*> LocateAllInstances(const std::function<bool(QWidget*)>& AIsClass) const;
    // Every child's own form (the widget inside its sub-window), in stacking order.
    QList<QWidget*> Children() const;
    using TFormVelkado::Maximize;
    void Maximize(QWidget* AChild);
    void Maximize(QWidget* AChild, bool ARefresh);
    static bool IsFormAlive(const QWidget* AForm);
    // Closes every child; one whose closing fails is logged and the others still close.
    void CloseAllChildren();
    // Closes one child; a failure is logged and goes no further.
    void CloseChild(QMdiSubWindow* ASub);
    void MinimizeAllChildren();

    // The crash-report callback: the night audit's changed day ends the program with its
    // message; any other exception is stored as a report and shown, and may end it.
    void CrashReport(std::exception_ptr AException);
    // The error report of an exception, as the callback shows it.
    void ApplicationEventsException(const std::exception& AException);
    // Restored and in front; another instance asked for it.
    void BringToFront();

    // The login dialog with Cancel; true on OK.
    bool UserChange();
    // Whether a printer exists (always for the master login); says so when none does.
    bool PrinterExists();

    // --- timing probe
    void ProbeStart(const QString& AName, int AmSecMax, bool AOverwrite = false);
    void ProbeUpdate(int AmSec);
    void ProbeEnd();
    bool ProbeRunning() const { return FProbeStart.Value() != 0; }

    // --- top bar (its own unit draws it)
    TTopBar* TopBar() const { return FTopBar; }
    QMenuBar* MainMenu() const { return FMenuBar; }
    QAction* ActionExit() const { return FActionExit; }
    void LockUpdateTopBar() { FTopBar->LockUpdate(); }
    void UnlockUpdateTopBar() { FTopBar->UnlockUpdate(); }
    void UpdateTopBar();
    bool ShowTopBar();
    void SetActionButtonVisible(QAction* AAction, bool AVisible);
    // The module's colours on an MDI task bar; its font when one is given.
    void StyleTaskBar(TQxTaskBar* ATaskBar, const QFont* AFont = nullptr) const;
    const TVelkadoModuleTheme& ModuleTheme() const { return FModuleTheme; }
    void UpdateModuleTheme();

    // --- the side menus' buttons (FormMainMenuButtons.cpp)
    // The pictures every menu button shares.
    const QPixmap& imgButtonCaption() const { return FImgButtonCaption; }
    const QPixmap& imgButtonNormal() const { return FImgButtonNormal; }
    const QPixmap& imgButtonMouseOver() const { return FImgButtonMouseOver; }
    const QPixmap& imgButtonDown() const { return FImgButtonDown; }
    const QPixmap& imgButtonMouseOverDown() const { return FImgButtonMouseOverDown; }
    const QPixmap& imgButtonDisabled() const { return FImgButtonDisabled; }
    const QPixmap& imgButtonActiveIndicator() const { return FImgButtonActiveIndicator; }
    // Marks the menu button through which the action runs: pressed while its window
    // (AWindow) is open, with the indicator while that window is the active child.
    void UpdateActionButtonState(QAction* AAction, QWidget* AWindow);
    // A menu button: the shared pictures (those under the pointer and pressed only with an
    // action), the action, and the icon AGlyphIndex of AImageList.
    void StyleTopBarButton(TCanvasPanel* APanel, QAction* AAction = nullptr, int AGlyphIndex = -1,
                           const TImageList* AImageList = nullptr);
    // A caption strip: a menu button with the caption picture, the colours and a bold font.
    void StyleCaptionButton(TCanvasPanel* APanel, QAction* AAction, int AGlyphIndex, const TImageList* AImageList,
                            const QColor& ABackground, const QColor& AText);
    // The disabled picture as the normal look, with the colours.
    void StyleDisabledButton(TCanvasPanel* APanel, const QColor& ABackground, const QColor& AText);

    // --- start page, other modules and the Service and Help menus (FormMainStartPage.cpp)
    TStartPage* StartPage() const { return FStartPage; }
    // The plain page with the login text for the support login and for users without a
    // background picture; else the tiles, each module tile enabled when the user may sign
    // in to its module. Always true.
    bool ArrangeStartPage();
    void ArrangeStartPageTiles();
    // The start page's text of the login.
    QString LoginText() const;
    // Whether the signed-in user has the right to start that module.
    bool CanRunModule(TSelectorAreaFunctions AArea);
    // Starts the module of the component's Tag (a tile, action or menu item), or brings its
    // running instance forward; ignored for two seconds after a start.
    void RunProgramClick(QObject* AComponent);
    // The Service menu of the support login and the Help menu.
    void BuildServiceAndHelpMenus(QMenuBar* AMainMenu);
    QAction* CreateMenuItem(QMenu* AMenu, const QString& ACaption, const std::function<void()>& AOnClick);
    QMenu* ServiceMenu() const { return FMenuService; }
    QMenu* HelpMenu() const { return FMenuHelp; }
    // The hotel's country code in upper case; "UK" when the country is unknown.
    QString GetCountryCode() const;
    // Opens the web page for the hotel's country; the videos' address goes to the clipboard
    // with the hint below the tile.
    void OpenWebPage(TWebPage APage);
    // The Service menu's error-logging test: raises the nested exception, or reports it
    // silently.
    void ErrorLogTest(bool ASilently);
    QString ActiveChildBoundsText() const;
    TfrmErrorLogView* ErrorLogForm() const { return FErrorLogForm; }
    // The report executer's log viewer is built above the shell; its unit registers the
    // class at start-up so that the Service menu's "Log file" can open it. Create makes the
    // window for the loaded editing unit, which it then owns.
    struct TExecuterLogViewerClass {
        const QMetaObject* MetaObject = nullptr;
        std::function<TFormVelkado*(QWidget* AOwner, std::unique_ptr<TVelkadoExecuterLogXX> AXX)> Create;
    };
    static void RegisterExecuterLogViewer(TExecuterLogViewerClass AClass);
    static void UnregisterExecuterLogViewer();
    // "Log file": the open viewer brought forward, else a new one for the system date;
    // nullptr while no viewer is registered.
    QWidget* ShowExecuterLog();
    TVelkadoSplash* Splash() const { return FSplash; }
    QTimer* WaitForAppDone() const { return FWaitForAppDone; }
    // How other modules start and web pages open; tests replace them. The starter gets the
    // program's path, its arguments, its folder and the password for its environment.
    using TProgramStarter = std::function<bool(const QString& AProgram, const QStringList& AArguments,
                                               const QString& AFolder, const QString& APassword)>;
    using TUrlOpener = std::function<bool(const QString& AUrl)>;
    void SetProgramStarter(TProgramStarter AStarter) { FProgramStarter = std::move(AStarter); }
    void SetUrlOpener(TUrlOpener AOpener) { FUrlOpener = std::move(AOpener); }
    static constexpr int WaitForAppDoneMs = 2000;
    static constexpr int DebugLockTimeOutMs = 30000;

    // The night-audit watcher; nullptr once it has ended.
    TNightAuditThread* NightAuditThread() const { return FNightAuditThread; }

    // The first-resize rule: the saved bounds, else 1366 by 768 centred on a larger work
    // area, else empty (the window keeps its size).
    static QRect FirstBounds(const QRect& ASaved, const QRect& AWorkArea);
    // The smallest size: 1366 by 768, or the work area where it is smaller.
    static QSize MinimumBounds(const QRect& AWorkArea);
    QRect BoundsRect() const { return FBoundsRect; }
    QRect PrevBoundsRect() const { return FPrevBoundsRect; }

    // Where a derived window adds its panels: beside the MDI area, and below it.
    QHBoxLayout* ClientLayout() const { return FClientLayout; }
    QVBoxLayout* BodyLayout() const { return FBodyLayout; }

    // The work area the resize rule uses; tests set one (an empty rectangle: the screen's).
    static void SetWorkAreaOverride(const QRect& AWorkArea);

protected:
    void AfterConstruction() override;
    void RetranslateUi() override;
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

    // The count-down of a night audit (main thread).
    void NightAuditCountDown();

private:
    void ApplyFirstBounds();
    void SavePlacement();
    void CreateProgramLog();
    void WriteStartUpLine();

    QVBoxLayout* FBodyLayout;
    QHBoxLayout* FClientLayout;
    QMenuBar* FMenuBar;
    QAction* FActionExit;
    TTopBar* FTopBar;
    QMdiArea* FMdiArea;

    TChosenChildFormType FEnviroment = TChosenChildFormType::ccftNotDefined;
    TChosenChildFormType FEnviromentPrev = TChosenChildFormType::ccftNotDefined;
    TNotificationSet FNotifications;
    bool FAppDone = false;
    int FLanguageIDCurrent = 0;
    bool FLanguageSet = false;
    TSessionVelkado* FSession = nullptr;
    TNightAuditThread* FNightAuditThread = nullptr;
    bool FNightAuditStarted = false;
    TYesNo FInterfaceRunning = TYesNo::ynUndefined;
    TVelkadoModuleTheme FModuleTheme;
    void LoadButtonPictures();
    QPixmap FImgButtonCaption;
    QPixmap FImgButtonNormal;
    QPixmap FImgButtonMouseOver;
    QPixmap FImgButtonDown;
    QPixmap FImgButtonMouseOverDown;
    QPixmap FImgButtonDisabled;
    QPixmap FImgButtonActiveIndicator;
    QRect FBoundsRect;
    QRect FPrevBoundsRect;
    void CreateStartPage();
    void ShowErrorLog();

    TStartPage* FStartPage = nullptr;
    QMenu* FMenuService = nullptr;
    QMenu* FMenuHelp = nullptr;
    QPointer<TfrmErrorLogView> FErrorLogForm;
    TVelkadoSplash* FSplash = nullptr;
    QTimer* FWaitForAppDone = nullptr;
    TProgramStarter FProgramStarter;
    TUrlOpener FUrlOpener;
    TDateTime FProbeStart;
    QString FProbeName;
    int FProbeMSecMax = 0;
    bool FDestroying = false;
};
