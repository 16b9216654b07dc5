// TTransactionFX's postings and balances through the database's procedures: one procedure
// object per call on the caller's state, parameters set by name in the procedure's order,
// the outputs read back, the object freed. PostCancelBill keeps its object on the nexus.
#include "Units/economy/TransactionFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BaseX.h"
#include "Units/data/Context.h"
#include "Units/data/DataComponents.h"
#include "Units/data/StoredProcCL.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"

#include <cmath>

const QString TTransactionFX::PostCancelBillInstanceName = QStringLiteral("TExtStoredProc_PostCancelBill");
const QString TTransactionFX::PostMissingPackageStateName = QStringLiteral("TMDIfolio.aPostMissingPackageExecute");

namespace {

const QString PostDaysProc = QStringLiteral("PostDays");
const QString ChargeTablesParam = QStringLiteral("ChargeTables");
const QString PostMissingPackageProc = QStringLiteral("PostMissingPackageTransaction");
// A discount rate travels as a currency of its ten-thousandths.
constexpr double DiscountRateScale = 10000.0;

QString Date8(TDateTime ADate)
{
    return FormatDateTime(QStringLiteral("yyyymmdd"), ADate);
}

// A procedure object of its own for one call.
class TCall {
public:
    TCall(const QString& AProcedure, TDbState* AState) : FProc(nullptr, AProcedure, AState) {}
    TCall& Int(const QString& AName, int AValue)
    {
        FProc.ParamByName(AName).SetAsInteger(AValue);
        return *this;
    }
    TCall& Bool(const QString& AName, bool AValue)
    {
        FProc.ParamByName(AName).SetAsBoolean(AValue);
        return *this;
    }
    TCall& Text(const QString& AName, const QString& AValue)
    {
        FProc.ParamByName(AName).SetAsString(AValue);
        return *this;
    }
    TCall& Money(const QString& AName, Currency AValue)
    {
        SetParamAsCurrency(FProc.ParamByName(AName), AValue);
        return *this;
    }
    // An output parameter: its value cleared before the call.
    TCall& Out(const QString& AName)
    {
        TParam& p = FProc.ParamByName(AName);
        if (p.ParamType() == TParamType::ptUnknown || p.ParamType() == TParamType::ptInput)
            p.SetParamType(TParamType::ptInputOutput);
        p.Clear();
        return *this;
    }
    TExtStoredProc& Proc() { return FProc; }
    void Run() { FProc.ExecProc(); }
    Currency MoneyOut(const QString& AName) { return GetParamAsCurrency(FProc.ParamByName(AName)); }
    int IntOut(const QString& AName)
    {
        const TParam& p = FProc.ParamByName(AName);
        return p.IsNull() ? 0 : p.AsInteger();
    }

private:
    TExtStoredProc FProc;
};

}   // namespace

bool TTransactionFX::PostDays(TDbState* aState, int AReferenceNumber, int AGuestNumber, bool ADayProduct, TDateTime AFromDate,
                              TDateTime AToDate, int AUserIdNumber, int ATurnoverDepartment, bool AChargeAllDayProduct,
                              bool AChargeCancellationFee, bool AChargeTable)
{
    if (!aState)
        return false;
    TCall call(PostDaysProc, aState);
    call.Int(QStringLiteral("ReferenceNumber"), AReferenceNumber)
        .Int(QStringLiteral("GuestNumber"), AGuestNumber)
        .Bool(QStringLiteral("DayProduct"), ADayProduct)
        .Text(QStringLiteral("PostFromDateStr"), Date8(AFromDate))
        .Text(QStringLiteral("PostToDateStr"), Date8(AToDate))
        .Int(QStringLiteral("UserIDNumber"), AUserIdNumber)
        .Int(QStringLiteral("FK_TurnoverDepartment"), ATurnoverDepartment)
        .Bool(QStringLiteral("ChargeAllDayProducts"), AChargeAllDayProduct)
        .Bool(QStringLiteral("ChargeCancellationFee"), AChargeCancellationFee);
    // Older databases know no table bookings here.
    if (TStoredProcCL::CheckIfParameterExists(aState, PostDaysProc, ChargeTablesParam))
        call.Bool(ChargeTablesParam, AChargeTable);
    call.Run();
    return true;
}

