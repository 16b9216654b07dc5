// The exchange logger against the demo's database: a new entry and its numbered rows, a
// resumed entry, the texts of a message's warning and of notifications without node, the
// summary's flags as one table, texts cut for a bounded XML column only, a shipped ping
// against the htng peer (tests/support/peers/peers.py) read back through the log's selects,
// rows that stay after the caller's rollback and rows dropped while the caller holds the
// write lock, and the summary asked of a processor.
#include "tests/Units/ota/OTALogTestSupport.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/Win32CL.h"

#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace otalogtest;
using namespace xmltest;

namespace {

using enum TOTACommunicationStatus;

// Notes every notification of the message it is attached to.
class TNotificationTrail {
public:
    explicit TNotificationTrail(TCustomXML& AXML)
    {
        FObserver.SetOnCall([this](TqxObserver*, int ACode, TObject*, const QList<TValue>&) { Codes << QString::number(ACode); });
        AXML.Subject().Attach(&FObserver);
    }
    QStringList Codes;

private:
    TqxObserver FObserver;
};

// Sends a ping and takes its answer.
class TLoggedPingProducer : public TCustomProducerXML {
public:
    static const TCustomProducerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TLoggedPingProducer, TPingRSBinding, TPingRQBinding> c;
        return c;
    }
    const TCustomProducerXMLClass& ProducerClass() const override { return Class(); }

protected:
    bool DoResume() override { return true; }
    void LogCriteria() override { Information(QStringLiteral("criteria")); }
    void DoOutgoing(const std::shared_ptr<IXMLNode>& ANode) override { ANode->AddChild(QStringLiteral("EchoData"))->SetText(QStringLiteral("logged")); }
    void IncomingSuccess() override {}
    void IncomingWarning() override {}
    void IncomingError() override {}
    TXMLStatuses GetIncomingStatuses() override { return {TXMLStatus::xsSuccess}; }
};

QString PeerAddress;

// The ping dispatcher bound to the peer of the case.
class TPeerPingDispatcher : public TPingDispatcher {
public:
    TPeerPingDispatcher() : TPingDispatcher(PeerAddress) {}
};

class TLoggedPingShipper : public TCustomXMLShipper {
protected:
    const TCustomProducerCriteriaClass& CriteriaClass() const override
    {
        return ClassReference<TCustomProducerCriteria, TCustomProducerCriteria>();
    }
    const TCustomXMLDispatcherClass& DispatcherClass() const override
    {
        return ClassReference<TCustomXMLDispatcher, TPeerPingDispatcher>();
    }
    const TCustomXMLLoggerClass& LoggerClass() const override { return ClassReference<TCustomXMLLogger, TVelkadoXMLLogger>(); }
    const TCustomProducerXMLClass& ProducerClass() const override { return TLoggedPingProducer::Class(); }
};

// Gives the summary of every ping exchange on channel "Logged".
class TSummaryProcessor : public TXMLAbstractProcessor {
public:
    using TXMLAbstractProcessor::TXMLAbstractProcessor;
    static const TXMLProcessorClass& Class()
    {
        static const TXMLProcessorClassOf<TSummaryProcessor> c(
            {{QStringLiteral("Logged"), TXMLProcessorKind::xpkProducer, {QStringLiteral("Logged")}}},
            {{TVelkadoXMLLogger::GetLogBaseDataMethod, &TSummaryProcessor::GetLogBaseData}});
        return c;
    }
    static TCustomXMLBindingClass XMLClass() { return &XMLBindingClass<TPingRQBinding>(); }

    void GetLogBaseData(TValueArray& Args)
    {
        auto* value = dynamic_cast<TLogBaseDataValue*>(Args[0].AsObject());
        value->Data.FHotelCode = QStringLiteral("PROC");
        value->Data.FStatus = ocsWarning;
        value->Data.FCRSKey1 = QStringLiteral("from the processor");
    }
};

// An answer document, as a message's outgoing container takes it.
QString PingRSText()
{
    return QStringLiteral("<OTA_PingRS xmlns=\"%1\"><EchoData>logged</EchoData></OTA_PingRS>").arg(OTANamespace);
}

