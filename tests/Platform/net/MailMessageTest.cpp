// Addresses and headers of a mail: what parses as an address, what is refused because it
// would inject a header or command, and how non-ASCII texts are encoded.
#include "tests/support/QStringPrinter.h"

#include "Platform/net/MailMessage.h"
#include "Platform/net/Curl.h"

#include <gtest/gtest.h>

TEST(MailMessageTest, AddressLists)
{
    struct TCase {
        QString Text;
        QList<TMailAddress> Expected;
    } cases[] = {
        {QStringLiteral("a@b.dk"), {{QString(), QStringLiteral("a@b.dk")}}},
        {QStringLiteral(" a@b.dk ; c@d.dk,e@f.dk "),
         {{QString(), QStringLiteral("a@b.dk")}, {QString(), QStringLiteral("c@d.dk")}, {QString(), QStringLiteral("e@f.dk")}}},
        {QStringLiteral("Anna Smith <anna@x.dk>"), {{QStringLiteral("Anna Smith"), QStringLiteral("anna@x.dk")}}},
        {QStringLiteral("\"Smith; Anna\" <anna@x.dk>, <bo@x.dk>"),
         {{QStringLiteral("Smith; Anna"), QStringLiteral("anna@x.dk")}, {QString(), QStringLiteral("bo@x.dk")}}},
        {QStringLiteral("\"Say \\\"hi\\\"\" <s@x.dk>"), {{QStringLiteral("Say \"hi\""), QStringLiteral("s@x.dk")}}},
        {QStringLiteral("first.last+tag@sub.hotel-ærø.dk"), {{QString(), QStringLiteral("first.last+tag@sub.hotel-ærø.dk")}}},
        {QStringLiteral(" ;, ; "), {}},
        {QString(), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(mail::ParseAddressList(c.Text), c.Expected);
    }
}

TEST(MailMessageTest, RefusedAddressesAndTexts)
{
    const QString refused[] = {
        QStringLiteral("no-at-sign"),
        QStringLiteral("a@"),
        QStringLiteral("@b.dk"),
        QStringLiteral("a b@c.dk"),
        QStringLiteral("a..b@c.dk"),
        QStringLiteral("a@b..dk"),
        QStringLiteral("a@-b.dk"),
        QStringLiteral("Anna <anna@x.dk"),
        QStringLiteral("Anna <anna@x.dk> trailing"),
        QStringLiteral("a@b.dk\r\nRCPT TO:<evil@x.dk>"),
        QStringLiteral("Anna\nBcc: evil@x.dk <anna@x.dk>"),
        QStringLiteral("good@x.dk, bad"),
    };
    for (const QString& text : refused) {
        SCOPED_TRACE(text.toStdString());
        try {
            mail::ParseAddressList(text);
            ADD_FAILURE() << "taken";
        } catch (const ENetError& e) {
            EXPECT_EQ(e.Kind(), TNetErrorKind::nekRefused);
        }
    }
    TMailMessage message;
    message.From = {QString(), QStringLiteral("a@b.dk")};
    message.To = {{QString(), QStringLiteral("c@d.dk")}};
    message.Subject = QStringLiteral("Hello\r\nBcc: evil@x.dk");
    EXPECT_THROW(message.Headers(), ENetError);
    message.Subject = QStringLiteral("Hello");
    message.From.Name = QStringLiteral("Desk\nX-Evil: 1");
    EXPECT_THROW(message.Headers(), ENetError);
}

TEST(MailMessageTest, HeaderEncoding)
{
    EXPECT_EQ(mail::EncodeHeaderText(QStringLiteral("Plain text, 100% ASCII")), QByteArray("Plain text, 100% ASCII"));
    EXPECT_EQ(mail::EncodeHeaderText(QStringLiteral("Ærø")), QByteArray("=?UTF-8?B?") + QStringLiteral("Ærø").toUtf8().toBase64() + "?=");
    // Long texts are split between characters into words of at most 75 characters.
    const QString longText = QString(40, QChar(0x00E6)) + QStringLiteral("🌊") + QString(40, QChar(0x00F8));
    const QByteArray encoded = mail::EncodeHeaderText(longText);
    QString decoded;
    for (const QByteArray& word : encoded.split('\n')) {
        const QByteArray trimmed = word.trimmed();
        ASSERT_TRUE(trimmed.startsWith("=?UTF-8?B?") && trimmed.endsWith("?=")) << trimmed.toStdString();
        EXPECT_LE(trimmed.size(), 75);
        decoded += QString::fromUtf8(QByteArray::fromBase64(trimmed.mid(10, trimmed.size() - 12)));
    }
    EXPECT_EQ(decoded, longText);

    EXPECT_EQ(mail::FormatAddress({QStringLiteral("Anna"), QStringLiteral("a@x.dk")}), QByteArray("Anna <a@x.dk>"));
    EXPECT_EQ(mail::FormatAddress({QStringLiteral("Smith, A."), QStringLiteral("a@x.dk")}), QByteArray("\"Smith, A.\" <a@x.dk>"));
    EXPECT_EQ(mail::FormatAddress({QString(), QStringLiteral("a@hotel-ærø.dk")}), QByteArray("<a@xn--hotel-r-rxa7n.dk>"));
}
