// An exchange run end to end: a producer's run in its states against the htng peer
// (tests/support/peers/peers.py) through a shipper, a resumed late answer, a listener run,
// the producer's edge cases as one table over a scripted dispatcher, the director's class
// lists and routing with its two failure texts, a refused connection, the incoming check
// tried twice, a shipper that frees its four parts even when the first refuses, and the
// outgoing documents made in the namespace of the demo's channel configuration.
#include "tests/Units/ota/XMLTestMessages.h"

#include "Units/ota/HTNGSoapService.h"
#include "Units/startup/UnitTable.h"

#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"

#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace xmltest;

namespace {

// The parts a shipper frees, in the order their destructors ran; only while a test sets it.
QStringList* Freed = nullptr;

void NoteFreed(const char* AWhat)
{
    if (Freed)
        Freed->append(QString::fromLatin1(AWhat));
}

QString PingRQ(const QString& AEchoData)
{
    return QStringLiteral("<OTA_PingRQ xmlns=\"%1\"><EchoData>%2</EchoData></OTA_PingRQ>").arg(OTANamespace, AEchoData);
}

QString PingRS(const QString& AEchoToken)
{
    return QStringLiteral("<OTA_PingRS xmlns=\"%1\" EchoToken=\"%2\"><Success/><EchoData>late</EchoData></OTA_PingRS>")
        .arg(OTANamespace, AEchoToken);
}

QString EchoDataOf(const std::shared_ptr<IXMLNode>& ANode)
{
    const std::shared_ptr<IXMLNode> data = ANode ? ANode->FindNode(QStringLiteral("EchoData")) : nullptr;
    return data ? data->Text() : QString();
}

// An answer kind no test dispatcher gives.
class TEchoRSBinding : public TPingRQBinding {
public:
    QString TagName() const override { return QStringLiteral("OTA_EchoRS"); }
};

// Fails its first taste and accepts every later one.
int FlakyTastes = 0;
class TFlakyBinding : public TPingRQBinding {
public:
    bool TasteIt(const std::shared_ptr<IXMLNode>& ANode) const override
    {
        if (++FlakyTastes == 1)
            throw Exception(QStringLiteral("The first taste fails."));
        return ANode != nullptr;
    }
};

void NoteState(TCustomXML& AXML)
{
    if (auto* logger = dynamic_cast<TRecordingLogger*>(AXML.Logger()))
        logger->NoteState(AXML.State());
}

// Sends a ping and takes the answer: notes each hook it passes and the states in which the
// answer is read and checked (no notification tells those two apart).
class TPingProducer : public TCustomProducerXML {
public:
    static const TCustomProducerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TPingProducer, TPingRSBinding, TPingRQBinding> c;
        return c;
    }
    const TCustomProducerXMLClass& ProducerClass() const override { return Class(); }
    // The late answer's echo token is its log entry.
    static int GetLoggerPK(const std::shared_ptr<IXMLNode>& ANode)
    {
        bool ok = false;
        const int pk = ANode->GetAttribute(QStringLiteral("EchoToken")).toInt(&ok);
        return ok ? pk : -1;
    }
    ~TPingProducer() override { NoteFreed("producer"); }

    QString IncomingStrippedXML() override
    {
        NoteState(*this);
        return TCustomProducerXML::IncomingStrippedXML();
    }

    QStringList Calls;
    std::optional<TXMLStatuses> Statuses;
    bool Dispatchable = true;

protected:
    bool DoResume() override
    {
        Calls << QStringLiteral("resume");
        return true;
    }
    void CheckIncoming() override
    {
        NoteState(*this);
        TCustomProducerXML::CheckIncoming();
    }
    void LogCriteria() override { Calls << QStringLiteral("log criteria"); }
    void DoOutgoing(const std::shared_ptr<IXMLNode>& ANode) override
    {
        Calls << QStringLiteral("outgoing");
        TCustomProducerXML::DoOutgoing(ANode);
    }
    void DoIncoming(const std::shared_ptr<IXMLNode>& ANode) override
    {
        Calls << QStringLiteral("incoming ") + EchoDataOf(ANode);
        TCustomProducerXML::DoIncoming(ANode);
    }
    void IncomingSuccess() override { Calls << QStringLiteral("success"); }
    void IncomingWarning() override { Calls << QStringLiteral("warning"); }
    void IncomingError() override { Calls << QStringLiteral("error"); }
    TXMLStatuses GetIncomingStatuses() override { return Statuses ? *Statuses : TCustomProducerXML::GetIncomingStatuses(); }
    bool CanDispatch() override { return Dispatchable; }
};

