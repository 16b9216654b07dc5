// The hostel association's integration service against a fake of it over TLS on 127.0.0.1:
// the registration the unit makes, a report on the wire (its body validated with xmllint
// against our schema of the SaveReport message, only the fields set, in the contract's
// order), the client's texts for the service's answers and the failures it lets through,
// the settings that give namespaces, addresses and the system identifier, and the report as
// the submission log keeps it.
#include "tests/support/ExternalReaders.h"
#include "tests/support/Fixtures.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/StatisticsServiceFakes.h"

#include "Platform/soap/InvokableRegistry.h"
#include "Platform/soap/SoapErrors.h"
#include "Units/statistics/HostravaIntegrationService.h"
#include "Units/statistics/IntegrationService.h"
#include "Units/statistics/RemotableCL.h"
#include "Units/statistics/StatisticsServiceSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace IntegrationService;

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The values the schema under tests/fixtures/statistics is written for.
using namespace hostelcontract;
const QString SerializationUri = SerializationBase + S("/2003/10/Serialization/");
const QString SystemUri = DataContractBase + S("/2004/07/System");
const QString SystemIdValue = S("6F9619FF-8B86-D011-B42D-00C04FC964FF");
const QString Schema = S("statistics/HostelIntegrationService.xsd");

const TTestCertificates& Certs() { return TTestCertificates::Shared(); }

class THostelIntegrationServiceTest : public ::testing::Test, protected TServiceFakes {
protected:
    void SetUp() override
    {
        if (!Certs().Made())
            GTEST_SKIP() << Certs().Error().toStdString();
        FPeer = Start(Certs().GoodCert(), Certs().GoodKey());
        ASSERT_TRUE(FPeer->Started()) << FPeer->Error().toStdString();
        HostelContractEnv(SystemIdValue);
        Env("VELKADO_HOSTEL_SERVICE_ADDRESS", QString());
        Env("VELKADO_HOSTEL_SERVICE_TEST_ADDRESS", QString());
    }

    static std::unique_ptr<TNetPeer> Start(const QString& ACert, const QString& AKey) { return StartHostelFake(ACert, AKey); }
    static QString Address(const TNetPeer& APeer) { return TServiceFakes::Address(APeer, ServicePath); }

    // A report with every field set: two accommodations and one arrival.
    static std::unique_ptr<Report2> FullReport()
    {
        auto r = std::make_unique<Report2>();
        r->AccommodationTotal = 7;
        Accommodation2& dk = r->Accommodations.Add();
        dk.AccommodationType = S("V");
        dk.Count = 5;
        dk.CountryCode = S("DK");
        Accommodation2& de = r->Accommodations.Add();
        de.AccommodationType = S("F");
        de.Count = 2;
        de.CountryCode = S("DE");
        Arrival2& a = r->Arrivals.Add();
        a.AccommodationType = S("V");
        a.ArrivalType = S("D");
        a.Count = 3;
        r->BedCapacity = 1120;
        r->HostelId = S("VH-7100");
        r->Month = 2;
        r->RoomCapacity = 280;
        r->RoomsRented = 4;
        r->SystemId = SystemIdValue;
        r->Year = 2026;
        return r;
    }

    std::unique_ptr<TNetPeer> FPeer;
};

