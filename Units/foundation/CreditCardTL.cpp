#include "Units/foundation/CreditCardTL.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <cstring>

TSubWareGroup CreditCardFeeWare;

namespace {

// Process-wide map from bill handles to the buffers their value objects own.
struct TBillRegistry {
    QMutex Lock;
    QHash<uint32_t, char*> Buffers;
    uint32_t Last = 0;

    uint32_t Register(char* buffer)
    {
        QMutexLocker locker(&Lock);
        do {
            ++Last;
        } while (Last == 0 || Buffers.contains(Last));
        Buffers.insert(Last, buffer);
        return Last;
    }
    void Unregister(uint32_t handle)
    {
        if (handle == 0)
            return;
        QMutexLocker locker(&Lock);
        Buffers.remove(handle);
    }
    char* Find(uint32_t handle)
    {
        if (handle == 0)
            return nullptr;
        QMutexLocker locker(&Lock);
        return Buffers.value(handle, nullptr);
    }
};

TBillRegistry& BillRegistry()
{
    static TBillRegistry registry;
    return registry;
}

std::unique_ptr<char[]> NewBill()
{
    auto buffer = std::make_unique<char[]>(TCreditCardVO::BillLength + 1);
    std::memset(buffer.get(), ' ', TCreditCardVO::BillLength);
    buffer[TCreditCardVO::BillLength] = '\0';
    return buffer;
}

QString BillText(const char* buffer)
{
    return buffer ? QString::fromLatin1(buffer, qsizetype(std::strlen(buffer))) : QString();
}

} // namespace

char* BillBufferFromHandle(uint32_t AHandle)
{
    return BillRegistry().Find(AHandle);
}

TCreditCardVO::TCreditCardVO() = default;

TCreditCardVO::~TCreditCardVO()
{
    ReleaseBills();
}

int TCreditCardVO::CardKindConvert(const QString& AIntfKind)
{
    int result = 0;
    for (const auto& row : CreditCardKinds())
        if (row.IKind == AIntfKind)
            result = row.Kind;
    return result;
}

void TCreditCardVO::ReleaseBills()
{
    BillRegistry().Unregister(CardInfo.PreformattedBill_CustCopy);
    BillRegistry().Unregister(CardInfo.PreformattedBill_HotCopy);
    CardInfo.PreformattedBill_CustCopy = 0;
    CardInfo.PreformattedBill_HotCopy = 0;
    FBillCustCopy.reset();
    FBillHotCopy.reset();
}

void TCreditCardVO::Clear()
{
    Result = false;
    Price = 0;
    FeeCC = Currency();
    FeeP = Currency();
    Tips = 0;
    WareText.clear();
    OTN.clear();
    FailureText.clear();
    GTN = 0;
    TransactionNumber = 0;
    ReferenceNumber = 0;
    FolioNumber = 0;
    GuestNumber = -1;

    ReleaseBills();
    FBillCustCopy = NewBill();
    FBillHotCopy = NewBill();
    CardInfo.PreformattedBill_CustCopy = BillRegistry().Register(FBillCustCopy.get());
    CardInfo.PreformattedBill_HotCopy = BillRegistry().Register(FBillHotCopy.get());
}

QString TCreditCardVO::PreformattedBillCustCopy() const
{
    return BillText(FBillCustCopy.get());
}

QString TCreditCardVO::PreformattedBillHotCopy() const
{
    return BillText(FBillHotCopy.get());
}

const std::array<TCreditCardKindRecord, CreditCardKindCount>& CreditCardKinds()
{
    static const std::array<TCreditCardKindRecord, CreditCardKindCount> kinds{{
        {QStringLiteral("00"), 0, QStringLiteral("None"), QStringLiteral("None")},
        {QStringLiteral("99"), 99, QStringLiteral("Unknown"), QStringLiteral("Unknown")},
        {QStringLiteral("01"), 1, QStringLiteral("Visa"), QStringLiteral("Visa")},
        {QStringLiteral("02"), 2, QStringLiteral("MasterCard"), QStringLiteral("MasterCard")},
        {QStringLiteral("03"), 3, QStringLiteral("EuroCard"), QStringLiteral("EuroCard")},
        {QStringLiteral("04"), 4, QStringLiteral("Amex"), QStringLiteral("Amex")},
        {QStringLiteral("05"), 5, QStringLiteral("Diners"), QStringLiteral("Diners")},
        {QStringLiteral("07"), 7, QStringLiteral("Discoverer"), QStringLiteral("Discover")},
        {QStringLiteral("08"), 8, QStringLiteral("DanCard"), QStringLiteral("Dankort")},
        {QStringLiteral("09"), 9, QStringLiteral("EnRoute"), QStringLiteral("EnRoute")},
        {QStringLiteral("13"), 10, QStringLiteral("BonusCard"), QStringLiteral("BonusCard")},
        {QStringLiteral("14"), 11, QStringLiteral("VisaElectron"), QStringLiteral("VisaElectron")},
        {QStringLiteral("11"), 12, QStringLiteral("JCB"), QStringLiteral("JCB")},
        {QStringLiteral("15"), 13, QStringLiteral("VisaErlent"), QStringLiteral("VisaErlent")},
        {QStringLiteral("16"), 14, QStringLiteral("UnionPay"), QStringLiteral("UnionPay")},
        {QStringLiteral("12"), 15, QStringLiteral("LandsBanki"), QStringLiteral("LandsBanki")},
        {QStringLiteral("10"), 16, QStringLiteral("Maestro"), QStringLiteral("Maestro")},
        {QStringLiteral("17"), 17, QStringLiteral("BankAxept"), QStringLiteral("BankAxept")},
        {QStringLiteral("99"), 18, QStringLiteral("SmyrilLine"), QStringLiteral("SmyrilLine")},
        {QStringLiteral("26"), 19, QStringLiteral("Akiliut"), QStringLiteral("Akiliut")},
        {QStringLiteral("41"), 20, QStringLiteral("GN Gavekort"), QStringLiteral("GN Gavekort")},
        {QStringLiteral("58"), 21, QStringLiteral("Mobile Pay"), QStringLiteral("Mobile Pay")},
    }};
    return kinds;
}
