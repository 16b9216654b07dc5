// Jobs of the statistics window on the demo chain with the national statistics codes: the
// Danish statistics submission against a fake of the statistics office's reporting service
// (once per run, no report, the window's exit code and error text taken over, the run's own
// error text staying empty), and the statistics mail of a mail job, whose sending's error
// becomes the run's.
#include "tests/Units/reports/ReportJobTestSupport.h"
#include "tests/Units/reports/NationalStatisticDemo.h"
#include "tests/Units/reports/NationalStatisticPlainCounts.h"
#include "tests/support/NetPeers.h"

#include "Units/reports/national_statistics/StateStik_SleepOvers_W10.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

const QString Base = S("http://reporting.statistics.test");
const QString ServicePath = S("/ReportingService/ReportingService.svc");
const QString Question = S("Are you sure you want to send the report to Danmarks Statistik?");

class ReportJobStatisticsTest : public TReportJobTest {
protected:
    static void SetUpTestSuite() { FDemo = NationalStatisticsDemo(); }

    void TearDown() override
    {
        TStatestik::SetQuestion({});
        TReportJobTest::TearDown();
    }

    // The statistics window's stored criteria of the job's user: the target ATarget checked.
    void StoreTarget(const char* ATarget)
    {
        std::unique_ptr<TqxhReportMDIForm_W10> window(
            TReportWindowRegistry::Create(S("TStatestik"), nullptr, S("ReportsStatistic"), TSubReportType::artNoReport));
        ASSERT_TRUE(window);
        auto* toggle = window->findChild<QAbstractButton*>(S(ATarget));
        ASSERT_NE(toggle, nullptr);
        toggle->setChecked(true);
        window->SaveSettings();
    }
};

