// The tests' own card-payment and fiscal-unit library, built as a shared object under each
// file name the program loads. Each entry answers what the script file names for it and
// appends one line with its arguments to the record file; both files are named by the
// environment (PaymentTestLibraryScript, PaymentTestLibraryRecord), read at every call.
//
// A script line is an entry name and its answers, "name=value" separated by blanks, values
// percent-encoded ("%20" a blank). Every entry knows result= (its return value) and throw=
// (it raises a C++ exception with that text, standing for a fault inside the library); the
// others are read by the entries below. A record line is the entry name and "name=value"
// fields separated by tabs, with backslash escapes (\t \n \r \\ and \xHH).
//
// PAYMENT_TEST_CARD builds the card entries, PAYMENT_TEST_FISCAL the fiscal ones,
// PAYMENT_TEST_PARTIAL only the presence query and the readiness query (a library that lacks
// entries).
#include "Platform/payment/PaymentLibraries.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TAnswers = std::map<std::string, std::string>;

std::string Decode(const std::string& AText)
{
    std::string result;
    for (std::size_t i = 0; i < AText.size(); ++i) {
        if (AText[i] == '%' && i + 2 < AText.size()) {
            result += char(std::stoi(AText.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            result += AText[i];
        }
    }
    return result;
}

// The script's answers for one entry; an entry the script does not name gets none.
TAnswers Answers(const char* AEntry)
{
    TAnswers answers;
    const char* path = std::getenv("PaymentTestLibraryScript");
    if (!path)
        return answers;
    std::ifstream script(path);
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name != AEntry)
            continue;
        answers.clear();   // the last line of an entry holds
        std::string word;
        while (words >> word) {
            const std::size_t equals = word.find('=');
            if (equals != std::string::npos)
                answers[word.substr(0, equals)] = Decode(word.substr(equals + 1));
        }
    }
    return answers;
}

std::string Answer(const TAnswers& AAnswers, const char* AName, const std::string& ADefault = std::string())
{
    const auto it = AAnswers.find(AName);
    return it == AAnswers.end() ? ADefault : it->second;
}

long long Number(const TAnswers& AAnswers, const char* AName, long long ADefault)
{
    const auto it = AAnswers.find(AName);
    return it == AAnswers.end() ? ADefault : std::stoll(it->second);
}

std::string Escaped(const std::string& AText)
{
    std::string result;
    for (const unsigned char c : AText) {
        switch (c) {
        case '\t': result += "\\t"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\\': result += "\\\\"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                char hex[5];
                std::snprintf(hex, sizeof(hex), "\\x%02X", c);
                result += hex;
            } else {
                result += char(c);
            }
        }
    }
    return result;
}

// One record line, written when it goes: the entry has recorded its arguments by then,
// also when it raises afterwards.
class TRecord {
public:
    explicit TRecord(const char* AEntry) : FLine(AEntry) {}
    ~TRecord()
    {
        if (const char* path = std::getenv("PaymentTestLibraryRecord")) {
            std::ofstream record(path, std::ios::app | std::ios::binary);
            record << FLine << '\n';
        }
    }
    TRecord(const TRecord&) = delete;
    TRecord& operator=(const TRecord&) = delete;

    TRecord& Add(const char* AName, const std::string& AValue)
    {
        FLine += '\t';
        FLine += AName;
        FLine += '=';
        FLine += Escaped(AValue);
        return *this;
    }
    TRecord& Add(const char* AName, long long AValue) { return Add(AName, std::to_string(AValue)); }
    TRecord& Add(const char* AName, unsigned long long AValue) { return Add(AName, std::to_string(AValue)); }
    TRecord& Add(const char* AName, int AValue) { return Add(AName, (long long)AValue); }
    template <typename TLibText>
    TRecord& Text(const char* AName, const TLibText* AText)
    {
        if (!AText)
            return Add(AName, std::string("<null>"));
        const std::size_t length = std::min<std::size_t>(AText->Length, sizeof(AText->Chars));
        Add(AName, std::string(AText->Chars, length));
        return Add((std::string(AName) + ".length").c_str(), int(AText->Length));
    }

private:
    std::string FLine;
};

