#include "Units/statistics/AltinnTypes.h"

#include "Units/statistics/AltinnSettings.h"

namespace altinn {

using soap::Field;
using soap::TRemotableClass;
using soap::TSoapEnumType;

namespace {

const QStringList ReceiptStatusValues{QStringLiteral("NotSet"), QStringLiteral("OK"), QStringLiteral("UnExpectedError"),
                                      QStringLiteral("ValidationFailed"), QStringLiteral("Rejected")};
const QStringList ReceiptTypeValues{
    QStringLiteral("NotSet"),         QStringLiteral("FormTask"),           QStringLiteral("Correspondence"),
    QStringLiteral("PINCODE"),        QStringLiteral("Subscription"),       QStringLiteral("Outbound"),
    QStringLiteral("PreFill"),        QStringLiteral("RegisterDLS"),        QStringLiteral("RegisterDSF"),
    QStringLiteral("RegisterER"),     QStringLiteral("RegisterDSFProperty"), QStringLiteral("RegisterDSFStreet"),
    QStringLiteral("RegisterDSFCountry"), QStringLiteral("RegisterDSFUser"), QStringLiteral("LookUp"),
    QStringLiteral("RegisterDSFStreetAdd"), QStringLiteral("RegisterDSFPropertyAdd")};
const QStringList ReferenceTypeValues{
    QStringLiteral("NotSet"),           QStringLiteral("ExternalShipmentReference"), QStringLiteral("EndUserSystemReference"),
    QStringLiteral("ParentReference"),  QStringLiteral("SendersReference"),          QStringLiteral("WorkFlowReference"),
    QStringLiteral("BatchReference"),   QStringLiteral("OutboundShipmentReference"), QStringLiteral("ReceiversReference"),
    QStringLiteral("Altinn1Reference"), QStringLiteral("OwnerPartyReference"),       QStringLiteral("PartyReference"),
    QStringLiteral("ArchiveReference")};

}   // namespace

const TSoapEnumType& SoapEnumType(ChallengeRequestResult)
{
    static const TSoapEnumType type(QStringLiteral("ChallengeRequestResult"), AuthenticationTypesNs,
                                    {QStringLiteral("Ok"), QStringLiteral("InvalidCredentials"), QStringLiteral("NoPinFound"),
                                     QStringLiteral("NoPhoneNumber"), QStringLiteral("UserLockedOut"), QStringLiteral("InvalidPinType"),
                                     QStringLiteral("StatusDead")});
    return type;
}

const TSoapEnumType& SoapEnumType(ReceiptStatusEnum)
{
    static const TSoapEnumType type(QStringLiteral("ReceiptStatusEnum"), ReceiptTypes2009Ns, ReceiptStatusValues);
    return type;
}

const TSoapEnumType& SoapEnumType(ReceiptStatusExternal)
{
    static const TSoapEnumType type(QStringLiteral("ReceiptStatusExternal"), IntermediaryInboundServiceNs, ReceiptStatusValues);
    return type;
}

const TSoapEnumType& SoapEnumType(ReceiptTypeEnum)
{
    static const TSoapEnumType type(QStringLiteral("ReceiptTypeEnum"), ReceiptTypes2009Ns, ReceiptTypeValues);
    return type;
}

const TSoapEnumType& SoapEnumType(ReceiptTypeExternal)
{
    static const TSoapEnumType type(QStringLiteral("ReceiptTypeExternal"), IntermediaryInboundServiceNs, ReceiptTypeValues);
    return type;
}

const TSoapEnumType& SoapEnumType(ReceiptType)
{
    static const TSoapEnumType type(QStringLiteral("ReceiptType"), ReceiptTypes2015Ns,
                                    ReceiptTypeValues + QStringList{QStringLiteral("BrokerService")});
    return type;
}

const TSoapEnumType& SoapEnumType(ReferenceType)
{
    static const TSoapEnumType type(QStringLiteral("ReferenceType"), ShipmentTypesNs, ReferenceTypeValues);
    return type;
}

const TSoapEnumType& SoapEnumType(ReferenceTypeExternal)
{
    static const TSoapEnumType type(QStringLiteral("ReferenceTypeExternal"), IntermediaryInboundServiceNs, ReferenceTypeValues);
    return type;
}

const TSoapEnumType& SoapEnumType(SigningOptions)
{
    static const TSoapEnumType type(QStringLiteral("SigningOptions"), IntermediaryInboundServiceNs,
                                    {QStringLiteral("None"), QStringLiteral("UserControlled"), QStringLiteral("AllAttachments"),
                                     QStringLiteral("AllForms"), QStringLiteral("All")});
    return type;
}

// ---------------------------------------------------------------------------------------
const TRemotableClass& AuthenticationChallengeRequestBE2::Class()
{
    using C = AuthenticationChallengeRequestBE2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("AuthenticationChallengeRequestBE"), AuthenticationTypesNs,
                                                 {Field(&C::AuthMethod, QStringLiteral("AuthMethod")),
                                                  Field(&C::SystemUserName, QStringLiteral("SystemUserName")),
                                                  Field(&C::UserPassword, QStringLiteral("UserPassword")),
                                                  Field(&C::UserSSN, QStringLiteral("UserSSN"))});
    return c;
}

const TRemotableClass& AuthenticationChallengeRequestBE::Class()
{
    static const auto c = TRemotableClass::ElementOf<AuthenticationChallengeRequestBE>(AuthenticationChallengeRequestBE2::Class());
    return c;
}

const TRemotableClass& AuthenticationChallengeBE2::Class()
{
    using C = AuthenticationChallengeBE2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("AuthenticationChallengeBE"), AuthenticationTypesNs,
                                                 {Field(&C::Message_, QStringLiteral("Message")),
                                                  Field(&C::Status, QStringLiteral("Status")),
                                                  Field(&C::ValidFrom, QStringLiteral("ValidFrom")),
                                                  Field(&C::ValidTo, QStringLiteral("ValidTo"))});
    return c;
}

const TRemotableClass& AuthenticationChallengeBE::Class()
{
    static const auto c = TRemotableClass::ElementOf<AuthenticationChallengeBE>(AuthenticationChallengeBE2::Class());
    return c;
}

const TRemotableClass& AltinnFault2::Class()
{
    using C = AltinnFault2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("AltinnFault"), FaultNs,
                                                 {Field(&C::AltinnErrorMessage, QStringLiteral("AltinnErrorMessage")),
                                                  Field(&C::AltinnExtendedErrorMessage, QStringLiteral("AltinnExtendedErrorMessage")),
                                                  Field(&C::AltinnLocalizedErrorMessage, QStringLiteral("AltinnLocalizedErrorMessage")),
                                                  Field(&C::ErrorGuid, QStringLiteral("ErrorGuid")),
                                                  Field(&C::ErrorID, QStringLiteral("ErrorID")),
                                                  Field(&C::UserGuid, QStringLiteral("UserGuid")),
                                                  Field(&C::UserId, QStringLiteral("UserId"))});
    return c;
}

const TRemotableClass& AltinnFault::Class()
{
    static const auto c = TRemotableClass::ElementOf<AltinnFault>(AltinnFault2::Class());
    return c;
}

}   // namespace altinn
