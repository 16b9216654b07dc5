// The reporting portal's three services against a fake of the portal over TLS on 127.0.0.1:
// the requests as the portal reads them (read back with Qt's DOM, not the runtime's reader),
// the answers read whole, faults, transport failures, the hooks, service descriptions and the
// installation settings that give namespaces and addresses.
#include "tests/support/GoldenText.h"
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/os/Paths.h"
#include "Platform/rtl/IniFiles.h"
#include "Units/statistics/AltinnServices.h"
#include "Units/statistics/AltinnSettings.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace altinn;

namespace {

const QString ServiceRootValue = QStringLiteral("http://service.portal.test");
const QString SchemaRootValue = QStringLiteral("http://schema.portal.test");
const QString AuthenticationPath = QStringLiteral("/AuthenticationExternal/SystemAuthentication.svc");
const QString SubmissionPath = QStringLiteral("/IntermediaryExternal/IntermediaryInboundBasic.svc");
const QString ReceiptPath = QStringLiteral("/IntermediaryExternal/ReceiptExternalBasic.svc");
const QString SoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString XsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString InboundNs = ServiceRootValue + QStringLiteral("/services/Intermediary/Shipment/IntermediaryInbound/2009/10");
const char* const AddressVariables[] = {"VELKADO_ALTINN_AUTHENTICATION_ADDRESS", "VELKADO_ALTINN_AUTHENTICATION_TEST_ADDRESS",
                                        "VELKADO_ALTINN_SUBMISSION_ADDRESS",     "VELKADO_ALTINN_SUBMISSION_TEST_ADDRESS",
                                        "VELKADO_ALTINN_RECEIPT_ADDRESS",        "VELKADO_ALTINN_RECEIPT_TEST_ADDRESS"};

const TTestCertificates& Certs()
{
    return TTestCertificates::Shared();
}

std::unique_ptr<TNetPeer> StartPortal(const QString& ACert, const QString& AKey)
{
    return std::make_unique<TNetPeer>(QStringLiteral("portal"), TTestCertificates::PeerOptions(ACert, AKey) +
                                                                    QStringList{QStringLiteral("--service-ns"), ServiceRootValue,
                                                                                QStringLiteral("--schema-ns"), SchemaRootValue});
}

// The element children of an element, by local name.
QStringList ChildNames(const QDomElement& AElement)
{
    QStringList names;
    for (QDomElement e = AElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.localName();
    return names;
}

QDomElement Child(const QDomElement& AElement, const QString& AName)
{
    for (QDomElement e = AElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == AName)
            return e;
    return QDomElement();
}

// A request as the fake received it: its operation's element, read by Qt's DOM.
struct TReceived {
    QString Path;
    QString SoapAction;
    QString Body;
    QDomDocument Document;
    QDomElement Operation() const
    {
        const QDomElement envelope = Document.documentElement();
        EXPECT_EQ(envelope.namespaceURI(), SoapNs);
        return Child(envelope, QStringLiteral("Body")).firstChildElement();
    }
};

class AltinnServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Certs().Made())
            GTEST_SKIP() << Certs().Error().toStdString();
        FPortal = StartPortal(Certs().GoodCert(), Certs().GoodKey());
        ASSERT_TRUE(FPortal->Started()) << FPortal->Error().toStdString();
        Env("VELKADO_CA_FILE", Certs().CaFile());
        Env("VELKADO_ALTINN_SERVICE_NAMESPACE", ServiceRootValue);
        Env("VELKADO_ALTINN_SCHEMA_NAMESPACE", SchemaRootValue);
        for (const char* name : AddressVariables)
            Env(name, QString());
    }

    // The variables come back in the reverse order of their setting.
    void TearDown() override
    {
        while (!FEnv.empty())
            FEnv.pop_back();
    }

    void Env(const char* AName, const QString& AValue)
    {
        FEnv.push_back(std::make_unique<TScopedEnv>(AName, AValue));
    }
    QString Address(const QString& APath) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(FPortal->Port()).arg(APath); }
    void Answer(const QJsonObject& AAnswer) const
    {
        QFile file(QDir(FPortal->Folder()).filePath(QStringLiteral("answer.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(AAnswer).toJson());
    }
    void AnswerBody(const QString& AOperationResponse) const
    {
        Answer({{"body", QStringLiteral("<s:Envelope xmlns:s=\"%1\"><s:Body>%2</s:Body></s:Envelope>").arg(SoapNs, AOperationResponse)}});
    }
    QList<QJsonObject> Requests() const { return FPortal->JsonLines(QStringLiteral("requests.jsonl")); }
    TReceived Last() const
    {
        const QList<QJsonObject> requests = Requests();
        EXPECT_FALSE(requests.isEmpty());
        TReceived r;
        if (requests.isEmpty())
            return r;
        r.Path = requests.last().value(QStringLiteral("path")).toString();
        r.SoapAction = requests.last().value(QStringLiteral("soapaction")).toString();
        r.Body = requests.last().value(QStringLiteral("body")).toString();
        EXPECT_TRUE(r.Document.setContent(r.Body.toUtf8(), true)) << r.Body.toStdString();
        return r;
    }

    std::unique_ptr<TNetPeer> FPortal;
    std::vector<std::unique_ptr<TScopedEnv>> FEnv;
};

AuthenticationChallengeRequestBE Challenge()
{
    AuthenticationChallengeRequestBE request;
    request.AuthMethod = QStringLiteral("SMSPin");
    request.SystemUserName = QStringLiteral("hotel-system");
    request.UserPassword = QStringLiteral("s3cret&<pw>");
    request.UserSSN = QStringLiteral("01017012345");
    return request;
}

// A shipment as the submission client fills it: reportee, an empty reference, one form.
FormTaskShipmentBE Shipment()
{
    FormTaskShipmentBE shipment;
    shipment.Reportee = QStringLiteral("987654321");
    shipment.ExternalShipmentReference = QString();
    FormTask& task = shipment.FormTasks.Create();
    task.ServiceCode = QStringLiteral("4447");
    task.ServiceEdition = 1;
    Form& form = task.Forms.Add();
    form.Completed = true;
    form.DataFormatId = QStringLiteral("4982");
    form.DataFormatVersion = 41094;
    form.EndUserSystemReference = QStringLiteral("202411");
    form.ParentReference = 0;
    form.FormData = QStringLiteral("<![CDATA[<Skjema navn=\"Fjord & Fjell\"/>]]>");
    return shipment;
}

}   // namespace

TEST_F(AltinnServicesTest, TheChallengeAsThePortalReadsItAndItsAnswers)
{
    auto service = CreateAuthenticationProxy(false, Address(AuthenticationPath));
    std::unique_ptr<AuthenticationChallengeBE> ok = service->GetAuthenticationChallenge(Challenge());
    const TReceived sent = Last();
    EXPECT_EQ(sent.Path, AuthenticationPath);
    EXPECT_EQ(sent.SoapAction,
              QStringLiteral("\"%1/services/Authentication/SystemAuthentication/2009/10/ISystemAuthenticationExternal/GetAuthenticationChallenge\"")
                  .arg(ServiceRootValue));
    ExpectGoldenText(QStringLiteral("statistics/altinn-challenge-request.xml"), sent.Body);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Status(), ChallengeRequestResult::Ok);

    AnswerBody(QStringLiteral("<GetAuthenticationChallengeResponse xmlns=\"%1/services/Authentication/SystemAuthentication/2009/10\">"
                              "<GetAuthenticationChallengeResult xmlns:a=\"%2/services/Authentication/2009/10\" xmlns:i=\"%3\">"
                              "<a:Message>Wrong user name or password.</a:Message><a:Status>InvalidCredentials</a:Status>"
                              "<a:ValidFrom>2024-11-05T10:00:00.1234567+01:00</a:ValidFrom><a:ValidTo>2024-11-05T10:30:00Z</a:ValidTo>"
                              "</GetAuthenticationChallengeResult></GetAuthenticationChallengeResponse>")
                   .arg(ServiceRootValue, SchemaRootValue, XsiNs));
    const std::unique_ptr<AuthenticationChallengeBE> refused = service->GetAuthenticationChallenge(Challenge());
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->Message_(), QStringLiteral("Wrong user name or password."));
    EXPECT_EQ(refused->Status(), ChallengeRequestResult::InvalidCredentials);
    EXPECT_EQ(refused->ValidFrom().toUTC(), QDateTime(QDate(2024, 11, 5), QTime(9, 0, 0, 123), QTimeZone::utc()));
    EXPECT_EQ(refused->ValidTo(), QDateTime(QDate(2024, 11, 5), QTime(10, 30), QTimeZone::utc()));

    for (const QString& result : {QString(), QStringLiteral("<GetAuthenticationChallengeResult xmlns:i=\"%1\" i:nil=\"true\"/>").arg(XsiNs)}) {
        AnswerBody(QStringLiteral("<GetAuthenticationChallengeResponse xmlns=\"%1/services/Authentication/SystemAuthentication/2009/10\">%2"
                                  "</GetAuthenticationChallengeResponse>")
                       .arg(ServiceRootValue, result));
        EXPECT_EQ(service->GetAuthenticationChallenge(Challenge()), nullptr) << result.toStdString();
    }
}

