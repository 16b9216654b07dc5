#pragma once
// TPrinterTypeFX: the data class of table PrinterTypes. A printer type stands for a kind of
// document (PrinterTypeNumber, a TDocumentType) with the copies of its cash documents and
// ledger vouchers; rules, trays and template links name it by its key, PkPrinterType.
#include "Units/output/OutputTL.h"
#include "Units/tables/BasePrinterTypesFX.h"

#include <QString>

class TPrinterTypeFX : public TBasePrinterTypesFX {
public:
    using TBasePrinterTypesFX::TBasePrinterTypesFX;

    static const QString SharedName;        // "TPrinterTypeFX_Shared"
    static const QString SortNumberColumn;  // the set-up lists' column of Select4OutputRule

    // The printer types of the kinds rules are made for, each with an empty SortNumber for
    // the set-up lists; the caller opens.
    void Select4OutputRule();
    // The key of the printer type of that kind in the open rows; 0 when there is none.
    int PkByKind(TDocumentType AKind);
    // The keys of every printer type of that kind in the open client rows, whatever their
    // filter: "4", "4, 9"; empty when there is none.
    QString PkByKindCSV(TDocumentType AKind);
    // The copies of a document of that kind (the rows stay on its type): the ledger
    // voucher's copies when asked for one (not for the kitchen), else the cash copies, of
    // which a fiscal document (not for the kitchen) takes one; 0 without a printer type.
    int GetCopyCount(TDocumentType ADocumentType, bool ALedgerVoucher, bool AFiscal);

    // Every printer type, on the nexus, opened on first use.
    static TPrinterTypeFX* Shared();
};
