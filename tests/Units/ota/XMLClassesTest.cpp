// The XML message framework: envelope stripping, the bindings' instance test, containers and
// the bound nodes, bulletins with their notifications, the exchange logger's observers and
// the run frame with each kind of exception from Process.
#include "tests/Units/ota/XMLTestMessages.h"

#include "Platform/os/SystemInfo.h"
#include "Platform/soap/Remotable.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {

const TPingRQBinding& PingRQ()
{
    return XMLBindingClass<TPingRQBinding>();
}

TEST(XMLEnvelopeTest, StripsAPrefixedEnvelopeToTheBodysFirstElement)
{
    EXPECT_TRUE(IsEnvelope(QStringLiteral("soap:Envelope")));
    EXPECT_TRUE(IsEnvelope(QStringLiteral("SOAP-ENV:ENVELOPE")));
    EXPECT_FALSE(IsEnvelope(QStringLiteral("Envelope")));
    EXPECT_FALSE(IsEnvelope(QStringLiteral("soap:EnvelopeX")));

    const QString ping = QStringLiteral("<OTA_PingRQ EchoToken=\"1\"><EchoData>hej</EchoData></OTA_PingRQ>");
    const struct {
        const char* What;
        QString XML;
        QString Stripped;
    } cases[] = {
        {"soap:Envelope: the body's first element", InEnvelope(ping + QStringLiteral("<Second/>")), ping},
        {"another prefix in other case", InEnvelope(ping, QStringLiteral("S")).replace(QStringLiteral("S:Envelope"), QStringLiteral("S:ENVELOPE")),
         ping},
        {"Envelope without prefix stays", QStringLiteral("<Envelope><Header/><Body>%1</Body></Envelope>").arg(ping),
         QStringLiteral("<Envelope><Header/><Body>%1</Body></Envelope>").arg(ping)},
        {"no envelope stays", ping, ping},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(StrippedXML(c.XML), c.Stripped);
    }
    EXPECT_TRUE(StrippedXML(QStringLiteral("  ")).isEmpty());
    // An envelope without payload where the stripping looks: a clear error, no crash.
    EXPECT_THROW(StrippedXML(QStringLiteral("<s:Envelope xmlns:s=\"urn:s\"><s:Body/></s:Envelope>")), EXMLDocError);
    EXPECT_THROW(StrippedXML(QStringLiteral("<s:Envelope xmlns:s=\"urn:s\"><s:Header/><s:Body/></s:Envelope>")), EXMLDocError);
    EXPECT_THROW(StrippedXML(QStringLiteral("<a>")), EXMLDocError);
}

TEST(XMLBindingTest, AtInstanceMatchesTheTagNameAsASuffixWithoutRegardToCase)
{
    const struct {
        const char* What;
        QString XML;
        bool Instance;
    } cases[] = {
        {"the tag name", QStringLiteral("<OTA_PingRQ/>"), true},
        {"prefixed, other case", QStringLiteral("<ota:ota_pingrq xmlns:ota=\"urn:ota\"/>"), true},
        {"characters after the tag name", QStringLiteral("<OTA_PingRQX/>"), false},
        {"another root", QStringLiteral("<OTA_PingRS/>"), false},
        {"in an envelope", InEnvelope(QStringLiteral("<o:OTA_PingRQ xmlns:o=\"urn:ota\"/>")), true},
        {"another root in an envelope", InEnvelope(QStringLiteral("<OTA_PingRS/>")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(PingRQ().AtInstance(c.XML), c.Instance);
        EXPECT_EQ(PingRQ().AtInstance(LoadXMLData(c.XML)), c.Instance);
        EXPECT_EQ(PingRQ().AtInstance(LoadXMLData(c.XML)->DocumentElement()), c.Instance);
    }
    // The taste runs on a typed copy when the document has no binding of its own.
    const TEchoXBinding& echoX = XMLBindingClass<TEchoXBinding>();
    EXPECT_TRUE(echoX.AtInstance(QStringLiteral("<OTA_PingRQ EchoToken=\"x\"/>")));
    EXPECT_FALSE(echoX.AtInstance(QStringLiteral("<OTA_PingRQ EchoToken=\"y\"/>")));
    EXPECT_TRUE(echoX.AtInstance(InEnvelope(QStringLiteral("<OTA_PingRQ EchoToken=\"x\"/>"))));

    for (const auto& nothing : {std::function<bool()>([] { return PingRQ().AtInstance(std::shared_ptr<IXMLNode>()); }),
                                std::function<bool()>([] { return PingRQ().AtInstance(NewXMLDocument()); })}) {
        try {
            nothing();
            ADD_FAILURE() << "no error";
        } catch (const EXMLDocError&) {
            ADD_FAILURE() << "the XML library's error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TPingRQBinding.AtInstance (Unexpected TCustomXMLBinding.AtInstance = nil)"));
        }
    }
    EXPECT_THROW(PingRQ().AtInstance(QStringLiteral("<OTA_PingRQ>")), EXMLDocError);
}

