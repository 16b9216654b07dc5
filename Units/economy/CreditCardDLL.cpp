#include "Units/economy/CreditCardDLL.h"

#include "Platform/payment/PaymentLibraries.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/ExtQuery.h"
#include "Units/economy/CardLibraryHost.h"
#include "Units/economy/CreditCard.h"
#include "Units/foundation/FloatCL.h"
#include "Units/foundation/InstallPackTL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <cstring>
#include <memory>

using CreditCardDLL::TCreditCardError;

static_assert(sizeof(TBillCardInfo) == sizeof(TLibBillCardInfo), "the card information record crosses byte for byte");
static_assert(offsetof(TBillCardInfo, PText) == offsetof(TLibBillCardInfo, PText));
static_assert(offsetof(TBillCardInfo, PreformattedBill_CustCopy) == offsetof(TLibBillCardInfo, PreformattedBill_CustCopy));
static_assert(TCreditCardVO::BillLength == TLIB_BILL_LENGTH);
static_assert(sizeof(TCreditCardError) == sizeof(TLibCardError));

// The bill buffers behind the card record's handles, for the library (TLibBillBuffer).
extern "C" __attribute__((visibility("default"))) char* VelkadoCardBillBuffer(uint32_t AHandle)
{
    return BillBufferFromHandle(AHandle);
}

namespace {

constexpr int PresenceConstant = 1;   // the last argument of the presence query
constexpr int NoValue = 0;            // the fixed 0 arguments of some entries
constexpr int AmountDecimals = 2;     // a check-in amount's decimals
constexpr int YearsPerCentury = 100;
constexpr uint8_t CheckoutIdFailure = 2;
const QString FolioIdentifier = QStringLiteral("F");

// The library's answers and the program's values for it, for the whole process.
struct TCardLibraryState {
    std::unique_ptr<TCreditCardDLL> Instance;
    TLibraryWindow hApp = 0;
    const TLibraryWindow hPrint = 0;
    int RememberedHotel = 0;
    bool Asked = false;          // whether the presence answer is known
    bool IsTerminalBased = false;   // the presence answer
    bool IActive = true;
    bool TerminalAttached = false;
    int32_t PresenceValue = 0;   // filled by the presence query, read by nobody
};

TCardLibraryState& State()
{
    static TCardLibraryState state;
    return state;
}

const QString& LibraryClass()
{
    static const QString name = QStringLiteral("TCreditCardDLL");
    return name;
}

void LogInfo(const QString& AName, const QString& ANames, const TConstArray& AValues)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, LibraryClass() + AName, ANames, AValues, TParamPrintStyle::ppsBasic);
}

// What both charges log before the call.
void LogChargeBefore(const QString& AName, const QString& AIdentifier, const QString& ACustomer, Currency AAmount,
                     bool ACredit, int AHotel, int AUser)
{
    const TCardLibraryState& state = State();
    LogInfo(AName, QStringLiteral("HotRefId;Customer;Amount;Credit;hApp;hPrint;HCN;User"),
            {AIdentifier, ACustomer, AAmount, ACredit, state.hApp, state.hPrint, AHotel, AUser});
}

void LogMethodError(const QString& AOperation, const QString& AMessage)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, LibraryClass() + u'.' + AOperation + QStringLiteral(" Dll Method Error"), AMessage);
}

QString FaultMessage(std::exception_ptr AFault)
{
    try {
        std::rethrow_exception(AFault);
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    } catch (...) {
        return QStringLiteral("unknown fault inside the library");
    }
}

// Runs one entry inside the exception frame: a fault is logged under the operation's name and
// answers AOnFault.
template <typename TResult, typename TCall>
TResult CallInFrame(const QString& AOperation, TResult AOnFault, TCall&& ACall)
{
    try {
        return ACall();
    } catch (...) {
        LogMethodError(AOperation, FaultMessage(std::current_exception()));
        return AOnFault;
    }
}

TLibStr255 Str255(const QString& AValue)
{
    return LibText<TLibStr255>(AValue);
}

// The card record crosses as bytes, in and out.
TLibBillCardInfo ToLibrary(const TBillCardInfo& AInfo)
{
    TLibBillCardInfo info;
    std::memcpy(&info, &AInfo, sizeof(info));
    return info;
}

