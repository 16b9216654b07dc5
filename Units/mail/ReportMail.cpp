#include "Units/mail/ReportMail.h"

#include "Platform/reporting/Producer.h"
#include "Platform/reporting/SpreadsheetDevices.h"
#include "Platform/rtl/Exception.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/TranslationTL.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailHandOver.h"
#include "Units/mail/MailModuleHandOver.h"
#include "Units/mail/MailSend.h"
#include "Units/mail/MailSendSupport.h"
#include "Units/settings/HotelSetupTX.h"

#include <QFile>
#include <QFileInfo>

namespace {

const TResString NotSentRes{"ReportMail.SMailNotSent", "The mail was not sent."};
// hsMAPIType: the suite's mail module sends.
constexpr int MapiTypeMailModule = 2;
// The HTML options of a mailed report: pictures as parts of the mail, one file.
const QString HtmlImageBase = QStringLiteral("CID:");
const QString HtmlExtension = QStringLiteral(".htm");
// The graphic devices' preset names, replaced by the report's file name before printing.
const QString GraphicBmp = QStringLiteral("TEST.BMP");
const QString GraphicJpeg = QStringLiteral("TEST.JPG");
const QString GraphicTiff = QStringLiteral("TEST.TIF");

std::unique_ptr<TppDevice> GraphicDevice(const QString& APresetName, TppImageFormat AFormat)
{
    auto device = std::make_unique<TppImageDevice>(APresetName, AFormat);
    // The mail carries one picture under the report's file name.
    device->SetPageNo(1);
    return device;
}

void SetDeviceFileName(TppDevice& ADevice, const QString& AFileName)
{
    if (auto* file = dynamic_cast<TppFileDevice*>(&ADevice))
        file->SetFileName(AFileName);
    else if (auto* pdf = dynamic_cast<TppPDFDevice*>(&ADevice))
        pdf->SetFileName(AFileName);
    else if (auto* image = dynamic_cast<TppImageDevice*>(&ADevice))
        image->SetFileName(AFileName);
    else if (auto* sheet = dynamic_cast<TppSpreadsheetDevice*>(&ADevice))
        sheet->SetFileName(AFileName);
}

// Writes the report's file unless AFileList already names the files. For HTML the document
// becomes AFileList and the pictures written beside it go to AImageList.
bool PrepareMailFiles(TppProducer& AProducer, TExtraDevicesFormat AFormat, const QString& AFileName, QStringList& AImageList,
                      QString& AFileList, QString& AErrorText)
{
    if (!AFileList.isEmpty() && AFileList.contains(QLatin1Char(',')))
        return true;
    const std::unique_ptr<TppDevice> device = CreateMailDevice(AFormat);
    if (!device)
        return false;
    AProducer.SetAllowPrintToFile(true);
    AProducer.SetTextFileName(AFileName);
    AProducer.SetShowPrintDialog(false);
    auto* html = dynamic_cast<TppHTMLDevice*>(device.get());
    if (html) {
        html->SetImagesInline(false);
        html->SetImageBase(HtmlImageBase);
    }
    SetDeviceFileName(*device, AFileName);
    if (auto* sheet = dynamic_cast<TppXLSReportDevice*>(device.get()))
        sheet->SetColumnSpacing(TppProducer::SpreadsheetOptions().ColumnSpacing);
    try {
        struct TBusy {
            TppProducer& Producer;
            ~TBusy() { Producer.SetPrinting(false); }
        } busy{AProducer};
        AProducer.SetPrinting(true);
        AProducer.Generate();
        device->Publish(AProducer.Pages());
    } catch (const std::exception& e) {
        AErrorText = ExceptionMessage(e);
        return false;
    }
    if (!html) {
        AFileList = AFileName;
        return true;
    }
    for (const QString& written : QStringList{html->FileName()} + html->ImageFileNames()) {
        if (QFileInfo(written).suffix().prepend(QLatin1Char('.')).toLower().left(HtmlExtension.size()) == HtmlExtension)
            AFileList = written;
        else
            AImageList << written;
    }
    return true;
}

// The suite's mail module sends: the files are copied to the hand-over folder, the mail is
// queued (with the copies' contents) and the module told; the copies go once it is queued.
void HandToMailModule(TMailType AMailType, const QString& AFromName, const QString& AFromAddress, const QString& AToAddress,
                      const QString& ABccAddress, const QString& ASubject, const QString& AAttachments, const QString& ABody,
                      int AHotelCustomerNumber)
{
    QStringList files;
    for (const QString& entry : mail::AttachmentEntries(AAttachments))
        files << TString::StripQuotationMarks(entry);
    const QStringList copies = mail::CopyToHandOver(files);
    TVelkadoMailCommunicationParams params;
    params.FromAddress = AFromAddress;
    params.FromName = AFromName;
    params.ToAddress = AToAddress;
    params.BCCAddress = ABccAddress;
    params.Subject = ASubject;
    params.Body = ABody;
    params.AttachmentFilenames = copies.join(QLatin1Char(','));
    params.MailType = AMailType;
    params.ExeFilename = TFileCL::ModuleFileName();
    params.DeleteAttachmentFiles = 1;
    params.LoginHotelCustomerNumber = AHotelCustomerNumber;
    try {
        MailModuleHandOver::OpenVelkadoEmail(nullptr, params);
    } catch (...) {
        try {
            mail::DeleteHandOverCopies(copies);
        } catch (...) {   // the hand-over's own failure is the one to report
        }
        throw;
    }
    mail::DeleteHandOverCopies(copies);
}

}   // namespace

