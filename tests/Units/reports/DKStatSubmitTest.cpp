// The statistics window's Submit for a Danish hotel on the demo chain with the national
// statistics codes, against two fakes of the statistics office's reporting service (the
// production and the test endpoint): a confirmed submission sends one request whose document
// holds the plain counts of a past, the current and a coming month, writes its log row and
// says so; each failure, as a table, writes its row, shows its dialog and leaves its code for
// report automation; the master login reaches the test fake; No, a failed pre-check or an
// unwritable row send or keep nothing.
#include "tests/Units/reports/NationalStatisticPlainCounts.h"
#include "tests/Units/reports/NationalStatisticSubmitTestSupport.h"
#include "tests/support/SupportLoginFile.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Platform/widgets/CheckListBox.h"
#include "Units/data/DbLogWriter.h"
#include "Units/login/LoginSMX.h"
#include "Units/ota/DKStatComponent.h"
#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"
#include "Units/shell/HotelCheckListBox.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>

#include <map>
#include <vector>

namespace {

using namespace NationalStatisticPlainCounts;

const QString Base = S("http://reporting.statistics.test");
const QString ServicePath = S("/ReportingService/ReportingService.svc");
const QString Question = S("Are you sure you want to send the report to Danmarks Statistik?");
const QString Success = S("Success sending report to Danmarks Statistik.");

const TTestCertificates& Certs() { return TTestCertificates::Shared(); }

// The rooms let on the night :D: each room line in house once, on its first row.
QString RoomsOnNight()
{
    return ListedStaysWith(S("l.NumberOfRooms AS Rooms"), QString()) + S("SELECT ISNULL(SUM(") + FirstRowRooms() + S("), 0) ") +
           CountedRowsOnNight();
}

class TDKStatSubmitTest : public TNationalStatisticSubmitTest {
protected:
    void SetUp() override
    {
        TReportActionTest::SetUp();
        if (HasFatalFailure())
            return;
        StartFakes([] { return Start(Certs().GoodCert(), Certs().GoodKey()); });
        if (HasFatalFailure() || IsSkipped())
            return;
        Env("VELKADO_CA_FILE", Certs().CaFile());
        Env("VELKADO_REPORTING_SERVICE_NAMESPACE", Base);
        Env("VELKADO_REPORTING_SERVICE_ADDRESS", Address(*FProduction));
        Env("VELKADO_REPORTING_SERVICE_TEST_ADDRESS", Address(*FTest));
    }

    static std::unique_ptr<TNetPeer> Start(const QString& ACert, const QString& AKey)
    {
        return StartFake(S("reporting"), {S("--service-ns"), Base + S("/")}, ACert, AKey);
    }
    static QString Address(const TNetPeer& APeer) { return TServiceFakes::Address(APeer, ServicePath); }
    // The window on the month with Denmark checked.
    TStatestik* Open(const QDate& AMonth) { return OpenFor(&TStatestik::rbDenmark, AMonth); }

    // The document of a request: the text of its report parameter.
    static QString SentDocument(const QJsonObject& ARequest)
    {
        QXmlStreamReader xml(ARequest.value(S("body")).toString());
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("Envelope") || xml.name() == QLatin1String("Body"))
                continue;
            if (xml.name() == QLatin1String("Header")) {
                xml.skipCurrentElement();
                continue;
            }
            EXPECT_EQ(xml.name().toString(), S("SubmitReportString"));
            EXPECT_EQ(xml.namespaceUri().toString(), Base + S("/"));
            if (!xml.readNextStartElement())
                break;
            EXPECT_EQ(xml.name().toString(), S("report"));
            return xml.readElementText();
        }
        ADD_FAILURE() << "no report in " << ARequest.value(S("body")).toString().toStdString();
        return {};
    }

    // The texts of the document's elements by name (each name occurs once).
    static std::map<QString, QString> Values(const QString& ADocument)
    {
        std::map<QString, QString> values;
        QXmlStreamReader xml(ADocument);
        QString name, text;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                name = xml.name().toString();
                text.clear();
            } else if (xml.isCharacters()) {
                text += xml.text();
            } else if (xml.isEndElement()) {
                values[xml.name().toString()] = text;
                text.clear();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return values;
    }
};

