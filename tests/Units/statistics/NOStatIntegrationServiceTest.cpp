// The Norwegian portal client against the fake of the portal: the PIN challenge of each login
// type, refusals and faults, the form task shipment as the portal reads it, the request the
// log keeps, the two rows of every submission, failures that must read as failures, the
// receipt check's texts, and log rows that never disturb the delivery.
#include "tests/Units/statistics/NOStatTestSupport.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/soap/SoapErrors.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/statistics/DKStatSubmitLogFX.h"
#include "Units/statistics/RemotableCL.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace altinn;

namespace {

constexpr int TrafficRow = static_cast<int>(TDKStatLogType::DKsltNOStatExt);
constexpr int SummaryRow = static_cast<int>(TDKStatLogType::DKsltNOStat);

using TNOStatIntegrationServiceTest = TNOStatTest;

TEST_F(TNOStatIntegrationServiceTest, TheChallengeNamesThePinMethodOfEachLoginType)
{
    struct TCase {
        int LoginType;
        QString Method;
    };
    const QList<TCase> cases{{0, QStringLiteral("AltinnPin")}, {1, QStringLiteral("TaxPin")}, {2, QStringLiteral("SMSPin")}, {3, QString()}};
    auto client = Client();
    client->SetReportDateTime(DateTimeFromQDate(QDate(2024, 11, 17)));
    for (const TCase& c : cases) {
        SetHotel(TSetting::hsAltinnLoginType, QString::number(c.LoginType));
        EXPECT_TRUE(client->Authenticate()) << c.LoginType;
        EXPECT_EQ(client->AuthStatus(), ChallengeRequestResult::Ok);
        EXPECT_EQ(client->AuthMessageResponse(), QStringLiteral("A PIN code is sent by SMS."));
        const QDomElement request = Child(LastOperation(), QStringLiteral("challengeRequest"));
        EXPECT_EQ(Text(request, QStringLiteral("AuthMethod")), c.Method) << c.LoginType;
        EXPECT_EQ(Text(request, QStringLiteral("SystemUserName")), SystemUser);
        EXPECT_EQ(Text(request, QStringLiteral("UserPassword")), SystemPassword);
        EXPECT_EQ(Text(request, QStringLiteral("UserSSN")), Ssn);
        // The log keeps the request without the password, the fake saw it.
        EXPECT_FALSE(client->RequestLog().contains(QStringLiteral("system&amp;&lt;pw&gt;"))) << client->RequestLog().toStdString();
        EXPECT_FALSE(client->RequestLog().contains(Ssn)) << client->RequestLog().toStdString();
        EXPECT_TRUE(LastBody().contains(QStringLiteral("system&amp;&lt;pw&gt;")));
        EXPECT_TRUE(client->ResponseLog().contains(QStringLiteral("GetAuthenticationChallengeResponse")));
        // The submission sends the same method.
        client->SetPinCode(Pin);
        client->SubmitFormTaskBasic();
        EXPECT_EQ(Text(LastOperation(), QStringLiteral("authMethod")), c.Method) << c.LoginType;
    }
    // One traffic row per challenge, two rows per submission.
    const QList<TLogRow> rows = LogRows();
    ASSERT_EQ(rows.size(), 3 * cases.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].LogType, i % 3 == 2 ? SummaryRow : TrafficRow) << i;
        EXPECT_EQ(rows[i].Hotel, FHotel);
        EXPECT_EQ(rows[i].User, FUser);
        EXPECT_EQ(rows[i].Year, 2024);
        EXPECT_EQ(rows[i].Month, 11);
    }
    EXPECT_TRUE(rows[0].XML.contains(QStringLiteral("GetAuthenticationChallenge")));
    EXPECT_FALSE(rows[0].XML.contains(QStringLiteral("system&amp;")));
    EXPECT_TRUE(rows[0].ResponseXML.AsString().contains(QStringLiteral("A PIN code is sent by SMS.")));
    EXPECT_TRUE(rows[0].ResultErrorCode.IsNull());
    EXPECT_TRUE(rows[0].ResultErrorDescription.IsNull());
    EXPECT_TRUE(rows[0].ExternalReceiptId.IsNull());
}

