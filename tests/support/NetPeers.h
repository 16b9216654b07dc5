#pragma once
// Network peers of the tests: real protocol servers (aiosmtpd, dnslib, pyftpdlib, asyncssh) and fakes of an OAuth 2
// token endpoint with a SOAP mail service, of the online-payment service, of the reporting portal's three SOAP
// services, of an HTNG-style SOAP service, of the suite's channel service, of the statistics office's reporting
// service and of the hostel association's integration service, each started by tests/support/peers/peers.py on a free port of 127.0.0.1 and stopped with the object. A peer that does not start
// within a few seconds leaves Started() false with the reason, so a test never hangs on it. TTestCertificates makes
// a test CA and server certificates with openssl.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TNetPeer {
public:
    // AKind: "smtp", "dns", "ftp" (connections and commands in commands.log), "sftp" (--host-key: its private key
    // file; logins and opened files in commands.log), "https", "payment" (the online-payment service: --password is
    // its access code, --user the gift-card API key), "portal" (the reporting portal: its namespace roots
    // --service-ns and --schema-ns, answers set by answer.json in Folder()), "htng" (an HTNG-style SOAP service on
    // plain HTTP: --bom, --answer), "direct" (the suite's channel service on plain HTTP: its namespace --service-ns,
    // answers per operation set by answer.json in Folder()) or "reporting" (the statistics office's reporting service
    // over TLS: its namespace --service-ns; success, or the fault or closed connection that answer.json in Folder()
    // asks for) or "hostel" (the hostel association's integration service over TLS: its namespaces --service-ns and
    // --object-ns; success, a fault, an error without faults, a SOAP fault or a closed connection by answer.json);
    // AArguments: the script's options after --dir.
    TNetPeer(const QString& AKind, const QStringList& AArguments);
    ~TNetPeer();
    TNetPeer(const TNetPeer&) = delete;
    TNetPeer& operator=(const TNetPeer&) = delete;

    bool Started() const { return FPort > 0; }
    QString Error() const { return FError; }
    int Port() const { return FPort; }
    // Where the peer writes what it receives.
    QString Folder() const { return FFolder.path(); }
    // A file the peer wrote, empty when it does not exist.
    QByteArray File(const QString& AName) const;
    // The lines of a log the peer writes (commands.log, queries.log).
    QStringList Lines(const QString& AName) const;
    // The JSON objects of a file of one object per line (requests.jsonl).
    QList<QJsonObject> JsonLines(const QString& AName) const;
    // Ends the peer; its port is free afterwards.
    void Stop();

private:
    QTemporaryDir FFolder;
    QProcess FProcess;
    int FPort = 0;
    QString FError;
};

class TTestCertificates {
public:
    // The certificates of the test program, made on first use.
    static const TTestCertificates& Shared();

    bool Made() const { return FError.isEmpty(); }
    QString Error() const { return FError; }
    // The test CA's certificate: the extra CA file the program is given.
    QString CaFile() const { return Path(QStringLiteral("ca.pem")); }
    // Signed by the CA for localhost and 127.0.0.1.
    QString GoodCert() const { return Path(QStringLiteral("good.pem")); }
    QString GoodKey() const { return Path(QStringLiteral("good.key")); }
    // Signed by the CA for another host name only.
    QString WrongHostCert() const { return Path(QStringLiteral("wronghost.pem")); }
    QString WrongHostKey() const { return Path(QStringLiteral("wronghost.key")); }
    // Self-signed for localhost and 127.0.0.1: trusted by nobody.
    QString UntrustedCert() const { return Path(QStringLiteral("untrusted.pem")); }
    QString UntrustedKey() const { return Path(QStringLiteral("untrusted.key")); }

    // The peer options of a certificate pair: "--cert", file, "--key", file.
    static QStringList PeerOptions(const QString& ACert, const QString& AKey);

private:
    TTestCertificates();
    QString Path(const QString& AName) const { return FFolder.filePath(AName); }
    bool Run(const QStringList& AArguments);

    QTemporaryDir FFolder;
    QString FError;
};

// A mail as Python's e-mail parser reads it: "headers" (decoded, by name) and "parts" (each
// leaf part's "content_type", "charset", "encoding", "filename", "disposition", "base64" of
// its decoded bytes and, for text, its "text"). Empty when the parser fails.
QJsonObject ReadMail(const QByteArray& AMail);
