#pragma once
// TTransactionFX: the data class of table Transactions, the posting lines of the folios.
// One posting is the group of lines that share a GlobalTransactionNumber, one per account it
// touches (PostingWriter.h tells which); the folio shows the line with ShowOnBillFlag. The
// folio selects read the database view TFolioTransactionsView (Units/schema/SchemaViews.h),
// which adds the line's signed amounts, payment kind, ware group, receipt and Mark. Totals
// and counts walk the rows already fetched, never a new query, and put the position back.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"
#include "Platform/rtl/Variant.h"
#include "Units/foundation/BillPrintTypeTL.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/foundation/UserTypeTL.h"
#include "Units/foundation/WareGroupTL.h"
#include "Units/tables/BaseTransactionsFX.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class TCharge;
class TClientDataSet;
class TDataSet;
class TDbSession;
class TDbState;
class TDbValue;
class TExtStoredProc;
class TStrings;

// Which moved or deleted lines SelectFolio shows besides the active ones.
enum class TFolioContentType { fctUndefined, fctDeleted, fctMoved, fctSplit, fctContent };
using TFolioContentTypeSet = Set<TFolioContentType>;

// How CountOnFolio counts a row (RowMatchesCountOptions).
enum class TCountOption {
    coUseSum,
    coIgnore0Price,
    coPrinted,
    coUnprinted,
    coBreakOnFirstMatch,
    coInvertedCount,
    coIgnoreTransferDest,
    coUpdatePaymentSet
};
using TCountOptionSet = Set<TCountOption>;

// The view's Mark of a line: what it is on this folio.
enum class TFolioLineMark { flmActive, flmDeleted, flmMovedAway, flmMovedIn };

// Positions in FolioLineFieldNames (FolioKL.h): the short column names of the folio
// windows' own layout of posting lines.
enum class TFolioLineField {
    State = 0,
    Date = 1,
    Bill = 9,
    PaymentType = 23,
    TransactionNumber = 26,
};

// The three parts of a bill's itemisation.
enum class TBillSpecPart { bspProduct, bspSimple, bspTransfer };

// One product row of a bill itemisation while it is split into its packet parts.
struct TTransactionDecorator4BillSpecRec {
    double RecNo = 0;
    Currency Price, PriceXVat, VAT, VatPercent, PricePack, PriceXVatPack, VatPack;
    TDateTime Date;
    int Pcs = 0, Product = 0, Package = 0;
    QString Text;
};

// The economy window a line list is for, by the number the windows pass: the economy
// unit's own kinds, not the main window's TChosenChildFormType.
enum class TEconomyWindowKind { ccftTurnover = 3, ccftTransactions = 5 };

class TTransactionFX : public TBaseTransactionsFX {
public:
    explicit TTransactionFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TTransactionFX() override;

    // The short name of the folio windows' layout at that position.
    static const QString& ShortName(TFolioLineField AField);

    // --- properties
    // The data class's own call of the database's GetTransactions, made on first read (no
    // state of its own); every read moves it to the data class's state when that differs.
    TExtStoredProc* ReceiptContentSP();
    // The count cached so far (-1 after construction or ClearCashedRecordCount); then, when
    // the data class has a client dataset, its record count becomes the cached count.
    int CashedRecordcount();
    void ClearCashedRecordCount() { FCashedRecordCount = -1; }
    // Whether the folio holds a line without kitchen statement or one changed since: read
    // from the current row until it is true once, then true for the life of the object.
    bool KitchenChanged();
    // Only true may be written; false raises, as the flag is never reset from outside.
    void SetKitchenChanged(bool Value);
    TFolioContentTypeSet MovedDeletedSet() const { return FMovedDeletedSet; }
    void SetMovedDeletedSet(TFolioContentTypeSet Value) { FMovedDeletedSet = Value; }
    bool OrderDesc() const { return FOrderDesc; }
    void SetOrderDesc(bool Value) { FOrderDesc = Value; }
    // Total([], false, false), computed again only when the client's record count differs
    // from the cached count.
    Currency TotalCached();
    // The current folio row: payment kind, pieces, line total (TotalPrice) and text.
    TPaymentType FolioPaymentType() { return GetRowPaymentTypeNumber(); }
    int FolioPieces() { return GetRowPieces(); }
    Currency FolioPrice() { return GetRowTotalPrice(); }
    QString FolioText() { return GetRowTransText(); }