std::unique_ptr<TppDevice> CreateMailDevice(TExtraDevicesFormat AFormat)
{
    switch (AFormat) {
    case TExtraDevicesFormat::edfHTML:
        return std::make_unique<TppHTMLDevice>();
    case TExtraDevicesFormat::edfPDF:
        return std::make_unique<TppPDFDevice>();
    case TExtraDevicesFormat::edfRTF:
        return std::make_unique<TppRTFDevice>();
    case TExtraDevicesFormat::edfXLS:
        return std::make_unique<TppXLSReportDevice>();
    case TExtraDevicesFormat::edfBMP:
        return GraphicDevice(GraphicBmp, TppImageFormat::ifBMP);
    case TExtraDevicesFormat::edfJPEG:
        return GraphicDevice(GraphicJpeg, TppImageFormat::ifJPEG);
    case TExtraDevicesFormat::edfTIFF:
        return GraphicDevice(GraphicTiff, TppImageFormat::ifTIFF);
    case TExtraDevicesFormat::edfPRN:
        return std::make_unique<TppTextDevice>();
    case TExtraDevicesFormat::edfXHTML:
        return std::make_unique<TppXHTMLDevice>();
    case TExtraDevicesFormat::edfWK1:
    case TExtraDevicesFormat::edfWMF:
    case TExtraDevicesFormat::edfWQ1:
        break;
    }
    return nullptr;
}

bool EmailReport(QString& AErrorText, TppProducer* AProducer, TExtraDevicesFormat AFormat, const QString& AFileName,
                 const QString&, const QString& AFromName, const QString& AFromAddress, const QString& AToAddress,
                 const QString& ABccAddress, const QString& ASubject, const QString& ABody, const QString&, const QString&,
                 bool, TMailType AMailType, int AHotelCustomerNumber, bool AShowDialog, int ASaveItemIn,
                 TRwMAPIBodyFormat ABodyFormat)
{
    AErrorText.clear();
    // The pictures of an HTML report go with no mail; they are removed once it is sent.
    QStringList images;
    struct TRemoveImages {
        const QStringList& Files;
        const QString& Kept;
        ~TRemoveImages()
        {
            for (const QString& file : Files)
                if (file != Kept)
                    QFile::remove(file);
        }
    } removeImages{images, AFileName};
    QString files = AFileName;
    if (!AProducer || !PrepareMailFiles(*AProducer, AFormat, AFileName, images, files, AErrorText))
        return false;
    return SendMailViaSetting(AErrorText, AMailType, AFromName, AFromAddress, AToAddress, ABccAddress, ASubject, AFileName,
                              ABody, AHotelCustomerNumber, AShowDialog, ASaveItemIn, ABodyFormat);
}

bool EmailReportQuick(TppProducer* AProducer, TExtraDevicesFormat AFormat, const QString& AFileName, const QString& AFromName,
                      const QString& AFromAddress, const QString& AToAddress, const QString& ABccAddress,
                      const QString& ASubject, const QString& ABody, int AHotelCustomerNumber, bool AReportDialog,
                      TMailType AMailType)
{
    QString error;
    return EmailReport(error, AProducer, AFormat, AFileName, {}, AFromName, AFromAddress, AToAddress, ABccAddress, ASubject,
                       ABody, {}, {}, AReportDialog, AMailType, AHotelCustomerNumber, true, TMailSender::SaveItemInSend,
                       TRwMAPIBodyFormat::fmtPlainText);
}

bool SendMailViaSetting(QString& AErrorText, TMailType AMailType, const QString& AFromName, const QString& AFromAddress,
                        const QString& AToAddress, const QString& ABccAddress, const QString& ASubject,
                        const QString& AAttachments, const QString& ABody, int AHotelCustomerNumber, bool AShowDialog,
                        int ASaveItemIn, TRwMAPIBodyFormat ABodyFormat)
{
    AErrorText.clear();
    // Without the mail module beside the program a hand-over could only fail after the mail
    // counted as sent: the sender's route for the same type (SMTP) sends it instead.
    if (THotelSetupTX::SettingInt(TSetting::hsMAPIType, GetLoginSMX().HotelCustomerNumber()) == MapiTypeMailModule &&
        MailModuleHandOver::Installed()) {
        HandToMailModule(AMailType, AFromName, AFromAddress, AToAddress, ABccAddress, ASubject, AAttachments, ABody,
                         AHotelCustomerNumber);
        return true;
    }
    TMailSender sender(nullptr, TMailSender::MainWindow());
    sender.SetTextFormat(ABodyFormat);
    sender.SetFromName(AFromName);
    sender.SetFromAddress(AFromAddress);
    sender.SetToAddress(AToAddress);
    sender.SetBccToAddress(ABccAddress);
    sender.SetBody(ABody);
    sender.SetSubject(ASubject);
    sender.SetAttachmentFileName(AAttachments);
    sender.SetShowDialog(AShowDialog);
    sender.SetSaveItemIn(ASaveItemIn);
    const bool sent = sender.SendEmail(AErrorText, AMailType);
    if (!sent && AErrorText.isEmpty())
        AErrorText = TResourceStrings::Load(NotSentRes);
    return sent;
}
