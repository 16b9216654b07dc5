// Report automation's upload against its local peers: pyftpdlib plain and with explicit TLS,
// and asyncssh's SFTP server with a host key made here. What arrives is read from the peers'
// folders, what was said from their command logs.
#include "tests/support/NetPeers.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScopedEnv.h"

#include "Units/ftp/FTPCL.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const QString Host = QStringLiteral("127.0.0.1");
const QString User = QStringLiteral("reports");
const QString Password = QStringLiteral("s3cret-Pw");

const TTestCertificates& Certs()
{
    return TTestCertificates::Shared();
}

QStringList Login()
{
    return {QStringLiteral("--user"), User, QStringLiteral("--password"), Password};
}

bool WriteFile(const QString& APath, const QByteArray& AData)
{
    QDir().mkpath(QFileInfo(APath).absolutePath());
    QFile file(APath);
    return file.open(QIODevice::WriteOnly) && file.write(AData) == AData.size();
}

QByteArray Noise(int ASize)
{
    QByteArray data(ASize, Qt::Uninitialized);
    auto* generator = QRandomGenerator::global();
    for (char& c : data)
        c = char(generator->bounded(256));
    return data;
}

// Where the upload goes and how; the arguments of UploadFile after the local file.
struct TTarget {
    QString RemoteDir;
    QString RealFileName;
    int Port = 0;
    bool Passive = true;
    bool SSLMode = false;
    bool TLSMode = false;
    QString Password = ::Password;
};

class FtpUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FLocal.isValid());
        FContent = Noise(200000);
        ASSERT_TRUE(WriteFile(LocalFile(), FContent));
        FSaved = TFTPCL::Timeouts();
    }
    void TearDown() override
    {
        TFTPCL::Timeouts() = FSaved;
        QFile::remove(TFTPCL::KnownHostsFile());
    }

    // The report file as the generator leaves it: a temporary name of its own.
    QString LocalFile() const { return FLocal.filePath(QStringLiteral("vev4A2F.pdf")); }

    bool Upload(const TTarget& ATarget, QString& AErrMsg, const QString& AFileName = QString()) const
    {
        return TFTPCL::UploadFile(AFileName.isEmpty() ? LocalFile() : AFileName, ATarget.RemoteDir, Host, User,
                                  ATarget.Password, ATarget.RealFileName, ATarget.Port, ATarget.Passive, ATarget.SSLMode,
                                  ATarget.TLSMode, AErrMsg);
    }

    // The lines of the peer's command log from the index on.
    static QStringList CommandsFrom(const TNetPeer& APeer, qsizetype AFrom)
    {
        return APeer.Lines(QStringLiteral("commands.log")).mid(AFrom);
    }

    QTemporaryDir FLocal;
    QByteArray FContent;
    TFtpTimeouts FSaved{0, 0};
};

// Whether AExpected appear in AActual in this order (other lines may come between).
bool InOrder(const QStringList& AActual, const QStringList& AExpected)
{
    qsizetype at = 0;
    for (const QString& line : AActual)
        if (at < AExpected.size() && line == AExpected[at])
            ++at;
    return at == AExpected.size();
}

// A port nobody listens on: a peer's, after it stopped.
int FreedPort()
{
    TNetPeer peer(QStringLiteral("ftp"), Login());
    const int port = peer.Port();
    peer.Stop();
    return port;
}

}   // namespace