    // --- folio selects: each prepares the text; the caller sets filter values and opens.
    // The shown lines of the view (alias TV) by posting; which moved and deleted ones come
    // follows MovedDeletedSet: none for an empty set or one holding fctUndefined; for
    // exactly one of fctDeleted and fctMoved those postings too (moved when the folio holds
    // four or more lines of the posting with MovedFolioNr); every shown line for both.
    virtual void SelectFolio(bool SingleHotel);
    // The posting lines of the reservation's folios: with AUseGuestFromFolios ynNo those
    // posted on AGuestNumber, ynYes those on AGuestNumber's folios, ynUndefined every guest's;
    // AShowOnBillFlag ynNo / ynYes keeps the counter-lines / the shown lines; a payment kind
    // other than ptNotDefined keeps only its payments (and reads the Transactions columns
    // alone). Moved and deleted lines never come. The caller opens.
    void SelectFolioByReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType, TYesNo AShowOnBillFlag,
                                      TYesNo AUseGuestFromFolios);
    // The same lines of every guest's folios of those reservations (a comma list of whole
    // numbers; anything else raises EConvertError), for a caller that sums them per folio.
    void SelectFolioByReferenceNumbers(const QString& AReferenceNumberCSV, TPaymentType APaymentType, TYesNo AShowOnBillFlag);
    // The shown, not moved or deleted lines of that payment kind on the folios of the
    // reservation's restaurant-table bookings of the guest (a booking without a guest counts
    // as guest 0). The caller opens.
    void SelectFolioByTableReferenceNumber(int AReferenceNumber, int AGuestNumber, TPaymentType APaymentType);
    // The shown lines of those transaction numbers (every shown line for an empty list). The
    // list is read as whole numbers; anything else in it raises EConvertError.
    void SelectFolioByTransactionNumber(const QString& ATransactionNumberCSV);
    // The shown lines of the folio (of the receipt APkInvoice when it is 1 or more); with
    // AIncludeMovedDeleted the active ones and, for every posting of the folio, its first
    // shown line when that one is deleted. ACashBoxInfo adds ExternalTerminalId: the cash
    // box the line was posted at, else its department.
    void SelectFolioByFolioNumber(int AFolioNumber, int APkInvoice, bool AIncludeMovedDeleted, bool ACashBoxInfo);
    // The shown lines of the posting that come before the line ATransactionNumber.
    void SelectFolioByGlobalTransactionNumber(int AGlobalTransactionNumber, int ATransactionNumber);

    // --- totals and counts over the open rows
    // The signed sum of the open rows (the client dataset's with AUseClient) of those payment
    // kinds (every row for the empty set): a sale counts for a debit line, against for a
    // credit line; a payment the other way round, except a transfer or a discount, which count
    // as sales. Below 0.01 either way gives 0.
    Currency CalcTotal(TSetOfPaymentTypes APaymentTypeSet, bool AUseClient);
    // CalcTotal of the open rows of each folio, before the cent rule, by folio number: the
    // parts of a total its caller adds up and then rounds (TotalWithoutDust).
    QHash<int, Currency> CalcTotalsByFolio(TSetOfPaymentTypes APaymentTypeSet);
    // A total as CalcTotal gives it: below 0.01 either way it is 0.
    static Currency TotalWithoutDust(Currency AAmount);
    // The sum of the open rows of those ware-group kinds (every row for the empty set): with
    // ALookAtDebitFlag Amount up for a debit line and down for a credit line, else TotalPrice.
    // Deleted and moved-away rows (Mark 1, 2) count only with AIncludeMovedDeleted. -1 while
    // closed; below 0.01 either way gives 0.
    Currency Total(const Set<TWareGroupType>& ASetOfWareGroupTypes, bool ALookAtDebitFlag, bool AIncludeMovedDeleted);
    virtual void AddRowToTotal(Currency& ATotal, const Set<TWareGroupType>& ASetOfWareGroupTypes, bool AIncludeMovedDeleted,
                               bool ALookAtDebitFlag);
    // The open rows that match the options; 0 while closed.
    int CountOnFolio(TSetOfPaymentTypes APaymentTypeSet, TDateTime ASystemDate, TCountOptionSet ACountOptionSet);
    // The same; with coUpdatePaymentSet APaymentTypeSet becomes the payment kinds of the
    // matching rows.
    int CountOnFolio(TSetOfPaymentTypes& PaymentTypeSet, TDateTime ASystemDate, TCountOptionSet ACountOptionSet, bool Dummy);
    virtual bool RowMatchesCountOptions(Currency& ASum, TSetOfPaymentTypes& APaymentTypeSet, TCountOptionSet ACountOptionSet,
                                        TDateTime ASystemDate);
    // No open row is unprinted (ACheckoutIgnore0PriceUnprintedTrans does not change it).
    bool AllPrinted(bool ACheckoutIgnore0PriceUnprintedTrans);
    // The database holds no unprinted shown line on the folios of the customer / of the
    // reservation address.
    static bool AllPrintedForCustomer(int aCustomerNumber);
    static bool AllPrintedForReservationAddress(int aAddressNumber);
    // Whether an open ledger, voucher or creditor row of that day (every day for 0) is
    // unprinted; with UseSum only when their amounts do not cancel out.
    bool UnprintedLedgerVoucher(TDateTime ASystemDate, bool UseSum);
    // The number of unprinted rows, APaymentTypeSet narrowed to their payment kinds (to
    // those of the printed rows when none is unprinted); 0 while closed.
    int UnprintedLedgerVoucher(TSetOfPaymentTypes& APaymentTypeSet);
    // Adds the TransactionNumber of every row a rollback in RollbackMode undoes to
    // slTransaction; rows of either layout (the view's or the folio windows' short names).
    virtual void CollectForRollback(TStrings& slTransaction, TRollbackMode RollbackMode, TDateTime SystemDate);

    // --- counts, amounts and look-ups over a reservation's postings (TransactionCounts.cpp)
    // The lines of the reservation's folios of the guest (every guest below 0), only those
    // posted by the first user of each of APersonelTypeSet's types when it is not empty;
    // then, unless BreakIfGreaterThanZero and some were found, plus the lines of its
    // restaurant-table folios (by anyone). A type set needs the personnel register's answer
    // (SetUserIdNumberByType); without it a non-empty set raises.
    static int TransactionCount(int AReferenceNumber, int AGuestNumber, bool BreakIfGreaterThanZero,
                                const TPersonelTypeSet& APersonelTypeSet);
    // The first user of a type (-1 when there is none), as the personnel register above the
    // economy answers it; it installs the answer at start-up, and an empty one takes it back.
    static void SetUserIdNumberByType(std::function<int(TUserType)> AAnswer);
    // The number of lines of the folio (the database's GetTransactionCount): printed ones or
    // not; 0 for a folio below 1, without asking the database. Counts through the prepared
    // CountInstanceName on the nexus, as CountOnRes does.
    static int Count(int AFolioNumber, bool Printed);
    // The number of lines of the reservation's folios of the guest (every guest for -1):
    // printed ones (ynYes), unprinted ones (ynNo) or both (ynUndefined); with Behind the
    // counter-lines, else the lines shown on the bill. 0 for a reference below 1. A failed
    // count gives TransactionCountFailed, which callers read as "there are postings".
    static int CountOnRes(TYesNo Printed, int AReferenceNumber, int AGuestNumber, bool Behind);
    static constexpr int TransactionCountFailed = 666;
    // The room and hall lines (rooms, halls, manual ones) of the reservation's guest (every
    // guest for 0), of that folio only when it is above 0; moved and deleted ones never.
    static int BoardTransactionCountOn(int AReferenceNumber, int AGuestNumber, int AFolioNumber);
    // The lines of the folios of the reservations of that group name.
    static int TransactionCountOnResGroupName(const QString& AReferenceGroupName);
    // One row, the count of the not moved or deleted lines of the reservation's folios posted
    // on the guest (every guest below 0), of those ware-group kinds (any for the empty set).
    void SelectByWareGroupTransactionCountOnRes(const Set<TWareGroupType>& AWareGroupTypeSet, int AReferenceNumber, int AGuestNumber);
    // One row, the count of the lines of the folios of the reservations of that group name;
    // the name is a parameter of the statement.
    void SelectByWareGroupTransactionCountOnResGroupName(const QString& AReservationGroupName);
    // The shown, active lines of the reservation posted on the guest (every guest below 0), of
    // those ware-group kinds, one row per posting and text: DateStamp, TextOverwrite (in the
    // country's language when ACountryNumber is above 0 and the ware has a translation),
    // Price (signed), VAT (of the posting's active VAT lines), Pieces, VATValue, WareNo,
    // WareGrpNo.
    void SelectByWareGroupTypeSet(const Set<TWareGroupType>& AWareGroupTypeSet, int AReferenceNumber, int AGuestNumber,
                                  int ACountryNumber);
    // One row, Amount: the payments of the reservation's guest folios on wares of those
    // ware-group kinds (any for the empty set), debit up and credit down.
    void GetTotalPaymentAmount(const Set<TWareGroupType>& AWareGroupTypeSet, int AReferenceNumber, int AGuestNumber);
    // The guest's shown payments (texts in the country's language for ACountryNumber above
    // 0): DateStamp, TextOverwrite, Payment, PriceOverwrite (signed), and for a gift-token
    // redemption GiftTokenNumber and AmountRemaining of the token.
    void SelectPaymentsForLetter(int AReferenceNumber, int AGuestNumber, int ACountryNumber);
    // The sum including VAT (amounts on payment and debtor accounts as they stand) of the
    // lines of the reservation guest's folios on the not deleted accounts of that type; 0
    // when there is none.
    static Currency GetDepositBalance(int AReferenceNumber, int AGuestNumber, TAccountType AAccountType);
    // The received deposits of the reservation, not moved or deleted, that have no follow-up;
    // on AState (the default state when null).
    static int GetNumberOfNotFollowupDeposit(TDbState* AState, int AReferenceNumber);
    // Whether a received deposit was paid automatically for that day (its OriginalDate).
    static bool GetAnyAutoDepositTransOnDay(TDateTime AOriginalDate);
    // The first wanted-deposit line (TextOverwrite, FolioNumber) of those folios. The list is
    // read as whole numbers, anything else raises EConvertError; an empty list selects
    // nothing.
    void GetDepositTransactions(const QString& AfolioNumbers);
    static bool GetAnyDepositTransactions(const QString& AfolioNumbers);
    // Whether halls were charged on the reservation guest's folios by the automatic users:
    // by the night run's, active; by the day run's, active or moved on. On AState (the
    // default state when null).
    static bool IsPrecharged(TDbState* AState, int AReferenceNumber, int AGuestNumber);
    void SelectForIsPrecharge(int AReferenceNumber, int AGuestNumber);
    // Per folio of the reservation guest billed to a first address, payment kind, ware and
    // online payment: cnt, FolioNumber, OnlinePaymentId, OnlineTransactionId, Payment,
    // WareNumber of its shown, active payment lines.
    void SelectForCancelReservation(int AReferenceNumber, int AGuestNumber);
    // The online payment of the line: LPaymentId and true, or empty and false. The
    // answer for one line stays open on the nexus (IsOnlinePaymentInstanceName) and is
    // reused while the same line is asked for.
    static bool IsOnlinePayment(QString& LPaymentId, int LfkTransaction);
    // The online payment id of the line :TransactionNumber; the number of online-payment links.
    void SelectOnlinePayment();
    void SelectOnlinePaymentCount();
    // The number of some line (0 without lines), and the earliest DateStamp (0 without lines).
    static int GetDummyTransactionNumber();
    static TDateTime GetFistDateStamp();
    static const QString CountInstanceName;
    static const QString IsOnlinePaymentInstanceName;

    // Runs the database's ChargeAndCalcCancellationFee for the reservation on AState and gives
    // its total (ATotalAmount) or its cancellation fee.
    static Currency ChargeAndCalcCancellationFee(TDbState* AState, int AReferenceNumber, bool ATotalAmount, bool AIncludeOutOfHouse,
                                                 bool AIgnoreReservationStatuses, int AFirstAddressNumber, bool AAllGuestNumbers,
                                                 int ACountryNumber, int AUserIDNumber, int ADepartment, int AGuestNumber);

    // --- postings through the database's procedures (TransactionPostings.cpp). Each runs in
    // the transaction of the given state and commits nothing. Unless noted, a null state
    // returns false without calling anything, true after the procedure ran; the procedure's
    // errors pass unchanged.
    // The guest's nights from AFromDate to the day before AToDate at the product's day price.
    // ChargeTables is set only when the procedure has that parameter.
    static bool PostDays(TDbState* aState, int AReferenceNumber, int AGuestNumber, bool ADayProduct, TDateTime AFromDate,
                         TDateTime AToDate, int AUserIdNumber, int ATurnoverDepartment, bool AChargeAllDayProduct,
                         bool AChargeCancellationFee, bool AChargeTable);
    // One product posting; the second and third packets only when AExtraPackageExists.
    static bool PostProduct(TDbState* aState, const QString& ANote, const QString& ABillText, int ATurnoverDepartment, int ACountryNumber,
                            bool ADayProduct, bool APriceOverwritten, int AProductNumber, int AProductWareNumber, int APackageNumber,
                            int AReferenceNumber, int AGuestNumber, int AFolioNumber, int ADateType, int APieces, int AAdult, int AChild1,
                            int AChild2, int ARoomTypeNumber, int AUserIdNumber, int AHotelCustomerNumber, TDateTime AProductPriceDate,
                            Currency APrice, float ADiscountRate, int APackageNumber2, int APackageNumber3, bool AExtraPackageExists,
                            int ACashDesk, bool AChargeOnSystemDate);
    // The departure packet of the guest's product, posted on an early check-out's day.
    static bool ChargeDeparturePackageWhenErlyCheckout(TDbState* aState, int AReferenceNumber, int AGuestNumber, int ATurnoverDepartment);
    // A payment linked to its online payment; ATransNrShowOnBill: the new payment's shown line.
    static bool OnlinePost(TDbState* AState, int AReferenceNumber, int AGuestNumber, const QString& AWareTextOverwrite, const QString& ANote,
                           Currency AAmount, Currency ACreditCardFee, bool AOverwriteCheckForMultipleTransactions, int AUserIdNumber,
                           const QString& AOnlinePaymentId, const QString& AOnlineTransactionId, int& ATransNrShowOnBill);
    static bool OnlinePostExt(TDbState* aState, int AWareNumber, int AHotelCustomerNumber, int AFolioNumber, int APieces, Currency AAmount,
                              const QString& AWareTextOverwrite, int AUserIdNumber);
    // The receipt cancelled and its payments of those kinds reversed. The procedure object
    // stays on the nexus (PostCancelBillInstanceName) for the next call.
    static bool PostCancelBill(TDbState* aState, int FkInvoice, int AUserIdNumber, int ACashBox, const TSetOfPaymentTypes& APaymentTypes);
    // The ordinals in ascending order, separated by ","; empty for the empty set.
    static QString PaymentTypeCSV(const TSetOfPaymentTypes& APaymentTypes);
    static bool PostMissingTransactionTotal(TDbState* aState, int AFolioNumber);
    static bool PostMissingTransaction(TDbState* aState, int AGlobalTransactionNumber);
    // False at once when the database lacks the procedure; else whether it repaired the
    // folio, on aState or on a state of its own that it commits.
    static bool PostMissingPackage(TDbState* aState, int AFolioNumber);
    static bool PostDepositDiff(TDbState* aState, int AFolioNumber);
    static bool PostDepositDiffAll(TDbState* AState);
    static bool MoveTransactionsToOtherHotel(TDbState* aState, int AGlobalTransactionNumber, int AMoveToHotelCustomerNumber);
    // The hotel's balances; no null check (a null state runs on the thread's default one).
    static bool BalanceEconomy(TDbState* AXState, int AHotelCustomerNumber, Currency& AInhouseSaldo, Currency& ADueDepSaldo,
                               Currency& AWantedDepSaldo, Currency& ADebtorAllSaldo, Currency& ADebtorDepositSaldo);
    static bool BalanceEconomyGetAccountBalance(TDbState* AXState, int AHotelCustomerNumber, Currency& AInhouseSaldo,
                                                Currency& ADueDepSaldo, Currency& AWantedDepSaldo, TDateTime ADateTime);
    // On the thread's default state.
    static bool GetVatValueAndAccountnumbers(bool ADayProduct, int AGetVatFromNumber, int ATypeNumber, int& AWareNumber, float& AVATValue);
    static void CityTaxGetAmount(int AProductWareLinkNumber, int& AWareNumber, Currency& AAmount);
    // The deposit lines of that posting on that folio become active again.
    static bool UpdateMovedDeletedDeposit(TDbState* aState, int AFolioNumber, int AGlobalTransactionNumber);
    static const QString PostCancelBillInstanceName;
    static const QString PostMissingPackageStateName;

    // --- folio row operations on the value dataset (TransactionRows.cpp); they never write
    // the database. The Find...Data give the row's columns, nullopt when no row has that
    // TransactionNumber; NewFields picks the folio windows' short names.
    std::optional<QList<Variant>> FindChargeData(int ATransactionNumber, bool NewFields);
    std::optional<QList<Variant>> FindMoveData(int ATransactionNumber, bool NewFields);
    // Five values in both layouts, WareNumber, pieces and total in places 3 to 5.
    std::optional<QList<Variant>> FindDeleteData(int ATransactionNumber, bool NewFields);
    std::optional<QList<Variant>> FindBonusPaymentData(int ATransactionNumber, bool NewFields);
    bool FindReceipt(int FkInvoice);
    // The line is on no receipt; the cursor moves to it.
    bool IsEditable(int ATransactionId);
    bool Exists(int AWareNumber);
    int GetGTNByTransactionNumber(int ATransactionNumber);
    // From the database, through the prepared GtnInstanceName on the nexus; 0 for none.
    static int GetGTNByTN(int ATransactionNumber);
    static const QString GtnInstanceName;
    // Hides the technical columns of the folio.
    void FormatFolio();
    QString FullName(const QString& AFormat);
    // Where the current line was moved from: "Folio 15", "1234/2-Name" or "F 15-Name".
    QString BuildMovedFromText();
    // Shows a charge in the folio before the database has it; never applied.
    void AppendData(uint8_t Mark, const TCharge& ACharge, const QString& HotelName, const QString& UserName, int HotelCustomerNumber,
                    TDataSet& AWareDS, bool Discount, double DiscountValue);
    static bool IsFiscalPayment(TPaymentType APaymentType, bool FiscalPrinterEnabled);
    // Whether a row of the receipt (or any row without receipt column) is a fiscal payment;
    // the position stays unless a match is found elsewhere and AKeepStateless is false.
    static bool AnyFiscalPayment(TDataSet& aDataSet, bool FiscalPrinterEnabled, int FkInvoice, bool AKeepStateless);

    // --- bill and receipt itemisations (TransactionBillSpec.cpp, TransactionTransferSpec.cpp,
    // TransactionBillTax.cpp). An itemisation dataset
    // holds Date, Pcs, Text, Price, PriceVat, PriceXVat, VatPercent, ProductNumber and Content
    // (0 plain ware line, 1 packet part, 2 product ware line of no packet, 3 head, 4 product
    // row); every operation appends to it. The lines of a bill: with LReceiptSql those of
    // receipt :PkInvoice; else those of folio :FolioNumber, every one for PkInvoice -1, the
    // ones on no valid receipt for 0, the receipt's for a key above 0.
    // Product postings per day and posting (ADateTime -1: the bill; else that day's lines on
    // receipts, of the hotel when AHotelCustomerNumber is 0 or more).
    void SelectForBillSpecProduct(bool LReceiptSql, TDateTime ADateTime, int AHotelCustomerNumber);
    // Plain shown sale lines with the VAT of their posting.
    void Select4BillSpecSimple(bool LReceiptSql);
    // The open client dataset as itemisation rows: a product head with packet parts
    // becomes the packet row (the whole, a part counted by its pieces per piece of the head)
    // and the product row (the head's own part).
    void DecorateProductSpec(TClientDataSet& VatSpecCD);
    void DecorateSimpleSpec(TClientDataSet& VatSpecCD);
    // Transfer lines of the bill with the ware lines of their postings on the transfer line's
    // folio, in one batch over a temporary table (transfer line first, then the lines behind
    // it).
    void SelectForBillSpecTranfer(bool LReceiptSql);
    // Per transfer a head row (Content 3; its VAT percentage 0 when its wares' differ) and a
    // row per ware behind it (Content 1, with Grp, No, GTN; Note with AddAnnexInfo); with
    // ContentOnly the rows without GTN go at the end. A transfer with nothing behind it
    // keeps its own amount.
    void DecorateTransferSpec(TClientDataSet& VatSpecCD, bool AddAnnexInfo, bool ContentOnly);
    // The itemisation of the bill of folio AFolio (of receipt PkInvoice when AFolio is
    // below 1); nothing when neither is 1 or more. Through named prepared instances.
    static void GetProductSpec(TClientDataSet& VatSpecCD, int AFolio, int PkInvoice);
    static void GetSimpleSpec(TClientDataSet& VatSpecCD, int AFolio, int PkInvoice);
    static void GetTransferSpec(TClientDataSet& VatSpecCD, int AFolio, int PkInvoice, bool AddAnnexInfo, bool ContentOnly);
    static const QString TransferSpecInstanceName, TransferSpecReceiptInstanceName;
    // The discounts of the bill per VAT percentage and account (Price, VatValue, VAT 0,
    // AccountNumber), and the revenue accounts of its room lines. The caller sets
    // FolioNumber and PkInvoice (Null for every line of the folio) and opens.
    void SelectDiscountVat();
    void SelectProductAccountList();
    // Takes the folio's discounts on room revenue out of the VAT summary's rows with Split 1
    // at their percentage: VatResult and PriceExclVat lose the discount, ResultPrice is their
    // new sum. Only for a folio above 0; the receipt PkInvoice when above 0.
    static void GetProductDiscount(TClientDataSet& AVatCD, int AFolio, int PkInvoice);
    // The itemisation rows that GetProductSpec, GetSimpleSpec or GetTransferSpec (APart)
    // append for folio AFolio, read on ASession (a procedure's): APkInvoice -1 every line,
    // 0 or Null those on no valid receipt, a key above 0 the receipt's.
    static void ReadBillSpecification(TDbSession& ASession, TBillSpecPart APart, int AFolio, const TDbValue& APkInvoice,
                                      TClientDataSet& VatSpecCD);

    // --- receipt content (TransactionReceiptContent.cpp)
    // Runs GetTransactions for the folio: PkInvoice -1 for a statement, 0 for a pre-bill,
    // Null for a key below 1, else the key. True when it gave rows, which stay open on
    // ReceiptContentSP; a failure raises again with the procedure named.
    bool GetReceiptContent_(int AFolioNumber, int PkInvoice, int ALayout, int ALocaleId, TBillPrintType APrintType);
    // Appends the bill's rows of GetTransactionNew to the itemisation ClientDataset: the
    // rows of LinkX below 1, 5 and 17, their Content from LinkX and LogicSortNumber; with
    // Kind 1 a head followed by its parts goes. Nothing for a folio below 1. Through the
    // named ReceiptContentInstanceName on the nexus.
    static void GetReceiptContent(TClientDataSet& ClientDataset, int Kind, int PkFolio, int PkInvoice, int PkLayout, int PkLocale);
    static const QString ReceiptContentInstanceName;

    // --- folio content (TransactionContent.cpp); each names :FolioNumber unless noted
    // The folio's product postings per day and packet part (TTransactionProductContentView),
    // a payment's price as its net and VAT together.
    void SelectProductContent();
    // The folio's shown active lines in the folio windows' layout (TTransactionSplitView),
    // by posting.
    void SelectSplitContent();
    // The folio's shown lines that were moved, have a kitchen statement or are on a valid
    // receipt: the move's partner folios and names, the kitchen note and state, the GTN and
    // BillDate (the newest valid receipt's date).
    void SelectInfoContent();
    // The shown lines of :FolioNumber for the kitchen printers, not on a valid receipt, whose
    // day ends at or after :DateStamp, a day ending at the hour of the hotel setting
    // Arr24HoursStarts on the next day; deleted ones only with a kitchen statement. Both
    // values start at 0.
    void SelectKitchenStatementAllContent();
    // The payment kinds and transfer wares (Payment, WareNumber) of the bill's shown, active
    // lines: :PkInvoice -1 every line of :FolioNumber, 0 those on no valid receipt, a key
    // above 0 the receipt's.
    void SelectPaymentTypes();
    // The shown, active lines with their ware's discount data; the caller's values add the
    // conditions.
    void SelectForChargeDiscountSelection();
    // The same for the folio's lines posted after its last discount line.
    void SelectForChargeDiscountWare();
    // The distinct folios and product links of the postings on the reservation
    // (:ReferenceNumber) guest's (:GuestNumber) folios.
    void SelectCityTaxContent();
    // The component lines of the menus posted on :FolioNumber: per posting and component
    // Grp, No, Text, Pcs, Price (signed, credit up) and GTN.
    void SelectMenuContent();
    // The card lines with the card numbers printed on receipts.
    void SelectForCCUpdate();
    // The folio's sale lines deleted after its last valid receipt (every one without such a
    // receipt), never moved, not on a valid receipt. The caller sets FolioNumber and opens.
    void SelectForDeletedSinceLastBillWrite();
    // How many such lines the folio has; 0 for a folio below 1. Through the prepared
    // ReceiptDeletedCountInstanceName on the nexus.
    static int CountDeletedAfterLastBillWrite(int AFolioNumber);
    static const QString ReceiptDeletedCountInstanceName;
    // The tax table of a bill (GetTaxSpecReceipt, EconomyRoutines.h) ordered by Tax and
    // TaxPercent. ACurrency is not used.
    void SelectTax(int AFolioNumber, int ACurrency, int APkInvoice);
    static const QString ProductSpecInstanceName, ProductSpecReceiptInstanceName;
    static const QString SimpleSpecInstanceName, SimpleSpecReceiptInstanceName;

    // --- turnover selects (TransactionTurnoverSelects.cpp); each prepares, the caller opens.
    // Lists are read as whole numbers, anything else raises EConvertError.
    // The posting lines of the turnover, transaction, settlement and card windows with their
    // ware, group, department, staff member, card data and newest valid receipt, the sale
    // positive. AReportType is the window's kind (TEconomyWindowKind); a ynUndefined filter
    // filters nothing; the times are "hh:nn" (anything else raises) and narrow the period
    // (ATimeAllDays: the same window on every day). AOpenCCStatus lists the open card
    // authorisations of any date. AIncludeAccountReceivable adds the receivable postings of the
    // period, column for column. The rows keep the statement's order. AHotel and
    // ATransferAsWare change nothing.
    void SelectReport(TEconomyWindowKind AReportType, TYesNo APaymentOnly, TYesNo AMoved, TYesNo ADeleted, bool AOnlyOriginal, bool AKeycard,
                      bool AOpenCCStatus, bool AOrderByUser, bool AOrderByWare, bool AOrderByDepartment, bool AOrderByDate,
                      TDateTime ABeginDate, TDateTime AEndDate, const QString& AHotel, const QString& ADepartmentCSV, const QString& AUserCSV,
                      const QString& AWareGroupCSV, const QString& AWareCSV, bool AOrderByDateTime, const QString& AFromTime,
                      const QString& AToTime, bool AOnlyTableTransactions, const QString& ASelectedTableNumber, bool AIncludeDeleteNote,
                      bool ATransferAsWare, bool ANoPyament, bool AOwnerSelect, bool AOrderByOwnerHouseNumber, bool AOrderByOwnerHouseType,
                      const QString& AProjectCodeCSV, bool AIncludeAccountReceivable, const QString& AHotelCustomerNumberCSV, bool AInclVAT,
                      bool ATimeAllDays);
    // The TransactionNumber, GlobalTransactionNumber and CustomerNr of a receivable row.
    static constexpr int ReceivableTransactionNumber = 9999999;
    static constexpr int ReceivableNoNumber = -1;
    // The shown sale lines of the period (no payment wares) per day, hour (AFromHour to
    // AToHour), debit side and ware: DateStamp, HourNo, Pieces, PriceOverwrite (a sale
    // positive), Debit, the ware group's and ware's numbers, names and sort numbers. With
    // APerTimeInterval the hour is the TimeInterval row the line's time falls in
    // (OutsideTimeIntervals for none) and the hours are not narrowed; APerPos adds POSNumber and
    // POSName, the point of sale of the folio's reservation. ATransferAsWare changes nothing.
    void SelectReportTurnoverHour(TDateTime ABeginDate, TDateTime AEndDate, const QString& AHotelNumberCSV, const QString& AUserCSV,
                                  const QString& AWareGrpCSV, const QString& AWareCSV, const QString& ADepartmentCSV, bool ATransferAsWare,
                                  int AFromHour, int AToHour, bool APerPos, bool APerTimeInterval);
    static constexpr int OutsideTimeIntervals = 999;

    // --- owner statements over postings (TransactionOwnerSelects.cpp)
    // One row per owner room and reservation room line let in the period (ARoomNumberCSV: "7,9-11"
    // ranges; lists of whole numbers, anything else raises EConvertError): the owner's address,
    // the room, the stay's guests, and Overnatninger, ArrivalDate and DepartureDate
    // ("yyyymmdd") either of the room's rent postings (AUseReservationPeriod) or of the stay
    // clipped to the period, DepartureDate its last night. The owner's own stays are left out;
    // AMixed keeps the rooms settled at a fixed rate.
    void SelectForOwnerReport(bool AUseReservationPeriod, bool AMixed, TDateTime AFromDate, TDateTime AToDate, const QString& AStatuses,
                              const QString& ARoomNumberCSV, const QString& AHotelCustomerNumberCSV);
    // The shown lines of owner rooms (their Note the room) of those ware-group kinds
    // (APaymentCSV) with OriginalDate between the parameters PerFromDate and PerToDate
    // ("yyyymmdd", the caller sets them): the line's price and price without VAT, the room,
    // the owner's address, the bill number of its valid receipt (empty for none) and the days.
    // AIncludeMoved keeps the lines the audits moved here. Lists as SelectForOwnerReport.
    void SelectForOwnerSplitPercentageReport(const QString& ARoomNumberCSV, const QString& AStatusCSV, const QString& AHotelCustomerCSV,
                                             const QString& APaymentCSV, bool AIncludeMoved);
    // The same for the shown sales on a valid receipt, each split by the posting's own lines
    // into SumWithoutVAT and VATSUM (ProductPrice their sum); AMixed keeps the rooms settled
    // by percentage and adds their percentage.
    void SelectForOwnerSplitMixReport(bool AMixed, const QString& ARoomNumberCSV, const QString& AStatusCSV, const QString& AHotelCustomerCSV,
                                      const QString& APaymentCSV, bool AIncludeMoved);
    // The owner report procedures, prepared with their parameters set; the caller opens.
    // The lists travel as parameters, unchanged.
    void SelectOwnerReservations(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& AReservationStatusStr,
                                 const QString& ARoomNumberStr, int AHotelNumber);
    void SelectOwnerYearStatement(TDateTime AStartDateTime, TDateTime AEndDateTime, const QString& ARoomNumberCSV,
                                  const QString& ACustomerNumberCSV, int AHotelNumber, bool AGroup, const QString& AWareGroupCSV,
                                  const QString& AWareCSV, bool AExcludeOwnerWare);
    // What the owner of the room is paid for the period (OwnerGetPaymentTotal), on AXState.
    static Currency GetOwnerTotalPayout(TDbState* AXState, int ARoomNumber, TDateTime AStartDateTime, TDateTime AEndDateTime,
                                        int AHotelNumber);
    // The amount and pieces of one ware posted on the reservation: debit lines up, credit
    // lines down. The folio's guest counts for AnyRoomOfGuest, else the line's room (its
    // Note) for ARoomNumber 0 or more; the days (DateStamp) when both are above 0; the hotel
    // when it is 0 or more. AShowOnBill: the shown lines, else the lines of a real sale (a
    // debit of pieces or a credit of returned ones). 0 and no pieces for a reference or ware
    // below 1; a pieces sum beyond an integer raises EIntOverflow.
    Currency GetAmountByReferenceWareNumber(int AReferenceNumber, int AWareNumber, int AGuestNumber, int& APieces, TDateTime AStartDate,
                                            TDateTime AEndDate, int ARoomNumber, bool AShowOnBill, int AHotelCustomerNumber);
    // The same on one folio of the reservation, lines posted on the guest.
    Currency GetAmountByGuestWareNumber(int AReferenceNumber, int AWareNumber, int AGuestNumber, int AFolioNumber, int& APieces,
                                        TDateTime AStartDate, TDateTime AEndDate, int ARoomNumber, bool AShowOnBill, int AHotelCustomerNumber);
    // The ARoomNumber of GetAmountBy... that counts the folio's guest in place of a room.
    static constexpr int AnyRoomOfGuest = -1;

    // --- export and statistics selects (TransactionExportSelects.cpp); each prepares, the
    // caller opens. Hotel lists are read as whole numbers and days as "yyyymmdd" texts;
    // anything else raises EConvertError before the select changes.
    // The shown lines of held stays that earn commission, for the report (ttrUnknown) or the
    // export of that kind: stays whose ADateSortOrder date lies in the period (none for
    // dsoNone), their guest, company, agency and agent, the commission address (of those
    // address and provision types, of those customers and hotels) and the line. The exports
    // add the line's first valid receipt and the addresses' EAN numbers; the authorities'
    // (State, StateHall, SKI) the kind of ware the authority names, State and SKI the VAT and
    // only lines on a valid receipt. SKI reads no room types. Lists as whole numbers.
    void SelectForProvisionReport(TDateTime AFromDate, TDateTime AToDate, TDateSortOrder ADateSortOrder, const QString& ACustomerNumberCSV,
                                  const QString& AHotelNumbersSelectedCSV, const QString& AAddressTypeCSV, const QString& AProvisionTypeCSV,
                                  TTemplateTypeReport ttr, const QString& ARoomTypeCSV);
    // GovermentWareType.ExternalWareType of the wares the state's and the ski exports name.
    static constexpr int StateExternalWareType = 0, SkiExternalWareType = 1;
    // The revenue lines of the wares marked for the stock system in the period, their price
    // with VAT (a sale positive).
    void SelectForStockExport(const QString& AHotelCustomerNumberCSV, TDateTime AFromDate, TDateTime AToDate);
    // Revenue per day and revenue unit of the staff-planning service: OTAAliases of kind
    // PlandayRevenueUnitKind, Alias the unit, Aux1 its revenue accounts, Aux6 its departments.
    void SelectForPlanday(TDateTime AFromDate, TDateTime AToDate);
    static constexpr int PlandayRevenueUnitKind = 19;
    // The bonus points of the customers and hotels (lists as the function takes them) from
    // ABeginDate to AEndDate (either open when not above 0), through the database's
    // BonusPointReport; the values are parameters. AOrderByCSV orders by the select's own
    // columns (anything else raises EConvertError). Only for BonusReportPerPosting; any
    // other type leaves the data class as it was.
    void SelectBonusReport(int AReportType, const QString& ACustomerNumbers, TDateTime ABeginDate, TDateTime AEndDate, const QString& AOrderByCSV,
                           const QString& AHotelCustomerNumbers, bool AManuelBonusWaresOnly, bool AIncludeExpiredBonusPoints);
    static constexpr int BonusReportPerPosting = 1;
    // The folios and accounts behind the hotel's balance figure of that type
    // (BalanceEconomyExtGet).
    void SelectForEcoInBalanceReport(int AHotelCustomerNumber, int AType);
    // The revenue of those ware-group kinds from AStartDate to AEndDate ("yyyymmdd"), of the
    // hotel unless it is -1: as an absolute value, and per day (DateStamp, Amount) signed.
    static Currency GetTotalLodgingAmount(const QString& AStartDate, const QString& AEndDate, const Set<TWareGroupType>& AWareGroupTypeSet,
                                          int AHotelCustomerNumber);
    void GetTotalLodgingAmountGrouped(const QString& AStartDate, const QString& AEndDate, const Set<TWareGroupType>& AWareGroupTypeSet,
                                      int AHotelCustomerNumber);