// Expects an answer of a kind that no dispatcher here gives.
class TEchoProducer : public TPingProducer {
public:
    static const TCustomProducerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TEchoProducer, TEchoRSBinding, TPingRQBinding> c;
        return c;
    }
    const TCustomProducerXMLClass& ProducerClass() const override { return Class(); }
};

// Answers a ping request with a response that echoes its data.
class TPingListener : public TCustomListenerXML {
public:
    static const TCustomListenerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TPingListener, TPingRQBinding, TPingRSBinding> c;
        return c;
    }
    const TCustomListenerXMLClass& ListenerClass() const override { return Class(); }
    // The listener run without the run frame around it.
    void ProcessAlone() { Process({}); }

    QStringList Calls;

protected:
    bool DoResume() override { return false; }
    void DoIncoming(const std::shared_ptr<IXMLNode>& ANode) override
    {
        Calls << QStringLiteral("incoming ") + EchoDataOf(ANode);
        FEchoData = EchoDataOf(ANode);
    }
    void DoOutgoing(const std::shared_ptr<IXMLNode>& ANode) override
    {
        Calls << QStringLiteral("outgoing");
        ANode->AddChild(QStringLiteral("EchoData"))->SetText(FEchoData);
    }

private:
    QString FEchoData;
};

// A second listener of the same request kind, registered after the first.
class TOtherPingListener : public TPingListener {
public:
    static const TCustomListenerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TOtherPingListener, TPingRQBinding, TPingRSBinding> c;
        return c;
    }
    const TCustomListenerXMLClass& ListenerClass() const override { return Class(); }
};

// Takes ping responses: where a producer's unexpected answer is redirected.
class TPingRSListener : public TPingListener {
public:
    static const TCustomListenerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TPingRSListener, TPingRSBinding, TPingRQBinding> c;
        return c;
    }
    const TCustomListenerXMLClass& ListenerClass() const override { return Class(); }
};

// Its incoming binding fails the first taste.
class TFlakyListener : public TPingListener {
public:
    static const TCustomListenerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TFlakyListener, TFlakyBinding, TPingRSBinding> c;
        return c;
    }
    const TCustomListenerXMLClass& ListenerClass() const override { return Class(); }
};

// Answers every send with its Answer and keeps what it was given.
class TScriptedDispatcher : public TCustomXMLDispatcher {
public:
    ~TScriptedDispatcher() override { NoteFreed("dispatcher"); }
    QString Answer;
    QStringList Sent;

protected:
    QString DoSend() override
    {
        Sent << FXML;
        return Answer;
    }
};

class TFreedLogger : public TRecordingLogger {
public:
    ~TFreedLogger() override { NoteFreed("logger"); }
};

class TPingCriteria : public TCustomProducerCriteria {
public:
    ~TPingCriteria() override { NoteFreed("criteria"); }
    QString EchoData;
};

// Its tear-down fails.
class TRefusingCriteria : public TPingCriteria, public IFallibleFree {
public:
    void BeforeFree() override { throw Exception(QStringLiteral("The criteria refuse to go.")); }
};

// The address of the htng peer the ping shipper's dispatcher posts to.
QString ShipperAddress;

class TPingShipper : public TCustomXMLShipper {
public:
    QStringList Calls;

protected:
    std::unique_ptr<TCustomXMLDispatcher> CreateDispatcher() override
    {
        return TCustomXMLDispatcher::New<TPingDispatcher>(ShipperAddress);
    }
    const TCustomProducerCriteriaClass& CriteriaClass() const override
    {
        return ClassReference<TCustomProducerCriteria, TPingCriteria>();
    }
    const TCustomXMLDispatcherClass& DispatcherClass() const override
    {
        return ClassReference<TCustomXMLDispatcher, TScriptedDispatcher>();
    }
    const TCustomXMLLoggerClass& LoggerClass() const override { return ClassReference<TCustomXMLLogger, TRecordingLogger>(); }
    const TCustomProducerXMLClass& ProducerClass() const override { return TPingProducer::Class(); }
    void Initialize() override { Calls << QStringLiteral("initialize"); }
    void Finalize() override { Calls << QStringLiteral("finalize"); }
};

class TRefusingShipper : public TPingShipper {
protected:
    std::unique_ptr<TCustomXMLDispatcher> CreateDispatcher() override { return TCustomXMLShipper::CreateDispatcher(); }
    const TCustomProducerCriteriaClass& CriteriaClass() const override
    {
        return ClassReference<TCustomProducerCriteria, TRefusingCriteria>();
    }
    const TCustomXMLLoggerClass& LoggerClass() const override { return ClassReference<TCustomXMLLogger, TFreedLogger>(); }
};

