#include "Units/reportframework/ReportBuilderComponent.h"

#include "Platform/os/Desktop.h"
#include "Platform/os/Paths.h"
#include "Units/foundation/FileCL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemCL.h"
#include "Units/gui/DialogCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/mail/MailCL.h"
#include "Units/settings/HotelSetupTX.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

const QString ReportsFolder = QStringLiteral("reports/");
const QString DefaultSpreadsheetName = QStringLiteral("Report.xls");
const QString SpreadsheetExt = QStringLiteral(".xls");
const QString XlsxExt = QStringLiteral(".xlsx");
constexpr int RestColumnSpacing = 11000;
const QString Replacement = QStringLiteral("_");
// Shell results up to this are failures.
constexpr int ShellFailureLimit = 32;
// How the print dialog reports the PDF and Excel file devices, and how they are stored.
const QString DialogPdfDevice = QStringLiteral("pdf");
const QString DialogXlsDevice = QStringLiteral("xls");

struct TState {
    std::unique_ptr<TEmailInfo> EmailInfo;
    std::unique_ptr<TFileInfo> FileInfo;
    int ColumnSpacing = RestColumnSpacing;
    TReportBuilderComponent::TEmailReportHook EmailHook;
    TReportBuilderComponent::TFileOpener Opener;
    TReportBuilderComponent::TMessageSink Sink;
};

TState& State()
{
    static TState s;
    return s;
}

QString NotAssigned(const char* AOperation)
{
    return QStringLiteral("TReportBuilderComponent.%1: Needed global object not assigned!").arg(QLatin1String(AOperation));
}

void OpenFile(const QString& AFileName)
{
    if (State().Opener) {
        State().Opener(AFileName);
        return;
    }
    // A file the desktop cannot open is not lost: the user learns where it is.
    const QString file = QFileInfo(AFileName).absoluteFilePath();
    const int result = os::RunShellPlan(os::PlanShellExecute(QString(), file, QString(), QString()), false);
    if (result <= ShellFailureLimit)
        TReportBuilderComponent::ShowMessage(ReportBuilderTexts::NotOpened(file, TSystemCL::ShellErrorMessage(result, file)));
}

void DeleteIfExists(const QString& AFileName)
{
    // Errors are of no consequence here: a left-over file is replaced next time.
    if (!AFileName.isEmpty() && QFileInfo::exists(AFileName))
        QFile::remove(AFileName);
}

bool SameName(const QString& A, const QString& B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

// Layouts whose spreadsheet output is the plain data sheet, and those whose texts must be
// left-aligned and never blank for a spreadsheet.
bool DataSheetLayout(const QString& AName)
{
    return SameName(AName, QStringLiteral("ppReportGWOCourses")) || SameName(AName, QStringLiteral("ppReportGWODelegate"));
}

bool LeftAlignedLayout(const QString& AName)
{
    return SameName(AName, QStringLiteral("ppLSmallBudgetReport")) ||
           SameName(AName, QStringLiteral("ppReportBookingStatusLandscape"));
}

void LeftAlignTexts(TppReport& AReport)
{
    std::vector<TppBand*> bands{&AReport.Detail(), &AReport.Summary()};
    for (int g = 0; g < AReport.GroupCount(); ++g)
        bands.push_back(&AReport.Groups(g).Footer());
    for (TppBand* band : bands)
        for (int i = 0; i < band->ComponentCount(); ++i) {
            auto* text = dynamic_cast<TppTextComponent*>(band->Components(i));
            if (text && (dynamic_cast<TppLabel*>(text) || dynamic_cast<TppDBText*>(text) || dynamic_cast<TppDBCalc*>(text))) {
                text->SetAlignment(TppTextAlignment::taLeftJustified);
                text->SetBlankWhenZero(false);
            }
        }
}

// Prints through the print dialog or straight to the stored file; false after a print error
// (the user was told).
bool PrintToFile(TppProducer& AProducer)
{
    try {
        AProducer.Print();
    } catch (const EReportNoFileName&) {
        TReportBuilderComponent::ShowMessage(ReportBuilderTexts::NoFileName());
        return false;
    } catch (const EReportError&) {
        TReportBuilderComponent::ShowMessage(ReportBuilderTexts::PrintError());
        return false;
    }
    return true;
}

}   // namespace