TEST(XMLBindingTest, MakesTypedNodesInTheirNamespace)
{
    const std::shared_ptr<IXMLNode> empty = PingRQ().NewEmpty();
    EXPECT_EQ(empty->NodeName(), QStringLiteral("OTA_PingRQ"));
    EXPECT_EQ(empty->NamespaceURI(), OTANamespace);
    EXPECT_TRUE(std::dynamic_pointer_cast<TXMLPing>(empty));
    EXPECT_EQ(PingRQ().NewEmpty(QStringLiteral("urn:other"))->NamespaceURI(), QStringLiteral("urn:other"));

    const std::shared_ptr<IXMLNode> parsed = PingRQ().NewXML(QStringLiteral("<OTA_PingRQ><EchoData>æøå</EchoData></OTA_PingRQ>"));
    ASSERT_TRUE(std::dynamic_pointer_cast<TXMLPing>(parsed));
    EXPECT_EQ(std::dynamic_pointer_cast<TXMLPing>(parsed)->EchoData(), QStringLiteral("æøå"));
    const std::shared_ptr<IXMLNode> clone = PingRQ().Clone(parsed);
    EXPECT_FALSE(clone->IsSameNode(*parsed));
    EXPECT_EQ(clone->XML(), parsed->XML());
    const std::shared_ptr<IXMLNode> copy = PingRQ().Node(LoadXMLData(QStringLiteral("<a><OTA_PingRQ EchoToken=\"7\"/></a>"))->DocumentElement()->ChildNodeAt(0));
    ASSERT_TRUE(std::dynamic_pointer_cast<TXMLPing>(copy));
    EXPECT_EQ(std::dynamic_pointer_cast<TXMLPing>(copy)->EchoToken(), QStringLiteral("7"));
    EXPECT_FALSE(copy->ParentNode());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ping.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><OTA_PingRQ xmlns=\"%1\" EchoToken=\"f\"/>").arg(OTANamespace).toUtf8());
    out.close();
    const std::shared_ptr<IXMLNode> loaded = PingRQ().Load(file);
    ASSERT_TRUE(std::dynamic_pointer_cast<TXMLPing>(loaded));
    EXPECT_EQ(std::dynamic_pointer_cast<TXMLPing>(loaded)->EchoToken(), QStringLiteral("f"));
    EXPECT_EQ(TXMLDirector::CreateDocument(file)->DocumentElement()->NodeName(), QStringLiteral("OTA_PingRQ"));
    EXPECT_TRUE(TXMLDirector::IsXML(QStringLiteral(" \n <a/>")));
    EXPECT_FALSE(TXMLDirector::IsXML(file));
    EXPECT_THROW(TXMLDirector::CreateDocument(dir.filePath(QStringLiteral("missing.xml"))), EXMLDocError);
}

// A transport that marks what it transforms, to show which texts pass through it.
class TBracketDispatcher : public TCustomXMLDispatcher {
public:
    QString Transform(const QString& AXML) override { return QStringLiteral("[") + AXML + QStringLiteral("]"); }

protected:
    QString DoSend() override { return FXML; }
};

