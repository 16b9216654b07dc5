#pragma once
// Uploading one file by FTP on libcurl, always over explicit TLS (AUTH TLS, then protected
// control and data channels) in passive mode: the login and the file never cross the network
// in the clear, and a server that cannot speak TLS is refused.
#include "Platform/net/Curl.h"

#include <QStringList>

struct TFtpServer {
    QString Host;
    int Port = 21;
    QString UserName;
    QString Password;
    int TimeoutMs = 60000;
    TTlsOptions TlsOptions;
};

// The upload itself failed (the server refused the file, the transfer broke or the local
// file could not be read); the connection and the folders were fine.
class EFtpUploadError : public ENetError {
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

}   // namespace net
