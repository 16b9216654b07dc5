#pragma once
// TFcuDLL: the suite's fiscal-control-unit library, with which a hotel that must registers its
// receipts (hotel setting hsFiscalPrinterSweden); TFiscalDLL holds the process's one instance.
// A unit that answered "not ready" stays inactive, and is not asked again, until Activate.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/economy/BaseDLL.h"
#include "Units/foundation/CreditCardTL.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

enum class TFCUBillType : uint8_t { NORMAL, CARBONCOPY, PRACTICE, PROFORMA };
enum class TRetryOptions : uint8_t { NA, RetryNow, FixAndRetry, CallSupport };

#pragma pack(push, 1)

struct TFCUVat {
    TPackedCurrency Rate;
    TPackedCurrency Amount;
};

// The receipt to register.
struct TFCUBillData {
    double TimeStamp = 0;   // a TDateTime's day count
    ShortString<10> OrgNo;
    ShortString<16> Till_ID;
    ShortString<12> BillNo;
    TFCUBillType BillType = TFCUBillType::NORMAL;
    uint8_t Unused[6] = {};
    TPackedCurrency SumValueOfCorrections;
    TPackedCurrency TotalSalesAmount;
    TFCUVat VAT1;
    TFCUVat VAT2;
    TFCUVat VAT3;
    TFCUVat VAT4;
};

// The unit's answer. The status block after ReceivedErrorList is the library's own.
struct TFCUResponse {
    uint8_t Success = 0;   // 0 false, any other value true
    ShortString<255> ErrorText;
    ShortString<32> ControlCode;
    ShortString<17> DeviceManuFactureID;
    TRetryOptions RetryOption = TRetryOptions::NA;
    ShortString<255> ReceivedErrorList;
    uint8_t Unused[3] = {};
    int32_t StatusCode = 0;
    ShortString<255> StatusText;
    int32_t StatusCounters[3] = {};
};

#pragma pack(pop)

static_assert(sizeof(TFCUVat) == 16);
static_assert(offsetof(TFCUVat, Amount) == 8);
static_assert(sizeof(TFCUBillData) == 136);
static_assert(offsetof(TFCUBillData, OrgNo) == 8);
static_assert(offsetof(TFCUBillData, Till_ID) == 19);
static_assert(offsetof(TFCUBillData, BillNo) == 36);
static_assert(offsetof(TFCUBillData, BillType) == 49);
static_assert(offsetof(TFCUBillData, SumValueOfCorrections) == 56);
static_assert(offsetof(TFCUBillData, TotalSalesAmount) == 64);
static_assert(offsetof(TFCUBillData, VAT1) == 72);
static_assert(offsetof(TFCUBillData, VAT2) == 88);
static_assert(offsetof(TFCUBillData, VAT3) == 104);
static_assert(offsetof(TFCUBillData, VAT4) == 120);
static_assert(sizeof(TFCUResponse) == 840);
static_assert(offsetof(TFCUResponse, ErrorText) == 1);
static_assert(offsetof(TFCUResponse, ControlCode) == 257);
static_assert(offsetof(TFCUResponse, DeviceManuFactureID) == 290);
static_assert(offsetof(TFCUResponse, RetryOption) == 308);
static_assert(offsetof(TFCUResponse, ReceivedErrorList) == 309);
static_assert(offsetof(TFCUResponse, StatusCode) == 568);
static_assert(offsetof(TFCUResponse, StatusText) == 572);
static_assert(offsetof(TFCUResponse, StatusCounters) == 828);

class TFcuDLL : public TBaseDLL {
public:
    TFcuDLL();

    void Activate() { FActive = true; }
    void Deactivate() { FActive = false; }
    // Loaded and not deactivated.
    bool Active() const { return IsLoaded() && FActive; }
    // The hotel's setting asks for a fiscal unit.
    bool SystemExists() const;
    int HotelCustomerNumber() const { return FHotelCustomerNumber; }
    void SetHotelCustomerNumber(int AValue) { FHotelCustomerNumber = AValue; }

    // Asks the unit whether it is ready; the answer decides whether the unit stays active.
    // Without the library file the response's error text tells what to check. Faults inside
    // the library reach the caller with the response untouched.
    bool IsReady(TFCUResponse& FCUResponse, const QString& CS, const QString& OrgNo, const QString& CashRegisterMarking);
    // Registers a receipt while the unit is active: its answer. An inactive unit registers
    // nothing and answers false with the response untouched.
    bool SendReceipt(TFCUResponse& FCUResponse, const QString& CS, const TFCUBillData& FCUReceiptData);

protected:
    QString TableFileName() const override;

private:
    bool FActive = true;
    int FHotelCustomerNumber = 0;
};

class TFiscalDLL {
public:
    // For a positive hotel the instance, made on first use without loading, now for that
    // hotel; otherwise the instance as it is, or nullptr before there is one.
    static TFcuDLL* GetFCU(int AHotelCustomerNumber);
    // Frees the instance; the next GetFCU makes a new one.
    static void Cleanup();
};

namespace FcuDLL {
class TUnitController {
public:
    static void Initialization() {}
    static void Finalization() { TFiscalDLL::Cleanup(); }
};
}   // namespace FcuDLL
