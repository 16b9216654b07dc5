// The FTP setting dialog: its checks as a table (the port's range, the name, host and user
// name taking precedence), a new setting added in the opener's state and kept only when
// the opener commits, an existing setting shown with its password masked and saved back
// protected, the caption, the buttons' places on resize and the data class freed on close.
#include "tests/Units/automation/PatternWindowTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include "Units/automation/ReportAutomationSetupFTP.h"
#include "Units/gui/fehTitleHeader.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

using W = TReportAutomationSetupFTPFrm;

class FTPSettingWindowTest : public TPatternWindowTest {
protected:
    void TearDown() override
    {
        Window.reset();
        if (State)
            TXState::Drop(State, false);
        TPatternWindowTest::TearDown();
    }

    // The dialog as the set-up window opens it, in a state of the test's own.
    W& Open(int AKey)
    {
        if (!State)
            State = TXState::Get(S("FTPSettingWindowTest"), nullptr, true);
        Window = std::make_unique<W>();
        Window->SetXState(State);
        Window->SetCaptionPrefix(S("Report Automation"));
        Window->SetPK_ReportAutomationFTPSettingId(AKey);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        return *Window;
    }

    static void Fill(W& AWindow, const char* AName, const char* AHost, const char* APort, const char* AUser)
    {
        AWindow.edFTPName->setText(S(AName));
        AWindow.edFTPHost->setText(S(AHost));
        AWindow.edFTPPort->setText(S(APort));
        AWindow.edFTPUserName->setText(S(AUser));
    }

    // Presses Save/Close with any message answered OK; the messages shown.
    static QStringList Save(W& AWindow)
    {
        TModalDriver driver;
        driver.Answer(mrOk);
        AWindow.btnSaveClose->click();
        QStringList shown = driver.Messages;
        EXPECT_TRUE(driver.Unexpected.isEmpty()) << driver.Unexpected.join(u'|').toStdString();
        return shown;
    }

    void End(bool ACommit)
    {
        Window.reset();
        TXState::Drop(State, ACommit);
        State = nullptr;
    }

    int Settings() const { return Count(S("SELECT COUNT(*) FROM ReportAutomationFTPSetting")); }

    TDbState* State = nullptr;
    std::unique_ptr<W> Window;
};

}   // namespace

