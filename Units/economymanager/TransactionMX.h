#pragma once
// TTransactionMX: the domain manager that makes postings. DoCharge turns one charge request
// into one posting through the database's procedure "Postering": it completes the request
// (department, deposit sign and payment kind, folio, global transaction numbers, hotel),
// validates it, asks for a deletion note when the hotel wants one, runs the procedure and
// writes the results back into the request. PostMoveDelete moves or deletes existing postings
// through "PostMoveDeleteTransaction".
//
// The manager works inside the transaction of the state its caller set and never ends it;
// only PostMoveDelete takes a state of its own and commits or rolls it back. A manager and its
// procedure calls belong to one thread.
#include "Units/data/BaseMX.h"
#include "Units/economy/TransactionTX.h"

#include <QString>
#include <memory>

class TExtStoredProc;
class TSelectedProperties;
class TTransactionFX;

// Asks the user for the reason of a deletion and stores it as a deletion note for
// ATransactionNumber on AState; false when the user refuses. Sets AShownDeleteNoteForm when it
// showed its form; with AUseExistingReson it reuses the reason entered before.
using TShowDeleteTranNoteForm = bool (*)(TDbState* AState, int ATransactionNumber, QString& AErrorMsg, bool AUseExistingReson,
                                         bool& AShownDeleteNoteForm, const QString& GTNoList);

class TTransactionMX : public TBaseMX {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    // The nexus's managers: the one PostMoveDelete works with, and the posting transaction's.
    static const QString SharedName;     // "TTransactionMX_Shared"
    static const QString ChargeMXName;   // "TTransactionTX_ChargeMX"
    // The ware select of the separate-bookkeeping check, prepared once.
    static const QString WareOnLoginHotelCheckName;   // "TTransactionMX_WareOnLoginHotelCheck"
    // The state of PostMoveDelete (and of a posting transaction without a state of its caller).
    static const QString ChargeStateName;   // "TransactionCommon.Charge"

    explicit TTransactionMX(TComponent* AOwner = nullptr);
    TTransactionMX(TComponent* AOwner, TDbState* AState);
    ~TTransactionMX() override;

    // The state also of the posting lines and both procedure calls.
    void SetState(TDbState* Value) override;
    void DiscardData() override {}
    bool ApplyData() override { return false; }
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override { return nullptr; }
    void ValidateRowData(TDataSet&) override {}
    bool ValidateData() override { return true; }
    // Applies the posting lines' client dataset; false without posting lines.
    bool ApplyData1();

    TShowDeleteTranNoteForm ShowDeleteTranNoteForm() const { return FShowDeleteTranNoteForm; }
    void SetShowDeleteTranNoteForm(TShowDeleteTranNoteForm AValue) { FShowDeleteTranNoteForm = AValue; }
    // Created on first use, owned.
    TExtStoredProc* ChargeSP();
    TTransactionFX* TransactionFX();
    bool Retry() const { return FRetry; }
    void SetRetry(bool AValue) { FRetry = AValue; }
    // Called by the posting transaction after a failed attempt; sets Retry to try again.
    TNotifyEvent OnError;
    QString ErrorMsg() const { return FErrorMsg; }
    // The transaction numbers the last PostMoveDelete handed to the database.
    QString TransactionCSV() const { return FTransactionCSV; }
    TNotifyEvent AfterTransaction;
    TNotifyEvent BeforePostMoveDelete;

    // One posting from the request, on the manager's state, which must be in a transaction.
    // ACustomerNumber is the hotel's customer number, or 0 or below to let the manager find it.
    // True when the procedure ran; a failure leaves ResultCode and ErrorMsg in the request.
    bool DoCharge(int ACustomerNumber, TCharge& ACharge, bool AUseExistingReson);

    // Moves (AValue.SenderFolioNumber above 0) or deletes the postings AValue lists, on a
    // state of its own, committed when the procedure ran. LHotelId is a hotel customer number.
    static bool PostMoveDelete(TSelectedProperties& AValue, int LUserId, int LHotelId);
    // The nexus's manager of that name, created on first use.
    static TTransactionMX* Named(const QString& AName);

private:
    // What DoCharge handed the procedure, as the checks read it.
    struct TPassed {
        int HotelCustomerNumber = 0;
        bool Correction = false;
        int MovedFolioNumber = 0;
        int WareNumber = 0;
        TPaymentType Payment = TPaymentType::ptNotDefined;
    };
    bool Charge(int ACustomerNumber, TCharge& ACharge, bool AUseExistingReson, bool& AExecuted);
    bool ValidatePost(TCharge& ACharge, const TPassed& APassed);
    bool WareAllowedOnLoginHotelCheck(const TPassed& APassed);
    bool GlobalTransactionNumberFree(int ANumber);
    void LogPostFailed(const TCharge& ACharge, const TPassed& APassed);
    QString FilterByDeletionNote(const QString& AList, int AMovedFolioNumber, int AHotel);
    TExtStoredProc* PostMoveDeleteSP();

    TShowDeleteTranNoteForm FShowDeleteTranNoteForm = nullptr;
    std::unique_ptr<TExtStoredProc> FChargeSP;
    std::unique_ptr<TExtStoredProc> FPostMoveDeleteSP;
    std::unique_ptr<TTransactionFX> FTransactionFX;
    bool FRetry = false;
    QString FErrorMsg;
    QString FTransactionCSV;
};