TEST_F(FtpUploadTest, PlainFtpStoresUnderTheLocalNameAndRenames)
{
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        TNetPeer peer(QStringLiteral("ftp"), Login());
        ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
        ASSERT_TRUE(WriteFile(peer.Folder() + QStringLiteral("/root/reports/Daily.pdf"), "an older report"));

        QString error = QStringLiteral("left over");
        EXPECT_TRUE(Upload({QStringLiteral("reports"), QStringLiteral("Daily.pdf"), peer.Port(), passive}, error)) << error.toStdString();
        EXPECT_EQ(error, QString());
        EXPECT_EQ(peer.File(QStringLiteral("root/reports/Daily.pdf")), FContent);
        EXPECT_FALSE(QFile::exists(peer.Folder() + QStringLiteral("/root/reports/vev4A2F.pdf")));
        const QStringList commands = CommandsFrom(peer, 0);
        EXPECT_TRUE(InOrder(commands, {QStringLiteral("CONNECT"), QStringLiteral("USER reports"), QStringLiteral("PASS s3cret-Pw"),
                                       QStringLiteral("CWD reports"), QStringLiteral("TYPE I"),
                                       QStringLiteral("STOR vev4A2F.pdf"), QStringLiteral("DELE Daily.pdf"),
                                       QStringLiteral("RNFR vev4A2F.pdf"), QStringLiteral("RNTO Daily.pdf")}))
            << commands.join(QLatin1Char('|')).toStdString();
        const auto sent = [&](const char* AVerb) {
            return std::any_of(commands.begin(), commands.end(), [&](const QString& c) { return c.startsWith(QLatin1String(AVerb)); });
        };
        EXPECT_EQ(sent("EPSV") || sent("PASV"), passive) << commands.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(sent("EPRT") || sent("PORT"), !passive) << commands.join(QLatin1Char('|')).toStdString();

        // A first upload of the name: the failed delete is no error.
        error.clear();
        EXPECT_TRUE(Upload({QStringLiteral("reports"), QStringLiteral("Weekly.pdf"), peer.Port(), passive}, error)) << error.toStdString();
        EXPECT_EQ(peer.File(QStringLiteral("root/reports/Weekly.pdf")), FContent);

        // Without a remote name the file keeps its own, and nothing is deleted or renamed.
        const qsizetype before = CommandsFrom(peer, 0).size();
        EXPECT_TRUE(Upload({QStringLiteral("reports"), QString(), peer.Port(), passive}, error)) << error.toStdString();
        EXPECT_EQ(peer.File(QStringLiteral("root/reports/vev4A2F.pdf")), FContent);
        const QStringList last = CommandsFrom(peer, before);
        EXPECT_TRUE(InOrder(last, {QStringLiteral("CWD reports"), QStringLiteral("STOR vev4A2F.pdf")})) << last.join(QLatin1Char('|')).toStdString();
        for (const QString& command : last)
            EXPECT_FALSE(command.startsWith(QLatin1String("DELE")) || command.startsWith(QLatin1String("RN"))) << command.toStdString();
    }
}

TEST_F(FtpUploadTest, PlainFtpTakesNamesAsWrittenAndChangesFolderAlsoWhenEmpty)
{
    TNetPeer peer(QStringLiteral("ftp"), Login());
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    const QString local = FLocal.filePath(QStringLiteral("week #1 of 2.pdf"));
    ASSERT_TRUE(WriteFile(local, FContent));
    QString error;
    EXPECT_TRUE(Upload({QString(), QStringLiteral("Daily report #3.pdf"), peer.Port()}, error, local)) << error.toStdString();
    EXPECT_EQ(peer.File(QStringLiteral("root/Daily report #3.pdf")), FContent);
    const QStringList commands = CommandsFrom(peer, 0);
    EXPECT_TRUE(InOrder(commands, {QStringLiteral("CWD ."), QStringLiteral("STOR week #1 of 2.pdf"),
                                   QStringLiteral("DELE Daily report #3.pdf"), QStringLiteral("RNFR week #1 of 2.pdf"),
                                   QStringLiteral("RNTO Daily report #3.pdf")}))
        << commands.join(QLatin1Char('|')).toStdString();

    // A folder path and a remote name with a folder: one change of folder, as written; the
    // delete is of the name alone.
    ASSERT_TRUE(QDir().mkpath(peer.Folder() + QStringLiteral("/root/a b/c#/old")));
    const qsizetype before = CommandsFrom(peer, 0).size();
    EXPECT_TRUE(Upload({QStringLiteral("a b/c#"), QStringLiteral("old/Daily.pdf"), peer.Port()}, error)) << error.toStdString();
    EXPECT_EQ(peer.File(QStringLiteral("root/a b/c#/old/Daily.pdf")), FContent);
    const QStringList last = CommandsFrom(peer, before);
    EXPECT_TRUE(InOrder(last, {QStringLiteral("CWD a b/c#"), QStringLiteral("STOR vev4A2F.pdf"), QStringLiteral("DELE Daily.pdf"),
                               QStringLiteral("RNFR vev4A2F.pdf"), QStringLiteral("RNTO old/Daily.pdf")}))
        << last.join(QLatin1Char('|')).toStdString();
}

