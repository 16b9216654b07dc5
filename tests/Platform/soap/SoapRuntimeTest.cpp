// The SOAP runtime: objects written by their field tables (optional, always written, nil,
// namespaces declared once) and read back, values in their XML Schema forms, hostile answers
// refused, and a call's answers told apart (the fault of a class, a plain fault, HTTP errors,
// answers that are no SOAP message) against a SOAP service over TLS.
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/soap/SoapCall.h"
#include "Platform/soap/SoapXml.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace soap;

const QString InnerRoot = QStringLiteral("Inner");
const TSoapUri OuterNs{QString(), QStringLiteral("urn:test:outer")};
const TSoapUri InnerNs{InnerRoot, QStringLiteral("/inner")};
const TSoapUri ArraysNs{QString(), QStringLiteral("urn:test:arrays")};

TSoapRoots Roots()
{
    TSoapRoots roots;
    roots.Set(InnerRoot, QStringLiteral("http://inner.test/"));
    return roots;
}

enum class TColour { Red, Green, Blue };

const TSoapEnumType& SoapEnumType(TColour)
{
    static const TSoapEnumType type(QStringLiteral("Colour"), OuterNs, {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    return type;
}

class TInner : public TRemotableOf<TInner> {
public:
    static const TRemotableClass& Class()
    {
        static const auto c = TRemotableClass::Of<TInner>(QStringLiteral("Inner"), InnerNs,
                                                          {Field(&TInner::Label, QStringLiteral("Label")),
                                                           Field(&TInner::Number, QStringLiteral("Number"))});
        return c;
    }
    TSoapValue<QString> Label;
    TSoapValue<qint32> Number;
};

class TOuter : public TRemotableOf<TOuter> {
public:
    static const TRemotableClass& Class()
    {
        static const auto c = TRemotableClass::Of<TOuter>(
            QStringLiteral("Outer"), OuterNs,
            {Field(&TOuter::Name, QStringLiteral("Name")), Field(&TOuter::Count, QStringLiteral("Count")).Always(),
             Field(&TOuter::Colour, QStringLiteral("Colour")).Always(), Field(&TOuter::Limit, QStringLiteral("Limit")).Nil(),
             Field(&TOuter::Flag, QStringLiteral("Flag")), Field(&TOuter::Child, QStringLiteral("Child")),
             Field(&TOuter::Items, QStringLiteral("Items")).Items(QStringLiteral("Item")),
             Field(&TOuter::Tags, QStringLiteral("Tags")).Items(QStringLiteral("string"), ArraysNs),
             Field(&TOuter::Data, QStringLiteral("Data")), Field(&TOuter::When, QStringLiteral("When")),
             Field(&TOuter::Ratio, QStringLiteral("Ratio")), Field(&TOuter::Big, QStringLiteral("Big"))});
        return c;
    }
    TSoapValue<QString> Name;
    TSoapValue<qint32> Count;
    TSoapValue<TColour> Colour;
    TSoapValue<qint32> Limit;
    TSoapValue<bool> Flag;
    TSoapObject<TInner> Child;
    TSoapList<TInner> Items;
    TSoapValueList<QString> Tags;
    TSoapValue<QByteArray> Data;
    TSoapValue<QDateTime> When;
    TSoapValue<double> Ratio;
    TSoapValue<quint32> Big;
};

QString Written(const TRemotable& AObject)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    WriteRemotable(xml, AObject, Roots());
    return QString::fromUtf8(bytes);
}

TOuter ReadBack(const QString& AXml)
{
    const TSoapDocument document = TSoapDocument::Parse(AXml.toUtf8());
    TOuter outer;
    ReadRemotable(document.Root(), outer);
    return outer;
}

const QString Xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

}   // namespace

