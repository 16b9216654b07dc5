// The mail of an error report to the support mailbox: sender, recipient and server from
// the settings, the report and its screen dump, and the day's log file of its program.
#include "tests/Units/errorlog/ErrorLogTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/rtl/Exception.h"
#include "Units/data/BaseX.h"
#include "Units/dataclasses/ErrorLogFX.h"
#include "Units/errorlog/ErrorReportMail.h"
#include "Units/foundation/MadExceptDebugHandler.h"

#include <QTemporaryDir>

namespace {

class TErrorReportMailTest : public TErrorLogTest {
protected:
    int AddReport(const QString& ANote, const QByteArray& AScreenDump)
    {
        TErrorReportRow row;
        row.Date = EncodeDateTime(2026, 3, 5, 14, 30, 0, 0);
        row.Note = ANote;
        row.LogFile = "message";
        row.ScreenDump = AScreenDump;
        TDbState* state = TXState::Get(QStringLiteral("TErrorReportMailTest.Add"), nullptr, true);
        const int number = TErrorLogFX::InsertReport(state, row);
        TXState::Drop(state, true);
        return number;
    }

    static QStringList Names(const TErrorReportMail& AMail)
    {
        QStringList names;
        for (const TMailAttachment& a : AMail.Attachments)
            names << a.FileName;
        return names;
    }
};

TEST_F(TErrorReportMailTest, TheMailCarriesTheReportItsScreenDumpAndTheDaysLog)
{
    QTemporaryDir home;
    TScopedEnv env("VELKADO_HOME", home.path());
    SetSetting(TSetting::hsEMail, QStringLiteral("reception@hotel-nord.dk"));
    SetSetting(TSetting::hsSupportEmail, QStringLiteral("support@example.com"));
    SetSetting(TSetting::hsHost, QStringLiteral("smtp.hotel-nord.dk"));
    SetSetting(TSetting::hsUserId, QStringLiteral("mailer"));
    SetSetting(TSetting::hsPassword, QStringLiteral("mail-secret"));
    SetSetting(TSetting::hsAuthentication, QStringLiteral("1"));
    const QByteArray jpeg("\xFF\xD8\xFF\xE0jpeg", 8);
    const int plain = AddReport(QStringLiteral("Velkado information:\n  2.6 Message       : Disk full\n"), jpeg);
    const QString logFile = TErrorReportMailCL::DayLogFileName(QStringLiteral("VelkadoReports.exe"), EncodeDate(2026, 3, 5));
    EXPECT_EQ(logFile, home.filePath(QStringLiteral("logs/VelkadoReports/20260305.VelkadoReports.log")));
    QDir().mkpath(QFileInfo(logFile).path());
    QFile log(logFile);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("14:30:00.000 : Error: Disk full\r\n");
    log.close();

    const TErrorReportMail mail =
        TErrorReportMailCL::Build(plain, QStringLiteral("Disk full"), QStringLiteral("VelkadoReports.exe"), EncodeDate(2026, 3, 5));
    EXPECT_EQ(mail.FromAddress, QStringLiteral("reception@hotel-nord.dk"));
    EXPECT_EQ(mail.FromName, QStringLiteral("reception@hotel-nord.dk"));
    EXPECT_EQ(mail.Recipient, QStringLiteral("support@example.com"));
    EXPECT_EQ(mail.Subject, QStringLiteral("Velkado Error - Disk full"));
    EXPECT_EQ(mail.Host, QStringLiteral("smtp.hotel-nord.dk"));
    EXPECT_EQ(mail.Port, 25);
    EXPECT_TRUE(mail.UseAuthentication);
    EXPECT_EQ(mail.UserName, QStringLiteral("mailer"));
    EXPECT_EQ(mail.Password, QStringLiteral("mail-secret"));
    ASSERT_EQ(Names(mail), (QStringList{QStringLiteral("Message.txt"), QStringLiteral("ScreenDump.jpg"),
                                        QStringLiteral("20260305.VelkadoReports.log")}));
    EXPECT_EQ(mail.Attachments.at(0).Data, QByteArray("Velkado information:\n  2.6 Message       : Disk full\n"));
    EXPECT_EQ(mail.Attachments.at(1).Data, jpeg);
    EXPECT_EQ(mail.Attachments.at(2).Data, QByteArray("14:30:00.000 : Error: Disk full\r\n"));

    // An HTML report of another program: no screen dump and no log of that day.
    const int html = AddReport(QStringLiteral("<HTML><BODY>report</BODY></HTML>"), QByteArray());
    EXPECT_EQ(Names(TErrorReportMailCL::Build(html, QStringLiteral("x"), QStringLiteral("NightAudit.exe"), EncodeDate(2026, 3, 5))),
              QStringList{QStringLiteral("Message.html")});
    EXPECT_THROW(TErrorReportMailCL::Build(html + 100, QString(), QString(), EncodeDate(2026, 3, 5)), Exception);
}

}   // namespace
