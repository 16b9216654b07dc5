// Handing a mail to the suite's mail module: a stand-in module (FAKE_MAIL_MODULE) records
// what reaches it. Running, it gets the queue row's request at once, byte for byte; not
// running with nobody signed in, nothing starts and the failure is told after the twelve
// reads; started for a signed-in user, it gets the password in its environment only.
#include "tests/Units/mail/MailTestSupport.h"
#include "tests/Units/shell/ShellTestSupport.h"
#include "tests/support/CaptureLog.h"

#include "Units/mail/MailModuleHandOver.h"
#include "Units/shell/ModuleComCL.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <csignal>

namespace {

const QString FakeModule = QStringLiteral(FAKE_MAIL_MODULE);
constexpr int CustomerNumber = 4711;

// The recorded lines of one kind, each split into its words.
QList<QStringList> Lines(const QString& ARecord, const QString& AKind)
{
    QFile file(ARecord);
    QList<QStringList> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList words = QString::fromUtf8(line).split(u' ');
        if (words.first() == AKind)
            lines << words.mid(1);
    }
    return lines;
}

QString FromHex(const QString& AHex)
{
    return QString::fromUtf8(QByteArray::fromHex(AHex.toLatin1()));
}

}   // namespace

class ModuleComTest : public TMailTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FHome.isValid());
        TMailTest::SetUp();
        FRecord = FHome.filePath(QStringLiteral("record.txt"));
        FEnvironment.emplace_back("VELKADO_HOME", FHome.path());
        FEnvironment.emplace_back("FAKE_MODULE_RECORD", FRecord);
        FEnvironment.emplace_back("FAKE_MODULE_DATA", ProgramFolder);
    }
    void TearDown() override
    {
        TModuleComCL::SetStartupSleeper({});
        for (const QStringList& started : Lines(FRecord, QStringLiteral("started")))
            ::kill(started.value(0).toInt(), SIGTERM);
        TMailTest::TearDown();
    }

    TVelkadoMailCommunicationParams Mail() const
    {
        TVelkadoMailCommunicationParams mail;
        mail.FromAddress = QStringLiteral("front@hotel.example");
        mail.ToAddress = QStringLiteral("guest@example.org");
        mail.Subject = QStringLiteral("Arrivals today");
        mail.Body = QStringLiteral("Attached: the list.");
        mail.MailType = TMailType::mltReport;
        // The module is started from the folder of the calling program.
        mail.ExeFilename = QFileInfo(FakeModule).absolutePath() + QStringLiteral("/VelkadoReports");
        mail.LoginHotelCustomerNumber = CustomerNumber;
        return mail;
    }

    // The request the mail module is to get for the queue row.
    static QByteArray ExpectedRequest(int AId)
    {
        QByteArray bytes(268, '\0');
        qToLittleEndian<qint32>(AId, bytes.data());
        const QByteArray text = QByteArray::number(AId);
        bytes[4] = char(text.size());
        bytes.replace(5, text.size(), text);
        qToLittleEndian<qint32>(CustomerNumber, bytes.data() + 260);
        qToLittleEndian<qint32>(1, bytes.data() + 264);
        return bytes;
    }

    int LastQueued() const { return Query(QStringLiteral("SELECT MAX(ID) FROM MailXchange")).Value(0, 0).AsInteger(); }

    bool WaitForRecord(const QString& AKind, int ACount = 1) const
    {
        const QDeadlineTimer deadline(20000);
        while (Lines(FRecord, AKind).size() < ACount && !deadline.hasExpired())
            QThread::msleep(20);
        return Lines(FRecord, AKind).size() >= ACount;
    }

    QTemporaryDir FHome;
    QString FRecord;
    std::list<TScopedEnv> FEnvironment;
};