// The message whose run notifies what the test gives it, with the logger attached.
std::unique_ptr<TTestXML> LoggedMessage(TVelkadoXMLLogger& ALogger, std::function<void(TTestXML&)> AProcess)
{
    std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>(&ALogger);
    xml->OnProcess = std::move(AProcess);
    return xml;
}

class TOTALoggerTest : public TOTALogTest {
protected:
    void TearDown() override
    {
        PeerAddress.clear();
        TOTALogTest::TearDown();
    }
};

TEST_F(TOTALoggerTest, ANewEntryNumbersItsRowsAndAResumedOneNumbersOn)
{
    TVelkadoXMLLogger logger;
    std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>();
    logger.New();
    const int key = logger.GetID();
    EXPECT_GT(key, 0);
    for (const char* text : {"one", "two", "three"})
        logger.WriteLog(*xml, QString(), QString(), XMLNotifyInformation, QStringLiteral("u"), TXMLState::sXMLBegin, At(0),
                        QStringLiteral("hotel"), QStringLiteral("requestor"), QString::fromLatin1(text));
    ASSERT_TRUE(TDbLogWriter::Shared().Flush());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALogBase WHERE OTALogId = %1").arg(key)), 1);
    EXPECT_EQ(Details(key, QStringLiteral("PK, SK, Text, UniqueID, HotelCode, RequestorCode, State")),
              QStringLiteral("%1|0|one|u|hotel|requestor|1;%1|1|two|u|hotel|requestor|1;%1|2|three|u|hotel|requestor|1").arg(key));
    // The empty summary of a new entry.
    EXPECT_EQ(Rows(QStringLiteral("SELECT RootType, ActivityType, FKOTAHotelCode, PMSKey1, PMSKey2, Status, Journey, EchoToken "
                                  "FROM OTALogBase WHERE OTALogId = %1")
                       .arg(key)),
              QStringLiteral("0|0||-1|-1|null|null|null"));

    // An entry whose highest SK is 4 goes on with 5, also on the logger whose New left the
    // master in the empty select mode.
    logger.New();
    const int other = logger.GetID();
    for (int i = 0; i < 5; ++i)
        logger.WriteLog(*xml, QString(), QString(), XMLNotifyInformation, QString(), TXMLState::sXMLBegin, At(0), QString(), QString(),
                        QStringLiteral("row %1").arg(i));
    ASSERT_TRUE(TDbLogWriter::Shared().Flush());
    for (TVelkadoXMLLogger* resuming : {&logger, static_cast<TVelkadoXMLLogger*>(nullptr)}) {
        std::unique_ptr<TVelkadoXMLLogger> fresh;
        if (!resuming) {
            fresh = std::make_unique<TVelkadoXMLLogger>();
            resuming = fresh.get();
        }
        resuming->Resume(other);
        EXPECT_EQ(resuming->GetID(), other);
        EXPECT_EQ(resuming->MX().SK(), TOTALogFX::GetMaxSK(other) + 1);
        resuming->WriteLog(*xml, QString(), QString(), XMLNotifyInformation, QString(), TXMLState::sXMLResuming, At(0), QString(),
                           QString(), QStringLiteral("resumed"));
        ASSERT_TRUE(TDbLogWriter::Shared().Flush());
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT SK FROM OTALog WHERE PK = %1 AND Text = 'resumed' ORDER BY SK").arg(other)),
              QStringLiteral("5;6"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALogBase WHERE OTALogId = %1").arg(other)), 1);

    // A key without master row.
    try {
        logger.Resume(987654);
        ADD_FAILURE() << "resumed a missing entry";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TVelkadoXMLLogger cannot resume. PK 987654 doesn' exists."));
    }
}

TEST_F(TOTALoggerTest, AWarningAndNotificationsWithoutNodeAsTheyAreStored)
{
    TVelkadoXMLLogger logger;
    logger.New();
    std::unique_ptr<TTestXML> xml = LoggedMessage(logger, [](TTestXML& AXML) {
        AXML.OutgoingContainer().Change(PingRSText());
        AXML.NotifyOutgoing();
        AXML.Warning(QStringLiteral("careful"), TXMLError::eXMLNone);
        AXML.Information(QStringLiteral("no node"));
    });
    xml->Execute();
    ASSERT_TRUE(TDbLogWriter::Shared().Flush());
    const int key = logger.GetID();

    EXPECT_EQ(Rows(QStringLiteral("SELECT Text, ErrorText FROM OTALog WHERE PK = %1 AND Kind = %2").arg(key).arg(XMLNotifyWarningLog)),
              QStringLiteral("Log warning: careful|Log warning: careful"));
    // Only the outgoing document's row carries a root and XML.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Root FROM OTALog WHERE PK = %1 AND Kind = %2").arg(key).arg(XMLNotifyOutgoing)),
              QStringLiteral("OTA_PingRS"));
    EXPECT_TRUE(Rows(QStringLiteral("SELECT XML FROM OTALog WHERE PK = %1 AND Kind = %2").arg(key).arg(XMLNotifyOutgoing))
                    .contains(QStringLiteral("<EchoData>logged</EchoData>")));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALog WHERE PK = %1 AND Kind NOT IN (71, 72) AND "
                                   "(IsNull(Root, '') <> '' OR IsNull(XML, '') <> '')")
                        .arg(key)),
              0);
    EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM OTALog WHERE PK = %1 AND Kind NOT IN (71, 72)").arg(key)), 3);
    // Error texts belong to errors and warnings only.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALog WHERE PK = %1 AND IsNull(ErrorText, '') <> '' AND Kind NOT BETWEEN 74 AND 79")
                        .arg(key)),
              0);
}