TEST_F(THostelIntegrationServiceTest, TheRegistrationIsTheContractsAndTheRuntimeLearnsIt)
{
    const TServiceRegistration& r = Registration();
    const soap::TSoapRoots roots = NamespaceRoots();
    EXPECT_EQ(r.Interface, S("IIntegrationService"));
    EXPECT_EQ(roots.Resolve(r.Namespace), ServiceUri);
    EXPECT_EQ(r.Encoding, S("utf-8"));
    EXPECT_TRUE(r.Style == soap::TSoapStyle::ssDocument && r.Literal);
    struct TParam {
        QString Name, Namespace;
        bool Nillable;
    };
    struct TOp {
        QString Name;
        QList<TParam> Params;
    };
    const QList<TOp> ops{
        {S("SaveReport"), {{S("value"), ObjectModelUri, true}}},
        {S("GetAccommodationTypes"), {{S("systemId"), SerializationUri, false}, {S("hostelId"), QString(), true}}},
        {S("GetArrivalTypes"), {{S("systemId"), SerializationUri, false}, {S("hostelId"), QString(), true}}},
        {S("GetCountries"), {{S("systemId"), SerializationUri, false}, {S("hostelId"), QString(), true}}},
    };
    ASSERT_EQ(r.Operations.size(), ops.size());
    for (int i = 0; i < ops.size(); ++i) {
        const TOperationRegistration& op = r.Operations.at(i);
        SCOPED_TRACE(op.Name.toStdString());
        EXPECT_EQ(op.Name, ops[i].Name);
        EXPECT_EQ(roots.Resolve(op.SoapAction), ServiceUri + S("/IIntegrationService/") + ops[i].Name);
        EXPECT_EQ(op.ResultName, ops[i].Name + S("Result"));
        EXPECT_EQ(roots.Resolve(op.ResultNamespace), ObjectModelUri);
        EXPECT_TRUE(op.ResultOptional && op.ResultNillable);
        ASSERT_EQ(op.Parameters.size(), ops[i].Params.size());
        for (int p = 0; p < op.Parameters.size(); ++p) {
            EXPECT_EQ(op.Parameters[p].Name, ops[i].Params[p].Name);
            EXPECT_EQ(op.Parameters[p].Namespace.IsEmpty() ? QString() : roots.Resolve(op.Parameters[p].Namespace), ops[i].Params[p].Namespace);
            EXPECT_EQ(op.Parameters[p].Nillable, ops[i].Params[p].Nillable);
        }
    }
    // Every type: its namespace and whether it is sent with multi-reference encoding.
    std::map<QString, std::pair<QString, bool>> types;
    for (const TTypeRegistration& t : r.Types)
        types[t.XmlName] = {roots.Resolve(t.Namespace), t.MultiReference};
    const std::map<QString, std::pair<QString, bool>> expected{
        {S("Report"), {ObjectModelUri, true}},
        {S("Accommodation"), {ObjectModelUri, false}},
        {S("Arrival"), {ObjectModelUri, false}},
        {S("AccommodationType"), {ObjectModelUri, true}},
        {S("ArrivalType"), {ObjectModelUri, true}},
        {S("Country"), {ObjectModelUri, true}},
        {S("IntegrationServiceFault"), {ObjectModelUri, true}},
        {S("ServiceResult"), {ObjectModelUri, true}},
        {S("ReportResult"), {ObjectModelUri, true}},
        {S("AccommodationTypeResult"), {ObjectModelUri, true}},
        {S("ArrivalTypeResult"), {ObjectModelUri, true}},
        {S("CountryTypeResult"), {ObjectModelUri, true}},
        {S("ArrayOfAccommodation"), {ObjectModelUri, true}},
        {S("ArrayOfArrival"), {ObjectModelUri, true}},
        {S("ArrayOfAccommodationType"), {ObjectModelUri, true}},
        {S("ArrayOfArrivalType"), {ObjectModelUri, true}},
        {S("ArrayOfCountry"), {ObjectModelUri, true}},
        {S("ArrayOfIntegrationServiceFault"), {ObjectModelUri, true}},
        {S("guid"), {SerializationUri, true}},
        {S("FactoryType"), {SerializationUri, true}},
        {S("Exception"), {SystemUri, true}},
    };
    EXPECT_EQ(types, expected);
    // The classes travel under those names and namespaces: both of each pair.
    const std::vector<std::pair<const soap::TRemotableClass*, const soap::TRemotableClass*>> pairs{
        {&Report2::Class(), &Report::Class()},
        {&Accommodation2::Class(), &Accommodation::Class()},
        {&Arrival2::Class(), &Arrival::Class()},
        {&Exception2::Class(), &IntegrationService::Exception::Class()},
        {&ReportResult2::Class(), &ReportResult::Class()},
        {&CountryTypeResult2::Class(), &CountryTypeResult::Class()},
    };
    for (const auto& [type, element] : pairs) {
        SCOPED_TRACE(type->XmlName().toStdString());
        EXPECT_EQ(type->XmlName(), element->XmlName());
        ASSERT_TRUE(expected.count(type->XmlName()));
        EXPECT_EQ(roots.Resolve(type->Namespace()), expected.at(type->XmlName()).first);
        EXPECT_EQ(roots.Resolve(element->Namespace()), roots.Resolve(type->Namespace()));
    }
    // Type_ travels as Type, the look-up result's list with its single m.
    EXPECT_NE(AccommodationType2::Class().FieldNamed(u"Type"), nullptr);
    EXPECT_NE(AccommodationTypeResult2::Class().FieldNamed(u"AccomodationTypes"), nullptr);

    TUnitController::Initialization();
    const std::optional<soap::TInvokableInfo> info = soap::TInvokableRegistry::Instance().Find(S("IIntegrationService"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Namespace, ServiceUri);
    EXPECT_EQ(info->DefaultSoapAction, ServiceUri + S("/IIntegrationService/%operationName%"));
    EXPECT_EQ(info->Encoding, S("utf-8"));
    TUnitController::Finalization();
    EXPECT_FALSE(soap::TInvokableRegistry::Instance().Find(S("IIntegrationService")).has_value());
}

TEST_F(THostelIntegrationServiceTest, AReportGoesOnTheWireAsTheContractSays)
{
    THostravaIntService service(Address(*FPeer));
    EXPECT_EQ(service.SendReport(*FullReport()), QString());
    // Only what was set: no capacities, no arrivals.
    Report2 partial;
    partial.HostelId = S("VH-7100");
    partial.Month = 12;
    partial.Year = 2026;
    Accommodation2& a = partial.Accommodations.Add();
    a.CountryCode = S("NO");
    EXPECT_EQ(service.SendReport(partial), QString());

    const QList<QJsonObject> requests = Requests(*FPeer);
    ASSERT_EQ(requests.size(), 2);
    for (const QJsonObject& request : requests) {
        EXPECT_EQ(request.value(S("soapaction")).toString().remove(QLatin1Char('"')), ServiceUri + S("/IIntegrationService/SaveReport"));
        EXPECT_EQ(request.value(S("path")).toString(), ServicePath);
        const QString element = SaveReportElement(request);
        const externalreaders::TXmllintResult valid = externalreaders::XmllintValidate(FixturePath(Schema), element);
        EXPECT_TRUE(valid.Valid) << valid.Output.toStdString() << "\n" << element.toStdString();
    }

    // The fields by name, in the contract's order, in the object-model namespace.
    const auto names = [](const QString& AElement) {
        QStringList list;
        QXmlStreamReader xml(AElement);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                EXPECT_EQ(xml.namespaceUri().toString(), xml.name() == QLatin1String("SaveReport") ? ServiceUri : ObjectModelUri)
                    << xml.name().toString().toStdString();
                list << xml.name().toString();
            }
        return list;
    };
    EXPECT_EQ(names(SaveReportElement(requests[0])).join(QLatin1Char(' ')),
              S("SaveReport value AccommodationTotal Accommodations Accommodation AccommodationType Count CountryCode Accommodation "
                "AccommodationType Count CountryCode Arrivals Arrival AccommodationType ArrivalType Count BedCapacity HostelId Month "
                "RoomCapacity RoomsRented SystemId Year"));
    EXPECT_EQ(names(SaveReportElement(requests[1])).join(QLatin1Char(' ')),
              S("SaveReport value Accommodations Accommodation CountryCode HostelId Month Year"));
    EXPECT_TRUE(SaveReportElement(requests[0]).contains(S(">1120<")));
}