TEST_F(TDKStatSubmitTest, AConfirmedSubmissionSendsTheMonthsPlainCountsAndLogsIt)
{
    const TDbResultSet groups = Query(S("SELECT GroupNumber FROM CountryGroups WHERE GroupSortNumber > 0 ORDER BY GroupSortNumber"));
    ASSERT_EQ(groups.RowCount(), 55);
    const int home = groups.Value(0, 0).AsInteger();
    const int user = GetLoginSMX().UserIDNumber();
    int sent = 0;
    for (const QDate& month : DemoMonths(FDemo->Options().Today)) {
        SCOPED_TRACE(month.toString(Qt::ISODate).toStdString());
        const QDate last = month.addMonths(1).addDays(-1);
        int nights = 0, arrivals = 0, homeArrivals = 0, rooms = 0;
        std::map<int, int> byGroup;
        for (QDate d = month; d <= last; d = d.addDays(1)) {
            for (const bool arriving : {false, true}) {
                for (const auto& [group, persons] : PersonsByGroup(d, arriving)) {
                    if (arriving) {
                        arrivals += persons;
                        homeArrivals += group == home ? persons : 0;
                    } else {
                        nights += persons;
                        // Guests without a group count under the first group.
                        byGroup[group ? group : home] += persons;
                    }
                }
            }
            rooms += Query(RoomsOnNight(), {{S("H"), Hotel}, {S("F"), Day8(month)}, {S("T"), Day8(last)}, {S("D"), Day8(d)}})
                         .Value(0, 0)
                         .AsInteger();
        }
        ASSERT_GT(nights, 0);

        TStatestik* form = Open(month);
        ASSERT_NE(form, nullptr);
        QStringList questions, messages;
        Submit(*form, true, questions, messages);
        EXPECT_EQ(questions, QStringList{Question});
        EXPECT_EQ(messages, QStringList{Success});
        EXPECT_EQ(form->FExitCode, 0);
        EXPECT_EQ(form->FErrorText, QString());

        // One request to the production endpoint, the registered action.
        const QList<QJsonObject> requests = Requests(*FProduction);
        ASSERT_EQ(requests.size(), ++sent);
        EXPECT_EQ(requests.last().value(S("soapaction")).toString().remove(QLatin1Char('"')),
                  Base + S("/IReportingService/SubmitReportString"));
        EXPECT_TRUE(Requests(*FTest).isEmpty());
        const QString document = SentDocument(requests.last());

        std::map<QString, QString> values = Values(document);
        const auto value = [&values](const QString& AName) { return values.count(AName) ? values[AName] : S("<absent>"); };
        EXPECT_EQ(value(S("Ialt")), QString::number(nights));
        EXPECT_EQ(value(S("UdlVaer")), QString::number(rooms));
        EXPECT_EQ(value(S("AntGaesterIalt")), QString::number(arrivals));
        EXPECT_EQ(value(S("AntGaesterDK")), QString::number(homeArrivals));
        EXPECT_EQ(value(S("PeriodeStart")), month.toString(Qt::ISODate));
        for (const auto& [element, row] : TDKStatProducerXML::CountryElements()) {
            const int group = groups.Value(row - 1, 0).AsInteger();
            EXPECT_EQ(value(element), QString::number(byGroup.count(group) ? byGroup[group] : 0)) << element.toStdString();
        }

        // The row of the attempt: success, the document that was sent.
        const QList<TSubmitLogRow> rows = LogRows();
        ASSERT_EQ(rows.size(), sent);
        const TSubmitLogRow& row = rows.last();
        EXPECT_EQ(row.LogType, 0);
        EXPECT_EQ(row.Code, 0);
        EXPECT_EQ(row.Description, QString());
        EXPECT_EQ(row.XML, document);
        EXPECT_EQ(row.User, user);
        EXPECT_EQ(row.Hotel, form->FHotelCustomerNumber);
        EXPECT_EQ(row.Year, month.year());
        EXPECT_EQ(row.Month, month.month());
    }
}

