#include "tests/support/NetPeers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {

constexpr int StartTimeoutMs = 15000;
constexpr int StopTimeoutMs = 5000;

// The system's python3 first: a user-level interpreter may lack the Debian packages.
QString Python()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

}   // namespace

TNetPeer::TNetPeer(const QString& AKind, const QStringList& AArguments)
{
    if (!FFolder.isValid()) {
        FError = QStringLiteral("no temporary folder");
        return;
    }
    const QString script = QStringLiteral(VELKADO_TEST_PEERS "/peers.py");
    FProcess.setProgram(Python());
    FProcess.setArguments(QStringList{script, AKind, QStringLiteral("--dir"), FFolder.path()} + AArguments);
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    FProcess.start();
    if (!FProcess.waitForStarted(StartTimeoutMs)) {
        FError = QStringLiteral("python3 did not start: ") + FProcess.errorString();
        return;
    }
    const QDeadlineTimer deadline(StartTimeoutMs);
    QByteArray output;
    while (!deadline.hasExpired() && !output.contains('\n')) {
        if (FProcess.state() != QProcess::Running && FProcess.bytesAvailable() == 0)
            break;
        FProcess.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        output += FProcess.readAllStandardOutput();
    }
    const QByteArray line = output.left(output.indexOf('\n')).trimmed();
    if (line.startsWith("PORT "))
        FPort = line.mid(5).toInt();
    if (FPort <= 0) {
        FError = QStringLiteral("the %1 peer did not start: %2 %3")
                     .arg(AKind, QString::fromUtf8(output), QString::fromUtf8(FProcess.readAllStandardError()));
        Stop();
    }
}

TNetPeer::~TNetPeer()
{
    Stop();
}

void TNetPeer::Stop()
{
    if (FProcess.state() == QProcess::NotRunning)
        return;
    FProcess.closeWriteChannel();
    if (!FProcess.waitForFinished(StopTimeoutMs)) {
        FProcess.kill();
        FProcess.waitForFinished(StopTimeoutMs);
    }
}

QByteArray TNetPeer::File(const QString& AName) const
{
    QFile file(QDir(FFolder.path()).filePath(AName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TNetPeer::Lines(const QString& AName) const
{
    return QString::fromUtf8(File(AName)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<QJsonObject> TNetPeer::JsonLines(const QString& AName) const
{
    QList<QJsonObject> result;
    for (const QString& line : Lines(AName))
        result << QJsonDocument::fromJson(line.toUtf8()).object();
    return result;
}

// ---------------------------------------------------------------------------------------
const TTestCertificates& TTestCertificates::Shared()
{
    static const TTestCertificates certificates;
    return certificates;
}

QStringList TTestCertificates::PeerOptions(const QString& ACert, const QString& AKey)
{
    return {QStringLiteral("--cert"), ACert, QStringLiteral("--key"), AKey};
}

bool TTestCertificates::Run(const QStringList& AArguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(FFolder.path());
    openssl.start(QStringLiteral("openssl"), AArguments);
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        FError = QStringLiteral("openssl %1: %2").arg(AArguments.join(QLatin1Char(' ')),
                                                       QString::fromUtf8(openssl.readAllStandardError()));
        return false;
    }
    return true;
}

TTestCertificates::TTestCertificates()
{
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto leaf = [&](const QString& AName) {
        return Run(QStringList{QStringLiteral("req")} + ec +
                   QStringList{QStringLiteral("-keyout"), AName + QStringLiteral(".key"), QStringLiteral("-out"),
                               AName + QStringLiteral(".csr"), QStringLiteral("-subj"), QStringLiteral("/CN=") + AName}) &&
               Run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), AName + QStringLiteral(".csr"),
                    QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-out"),
                    AName + QStringLiteral(".pem"), QStringLiteral("-extfile"), AName + QStringLiteral(".ext")});
    };
    const auto extensions = [&](const QString& AName, const QString& ASubjectAltName) {
        QFile file(Path(AName + QStringLiteral(".ext")));
        return file.open(QIODevice::WriteOnly) &&
               file.write(QStringLiteral("subjectAltName=%1\nextendedKeyUsage=serverAuth\n").arg(ASubjectAltName).toLatin1()) > 0;
    };
    if (!FFolder.isValid()) {
        FError = QStringLiteral("no temporary folder");
        return;
    }
    const QString local = QStringLiteral("DNS:localhost,IP:127.0.0.1");
    const bool made =
        Run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
            QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"), QStringLiteral("ca.pem"),
                        QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Velkado Test CA")}) &&
        extensions(QStringLiteral("good"), local) && leaf(QStringLiteral("good")) &&
        extensions(QStringLiteral("wronghost"), QStringLiteral("DNS:mail.example.test")) &&
        leaf(QStringLiteral("wronghost")) &&
        Run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
            QStringList{QStringLiteral("-keyout"), QStringLiteral("untrusted.key"), QStringLiteral("-out"),
                        QStringLiteral("untrusted.pem"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                        QStringLiteral("/CN=localhost"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=") + local});
    if (!made && FError.isEmpty())
        FError = QStringLiteral("the certificates could not be written");
}

QJsonObject ReadMail(const QByteArray& AMail)
{
    QProcess reader;
    reader.start(Python(), {QStringLiteral(VELKADO_TEST_PEERS "/readmail.py")});
    if (!reader.waitForStarted(StartTimeoutMs))
        return {};
    reader.write(AMail);
    reader.closeWriteChannel();
    if (!reader.waitForFinished(StartTimeoutMs) || reader.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}
