#include "Units/economymanager/TransactionChargeTX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/dataclasses/WareFX.h"
#include "Units/economymanager/ChargeAsync.h"
#include "Units/economymanager/TransactionMX.h"
#include "Units/foundation/FileLog.h"
#include "Units/foundation/ProcessLog.h"

namespace {

const QString ReadOnlyState = QStringLiteral("TTransactionTX.Charge: AState is Read only!");
const QString NoTransaction = QStringLiteral("TTransactionTX.Charge: AState not in transaction!");
const QString RetryTransactionName = QStringLiteral("TTransactionTX.Charge Retry");
const QString GiftCertificateFailed = QStringLiteral("TTransactionTX.Charge: the gift-certificate hook failed after the posting");
// The fee ware whose failed postings may be tried again, by its sort number.
constexpr int RetriedFeeSortNumber = 6;

int RetriedFeeWare()
{
    TDataSet& fees = *TWareFX::SharedFee()->Client();
    if (!fees.Active())
        return 0;
    for (fees.First(); !fees.Eof(); fees.Next())
        if (fees.FieldByName(QStringLiteral("SortNumber"))->AsInteger() == RetriedFeeSortNumber)
            return fees.FieldByName(QStringLiteral("WareNumber"))->AsInteger();
    return 0;
}

bool MayRetry(const TCharge& ACharge)
{
    return ACharge.Payment == TPaymentType::ptCreditCard || ACharge.Payment == TPaymentType::ptTips
           || ACharge.WareNumber == RetriedFeeWare();
}

}   // namespace

TTransactionMX* TTransactionChargeTX::ChargeMX()
{
    return TTransactionMX::Named(TTransactionMX::ChargeMXName);
}

bool TTransactionChargeTX::Charge(int ACustomerNumber, TCharge& ACharge, TDbState* AState, bool AUseExistingReason)
{
    if (AState && TXState::GetDefaultStateAssigned() && AState == TXState::GetDefaultState())
        throw Exception(ReadOnlyState);
    if (AState && !AState->InTransaction())
        throw Exception(NoTransaction);
    TTransactionMX& mx = *ChargeMX();
    TDbState* state = AState ? AState : TXState::Get(TTransactionMX::ChargeStateName, nullptr, true);
    mx.SetState(state);
    bool result = false;
    try {
        mx.SetRetry(false);
        do {
            if (!state->InTransaction())
                TXState::StartTransaction(state, RetryTransactionName);
            // On the caller's transaction an attempt is undone to a savepoint of its own: what
            // the caller wrote before stays, and its transaction stays its own to end.
            const bool callers = AState != nullptr;
            if (callers)
                state->NestedTran().BeginTran();
            result = mx.DoCharge(ACustomerNumber, ACharge, AUseExistingReason);
            const bool retried =
                !(result || ACharge.ResultCode == TResultCodeFolio::rcfTransactionCreateValidation || !mx.OnError || !MayRetry(ACharge));
            if (callers) {
                if (retried)
                    state->NestedTran().Rollback();
                else
                    state->NestedTran().Commit();
            }
            if (!retried) {
                mx.SetRetry(false);
            } else {
                if (!callers)
                    state->RollBack();
                mx.OnError(&mx);
            }
        } while (mx.Retry());
    } catch (...) {
        mx.SetState(nullptr);
        if (!AState)
            TXState::Drop(state, false);
        throw;
    }
    mx.SetState(nullptr);
    if (!AState)
        TXState::Drop(state, result);
    if (!result) {
        ACharge.TransNrShowOnBillOnAdd = 0;
        return false;
    }
    if (TTransactionTX::GiftCertificateHook && ACharge.TransNrShowOnBillOnAdd > 0
        && TWareFX::SharedGiftCertificate()->LookupWare(ACharge.WareNumber)) {
        // The posting is made: a failing hook is told in the result code, while the result
        // says posted, so that no caller posts the request again.
        try {
            TTransactionTX::GiftCertificateHook(&mx);
        } catch (const std::exception& e) {
            ACharge.ResultCode = TResultCodeFolio::rcfGlobalGiftCertificate;
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, GiftCertificateFailed, ExceptionMessage(e));
        } catch (...) {
            ACharge.ResultCode = TResultCodeFolio::rcfGlobalGiftCertificate;
            if (TAbstractLogBase* log = ProcessLog())
                log->Add(TLogEntryType::letError, GiftCertificateFailed);
        }
    }
    return result;
}

bool TTransactionChargeTX::Charge(int ACustomerNumber, TTransaction& ACharge)
{
    // Without a bonus system (its ware 0) a request without a ware is no bonus posting.
    const int bonusWare = TWareFX::GetBonusSystemPaymentId();
    if ((bonusWare > 0 && ACharge.WareNumber == bonusWare) || ACharge.Payment == TPaymentType::ptBonus) {
        auto thread = std::make_unique<TChargeAsyncThread>(ACharge.HotelCustomerNumber, ACharge);
        thread->OnTerminate = TTransactionTX::AfterChargeHook;
        thread->OnLoyaltyCardUpdate = TTransactionTX::LoyaltyCardHook;
        thread->OnErrorRepeat = ChargeMX()->OnError;
        TChargeAsyncThread::StartFreeOnTerminate(std::move(thread));
        return true;
    }
    const bool result = Charge(ACustomerNumber, ACharge, ACharge.State(), ACharge.UseExistingDeleteReason);
    if (TTransactionTX::AfterChargeHook)
        TTransactionTX::AfterChargeHook(&ACharge);
    return result;
}

void TTransactionChargeTX::TUnitController::Initialization()
{
    TTransactionTX::SetChargeHook([](int ACustomerNumber, TCharge& ACharge, TDbState* AState, bool AUseExistingReason) {
        return Charge(ACustomerNumber, ACharge, AState, AUseExistingReason);
    });
    TTransactionTX::SetChargeTransactionHook([](int ACustomerNumber, TTransaction& ACharge) { return Charge(ACustomerNumber, ACharge); });
}

void TTransactionChargeTX::TUnitController::Finalization()
{
    TTransactionTX::SetChargeHook({});
    TTransactionTX::SetChargeTransactionHook({});
    TTransactionTX::FreeChargeDS();
}
