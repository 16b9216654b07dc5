#pragma once
// How a bill is printed: the first print, a reprint, a copy, a statement of the folio or a
// pre-bill. Below output, so that the economy's receipt content can tell them apart too.

enum class TBillPrintType { bptBill, bptReprint, bptCopy, bptStatement, bptPreBill };
constexpr int BillPrintTypeCount = int(TBillPrintType::bptPreBill) + 1;
