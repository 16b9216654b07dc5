// Mail from report windows as the demo chain of the first start sends it: its settings name
// SMTP to a port of this machine (here the SMTP peer's) and PDF files, the suite's mail
// module is not installed, so "Mail" goes by SMTP; the user gives the recipient in the mail
// editor (here its hook plays the user). Three windows opened through their catalogue
// actions each deliver one message with their report attached, read back by Python's e-mail
// parser and pdftotext; neither a sent nor a failed try leaves a file in the reports folder.
#include "tests/Units/reports/ReportActionTestSupport.h"
#include "tests/support/NetPeers.h"

#include "Platform/rtl/SysUtils.h"
#include "tools/demo/DemoFirstStart.h"
#include "Units/reports/frontoffice_lists/CleaningTimeRep_W10.h"
#include "Units/reports/management/BookingStatusForm.h"
#include "Units/reports/management/OccupencyReportNew_W10.h"
#include "Units/mail/MailSend.h"
#include "Units/settings/HotelSetupTX.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class ReportMailSmtpTest : public TReportActionTest {
protected:
    static void SetUpTestSuite()
    {
        FPeer = std::make_unique<TNetPeer>(S("smtp"), QStringList{});
        FReports = std::make_unique<QTemporaryDir>();
        TDemoOptions options = TDemoOptions::Small();
        options.Today = TDemoFixture::DefaultToday();
        options.ReportFolder = FReports->path();
        FDemo = std::make_unique<TDemoFixture>(options);
        // The first start's mail settings, with the peer's port.
        TDemoFirstStart::WriteMailSettings(FDemo->FileName(), FPeer->Started() ? FPeer->Port() : TDemoFirstStart::MailPort);
    }
    static void TearDownTestSuite()
    {
        FDemo.reset();
        FPeer.reset();
        FReports.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(FPeer->Started()) << FPeer->Error().toStdString();
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        // The layers between the lists and the report windows: mail, its windows, the
        // module communication and the output component's mail hook.
        UnitTable::StartUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::ReportsMain);
        Messages.clear();
        // The output defaults as the program sets them at start-up: the demo chain's.
        InitReportOutputDefaults(GetLoginSMX().HotelCustomerNumber());
    }
    void TearDown() override
    {
        Main.reset();
        UnitTable::StopUnits(UnitTable::TLayer::Mail, UnitTable::TLayer::ReportsMain);
        TReportActionTest::TearDown();
    }

    // Files in the reports folder (the subfolders the reports make are not counted).
    static QStringList ReportFiles() { return QDir(FReports->path()).entryList(QDir::Files); }

    // Mails the window's report; the user's part in the mail editor (the window layer's,
    // tested with the mail units) is played by a hook that gives the recipient and keeps
    // the attachments. The messages shown are kept.
    void Mail(TqxhReportMDIForm_W10& AForm, const QString& ARecipient)
    {
        Attached.clear();
        Shown.clear();
        TMailSenderWindowHooks hooks;
        hooks.ShowError = [this](const QString& AMessage) { Shown << AMessage; };
        hooks.EditMail = [this, ARecipient](TMailSender& ASender) {
            for (const QString& file : ASender.AttachmentFileName().split(u',', Qt::SkipEmptyParts))
                Attached << QFileInfo(file.trimmed().remove(u'"')).fileName();
            ASender.SetToAddress(ARecipient);
            return true;
        };
        TMailSender::SetWindowHooks(hooks);
        AnswerMessage(Shown);
        AForm.Email();
        TMailSender::SetWindowHooks({});
        Shown += Messages;
        Messages.clear();
    }

    // The attachment of the peer's mail number AMail, written to a file and read by pdftotext.
    QString MailedReport(int AMail, QJsonObject& AHeaders)
    {
        const QByteArray eml = FPeer->File(S("mail-%1.eml").arg(AMail));
        EXPECT_FALSE(eml.isEmpty()) << "mail " << AMail;
        const QJsonObject mail = ReadMail(eml);
        AHeaders = mail.value(S("headers")).toObject();
        for (const QJsonValue& part : mail.value(S("parts")).toArray()) {
            const QJsonObject p = part.toObject();
            if (!p.value(S("filename")).toString().endsWith(S(".pdf")))
                continue;
            const QByteArray pdf = QByteArray::fromBase64(p.value(S("base64")).toString().toLatin1());
            EXPECT_TRUE(pdf.startsWith("%PDF"));
            const QString file = Folder.filePath(S("mailed-%1.pdf").arg(AMail));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(pdf);
            out.close();
            return externalreaders::RunReader(S("pdftotext"), {S("-layout"), file, S("-")});
        }
        ADD_FAILURE() << "no PDF in " << QJsonDocument(mail).toJson().toStdString();
        return {};
    }

    static std::unique_ptr<TNetPeer> FPeer;
    static std::unique_ptr<QTemporaryDir> FReports;
    QStringList Attached, Shown;
};

