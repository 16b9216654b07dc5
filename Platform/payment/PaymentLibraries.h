#pragma once
/* The suite's card-payment library and its fiscal-control-unit library as this program loads
 * them: what a maker of such a library builds against. The program loads the library at run
 * time by file name (a shared object, "CC_Quellion.so" and "Brannvik.so") and looks each entry
 * point up by its name, so every entry below is exported under exactly that name. It loads it
 * from its own folder or the folder the installation names, never from where it was started,
 * and refuses a file or folder that others than its owner or root may change.
 *
 * The conventions of this platform:
 * - entry points have C linkage and the platform's C calling convention (no decoration);
 * - a Boolean is one byte, 0 for false and any other value for true;
 * - money is a signed 64-bit count of ten-thousandths;
 * - a text Str[n] is a length byte followed by n bytes of 8-bit (Latin-1) characters; texts are
 *   passed by address, and a library must not read past the length byte's count;
 * - window handles are 64-bit values, 0 for none;
 * - records are packed byte for byte as laid out below (little-endian);
 * - a date and time is a double counting days from 30 December 1899.
 * Usable from C (C11) and C++. */
#include <stddef.h>
#include <stdint.h>

#if defined(__cplusplus)
#define TLIB_EXTERN_C extern "C"
#define TLIB_STATIC_ASSERT(ACondition, AText) static_assert(ACondition, AText)
#else
#define TLIB_EXTERN_C
#define TLIB_STATIC_ASSERT(ACondition, AText) _Static_assert(ACondition, AText)
#endif
/* A library marks its definitions with this, so that they are exported also when it builds
 * with hidden visibility. */
#define TLIB_EXPORT TLIB_EXTERN_C __attribute__((visibility("default")))

typedef uint8_t TLibBool;
typedef int64_t TLibCurrency;
typedef uint64_t TLibWindow;
typedef double TLibDateTime;

#define TLIB_STR(N) \
    struct {        \
        uint8_t Length; \
        char Chars[N];  \
    }
typedef TLIB_STR(255) TLibStr255;
typedef TLIB_STR(10) TLibStr10;

/* The capacity the program gives with the open-transaction buffer of "ChargeCard" and
 * "ChargeCardTID". */
#define TLIB_OPEN_TRANSACTION_CAPACITY 255

#pragma pack(push, 1)

/* ===== The card-payment library ===== */

/* The error byte that "CheckOutCard", "CheckOutCardWithFinalBillReturnedTID" and
 * "CancelCardTID" fill. */
typedef uint8_t TLibCardError;
#define TLIB_CCE_NONE 0
#define TLIB_CCE_UNSPECIFIED 1
#define TLIB_CCE_REC_NOT_FOUND 2

/* The card-payment details a library fills after a charge or a checkout: 256 bytes. */
typedef struct TLibBillCardInfo {
    TLIB_STR(8) InstallNumber;
    TLIB_STR(30) Card_Number_CustCopy;
    TLIB_STR(30) Card_Number_HotCopy;
    TLIB_STR(13) CardTypeText;
    TLIB_STR(2) CardTypeNo;
    TLIB_STR(4) ExpiryDate;
    char ContoCredit; /* the character '0': no account credit */
    TLIB_STR(6) ContoCreditText;
    TLIB_STR(10) ResearchNumber;
    char PinOrSign;
    TLIB_STR(10) AuthorizationCode;
    TLIB_STR(3) AuthorizationStatus; /* "NA": card texts show the card type alone */
    TLibCurrency ConsumedAmount;
    TLibCurrency CashBackAmount;
    TLIB_STR(103) PText;
    /* The two preformatted bills are 32-bit handles of buffers that the program owns (0:
     * none). A library writes a bill as a zero-terminated 8-bit text of at most
     * TLIB_BILL_LENGTH characters into the buffer that TLibBillBuffer gives for the handle. */
    uint32_t PreformattedBill_CustCopy;
    uint32_t PreformattedBill_HotCopy;
} TLibBillCardInfo;