TEST_F(TOTALoggerTest, TheSummarysFlagsChooseTheColumnsItChanges)
{
    TLogBaseData full;
    full.FRootType = TOTARootType::ortOTA_HotelResNotifRQ;
    full.FActivityType = TOTAActivityType::oatModify;
    full.FHotelCode = QStringLiteral("NEW");
    full.FPMSKey1 = 11;
    full.FPMSKey2 = 2;
    full.FPMSKey3 = QStringLiteral("p3");
    full.FCRSKey1 = QStringLiteral("c1");
    full.FCRSKey2 = QStringLiteral("c2");
    full.FCRSKey3 = QStringLiteral("c3");
    full.FJourney = TOTAJourney::ojOutbound;
    full.FEchoToken = QStringLiteral("tok");
    full.FStatus = ocsWarning;

    const QString columns = QStringLiteral("RootType, ActivityType, FKOTAHotelCode, PMSKey1, PMSKey2, PMSKey3, CRSKey1, CRSKey2, CRSKey3, "
                                           "Journey, EchoToken, Status");
    const QString before = QStringLiteral("1|1|OLD|7|0|q|a|b|c|0|old|3");
    struct TCase {
        const char* Name;
        std::function<void(TLogBaseData&)> Flags;
        QString Expected;
    };
    const TCase cases[] = {
        {"every column", [](TLogBaseData&) {}, QStringLiteral("%1|%2|NEW|11|2|p3|c1|c2|c3|1|tok|2").arg(int(full.FRootType)).arg(int(full.FActivityType))},
        {"the status only", [](TLogBaseData& D) { D.FOnlyStatusFlag = true; }, QStringLiteral("1|1|OLD|7|0|q|a|b|c|0|old|2")},
        {"the CRS keys and the status", [](TLogBaseData& D) { D.FOnlyCRSKeysFlag = true; }, QStringLiteral("1|1|OLD|7|0|q|c1|c2|c3|0|old|2")},
        {"the PMS keys and the rest but status and CRS keys", [](TLogBaseData& D) { D.FOnlyPMSKeysFlag = true; },
         QStringLiteral("%1|%2|NEW|11|2|p3|a|b|c|1|tok|3").arg(int(full.FRootType)).arg(int(full.FActivityType))},
        {"an empty hotel code leaves the column", [](TLogBaseData& D) { D.FHotelCode.clear(); },
         QStringLiteral("%1|%2|OLD|11|2|p3|c1|c2|c3|1|tok|2").arg(int(full.FRootType)).arg(int(full.FActivityType))},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVelkadoXMLLogger logger;
        logger.New();
        TLogBaseData old;
        old.FRootType = TOTARootType(1);
        old.FActivityType = TOTAActivityType::oatSell;
        old.FHotelCode = QStringLiteral("OLD");
        old.FPMSKey1 = 7;
        old.FPMSKey3 = QStringLiteral("q");
        old.FCRSKey1 = QStringLiteral("a");
        old.FCRSKey2 = QStringLiteral("b");
        old.FCRSKey3 = QStringLiteral("c");
        old.FEchoToken = QStringLiteral("old");
        old.FStatus = ocsError;
        logger.ChangeLogBase(old);
        EXPECT_EQ(Rows(QStringLiteral("SELECT %1 FROM OTALogBase WHERE OTALogId = %2").arg(columns).arg(logger.GetID())), before);
        TLogBaseData change = full;
        c.Flags(change);
        logger.ChangeLogBase(change);
        EXPECT_EQ(Rows(QStringLiteral("SELECT %1 FROM OTALogBase WHERE OTALogId = %2").arg(columns).arg(logger.GetID())), c.Expected);
    }
}

