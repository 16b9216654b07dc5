#pragma once
// TFTPCL: puts one local file on a server for report automation, in the mode of a job's
// FTP setting - FTP over TLS, SFTP, or plain FTP - and words a failure as one error text.
// The transfers are Platform/net's (FtpClient.h); this unit chooses the mode, the names
// and the time-outs, and turns their failures into the texts the callers pass on.
#include "Units/foundation/BaseCL.h"

#include <QString>

// How long an upload waits: for the connection (with the login), and for progress or an
// answer once connected.
struct TFtpTimeouts {
    int ConnectMs;
    int StallMs;
};

class TFTPCL : public TBaseCL {
public:
    // Mode: ATLSMode wins over ASSLMode (SFTP); without either plain FTP, the only mode that
    // uses APassive. An empty ARealFileName keeps the local file's name. True exactly when
    // AErrMsg comes back empty; failures never leave as exceptions, and no text carries
    // APassword.
    static bool UploadFile(const QString& AFileName, const QString& ARemoteDir, const QString& AHost,
                           const QString& AUserName, const QString& APassword, const QString& ARealFileName, int APort,
                           bool APassive, bool ASSLMode, bool ATLSMode, QString& AErrMsg);

    // The installation's SFTP host keys, OpenSSH's format: "known_hosts" in the data folder.
    static QString KnownHostsFile();

    // The time-outs of every upload: 30 seconds to connect, 60 without progress. Tests
    // shorten them.
    static TFtpTimeouts& Timeouts();
};