void FromLibrary(const TLibBillCardInfo& AInfo, TBillCardInfo& AResult)
{
    std::memcpy(static_cast<void*>(&AResult), &AInfo, sizeof(AResult));
}

// "reference/guest", always the guest form.
QString GuestIdentifier(int AReferenceNumber, int AGuestNumber)
{
    return QStringLiteral("%1/%2").arg(AReferenceNumber).arg(AGuestNumber);
}

int CardTypeNumber(const TBillCardInfo& AInfo)
{
    return AInfo.CardTypeNo.ToString().trimmed().toInt();
}

TAddCardError AddCardResult(int32_t ACode)
{
    switch (ACode) {
    case 1:
        return TAddCardError::aceNone;
    case 0:
        return TAddCardError::aceCheckSumError;
    case -1:
        return TAddCardError::aceProcessingErrorSeeLog;
    case -2:
        return TAddCardError::aceUniqueIDAlreadyUsed;
    case -3:
        return TAddCardError::aceCCSystemDoesNotExist;
    case -4:
        return TAddCardError::aceCardTypeNotsupported;
    default:
        return TAddCardError::aceUnknown;
    }
}

QString TwoDigits(int AValue)
{
    return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0'));
}

std::shared_ptr<ICardLibraryHost>& InstalledHost()
{
    static std::shared_ptr<ICardLibraryHost> host;
    return host;
}

QMutex& HostLock()
{
    static QMutex lock;
    return lock;
}

}   // namespace

namespace CardLibraryHost {

void Set(std::shared_ptr<ICardLibraryHost> AHost)
{
    QMutexLocker locker(&HostLock());
    InstalledHost() = std::move(AHost);
}

std::shared_ptr<ICardLibraryHost> Get()
{
    QMutexLocker locker(&HostLock());
    return InstalledHost();
}

}   // namespace CardLibraryHost

namespace CreditCardDLL {

QString CreditCardErrorName(TCreditCardError AError)
{
    switch (AError) {
    case TCreditCardError::cceNone:
        return QStringLiteral("cceNone");
    case TCreditCardError::cceUnspecified:
        return QStringLiteral("cceUnspecified");
    case TCreditCardError::cceRecNotFound:
        return QStringLiteral("cceRecNotFound");
    }
    return QString::number(int(AError));
}

void TUnitController::Initialization()
{
    TCreditCardDLL::Reset();
}

void TUnitController::Finalization()
{
    State().Instance.reset();
}

}   // namespace CreditCardDLL

TCreditCardDLL::TCreditCardDLL(bool ALoad)
{
    Create(ALoad);
}

TCreditCardDLL::~TCreditCardDLL() = default;

QString TCreditCardDLL::TableFileName() const
{
    return InstallPackageFileName(InstallPackCreditCardLibrary);
}

void TCreditCardDLL::BeforeCall()
{
    if (const auto host = CardLibraryHost::Get()) {
        FSavedReaderEnabled = host->KeyboardReaderEnabled();
        host->SetKeyboardReaderEnabled(false, LibraryClass() + QStringLiteral(".BeforeCall"));
    }
}

void TCreditCardDLL::AfterCall()
{
    if (const auto host = CardLibraryHost::Get())
        host->SetKeyboardReaderEnabled(FSavedReaderEnabled, LibraryClass() + QStringLiteral(".AfterCall"));
}

TCreditCardDLL& TCreditCardDLL::Library()
{
    TCardLibraryState& state = State();
    if (!state.Instance)
        state.Instance.reset(new TCreditCardDLL(true));
    return *state.Instance;
}

bool TCreditCardDLL::LibraryLoaded()
{
    const TCardLibraryState& state = State();
    return state.Instance && state.Instance->IsLoaded();
}

QString TCreditCardDLL::HotReservationIdentifier(int AReferenceNumber, int AGuestNumber)
{
    if (AGuestNumber < 0)
        return FolioIdentifier + QString::number(AReferenceNumber);
    return GuestIdentifier(AReferenceNumber, AGuestNumber);
}

bool TCreditCardDLL::IsEnabled(int AHotelCustomerNumber)
{
    // The setting first: with the interface off the library is not even looked for.
    return THotelSetupTX::SettingInt(TSetting::hsCreditCardInterFace, AHotelCustomerNumber) >= 1 && Library().IsEnabled();
}