TEST_F(FtpUploadTest, PlainFtpFailuresAreWordedByStep)
{
    const QString connectText = QStringLiteral("Error connecting to '127.0.0.1'! The following error occured: ");
    const QString uploadText = QStringLiteral("Error upload file to '127.0.0.1'! The following error occured: ");
    TNetPeer peer(QStringLiteral("ftp"), Login());
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    TNetPeer readOnly(QStringLiteral("ftp"), Login() + QStringList{QStringLiteral("--perm"), QStringLiteral("elr")});
    ASSERT_TRUE(readOnly.Started()) << readOnly.Error().toStdString();
    struct TCase {
        const char* Name;
        TTarget Target;
        QString Text;
        QString Detail;
    } cases[] = {
        {"nobody listens", {QStringLiteral("reports"), QStringLiteral("Daily.pdf"), FreedPort()}, connectText, QString()},
        {"wrong password", {QStringLiteral("reports"), QStringLiteral("Daily.pdf"), peer.Port(), true, false, false, QStringLiteral("wrong-pw")},
         connectText, QStringLiteral("530")},
        {"missing folder", {QStringLiteral("no such"), QStringLiteral("Daily.pdf"), peer.Port()}, uploadText, QStringLiteral("550")},
        {"store refused", {QString(), QStringLiteral("Daily.pdf"), readOnly.Port()}, uploadText, QStringLiteral("550")},
        // Refused before connecting: the password would have sent a command of its own.
        {"line break in the password",
         {QStringLiteral("reports"), QStringLiteral("Daily.pdf"), peer.Port(), true, false, false, QStringLiteral("pw\r\nDELE x")},
         connectText, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString error;
        EXPECT_FALSE(Upload(c.Target, error));
        EXPECT_TRUE(error.startsWith(c.Text)) << error.toStdString();
        EXPECT_GT(error.size(), c.Text.size()) << error.toStdString();
        EXPECT_TRUE(error.contains(c.Detail)) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("using"))) << error.toStdString();
        EXPECT_FALSE(error.contains(c.Target.Password)) << error.toStdString();
        EXPECT_FALSE(error.contains(QLatin1String("DELE x"))) << error.toStdString();
    }
    EXPECT_FALSE(QFile::exists(readOnly.Folder() + QStringLiteral("/root/Daily.pdf")));
    for (const QString& command : peer.Lines(QStringLiteral("commands.log")))
        EXPECT_FALSE(command.startsWith(QLatin1String("DELE")) || command.startsWith(QLatin1String("PASS pw"))) << command.toStdString();
}

