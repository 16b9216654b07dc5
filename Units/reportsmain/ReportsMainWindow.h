#pragma once
// TReportsMain: the reports module's main window as users work in it. It sits above the
// report framework, on the shell's main-window base TFormMain, which knows no report
// window: the report groups on the top bar with their sub-menu, the period calendar that
// feeds the active report window, the output panel, the status bar and the task bar of
// open windows, and the report actions, one Execute and one Update handler over the report
// catalogue. Making it prepares the framework's mail and file outputs; its first
// activation ends the start-up.
#include "Units/reportsmain/ReportCatalogue.h"
#include "Units/shell/FormMainUnit.h"

#include <QColor>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QDateEdit;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;
class TCanvasPanel;
class TControlFlowPanel;
class TFrameCalendardInfo;
class THolidayCalendar;
class TQxTaskBar;
class TqxhReportMDIForm_W10;
class TrbPrintPreview;

// What the output panel offers: nothing to output, a report window, a preview, after an
// output, all off.
enum class TEnviromentType : std::uint8_t {
    etDefault, etReportForm, etReportPreview, etErrorLogView, etReportMail, etDisableAll
};

class TReportsMain : public TFormMain, public IVelkadoThemedModule {
    Q_OBJECT
public:
    static constexpr int MaxReports = 10;
    static constexpr int MaxReportInstances = 2;
    static constexpr int SubMenuFlashes = 20;
    static constexpr int SubMenuFlashIntervalMs = 500;
    static constexpr int CalendarWidth = 202;
    static constexpr int CalendarExtraWidth = 198;
    static constexpr int StatusPanelCount = 10;
    // The flow panels' approximate cell heights, and the height of a caption strip.
    static constexpr int SubMenuCellHeight = 25;
    static constexpr int SystemCellHeight = 31;
    static constexpr int CaptionStripHeight = 31;
    static constexpr int LaunchPadButtonCount = 4;
    static constexpr int MaxTasks = 20;
    static constexpr int MinTaskButtonWidth = 70;
    static constexpr int LaunchPadButtonWidth = 76;
    static constexpr int LaunchPadButtonHeight = 24;
    static constexpr int ButtonBarWidth = 240;
    // The top bar's group buttons.
    static constexpr int GroupButtonWidth = 100;
    // The caption strips' colour.
    static inline const QColor CaptionGreen {0, 128, 0};

    explicit TReportsMain(QWidget* AParent = nullptr);
    ~TReportsMain() override;

    // Where the window's messages go (refusals, "not available"); tests catch them.
    using TMessageSink = std::function<void(const QString& AMessage)>;
    static void SetMessageSink(TMessageSink ASink);

    // --- environment and output panel
    using TFormMain::SetEnviroment;
    TEnviromentType ReportEnviroment() const { return FEnviromentType; }
    void SetEnviroment(TEnviromentType Value);
    TCanvasPanel* SystemButton(const QString& AName) const;
    // The system actions (APreview, APrint, AClose, aRefresh, aExcel, aFile, aMail).
    QAction* SystemAction(const QString& AName) const { return FSystemActions.value(AName); }
    void APreviewExecute();
    void APrintExecute();
    void aMailExecute();
    void aExcelExecute();
    void aFileExecute();
    void ACloseExecute();
    // The idle follow-up of the active child: the panel, the environment, an old preview
    // minimised.
    void ACloseUpdate();
    void UpdateMainMenu(bool AEnableItems);

    // --- report groups and sub-menu
    QAction* GroupAction(TMenuButtonPressed AGroup) const;
    QAction* ActionFireWarning() const { return FActionFireWarning; }
    TMenuButtonPressed MainMenuButton() const { return FMainMenuButton; }
    TMenuButtonPressed MainButtonNow() const { return FMainButtonNow; }
    const TSubMenuEntry* SubButton(TMenuButtonPressed AGroup, int ANumber) const;
    bool SubButtonEnabled(TMenuButtonPressed AGroup, int ANumber) const;
    TCanvasPanel* SubMenuButton(int ANumber) const { return FSubButtons.at(size_t(ANumber - 1)); }
    TCanvasPanel* SubMenuLabel() const { return FSubMenuLabel; }
    TCanvasPanel* SystemLabel() const { return FSystemLabel; }
    TControlFlowPanel* SubMenuPanel() const { return FSubMenuPanel; }
    TControlFlowPanel* SystemPanel() const { return FSystemPanel; }
    int SubmenuCaptionFlashTimerFlashes() const { return FFlashes; }
    QTimer* SubmenuCaptionFlashTimer() const { return FFlashTimer; }
    void ChooseGroup(TMenuButtonPressed AGroup);
    void ShowSubMenu(TMenuButtonPressed AGroup);
    void Reset_SubMenu();
    void SyncSubMenuWithActiveChild();
    void StopSubmenuFlash();
    // The Reports1 menu's shortcuts: the group, then its first (rooms) or second (halls) entry.
    void RunReportsMenuShortcut(TMenuButtonPressed AGroup, int AEntry);

