#include "Platform/net/FtpClient.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <curl/curl.h>

namespace {

struct TUpload {
    QFile File;
    bool Started = false;
    bool ReadFailed = false;
};

size_t ReadChunk(char* ABuffer, size_t ASize, size_t ACount, void* AUpload)
{
    auto* upload = static_cast<TUpload*>(AUpload);
    upload->Started = true;
    const qint64 read = upload->File.read(ABuffer, qint64(ASize * ACount));
    if (read < 0) {
        upload->ReadFailed = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(read);
}

void CheckServer(const TFtpServer& AServer)
{
    net::CheckNoLineBreak(AServer.Host, QStringLiteral("The server's name"));
    if (AServer.Host.trimmed().isEmpty())
        throw ENetError(QStringLiteral("No FTP server is set."), TNetErrorKind::nekRefused);
}

// The login as well: a line break would add commands of its own. The password is not quoted.
void CheckLogin(const TFtpServer& AServer)
{
    CheckServer(AServer);
    net::CheckNoLineBreak(AServer.UserName, QStringLiteral("The user name"));
    for (QChar c : AServer.Password)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            throw ENetError(QStringLiteral("The password holds a line break."), TNetErrorKind::nekRefused);
}

// The source file, the login and the time-outs: what every upload sets on its handle.
void SetUpUpload(CURL* AHandle, const TFtpServer& AServer, TUpload& AUpload)
{
    const QByteArray user = AServer.UserName.toUtf8();
    const QByteArray password = AServer.Password.toUtf8();
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_USERNAME, user.constData()), "CURLOPT_USERNAME");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_PASSWORD, password.constData()), "CURLOPT_PASSWORD");
    const long connectMs = AServer.ConnectTimeoutMs > 0 ? AServer.ConnectTimeoutMs : AServer.TimeoutMs;
    const long seconds = std::max(1L, long((AServer.TimeoutMs + 999) / 1000));
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_CONNECTTIMEOUT_MS, connectMs), "CURLOPT_CONNECTTIMEOUT_MS");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds), "CURLOPT_SERVER_RESPONSE_TIMEOUT");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_LOW_SPEED_LIMIT, 1L), "CURLOPT_LOW_SPEED_LIMIT");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_LOW_SPEED_TIME, seconds), "CURLOPT_LOW_SPEED_TIME");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_UPLOAD, 1L), "CURLOPT_UPLOAD");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_INFILESIZE_LARGE, curl_off_t(AUpload.File.size())), "CURLOPT_INFILESIZE_LARGE");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_READFUNCTION, &ReadChunk), "CURLOPT_READFUNCTION");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_READDATA, &AUpload), "CURLOPT_READDATA");
}

// A path as the URL holds it: every part between "/" percent-encoded, the "/" kept.
QString UrlPath(const QString& APath)
{
    QStringList parts = APath.split(QLatin1Char('/'));
    for (QString& part : parts)
        part = net::UrlSegment(part);
    return parts.join(QLatin1Char('/'));
}

// What the FTP server was last told and answered, for the error text and for telling a
// refused connection or login from a failure after it. A command's arguments are not kept
// (PASS carries the password).
struct TFtpDialogue {
    QByteArray LastVerb;
    QString LastErrorReply;
    bool LoggedIn = false;
};

int OnFtpDebug(CURL*, curl_infotype AType, char* AData, size_t ASize, void* ADialogue)
{
    auto* dialogue = static_cast<TFtpDialogue*>(ADialogue);
    if (AType == CURLINFO_HEADER_OUT) {
        const QByteArray line = QByteArray(AData, qsizetype(ASize)).trimmed();
        const qsizetype blank = line.indexOf(' ');
        dialogue->LastVerb = (blank < 0 ? line : line.left(blank)).toUpper();
        dialogue->LastErrorReply.clear();
    } else if (AType == CURLINFO_HEADER_IN) {
        const QByteArray line = QByteArray(AData, qsizetype(ASize)).trimmed();
        if (line.startsWith('4') || line.startsWith('5'))
            dialogue->LastErrorReply = QString::fromUtf8(line);
        else if (line.startsWith('2') && (dialogue->LastVerb == "USER" || dialogue->LastVerb == "PASS"))
            dialogue->LoggedIn = true;
    }
    return 0;
}

void ListenToDialogue(CURL* AHandle, TFtpDialogue& ADialogue)
{
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_DEBUGFUNCTION, &OnFtpDebug), "CURLOPT_DEBUGFUNCTION");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_DEBUGDATA, &ADialogue), "CURLOPT_DEBUGDATA");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_VERBOSE, 1L), "CURLOPT_VERBOSE");
}