bool TCreditCardDLL::SystemExists(int AHotelCustomerNumber)
{
    TCardLibraryState& state = State();
    if (AHotelCustomerNumber > 0 && AHotelCustomerNumber != state.RememberedHotel)
        state.RememberedHotel = AHotelCustomerNumber;
    if (!IsEnabled(state.RememberedHotel)) {
        state.IActive = false;
        return false;
    }
    if (!state.Asked) {
        state.IActive = true;
        state.Asked = true;
        state.IsTerminalBased = false;
        TCreditCardDLL& dll = Library();
        dll.LoadLibrary();
        bool present = false;
        TLibBool terminalBased = 0;
        TLibBool attached = 0;
        {
            TCallFrame frame(dll);
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
            if (state.hApp == 0)
                if (const auto host = CardLibraryHost::Get())
                    state.hApp = host->MainWindowHandle();
            auto* entry = dll.Entry<TLibCreditCardSystemPresent>(QStringLiteral("CreditCardSystemPresent"));
            try {
                present = entry(state.hApp, &terminalBased, &attached, &state.PresenceValue, state.RememberedHotel,
                                PresenceConstant) != 0;
            } catch (...) {
                if (TAbstractLogBase* log = ProcessLog())
                    log->Add(TLogEntryType::letError, LibraryClass() + QStringLiteral(".TCreditCardSystemPresent Dll Method Error"),
                             FaultMessage(std::current_exception()));
                present = false;
                terminalBased = 0;
                attached = 0;
            }
            state.TerminalAttached = attached != 0;
            if (terminalBased != 0) {
                state.IsTerminalBased = true;
                state.IActive = state.TerminalAttached;
            } else {
                state.IActive = present;
            }
        }
        LogInfo(QStringLiteral(".SystemExists - SystemPresent post"), QStringLiteral("Result;IsTerminalBased;TerminalAttached;IActive;HCN;hApp;hPrint"),
                {present, state.IsTerminalBased, state.TerminalAttached, state.IActive, state.RememberedHotel, state.hApp,
                 state.hPrint});
    }
    return state.IsTerminalBased ? state.IActive : true;
}

const QString TCreditCardDLL::TerminalNotConnected = QStringLiteral("No card terminal is connected: nothing was charged.");

bool TCreditCardDLL::TerminalMissing(int AHotelCustomerNumber)
{
    return !SystemExists(AHotelCustomerNumber) && IsEnabled(State().RememberedHotel) && TerminalBased() && !Connected();
}

bool TCreditCardDLL::TerminalBased()
{
    return State().Asked && State().IsTerminalBased;
}

bool TCreditCardDLL::Connected()
{
    return State().TerminalAttached;
}

bool TCreditCardDLL::Active(int AHotelCustomerNumber)
{
    const bool present = SystemExists(AHotelCustomerNumber);
    TCardLibraryState& state = State();
    if (TerminalBased()) {
        const bool wasActive = state.IActive;
        state.IActive = state.TerminalAttached;
        if (wasActive && !state.IActive)
            LogInfo(QStringLiteral(".Active"), QStringLiteral("TerminalBased;TerminalAttached"),
                    {state.IsTerminalBased, state.TerminalAttached});
    }
    return present && state.IActive;
}

void TCreditCardDLL::Reset()
{
    TCardLibraryState& state = State();
    state.IActive = true;
    state.TerminalAttached = false;
    state.Asked = false;
    state.IsTerminalBased = false;
    state.RememberedHotel = 0;
    CreditCardFeeWare.WareNumber = 0;
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, LibraryClass() + QStringLiteral(".Reset"));
}