bool TTransactionFX::PostProduct(TDbState* aState, const QString& ANote, const QString& ABillText, int ATurnoverDepartment,
                                 int ACountryNumber, bool ADayProduct, bool APriceOverwritten, int AProductNumber, int AProductWareNumber,
                                 int APackageNumber, int AReferenceNumber, int AGuestNumber, int AFolioNumber, int ADateType, int APieces,
                                 int AAdult, int AChild1, int AChild2, int ARoomTypeNumber, int AUserIdNumber, int AHotelCustomerNumber,
                                 TDateTime AProductPriceDate, Currency APrice, float ADiscountRate, int APackageNumber2,
                                 int APackageNumber3, bool AExtraPackageExists, int ACashDesk, bool AChargeOnSystemDate)
{
    if (!aState)
        return false;
    TCall call(QStringLiteral("PostProduct"), aState);
    call.Text(QStringLiteral("Note"), ANote)
        .Bool(QStringLiteral("DayProduct"), ADayProduct)
        .Int(QStringLiteral("ProductNumber"), AProductNumber)
        .Int(QStringLiteral("ProductWareNumber"), AProductWareNumber)
        .Int(QStringLiteral("PackageNumber"), APackageNumber)
        .Int(QStringLiteral("ReferenceNumber"), AReferenceNumber)
        .Int(QStringLiteral("GuestNumber"), AGuestNumber)
        .Int(QStringLiteral("FolioNumber"), AFolioNumber);
    call.Proc().ParamByName(QStringLiteral("ProductPriceDate")).SetAsSQLTimeStamp(AProductPriceDate);
    call.Int(QStringLiteral("DateType"), ADateType)
        .Int(QStringLiteral("Pieces"), APieces)
        .Bool(QStringLiteral("PriceOverWritten"), APriceOverwritten)
        .Money(QStringLiteral("Price"), APrice)
        .Int(QStringLiteral("Adults"), AAdult)
        .Int(QStringLiteral("Child1"), AChild1)
        .Int(QStringLiteral("Child2"), AChild2)
        .Int(QStringLiteral("RoomTypeNumber"), ARoomTypeNumber)
        .Text(QStringLiteral("BillText"), ABillText)
        .Int(QStringLiteral("UserIdNumber"), AUserIdNumber)
        .Int(QStringLiteral("FK_TurnoverDepartment"), ATurnoverDepartment)
        .Int(QStringLiteral("CountryNumber"), ACountryNumber)
        .Int(QStringLiteral("HotelCustomerNumber"), AHotelCustomerNumber)
        .Money(QStringLiteral("DiscountRate"), Currency::FromRaw(std::llround(double(ADiscountRate) * DiscountRateScale)))
        .Int(QStringLiteral("ACashDesk"), ACashDesk)
        .Bool(QStringLiteral("AChargeOnSystemDate"), AChargeOnSystemDate);
    if (AExtraPackageExists)
        call.Int(QStringLiteral("PackageNumber2"), APackageNumber2).Int(QStringLiteral("PackageNumber3"), APackageNumber3);
    call.Run();
    return true;
}

Currency TTransactionFX::ChargeAndCalcCancellationFee(TDbState* AState, int AReferenceNumber, bool ATotalAmount, bool AIncludeOutOfHouse,
                                                      bool AIgnoreReservationStatuses, int AFirstAddressNumber, bool AAllGuestNumbers,
                                                      int ACountryNumber, int AUserIDNumber, int ADepartment, int AGuestNumber)
{
    TCall call(QStringLiteral("ChargeAndCalcCancellationFee"), AState);
    call.Int(QStringLiteral("ReferenceNumber"), AReferenceNumber)
        .Int(QStringLiteral("GuestNumber"), AGuestNumber)
        .Int(QStringLiteral("FK_Department"), ADepartment)
        .Int(QStringLiteral("UserIDNumber"), AUserIDNumber)
        .Int(QStringLiteral("CountryNumber"), ACountryNumber)
        .Int(QStringLiteral("AllGuestNumbers"), AAllGuestNumbers ? 1 : 0)
        .Int(QStringLiteral("FirstAddressNumber"), AFirstAddressNumber)
        .Int(QStringLiteral("IgnoreReservationStatuses"), AIgnoreReservationStatuses ? 1 : 0)
        .Int(QStringLiteral("IncludeOutOfHouse"), AIncludeOutOfHouse ? 1 : 0)
        .Money(QStringLiteral("TotalAmount"), Currency())
        .Money(QStringLiteral("CancellationFeeAmount"), Currency());
    call.Run();
    return call.MoneyOut(ATotalAmount ? QStringLiteral("TotalAmount") : QStringLiteral("CancellationFeeAmount"));
}

