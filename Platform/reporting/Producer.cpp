#include "Platform/reporting/Producer.h"

#include "Platform/reporting/PrinterDevice.h"
#include "Platform/reporting/SpreadsheetDevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

struct TDeviceExtension {
    const char* Device;
    const char* Extension;
};

// What each file device writes, as its files are named.
constexpr TDeviceExtension DeviceExtensionTable[] = {
    {"PDFFile", ".pdf"},       {"RTFFile", ".rtf"},         {"HTMLFile", ".html"},     {"XHTMLFile", ".xhtml"},
    {"GraphicFile", ".png"},   {"PrinterFile", ".txt"},     {"ReportTextFile", ".txt"}, {"CSVFile", ".csv"},
    {"XLSReport", ".xls"},     {"XLSData", ".xls"},         {"XlsxData", ".xlsx"},
};

struct TGlobals {
    TppPreviewHandler Preview;
    TppProducerPrintDialog Dialog;
    std::unique_ptr<TppDeviceRegistry> Devices;
    TppSpreadsheetOptions Spreadsheet;
};

TGlobals& Globals()
{
    static TGlobals g;
    return g;
}

}   // namespace

TppProducer::TppProducer() = default;
TppProducer::~TppProducer() = default;

void TppProducer::SetPrinterName(const QString& v)
{
    // As the printer set-up does: an unknown printer leaves the default printer in place.
    FPrinterName.clear();
    for (const QString& n : TppPrinterDevice::InstalledPrinters())
        if (n.compare(v, Qt::CaseInsensitive) == 0)
            FPrinterName = n;
}

void TppProducer::Reset()
{
    FDialogResult = TppModalResult::mrNone;
    FDialogChoice = {};
}

void TppProducer::SetPreviewHandler(TppPreviewHandler handler)
{
    Globals().Preview = std::move(handler);
}

bool TppProducer::HasPreviewHandler()
{
    return bool(Globals().Preview);
}

void TppProducer::SetPrintDialog(TppProducerPrintDialog dialog)
{
    Globals().Dialog = std::move(dialog);
}

TppDeviceRegistry& TppProducer::Devices()
{
    TGlobals& g = Globals();
    if (!g.Devices) {
        g.Devices = std::make_unique<TppDeviceRegistry>(ppStandardDevices());
        ppRegisterSpreadsheetDevices(*g.Devices);
    }
    return *g.Devices;
}

TppSpreadsheetOptions& TppProducer::SpreadsheetOptions()
{
    return Globals().Spreadsheet;
}

void TppProducer::Print()
{
    if (FDeviceType.compare(ppScreenDevice, Qt::CaseInsensitive) == 0) {
        // The preview generates the pages itself, page by page, so that it can be cancelled.
        if (!Globals().Preview)
            throw EReportError(QStringLiteral("No print preview is registered"));
        Globals().Preview(*this);
        return;
    }
    struct TBusy {
        TppProducer& P;
        explicit TBusy(TppProducer& p) : P(p) { P.FPrinting = true; }
        ~TBusy() { P.FPrinting = false; }
    };
    QString device = FDeviceType;
    QString fileName = FTextFileName;
    const bool toPrinter = device.compare(ppPrinterDevice, Qt::CaseInsensitive) == 0;
    if (FShowPrintDialog && (toPrinter || Devices().Contains(device))) {
        FDialogChoice = {};
        FDialogChoice.PrinterName = FPrinterName;
        FDialogChoice.AllowPrintToFile = FAllowPrintToFile;
        FDialogChoice.FileName = FTextFileName;
        FDialogChoice.FileDevices = Devices().Names();
        FDialogChoice.DefaultFolder = FDefaultFolder;
        // A file device as the device type is offered as the dialog's file choice.
        if (!toPrinter && FAllowPrintToFile) {
            FDialogChoice.PrintToFile = true;
            FDialogChoice.DeviceType = device;
        }
        const TppProducerPrintDialog& dialog = OnPrintDialog ? OnPrintDialog : Globals().Dialog;
        const bool ok = dialog ? dialog(FDialogChoice) : ppShowPrintDialog(FDialogChoice);
        FDialogResult = ok ? TppModalResult::mrOk : TppModalResult::mrCancel;
        const bool toFile = ok && FDialogChoice.PrintToFile && FAllowPrintToFile;
        if (toFile)
            FDialogChoice.FileName = ppResolveFileName(FDialogChoice.FileName, FDialogChoice.DeviceType, FDefaultFolder);
        if (OnPrintDialogClose)
            OnPrintDialogClose(*this);
        if (!ok)
            return;
        if (toFile && FDialogChoice.FileName.isEmpty())
            throw EReportNoFileName(QStringLiteral("No file name was given for the device \"%1\"").arg(FDialogChoice.DeviceType));
        if (toFile) {
            device = FDialogChoice.DeviceType;
            fileName = FDialogChoice.FileName;
        } else {
            device = ppPrinterDevice;
            FPrinterName = FDialogChoice.PrinterName;
        }
    }
    TBusy busy(*this);
    Generate();
    if (!device.isEmpty())
        Publish(device, fileName);
}

void TppProducer::Publish(const QString& deviceType, const QString& fileName)
{
    if (deviceType.compare(ppPrinterDevice, Qt::CaseInsensitive) == 0) {
        TppPrinterDevice printer;
        printer.SetPrinterName(FPrinterName);
        printer.SetDocumentName(FDocumentName);
        printer.Publish(Pages());
        return;
    }
    if (fileName.isEmpty())
        throw EReportError(QStringLiteral("No file name for the device \"%1\"").arg(deviceType));
    std::unique_ptr<TppDevice> device = Devices().Create(deviceType, fileName);
    if (auto* sheet = dynamic_cast<TppXLSReportDevice*>(device.get()))
        sheet->SetColumnSpacing(SpreadsheetOptions().ColumnSpacing);
    if (auto* text = dynamic_cast<TppReportTextFileDevice*>(device.get()))
        text->SetDelimiter(FTextFileDelimiter);
    device->Publish(Pages());
}