TEST_F(TOTALoggerTest, TextsAreCutForABoundedXMLColumnOnly)
{
    const QString document = QStringLiteral("<OTA_PingRQ>%1</OTA_PingRQ>").arg(QString(9000 - 25, QLatin1Char('x')));
    ASSERT_EQ(document.size(), 9000);
    const QString text(9000, QLatin1Char('t'));
    struct TCase {
        const char* Name;
        bool Bounded;
        int Stored;
    };
    for (const TCase& c : {TCase{"the default schema", false, 9000}, TCase{"an XML column of 7999 characters", true, OTALogBoundedTextLength}}) {
        SCOPED_TRACE(c.Name);
        if (c.Bounded) {
            // The older schema's table: the same columns, XML declared with its length.
            Execute(QStringLiteral("DROP TABLE OTALog"));
            Execute(QStringLiteral("CREATE TABLE OTALog (Datestamp DATETIME NOT NULL, ErrorText VARCHAR(7999) NULL, HotelCode VARCHAR(50) NULL, "
                                   "Kind INT NOT NULL, PK INT NOT NULL, RequestorCode VARCHAR(50) NULL, Root VARCHAR(50) NULL, SK INT NOT NULL, "
                                   "State INT NOT NULL, Text NVARCHAR(MAX) NULL, UniqueID VARCHAR(50) NULL, XML NVARCHAR(7999) NULL, "
                                   "PRIMARY KEY (PK, SK))"));
        }
        EXPECT_EQ(TOTALogFX::IsVarCharMAX(), !c.Bounded);
        TVelkadoXMLLogger logger;
        std::unique_ptr<TTestXML> xml = TCustomXML::New<TTestXML>();
        logger.New();
        logger.WriteLog(*xml, QStringLiteral("OTA_PingRQ"), document, XMLNotifyOutgoing, QString(), TXMLState::sXMLHandleOutgoing, At(0),
                        QString(), QString(), text);
        logger.WriteLog(*xml, QString(), QString(), XMLNotifyErrorException, QString(), TXMLState::sXMLHandleOutgoing, At(0), QString(),
                        QString(), text);
        ASSERT_TRUE(TDbLogWriter::Shared().Flush());
        EXPECT_EQ(Details(logger.GetID(), QStringLiteral("SK, LEN(XML), LEN(Text), LEN(ErrorText)")),
                  QStringLiteral("0|%1|%1|null;1|0|%1|%2").arg(c.Stored).arg(OTALogBoundedTextLength));
        EXPECT_EQ(Rows(QStringLiteral("SELECT XML FROM OTALog WHERE PK = %1 AND SK = 0").arg(logger.GetID())), document.left(c.Stored));
    }
}