bool TTransactionFX::ChargeDeparturePackageWhenErlyCheckout(TDbState* aState, int AReferenceNumber, int AGuestNumber,
                                                            int ATurnoverDepartment)
{
    if (!aState)
        return false;
    TCall call(QStringLiteral("ChargeDeparturePackageWhenErlyCheckout"), aState);
    call.Int(QStringLiteral("ReferenceNumber"), AReferenceNumber)
        .Int(QStringLiteral("GuestNumber"), AGuestNumber)
        .Int(QStringLiteral("FK_TurnoverDepartment"), ATurnoverDepartment)
        .Run();
    return true;
}

bool TTransactionFX::OnlinePost(TDbState* AState, int AReferenceNumber, int AGuestNumber, const QString& AWareTextOverwrite,
                                const QString& ANote, Currency AAmount, Currency ACreditCardFee, bool AOverwriteCheckForMultipleTransactions,
                                int AUserIdNumber, const QString& AOnlinePaymentId, const QString& AOnlineTransactionId,
                                int& ATransNrShowOnBill)
{
    if (!AState)
        return false;
    TCall call(QStringLiteral("OnlinePostering"), AState);
    call.Int(QStringLiteral("Referencenumber"), AReferenceNumber)
        .Int(QStringLiteral("AGuestNumber"), AGuestNumber)
        .Text(QStringLiteral("WareTextOverwrite"), AWareTextOverwrite)
        .Money(QStringLiteral("TotalPrice"), AAmount)
        .Money(QStringLiteral("ACreditCardFee"), ACreditCardFee)
        .Text(QStringLiteral("Note"), ANote)
        .Bool(QStringLiteral("AOverwriteCheckForMultipleTransactions"), AOverwriteCheckForMultipleTransactions)
        .Int(QStringLiteral("AUserId"), AUserIdNumber)
        .Text(QStringLiteral("AOnlinePaymentId"), AOnlinePaymentId)
        .Text(QStringLiteral("AOnlineTransactionId"), AOnlineTransactionId)
        .Out(QStringLiteral("TransNrShowOnBill"));
    call.Run();
    ATransNrShowOnBill = call.IntOut(QStringLiteral("TransNrShowOnBill"));
    return true;
}

bool TTransactionFX::OnlinePostExt(TDbState* aState, int AWareNumber, int AHotelCustomerNumber, int AFolioNumber, int APieces,
                                   Currency AAmount, const QString& AWareTextOverwrite, int AUserIdNumber)
{
    if (!aState)
        return false;
    TCall call(QStringLiteral("OnlinePosteringExt"), aState);
    call.Int(QStringLiteral("AWareNumber"), AWareNumber)
        .Int(QStringLiteral("AHotelCustomerNumber"), AHotelCustomerNumber)
        .Int(QStringLiteral("AFolioNumber"), AFolioNumber)
        .Money(QStringLiteral("AAmount"), AAmount)
        .Int(QStringLiteral("APieces"), APieces)
        .Text(QStringLiteral("AWareTextOverwrite"), AWareTextOverwrite)
        .Int(QStringLiteral("AUserIdNumber"), AUserIdNumber)
        .Run();
    return true;
}

QString TTransactionFX::PaymentTypeCSV(const TSetOfPaymentTypes& APaymentTypes)
{
    QStringList ordinals;
    for (int kind = int(TPaymentType::ptNotDefined); kind < PaymentTypeCount; ++kind)
        if (APaymentTypes.Contains(TPaymentType(kind)))
            ordinals << QString::number(kind);
    return ordinals.join(QLatin1Char(','));
}