TEST(XMLMessageTest, ContainersGiveTheBoundNodeOfTheirLatestDocument)
{
    std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>();
    EXPECT_EQ(xml->State(), TXMLState::sXMLNone);
    EXPECT_EQ(xml->Options(), (TXMLOptions{TXMLOption::oXMLIncoming, TXMLOption::oXMLOutgoing, TXMLOption::oXMLLog}));
    EXPECT_EQ(xml->LogBaseData().FStatus, TOTACommunicationStatus::ocsUnknown);
    TBracketDispatcher dispatcher;

    // Empty: no node and no dispatched text, with or without a dispatcher.
    EXPECT_FALSE(xml->IncomingContainer().HasContents());
    EXPECT_FALSE(xml->GetIncoming());
    EXPECT_TRUE(xml->DispatchedIncomingXML().isEmpty());
    xml->SetDispatcher(&dispatcher);
    EXPECT_TRUE(xml->DispatchedIncomingXML().isEmpty());
    EXPECT_TRUE(xml->IncomingStrippedXML().isEmpty());

    const QString first = QStringLiteral("<OTA_PingRQ EchoToken=\"1\"/>");
    xml->IncomingContainer().Change(InEnvelope(first));
    const std::shared_ptr<IXMLNode> node = xml->GetIncoming();
    ASSERT_TRUE(std::dynamic_pointer_cast<TXMLPing>(node));
    EXPECT_EQ(std::dynamic_pointer_cast<TXMLPing>(node)->EchoToken(), QStringLiteral("1"));
    EXPECT_TRUE(xml->IncomingNode()->IsSameNode(*node));   // cached
    EXPECT_EQ(xml->IncomingOriginalXML(), InEnvelope(first));
    EXPECT_EQ(xml->IncomingStrippedXML(), first);
    EXPECT_EQ(xml->DispatchedIncomingXML(), QStringLiteral("[") + first + QStringLiteral("]"));
    EXPECT_EQ(xml->GetIncomingPart().IncomingDispatchedXML(), xml->DispatchedIncomingXML());

    // A change drops the cached node; the next one is of the new document.
    xml->IncomingContainer().Change(LoadXMLData(QStringLiteral("<OTA_PingRQ EchoToken=\"2\"/>")));
    EXPECT_EQ(std::dynamic_pointer_cast<TXMLPing>(xml->GetIncoming())->EchoToken(), QStringLiteral("2"));
    xml->IncomingContainer().Change(LoadXMLData(QStringLiteral("<x><OTA_PingRQ EchoToken=\"3\"/></x>"))->DocumentElement()->ChildNodeAt(0));
    EXPECT_EQ(std::dynamic_pointer_cast<TXMLPing>(xml->GetIncoming())->EchoToken(), QStringLiteral("3"));
    xml->IncomingContainer().Change(QString());
    EXPECT_FALSE(xml->IncomingContainer().HasContents());
    EXPECT_FALSE(xml->GetIncoming());
    EXPECT_TRUE(xml->DispatchedIncomingXML().isEmpty());

    // The two sides are apart.
    xml->OutgoingContainer().Change(QStringLiteral("<OTA_PingRS/>"));
    EXPECT_FALSE(xml->GetIncoming());
    EXPECT_EQ(xml->GetOutgoingPart().OutgoingNode()->NodeName(), QStringLiteral("OTA_PingRS"));
    EXPECT_EQ(xml->OutgoingDispatchedXML(), QStringLiteral("[<OTA_PingRS/>]"));

    // The class descriptor tests against the side's binding and makes messages of its class.
    EXPECT_TRUE(TTestXML::Class().AtInstance(first, TAtInstanceType::aitIncoming));
    EXPECT_FALSE(TTestXML::Class().AtInstance(first, TAtInstanceType::aitOutgoing));
    EXPECT_TRUE(TTestXML::Class().AtInstance(LoadXMLData(QStringLiteral("<OTA_PingRS/>")), TAtInstanceType::aitOutgoing));
    EXPECT_TRUE(dynamic_cast<TTestXML*>(TTestXML::Class().Create().get()));
    EXPECT_EQ(TTestXML::Class().ClassName(), QStringLiteral("TTestXML"));
}

