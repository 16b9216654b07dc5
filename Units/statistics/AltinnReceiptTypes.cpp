#include "Units/statistics/AltinnReceiptTypes.h"

#include "Units/statistics/AltinnSettings.h"

namespace altinn {

using soap::Field;
using soap::TRemotableClass;

namespace {

const QString ReferenceItem = QStringLiteral("Reference");

}   // namespace

const TRemotableClass& Reference3::Class()
{
    using C = Reference3;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Reference"), ReceiptTypes2015Ns,
                                                 {Field(&C::ReferenceType, QStringLiteral("ReferenceType")).Always(),
                                                  Field(&C::ReferenceValue, QStringLiteral("ReferenceValue")).Always()});
    return c;
}

const TRemotableClass& Reference::Class()
{
    static const auto c = TRemotableClass::ElementOf<Reference>(Reference3::Class());
    return c;
}

const TRemotableClass& ReceiptSearch2::Class()
{
    using C = ReceiptSearch2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ReceiptSearch"), ReceiptTypes2015Ns,
                                                 {Field(&C::ReceiptId, QStringLiteral("ReceiptId")),
                                                  Field(&C::References, QStringLiteral("References")).Items(ReferenceItem).Nil()});
    return c;
}

const TRemotableClass& ReceiptSearch::Class()
{
    static const auto c = TRemotableClass::ElementOf<ReceiptSearch>(ReceiptSearch2::Class());
    return c;
}

const TRemotableClass& Receipt2::Class()
{
    using C = Receipt2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Receipt"), ReceiptTypes2015Ns,
                                                 {Field(&C::LastChanged, QStringLiteral("LastChanged")),
                                                  Field(&C::ParentReceiptId, QStringLiteral("ParentReceiptId")),
                                                  Field(&C::ReceiptHistory, QStringLiteral("ReceiptHistory")),
                                                  Field(&C::ReceiptId, QStringLiteral("ReceiptId")),
                                                  Field(&C::ReceiptStatus, QStringLiteral("ReceiptStatus")),
                                                  Field(&C::ReceiptTemplate, QStringLiteral("ReceiptTemplate")),
                                                  Field(&C::ReceiptText, QStringLiteral("ReceiptText")),
                                                  Field(&C::ReceiptType, QStringLiteral("ReceiptType")),
                                                  Field(&C::References, QStringLiteral("References")).Items(ReferenceItem),
                                                  Field(&C::SubReceipts, QStringLiteral("SubReceipts")).Items(QStringLiteral("Receipt"))});
    return c;
}

const TRemotableClass& Receipt::Class()
{
    static const auto c = TRemotableClass::ElementOf<Receipt>(Receipt2::Class());
    return c;
}

const TRemotableClass& ReceiptSave2::Class()
{
    using C = ReceiptSave2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ReceiptSave"), ReceiptTypes2015Ns,
                                                 {Field(&C::ArchiveReference, QStringLiteral("ArchiveReference")),
                                                  Field(&C::ReceiptId, QStringLiteral("ReceiptId")),
                                                  Field(&C::ReceiptStatus, QStringLiteral("ReceiptStatus")).Always(),
                                                  Field(&C::ReceiptText, QStringLiteral("ReceiptText")).Always(),
                                                  Field(&C::References, QStringLiteral("References")).Items(ReferenceItem),
                                                  Field(&C::SubReceipts, QStringLiteral("SubReceipts")).Items(QStringLiteral("ReceiptSave"))});
    return c;
}

const TRemotableClass& ReceiptSave::Class()
{
    static const auto c = TRemotableClass::ElementOf<ReceiptSave>(ReceiptSave2::Class());
    return c;
}

// ---------------------------------------------------------------------------------------
const TRemotableClass& Reference2::Class()
{
    using C = Reference2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("Reference"), ReceiptTypes2009Ns,
                                                 {Field(&C::ReferenceTypeName, QStringLiteral("ReferenceTypeName")),
                                                  Field(&C::ReferenceValue, QStringLiteral("ReferenceValue"))});
    return c;
}

const TRemotableClass& Reference2009::Class()
{
    static const auto c = TRemotableClass::ElementOf<Reference2009>(Reference2::Class());
    return c;
}

const TRemotableClass& ReceiptExternal2::Class()
{
    using C = ReceiptExternal2;
    static const auto c =
        TRemotableClass::Of<C>(QStringLiteral("ReceiptExternal"), ReceiptTypes2009Ns,
                               {Field(&C::LastChanged, QStringLiteral("LastChanged")),
                                Field(&C::ParentReceiptId, QStringLiteral("ParentReceiptId")),
                                Field(&C::ReceiptHistory, QStringLiteral("ReceiptHistory")),
                                Field(&C::ReceiptId, QStringLiteral("ReceiptId")),
                                Field(&C::ReceiptStatusCode, QStringLiteral("ReceiptStatusCode")),
                                Field(&C::ReceiptText, QStringLiteral("ReceiptText")),
                                Field(&C::ReceiptTypeName, QStringLiteral("ReceiptTypeName")),
                                Field(&C::References, QStringLiteral("References")).Items(ReferenceItem),
                                Field(&C::SubReceipts, QStringLiteral("SubReceipts")).Items(QStringLiteral("ReceiptExternal"))});
    return c;
}

const TRemotableClass& ReceiptExternal::Class()
{
    static const auto c = TRemotableClass::ElementOf<ReceiptExternal>(ReceiptExternal2::Class());
    return c;
}

const TRemotableClass& ReceiptSearchExternal2::Class()
{
    using C = ReceiptSearchExternal2;
    static const auto c = TRemotableClass::Of<C>(QStringLiteral("ReceiptSearchExternal"), ReceiptTypes2009Ns,
                                                 {Field(&C::ReceiptId, QStringLiteral("ReceiptId")),
                                                  Field(&C::References, QStringLiteral("References")).Items(ReferenceItem)});
    return c;
}

const TRemotableClass& ReceiptSearchExternal::Class()
{
    static const auto c = TRemotableClass::ElementOf<ReceiptSearchExternal>(ReceiptSearchExternal2::Class());
    return c;
}

const TRemotableClass& ReceiptSaveExternal2::Class()
{
    using C = ReceiptSaveExternal2;
    static const auto c =
        TRemotableClass::Of<C>(QStringLiteral("ReceiptSaveExternal"), ReceiptTypes2009Ns,
                               {Field(&C::ArchiveReference, QStringLiteral("ArchiveReference")),
                                Field(&C::ReceiptId, QStringLiteral("ReceiptId")),
                                Field(&C::ReceiptStatusCode, QStringLiteral("ReceiptStatusCode")),
                                Field(&C::ReceiptText, QStringLiteral("ReceiptText")),
                                Field(&C::References, QStringLiteral("References")).Items(ReferenceItem),
                                Field(&C::SubReceipts, QStringLiteral("SubReceipts")).Items(QStringLiteral("ReceiptSaveExternal"))});
    return c;
}

const TRemotableClass& ReceiptSaveExternal::Class()
{
    static const auto c = TRemotableClass::ElementOf<ReceiptSaveExternal>(ReceiptSaveExternal2::Class());
    return c;
}

}   // namespace altinn
