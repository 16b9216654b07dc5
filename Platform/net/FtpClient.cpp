#include "Platform/net/FtpClient.h"

#include <QFile>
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
    CheckNoLineBreak(AServer.Host, QStringLiteral("The server's name"));
    if (AServer.Host.trimmed().isEmpty())
        throw ENetError(QStringLiteral("No FTP server is set."), TNetErrorKind::nekRefused);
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
    const QByteArray user = AServer.UserName.toUtf8();
    const QByteArray password = AServer.Password.toUtf8();
    CheckCurl(curl_easy_setopt(h, CURLOPT_USERNAME, user.constData()), "CURLOPT_USERNAME");
    CheckCurl(curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData()), "CURLOPT_PASSWORD");
    const long seconds = std::max(1L, long((AServer.TimeoutMs + 999) / 1000));
    CheckCurl(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(AServer.TimeoutMs)), "CURLOPT_CONNECTTIMEOUT_MS");
    CheckCurl(curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds), "CURLOPT_SERVER_RESPONSE_TIMEOUT");
    CheckCurl(curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L), "CURLOPT_LOW_SPEED_LIMIT");
    CheckCurl(curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, seconds), "CURLOPT_LOW_SPEED_TIME");
    CheckCurl(curl_easy_setopt(h, CURLOPT_UPLOAD, 1L), "CURLOPT_UPLOAD");
    CheckCurl(curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.File.size())), "CURLOPT_INFILESIZE_LARGE");
    CheckCurl(curl_easy_setopt(h, CURLOPT_READFUNCTION, &ReadChunk), "CURLOPT_READFUNCTION");
    CheckCurl(curl_easy_setopt(h, CURLOPT_READDATA, &upload), "CURLOPT_READDATA");
    try {
        curl.Perform(QStringLiteral("FTP upload of %1").arg(AFileName));
    } catch (const ENetError& e) {
        if (upload.Started || upload.ReadFailed || e.CurlCode() == CURLE_UPLOAD_FAILED)
            throw EFtpUploadError(e.Message(), e.Kind(), e.CurlCode());
        throw;
    }
}

}   // namespace net