TEST_F(ModuleComTest, ARunningModuleGetsTheRequestAtOnce)
{
    QProcess module;
    module.start(FakeModule, {QStringLiteral("/Terminal:") + GetLoginSMX().Terminal()});
    ASSERT_TRUE(module.waitForStarted());
    ASSERT_TRUE(WaitForRecord(QStringLiteral("started")));
    // Announced once its hook answers.
    const QDeadlineTimer deadline(20000);
    while (!TModuleComCL::GetModuleHandles(TProgramPart::ppVelkadoMail).HasWindow() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(TModuleComCL::GetModuleHandles(TProgramPart::ppVelkadoMail).HasWindow());
    int waits = 0;
    TModuleComCL::SetStartupSleeper([&waits](std::chrono::milliseconds) { ++waits; });

    TModalDriver dialogs;
    EXPECT_TRUE(TModuleComCL::OpenVelkadoEmail(nullptr, Mail()));
    const int id = LastQueued();
    ASSERT_TRUE(WaitForRecord(QStringLiteral("row")));
    const QList<QStringList> requests = Lines(FRecord, QStringLiteral("request"));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].value(0), QStringLiteral("2"));
    EXPECT_EQ(requests[0].value(1), QString::fromLatin1(ExpectedRequest(id).toHex()));
    // The module reads the row it was named.
    const QStringList row = Lines(FRecord, QStringLiteral("row")).first();
    EXPECT_EQ(row.value(0), QString::number(id));
    EXPECT_EQ(FromHex(row.value(1)), QStringLiteral("Arrivals today"));
    EXPECT_EQ(FromHex(row.value(2)), QStringLiteral("Attached: the list."));
    // Brought forward before the request; nothing else started, nobody waited, nothing told.
    EXPECT_FALSE(Lines(FRecord, QStringLiteral("raise")).isEmpty());
    EXPECT_EQ(Lines(FRecord, QStringLiteral("started")).size(), 1);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(dialogs.Unexpected, QStringList());

    // Registered as the mail units' hand-over, the same happens through it.
    ModuleComCL::TUnitController::Initialization();
    EXPECT_TRUE(MailModuleHandOver::OpenVelkadoEmail(nullptr, Mail()));
    ModuleComCL::TUnitController::Finalization();
    EXPECT_FALSE(MailModuleHandOver::Registered());
    ASSERT_TRUE(WaitForRecord(QStringLiteral("row"), 2));
    EXPECT_EQ(Lines(FRecord, QStringLiteral("row"))[1].value(0), QString::number(LastQueued()));
    EXPECT_EQ(dialogs.Unexpected, QStringList());

    // Any module gets the suite's request record, of the same kind.
    TCommunicationRecord record;
    record.Action = TCommunicationAction::caVelkadoEmail;
    record.ReferenceNumber = 12;
    record.GuestNumber = 3;
    record.CustomerNumber = 99;
    record.ReferenceNumberStr = QStringLiteral("12,13");
    record.GuestNumberCSV = QStringLiteral("3");
    record.StartDate = TDateTime(46000);
    record.EndDate = TDateTime(46003);
    EXPECT_TRUE(TModuleComCL::OpenOtherModule(record.Action, 12, 3, 99, record.ReferenceNumberStr, record.GuestNumberCSV,
                                              record.StartDate, TProgramPart::ppVelkadoMail, Mail().ExeFilename, nullptr,
                                              nullptr, record.EndDate));
    ASSERT_TRUE(WaitForRecord(QStringLiteral("request"), 3));
    EXPECT_EQ(Lines(FRecord, QStringLiteral("request"))[2], (QStringList{QStringLiteral("2"), QString::fromLatin1(record.Serialize().toHex())}));
    EXPECT_EQ(dialogs.Unexpected, QStringList());
    EXPECT_EQ(waits, 0);
    module.kill();
    module.waitForFinished();

    // A recorded name that no longer answers is a module that does not run.
    EXPECT_FALSE(TModuleComCL::GetModuleHandles(TProgramPart::ppVelkadoMail).HasWindow());
}

TEST_F(ModuleComTest, NotRunningAndNobodySignedInNothingStartsAndTheFailureIsTold)
{
    SignOut();
    QList<qint64> waits;
    TModuleComCL::SetStartupSleeper([&waits](std::chrono::milliseconds AWait) { waits << AWait.count(); });
    TModalDriver dialogs;
    dialogs.Answer(mrOk);
    EXPECT_TRUE(TModuleComCL::OpenVelkadoEmail(nullptr, Mail()));
    // Twelve reads after the first, i times 200 ms after the i-th that found nothing.
    EXPECT_EQ(waits, (QList<qint64>{200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200}));
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Communication with VelkadoMail failed.")});
    EXPECT_EQ(dialogs.Unexpected, QStringList());
    EXPECT_FALSE(QFile::exists(FRecord));
    // The mail stays queued.
    EXPECT_EQ(Query(QStringLiteral("SELECT Subject FROM MailXchange")).Value(0, 0).AsString(), QStringLiteral("Arrivals today"));
}

TEST_F(ModuleComTest, StartedForASignedInUserThePasswordIsInTheEnvironmentOnly)
{
    QString password;
    for (const TDemoUser& user : Demo().Result().Staff)
        if (user.UserIDNumber == Receptionist)
            password = user.Password;
    ASSERT_FALSE(password.isEmpty());
    TModalDriver dialogs;
    EXPECT_TRUE(TModuleComCL::OpenVelkadoEmail(nullptr, Mail()));
    ASSERT_TRUE(WaitForRecord(QStringLiteral("row")));
    EXPECT_EQ(dialogs.Unexpected, QStringList());

    const QList<QStringList> started = Lines(FRecord, QStringLiteral("started"));
    ASSERT_EQ(started.size(), 1);
    QStringList arguments;
    for (const QString& argument : started[0].value(1).split(u','))
        arguments << FromHex(argument);
    TLoginSMX& login = GetLoginSMX();
    EXPECT_TRUE(arguments.contains(QStringLiteral("/User:") + login.UserName())) << arguments.join(u' ').toStdString();
    EXPECT_TRUE(arguments.contains(QStringLiteral("/Hotel:%1").arg(login.HotelNumber())));
    for (const QString& argument : arguments) {
        EXPECT_FALSE(argument.contains(password)) << argument.toStdString();
        EXPECT_FALSE(argument.startsWith(QStringLiteral("/Password:"))) << argument.toStdString();
    }
    EXPECT_EQ(FromHex(started[0].value(2)), password);
    EXPECT_EQ(Lines(FRecord, QStringLiteral("request"))[0].value(1), QString::fromLatin1(ExpectedRequest(LastQueued()).toHex()));
}

TEST_F(ModuleComTest, AModuleProgramThatCannotStartIsLoggedWithItsPath)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    int waits = 0;
    TModuleComCL::SetStartupSleeper([&waits](std::chrono::milliseconds) { ++waits; });
    TLogScope log;
    EXPECT_FALSE(
        TModuleComCL::ModuleStartup(true, TProgramPart::ppVelkadoMail, empty.filePath(QStringLiteral("VelkadoReports"))).HasWindow());
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("Could not start \"") + empty.filePath(QStringLiteral("VelkadoMail")) + u'"'));
    EXPECT_TRUE(log.Log.Contains(QStringLiteral("Not able to start module VelkadoMail.")));
    EXPECT_EQ(waits, 11);
}
