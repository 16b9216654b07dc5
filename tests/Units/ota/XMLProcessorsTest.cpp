// The XML processor registry: the look-ups of a processor class's description, the list that
// keeps one entry per class under its lock, the manager's launch by method name with the
// arguments written back, its edge cases as one table, and a class registered on another
// thread while a launch runs.
#include "tests/Units/ota/XMLTestMessages.h"

#include "Units/ota/OTAProcessors.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace xmltest;

namespace {

// What the processors did, in order: made, called, freed.
QStringList Events;

// A listener of pings with channel keys of its own.
class TPingMessage : public TCustomListenerXML {
public:
    static const TCustomListenerXMLClass& Class()
    {
        static const TCustomListenerXMLClassOf<TPingMessage, TPingRQBinding, TPingRSBinding> c;
        return c;
    }
    const TCustomListenerXMLClass& ListenerClass() const override { return Class(); }

protected:
    bool DoResume() override { return false; }
};

// Serves the listener side of pings on channels "Booking" and "Direct"; its method Echo
// appends the message's echo data to its first argument, a by-reference slot.
class TPingProcessor : public TXMLAbstractProcessor {
public:
    // AName: the class made (the dynamic type is not yet, or no longer, the class's own in the
    // base's constructor and destructor).
    explicit TPingProcessor(TCustomXML* AXML, const char* AName = "TPingProcessor")
        : TXMLAbstractProcessor(AXML), FName(QString::fromLatin1(AName))
    {
        Events << FName + QStringLiteral(" made");
    }
    ~TPingProcessor() override { Events << FName + QStringLiteral(" freed"); }

    static const TXMLProcessorClass& Class()
    {
        static const TXMLProcessorClassOf<TPingProcessor> c(
            {{QStringLiteral("Booking"), TXMLProcessorKind::xpkListener, {QStringLiteral("Booking"), QStringLiteral("Direct")}},
             // Only the first description counts.
             {QStringLiteral("Other"), TXMLProcessorKind::xpkProducer, {QStringLiteral("Other")}}},
            {{QStringLiteral("Echo"), &TPingProcessor::Echo}, {QStringLiteral("Fail"), &TPingProcessor::Fail}});
        return c;
    }
    static TCustomXMLBindingClass XMLClass() { return &XMLBindingClass<TPingRQBinding>(); }