TEST_F(AltinnServicesTest, AShipmentSendsTheFieldsItSetAndReadsTheReceipt)
{
    auto service = CreateSubmissionProxy(false, Address(SubmissionPath));
    const std::unique_ptr<ReceiptExternalBE> receipt =
        service->SubmitFormTaskBasic(QStringLiteral("hotel-system"), QStringLiteral("system-pw"), QStringLiteral("01017012345"),
                                     QStringLiteral("person-pw"), QStringLiteral("1234"), QStringLiteral("SMSPin"), Shipment());
    const TReceived sent = Last();
    EXPECT_EQ(sent.SoapAction,
              QStringLiteral("\"%1/services/Intermediary/Shipment/IntermediaryInbound/2009/10/IIntermediaryInboundExternalBasic/SubmitFormTaskBasic\"")
                  .arg(ServiceRootValue));
    const QDomElement operation = sent.Operation();
    EXPECT_EQ(operation.namespaceURI(), InboundNs);
    EXPECT_EQ(ChildNames(operation), (QStringList{"systemUserName", "systemPassword", "userSSN", "userPassword", "userPinCode", "authMethod",
                                                  "formTaskShipment"}));
    EXPECT_EQ(Child(operation, QStringLiteral("userPinCode")).text(), QStringLiteral("1234"));
    const QDomElement shipment = Child(operation, QStringLiteral("formTaskShipment"));
    EXPECT_EQ(ChildNames(shipment), (QStringList{"Reportee", "ExternalShipmentReference", "FormTasks"}));
    EXPECT_EQ(Child(shipment, QStringLiteral("Reportee")).namespaceURI(), InboundNs);
    EXPECT_EQ(Child(shipment, QStringLiteral("ExternalShipmentReference")).text(), QString());
    const QDomElement task = Child(shipment, QStringLiteral("FormTasks"));
    EXPECT_EQ(ChildNames(task), (QStringList{"ServiceCode", "ServiceEdition", "Forms"}));
    EXPECT_EQ(ChildNames(Child(task, QStringLiteral("Forms"))), QStringList{"Form"});
    const QDomElement form = Child(Child(task, QStringLiteral("Forms")), QStringLiteral("Form"));
    EXPECT_EQ(ChildNames(form),
              (QStringList{"Completed", "DataFormatId", "DataFormatVersion", "EndUserSystemReference", "ParentReference", "FormData"}));
    EXPECT_EQ(Child(form, QStringLiteral("Completed")).text(), QStringLiteral("true"));
    EXPECT_EQ(Child(form, QStringLiteral("ParentReference")).text(), QStringLiteral("0"));
    EXPECT_EQ(Child(form, QStringLiteral("FormData")).text(), QStringLiteral("<![CDATA[<Skjema navn=\"Fjord & Fjell\"/>]]>"));

    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->ReceiptId(), 4711);
    EXPECT_EQ(receipt->ReceiptStatusCode(), ReceiptStatusExternal::OK);
    EXPECT_EQ(receipt->ReceiptTypeName(), ReceiptTypeExternal::FormTask);
    EXPECT_EQ(receipt->ReceiptText(), QStringLiteral("The form task is received."));
    EXPECT_EQ(receipt->LastChanged().toUTC(), QDateTime(QDate(2024, 11, 5), QTime(9, 5, 0, 123), QTimeZone::utc()));
    ASSERT_EQ(receipt->References.Count(), 1);
    EXPECT_EQ(receipt->References[0].ReferenceTypeName(), ReferenceTypeExternal::EndUserSystemReference);
    EXPECT_TRUE(receipt->SubReceipts.IsSet());
    EXPECT_EQ(receipt->SubReceipts.Count(), 0);
}