TEST_F(THostelIntegrationServiceTest, EachAnswerGivesItsTextAndFailuresAreRaised)
{
    const auto untrusted = Start(Certs().UntrustedCert(), Certs().UntrustedKey());
    ASSERT_TRUE(untrusted->Started());
    struct TCase {
        const char* What;
        QJsonObject Answer;
        const TNetPeer* Endpoint;   // none: the fake
        QString Text;               // of an answer
        bool Raises;
        bool SoapFault;
    };
    const QList<TCase> cases{
        {"success", {}, nullptr, QString(), false, false},
        {"a fault", {{"error_code", 7}, {"description", "Month is closed"}}, nullptr, S("ErrorCode: 7. Description: Month is closed"), false, false},
        {"an error without faults", {{"has_error", true}}, nullptr,
         S("ErrorCode: 0. Description: the service reported an error without details"), false, false},
        {"a SOAP fault", {{"soap_fault", "The report is refused."}}, nullptr, QString(), true, true},
        {"a closed connection", {{"close", true}}, nullptr, QString(), true, false},
        {"an untrusted certificate", {}, untrusted.get(), QString(), true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Answer(*FPeer, c.Answer);
        THostravaIntService service(Address(c.Endpoint ? *c.Endpoint : *FPeer));
        const std::unique_ptr<Report2> report = FullReport();
        if (!c.Raises) {
            EXPECT_EQ(service.SendReport(*report), c.Text);
            continue;
        }
        if (c.SoapFault) {
            try {
                service.SendReport(*report);
                ADD_FAILURE() << "no fault raised";
            } catch (const soap::ERemotableException& e) {
                EXPECT_EQ(e.Message(), S("The report is refused."));
            }
        } else {
            EXPECT_ANY_THROW(service.SendReport(*report));
        }
    }
    EXPECT_TRUE(untrusted->Lines(S("requests.jsonl")).isEmpty());
    // The fault as the answer holds it.
    ReportResult2 answer;
    answer.HasError = true;
    IntegrationServiceFault2& fault = answer.Faults.Add();
    fault.ErrorCode = 12;
    fault.Description = S("first");
    answer.Faults.Add().ErrorCode = 13;
    EXPECT_EQ(THostravaIntService::ResultText(&answer), S("ErrorCode: 12. Description: first"));
    answer.HasError = false;
    EXPECT_EQ(THostravaIntService::ResultText(&answer), QString());
    EXPECT_EQ(THostravaIntService::ResultText(nullptr), QString());
}

TEST_F(THostelIntegrationServiceTest, TheSettingsGiveNamespacesAddressesAndTheSystemIdentifier)
{
    // An empty address takes the test endpoint; the description variant its single-file WSDL.
    {
        TScopedEnv test("VELKADO_HOSTEL_SERVICE_TEST_ADDRESS", Address(*FPeer).toUtf8());
        const std::unique_ptr<IIntegrationService> proxy = GetIIntegrationService();
        const std::unique_ptr<ReportResult2> result = proxy->SaveReport(*FullReport());
        ASSERT_NE(result, nullptr);
        EXPECT_FALSE(result->HasError());
        EXPECT_EQ(Requests(*FPeer).size(), 1);
        auto caller = std::make_shared<soap::TSoapHttpCaller>();
        GetIIntegrationService(true, QString(), caller);
        EXPECT_EQ(caller->DescriptionUrl(), Address(*FPeer) + S("?singleWsdl"));
    }
    // No test endpoint: a call names the setting and sends nothing.
    try {
        GetIIntegrationService()->SaveReport(*FullReport());
        ADD_FAILURE() << "no error";
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Message().contains(S("VELKADO_HOSTEL_SERVICE_TEST_ADDRESS"))) << e.Message().toStdString();
    }
    // Each missing namespace setting is named before anything is sent.
    for (const char* variable : {"VELKADO_HOSTEL_SERVICE_NAMESPACE", "VELKADO_HOSTEL_DATA_CONTRACT_NAMESPACE",
                                 "VELKADO_HOSTEL_SERIALIZATION_NAMESPACE", "VELKADO_HOSTEL_OBJECT_MODEL"}) {
        SCOPED_TRACE(variable);
        TScopedEnv missing(variable, QByteArray());
        THostravaIntService service(Address(*FPeer));
        try {
            service.SendReport(*FullReport());
            ADD_FAILURE() << "no error";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(variable))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Requests(*FPeer).size(), 1);
    // The system identifier: a GUID in the 8-4-4-4-12 form, or an error naming the setting.
    EXPECT_EQ(statisticsservices::HostelSystemId(), SystemIdValue);
    for (const char* bad : {"", "6F9619FF8B86D011B42D00C04FC964FF", "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", "6F9619FF-8B86-D011-B42D-00C04FC964FG"}) {
        SCOPED_TRACE(bad);
        TScopedEnv id("VELKADO_HOSTEL_SYSTEM_ID", bad);
        try {
            statisticsservices::HostelSystemId();
            ADD_FAILURE() << "no error";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Message().contains(S("VELKADO_HOSTEL_SYSTEM_ID"))) << e.Message().toStdString();
        }
    }
}