namespace ReportBuilderTexts {
QString PrintError()
{
    return QObject::tr("Error creating Report. The selected file is probably already open!") + QLatin1Char('\n') +
           QObject::tr("Please try again with a new file name.");
}
QString NoFileName()
{
    return QObject::tr("No file name was given. Please choose the file to save the report in.");
}
QString NoMailFolder()
{
    return QObject::tr("Not able to email report. Directory does not exists or no access: ");
}
QString NotOpened(const QString& AFileName, const QString& AReason)
{
    QString text = QObject::tr("The report was saved as %1, but it could not be opened.").arg(AFileName);
    if (!AReason.isEmpty())
        text += QLatin1Char('\n') + AReason;
    return text;
}
QString MailNotAvailable()
{
    return QObject::tr("Sending reports by mail is not available yet.");
}
}   // namespace ReportBuilderTexts

// --- TEmailInfo -------------------------------------------------------------------------

void TEmailInfo::SetFileName(const QString& AValue)
{
    fFileName = AValue;
    const QString folder = QFileInfo(AValue).path();
    if (!AValue.isEmpty() && !folder.isEmpty())
        QDir().mkpath(folder);
}

void TEmailInfo::Init(const QString& AFromName, const QString& AFrom, const QString& AFilePath, int AFileExt)
{
    From = AFrom;
    FFromName = AFromName;
    ReportFilePath = AFilePath.isEmpty() ? os::ProgramDataFolder() + QLatin1Char('/') + ReportsFolder : AFilePath;
    switch (AFileExt) {
    case ReportFileExt::HTML:
        fReportFileExt = QStringLiteral(".htm");
        Format = TExtraDevicesFormat::edfHTML;
        break;
    case ReportFileExt::RTF:
        fReportFileExt = QStringLiteral(".rtf");
        Format = TExtraDevicesFormat::edfRTF;
        break;
    case ReportFileExt::XLS:
        fReportFileExt = SpreadsheetExt;
        Format = TExtraDevicesFormat::edfXLS;
        break;
    case ReportFileExt::TIFF:
        fReportFileExt = QStringLiteral(".tif");
        Format = TExtraDevicesFormat::edfTIFF;
        break;
    default:
        fReportFileExt = QStringLiteral(".pdf");
        Format = TExtraDevicesFormat::edfPDF;
    }
}

// --- TFileInfo --------------------------------------------------------------------------

void TFileInfo::Init(const QString& AFileName)
{
    if (!AFileName.isEmpty() && QFileInfo(AFileName).isDir())
        FInitFileName = AFileName;
    fAllowPrintToFile = true;
    fTextFileName.clear();
    SetDeviceType(ReportDevice::XLSReport);
    fShowPrintDialog = true;
}

void TFileInfo::SetDeviceType(const QString& AValue)
{
    if (AValue == ReportDevice::PDFFile)
        fDeviceType = DialogPdfDevice;
    else if (AValue == ReportDevice::ExcelFile)
        fDeviceType = DialogXlsDevice;
    else
        fDeviceType = AValue;
}

QString TFileInfo::EngineDeviceType() const
{
    if (fDeviceType == DialogPdfDevice)
        return ReportDevice::PDFFile;
    if (fDeviceType == DialogXlsDevice)
        return ReportDevice::ExcelFile;
    return fDeviceType;
}

QString TFileInfo::GetTextFileName()
{
    const bool spreadsheet = fDeviceType == ReportDevice::ExcelFile || fDeviceType == DialogXlsDevice ||
                             fDeviceType == ReportDevice::XLSReport;
    if (spreadsheet && fTextFileName.isEmpty()) {
        QString folder = FInitFileName;
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const TEmailInfo* mail = State().EmailInfo.get();
        if (mail && !mail->Subject.trimmed().isEmpty())
            fTextFileName = folder + TString::StripInvalidFileChars(mail->Subject, Replacement) + SpreadsheetExt;
        else
            fTextFileName = DefaultSpreadsheetName;
    }
    const QString folder = QFileInfo(fTextFileName).path();
    if (!fTextFileName.isEmpty() && folder != QStringLiteral(".") && !QDir().mkpath(folder))
        fTextFileName = DefaultSpreadsheetName;
    return fTextFileName;
}

