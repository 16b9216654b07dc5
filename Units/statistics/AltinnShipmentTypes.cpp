#include "Units/statistics/AltinnShipmentTypes.h"

#include "Units/statistics/AltinnSettings.h"

namespace altinn {

using soap::Field;
using soap::TRemotableClass;

const TRemotableClass& Form::Class()
{
    using C = Form;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Form"), IntermediaryInboundServiceNs,
                                                 {Field(&C::Completed, QStringLiteral("Completed")),
                                                  Field(&C::DataFormatId, QStringLiteral("DataFormatId")),
                                                  Field(&C::DataFormatVersion, QStringLiteral("DataFormatVersion")),
                                                  Field(&C::EndUserSystemReference, QStringLiteral("EndUserSystemReference")),
                                                  Field(&C::ParentReference, QStringLiteral("ParentReference")),
                                                  Field(&C::FormData, QStringLiteral("FormData"))});
    return c;
}

const TRemotableClass& FormTask::Class()
{
    using C = FormTask;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("FormTask"), IntermediaryInboundServiceNs,
                                                 {Field(&C::ServiceCode, QStringLiteral("ServiceCode")),
                                                  Field(&C::ServiceEdition, QStringLiteral("ServiceEdition")),
                                                  Field(&C::Forms, QStringLiteral("Forms")).Items(QStringLiteral("Form"))});
    return c;
}

const TRemotableClass& Attachment::Class()
{
    using C = Attachment;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Attachment"), IntermediaryInboundServiceNs,
                                                 {Field(&C::Name_, QStringLiteral("Name")),
                                                  Field(&C::EndUserSystemReference, QStringLiteral("EndUserSystemReference")),
                                                  Field(&C::ParentReference, QStringLiteral("ParentReference")),
                                                  Field(&C::FileName, QStringLiteral("FileName")),
                                                  Field(&C::Encrypted, QStringLiteral("Encrypted")),
                                                  Field(&C::AttachementData, QStringLiteral("AttachementData")),
                                                  Field(&C::AttachmentTypeName, QStringLiteral("AttachmentTypeName")),
                                                  Field(&C::Checksum, QStringLiteral("Checksum"))});
    return c;
}

const TRemotableClass& Signature::Class()
{
    using C = Signature;
    static const auto c =
        TRemotableClass::Of<C>(QStringLiteral("Signature"), IntermediaryInboundServiceNs,
                               {Field(&C::EndUserSystemReference, QStringLiteral("EndUserSystemReference")),
                                Field(&C::EndUserSystemUserId, QStringLiteral("EndUserSystemUserId")),
                                Field(&C::EndUserSystemLoginDateTime, QStringLiteral("EndUserSystemLoginDateTime")),
                                Field(&C::EndUserSystemSignatureDateTime, QStringLiteral("EndUserSystemSignatureDateTime")),
                                Field(&C::EndUserSystemVersion, QStringLiteral("EndUserSystemVersion")),
                                Field(&C::EndUserSystemSignatureLogId, QStringLiteral("EndUserSystemSignatureLogId"))});
    return c;
}

const TRemotableClass& DelegatedUserBE::Class()
{
    using C = DelegatedUserBE;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("DelegatedUserBE"), IntermediaryInboundServiceNs,
                                                 {Field(&C::SSN, QStringLiteral("SSN")),
                                                  Field(&C::UserName, QStringLiteral("UserName")),
                                                  Field(&C::OrgNumber, QStringLiteral("OrgNumber")),
                                                  Field(&C::Name_, QStringLiteral("Name")),
                                                  Field(&C::NumberOfSignaturesAllowed, QStringLiteral("NumberOfSignaturesAllowed")),
                                                  Field(&C::Email, QStringLiteral("Email")),
                                                  Field(&C::PhoneNumber, QStringLiteral("PhoneNumber")),
                                                  Field(&C::SigningOptions, QStringLiteral("SigningOptions")).Always()});
    return c;
}

const TRemotableClass& ReporteeSymmetricKeyBE::Class()
{
    using C = ReporteeSymmetricKeyBE;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ReporteeSymmetricKeyBE"), IntermediaryInboundServiceNs,
                                                 {Field(&C::Key, QStringLiteral("Key")), Field(&C::ReporteeId, QStringLiteral("ReporteeId"))});
    return c;
}

const TRemotableClass& ServiceOwnerSymmetricKeyBE::Class()
{
    using C = ServiceOwnerSymmetricKeyBE;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ServiceOwnerSymmetricKeyBE"), IntermediaryInboundServiceNs,
                                                 {Field(&C::ServiceOwnerCode, QStringLiteral("ServiceOwnerCode")),
                                                  Field(&C::CertificateId, QStringLiteral("CertificateId")),
                                                  Field(&C::Key, QStringLiteral("Key"))});
    return c;
}

