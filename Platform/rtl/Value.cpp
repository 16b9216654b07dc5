#include "Platform/rtl/Value.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Object.h"

TValue::TValue(const Variant& value) : FKind(TKind::Simple), FVariant(value) {}

TValue::TValue(TObject* object) : FKind(TKind::Object), FPointer(object) {}

TValue TValue::FromPointer(void* pointer)
{
    TValue v;
    v.FKind = TKind::Pointer;
    v.FPointer = pointer;
    return v;
}

const Variant& TValue::AsVariant() const
{
    if (FKind != TKind::Simple)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return FVariant;
}

TObject* TValue::AsObject() const
{
    if (FKind != TKind::Object)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return static_cast<TObject*>(FPointer);
}

void* TValue::AsPointer() const
{
    if (FKind == TKind::Simple)
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return FPointer;
}