    // --- report actions
    QAction* ReportAction(const QString& AName) const;
    // Runs the opening procedure of one catalogue row; the window opened or brought
    // forward, or nullptr.
    QWidget* ExecuteReportAction(const TReportAction& ARow);
    // The state of the action's sub-menu button: pressed while its window is open, active
    // while that window is the active child.
    void UpdateReportAction(const TReportAction& ARow);
    // The Update handlers of the shown group's report actions.
    void UpdateReportActions();

    // --- counting and finding open windows (MDI order: position 0 is the active window)
    QList<QWidget*> MdiOrder() const;
    int CountReports() const;
    int CountMDIChildren(const QString& AClassName) const;
    int CountReportsOfKind(const QString& AClassName, TSubReportType AKind) const;
    QWidget* FindMDIChild(const QString& AClassName) const;
    QWidget* FindReportOfKind(const QString& AClassName, TSubReportType AKind) const;
    // AKind artNoReport: by class.
    QWidget* BringReportForward(const QString& AClassName, TSubReportType AKind, const QString& APreviewName);
    bool ActivateMDIChild(QWidget* AWindow);
    QWidget* ActiveChild() const;

    // --- period calendar
    THolidayCalendar* MonthCalendar() const { return FCalendar; }
    TFrameCalendardInfo* CalendarInfo() const { return FCalendarInfo; }
    QWidget* CalendarPanel() const { return FCalendarPanel; }
    QWidget* PeriodPanel() const { return FPeriodPanel; }
    QDateEdit* DateFrom() const { return FDateFrom; }
    QDateEdit* DateTo() const { return FDateTo; }
    void MonthCalendar1Click();
    // Moves the start date by years and months, clamping the day, and collapses the
    // selection to that day.
    void Jump(int AYears, int AMonths);
    void pnlTodayClick();
    void pnlToggleDoubleClick();
    void pnlPeriodCalendarClick();
    void bbOKClick();
    void bbCancelClick();
    void SetDateText();
    void ResetCalendar();
    void SetCalendarMultiSelect(bool AValue);
    // The days of Year/Month with a note that is not blank.
    void CalendarGetMonthBoldInfo(QObject* Sender, unsigned Year, unsigned Month, uint32_t& MonthBoldInfo);
    // "Add note...": the note window for the start day; a saved note marks its day.
    void Addnote1Click();
    bool UpdateFromDate(QObject* Sender, TDateTime ADate);
    bool UpdateToDate(QObject* Sender, TDateTime ADate);
    void UpdateDateText(QObject* Sender);

    // --- requests of other modules
    // A request's bytes arrive: kept (replacing one still pending) and served when the
    // program is next idle. Anything but one whole record is dropped.
    void WMCopyData(const QByteArray& AData);
    bool RequestPending() const { return !FPendingRequest.isEmpty(); }
    // Serves the pending request, if any.
    void ActionMainFormUpdate();
    void ApplyRequestPeriod(TDateTime AStart, TDateTime AEnd);

    // The hotel manager's additional input; not available while its window is not registered.
    void HotelManager1Click();
    // "Digital Reports" and "Worklist": the job list for the login hotel in that mode, or the
    // open one brought forward in its own mode; the window.
    QWidget* ReportAutomation1Click(bool AWorkList);
    QAction* ReportAutomationAction() const { return FReportAutomationAction; }
    QAction* WorkListAction() const { return FWorkListAction; }

    // The fire warning: after the user confirms, every active fire-warning job of the
    // signed-in hotel runs through the report generator, each success written to the job
    // log; the failed jobs are named at the end.
    void FireWarning_TButtonClick();
    // Whether there are fire-warning jobs: of any hotel and state for AHotelCustomerNumber 0
    // and less, else the hotel's active ones.
    static bool FireWarningJobsExist(int AHotelCustomerNumber);

    // The status bar's texts go to support by mail.
    void StatusBar_MainDblClick();
    // The theme's base colour on the calendar, the period pickers and the caption strips.
    void ApplyOwnModuleTheme() override;
    // The launch pad's module buttons (Booking, Cashier, Marketing, Management) and the
    // Programs1 menu's items (Booking ... Reports).
    QWidget* LaunchPadButton(int AIndex) const { return FLaunchPad.at(size_t(AIndex)); }
    QMenu* ProgramsMenu() const { return FProgramsMenu; }

