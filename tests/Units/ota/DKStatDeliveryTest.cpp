// The Danish statistics delivery below the window: the reporting service's registration as the
// service's contract states it and as it reaches the fake on the wire, the settings a call
// needs, the dispatcher's failures (a fault unchanged, a closed connection and refused
// certificates as ESendException), and the document the shipper sends, with its edge cases as
// tables (purposes, country rows, a hotel without customer row, a phone with signs).
#include "tests/support/DemoDatabaseTest.h"
#include "tests/support/ExternalReaders.h"
#include "tests/support/Fixtures.h"
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/soap/InvokableRegistry.h"
#include "Units/data/DbLogWriter.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/ota/DKStatComponent.h"
#include "Units/ota/ReportingService.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/startup/UnitTable.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>
#include <vector>

namespace {

using namespace ReportingService;

QString S(const char* AText) { return QString::fromUtf8(AText); }

const QString Base = S("http://reporting.statistics.test");
const QString ServicePath = S("/ReportingService/ReportingService.svc");

const TTestCertificates& Certs() { return TTestCertificates::Shared(); }

std::unique_ptr<TNetPeer> StartReporting(const QString& ACert, const QString& AKey)
{
    return std::make_unique<TNetPeer>(S("reporting"), TTestCertificates::PeerOptions(ACert, AKey) +
                                                          QStringList{S("--service-ns"), Base + S("/")});
}

// The child elements of an element, by local name, in order.
QStringList ChildNames(const QDomElement& AElement)
{
    QStringList names;
    for (QDomElement e = AElement.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << (e.localName().isEmpty() ? e.tagName() : e.localName());
    return names;
}

class TDKStatDeliveryTest : public TDemoDatabaseTest {
protected:
    void SetUp() override
    {
        if (!Certs().Made())
            GTEST_SKIP() << Certs().Error().toStdString();
        Env("VELKADO_CA_FILE", Certs().CaFile());
        Env("VELKADO_REPORTING_SERVICE_NAMESPACE", Base);
        // The registration reads the base at start-up.
        UnitTable::StartUnits(UnitTable::TLayer::Ota);
        SetUpDemoPool();
        if (HasFatalFailure())
            return;
        THotelSetupTX::CacheClear(false);
        FPeer = StartReporting(Certs().GoodCert(), Certs().GoodKey());
        ASSERT_TRUE(FPeer->Started()) << FPeer->Error().toStdString();
        Env("VELKADO_REPORTING_SERVICE_TEST_ADDRESS", Address());
        SignIn();
    }

    void TearDown() override
    {
        TDbLogWriter::ReleaseShared();
        if (GetLoginSMX().SignedIn())
            GetLoginSMX().Logout(false, false);
        FPeer.reset();
        THotelSetupTX::CacheClear(false);
        UnitTable::StopUnits(UnitTable::TLayer::Settings, UnitTable::TLayer::Ota);
        TPoolTest::TearDown();
        while (!FEnv.empty())
            FEnv.pop_back();
    }

    void Env(const char* AName, const QString& AValue) { FEnv.push_back(std::make_unique<TScopedEnv>(AName, AValue)); }

    void SignIn()
    {
        for (const TDemoUser& user : FDemo->Result().DemoUsers)
            if (user.UserIDCode == QLatin1String("RECEPTION")) {
                FUser = user.UserIDNumber;
                const int department =
                    Query(S("SELECT MIN(FK_Department) FROM PersonelDepartmentsXtab WHERE UserIDNumber = %1").arg(FUser)).Value(0, 0).AsInteger();
                ASSERT_EQ(GetLoginSMX().Login(TSelectorAreaFunctions::afExecReports, user.UserIDCode, user.Password, department, 1, 0, false),
                          TLoginError::erNone);
                return;
            }
        FAIL() << "no demo user RECEPTION";
    }

    QString Address(const TNetPeer* APeer = nullptr) const
    {
        return S("https://127.0.0.1:%1%2").arg((APeer ? APeer : FPeer.get())->Port()).arg(ServicePath);
    }
    void Answer(const QJsonObject& AAnswer) const
    {
        QFile file(QDir(FPeer->Folder()).filePath(S("answer.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(AAnswer).toJson());
    }
    QList<QJsonObject> Requests() const { return FPeer->JsonLines(S("requests.jsonl")); }
    // The operation element of the last request: the first element of the envelope's body.
    QDomElement LastOperation(QDomDocument& ADocument) const
    {
        const QList<QJsonObject> requests = Requests();
        EXPECT_FALSE(requests.isEmpty());
        if (requests.isEmpty())
            return {};
        EXPECT_TRUE(ADocument.setContent(requests.last().value(S("body")).toString().toUtf8(), true));
        for (QDomElement e = ADocument.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.localName() == QLatin1String("Body"))
                return e.firstChildElement();
        ADD_FAILURE() << "no body";
        return {};
    }

    int HotelCustomer() const { return Query(S("SELECT CustomerNumber FROM Customer WHERE HotelNumber = 1")).Value(0, 0).AsInteger(); }

    // A country-group set of AGuests.size() rows, inserted in reverse SortNumber order; row r
    // (1-based by SortNumber) holds AGuests[r - 1].
    static std::unique_ptr<TClientDataSet> Groups(const std::vector<int>& AGuests)
    {
        auto set = std::make_unique<TClientDataSet>();
        set->FieldDefs().Add(S("CountryNumber"), TFieldType::ftInteger);
        set->FieldDefs().Add(S("Guests"), TFieldType::ftInteger);
        set->FieldDefs().Add(S("SortNumber"), TFieldType::ftInteger);
        set->CreateDataSet();
        for (int i = int(AGuests.size()) - 1; i >= 0; --i) {
            set->Append();
            set->FieldByName(S("CountryNumber"))->SetAsInteger(100 + i);
            set->FieldByName(S("Guests"))->SetAsInteger(AGuests[std::size_t(i)]);
            set->FieldByName(S("SortNumber"))->SetAsInteger(i + 1);
            set->Post();
        }
        return set;
    }

    struct TFigures {
        int Hotel = 1;
        TDKStatPurposeCounts Purposes{{S("1"), 11}, {S("2"), 12}, {S("3"), 13}, {S("4"), 14}, {S("5"), 15}};
        std::vector<int> Guests;
    };
    // The document a shipper to the fake sends for the figures: its XML text, as the
    // producer holds it and as the fake received it.
    QString Shipped(const TFigures& AFigures, QString* AReceived = nullptr)
    {
        std::unique_ptr<TDKStatShipper> shipper = TDKStatShipper::Create(Address());
        TDKStateProducerCriteria& c = *shipper->Criteria();
        c.SetStartDate(DateTimeFromQDate(QDate(2025, 3, 1)));
        c.SetEndDate(DateTimeFromQDate(QDate(2025, 3, 31)));
        c.SetHotelNumber(AFigures.Hotel);
        c.SetTotalNumberOfNights(321);
        c.SetTotalRooms(123);
        c.SetPurposeSL(AFigures.Purposes);
        c.SetArrivalTotal(77);
        c.SetArrivalDK(33);
        c.SetOpeningDate(DateTimeFromQDate(QDate(2025, 1, 1)));
        c.SetClosingDate(DateTimeFromQDate(QDate(2025, 12, 31)));
        const std::unique_ptr<TClientDataSet> groups = Groups(AFigures.Guests);
        c.SetCountryGroupSet(groups.get());
        shipper->Execute();
        const auto outgoing = shipper->Producer()->Outgoing();
        EXPECT_TRUE(outgoing);
        const QString xml = outgoing ? outgoing->XML() : QString();
        if (AReceived) {
            QDomDocument request;
            const QDomElement op = LastOperation(request);
            *AReceived = op.firstChildElement().text();
        }
        FreeObject(shipper.release());
        return xml;
    }

    // The definition's elements with their values, in order.
    static QList<std::pair<QString, QString>> DefinitionValues(const QString& AXml)
    {
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(AXml));
        QList<std::pair<QString, QString>> values;
        const QDomElement d = doc.documentElement().firstChildElement(S("Indberetningsdefinition"));
        for (QDomElement e = d.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            values.append({e.tagName(), e.text()});
        return values;
    }
    static QString ValueOf(const QList<std::pair<QString, QString>>& AValues, const QString& AName)
    {
        for (const auto& [name, value] : AValues)
            if (name == AName)
                return value;
        return S("<absent>");
    }

    std::unique_ptr<TNetPeer> FPeer;
    std::vector<std::unique_ptr<TScopedEnv>> FEnv;
    int FUser = 0;
};

// --- the registration

TEST_F(TDKStatDeliveryTest, TheRegistrationIsTheServicesContract)
{
    struct TOp {
        const char* Name;
        const char* Result;
        bool Optional, Nillable;
        QList<std::pair<QString, bool>> Parameters;
    };
    const QList<TOp> contract{
        {"GetSurveyDefinition", "GetSurveyDefinitionResult", true, true,
         {{S("surveyId"), true}, {S("periodBegin"), false}, {S("periodEnd"), false}}},
        {"SubmitReport", "", false, false, {{S("report"), true}}},
        {"SubmitReportString", "", false, false, {{S("report"), true}}},
    };
    const TServiceRegistration& r = Registration();
    const soap::TSoapRoots roots = NamespaceRoots();
    EXPECT_EQ(r.Interface, S("IReportingService"));
    EXPECT_EQ(roots.Resolve(r.Namespace), Base + S("/"));
    EXPECT_EQ(r.Encoding, S("utf-8"));
    EXPECT_EQ(r.Style, soap::TSoapStyle::ssDocument);
    EXPECT_TRUE(r.Literal);
    ASSERT_EQ(r.Operations.size(), contract.size());
    for (int i = 0; i < contract.size(); ++i) {
        const TOp& c = contract[i];
        const TOperationRegistration& o = r.Operations[i];
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(o.Name, S(c.Name));
        EXPECT_EQ(roots.Resolve(o.SoapAction), Base + S("/IReportingService/") + S(c.Name));
        EXPECT_EQ(o.ResultName, S(c.Result));
        EXPECT_EQ(o.ResultOptional, c.Optional);
        EXPECT_EQ(o.ResultNillable, c.Nillable);
        QList<std::pair<QString, bool>> parameters;
        for (const TParameterRegistration& p : o.Parameters)
            parameters.append({p.Name, p.Nillable});
        EXPECT_EQ(parameters, c.Parameters);
    }
    ASSERT_EQ(r.Types.size(), 1);
    EXPECT_EQ(r.Types[0].XmlName, S("report"));
    EXPECT_EQ(roots.Resolve(r.Types[0].Namespace), Base + S("/"));
    EXPECT_EQ(roots.Resolve(report::Class().Namespace()), Base + S("/"));

    // Registered once, at start-up, with the runtime.
    const std::optional<soap::TInvokableInfo> info = soap::TInvokableRegistry::Instance().Find(S("IReportingService"));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Namespace, Base + S("/"));
    EXPECT_EQ(info->Encoding, S("utf-8"));
    EXPECT_EQ(info->Style, soap::TSoapStyle::ssDocument);
    EXPECT_EQ(info->DefaultSoapAction, Base + S("/IReportingService/%operationName%"));

    // On the wire: each operation's action, element, namespace and parameters.
    const std::unique_ptr<IReportingService> service = GetIReportingService(false, Address());
    const QDateTime begin(QDate(2025, 3, 1), QTime(0, 0)), end(QDate(2025, 3, 31), QTime(23, 59, 59));
    const std::vector<std::function<void()>> calls{
        [&] { EXPECT_EQ(service->GetSurveyDefinition(S("1153000"), begin, end), QString()); },
        [&] { service->SubmitReport(report()); },
        [&] { service->SubmitReportString(S("<IndberetningsServiceDataDefinition/>")); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const TOp& c = contract[int(i)];
        SCOPED_TRACE(c.Name);
        calls[i]();
        const QJsonObject last = Requests().last();
        EXPECT_EQ(last.value(S("soapaction")).toString().remove(QLatin1Char('"')), Base + S("/IReportingService/") + S(c.Name));
        QDomDocument request;
        const QDomElement op = LastOperation(request);
        EXPECT_EQ(op.localName(), S(c.Name));
        EXPECT_EQ(op.namespaceURI(), Base + S("/"));
        QStringList names;
        for (const auto& [name, nillable] : c.Parameters)
            names << name;
        EXPECT_EQ(ChildNames(op), names);
        for (QDomElement p = op.firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
            EXPECT_EQ(p.namespaceURI(), Base + S("/")) << p.localName().toStdString();
    }
    EXPECT_EQ(Requests().size(), int(calls.size()));
}

TEST_F(TDKStatDeliveryTest, AMissingSettingIsNamedBeforeAnythingIsSent)
{
    struct TCase {
        const char* What;
        const char* Variable;
        bool Empty;   // the variable set empty, else to the fake
        QString Address;
        const char* Named;
    };
    const QList<TCase> cases{
        {"no namespace base", "VELKADO_REPORTING_SERVICE_NAMESPACE", true, Address(), "VELKADO_REPORTING_SERVICE_NAMESPACE"},
        {"no test endpoint for an empty address", "VELKADO_REPORTING_SERVICE_TEST_ADDRESS", true, QString(),
         "VELKADO_REPORTING_SERVICE_TEST_ADDRESS"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TScopedEnv unset(c.Variable, QString(S("")));
        try {
            GetIReportingService(false, c.Address)->SubmitReportString(S("<x/>"));
            ADD_FAILURE() << "sent";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Message().contains(S(c.Named))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(S("[Statistics]"))) << e.Message().toStdString();
        }
    }
    EXPECT_TRUE(Requests().isEmpty());

    // An empty address takes the test endpoint, or its description with the WSDL variant,
    // whose service and port the caller keeps.
    auto plain = std::make_shared<soap::TSoapHttpCaller>();
    GetIReportingService(false, QString(), plain)->SubmitReportString(S("<x/>"));
    EXPECT_EQ(plain->Url(), Address());
    EXPECT_EQ(Requests().size(), 1);
    auto described = std::make_shared<soap::TSoapHttpCaller>();
    GetIReportingService(true, QString(), described);
    EXPECT_EQ(described->DescriptionUrl(), Address() + S("?wsdl"));
    auto given = std::make_shared<soap::TSoapHttpCaller>();
    GetIReportingService(true, S("https://elsewhere.test/ReportingService/ReportingService.svc?singleWsdl"), given);
    EXPECT_EQ(given->DescriptionUrl(), S("https://elsewhere.test/ReportingService/ReportingService.svc?singleWsdl"));
}

// --- the dispatcher

TEST_F(TDKStatDeliveryTest, TheDispatcherPassesAFaultAndSendsOtherFailuresAsSendExceptions)
{
    const auto untrusted = StartReporting(Certs().UntrustedCert(), Certs().UntrustedKey());
    const auto wrongHost = StartReporting(Certs().WrongHostCert(), Certs().WrongHostKey());
    ASSERT_TRUE(untrusted->Started() && wrongHost->Started());
    enum class TOutcome { oAnswered, oFault, oSend };
    struct TCase {
        const char* What;
        QString Address;
        QJsonObject Answer;
        TOutcome Outcome;
    };
    const QList<TCase> cases{
        {"an answer", Address(), {}, TOutcome::oAnswered},
        {"a fault", Address(), {{"fault", "a:1234"}, {"message", "Indberetningen er afvist."}}, TOutcome::oFault},
        {"a closed connection", Address(), {{"close", true}}, TOutcome::oSend},
        {"an untrusted certificate", Address(untrusted.get()), {}, TOutcome::oSend},
        {"a certificate of another host", Address(wrongHost.get()), {}, TOutcome::oSend},
    };
    const QString document = S("<IndberetningsServiceDataDefinition><TaellingsraekkeID>1153000</TaellingsraekkeID>"
                               "</IndberetningsServiceDataDefinition>");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Answer(c.Answer);
        const int before = Requests().size();
        std::unique_ptr<TDKStatistikServiceDispatcher> dispatcher = TCustomXMLDispatcher::New<TDKStatistikServiceDispatcher>(c.Address);
        EXPECT_EQ(dispatcher->URL(), c.Address);
        try {
            EXPECT_EQ(dispatcher->Send(document), QString());
            EXPECT_EQ(c.Outcome, TOutcome::oAnswered);
            QDomDocument request;
            EXPECT_EQ(LastOperation(request).firstChildElement(S("report")).text(), document);
        } catch (const soap::ERemotableException& e) {
            EXPECT_EQ(c.Outcome, TOutcome::oFault);
            EXPECT_EQ(e.FaultCode(), S("a:1234"));
            EXPECT_EQ(e.Message(), S("Indberetningen er afvist."));
        } catch (const ESendException& e) {
            EXPECT_EQ(c.Outcome, TOutcome::oSend);
            EXPECT_TRUE(e.Message().startsWith(S("<EXCEPTION in TDKStatistikServiceDispatcher.Send> "))) << e.Message().toStdString();
        }
        // The certificates' peers were never reached.
        EXPECT_EQ(Requests().size(), before + (c.Address == Address() ? 1 : 0));
    }
    EXPECT_TRUE(untrusted->Lines(S("requests.jsonl")).isEmpty());
    EXPECT_TRUE(wrongHost->Lines(S("requests.jsonl")).isEmpty());
}

// --- the document

TEST_F(TDKStatDeliveryTest, TheDocumentHoldsThePartsElementsInOrderAndIsWhatWasSent)
{
    const int customer = HotelCustomer();
    Execute(S("UPDATE Customer SET COMPANYNUMBER = '12345678', PHONENUMBER = '+45 12-34 56' WHERE CustomerNumber = %1").arg(customer));
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsJournalNo, S("J-77"), customer));
    ASSERT_TRUE(THotelSetupTX::SetSetting(TSetting::hsNoOfBeds, S("48"), customer));
    const QString mail = S("statistik@hotel.test");
    Execute(S("DELETE FROM MailAddresses WHERE CustomerNumber = %1").arg(customer));
    Execute(S("INSERT INTO MailAddresses (CustomerNumber, MailAddress, MailAddressType) VALUES (%1, '%2', %3)")
                .arg(customer)
                .arg(mail)
                .arg(int(TMailAddressType::maDefaultMail)));
    TFigures figures;
    for (int row = 1; row <= 55; ++row)
        figures.Guests.push_back(row * 10);
    QString received;
    const QString xml = Shipped(figures, &received);
    EXPECT_EQ(received, xml);
    EXPECT_FALSE(xml.startsWith(S("<?xml")));
    EXPECT_FALSE(xml.contains(S("beskrivelse")));
    EXPECT_FALSE(xml.contains(S("Virk_bemaerkning")));
    EXPECT_FALSE(xml.contains(S("xmlns")));
    const externalreaders::TXmllintResult valid =
        externalreaders::XmllintValidate(FixturePath(S("statistics/IndberetningsService.xsd")), xml);
    EXPECT_TRUE(valid.Valid) << valid.Output.toStdString();

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), S("IndberetningsServiceDataDefinition"));
    EXPECT_EQ(ChildNames(root), (QStringList{S("TaellingsraekkeID"), S("PeriodeStart"), S("PeriodeSlut"), S("CVR"), S("EnhedsID"),
                                             S("Kontaktinformation"), S("Indberetningsdefinition")}));
    EXPECT_EQ(root.firstChildElement(S("TaellingsraekkeID")).text(), S("1153000"));
    EXPECT_EQ(root.firstChildElement(S("PeriodeStart")).text(), S("2025-03-01"));
    EXPECT_EQ(root.firstChildElement(S("PeriodeSlut")).text(), S("2025-03-31"));
    EXPECT_EQ(root.firstChildElement(S("CVR")).text(), S("12345678"));
    EXPECT_EQ(root.firstChildElement(S("EnhedsID")).text(), S("J-77"));
    const QDomElement contact = root.firstChildElement(S("Kontaktinformation"));
    EXPECT_EQ(ChildNames(contact), (QStringList{S("KontaktpersonNavn"), S("KontaktpersonTelefon"), S("KontaktpersonEmail")}));
    EXPECT_EQ(contact.firstChildElement(S("KontaktpersonNavn")).text(), GetLoginSMX().UserName());
    EXPECT_EQ(contact.firstChildElement(S("KontaktpersonTelefon")).text(), S("45123456"));
    EXPECT_EQ(contact.firstChildElement(S("KontaktpersonEmail")).text(), mail);

    // The definition: in the document's order, the countries by row position with the
    // Balkan rows after Thailand.
    QList<std::pair<QString, QString>> expected{
        {S("Ialt"), S("321")},         {S("IndividForretning"), S("11")}, {S("IndividFerie"), S("12")},
        {S("GruppeForretning"), S("13")}, {S("GruppeFerie"), S("14")},   {S("Oevrige"), S("15")},
        {S("UdlVaer"), S("123")},      {S("AntSenge"), S("48")},
        {S("AntVaer"), QString::number(Query(S("SELECT COUNT(*) FROM Rooms WHERE HotelNumber = 1")).Value(0, 0).AsInteger())},
        {S("AabnIAar"), S("2025-01-01")}, {S("LukIAar"), S("2025-12-31")},
    };
    const char* const countries[] = {
        "Danmark", "Faeroerne", "Groenland", "Belgien", "Bulgarien", "Cypern", "Estland", "Finland", "Frankrig", "Graekenl",
        "Holland", "Irland", "Island", "Italien", "Letland", "Litauen", "Luxemborg", "Malta", "Norge", "Polen", "Portugal",
        "Rumaenien", "Rusland", "Schweiz", "Slovakiet", "Slovenien", "Spanien", "UK", "Sverige", "Tjekkiet", "Tyrkiet",
        "Tyskland", "Ukraine", "Ungarn", "Oestrig", "EuropaA", "SydAfrika", "AfrikaA", "USA", "Canada", "Brasilien", "AmerikaA",
        "FR_Kina", "Japan", "SydKorea", "Indien", "Thailand", "Kroatien", "Bosnien_Hercegovina", "FYR_Makedonien", "Montenegro",
        "Serbien", "AsienA", "Australien", "OceanienA"};
    const int rows[] = {1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19, 21, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33,
                        34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 16, 5,  20, 22, 29, 53, 54, 55};
    for (std::size_t i = 0; i < std::size(countries); ++i)
        expected.append({S(countries[i]), QString::number(rows[i] * 10)});
    const TDbResultSet names = Query(S("SELECT FirstName, LastName FROM Personel WHERE UserIDNumber = %1").arg(FUser));
    const QString first = names.Value(0, 0).AsString(), last = names.Value(0, 1).AsString();
    ASSERT_FALSE(first.isEmpty());
    expected.append({S("Kontaktpers_fornavn"), first});
    expected.append({S("Kontaktpers_efternavn"), last});
    expected.append({S("Kontaktpers_telefon"), S("+45 12-34 56")});
    expected.append({S("Kontaktpers_epost"), mail});
    expected.append({S("AntGaesterIalt"), S("77")});
    expected.append({S("AntGaesterDK"), S("33")});
    EXPECT_EQ(DefinitionValues(xml), expected);
}

TEST_F(TDKStatDeliveryTest, PurposesAndCountryRowsFillWhatTheyHave)
{
    const QStringList purposeElements{S("IndividForretning"), S("IndividFerie"), S("GruppeForretning"), S("GruppeFerie"), S("Oevrige")};
    struct TCase {
        const char* What;
        TDKStatPurposeCounts Purposes;
        std::vector<int> Guests;
        QStringList PurposeValues;   // of the five elements; "<absent>" where not written
        std::vector<int> CountryValues;   // by row position 1 to 55
    };
    std::vector<int> fifty, fiftyThenLast, six, zeros(55, 0);
    for (int row = 1; row <= 50; ++row)
        fifty.push_back(row);
    fiftyThenLast = fifty;
    for (int row = 51; row <= 55; ++row)
        fiftyThenLast.push_back(50);
    const QString absent = S("<absent>");
    const QList<TCase> cases{
        {"three purposes and fifty rows", {{S("1"), 4}, {S("2"), 5}, {S("3"), 6}}, fifty, {S("4"), S("5"), S("6"), absent, absent},
         fiftyThenLast},
        {"six purposes and no rows",
         {{S("1"), 1}, {S("2"), 2}, {S("3"), 3}, {S("4"), 4}, {S("5"), 5}, {S("6"), 6}},
         {},
         {S("1"), S("2"), S("3"), S("4"), S("5")},
         zeros},
        {"no purposes and one row", {}, {9}, {absent, absent, absent, absent, absent}, std::vector<int>(55, 9)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFigures figures;
        figures.Purposes = c.Purposes;
        figures.Guests = c.Guests;
        const QList<std::pair<QString, QString>> values = DefinitionValues(Shipped(figures));
        QStringList purposes;
        for (const QString& element : purposeElements)
            purposes << ValueOf(values, element);
        EXPECT_EQ(purposes, c.PurposeValues);
        for (const auto& [element, row] : TDKStatProducerXML::CountryElements())
            EXPECT_EQ(ValueOf(values, element), QString::number(c.CountryValues.at(std::size_t(row - 1)))) << element.toStdString();
        EXPECT_FALSE(ValueOf(values, S("AntGaesterDK")) == absent);
    }
}

TEST_F(TDKStatDeliveryTest, AHotelWithoutCustomerRowLeavesOutItsElements)
{
    TFigures figures;
    figures.Hotel = 99;
    ASSERT_EQ(Query(S("SELECT COUNT(*) FROM Customer WHERE HotelNumber = 99")).Value(0, 0).AsInteger(), 0);
    const QString xml = Shipped(figures);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    EXPECT_EQ(ChildNames(doc.documentElement()),
              (QStringList{S("TaellingsraekkeID"), S("PeriodeStart"), S("PeriodeSlut"), S("Indberetningsdefinition")}));
    const QList<std::pair<QString, QString>> values = DefinitionValues(xml);
    EXPECT_EQ(ValueOf(values, S("Kontaktpers_telefon")), QString());
    EXPECT_EQ(ValueOf(values, S("Kontaktpers_epost")), QString());
    EXPECT_EQ(ValueOf(values, S("AntVaer")), S("0"));
}

}   // namespace

namespace {

// A document that cannot be made is recorded in the producer's errors and swallowed by the
// run frame: nothing is sent, and only those errors tell the caller (the window reads them).
TEST_F(TDKStatDeliveryTest, ADocumentThatCannotBeMadeIsRecordedAndNotSent)
{
    std::unique_ptr<TDKStatShipper> shipper = TDKStatShipper::Create(Address());
    TClientDataSet groups;
    groups.FieldDefs().Add(S("SortNumber"), TFieldType::ftInteger);
    groups.CreateDataSet();
    groups.Append();
    groups.FieldByName(S("SortNumber"))->SetAsInteger(1);
    groups.Post();
    shipper->Criteria()->SetHotelNumber(1);
    shipper->Criteria()->SetCountryGroupSet(&groups);
    EXPECT_NO_THROW(shipper->Execute());
    ASSERT_GT(shipper->Producer()->Errors().Count(), 0);
    EXPECT_TRUE(shipper->Producer()->Errors().Items(0).Text().contains(S("Guests")))
        << shipper->Producer()->Errors().Items(0).Text().toStdString();
    EXPECT_TRUE(Requests().isEmpty());
    FreeObject(shipper.release());
}

}   // namespace