const TRemotableClass& EncryptedKeyBE::Class()
{
    using C = EncryptedKeyBE;
    static const auto c = TRemotableClass::Of<C>(
        QStringLiteral("EncryptedKeyBE"), IntermediaryInboundServiceNs,
        {Field(&C::ReporteeSymmetricKey, QStringLiteral("ReporteeSymmetricKey")),
         Field(&C::ServiceOwnerSymmetricKeys, QStringLiteral("ServiceOwnerSymmetricKeys")).Items(QStringLiteral("ServiceOwnerSymmetricKeyBE"))});
    return c;
}

const TRemotableClass& FormTaskShipmentBE::Class()
{
    using C = FormTaskShipmentBE;
    static const auto c = TRemotableClass::Of<C>(
        QStringLiteral("FormTaskShipmentBE"), IntermediaryInboundServiceNs,
        {Field(&C::Reportee, QStringLiteral("Reportee")),
         Field(&C::ExternalShipmentReference, QStringLiteral("ExternalShipmentReference")),
         Field(&C::FormTasks, QStringLiteral("FormTasks")),
         Field(&C::Attachments, QStringLiteral("Attachments")).Items(QStringLiteral("Attachment")),
         Field(&C::Signatures, QStringLiteral("Signatures")),
         Field(&C::IsUserDelegationLocked, QStringLiteral("IsUserDelegationLocked")),
         Field(&C::UserDefinedNumberOfSignaturesRequired, QStringLiteral("UserDefinedNumberOfSignaturesRequired")),
         Field(&C::Users, QStringLiteral("Users")).Items(QStringLiteral("DelegatedUserBE")),
         Field(&C::EncryptedKey, QStringLiteral("EncryptedKey")),
         Field(&C::CaseID, QStringLiteral("CaseID")).Nil()});
    return c;
}

const TRemotableClass& ReferenceExternalBE::Class()
{
    using C = ReferenceExternalBE;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ReferenceExternalBE"), IntermediaryInboundServiceNs,
                                                 {Field(&C::ReferenceValue, QStringLiteral("ReferenceValue")),
                                                  Field(&C::ReferenceTypeName, QStringLiteral("ReferenceTypeName")).Always(),
                                                  Field(&C::ReporteeID, QStringLiteral("ReporteeID")).Always()});
    return c;
}

const TRemotableClass& ReceiptExternalBE::Class()
{
    using C = ReceiptExternalBE;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ReceiptExternalBE"), IntermediaryInboundServiceNs,
                                                 {Field(&C::ReceiptId, QStringLiteral("ReceiptId")),
                                                  Field(&C::ReceiptText, QStringLiteral("ReceiptText")),
                                                  Field(&C::ReceiptHistory, QStringLiteral("ReceiptHistory")),
                                                  Field(&C::LastChanged, QStringLiteral("LastChanged")),
                                                  Field(&C::ReceiptTypeName, QStringLiteral("ReceiptTypeName")),
                                                  Field(&C::ReceiptStatusCode, QStringLiteral("ReceiptStatusCode")),
                                                  Field(&C::ParentReceiptId, QStringLiteral("ParentReceiptId")),
                                                  Field(&C::References, QStringLiteral("References")).Items(QStringLiteral("ReferenceBE")),
                                                  Field(&C::SubReceipts, QStringLiteral("SubReceipts")).Items(QStringLiteral("ReceiptExternalBE"))});
    return c;
}

// ---------------------------------------------------------------------------------------
const TRemotableClass& FormUpdate2::Class()
{
    using C = FormUpdate2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("FormUpdate"), FormUpdateTypesNs,
                                                 {Field(&C::DataFormatId, QStringLiteral("DataFormatId")).Always(),
                                                  Field(&C::DataFormatVersion, QStringLiteral("DataFormatVersion")).Always(),
                                                  Field(&C::EndUserSystemReference, QStringLiteral("EndUserSystemReference")).Always(),
                                                  Field(&C::FormData, QStringLiteral("FormData")).Always(),
                                                  Field(&C::FormId, QStringLiteral("FormId"))});
    return c;
}

const TRemotableClass& FormUpdate::Class()
{
    static const auto c = TRemotableClass::ElementOf<FormUpdate>(FormUpdate2::Class());
    return c;
}

const TRemotableClass& FormTaskUpdate2::Class()
{
    using C = FormTaskUpdate2;
    static const auto c =
        TRemotableClass::Of<C>(QStringLiteral("FormTaskUpdate"), FormUpdateTypesNs,
                               {Field(&C::ExternalShipmentReference, QStringLiteral("ExternalShipmentReference")).Always(),
                                Field(&C::FormUpdateList, QStringLiteral("FormUpdateList")).Items(QStringLiteral("FormUpdate")).Always(),
                                Field(&C::ReporteeElementId, QStringLiteral("ReporteeElementId")).Always()});
    return c;
}

const TRemotableClass& FormTaskUpdate::Class()
{
    static const auto c = TRemotableClass::ElementOf<FormTaskUpdate>(FormTaskUpdate2::Class());
    return c;
}

}   // namespace altinn