TAddCardError TCreditCardDLL::AddCardToReservation(TLibraryWindow AHandle, int AReferenceNumber, int AGuestNumber,
                                                   const QString& ACreditCardNumber, TDateTime AExpireDate,
                                                   int AHotelCustomerNumber, int AUserIDNumber)
{
    if (!SystemExists(AHotelCustomerNumber))
        return TAddCardError::aceUnknown;
    int year = 0, month = 0, day = 0;
    DecodeDate(AExpireDate, year, month, day);
    while (year >= YearsPerCentury)
        year -= YearsPerCentury;
    const QString identifier = HotReservationIdentifier(AReferenceNumber, AGuestNumber);
    const QString y = TwoDigits(year);
    const QString m = TwoDigits(month);
    TCreditCardDLL& dll = Library();
    TAddCardError result;
    {
        TCallFrame frame(dll);
        auto* entry = dll.Entry<TLibAddXternalCardData>(QStringLiteral("AddXternalCardData"));
        const TLibStr255 id = Str255(identifier), card = Str255(ACreditCardNumber), libYear = Str255(y),
                         libMonth = Str255(m);
        result = CallInFrame(QStringLiteral("AddCardToReservation"), TAddCardError::aceUnknown, [&] {
            return AddCardResult(entry(AHandle, &id, &card, &libYear, &libMonth, AHotelCustomerNumber, AUserIDNumber));
        });
    }
    LogInfo(QStringLiteral(".AddCardToReservation"), QStringLiteral("HotRefId;CC;Y;M"),
            {identifier, TCreditCard::BlurCardNumber(ACreditCardNumber), y, m});
    return result;
}

bool TCreditCardDLL::VerifyCreditCard(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber,
                                      TLibraryWindow AHandle, TLibraryWindow hPrintHandle, int HotelCustomerNumber,
                                      int UserIdNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    TCreditCardDLL& dll = Library();
    TCallFrame frame(dll);
    auto* entry = dll.Entry<TLibValidateCard>(QStringLiteral("ValidateCard"));
    const TLibStr255 id = Str255(GuestIdentifier(ReferenceNumber, GuestNumber));
    const TLibStr255 customer = Str255(QString::number(GuestCustomerNumber));
    return CallInFrame(QStringLiteral("VerifyCreditCard"), false, [&] {
        return entry(AHandle, &id, &customer, NoValue, HotelCustomerNumber, UserIdNumber, hPrintHandle) != 0;
    });
}

bool TCreditCardDLL::CheckInCreditCard(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber, Currency Amount,
                                       TLibraryWindow AHandle, TLibraryWindow hPrintHandle, int HotelCustomerNumber,
                                       int UserIdNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    const QString identifier = GuestIdentifier(ReferenceNumber, GuestNumber);
    const QString customerText = QString::number(GuestCustomerNumber);
    const Currency amount = TFloat::Round(Amount, AmountDecimals);
    TCreditCardDLL& dll = Library();
    bool result = false;
    {
        TCallFrame frame(dll);
        auto* entry = dll.Entry<TLibCheckInCard>(QStringLiteral("CheckInCard"));
        const TLibStr255 id = Str255(identifier), customer = Str255(customerText);
        try {
            result = entry(AHandle, &id, &customer, amount.Raw(), HotelCustomerNumber, UserIdNumber, hPrintHandle) != 0;
        } catch (...) {
            // Logged like every fault, then left to the caller.
            LogMethodError(QStringLiteral("CheckInCreditCard"), FaultMessage(std::current_exception()));
            throw;
        }
    }
    LogInfo(QStringLiteral(".CheckInCreditCard"), QStringLiteral("HotRefId;Customer;Result;Amount;HCN;UN"),
            {identifier, customerText, result, amount, HotelCustomerNumber, UserIdNumber});
    return result;
}

bool TCreditCardDLL::ChargeCreditCard(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber, Currency Amount,
                                      QString& OpenTransactionNumber, TBillCardInfo& BillCardInfo, bool Credit,
                                      int HotelCustomerNumber, int UserIdNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    TCardLibraryState& state = State();
    const QString identifier = HotReservationIdentifier(ReferenceNumber, GuestNumber);
    const QString customerText = QString::number(GuestCustomerNumber);
    TCreditCardDLL& dll = Library();
    bool result = false;
    QString otn;
    {
        TCallFrame frame(dll);
        LogChargeBefore(QStringLiteral(".ChargeCreditCard before call"), identifier, customerText, Amount, Credit,
                        HotelCustomerNumber, UserIdNumber);
        auto* entry = dll.Entry<TLibChargeCard>(QStringLiteral("ChargeCard"));
        const TLibStr255 id = Str255(identifier), customer = Str255(customerText);
        TLibStr255 buffer{};
        TLibBillCardInfo info = ToLibrary(BillCardInfo);
        result = CallInFrame(QStringLiteral("ChargeCreditCard"), false, [&] {
            const bool charged = entry(state.hApp, &id, &customer, Amount.Raw(), &buffer, TLIB_OPEN_TRANSACTION_CAPACITY,
                                       &info, Credit ? 1 : 0, HotelCustomerNumber, UserIdNumber, state.hPrint) != 0;
            FromLibrary(info, BillCardInfo);
            return charged;
        });
        otn = LibTextString(buffer);
        if (result)
            OpenTransactionNumber = otn;
    }
    LogInfo(QStringLiteral(".ChargeCreditCard"), QStringLiteral("HotRefId;Customer;Result;Amount;OTN;HCN;UN;iCardTypeNo"),
            {identifier, customerText, result, Amount, otn, HotelCustomerNumber, UserIdNumber, CardTypeNumber(BillCardInfo)});
    return result;
}