TEST_F(AltinnServicesTest, UsersAttachmentsAndANilCase)
{
    FormTaskShipmentBE shipment = Shipment();
    shipment.Users.Add().SSN = QStringLiteral("01017012345");
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    Attachment& attachment = shipment.Attachments.Add();
    attachment.Name_ = QStringLiteral("Vedlegg");
    attachment.AttachementData = bytes;
    shipment.CaseID.SetNil();
    CreateSubmissionProxy(false, Address(SubmissionPath))
        ->SubmitFormTaskBasic(QString(), QString(), QString(), QString(), QString(), QString(), shipment);

    const QDomElement sent = Child(Last().Operation(), QStringLiteral("formTaskShipment"));
    EXPECT_EQ(ChildNames(sent), (QStringList{"Reportee", "ExternalShipmentReference", "FormTasks", "Attachments", "Users", "CaseID"}));
    const QDomElement user = Child(Child(sent, QStringLiteral("Users")), QStringLiteral("DelegatedUserBE"));
    EXPECT_EQ(ChildNames(user), (QStringList{"SSN", "SigningOptions"}));
    EXPECT_EQ(Child(user, QStringLiteral("SigningOptions")).text(), QStringLiteral("None"));
    const QDomElement item = Child(Child(sent, QStringLiteral("Attachments")), QStringLiteral("Attachment"));
    EXPECT_EQ(ChildNames(item), (QStringList{"Name", "AttachementData"}));
    EXPECT_EQ(QByteArray::fromBase64(Child(item, QStringLiteral("AttachementData")).text().toLatin1()), bytes);
    const QDomElement caseId = Child(sent, QStringLiteral("CaseID"));
    EXPECT_EQ(caseId.attributeNS(XsiNs, QStringLiteral("nil")), QStringLiteral("true"));
    EXPECT_TRUE(caseId.text().isEmpty());
}

