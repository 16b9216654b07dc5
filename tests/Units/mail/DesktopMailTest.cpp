// The desktop mail program (hsMAPIType 0 and 1) through a recording fake xdg-email: the one
// mailto: argument decodes back to exactly the recipients, subject and body, each attachment
// goes as a copy that outlives the caller's file, and everything the desktop cannot do, or
// that could change what the command does, is refused with a text before anything starts.
#include "tests/Units/mail/MailTestSupport.h"
#include "tests/support/FakeDesktopMail.h"

#include "Units/mail/MailSend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString Subject = QStringLiteral("Rooms & rates? 50% off #1 =yes");
const QString Body = QStringLiteral("Dear Ms Ødegård,\nyour booking 12&13?\r\nKind regards");

QString NoDesktopMailText()
{
    return QStringLiteral("This computer has no desktop mail program; choose SMTP as the mail type (hsMAPIType 2).");
}

QStringList Values(const QJsonObject& AObject, const char* AKey)
{
    QStringList values;
    for (const QJsonValue& v : AObject.value(QLatin1String(AKey)).toArray())
        values << v.toString();
    return values;
}

}   // namespace

class DesktopMailTest : public TMailTest {
protected:
    void SetUp() override
    {
        TMailTest::SetUp();
        Desktop = std::make_unique<TFakeDesktopMail>();
    }
    void TearDown() override
    {
        Desktop.reset();
        TMailTest::TearDown();
    }

    std::unique_ptr<TFakeDesktopMail> Desktop;

    std::unique_ptr<TMailSender> Sender(const QString& ATo = QStringLiteral("Anna Berg <anna@example.test>; bo@example.test"))
    {
        auto sender = std::make_unique<TMailSender>(nullptr, nullptr);
        sender->SetToAddress(ATo);
        sender->SetBccToAddress(QStringLiteral("chief@example.test"));
        sender->SetSubject(Subject);
        sender->SetBody(Body);
        sender->SetShowDialog(true);
        return sender;
    }
};