bool TCreditCardDLL::ChargeCreditCardTId(int ReferenceNumber, int GuestNumber, int GuestCustomerNumber,
                                         Currency& Amount, int GTN, Currency& FeeAmount, TBillCardInfo& BillCardInfo,
                                         bool Credit, int HotelCustomerNumber, int UserIdNumber)
{
    if (TerminalMissing(HotelCustomerNumber)) {
        LogMethodError(QStringLiteral("ChargeCreditCardTId"), TerminalNotConnected);
        return false;
    }
    if (!SystemExists(HotelCustomerNumber))
        return true;
    TCardLibraryState& state = State();
    const QString identifier = HotReservationIdentifier(ReferenceNumber, GuestNumber);
    const QString customerText = QString::number(GuestCustomerNumber);
    TCreditCardDLL& dll = Library();
    bool result = false;
    QString otn;
    {
        TCallFrame frame(dll);
        LogChargeBefore(QStringLiteral(".ChargeCreditCardTId before call"), identifier, customerText, Amount, Credit,
                        HotelCustomerNumber, UserIdNumber);
        auto* entry = dll.Entry<TLibChargeCardTID>(QStringLiteral("ChargeCardTID"));
        const TLibStr255 id = Str255(identifier), customer = Str255(customerText);
        TLibStr255 buffer{};
        TLibBillCardInfo info = ToLibrary(BillCardInfo);
        TLibCurrency amount = Amount.Raw();
        TLibCurrency fee = FeeAmount.Raw();
        result = CallInFrame(QStringLiteral("ChargeCreditCardTId"), false, [&] {
            const bool charged = entry(state.hApp, &id, &customer, &amount, &buffer, TLIB_OPEN_TRANSACTION_CAPACITY, GTN,
                                       &fee, &info, Credit ? 1 : 0, HotelCustomerNumber, UserIdNumber, state.hPrint) != 0;
            FromLibrary(info, BillCardInfo);
            Amount = Currency::FromRaw(amount);
            FeeAmount = Currency::FromRaw(fee);
            return charged;
        });
        otn = LibTextString(buffer);
    }
    LogInfo(QStringLiteral(".ChargeCreditCardTId After call"),
            QStringLiteral("HotRefId;Customer;Credit;Result;Amount;OTN;HCN;UN;GTN;FeeAmount"),
            {identifier, customerText, Credit, result, Amount, otn, HotelCustomerNumber, UserIdNumber, GTN, FeeAmount});
    return result;
}

bool TCreditCardDLL::CheckOut(TCreditCardError& ErrorType, int ReferenceNumber, int GuestNumber, int GuestCustomerNumber,
                              Currency TipsAmount, Currency ExtraAmount, const QString& OpenTransactionNumber,
                              int HotelCustomerNumber, int UserIdNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    TCardLibraryState& state = State();
    const QString identifier = HotReservationIdentifier(ReferenceNumber, GuestNumber);
    const QString customerText = QString::number(GuestCustomerNumber);
    TCreditCardDLL& dll = Library();
    bool result = false;
    {
        TCallFrame frame(dll);
        auto* entry = dll.Entry<TLibCheckOutCard>(QStringLiteral("CheckOutCard"));
        const TLibStr255 id = Str255(identifier), customer = Str255(customerText), otn = Str255(OpenTransactionNumber);
        TLibCardError error = TLibCardError(ErrorType);
        result = CallInFrame(QStringLiteral("CheckOut"), false, [&] {
            const bool done = entry(state.hApp, &id, &customer, TipsAmount.Raw(), ExtraAmount.Raw(), &otn, &error,
                                    HotelCustomerNumber, UserIdNumber, state.hPrint) != 0;
            ErrorType = TCreditCardError(error);
            return done;
        });
    }
    LogInfo(QStringLiteral(".CheckoutCreditCard"), QStringLiteral("HotRefId;Customer;Result;Error;Tips;Extra;OTN;HCN;UN"),
            {identifier, customerText, result, int(ErrorType), TipsAmount, ExtraAmount, OpenTransactionNumber,
             HotelCustomerNumber, UserIdNumber});
    return result;
}