// The libcurl failure with the server's answer to the failing command, raised as a failure
// of the session when the login had been accepted or the file had begun.
[[noreturn]] void RaiseWithReply(const ENetError& AError, const TFtpDialogue& ADialogue, bool AInSession)
{
    QString text = AError.Message();
    if (!ADialogue.LastErrorReply.isEmpty() && !text.contains(ADialogue.LastErrorReply))
        text += QStringLiteral(" (the server answered: %1)").arg(ADialogue.LastErrorReply);
    if (AInSession)
        throw EFtpSessionError(text, AError.Kind(), AError.CurlCode());
    throw ENetError(text, AError.Kind(), AError.CurlCode());
}

// Runs a prepared FTP store; a failure names the server's last reply and whether the
// session had begun.
void PerformStore(net::TCurlEasy& ACurl, const TFtpServer& AServer, TUpload& AUpload)
{
    CURL* h = ACurl.Handle();
    SetUpUpload(h, AServer, AUpload);
    TFtpDialogue dialogue;
    ListenToDialogue(h, dialogue);
    try {
        ACurl.Perform(QString());
    } catch (const ENetError& e) {
        RaiseWithReply(e, dialogue, dialogue.LoggedIn || AUpload.Started || AUpload.ReadFailed);
    }
}

void OpenSource(TUpload& AUpload, const QString& ALocalFile)
{
    AUpload.File.setFileName(ALocalFile);
    if (!AUpload.File.open(QIODevice::ReadOnly))
        throw EFtpSessionError(QStringLiteral("\"%1\" cannot be read: %2").arg(ALocalFile, AUpload.File.errorString()));
}

void CheckNames(const QList<QPair<QString, QString>>& ANames)
{
    for (const auto& [text, what] : ANames)
        net::CheckNoLineBreak(text, what);
}

// Passive mode, the whole path in one change of folder, and the path taken as written
// (no "." or ".." folded away).
void SetUpFtpPath(CURL* AHandle, const QByteArray& AUrl)
{
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_URL, AUrl.constData()), "CURLOPT_URL");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_PATH_AS_IS, 1L), "CURLOPT_PATH_AS_IS");
    net::CheckCurl(curl_easy_setopt(AHandle, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD)), "CURLOPT_FTP_FILEMETHOD");
}

// The host as a known-hosts file names it: bracketed with the port unless that is 22.
QString KnownHostName(const TFtpServer& AServer)
{
    const QString host = AServer.Host.trimmed();
    return AServer.Port == 22 ? host : QStringLiteral("[%1]:%2").arg(host).arg(AServer.Port);
}

// A host key's fingerprint as ssh-keygen shows it: "SHA256:" and the unpadded Base64 of
// the SHA-256 of the key's wire form.
QString SshFingerprint(const QByteArray& AKeyBlob)
{
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(QCryptographicHash::hash(AKeyBlob, QCryptographicHash::Sha256).toBase64(QByteArray::OmitTrailingEquals));
}

struct THostKeyCheck {
    bool Seen = false;
    int Match = CURLKHMATCH_MISSING;
    QString KeyType;
    QString Fingerprint;
};

QString KeyTypeName(int AType)
{
    switch (AType) {
    case CURLKHTYPE_RSA1:
        return QStringLiteral("rsa1");
    case CURLKHTYPE_RSA:
        return QStringLiteral("ssh-rsa");
    case CURLKHTYPE_DSS:
        return QStringLiteral("ssh-dss");
    case CURLKHTYPE_ECDSA:
        return QStringLiteral("ecdsa");
    case CURLKHTYPE_ED25519:
        return QStringLiteral("ssh-ed25519");
    default:
        return QStringLiteral("unknown key type");
    }
}

// Accepts the server's key only when the known-hosts file holds that very key for it.
int OnHostKey(CURL*, const curl_khkey*, const curl_khkey* AFoundKey, curl_khmatch AMatch, void* ACheck)
{
    auto* check = static_cast<THostKeyCheck*>(ACheck);
    check->Seen = true;
    check->Match = AMatch;
    if (AFoundKey && AFoundKey->key) {
        const QByteArray blob = AFoundKey->len == 0 ? QByteArray::fromBase64(QByteArray(AFoundKey->key))
                                                    : QByteArray(AFoundKey->key, qsizetype(AFoundKey->len));
        check->KeyType = KeyTypeName(AFoundKey->keytype);
        check->Fingerprint = SshFingerprint(blob);
    }
    return AMatch == CURLKHMATCH_OK ? CURLKHSTAT_FINE : CURLKHSTAT_REJECT;
}

}   // namespace

