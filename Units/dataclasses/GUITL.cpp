#include "Units/dataclasses/GUITL.h"

const std::array<TUISettingRecord, UISettingKindCount> UISettingRecords = {{
    {"Cashier GUI Options", "TCashierGuiOptionsForm"},
    {"Cashier Invoice Resultlist", "TformSearchResultInvoice"},
    {"Cashier Invoices", "CachierInvoiceForm"},
}};