bool TCreditCardDLL::CheckoutId(TCreditCardError& ErrorType, int ReferenceNumber, int GuestNumber, int GuestCustomerNumber,
                                Currency TipsAmount, Currency& FeeAmount, int GTN, TBillCardInfo& BillCardInfo,
                                int HotelCustomerNumber, int UserIdNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    TCardLibraryState& state = State();
    const QString identifier = HotReservationIdentifier(ReferenceNumber, GuestNumber);
    const QString customerText = QString::number(GuestCustomerNumber);
    TCreditCardDLL& dll = Library();
    bool result = false;
    {
        TCallFrame frame(dll);
        LogInfo(QStringLiteral(".CheckoutId before call"), QStringLiteral("HotRefId;Customer;Tips;GTN;hApp;hPrint;HCN;User"),
                {identifier, customerText, TipsAmount, GTN, state.hApp, state.hPrint, HotelCustomerNumber, UserIdNumber});
        auto* entry = dll.Entry<TLibCheckOutCardWithFinalBillReturnedTID>(QStringLiteral("CheckOutCardWithFinalBillReturnedTID"));
        const TLibStr255 id = Str255(identifier), customer = Str255(customerText);
        TLibCurrency fee = FeeAmount.Raw();
        TLibCardError error = TLibCardError(ErrorType);
        TLibBillCardInfo info = ToLibrary(BillCardInfo);
        result = CallInFrame(QStringLiteral("CheckoutId"), false, [&] {
            const uint8_t answer = entry(state.hApp, &id, &customer, TipsAmount.Raw(), NoValue, GTN, &fee, &error, &info,
                                         HotelCustomerNumber, UserIdNumber, state.hPrint);
            FeeAmount = Currency::FromRaw(fee);
            ErrorType = TCreditCardError(error);
            FromLibrary(info, BillCardInfo);
            return answer != CheckoutIdFailure;
        });
    }
    LogInfo(QStringLiteral(".CheckoutId"), QStringLiteral("HotRefId;Customer;Result;ErrorType;Fee"),
            {identifier, customerText, result, CreditCardDLL::CreditCardErrorName(ErrorType), FeeAmount});
    return result;
}

bool TCreditCardDLL::CancelCreditCard(TCreditCardError& ErrorType, int ReferenceNumber, int GuestNumber,
                                      int GuestCustomerNumber, int GTN, int HotelCustomerNumber, int UserIdNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    TCardLibraryState& state = State();
    const QString identifier = HotReservationIdentifier(ReferenceNumber, GuestNumber);
    const QString customerText = QString::number(GuestCustomerNumber);
    const QString entryName = QStringLiteral("CancelCardTID");
    TCreditCardDLL& dll = Library();
    bool result = false;
    {
        TCallFrame frame(dll);
        LogInfo(u'.' + entryName + QStringLiteral(" before call"), QStringLiteral("HotRefId;CustomerNumber;GTN;hApp;hPrint;HCN;User"),
                {identifier, customerText, GTN, state.hApp, state.hPrint, HotelCustomerNumber, UserIdNumber});
        auto* entry = dll.Entry<TLibCancelCardTID>(entryName);
        const TLibStr255 id = Str255(identifier), customer = Str255(customerText);
        TLibCardError error = TLibCardError(ErrorType);
        result = CallInFrame(QStringLiteral("CancelCreditCard"), false, [&] {
            const bool cancelled = entry(state.hApp, &id, &customer, GTN, &error, HotelCustomerNumber, UserIdNumber,
                                         state.hPrint) != 0;
            ErrorType = TCreditCardError(error);
            return cancelled;
        });
    }
    LogInfo(u'.' + entryName, QStringLiteral("Result;ErrorType;HotRefId;Customer;GTN;HCN;UN"),
            {result, int(ErrorType), identifier, customerText, GTN, HotelCustomerNumber, UserIdNumber});
    return result;
}

