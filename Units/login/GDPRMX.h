#pragma once
// TGDPRMX: the manager of the consent types (the setup of which consents the hotel asks
// for) and the answer to whether a customer's data may be sent on: data of a consent type
// may be sent when the general terms cover it, when it needs no individual consent, or when
// the customer's own consent is in force.
#include "Units/data/BaseMX.h"
#include "Units/foundation/GDPRTL.h"

class TGDPRApproveFX;

// The validation errors of a consent type, recorded by code; the setup window words them.
inline constexpr int gdprErrNameEmpty = 28001;
inline constexpr int gdprErrDescriptionShortEmpty = 28002;
inline constexpr int gdprErrApprovalTypeMissing = 28003;
inline constexpr int gdprErrNewsletterNotNewsLetterType = 28004;

class TGDPRMX : public TBaseMX {
public:
    explicit TGDPRMX(TComponent* AOwner = nullptr) : TBaseMX(AOwner) {}

    // Whether data of the kind may be sent without the customer's own consent: its first
    // consent type is covered by the general terms or needs no consent check. A kind
    // without a consent type may be sent unless AEmptyAsError.
    static bool IsGeneralApprovementSet(TGDPRApproveType AGDPRApproveType, bool AEmptyAsError);
    // A reservation's guest is asked through TReservationGDPRMX (Units/reservations). The
    // overload is deleted so that a guest number never passes as AEmptyAsError below.
    static bool AllowedToSendData(TGDPRApproveType AGDPRApproveType, int AReferenceNumber, int AGuestNumber) = delete;
    // For a customer: the general answer, else (for a customer number of 1 or more) the
    // customer's consent.
    static bool AllowedToSendData(TGDPRApproveType AGDPRApproveType, int ACustomerNumber, bool AEmptyAsError);

    // The consent-type list; made on AState the first time, closed and reset on later
    // calls. Owned by the manager; nullptr before the first refresh.
    TGDPRApproveFX* GDPRApproveFX() const { return FGDPRApproveFX; }
    using TBaseMX::RefreshData;
    // Loads every consent type; a new one starts with EnableForSendDataCheck on.
    bool RefreshData(TDbState* AState);
    bool ValidateData() override;
    // Records the errors of the list's current row (codes gdprErr…) after removing those
    // recorded for it before.
    void ValidateRowData(TDataSet& DataSet) override;
    bool ApplyData() override;
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override { return nullptr; }
    TBasicClient* GetDetailDataset() override;

private:
    TGDPRApproveFX* FGDPRApproveFX = nullptr;
};
