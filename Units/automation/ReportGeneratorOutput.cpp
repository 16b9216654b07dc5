#include "Units/automation/ReportGeneratorOutput.h"

#include "Platform/reporting/PrinterList.h"
#include "Platform/reporting/Producer.h"
#include "Platform/reporting/Report.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/automation/JobOutputFile.h"
#include "Units/automation/ReportGeneratorLog.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/ftp/FTPCL.h"
#include "Units/login/PersonnelFX.h"
#include "Units/mail/MailCL.h"
#include "Units/mail/MailSend.h"
#include "Units/reportframework/ReportBuilderComponent.h"
#include "Units/settings/HotelSetupTX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TReportGeneratorOutput::ErrOutputDirectory = QStringLiteral("TReportGenerator.DoGenerateReport: Output directory ");
const QString TReportGeneratorOutput::ErrTextMail = QStringLiteral("TReportGenerator.DoGenerateReport(1): Unknown error send email");
const QString TReportGeneratorOutput::ErrTextUpload =
    QStringLiteral(" TReportGenerator.DoGenerateReport(2): Unknown error when upload to ftp");
const QString TReportGeneratorOutput::ErrMailAfterCopy =
    QStringLiteral("TReportGenerator.DoGenerateReport(3): Unknown error send email");
const QString TReportGeneratorOutput::ErrMailNoCopy = QStringLiteral("TReportGenerator.DoGenerateReport(4): Unknown error send email");
const QString TReportGeneratorOutput::ErrReportUpload =
    QStringLiteral("TReportGenerator.DoGenerateReport(5): Unknown error when upload to ftp");
const QString TReportGeneratorOutput::ErrSendTheMail =
    QStringLiteral("TReportGenerator.SendTheMail: Error send email. Error message: ");