bool TCreditCardDLL::CancelUnusedCreditCards(int ReferenceNumber, int GuestNumber, int HotelCustomerNumber, int UserIdNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    TCardLibraryState& state = State();
    TCreditCardDLL& dll = Library();
    TCallFrame frame(dll);
    auto* entry = dll.Entry<TLibCancelUnusedCards>(QStringLiteral("CancelUnusedCards"));
    const TLibStr255 id = Str255(HotReservationIdentifier(ReferenceNumber, GuestNumber));
    return CallInFrame(QStringLiteral("CancelUnusedCreditCards"), false, [&] {
        return entry(state.hApp, &id, HotelCustomerNumber, UserIdNumber, state.hPrint) != 0;
    });
}

namespace {

QString HeapFailureText(const QString& AEntry, const QString& AMessage, TLibraryWindow AHandle, int AHotel, int AUser)
{
    return QStringLiteral("Call to %1 failed with the following error:\r\r%2\r\rParams:Handle=%3,AHotelCustomerNumber=%4,AUserIdNumber=%5")
        .arg(AEntry, AMessage)
        .arg(AHandle)
        .arg(AHotel)
        .arg(AUser);
}

}   // namespace

bool TCreditCardDLL::OpenHeap(TLibraryWindow AHandle, int AHotelCustomerNumber, int AUserIdNumber)
{
    if (!SystemExists(AHotelCustomerNumber))
        return true;
    TCreditCardDLL& dll = Library();
    bool result = false;
    {
        TCallFrame frame(dll);
        try {
            auto* entry = dll.Entry<TLibOpenCurrentHeap>(QStringLiteral("OpenCurrentHeap"));
            result = entry(AHandle, AHotelCustomerNumber, AUserIdNumber) != 0;
        } catch (...) {
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, LibraryClass() + QStringLiteral(".OpenHeap"),
                         HeapFailureText(QStringLiteral("OpenCurrentHeap"), FaultMessage(std::current_exception()), AHandle,
                                         AHotelCustomerNumber, AUserIdNumber));
            result = false;
        }
    }
    LogInfo(QStringLiteral(".After OpenHeap call"), QStringLiteral("Result"), {result});
    return result;
}

bool TCreditCardDLL::CloseHeap(TLibraryWindow AHandle, int AHotelCustomerNumber, int AUserIdNumber)
{
    int presenceHotel = AHotelCustomerNumber;
    if (AHotelCustomerNumber <= 0)
        if (const auto user = SettingsNeighbours::SignedInUser(); user && user->LoggedIn())
            presenceHotel = user->HotelCustomerNumber();
    if (!SystemExists(presenceHotel))
        return true;
    TCreditCardDLL& dll = Library();
    bool result = false;
    {
        TCallFrame frame(dll);
        try {
            auto* entry = dll.Entry<TLibCloseCurrentHeap>(QStringLiteral("CloseCurrentHeap"));
            result = entry(AHandle, AHotelCustomerNumber, AUserIdNumber, NoValue) != 0;
        } catch (...) {
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, LibraryClass() + QStringLiteral(".CloseHeap CloseCurrentHeap Exception:"),
                         QStringLiteral("Msg"), {FaultMessage(std::current_exception())}, TParamPrintStyle::ppsBasic);
            result = false;
        }
    }
    LogInfo(QStringLiteral(".After CloseHeap call"), QStringLiteral("Result"), {result});
    return result;
}

bool TCreditCardDLL::FlushAllTerminals(int AHotelCustomerNumber, int AUserIdNumber)
{
    if (!SystemExists(AHotelCustomerNumber))
        return true;
    TCardLibraryState& state = State();
    TCreditCardDLL& dll = Library();
    TCallFrame frame(dll);
    try {
        auto* entry = dll.Entry<TLibRetrieveAllTerminalLogsAndReports>(QStringLiteral("RetrieveAllTerminalLogsAndReports"));
        return entry(state.hApp, AHotelCustomerNumber, AUserIdNumber, NoValue) != 0;
    } catch (...) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, LibraryClass() + QStringLiteral(".FlushAllTerminals"),
                     HeapFailureText(QStringLiteral("FlushAllTerminals"), FaultMessage(std::current_exception()), state.hApp,
                                     AHotelCustomerNumber, AUserIdNumber));
        return false;
    }
}

