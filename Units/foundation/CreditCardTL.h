#pragma once
// The card payment value object, the 256-byte card information record exchanged with the
// card-payment library, the table of card kinds and the card-fee ware.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/Object.h"
#include "Units/foundation/WareGroupTL.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>

static_assert(std::endian::native == std::endian::little,
              "the card information record is laid out for little-endian hosts");

#pragma pack(push, 1)

// An 8-bit text of capacity N as the card library stores it: a length byte, then N characters.
template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255, "capacity 1 to 255");
    uint8_t Length = 0;
    char Chars[N] = {};

    // Latin-1; characters beyond the capacity are cut off.
    void Assign(const QString& value)
    {
        const QByteArray bytes = value.toLatin1();
        Length = uint8_t(std::min<std::size_t>(std::size_t(bytes.size()), N));
        std::copy_n(bytes.constData(), Length, Chars);
    }
    QString ToString() const
    {
        return QString::fromLatin1(Chars, std::min<std::size_t>(Length, N));
    }
};

// Money inside the record: the raw count of ten-thousandths, 8 bytes little-endian.
struct TPackedCurrency {
    int64_t Raw = 0;
    Currency Value() const { return Currency::FromRaw(Raw); }
    void SetValue(Currency value) { Raw = value.Raw(); }
};

struct TBillCardInfo {
    ShortString<8> InstallNumber;
    ShortString<30> Card_Number_CustCopy;
    ShortString<30> Card_Number_HotCopy;
    ShortString<13> CardTypeText;
    ShortString<2> CardTypeNo;
    ShortString<4> ExpiryDate;
    char ContoCredit;
    ShortString<6> ContoCreditText;
    ShortString<10> ResearchNumber;
    char PinOrSign;
    ShortString<10> AuthorizationCode;
    ShortString<3> AuthorizationStatus;
    TPackedCurrency ConsumedAmount;
    TPackedCurrency CashBackAmount;
    ShortString<103> PText;
    // The record has 4 bytes for each of the two preformatted bills, too small for a
    // pointer on a 64-bit host, so they hold handles of the owning value object's
    // buffers (BillBufferFromHandle); 0 means none.
    uint32_t PreformattedBill_CustCopy;
    uint32_t PreformattedBill_HotCopy;
};

#pragma pack(pop)

static_assert(sizeof(TBillCardInfo) == 256);
static_assert(offsetof(TBillCardInfo, InstallNumber) == 0);
static_assert(offsetof(TBillCardInfo, Card_Number_CustCopy) == 9);
static_assert(offsetof(TBillCardInfo, Card_Number_HotCopy) == 40);
static_assert(offsetof(TBillCardInfo, CardTypeText) == 71);
static_assert(offsetof(TBillCardInfo, CardTypeNo) == 85);
static_assert(offsetof(TBillCardInfo, ExpiryDate) == 88);
static_assert(offsetof(TBillCardInfo, ContoCredit) == 93);
static_assert(offsetof(TBillCardInfo, ContoCreditText) == 94);
static_assert(offsetof(TBillCardInfo, ResearchNumber) == 101);
static_assert(offsetof(TBillCardInfo, PinOrSign) == 112);
static_assert(offsetof(TBillCardInfo, AuthorizationCode) == 113);
static_assert(offsetof(TBillCardInfo, AuthorizationStatus) == 124);
static_assert(offsetof(TBillCardInfo, ConsumedAmount) == 128);
static_assert(offsetof(TBillCardInfo, CashBackAmount) == 136);
static_assert(offsetof(TBillCardInfo, PText) == 144);
static_assert(offsetof(TBillCardInfo, PreformattedBill_CustCopy) == 248);
static_assert(offsetof(TBillCardInfo, PreformattedBill_HotCopy) == 252);

// The zero-terminated buffer behind a preformatted-bill handle, or nullptr for 0 or a
// handle whose value object has released it. Safe to call from any thread.
char* BillBufferFromHandle(uint32_t AHandle);

class TCreditCardVO : public TObject {
public:
    static constexpr int BillLength = 1200;

    TCreditCardVO();
    TCreditCardVO(const TCreditCardVO&) = delete;
    TCreditCardVO& operator=(const TCreditCardVO&) = delete;
    ~TCreditCardVO() override;

    // The suite's card-kind number for the library's code; the last matching row wins.
    static int CardKindConvert(const QString& AIntfKind);

    // Resets the amounts and numbers and gives both preformatted bills fresh buffers of
    // 1200 blanks; the other fields of CardInfo stay as they are.
    void Clear();

    // The two preformatted bills, as zero-terminated Latin-1 texts (empty without buffer).
    QString PreformattedBillCustCopy() const;
    QString PreformattedBillHotCopy() const;
    char* PreformattedBillCustCopyBuffer() const { return FBillCustCopy.get(); }
    char* PreformattedBillHotCopyBuffer() const { return FBillHotCopy.get(); }

    bool Result = false;
    double Price = 0;
    Currency FeeCC;
    Currency FeeP;
    double Tips = 0;
    QString WareText;
    QString OTN;
    // Why the last charge charged nothing when the card system could tell; empty otherwise.
    QString FailureText;
    TBillCardInfo CardInfo{};
    int GTN = 0;
    int TransactionNumber = 0;
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    int FolioNumber = 0;

private:
    void ReleaseBills();

    std::unique_ptr<char[]> FBillCustCopy;
    std::unique_ptr<char[]> FBillHotCopy;
};

struct TCreditCardKindRecord {
    QString IKind;   // the library's two-character code
    int Kind;        // the suite's card-kind number
    QString IText;   // the library's name
    QString Text;    // the name shown
};

constexpr int CreditCardKindCount = 22;
const std::array<TCreditCardKindRecord, CreditCardKindCount>& CreditCardKinds();


struct TSubWareGroup {
    int WareNumber = 0;
    int WareGroupNumber = 0;
    int WareGroupSortNumber = 0;
    TWareGroupType WareGroupPayment = TWareGroupType::wgtware;
    int SortNumber = 0;
    QString Text;
    Currency Price;
    bool Arrangement = false;
    double CurrentStock = 0;
    int OrderAgainLevel = 0;
    int NumberToBuy = 0;
    Currency LastBuyPrice;
    double AvanceProcent = 0;
    QString Department;
    QString DepartmentService;
    int ResultAccountNumber = 0;
    int BalanceAccountNumber = 0;
    int stockAccountNumber = 0;
    int CountryNumber = 0;
    bool AllowZeroPrice = false;
    double DiscountValue = 0;
};

// The ware card fees are posted on; WareNumber 0 means not looked up yet.
extern TSubWareGroup CreditCardFeeWare;