QString Address(const TNetPeer& APeer)
{
    return QStringLiteral("http://127.0.0.1:%1/HTNGService").arg(APeer.Port());
}

// The director's lists exist for each case and are gone after it.
class TXMLExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { XMLClassesXE::TUnitController::Initialization(); }
    void TearDown() override
    {
        XMLClassesXE::TUnitController::Finalization();
        ShipperAddress.clear();
    }
};

using TStates = QList<TXMLState>;

TEST_F(TXMLExchangeTest, AShippedPingPassesEveryStateOfAProducerRunAgainstThePeer)
{
    TNetPeer peer(QStringLiteral("htng"), {});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    ShipperAddress = Address(peer);
    std::unique_ptr<TPingShipper> shipper = TCustomXMLShipper::New<TPingShipper>();

    // Made and wired in the design's order, then initialized.
    auto* producer = dynamic_cast<TPingProducer*>(shipper->Producer());
    ASSERT_TRUE(producer);
    EXPECT_EQ(producer->Criteria(), shipper->Criteria());
    EXPECT_EQ(producer->Dispatcher(), shipper->Dispatcher());
    EXPECT_EQ(producer->Logger(), shipper->Logger());
    EXPECT_EQ(shipper->Logger()->ObserverCount(), 1);
    EXPECT_EQ(shipper->Calls, QStringList{QStringLiteral("initialize")});

    QString answered;
    shipper->Execute([&](const std::shared_ptr<IXMLNode>& ANode) { answered = EchoDataOf(ANode); },
                     [](const std::shared_ptr<IXMLNode>& ANode) { ANode->AddChild(QStringLiteral("EchoData"))->SetText(QStringLiteral("æøå")); });

    auto& logger = dynamic_cast<TRecordingLogger&>(*shipper->Logger());
    EXPECT_EQ(logger.NewCount, 1);
    EXPECT_EQ(logger.Trail, (TStates{TXMLState::sXMLBegin, TXMLState::sXMLHandleOutgoing, TXMLState::sXMLCheckOutgoing,
                                     TXMLState::sXMLSendingOutgoing, TXMLState::sXMLBindingIncoming, TXMLState::sXMLCheckIncoming,
                                     TXMLState::sXMLHandleIncoming}));
    EXPECT_EQ(producer->State(), TXMLState::sXMLEnd);
    // The default statuses take the accepted answer for an error.
    EXPECT_EQ(producer->Calls, (QStringList{QStringLiteral("log criteria"), QStringLiteral("outgoing"),
                                            QStringLiteral("incoming æøå"), QStringLiteral("error")}));
    EXPECT_EQ(answered, QStringLiteral("æøå"));
    EXPECT_EQ(producer->Errors().Count(), 0);

    // What went to the peer is the dispatcher's envelope around the document produced.
    const QList<QJsonObject> requests = peer.JsonLines(QStringLiteral("requests.jsonl"));
    ASSERT_EQ(requests.size(), 1);
    const QString sent = requests.first().value(QStringLiteral("body")).toString();
    EXPECT_EQ(StrippedXML(sent), producer->GetOutgoing()->XML());
    EXPECT_EQ(EchoDataOf(producer->GetOutgoing()), QStringLiteral("æøå"));
    EXPECT_EQ(producer->GetIncoming()->NodeName(), QStringLiteral("OTA_PingRS"));

    // Both documents were logged with their nodes, and the run frame closed.
    ASSERT_EQ(logger.Codes().count(XMLNotifyOutgoing), 1);
    ASSERT_EQ(logger.Codes().count(XMLNotifyIncoming), 1);
    for (const TLogRow& row : logger.Rows) {
        if (row.Code == XMLNotifyOutgoing)
            EXPECT_EQ(row.RootName, QStringLiteral("OTA_PingRQ"));
        if (row.Code == XMLNotifyIncoming)
            EXPECT_EQ(row.RootName, QStringLiteral("OTA_PingRS"));
    }
    const QStringList texts = logger.Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Dispatcher (TPingDispatcher) info: %1.").arg(ShipperAddress)));
    EXPECT_EQ(texts.last(), QStringLiteral("Class: TPingProducer.DoExecute (End)"));
    // The logged envelope masks what the wire carries.
    for (const QString& text : texts)
        if (text.startsWith(QStringLiteral("Send by dispatcher (TPingDispatcher): ")))
            EXPECT_TRUE(text.contains(QStringLiteral("<soap:Envelope"))) << text.toStdString();

    FreeObject(shipper.release());
}

