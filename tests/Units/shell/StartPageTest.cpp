// The start page: its tile arithmetic, the web pages and program names of the installation,
// starting other modules, and the Service and Help menus.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/rtl/Exception.h"
#include "Platform/widgets/Application.h"
#include "Units/data/DBState.h"
#include "Units/data/SharedFX.h"
#include "Units/login/CardTypeFX.h"
#include "Units/login/LoginCardMX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/shell/DmMaxInstanceUnit.h"
#include "Units/shell/FormMainUnit.h"
#include "Units/shell/StartPage.h"
#include "Units/shell/VelkadoSplashUnit.h"

#include <QAction>
#include <QClipboard>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The web pages and program names of an installation.
void WriteInstallation(const QString& AFolder)
{
    QSettings ini(QDir(AFolder).filePath(QStringLiteral("VelkadoDb.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("WebPages/Support.DK"), QStringLiteral("https://example.dk/support"));
    ini.setValue(QStringLiteral("WebPages/Support.EN"), QStringLiteral("https://example.com/support"));
    ini.setValue(QStringLiteral("WebPages/Videos.EN"), QStringLiteral("https://example.com/videos"));
    ini.setValue(QStringLiteral("WebPages/ReleaseNotesFolder"), QStringLiteral("https://example.com/notes/"));
    ini.setValue(QStringLiteral("WebPages/ReleaseNotes.EN"), QStringLiteral("https://example.com/notes.htm"));
    ini.setValue(QStringLiteral("Modules/Cashier"), QStringLiteral("Velkado Cash Desk"));
    ini.setValue(QStringLiteral("Modules/Marketing"), QStringLiteral("../elsewhere/Marketing"));
}

struct TStartedProgram {
    QString Program;
    QStringList Arguments;
    QString Password;
};

class StartPageTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        os::ResetApplicationTerminated();
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        WriteInstallation(FHome.path());
    }
    void TearDown() override
    {
        os::ResetApplicationTerminated();
        TGuiDbTest::TearDown();
    }

    // A shown main window whose module starts and opened pages are recorded.
    std::unique_ptr<TFormMain> MainWindow()
    {
        auto window = std::unique_ptr<TFormMain>(TFormVelkado::Create<TFormMain>());
        window->SetProgramStarter([this](const QString& AProgram, const QStringList& AArguments, const QString&,
                                         const QString& APassword) {
            FStarted.push_back({AProgram, AArguments, APassword});
            return true;
        });
        window->SetUrlOpener([this](const QString& AUrl) {
            FOpened << AUrl;
            return true;
        });
        window->resize(1366, 768);
        window->show();
        QCoreApplication::processEvents();
        // The module window's start-up has ended.
        window->SetAppDone(true);
        return window;
    }

    static TStartTile* ModuleTile(TFormMain& AWindow, TSelectorAreaFunctions AArea)
    {
        for (TStartTile* tile : AWindow.StartPage()->ModuleTiles())
            if (tile->property("Tag").toInt() == int(AArea))
                return tile;
        return nullptr;
    }

    static QStringList MenuCaptions(QMenu* AMenu)
    {
        QStringList captions;
        for (QAction* action : AMenu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv{"VELKADO_HOME", FHome.path()};
    TScopedSupportLogin FSupport{FHome.path(), QLatin1String(SupportCode), QLatin1String(SupportPassword)};
    std::vector<TStartedProgram> FStarted;
    QStringList FOpened;
};

}   // namespace

TEST(StartPageRules, TheTilesCentreOnTheBackgroundAndKeepThirtyPixelsOnANarrowOne)
{
    TStartPage page;
    page.resize(1350, 700);
    page.ArrangeTiles();
    // Main picture and support tile centred on half the height: 350 - (264 + 130 + 4) / 2.
    EXPECT_EQ(page.ImgMain()->pos(), QPoint(342, 151));
    EXPECT_EQ(page.ImgSupport()->pos(), QPoint(342, 419));
    EXPECT_EQ(page.ImgNewsletter()->pos(), QPoint(476, 419));
    EXPECT_EQ(page.ImgOperationInformation()->pos(), QPoint(342, 553));
    EXPECT_EQ(page.ImgModuleLogo()->pos(), QPoint(610, 151));
    EXPECT_EQ(page.ImgManualOpen()->pos(), QPoint(744, 151));
    EXPECT_EQ(page.ImgYouTube()->pos(), QPoint(878, 151));
    const QList<TStartTile*>& modules = page.ModuleTiles();
    EXPECT_EQ(modules[0]->pos(), QPoint(610, 285));
    EXPECT_EQ(modules[3]->pos(), QPoint(610 + 3 * 67, 285));
    EXPECT_EQ(modules[4]->pos(), QPoint(610, 352));

    // Too narrow for the row: the main picture keeps 30 pixels from the left edge.
    page.resize(600, 500);
    page.ArrangeTiles();
    EXPECT_EQ(page.ImgMain()->x(), 30);

    // The video hint hangs below the videos tile, its centre under the tile's.
    page.resize(1350, 700);
    page.ShowVideoHint();
    EXPECT_TRUE(page.VideoHint()->isVisibleTo(&page));
    EXPECT_EQ(page.VideoHint()->geometry().center().x() / 2, (page.ImgYouTube()->x() + 65) / 2);
    EXPECT_EQ(page.VideoHint()->y(), page.ImgYouTube()->geometry().bottom() + 1);
    page.CloseVideoLinkButton()->click();
    EXPECT_FALSE(page.VideoHint()->isVisibleTo(&page));
}

TEST(StartPageRules, WebPagesFollowTheCountryGroupAndProgramsStayBesideThisOne)
{
    QTemporaryDir home;
    TScopedEnv env("VELKADO_HOME", home.path());
    WriteInstallation(home.path());
    const struct {
        const char* Code;
        const char* Group;
    } groups[] = {{"DK", "DK"}, {"gl", "DK"}, {"S", "SE"}, {"SE", "SE"}, {"N", "NO"}, {"NO", "NO"}, {"UK", "EN"}, {"", "EN"}};
    for (const auto& g : groups)
        EXPECT_EQ(TStartPageSettings::CountryGroup(QLatin1String(g.Code)), QLatin1String(g.Group)) << g.Code;

    EXPECT_EQ(TStartPageSettings::Address(TWebPage::wpSupport, QStringLiteral("GL"), 5, 2),
              QStringLiteral("https://example.dk/support"));
    EXPECT_EQ(TStartPageSettings::Address(TWebPage::wpSupport, QStringLiteral("DE"), 5, 2),
              QStringLiteral("https://example.com/support"));
    EXPECT_EQ(TStartPageSettings::Address(TWebPage::wpReleaseNotes, QStringLiteral("se"), 5, 2),
              QStringLiteral("https://example.com/notes/SE/releasenotes.htm#5.2"));
    EXPECT_EQ(TStartPageSettings::Address(TWebPage::wpReleaseNotes, QStringLiteral("UK"), 5, 2),
              QStringLiteral("https://example.com/notes.htm#5.2"));
    // Nothing set up: no address.
    EXPECT_TRUE(TStartPageSettings::Address(TWebPage::wpNewsletter, QStringLiteral("DK"), 5, 2).isEmpty());

    EXPECT_EQ(TStartPageSettings::ProgramName(TSelectorAreaFunctions::afExecCashier), QStringLiteral("VelkadoCashDesk"));
    EXPECT_EQ(TStartPageSettings::ProgramName(TSelectorAreaFunctions::afExecHotelSetUp), QStringLiteral("Options"));
    EXPECT_EQ(TStartPageSettings::ProgramName(TSelectorAreaFunctions::afExecReports), QStringLiteral("VelkadoReports"));
    // A path leads nowhere: the suite's programs lie beside this one.
    EXPECT_TRUE(TStartPageSettings::ProgramName(TSelectorAreaFunctions::afExecMarketing).isEmpty());
    EXPECT_TRUE(TStartPageSettings::ProgramName(TSelectorAreaFunctions::afExecDummy).isEmpty());
}

TEST_F(StartPageTest, StaffSeeTheTilesAndTheHelpMenuButNoServiceMenu)
{
    SignIn(QString::fromLatin1(Reception));
    auto window = MainWindow();
    TStartPage* page = window->StartPage();
    EXPECT_FALSE(page->Plain());
    EXPECT_FALSE(page->LabelMasterText()->isVisibleTo(page));
    EXPECT_FALSE(page->ImageAlone()->isVisibleTo(page));
    EXPECT_EQ(page->size(), window->MdiArea()->viewport()->size());
    // The receptionist may sign in to the reports module; the tile of another module
    // follows the same credential check.
    EXPECT_TRUE(ModuleTile(*window, TSelectorAreaFunctions::afExecReports)->isEnabled());
    for (TStartTile* tile : page->ModuleTiles())
        EXPECT_EQ(tile->isEnabled(), window->CanRunModule(TSelectorAreaFunctions(tile->property("Tag").toInt())));
    EXPECT_TRUE(window->LoginText().endsWith(QStringLiteral("User: RECEPTION")));

    EXPECT_EQ(window->ServiceMenu(), nullptr);
    ASSERT_NE(window->HelpMenu(), nullptr);
    EXPECT_EQ(MenuCaptions(window->HelpMenu()),
              (QStringList{QStringLiteral("Manual"), QStringLiteral("Release notes"), QStringLiteral("-"),
                           QStringLiteral("About Marolind Velkado...")}));
    // Building again adds no second Help menu.
    window->BuildServiceAndHelpMenus(window->MainMenu());
    int helpMenus = 0;
    for (QAction* action : window->MainMenu()->actions())
        helpMenus += action->menu() == window->HelpMenu();
    EXPECT_EQ(helpMenus, 1);

    SaveScreenshot(window->grab().toImage(), QStringLiteral("start_page"));
}

// A card, the quick switch and the support password leave no password with the identity: the
// tiles ask the identified user's rights.
TEST_F(StartPageTest, AfterASignInWithoutPasswordTheTilesFollowTheUsersRights)
{
    const int reception = UserId(QString::fromLatin1(Reception));
    const int department = QueryInt(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab "
                                                   "WHERE UserIDNumber = :U"),
                                    {{QStringLiteral("U"), reception}});
    QString password;
    for (const TDemoUser& user : FDemo->Result().Staff)
        if (user.UserIDCode == QLatin1String(Reception))
            password = user.Password;
    // The receptionist may not start the cashier module.
    Execute(QStringLiteral("INSERT INTO PersonelAccess (UserIdNumber, AreaNumber, AreaFunctionNumber, Access) "
                           "VALUES (:U, :P, :F, :A)"),
            {{QStringLiteral("U"), reception},
             {QStringLiteral("P"), int(TProgramPart::ppSelector)},
             {QStringLiteral("F"), int(TSelectorAreaFunctions::afExecCashier)},
             {QStringLiteral("A"), int(TAccessLevel::alNoAccess)}});
    // His login card.
    const QString card = QStringLiteral(";4711000012?");
    Committed([](TDbState* s) { TCardTypeFX::AddMissingTypes(s); });
    Execute(QStringLiteral("UPDATE CardType SET Enabled = 1 WHERE Type = %1").arg(int(TCardType::ctLogin)));
    ReloadSharedFX<TCardTypeFX>(TCardTypeFX::SharedName);
    SetDatabaseSetting(DatabaseFile, TSetting::hsLoginCardEnabled, QStringLiteral("1"));
    Committed([&](TDbState* s) { TLoginCardMX::AssignCard(s, card, reception); });

    TLoginSMX& login = GetLoginSMX();
    const auto reports = TSelectorAreaFunctions::afExecReports;
    const auto tileStates = [](TFormMain& AWindow) {
        QMap<int, bool> states;
        for (TStartTile* tile : AWindow.StartPage()->ModuleTiles())
            states.insert(tile->property("Tag").toInt(), tile->isEnabled());
        return states;
    };
    // The tiles after his password: the reports module, not the cashier module.
    SignIn(QString::fromLatin1(Reception));
    QMap<int, bool> withPassword;
    {
        auto window = MainWindow();
        withPassword = tileStates(*window);
    }
    login.Logout(false, false);
    ASSERT_TRUE(withPassword.value(int(reports)));
    ASSERT_TRUE(withPassword.contains(int(TSelectorAreaFunctions::afExecCashier)));
    ASSERT_FALSE(withPassword.value(int(TSelectorAreaFunctions::afExecCashier)));

    const struct {
        const char* Name;
        const char* Shot;
        std::function<TLoginError()> SignIn;
    } cases[] = {
        {"the support password", "support_password", [&] {
             return login.MasterPasswordLogin(reports, QLatin1String(Reception), QLatin1String(SupportPassword),
                                              department, Hotel, 0);
         }},
        {"the quick switch by password", "quick_switch",
         [&] { return login.QuickUserChangeLogin(reports, password, department, Hotel, 0); }},
        {"a login card", "card", [&] { return login.LoginViaCard(reports, card, department, Hotel, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.SignIn(), TLoginError::erNone);
        ASSERT_EQ(login.UserIDNumber(), reception);
        ASSERT_TRUE(login.Password().isEmpty());
        auto window = MainWindow();
        ASSERT_FALSE(window->StartPage()->Plain());
        EXPECT_EQ(tileStates(*window), withPassword);
        SaveScreenshot(window->grab().toImage(), QStringLiteral("start_page_after_") + QLatin1String(c.Shot));
        window.reset();
        login.Logout(false, false);
    }
}

TEST_F(StartPageTest, TheSupportLoginGetsThePlainPageAndTheServiceMenu)
{
    ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QLatin1String(SupportCode),
                                  QLatin1String(SupportPassword), 1, Hotel, 0, false),
              TLoginError::erNone);
    ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
    // The support login never chose a language: the selection is cancelled (English).
    TModalDriver languages;
    languages.Then([](QWidget* AWindow) { qobject_cast<QDialog*>(AWindow)->reject(); });
    auto window = MainWindow();
    EXPECT_TRUE(languages.Done());
    TStartPage* page = window->StartPage();
    EXPECT_TRUE(page->Plain());
    EXPECT_TRUE(page->LabelMasterText()->isVisibleTo(page));
    EXPECT_FALSE(page->ImageAlone()->isVisibleTo(page));
    EXPECT_FALSE(page->ImgMain()->isVisibleTo(page));
    const QStringList lines = page->LabelMasterText()->text().split(u'\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("RETAIL MODE;"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Hotel: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Department: ")));
    EXPECT_EQ(lines[3], QStringLiteral("User: ") + GetLoginSMX().UserName());

    ASSERT_NE(window->ServiceMenu(), nullptr);
    EXPECT_EQ(MenuCaptions(window->ServiceMenu()).size(), 7);
    // A module started from here gets no support password: it was dropped once checked.
    QAction cashier(QStringLiteral("Cashier"));
    cashier.setProperty("Tag", int(TSelectorAreaFunctions::afExecCashier));
    window->RunProgramClick(&cashier);
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_TRUE(FStarted[0].Password.isEmpty());
    ASSERT_TRUE(QMetaObject::invokeMethod(window->WaitForAppDone(), "timeout", Qt::DirectConnection));
    SaveScreenshot(window->grab().toImage(), QStringLiteral("start_page_plain"));

    // The error-logging test raises the nested exception for the crash report.
    try {
        window->ErrorLogTest(false);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TFormMain.ErrorLogTest Nested\rSeveral lines 1\r \rSeveral lines 2"));
    }
    // The lock time-out of new connections rises to 30 seconds.
    const int lockTimeOut = DefaultLockTimeOut();
    window->ServiceMenu()->actions().at(0)->trigger();
    EXPECT_EQ(DefaultLockTimeOut(), TFormMain::DebugLockTimeOutMs);
    SetDefaultLockTimeOut(lockTimeOut);

    // The bounds of the active report window.
    EXPECT_TRUE(window->ActiveChildBoundsText().isEmpty());
    auto* child = new QWidget;
    window->MdiArea()->addSubWindow(child)->setGeometry(10, 20, 300, 200);
    child->show();
    window->MdiArea()->setActiveSubWindow(window->MdiArea()->subWindowList().first());
    EXPECT_EQ(window->ActiveChildBoundsText(), QStringLiteral("Top: 20; Left: 10; Width: 300; Height: 200; MonitorNum: 0"));

    // The error log opens as a maximised report window, once.
    window->ServiceMenu()->actions().at(2)->trigger();
    ASSERT_NE(window->ErrorLogForm(), nullptr);
    EXPECT_TRUE(window->ErrorLogForm()->isMaximized());
    window->ServiceMenu()->actions().at(2)->trigger();
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 2);
}

TEST_F(StartPageTest, AModuleStartsOnceWithinTwoSecondsWithoutThePasswordOnItsCommandLine)
{
    SignIn(QString::fromLatin1(Reception));
    auto window = MainWindow();
    ASSERT_TRUE(window->AppDone());
    QAction cashier(QStringLiteral("Cashier"));
    cashier.setProperty("Tag", int(TSelectorAreaFunctions::afExecCashier));

    window->RunProgramClick(&cashier);
    window->RunProgramClick(&cashier);   // the double click
    ASSERT_EQ(FStarted.size(), 1u);
    EXPECT_EQ(QFileInfo(FStarted[0].Program).fileName(), QStringLiteral("VelkadoCashDesk"));
    EXPECT_EQ(QFileInfo(FStarted[0].Program).absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(FStarted[0].Password.isEmpty());
    EXPECT_TRUE(FStarted[0].Arguments.contains(QStringLiteral("/User:RECEPTION")));
    for (const QString& argument : FStarted[0].Arguments)
        EXPECT_FALSE(argument.startsWith(QStringLiteral("/Password"))) << argument.toStdString();
    EXPECT_TRUE(cashier.isEnabled());
    EXPECT_FALSE(window->AppDone());
    ASSERT_NE(window->Splash(), nullptr);
    EXPECT_EQ(window->Splash()->Caption().trimmed(), QStringLiteral("Loading other module"));
    ASSERT_NE(window->WaitForAppDone(), nullptr);
    EXPECT_TRUE(window->WaitForAppDone()->isActive());
    EXPECT_EQ(window->WaitForAppDone()->interval(), TFormMain::WaitForAppDoneMs);

    // The wait ends: the splash goes and the next click starts again.
    ASSERT_TRUE(QMetaObject::invokeMethod(window->WaitForAppDone(), "timeout", Qt::DirectConnection));
    EXPECT_TRUE(window->AppDone());
    EXPECT_EQ(window->Splash(), nullptr);
    window->RunProgramClick(&cashier);
    EXPECT_EQ(FStarted.size(), 2u);

    // Tags beyond the modules do nothing.
    ASSERT_TRUE(QMetaObject::invokeMethod(window->WaitForAppDone(), "timeout", Qt::DirectConnection));
    cashier.setProperty("Tag", 7);
    window->RunProgramClick(&cashier);
    EXPECT_EQ(FStarted.size(), 2u);
}

TEST_F(StartPageTest, WithoutAccessOrAtTheLimitNothingStarts)
{
    SignIn(QString::fromLatin1(Reception));
    auto window = MainWindow();
    // This process holds the reports module's one slot: the tile brings it forward.
    TDmMaxInstance instance;
    ASSERT_FALSE(instance.TooMany());
    TStartTile* reports = ModuleTile(*window, TSelectorAreaFunctions::afExecReports);
    ASSERT_NE(reports, nullptr);
    window->RunProgramClick(reports);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_TRUE(window->AppDone());
    EXPECT_TRUE(reports->isEnabled());

    // Signed out: no access, said once, and the control is enabled again.
    GetLoginSMX().Logout(false, false);
    QAction cashier(QStringLiteral("Cashier"));
    cashier.setProperty("Tag", int(TSelectorAreaFunctions::afExecCashier));
    TModalDriver driver;
    driver.Answer(mrOk);
    window->RunProgramClick(&cashier);
    EXPECT_TRUE(FStarted.empty());
    EXPECT_EQ(driver.Messages, QStringList{QStringLiteral("You have no access to this part of Velkado!")});
    EXPECT_TRUE(cashier.isEnabled());
}

TEST_F(StartPageTest, LinkTilesOpenTheCountrysPageAndTheVideosGoToTheClipboard)
{
    SignIn(QString::fromLatin1(Reception));
    auto window = MainWindow();
    const QString country = window->GetCountryCode();
    EXPECT_FALSE(country.isEmpty());
    EXPECT_EQ(country, country.toUpper());
    const QString support = TStartPageSettings::Address(TWebPage::wpSupport, country, 0, 0);
    QTest::mouseClick(window->StartPage()->ImgSupport(), Qt::LeftButton);
    EXPECT_EQ(FOpened, QStringList{support});

    // The videos' address is copied, not opened, and the hint shows below the tile.
    QGuiApplication::clipboard()->clear();
    SetDatabaseSetting(DatabaseFile, TSetting::hsCountryCode, QStringLiteral("-1"));
    THotelSetupTX::CacheClear(false);
    EXPECT_EQ(window->GetCountryCode(), QStringLiteral("UK"));
    QTest::mouseClick(window->StartPage()->ImgYouTube(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.com/videos"));
    EXPECT_EQ(FOpened.size(), 1);
    EXPECT_TRUE(window->StartPage()->VideoHint()->isVisible());
    SaveScreenshot(window->grab().toImage(), QStringLiteral("start_page_video_hint"));

    // A page the installation names no address for is said so.
    TModalDriver driver;
    driver.Answer(mrOk);
    QTest::mouseClick(window->StartPage()->ImgNewsletter(), Qt::LeftButton);
    EXPECT_EQ(driver.Messages, QStringList{QStringLiteral("No web address is set up for this page.")});
    EXPECT_EQ(FOpened.size(), 1);
}
