#pragma once
// The kinds of document the suite prints. The folios name the document they print as, the
// output rules where each kind goes.

// Stored by ordinal in PrinterTypes.PrinterTypeNumber.
enum class TDocumentType {
    dtNone,
    dtBillDepricated,
    dtGiftCard,
    dtCreditCard,
    dtKitchen,
    dtBonDepricated,
    dtSlipDepricated,
    dtLetter,
    dtConfirmation,
    dtSlipStand,
    dtCourseCertificate,
    dtBonA4Depricated,
    dtOwnerSettlement,
    dtNorvanto,
    dtSale,
    dtInvoice,
    dtRoom,
    dtTable,
    dtNoSale,
    dtTicket,
    dtConfirmationOnline,
    dtReport,
    dtReportPreview
};