TEST_F(TXMLExchangeTest, ALateAnswerResumesTheProducersLogEntryAndProducesNothing)
{
    TPingProducer::Class().Register();
    TRecordingLogger logger;
    std::unique_ptr<TScriptedDispatcher> dispatcher = TCustomXMLDispatcher::New<TScriptedDispatcher>();
    TXMLDirector director(&logger, dispatcher.get());

    const std::shared_ptr<ICustomXML> routed = director.Execute(PingRS(QStringLiteral("42")));
    auto producer = std::dynamic_pointer_cast<TPingProducer>(routed);
    ASSERT_TRUE(producer);
    EXPECT_EQ(logger.ResumedPKs, QList<int>{42});
    EXPECT_EQ(logger.NewCount, 0);
    EXPECT_EQ(producer->Logger(), &logger);
    EXPECT_EQ(producer->Dispatcher(), dispatcher.get());
    EXPECT_EQ(producer->ExecuteTypes(), (TExecuteTypes{TExecuteType::etIncoming, TExecuteType::etResume}));
    EXPECT_EQ(logger.Trail, (TStates{TXMLState::sXMLBegin, TXMLState::sXMLResuming, TXMLState::sXMLBindingIncoming,
                                     TXMLState::sXMLCheckIncoming, TXMLState::sXMLHandleIncoming}));
    EXPECT_EQ(producer->State(), TXMLState::sXMLEnd);
    EXPECT_EQ(producer->Calls, (QStringList{QStringLiteral("resume"), QStringLiteral("incoming late"), QStringLiteral("error")}));
    EXPECT_TRUE(dispatcher->Sent.isEmpty());
    EXPECT_FALSE(logger.Codes().contains(XMLNotifyOutgoing));
    EXPECT_EQ(logger.RowsWithText(QStringLiteral("Resuming: %1.").arg(routed->GetIncoming()->XML())).size(), 1);
}

TEST_F(TXMLExchangeTest, AListenerRunPassesItsSixStatesAndLeavesTheAnswerUnsent)
{
    TPingListener::Class().Register();
    TRecordingLogger logger;
    std::unique_ptr<TScriptedDispatcher> dispatcher = TCustomXMLDispatcher::New<TScriptedDispatcher>();
    TXMLDirector director(&logger, dispatcher.get());

    const std::shared_ptr<ICustomXML> routed = director.Execute(LoadXMLData(PingRQ(QStringLiteral("hello"))));
    auto listener = std::dynamic_pointer_cast<TPingListener>(routed);
    ASSERT_TRUE(listener);
    EXPECT_EQ(logger.NewCount, 1);
    EXPECT_EQ(logger.Trail, (TStates{TXMLState::sXMLBegin, TXMLState::sXMLCheckIncoming, TXMLState::sXMLHandleIncoming,
                                     TXMLState::sXMLHandleOutgoing, TXMLState::sXMLCheckOutgoing}));
    EXPECT_EQ(listener->State(), TXMLState::sXMLEnd);
    EXPECT_EQ(listener->Calls, (QStringList{QStringLiteral("incoming hello"), QStringLiteral("outgoing")}));
    // The answer is made in the outgoing binding's namespace and waits for the caller.
    const std::shared_ptr<IXMLNode> answer = routed->GetOutgoing();
    EXPECT_EQ(answer->NodeName(), QStringLiteral("OTA_PingRS"));
    EXPECT_EQ(listener->OutgoingContainer().Node()->NamespaceURI(), OTANamespace);
    EXPECT_EQ(EchoDataOf(answer), QStringLiteral("hello"));
    EXPECT_TRUE(dispatcher->Sent.isEmpty());
    EXPECT_EQ(logger.RowsWithText(QStringLiteral("Outgoing transformed by dispatcher: %1").arg(answer->XML())).size(), 1);
    TLogBaseData data;
    listener->GetLogBaseData(data);
    EXPECT_EQ(data.FJourney, TOTAJourney::ojInbound);
    TPingProducer producer;
    producer.GetLogBaseData(data);
    EXPECT_EQ(data.FJourney, TOTAJourney::ojOutbound);
}

