#include "Platform/rtl/VarRec.h"

#include "Platform/rtl/Variant.h"

// Null and Unassigned pass as the empty text, as VarToStr shows them.
TVarRec::TVarRec(const Variant& value) : FKind(Kind::String)
{
    const Variant& v = value.Deref();
    switch (v.VarType()) {
    case varEmpty:
    case varNull:
        break;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
        FKind = Kind::Integer;
        FInt = v.AsInt64();
        break;
    case varLongWord:
    case varInt64:
        FKind = Kind::Int64;
        FInt = v.AsInt64();
        break;
    case varUInt64:
        FKind = Kind::UInt64;
        FUInt = v.AsUInt64();
        break;
    case varSingle:
    case varDouble:
    case varDate:
        FKind = Kind::Extended;
        FDouble = v.AsDouble();
        break;
    case varCurrency:
        FKind = Kind::Currency;
        FInt = v.AsCurrency().Raw();
        break;
    case varBoolean:
        FKind = Kind::Boolean;
        FInt = v.AsBoolean() ? 1 : 0;
        break;
    default:
        FString = v.AsString();
        break;
    }
}