QString TFileInfo::OutputFolder() const
{
    if (!FInitFileName.isEmpty())
        return FInitFileName;
    if (const TEmailInfo* mail = State().EmailInfo.get(); mail && !mail->ReportFilePath.isEmpty())
        return mail->ReportFilePath;
    return os::ProgramDataFolder() + QLatin1Char('/') + ReportsFolder;
}

TEmailInfo* GetEmailInfo()
{
    if (!State().EmailInfo)
        State().EmailInfo = std::make_unique<TEmailInfo>();
    return State().EmailInfo.get();
}

TFileInfo* GetFileInfo()
{
    if (!State().FileInfo)
        State().FileInfo = std::make_unique<TFileInfo>();
    return State().FileInfo.get();
}

void InitReportOutputDefaults(int AHotelCustomerNumber)
{
    const QString folder = THotelSetupTX::Setting(TSetting::hsExcelFileLocation);
    GetEmailInfo()->Init(TMailCL::GetMailFromName(AHotelCustomerNumber), TMailCL::GetMailFromAddress(AHotelCustomerNumber),
                         folder, THotelSetupTX::SettingInt(TSetting::hsReportFileExt));
    GetFileInfo()->Init(folder);
}

void FreeReportOutputInfo()
{
    State().EmailInfo.reset();
    State().FileInfo.reset();
    State().ColumnSpacing = RestColumnSpacing;
}

// --- TReportBuilderComponent -------------------------------------------------------------

void TReportBuilderComponent::SetExcelColSpacing(int AExcelColSpacing)
{
    State().ColumnSpacing = AExcelColSpacing;
}

int TReportBuilderComponent::ExcelColSpacing()
{
    return State().ColumnSpacing;
}

void TReportBuilderComponent::SetEmailReportHook(TEmailReportHook AHook)
{
    State().EmailHook = std::move(AHook);
}

void TReportBuilderComponent::SetFileOpener(TFileOpener AOpener)
{
    State().Opener = std::move(AOpener);
}

void TReportBuilderComponent::SetMessageSink(TMessageSink ASink)
{
    State().Sink = std::move(ASink);
}

void TReportBuilderComponent::ShowMessage(const QString& AMessage)
{
    if (State().Sink)
        State().Sink(AMessage);
    else
        TDialog::MessageDLGCenter(AMessage);
}

void TReportBuilderComponent::OnPrintDialogClose(TppProducer& Sender)
{
    if (!Sender.HasPrintDialog())
        return;
    TFileInfo* info = GetFileInfo();
    info->SetModalResult(Sender.PrintDialogResult());
    const TppPrintDialogChoice& choice = Sender.PrintDialogChoice();
    info->SetDeviceType(choice.PrintToFile ? choice.DeviceType : ppPrinterDevice);
    info->SetTextFileName(choice.FileName);
}