TEST_F(TXMLExchangeTest, AListenerWhoseIncomingCheckFailsStillAnswersThenAbortsSilently)
{
    TRecordingLogger logger;
    std::unique_ptr<TPingListener> listener = TCustomXML::New<TPingListener>(&logger);
    listener->Execute(LoadXMLData(PingRS(QStringLiteral("1"))), {TExecuteType::etIncoming, TExecuteType::etOutgoing});
    ASSERT_EQ(listener->Errors().Count(), 1);
    EXPECT_EQ(listener->Errors().Items(0).Text(),
              QStringLiteral("Log error: Class: EXML. Message: TPingListener.CheckIncoming is not OTA_PingRQ"));
    EXPECT_EQ(listener->Calls, QStringList{QStringLiteral("outgoing")});
    EXPECT_EQ(logger.Codes().count(XMLNotifyOutgoing), 1);
    EXPECT_EQ(logger.Codes().count(XMLNotifyIncoming), 0);
    // The run ends with the silent abort, which leaves no record; the run frame swallows it
    // and still writes its end line.
    EXPECT_EQ(logger.Codes().count(XMLNotifyErrorAbort), 0);
    EXPECT_EQ(logger.Texts().last(), QStringLiteral("Class: TPingListener.DoExecute (End)"));
    EXPECT_EQ(listener->State(), TXMLState::sXMLEnd);
    listener->IncomingContainer().Change(PingRS(QStringLiteral("2")));
    EXPECT_THROW(listener->ProcessAlone(), EAbort);
    EXPECT_EQ(listener->Errors().Count(), 2);
    EXPECT_EQ(listener->Calls, (QStringList{QStringLiteral("outgoing"), QStringLiteral("outgoing")}));
    listener->IncomingContainer().Change(PingRQ(QStringLiteral("fine")));
    EXPECT_NO_THROW(listener->ProcessAlone());

    // The check is tried a second time when the first raises.
    FlakyTastes = 0;
    std::unique_ptr<TFlakyListener> flaky = TCustomXML::New<TFlakyListener>(&logger);
    flaky->Execute(LoadXMLData(PingRQ(QStringLiteral("again"))), {TExecuteType::etIncoming, TExecuteType::etOutgoing});
    EXPECT_EQ(FlakyTastes, 2);
    EXPECT_EQ(flaky->Errors().Count(), 0);
    EXPECT_EQ(flaky->Calls, (QStringList{QStringLiteral("incoming again"), QStringLiteral("outgoing")}));
}

