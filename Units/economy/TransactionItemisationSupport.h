#pragma once
// What the bill itemisations and the folio content selects of TTransactionFX share: the
// opening of their texts, the bill line filter, reading a row's values when they may be
// missing or Null, and the named prepared instances on the nexus that the one-call
// operations reuse. Internal to Units/economy.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>

class TClientDataSet;
class TDataSet;
class TField;
class TObject;
class TStringListFX;
class TTransactionFX;

namespace TransactionSpec {

// Content of an itemisation row.
enum class TSpecContent { Plain = 0, Part = 1, OwnWare = 2, Head = 3, Product = 4 };

extern const QString ParamPkInvoice;

// How a row of GetTransactionNew tells its itemisation Content: LinkX (rows of a product
// posting's packet or product, of a transfer, 0 for a plain line; any other not above 0
// is copied as plain, 5 and 17 too, the rest not) and LogicSortNumber (a head, a first part).
constexpr int LinkPacket = -1, LinkProduct = -2, LinkTransfer = -3, LinkPlain = 0;
constexpr int LinkNotOnSpecification = 3;
constexpr int LinkCopiedA = 5, LinkCopiedB = 17;
constexpr int SortHead = 99, SortFirstPart = 0, SortPart = 1, SortOwnWare = 2;

// "DECLARE @FolioNumber INT, @PkInvoice INT" and the two SETs, the first carrying the
// method's comment.
void AddDeclares(TStringListFX& ASQL, TTransactionFX* AFX, const QString& AProcName);
// The lines of one bill: of the receipt, or of the folio as @PkInvoice picks them.
void AddBillLineFilter(TStringListFX& ASQL, bool LReceiptSql);

// Replaces the text by ALines, the first carrying the method's comment.
void SetTaggedLines(TStringListFX& ASQL, const TObject* AObject, const QString& AProcName, const QStringList& ALines);
// The day as the "yyyymmdd" text the selects compare with.
QString Date8(TDateTime ADate);

QString AsVariantText(const TField* AField);
// A missing or Null column reads as 0.
int IntOf(const TDataSet& ARows, const QString& AName);
Currency MoneyOf(const TDataSet& ARows, const QString& AName);
// Sets the field when the caller's dataset has it.
void SetIf(TClientDataSet& ACD, const QString& AName, const Variant& AValue);

// The named instance on the nexus, prepared once by APrepare; closed when it was there.
TTransactionFX& SpecInstance(const QString& AName, const std::function<void(TTransactionFX&)>& APrepare);
// Which instance serves the call: the folio's, the receipt's, or none.
const QString* SpecName(int AFolio, int APkInvoice, const QString& AFolioName, const QString& AReceiptName);
// Opens the instance's client dataset on the folio and receipt asked for; a value not set
// is Null.
void OpenSpec(TTransactionFX& AFX, int AFolio, int APkInvoice);

// The decorators over any rows of their select (the data class's, or a procedure's).
void DecorateProductRows(TDataSet& ARows, TClientDataSet& VatSpecCD);
void DecorateSimpleRows(TDataSet& ARows, TClientDataSet& VatSpecCD);
void DecorateTransferRows(TDataSet& ARows, TClientDataSet& VatSpecCD, bool AddAnnexInfo, bool ContentOnly);

}   // namespace TransactionSpec
