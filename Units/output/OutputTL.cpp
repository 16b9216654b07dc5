#include "Units/output/OutputTL.h"

const std::array<QString, DocumentTypeCount> DocumentTypeNames = {
    QStringLiteral("None"),
    QStringLiteral("Bill/Invoice"),
    QStringLiteral("Gift Certificate"),
    QStringLiteral("Credit Card"),
    QStringLiteral("Kitchen"),
    QStringLiteral("Bon"),
    QStringLiteral("Slip"),
    QStringLiteral("Letter"),
    QStringLiteral("Confirmation"),
    QStringLiteral("Slip/Stand"),
    QStringLiteral("Course Certificate"),
    QStringLiteral("Bon A4"),
    QStringLiteral("Owner Settlement"),
    QStringLiteral("Norvanto"),
    QStringLiteral("Sale"),
    QStringLiteral("Invoice"),
    QStringLiteral("Room"),
    QStringLiteral("Table"),
    QStringLiteral("No Sale"),
    QStringLiteral("Ticket"),
    QStringLiteral("Online confirmation"),
    QStringLiteral("Report"),
    QStringLiteral("Report Preview"),
};

const std::array<QString, OutputDeviceCount> OutputDeviceNames = {
    QStringLiteral("None"),   QStringLiteral("Last"),           QStringLiteral("Screen"),
    QStringLiteral("Printer"), QStringLiteral("Email"),          QStringLiteral("Fax"),
    QStringLiteral("E-Invoice"), QStringLiteral("Fiscal Printer"), QStringLiteral("File"),
    QStringLiteral("No Output"), QStringLiteral("Wifi Pinpad"),
};

const std::array<QString, BillPrintTypeCount> BillPrintTypeNames = {
    QStringLiteral("Bill"), QStringLiteral("Reprint"), QStringLiteral("Copy"), QStringLiteral("Statement"),
    QStringLiteral("PreBill"),
};

const std::array<TOutputDevice, 5> OfferedOutputDevices = {
    TOutputDevice::pdPrinter, TOutputDevice::pdEmail, TOutputDevice::pdPinpad, TOutputDevice::pdIgnore,
    TOutputDevice::pdScreen,
};

const std::array<TDocumentType, 17> RuleDocumentTypes = {
    TDocumentType::dtNoSale,       TDocumentType::dtSale,         TDocumentType::dtInvoice,
    TDocumentType::dtRoom,         TDocumentType::dtTable,        TDocumentType::dtKitchen,
    TDocumentType::dtCreditCard,   TDocumentType::dtGiftCard,     TDocumentType::dtLetter,
    TDocumentType::dtConfirmation, TDocumentType::dtSlipStand,    TDocumentType::dtCourseCertificate,
    TDocumentType::dtOwnerSettlement, TDocumentType::dtNorvanto,  TDocumentType::dtTicket,
    TDocumentType::dtReport,       TDocumentType::dtReportPreview,
};

const std::array<TDocumentType, 6> SaleDocumentTypes = {
    TDocumentType::dtSale, TDocumentType::dtInvoice, TDocumentType::dtRoom,
    TDocumentType::dtTable, TDocumentType::dtKitchen, TDocumentType::dtTicket,
};