TEST_F(TXMLExchangeTest, TheProducersEdgeCases)
{
    const QString pingAnswer = InEnvelope(PingRS(QStringLiteral("7")));
    const TExecuteTypes both{TExecuteType::etIncoming, TExecuteType::etOutgoing};
    const QString logCriteria = QStringLiteral("log criteria");
    const QString outgoing = QStringLiteral("outgoing");
    const QString incoming = QStringLiteral("incoming late");
    const struct TCase {
        const char* Name;
        TExecuteTypes Types;
        bool Echo;   // TEchoProducer, which expects another kind of answer
        bool CanDispatch;
        std::optional<TXMLStatuses> Statuses;
        QString Answer;
        QStringList Calls;
        int Sends;
        TXMLState LastState;
        QStringList Warnings;
        QStringList Errors;
        bool Redirected;
    } cases[] = {
        {"only etIncoming: an empty answer, nothing after the binding", {TExecuteType::etIncoming}, false, true, {}, pingAnswer,
         {}, 0, TXMLState::sXMLBindingIncoming, {}, {}, false},
        {"CanDispatch false: nothing sent", both, false, false, {}, pingAnswer, {logCriteria, outgoing}, 0,
         TXMLState::sXMLSendingOutgoing, {}, {}, false},
        {"another kind: the first accepting listener", both, true, true, {}, pingAnswer, {logCriteria, outgoing}, 1,
         TXMLState::sXMLBindingIncoming, {QStringLiteral("Log warning: Incoming XML to TEchoProducer is not TEchoRSBinding.AtInstance")},
         {}, true},
        {"a kind no listener accepts", both, true, true, {}, InEnvelope(QStringLiteral("<OTA_Unknown/>")), {logCriteria, outgoing},
         1, TXMLState::sXMLBindingIncoming,
         {QStringLiteral("Log warning: Incoming XML to TEchoProducer is not TEchoRSBinding.AtInstance")},
         {QStringLiteral("Exception: No additional listener was found! Incoming XML was not handled."),
          QStringLiteral("Log error: Class: EXMLError. Message: No additional listener was found! Incoming XML was not handled.")},
         false},
        {"success and error: both handlers in order", both, false, true, TXMLStatuses{TXMLStatus::xsSuccess, TXMLStatus::xsError},
         pingAnswer, {logCriteria, outgoing, incoming, QStringLiteral("success"), QStringLiteral("error")}, 1,
         TXMLState::sXMLHandleIncoming, {}, {}, false},
        {"every status", both, false, true, TXMLStatuses{TXMLStatus::xsSuccess, TXMLStatus::xsWarning, TXMLStatus::xsError}, pingAnswer,
         {logCriteria, outgoing, incoming, QStringLiteral("success"), QStringLiteral("warning"), QStringLiteral("error")}, 1,
         TXMLState::sXMLHandleIncoming, {}, {}, false},
        {"the default statuses: an accepted answer is an error", both, false, true, {}, pingAnswer,
         {logCriteria, outgoing, incoming, QStringLiteral("error")}, 1, TXMLState::sXMLHandleIncoming, {}, {}, false},
    };
    TPingRSListener::Class().Register();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingLogger logger;
        std::unique_ptr<TScriptedDispatcher> dispatcher = TCustomXMLDispatcher::New<TScriptedDispatcher>();
        dispatcher->Answer = c.Answer;
        std::unique_ptr<TPingProducer> producer = c.Echo ? std::unique_ptr<TPingProducer>(TCustomXML::New<TEchoProducer>(&logger))
                                                         : TCustomXML::New<TPingProducer>(&logger);
        producer->SetDispatcher(dispatcher.get());
        producer->Dispatchable = c.CanDispatch;
        producer->Statuses = c.Statuses;
        TPingCriteria criteria;
        producer->SetCriteria(&criteria);
        producer->Execute(c.Types);

        EXPECT_EQ(producer->Calls, c.Calls);
        EXPECT_EQ(dispatcher->Sent.size(), c.Sends);
        EXPECT_EQ(producer->State(), TXMLState::sXMLEnd);
        QStringList warnings, errors;
        for (int i = 0; i < producer->Warnings().Count(); ++i)
            warnings << producer->Warnings().Items(i).Text();
        for (int i = 0; i < producer->Errors().Count(); ++i)
            errors << producer->Errors().Items(i).Text();
        EXPECT_EQ(warnings, c.Warnings);
        EXPECT_EQ(errors, c.Errors);

        // The producer's own rows: the last state it reached, and the no-dispatch line alone in
        // its state, the rows after it back in the sending state.
        QList<TLogRow> own;
        for (const TLogRow& row : logger.Rows)
            if (row.XMLClassName == producer->XMLClassName())
                own << row;
        ASSERT_FALSE(own.isEmpty());
        EXPECT_EQ(own.last().State, c.LastState);   // the run frame's end line
        const QString noDispatch = QStringLiteral("CanDispatch says there's nothing to ship.");
        for (int i = 0; i < own.size(); ++i) {
            EXPECT_EQ(own[i].State == TXMLState::sXMLNoDispatch, own[i].Text == noDispatch) << own[i].Text.toStdString();
            if (own[i].Text == noDispatch) {
                ASSERT_LT(i + 1, own.size());
                EXPECT_EQ(own[i + 1].State, TXMLState::sXMLSendingOutgoing);
            }
        }
        EXPECT_EQ(logger.RowsWithText(noDispatch).size(), c.CanDispatch ? 0 : 1);

        // A redirected answer is handled by the listener, which logs through the same logger.
        int listenerIncoming = 0;
        for (const TLogRow& row : logger.Rows)
            if (row.XMLClassName == QLatin1String("TPingRSListener") && row.Code == XMLNotifyIncoming)
                ++listenerIncoming;
        EXPECT_EQ(listenerIncoming, c.Redirected ? 1 : 0);
        EXPECT_EQ(logger.RowsWithText(QStringLiteral("Redirected to TPingRSListener.")).size(), c.Redirected ? 1 : 0);
    }
}