TEST_F(AltinnServicesTest, AReceiptWithReferencesAndSubReceipts)
{
    ReceiptSearch search;
    search.ReceiptId = 4711;
    const std::unique_ptr<Receipt> receipt =
        CreateReceiptProxy(false, Address(ReceiptPath))->GetReceiptBasicV2(QStringLiteral("hotel-system"), QStringLiteral("pw"), search);
    const TReceived sent = Last();
    EXPECT_EQ(sent.SoapAction,
              QStringLiteral("\"%1/services/Intermediary/Receipt/2009/10/IReceiptExternalBasic/GetReceiptBasicV2\"").arg(ServiceRootValue));
    const QDomElement operation = sent.Operation();
    EXPECT_EQ(ChildNames(operation), (QStringList{"systemUserName", "systemPassword", "receipt"}));
    const QDomElement searched = Child(operation, QStringLiteral("receipt"));
    EXPECT_EQ(ChildNames(searched), QStringList{"ReceiptId"});
    EXPECT_EQ(Child(searched, QStringLiteral("ReceiptId")).namespaceURI(), SchemaRootValue + QStringLiteral("/services/Intermediary/Receipt/2015/06"));

    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->ReceiptId(), 4711);
    EXPECT_EQ(receipt->ReceiptStatus(), ReceiptStatusEnum::OK);
    EXPECT_EQ(receipt->ReceiptType(), ReceiptType::BrokerService);
    EXPECT_EQ(receipt->LastChanged(), QDateTime(QDate(2024, 11, 6), QTime(8, 0), QTimeZone::utc()));
    ASSERT_EQ(receipt->References.Count(), 2);
    EXPECT_EQ(receipt->References[0].ReferenceType(), ReferenceType::ExternalShipmentReference);
    EXPECT_EQ(receipt->References[0].ReferenceValue(), QStringLiteral("202411 {6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    EXPECT_EQ(receipt->References[1].ReferenceType(), ReferenceType::EndUserSystemReference);
    ASSERT_EQ(receipt->SubReceipts.Count(), 3);
    QStringList histories;
    for (const auto& sub : receipt->SubReceipts.Items())
        histories << sub->ReceiptHistory();
    EXPECT_EQ(histories, (QStringList{"Received.", "Validated.", "Sent to Statistics Norway."}));
    EXPECT_EQ(receipt->SubReceipts[2].ReceiptId(), 4714);

    // References that are nil go as nil.
    search.References.SetNil();
    CreateReceiptProxy(false, Address(ReceiptPath))->GetReceiptBasicV2(QString(), QString(), search);
    const QDomElement nilReferences = Child(Child(Last().Operation(), QStringLiteral("receipt")), QStringLiteral("References"));
    EXPECT_EQ(nilReferences.attributeNS(XsiNs, QStringLiteral("nil")), QStringLiteral("true"));
}

TEST_F(AltinnServicesTest, EveryOperationWithItsSoapAction)
{
    auto authentication = CreateAuthenticationProxy(false, Address(AuthenticationPath));
    auto submission = CreateSubmissionProxy(false, Address(SubmissionPath));
    auto receipts = CreateReceiptProxy(false, Address(ReceiptPath));
    const QString x;
    const QDateTime day(QDate(2024, 11, 1), QTime(0, 0), QTimeZone::utc());
    struct TCase {
        std::function<void()> Call;
        QString Path;
        QString Action;      // below the service root
        QString Namespace;   // of the body element, below the service root
        QStringList Parameters;
    };
    const QString inbound = QStringLiteral("/services/Intermediary/Shipment/IntermediaryInbound/2009/10");
    const QString receipt = QStringLiteral("/services/Intermediary/Receipt/2009/10");
    const QString test = QStringLiteral("/services/2009/10/IAltinnContractBase/Test");
    const QStringList credentials{"systemUserName", "systemPassword"};
    const QStringList person{"userSSN", "userPassword", "userPinCode", "authMethod"};
    const QList<TCase> cases{
        {[&] { authentication->Test(); }, AuthenticationPath, test, QStringLiteral("/services/2009/10"), {}},
        {[&] { submission->Test(); }, SubmissionPath, test, QStringLiteral("/services/2009/10"), {}},
        {[&] { receipts->Test(); }, ReceiptPath, test, QStringLiteral("/services/2009/10"), {}},
        {[&] {
             ArrayOfSignature signatures;
             signatures.Add().EndUserSystemUserId = QStringLiteral("u1");
             EXPECT_EQ(submission->CompleteAndSignShipmentBasic(x, x, x, x, x, x, 7, signatures, 1044), nullptr);
         },
         SubmissionPath, inbound + QStringLiteral("/IIntermediaryInboundExternalBasic/CompleteAndSignShipmentBasic"), inbound,
         credentials + person + QStringList{"reporteeElementId", "signatures", "languageId"}},
        {[&] { EXPECT_EQ(submission->GetAltinnSubmissionStatusBasic(x, x), 0); }, SubmissionPath,
         inbound + QStringLiteral("/IIntermediaryInboundExternalBasic/GetAltinnSubmissionStatusBasic"), inbound, credentials},
        {[&] {
             FormTaskUpdate update;
             EXPECT_EQ(submission->UpdateFormDataBasic(x, x, x, x, x, x, update), nullptr);
         },
         SubmissionPath, inbound + QStringLiteral("/IIntermediaryInboundExternalBasic/UpdateFormDataBasic"), inbound,
         credentials + person + QStringList{"formTaskUpdate"}},
        {[&] { EXPECT_EQ(receipts->GetReceiptBasic(x, x, ReceiptSearchExternal()), nullptr); }, ReceiptPath,
         receipt + QStringLiteral("/IReceiptExternalBasic/GetReceiptBasic"), receipt, credentials + QStringList{"receipt"}},
        {[&] { EXPECT_EQ(receipts->GetReceiptListBasic(x, x, ReceiptTypeEnum::FormTask, day, day).Count(), 0); }, ReceiptPath,
         receipt + QStringLiteral("/IReceiptExternalBasic/GetReceiptListBasic"), receipt,
         credentials + QStringList{"receiptTypeName", "dateFrom", "dateTo"}},
        {[&] { EXPECT_EQ(receipts->GetReceiptListBasicV2(x, x, ReceiptType::BrokerService, day, day).Count(), 0); }, ReceiptPath,
         receipt + QStringLiteral("/IReceiptExternalBasic/GetReceiptListBasicV2"), receipt,
         credentials + QStringList{"receiptTypeName", "dateFrom", "dateTo"}},
        {[&] { EXPECT_EQ(receipts->SaveReceiptBasic(x, x, ReceiptSaveExternal()), nullptr); }, ReceiptPath,
         receipt + QStringLiteral("/IReceiptExternalBasic/SaveReceiptBasic"), receipt, credentials + QStringList{"receipt"}},
        {[&] { EXPECT_EQ(receipts->UpdateReceiptBasic(x, x, ReceiptSave()), nullptr); }, ReceiptPath,
         receipt + QStringLiteral("/IReceiptExternalBasic/UpdateReceiptBasic"), receipt, credentials + QStringList{"receipt"}},
    };
    for (const TCase& c : cases) {
        c.Call();
        const TReceived sent = Last();
        EXPECT_EQ(sent.Path, c.Path) << c.Action.toStdString();
        EXPECT_EQ(sent.SoapAction, QLatin1Char('"') + ServiceRootValue + c.Action + QLatin1Char('"'));
        EXPECT_EQ(sent.Operation().namespaceURI(), ServiceRootValue + c.Namespace) << c.Action.toStdString();
        EXPECT_EQ(sent.Operation().localName(), c.Action.section(QLatin1Char('/'), -1));
        EXPECT_EQ(ChildNames(sent.Operation()), c.Parameters) << c.Action.toStdString();
    }
    // The values of the uncalled operations' parameters as the portal reads them.
    receipts->GetReceiptListBasicV2(x, x, ReceiptType::BrokerService, day, day);
    const QDomElement list = Last().Operation();
    EXPECT_EQ(Child(list, QStringLiteral("receiptTypeName")).text(), QStringLiteral("BrokerService"));
    EXPECT_EQ(Child(list, QStringLiteral("dateFrom")).text(), QStringLiteral("2024-11-01T00:00:00Z"));
    FormTaskUpdate update;
    submission->UpdateFormDataBasic(x, x, x, x, x, x, update);
    const QDomElement written = Child(Last().Operation(), QStringLiteral("formTaskUpdate"));
    EXPECT_EQ(ChildNames(written), (QStringList{"ExternalShipmentReference", "FormUpdateList", "ReporteeElementId"}));
    EXPECT_EQ(Child(written, QStringLiteral("ReporteeElementId")).namespaceURI(),
              SchemaRootValue + QStringLiteral("/services/Intermediary/Shipment/IntermediaryInbound/2018/06"));
}

TEST_F(AltinnServicesTest, ThePortalsFaultAndOtherFaults)
{
    const QJsonObject fields{{"AltinnErrorMessage", "The PIN & code are wrong."},
                             {"AltinnExtendedErrorMessage", "Extended"},
                             {"AltinnLocalizedErrorMessage", "Feil PIN-kode."},
                             {"ErrorGuid", "0f6c1a8e-2d4b-4c1e-9a6e-3b2f1c0d9e8a"},
                             {"ErrorID", "30012"},
                             {"UserGuid", "user-guid"},
                             {"UserId", "17"}};
    Answer({{"fault", "altinn"}, {"fields", fields}});
    auto service = CreateAuthenticationProxy(false, Address(AuthenticationPath));
    try {
        service->GetAuthenticationChallenge(Challenge());
        ADD_FAILURE() << "no fault";
    } catch (const AltinnFault& e) {
        EXPECT_EQ(e.AltinnErrorMessage(), QStringLiteral("The PIN & code are wrong."));
        EXPECT_EQ(e.AltinnExtendedErrorMessage(), QStringLiteral("Extended"));
        EXPECT_EQ(e.AltinnLocalizedErrorMessage(), QStringLiteral("Feil PIN-kode."));
        EXPECT_EQ(e.ErrorGuid(), QStringLiteral("0f6c1a8e-2d4b-4c1e-9a6e-3b2f1c0d9e8a"));
        EXPECT_EQ(e.ErrorID(), 30012);
        EXPECT_EQ(e.UserGuid(), QStringLiteral("user-guid"));
        EXPECT_EQ(e.UserId(), QStringLiteral("17"));
        EXPECT_EQ(e.Message(), QStringLiteral("The PIN & code are wrong."));
        EXPECT_TRUE(e.FaultDetail().contains(QStringLiteral("<AltinnLocalizedErrorMessage>Feil PIN-kode.</AltinnLocalizedErrorMessage>")))
            << e.FaultDetail().toStdString();
    }

    Answer({{"fault", "other"}});
    try {
        CreateReceiptProxy(false, Address(ReceiptPath))->GetReceiptBasicV2(QString(), QString(), ReceiptSearch());
        ADD_FAILURE() << "no fault";
    } catch (const soap::ERemotableException& e) {
        EXPECT_EQ(dynamic_cast<const AltinnFault2*>(&e), nullptr);
        EXPECT_TRUE(e.FaultDetail().contains(QStringLiteral("ExceptionDetail")));
    }
}

TEST_F(AltinnServicesTest, TransportFailuresRaiseTransportErrors)
{
    TNetPeer stopped(QStringLiteral("portal"), TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()));
    ASSERT_TRUE(stopped.Started()) << stopped.Error().toStdString();
    const int freePort = stopped.Port();
    stopped.Stop();
    const auto untrusted = StartPortal(Certs().UntrustedCert(), Certs().UntrustedKey());
    const auto wrongHost = StartPortal(Certs().WrongHostCert(), Certs().WrongHostKey());
    ASSERT_TRUE(untrusted->Started() && wrongHost->Started());
    const auto at = [](int APort) { return QStringLiteral("https://127.0.0.1:%1%2").arg(APort).arg(AuthenticationPath); };
    struct TCase {
        const char* What;
        QString Address;
        bool Silent;
        TNetErrorKind Kind;
    };
    const QList<TCase> cases{
        {"a refused connection", at(freePort), false, TNetErrorKind::nekConnect},
        {"an untrusted certificate", at(untrusted->Port()), false, TNetErrorKind::nekTls},
        {"a certificate of another host", at(wrongHost->Port()), false, TNetErrorKind::nekTls},
        // Refused before anything is sent: the portal below records nothing of it.
        {"a plain http address", QStringLiteral("http://127.0.0.1:%1%2").arg(FPortal->Port()).arg(AuthenticationPath), false,
         TNetErrorKind::nekRefused},
        {"a silent portal", Address(AuthenticationPath), true, TNetErrorKind::nekTimeout},
    };
    for (const TCase& c : cases) {
        if (c.Silent) {
            EXPECT_TRUE(Requests().isEmpty());
            Answer({{"silent", true}});
        }
        auto caller = std::make_shared<soap::TSoapHttpCaller>();
        // Low only where the silence is what is tested: a handshake slowed by a loaded
        // machine must not end as a time-out instead of the TLS refusal.
        if (c.Silent)
            caller->SetReceiveTimeout(500);
        try {
            CreateAuthenticationProxy(false, c.Address, caller)->GetAuthenticationChallenge(Challenge());
            ADD_FAILURE() << c.What << ": answered";
        } catch (const ESoapTransportError& e) {
            EXPECT_EQ(e.Kind(), c.Kind) << c.What << ": " << e.Message().toStdString();
        }
    }
    // The certificates' peers got no request either.
    EXPECT_TRUE(untrusted->Lines(QStringLiteral("requests.jsonl")).isEmpty());
    EXPECT_TRUE(wrongHost->Lines(QStringLiteral("requests.jsonl")).isEmpty());
}