TEST_F(DesktopMailTest, OneMailtoAddressThatDecodesExactlyAndOneAttachEachCopy)
{
    QTemporaryDir folder;
    const QString report = WriteFile(folder, QStringLiteral("Arrivals 12.pdf"), "%PDF report");
    const QString list = WriteFile(folder, QStringLiteral("list.csv"), "a,b\n");
    for (const QString& type : {QStringLiteral("0"), QStringLiteral("1")}) {
        SCOPED_TRACE(type.toStdString());
        Set(TSetting::hsMAPIType, type);
        auto sender = Sender();
        sender->SetAttachmentFileName(u'"' + report + QStringLiteral("\",") + list);
        QString error = QStringLiteral("untouched");
        ASSERT_TRUE(sender->SendEmail(error, TMailType::mltReport)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());

        const QStringList arguments = Desktop->Arguments();
        EXPECT_EQ(arguments.filter(QRegularExpression(QStringLiteral("^mailto:"))).size(), 1)
            << arguments.join(u'|').toStdString();
        EXPECT_EQ(arguments.count(QStringLiteral("--attach")), 2);
        const QJsonObject decoded = TFakeDesktopMail::DecodedMailto(Desktop->Mailto());
        EXPECT_EQ(Values(decoded, "scheme"), QStringList{QStringLiteral("mailto")});
        EXPECT_EQ(Values(decoded, "to"), QStringList{QStringLiteral("anna@example.test,bo@example.test")});
        EXPECT_EQ(Values(decoded, "bcc"), QStringList{QStringLiteral("chief@example.test")});
        EXPECT_EQ(Values(decoded, "subject"), QStringList{Subject});
        EXPECT_EQ(Values(decoded, "body"), QStringList{Body});
        EXPECT_EQ(decoded.keys(), (QStringList{QStringLiteral("bcc"), QStringLiteral("body"), QStringLiteral("scheme"),
                                               QStringLiteral("subject"), QStringLiteral("to")}));

        // The program reads the files when the user sends: it gets copies of its own, under
        // the files' names, that stay when the caller deletes its files.
        const QStringList attached = Desktop->Attached();
        ASSERT_EQ(attached.size(), 2);
        EXPECT_EQ(QFileInfo(attached.at(0)).fileName(), QStringLiteral("Arrivals 12.pdf"));
        EXPECT_EQ(QFileInfo(attached.at(1)).fileName(), QStringLiteral("list.csv"));
        for (const QString& copy : attached) {
            EXPECT_TRUE(QFileInfo(copy).isAbsolute());
            EXPECT_TRUE(copy.startsWith(Desktop->HandOver() + u'/')) << copy.toStdString();
        }
        EXPECT_EQ(TFakeDesktopMail::ReadFile(attached.at(0)), "%PDF report");
        EXPECT_EQ(TFakeDesktopMail::ReadFile(attached.at(1)), "a,b\n");
        EXPECT_EQ(QFileInfo(Desktop->HandOver()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::Permissions());
    }
    // No mail-log row on this route.
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM Maillog")).Value(0, 0).AsInteger(), 0);
}

TEST_F(DesktopMailTest, WhatTheDesktopCannotDoOrThatCouldChangeTheCommandIsRefusedBeforeItStarts)
{
    const QString needsWindow = QStringLiteral("The desktop mail program sends only from its own message window; mail with "
                                               "the message window shown, or choose SMTP as the mail type (hsMAPIType 2).");
    const QString plainText = QStringLiteral("The desktop mail program takes a plain-text body only; choose SMTP as the mail "
                                             "type (hsMAPIType 2) for an HTML or rich-text body.");
    const QString cannotSave = QStringLiteral("The desktop mail program cannot save a mail in a folder without sending it; "
                                              "choose SMTP as the mail type (hsMAPIType 2).");
    struct TCase {
        const char* Name;
        QString MapiType;
        std::function<void(TMailSender&)> Change;
        QString Error;   // the whole text, or with a leading "~" a part of it
    } cases[] = {
        {"a line break in a recipient", QStringLiteral("0"),
         [](TMailSender& s) { s.SetToAddress(QStringLiteral("anna@example.test\nBcc: all@example.test")); },
         QStringLiteral("~holds a line break")},
        {"a carriage return in a blind copy", QStringLiteral("1"),
         [](TMailSender& s) { s.SetBccToAddress(QStringLiteral("chief@example.test\rx@example.test")); },
         QStringLiteral("~holds a line break")},
        {"a recipient read as an option", QStringLiteral("0"),
         [](TMailSender& s) { s.SetToAddress(QStringLiteral("-oProxy=x@example.test")); },
         QStringLiteral("\"-oProxy=x@example.test\" is no mail address.")},
        {"a recipient that is no address", QStringLiteral("0"),
         [](TMailSender& s) { s.SetToAddress(QStringLiteral("anna@example.test, front desk")); },
         QStringLiteral("~is no mail address")},
        {"the message window off", QStringLiteral("0"), [](TMailSender& s) { s.SetShowDialog(false); }, needsWindow},
        {"an HTML body", QStringLiteral("1"),
         [](TMailSender& s) { s.SetTextFormat(TRwMAPIBodyFormat::fmtHTML); }, plainText},
        {"a rich-text body", QStringLiteral("1"),
         [](TMailSender& s) { s.SetTextFormat(TRwMAPIBodyFormat::fmtRichText); }, plainText},
        {"saved in a folder", QStringLiteral("1"), [](TMailSender& s) { s.SetSaveItemIn(16384); }, cannotSave},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(TSetting::hsMAPIType, c.MapiType);
        auto sender = Sender();
        c.Change(*sender);
        QString error;
        EXPECT_FALSE(sender->SendEmail(error, TMailType::mltGeneral));
        if (c.Error.startsWith(u'~'))
            EXPECT_TRUE(error.contains(c.Error.mid(1))) << error.toStdString();
        else
            EXPECT_EQ(error, c.Error);
        EXPECT_FALSE(Desktop->Launched());
    }
    // The simple route sends what it is given; only the extended one refuses other bodies.
    Set(TSetting::hsMAPIType, QStringLiteral("0"));
    auto sender = Sender();
    sender->SetTextFormat(TRwMAPIBodyFormat::fmtHTML);
    QString error;
    EXPECT_TRUE(sender->SendEmail(error, TMailType::mltGeneral)) << error.toStdString();
}

TEST_F(DesktopMailTest, NoMailProgramOrAFailingOneIsAFailureWithItsText)
{
    Set(TSetting::hsMAPIType, QStringLiteral("0"));
    QString error;
    {
        SCOPED_TRACE("no desktop session");
        TScopedEnv noDisplay("DISPLAY", static_cast<const char*>(nullptr));
        EXPECT_FALSE(Sender()->SendEmail(error, TMailType::mltGeneral));
        EXPECT_EQ(error, NoDesktopMailText());
        EXPECT_FALSE(Desktop->Launched());
    }
    {
        SCOPED_TRACE("no mail program set up");
        Desktop->WriteLauncher(3, QStringLiteral("xdg-email: no method available"));
        EXPECT_FALSE(Sender()->SendEmail(error, TMailType::mltGeneral));
        EXPECT_EQ(error, NoDesktopMailText());
        EXPECT_TRUE(Desktop->Launched());
    }
    {
        SCOPED_TRACE("the program refuses the mail");
        Desktop->WriteLauncher(4, QStringLiteral("mail program crashed"));
        EXPECT_FALSE(Sender()->SendEmail(error, TMailType::mltGeneral));
        EXPECT_EQ(error, QStringLiteral("The desktop mail program did not take the mail: xdg-email ended with code 4: "
                                        "mail program crashed"));
    }
    {
        SCOPED_TRACE("no xdg-email");
        Desktop->RemoveLauncher();
        EXPECT_FALSE(Sender()->SendEmail(error, TMailType::mltGeneral));
        EXPECT_EQ(error, NoDesktopMailText());
    }
}

TEST_F(DesktopMailTest, ALauncherStillRunningAfterTheWaitCountsAsShownAndIsLeftToRun)
{
    Set(TSetting::hsMAPIType, QStringLiteral("1"));
    Desktop->WriteLauncher(0, QString(), true);
    os::SetDesktopMailWait(100);
    QString error;
    EXPECT_TRUE(Sender()->SendEmail(error, TMailType::mltGeneral)) << error.toStdString();
    EXPECT_FALSE(Desktop->Launched());
    // Let go, the launcher finishes its work: it was not killed with the call.
    Desktop->Release();
    QElapsedTimer clock;
    clock.start();
    while (!Desktop->Launched() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(Desktop->Launched());
    // Once ended, the launcher's process object goes as well.
    const auto launchers = [] { return QCoreApplication::instance()->findChildren<QProcess*>().size(); };
    while (launchers() > 0 && clock.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(launchers(), 0);
}

TEST_F(DesktopMailTest, AHandOverFolderThatIsALinkIsNotFollowed)
{
    // Someone else's folder under the shared temporary folder's name would get the copies.
    QTemporaryDir elsewhere, folder;
    ASSERT_TRUE(QFile::link(elsewhere.path(), Desktop->HandOver()));
    Set(TSetting::hsMAPIType, QStringLiteral("0"));
    auto sender = Sender();
    sender->SetAttachmentFileName(WriteFile(folder, QStringLiteral("bill.pdf"), "bill"));
    QString error;
    EXPECT_FALSE(sender->SendEmail(error, TMailType::mltBill));
    EXPECT_TRUE(error.contains(QStringLiteral("is not this user's own"))) << error.toStdString();
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_FALSE(Desktop->Launched());
}