TEST(SoapObjectTest, FieldsAreWrittenAsTheTableSays)
{
    struct TCase {
        const char* What;
        std::function<void(TOuter&)> Fill;
        QString Expected;
    };
    const QString open = QStringLiteral("<Outer xmlns=\"urn:test:outer\">");
    const QString always = QStringLiteral("<Count>0</Count><Colour>Red</Colour>");
    const QList<TCase> cases{
        {"nothing set: only the fields that are always written", [](TOuter&) {}, open + always + QStringLiteral("</Outer>")},
        {"set to empty, zero and false: written all the same",
         [](TOuter& o) {
             o.Name = QString();
             o.Flag = false;
             o.Ratio = 0.0;
         },
         open + QStringLiteral("<Name></Name>") + always + QStringLiteral("<Flag>false</Flag><Ratio>0</Ratio></Outer>")},
        {"nil where the table allows it, xsi declared where needed",
         [](TOuter& o) { o.Limit.SetNil(); },
         open + always + QStringLiteral("<Limit xmlns:xsi=\"%1\" xsi:nil=\"true\"/></Outer>").arg(Xsi)},
        {"an object of another namespace declares it once for its fields",
         [](TOuter& o) {
             o.Child.Create().Label = QStringLiteral("a<&>b");
             o.Child->Number = -7;
         },
         open + always +
             QStringLiteral("<Child xmlns:ns1=\"http://inner.test/inner\"><ns1:Label>a&lt;&amp;&gt;b</ns1:Label>"
                            "<ns1:Number>-7</ns1:Number></Child></Outer>")},
        {"a list declares its items' namespaces on itself",
         [](TOuter& o) {
             o.Items.Add().Number = 1;
             o.Items.Add().Number = 2;
             o.Tags.Add(QStringLiteral("x"));
             o.Tags.Add(QStringLiteral("y"));
         },
         open + always +
             QStringLiteral("<Items xmlns:ns1=\"http://inner.test/inner\"><Item><ns1:Number>1</ns1:Number></Item>"
                            "<Item><ns1:Number>2</ns1:Number></Item></Items>"
                            "<Tags xmlns:ns2=\"urn:test:arrays\"><ns2:string>x</ns2:string><ns2:string>y</ns2:string></Tags></Outer>")},
        {"a list set empty is written empty",
         [](TOuter& o) { o.Items.SetEmpty(); },
         open + always + QStringLiteral("<Items xmlns:ns1=\"http://inner.test/inner\"/></Outer>")},
        {"the simple kinds in their schema forms",
         [](TOuter& o) {
             o.Colour = TColour::Blue;
             o.Count = -2147483647 - 1;
             o.Big = 4294967295u;
             o.Data = QByteArray("\x00\xff\x10", 3);
             o.When = QDateTime(QDate(2024, 3, 1), QTime(10, 0, 0, 5), QTimeZone(3600));
             o.Ratio = 0.1;
         },
         open +
             QStringLiteral("<Count>-2147483648</Count><Colour>Blue</Colour><Data>AP8Q</Data>"
                            "<When>2024-03-01T10:00:00.005+01:00</When><Ratio>0.1</Ratio><Big>4294967295</Big></Outer>")},
    };
    for (const TCase& c : cases) {
        TOuter outer;
        c.Fill(outer);
        EXPECT_EQ(Written(outer), c.Expected) << c.What;
    }
}

TEST(SoapObjectTest, WhatIsWrittenReadsBackAndAbsentFieldsStayUnset)
{
    TOuter outer;
    outer.Name = QString();
    outer.Limit.SetNil();
    outer.Child.Create().Label = QStringLiteral("line one\r\nline two");
    for (int i = 0; i < 3; ++i)
        outer.Items.Add().Number = i;
    outer.Tags.Add(QStringLiteral("æøå"));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    outer.Data = all;
    outer.When = QDateTime(QDate(2024, 11, 5), QTime(23, 59, 58), QTimeZone::utc());

    const TOuter back = ReadBack(Written(outer));
    EXPECT_TRUE(back.Name.IsSet());
    EXPECT_EQ(back.Name(), QString());
    EXPECT_TRUE(back.Limit.IsNil());
    ASSERT_NE(back.Child(), nullptr);
    EXPECT_EQ(back.Child->Label(), QStringLiteral("line one\r\nline two"));
    EXPECT_FALSE(back.Child->Number.IsSet());
    ASSERT_EQ(back.Items.Count(), 3);
    EXPECT_EQ(back.Items[2].Number(), 2);
    EXPECT_EQ(back.Tags.Items(), QList<QString>{QStringLiteral("æøå")});
    EXPECT_EQ(back.Data(), all);
    EXPECT_EQ(back.When(), outer.When());
    EXPECT_FALSE(back.Flag.IsSet());
    EXPECT_FALSE(back.Ratio.IsSet());
    EXPECT_TRUE(back.Count.IsSet());

    // Order and unknown elements do not matter, a nil item is left out, a nil object is none.
    const TOuter reordered = ReadBack(QStringLiteral(
        "<o:Outer xmlns:o=\"urn:x\" xmlns:i=\"%1\"><o:Unknown><o:Name>no</o:Name></o:Unknown><o:Child i:nil=\"true\"/>"
        "<o:Items><o:Item i:nil=\"true\"/><o:Item><o:Number> 5 </o:Number></o:Item></o:Items><o:Name>yes</o:Name></o:Outer>")
                                          .arg(Xsi));
    EXPECT_EQ(reordered.Name(), QStringLiteral("yes"));
    EXPECT_TRUE(reordered.Child.IsNil());
    EXPECT_EQ(reordered.Child(), nullptr);
    ASSERT_EQ(reordered.Items.Count(), 1);
    EXPECT_EQ(reordered.Items[0].Number(), 5);
}