void TReportBuilderComponent::Save2File(TppProducer* ppProducer)
{
    TppProducer::SpreadsheetOptions().ColumnSpacing = State().ColumnSpacing;
    TFileInfo* info = State().FileInfo.get();
    if (!info)
        throw Exception(NotAssigned("Save2File"));
    if (!ppProducer)
        return;
    TppProducer& producer = *ppProducer;
    producer.SetAllowPrintToFile(info->AllowPrintToFile());
    producer.SetDeviceType(info->EngineDeviceType());
    QString output;
    if (producer.ShowPrintDialog()) {
        if (producer.DeviceType() == ReportDevice::ExcelFile)
            producer.SetDeviceType(ReportDevice::XLSReport);
        // The name proposed: the stored one, else the file written last.
        const QString proposed = info->GetTextFileName();
        producer.SetTextFileName(proposed.isEmpty() ? info->LastFileName() : proposed);
        // A name typed without a folder goes into the reports folder.
        const QString folder = info->OutputFolder();
        // A folder that cannot be made fails the write, and the print error says so.
        if (!folder.isEmpty())
            QDir().mkpath(folder);
        producer.SetDefaultFolder(folder);
        if (!PrintToFile(producer))
            return;
        output = info->GetTextFileName();
        if (info->ModalResult() == TppModalResult::mrOk && !output.isEmpty())
            info->SetLastFileName(output);
    } else {
        auto* report = dynamic_cast<TppReport*>(&producer);
        const QString name = report ? report->Name() : producer.Name();
        producer.SetDeviceType(DataSheetLayout(name) ? ReportDevice::XLSData : ReportDevice::XLSReport);
        if (report && LeftAlignedLayout(name))
            LeftAlignTexts(*report);
        const QString temp = TFileCL::GetTmpFileName(QFileInfo(info->GetTextFileName()).suffix().prepend(QLatin1Char('.')), {});
        producer.SetTextFileName(temp);
        struct TCleanTemp {
            QString Name;
            ~TCleanTemp()
            {
                DeleteIfExists(Name);
                DeleteIfExists(QFileInfo(Name).path() + QLatin1Char('/') + QFileInfo(Name).completeBaseName() + QStringLiteral(".tmp"));
            }
        } clean{temp};
        if (!PrintToFile(producer))
            return;
        // The default name may be open in the spreadsheet program: then the bare name in the
        // current folder, and at last the temporary file itself.
        output = info->GetTextFileName();
        QFile::remove(output);
        if (!QFile::copy(temp, output)) {
            output = QFileInfo(output).fileName();
            QFile::remove(output);
            if (!QFile::copy(temp, output)) {
                output = temp;
                clean.Name.clear();
            }
        }
        info->SetTextFileName(output);
        producer.SetTextFileName(output);
    }
    if (!producer.ShowPrintDialog() || info->ModalResult() == TppModalResult::mrOk)
        OpenFile(output);
    State().ColumnSpacing = RestColumnSpacing;
    info->SetTextFileName({});
}

void TReportBuilderComponent::Excel(TppProducer* ppProducer)
{
    TFileInfo* info = State().FileInfo.get();
    if (!info)
        throw Exception(NotAssigned("Excel"));
    info->SetDeviceType(ReportFileDeviceName(TReportFileType::rftExcel));
    Save2File(ppProducer);
}

void TReportBuilderComponent::ExcelData(TppProducer* ppProducer)
{
    if (!ppProducer)
        return;
    ppProducer->SetDeviceType(ReportDevice::XlsxData);
    const QString fileName = TFileCL::GetTmpFileName(XlsxExt, {});
    ppProducer->SetTextFileName(fileName);
    DeleteIfExists(fileName);
    ppProducer->Print();
    if (QFileInfo::exists(fileName))
        OpenFile(fileName);
}

void TReportBuilderComponent::Email(TppProducer* ppProducer)
{
    TEmailInfo* mail = State().EmailInfo.get();
    if (!mail)
        throw Exception(NotAssigned("Email"));
    if (!ppProducer)
        return;
    ppProducer->Reset();
    if (!ppProducer->EmailSettings().Subject.isEmpty()) {
        mail->Subject = ppProducer->EmailSettings().Subject;
        mail->To_ = ppProducer->EmailSettings().Recipient;
    } else {
        mail->To_.clear();
    }
    const QString base = mail->Subject.trimmed().isEmpty() ? ppProducer->Name() : mail->Subject.trimmed();
    QString folder = mail->ReportFilePath;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    mail->SetFileName(folder + TString::StripInvalidFileChars(base, Replacement) +
                      QString::number(GetLoginSMX().UserIDNumber()) + mail->ReportFileExt());
    struct TRemove {
        QString Name;
        ~TRemove() { DeleteIfExists(Name); }
    } remove{mail->FileName()};
    const QString mailFolder = QFileInfo(mail->FileName()).path();
    if (!QFileInfo(mailFolder).isDir()) {
        ShowMessage(ReportBuilderTexts::NoMailFolder() + mailFolder);
        return;
    }
    if (!State().EmailHook) {
        ShowMessage(ReportBuilderTexts::MailNotAvailable());
        return;
    }
    TEmailReportRequest request;
    request.Producer = ppProducer;
    request.Format = mail->Format;
    request.FileName = mail->FileName();
    request.Server = mail->Server;
    request.FromName = mail->FFromName;
    request.From = mail->From;
    request.To = mail->To_;
    request.Subject = mail->Subject;
    request.Body = mail->Body;
    request.User = mail->User;
    request.Password = mail->Password;
    request.HotelCustomerNumber = GetLoginSMX().HotelCustomerNumber();
    request.ShowDialog = true;
    State().EmailHook(request);
}