TEST_F(TOTALoggerTest, AShippedPingLeavesOneRowPerNotificationAndTheInterfaceRunning)
{
    TNetPeer peer(QStringLiteral("htng"), {});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    PeerAddress = QStringLiteral("http://127.0.0.1:%1/HTNGService").arg(peer.Port());
    const QString hotel = QStringLiteral("SHIPPED");

    std::unique_ptr<TLoggedPingShipper> shipper = TCustomXMLShipper::New<TLoggedPingShipper>();
    auto& logger = dynamic_cast<TVelkadoXMLLogger&>(*shipper->Logger());
    TNotificationTrail trail(*shipper->Producer());
    shipper->Execute();
    const int key = logger.GetID();
    TLogBaseData done;
    done.FHotelCode = hotel;
    done.FStatus = ocsSuccess;
    done.FRootType = TOTARootType::ortOTA_PingRQ;
    done.FJourney = TOTAJourney::ojOutbound;
    logger.ChangeLogBase(done);
    ASSERT_TRUE(TDbLogWriter::Shared().Flush());
    ASSERT_EQ(peer.JsonLines(QStringLiteral("requests.jsonl")).size(), 1);

    // One master row, one detail row per notification in the order notified.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALogBase WHERE OTALogId = %1").arg(key)), 1);
    QStringList kinds;
    for (const QString& kind : Rows(QStringLiteral("SELECT Kind FROM OTALog WHERE PK = %1 ORDER BY SK").arg(key)).split(QLatin1Char(';')))
        kinds << kind;
    EXPECT_EQ(kinds, trail.Codes);
    EXPECT_EQ(Details(key, QStringLiteral("MAX(SK)")), QString::number(trail.Codes.size() - 1));
    // The documents' rows with their root names and XML.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Kind, Root FROM OTALog WHERE PK = %1 AND Kind IN (71, 72) ORDER BY SK").arg(key)),
              QStringLiteral("72|OTA_PingRQ;71|OTA_PingRS"));
    const QString outgoing = Rows(QStringLiteral("SELECT XML FROM OTALog WHERE PK = %1 AND Kind = 72").arg(key));
    EXPECT_EQ(outgoing, shipper->Producer()->GetOutgoing()->XML());
    EXPECT_TRUE(Rows(QStringLiteral("SELECT XML FROM OTALog WHERE PK = %1 AND Kind = 71").arg(key)).contains(QStringLiteral("EchoData")));

    // The interface runs, at the program's revision.
    EXPECT_EQ(TOTALogFX::GetOTAInterfaceRunning(hotel), TYesNo::ynYes);
    EXPECT_EQ(TOTALogFX::GetSubVersionRevision(hotel), TWin32CL::GetFileVersion(TFileCL::ModuleFileName()).SubVersionRevision);

    // The error-log select lists the exchange with its first time and its first XML (a ping's
    // root type lies beyond those listed with XML only).
    TOTALogFX fx;
    const double first = Query(QStringLiteral("SELECT Datestamp FROM OTALog WHERE PK = %1 AND SK = 0").arg(key)).Value(0, 0).AsFloat();
    const TDateTime day = std::floor(first);
    fx.SelectForErrorLogReport(day, day, hotel, {ocsSuccess}, false);
    fx.Client()->Open();
    ASSERT_EQ(fx.Client()->RecordCount(), 1);
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("OTALogID"))->AsInteger(), key);
    EXPECT_EQ(fx.Client()->FieldByName(QStringLiteral("XML"))->AsString(), outgoing);
    EXPECT_NEAR(fx.Client()->FieldByName(QStringLiteral("DateStamp"))->AsDateTime(), first, OneMillisecond);
    FreeObject(shipper.release());
}