namespace net {

bool IsPlainPathSegment(const QString& ASegment)
{
    if (ASegment.isEmpty() || ASegment == QLatin1String(".") || ASegment == QLatin1String(".."))
        return false;
    for (QChar c : ASegment)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

void FtpsUpload(const TFtpServer& AServer, const QStringList& AFolder, const QString& AFileName, const QString& ALocalFile)
{
    CheckServer(AServer);
    QString path;
    for (const QString& segment : AFolder + QStringList{AFileName}) {
        if (!IsPlainPathSegment(segment))
            throw ENetError(QStringLiteral("\"%1\" cannot name a folder or file on the server.").arg(segment),
                            TNetErrorKind::nekRefused);
        path += QLatin1Char('/') + UrlSegment(segment);
    }
    TUpload upload;
    upload.File.setFileName(ALocalFile);
    if (!upload.File.open(QIODevice::ReadOnly))
        throw EFtpUploadError(QStringLiteral("\"%1\" cannot be read: %2").arg(ALocalFile, upload.File.errorString()));

    TCurlEasy curl;
    CURL* h = curl.Handle();
    curl.ApplyTls(AServer.TlsOptions);
    const QByteArray url = QStringLiteral("ftp://%1:%2%3").arg(UrlHost(AServer.Host)).arg(AServer.Port).arg(path).toUtf8();
    CheckCurl(curl_easy_setopt(h, CURLOPT_URL, url.constData()), "CURLOPT_URL");
    CheckCurl(curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)), "CURLOPT_USE_SSL");
    CheckCurl(curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS)), "CURLOPT_FTPSSLAUTH");
    CheckCurl(curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY)), "CURLOPT_FTP_CREATE_MISSING_DIRS");
    SetUpUpload(h, AServer, upload);
    try {
        curl.Perform(QStringLiteral("FTP upload of %1").arg(AFileName));
    } catch (const ENetError& e) {
        if (upload.Started || upload.ReadFailed || e.CurlCode() == CURLE_UPLOAD_FAILED)
            throw EFtpUploadError(e.Message(), e.Kind(), e.CurlCode());
        throw;
    }
}

void FtpUploadRenamed(const TFtpServer& AServer, bool APassive, const QString& ARemoteDir, const QString& ALocalFile,
                      const QString& AStoreName, const QString& AFinalName)
{
    CheckLogin(AServer);
    CheckNames({{ARemoteDir, QStringLiteral("The remote folder")},
                {AStoreName, QStringLiteral("The remote file name")},
                {AFinalName, QStringLiteral("The remote file name")}});
    if (AStoreName.isEmpty())
        throw ENetError(QStringLiteral("No remote file name is given."), TNetErrorKind::nekRefused);
    TUpload upload;
    OpenSource(upload, ALocalFile);

    TCurlEasy curl;
    CURL* h = curl.Handle();
    const QString folder = ARemoteDir.isEmpty() ? QStringLiteral(".") : ARemoteDir;
    SetUpFtpPath(h, QStringLiteral("ftp://%1:%2/%3/%4")
                        .arg(UrlHost(AServer.Host))
                        .arg(AServer.Port)
                        .arg(UrlPath(folder), UrlPath(AStoreName))
                        .toUtf8());
    if (!APassive)
        CheckCurl(curl_easy_setopt(h, CURLOPT_FTPPORT, "-"), "CURLOPT_FTPPORT");
    TCurlList afterwards;
    if (!AFinalName.isEmpty()) {
        const QString finalPart = AFinalName.mid(AFinalName.lastIndexOf(QLatin1Char('/')) + 1);
        // "*": a failed delete (no such file yet) does not stop the rename.
        afterwards.Append("*DELE " + finalPart.toUtf8());
        afterwards.Append("RNFR " + AStoreName.toUtf8());
        afterwards.Append("RNTO " + AFinalName.toUtf8());
        CheckCurl(curl_easy_setopt(h, CURLOPT_POSTQUOTE, afterwards.Get()), "CURLOPT_POSTQUOTE");
    }
    PerformStore(curl, AServer, upload);
}