QString ppDeviceFileExtension(const QString& deviceType)
{
    for (const TDeviceExtension& d : DeviceExtensionTable)
        if (deviceType.compare(QLatin1String(d.Device), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(d.Extension);
    return QString();
}

QString ppFileNameForDevice(const QString& AFileName, const QString& deviceType)
{
    const QString extension = ppDeviceFileExtension(deviceType);
    if (extension.isEmpty() || AFileName.trimmed().isEmpty())
        return AFileName;
    // Only an extension of a file type is replaced: the dots of "Arrivals 18.12.2026" stay.
    const QString suffix = QFileInfo(AFileName).suffix();
    bool typed = false;
    for (const TDeviceExtension& d : DeviceExtensionTable)
        typed = typed || QLatin1String(d.Extension).mid(1).compare(suffix, Qt::CaseInsensitive) == 0;
    const QString stem = typed ? AFileName.left(AFileName.size() - suffix.size() - 1) : AFileName;
    return stem + extension;
}

QString ppNoFileNameText()
{
    return QObject::tr("Please enter the name of the file to write.");
}

QString ppResolveFileName(const QString& AFileName, const QString& deviceType, const QString& AFolder)
{
    const QString name = AFileName.trimmed();
    if (name.isEmpty())
        return QString();
    // The device's extension, in place of a file type's extension the name may carry.
    const QString typed = ppFileNameForDevice(name, deviceType);
    if (QFileInfo(typed).isAbsolute() || AFolder.isEmpty())
        return typed;
    return QDir(AFolder).filePath(typed);
}

bool ppShowPrintDialog(TppPrintDialogChoice& choice)
{
    QDialog dialog;
    dialog.setWindowTitle(QObject::tr("Print"));
    // Wide enough to read a file's whole path.
    constexpr int FileNameColumns = 64;
    constexpr int FileNameMargin = 24;   // the edit's frame and text margins
    auto* form = new QFormLayout(&dialog);
    auto* printer = new QComboBox(&dialog);
    printer->setObjectName(QStringLiteral("cbPrinter"));
    printer->addItems(TppPrinterDevice::InstalledPrinters());
    printer->setCurrentText(choice.PrinterName);
    form->addRow(QObject::tr("Printer:"), printer);
    auto* toFile = new QCheckBox(QObject::tr("Print to file"), &dialog);
    toFile->setObjectName(QStringLiteral("cbPrintToFile"));
    toFile->setVisible(choice.AllowPrintToFile);
    toFile->setChecked(choice.AllowPrintToFile && choice.PrintToFile);
    form->addRow(toFile);
    auto* device = new QComboBox(&dialog);
    device->setObjectName(QStringLiteral("cbDeviceType"));
    device->addItems(choice.FileDevices);
    if (!choice.DeviceType.isEmpty())
        device->setCurrentText(choice.DeviceType);
    auto* file = new QLineEdit(choice.FileName, &dialog);
    if (choice.PrintToFile)
        file->setText(ppFileNameForDevice(choice.FileName, device->currentText()));
    file->setObjectName(QStringLiteral("edFileName"));
    // The proposed path whole, within the screen.
    int fileWidth = std::max(file->fontMetrics().averageCharWidth() * FileNameColumns,
                             file->fontMetrics().horizontalAdvance(file->text()) + FileNameMargin);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        fileWidth = std::min(fileWidth, screen->availableGeometry().width() * 3 / 4);
    file->setMinimumWidth(fileWidth);
    auto* browse = new QToolButton(&dialog);
    browse->setText(QStringLiteral("..."));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file);
    fileRow->addWidget(browse);
    form->addRow(QObject::tr("Type:"), device);
    form->addRow(QObject::tr("File:"), fileRow);
    auto enable = [&] {
        const bool f = toFile->isChecked();
        device->setEnabled(f);
        file->setEnabled(f);
        browse->setEnabled(f);
        printer->setEnabled(!f);
    };
    enable();
    QObject::connect(toFile, &QCheckBox::toggled, &dialog, enable);
    // A PDF is never written under the name proposed for a spreadsheet.
    QObject::connect(device, &QComboBox::currentTextChanged, &dialog,
                     [file](const QString& AType) { file->setText(ppFileNameForDevice(file->text(), AType)); });
    QObject::connect(browse, &QToolButton::clicked, &dialog, [&] {
        const QString start = ppResolveFileName(file->text(), device->currentText(), choice.DefaultFolder);
        const QString name = QFileDialog::getSaveFileName(&dialog, QObject::tr("Print to file"),
                                                          start.isEmpty() ? choice.DefaultFolder : start);
        if (!name.isEmpty())
            file->setText(name);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // A file needs a name; the dialog stays open until it has one.
        if (toFile->isChecked() && file->text().trimmed().isEmpty()) {
            QMessageBox::information(&dialog, dialog.windowTitle(), ppNoFileNameText());
            file->setFocus();
            return;
        }
        dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.PrinterName = printer->currentText();
    choice.PrintToFile = choice.AllowPrintToFile && toFile->isChecked();
    choice.DeviceType = choice.PrintToFile ? device->currentText() : QString();
    choice.FileName = file->text();
    return true;
}