template <typename TLibText>
void Assign(TLibText& AText, const std::string& AValue)
{
    const std::size_t length = std::min(AValue.size(), sizeof(AText.Chars));
    std::memcpy(AText.Chars, AValue.data(), length);
    AText.Length = uint8_t(length);
}

// Raises when the script asks for a fault; called after the arguments are recorded.
void MaybeThrow(const TAnswers& AAnswers)
{
    const auto it = AAnswers.find("throw");
    if (it != AAnswers.end())
        throw std::runtime_error(it->second);
}

#if defined(PAYMENT_TEST_CARD)
// The bill texts go into the program's buffers behind the record's handles.
void WriteBills(const TAnswers& AAnswers, TLibBillCardInfo* AInfo, TRecord& ARecord)
{
    ARecord.Add("billhandles", std::to_string(AInfo->PreformattedBill_CustCopy) + "," +
                                   std::to_string(AInfo->PreformattedBill_HotCopy));
    const std::string bill = Answer(AAnswers, "bill");
    if (bill.empty())
        return;
    auto* buffer = reinterpret_cast<TLibBillBuffer*>(dlsym(RTLD_DEFAULT, TLIB_BILL_BUFFER_SYMBOL));
    if (!buffer)
        throw std::runtime_error("the program exports no bill buffers");
    for (const uint32_t handle : {AInfo->PreformattedBill_CustCopy, AInfo->PreformattedBill_HotCopy})
        if (char* text = buffer(handle)) {
            const std::size_t length = std::min<std::size_t>(bill.size(), TLIB_BILL_LENGTH);
            std::memcpy(text, bill.data(), length);
            text[length] = '\0';
        }
}

// The record's texts the script names: cardtypeno, authstatus, cardtype, hotcopy, custcopy,
// expiry, authcode.
void FillCardInfo(const TAnswers& AAnswers, TLibBillCardInfo* AInfo)
{
    const auto fill = [&](const char* AName, auto& AText) {
        const std::string value = Answer(AAnswers, AName);
        if (!value.empty())
            Assign(AText, value);
    };
    fill("cardtypeno", AInfo->CardTypeNo);
    fill("authstatus", AInfo->AuthorizationStatus);
    fill("cardtype", AInfo->CardTypeText);
    fill("hotcopy", AInfo->Card_Number_HotCopy);
    fill("custcopy", AInfo->Card_Number_CustCopy);
    fill("expiry", AInfo->ExpiryDate);
    fill("authcode", AInfo->AuthorizationCode);
}
#endif

}   // namespace

#if defined(PAYMENT_TEST_CARD) || defined(PAYMENT_TEST_PARTIAL)
TLibBool CreditCardSystemPresent(TLibWindow AApplication, TLibBool* ATerminalBased, TLibBool* ATerminalAttached,
                                 int32_t* AValue, int32_t AHCN, int32_t AOne)
{
    const TAnswers answers = Answers("CreditCardSystemPresent");
    TRecord record("CreditCardSystemPresent");
    record.Add("application", (unsigned long long)AApplication).Add("hcn", AHCN).Add("one", AOne);
    MaybeThrow(answers);
    *ATerminalBased = TLibBool(Number(answers, "terminalbased", 0));
    *ATerminalAttached = TLibBool(Number(answers, "attached", 0));
    *AValue = int32_t(Number(answers, "value", 0));
    return TLibBool(Number(answers, "result", 1));
}
#endif

