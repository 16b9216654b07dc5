#pragma once
// TSearchReservationCriteria: what the reservation search window asks for, which
// TReservationFX::SelectSearchResult turns into one statement. Every text is kept trimmed
// (but the card number, which is matched as typed); numbers of 0 and empty texts and sets
// mean "no criterion". The criteria object lives in the reservation manager and is reused
// from search to search; a search with a room and no in-house status adds rsInhouse to
// StatusSet, and that stays.
//
// Patterns typed by users take "*" and "?" as wildcards; one without a wildcard matches as
// a prefix.
#include "Units/foundation/BaseCriteria.h"
#include "Units/foundation/GDPRTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"

#include <QString>

class TSearchReservationCriteria : public TBaseCriteria {
public:
    explicit TSearchReservationCriteria(QObject* AOwner = nullptr);

    // True when any search criterion is set; the loyalty, consent, anonymization and flag
    // properties do not count.
    bool Exist() override;

    // Only the main rows (guest number 0).
    bool WholeGroup() const { return FWholeGroup; }
    void SetWholeGroup(bool Value) { FWholeGroup = Value; }
    // The room line's own columns ("Spec…") instead of the merged ones; also the company.
    bool ReturnSpec() const { return FReturnSpec; }
    void SetReturnSpec(bool Value) { FReturnSpec = Value; }
    // Carried for the window; the search does not read it.
    bool ExactRoomOnly() const { return FExactRoomOnly; }
    void SetExactRoomOnly(bool Value) { FExactRoomOnly = Value; }
    const TReservationStatusSet& StatusSet() const { return FStatusSet; }
    void SetStatusSet(const TReservationStatusSet& Value) { FStatusSet = Value; }
    const TReservationTypeSet& TypeSet() const { return FTypeSet; }
    void SetTypeSet(const TReservationTypeSet& Value) { FTypeSet = Value; }
    // The room and conference-room numbers users see (Rooms.Number, ConferenceRooms.Number).
    int RoomNumber() const { return FRoomNumber; }
    void SetRoomNumber(int Value) { FRoomNumber = Value; }
    int ConfRoomNumber() const { return FConfRoomNumber; }
    void SetConfRoomNumber(int Value) { FConfRoomNumber = Value; }
    // A reservation number, "reservation/guest", or a comma-separated list of
    // "reservation/guest" pairs (bare or quoted).
    QString ReferenceNo() const { return FReferenceNo; }
    void SetReferenceNo(const QString& Value);
    // The first arrival day; ArrivalEndDate, when set and different, the last of a range.
    TDateTime ArrivalDate() const { return FArrivalDate; }
    void SetArrivalDate(TDateTime Value) { FArrivalDate = Value; }
    TDateTime ArrivalEndDate() const { return FArrivalEndDate; }
    void SetArrivalEndDate(TDateTime Value) { FArrivalEndDate = Value; }
    QString AltReferenceNo() const { return FAltReferenceNo; }
    void SetAltReferenceNo(const QString& Value);
    int CancellationNumber() const { return FCancellationNumber; }
    void SetCancellationNumber(int Value) { FCancellationNumber = Value; }
    QString LastName() const { return FLastName; }
    void SetLastName(const QString& Value);
    QString FirstName() const { return FFirstName; }
    void SetFirstName(const QString& Value);
    // Matched against phone and mobile, blanks ignored.
    QString GuestPhone() const { return FGuestPhone; }
    void SetGuestPhone(const QString& Value);
    // The company, agency and agent address names and attention names.
    QString Company() const { return FCompany; }
    void SetCompany(const QString& Value);
    QString CompanyContact() const { return FCompanyContact; }
    void SetCompanyContact(const QString& Value);
    QString Agency() const { return FAgency; }
    void SetAgency(const QString& Value);
    QString AgencyContact() const { return FAgencyContact; }
    void SetAgencyContact(const QString& Value);
    QString Agent() const { return FAgent; }
    void SetAgent(const QString& Value);
    QString AgentContact() const { return FAgentContact; }
    void SetAgentContact(const QString& Value);
    // The address line, country and zip criteria apply to every address the search joins.
    QString Address1() const { return FAddress1; }
    void SetAddress1(const QString& Value);
    int CountryID() const { return FCountryID; }
    void SetCountryID(int Value) { FCountryID = Value; }
    // Both: a range, ends included; from alone: above it; to alone: below it; a from zip
    // with a wildcard: a pattern.
    QString FromZipCode() const { return FFromZipCode; }
    void SetFromZipCode(const QString& Value);
    QString ToZipCode() const { return FToZipCode; }
    void SetToZipCode(const QString& Value);
    // Which guest addresses: not anonymized, anonymized only, or both.
    TReportOwnerReservation AddressAnonymized() const { return FAddressAnonymized; }
    void SetAddressAnonymized(TReportOwnerReservation Value) { FAddressAnonymized = Value; }
    QString EMail() const { return FEMail; }
    void SetEMail(const QString& Value);
    // A customer linked to any address of the row.
    int CustomerNo() const { return FCustomerNo; }
    void SetCustomerNo(int Value) { FCustomerNo = Value; }
    // Carried for the window; the search does not read them.
    QString CRSConfirmation() const { return FCRSConfirmation; }
    void SetCRSConfirmation(const QString& Value);
    QString CRSLegNo() const { return FCRSLegNo; }
    void SetCRSLegNo(const QString& Value);
    QString CRSCancellation() const { return FCRSCancellation; }
    void SetCRSCancellation(const QString& Value);
    // The loyalty programme's customer id and tier, matched exactly.
    QString KVXCustomerId() const { return FKVXCustomerId; }
    void SetKVXCustomerId(const QString& Value);
    QString KVXTier() const { return FKVXTier; }
    void SetKVXTier(const QString& Value);
    // A literal prefix of the group name.
    QString GroupName() const { return FGroupName; }
    void SetGroupName(const QString& Value);
    // A card as swiped or typed: the reservations linked to a known card carrying it.
    QString CardNumber() const { return FCardNumber; }
    void SetCardNumber(const QString& Value);
    // -1; set back to -1 whenever the card number changes.
    int GetPK_Card() const { return FPK_Card; }
    // The consent type the guest must have given (TGDPRatUnknown: none). The consents
    // live above this unit, so the caller says whether the type counts as generally given
    // (TGDPRMX::IsGeneralApprovementSet of the type, an empty type counting as an error);
    // when it does not, each guest's customer must have given it.
    TGDPRApproveType GDPRApproveType() const { return FGDPRApproveType; }
    void SetGDPRApproveType(TGDPRApproveType Value, bool AIsGeneralApprovementSet);
    // ynUndefined until a consent type is set.
    TYesNo GDPRIsGeneralApprovementSet() const { return FGDPRIsGeneralApprovementSet; }

private:
    bool FWholeGroup = false;
    bool FReturnSpec = false;
    bool FExactRoomOnly = false;
    TReservationStatusSet FStatusSet;
    TReservationTypeSet FTypeSet;
    int FRoomNumber = 0;
    int FConfRoomNumber = 0;
    QString FReferenceNo;
    TDateTime FArrivalDate;
    TDateTime FArrivalEndDate;
    QString FAltReferenceNo;
    int FCancellationNumber = 0;
    QString FLastName;
    QString FFirstName;
    QString FGuestPhone;
    QString FCompany;
    QString FCompanyContact;
    QString FAgency;
    QString FAgencyContact;
    QString FAgent;
    QString FAgentContact;
    QString FAddress1;
    int FCountryID = 0;
    QString FFromZipCode;
    QString FToZipCode;
    TReportOwnerReservation FAddressAnonymized = TReportOwnerReservation::rorExcluded;
    QString FEMail;
    int FCustomerNo = 0;
    QString FCRSConfirmation;
    QString FCRSLegNo;
    QString FCRSCancellation;
    QString FKVXCustomerId;
    QString FKVXTier;
    QString FGroupName;
    QString FCardNumber;
    int FPK_Card = -1;
    TGDPRApproveType FGDPRApproveType = TGDPRApproveType::TGDPRatUnknown;
    TYesNo FGDPRIsGeneralApprovementSet = TYesNo::ynUndefined;
};