bool TCreditCardDLL::SelectWifiTerm(int AHotelCustomerNumber, int AUserIdNumber)
{
    if (!SystemExists(AHotelCustomerNumber))
        return true;
    TCreditCardDLL& dll = Library();
    bool result = false;
    {
        TCallFrame frame(dll);
        LogInfo(QStringLiteral(".SelectWiFiTerm before call"), QStringLiteral("HCN;User"), {AHotelCustomerNumber, AUserIdNumber});
        auto* entry = dll.Entry<TLibSelectWiFiTerm>(QStringLiteral("SelectWiFiTerm"));
        result = CallInFrame(QStringLiteral("SelectWifiTerm"), false,
                             [&] { return entry(NoValue, AHotelCustomerNumber, AUserIdNumber) != 0; });
    }
    LogInfo(QStringLiteral(".SelectWiFiTerm"), QStringLiteral("Result"), {result});
    return result;
}

bool TCreditCardDLL::PrintPDFOnWiFiTerm(const QString& FileName, int HotelCustomerNumber)
{
    if (!SystemExists(HotelCustomerNumber))
        return true;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    const QByteArray pdf = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot read file \"%1\". %2").arg(FileName, file.errorString()));
    TCreditCardDLL& dll = Library();
    TCallFrame frame(dll);
    auto* entry = dll.Entry<TLibPrintThisPDFStreamOnWiFiTerm>(QStringLiteral("PrintThisPDFStreamOnWiFiTerm"));
    return CallInFrame(QStringLiteral("PrintPDFOnWiFiTerm"), false, [&] {
        return entry(NoValue, reinterpret_cast<const uint8_t*>(pdf.constData()), uint64_t(pdf.size()), HotelCustomerNumber,
                     PresenceConstant) != 0;
    });
}

Currency TCreditCardDLL::AutorizedAmount(int AReferenceNumber, int AGuestNumber)
{
    // Numbers only go into the identifier, so the text cannot change the statement.
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*%1.AutorizedAmout*/SELECT SUM(AuthorizationAmount) FROM IntCreditCardsOnReservations WITH (NOLOCK) "
                                         "WHERE HotReservationIdentifier = '%2' AND OpenTransaction = 1")
                              .arg(LibraryClass(), HotReservationIdentifier(AReferenceNumber, AGuestNumber)));
    query.Open();
    if (query.IsEmpty() || query.Fields(0)->IsNull())
        return Currency();
    return query.Fields(0)->AsCurrency();
}

bool TCreditCardDLL::CardAuthorized(int AReferenceNumber, int AGuestNumber)
{
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("/*TBaseQuery.CardAuthorized*/SELECT COUNT(*) FROM IntCreditCardsOnReservations WITH(NOLOCK) "
                                         "WHERE (OpenTransaction=1) AND (RecordClosed IS NULL OR RecordClosed=0)"));
    // Numbers only go into the identifier, so the text cannot change the statement.
    if (AGuestNumber >= 0)
        query.SelectSQL().Add(QStringLiteral("AND HotReservationIdentifier='%1/%2'").arg(AReferenceNumber).arg(AGuestNumber));
    else
        query.SelectSQL().Add(QStringLiteral("AND HotReservationIdentifier LIKE '%1/%'").arg(AReferenceNumber));
    try {
        query.Open();
        return !query.IsEmpty() && query.Fields(0)->AsInteger() > 0;
    } catch (const std::exception& e) {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, QStringLiteral("TBaseQuery.CardAuthorized"), QStringLiteral("Checking if CardAuthorized failed!"),
                     QStringLiteral("SQL;Error"), {query.SelectSQL().Text(), ExceptionMessage(e)}, TParamPrintStyle::ppsBasic);
        return false;
    }
}

int TCreditCardDLL::ChargedOnlyTransactionCount(int Reference, int Guest)
{
    // Numbers only go into the identifier, so the text cannot change the statement.
    TExtQuery query;
    query.SelectSQL().Add(QStringLiteral("SELECT COUNT(*) FROM IntCreditCardsOnReservations  WITH (NOLOCK) WHERE OTCharged = 1 "
                                         "AND RecordClosed = 0 AND HotReservationIdentifier LIKE '%1'")
                              .arg(HotReservationIdentifier(Reference, Guest)));
    query.Open();
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}
