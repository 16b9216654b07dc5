#pragma once
// Uploading one file to a server on libcurl: the picture server's upload, always over
// explicit TLS (AUTH TLS, then protected control and data channels) in passive mode, with
// its folders made; and the three transfers of a file put on a server as a whole - plain
// FTP (stored under one name, then renamed), FTP over explicit TLS, and SFTP with the
// server's host key checked against a known-hosts file. TLS is never relaxed (Curl.h), no
// host key is taken on trust, and error texts never carry the password.
#include "Platform/net/Curl.h"

#include <QStringList>

struct TFtpServer {
    QString Host;
    int Port = 21;
    QString UserName;
    QString Password;
    // The stall limit: a transfer without progress, or a server without an answer, for
    // this long fails. It is the connect time-out too unless ConnectTimeoutMs is set.
    int TimeoutMs = 60000;
    TTlsOptions TlsOptions;
    int ConnectTimeoutMs = 0;
};

// The upload itself failed (the server refused the file, the transfer broke or the local
// file could not be read); the connection and the folders were fine.
class EFtpUploadError : public ENetError {
public:
    using ENetError::ENetError;
};

// A step after the connection and the login failed: reading the local file, the change of
// folder, the store or a command after it.
class EFtpSessionError : public ENetError {
public:
    using ENetError::ENetError;
};

namespace net {

// Stores ALocalFile as AFileName in the folder path AFolder (one entry per folder, each
// made when it is missing) below the login's home. A folder or file name that is empty,
// "." or "..", or holds "/" or a control character is refused. Raises EFtpUploadError when
// the upload failed and ENetError for any failure before it.
void FtpsUpload(const TFtpServer& AServer, const QStringList& AFolder, const QString& AFileName, const QString& ALocalFile);

// Whether ASegment may name one folder or file of a path.
bool IsPlainPathSegment(const QString& ASegment);

// The three transfers below take names and folders as the server is to see them, "/"
// separating folders; each part reaches the server as written. A text with a line break
// (also in the login) is refused before any connection. Failures raise ENetError, or
// EFtpSessionError for a step after the login; the message is libcurl's text with the
// server's last error reply.

// Plain FTP, binary, in passive or active mode: changes to ARemoteDir (to "." when it is
// empty: the change is sent either way), stores ALocalFile as AStoreName, and then, when
// AFinalName is not empty, deletes the file of AFinalName's last part (a failure there
// is no error) and renames AStoreName to AFinalName. The final name thus exists only
// once the whole file is there.
void FtpUploadRenamed(const TFtpServer& AServer, bool APassive, const QString& ARemoteDir, const QString& ALocalFile,
                      const QString& AStoreName, const QString& AFinalName);

// FTP over explicit TLS (login and data protected, as FtpsUpload) in passive mode:
// changes to ARemoteDir when it is not empty and stores ALocalFile as ARemoteName there.
// No folder is made.
void FtpsStore(const TFtpServer& AServer, const QString& ARemoteDir, const QString& ARemoteName, const QString& ALocalFile);

// SFTP with a password: stores ALocalFile at ARemotePath, relative to the login's start
// folder unless it begins with "/". The server's host key must be the one AKnownHostsFile
// (OpenSSH's format) holds for the host and port; an unknown or changed key fails with
// its SHA-256 fingerprint before the login, and nothing is sent.
void SftpUpload(const TFtpServer& AServer, const QString& AKnownHostsFile, const QString& ARemotePath, const QString& ALocalFile);

}   // namespace net