#define TLIB_BILL_LENGTH 1200
/* The program exports this function under the name TLIB_BILL_BUFFER_SYMBOL; a library finds it
 * with dlsym(RTLD_DEFAULT, TLIB_BILL_BUFFER_SYMBOL). It answers the buffer of a bill handle
 * (TLIB_BILL_LENGTH + 1 bytes), or a null pointer for 0 or a handle the program has released.
 * A buffer stays valid until the call that was given its handle returns. */
typedef char*(TLibBillBuffer)(uint32_t AHandle);
#define TLIB_BILL_BUFFER_SYMBOL "VelkadoCardBillBuffer"

/* Entry points, in the order of their parameters. HCN is the hotel customer number, User the
 * user number; the identifier is "reference/guest" for a reservation guest or "F" and the folio
 * number for a folio; the customer text is the guest's customer number in decimal. */

/* Whether the card system is present; fills whether it works through terminals and whether a
 * terminal is attached. AOne is always 1. */
typedef TLibBool(TLibCreditCardSystemPresent)(TLibWindow AApplication, TLibBool* ATerminalBased,
                                               TLibBool* ATerminalAttached, int32_t* AValue, int32_t AHCN,
                                               int32_t AOne);
/* Adds a card to a reservation. Answers 1 added, 0 check-sum error, -1 processing error (see the
 * library's log), -2 unique id already used, -3 card system does not exist, -4 card type not
 * supported. The expiry year and month are two digits each. */
typedef int32_t(TLibAddXternalCardData)(TLibWindow AWindow, const TLibStr255* AIdentifier,
                                        const TLibStr255* ACardNumber, const TLibStr255* AExpiryYear,
                                        const TLibStr255* AExpiryMonth, int32_t AHCN, int32_t AUser);
/* AZero is always 0. */
typedef TLibBool(TLibValidateCard)(TLibWindow AWindow, const TLibStr255* AIdentifier, const TLibStr255* ACustomer,
                                   int32_t AZero, int32_t AHCN, int32_t AUser, TLibWindow APrintWindow);
/* The amount is rounded to two decimals. */
typedef TLibBool(TLibCheckInCard)(TLibWindow AWindow, const TLibStr255* AIdentifier, const TLibStr255* ACustomer,
                                  TLibCurrency AAmount, int32_t AHCN, int32_t AUser, TLibWindow APrintWindow);
/* When it answers true, AOpenTransaction holds the open-transaction number (at most ACapacity
 * characters) and ABillCardInfo is filled. ACredit: a refund. */
typedef TLibBool(TLibChargeCard)(TLibWindow AApplication, const TLibStr255* AIdentifier, const TLibStr255* ACustomer,
                                 TLibCurrency AAmount, TLibStr255* AOpenTransaction, int32_t ACapacity,
                                 TLibBillCardInfo* ABillCardInfo, TLibBool ACredit, int32_t AHCN, int32_t AUser,
                                 TLibWindow APrintWindow);
/* The library may change the amount and sets the fee. */
typedef TLibBool(TLibChargeCardTID)(TLibWindow AApplication, const TLibStr255* AIdentifier,
                                    const TLibStr255* ACustomer, TLibCurrency* AAmount, TLibStr255* AOpenTransaction,
                                    int32_t ACapacity, int32_t AGlobalTransactionNumber, TLibCurrency* AFeeAmount,
                                    TLibBillCardInfo* ABillCardInfo, TLibBool ACredit, int32_t AHCN, int32_t AUser,
                                    TLibWindow APrintWindow);
typedef TLibBool(TLibCheckOutCard)(TLibWindow AApplication, const TLibStr255* AIdentifier,
                                   const TLibStr255* ACustomer, TLibCurrency ATips, TLibCurrency AExtra,
                                   const TLibStr255* AOpenTransaction, TLibCardError* AError, int32_t AHCN,
                                   int32_t AUser, TLibWindow APrintWindow);