TEST_F(AltinnServicesTest, TheHooksSeeTheRequestAndTheWholeAnswer)
{
    auto caller = std::make_shared<soap::TSoapHttpCaller>();
    QString rewritten;
    QString method;
    QString answer;
    caller->OnBeforeExecute = [&](const QString& AMethodName, QString& ARequest) {
        method = AMethodName;
        ARequest.replace(QStringLiteral("<userPinCode>1234</userPinCode>"), QStringLiteral("<userPinCode>9876</userPinCode>"));
        rewritten = ARequest;
    };
    caller->OnAfterExecute = [&](const QString&, const QString& AResponse) { answer = AResponse; };
    const std::unique_ptr<ReceiptExternalBE> receipt =
        CreateSubmissionProxy(false, Address(SubmissionPath), caller)
            ->SubmitFormTaskBasic(QString(), QString(), QString(), QString(), QStringLiteral("1234"), QString(), Shipment());
    EXPECT_EQ(method, QStringLiteral("SubmitFormTaskBasic"));
    ASSERT_TRUE(rewritten.contains(QStringLiteral("9876")));
    EXPECT_EQ(Last().Body, rewritten);
    EXPECT_TRUE(answer.startsWith(QStringLiteral("<s:Envelope xmlns:s=\"%1\"><s:Body><SubmitFormTaskBasicResponse").arg(SoapNs)))
        << answer.toStdString();
    EXPECT_TRUE(answer.endsWith(QStringLiteral("</s:Body></s:Envelope>")));
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->ReceiptId(), 4711);
}