TEST(XMLMessageTest, BulletinsAndTheirNotificationsByAction)
{
    const struct {
        const char* What;
        bool IsError;
        TXMLError Action;
        int Code;
        QString Bulletin;
        int Raises;   // 0 nothing, 1 EXMLError, 2 the silent abort
    } cases[] = {
        {"error, abort", true, TXMLError::eXMLAbort, 75, QStringLiteral("Abort: bad"), 2},
        {"error, exception", true, TXMLError::eXMLException, 76, QStringLiteral("Exception: bad"), 1},
        {"error, none", true, TXMLError::eXMLNone, 77, QStringLiteral("Log error: bad"), 0},
        {"warning, abort", false, TXMLError::eXMLAbort, 74, QStringLiteral("Abort: bad"), 2},
        {"warning, exception", false, TXMLError::eXMLException, 79, QStringLiteral("Exception: bad"), 1},
        {"warning, none", false, TXMLError::eXMLNone, 78, QStringLiteral("Log warning: bad"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRecordingLogger logger;
        std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>(&logger);
        int raised = 0;
        try {
            if (c.IsError)
                xml->ErrorFmt(QStringLiteral("%s"), {QStringLiteral("bad")}, c.Action);
            else
                xml->WarningFmt(QStringLiteral("%s"), {QStringLiteral("bad")}, c.Action);
        } catch (const EXMLError& e) {
            raised = 1;
            EXPECT_EQ(e.Message(), QStringLiteral("bad"));   // without prefix
        } catch (const EAbort&) {
            raised = 2;
        }
        EXPECT_EQ(raised, c.Raises);
        const TXMLBulletins& list = c.IsError ? static_cast<const TXMLBulletins&>(xml->Errors()) : xml->Warnings();
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Items(0).Text(), c.Bulletin);
        EXPECT_EQ((c.IsError ? xml->Warnings() : xml->Errors()).Count(), 0);
        if (c.IsError) {
            EXPECT_EQ(logger.Codes(), QList<int>({c.Code}));
            EXPECT_EQ(logger.Texts(), QStringList({c.Bulletin}));
        } else {
            EXPECT_EQ(logger.Codes(), QList<int>({70, c.Code}));
            EXPECT_EQ(logger.Texts(), QStringList({QStringLiteral("Class: TTestXML. "), c.Bulletin}));
        }
    }
}

TEST(XMLMessageTest, TheLoggerWritesARowPerNotificationWhileLogging)
{
    TRecordingLogger logger;
    std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>(&logger);
    EXPECT_EQ(logger.ObserverCount(), 1);
    xml->IncomingContainer().Change(InEnvelope(QStringLiteral("<OTA_PingRQ EchoToken=\"1\"/>")));
    xml->OutgoingContainer().Change(QStringLiteral("<OTA_PingRS/>"));
    xml->Information(QStringLiteral("info"));
    xml->InformationFmt(QStringLiteral("n=%d"), {3});
    xml->Information(QStringLiteral("any"), 42);
    xml->Success(QStringLiteral("done"));
    xml->NotifyIncoming();
    xml->NotifyOutgoing();
    EXPECT_EQ(logger.Codes(), QList<int>({70, 70, 42, 73, 71, 72}));
    EXPECT_EQ(logger.Texts(), QStringList({QStringLiteral("info"), QStringLiteral("n=3"), QStringLiteral("any"), QStringLiteral("Success:done"),
                                           QString(), QString()}));
    EXPECT_EQ(logger.Rows.at(4).RootName, QStringLiteral("OTA_PingRQ"));
    EXPECT_EQ(logger.Rows.at(4).NodeXML, QStringLiteral("<OTA_PingRQ EchoToken=\"1\"/>"));
    EXPECT_EQ(logger.Rows.at(5).RootName, QStringLiteral("OTA_PingRS"));
    EXPECT_TRUE(logger.Rows.at(0).RootName.isEmpty() && logger.Rows.at(0).NodeXML.isEmpty());

    // Without oXMLLog nothing reaches the logger; bulletins are kept all the same.
    logger.Rows.clear();
    xml->SetOptions({TXMLOption::oXMLIncoming, TXMLOption::oXMLOutgoing});
    xml->Information(QStringLiteral("info"));
    xml->Error(QStringLiteral("bad"), TXMLError::eXMLNone);
    xml->Warning(QStringLiteral("odd"), TXMLError::eXMLNone);
    EXPECT_TRUE(logger.Rows.isEmpty());
    EXPECT_EQ(xml->Errors().Count(), 1);
    EXPECT_EQ(xml->Warnings().Count(), 1);
    xml->SetOptions({TXMLOption::oXMLLog});
    xml->Information(QStringLiteral("again"));
    EXPECT_EQ(logger.Texts(), QStringList({QStringLiteral("again")}));

    // Unset, the logger's observer goes; a logger that ends first leaves the message whole.
    xml->SetLogger(nullptr);
    EXPECT_EQ(logger.ObserverCount(), 0);
    xml->Information(QStringLiteral("unheard"));
    EXPECT_EQ(logger.Rows.size(), 1);
    {
        TRecordingLogger shortLived;
        xml->SetLogger(&shortLived);
        xml->Information(QStringLiteral("heard"));
        EXPECT_EQ(shortLived.Rows.size(), 1);
    }
    EXPECT_EQ(xml->Logger(), nullptr);
    EXPECT_EQ(xml->Subject().Count(), 0);
    xml->Information(QStringLiteral("no one listens"));
}

TEST(XMLMessageTest, TheRunFrameKeepsOnlySOAPFaultsAndSendFailures)
{
    const struct {
        const char* What;
        std::function<void(TTestXML&)> Process;
        int Leaves;   // 0 nothing, 1 ERemotableException, 2 ESendException
        QStringList Errors;
    } cases[] = {
        {"nothing raised", [](TTestXML&) {}, 0, {}},
        {"a framework error", [](TTestXML&) { throw EXML(QStringLiteral("framework")); }, 0, {}},
        {"an error recorded as exception", [](TTestXML& x) { x.Error(QStringLiteral("bad"), TXMLError::eXMLException); }, 0,
         {QStringLiteral("Exception: bad")}},
        {"the silent abort", [](TTestXML& x) { x.Error(QStringLiteral("stop"), TXMLError::eXMLAbort); }, 0, {QStringLiteral("Abort: stop")}},
        {"a plain exception", [](TTestXML&) { throw EConvertError(QStringLiteral("'x' is not a number")); }, 0,
         {QStringLiteral("Log error: Exception class: EConvertError. Message: 'x' is not a number")}},
        {"a SOAP fault", [](TTestXML&) { throw soap::ERemotableException(QStringLiteral("fault")); }, 1, {}},
        {"a send failure", [](TTestXML&) { throw ESendException(QStringLiteral("down")); }, 2, {}},
    };
    const QString program = QCoreApplication::applicationFilePath();
    const QString revision = os::ProgramRevision();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TRecordingLogger logger;
        std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>(&logger);
        xml->OnProcess = c.Process;
        int left = 0;
        try {
            xml->Execute();
        } catch (const soap::ERemotableException&) {
            left = 1;
        } catch (const ESendException&) {
            left = 2;
        }
        EXPECT_EQ(left, c.Leaves);
        EXPECT_EQ(xml->StateInProcess, TXMLState::sXMLBegin);
        EXPECT_EQ(xml->State(), TXMLState::sXMLEnd);
        QStringList errors;
        for (int i = 0; i < xml->Errors().Count(); ++i)
            errors.append(xml->Errors().Items(i).Text());
        EXPECT_EQ(errors, c.Errors);
        ASSERT_GE(logger.Rows.size(), 3);
        EXPECT_EQ(logger.Rows.at(0).Code, 70);
        EXPECT_EQ(logger.Rows.at(0).Text,
                  QStringLiteral("Class: TTestXML.DoExecute (Begin). File: %1. SubVersion Revision: %2").arg(program, revision));
        EXPECT_EQ(logger.Rows.at(0).State, TXMLState::sXMLBegin);
        EXPECT_EQ(logger.Rows.at(1).Code, 80);
        EXPECT_EQ(logger.Rows.at(1).Text, revision);
        EXPECT_TRUE(logger.Rows.at(2).Text.startsWith(QStringLiteral("Creation: "))) << logger.Rows.at(2).Text.toStdString();
        EXPECT_TRUE(logger.Rows.at(2).Text.contains(QStringLiteral(". Access: ")));
        const bool ended = logger.Texts().contains(QStringLiteral("Class: TTestXML.DoExecute (End)"));
        EXPECT_EQ(ended, c.Leaves == 0);
        if (ended)
            EXPECT_EQ(logger.Rows.last().Text, QStringLiteral("Class: TTestXML.DoExecute (End)"));
    }
}

TEST(XMLMessageTest, ASharedMessageLivesAsLongAsItsHolders)
{
    std::shared_ptr<ICustomXML> shared;
    std::weak_ptr<TTestXML> watch;
    {
        std::shared_ptr<TTestXML> xml = TCustomXML::NewShared<TTestXML>();
        xml->OutgoingContainer().Change(QStringLiteral("<OTA_PingRS/>"));
        watch = xml;
        shared = xml;
    }
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(shared->GetOutgoing()->NodeName(), QStringLiteral("OTA_PingRS"));
    EXPECT_EQ(&shared->GetOutgoingPart(), static_cast<ICustomOutgoingXMLPart*>(watch.lock().get()));
    shared.reset();
    EXPECT_TRUE(watch.expired());
}

} // namespace