bool TTransactionFX::PostCancelBill(TDbState* aState, int FkInvoice, int AUserIdNumber, int ACashBox, const TSetOfPaymentTypes& APaymentTypes)
{
    if (!aState)
        return false;
    auto* sp = dynamic_cast<TExtStoredProc*>(Nexus().FindComponent(PostCancelBillInstanceName));
    if (sp)
        sp->SetState(aState);
    else
        sp = static_cast<TExtStoredProc*>(Nexus().InsertComponent(
            PostCancelBillInstanceName, std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("PostCancelBill"), aState, false)));
    sp->ParamByName(QStringLiteral("FkInvoice")).SetAsInteger(FkInvoice);
    sp->ParamByName(QStringLiteral("AUserIdNumber")).SetAsInteger(AUserIdNumber);
    sp->ParamByName(QStringLiteral("ACashBox")).SetAsInteger(ACashBox);
    sp->ParamByName(QStringLiteral("APaymentTypeCSV")).SetAsString(PaymentTypeCSV(APaymentTypes));
    sp->ExecProc();
    return true;
}

bool TTransactionFX::PostMissingTransactionTotal(TDbState* aState, int AFolioNumber)
{
    if (!aState)
        return false;
    TCall(QStringLiteral("PostMissingTransactionTotal"), aState).Int(QStringLiteral("AFolioNumber"), AFolioNumber).Run();
    return true;
}

bool TTransactionFX::PostMissingTransaction(TDbState* aState, int AGlobalTransactionNumber)
{
    if (!aState)
        return false;
    TCall(QStringLiteral("PostMissingTransaction"), aState).Int(QStringLiteral("AGlobalTransactionNumber"), AGlobalTransactionNumber).Run();
    return true;
}

bool TTransactionFX::PostMissingPackage(TDbState* aState, int AFolioNumber)
{
    if (!TStoredProcCL::StoredProcExists(TXState::GetDefaultState(), PostMissingPackageProc))
        return false;
    bool result = false;
    const auto logResult = [&result] {
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letDebug, QStringLiteral("TTransactionFX.PostMissingPackage"), QStringLiteral("Result"), {result},
                     TParamPrintStyle::ppsBasic2);
    };
    try {
        TDbState* state = aState ? aState : TXState::Get(PostMissingPackageStateName, nullptr, true);
        try {
            TCall call(PostMissingPackageProc, state);
            call.Int(QStringLiteral("FolioNumber"), AFolioNumber).Out(QStringLiteral("ARecordFixed"));
            call.Run();
            const TParam& fixed = call.Proc().ParamByName(QStringLiteral("ARecordFixed"));
            result = !fixed.IsNull() && fixed.AsBoolean();
        } catch (...) {
            if (!aState)
                TXState::Drop(state, true, false);
            throw;
        }
        if (!aState)
            TXState::Drop(state, true, false);
    } catch (...) {
        logResult();
        throw;
    }
    logResult();
    return result;
}

bool TTransactionFX::PostDepositDiff(TDbState* aState, int AFolioNumber)
{
    if (!aState)
        return false;
    TCall(QStringLiteral("PostDepositDiff"), aState).Int(QStringLiteral("AFolioNumber"), AFolioNumber).Run();
    return true;
}

bool TTransactionFX::PostDepositDiffAll(TDbState* AState)
{
    if (!AState)
        return false;
    TCall(QStringLiteral("PostDepositDiffAll"), AState).Run();
    return true;
}

bool TTransactionFX::MoveTransactionsToOtherHotel(TDbState* aState, int AGlobalTransactionNumber, int AMoveToHotelCustomerNumber)
{
    if (!aState)
        return false;
    TCall(QStringLiteral("MoveTransactionsToOtherHotel"), aState)
        .Int(QStringLiteral("AGlobalTransactionNumber"), AGlobalTransactionNumber)
        .Int(QStringLiteral("AMoveToHotelCustomerNumber"), AMoveToHotelCustomerNumber)
        .Run();
    return true;
}

