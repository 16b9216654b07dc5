// The main window: the login follow-up, the first-resize rule, the top bar and its theme,
// the MDI housekeeping, and the instance limit of the reports module.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/os/Registry.h"
#include "Platform/rtl/Exception.h"
#include "Platform/widgets/Application.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/login/SessionVelkado.h"
#include "Units/output/OutputRuleBaseMX.h"
#include "Units/shell/AboutBox.h"
#include "Units/shell/ControlFlowPanel.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/FormMainUnit.h"
#include "Units/shell/LanguageSelect.h"
#include "Units/shell/NightAuditThread.h"
#include "Units/shell/QxTaskBar.h"
#include "Units/shell/ReportErrorUnit.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

class MainWindowTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        os::ResetApplicationTerminated();
        // Every user has chosen English, so no language selection interrupts the window.
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
    }
    void TearDown() override
    {
        os::ResetApplicationTerminated();
        TGuiDbTest::TearDown();
    }

    void SetSetting(TSetting ASetting, const QString& AValue) const
    {
        SetDatabaseSetting(DatabaseFile, ASetting, AValue);
        THotelSetupTX::CacheClear(false);
    }

    std::unique_ptr<TFormMain> MainWindow() const
    {
        return std::unique_ptr<TFormMain>(TFormVelkado::Create<TFormMain>());
    }

    // A shown window 1000 wide whose bar holds 20 buttons 120 wide: it scrolls.
    std::unique_ptr<TFormMain> ScrollingWindow() const;

    QTemporaryDir FHome;
    TScopedEnv FEnv {"VELKADO_HOME", FHome.path()};
};

// Row buttons bound to actions owned by the window.
void AddButtons(TFormMain& AWindow, int ACount)
{
    for (int i = 0; i < ACount; ++i) {
        auto* action = new QAction(QStringLiteral("Report group %1").arg(i + 1), &AWindow);
        AWindow.TopBar()->AddButton(action)->setFixedWidth(120);
    }
}

std::unique_ptr<TFormMain> MainWindowTest::ScrollingWindow() const
{
    auto window = MainWindow();
    AddButtons(*window, 20);
    window->resize(1000, 600);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

}   // namespace