TEST_F(FtpUploadTest, AMissingLocalFileReachesNoServer)
{
    TNetPeer ftp(QStringLiteral("ftp"), Login());
    ASSERT_TRUE(ftp.Started()) << ftp.Error().toStdString();
    const QString missing = FLocal.filePath(QStringLiteral("gone.pdf"));
    for (const auto& [ssl, tls] : {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        QString error;
        EXPECT_FALSE(TFTPCL::UploadFile(missing, QString(), Host, User, Password, QStringLiteral("Daily.pdf"), ftp.Port(), true,
                                        ssl, tls, error));
        EXPECT_EQ(error, QStringLiteral("File does not exists. File name: ") + missing);
    }
    EXPECT_EQ(ftp.Lines(QStringLiteral("commands.log")), QStringList());
}

TEST_F(FtpUploadTest, AServerThatStopsTakingDataFailsAfterTheStallLimit)
{
    TNetPeer peer(QStringLiteral("ftp"), Login() + QStringList{QStringLiteral("--stall-after"), QStringLiteral("65536")});
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    // More than the sockets' buffers hold, so that the client's sending stops.
    const QString big = FLocal.filePath(QStringLiteral("vevBIG.pdf"));
    ASSERT_TRUE(WriteFile(big, Noise(32 * 1024 * 1024)));
    TFTPCL::Timeouts().StallMs = 3000;
    QString error;
    EXPECT_FALSE(Upload({QString(), QStringLiteral("Daily.pdf"), peer.Port()}, error, big));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error upload file to '127.0.0.1'! The following error occured: "))) << error.toStdString();
    // Written whole or not at all under the final name.
    EXPECT_FALSE(QFile::exists(peer.Folder() + QStringLiteral("/root/Daily.pdf")));
    for (const QString& command : peer.Lines(QStringLiteral("commands.log")))
        EXPECT_FALSE(command.startsWith(QLatin1String("RN"))) << command.toStdString();
}

TEST_F(FtpUploadTest, TlsModeStoresOverCheckedTls)
{
    if (!Certs().Made())
        GTEST_SKIP() << Certs().Error().toStdString();
    TScopedEnv ca("VELKADO_CA_FILE", Certs().CaFile());
    TNetPeer peer(QStringLiteral("ftp"), QStringList{QStringLiteral("--tls"), QStringLiteral("explicit")} + Login() +
                                             TTestCertificates::PeerOptions(Certs().GoodCert(), Certs().GoodKey()));
    ASSERT_TRUE(peer.Started()) << peer.Error().toStdString();
    ASSERT_TRUE(QDir().mkpath(peer.Folder() + QStringLiteral("/root/reports")));

    QString error;
    EXPECT_TRUE(Upload({QStringLiteral("reports"), QStringLiteral("Daily report #3.pdf"), peer.Port(), false, false, true}, error)) << error.toStdString();
    EXPECT_EQ(peer.File(QStringLiteral("root/reports/Daily report #3.pdf")), FContent);
    QStringList commands = CommandsFrom(peer, 0);
    EXPECT_TRUE(InOrder(commands, {QStringLiteral("AUTH TLS"), QStringLiteral("USER reports"), QStringLiteral("PASS s3cret-Pw"),
                                   QStringLiteral("PROT P"), QStringLiteral("CWD reports"), QStringLiteral("STOR Daily report #3.pdf")}))
        << commands.join(QLatin1Char('|')).toStdString();

    // An empty folder stays in the login folder; an empty name keeps the local one; both
    // mode flags mean TLS.
    qsizetype before = commands.size();
    EXPECT_TRUE(Upload({QString(), QString(), peer.Port(), false, true, true}, error)) << error.toStdString();
    EXPECT_EQ(peer.File(QStringLiteral("root/vev4A2F.pdf")), FContent);
    commands = CommandsFrom(peer, before);
    EXPECT_TRUE(InOrder(commands, {QStringLiteral("AUTH TLS"), QStringLiteral("STOR vev4A2F.pdf")})) << commands.join(QLatin1Char('|')).toStdString();
    for (const QString& command : commands)
        EXPECT_FALSE(command.startsWith(QLatin1String("CWD"))) << command.toStdString();
}

TEST_F(FtpUploadTest, TlsModeFailuresUseTheTlsText)
{
    if (!Certs().Made())
        GTEST_SKIP() << Certs().Error().toStdString();
    TScopedEnv ca("VELKADO_CA_FILE", Certs().CaFile());
    const QString tlsText = QStringLiteral("Error connecting to '127.0.0.1' using TLS! The following error occured: ");
    const auto tlsPeer = [](const QString& ACert, const QString& AKey) {
        return std::make_unique<TNetPeer>(QStringLiteral("ftp"), QStringList{QStringLiteral("--tls"), QStringLiteral("explicit")} +
                                                                     Login() + TTestCertificates::PeerOptions(ACert, AKey));
    };
    const auto good = tlsPeer(Certs().GoodCert(), Certs().GoodKey());
    const auto wrongHost = tlsPeer(Certs().WrongHostCert(), Certs().WrongHostKey());
    const auto untrusted = tlsPeer(Certs().UntrustedCert(), Certs().UntrustedKey());
    TNetPeer plain(QStringLiteral("ftp"), Login());
    for (const TNetPeer* peer : {good.get(), wrongHost.get(), untrusted.get(), &plain})
        ASSERT_TRUE(peer->Started()) << peer->Error().toStdString();
    struct TCase {
        const char* Name;
        const TNetPeer& Peer;
        QString RemoteDir;
        QString Password;
    } cases[] = {
        {"server without TLS", plain, QString(), Password},
        {"certificate for another host", *wrongHost, QString(), Password},
        {"certificate of no trusted CA", *untrusted, QString(), Password},
        {"wrong password", *good, QString(), QStringLiteral("wrong-pw")},
        {"missing folder", *good, QStringLiteral("no such"), Password},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString error;
        EXPECT_FALSE(Upload({c.RemoteDir, QStringLiteral("Daily.pdf"), c.Peer.Port(), true, false, true, c.Password}, error));
        EXPECT_TRUE(error.startsWith(tlsText)) << error.toStdString();
        EXPECT_GT(error.size(), tlsText.size()) << error.toStdString();
        EXPECT_FALSE(error.contains(c.Password)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(c.Peer.Folder() + QStringLiteral("/root/Daily.pdf")));
    }
    // The server without TLS never heard the login.
    for (const QString& command : plain.Lines(QStringLiteral("commands.log")))
        EXPECT_FALSE(command.startsWith(QLatin1String("USER")) || command.startsWith(QLatin1String("PASS"))) << command.toStdString();
    for (const TNetPeer* peer : {wrongHost.get(), untrusted.get()})
        for (const QString& command : peer->Lines(QStringLiteral("commands.log")))
            EXPECT_FALSE(command.startsWith(QLatin1String("PASS"))) << command.toStdString();
}

namespace {

// An SSH host key made with ssh-keygen, with its public line and fingerprint.
struct THostKey {
    QString PrivateFile;
    QString PublicLine;   // "ssh-ed25519 AAAA..."
    QString Fingerprint;  // "SHA256:..."
};

bool RunKeygen(const QStringList& AArguments, QByteArray* AOutput = nullptr)
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"), AArguments);
    if (!keygen.waitForFinished(30000) || keygen.exitStatus() != QProcess::NormalExit || keygen.exitCode() != 0)
        return false;
    if (AOutput)
        *AOutput = keygen.readAllStandardOutput();
    return true;
}

THostKey MakeHostKey(const QString& AFolder, const QString& AName)
{
    THostKey key;
    const QString file = AFolder + QLatin1Char('/') + AName;
    QByteArray listing;
    if (!RunKeygen({QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                    QStringLiteral("-C"), AName, QStringLiteral("-f"), file}) ||
        !RunKeygen({QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"), QStringLiteral("-f"), file + QStringLiteral(".pub")},
                   &listing))
        return key;
    QFile pub(file + QStringLiteral(".pub"));
    if (!pub.open(QIODevice::ReadOnly))
        return key;
    const QStringList fields = QString::fromLatin1(pub.readAll()).split(QLatin1Char(' '));
    if (fields.size() < 2)
        return key;
    key.PrivateFile = file;
    key.PublicLine = fields[0] + QLatin1Char(' ') + fields[1];
    key.Fingerprint = QString::fromLatin1(listing).split(QLatin1Char(' ')).value(1);
    return key;
}

class SftpUploadTest : public FtpUploadTest {
protected:
    void SetUp() override
    {
        FtpUploadTest::SetUp();
        ASSERT_TRUE(FKeys.isValid());
        FServed = MakeHostKey(FKeys.path(), QStringLiteral("served"));
        FOther = MakeHostKey(FKeys.path(), QStringLiteral("other"));
        ASSERT_FALSE(FServed.PrivateFile.isEmpty() || FOther.PrivateFile.isEmpty()) << "ssh-keygen failed";
        ASSERT_TRUE(FServed.Fingerprint.startsWith(QLatin1String("SHA256:"))) << FServed.Fingerprint.toStdString();
    }

    std::unique_ptr<TNetPeer> StartPeer(const QStringList& AMore = {}) const
    {
        return std::make_unique<TNetPeer>(QStringLiteral("sftp"),
                                          Login() + QStringList{QStringLiteral("--host-key"), FServed.PrivateFile} + AMore);
    }
    // The installation's known-hosts file with these lines.
    static bool KnowHosts(const QStringList& ALines) { return WriteFile(TFTPCL::KnownHostsFile(), (ALines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toLatin1()); }
    static QString Entry(int APort, const THostKey& AKey) { return QStringLiteral("[127.0.0.1]:%1 %2").arg(APort).arg(AKey.PublicLine); }

    QTemporaryDir FKeys;
    THostKey FServed;
    THostKey FOther;
};

}   // namespace

TEST_F(SftpUploadTest, StoresUnderTheRemotePathInTheLoginFolder)
{
    const auto peer = StartPeer();
    ASSERT_TRUE(peer->Started()) << peer->Error().toStdString();
    ASSERT_TRUE(KnowHosts({QStringLiteral("[127.0.0.1]:1 ") + FOther.PublicLine, Entry(peer->Port(), FServed)}));
    ASSERT_TRUE(QDir().mkpath(peer->Folder() + QStringLiteral("/root/sub")));
    struct TCase {
        QString RemoteDir;
        QString RealFileName;
        QString Arrives;
    } cases[] = {
        // The folder of the setting is not used in this mode.
        {QStringLiteral("reports"), QStringLiteral("Daily.pdf"), QStringLiteral("root/Daily.pdf")},
        {QString(), QStringLiteral("sub/Daily.pdf"), QStringLiteral("root/sub/Daily.pdf")},
        {QString(), QString(), QStringLiteral("root/vev4A2F.pdf")},
        {QString(), QStringLiteral("Daily report #3.pdf"), QStringLiteral("root/Daily report #3.pdf")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Arrives.toStdString());
        QString error;
        EXPECT_TRUE(Upload({c.RemoteDir, c.RealFileName, peer->Port(), false, true}, error)) << error.toStdString();
        EXPECT_EQ(peer->File(c.Arrives), FContent);
    }
    // A second upload of a name replaces the file.
    ASSERT_TRUE(WriteFile(LocalFile(), "shorter"));
    QString error;
    EXPECT_TRUE(Upload({QString(), QStringLiteral("Daily.pdf"), peer->Port(), false, true}, error)) << error.toStdString();
    EXPECT_EQ(peer->File(QStringLiteral("root/Daily.pdf")), QByteArray("shorter"));
}

TEST_F(SftpUploadTest, HostKeyMustBeKnownAndFailuresUseTheSslText)
{
    const QString sslText = QStringLiteral("Error connecting to '127.0.0.1' using SSL! The following error occured: ");
    const auto peer = StartPeer();
    ASSERT_TRUE(peer->Started()) << peer->Error().toStdString();
    const int port = peer->Port();
    struct TCase {
        const char* Name;
        QStringList KnownHosts;   // empty: no known-hosts file at all
        QString RealFileName;
        QString Password;
        QString Detail;
        bool ReachesLogin;
    } cases[] = {
        {"no known-hosts file", {}, QStringLiteral("Daily.pdf"), Password, FServed.Fingerprint, false},
        {"unknown host", {QStringLiteral("[127.0.0.1]:%1 ").arg(port + 1) + FServed.PublicLine}, QStringLiteral("Daily.pdf"), Password,
         FServed.Fingerprint, false},
        {"changed host key", {Entry(port, FOther)}, QStringLiteral("Daily.pdf"), Password, FServed.Fingerprint, false},
        {"wrong password", {Entry(port, FServed)}, QStringLiteral("Daily.pdf"), QStringLiteral("wrong-pw"), QString(), true},
        {"missing folder", {Entry(port, FServed)}, QStringLiteral("no such/Daily.pdf"), Password, QString(), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(TFTPCL::KnownHostsFile());
        if (!c.KnownHosts.isEmpty())
            ASSERT_TRUE(KnowHosts(c.KnownHosts));
        const qsizetype before = peer->Lines(QStringLiteral("commands.log")).size();
        QString error;
        EXPECT_FALSE(Upload({QString(), c.RealFileName, port, false, true, false, c.Password}, error));
        EXPECT_TRUE(error.startsWith(sslText)) << error.toStdString();
        EXPECT_GT(error.size(), sslText.size()) << error.toStdString();
        EXPECT_TRUE(error.contains(c.Detail)) << error.toStdString();
        EXPECT_FALSE(error.contains(c.Password)) << error.toStdString();
        EXPECT_EQ(peer->Lines(QStringLiteral("commands.log")).size() > before, c.ReachesLogin);
        EXPECT_FALSE(QFile::exists(peer->Folder() + QStringLiteral("/root/Daily.pdf")));
    }
    // The known-hosts file was not added to.
    QFile file(TFTPCL::KnownHostsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), (Entry(port, FServed) + QLatin1Char('\n')).toLatin1());
}

TEST_F(SftpUploadTest, AServerThatStopsTakingDataFailsAfterTheStallLimit)
{
    const auto peer = StartPeer({QStringLiteral("--stall-after"), QStringLiteral("65536")});
    ASSERT_TRUE(peer->Started()) << peer->Error().toStdString();
    ASSERT_TRUE(KnowHosts({Entry(peer->Port(), FServed)}));
    const QString big = FLocal.filePath(QStringLiteral("vevBIG.pdf"));
    ASSERT_TRUE(WriteFile(big, Noise(8 * 1024 * 1024)));
    TFTPCL::Timeouts().StallMs = 3000;
    QString error;
    EXPECT_FALSE(Upload({QString(), QStringLiteral("Daily.pdf"), peer->Port(), false, true}, error, big));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error connecting to '127.0.0.1' using SSL! The following error occured: "))) << error.toStdString();
}