protected:
    virtual TPaymentType GetRowPaymentTypeNumber();
    virtual int GetRowPieces();
    virtual Currency GetRowTotalPrice();
    virtual QString GetRowTransText();

    bool FOrderDesc = false;

private:
    // The posting lines of the reservations AReferenceCondition names ("= n", "IN (...)"), as
    // SelectFolioByReferenceNumber describes them.
    void SelectFolioLinesOfReservations(const QString& AReferenceCondition, int AGuestNumber, TPaymentType APaymentType,
                                        TYesNo AShowOnBillFlag, TYesNo AUseGuestFromFolios);
    // The columns CalcTotal reads, found once for a walk of the rows, and a row's signed amount
    // when its payment kind is in the set.
    struct TSignedRows {
        explicit TSignedRows(TDataSet& ARows);
        bool Amount(TSetOfPaymentTypes APaymentTypeSet, Currency& AAmount) const;
        TField *Payment = nullptr, *Price = nullptr, *Group = nullptr, *Debit = nullptr;
    };
    // Visits every row of the value dataset from the first with controls disabled, and puts
    // the position back afterwards, also when AVisit raises. AVisit returns false to stop.
    template <typename F>
    void WalkRows(TDataSet& ARows, F&& AVisit);
    // Undoes what SelectFolio set beside its text: the alias of the conditions and the order.
    void ResetSelect();
    // Values set later feed the text's own parameters and add no conditions.
    void UseValuesAsTextParameters();
    // Prepares the itemisation selects: no conditions from values, PkInvoice beside FolioNumber
    // as parameters of the text, no TransactionNumber.
    void PrepareBillSpecAttributes();
    // The start of the view selects joined to Transactions by line.
    void SelectViewJoinedToTransactions(const QString& AProcName);
    static bool AllPrintedWhere(const QString& AJoins, const QString& AConditions);
    // Runs ALines as the select in that order, its own parameters ready to be set.
    void PrepareWithParams(const QString& AProcName, const QStringList& ALines, const QString& AOrderBySQL = QString());
    // GetAmountBy...: the prepared select's rows summed by debit side.
    Currency AmountByDebit(const QString& AProcName, const QStringList& ASelect, int AWareNumber, int& APieces, TDateTime AStartDate,
                           TDateTime AEndDate, int ARoomNumber, bool AShowOnBill, int AHotelCustomerNumber);
    // The listed columns ("A;B") of the value dataset's row with that TransactionNumber.
    std::optional<QList<Variant>> FindData(int ATransactionNumber, const QString& AFields);

    int FCashedRecordCount = -1;
    Currency FBalance;
    std::unique_ptr<TExtStoredProc> FReceiptContentSP;
    TFolioContentTypeSet FMovedDeletedSet{TFolioContentType::fctUndefined};
    bool FKitchenChanged = false;
};