TEST(MainWindowRules, TheFirstResizeCentresTheSmallestWindowOnALargerWorkArea)
{
    struct TCase {
        QRect Saved, WorkArea, Expected;
    };
    const TCase cases[] = {
        {QRect(), QRect(0, 0, 1920, 1040), QRect(277, 136, 1366, 768)},
        {QRect(), QRect(0, 0, 1367, 769), QRect(0, 0, 1366, 768)},
        // Not larger in both directions: the window keeps its size.
        {QRect(), QRect(0, 0, 1366, 1040), QRect()},
        {QRect(), QRect(0, 0, 1280, 720), QRect()},
        // Saved bounds always win.
        {QRect(10, 20, 800, 600), QRect(0, 0, 1920, 1040), QRect(10, 20, 800, 600)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TFormMain::FirstBounds(c.Saved, c.WorkArea), c.Expected) << c.WorkArea.width();
    EXPECT_EQ(TFormMain::MinimumBounds(QRect(0, 0, 1920, 1040)), QSize(1366, 768));
    EXPECT_EQ(TFormMain::MinimumBounds(QRect(0, 0, 1280, 720)), QSize(1280, 720));
}

TEST(MainWindowRules, TheHotAndPressedColoursLightenLessAsTheModuleColourNearsWhite)
{
    const struct {
        double Lightness, Hot, Selected;
    } cases[] = {{0.7, 0.05, 0.025}, {0.3, 0.2, 0.1}, {0.549, 0.2, 0.1}, {0.75, 0.0, 0.0}};
    for (const auto& c : cases) {
        const TThemeLightening l = ThemeLightening(c.Lightness);
        EXPECT_NEAR(l.Hot, c.Hot, 1e-9) << c.Lightness;
        EXPECT_NEAR(l.Selected, c.Selected, 1e-9) << c.Lightness;
    }
    // Same hue, saturation raised by 0.2, lightness by the lightening.
    const QColor base = QColor::fromHslF(0.6f, 0.3f, 0.4f);
    const QColor hot = LightenedThemeColor(base, 0.2);
    EXPECT_NEAR(hot.hslHueF(), 0.6, 0.01);
    EXPECT_NEAR(hot.hslSaturationF(), 0.5, 0.01);
    EXPECT_NEAR(hot.lightnessF(), 0.6, 0.01);
}

TEST_F(MainWindowTest, SignedInTheWindowWritesTheSessionFileAndGoesWithIt)
{
    SignIn(QString::fromLatin1(Reception));
    QString sessionFile;
    {
        auto window = MainWindow();
        ASSERT_NE(window->Session(), nullptr);
        sessionFile = window->Session()->FileName();
        EXPECT_TRUE(QFile::exists(sessionFile));
        EXPECT_EQ(window->LanguageIdCurrent(), 9);
        EXPECT_EQ(window->Enviroment(), TChosenChildFormType::ccftNotDefined);
        EXPECT_EQ(window->InterfaceRunning(), TYesNo::ynUndefined);
        // The subscription always holds the night audit.
        EXPECT_TRUE(window->GetNotifications().Contains(TNotificationType::ntNightAuditStarted));
        EXPECT_TRUE(window->GetNotifications().Contains(TNotificationType::ntUserChange));
        // A second login follow-up makes no second session.
        TSessionVelkado* session = window->Session();
        window->PrepareAfterLogin(nullptr);
        EXPECT_EQ(window->Session(), session);
        EXPECT_NE(window->NightAuditThread(), nullptr);
        EXPECT_FALSE(window->NightAuditThread()->isRunning()) << "started when first shown";
        // Report windows find the output rules of the login's terminal.
        TOutputRuleBaseMX* rules = GetOutputRuleClientShared();
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->OutputRuleCurrent().TerminalName(), GetLoginSMX().Terminal());
        EXPECT_FALSE(GetLoginSMX().Terminal().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(sessionFile));
}

TEST_F(MainWindowTest, AFirstLoginWithoutALanguageAsksOnceAndCancelKeepsEnglishUnstored)
{
    Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = NULL"));
    const auto stored = [this] {
        return QueryInt(QStringLiteral("SELECT ISNULL(LanguageIDPrefered, 0) FROM Personel WHERE UserIDCode = 'RECEPTION'"));
    };
    SignIn(QString::fromLatin1(Reception));
    {
        TModalDriver driver;
        driver.Then([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
        auto window = MainWindow();
        EXPECT_TRUE(driver.Done());
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(',').toStdString();
        EXPECT_EQ(window->LanguageIdCurrent(), 9);
        EXPECT_EQ(stored(), 0);
    }
    {
        TModalDriver driver;
        driver.Then([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("btOK"))->click(); });
        auto window = MainWindow();
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(stored(), 9);
    }
}

// A module's main window whose constructor adds its top bar's buttons after the base's
// login follow-up, as the reports module's does.
class TMainWithButtons : public TFormMain {
public:
    TMainWithButtons() { TopBar()->AddButton(new QAction(QStringLiteral("Arrivals"), this)); }
};

// The module's colours on the top bar and the start page whether or not the login follow-up
// asked for a language (the user's first start) while the window was being built.
TEST_F(MainWindowTest, TheModuleColoursComeAlsoOnTheFirstStartThatAsksForALanguage)
{
    for (const bool firstStart : {true, false}) {
        SCOPED_TRACE(firstStart ? "first start" : "later start");
        // A user who never chose a language (the sign-in keeps the language it read, so the
        // later start is another user's, who chose English in the set-up).
        if (firstStart)
            Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = NULL WHERE UserIDCode = 'RECEPTION'"));
        SignIn(QString::fromLatin1(firstStart ? Reception : Manager));
        TModalDriver driver;
        if (firstStart)
            driver.Then([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("btOK"))->click(); });
        std::unique_ptr<TMainWithButtons> window(TFormVelkado::Create<TMainWithButtons>());
        EXPECT_TRUE(driver.Done());
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(',').toStdString();
        EXPECT_FALSE(window->Constructing());
        EXPECT_EQ(window->ModuleTheme().ColorBase, ColorToQColor(window->BackgroundColor()));
        EXPECT_NE(window->ModuleTheme().ColorBase, TVelkadoModuleTheme::Defaults().ColorBase);
        EXPECT_EQ(window->TopBar()->Buttons().front()->DefaultColor, ColorToQColor(window->BackgroundColor()));
    }
}

TEST_F(MainWindowTest, TheLanguageSelectionGivesTheChosenIdOrCancel)
{
    TFormLanguageSelect form;
    QComboBox* box = form.cbLanguageSelect();
    // Its text shows whole: the label is as high as its wrapped lines need.
    form.show();
    QCoreApplication::processEvents();
    const auto* text = form.findChild<QLabel*>(QStringLiteral("lbText"));
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_GE(form.width(), 348);
    EXPECT_GE(form.height(), 167);
    SaveScreenshot(form.grab().toImage(), QStringLiteral("language_select"));
    form.hide();
    struct TCase {
        QString Choice;
        int Expected;
    };
    for (const TCase& c : {TCase {QStringLiteral("English"), 9}, TCase {QStringLiteral("Danish"), 6}}) {
        TFormLanguageSelect select;
        select.cbLanguageSelect()->setCurrentIndex(select.cbLanguageSelect()->findText(c.Choice));
        QTimer::singleShot(0, &select, [&select] { select.findChild<QPushButton*>(QStringLiteral("btOK"))->click(); });
        select.exec();
        EXPECT_EQ(select.ModalResult(), c.Expected);
    }
    // Typed text that names no language keeps the window open; closing it is Cancel.
    box->setEditText(QStringLiteral("Klingon"));
    QTimer::singleShot(0, &form, [&form] {
        form.findChild<QPushButton*>(QStringLiteral("btOK"))->click();
        EXPECT_TRUE(form.isVisible());
        form.close();
    });
    form.exec();
    EXPECT_EQ(form.ModalResult(), mrCancel);
}

TEST_F(MainWindowTest, TheEnvironmentAndTheLanguageFollowTheirRules)
{
    auto window = MainWindow();
    window->SetEnviroment(TChosenChildFormType::ccftReportForm);
    window->SetEnviroment(TChosenChildFormType::ccftReportPreview);
    EXPECT_EQ(window->Enviroment(), TChosenChildFormType::ccftReportPreview);
    EXPECT_EQ(window->EnviromentPrev(), TChosenChildFormType::ccftReportForm);
    window->SetEnviroment(TChosenChildFormType::ccftReportPreview);
    EXPECT_EQ(window->EnviromentPrev(), TChosenChildFormType::ccftReportForm) << "the same kind changes nothing";
    window->SetEnviroment(TChosenChildFormType::ccftPrevious);
    EXPECT_EQ(window->Enviroment(), TChosenChildFormType::ccftReportForm);
    EXPECT_EQ(window->EnviromentPrev(), TChosenChildFormType::ccftReportPreview);

    // Not signed in: English. A report window open: the id is recorded, nothing switched.
    EXPECT_EQ(window->LanguageIdCurrent(), 9);
    EXPECT_FALSE(window->SetLanguage(0));
    EXPECT_FALSE(window->SetLanguage(9));
    window->MdiArea()->addSubWindow(new QWidget)->show();
    EXPECT_FALSE(window->SetLanguage(6));
    EXPECT_EQ(window->LanguageIdCurrent(), 6);
    EXPECT_FALSE(window->SetLanguage(6));
}

TEST_F(MainWindowTest, TheWindowCountsFindsAndClosesItsChildren)
{
    auto window = MainWindow();
    window->resize(1000, 700);
    window->show();
    for (int i = 0; i < 3; ++i) {
        QWidget* child = i < 2 ? new QLabel(QStringLiteral("label")) : new QWidget;
        window->MdiArea()->addSubWindow(child)->show();
    }
    EXPECT_EQ(window->ChildCount(QStringLiteral("QLabel")), 2);
    EXPECT_EQ(window->ChildCount(QStringLiteral("QWidget")), 1) << "the class name exactly";
    EXPECT_EQ(window->ChildCount<QWidget>(), 3) << "derived classes count";
    EXPECT_EQ(window->LocateAllInstances([](QWidget* w) { return qobject_cast<QLabel*>(w); }).size(), 2);

    auto* label = window->LocateAllInstances([](QWidget* w) { return qobject_cast<QLabel*>(w); }).front();
    static_cast<QMdiSubWindow*>(label->parentWidget())->showMinimized();
    QWidget* found = window->LocateSingleInstance([](QWidget* w) { return qobject_cast<QLabel*>(w); });
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->parentWidget()->isMinimized()) << "restored";
    EXPECT_EQ(window->LocateSingleInstance([](QWidget* w) { return qobject_cast<QPushButton*>(w); }), nullptr);

    EXPECT_TRUE(TFormMain::IsFormAlive(found));
    window->CloseAllChildren();
    QCoreApplication::processEvents();
    for (QMdiSubWindow* sub : window->MdiArea()->subWindowList())
        EXPECT_FALSE(sub->isVisible());
}