TEST(SoapObjectTest, WhatCannotBeWrittenIsRefused)
{
    TOuter outer;
    outer.Name = QStringLiteral("bell\x07");
    EXPECT_THROW(Written(outer), ESoapError);

    TOuter nilName;
    nilName.Name.SetNil();
    EXPECT_THROW(Written(nilName), ESoapError);

    TOuter noDate;
    noDate.When = QDateTime();
    EXPECT_THROW(Written(noDate), ESoapError);

    TOuter child;
    child.Child.Create();
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    EXPECT_THROW(WriteRemotable(xml, child, TSoapRoots()), ESoapError);   // the inner namespace's root is unknown
}

TEST(SoapValueTest, TextsThatAreNoValueOfTheirType)
{
    const auto fails = [](const QString& AText, auto AValue) {
        try {
            SoapParse(AText, QStringLiteral("Field"), AValue);
            return false;
        } catch (const ESoapError& e) {
            return e.Message().contains(QStringLiteral("\"Field\""));
        }
    };
    EXPECT_TRUE(fails(QStringLiteral("2147483648"), qint32()));
    EXPECT_TRUE(fails(QString(), qint32()));
    EXPECT_TRUE(fails(QStringLiteral("-1"), quint32()));
    EXPECT_TRUE(fails(QStringLiteral("yes"), false));
    EXPECT_TRUE(fails(QStringLiteral("1,5"), 0.0));
    EXPECT_TRUE(fails(QStringLiteral("2024-13-01T00:00:00"), QDateTime()));
    EXPECT_TRUE(fails(QStringLiteral("AP8Q!"), QByteArray()));
    EXPECT_TRUE(fails(QStringLiteral("Purple"), TColour::Red));

    double d = 0;
    SoapParse(QStringLiteral("-INF"), QStringLiteral("d"), d);
    EXPECT_TRUE(std::isinf(d) && d < 0);
    EXPECT_EQ(SoapText(std::nan("")), QStringLiteral("NaN"));
    QByteArray bytes;
    SoapParse(QStringLiteral(" AP8Q\n AA== "), QStringLiteral("b"), bytes);
    EXPECT_EQ(bytes, QByteArray("\x00\xff\x10\x00", 4));
    // The portal's seven decimals of a second: the moment to the millisecond.
    QDateTime when;
    SoapParse(QStringLiteral("2024-11-05T10:05:00.1234567+01:00"), QStringLiteral("w"), when);
    EXPECT_EQ(when.toUTC(), QDateTime(QDate(2024, 11, 5), QTime(9, 5, 0, 123), QTimeZone::utc()));
    // A local time goes with its offset.
    const QDateTime local(QDate(2024, 7, 1), QTime(12, 0));
    const QString text = SoapText(local);
    QDateTime parsed;
    SoapParse(text, QStringLiteral("w"), parsed);
    EXPECT_EQ(parsed.toUTC(), local.toUTC()) << text.toStdString();
}

TEST(SoapDocumentTest, AnswersThatAreRefusedOrRead)
{
    EXPECT_THROW(TSoapDocument::Parse("<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>"), ESoapError);
    EXPECT_THROW(TSoapDocument::Parse("<a><b></a>"), ESoapError);
    EXPECT_THROW(TSoapDocument::Parse(""), ESoapError);
    QByteArray deep;
    for (int i = 0; i < 250; ++i)
        deep += "<a>";
    EXPECT_THROW(TSoapDocument::Parse(deep), ESoapError);

    const TSoapDocument document = TSoapDocument::Parse(
        "\xEF\xBB\xBF<r><d> <F xmlns=\"f\"><x>1 &amp; 2</x><y/></F>tail</d><e/><g>only text</g></r>");
    const TSoapElement& root = document.Root();
    EXPECT_EQ(document.InnerXml(*root.Child(u"d")), QStringLiteral(" <F xmlns=\"f\"><x>1 &amp; 2</x><y/></F>tail"));
    EXPECT_EQ(document.InnerXml(*root.Child(u"e")), QString());
    EXPECT_EQ(document.InnerXml(*root.Child(u"g")), QStringLiteral("only text"));
    EXPECT_EQ(root.Child(u"d")->FirstChild()->Namespace, QStringLiteral("f"));
    EXPECT_EQ(root.Child(u"d")->FirstChild()->Child(u"x")->Text, QStringLiteral("1 & 2"));
}