// --- Run-time report elements ------------------------------------------------------------

namespace {
TppFont ElementFont(int AFontSize)
{
    TppFont font;
    font.Name = QStringLiteral("Arial");
    font.Size = AFontSize;
    font.Color = Qt::black;
    return font;
}
}   // namespace

void SetupPPLabel(TppLabel*& ALabel, TppBand& ABand, const QString& AUserName, const QString& ACaption,
                  double AHeight, double ALeft, double AWidth, double ATop, TppTextAlignment AAlignment,
                  bool AAutoSize, int AFontSize)
{
    ALabel = &ABand.AddLabel(ACaption, ALeft, ATop, AAutoSize ? 0 : AWidth, AAlignment);
    ALabel->SetName(AUserName);
    ALabel->SetFont(ElementFont(AFontSize));
    ALabel->SetVisible(true);
    ALabel->SetHeight(AHeight);
    if (!AAutoSize)
        ALabel->SetWidth(AWidth);
}

void SetupPPDBText(TppDBText*& AText, TppBand& ABand, bool ABlankWhenZero, const QString& AUserName,
                   const QString& ADataField, TppDBPipeline* APipeline, double AHeight, double ALeft, double AWidth,
                   double ATop, TppTextAlignment AAlignment, const QString& ADisplayFormat,
                   TppGetTextEvent AOnGetText, bool AAutoSize, int AFontSize)
{
    AText = &ABand.AddDBText(ADataField, ALeft, ATop, AWidth, AAlignment);
    AText->SetBlankWhenZero(ABlankWhenZero);
    AText->SetName(AUserName);
    AText->SetDataPipeline(APipeline);
    AText->SetDisplayFormat(ADisplayFormat);
    AText->SetFont(ElementFont(AFontSize));
    AText->SetHeight(AHeight);
    if (AOnGetText)
        AText->OnGetText = std::move(AOnGetText);
    (void)AAutoSize;   // texts are cut at their box; the width given is the one they print in
}

void SetupPPDBCalc(TppDBCalc*& ACalc, TppBand& ABand, bool ABlankWhenZero, const QString& AUserName,
                   const QString& ADataField, const QString& ADisplayFormat, TppDBPipeline* APipeline,
                   TppGroup* AResetGroup, TppTextAlignment AAlignment, TppCalcType ACalcType, double AHeight,
                   double ALeft, double AWidth, double ATop, TppGetTextEvent AOnGetText, bool AVisible,
                   int AFontSize)
{
    ACalc = &ABand.AddDBCalc(ADataField, ALeft, ATop, AWidth, ACalcType, AAlignment);
    ACalc->SetBlankWhenZero(ABlankWhenZero);
    ACalc->SetName(AUserName);
    ACalc->SetDisplayFormat(ADisplayFormat);
    ACalc->SetDataPipeline(APipeline);
    ACalc->SetFont(ElementFont(AFontSize));
    if (AResetGroup)
        ACalc->SetResetGroup(AResetGroup);
    ACalc->SetVisible(AVisible);
    ACalc->SetHeight(AHeight);
    if (AOnGetText)
        ACalc->OnGetText = std::move(AOnGetText);
}