TEST_F(MainWindowTest, TheTopBarScrollsOnlyWhileTheRowIsWiderThanTheBar)
{
    auto window = ScrollingWindow();
    TTopBar* bar = window->TopBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->ScrollButtonsVisible());
    EXPECT_EQ(bar->Step(), 123) << "120 wide, 3 apart";
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_FALSE(bar->ActionScrollLeft()->isEnabled());
    EXPECT_TRUE(bar->ActionScrollRight()->isEnabled());

    // Five steps to the left, eased; then up to the right bound.
    bar->ActionScrollRight()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->Animating(); }, 5000));
    EXPECT_EQ(bar->Position(), -5 * 123);
    for (int i = 0; i < 5 && bar->ActionScrollRight()->isEnabled(); ++i) {
        bar->ActionScrollRight()->trigger();
        EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->Animating(); }, 5000));
    }
    EXPECT_EQ(bar->Position(), bar->RightBound());
    EXPECT_FALSE(bar->ActionScrollRight()->isEnabled());

    // At the right bound the wheel backward does nothing and passes the event on.
    QWheelEvent back(QPointF(100, 10), bar->mapToGlobal(QPointF(100, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &back);
    EXPECT_FALSE(back.isAccepted());
    QWheelEvent forward(QPointF(100, 10), bar->mapToGlobal(QPointF(100, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &forward);
    EXPECT_TRUE(forward.isAccepted());
    EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->Animating(); }, 5000));
    EXPECT_EQ(bar->Position(), bar->RightBound() + 123);

    // Wide enough for the whole row: no scroll buttons, the row back at the left edge.
    window->resize(2600, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->ScrollButtonsVisible());
    EXPECT_EQ(bar->Position(), 0);
}