/* Answers one byte: 2 means failure, every other value success. AExtra is always 0. */
typedef uint8_t(TLibCheckOutCardWithFinalBillReturnedTID)(TLibWindow AApplication, const TLibStr255* AIdentifier,
                                                          const TLibStr255* ACustomer, TLibCurrency ATips,
                                                          TLibCurrency AExtra, int32_t AGlobalTransactionNumber,
                                                          TLibCurrency* AFeeAmount, TLibCardError* AError,
                                                          TLibBillCardInfo* ABillCardInfo, int32_t AHCN,
                                                          int32_t AUser, TLibWindow APrintWindow);
typedef TLibBool(TLibCancelCardTID)(TLibWindow AApplication, const TLibStr255* AIdentifier,
                                    const TLibStr255* ACustomer, int32_t AGlobalTransactionNumber,
                                    TLibCardError* AError, int32_t AHCN, int32_t AUser, TLibWindow APrintWindow);
typedef TLibBool(TLibCancelUnusedCards)(TLibWindow AApplication, const TLibStr255* AIdentifier, int32_t AHCN,
                                        int32_t AUser, TLibWindow APrintWindow);
typedef TLibBool(TLibOpenCurrentHeap)(TLibWindow AWindow, int32_t AHCN, int32_t AUser);
/* AZero is always 0. */
typedef TLibBool(TLibCloseCurrentHeap)(TLibWindow AWindow, int32_t AHCN, int32_t AUser, int32_t AZero);
typedef TLibBool(TLibRetrieveAllTerminalLogsAndReports)(TLibWindow AApplication, int32_t AHCN, int32_t AUser,
                                                        int32_t AZero);
/* AWindow is always 0. */
typedef TLibBool(TLibSelectWiFiTerm)(TLibWindow AWindow, int32_t AHCN, int32_t AUser);
/* The whole PDF file as bytes; they stay the program's and are valid during the call. AWindow
 * is always 0, AOne always 1. */
typedef TLibBool(TLibPrintThisPDFStreamOnWiFiTerm)(TLibWindow AWindow, const uint8_t* APdf, uint64_t ALength,
                                                   int32_t AHCN, int32_t AOne);

TLIB_EXPORT TLibCreditCardSystemPresent CreditCardSystemPresent;
TLIB_EXPORT TLibAddXternalCardData AddXternalCardData;
TLIB_EXPORT TLibValidateCard ValidateCard;
TLIB_EXPORT TLibCheckInCard CheckInCard;
TLIB_EXPORT TLibChargeCard ChargeCard;
TLIB_EXPORT TLibChargeCardTID ChargeCardTID;
TLIB_EXPORT TLibCheckOutCard CheckOutCard;
TLIB_EXPORT TLibCheckOutCardWithFinalBillReturnedTID CheckOutCardWithFinalBillReturnedTID;
TLIB_EXPORT TLibCancelCardTID CancelCardTID;
TLIB_EXPORT TLibCancelUnusedCards CancelUnusedCards;
TLIB_EXPORT TLibOpenCurrentHeap OpenCurrentHeap;
TLIB_EXPORT TLibCloseCurrentHeap CloseCurrentHeap;
TLIB_EXPORT TLibRetrieveAllTerminalLogsAndReports RetrieveAllTerminalLogsAndReports;
TLIB_EXPORT TLibSelectWiFiTerm SelectWiFiTerm;
TLIB_EXPORT TLibPrintThisPDFStreamOnWiFiTerm PrintThisPDFStreamOnWiFiTerm;

/* ===== The fiscal-control-unit library ===== */

/* The kind of receipt. */
typedef uint8_t TLibFCUBillType;
#define TLIB_FCU_NORMAL 0
#define TLIB_FCU_CARBONCOPY 1
#define TLIB_FCU_PRACTICE 2
#define TLIB_FCU_PROFORMA 3

/* What the program is to do after a failed registration. */
typedef uint8_t TLibRetryOptions;
#define TLIB_RETRY_NA 0
#define TLIB_RETRY_NOW 1
#define TLIB_RETRY_FIX_AND_RETRY 2
#define TLIB_RETRY_CALL_SUPPORT 3

typedef struct TLibFCUVat {
    TLibCurrency Rate;
    TLibCurrency Amount;
} TLibFCUVat;