    void Echo(TValueArray& Args)
    {
        Events << ClassName() + QStringLiteral(" Echo");
        const std::shared_ptr<IXMLNode> node = IncomingNode();
        const std::shared_ptr<IXMLNode> data = node ? node->FindNode(QStringLiteral("EchoData")) : nullptr;
        Args[0] = TValue(Variant(VarToStr(Args[0].AsVariant()) + (data ? data->Text() : QStringLiteral("-"))));
    }
    void Fail(TValueArray&)
    {
        Events << ClassName() + QStringLiteral(" Fail");
        throw EConvertError(QStringLiteral("The processor fails."));
    }

private:
    QString FName;
};

// The producer side of pings on channel "Booking", without the method Echo.
class TProducerProcessor : public TPingProcessor {
public:
    explicit TProducerProcessor(TCustomXML* AXML) : TPingProcessor(AXML, "TProducerProcessor") {}
    static const TXMLProcessorClass& Class()
    {
        static const TXMLProcessorClassOf<TProducerProcessor> c(
            {{QStringLiteral("Booking"), TXMLProcessorKind::xpkProducer, {QStringLiteral("Booking")}}}, {});
        return c;
    }
};

// The listener side of "Booking" as well, without the method Echo.
class TSilentProcessor : public TPingProcessor {
public:
    explicit TSilentProcessor(TCustomXML* AXML) : TPingProcessor(AXML, "TSilentProcessor") {}
    static const TXMLProcessorClass& Class()
    {
        static const TXMLProcessorClassOf<TSilentProcessor> c(
            {{QStringLiteral("Booking"), TXMLProcessorKind::xpkListener, {QStringLiteral("Booking")}}},
            {{QStringLiteral("Other"), &TSilentProcessor::Echo}});
        return c;
    }
};

// Declares no description.
class TBareProcessor : public TPingProcessor {
public:
    explicit TBareProcessor(TCustomXML* AXML) : TPingProcessor(AXML, "TBareProcessor") {}
    static const TXMLProcessorClass& Class()
    {
        static const TXMLProcessorClassOf<TBareProcessor> c({}, {{QStringLiteral("Echo"), &TBareProcessor::Echo}});
        return c;
    }
};

// Serves responses only, on "Booking".
class TResponseProcessor : public TPingProcessor {
public:
    explicit TResponseProcessor(TCustomXML* AXML) : TPingProcessor(AXML, "TResponseProcessor") {}
    static const TXMLProcessorClass& Class()
    {
        static const TXMLProcessorClassOf<TResponseProcessor> c(
            {{QStringLiteral("Booking"), TXMLProcessorKind::xpkListener, {QStringLiteral("Booking")}}},
            {{QStringLiteral("Echo"), &TResponseProcessor::Echo}});
        return c;
    }
    static TCustomXMLBindingClass XMLClass() { return &XMLBindingClass<TPingRSBinding>(); }
};

// The listener side of "Booking"; its Echo registers TLateProcessor from another thread.
class TRegisteringProcessor : public TPingProcessor {
public:
    explicit TRegisteringProcessor(TCustomXML* AXML) : TPingProcessor(AXML, "TRegisteringProcessor") {}
    static const TXMLProcessorClass& Class();
    void RegisterLate(TValueArray& Args);
};

class TLateProcessor : public TPingProcessor {
public:
    explicit TLateProcessor(TCustomXML* AXML) : TPingProcessor(AXML, "TLateProcessor") {}
    static const TXMLProcessorClass& Class()
    {
        static const TXMLProcessorClassOf<TLateProcessor> c(
            {{QStringLiteral("Booking"), TXMLProcessorKind::xpkListener, {QStringLiteral("Booking")}}},
            {{QStringLiteral("Echo"), &TLateProcessor::Echo}});
        return c;
    }
};

const TXMLProcessorClass& TRegisteringProcessor::Class()
{
    static const TXMLProcessorClassOf<TRegisteringProcessor> c(
        {{QStringLiteral("Booking"), TXMLProcessorKind::xpkListener, {QStringLiteral("Booking")}}},
        {{QStringLiteral("Echo"), &TRegisteringProcessor::RegisterLate}});
    return c;
}

void TRegisteringProcessor::RegisterLate(TValueArray& Args)
{
    std::thread other([] { TLateProcessor::Class().Register(); });
    other.join();
    Echo(Args);
}

class TXMLProcessorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XMLClassesXE::TUnitController::Initialization();
        OTAProcessors::TUnitController::Initialization();
        Events.clear();
        FMessage = TCustomXML::New<TPingMessage>();
        FMessage->IncomingContainer().Change(QStringLiteral("<OTA_PingRQ xmlns=\"%1\"><EchoData>ping</EchoData></OTA_PingRQ>").arg(OTANamespace));
        TCustomerOTAKeys keys;
        keys.HotelCode = QStringLiteral("HOT1");
        FMessage->SetKeys(keys);
    }
    void TearDown() override
    {
        FMessage.reset();
        OTAProcessors::TUnitController::Finalization();
        XMLClassesXE::TUnitController::Finalization();
    }

    QStringList WarningTexts() const
    {
        QStringList texts;
        for (int i = 0; i < FMessage->Warnings().Count(); ++i)
            texts << FMessage->Warnings().Items(i).Text();
        return texts;
    }

    std::unique_ptr<TPingMessage> FMessage;
};

TEST_F(TXMLProcessorsTest, AClassAnswersFromItsFirstDescription)
{
    const TXMLProcessorClass& ping = TPingProcessor::Class();
    EXPECT_EQ(ping.GetChannelName(), QStringLiteral("Booking"));
    EXPECT_EQ(ping.GetProcessorKind(), TXMLProcessorKind::xpkListener);
    EXPECT_TRUE(ping.SupportsChannel(QStringLiteral("Direct")));
    // Exact names: letter case and blanks count; the second description's channel is none.
    for (const char* name : {"direct", "Direct ", "", "Other"})
        EXPECT_FALSE(ping.SupportsChannel(QString::fromLatin1(name))) << name;

    const std::shared_ptr<IXMLNode> request = FMessage->IncomingNode();
    const std::shared_ptr<IXMLNode> response = XMLBindingClass<TPingRSBinding>().NewXML(QStringLiteral("<OTA_PingRS/>"));
    EXPECT_TRUE(ping.CanProcess(TXMLProcessorKind::xpkListener, request, QStringLiteral("Booking"), QString()));
    EXPECT_TRUE(ping.CanProcess(TXMLProcessorKind::xpkListener, nullptr, QStringLiteral("Booking"), QString()));
    EXPECT_FALSE(ping.CanProcess(TXMLProcessorKind::xpkListener, response, QStringLiteral("Booking"), QString()));
    EXPECT_FALSE(ping.CanProcess(TXMLProcessorKind::xpkProducer, request, QStringLiteral("Booking"), QString()));
    EXPECT_TRUE(ping.CheckXML(TXMLProcessorKind::xpkProducer, nullptr, QStringLiteral("none"), QString()));
    EXPECT_TRUE(ping.CheckXML(TXMLProcessorKind::xpkListener, FMessage.get(), QStringLiteral("Booking"), QString()));

    // A class without description serves no channel.
    const TXMLProcessorClass& bare = TBareProcessor::Class();
    EXPECT_EQ(bare.GetChannelName(), QString());
    EXPECT_EQ(bare.GetProcessorKind(), TXMLProcessorKind::xpkListener);
    EXPECT_FALSE(bare.SupportsChannel(QStringLiteral("Booking")));
    EXPECT_FALSE(bare.SupportsChannel(QString()));

    EXPECT_EQ(ping.ClassName(), QStringLiteral("TPingProcessor"));
    EXPECT_TRUE(ping.FindMethod(QStringLiteral("Echo")));
    EXPECT_FALSE(ping.FindMethod(QStringLiteral("echo")));
}

