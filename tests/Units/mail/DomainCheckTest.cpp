// The mail-domain check against dnslib: MX records make a domain valid; no MX, an unknown
// domain or a silent server make it invalid; only the first address of a list is asked
// for, and an address without "@" asks nothing. The security copy per document kind.
#include "tests/Units/mail/MailTestSupport.h"
#include "tests/support/NetPeers.h"

#include "Units/mail/DomainCheck.h"
#include "Units/output/OutputTL.h"

#include <gtest/gtest.h>

class DomainCheckTest : public TMailTest {
protected:
    void TearDown() override
    {
        TDomainCheck::SetDnsPortForTests(0);
        TMailTest::TearDown();
    }
    // The hotel asks APeer.
    void UseDns(const TNetPeer& APeer)
    {
        Set(TSetting::hsValidateDomain, QStringLiteral("1"), Hotel);
        Set(TSetting::hsDefaultDNSServer, QStringLiteral("127.0.0.1"), Hotel);
        TDomainCheck::SetDnsPortForTests(quint16(APeer.Port()));
    }
};

TEST_F(DomainCheckTest, AddressesAgainstTheHotelsDnsServer)
{
    TNetPeer dns(QStringLiteral("dns"), {QStringLiteral("--mx"), QStringLiteral("sea-view.test=mx.sea-view.test"),
                                         QStringLiteral("--known"), QStringLiteral("nomail.test")});
    ASSERT_TRUE(dns.Started()) << dns.Error().toStdString();

    // Switched off: everything passes without a question.
    TDomainCheck::SetDnsPortForTests(quint16(dns.Port()));
    EXPECT_TRUE(TDomainCheck::DomainIsValid(QString()));
    EXPECT_TRUE(TDomainCheck::DomainIsValid(QStringLiteral("nobody@unknown.test")));
    EXPECT_TRUE(dns.Lines(QStringLiteral("queries.log")).isEmpty());

    UseDns(dns);
    struct TCase {
        QString Address;
        bool Valid;
        QString Asked;   // the domain asked for, empty when none
    } cases[] = {
        {QStringLiteral("anna@sea-view.test"), true, QStringLiteral("sea-view.test")},
        {QStringLiteral("anna@nomail.test"), false, QStringLiteral("nomail.test")},
        {QStringLiteral("anna@unknown.test"), false, QStringLiteral("unknown.test")},
        // Only the first address of a list counts, whatever the blanks round the ";".
        {QStringLiteral("  anna@sea-view.test ; bo@unknown.test"), true, QStringLiteral("sea-view.test")},
        {QStringLiteral("bo@unknown.test ;anna@sea-view.test"), false, QStringLiteral("unknown.test")},
        {QStringLiteral("no-at-sign.sea-view.test"), false, QString()},
        {QStringLiteral("anna@localhost"), false, QString()},
        {QString(), false, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address.toStdString());
        const int before = int(dns.Lines(QStringLiteral("queries.log")).size());
        EXPECT_EQ(TDomainCheck::DomainIsValid(c.Address), c.Valid);
        const QStringList asked = dns.Lines(QStringLiteral("queries.log")).mid(before);
        EXPECT_EQ(asked, c.Asked.isEmpty() ? QStringList() : QStringList{c.Asked + QStringLiteral(" MX")});
    }
}

TEST_F(DomainCheckTest, ASilentServerMakesTheDomainInvalid)
{
    TNetPeer dns(QStringLiteral("dns"), {QStringLiteral("--silent")});
    ASSERT_TRUE(dns.Started()) << dns.Error().toStdString();
    UseDns(dns);
    EXPECT_FALSE(TDomainCheck::MailDomainIsValid(QStringLiteral("sea-view.test")));
    EXPECT_EQ(dns.Lines(QStringLiteral("queries.log")).size(), 1);
}

TEST_F(DomainCheckTest, SecurityCopiesByDocumentKind)
{
    TNetPeer dns(QStringLiteral("dns"), {QStringLiteral("--mx"), QStringLiteral("sea-view.test=mx.sea-view.test")});
    ASSERT_TRUE(dns.Started()) << dns.Error().toStdString();
    UseDns(dns);
    const QString copy = QStringLiteral("copies@sea-view.test");
    for (TSetting s : {TSetting::hsCopyConfirmations, TSetting::hsCopyInvoices, TSetting::hsOnlineCopyConfirmations,
                       TSetting::hsCopyNewsLetters})
        Set(s, QStringLiteral("1"), Hotel);
    for (TSetting s : {TSetting::hsCopyConfirmationsAddress, TSetting::hsCopyInvoicesAddress,
                       TSetting::hsOnlineCopyConfirmationsAddress, TSetting::hsCopyOwnerSettlementsAddress})
        Set(s, copy, Hotel);
    Set(TSetting::hsCopyNewsLettersAddress, QStringLiteral("copies@unknown.test"), Hotel);
    struct TCase {
        TDocumentType Type;
        QString Expected;
    } cases[] = {
        {TDocumentType::dtConfirmation, copy},
        {TDocumentType::dtInvoice, copy},
        {TDocumentType::dtRoom, copy},
        {TDocumentType::dtConfirmationOnline, copy},
        {TDocumentType::dtOwnerSettlement, QString()},   // its switch is off
        {TDocumentType::dtLetter, QString()},            // its address's domain fails
        {TDocumentType::dtReport, QString()},            // no copies of reports
        {TDocumentType::dtCourseCertificate, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Type));
        EXPECT_EQ(TDomainCheck::SecurityMail(c.Type, Hotel), c.Expected);
    }
    // Another hotel has no copies.
    EXPECT_EQ(TDomainCheck::SecurityMail(TDocumentType::dtConfirmation, Hotel + 1), QString());
}