bool TTransactionFX::BalanceEconomy(TDbState* AXState, int AHotelCustomerNumber, Currency& AInhouseSaldo, Currency& ADueDepSaldo,
                                    Currency& AWantedDepSaldo, Currency& ADebtorAllSaldo, Currency& ADebtorDepositSaldo)
{
    TCall call(QStringLiteral("BalanceEconomy"), AXState ? AXState : TXState::GetDefaultState());
    call.Int(QStringLiteral("AHotelCustomerNumber"), AHotelCustomerNumber);
    for (const QString& name : {QStringLiteral("InhouseSaldo"), QStringLiteral("DueDepSaldo"), QStringLiteral("WantedDepSaldo"),
                                QStringLiteral("DebtorAllSaldo"), QStringLiteral("DebtorDepositSaldo")})
        call.Out(name);
    call.Run();
    AInhouseSaldo = call.MoneyOut(QStringLiteral("InhouseSaldo"));
    ADueDepSaldo = call.MoneyOut(QStringLiteral("DueDepSaldo"));
    AWantedDepSaldo = call.MoneyOut(QStringLiteral("WantedDepSaldo"));
    ADebtorAllSaldo = call.MoneyOut(QStringLiteral("DebtorAllSaldo"));
    ADebtorDepositSaldo = call.MoneyOut(QStringLiteral("DebtorDepositSaldo"));
    return true;
}

bool TTransactionFX::BalanceEconomyGetAccountBalance(TDbState* AXState, int AHotelCustomerNumber, Currency& AInhouseSaldo,
                                                     Currency& ADueDepSaldo, Currency& AWantedDepSaldo, TDateTime ADateTime)
{
    TCall call(QStringLiteral("BalanceEconomyGetAccountBalance"), AXState ? AXState : TXState::GetDefaultState());
    call.Int(QStringLiteral("AHotelCustomerNumber"), AHotelCustomerNumber).Text(QStringLiteral("ADateStamp"), Date8(ADateTime));
    for (const QString& name : {QStringLiteral("InhouseSaldo"), QStringLiteral("DueDepSaldo"), QStringLiteral("WantedDepSaldo")})
        call.Out(name);
    call.Run();
    AInhouseSaldo = call.MoneyOut(QStringLiteral("InhouseSaldo"));
    ADueDepSaldo = call.MoneyOut(QStringLiteral("DueDepSaldo"));
    AWantedDepSaldo = call.MoneyOut(QStringLiteral("WantedDepSaldo"));
    return true;
}

bool TTransactionFX::GetVatValueAndAccountnumbers(bool ADayProduct, int AGetVatFromNumber, int ATypeNumber, int& AWareNumber,
                                                  float& AVATValue)
{
    TCall call(QStringLiteral("GetVatValueAndAccountnumbers"), TXState::GetDefaultState());
    call.Bool(QStringLiteral("DayProduct"), ADayProduct)
        .Int(QStringLiteral("GetVatFromNumber"), AGetVatFromNumber)
        .Int(QStringLiteral("TypeNumber"), ATypeNumber)
        .Out(QStringLiteral("WareNumber"))
        .Out(QStringLiteral("VatValue"));
    call.Run();
    AWareNumber = call.IntOut(QStringLiteral("WareNumber"));
    const TParam& vat = call.Proc().ParamByName(QStringLiteral("VatValue"));
    AVATValue = vat.IsNull() ? 0.0f : float(vat.AsFloat());
    return true;
}

void TTransactionFX::CityTaxGetAmount(int AProductWareLinkNumber, int& AWareNumber, Currency& AAmount)
{
    TCall call(QStringLiteral("CityTaxGetAmount"), TXState::GetDefaultState());
    call.Int(QStringLiteral("AProductWareLinkNumber"), AProductWareLinkNumber)
        .Out(QStringLiteral("ACityTaxWareNumber"))
        .Out(QStringLiteral("ACityTaxAmount"));
    call.Run();
    AWareNumber = call.IntOut(QStringLiteral("ACityTaxWareNumber"));
    AAmount = call.MoneyOut(QStringLiteral("ACityTaxAmount"));
}

bool TTransactionFX::UpdateMovedDeletedDeposit(TDbState* aState, int AFolioNumber, int AGlobalTransactionNumber)
{
    TBaseQuery query(nullptr, aState);
    query.SQL().SetText(QStringLiteral("/*TTransactionFX.UpdateMovedDeletedDeposit*/UPDATE Transactions SET MovedDeleted = 0 WHERE FolioNumber = ")
                     + QString::number(AFolioNumber) + QStringLiteral(" AND MovedDeleted = 1 ") + QStringLiteral(" AND GlobalTransactionNumber = ")
                     + QString::number(AGlobalTransactionNumber) + QStringLiteral(" AND ISNULL(DepositFollowupNumber, 0) > 0"));
    query.ExecSQL();
    return true;
}
