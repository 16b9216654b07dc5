#include "Units/ftp/FTPCL.h"

#include "Platform/net/FtpClient.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/mail/MailInstallation.h"

#include <QFileInfo>

namespace {

constexpr int ConnectTimeoutMs = 30000;
constexpr int StallTimeoutMs = 60000;

const TResString FileMissingRes{"TFTPCL.SFileDoesNotExist", "File does not exists. File name: "};
const TResString TlsFailedRes{"TFTPCL.STlsFailed", "Error connecting to '%0:s' using TLS! The following error occured: %1:s"};
const TResString SftpFailedRes{"TFTPCL.SSftpFailed", "Error connecting to '%0:s' using SSL! The following error occured: %1:s"};
const TResString ConnectFailedRes{"TFTPCL.SConnectFailed", "Error connecting to '%0:s'! The following error occured: %1:s"};
const TResString UploadFailedRes{"TFTPCL.SUploadFailed", "Error upload file to '%0:s'! The following error occured: %1:s"};

}   // namespace

TFtpTimeouts& TFTPCL::Timeouts()
{
    static TFtpTimeouts timeouts{ConnectTimeoutMs, StallTimeoutMs};
    return timeouts;
}

QString TFTPCL::KnownHostsFile()
{
    return TFileCL::AppPath() + QStringLiteral("/known_hosts");
}

bool TFTPCL::UploadFile(const QString& AFileName, const QString& ARemoteDir, const QString& AHost, const QString& AUserName,
                        const QString& APassword, const QString& ARealFileName, int APort, bool APassive, bool ASSLMode,
                        bool ATLSMode, QString& AErrMsg)
{
    AErrMsg.clear();
    if (!TFileCL::FileExists(AFileName)) {
        AErrMsg = TResourceStrings::Load(FileMissingRes) + AFileName;
        return false;
    }
    const QString localName = QFileInfo(AFileName).fileName();
    const auto word = [&](const TResString& AText, const QString& AError) {
        AErrMsg = net::MaskSecrets(Format(TResourceStrings::Load(AText), {AHost, AError}), {APassword});
    };
    // Either mode with TLS or SSH has one text for every failure; plain FTP tells a failed
    // connection (with its login) from a failed step after it.
    const TResString& modeFailed = ATLSMode ? TlsFailedRes : ASSLMode ? SftpFailedRes : ConnectFailedRes;
    try {
        const TFtpServer server{AHost, APort, AUserName, APassword, Timeouts().StallMs, mail::TlsOptions(), Timeouts().ConnectMs};
        const QString remoteName = ARealFileName.isEmpty() ? localName : ARealFileName;
        if (ATLSMode)
            net::FtpsStore(server, ARemoteDir, remoteName, AFileName);
        else if (ASSLMode)
            net::SftpUpload(server, KnownHostsFile(), remoteName, AFileName);
        else
            net::FtpUploadRenamed(server, APassive, ARemoteDir, AFileName, localName, ARealFileName);
    } catch (const EFtpSessionError& e) {
        word(ATLSMode || ASSLMode ? modeFailed : UploadFailedRes, e.Message());
    } catch (const Exception& e) {
        word(modeFailed, e.Message());
    }
    return AErrMsg.isEmpty();
}