#if defined(PAYMENT_TEST_CARD)
int32_t AddXternalCardData(TLibWindow AWindow, const TLibStr255* AIdentifier, const TLibStr255* ACardNumber,
                           const TLibStr255* AExpiryYear, const TLibStr255* AExpiryMonth, int32_t AHCN, int32_t AUser)
{
    const TAnswers answers = Answers("AddXternalCardData");
    TRecord record("AddXternalCardData");
    record.Add("window", (unsigned long long)AWindow)
        .Text("identifier", AIdentifier)
        .Text("card", ACardNumber)
        .Text("year", AExpiryYear)
        .Text("month", AExpiryMonth)
        .Add("hcn", AHCN)
        .Add("user", AUser);
    MaybeThrow(answers);
    return int32_t(Number(answers, "result", 1));
}

TLibBool ValidateCard(TLibWindow AWindow, const TLibStr255* AIdentifier, const TLibStr255* ACustomer, int32_t AZero,
                      int32_t AHCN, int32_t AUser, TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("ValidateCard");
    TRecord record("ValidateCard");
    record.Add("window", (unsigned long long)AWindow)
        .Text("identifier", AIdentifier)
        .Text("customer", ACustomer)
        .Add("zero", AZero)
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool CheckInCard(TLibWindow AWindow, const TLibStr255* AIdentifier, const TLibStr255* ACustomer, TLibCurrency AAmount,
                     int32_t AHCN, int32_t AUser, TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("CheckInCard");
    TRecord record("CheckInCard");
    record.Add("window", (unsigned long long)AWindow)
        .Text("identifier", AIdentifier)
        .Text("customer", ACustomer)
        .Add("amount", (long long)AAmount)
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool ChargeCard(TLibWindow AApplication, const TLibStr255* AIdentifier, const TLibStr255* ACustomer,
                    TLibCurrency AAmount, TLibStr255* AOpenTransaction, int32_t ACapacity, TLibBillCardInfo* ABillCardInfo,
                    TLibBool ACredit, int32_t AHCN, int32_t AUser, TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("ChargeCard");
    TRecord record("ChargeCard");
    record.Add("application", (unsigned long long)AApplication)
        .Text("identifier", AIdentifier)
        .Text("customer", ACustomer)
        .Add("amount", (long long)AAmount)
        .Add("capacity", ACapacity)
        .Add("credit", int(ACredit))
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    WriteBills(answers, ABillCardInfo, record);
    MaybeThrow(answers);
    Assign(*AOpenTransaction, Answer(answers, "otn"));
    FillCardInfo(answers, ABillCardInfo);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool ChargeCardTID(TLibWindow AApplication, const TLibStr255* AIdentifier, const TLibStr255* ACustomer,
                       TLibCurrency* AAmount, TLibStr255* AOpenTransaction, int32_t ACapacity, int32_t AGlobalTransactionNumber,
                       TLibCurrency* AFeeAmount, TLibBillCardInfo* ABillCardInfo, TLibBool ACredit, int32_t AHCN,
                       int32_t AUser, TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("ChargeCardTID");
    TRecord record("ChargeCardTID");
    record.Add("application", (unsigned long long)AApplication)
        .Text("identifier", AIdentifier)
        .Text("customer", ACustomer)
        .Add("amount", (long long)*AAmount)
        .Add("capacity", ACapacity)
        .Add("gtn", AGlobalTransactionNumber)
        .Add("credit", int(ACredit))
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    WriteBills(answers, ABillCardInfo, record);
    MaybeThrow(answers);
    Assign(*AOpenTransaction, Answer(answers, "otn"));
    *AAmount = Number(answers, "amount", *AAmount);
    *AFeeAmount = Number(answers, "fee", *AFeeAmount);
    FillCardInfo(answers, ABillCardInfo);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool CheckOutCard(TLibWindow AApplication, const TLibStr255* AIdentifier, const TLibStr255* ACustomer,
                      TLibCurrency ATips, TLibCurrency AExtra, const TLibStr255* AOpenTransaction, TLibCardError* AError,
                      int32_t AHCN, int32_t AUser, TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("CheckOutCard");
    TRecord record("CheckOutCard");
    record.Add("application", (unsigned long long)AApplication)
        .Text("identifier", AIdentifier)
        .Text("customer", ACustomer)
        .Add("tips", (long long)ATips)
        .Add("extra", (long long)AExtra)
        .Text("otn", AOpenTransaction)
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    MaybeThrow(answers);
    *AError = TLibCardError(Number(answers, "error", TLIB_CCE_NONE));
    return TLibBool(Number(answers, "result", 1));
}

uint8_t CheckOutCardWithFinalBillReturnedTID(TLibWindow AApplication, const TLibStr255* AIdentifier,
                                             const TLibStr255* ACustomer, TLibCurrency ATips, TLibCurrency AExtra,
                                             int32_t AGlobalTransactionNumber, TLibCurrency* AFeeAmount,
                                             TLibCardError* AError, TLibBillCardInfo* ABillCardInfo, int32_t AHCN,
                                             int32_t AUser, TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("CheckOutCardWithFinalBillReturnedTID");
    TRecord record("CheckOutCardWithFinalBillReturnedTID");
    record.Add("application", (unsigned long long)AApplication)
        .Text("identifier", AIdentifier)
        .Text("customer", ACustomer)
        .Add("tips", (long long)ATips)
        .Add("extra", (long long)AExtra)
        .Add("gtn", AGlobalTransactionNumber)
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    WriteBills(answers, ABillCardInfo, record);
    MaybeThrow(answers);
    *AFeeAmount = Number(answers, "fee", *AFeeAmount);
    *AError = TLibCardError(Number(answers, "error", TLIB_CCE_NONE));
    FillCardInfo(answers, ABillCardInfo);
    return uint8_t(Number(answers, "result", 0));
}

TLibBool CancelCardTID(TLibWindow AApplication, const TLibStr255* AIdentifier, const TLibStr255* ACustomer,
                       int32_t AGlobalTransactionNumber, TLibCardError* AError, int32_t AHCN, int32_t AUser,
                       TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("CancelCardTID");
    TRecord record("CancelCardTID");
    record.Add("application", (unsigned long long)AApplication)
        .Text("identifier", AIdentifier)
        .Text("customer", ACustomer)
        .Add("gtn", AGlobalTransactionNumber)
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    MaybeThrow(answers);
    *AError = TLibCardError(Number(answers, "error", TLIB_CCE_NONE));
    return TLibBool(Number(answers, "result", 1));
}

TLibBool CancelUnusedCards(TLibWindow AApplication, const TLibStr255* AIdentifier, int32_t AHCN, int32_t AUser,
                           TLibWindow APrintWindow)
{
    const TAnswers answers = Answers("CancelUnusedCards");
    TRecord record("CancelUnusedCards");
    record.Add("application", (unsigned long long)AApplication)
        .Text("identifier", AIdentifier)
        .Add("hcn", AHCN)
        .Add("user", AUser)
        .Add("print", (unsigned long long)APrintWindow);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool OpenCurrentHeap(TLibWindow AWindow, int32_t AHCN, int32_t AUser)
{
    const TAnswers answers = Answers("OpenCurrentHeap");
    TRecord record("OpenCurrentHeap");
    record.Add("window", (unsigned long long)AWindow).Add("hcn", AHCN).Add("user", AUser);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool CloseCurrentHeap(TLibWindow AWindow, int32_t AHCN, int32_t AUser, int32_t AZero)
{
    const TAnswers answers = Answers("CloseCurrentHeap");
    TRecord record("CloseCurrentHeap");
    record.Add("window", (unsigned long long)AWindow).Add("hcn", AHCN).Add("user", AUser).Add("zero", AZero);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool RetrieveAllTerminalLogsAndReports(TLibWindow AApplication, int32_t AHCN, int32_t AUser, int32_t AZero)
{
    const TAnswers answers = Answers("RetrieveAllTerminalLogsAndReports");
    TRecord record("RetrieveAllTerminalLogsAndReports");
    record.Add("application", (unsigned long long)AApplication).Add("hcn", AHCN).Add("user", AUser).Add("zero", AZero);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool SelectWiFiTerm(TLibWindow AWindow, int32_t AHCN, int32_t AUser)
{
    const TAnswers answers = Answers("SelectWiFiTerm");
    TRecord record("SelectWiFiTerm");
    record.Add("window", (unsigned long long)AWindow).Add("hcn", AHCN).Add("user", AUser);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}

TLibBool PrintThisPDFStreamOnWiFiTerm(TLibWindow AWindow, const uint8_t* APdf, uint64_t ALength, int32_t AHCN, int32_t AOne)
{
    const TAnswers answers = Answers("PrintThisPDFStreamOnWiFiTerm");
    TRecord record("PrintThisPDFStreamOnWiFiTerm");
    record.Add("window", (unsigned long long)AWindow)
        .Add("pdf", std::string(reinterpret_cast<const char*>(APdf), std::size_t(ALength)))
        .Add("length", (unsigned long long)ALength)
        .Add("hcn", AHCN)
        .Add("one", AOne);
    MaybeThrow(answers);
    return TLibBool(Number(answers, "result", 1));
}
#endif

#if defined(PAYMENT_TEST_FISCAL) || defined(PAYMENT_TEST_PARTIAL)
namespace {

// pattern=1 fills every byte of the answer with a sequence a test can check whole; the named
// fields are set after it.
void FillResponse(const TAnswers& AAnswers, TLibFCUResponse* AResponse)
{
    if (Number(AAnswers, "pattern", 0) != 0) {
        auto* bytes = reinterpret_cast<uint8_t*>(AResponse);
        for (std::size_t i = 0; i < sizeof(*AResponse); ++i)
            bytes[i] = uint8_t(i * 7 + 3);
    }
    AResponse->Success = TLibBool(Number(AAnswers, "success", 1));
    if (AAnswers.count("errortext"))
        Assign(AResponse->ErrorText, Answer(AAnswers, "errortext"));
    if (AAnswers.count("controlcode"))
        Assign(AResponse->ControlCode, Answer(AAnswers, "controlcode"));
    if (AAnswers.count("dmi"))
        Assign(AResponse->DeviceManuFactureID, Answer(AAnswers, "dmi"));
    if (AAnswers.count("retry"))
        AResponse->RetryOption = TLibRetryOptions(Number(AAnswers, "retry", TLIB_RETRY_NA));
}

}   // namespace

void IsFiscalControlUnitReady(TLibFCUResponse* AResponse, const TLibStr255* AConnectString, const TLibStr10* AOrgNo)
{
    const TAnswers answers = Answers("IsFiscalControlUnitReady");
    TRecord record("IsFiscalControlUnitReady");
    record.Text("connect", AConnectString).Text("org", AOrgNo);
    MaybeThrow(answers);
    FillResponse(answers, AResponse);
}
#endif

#if defined(PAYMENT_TEST_FISCAL)
void RegisterBillWithFCU(TLibFCUResponse* AResponse, const TLibStr255* AConnectString, TLibFCUBillData* ABillData)
{
    const TAnswers answers = Answers("RegisterBillWithFCU");
    TRecord record("RegisterBillWithFCU");
    char timeStamp[32];
    std::snprintf(timeStamp, sizeof(timeStamp), "%.6f", ABillData->TimeStamp);
    record.Text("connect", AConnectString)
        .Add("timestamp", std::string(timeStamp))
        .Text("org", &ABillData->OrgNo)
        .Text("till", &ABillData->Till_ID)
        .Text("bill", &ABillData->BillNo)
        .Add("type", int(ABillData->BillType))
        .Add("corrections", (long long)ABillData->SumValueOfCorrections)
        .Add("total", (long long)ABillData->TotalSalesAmount)
        .Add("vat1", std::to_string(ABillData->VAT1.Rate) + "/" + std::to_string(ABillData->VAT1.Amount))
        .Add("vat4", std::to_string(ABillData->VAT4.Rate) + "/" + std::to_string(ABillData->VAT4.Amount));
    MaybeThrow(answers);
    FillResponse(answers, AResponse);
}
#endif