TEST_F(MainWindowTest, AShortClickOnAScrollButtonRunsTheActionAndAHoldScrollsStepByStep)
{
    auto window = ScrollingWindow();
    TTopBar* bar = window->TopBar();
    int runs = 0;
    QObject::connect(bar->ActionScrollRight(), &QAction::triggered, [&runs] { ++runs; });
    QTest::mouseClick(bar->ButtonScrollRight(), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->Animating(); }, 5000));
    EXPECT_EQ(bar->Position(), -5 * 123);

    // Held past the delay: one step at a time, and no action on release.
    QTest::mousePress(bar->ButtonScrollLeft(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->Position() >= -3 * 123; }, 5000));
    QTest::mouseRelease(bar->ButtonScrollLeft(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->Animating(); }, 5000));
    EXPECT_EQ(bar->Position() % 123, 0) << "whole steps";
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, TheFirstBarButtonsOwnHotColourPassesToEveryButton)
{
    auto window = MainWindow();
    AddButtons(*window, 3);
    TTopBar* bar = window->TopBar();
    const std::vector<TTopBarButton*> buttons = bar->Buttons();
    buttons.front()->HotColor = QColor(200, 10, 10);
    window->UpdateModuleTheme();
    EXPECT_EQ(window->ModuleTheme().ColorHot, QColor(200, 10, 10));
    for (TTopBarButton* button : {buttons[1], buttons[2], bar->ButtonScrollLeft(), bar->ButtonScrollRight()}) {
        EXPECT_EQ(button->HotColor, QColor(200, 10, 10));
        EXPECT_EQ(button->DefaultColor, ColorToQColor(window->BackgroundColor()));
        EXPECT_EQ(button->PressedColor, buttons.front()->PressedColor);
    }
    EXPECT_EQ(window->ModuleTheme().ColorWindow, QColor(Qt::white));
    EXPECT_TRUE(bar->SetActionButtonVisible(buttons[1]->defaultAction(), false));
    EXPECT_FALSE(buttons[1]->defaultAction()->isVisible());
}