TEST_F(THostelIntegrationServiceTest, TheLogsXmlReadsBackIntoAnEqualReport)
{
    const std::unique_ptr<Report2> sent = FullReport();
    const QString xml = TRemotableCL::ObjToXML(*sent, NamespaceRoots());
    EXPECT_TRUE(xml.startsWith(S("<Root xmlns=\"urn:TestNamespace\">"))) << xml.toStdString();
    Report2 read;
    ASSERT_TRUE(TRemotableCL::XMLToObj(xml, QString(), read));
    EXPECT_EQ(read.AccommodationTotal(), 7);
    EXPECT_EQ(read.BedCapacity(), 1120);
    EXPECT_EQ(read.RoomCapacity(), 280);
    EXPECT_EQ(read.RoomsRented(), 4);
    EXPECT_EQ(read.HostelId(), S("VH-7100"));
    EXPECT_EQ(read.SystemId(), SystemIdValue);
    EXPECT_EQ(read.Month(), 2);
    EXPECT_EQ(read.Year(), 2026);
    ASSERT_EQ(read.Accommodations.Count(), 2);
    EXPECT_EQ(read.Accommodations[1].CountryCode(), S("DE"));
    EXPECT_EQ(read.Accommodations[1].AccommodationType(), S("F"));
    EXPECT_EQ(read.Accommodations[1].Count(), 2);
    ASSERT_EQ(read.Arrivals.Count(), 1);
    EXPECT_EQ(read.Arrivals[0].ArrivalType(), S("D"));
    EXPECT_EQ(read.Arrivals[0].Count(), 3);
    // Written again, the same text.
    EXPECT_EQ(TRemotableCL::ObjToXML(read, NamespaceRoots()), xml);
}

}   // namespace