TEST_F(AltinnServicesTest, ADescriptionGivesTheAddressOfItsPort)
{
    auto service = CreateReceiptProxy(true, Address(ReceiptPath) + QStringLiteral("?wsdl"));
    EXPECT_TRUE(Requests().isEmpty()) << "binding read the description";
    ASSERT_NE(service->GetReceiptBasicV2(QString(), QString(), ReceiptSearch()), nullptr);
    service->Test();
    QStringList seen;
    for (const QJsonObject& r : Requests())
        seen << r.value(QStringLiteral("method")).toString() + QLatin1Char(' ') + r.value(QStringLiteral("path")).toString() +
                    (r.value(QStringLiteral("query")).toString().isEmpty() ? QString() : QLatin1Char('?') + r.value(QStringLiteral("query")).toString());
    // The description once; then the port's address, which names another path.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("GET ") + ReceiptPath + QStringLiteral("?wsdl"), QStringLiteral("POST ") + ReceiptPath + "/basic",
                                 QStringLiteral("POST ") + ReceiptPath + "/basic"}));

    // A description without the service's port is refused.
    auto wrong = CreateAuthenticationProxy(true, Address(ReceiptPath) + QStringLiteral("?wsdl"));
    EXPECT_THROW(wrong->Test(), ESoapError);
}