TEST_F(TXMLProcessorsTest, TheListKeepsOneEntryPerClassInRegistrationOrder)
{
    TSilentProcessor::Class().Register();
    TPingProcessor::Class().Register();
    TSilentProcessor::Class().Register();
    EXPECT_EQ(TProcessorList::GetItems(), (QList<const TXMLProcessorClass*>{&TSilentProcessor::Class(), &TPingProcessor::Class()}));
    // A copy: changing the list afterwards leaves it alone.
    const QList<const TXMLProcessorClass*> copy = TProcessorList::GetItems();
    TSilentProcessor::Class().UnRegister();
    EXPECT_EQ(copy.size(), 2);
    EXPECT_EQ(TProcessorList::GetItems(), QList<const TXMLProcessorClass*>{&TPingProcessor::Class()});
    {
        TXMLProcessorManager manager;
        TBareProcessor::Class().Register();
        TProducerProcessor::Class().Register();
        EXPECT_EQ(manager.GetProcessorClasses(TXMLProcessorKind::xpkListener, FMessage.get(), QStringLiteral("Booking"), QString()),
                  QList<const TXMLProcessorClass*>{&TPingProcessor::Class()});
        EXPECT_EQ(manager.GetProcessorClasses(TXMLProcessorKind::xpkProducer, FMessage.get(), QStringLiteral("Booking"), QString()),
                  QList<const TXMLProcessorClass*>{&TProducerProcessor::Class()});
        // Without a message every registered class is kept, in registration order.
        EXPECT_EQ(manager.GetProcessorClasses(TXMLProcessorKind::xpkProducer, nullptr, QStringLiteral("none"), QString()),
                  (QList<const TXMLProcessorClass*>{&TPingProcessor::Class(), &TBareProcessor::Class(), &TProducerProcessor::Class()}));
    }
    // Without the unit's list a registration is refused.
    OTAProcessors::TUnitController::Finalization();
    EXPECT_THROW(TPingProcessor::Class().Register(), EXML);
    OTAProcessors::TUnitController::Initialization();
    EXPECT_TRUE(TProcessorList::GetItems().isEmpty());
}