TEST_F(TXMLExchangeTest, TheDirectorsListsKeepRegistrationOrderAndEveryRegistration)
{
    using TListeners = QList<const TCustomListenerXMLClass*>;
    using TProducers = QList<const TCustomProducerXMLClass*>;
    const TCustomListenerXMLClass* ping = &TPingListener::Class();
    const TCustomListenerXMLClass* other = &TOtherPingListener::Class();

    TPingListener::Class().Register();
    TXMLDirector::RegisterXMLs(TListeners{other, ping});
    EXPECT_EQ(TXMLDirector::ListenerClasses(), (TListeners{ping, other, ping}));
    // The first registered class that accepts the document answers.
    EXPECT_EQ(TXMLDirector::GetXMLListenerClass(PingRQ(QString()), TAtInstanceType::aitIncoming), ping);
    TXMLDirector::UnRegisterXML(*ping);
    EXPECT_EQ(TXMLDirector::ListenerClasses(), (TListeners{other, ping}));
    EXPECT_EQ(TXMLDirector::GetXMLListenerClass(LoadXMLData(PingRQ(QString())), TAtInstanceType::aitIncoming), other);
    EXPECT_EQ(TXMLDirector::GetXMLListenerClass(PingRQ(QString()), TAtInstanceType::aitOutgoing), nullptr);
    EXPECT_TRUE(TXMLDirector::HasXMLListener(PingRQ(QString())));
    EXPECT_FALSE(TXMLDirector::HasXMLListener(PingRS(QString())));
    TXMLDirector::UnRegisterXMLs(TListeners{other, ping});
    EXPECT_TRUE(TXMLDirector::ListenerClasses().isEmpty());

    // Producers go to their own list; HasXMLProducer asks for the outgoing kind.
    TPingProducer::Class().Register();
    TPingProducer::Class().Register();
    EXPECT_TRUE(TXMLDirector::ListenerClasses().isEmpty());
    EXPECT_EQ(TXMLDirector::ProducerClasses(), (TProducers{&TPingProducer::Class(), &TPingProducer::Class()}));
    EXPECT_TRUE(TXMLDirector::HasXMLProducer(PingRQ(QString())));
    EXPECT_FALSE(TXMLDirector::HasXMLProducer(PingRS(QString())));
    EXPECT_EQ(TXMLDirector::GetXMLProducerClass(PingRS(QString()), TAtInstanceType::aitIncoming), &TPingProducer::Class());
    TPingProducer::Class().UnRegister();
    EXPECT_EQ(TXMLDirector::ProducerClasses(), TProducers{&TPingProducer::Class()});

    // Without the unit's lists a registration is refused, a look-up finds nothing.
    XMLClassesXE::TUnitController::Finalization();
    EXPECT_THROW(TPingListener::Class().Register(), EXML);
    EXPECT_EQ(TXMLDirector::GetXMLListenerClass(PingRQ(QString()), TAtInstanceType::aitIncoming), nullptr);
    XMLClassesXE::TUnitController::Initialization();
    EXPECT_TRUE(TXMLDirector::ProducerClasses().isEmpty());
}

TEST_F(TXMLExchangeTest, RoutingAndSendingFailuresTellWhatWentWrong)
{
    TRecordingLogger logger;
    TXMLDirector withLogger(&logger);
    TXMLDirector withoutLogger;
    try {
        withLogger.Execute(PingRQ(QString()));
        ADD_FAILURE() << "routed";
    } catch (const EXML& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Class not registered!"));
    }
    TPingProducer::Class().Register();
    try {
        withoutLogger.Execute(PingRS(QStringLiteral("3")));
        ADD_FAILURE() << "resumed";
    } catch (const EXML& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot Resume without a Logger class attached!"));
    }
    EXPECT_TRUE(logger.Rows.isEmpty());

    // Nothing listens at the address: the send failure leaves the run, recorded first.
    TNetPeer stopped(QStringLiteral("htng"), {});
    ASSERT_TRUE(stopped.Started()) << stopped.Error().toStdString();
    ShipperAddress = Address(stopped);
    stopped.Stop();
    std::unique_ptr<TPingShipper> shipper = TCustomXMLShipper::New<TPingShipper>();
    EXPECT_THROW(shipper->Execute(), ESendException);
    auto& shipped = dynamic_cast<TRecordingLogger&>(*shipper->Logger());
    const QString prefix = QStringLiteral("Log error: Class: ESendException. Message: <EXCEPTION in TPingDispatcher.Send> ");
    ASSERT_EQ(shipper->Producer()->Errors().Count(), 1);
    EXPECT_TRUE(shipper->Producer()->Errors().Items(0).Text().startsWith(prefix)) << shipper->Producer()->Errors().Items(0).Text().toStdString();
    EXPECT_EQ(shipped.Rows.last().Code, XMLNotifyErrorLog);
    EXPECT_EQ(shipped.Rows.last().State, TXMLState::sXMLSendingOutgoing);
    EXPECT_EQ(shipper->Producer()->State(), TXMLState::sXMLEnd);
    EXPECT_FALSE(shipped.Texts().contains(QStringLiteral("Class: TPingProducer.DoExecute (End)")));

    // A producer without dispatcher records the error and the run frame keeps it.
    std::unique_ptr<TPingProducer> alone = TCustomXML::New<TPingProducer>(&logger);
    EXPECT_NO_THROW(alone->Execute());
    ASSERT_GE(alone->Errors().Count(), 1);
    EXPECT_EQ(alone->Errors().Items(0).Text(), QStringLiteral("Exception: No dispatcher defined for TPingProducer"));
}