namespace {

using RAExport = TReportAutomationExportType;
using RAMail = TReportAutomationMailType;

const QString OutputDirectoryMissing = QStringLiteral(" does not exists");
const QString DefaultPrinter = QStringLiteral("Default");
const QString RecipientSeparator = QStringLiteral(";");
const QString DroppedRecipient = QStringLiteral("TPersonnelFX.GetPersonelActiveByMail - personel not active. Mail: ");
const QString ConfirmationSubject = QStringLiteral("Digital report for %1 has been generated");
const QString ResultSuccess = QStringLiteral("Result: Success.");
const QString ResultError = QStringLiteral("Result: Error.");
const QString ParagraphBreak = QStringLiteral("\r\n\r\n");
const QString ErrorParagraph = QStringLiteral("Error message: ");
const QString AdditionalErrorParagraph = QStringLiteral("Additional error message: ");
const QString HtmlOpen = QStringLiteral("<html><head></head><body>");
const QString HtmlClose = QStringLiteral("</body></html>");
// The time stamp of a text file uploaded without overwriting.
const QString UploadStamp = QStringLiteral("yyyymmdd_hhnnss");
// The open command of the desktop's program, maximised.
constexpr int ShowMaximized = 3;

TReportGeneratorOutput::TFileOpener& Opener()
{
    static TReportGeneratorOutput::TFileOpener opener;
    return opener;
}

using ReportGeneratorLog::Log;
using ReportGeneratorLog::LogValues;

// The name with its extension (after the last point of the name part) replaced by AExt,
// which holds its point; a name without one gets AExt added.
QString ChangeFileExt(const QString& AFileName, const QString& AExt)
{
    const int slash = int(AFileName.lastIndexOf(QLatin1Char('/')));
    const int dot = int(AFileName.lastIndexOf(QLatin1Char('.')));
    return (dot > slash ? AFileName.left(dot) : AFileName) + AExt;
}

// A file the run made only to deliver it, with the placeholder of its temporary name;
// removed when the delivery step ends, however it ends.
class TDeliveryFiles {
public:
    TDeliveryFiles() = default;
    TDeliveryFiles(const TDeliveryFiles&) = delete;
    TDeliveryFiles& operator=(const TDeliveryFiles&) = delete;
    ~TDeliveryFiles()
    {
        for (const QString& name : FNames)
            if (!name.isEmpty() && QFileInfo::exists(name))
                QFile::remove(name);   // a file left over is of no consequence to the run
    }
    void Add(const QString& AFileName) { FNames << AFileName; }
    // A temporary name of the private temporary folder with AExt; its placeholder is removed.
    QString TemporaryName(const QString& AExt)
    {
        const QString name = TFileCL::GetTmpFileName(AExt, TFileCL::PrivateTempPath());
        Add(JobOutputFile::PlaceholderOf(name));
        return name;
    }

private:
    QStringList FNames;
};

// The report of the run; the steps run only when the window prepared one.
TppReport& ReportOf(TReportGenerator& AGenerator)
{
    TppReport* report = AGenerator.Report();
    if (!report)
        throw Exception(QStringLiteral("TReportGenerator: no report was prepared"));
    return *report;
}

// The SMTP settings of report mails: the hotel settings of customer number 0.
void SetUpSender(TReportGenerator& AGenerator, TMailSender& ASender, const QString& AToAddress)
{
    const int hotel = AGenerator.HotelCustomerNumber();
    ASender.SetHotelCustomerNumber(hotel);
    ASender.SetFromName(TMailCL::GetMailFromName(hotel));
    ASender.SetFromAddress(TMailCL::GetMailFromAddress(hotel));
    ASender.SetToAddress(TReportGeneratorOutput::FilterActiveRecipients(AGenerator, AToAddress));
    ASender.SetHost(THotelSetupTX::Setting(TSetting::hsHost, 0));
    ASender.SetUseAuthentication(THotelSetupTX::SettingBool(TSetting::hsAuthentication, 0));
    ASender.SetUserId(THotelSetupTX::Setting(TSetting::hsUserId, 0));
    ASender.SetPassword(THotelSetupTX::Setting(TSetting::hsPassword, 0));
}

void Upload(TReportGenerator& AGenerator, const QString& AFileName, const QString& ARemoteName, QString& AErrMsg, bool& AResult)
{
    AErrMsg.clear();
    AResult = TFTPCL::UploadFile(AFileName, AGenerator.RemoteDir(), AGenerator.Host(), AGenerator.UserName(),
                                 AGenerator.Password(), ARemoteName, AGenerator.Port(), AGenerator.PassiveMode(),
                                 AGenerator.SSLMode(), AGenerator.TLSMode(), AErrMsg);
}

}   // namespace

// ---------------------------------------------------------------------------------------
// Devices

QString TReportGeneratorOutput::GetDeviceTypeName(TExtraDevicesFormat AFormat)
{
    switch (AFormat) {
        case TExtraDevicesFormat::edfHTML: return QStringLiteral("HTMLFile");
        case TExtraDevicesFormat::edfPDF: return ReportDevice::PDFFile;
        case TExtraDevicesFormat::edfRTF: return QStringLiteral("RTFFile");
        case TExtraDevicesFormat::edfXLS: return ReportDevice::XLSReport;
        case TExtraDevicesFormat::edfXHTML: return QStringLiteral("XHTMLFile");
        // The engine writes pages as PNG pictures only, and old spreadsheet, metafile and
        // character formats not at all; the job loader never chooses any of them.
        case TExtraDevicesFormat::edfBMP:
        case TExtraDevicesFormat::edfJPEG:
        case TExtraDevicesFormat::edfTIFF:
        case TExtraDevicesFormat::edfWK1:
        case TExtraDevicesFormat::edfWMF:
        case TExtraDevicesFormat::edfWQ1:
        case TExtraDevicesFormat::edfPRN:
        default: return QString();
    }
}

QString TReportGeneratorOutput::DeviceTypeNameFor(TReportAutomationMailType AMailType, TExtraDevicesFormat AFormat)
{
    // The data sheet writes the captions once at the top and no page headers or footers:
    // what the single-header and single-footer switches of the spreadsheet export ask for.
    return AMailType == RAMail::ramtXLSData ? ReportDevice::XlsxData : GetDeviceTypeName(AFormat);
}