std::unique_ptr<TNetPeer> ReportMailSmtpTest::FPeer;
std::unique_ptr<QTemporaryDir> ReportMailSmtpTest::FReports;

TEST_F(ReportMailSmtpTest, ThreeWindowsMailTheirReportsBySmtpAndLeaveNoFileBehind)
{
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsMAPIType), 2);
    EXPECT_EQ(THotelSetupTX::SettingInt(TSetting::hsSMTPPort), FPeer->Port());
    const struct {
        const char* Action;
        const char* Title;   // a text the mailed report prints
    } windows[] = {
        {"aCleaningTime", "Cleaning time on:"},
        {"aOccupencyReport", "Occupancy"},
        {"aBookingStatus", "Booking status"},
    };
    int mails = 0;
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Action);
        auto* form = OpenThroughAction<TqxhReportMDIForm_W10>(w.Action);
        ASSERT_NE(form, nullptr);
        if (auto* cleaning = qobject_cast<TCleaningTime*>(form)) {
            cleaning->SetFromDate(TDateTime(double(THotelSetupTX::SystemDateGet()) - 1));
            cleaning->SetToDate(TDateTime(double(THotelSetupTX::SystemDateGet()) - 1));
        }
        const QString recipient = S("manager@example.org");
        Mail(*form, recipient);
        EXPECT_TRUE(Shown.isEmpty()) << Shown.join(S("|")).toStdString();
        ++mails;
        ASSERT_EQ(Attached.size(), 1);
        EXPECT_TRUE(Attached.first().endsWith(S(".pdf"))) << Attached.first().toStdString();
        QJsonObject headers;
        const QString text = MailedReport(mails, headers);
        EXPECT_TRUE(text.contains(S(w.Title))) << text.left(400).toStdString();
        EXPECT_EQ(headers.value(S("To")).toString(), recipient);
        EXPECT_EQ(headers.value(S("Subject")).toString(), GetEmailInfo()->Subject);
        EXPECT_TRUE(headers.value(S("From")).toString().contains(S("@"))) << headers.value(S("From")).toString().toStdString();
        EXPECT_TRUE(FPeer->File(S("mail-%1.eml").arg(mails + 1)).isEmpty()) << "one mail a try";
        EXPECT_EQ(ReportFiles(), QStringList()) << "the mailed file stays behind";
    }
    // The mail log has a row for each.
    EXPECT_EQ(QueryInt(S("SELECT COUNT(*) FROM Maillog WHERE Result = 'SUCCESS'")), mails);

    // The server gone: the user is told, nothing is left behind.
    FPeer->Stop();
    auto* form = OpenThroughAction<TqxhReportMDIForm_W10>("aOccupencyReport");
    ASSERT_NE(form, nullptr);
    Mail(*form, S("manager@example.org"));
    EXPECT_FALSE(Shown.isEmpty());
    EXPECT_EQ(ReportFiles(), QStringList());
    // The same as HTML, the report type's default: neither the page nor its pictures stay.
    SetSetting(TSetting::hsReportFileExt, S("0"));
    InitReportOutputDefaults(GetLoginSMX().HotelCustomerNumber());
    ASSERT_EQ(GetEmailInfo()->ReportFileExt(), S(".htm"));
    Mail(*form, S("manager@example.org"));
    EXPECT_FALSE(Shown.isEmpty());
    EXPECT_EQ(ReportFiles(), QStringList());
}

}   // namespace