class ReportJobDKStatTest : public ReportJobStatisticsTest {
protected:
    void SetUp() override
    {
        ReportJobStatisticsTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!TTestCertificates::Shared().Made())
            GTEST_SKIP() << TTestCertificates::Shared().Error().toStdString();
        const TTestCertificates& certs = TTestCertificates::Shared();
        FService = std::make_unique<TNetPeer>(S("reporting"), TTestCertificates::PeerOptions(certs.GoodCert(), certs.GoodKey()) +
                                                                  QStringList{S("--service-ns"), Base + S("/")});
        ASSERT_TRUE(FService->Started());
        const QString address = S("https://127.0.0.1:%1%2").arg(FService->Port()).arg(ServicePath);
        FEnv.push_back(std::make_unique<TScopedEnv>("VELKADO_CA_FILE", certs.CaFile()));
        FEnv.push_back(std::make_unique<TScopedEnv>("VELKADO_REPORTING_SERVICE_NAMESPACE", Base));
        FEnv.push_back(std::make_unique<TScopedEnv>("VELKADO_REPORTING_SERVICE_ADDRESS", address));
        FEnv.push_back(std::make_unique<TScopedEnv>("VELKADO_REPORTING_SERVICE_TEST_ADDRESS", address));
        TStatestik::SetQuestion([this](QWidget*, const QString& AText) {
            Questions << AText;
            return true;
        });
    }

    void TearDown() override
    {
        ReportJobStatisticsTest::TearDown();
        FService.reset();
        while (!FEnv.empty())
            FEnv.pop_back();
    }

    void Answer(const QJsonObject& AAnswer) const
    {
        QFile file(QDir(FService->Folder()).filePath(S("answer.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(AAnswer).toJson());
    }
    int Requests() const { return int(FService->JsonLines(S("requests.jsonl")).size()); }
    int LogRows() const { return QueryInt(S("SELECT COUNT(*) FROM DKStatSubmitLog")); }

    QStringList Questions;
    std::unique_ptr<TNetPeer> FService;
    std::vector<std::unique_ptr<TScopedEnv>> FEnv;
};

TEST_F(ReportJobDKStatTest, ASubmissionJobSubmitsOnceAndTakesOverTheWindowsOutcome)
{
    StoreTarget("rbDenmark");
    TJob job;
    job.Kind = TReportAutomationReportType::rartDKStatSubmit;
    job.Type = RADate::radtLastMonth;
    const int key = AddJob(job);

    // Accepted: one request, one log row, exit code 0, no report.
    TRun run = Run(key);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(Questions, QStringList{Question});
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(LogRows(), 1);
    EXPECT_TRUE(Outputs.isEmpty());

    // Refused: the window's code and text are the run's exit code and additional error text,
    // the run's own error text stays empty.
    Answer({{S("fault"), S("a:1234")}, {S("message"), S("Indberetningen er afvist.")}});
    TReportGenerator generator(nullptr, key, QString::number(Hotel), QString::number(HotelCustomer));
    QString errMsg;
    int exitCode = -1;
    EXPECT_TRUE(generator.GenerateTheReport(errMsg, exitCode, false));
    EXPECT_EQ(errMsg, QString());
    EXPECT_EQ(exitCode, 1234);
    EXPECT_EQ(generator.ErrorText(), S("Error submit. Errorcode: a:1234. Message: Indberetningen er afvist."));
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(LogRows(), 2);
    EXPECT_TRUE(Outputs.isEmpty());
}

TEST_F(ReportJobStatisticsTest, AMailJobRunsTheStatisticsMailAndItsErrorIsTheRuns)
{
    ReportGeneratorWindows::TWindowFactory factory = ReportGeneratorWindows::WindowFactory();
    const auto mail = factory.MailStatistics;
    ASSERT_TRUE(mail);
    int mails = 0;
    QString answer;
    QString windowClass;
    factory.MailStatistics = [&](TqxhReportMDIForm_W10& AWindow) {
        ++mails;
        windowClass = S(AWindow.metaObject()->className());
        // The installed mail, with no country of a mailed file checked, mails nothing.
        EXPECT_EQ(mail(AWindow), QString());
        return answer;
    };
    ReportGeneratorWindows::SetWindowFactory(factory);
    TJob job;
    job.Kind = TReportAutomationReportType::rartNationalStatistic;
    job.Type = RADate::radtLastMonth;
    job.Export = RAExport::raetMail;
    job.Mail = RAMail::ramtTxt;
    job.ExportName = S("statistics@example.org");
    const int key = AddJob(job);
    TRun run = Run(key);
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(mails, 1);
    EXPECT_EQ(windowClass, S("TStatestik"));
    EXPECT_TRUE(Outputs.isEmpty());
    // A mail that did not go fails the run with the sending's text.
    answer = S("Mail server refused the recipient");
    run = Run(key);
    EXPECT_FALSE(run.Result);
    EXPECT_EQ(run.ErrMsg, answer);
    EXPECT_EQ(mails, 2);
    EXPECT_TRUE(Outputs.isEmpty());
    // A file job of the same kind prepares and outputs the report instead.
    job.Export = RAExport::raetFile;
    job.ExportName.clear();
    job.Name = S("Statistic");
    run = Run(AddJob(job));
    EXPECT_TRUE(run.Result) << run.ErrMsg.toStdString();
    EXPECT_EQ(mails, 2);
    ASSERT_EQ(Outputs.size(), 1);
    EXPECT_EQ(Outputs[0].Step, S("DeliverTextFile"));
    EXPECT_EQ(Outputs[0].RealFileName, QDir(Folder.path()).filePath(S("Statistic.txt")));
    EXPECT_TRUE(Outputs[0].TextFileExisted);
}


TEST_F(ReportJobStatisticsTest, ADanishStatisticJobPrintsTheMonthsPlainCountsAsTheWindowDoes)
{
    StoreTarget("rbDenmark");
    const QDate today = QDateFromDateTime(Today);
    const struct {
        RADate Type;
        QDate Month;
        const char* Name;
    } periods[] = {
        {RADate::radtToday, QDate(today.year(), today.month(), 1), "today"},
        {RADate::radtLastMonth, QDate(today.year(), today.month(), 1).addMonths(-1), "last_month"},
    };
    for (const auto& period : periods) {
        SCOPED_TRACE(period.Name);
        // The month's guest nights by the plain select, night by night.
        int nights = 0;
        for (QDate d = period.Month; d < period.Month.addMonths(1); d = d.addDays(1)) {
            const TDbResultSet rows = Query(NationalStatisticPlainCounts::InHouseByGroup(),
                                            {{S("D"), NationalStatisticPlainCounts::Day8(d)}, {S("H"), Hotel}, {S("A"), S("0")}});
            for (int i = 0; i < rows.RowCount(); ++i)
                nights += int(rows.Value(i, 1).AsInteger());
        }
        ASSERT_GT(nights, 0);
        const TPrinted job = ByJob(TReportAutomationReportType::rartNationalStatistic, period.Type,
                                   (S("job_statistic_denmark_") + S(period.Name)).toUtf8().constData());
        const QRegularExpression total(S("Antal gæstenætter ialt:\\s+(\\d+)"));
        EXPECT_EQ(total.match(job.Text).captured(1), QString::number(nights)) << job.Text.toStdString();
        EXPECT_TRUE(job.Sheet.contains(QString::number(nights)));
        ExpectSamePrint(job, ByHand("aStatestik_SleepOvers", DateTimeFromQDate(period.Month),
                                    DateTimeFromQDate(period.Month.addMonths(1).addDays(-1)), [](TqxhReportMDIForm_W10& AWindow) {
                                        auto* denmark = AWindow.findChild<QAbstractButton*>(S("rbDenmark"));
                                        ASSERT_NE(denmark, nullptr);
                                        EXPECT_TRUE(denmark->isChecked());
                                    }));
    }
}

}   // namespace