TEST_F(AltinnServicesTest, AnEmptyAddressTakesTheInstallationsDefault)
{
    const QString nowhere = QStringLiteral("https://127.0.0.1:1/nowhere");
    Env("VELKADO_ALTINN_AUTHENTICATION_ADDRESS", nowhere);
    Env("VELKADO_ALTINN_AUTHENTICATION_TEST_ADDRESS", Address(AuthenticationPath));
    Env("VELKADO_ALTINN_SUBMISSION_ADDRESS", Address(SubmissionPath));
    Env("VELKADO_ALTINN_SUBMISSION_TEST_ADDRESS", nowhere);
    CreateAuthenticationProxy()->Test();
    EXPECT_EQ(Last().Path, AuthenticationPath);
    CreateSubmissionProxy()->Test();
    EXPECT_EQ(Last().Path, SubmissionPath);

    // Without a default the proxy binds, and each call says what the installation must set.
    auto receipts = CreateReceiptProxy();
    try {
        receipts->Test();
        ADD_FAILURE() << "called without an address";
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("VELKADO_ALTINN_RECEIPT_ADDRESS or AltinnReceiptAddress in [Statistics]")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(Requests().size(), 2);

    // Nor is a call made while a namespace root is unknown.
    Env("VELKADO_ALTINN_SCHEMA_NAMESPACE", QString());
    try {
        CreateSubmissionProxy()->Test();
        ADD_FAILURE() << "called without the namespaces";
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("VELKADO_ALTINN_SCHEMA_NAMESPACE"))) << e.Message().toStdString();
    }
    EXPECT_EQ(Requests().size(), 2);
}