TEST_F(MainWindowTest, TheReportsModuleHoldsASlotAndRecordsItsHandlesPerTerminal)
{
    SetSetting(TSetting::hsReportsInstance, QStringLiteral("2"));
    os::TRegistry registry;
    const QString handle = os::TMaxInstance::HookServerName();
    const auto terminalKey = [](const QString& ATerminal) { return QStringLiteral("Software\\Velkado\\") + ATerminal; };
    {
        TScopedEnv terminal("VELKADO_TERMINAL", "FRONT-1");
        // The login manager reads the terminal name when it is made.
        UnitTable::StopUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
        UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
        auto first = std::make_unique<TDmMaxInstance>();
        EXPECT_TRUE(first->MaxInstance().IsSemHeld());
        EXPECT_EQ(registry.ReadString(terminalKey(GetLoginSMX().Terminal()) + QStringLiteral("\\Reports\\Application"), {}),
                  handle);
        const QString frontKey = terminalKey(GetLoginSMX().Terminal());
        // Another terminal name in the same session shares the slots, not the section.
        TScopedEnv back("VELKADO_TERMINAL", "BACK-1");
        UnitTable::StopUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
        UnitTable::StartUnits(UnitTable::TLayer::Login, UnitTable::TLayer::Login);
        auto second = std::make_unique<TDmMaxInstance>();
        EXPECT_TRUE(second->MaxInstance().IsSemHeld());
        EXPECT_NE(terminalKey(GetLoginSMX().Terminal()), frontKey);
        second->WriteHandleToRegistry(QStringLiteral("Velkado Reports"), QStringLiteral("main-2"));
        EXPECT_EQ(registry.ReadString(terminalKey(GetLoginSMX().Terminal()) + QStringLiteral("\\Reports"), {}),
                  QStringLiteral("main-2"));
        EXPECT_EQ(registry.ReadString(frontKey + QStringLiteral("\\Reports"), {}), QString());
        // An empty title writes nothing.
        second->WriteHandleToRegistry(QString(), QStringLiteral("main-3"));
        EXPECT_EQ(registry.ReadString(terminalKey(GetLoginSMX().Terminal()) + QStringLiteral("\\Reports"), {}),
                  QStringLiteral("main-2"));

        // The third is refused and asks the application to end.
        auto third = std::make_unique<TDmMaxInstance>();
        EXPECT_TRUE(third->TooMany());
        EXPECT_FALSE(third->MaxInstance().IsSemHeld());
        EXPECT_TRUE(os::ApplicationTerminated());
        QString found;
        EXPECT_TRUE(TDmMaxInstance::FindModule(found, TProgramPart::ppReports));
    }
    // A module that does not run: not found, handle none.
    QString found = QStringLiteral("stale");
    EXPECT_FALSE(TDmMaxInstance::FindModule(found, TProgramPart::ppCashier));
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(TDmMaxInstance::InstanceCount(TProgramPart::ppImport), 1);
    EXPECT_EQ(TDmMaxInstance::ModuleName(TProgramPart::ppHotelSetup), QStringLiteral("Options"));
}

TEST_F(MainWindowTest, ScreenshotOfTheMainWindow)
{
    SignIn(QString::fromLatin1(Reception));
    auto window = MainWindow();
    TApplication::SetMainForm(window.get());
    for (const char* caption : {"Arrivals", "In house", "Departures", "Housekeeping", "Statistics", "Economy"}) {
        auto* action = new QAction(QString::fromLatin1(caption), window.get());
        window->TopBar()->AddButton(action);
    }
    window->UpdateModuleTheme();
    window->setWindowTitle(QStringLiteral("Velkado Reports"));
    window->resize(1366, 768);
    window->show();
    QCoreApplication::processEvents();
    const QString path = SaveScreenshot(window->grab().toImage(), QStringLiteral("main_window"));
    EXPECT_TRUE(QFile::exists(path));
    TApplication::SetMainForm(nullptr);
}