void FtpsStore(const TFtpServer& AServer, const QString& ARemoteDir, const QString& ARemoteName, const QString& ALocalFile)
{
    CheckLogin(AServer);
    CheckNames({{ARemoteDir, QStringLiteral("The remote folder")}, {ARemoteName, QStringLiteral("The remote file name")}});
    if (ARemoteName.isEmpty())
        throw ENetError(QStringLiteral("No remote file name is given."), TNetErrorKind::nekRefused);
    TUpload upload;
    OpenSource(upload, ALocalFile);

    TCurlEasy curl;
    CURL* h = curl.Handle();
    curl.ApplyTls(AServer.TlsOptions);
    const QString path = ARemoteDir.isEmpty() ? UrlPath(ARemoteName) : UrlPath(ARemoteDir) + QLatin1Char('/') + UrlPath(ARemoteName);
    SetUpFtpPath(h, QStringLiteral("ftp://%1:%2/%3").arg(UrlHost(AServer.Host)).arg(AServer.Port).arg(path).toUtf8());
    CheckCurl(curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)), "CURLOPT_USE_SSL");
    CheckCurl(curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS)), "CURLOPT_FTPSSLAUTH");
    PerformStore(curl, AServer, upload);
}

void SftpUpload(const TFtpServer& AServer, const QString& AKnownHostsFile, const QString& ARemotePath, const QString& ALocalFile)
{
    CheckLogin(AServer);
    CheckNames({{ARemotePath, QStringLiteral("The remote file name")}, {AKnownHostsFile, QStringLiteral("The known-hosts file")}});
    if (ARemotePath.isEmpty())
        throw ENetError(QStringLiteral("No remote file name is given."), TNetErrorKind::nekRefused);
    // Without a known-hosts file libcurl would take any host key.
    if (AKnownHostsFile.trimmed().isEmpty())
        throw ENetError(QStringLiteral("No known-hosts file is set for SFTP."), TNetErrorKind::nekRefused);
    TUpload upload;
    OpenSource(upload, ALocalFile);

    TCurlEasy curl;
    CURL* h = curl.Handle();
    CheckCurl(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "sftp"), "CURLOPT_PROTOCOLS_STR");
    // "/~/": below the login's start folder.
    const QString path = ARemotePath.startsWith(QLatin1Char('/')) ? UrlPath(ARemotePath) : QStringLiteral("/~/") + UrlPath(ARemotePath);
    const QByteArray url = QStringLiteral("sftp://%1:%2%3").arg(UrlHost(AServer.Host)).arg(AServer.Port).arg(path).toUtf8();
    CheckCurl(curl_easy_setopt(h, CURLOPT_URL, url.constData()), "CURLOPT_URL");
    CheckCurl(curl_easy_setopt(h, CURLOPT_PATH_AS_IS, 1L), "CURLOPT_PATH_AS_IS");
    CheckCurl(curl_easy_setopt(h, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD)), "CURLOPT_SSH_AUTH_TYPES");
    const QByteArray knownHosts = QFile::encodeName(AKnownHostsFile.trimmed());
    CheckCurl(curl_easy_setopt(h, CURLOPT_SSH_KNOWNHOSTS, knownHosts.constData()), "CURLOPT_SSH_KNOWNHOSTS");
    THostKeyCheck check;
    CheckCurl(curl_easy_setopt(h, CURLOPT_SSH_KEYFUNCTION, &OnHostKey), "CURLOPT_SSH_KEYFUNCTION");
    CheckCurl(curl_easy_setopt(h, CURLOPT_SSH_KEYDATA, &check), "CURLOPT_SSH_KEYDATA");
    SetUpUpload(h, AServer, upload);
    try {
        curl.Perform(QString());
    } catch (const ENetError& e) {
        if (check.Seen && check.Match != CURLKHMATCH_OK) {
            QString where = QStringLiteral("the known-hosts file \"%1\"").arg(AKnownHostsFile.trimmed());
            if (!QFileInfo(AKnownHostsFile.trimmed()).isReadable())
                where += QStringLiteral(", which cannot be read");
            const QString key = QStringLiteral("%1 %2").arg(check.KeyType, check.Fingerprint);
            throw ENetError(check.Match == CURLKHMATCH_MISMATCH
                                ? QStringLiteral("The host key of %1 (%2) is not the one %3 holds for it.").arg(KnownHostName(AServer), key, where)
                                : QStringLiteral("The host key of %1 (%2) is not in %3.").arg(KnownHostName(AServer), key, where),
                            TNetErrorKind::nekTls, e.CurlCode());
        }
        if (upload.Started || upload.ReadFailed)
            throw EFtpSessionError(e.Message(), e.Kind(), e.CurlCode());
        throw;
    }
}

}   // namespace net
