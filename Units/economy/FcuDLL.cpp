#include "Units/economy/FcuDLL.h"

#include "Platform/payment/PaymentLibraries.h"
#include "Units/foundation/InstallPackTL.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/settings/HotelSetupTX.h"

#include <QFileInfo>
#include <cstring>

static_assert(sizeof(TFCUBillData) == sizeof(TLibFCUBillData) && offsetof(TFCUBillData, BillType) == offsetof(TLibFCUBillData, BillType),
              "the receipt crosses byte for byte");
static_assert(sizeof(TFCUResponse) == sizeof(TLibFCUResponse) &&
                  offsetof(TFCUResponse, ReceivedErrorList) == offsetof(TLibFCUResponse, ReceivedErrorList),
              "the unit's answer crosses byte for byte");

namespace {

constexpr int OrgNoLength = 10;
constexpr int CashRegisterMarkingLength = 16;
constexpr int ErrorTextLength = 255;

std::unique_ptr<TFcuDLL>& Instance()
{
    static std::unique_ptr<TFcuDLL> instance;
    return instance;
}

void CopyResponse(const TLibFCUResponse& AAnswer, TFCUResponse& AResponse)
{
    std::memcpy(static_cast<void*>(&AResponse), &AAnswer, sizeof(AResponse));
}

}   // namespace

TFcuDLL::TFcuDLL()
{
    Create(false);
}

QString TFcuDLL::TableFileName() const
{
    return InstallPackageFileName(InstallPackFiscalUnitLibrary);
}

bool TFcuDLL::SystemExists() const
{
    return THotelSetupTX::SettingBool(TSetting::hsFiscalPrinterSweden, FHotelCustomerNumber);
}

bool TFcuDLL::IsReady(TFCUResponse& FCUResponse, const QString& CS, const QString& OrgNo, const QString& CashRegisterMarking)
{
    LoadLibrary();
    bool result = false;
    if (Active()) {
        const QString org = OrgNo.left(OrgNoLength);
        const QString marking = CashRegisterMarking.left(CashRegisterMarkingLength);
        TAbstractLogBase* log = ProcessLog();
        if (log)
            log->Add(TLogEntryType::letInfo, ClassName() + QStringLiteral(".IsReadyFCU Before call"),
                     QStringLiteral("ConnectString;Org;CashRM"), {CS, org, marking}, TParamPrintStyle::ppsBasic);
        auto* entry = Entry<TLibIsFiscalControlUnitReady>(QStringLiteral("IsFiscalControlUnitReady"));
        TLibFCUResponse answer{};
        const TLibStr255 connect = LibText<TLibStr255>(CS);
        const TLibStr10 orgNo = LibText<TLibStr10>(org);
        entry(&answer, &connect, &orgNo);
        CopyResponse(answer, FCUResponse);
        result = FCUResponse.Success != 0;
        FActive = result;
        if ((log = ProcessLog()))
            log->Add(TLogEntryType::letInfo, ClassName() + QStringLiteral(".IsReadyFCU After call"),
                     QStringLiteral("Result;RecoverOption;CashRM;Org;DMI;ControlCode;ErrorText"),
                     {result, int(FCUResponse.RetryOption), marking, org, FCUResponse.DeviceManuFactureID.ToString(),
                      FCUResponse.ControlCode.ToString(), FCUResponse.ErrorText.ToString()},
                     TParamPrintStyle::ppsBasic);
    } else if (!QFileInfo(GetFileName()).isFile()) {
        const QString hint = QStringLiteral("1. Check the library '") + TableFileName() + QStringLiteral("' is available.\r") +
                             QStringLiteral("2. Check the FCU on the network is available");
        FCUResponse.ErrorText.Assign(hint.left(ErrorTextLength));
    }
    return result;
}

bool TFcuDLL::SendReceipt(TFCUResponse& FCUResponse, const QString& CS, const TFCUBillData& FCUReceiptData)
{
    // An inactive unit registers nothing, and says so: a receipt it did not take is no
    // registered receipt.
    bool result = false;
    LoadLibrary();
    if (Active()) {
        auto* entry = Entry<TLibRegisterBillWithFCU>(QStringLiteral("RegisterBillWithFCU"));
        TLibFCUResponse answer{};
        const TLibStr255 connect = LibText<TLibStr255>(CS);
        TLibFCUBillData bill;
        std::memcpy(&bill, &FCUReceiptData, sizeof(bill));
        entry(&answer, &connect, &bill);
        CopyResponse(answer, FCUResponse);
        result = FCUResponse.Success != 0;
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letInfo, ClassName() + QStringLiteral(".SendReceipt"),
                     QStringLiteral("Result;RecoverOption;Cashbox;Bill;Type;DMI;ControlCode;ErrorText"),
                     {result, int(FCUResponse.RetryOption), FCUReceiptData.Till_ID.ToString(), FCUReceiptData.BillNo.ToString(),
                      int(FCUReceiptData.BillType), FCUResponse.DeviceManuFactureID.ToString(), FCUResponse.ControlCode.ToString(),
                      FCUResponse.ErrorText.ToString()},
                     TParamPrintStyle::ppsBasic);
    }
    return result;
}

TFcuDLL* TFiscalDLL::GetFCU(int AHotelCustomerNumber)
{
    std::unique_ptr<TFcuDLL>& instance = Instance();
    if (AHotelCustomerNumber <= 0)
        return instance.get();
    if (!instance)
        instance = std::make_unique<TFcuDLL>();
    instance->SetHotelCustomerNumber(AHotelCustomerNumber);
    return instance.get();
}

void TFiscalDLL::Cleanup()
{
    Instance().reset();
}
