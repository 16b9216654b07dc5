// The dispatchers: the HTNG envelope as golden texts, header values that would break it, the
// password clear on the wire and masked in the log, answers with a byte-order mark, and the
// two failure texts; sending goes to the htng peer (tests/support/peers/peers.py). Also the
// portal orchestration interface's registration and proxy.
#include "tests/Units/ota/XMLTestMessages.h"

#include "Units/ota/HTNGSoapService.h"
#include "Units/ota/OTAVelkadoBizTalk.h"

#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/Remotable.h"
#include "Platform/soap/SoapErrors.h"

#include "tests/support/NetPeers.h"

#include <QJsonObject>
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {

// The plain HTNG envelope, without the channel's header block.
class TPlainHTNGDispatcher : public TCustomHTNGXMLDispatcher {
protected:
    QString DoSend() override { return QString(); }
};

class TFailingDispatcher : public TCustomXMLDispatcher {
protected:
    QString DoSend() override { throw EConvertError(QStringLiteral("'x' is no number")); }
};

const QString Payload = QStringLiteral("<OTA_PingRQ xmlns=\"http://www.opentravel.org/OTA/2003/05\"><EchoData>æøå</EchoData></OTA_PingRQ>");

QString Golden(const QString& AHeaderBlock)
{
    return QStringLiteral(
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
               "  <soap:Header>\r\n")
           + AHeaderBlock
           + QStringLiteral(
               "    <HTNGHeader xmlns=\"http://htng.org/1.1/Header/\">\r\n"
               "      <From>\r\n"
               "        <systemId>FROM-1</systemId>\r\n"
               "        <Credential>\r\n"
               "          <userName>user</userName>\r\n"
               "          <password>secret</password>\r\n"
               "        </Credential>\r\n"
               "      </From>\r\n"
               "      <To>\r\n"
               "        <systemId>TO-2</systemId>\r\n"
               "      </To>\r\n"
               "      <timestamp />\r\n"
               "      <echoToken />\r\n"
               "      <transactionId />\r\n"
               "      <action />\r\n"
               "    </HTNGHeader>\r\n"
               "  </soap:Header>\r\n"
               "  <soap:Body>\r\n")
           + Payload
           + QStringLiteral(
               "\r\n"
               "  </soap:Body>\r\n"
               "</soap:Envelope>\r\n");
}

QString VelkadoBlock(const char* AOutbound)
{
    return QStringLiteral("    <VelkadoHeader>\r\n      <Outbound>%1</Outbound>\r\n      <HotelCode>HOT1</HotelCode>\r\n    </VelkadoHeader>\r\n")
        .arg(QString::fromLatin1(AOutbound));
}

template <class D>
void SetCredentials(D& ADispatcher)
{
    ADispatcher.SetFromSystemID(QStringLiteral("FROM-1"));
    ADispatcher.SetToSystemID(QStringLiteral("TO-2"));
    ADispatcher.SetUserName(QStringLiteral("user"));
    ADispatcher.SetPassword(QStringLiteral("secret"));
}

TEST(HTNGDispatcherTest, TheEnvelopeLineByLine)
{
    std::unique_ptr<TPingDispatcher> d = TCustomXMLDispatcher::New<TPingDispatcher>(QStringLiteral("http://127.0.0.1:1/none"));
    SetCredentials(*d);
    d->VelkadoHeader().SetHotelCode(QStringLiteral("HOT1"));
    EXPECT_TRUE(d->TransformActive());
    EXPECT_TRUE(d->VelkadoHeader().Active());
    EXPECT_TRUE(d->VelkadoHeader().IsOutbound());
    EXPECT_EQ(d->Transform(Payload), Golden(VelkadoBlock("true")));
    EXPECT_EQ(d->XML(), Payload);
    d->VelkadoHeader().SetIsOutbound(false);
    EXPECT_EQ(d->Transform(Payload), Golden(VelkadoBlock("false")));
    d->VelkadoHeader().SetActive(false);
    EXPECT_EQ(d->Transform(Payload), Golden(QString()));
    d->SetTransformActive(false);
    EXPECT_EQ(d->Transform(Payload), Payload);

    TPlainHTNGDispatcher plain;
    SetCredentials(plain);
    EXPECT_EQ(plain.Transform(Payload), Golden(QString()));
    // The logged form masks the password, and only it.
    QString masked = Golden(QString());
    masked.replace(QStringLiteral("<password>secret</password>"), QStringLiteral("<password>********</password>"));
    EXPECT_EQ(plain.TransformForLog(Payload), masked);

    // The envelope is the form the stripping undoes.
    EXPECT_EQ(StrippedXML(plain.Transform(Payload)), Payload);
}

TEST(HTNGDispatcherTest, HeaderValuesWithMarkupStayValues)
{
    const QString hostile = QStringLiteral("a<b&c\"d'e</userName><admin>1</admin>");
    std::unique_ptr<TPingDispatcher> d = TCustomXMLDispatcher::New<TPingDispatcher>(QStringLiteral("http://127.0.0.1:1/none"));
    d->SetFromSystemID(hostile + QStringLiteral("F"));
    d->SetToSystemID(hostile + QStringLiteral("T"));
    d->SetUserName(hostile + QStringLiteral("U"));
    d->SetPassword(hostile + QStringLiteral("P"));
    d->VelkadoHeader().SetHotelCode(hostile + QStringLiteral("H"));
    const QString envelope = d->Transform(Payload);
    const std::shared_ptr<TXMLDocument> document = LoadXMLData(envelope);
    EXPECT_EQ(StrippedXML(envelope), Payload);
    const std::shared_ptr<IXMLNode> header = document->DocumentElement()->ChildNodeAt(0);
    ASSERT_EQ(header->ChildCount(), 2);   // the channel's block and the HTNG header, nothing added
    const std::shared_ptr<IXMLNode> block = header->ChildNodeAt(0);
    const std::shared_ptr<IXMLNode> htng = header->ChildNodeAt(1);
    EXPECT_EQ(block->FindNode(QStringLiteral("HotelCode"))->Text(), hostile + QStringLiteral("H"));
    ASSERT_EQ(htng->ChildCount(), 6);
    const std::shared_ptr<IXMLNode> from = htng->FindNode(QStringLiteral("From"));
    ASSERT_TRUE(from);
    EXPECT_EQ(from->FindNode(QStringLiteral("systemId"))->Text(), hostile + QStringLiteral("F"));
    const std::shared_ptr<IXMLNode> credential = from->FindNode(QStringLiteral("Credential"));
    ASSERT_EQ(credential->ChildCount(), 2);
    EXPECT_EQ(credential->FindNode(QStringLiteral("userName"))->Text(), hostile + QStringLiteral("U"));
    EXPECT_EQ(credential->FindNode(QStringLiteral("password"))->Text(), hostile + QStringLiteral("P"));
    EXPECT_EQ(htng->FindNode(QStringLiteral("To"))->FindNode(QStringLiteral("systemId"))->Text(), hostile + QStringLiteral("T"));
}

TEST(HTNGDispatcherTest, RemoveBOMDropsEitherFormOfTheMark)
{
    TPlainHTNGDispatcher d;
    const struct {
        QString Text;
        QString Clean;
    } cases[] = {
        {QStringLiteral("\u00EF\u00BB\u00BF<a/>"), QStringLiteral("<a/>")},
        {QStringLiteral("\uFEFF<a/>"), QStringLiteral("<a/>")},
        {QStringLiteral("<a/>"), QStringLiteral("<a/>")},
        {QStringLiteral("<a/>\uFEFF"), QStringLiteral("<a/>\uFEFF")},
        {QStringLiteral("\u00EF\u00BB<a/>"), QStringLiteral("\u00EF\u00BB<a/>")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(d.RemoveBOM(c.Text), c.Clean) << c.Text.toStdString();
}

std::unique_ptr<TNetPeer> StartHTNG(const QStringList& AOptions = {})
{
    return std::make_unique<TNetPeer>(QStringLiteral("htng"), AOptions);
}

QString Address(const TNetPeer& APeer)
{
    return QStringLiteral("http://127.0.0.1:%1/HTNGService").arg(APeer.Port());
}

TEST(HTNGDispatcherTest, SendsTheEnvelopeWithThePasswordClearAndLogsItMasked)
{
    for (const char* bom : {"none", "utf8", "chars"}) {
        SCOPED_TRACE(bom);
        std::unique_ptr<TNetPeer> peer = StartHTNG({QStringLiteral("--bom"), QString::fromLatin1(bom)});
        ASSERT_TRUE(peer->Started()) << peer->Error().toStdString();
        std::unique_ptr<TPingDispatcher> d = TCustomXMLDispatcher::New<TPingDispatcher>(Address(*peer));
        SetCredentials(*d);
        d->VelkadoHeader().SetHotelCode(QStringLiteral("HOT1"));
        ASSERT_TRUE(d->Interface());
        std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>();
        xml->SetDispatcher(d.get());
        xml->OutgoingContainer().Change(QStringLiteral("<OTA_PingRQ><EchoData>æøå</EchoData></OTA_PingRQ>"));

        const QString logged = xml->DispatchedOutgoingXML();
        EXPECT_TRUE(logged.contains(QStringLiteral("<password>********</password>"))) << logged.toStdString();
        EXPECT_FALSE(logged.contains(QStringLiteral("secret")));
        EXPECT_EQ(StrippedXML(logged), xml->GetOutgoing()->XML());

        const QString answer = d->Send(xml->GetOutgoing());
        EXPECT_TRUE(answer.startsWith(QStringLiteral("<soap:Envelope"))) << answer.left(20).toStdString();
        EXPECT_EQ(LoadXMLData(answer)->DocumentElement()->LocalName(), QStringLiteral("Envelope"));
        EXPECT_TRUE(StrippedXML(answer).contains(QStringLiteral("<EchoData>æøå</EchoData>")));

        const QList<QJsonObject> requests = peer->JsonLines(QStringLiteral("requests.jsonl"));
        ASSERT_EQ(requests.size(), 1);
        const QString sent = requests.first().value(QStringLiteral("body")).toString();
        EXPECT_EQ(sent, d->Transform(xml->GetOutgoing()->XML()));
        EXPECT_TRUE(sent.contains(QStringLiteral("<password>secret</password>")));
        EXPECT_EQ(requests.first().value(QStringLiteral("soapaction")).toString(), QStringLiteral("\"%1\"").arg(PingAction));
        EXPECT_EQ(requests.first().value(QStringLiteral("path")).toString(), QStringLiteral("/HTNGService"));
    }
}

TEST(HTNGDispatcherTest, FailuresCarryTheDispatchersTexts)
{
    // The transport fails: the service answers with an HTTP error, or nothing listens.
    std::unique_ptr<TNetPeer> down = StartHTNG({QStringLiteral("--answer"), QStringLiteral("error")});
    ASSERT_TRUE(down->Started()) << down->Error().toStdString();
    TNetPeer stopped(QStringLiteral("htng"), {});
    ASSERT_TRUE(stopped.Started()) << stopped.Error().toStdString();
    const QString closed = Address(stopped);
    stopped.Stop();
    for (const QString& address : {Address(*down), closed}) {
        SCOPED_TRACE(address.toStdString());
        std::unique_ptr<TPingDispatcher> d = TCustomXMLDispatcher::New<TPingDispatcher>(address);
        try {
            d->Send(QStringLiteral("<OTA_PingRQ/>"));
            ADD_FAILURE() << "sent";
        } catch (const ESendException& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("<EXCEPTION in TPingDispatcher.Send> "))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QLatin1Char('.')));
            EXPECT_FALSE(e.Message().contains(QStringLiteral("XML: ")));
        }
    }
    try {
        std::unique_ptr<TPingDispatcher> d = TCustomXMLDispatcher::New<TPingDispatcher>(Address(*down));
        d->Send(QStringLiteral("<OTA_PingRQ/>"));
        ADD_FAILURE() << "sent";
    } catch (const ESendException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("<EXCEPTION in TPingDispatcher.Send> The service at %1 answered with HTTP status 500.")
                                   .arg(Address(*down)));
    }

    // Any other exception: the message and the document text.
    TFailingDispatcher failing;
    try {
        failing.Send(QStringLiteral("<a/>"));
        ADD_FAILURE() << "sent";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("<EXCEPTION in TFailingDispatcher.Send> 'x' is no number. XML: <a/>"));
    }

    // A SOAP fault leaves unchanged.
    std::unique_ptr<TNetPeer> refusing = StartHTNG({QStringLiteral("--answer"), QStringLiteral("fault")});
    ASSERT_TRUE(refusing->Started()) << refusing->Error().toStdString();
    std::unique_ptr<TPingDispatcher> d = TCustomXMLDispatcher::New<TPingDispatcher>(Address(*refusing));
    try {
        d->Send(QStringLiteral("<OTA_PingRQ/>"));
        ADD_FAILURE() << "sent";
    } catch (const soap::ERemotableException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The fake refuses the message."));
        EXPECT_EQ(e.FaultCode(), QStringLiteral("soap:Server"));
        EXPECT_EQ(e.FaultDetail(), QStringLiteral("<Reason>refused</Reason>"));
    }
}