TEST_F(AltinnServicesTest, TheSettingsFileGivesTheDefaultsToo)
{
    for (const char* name : {"VELKADO_ALTINN_SERVICE_NAMESPACE", "VELKADO_ALTINN_SCHEMA_NAMESPACE"})
        Env(name, QString());
    const QString fileName = QDir(os::ProgramDataFolder()).filePath(QStringLiteral("VelkadoDb.ini"));
    ASSERT_FALSE(QFile::exists(fileName));
    struct TRemoved {
        QString Name;
        ~TRemoved() { QFile::remove(Name); }
    } removed{fileName};
    {
        TMemIniFile ini(fileName);
        ini.WriteString(QStringLiteral("Statistics"), QStringLiteral("AltinnServiceNamespace"), ServiceRootValue);
        ini.WriteString(QStringLiteral("Statistics"), QStringLiteral("AltinnSchemaNamespace"), SchemaRootValue);
        ini.WriteString(QStringLiteral("Statistics"), QStringLiteral("AltinnReceiptAddress"), Address(ReceiptPath));
        ini.UpdateFile();
    }
    // With the description flag the default address's description is read.
    ReceiptSearch search;
    search.ReceiptId = 12;
    const std::unique_ptr<Receipt> receipt = CreateReceiptProxy(true)->GetReceiptBasicV2(QString(), QString(), search);
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->ReceiptId(), 12);
    EXPECT_EQ(Requests().first().value(QStringLiteral("query")).toString(), QStringLiteral("wsdl"));
    EXPECT_EQ(Last().Path, ReceiptPath + QStringLiteral("/basic"));
    EXPECT_EQ(Child(Child(Last().Operation(), QStringLiteral("receipt")), QStringLiteral("ReceiptId")).namespaceURI(),
              SchemaRootValue + QStringLiteral("/services/Intermediary/Receipt/2015/06"));
}