TEST_F(FTPSettingWindowTest, TheChecksInTheirOrder)
{
    const QString invalid = S("Invalid port given. The port has to be a value from 1 to 65535.");
    const struct {
        const char* Name;
        const char* Host;
        const char* Port;
        const char* User;
        QString Message;   // empty: saved
        const char* Focus;
    } cases[] = {
        {"Target", "ftp.example.test", "0", "reports", invalid, "edFTPPort"},
        {"Target", "ftp.example.test", "65536", "reports", invalid, "edFTPPort"},
        {"Target", "ftp.example.test", "abc", "reports", invalid, "edFTPPort"},
        {"Target", "ftp.example.test", "-21", "reports", invalid, "edFTPPort"},
        {"Target", "ftp.example.test", "", "reports", S("Port is required"), "edFTPPort"},
        {"Target", "ftp.example.test", "1", "reports", QString(), nullptr},
        {"Target", "ftp.example.test", "65535", "reports", QString(), nullptr},
        // A missing name, host or user name takes precedence over the port.
        {"", "ftp.example.test", "", "reports", S("Name is required"), "edFTPName"},
        {"Target", "", "0", "reports", S("Host is required"), "edFTPHost"},
        {"Target", "ftp.example.test", "abc", "", S("User name is required"), "edFTPUserName"},
        {"", "", "", "", S("Name is required"), "edFTPName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "/" + c.Host + "/" + c.Port + "/" + c.User);
        W& window = Open(-1);
        Fill(window, c.Name, c.Host, c.Port, c.User);
        QWidget* focus = nullptr;
        EXPECT_EQ(window.ValidateSetting(focus), c.Message);
        EXPECT_EQ(focus ? focus->objectName() : QString(), c.Focus ? S(c.Focus) : QString());
        if (c.Message.isEmpty()) {
            EXPECT_EQ(Save(window), QStringList());
            EXPECT_EQ(window.ModalResult(), mrOk);
        } else {
            EXPECT_EQ(Save(window), QStringList{c.Message});
            EXPECT_EQ(window.ModalResult(), mrNone) << "the window stays open";
            EXPECT_TRUE(window.isVisible());
        }
        End(false);
    }
    EXPECT_EQ(Settings(), 0) << "every state was rolled back";
}

TEST_F(FTPSettingWindowTest, ANewSettingIsAddedInTheOpenersState)
{
    W& window = Open(-1);
    EXPECT_EQ(window.windowTitle(), S("Report Automation FTP Setup"));
    EXPECT_EQ(window.lblTitle->TitleCaption(), S(" Report Automation FTP Setup"));
    EXPECT_TRUE(window.edFTPName->text().isEmpty());
    EXPECT_EQ(window.edFTPPassword->echoMode(), QLineEdit::Password);
    Fill(window, "Backup server", "127.0.0.1", "2121", "reports");
    window.edFTPRemoteDir->setText(S("/out"));
    window.edFTPPassword->setText(S("pa55word"));
    window.cbPassiveMode->setChecked(true);
    window.cbTLSMode->setChecked(true);
    ShowAndPicture(window, S("ftp_setting_new"));
    EXPECT_EQ(Save(window), QStringList());
    EXPECT_EQ(window.ModalResult(), mrOk);
    EXPECT_EQ(window.ReportAutomationFTPSettingFX(), nullptr) << "closing frees the data class";
    EXPECT_EQ(Settings(), 0) << "not committed yet";
    End(true);
    const TDbResultSet row = Query(S("SELECT Name, Host, Port, UserName, Password, RemoteDir, PassiveMode, SSLMode, TLSMode "
                                     "FROM ReportAutomationFTPSetting"));
    ASSERT_EQ(row.RowCount(), 1);
    EXPECT_EQ(row.Value(0, 0).AsString(), S("Backup server"));
    EXPECT_EQ(row.Value(0, 1).AsString(), S("127.0.0.1"));
    EXPECT_EQ(row.Value(0, 2).AsString(), S("2121"));
    EXPECT_EQ(row.Value(0, 3).AsString(), S("reports"));
    EXPECT_TRUE(IsProtectedPassword(row.Value(0, 4).AsString())) << "never stored in the clear";
    EXPECT_EQ(UnprotectPassword(row.Value(0, 4).AsString()), S("pa55word"));
    EXPECT_EQ(row.Value(0, 5).AsString(), S("/out"));
    EXPECT_TRUE(row.Value(0, 6).AsBoolean());
    EXPECT_FALSE(row.Value(0, 7).AsBoolean());
    EXPECT_TRUE(row.Value(0, 8).AsBoolean());
}

TEST_F(FTPSettingWindowTest, AnExistingSettingKeepsItsPasswordWhenSavedUntouched)
{
    const int key = AddFTPTarget(S("Head office"), ProtectPassword(S("s3cret!")));
    const int other = AddFTPTarget(S("Branch"), ProtectPassword(S("other")));
    W& window = Open(key);
    EXPECT_EQ(window.edFTPName->text(), S("Head office"));
    EXPECT_EQ(window.edFTPHost->text(), S("127.0.0.1"));
    EXPECT_EQ(window.edFTPPort->text(), S("2121"));
    EXPECT_EQ(window.edFTPUserName->text(), S("reports"));
    EXPECT_EQ(window.edFTPPassword->text(), S("s3cret!"));
    EXPECT_EQ(window.edFTPPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.edFTPPassword->displayText().size(), 7);
    EXPECT_FALSE(window.edFTPPassword->displayText().contains(S("s3cret"))) << "masked";
    window.edFTPRemoteDir->setText(S("/reports"));
    EXPECT_EQ(Save(window), QStringList());
    End(true);
    EXPECT_EQ(Settings(), 2) << "edited in place";
    const TDbResultSet rows = Query(S("SELECT PK_ReportAutomationFTPSettingId, Password, RemoteDir FROM ReportAutomationFTPSetting ORDER BY 1"));
    ASSERT_EQ(rows.RowCount(), 2);
    EXPECT_EQ(rows.Value(0, 0).AsInteger(), key);
    EXPECT_TRUE(IsProtectedPassword(rows.Value(0, 1).AsString()));
    EXPECT_EQ(UnprotectPassword(rows.Value(0, 1).AsString()), S("s3cret!"));
    EXPECT_EQ(rows.Value(0, 2).AsString(), S("/reports"));
    EXPECT_EQ(UnprotectPassword(rows.Value(1, 1).AsString()), S("other")) << "the other setting untouched";
    EXPECT_EQ(rows.Value(1, 0).AsInteger(), other);

    // Cancel writes nothing.
    W& again = Open(key);
    again.edFTPName->setText(S("Renamed"));
    again.btnClose->click();
    EXPECT_EQ(again.ModalResult(), mrCancel);
    EXPECT_EQ(again.ReportAutomationFTPSettingFX(), nullptr);
    End(false);
    EXPECT_EQ(Query(S("SELECT Name FROM ReportAutomationFTPSetting WHERE PK_ReportAutomationFTPSettingId = %1").arg(key)).Value(0, 0).AsString(),
              S("Head office"));
}

TEST_F(FTPSettingWindowTest, TheCaptionAndTheButtonsPlaces)
{
    W plain;
    EXPECT_EQ(plain.windowTitle(), S("Digital Report FTP Setup"));
    EXPECT_EQ(plain.lblTitle->TitleCaption(), S(" Digital Report FTP Setup"));
    W& window = Open(-1);
    for (int width : {420, 700, 1000}) {
        SCOPED_TRACE(width);
        window.resize(width, window.height());
        QApplication::processEvents();
        EXPECT_EQ(window.btnSaveClose->x(), window.btnClose->x() - window.btnClose->width() - W::ButtonGap);
        EXPECT_GT(window.btnSaveClose->x(), 0);
        EXPECT_LE(window.btnClose->x() + window.btnClose->width(), window.width());
    }
}
