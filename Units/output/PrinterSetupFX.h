#pragma once
// TPrinterSetupFX: the data class of table PrinterSetupXTab, the output rules. A rule is a
// terminal, a printer type (which names the kind of document) and optionally a printer, a
// device, a template, a country, an invoice layout and a payment ware. Its operations work
// on the rows loaded in its value dataset.
#include "Units/tables/BasePrinterSetupXTabFX.h"

#include <QString>

class TStrings;

class TPrinterSetupFX : public TBasePrinterSetupXTabFX {
public:
    using TBasePrinterSetupXTabFX::TBasePrinterSetupXTabFX;

    // Copies the loaded rules whose keys ARuleList holds (one decimal key a line; a key that
    // is not among the rows is passed over) to terminal ATerminalId. A rule is copied once:
    // a row of that terminal with every value the rule has (its sort number included) is the
    // same rule. Each copy is written to the database at once and takes its new key.
    void Copy2Terminal(int ATerminalId, const TStrings& ARuleList);
    // Whether the rows differ in the text of AFieldName; false without such a field. The
    // rows are left on the first.
    bool DiffNameInList(const QString& AFieldName);
    // When no row has a sort number yet, numbers the rows in their order 1, 2, ... within
    // each terminal, in the client rows only.
    void UpdateSortNumber();
};