TEST_F(TNOStatIntegrationServiceTest, ARefusedChallengeAndFaultsComeBackAsFalseWithThePortalsText)
{
    auto client = Client();
    AnswerBody(QStringLiteral("<GetAuthenticationChallengeResponse xmlns=\"%1/services/Authentication/SystemAuthentication/2009/10\">"
                              "<GetAuthenticationChallengeResult xmlns:a=\"%2/services/Authentication/2009/10\">"
                              "<a:Message>No PIN &amp; no code for the user.</a:Message><a:Status>NoPinFound</a:Status>"
                              "</GetAuthenticationChallengeResult></GetAuthenticationChallengeResponse>")
                   .arg(ServiceRootValue, SchemaRootValue));
    EXPECT_FALSE(client->Authenticate());
    EXPECT_EQ(client->AuthStatus(), ChallengeRequestResult::NoPinFound);
    EXPECT_EQ(client->AuthMessageResponse(), QStringLiteral("No PIN & no code for the user."));

    // The portal's fault under the envelope as the portal writes it: its error message; the
    // status stays what the last answer said.
    Answer({{"fault", "altinn"}, {"fields", QJsonObject{{"AltinnErrorMessage", "The user is locked."}}}});
    EXPECT_FALSE(client->Authenticate());
    EXPECT_EQ(client->AuthMessageResponse(), QStringLiteral("The user is locked."));
    EXPECT_EQ(client->AuthStatus(), ChallengeRequestResult::NoPinFound);

    struct TCase {
        const char* What;
        QString Envelope;
    };
    const QString fault = QStringLiteral("<s:Fault><faultcode>s:Client</faultcode><faultstring>Refused</faultstring><detail>"
                                         "<AltinnFault xmlns=\"%1/services/common/fault/2009/10\"><AltinnErrorMessage>Refused</AltinnErrorMessage>"
                                         "</AltinnFault></detail></s:Fault>")
                              .arg(ServiceRootValue);
    const QList<TCase> others{
        {"another prefix", QStringLiteral("<soap:Envelope xmlns:soap=\"%1\"><soap:Body>%2</soap:Body></soap:Envelope>")
                               .arg(SoapNs, QString(fault).replace(QStringLiteral("s:Fault"), QStringLiteral("soap:Fault")))},
        {"whitespace between the tags", QStringLiteral("<s:Envelope xmlns:s=\"%1\">\n<s:Body>%2</s:Body></s:Envelope>").arg(SoapNs, fault)},
    };
    for (const TCase& c : others) {
        Answer({{"status", 500}, {"body", c.Envelope}});
        EXPECT_FALSE(client->Authenticate()) << c.What;
        EXPECT_EQ(client->AuthMessageResponse(), QString()) << c.What;
    }
    Answer({{"fault", "other"}});
    EXPECT_FALSE(client->Authenticate());
    EXPECT_EQ(client->AuthMessageResponse(), QString());
    EXPECT_EQ(LogRows().size(), 5);
}