TEST_F(TXMLProcessorsTest, TheLaunchEdgeCases)
{
    const QString made = QStringLiteral(" made"), freed = QStringLiteral(" freed"), echo = QStringLiteral(" Echo");
    const struct TCase {
        const char* Name;
        QList<const TXMLProcessorClass*> Registered;
        QString Channel;
        bool Result;
        QStringList Events;
        QString Argument;   // the by-reference slot after the launch
        QStringList Warnings;
    } cases[] = {
        {"no processor: the filled-in warning, no call", {}, QStringLiteral("Booking"), false, {}, QStringLiteral("in:"),
         {QStringLiteral("Log warning: No processor registred for hotel code HOT1 channel Booking.")}},
        {"a class without the method is made and freed without a call", {&TSilentProcessor::Class()}, QStringLiteral("Booking"),
         false, {QStringLiteral("TSilentProcessor") + made, QStringLiteral("TSilentProcessor") + freed}, QStringLiteral("in:"), {}},
        {"true when another class had the method", {&TSilentProcessor::Class(), &TPingProcessor::Class()}, QStringLiteral("Booking"),
         true,
         {QStringLiteral("TSilentProcessor") + made, QStringLiteral("TSilentProcessor") + freed, QStringLiteral("TPingProcessor") + made,
          QStringLiteral("TPingProcessor") + echo, QStringLiteral("TPingProcessor") + freed},
         QStringLiteral("in:ping"), {}},
        {"registered twice: called once", {&TPingProcessor::Class(), &TPingProcessor::Class()}, QStringLiteral("Direct"), true,
         {QStringLiteral("TPingProcessor") + made, QStringLiteral("TPingProcessor") + echo, QStringLiteral("TPingProcessor") + freed},
         QStringLiteral("in:ping"), {}},
        {"a class without description serves no channel", {&TBareProcessor::Class()}, QStringLiteral("Booking"), false, {},
         QStringLiteral("in:"), {QStringLiteral("Log warning: No processor registred for hotel code HOT1 channel Booking.")}},
        {"another document or kind: none", {&TResponseProcessor::Class(), &TProducerProcessor::Class()}, QStringLiteral("Booking"),
         false, {}, QStringLiteral("in:"), {QStringLiteral("Log warning: No processor registred for hotel code HOT1 channel Booking.")}},
        {"the channel in other letters: none", {&TPingProcessor::Class()}, QStringLiteral("booking"), false, {}, QStringLiteral("in:"),
         {QStringLiteral("Log warning: No processor registred for hotel code HOT1 channel booking.")}},
        {"every accepting class in order, the slot passed on", {&TPingProcessor::Class(), &TLateProcessor::Class()},
         QStringLiteral("Booking"), true,
         {QStringLiteral("TPingProcessor") + made, QStringLiteral("TPingProcessor") + echo, QStringLiteral("TPingProcessor") + freed,
          QStringLiteral("TLateProcessor") + made, QStringLiteral("TLateProcessor") + echo, QStringLiteral("TLateProcessor") + freed},
         QStringLiteral("in:pingping"), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        for (const TXMLProcessorClass* registered : c.Registered)
            registered->Register();
        TValueArray args = MakeValueArray({TValue(Variant(QStringLiteral("in:")))});
        EXPECT_EQ(TXMLProcessorManager().Launch(FMessage.get(), c.Channel, QStringLiteral("Echo"), args), c.Result);
        EXPECT_EQ(Events, c.Events);
        EXPECT_EQ(VarToStr(args[0].AsVariant()), c.Argument);
        EXPECT_EQ(WarningTexts(), c.Warnings);
        TearDown();
    }
}

TEST_F(TXMLProcessorsTest, AFailingMethodEndsTheLaunchAndItsInstanceIsStillFreed)
{
    TPingProcessor::Class().Register();
    TLateProcessor::Class().Register();
    TValueArray args;
    EXPECT_THROW(TXMLProcessorManager().Launch(TXMLProcessorKind::xpkListener, FMessage.get(), QStringLiteral("Booking"),
                                               QStringLiteral("Fail"), args),
                 EConvertError);
    EXPECT_EQ(Events, (QStringList{QStringLiteral("TPingProcessor made"), QStringLiteral("TPingProcessor Fail"),
                                   QStringLiteral("TPingProcessor freed")}));
}

TEST_F(TXMLProcessorsTest, AClassRegisteredOnAnotherThreadDuringALaunchCountsOnlyLater)
{
    TRegisteringProcessor::Class().Register();
    TValueArray args = MakeValueArray({TValue(Variant(QString()))});
    TXMLProcessorManager manager;
    EXPECT_TRUE(manager.Launch(FMessage.get(), QStringLiteral("Booking"), QStringLiteral("Echo"), args));
    EXPECT_FALSE(Events.contains(QStringLiteral("TLateProcessor Echo")));
    EXPECT_EQ(TProcessorList::GetItems().size(), 2);
    Events.clear();
    EXPECT_TRUE(manager.Launch(FMessage.get(), QStringLiteral("Booking"), QStringLiteral("Echo"), args));
    EXPECT_TRUE(Events.contains(QStringLiteral("TLateProcessor Echo")));
    EXPECT_EQ(VarToStr(args[0].AsVariant()), QStringLiteral("pingpingping"));
}

TEST(XMLValueArrayTest, MakeValueArrayCopiesEachValue)
{
    QList<TValue> values{TValue(Variant(1)), TValue(Variant(QStringLiteral("two"))), TValue()};
    TValueArray copy = MakeValueArray(values);
    ASSERT_EQ(copy.size(), 3);
    values[0] = TValue(Variant(9));
    EXPECT_EQ(copy[0].AsVariant().AsInteger(), 1);
    EXPECT_EQ(VarToStr(copy[1].AsVariant()), QStringLiteral("two"));
    EXPECT_TRUE(copy[2].IsEmpty());
}

} // namespace
