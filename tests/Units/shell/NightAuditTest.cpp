// The night-audit watcher on the demo database: the count-down, the dismissals, the end of
// the program, and connections that reconnect once a night audit was seen.
#include "tests/Units/shell/ShellTestSupport.h"

#include "Platform/os/MaxInstance.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/shell/FormMainUnit.h"
#include "Units/shell/NightAuditThread.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class NightAuditTest : public TGuiDbTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TGuiDbTest::SetUp();
        os::ResetApplicationTerminated();
        TNightAuditCountDown::SetTriesBeforeShutDown(TNightAuditCountDown::InitialTries);
        Execute(QStringLiteral("UPDATE Personel SET LanguageIDPrefered = 9"));
        TFormMain::SetNightAuditPollInterval(1);
    }
    void TearDown() override
    {
        TFormMain::SetNightAuditPollInterval(TFormMain::NightAuditPollSeconds);
        os::ResetApplicationTerminated();
        TNightAuditCountDown::SetTriesBeforeShutDown(TNightAuditCountDown::InitialTries);
        TGuiDbTest::TearDown();
    }

    void SetNightAuditRunning(bool ARunning) const
    {
        Execute(QStringLiteral("UPDATE Terminals SET NightAuditRunning = %1").arg(ARunning ? 1 : 0));
    }

    QTemporaryDir FHome;
    TScopedEnv FEnv {"VELKADO_HOME", FHome.path()};
};

}   // namespace

TEST_F(NightAuditTest, ThreeDismissalsThenTheNextNotificationEndsTheProgram)
{
    ASSERT_GT(QueryInt(QStringLiteral("SELECT COUNT(*) FROM Terminals")), 0);
    SignIn(QString::fromLatin1(Reception));
    std::unique_ptr<TFormMain> window(TFormVelkado::Create<TFormMain>());
    QStringList buttons, messages;
    TModalDriver driver;
    for (int i = 0; i < TNightAuditCountDown::InitialTries; ++i)
        driver.Then([&buttons, &messages, i](QWidget* w) {
            auto* form = qobject_cast<TNightAuditTimerForm*>(w);
            ASSERT_NE(form, nullptr);
            buttons << form->bbOk()->text();
            messages << form->MessageText();
            if (i == 0)
                SaveScreenshot(form->grab().toImage(), QStringLiteral("night_audit_count_down"));
            form->bbOk()->click();
        });
    window->show();
    // Nothing happens while no night audit runs.
    QTest::qWait(1500);
    EXPECT_EQ(buttons.size(), 0);
    EXPECT_EQ(TNightAuditThread::NightAuditDetectedAt(), 0);

    SetNightAuditRunning(true);
    EXPECT_TRUE(QTest::qWaitFor([] { return os::ApplicationTerminated(); }, 20000));
    // The seconds are the poll interval; the dismissals left stand in parentheses.
    EXPECT_EQ(buttons, (QStringList {QStringLiteral("1 (3)"), QStringLiteral("1 (2)"), QStringLiteral("1 (1)")}));
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.front().startsWith(QStringLiteral("Night audit or Web Update has been started. You have 1 seconds")));
    EXPECT_FALSE(messages.front().contains(QStringLiteral("#SEC#")));
    EXPECT_EQ(TNightAuditCountDown::TriesBeforeShutDown(), 0);
    EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(',').toStdString();
    EXPECT_NE(TNightAuditThread::NightAuditDetectedAt(), 0);

    // A connection that reconnects now fails instead of working on the changed day.
    TDbState* state = TXState::GetDefaultState();
    try {
        state->Reconnect();
        ADD_FAILURE() << "reconnected";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("System Date changed by NightAudit. Restart of module needed."));
    }
    window.reset();
    state->SetReconnectWithdrawnSince(TDateTime());
}

TEST_F(NightAuditTest, ACountDownThatRunsOutEndsTheProgram)
{
    TNightAuditTimerForm form;
    form.SetSeconds(2);
    EXPECT_EQ(form.bbOk()->text(), QStringLiteral("2 (3)"));
    EXPECT_TRUE(form.MessageText().contains(QStringLiteral("You have 2 seconds")));
    EXPECT_TRUE(form.MessageText().contains(QStringLiteral("every 2 seconds")));
    EXPECT_EQ(form.TheCaption(), QStringLiteral("Night Audit or Web Update Warning"));
    form.exec();
    EXPECT_TRUE(os::ApplicationTerminated());
    EXPECT_EQ(form.Seconds(), 0);
}

TEST_F(NightAuditTest, TheWatcherNeedsItsInterval)
{
    try {
        TNightAuditThread thread(true);
        ADD_FAILURE() << "made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TNightAuditThread.Create: You need to call the correct constuctor!"));
    }
}