    // The window a task-bar button groups a new window under: a preview's report window.
    QMdiSubWindow* TaskBarCustomParent(QMdiSubWindow* AWindow) const;

    QStatusBar* StatusBarMain() const { return FStatusBar; }
    TQxTaskBar* TaskBar() const { return FTaskBar; }

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;

private:
    void BuildCalendarPanel(QWidget* AParent);
    void BuildButtonBar();
    void BuildStatusBar();
    void BuildTaskBar();
    void BuildLaunchPad(QWidget* AParent);
    void BuildProgramsMenu();
    // The caption look of the sub-menu caption, or its inverse look while it flashes.
    void StyleSubMenuCaption(bool AInverse);
    void BuildGroupActions();
    void BuildReportActions();
    void BuildSubMenuTable();
    // The reports functions the signed-in user may not use disable their group actions.
    void ApplyAccessRights();
    bool EntryEnabled(TEnableCode ACode) const;
    void ApplyRuleM();
    void UpdateStatusBar();
    void SysClockTimer();
    void FlashTimerTimer();
    void MarkOpenWindows();
    void SetEnviromentFromActiveChild();
    QWidget* OpenReportWindow(const TReportAction& ARow);
    void FocusFirmDayReference(QWidget* AWindow);
    void ShowMessage(const QString& AMessage);
    // Runs one output of the active window with the panels, the top bar and the menus
    // disabled, and gives them back whatever happens.
    void RunOutput(bool ALockDrawing, const std::function<void()>& AOperation);
    // The statistics window with Norway or Sweden checked: the user is asked whether the
    // country's statistics file is to be mailed (Norway's question first, Sweden's after a
    // No); the name of the window's operation that mails the file, nullptr for none.
    const char* StatisticsFileToMail(QWidget* AWindow);
    void FirstActivation();

    TEnviromentType FEnviromentType = TEnviromentType::etDefault;
    TMenuButtonPressed FMainMenuButton = TMenuButtonPressed::MenuBtn14;
    TMenuButtonPressed FMainButtonNow = TMenuButtonPressed::MenuBtn14;
    std::array<std::array<TSubMenuEntry, SubMenuButtonCount>, MenuButtonCount> FSubTable {};
    std::array<std::array<bool, SubMenuButtonCount>, MenuButtonCount> FSubEnabled {};
    std::array<QAction*, MenuButtonCount> FGroupActions {};
    QAction* FActionFireWarning = nullptr;
    QAction* FReportAutomationAction = nullptr;
    QAction* FWorkListAction = nullptr;
    QHash<QString, QAction*> FReportActions;
    std::array<TCanvasPanel*, SubMenuButtonCount> FSubButtons {};
    QHash<QString, TCanvasPanel*> FSystemButtons;
    QHash<QString, QAction*> FSystemActions;
    TCanvasPanel* FSubMenuLabel = nullptr;
    TCanvasPanel* FSystemLabel = nullptr;
    std::array<QWidget*, LaunchPadButtonCount> FLaunchPad {};
    QMenu* FProgramsMenu = nullptr;
    TControlFlowPanel* FSubMenuPanel = nullptr;
    TControlFlowPanel* FSystemPanel = nullptr;
    QWidget* FButtonBar = nullptr;
    QTimer* FFlashTimer = nullptr;
    QTimer* FSysClock = nullptr;
    int FFlashes = 0;

    QWidget* FCalendarPanel = nullptr;
    TFrameCalendardInfo* FCalendarInfo = nullptr;
    THolidayCalendar* FCalendar = nullptr;
    QWidget* FPeriodPanel = nullptr;
    QDateEdit* FDateFrom = nullptr;
    QDateEdit* FDateTo = nullptr;
    QLabel* FLabelTo = nullptr;
    QMenu* FCalendarNotes = nullptr;
    TDateTime FCancelBeginDate;
    TDateTime FCancelEndDate;

    QByteArray FPendingRequest;
    QTimer* FRequestTimer = nullptr;
    QString FReferenceNumberStr;
    QString FGuestNumberCSV;
    int FShowDepartInt = -1;
    bool FWarePlanMainCourseSearch = false;
    // The request's values for a window just opened, or brought forward (ABroughtForward).
    void ApplyRequestToWindow(const TReportAction& ARow, QWidget* AWindow, bool ABroughtForward);

    QStatusBar* FStatusBar = nullptr;
    std::array<QLabel*, StatusPanelCount> FStatusPanels {};
    TQxTaskBar* FTaskBar = nullptr;
    QPointer<QWidget> FOldActiveForm;
    int FOldChildCount = 0;
    bool FCreated = false;
};