TEST_F(TOTALoggerTest, RowsStandOutsideTheCallersTransaction)
{
    // A run inside the caller's open transaction that has written nothing: the rows are
    // written once the caller ends it, and stay after its rollback.
    int kept = 0;
    {
        TVelkadoXMLLogger logger;
        logger.New();
        TDbState* caller = TXState::Get(QStringLiteral("TOTALoggerTest.Caller"), nullptr, true);
        std::unique_ptr<TTestXML> xml = LoggedMessage(logger, [](TTestXML& AXML) { AXML.Information(QStringLiteral("inside")); });
        xml->Execute();
        EXPECT_EQ(xml->State(), TXMLState::sXMLEnd);
        TXState::Drop(caller, false);
        ASSERT_TRUE(TDbLogWriter::Shared().Flush());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALogBase WHERE OTALogId = %1").arg(logger.GetID())), 1);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALog WHERE PK = %1 AND Text = 'inside'").arg(logger.GetID())), 1);
        kept = logger.GetID();
    }

    // A caller that holds the write lock beyond the writer's (shortened) wait: the rows are
    // dropped, the run goes on, and the next row after the lock is written with its master.
    TVelkadoXMLLogger logger;
    logger.New();
    const int key = logger.GetID();
    TDbLogWriter& writer = TDbLogWriter::Shared();
    const int usualWait = writer.LockWaitMs();
    const int usualTimeOut = DefaultLockTimeOut();
    struct TRestore {
        TDbLogWriter& Writer;
        int Wait, TimeOut;
        ~TRestore()
        {
            Writer.SetLockWaitMs(Wait);
            SetDefaultLockTimeOut(TimeOut);
        }
    } restore{writer, usualWait, usualTimeOut};
    writer.SetLockWaitMs(200);
    SetDefaultLockTimeOut(50);
    TDbState* caller = TXState::Get(QStringLiteral("TOTALoggerTest.LockHolder"), nullptr, true);
    caller->Execute(QStringLiteral("UPDATE System SET SystemDate = SystemDate"));
    bool processed = false;
    std::unique_ptr<TTestXML> xml = LoggedMessage(logger, [&](TTestXML& AXML) {
        processed = true;
        AXML.Information(QStringLiteral("locked out"));
    });
    xml->Execute();
    EXPECT_TRUE(processed);
    EXPECT_EQ(xml->State(), TXMLState::sXMLEnd);
    ASSERT_TRUE(writer.Flush());
    // The logger's reads wait for no lock: an entry is resumed while the caller holds it.
    {
        TVelkadoXMLLogger reader;
        reader.Resume(kept);
        EXPECT_EQ(reader.MX().SK(), Count(QStringLiteral("SELECT COUNT(*) FROM OTALog WHERE PK = %1").arg(kept)));
    }
    TXState::Drop(caller, false);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALog WHERE PK = %1").arg(key)), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALogBase WHERE OTALogId = %1").arg(key)), 0);

    xml->Information(QStringLiteral("after the lock"));
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM OTALogBase WHERE OTALogId = %1").arg(key)), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Text FROM OTALog WHERE PK = %1").arg(key)), QStringLiteral("after the lock"));
}

TEST_F(TOTALoggerTest, TheSummaryAskedOfTheChannelsProcessors)
{
    TVelkadoXMLLogger logger;
    logger.New();
    std::unique_ptr<TLoggedPingProducer> producer = TCustomXML::New<TLoggedPingProducer>(&logger);

    // Without a processor of the channel: an empty record, nothing written, the warning logged.
    const TLogBaseData none = logger.LaunchSetLogBase(TXMLProcessorKind::xpkProducer, producer.get(), nullptr, QStringLiteral("Logged"), true);
    EXPECT_TRUE(none.FHotelCode.isEmpty());
    EXPECT_EQ(none.FStatus, ocsUnknown);
    EXPECT_EQ(producer->Warnings().Count(), 1);

    TSummaryProcessor::Class().Register();
    struct TUnregister {
        ~TUnregister() { TSummaryProcessor::Class().UnRegister(); }
    } unregister;
    TXMLProcessorManager manager;
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        const TLogBaseData data = logger.LaunchSetLogBase(TXMLProcessorKind::xpkProducer, producer.get(), &manager, QStringLiteral("Logged"), change);
        EXPECT_EQ(data.FHotelCode, QStringLiteral("PROC"));
        EXPECT_EQ(data.FCRSKey1, QStringLiteral("from the processor"));
        // The warning's log row reaches the master record through the shared writer, in its own time.
        ASSERT_TRUE(TDbLogWriter::Shared().Flush());
        EXPECT_EQ(Rows(QStringLiteral("SELECT FKOTAHotelCode, Status, CRSKey1 FROM OTALogBase WHERE OTALogId = %1").arg(logger.GetID())),
                  change ? QStringLiteral("PROC|%1|from the processor").arg(int(ocsWarning)) : QStringLiteral("|null|"));
    }
}

}   // namespace