// ---------------------------------------------------------------------------------------
// Printing

void TReportGeneratorOutput::PrintReport(TReportGenerator& AGenerator)
{
    TppReport& report = ReportOf(AGenerator);
    switch (AGenerator.DigitalReportType()) {
        case TDigitalReportType::drtWorkListPrint:
            report.SetShowPrintDialog(true);
            report.SetDeviceType(ppPrinterDevice);
            report.SetPrinterName(DefaultPrinter);
            report.Print();
            break;
        case TDigitalReportType::drtWorkListPreview: {
            report.SetShowPrintDialog(false);
            report.SetAllowPrintToFile(true);
            report.SetDeviceType(ReportDevice::PDFFile);
            TDeliveryFiles placeholder;
            const QString fileName = placeholder.TemporaryName(QStringLiteral(".pdf"));
            report.SetTextFileName(fileName);
            report.Print();
            AGenerator.SetReportFileName(fileName);
            // The PDF stays for the viewer.
            if (const TFileOpener& opener = Opener())
                opener(fileName);
            else
                TSystemCL::QXExecuteFile(fileName, QString(), QString(), ShowMaximized, 0, false);
            break;
        }
        case TDigitalReportType::drtNormal:
        default: {
            const QString printer = AGenerator.ExportName();
            Log(QStringLiteral("DoGenerateReport: raetPrint. PrinterName") + printer);
            const QString found = TppPrinterList::Shared().Find(printer);
            report.SetShowPrintDialog(false);
            if (!found.isEmpty()) {
                Log(QStringLiteral("DoGenerateReport: raetPrint. Printer found"));
                report.SetDeviceType(ppPrinterDevice);
                report.SetPrinterName(found);
            } else {
                // Printed through the device the window gave the report.
                Log(QStringLiteral("DoGenerateReport: raetPrint. Printer NOT found."));
            }
            report.Print();
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Files

void TReportGeneratorOutput::OutputReportFile(TReportGenerator& AGenerator)
{
    TppReport& report = ReportOf(AGenerator);
    const RAExport exportType = AGenerator.ExportType();
    const QString ext = QLatin1Char('.') + AGenerator.FileExt();
    TDeliveryFiles temporary;

    // 1, 2: no dialogs, the file type's device.
    report.SetShowPrintDialog(false);
    report.SetAllowPrintToFile(true);
    report.SetDeviceType(DeviceTypeNameFor(AGenerator.MailType(), AGenerator.DeviceType()));

    // 3: the output file.
    QStringList placeholders;
    const QString fileName = JobOutputFile::FileName(AGenerator, ext, placeholders);
    for (const QString& placeholder : placeholders)
        temporary.Add(placeholder);
    if (exportType != RAExport::raetFile)
        temporary.Add(fileName);

    // 4: printed when the folder exists.
    if (!QFileInfo(QFileInfo(fileName).path()).isDir()) {
        AGenerator.SetErrMsg(ErrOutputDirectory + fileName + OutputDirectoryMissing);
        return;
    }
    LogValues(QStringLiteral("Before ppRep.Print"), QStringLiteral("TextFileName"), TConstArray{TLogValue(fileName)});
    report.SetTextFileName(fileName);
    report.Print();
    AGenerator.SetReportFileName(fileName);
    Log(QStringLiteral("After ppRep.Print"));

    if (exportType == RAExport::raetMail) {
        // 5: the attachment carries the job's name: a copy under it in the private
        // temporary folder.
        const QString realFileName =
            TFileCL::PrivateTempPath() + TString::StripInvalidComponentNameChars(AGenerator.ReportName(), QString()) + ext;
        AGenerator.SetRealFileName(realFileName);
        LogValues(QStringLiteral("FExportType = raetMail"), QStringLiteral("RealFileName"), TConstArray{TLogValue(realFileName)});
        if (TFileCL::FileCopy(fileName, realFileName, true)) {
            temporary.Add(realFileName);
            LogValues(QStringLiteral("TFileCL.FileCopy OK"), QStringLiteral("TextFileName;RealFileName"),
                      TConstArray{TLogValue(fileName), TLogValue(realFileName)});
            if (!SendTheMail(AGenerator, realFileName))
                AGenerator.SetErrMsg(ErrMailAfterCopy);
        } else {
            LogValues(QStringLiteral("TFileCL.FileCopy NOK ok"), QStringLiteral("TextFileName"), TConstArray{TLogValue(fileName)});
            if (!SendTheMail(AGenerator, fileName))
                AGenerator.SetErrMsg(ErrMailNoCopy);
        }
    } else if (exportType == RAExport::raetFTP) {
        // 6: uploaded under the job's name as it stands.
        const QString realFileName = AGenerator.ReportName() + ext;
        AGenerator.SetRealFileName(realFileName);
        QString error;
        bool uploaded = false;
        Upload(AGenerator, fileName, realFileName, error, uploaded);
        AGenerator.SetErrMsg(uploaded ? error : ErrReportUpload);
    }
    // 7: a file job's file stays in the export folder.
}

QString TReportGeneratorOutput::TextFileRemoteName(const QString& AReportName, const QString& AFileExt, bool AAllowOverwrite,
                                                   const QString& AStamp)
{
    const QString ext = QLatin1Char('.') + AFileExt;
    if (AAllowOverwrite)
        return ChangeFileExt(AReportName, ext);
    // The stamp goes before the extension, so that a point in the job's name does not take
    // it away again and the upload replace the file of an earlier run.
    return ChangeFileExt(AReportName, QString()) + AStamp + ext;
}

void TReportGeneratorOutput::DeliverTextFile(TReportGenerator& AGenerator)
{
    const QString textFile = AGenerator.RealFileName();
    switch (AGenerator.ExportType()) {
        case RAExport::raetMail: {
            TDeliveryFiles copies;
            // A separator in the job's name must not lead the copy out of the private folder.
            QString attachment = TFileCL::PrivateTempPath() + TString::StripInvalidFileChars(AGenerator.ReportName(), QString()) +
                                 QLatin1Char('.') + AGenerator.FileExt();
            if (TFileCL::FileCopy(textFile, attachment, true))
                copies.Add(attachment);
            else
                attachment = textFile;
            if (!SendTheMail(AGenerator, attachment))
                AGenerator.SetErrMsg(ErrTextMail);
            break;
        }
        case RAExport::raetFTP: {
            Log(QStringLiteral("DoGenerateReport: Upload report to FTP start"));
            const QString remote = TextFileRemoteName(AGenerator.ReportName(), AGenerator.FileExt(),
                                                      AGenerator.AllowOverwriteExisting(), FormatDateTime(UploadStamp, Now()));
            QString error;
            bool uploaded = false;
            Upload(AGenerator, textFile, remote, error, uploaded);
            AGenerator.SetErrMsg(uploaded ? error : error + ErrTextUpload);
            break;
        }
        case RAExport::raetFile:
        case RAExport::raetPrint:
        case RAExport::raetUnknown:
        default: break;
    }
}

// ---------------------------------------------------------------------------------------
// Mail

QString TReportGeneratorOutput::FilterActiveRecipients(const TReportGenerator& AGenerator, const QString& AList)
{
    const bool everyone = AGenerator.ScheduleType() == TReportAutomationRecurringType::rarptSecurity;
    QStringList kept;
    for (const QString& address : AList.split(RecipientSeparator, Qt::SkipEmptyParts)) {
        if (everyone || TPersonnelFX::GetPersonelActiveByMail(address))
            kept << address;
        else
            Log(DroppedRecipient + address);
    }
    return kept.join(RecipientSeparator);
}

bool TReportGeneratorOutput::SendTheMail(TReportGenerator& AGenerator, const QString& AFileName)
{
    try {
        TMailSender sender(nullptr, nullptr);
        SetUpSender(AGenerator, sender, AGenerator.ExportName());
        sender.SetBody(AGenerator.MailBody());
        sender.SetSubject(AGenerator.ReportName());
        sender.SetAttachmentFileName(AFileName);
        LogValues(QStringLiteral("Mail params"),
                  QStringLiteral("FromName;FromAddress;ToAddress;Host;UseAuthentication;UserId;AFileName"),
                  TConstArray{TLogValue(sender.FromName()), TLogValue(sender.FromAddress()), TLogValue(sender.ToAddress()),
                              TLogValue(sender.Host()), TLogValue(sender.UseAuthentication()), TLogValue(sender.UserId()),
                              TLogValue(AFileName)});
        QString error;
        const bool result = sender.SendSMTPMail(error, TMailType::mltReport, false, TRwMAPIBodyFormat::fmtPlainText);
        AGenerator.SetErrMsg(error);
        LogValues(QStringLiteral("Mail send using SendSMTPMail"), QStringLiteral("Result;FErrMsg"),
                  TConstArray{TLogValue(result), TLogValue(error)});
        return result;
    } catch (const std::exception& e) {
        AGenerator.SetErrMsg(ErrSendTheMail + ExceptionMessage(e));
        return false;
    }
}

bool TReportGeneratorOutput::SendConfirmationMail(TReportGenerator& AGenerator, bool ASuccess, const QString& AErrMsg)
{
    try {
        TMailSender sender(nullptr, nullptr);
        SetUpSender(AGenerator, sender, AGenerator.ConMail());
        sender.SetSubject(ConfirmationSubject.arg(AGenerator.ReportName()));
        const QString errorText = AGenerator.ErrorText();
        QString body = ASuccess && errorText.isEmpty() ? ResultSuccess : ResultError;
        if (!AErrMsg.isEmpty())
            body += ParagraphBreak + ErrorParagraph + AErrMsg;
        if (!errorText.isEmpty())
            body += ParagraphBreak + AdditionalErrorParagraph + errorText;
        if (TPersonnelFX::Shared()->GetByPk(AGenerator.FK_DSLUserIdNumber())) {
            body += TMailCL::GetMailSignature(AGenerator.FK_DSLUserIdNumber(), TMailType::mltReport);
            if (THotelSetupTX::SettingInt(TSetting::hsMAPIFormat, 0) != 0)
                body = HtmlOpen + body + HtmlClose;
        }
        sender.SetBody(body);
        QString discarded;
        return sender.SendSMTPMail(discarded, TMailType::mltReport, false, TRwMAPIBodyFormat::fmtPlainText);
    } catch (const std::exception&) {
        return false;
    }
}

void TReportGeneratorOutput::SetFileOpener(TFileOpener AOpener)
{
    Opener() = std::move(AOpener);
}

// ---------------------------------------------------------------------------------------

namespace ReportGeneratorOutput {

void TUnitController::Initialization()
{
    TReportGenerator::TSteps steps = TReportGenerator::Steps();
    steps.PrintReport = &TReportGeneratorOutput::PrintReport;
    steps.OutputReportFile = &TReportGeneratorOutput::OutputReportFile;
    steps.DeliverTextFile = &TReportGeneratorOutput::DeliverTextFile;
    steps.SendConfirmationMail = &TReportGeneratorOutput::SendConfirmationMail;
    TReportGenerator::SetSteps(std::move(steps));
}

void TUnitController::Finalization()
{
    TReportGenerator::TSteps steps = TReportGenerator::Steps();
    steps.PrintReport = nullptr;
    steps.OutputReportFile = nullptr;
    steps.DeliverTextFile = nullptr;
    steps.SendConfirmationMail = nullptr;
    TReportGenerator::SetSteps(std::move(steps));
}

}   // namespace ReportGeneratorOutput