TEST(ControlFlowPanel, FiveButtonsFillAnAutoSizedColumnInEqualCellsAndAHiddenOneLeavesSight)
{
    TControlFlowPanel panel;
    panel.resize(100, 345);
    panel.SetAutoSize(true);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 6; ++i)
        buttons << new QPushButton(QStringLiteral("Button %1").arg(i), &panel);
    buttons[5]->resize(40, 20);
    buttons[5]->hide();
    panel.AlignControls();
    EXPECT_EQ(panel.Columns(), 1);
    EXPECT_EQ(panel.Rows(), 5);
    QList<int> tops;
    for (int i = 0; i < 5; ++i)
        tops << buttons[i]->y();
    EXPECT_EQ(tops, (QList<int> {0, 70, 139, 208, 277}));
    EXPECT_EQ(buttons[0]->width(), 101) << "as wide as the panel and one more";
    EXPECT_EQ(buttons[0]->height(), 70);
    EXPECT_EQ(buttons[4]->geometry().bottom() + 1, 346) << "reaches round(5 * 69) + 1";
    EXPECT_EQ(buttons[5]->pos(), QPoint(-41, -21));
}

TEST(ControlFlowPanel, PagesOfAGridShowTheLastFullPageAtTheEnd)
{
    TControlFlowPanel panel;
    panel.resize(150, 64);   // 2 columns of 75, 2 rows of 32: 4 a page
    QList<QPushButton*> buttons;
    for (int i = 0; i < 6; ++i)
        buttons << new QPushButton(&panel);
    panel.AlignControls();
    EXPECT_EQ(panel.PageCount(), 2);
    EXPECT_EQ(buttons[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(buttons[1]->pos(), QPoint(76, 0));
    EXPECT_EQ(buttons[2]->pos(), QPoint(0, 33));
    EXPECT_LT(buttons[4]->x(), 0) << "on the next page";
    panel.SetPage(5);
    EXPECT_EQ(panel.Page(), 1);
    // The last page shows the last four.
    EXPECT_LT(buttons[1]->x(), 0);
    EXPECT_EQ(buttons[2]->pos(), QPoint(0, 0));
    EXPECT_EQ(buttons[5]->pos(), QPoint(76, 33));
    panel.ClearControls();
    EXPECT_TRUE(panel.findChildren<QPushButton*>().isEmpty());
    EXPECT_EQ(panel.PageCount(), 1);
}

TEST(TaskBar, ButtonWidthsFollowTheStyleDownToTheMinimum)
{
    EXPECT_EQ(TQxTaskBar::ButtonWidth(1000, 4, TTaskBarStyle::tbsButtons, 70), 246);
    EXPECT_EQ(TQxTaskBar::ButtonWidth(1000, 20, TTaskBarStyle::tbsButtons, 70), 70);
    EXPECT_EQ(TQxTaskBar::ButtonWidth(1000, 4, TTaskBarStyle::tbsFlatButtons, 70), 239);
    EXPECT_EQ(TQxTaskBar::ButtonWidth(1000, 4, TTaskBarStyle::tbsTabs, 70), 249);
}

TEST(TaskBar, OneButtonPerWindowNewestFirstGroupedPreviewsAndNoRoomBeyondTheLimit)
{
    QMdiArea area;
    area.resize(1000, 600);
    TQxTaskBar bar(&area);
    EXPECT_THROW(TQxTaskBar second(&area), Exception);
    bar.resize(1000, 24);
    bar.SetStyle(TTaskBarStyle::tbsButtons);
    bar.MaxTaskCount = 20;
    bar.MinButtonWidth = 70;
    bar.UseOwnerCaption = true;
    int refused = 0;
    bar.OnMaxCountReached = [&refused](QMdiSubWindow*) { ++refused; };
    area.show();
    const auto open = [&area](const QString& ATitle) {
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        sub->setWindowTitle(ATitle);
        sub->show();
        return sub;
    };
    QMdiSubWindow* report = open(QStringLiteral("Arrivals & departures"));
    QMdiSubWindow* second = open(QStringLiteral("In house"));
    QMdiSubWindow* third = open(QStringLiteral("Housekeeping"));
    bar.Refresh();
    ASSERT_EQ(bar.Count(), 3);
    EXPECT_EQ(bar.WindowAt(0), third) << "newest at the left";
    EXPECT_EQ(bar.tabText(2), QStringLiteral("Arrivals && departures")) << "the ampersand shows as itself";
    EXPECT_EQ(bar.CurrentButtonWidth(), 329) << "(1000 - 2) / 3 - 3";
    second->close();
    QCoreApplication::processEvents();
    bar.Refresh();
    EXPECT_EQ(bar.Count(), 2);

    // A preview grouped under its report: the report's button stands for it.
    bar.CustomParent = [report](QMdiSubWindow* AWindow) {
        return AWindow->windowTitle().startsWith(QStringLiteral("Preview")) ? report : nullptr;
    };
    QMdiSubWindow* preview = open(QStringLiteral("Preview of arrivals"));
    bar.Refresh();
    EXPECT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.WindowAt(1), preview);
    EXPECT_EQ(bar.tabText(1), QStringLiteral("Arrivals && departures")) << "the owner's caption";
    preview->close();
    QCoreApplication::processEvents();
    bar.Refresh();
    EXPECT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.WindowAt(1), report);

    // Up to twenty buttons of the minimum width; a twenty-first window is closed.
    bar.CustomParent = {};
    for (int i = bar.Count(); i < 20; ++i)
        open(QStringLiteral("Report %1").arg(i));
    bar.Refresh();
    EXPECT_EQ(bar.Count(), 20);
    EXPECT_EQ(bar.CurrentButtonWidth(), 70);
    QPointer<QMdiSubWindow> extra = open(QStringLiteral("One too many"));
    bar.Refresh();
    EXPECT_EQ(bar.Count(), 20);
    EXPECT_EQ(refused, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(extra.isNull() || !extra->isVisible());
}

TEST_F(MainWindowTest, TheProgressWindowKeepsItsRulesAndPutsTheCursorBack)
{
    QApplication::setOverrideCursor(Qt::IBeamCursor);
    {
        TVelkadoSplash splash;
        splash.SetCaption(QStringLiteral("Rooms"));
        EXPECT_EQ(splash.findChild<QLabel*>(QStringLiteral("SplashPanelCaption"))->text(), QStringLiteral(" Rooms"));
        EXPECT_EQ(splash.Caption(), QStringLiteral("Rooms"));
        splash.SetMaxPosition(10);
        splash.SetShowGauge(false);
        splash.SetMaxPosition(0);
        EXPECT_EQ(splash.MaxPosition(), 10);
        EXPECT_FALSE(splash.ShowGauge()) << "0 changes nothing";
        int cancels = 0;
        splash.SetOnCancel([&cancels](QObject*) { ++cancels; });
        EXPECT_FALSE(splash.SplashCancelButton()->isHidden());
        splash.SplashCancelButton()->click();
        EXPECT_EQ(cancels, 1);
        splash.Clear();
        EXPECT_TRUE(splash.SplashCancelButton()->isHidden());
        splash.SplashCancelButton()->click();
        EXPECT_EQ(cancels, 1);
        splash.SetMaxPosition(4);
        splash.SetCurrentItem(QStringLiteral("Room 101"));
        splash.StepIt(1);
        splash.StepIt(1);
        EXPECT_EQ(splash.CurrentPosition(), 2);
        splash.show();
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        SaveScreenshot(splash.grab().toImage(), QStringLiteral("progress_window"));
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::IBeamCursor) << "the cursor of before, not the arrow";
    QApplication::restoreOverrideCursor();

    TFormSplash splash;
    splash.SetSplashCaption(QStringLiteral("Loading other module"));
    splash.show();
    SaveScreenshot(splash.grab().toImage(), QStringLiteral("splash_window"));
    splash.close();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Without an installation-wide hotel name the box names the hotel signed into, and it shows
// this machine's system by name and release as /etc/os-release gives them.
TEST_F(MainWindowTest, TheAboutBoxNamesTheOwnerAndThisMachinesSystem)
{
    SetSetting(TSetting::hsHotelName, QString());
    SignIn(QString::fromLatin1(Reception));
    TAboutBox box;
    box.show();
    const QString hotel = GetLoginSMX().HotelName().trimmed();
    ASSERT_FALSE(hotel.isEmpty());
    QStringList texts;
    for (const QLabel* l : box.findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(hotel)) << texts.join(QLatin1Char('|')).toStdString();
    QFile release(QStringLiteral("/etc/os-release"));
    ASSERT_TRUE(release.open(QIODevice::ReadOnly));
    QString pretty;
    for (const QString& line : QString::fromUtf8(release.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("PRETTY_NAME=")))
            pretty = line.mid(12).remove(QLatin1Char('"'));
    ASSERT_FALSE(pretty.isEmpty());
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(pretty); }))
        << texts.join(QLatin1Char('|')).toStdString();
    SaveScreenshot(box.grab().toImage(), QStringLiteral("about_box_owner"));
}

