#pragma once
// The types of the portal's intermediary inbound service: the form task shipment with its
// forms, attachments, signatures, delegated users and keys, the receipt the service answers
// with, and the form update of its uncalled UpdateFormDataBasic. They are in the service's
// namespace, the form update's in the form update types' (AltinnSettings.h).
#include "Units/statistics/AltinnTypes.h"

namespace altinn {

class Form : public soap::TRemotableOf<Form> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<bool> Completed;
    soap::TSoapValue<QString> DataFormatId;
    soap::TSoapValue<qint32> DataFormatVersion;
    soap::TSoapValue<QString> EndUserSystemReference;
    soap::TSoapValue<qint32> ParentReference;
    soap::TSoapValue<QString> FormData;
};
using ArrayOfForm = soap::TSoapList<Form>;

class FormTask : public soap::TRemotableOf<FormTask> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> ServiceCode;
    soap::TSoapValue<qint32> ServiceEdition;
    ArrayOfForm Forms;
};

class Attachment : public soap::TRemotableOf<Attachment> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> Name_;
    soap::TSoapValue<QString> EndUserSystemReference;
    soap::TSoapValue<QString> ParentReference;
    soap::TSoapValue<QString> FileName;
    soap::TSoapValue<bool> Encrypted;
    soap::TSoapValue<QByteArray> AttachementData;
    soap::TSoapValue<QString> AttachmentTypeName;
    soap::TSoapValue<QString> Checksum;
};
using ArrayOfAttachment = soap::TSoapList<Attachment>;

class Signature : public soap::TRemotableOf<Signature> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> EndUserSystemReference;
    soap::TSoapValue<QString> EndUserSystemUserId;
    soap::TSoapValue<QDateTime> EndUserSystemLoginDateTime;
    soap::TSoapValue<QDateTime> EndUserSystemSignatureDateTime;
    soap::TSoapValue<QString> EndUserSystemVersion;
    soap::TSoapValue<QString> EndUserSystemSignatureLogId;
};
using ArrayOfSignature = soap::TSoapList<Signature>;

class DelegatedUserBE : public soap::TRemotableOf<DelegatedUserBE> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> SSN;
    soap::TSoapValue<QString> UserName;
    soap::TSoapValue<QString> OrgNumber;
    soap::TSoapValue<QString> Name_;
    soap::TSoapValue<quint32> NumberOfSignaturesAllowed;
    soap::TSoapValue<QString> Email;
    soap::TSoapValue<QString> PhoneNumber;
    soap::TSoapValue<altinn::SigningOptions> SigningOptions;   // always written
};
using ArrayOfDelegatedUserBE = soap::TSoapList<DelegatedUserBE>;

class ReporteeSymmetricKeyBE : public soap::TRemotableOf<ReporteeSymmetricKeyBE> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> Key;
    soap::TSoapValue<QString> ReporteeId;
};

class ServiceOwnerSymmetricKeyBE : public soap::TRemotableOf<ServiceOwnerSymmetricKeyBE> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> ServiceOwnerCode;
    soap::TSoapValue<qint32> CertificateId;
    soap::TSoapValue<QString> Key;
};
using ArrayOfServiceOwnerSymmetricKeyBE = soap::TSoapList<ServiceOwnerSymmetricKeyBE>;

class EncryptedKeyBE : public soap::TRemotableOf<EncryptedKeyBE> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapObject<ReporteeSymmetricKeyBE> ReporteeSymmetricKey;
    ArrayOfServiceOwnerSymmetricKeyBE ServiceOwnerSymmetricKeys;
};

class FormTaskShipmentBE : public soap::TRemotableOf<FormTaskShipmentBE> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> Reportee;
    soap::TSoapValue<QString> ExternalShipmentReference;
    soap::TSoapObject<FormTask> FormTasks;
    ArrayOfAttachment Attachments;
    soap::TSoapObject<Signature> Signatures;
    soap::TSoapValue<bool> IsUserDelegationLocked;
    soap::TSoapValue<qint32> UserDefinedNumberOfSignaturesRequired;
    ArrayOfDelegatedUserBE Users;
    soap::TSoapObject<EncryptedKeyBE> EncryptedKey;
    soap::TSoapValue<qint32> CaseID;   // may be nil
};

class ReferenceExternalBE : public soap::TRemotableOf<ReferenceExternalBE> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> ReferenceValue;
    soap::TSoapValue<altinn::ReferenceTypeExternal> ReferenceTypeName;   // always written
    soap::TSoapValue<qint32> ReporteeID;                                 // always written
};
using ArrayOfReferenceExternalBE = soap::TSoapList<ReferenceExternalBE>;

class ReceiptExternalBE;
using ArrayOfReceiptExternalBE = soap::TSoapList<ReceiptExternalBE>;

class ReceiptExternalBE : public soap::TRemotableOf<ReceiptExternalBE> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<qint32> ReceiptId;
    soap::TSoapValue<QString> ReceiptText;
    soap::TSoapValue<QString> ReceiptHistory;
    soap::TSoapValue<QDateTime> LastChanged;
    soap::TSoapValue<ReceiptTypeExternal> ReceiptTypeName;
    soap::TSoapValue<ReceiptStatusExternal> ReceiptStatusCode;
    soap::TSoapValue<qint32> ParentReceiptId;
    ArrayOfReferenceExternalBE References;
    ArrayOfReceiptExternalBE SubReceipts;
};

// --- the form update (form update types)

class FormUpdate2 : public soap::TRemotableOf<FormUpdate2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> DataFormatId;             // always written
    soap::TSoapValue<qint32> DataFormatVersion;         // always written
    soap::TSoapValue<QString> EndUserSystemReference;   // always written
    soap::TSoapValue<QString> FormData;                 // always written
    soap::TSoapValue<qint32> FormId;
};
class FormUpdate : public soap::TRemotableOf<FormUpdate, FormUpdate2> {
public:
    static const soap::TRemotableClass& Class();
};

class FormTaskUpdate2 : public soap::TRemotableOf<FormTaskUpdate2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> ExternalShipmentReference;   // always written
    soap::TSoapList<FormUpdate2> FormUpdateList;           // always written
    soap::TSoapValue<qint32> ReporteeElementId;            // always written
};
class FormTaskUpdate : public soap::TRemotableOf<FormTaskUpdate, FormTaskUpdate2> {
public:
    static const soap::TRemotableClass& Class();
};

}   // namespace altinn
