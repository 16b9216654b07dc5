#pragma once
// The output and delivery steps of the report generator: a job's prepared report printed
// (on a named printer, or the work list's print with dialogs and preview as a PDF), written
// to a file in the export folder, mailed as an attachment or uploaded by FTP, the text file
// of a text-output window delivered, and the confirmation mail that tells the outcome of a
// run. Installed into TReportGenerator at start-up by the unit controller.
//
// Files written only to be mailed or uploaded go to the user's private temporary folder,
// never the shared one, where another user could plant a link under a name; they are
// removed once their delivery has ended. Mail goes out only through the mail sender's SMTP
// route without a user interface, FTP only through TFTPCL.
#include "Platform/reporting/FileDevices.h"
#include "Units/automation/ReportGenerator.h"

#include <QString>

#include <functional>

class TReportGeneratorOutput {
public:
    TReportGeneratorOutput() = delete;

    // The error texts of output and delivery.
    static const QString ErrOutputDirectory;   // "...: Output directory " + file + " does not exists"
    static const QString ErrTextMail;          // "(1)": the text file not mailed
    static const QString ErrTextUpload;        // " ...(2)...": appended to the upload's own text
    static const QString ErrMailAfterCopy;     // "(3)": the report mail not sent, the copy made
    static const QString ErrMailNoCopy;        // "(4)": the report mail not sent, no copy
    static const QString ErrReportUpload;      // "(5)": the report's upload failed
    static const QString ErrSendTheMail;       // "...SendTheMail: Error send email. Error message: " + message

    // The report engine's device for a file format; empty for the formats no device writes.
    static QString GetDeviceTypeName(TExtraDevicesFormat AFormat);
    // The device of a job's file type: the data sheet for ramtXLSData, else the format's.
    static QString DeviceTypeNameFor(TReportAutomationMailType AMailType, TExtraDevicesFormat AFormat);

    // The addresses of AList (";" between them) that may get the job's mails: all for a
    // rarptSecurity job, else those of no staff member or of an active one; each one dropped
    // is logged. Joined by ";"; may be empty.
    static QString FilterActiveRecipients(const TReportGenerator& AGenerator, const QString& AList);

    // The job's report mail with AFileName attached; false with the reason in the run's
    // error text.
    static bool SendTheMail(TReportGenerator& AGenerator, const QString& AFileName);
    // The outcome of the run to the confirmation recipients; true when sent. Its own error
    // text is not kept.
    static bool SendConfirmationMail(TReportGenerator& AGenerator, bool ASuccess, const QString& AErrMsg);

    static void PrintReport(TReportGenerator& AGenerator);
    static void OutputReportFile(TReportGenerator& AGenerator);
    static void DeliverTextFile(TReportGenerator& AGenerator);

    // The remote name of a delivered text file: the job's name with the extension changed,
    // and with AStamp ("yyyymmdd_hhnnss") before the extension when overwriting is off.
    static QString TextFileRemoteName(const QString& AReportName, const QString& AFileExt, bool AAllowOverwrite,
                                      const QString& AStamp);

    // Opens the work list's preview PDF; unset: the desktop's program for the file type.
    using TFileOpener = std::function<void(const QString& AFileName)>;
    static void SetFileOpener(TFileOpener AOpener);
};

namespace ReportGeneratorOutput {
class TUnitController {
public:
    // Installs the output, delivery and confirmation steps into the report generator,
    // keeping the steps other units installed.
    static void Initialization();
    // Takes them away again.
    static void Finalization();
};
}   // namespace ReportGeneratorOutput
