#pragma once
// The charge request and the entry through which the suite posts it on a folio.
//
// TCharge is the value object a caller fills to have one posting made (a sale, a payment, a
// deposit, a correction, a move or a transfer); the posting manager completes it, writes back
// what the database returned and counts its use: one request yields at most one posting.
// TTransaction adds the connection state the posting ran on.
//
// TTransactionTX posts a request. The posting manager lies above this library (it needs the
// login, the customers and the number series), so Charge answers "TTransactionTX.Charge is not
// available yet." until the manager's library installs its routines with SetChargeHook and
// SetChargeTransactionHook at start-up. The one-row charge dataset, which editors bind their
// controls to, and the class-level hooks of other modules live here.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"
#include "Units/foundation/EconomyTL.h"
#include "Units/foundation/FolioTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/WareGroupTL.h"

#include <QString>
#include <cstdint>
#include <functional>

class TClientDataSet;
class TDataSet;
class TDbState;

class TCharge : public TObject {
public:
    TCharge() { Reset(nullptr); }

    int UsedCounter() const { return fUsedCounter; }
    void SetUsedCounter(int AValue) { fUsedCounter = AValue; }

    // Every field of another request except the use counter, TotalAmount and ErrorMsg.
    virtual void Assign(const TCharge& ASource);
    // The fields to their defaults; UseExistingDeleteReason, TotalAmount, ProjectNumberPK and
    // ErrorMsg stay. With ADataSet, first the same defaults into its current row by field name;
    // the row must be in edit or insert state.
    virtual void Reset(TClientDataSet* ADataSet);
    // Lets the request be posted again.
    void ResetUsedCounter() { fUsedCounter = 0; }
    // A correction of the posting at the current row of a posting dataset.
    void UpdateCommon(TDataSet& ADataset, int AFolioNumber, int AUserIdNumber);
    // The reversing or moving part of a posting that is moved or deleted, whole or in part.
    void UpdateReductionPart(const TMoveDeleteActionInfo& AReductionRec, TWareGroupType AWareGroupType, int APcs, double AAmount,
                             double ATotalPrice, int AProductWareLinkNumber, bool AMove);

    TDateTime PostForDatetime;
    bool PostDiscount = false;
    bool PostVAT = true;
    int PostOnReferenceNumber = 0;
    int16_t PostOnGuestNumber = 0;
    int RoomNumber = 0;
    int UserIDNumber = 0;
    // 0 lets a deposit find the folio of reference and guest.
    int FolioNumber = 0;
    int TransferToReferenceNumber = 0;
    int TransferToGuestNumber = 0;
    TAddressType TransferToAddressTypeNumber = TAddressType::atNone;
    int TransferToFolioNumber = 0;
    QString WareTextOverwrite;
    // Negative for reductions.
    int Pieces = 1;
    Currency Price;
    int CountryNumber = 0;
    int16_t PaxAdult = 0;
    int16_t PaxChild1 = 0;
    int16_t PaxChild2 = 0;
    // Above 0 the posting moves a posting to this folio.
    int MovedFolioNumber = 0;
    // Below 1 the manager takes the login hotel's automatic-charge department.
    int FK_Department = 0;
    int WareNumber = 0;
    TPaymentType Payment = TPaymentType::ptNotDefined;
    // Below 1 the posting manager draws one.
    int GlobalTransactionNumber = 0;
    // The posting that this one corrects, moves or deletes.
    int MovedTransactionNumber = 0;
    bool Correction = false;
    QString Note;
    // Returned: the new posting's shown line; 0 after a failure.
    int TransNrShowOnBillOnAdd = 0;
    // -1: not given.
    int HotelCustomerNumber = -1;
    int ProductWareLinkNumber = 0;
    int TakeAccountsFromWareNumber = 0;
    int DepositFollowupNumber = 0;
    int FirstAddressNumber = 0;
    bool AutoReceivedPayment = false;
    int FirstGlobaltransactionNumber = 0;
    bool ChargedWithCard = false;
    // Decides the payment kind and the sign of a deposit.
    TDepositChargeType ChargeDepositType = TDepositChargeType::dctNotDefined;
    bool DoNotGetNewGiftTokenId = false;
    int MainTransactionNumber = 0;
    bool SideOrder = false;
    // Returned: the last global transaction number a move used.
    int LastGTN = 0;
    // A received deposit that differs from the wanted one gets a global transaction number of its own.
    bool DiffDepositAmount = false;
    bool TwoGTNatMove = false;
    bool XPMSTransfer = false;
    bool UseExistingDeleteReason = false;
    TResultCodeFolio ResultCode = TResultCodeFolio::rcfNone;
    // Returned: minus pieces times price.
    Currency TotalAmount;
    int ProjectNumberPK = 0;
    QString ErrorMsg;

private:
    int fUsedCounter = 0;
};

// A request that remembers the connection state its posting ran on.
class TTransaction : public TCharge {
public:
    TDbState* State() const { return FState; }
    void SetState(TDbState* AValue) { FState = AValue; }

private:
    TDbState* FState = nullptr;
};

class TTransactionTX {
public:
    TTransactionTX() = delete;

    using TNotifyEvent = std::function<void(TObject* Sender)>;

    // Posts the request for the hotel (customer number; 0 or below lets the manager find it)
    // inside a transaction: AState's, or one of its own when AState is nullptr. True when
    // posted; the request carries the results.
    static bool Charge(int ACustomerNumber, TCharge& ACharge, TDbState* AState, bool AUseExistingReason);
    // Bonus postings go to a worker thread (true at once); the others are posted on the
    // request's own State.
    static bool Charge(int ACustomerNumber, TTransaction& ACharge);

    using TChargeHook = std::function<bool(int ACustomerNumber, TCharge& ACharge, TDbState* AState, bool AUseExistingReason)>;
    using TChargeTransactionHook = std::function<bool(int ACustomerNumber, TTransaction& ACharge)>;
    // An empty hook restores "not available yet".
    static void SetChargeHook(TChargeHook AHook);
    static void SetChargeTransactionHook(TChargeTransactionHook AHook);

    // The process's one charge dataset: the previous one freed, a new one made with one row of
    // the request's defaults, posted. The dataset belongs to the class.
    static TClientDataSet* GetChargeDS();
    static void FreeChargeDS();

    // Set by other modules of the suite; the reports module sets none. Called after a
    // gift-certificate posting, after every posting of the second Charge, and handed to the
    // worker thread of a bonus posting to update the loyalty card.
    static TNotifyEvent GiftCertificateHook;
    static TNotifyEvent AfterChargeHook;
    static TNotifyEvent LoyaltyCardHook;
};
