#pragma once
// The vocabulary of output: the kinds of document, the devices output goes to, how a bill is
// printed, the file formats of report output, a printer as a rule names it, and the fixed
// pick lists the output rules offer. The display names are the program's own, the same in
// every interface language.
#include "Units/foundation/BillPrintTypeTL.h"
#include "Units/foundation/DocumentTypeTL.h"

#include <QString>

#include <array>

constexpr int DocumentTypeCount = int(TDocumentType::dtReportPreview) + 1;
extern const std::array<QString, DocumentTypeCount> DocumentTypeNames;

// Stored by ordinal in PrinterSetupXTab.OutputDevice; 0 (or NULL) when a rule names none.
enum class TOutputDevice {
    pdNone,
    pdLast,
    pdScreen,
    pdPrinter,
    pdEmail,
    pdFax,
    pdEInvoice,
    pdFiscalPrinter,
    pdFile,
    pdIgnore,
    pdPinpad
};
constexpr int OutputDeviceCount = int(TOutputDevice::pdPinpad) + 1;
extern const std::array<QString, OutputDeviceCount> OutputDeviceNames;

extern const std::array<QString, BillPrintTypeCount> BillPrintTypeNames;

// The eighth is spelled with the letters of RTF, as everywhere in the suite.
enum class TReportFileType { rftLotus, rftQuattro, rftExcel, rftGraphic, rftHTML, rftXHTML, rftRTF, rtfPDF, rftPrinter };

// A printer of table Printers as output reaches it.
struct TPrinterRecord {
    int PrinterNumber = 0;
    QString PrinterName;   // the printer as the system names it, or a stored path
    QString EscapeCode;    // the control sequence sent to the printer

    bool operator==(const TPrinterRecord&) const = default;
};

// The devices a rule can send output to, in the order the set-up offers them.
extern const std::array<TOutputDevice, 5> OfferedOutputDevices;
// The kinds of document rules are made for, in the order the set-up offers them.
extern const std::array<TDocumentType, 17> RuleDocumentTypes;
// The kinds of document of a sale.
extern const std::array<TDocumentType, 6> SaleDocumentTypes;

inline QString DocumentTypeName(TDocumentType AKind)
{
    return DocumentTypeNames[size_t(AKind)];
}
inline QString OutputDeviceName(TOutputDevice ADevice)
{
    return OutputDeviceNames[size_t(ADevice)];
}