TEST(PortalOrchestrationTest, IsRegisteredAtStartAndSendsItsPart)
{
    using namespace OTAVelkadoBizTalk;
    const QString name = PortalOrchestrationName.toString();
    TUnitController::Initialization();
    const std::optional<soap::TInvokableInfo> info = soap::TInvokableRegistry::Instance().Find(name);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Guid, QStringLiteral("{706CEB1F-0EC1-08C2-03C7-395C12905558}"));
    EXPECT_EQ(info->Namespace, PortalOrchestrationNamespace.toString());
    EXPECT_EQ(info->Encoding, QStringLiteral("utf-8"));
    EXPECT_EQ(info->DefaultSoapAction, QStringLiteral("Operation_Portal"));
    EXPECT_EQ(info->Style, soap::TSoapStyle::ssDocument);

    // The fake answers another operation's message, which the runtime refuses after the call
    // went out as the registration says.
    std::unique_ptr<TNetPeer> peer = StartHTNG();
    ASSERT_TRUE(peer->Started()) << peer->Error().toStdString();
    std::unique_ptr<VelkadoBTSTest_PortalOrchestration_Port_Portal> proxy = CreatePortalOrchestrationProxy(Address(*peer));
    Variant part(QStringLiteral("hej & <då>"));
    EXPECT_THROW(proxy->Operation_Portal(part), ESoapError);
    const QList<QJsonObject> requests = peer->JsonLines(QStringLiteral("requests.jsonl"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().value(QStringLiteral("soapaction")).toString(), QStringLiteral("\"Operation_Portal\""));
    const std::shared_ptr<TXMLDocument> sent = LoadXMLData(requests.first().value(QStringLiteral("body")).toString());
    std::shared_ptr<IXMLNode> operation;
    const std::shared_ptr<IXMLNode> envelope = sent->DocumentElement();
    for (int i = 0; i < envelope->ChildCount(); ++i)
        if (envelope->ChildNodeAt(i)->LocalName() == QLatin1String("Body"))
            operation = envelope->ChildNodeAt(i)->ChildNodeAt(0);
    ASSERT_TRUE(operation);
    EXPECT_EQ(operation->LocalName(), QStringLiteral("Operation_Portal"));
    EXPECT_EQ(operation->NamespaceURI(), PortalOrchestrationNamespace.toString());
    EXPECT_EQ(operation->Text(), QStringLiteral("hej & <då>"));

    TUnitController::Finalization();
    EXPECT_FALSE(soap::TInvokableRegistry::Instance().Find(name));
}

} // namespace
