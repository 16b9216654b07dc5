#include "tests/support/PrivateCups.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace {

struct TIppDeleter {
    void operator()(ipp_t* i) const { ippDelete(i); }
};
using TIpp = std::unique_ptr<ipp_t, TIppDeleter>;

bool WriteFile(const QString& AFileName, const QByteArray& AText)
{
    QFile f(AFileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(AText) == AText.size();
}

// A port of the loopback interface that nobody listens on now.
int FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

QString PrinterUri(const QString& AName)
{
    return QStringLiteral("ipp://localhost/printers/") + AName;
}

QString LastIppError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

bool IppFailed()
{
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

QString AttributeText(ipp_attribute_t* AAttribute)
{
    char buffer[2048];
    ippAttributeString(AAttribute, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

}   // namespace

TPrivateCups::TPrivateCups()
{
    FHadOldServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    FOldServer = qgetenv("CUPS_SERVER");
    Start();
}

TPrivateCups::~TPrivateCups()
{
    if (FDaemon.state() != QProcess::NotRunning) {
        FDaemon.terminate();
        if (!FDaemon.waitForFinished(10000)) {
            FDaemon.kill();
            FDaemon.waitForFinished(5000);
        }
    }
    if (FHadOldServer)
        qputenv("CUPS_SERVER", FOldServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

void TPrivateCups::Start()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                         {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    if (cupsd.isEmpty()) {
        FError = QStringLiteral("cupsd is not installed (scripts/setup installs the package cups)");
        return;
    }
    if (!FFolder.isValid()) {
        FError = QStringLiteral("no temporary folder: ") + FFolder.errorString();
        return;
    }
    const QDir root(FFolder.path());
    for (const char* sub : {"ppd", "spool/temp", "cache", "state", "log"})
        root.mkpath(QString::fromLatin1(sub));
    const QString d = root.absolutePath();
    const QByteArray files = QStringLiteral(
        "ServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\nDataDir /usr/share/cups\nServerBin /usr/lib/cups\n"
        "RequestRoot %1/spool\nTempDir %1/spool/temp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
        "PageLog %1/log/page_log\nPrintcap %1/printcap\nFileDevice Yes\n").arg(d).toUtf8();
    if (!WriteFile(root.filePath(QStringLiteral("cups-files.conf")), files)) {
        FError = QStringLiteral("cannot write the spooler's configuration in ") + d;
        return;
    }
    // Another program may take the free port before the spooler binds it: then the spooler
    // stops, and it starts again on another port.
    for (int start = 0; start < 5 && !FStarted; ++start) {
        FPort = FreePort();
        if (FPort == 0) {
            FError = QStringLiteral("no free loopback port");
            return;
        }
        // Anyone on the loopback may do anything: the spooler serves this test alone.
        const QByteArray conf = QStringLiteral(
            "Listen 127.0.0.1:%1\nBrowsing Off\nLogLevel info\nDefaultAuthType None\nWebInterface No\n"
            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
            "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n</Limit>\n</Policy>\n").arg(FPort).toUtf8();
        if (!WriteFile(root.filePath(QStringLiteral("cupsd.conf")), conf)) {
            FError = QStringLiteral("cannot write the spooler's configuration in ") + d;
            return;
        }
        QFile::remove(root.filePath(QStringLiteral("log/error_log")));
        FDaemon.setProcessChannelMode(QProcess::MergedChannels);
        FDaemon.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                              QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
        if (!FDaemon.waitForStarted(10000)) {
            FError = QStringLiteral("cupsd did not start: ") + FDaemon.errorString();
            return;
        }
        const QByteArray server = QStringLiteral("127.0.0.1:%1").arg(FPort).toLatin1();
        qputenv("CUPS_SERVER", server);
        cupsSetServer(server.constData());
        // Ready once this spooler listens on the port and answers; give it a generous while
        // on a loaded machine.
        const QString listening = QStringLiteral("Listening to 127.0.0.1:%1").arg(FPort);
        for (int wait = 0; wait < 300; ++wait) {
            if (FDaemon.state() == QProcess::NotRunning) {
                FError = QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(FDaemon.readAll()) + LogTail();
                break;
            }
            if (LogTail().contains(listening)) {
                TIpp request(ippNewRequest(IPP_OP_CUPS_GET_PRINTERS));
                TIpp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request.release(), "/"));
                // An empty spooler answers "not found".
                if ((response && !IppFailed()) || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
                    FStarted = true;
                    FError.clear();
                    break;
                }
            }
            QThread::msleep(100);
        }
        if (!FStarted && FDaemon.state() != QProcess::NotRunning) {
            FError = QStringLiteral("cupsd does not answer on port %1: ").arg(FPort) + LastIppError() + LogTail();
            return;
        }
    }
}

QString TPrivateCups::LogTail() const
{
    QFile log(QDir(FFolder.path()).filePath(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QStringLiteral("\n") + QString::fromUtf8(log.readAll().right(4000));
}

bool TPrivateCups::AddQueue(const QString& AName, const QByteArray& APpd)
{
    const QString ppdFile = QDir(FFolder.path()).filePath(QStringLiteral("upload-") + AName + QStringLiteral(".ppd"));
    if (!WriteFile(ppdFile, APpd)) {
        FError = QStringLiteral("cannot write ") + ppdFile;
        return false;
    }
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(AName).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
    ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_STOPPED);
    ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    TIpp response(cupsDoFileRequest(CUPS_HTTP_DEFAULT, request, "/admin/", ppdFile.toLocal8Bit().constData()));
    if (IppFailed()) {
        FError = QStringLiteral("adding queue %1: ").arg(AName) + LastIppError() + LogTail();
        return false;
    }
    return true;
}

bool TPrivateCups::DeleteQueue(const QString& AName)
{
    ipp_t* request = ippNewRequest(IPP_OP_CUPS_DELETE_PRINTER);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(AName).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    TIpp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/admin/"));
    if (IppFailed()) {
        FError = QStringLiteral("deleting queue %1: ").arg(AName) + LastIppError();
        return false;
    }
    return true;
}

QList<QHash<QString, QString>> TPrivateCups::Jobs(const QString& AQueue)
{
    QList<QHash<QString, QString>> result;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, PrinterUri(AQueue).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    TIpp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || IppFailed()) {
        FError = QStringLiteral("listing the jobs of %1: ").arg(AQueue) + LastIppError();
        return result;
    }
    QList<int> ids;
    for (ipp_attribute_t* a = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER); a;
         a = ippFindNextAttribute(response.get(), "job-id", IPP_TAG_INTEGER))
        ids << ippGetInteger(a, 0);
    std::sort(ids.begin(), ids.end());
    for (int id : ids) {
        ipp_t* jobRequest = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(jobRequest, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     PrinterUri(AQueue).toUtf8().constData());
        ippAddInteger(jobRequest, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
        // The job's owner sees its name too.
        ippAddString(jobRequest, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(jobRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
        TIpp job(cupsDoRequest(CUPS_HTTP_DEFAULT, jobRequest, "/"));
        if (!job || IppFailed()) {
            FError = QStringLiteral("reading job %1: ").arg(id) + LastIppError();
            continue;
        }
        QHash<QString, QString> attributes;
        for (ipp_attribute_t* a = ippFirstAttribute(job.get()); a; a = ippNextAttribute(job.get()))
            if (ippGetName(a))
                attributes.insert(QString::fromUtf8(ippGetName(a)), AttributeText(a));
        result << attributes;
    }
    return result;
}

QByteArray TPrivateCups::TwoTrayPpd()
{
    return QByteArrayLiteral(
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: ISOLatin1\n*PCFileName: \"TWOTRAY.PPD\"\n*Manufacturer: \"Velkado\"\n"
        "*Product: \"(Two Tray Test)\"\n*ModelName: \"Velkado Two Tray\"\n*ShortNickName: \"Velkado Two Tray\"\n"
        "*NickName: \"Velkado Two Tray\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
        "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
        "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
        "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: A4\n"
        "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageSize\n"
        "*OpenUI *PageRegion/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
        "*DefaultPageRegion: A4\n*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
        "*CloseUI: *PageRegion\n*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 36 577 806\"\n"
        "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n"
        "*OpenUI *InputSlot/Media Source: PickOne\n*OrderDependency: 20 AnySetup *InputSlot\n"
        "*DefaultInputSlot: Upper\n*InputSlot Upper/Tray 1: \"<</MediaPosition 0>>setpagedevice\"\n"
        "*InputSlot Lower/Tray 2: \"<</MediaPosition 1>>setpagedevice\"\n*CloseUI: *InputSlot\n"
        "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n");
}