TEST_F(MainWindowTest, TheAboutBoxShowsTheInstallationAndItsHiddenWordStartsTheCredits)
{
    SetSetting(TSetting::hsHotelName, QStringLiteral("Hotel Fjordly"));
    TAboutBox box;
    box.UserName = QStringLiteral("RECEPTION");
    box.Version = QStringLiteral("1.0.0.0");
    box.show();
    EXPECT_TRUE(box.VersionLabel()->text().startsWith(QStringLiteral("Version 1.0.0.0 - ")));
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* l) { return l->text() == QLatin1String("Hotel Fjordly"); }));
    SaveScreenshot(box.grab().toImage(), QStringLiteral("about_box"));

    const auto type = [&box](const QString& ALetters, Qt::KeyboardModifiers AModifiers) {
        for (QChar letter : ALetters)
            QTest::keyClick(&box, Qt::Key(letter.unicode()), AModifiers);
    };
    type(QStringLiteral("TANGRIM"), Qt::NoModifier);
    EXPECT_EQ(box.Credits(), nullptr) << "without Ctrl";
    type(QStringLiteral("TANGX"), Qt::ControlModifier);
    type(QStringLiteral("RIM"), Qt::ControlModifier);
    EXPECT_EQ(box.Credits(), nullptr) << "a wrong letter starts the word again";
    type(QStringLiteral("TANGRIM"), Qt::ControlModifier);
    ASSERT_NE(box.Credits(), nullptr);
    TFadingCredits* credits = box.Credits();
    EXPECT_TRUE(credits->Active());
    EXPECT_EQ(credits->OffsetY(), credits->height()) << "the text starts below the bottom edge";
    credits->SetActive(false);
    credits->Tick();
    EXPECT_EQ(credits->OffsetY(), credits->height() - 1) << "one pixel a frame";
    for (int i = 0; i < 60; ++i)
        credits->Tick();
    SaveScreenshot(box.grab().toImage(), QStringLiteral("about_box_credits"));
    EXPECT_GT(credits->Stars()->StarsInFlight(), 0);
    // Once the text has left the top by 100 pixels it starts again at the bottom.
    credits->Lines = {QStringLiteral("One line")};
    int restarts = 0, previous = credits->OffsetY();
    for (int i = 0; i < 2000 && restarts == 0; ++i) {
        credits->Tick();
        if (credits->OffsetY() > previous)
            ++restarts;
        previous = credits->OffsetY();
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(credits->OffsetY(), credits->height());
}

TEST_F(MainWindowTest, TheCrashCallbackEndsOnAChangedDayAndWhenTheUserSaysSo)
{
    auto window = MainWindow();
    {
        TModalDriver driver;
        driver.Answer(mrOk);
        window->CrashReport(std::make_exception_ptr(EDateChangedException(
            QString(), QString(), QStringLiteral("System Date changed by NightAudit. Restart of module needed."))));
        EXPECT_EQ(driver.Messages, QStringList {QStringLiteral("System Date changed by NightAudit. Restart of module needed.")});
        EXPECT_TRUE(os::ApplicationTerminated());
    }
    for (bool dontRecover : {false, true}) {
        os::ResetApplicationTerminated();
        TModalDriver driver;
        driver.Then([dontRecover](QWidget* w) {
            auto* form = qobject_cast<TfrmReportError*>(w);
            ASSERT_NE(form, nullptr);
            (dontRecover ? form->DontRecoverButton() : form->RecoverButton())->setChecked(true);
            form->OKButton()->click();
        });
        window->CrashReport(std::make_exception_ptr(Exception(QStringLiteral("A report window failed"))));
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(os::ApplicationTerminated(), dontRecover);
    }
}