// --- calls against a SOAP service over TLS

namespace {

const QString ServiceRoot = QStringLiteral("Svc");
const QString ServicePath = QStringLiteral("/AuthenticationExternal/SystemAuthentication.svc");

// The fault the test service answers with (its XML name and namespace).
class TServiceFault : public TRemotableFault<TServiceFault> {
public:
    static const TRemotableClass& Class()
    {
        static const auto c = TRemotableClass::Of<TServiceFault>(QStringLiteral("AltinnFault"),
                                                                 {ServiceRoot, QStringLiteral("/services/common/fault/2009/10")},
                                                                 {Field(&TServiceFault::ErrorID, QStringLiteral("ErrorID"))});
        return c;
    }
    TSoapValue<qint32> ErrorID;
};
// The same name in another namespace: not the service's fault.
class TOtherFault : public TRemotableFault<TOtherFault> {
public:
    static const TRemotableClass& Class()
    {
        static const auto c = TRemotableClass::Of<TOtherFault>(QStringLiteral("AltinnFault"), {QString(), QStringLiteral("urn:other")}, {});
        return c;
    }
};

class SoapCallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TTestCertificates::Shared().Made())
            GTEST_SKIP() << TTestCertificates::Shared().Error().toStdString();
        FPeer = std::make_unique<TNetPeer>(QStringLiteral("portal"),
                                           TTestCertificates::PeerOptions(TTestCertificates::Shared().GoodCert(),
                                                                          TTestCertificates::Shared().GoodKey()) +
                                               QStringList{QStringLiteral("--service-ns"), QStringLiteral("http://svc.test")});
        ASSERT_TRUE(FPeer->Started()) << FPeer->Error().toStdString();
        FCaller.SetUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(FPeer->Port()).arg(ServicePath));
        FCaller.SetTlsOptions(TTlsOptions{TTestCertificates::Shared().CaFile()});
    }
    void Answer(const QJsonObject& AAnswer)
    {
        QFile file(QDir(FPeer->Folder()).filePath(QStringLiteral("answer.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(AAnswer).toJson());
    }
    // Calls the operation Echo with one text parameter.
    void Call()
    {
        TSoapRoots roots;
        roots.Set(ServiceRoot, QStringLiteral("http://svc.test"));
        TSoapCall call(FCaller, {QStringLiteral("Echo"), {ServiceRoot, QStringLiteral("/echo")}, {ServiceRoot, QStringLiteral("/echo/Echo")}},
                       roots, {&TOtherFault::Class(), &TServiceFault::Class()});
        call.Add(QStringLiteral("text"), QStringLiteral("hello"));
        call.Invoke();
        FResult = call.Result<TSoapValue<QString>>(QStringLiteral("EchoResult"));
    }

    std::unique_ptr<TNetPeer> FPeer;
    TSoapHttpCaller FCaller;
    TSoapValue<QString> FResult;
};

QString Envelope(const QString& ABody)
{
    return QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>%1</s:Body></s:Envelope>").arg(ABody);
}

}   // namespace

TEST_F(SoapCallTest, TheRequestAndItsResult)
{
    Answer({{"body", Envelope(QStringLiteral("<EchoResponse xmlns=\"http://svc.test/echo\"><EchoResult>hi</EchoResult></EchoResponse>"))}});
    Call();
    EXPECT_EQ(FResult(), QStringLiteral("hi"));
    const QJsonObject request = FPeer->JsonLines(QStringLiteral("requests.jsonl")).constLast();
    EXPECT_EQ(request.value(QStringLiteral("soapaction")).toString(), QStringLiteral("\"http://svc.test/echo/Echo\""));
    EXPECT_EQ(request.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/xml; charset=utf-8"));
    EXPECT_EQ(request.value(QStringLiteral("body")).toString(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><soap:Body><Echo xmlns=\"http://svc.test/echo\">"
                             "<text>hello</text></Echo></soap:Body></soap:Envelope>\n"));

    // A response without the result leaves it unset.
    Answer({{"body", Envelope(QStringLiteral("<EchoResponse xmlns=\"http://svc.test/echo\"/>"))}});
    Call();
    EXPECT_FALSE(FResult.IsSet());
}

TEST_F(SoapCallTest, AFaultRaisesTheClassOfItsDetailElement)
{
    Answer({{"fault", "altinn"}, {"fields", QJsonObject{{"ErrorID", "42"}, {"AltinnErrorMessage", "Wrong & refused"}}}});
    try {
        Call();
        ADD_FAILURE() << "no fault";
    } catch (const TServiceFault& e) {
        EXPECT_EQ(e.ErrorID(), 42);
        EXPECT_EQ(e.Message(), QStringLiteral("Wrong & refused"));
        EXPECT_EQ(e.FaultCode(), QStringLiteral("s:Client"));
        EXPECT_TRUE(e.FaultDetail().startsWith(QStringLiteral("<AltinnFault xmlns=\"http://svc.test/services/common/fault/2009/10\"")))
            << e.FaultDetail().toStdString();
        EXPECT_TRUE(e.FaultDetail().contains(QStringLiteral("<AltinnErrorMessage>Wrong &amp; refused</AltinnErrorMessage>")));
    }

    Answer({{"fault", "other"}});
    try {
        Call();
        ADD_FAILURE() << "no fault";
    } catch (const ERemotableException& e) {
        EXPECT_EQ(dynamic_cast<const TServiceFault*>(&e), nullptr);
        EXPECT_EQ(dynamic_cast<const TOtherFault*>(&e), nullptr);
        EXPECT_EQ(e.Message(), QStringLiteral("The server was unable to process the request due to an internal error."));
        EXPECT_TRUE(e.FaultDetail().contains(QStringLiteral("<Message>Object reference not set to an instance of an object.</Message>")));
    }
}

TEST_F(SoapCallTest, AnswersThatAreNoSoapAnswerOfTheCall)
{
    struct TCase {
        const char* What;
        int Status;
        QString Body;
        int HttpStatus;   // -1: the runtime's ESoapError, else the transport error's status
    };
    const QList<TCase> cases{
        {"an HTTP error page", 500, QStringLiteral("<html><body>Internal error</body></html>"), 500},
        {"an HTTP error with plain text", 503, QStringLiteral("busy"), 503},
        {"no XML", 200, QStringLiteral("OK"), -1},
        {"XML but no envelope", 200, QStringLiteral("<EchoResponse/>"), -1},
        {"an envelope of SOAP 1.2", 200,
         QStringLiteral("<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><EchoResponse/></s:Body></s:Envelope>"), -1},
        {"the answer of another operation", 200, Envelope(QStringLiteral("<OtherResponse/>")), -1},
        {"a result that is no value", 200,
         Envelope(QStringLiteral("<EchoResponse><EchoResult><b>bold</b></EchoResult></EchoResponse>")), -1},
    };
    for (const TCase& c : cases) {
        Answer({{"status", c.Status}, {"body", c.Body}});
        try {
            Call();
            ADD_FAILURE() << c.What << ": answered";
        } catch (const ESoapTransportError& e) {
            EXPECT_EQ(e.HttpStatus(), c.HttpStatus) << c.What;
            EXPECT_EQ(e.Kind(), TNetErrorKind::nekPeer) << c.What;
        } catch (const ESoapError& e) {
            EXPECT_EQ(c.HttpStatus, -1) << c.What << ": " << e.Message().toStdString();
        }
    }
}

// A server that takes the connection and never speaks TLS: only the connect time-out ends
// the call (the receive time-out would outlast the test's own).
TEST(SoapHttpCallerTest, TheConnectTimeOutBoundsTheHandshake)
{
    EXPECT_EQ(TSoapHttpCaller().ConnectTimeout(), DefaultConnectTimeoutMs);
    EXPECT_EQ(TSoapHttpCaller().ReceiveTimeout(), DefaultReceiveTimeoutMs);
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    TSoapHttpCaller caller;
    caller.SetUrl(QStringLiteral("https://127.0.0.1:%1/service").arg(mute.serverPort()));
    caller.SetConnectTimeout(300);
    caller.SetReceiveTimeout(3600 * 1000);
    try {
        caller.Execute(QStringLiteral("Echo"), QStringLiteral("urn:echo"), QStringLiteral("<x/>"));
        ADD_FAILURE() << "answered";
    } catch (const ESoapTransportError& e) {
        EXPECT_EQ(e.Kind(), TNetErrorKind::nekTimeout) << e.Message().toStdString();
    }
}
