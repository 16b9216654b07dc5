#pragma once
// The types of the portal's receipt service: the 2015 receipt types that GetReceiptBasicV2
// asks and answers with, and the 2009 receipt types of its uncalled operations (and of the
// intermediary inbound service's UpdateFormDataBasic). Both schemas have a type and element
// Reference: the 2015 one's classes are Reference3 and Reference, the 2009 one's Reference2
// and Reference2009.
#include "Units/statistics/AltinnTypes.h"

namespace altinn {

// --- receipt types 2015

class Reference3 : public soap::TRemotableOf<Reference3> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<altinn::ReferenceType> ReferenceType;   // always written
    soap::TSoapValue<QString> ReferenceValue;               // always written
};
class Reference : public soap::TRemotableOf<Reference, Reference3> {
public:
    static const soap::TRemotableClass& Class();
};
using ReferenceList = soap::TSoapList<Reference3>;

class ReceiptSearch2 : public soap::TRemotableOf<ReceiptSearch2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<qint32> ReceiptId;
    ReferenceList References;   // may be nil
};
class ReceiptSearch : public soap::TRemotableOf<ReceiptSearch, ReceiptSearch2> {
public:
    static const soap::TRemotableClass& Class();
};

class Receipt2;
using ReceiptList = soap::TSoapList<Receipt2>;

class Receipt2 : public soap::TRemotableOf<Receipt2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QDateTime> LastChanged;
    soap::TSoapValue<qint32> ParentReceiptId;
    soap::TSoapValue<QString> ReceiptHistory;
    soap::TSoapValue<qint32> ReceiptId;
    soap::TSoapValue<ReceiptStatusEnum> ReceiptStatus;
    soap::TSoapValue<QString> ReceiptTemplate;
    soap::TSoapValue<QString> ReceiptText;
    soap::TSoapValue<altinn::ReceiptType> ReceiptType;
    ReferenceList References;
    ReceiptList SubReceipts;
};
class Receipt : public soap::TRemotableOf<Receipt, Receipt2> {
public:
    static const soap::TRemotableClass& Class();
};

class ReceiptSave2 : public soap::TRemotableOf<ReceiptSave2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> ArchiveReference;
    soap::TSoapValue<qint32> ReceiptId;
    soap::TSoapValue<ReceiptStatusEnum> ReceiptStatus;   // always written
    soap::TSoapValue<QString> ReceiptText;               // always written
    ReferenceList References;
    soap::TSoapList<ReceiptSave2> SubReceipts;
};
class ReceiptSave : public soap::TRemotableOf<ReceiptSave, ReceiptSave2> {
public:
    static const soap::TRemotableClass& Class();
};

// --- receipt types 2009

class Reference2 : public soap::TRemotableOf<Reference2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<altinn::ReferenceType> ReferenceTypeName;
    soap::TSoapValue<QString> ReferenceValue;
};
class Reference2009 : public soap::TRemotableOf<Reference2009, Reference2> {
public:
    static const soap::TRemotableClass& Class();
};

class ReceiptExternal2 : public soap::TRemotableOf<ReceiptExternal2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QDateTime> LastChanged;
    soap::TSoapValue<qint32> ParentReceiptId;
    soap::TSoapValue<QString> ReceiptHistory;
    soap::TSoapValue<qint32> ReceiptId;
    soap::TSoapValue<ReceiptStatusEnum> ReceiptStatusCode;
    soap::TSoapValue<QString> ReceiptText;
    soap::TSoapValue<ReceiptTypeEnum> ReceiptTypeName;
    soap::TSoapList<Reference2> References;
    soap::TSoapList<ReceiptExternal2> SubReceipts;
};
class ReceiptExternal : public soap::TRemotableOf<ReceiptExternal, ReceiptExternal2> {
public:
    static const soap::TRemotableClass& Class();
};

class ReceiptSearchExternal2 : public soap::TRemotableOf<ReceiptSearchExternal2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<qint32> ReceiptId;
    soap::TSoapList<Reference2> References;
};
class ReceiptSearchExternal : public soap::TRemotableOf<ReceiptSearchExternal, ReceiptSearchExternal2> {
public:
    static const soap::TRemotableClass& Class();
};

class ReceiptSaveExternal2 : public soap::TRemotableOf<ReceiptSaveExternal2> {
public:
    static const soap::TRemotableClass& Class();
    soap::TSoapValue<QString> ArchiveReference;
    soap::TSoapValue<qint32> ReceiptId;
    soap::TSoapValue<ReceiptStatusEnum> ReceiptStatusCode;
    soap::TSoapValue<QString> ReceiptText;
    soap::TSoapList<Reference2> References;
    soap::TSoapList<ReceiptSaveExternal2> SubReceipts;
};
class ReceiptSaveExternal : public soap::TRemotableOf<ReceiptSaveExternal, ReceiptSaveExternal2> {
public:
    static const soap::TRemotableClass& Class();
};

}   // namespace altinn