TEST_F(TDKStatSubmitTest, EachFailureWritesItsRowShowsItsDialogAndLeavesItsCode)
{
    const auto untrusted = Start(Certs().UntrustedCert(), Certs().UntrustedKey());
    const auto wrongHost = Start(Certs().WrongHostCert(), Certs().WrongHostKey());
    ASSERT_TRUE(untrusted->Started() && wrongHost->Started());
    struct TCase {
        const char* What;
        QJsonObject Answer;
        const TNetPeer* Endpoint;   // none: the production fake
        int Code;
        QString TextStart;
    };
    const QString faultText = S("Error submit. Errorcode: a:1234. Message: Indberetningen er afvist.");
    const QList<TCase> cases{
        {"a fault with digits", {{"fault", "a:1234"}, {"message", "Indberetningen er afvist."}}, nullptr, 1234, faultText},
        {"a fault without digits", {{"fault", "a:Refused"}, {"message", "Nej."}}, nullptr, 1,
         S("Error submit. Errorcode: a:Refused. Message: Nej.")},
        {"a closed connection", {{"close", true}}, nullptr, 1, S("ESendException: <EXCEPTION in TDKStatistikServiceDispatcher.Send> ")},
        {"an untrusted certificate", {}, untrusted.get(), 1, S("ESendException: <EXCEPTION in TDKStatistikServiceDispatcher.Send> ")},
        {"a certificate of another host", {}, wrongHost.get(), 1,
         S("ESendException: <EXCEPTION in TDKStatistikServiceDispatcher.Send> ")},
    };
    const QDate month = QDate(FDemo->Options().Today.year(), FDemo->Options().Today.month(), 1);
    TStatestik* form = Open(month);
    ASSERT_NE(form, nullptr);
    int rowsBefore = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Answer(*FProduction, c.Answer);
        TScopedEnv address("VELKADO_REPORTING_SERVICE_ADDRESS", Address(c.Endpoint ? *c.Endpoint : *FProduction));
        QStringList questions, messages;
        Submit(*form, true, questions, messages);
        ASSERT_EQ(messages.size(), 1);
        const QString shown = messages.first();
        EXPECT_TRUE(shown.startsWith(S("Danmarks Statistik returned: ") + c.TextStart)) << shown.toStdString();
        EXPECT_TRUE(form->FErrorText.startsWith(c.TextStart)) << form->FErrorText.toStdString();
        EXPECT_EQ(shown, S("Danmarks Statistik returned: ") + form->FErrorText);
        EXPECT_EQ(form->FExitCode, c.Code);
        const QList<TSubmitLogRow> rows = LogRows();
        ASSERT_EQ(rows.size(), ++rowsBefore);
        EXPECT_EQ(rows.last().Code, c.Code);
        EXPECT_EQ(rows.last().Description, form->FErrorText);
        // What would have been sent.
        EXPECT_TRUE(rows.last().XML.startsWith(S("<IndberetningsServiceDataDefinition>"))) << rows.last().XML.toStdString();
    }
    EXPECT_TRUE(untrusted->Lines(S("requests.jsonl")).isEmpty());
    EXPECT_TRUE(wrongHost->Lines(S("requests.jsonl")).isEmpty());

    // A success afterwards clears what automation reads.
    Answer(*FProduction, {});
    QStringList questions, messages;
    Submit(*form, true, questions, messages);
    EXPECT_EQ(messages, QStringList{Success});
    EXPECT_EQ(form->FExitCode, 0);
    EXPECT_EQ(form->FErrorText, QString());
}

TEST_F(TDKStatSubmitTest, TheMasterLoginReachesTheTestEndpointOnly)
{
    const QDate month = QDate(FDemo->Options().Today.year(), FDemo->Options().Today.month(), 1);
    TStatestik* form = Open(month);
    ASSERT_NE(form, nullptr);
    // The support login, signed in while the window stays open.
    std::unique_ptr<TScopedSupportLogin> support;
    ASSERT_NO_FATAL_FAILURE(SignInMasterLogin(support));
    form->SetFromDate(DateTimeFromQDate(month));
    form->SetToDate(DateTimeFromQDate(month.addMonths(1).addDays(-1)));
    QStringList questions, messages;
    Submit(*form, true, questions, messages);
    EXPECT_EQ(messages, QStringList{Success});
    EXPECT_EQ(Requests(*FTest).size(), 1);
    EXPECT_TRUE(Requests(*FProduction).isEmpty());
    EXPECT_EQ(LogRows().size(), 1);
}

TEST_F(TDKStatSubmitTest, NoAFailedPreCheckOrAnUnwritableRowKeepNothing)
{
    const QDate month = QDate(FDemo->Options().Today.year(), FDemo->Options().Today.month(), 1);
    TStatestik* form = Open(month);
    ASSERT_NE(form, nullptr);
    form->FExitCode = 7;
    form->FErrorText = S("an earlier failure");
    // No: nothing sent, no row, nothing for automation to report.
    QStringList questions, messages;
    Submit(*form, false, questions, messages);
    EXPECT_EQ(questions, QStringList{Question});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(form->FExitCode, 0);
    EXPECT_EQ(form->FErrorText, QString());

    // A shown hotel panel without a ticked hotel fails the pre-check silently.
    form->HotelPanel->setVisible(true);
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, false);
    Submit(*form, true, questions, messages);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(Requests(*FProduction).isEmpty());
    EXPECT_TRUE(LogRows().isEmpty());

    // A row that cannot be written is undone and reaches the caller; the report was sent.
    for (int i = 0; i < form->rcblHotel->Count(); ++i)
        form->rcblHotel->SetChecked(i, form->rcblHotel->Objects(i) == Hotel);
    Execute(S("CREATE TRIGGER RefuseLogRow BEFORE INSERT ON DKStatSubmitLog BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    TStatestik::SetQuestion([](QWidget*, const QString&) { return true; });
    TMessageCloser closer;
    EXPECT_ANY_THROW(form->btnSubmitToDKStatClick());
    EXPECT_EQ(closer.Texts, QStringList{Success});
    EXPECT_EQ(Requests(*FProduction).size(), 1);
}

}   // namespace
