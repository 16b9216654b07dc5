#include "Units/reservations/ReservationCriteria.h"

#include "Platform/rtl/SysUtils.h"

TSearchReservationCriteria::TSearchReservationCriteria(QObject* AOwner) : TBaseCriteria(AOwner) {}

bool TSearchReservationCriteria::Exist()
{
    return !FStatusSet.IsEmpty() || !FTypeSet.IsEmpty() || FRoomNumber > 0 || FConfRoomNumber > 0 || !FReferenceNo.isEmpty() ||
           double(FArrivalDate) > 0 || double(FArrivalEndDate) > 0 || !FAltReferenceNo.isEmpty() || FCancellationNumber > 0 ||
           !FLastName.isEmpty() || !FFirstName.isEmpty() || !FGuestPhone.isEmpty() || !FEMail.isEmpty() || !FCompany.isEmpty() ||
           !FCompanyContact.isEmpty() || !FAgency.isEmpty() || !FAgencyContact.isEmpty() || !FAgent.isEmpty() ||
           !FAgentContact.isEmpty() || !FAddress1.isEmpty() || FCountryID > 0 || !FFromZipCode.isEmpty() ||
           !FToZipCode.isEmpty() || FCustomerNo > 0 || !FGroupName.isEmpty() || !FCardNumber.isEmpty();
}

void TSearchReservationCriteria::SetReferenceNo(const QString& Value) { FReferenceNo = Trim(Value); }
void TSearchReservationCriteria::SetAltReferenceNo(const QString& Value) { FAltReferenceNo = Trim(Value); }
void TSearchReservationCriteria::SetLastName(const QString& Value) { FLastName = Trim(Value); }
void TSearchReservationCriteria::SetFirstName(const QString& Value) { FFirstName = Trim(Value); }
void TSearchReservationCriteria::SetGuestPhone(const QString& Value) { FGuestPhone = Trim(Value); }
void TSearchReservationCriteria::SetCompany(const QString& Value) { FCompany = Trim(Value); }
void TSearchReservationCriteria::SetCompanyContact(const QString& Value) { FCompanyContact = Trim(Value); }
void TSearchReservationCriteria::SetAgency(const QString& Value) { FAgency = Trim(Value); }
void TSearchReservationCriteria::SetAgencyContact(const QString& Value) { FAgencyContact = Trim(Value); }
void TSearchReservationCriteria::SetAgent(const QString& Value) { FAgent = Trim(Value); }
void TSearchReservationCriteria::SetAgentContact(const QString& Value) { FAgentContact = Trim(Value); }
void TSearchReservationCriteria::SetAddress1(const QString& Value) { FAddress1 = Trim(Value); }
void TSearchReservationCriteria::SetFromZipCode(const QString& Value) { FFromZipCode = Trim(Value); }
void TSearchReservationCriteria::SetToZipCode(const QString& Value) { FToZipCode = Trim(Value); }
void TSearchReservationCriteria::SetEMail(const QString& Value) { FEMail = Trim(Value); }
void TSearchReservationCriteria::SetCRSConfirmation(const QString& Value) { FCRSConfirmation = Trim(Value); }
void TSearchReservationCriteria::SetCRSLegNo(const QString& Value) { FCRSLegNo = Trim(Value); }
void TSearchReservationCriteria::SetCRSCancellation(const QString& Value) { FCRSCancellation = Trim(Value); }
void TSearchReservationCriteria::SetKVXCustomerId(const QString& Value) { FKVXCustomerId = Trim(Value); }
void TSearchReservationCriteria::SetKVXTier(const QString& Value) { FKVXTier = Trim(Value); }
void TSearchReservationCriteria::SetGroupName(const QString& Value) { FGroupName = Trim(Value); }

void TSearchReservationCriteria::SetCardNumber(const QString& Value)
{
    FCardNumber = Value;
    FPK_Card = -1;
}

void TSearchReservationCriteria::SetGDPRApproveType(TGDPRApproveType Value, bool AIsGeneralApprovementSet)
{
    FGDPRApproveType = Value;
    FGDPRIsGeneralApprovementSet = AIsGeneralApprovementSet ? TYesNo::ynYes : TYesNo::ynNo;
}