/* The receipt to register: 136 bytes. */
typedef struct TLibFCUBillData {
    TLibDateTime TimeStamp;
    TLIB_STR(10) OrgNo;
    TLIB_STR(16) Till_ID;
    TLIB_STR(12) BillNo;
    TLibFCUBillType BillType;
    uint8_t Unused[6];
    TLibCurrency SumValueOfCorrections;
    TLibCurrency TotalSalesAmount;
    TLibFCUVat VAT1;
    TLibFCUVat VAT2;
    TLibFCUVat VAT3;
    TLibFCUVat VAT4;
} TLibFCUBillData;

/* The unit's answer: 840 bytes. The program reads the fields up to ReceivedErrorList; the
 * status block is the library's own. */
typedef struct TLibFCUResponse {
    TLibBool Success;
    TLIB_STR(255) ErrorText;
    TLIB_STR(32) ControlCode;
    TLIB_STR(17) DeviceManuFactureID;
    TLibRetryOptions RetryOption;
    TLIB_STR(255) ReceivedErrorList;
    uint8_t Unused[3];
    int32_t StatusCode;
    TLIB_STR(255) StatusText;
    int32_t StatusCounters[3];
} TLibFCUResponse;

/* Fills the response; Success tells whether the unit is ready. */
typedef void(TLibIsFiscalControlUnitReady)(TLibFCUResponse* AResponse, const TLibStr255* AConnectString,
                                           const TLibStr10* AOrgNo);
/* Registers the receipt (the program's copy) and fills the response: Success, ControlCode,
 * DeviceManuFactureID, ErrorText, RetryOption. */
typedef void(TLibRegisterBillWithFCU)(TLibFCUResponse* AResponse, const TLibStr255* AConnectString,
                                      TLibFCUBillData* ABillData);

TLIB_EXPORT TLibIsFiscalControlUnitReady IsFiscalControlUnitReady;
TLIB_EXPORT TLibRegisterBillWithFCU RegisterBillWithFCU;

#pragma pack(pop)

TLIB_STATIC_ASSERT(sizeof(TLibBool) == 1 && sizeof(TLibStr255) == 256 && sizeof(TLibStr10) == 11, "texts");
TLIB_STATIC_ASSERT(sizeof(TLibBillCardInfo) == 256, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, Card_Number_CustCopy) == 9, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, Card_Number_HotCopy) == 40, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, CardTypeText) == 71, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, CardTypeNo) == 85, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, ExpiryDate) == 88, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, ContoCredit) == 93, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, ContoCreditText) == 94, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, ResearchNumber) == 101, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, PinOrSign) == 112, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, AuthorizationCode) == 113, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, AuthorizationStatus) == 124, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, ConsumedAmount) == 128, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, CashBackAmount) == 136, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, PText) == 144, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, PreformattedBill_CustCopy) == 248, "card information record");
TLIB_STATIC_ASSERT(offsetof(TLibBillCardInfo, PreformattedBill_HotCopy) == 252, "card information record");
TLIB_STATIC_ASSERT(sizeof(TLibFCUVat) == 16, "VAT line");
TLIB_STATIC_ASSERT(sizeof(TLibFCUBillData) == 136, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, OrgNo) == 8, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, Till_ID) == 19, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, BillNo) == 36, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, BillType) == 49, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, SumValueOfCorrections) == 56, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, TotalSalesAmount) == 64, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, VAT1) == 72, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, VAT2) == 88, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, VAT3) == 104, "receipt");
TLIB_STATIC_ASSERT(offsetof(TLibFCUBillData, VAT4) == 120, "receipt");
TLIB_STATIC_ASSERT(sizeof(TLibFCUResponse) == 840, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, ErrorText) == 1, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, ControlCode) == 257, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, DeviceManuFactureID) == 290, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, RetryOption) == 308, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, ReceivedErrorList) == 309, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, StatusCode) == 568, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, StatusText) == 572, "unit's answer");
TLIB_STATIC_ASSERT(offsetof(TLibFCUResponse, StatusCounters) == 828, "unit's answer");