TEST_F(TXMLExchangeTest, AShipperFreesItsFourPartsInOrderEvenWhenTheFirstRefuses)
{
    QStringList freed;
    Freed = &freed;
    std::unique_ptr<TRefusingShipper> shipper = TCustomXMLShipper::New<TRefusingShipper>();
    auto* dispatcher = dynamic_cast<TScriptedDispatcher*>(shipper->Dispatcher());
    ASSERT_TRUE(dispatcher);
    dispatcher->Answer = InEnvelope(PingRS(QStringLiteral("5")));
    shipper->Execute();
    EXPECT_EQ(dispatcher->Sent.size(), 1);
    try {
        FreeObject(shipper.release());
        ADD_FAILURE() << "freed without complaint";
    } catch (const EForceFree& e) {
        ASSERT_EQ(e.GetExceptions().size(), 1);
        EXPECT_EQ(e.GetExceptions().first()->Message(), QStringLiteral("The criteria refuse to go."));
    }
    Freed = nullptr;
    EXPECT_EQ(freed, (QStringList{QStringLiteral("criteria"), QStringLiteral("dispatcher"), QStringLiteral("producer"),
                                  QStringLiteral("logger")}));
}

// The demo with its channel rows; the first row's hotel code is Code, its hotel number Hotel.
class TXMLExchangeKeysTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        UnitTable::StartUnits(UnitTable::TLayer::NumberSeries);
        CustomerOTAFX::TUnitController::Initialization();
        XMLClassesXE::TUnitController::Initialization();
        SetUpDemoPool();
        if (HasFatalFailure())
            return;
        // The demo's customers carry no currency, which a channel row's hotel needs.
        Execute(QStringLiteral("UPDATE Customer SET CurrencyNumber = (SELECT MIN(CountryNumber) FROM Countries WHERE CurrencyCode <> '') "
                               "WHERE CurrencyNumber IS NULL AND CustomerNumber IN (SELECT CustomerNumber FROM CustomerOTA)"));
        const TDbResultSet first = Query(QStringLiteral("SELECT TOP 1 CO.CustomerNumber, CO.HotelCode, C.HotelNumber FROM CustomerOTA CO "
                                                        "INNER JOIN Customer C ON C.CustomerNumber = CO.CustomerNumber "
                                                        "ORDER BY CO.CustomerNumber"));
        ASSERT_EQ(first.RowCount(), 1);
        Code = first.Value(0, 1).AsString();
        Hotel = first.Value(0, 2).AsInteger();
        Execute(QStringLiteral("UPDATE CustomerOTA SET XMLTargetNameSpace = :NS WHERE CustomerNumber = :N"),
                {{QStringLiteral("NS"), ChannelNamespace}, {QStringLiteral("N"), first.Value(0, 0).AsInteger()}});
    }
    void TearDown() override
    {
        XMLClassesXE::TUnitController::Finalization();
        CustomerOTAFX::TUnitController::Finalization();
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::NumberSeries);
        TPoolTest::TearDown();
    }

    const QString ChannelNamespace = QStringLiteral("urn:velkado:test:channel");
    QString Code;
    int Hotel = 0;
};

TEST_F(TXMLExchangeKeysTest, OutgoingDocumentsAreMadeInTheNamespaceOfTheHotelsChannelKeys)
{
    ASSERT_FALSE(Code.isEmpty());
    TPingCriteria criteria;
    criteria.SetHotelCode(Code);
    EXPECT_EQ(criteria.Keys().HotelCode, Code);
    EXPECT_EQ(criteria.Keys().HotelNumber, Hotel);
    EXPECT_EQ(criteria.Keys().XMLTargetNameSpace, ChannelNamespace);

    // A producer's document: in the namespace of its criteria's keys, or of its binding for a
    // code without a row.
    for (const QString& code : {Code, QStringLiteral("NO SUCH CODE")}) {
        SCOPED_TRACE(code.toStdString());
        TPingCriteria byCode;
        byCode.SetHotelCode(code);
        std::unique_ptr<TPingProducer> producer = TCustomXML::New<TPingProducer>();
        producer->SetCriteria(&byCode);
        producer->Execute(TExecuteTypes{TExecuteType::etOutgoing});
        ASSERT_TRUE(producer->OutgoingContainer().HasContents());
        EXPECT_EQ(producer->OutgoingContainer().Node()->NamespaceURI(), code == Code ? ChannelNamespace : OTANamespace);
        EXPECT_EQ(producer->Errors().Count(), 0);
    }

    // A listener's answer: in the namespace of the keys of its hotel code.
    std::unique_ptr<TPingListener> listener = TCustomXML::New<TPingListener>();
    listener->SetHotelCode(Code);
    EXPECT_EQ(listener->Keys().HotelNumber, Hotel);
    listener->Execute(LoadXMLData(PingRQ(QStringLiteral("keys"))), {TExecuteType::etIncoming, TExecuteType::etOutgoing});
    EXPECT_EQ(listener->OutgoingContainer().Node()->NamespaceURI(), ChannelNamespace);
    EXPECT_EQ(listener->HotelCode(), Code);
    EXPECT_EQ(listener->Errors().Count(), 0);
}

} // namespace