TEST_F(TNOStatIntegrationServiceTest, TheShipmentReachesThePortalWithItsReferencesCodesAndTheDocumentAsItIs)
{
    struct TCase {
        QDate Day;
        bool Version2020;
        QString Period, ServiceCode, FormatId, FormatVersion;
    };
    const QList<TCase> cases{
        {QDate(2024, 11, 30), false, QStringLiteral("202411"), QStringLiteral("4447"), QStringLiteral("4982"), QStringLiteral("41094")},
        {QDate(2025, 1, 1), true, QStringLiteral("20251"), QStringLiteral("5492"), QStringLiteral("6400"), QStringLiteral("45188")},
    };
    const QString document = QStringLiteral("<melding dataFormatId=\"6400\"><navn>Fjord &amp; Fjell &lt;Hotell&gt;</navn><tall>12</tall></melding>");
    const QRegularExpression reference(QStringLiteral("^(\\d+) \\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (const TCase& c : cases) {
        auto client = Client();
        client->SetReportDateTime(DateTimeFromQDate(c.Day));
        client->SetUseVersion2020(c.Version2020);
        client->SetPinCode(Pin);
        client->SetSubmitXML(document);
        EXPECT_TRUE(client->SubmitFormTaskBasic()) << c.Period.toStdString();
        EXPECT_EQ(client->SubmitMessageResponse(), QString());

        const QDomElement operation = LastOperation();
        EXPECT_EQ(Text(operation, QStringLiteral("systemUserName")), SystemUser);
        EXPECT_EQ(Text(operation, QStringLiteral("systemPassword")), SystemPassword);
        EXPECT_EQ(Text(operation, QStringLiteral("userSSN")), Ssn);
        EXPECT_EQ(Text(operation, QStringLiteral("userPassword")), PersonPassword);
        EXPECT_EQ(Text(operation, QStringLiteral("userPinCode")), Pin);
        const QDomElement shipment = Child(operation, QStringLiteral("formTaskShipment"));
        EXPECT_EQ(Text(shipment, QStringLiteral("Reportee")), IdentNo);
        const QRegularExpressionMatch match = reference.match(Text(shipment, QStringLiteral("ExternalShipmentReference")));
        ASSERT_TRUE(match.hasMatch()) << Text(shipment, QStringLiteral("ExternalShipmentReference")).toStdString();
        EXPECT_EQ(match.captured(1), c.Period);
        EXPECT_EQ(Text(shipment, QStringLiteral("ServiceCode")), c.ServiceCode);
        EXPECT_EQ(Text(shipment, QStringLiteral("ServiceEdition")), QStringLiteral("1"));
        EXPECT_EQ(Text(shipment, QStringLiteral("Completed")), QStringLiteral("true"));
        EXPECT_EQ(Text(shipment, QStringLiteral("DataFormatId")), c.FormatId);
        EXPECT_EQ(Text(shipment, QStringLiteral("DataFormatVersion")), c.FormatVersion);
        EXPECT_EQ(Text(shipment, QStringLiteral("EndUserSystemReference")), c.Period);
        EXPECT_EQ(Text(shipment, QStringLiteral("ParentReference")), QStringLiteral("0"));
        // The form data is a CDATA section holding the document as SubmitXML holds it,
        // escapes included.
        const QDomNode data = Find(shipment, QStringLiteral("FormData")).firstChild();
        ASSERT_TRUE(data.isCDATASection()) << LastBody().toStdString();
        EXPECT_EQ(data.nodeValue(), document);
        EXPECT_TRUE(LastBody().contains(QStringLiteral("<![CDATA[") + document + QStringLiteral("]]>")));
        // The log's request: the form data sent, the secrets blanked.
        EXPECT_TRUE(client->RequestLog().contains(QStringLiteral("<![CDATA[") + document + QStringLiteral("]]>")));
        for (const QString& secret : {QStringLiteral("system&amp;&lt;pw&gt;"), PersonPassword, QStringLiteral(">") + Pin + QLatin1Char('<'), Ssn})
            EXPECT_FALSE(client->RequestLog().contains(secret)) << secret.toStdString();
        EXPECT_TRUE(LastBody().contains(Ssn));
    }

    // Traffic, then the summary with the receipt, per submission.
    const QList<TLogRow> rows = LogRows();
    ASSERT_EQ(rows.size(), 4);
    for (int i = 0; i < 2; ++i) {
        const TLogRow& traffic = rows[2 * i];
        const TLogRow& summary = rows[2 * i + 1];
        EXPECT_EQ(traffic.LogType, TrafficRow);
        EXPECT_TRUE(traffic.XML.contains(QStringLiteral("SubmitFormTaskBasic")));
        EXPECT_TRUE(traffic.ResponseXML.AsString().contains(QStringLiteral("<a:ReceiptId>4711</a:ReceiptId>")));
        EXPECT_EQ(summary.LogType, SummaryRow);
        EXPECT_EQ(summary.Year, cases[i].Day.year());
        EXPECT_EQ(summary.Month, cases[i].Day.month());
        EXPECT_EQ(summary.ResultErrorCode.AsInteger(), static_cast<int>(ReceiptStatusExternal::OK));
        EXPECT_EQ(summary.ResultErrorDescription.AsString(), QString());
        EXPECT_EQ(summary.ExternalReceiptId.AsString(), QStringLiteral("4711"));
        FormTaskShipmentBE shipment;
        ASSERT_TRUE(TRemotableCL::XMLToObj(summary.XML, QString(), shipment));
        EXPECT_EQ(shipment.Reportee(), IdentNo);
        ASSERT_NE(shipment.FormTasks(), nullptr);
        EXPECT_EQ(shipment.FormTasks()->ServiceCode(), cases[i].ServiceCode);
        EXPECT_EQ(shipment.FormTasks()->Forms[0].FormData(), QStringLiteral("<![CDATA[") + document + QStringLiteral("]]>"));
        ReceiptExternalBE receipt;
        ASSERT_TRUE(TRemotableCL::XMLToObj(summary.ResponseXML.AsString(), QString(), receipt));
        EXPECT_EQ(receipt.ReceiptId(), 4711);
        EXPECT_EQ(receipt.ReceiptText(), QStringLiteral("The form task is received."));
    }
}

TEST_F(TNOStatIntegrationServiceTest, AFailedSubmissionAlwaysCarriesItsReasonIntoTheLog)
{
    const QString receipt = QStringLiteral("<SubmitFormTaskBasicResponse xmlns=\"%1/services/Intermediary/Shipment/IntermediaryInbound/2009/10\">"
                                           "<SubmitFormTaskBasicResult xmlns:a=\"%1/services/Intermediary/Shipment/IntermediaryInbound/2009/10\">%2"
                                           "</SubmitFormTaskBasicResult></SubmitFormTaskBasicResponse>")
                                .arg(ServiceRootValue);
    TNetPeer stopped(QStringLiteral("portal"), TTestCertificates::PeerOptions(TTestCertificates::Shared().GoodCert(),
                                                                              TTestCertificates::Shared().GoodKey()));
    ASSERT_TRUE(stopped.Started()) << stopped.Error().toStdString();
    const QString refused = QStringLiteral("https://127.0.0.1:%1%2").arg(stopped.Port()).arg(SubmissionPath);
    stopped.Stop();
    struct TCase {
        const char* What;
        std::function<void()> Arrange;
        QString Address;            // empty: the fake
        QString Message;            // empty: any text
        int Code;
        QString ReceiptId;
    };
    const QList<TCase> cases{
        {"a rejected receipt", [&] { AnswerBody(receipt.arg(QStringLiteral("<a:ReceiptId>4712</a:ReceiptId><a:ReceiptText>The form is rejected."
                                                                                  "</a:ReceiptText><a:ReceiptStatusCode>Rejected</a:ReceiptStatusCode>"))); },
         QString(), QStringLiteral("The form is rejected."), 4, QStringLiteral("4712")},
        {"the portal's fault", [&] { Answer({{"fault", "altinn"}, {"fields", QJsonObject{{"AltinnErrorMessage", "The PIN is wrong."}}}}); },
         QString(), QStringLiteral("The PIN is wrong."), 0, QStringLiteral("0")},
        {"a receipt without status or text", [&] { AnswerBody(receipt.arg(QStringLiteral("<a:ReceiptId>4713</a:ReceiptId>"))); }, QString(),
         QStringLiteral("No receipt from the portal"), 0, QStringLiteral("4713")},
        {"an answer without receipt", [&] { AnswerBody(receipt.section(QStringLiteral("<SubmitFormTaskBasicResult"), 0, 0) +
                                                       QStringLiteral("</SubmitFormTaskBasicResponse>")); },
         QString(), QStringLiteral("No receipt from the portal"), 0, QStringLiteral("0")},
        {"another SOAP fault", [&] { Answer({{"fault", "other"}}); }, QString(),
         QStringLiteral("The server was unable to process the request due to an internal error."), 0, QStringLiteral("0")},
        {"a refused connection", [] {}, refused, QString(), 0, QStringLiteral("0")},
    };
    for (const TCase& c : cases) {
        c.Arrange();
        auto client = c.Address.isEmpty() ? Client()
                                          : std::make_unique<TNOStatIntegrationService>(Address(AuthenticationPath), c.Address,
                                                                                        Address(ReceiptPath));
        client->SetHotelCustomerNumber(FHotel);
        client->SetReportDateTime(DateTimeFromQDate(QDate(2024, 11, 1)));
        client->SetSubmitXML(QStringLiteral("<melding/>"));
        EXPECT_FALSE(client->SubmitFormTaskBasic()) << c.What;
        if (c.Message.isEmpty())
            EXPECT_FALSE(client->SubmitMessageResponse().isEmpty()) << c.What;
        else
            EXPECT_EQ(client->SubmitMessageResponse(), c.Message) << c.What;
        const QList<TLogRow> rows = LogRows();
        ASSERT_GE(rows.size(), 2);
        EXPECT_EQ(rows[rows.size() - 2].LogType, TrafficRow) << c.What;
        const TLogRow& summary = rows.last();
        EXPECT_EQ(summary.LogType, SummaryRow) << c.What;
        EXPECT_EQ(summary.ResultErrorCode.AsInteger(), c.Code) << c.What;
        EXPECT_EQ(summary.ResultErrorDescription.AsString(), client->SubmitMessageResponse()) << c.What;
        EXPECT_EQ(summary.ExternalReceiptId.AsString(), c.ReceiptId) << c.What;
        NoAnswer();
    }
    // The viewer lists every one of them as failed.
    TDKStatSubmitLogFX view;
    view.SelectForView(FHotel, TDKStatLogType::DKsltNOStat);
    view.Open();
    int listed = 0;
    for (view.First(); !view.Eof(); view.Next()) {
        ++listed;
        EXPECT_FALSE(view.GetAsBoolean(QStringLiteral("Success"))) << view.GetAsInteger(QStringLiteral("Id"));
    }
    EXPECT_EQ(listed, cases.size());
}

TEST_F(TNOStatIntegrationServiceTest, TheReceiptCheckSaysTheStatusTextAndTheHistory)
{
    const QString answer = QStringLiteral("<GetReceiptBasicV2Response xmlns=\"%1/services/Intermediary/Receipt/2009/10\">"
                                          "<GetReceiptBasicV2Result xmlns:a=\"%2/services/Intermediary/Receipt/2015/06\">%3"
                                          "</GetReceiptBasicV2Result></GetReceiptBasicV2Response>");
    auto client = Client();
    client->SetReceiptId(4711);
    // The fake's own answer: three sub-receipts, each history ended by CR LF.
    EXPECT_EQ(client->GetReceiptLog(), QStringLiteral("Status: Sucess\r\nText: The statistics are received.\r\n"
                                                      "Description: Received.\r\nValidated.\r\nSent to Statistics Norway.\r\n"));
    EXPECT_EQ(Text(Child(LastOperation(), QStringLiteral("receipt")), QStringLiteral("ReceiptId")), QStringLiteral("4711"));
    EXPECT_EQ(Text(LastOperation(), QStringLiteral("systemUserName")), SystemUser);
    EXPECT_EQ(Text(LastOperation(), QStringLiteral("systemPassword")), SystemPassword);

    struct TCase {
        QString Status, Text;
    };
    const QList<TCase> cases{{QStringLiteral("NotSet"), QStringLiteral("Unknown")},
                             {QStringLiteral("OK"), QStringLiteral("Sucess")},
                             {QStringLiteral("UnExpectedError"), QStringLiteral("Unexpected Error")},
                             {QStringLiteral("ValidationFailed"), QStringLiteral("Validattion failed")},
                             {QStringLiteral("Rejected"), QStringLiteral("Rejected")}};
    for (const TCase& c : cases) {
        AnswerBody(answer.arg(ServiceRootValue, SchemaRootValue,
                              QStringLiteral("<a:ReceiptId>4711</a:ReceiptId><a:ReceiptStatus>%1</a:ReceiptStatus>"
                                             "<a:ReceiptText>Text &amp; more</a:ReceiptText>")
                                  .arg(c.Status)));
        EXPECT_EQ(client->GetReceiptLog(), QStringLiteral("Status: ") + c.Text + QStringLiteral("\r\nText: Text & more"));
    }
    // An answer without a receipt: no status and no text.
    AnswerBody(QStringLiteral("<GetReceiptBasicV2Response xmlns=\"%1/services/Intermediary/Receipt/2009/10\"/>").arg(ServiceRootValue));
    EXPECT_EQ(client->GetReceiptLog(), QStringLiteral("Status: Unknown\r\nText: "));
    // A SOAP fault: the portal's localised message, none from another fault.
    Answer({{"fault", "altinn"}, {"fields", QJsonObject{{"AltinnLocalizedErrorMessage", "Fant ikke kvitteringen."}}}});
    EXPECT_EQ(client->GetReceiptLog(), QStringLiteral("Status: Unexpected Error\r\nError: Fant ikke kvitteringen."));
    Answer({{"fault", "other"}});
    EXPECT_EQ(client->GetReceiptLog(), QStringLiteral("Status: Unexpected Error\r\nError: "));

    // Every check wrote its traffic row, without a reported period.
    QList<TLogRow> rows = LogRows();
    ASSERT_EQ(rows.size(), 1 + cases.size() + 3);
    for (const TLogRow& row : rows) {
        EXPECT_EQ(row.LogType, TrafficRow);
        EXPECT_EQ(row.Year, 0);
        EXPECT_EQ(row.Month, 0);
        EXPECT_TRUE(row.XML.contains(QStringLiteral("GetReceiptBasicV2")));
        EXPECT_FALSE(row.XML.contains(QStringLiteral("system&amp;"))) << row.XML.toStdString();
    }
    EXPECT_TRUE(rows.last().ResponseXML.AsString().contains(QStringLiteral("ExceptionDetail")));

    // An error that is no SOAP fault reaches the caller, and nothing is logged.
    Answer({{"status", 502}, {"content_type", "text/plain"}, {"body", "Bad gateway"}});
    EXPECT_THROW(client->GetReceiptLog(), ESoapError);
    EXPECT_EQ(LogRows().size(), rows.size());
}

TEST_F(TNOStatIntegrationServiceTest, ALogThatCannotBeWrittenLeavesTheDeliveryAsItIs)
{
    Execute(QStringLiteral("DROP TABLE DKStatSubmitLog"));
    auto client = Client();
    client->SetReportDateTime(DateTimeFromQDate(QDate(2024, 11, 1)));
    EXPECT_TRUE(client->Authenticate());
    client->SetPinCode(Pin);
    client->SetSubmitXML(QStringLiteral("<melding/>"));
    EXPECT_TRUE(client->SubmitFormTaskBasic());
    EXPECT_EQ(client->SubmitMessageResponse(), QString());
    EXPECT_TRUE(TDbLogWriter::Shared().Flush());
    client->SetReceiptId(4711);
    EXPECT_TRUE(client->GetReceiptLog().startsWith(QStringLiteral("Status: Sucess\r\n")));
    EXPECT_EQ(Requests().size(), 3);
}

TEST_F(TNOStatIntegrationServiceTest, RowsPostedInsideTheCallersTransactionOutliveItsEnd)
{
    Execute(QStringLiteral("CREATE TABLE Work (Number INT)"));
    auto client = Client();
    for (const bool commit : {true, false}) {
        TDbState* state = TXState::Get(QStringLiteral("TNOStatIntegrationServiceTest.Work"), nullptr, true);
        state->Execute(QStringLiteral("INSERT INTO Work (Number) VALUES (1)"));
        EXPECT_TRUE(client->Authenticate());
        TXState::Drop(state, commit);
        const QList<TLogRow> rows = LogRows();
        EXPECT_EQ(rows.size(), commit ? 1 : 2) << commit;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Work")), 1) << commit;
    }
}

TEST_F(TNOStatIntegrationServiceTest, TheTestEnvironmentServesTheDemoHotelAndTheSupportLogin)
{
    struct TAddress {
        const char* Variable;
        QString Value;
    };
    const QList<TAddress> addresses{{"VELKADO_ALTINN_AUTHENTICATION_ADDRESS", QStringLiteral("https://p/auth")},
                                    {"VELKADO_ALTINN_AUTHENTICATION_TEST_ADDRESS", QStringLiteral("https://t/auth")},
                                    {"VELKADO_ALTINN_SUBMISSION_ADDRESS", QStringLiteral("https://p/submit")},
                                    {"VELKADO_ALTINN_SUBMISSION_TEST_ADDRESS", QStringLiteral("https://t/submit")},
                                    {"VELKADO_ALTINN_RECEIPT_ADDRESS", QStringLiteral("https://p/receipt")},
                                    {"VELKADO_ALTINN_RECEIPT_TEST_ADDRESS", QStringLiteral("https://t/receipt")}};
    for (const TAddress& a : addresses)
        Env(a.Variable, a.Value);
    const auto picked = [] {
        const TNOStatAddresses a = NOStatServiceAddresses();
        return QStringList{a.Auth, a.Submit, a.Receipt};
    };
    const QStringList production{QStringLiteral("https://p/auth"), QStringLiteral("https://p/submit"), QStringLiteral("https://p/receipt")};
    const QStringList test{QStringLiteral("https://t/auth"), QStringLiteral("https://t/submit"), QStringLiteral("https://t/receipt")};
    EXPECT_FALSE(NOStatUseTestEnvironment());
    EXPECT_EQ(picked(), production);
    // The demo hotel's flag counts by its general value only.
    SetHotel(TSetting::hsDemoHotel, QStringLiteral("1"));
    EXPECT_EQ(picked(), production);
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsDemoHotel, true));
    EXPECT_EQ(picked(), test);
    ASSERT_TRUE(THotelSetupTX::SetSettingBool(TSetting::hsDemoHotel, false));
    EXPECT_EQ(picked(), production);
    // The support login is served by the test environment; the receptionist again is not.
    {
        const QString supportPassword = QStringLiteral("X7Y8Z9W0");
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        TScopedEnv env("VELKADO_HOME", home.path());
        TScopedSupportLogin support(home.path(), QStringLiteral("HELPDESK"), supportPassword);
        const int department =
            Count(QStringLiteral("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(FUser));
        GetLoginSMX().Logout(false, false);
        ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, QStringLiteral("HELPDESK"), supportPassword, department, 1, 0,
                                      false),
                  TLoginError::erNone);
        ASSERT_TRUE(GetLoginSMX().IsMasterLogin());
        EXPECT_TRUE(NOStatUseTestEnvironment());
        EXPECT_EQ(picked(), test);
        GetLoginSMX().Logout(false, false);
    }
    SignInAs(QStringLiteral("RECEPTION"));
    EXPECT_EQ(picked(), production);
}

}   // namespace
