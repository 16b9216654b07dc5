#pragma once
// The database's two receipt-content procedures, as the embedded engine runs them. They only
// read. Each gives the bill's lines, one row each, with Date, Pieces, TextOverwrite, Price,
// PriceTax, PriceXTax, TaxPercent (gross, VAT, net and percentage of one piece), LinkX and
// LogicSortNumber, which tell what the row is on the itemisation (TransactionItemisationSupport.h):
// first the product postings' rows, then the plain lines, then the transfers with the wares
// behind them (the rows GetProductSpec, GetSimpleSpec and GetTransferSpec give, a product
// row reading as its posting's own ware line), last the bill's payments (LinkX 3, not on
// the itemisation).
// - GetTransactionNew (GetDatasetKind, PkFolio, PkInvoice, PkReceiptLayout, LocaleId)
// - GetTransactions (FolioNumber, PkInvoice, BillTypeNumber, LocaleId, GetDataset): the same
//   rows for the older receipt path; with GetDataset 0 it gives none.
// PkInvoice -1 takes every line of the folio, 0 or Null those on no valid receipt, a key
// above 0 that receipt's. Texts are the lines' own; layout and locale choose nothing here.

namespace ReceiptContentRoutines {

// Called from the economy routines' start-up, before the first connection.
void Register();

}   // namespace ReceiptContentRoutines
