#pragma once
// The portal's enumerations, the authentication challenge's types and the portal's fault.
// The shipment and receipt types are in AltinnShipmentTypes.h and AltinnReceiptTypes.h;
// AltinnServices.h has the three services. Every class is a remotable class of the SOAP
// runtime (Platform/soap/Remotable.h): its slots are its fields, Class() its field table.
// A type the portal's description declares as type and as element is two classes: the
// type's, whose name ends in 2, and the element's of the plain name, derived from it; both
// travel under the plain name. Field names that end in "_" travel without it.
#include "Platform/soap/Remotable.h"

#include <QString>

namespace altinn {

enum class ChallengeRequestResult { Ok, InvalidCredentials, NoPinFound, NoPhoneNumber, UserLockedOut, InvalidPinType, StatusDead };

// The receipt statuses and receipt types of the 2009 receipt types, and their twins of the
// intermediary inbound service.
enum class ReceiptStatusEnum { NotSet, OK, UnExpectedError, ValidationFailed, Rejected };
enum class ReceiptStatusExternal { NotSet, OK, UnExpectedError, ValidationFailed, Rejected };
enum class ReceiptTypeEnum {
    NotSet, FormTask, Correspondence, PINCODE, Subscription, Outbound, PreFill, RegisterDLS, RegisterDSF, RegisterER,
    RegisterDSFProperty, RegisterDSFStreet, RegisterDSFCountry, RegisterDSFUser, LookUp, RegisterDSFStreetAdd, RegisterDSFPropertyAdd
};
enum class ReceiptTypeExternal {
    NotSet, FormTask, Correspondence, PINCODE, Subscription, Outbound, PreFill, RegisterDLS, RegisterDSF, RegisterER,
    RegisterDSFProperty, RegisterDSFStreet, RegisterDSFCountry, RegisterDSFUser, LookUp, RegisterDSFStreetAdd, RegisterDSFPropertyAdd
};
// The 2015 receipt types' receipt type: ReceiptTypeEnum's values and BrokerService.
enum class ReceiptType {
    NotSet, FormTask, Correspondence, PINCODE, Subscription, Outbound, PreFill, RegisterDLS, RegisterDSF, RegisterER,
    RegisterDSFProperty, RegisterDSFStreet, RegisterDSFCountry, RegisterDSFUser, LookUp, RegisterDSFStreetAdd, RegisterDSFPropertyAdd,
    BrokerService
};
// The shipment types' reference type and its twin of the intermediary inbound service.
enum class ReferenceType {
    NotSet, ExternalShipmentReference, EndUserSystemReference, ParentReference, SendersReference, WorkFlowReference, BatchReference,
    OutboundShipmentReference, ReceiversReference, Altinn1Reference, OwnerPartyReference, PartyReference, ArchiveReference
};
enum class ReferenceTypeExternal {
    NotSet, ExternalShipmentReference, EndUserSystemReference, ParentReference, SendersReference, WorkFlowReference, BatchReference,
    OutboundShipmentReference, ReceiversReference, Altinn1Reference, OwnerPartyReference, PartyReference, ArchiveReference
};
enum class SigningOptions { None, UserControlled, AllAttachments, AllForms, All };

const soap::TSoapEnumType& SoapEnumType(ChallengeRequestResult);
const soap::TSoapEnumType& SoapEnumType(ReceiptStatusEnum);
const soap::TSoapEnumType& SoapEnumType(ReceiptStatusExternal);
const soap::TSoapEnumType& SoapEnumType(ReceiptTypeEnum);
const soap::TSoapEnumType& SoapEnumType(ReceiptTypeExternal);
const soap::TSoapEnumType& SoapEnumType(ReceiptType);
const soap::TSoapEnumType& SoapEnumType(ReferenceType);
const soap::TSoapEnumType& SoapEnumType(ReferenceTypeExternal);
const soap::TSoapEnumType& SoapEnumType(SigningOptions);

// --- authentication types

class AuthenticationChallengeRequestBE2 : public soap::TRemotableOf<AuthenticationChallengeRequestBE2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> AuthMethod;
    soap::TSoapValue<QString> SystemUserName;
    soap::TSoapValue<QString> UserPassword;
    soap::TSoapValue<QString> UserSSN;
};
class AuthenticationChallengeRequestBE
    : public soap::TRemotableOf<AuthenticationChallengeRequestBE, AuthenticationChallengeRequestBE2> {
public:
    static const soap::TRemotableClass& Class();
};

class AuthenticationChallengeBE2 : public soap::TRemotableOf<AuthenticationChallengeBE2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> Message_;
    soap::TSoapValue<ChallengeRequestResult> Status;
    soap::TSoapValue<QDateTime> ValidFrom;
    soap::TSoapValue<QDateTime> ValidTo;
};
class AuthenticationChallengeBE : public soap::TRemotableOf<AuthenticationChallengeBE, AuthenticationChallengeBE2> {
public:
    static const soap::TRemotableClass& Class();
};

// --- the fault every operation of the three services declares

class AltinnFault2 : public soap::TRemotableFault<AltinnFault2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> AltinnErrorMessage;
    soap::TSoapValue<QString> AltinnExtendedErrorMessage;
    soap::TSoapValue<QString> AltinnLocalizedErrorMessage;
    soap::TSoapValue<QString> ErrorGuid;
    soap::TSoapValue<qint32> ErrorID;
    soap::TSoapValue<QString> UserGuid;
    soap::TSoapValue<QString> UserId;
};
class AltinnFault : public soap::TRemotableFault<AltinnFault, AltinnFault2> {
public:
    static const soap::TRemotableClass& Class();
};

}   // namespace altinn
