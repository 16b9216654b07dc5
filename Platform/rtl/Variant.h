#pragma once
// The platform's Variant: Unassigned, Null or one simple value, converted on demand by
// the platform's variant rules. A by-reference variant refers to another variant.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"

#include <QString>
#include <cstdint>
#include <variant>

// Type codes as the platform numbers them (VarType()).
using TVarType = uint16_t;
constexpr TVarType varEmpty = 0x0000;
constexpr TVarType varNull = 0x0001;
constexpr TVarType varSmallint = 0x0002;
constexpr TVarType varInteger = 0x0003;
constexpr TVarType varSingle = 0x0004;
constexpr TVarType varDouble = 0x0005;
constexpr TVarType varCurrency = 0x0006;
constexpr TVarType varDate = 0x0007;
constexpr TVarType varOleStr = 0x0008;
constexpr TVarType varBoolean = 0x000B;
constexpr TVarType varShortInt = 0x0010;
constexpr TVarType varByte = 0x0011;
constexpr TVarType varWord = 0x0012;
constexpr TVarType varLongWord = 0x0013;
constexpr TVarType varInt64 = 0x0014;
constexpr TVarType varUInt64 = 0x0015;
constexpr TVarType varString = 0x0100;    // 8-bit text
constexpr TVarType varUString = 0x0102;   // UTF-16 text
constexpr TVarType varTypeMask = 0x0FFF;
constexpr TVarType varByRef = 0x4000;

// A value too large for the type it is converted to.
VELKADO_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
// A type code that names no variant type.
VELKADO_DECLARE_EXCEPTION(EVariantBadVarTypeError, EVariantError);

// The platform's name of a type code, as conversion errors show it ("Integer",
// "UnicodeString"); a by-reference code is prefixed "ByRef ".
QString VarTypeAsText(TVarType type);

class Variant {
public:
    Variant() = default;   // Unassigned
    Variant(int v);
    Variant(unsigned v);
    Variant(long v);
    Variant(long long v);
    Variant(unsigned long v);
    Variant(unsigned long long v);
    Variant(double v);
    Variant(Currency v);
    Variant(TDateTime v);
    Variant(bool v);
    Variant(const QString& v);
    Variant(const char* v);        // UTF-8, a varUString
    // An 8-bit string variant (varString), as read from char columns.
    static Variant AnsiString(const QString& v);
    // Typed integer variants for the narrower kinds (varSmallint, varByte, ...); the value
    // must fit the kind (EVariantOverflowError). Other types convert v by VarAsType.
    static Variant OfType(TVarType type, int64_t v);
    static Variant Null();
    static Variant Unassigned() { return Variant(); }
    // A by-reference variant (varByRef | the target's type); the target must outlive it.
    static Variant ByRef(Variant* target);

    TVarType VarType() const;      // with varByRef when by reference
    bool IsNull() const;           // after dereferencing
    bool IsEmpty() const;
    bool IsByRef() const;
    const Variant& Deref() const;  // the variant referred to, or this one

    // Conversions by the platform's rules, after dereferencing. Unassigned gives 0, "" or
    // False; Null raises EVariantTypeCastError, as does a text that does not read as the
    // wanted type (numbers and dates in the current format settings; "True"/"False" or
    // a number for Boolean). Floating-point to integer rounds halves to even; True is -1.
    // A value out of the target's range raises EVariantOverflowError.
    int AsInteger() const;
    int64_t AsInt64() const;
    uint64_t AsUInt64() const;     // a negative value raises EVariantOverflowError
    double AsDouble() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    QString AsString() const;      // Null raises; Unassigned gives ""

    // Equality as the platform compares variants: Null equals only Null; Unassigned
    // converts to the other side's type; numbers by value; texts with case; a text
    // against a number, date or Boolean is converted first (and raises when it cannot).
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

private:
    struct NullTag { bool operator==(const NullTag&) const = default; };
    struct EmptyTag { bool operator==(const EmptyTag&) const = default; };
    // Integer kinds in int64_t (UInt64 in uint64_t), Single/Double/Date in double,
    // both string kinds in QString, by-reference in Variant*.
    using Storage = std::variant<EmptyTag, NullTag, int64_t, uint64_t, double, Currency, bool, QString, Variant*>;

    static Variant WithType(TVarType type, Storage value);
    friend Variant VarAsType(const Variant& v, TVarType type);

    Storage FValue;
    TVarType FType = varEmpty;
};

bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsClear(const Variant& v);
bool VarIsNumeric(const Variant& v);
bool VarIsStr(const Variant& v);
bool VarIsOrdinal(const Variant& v);
bool VarIsFloat(const Variant& v);
TVarType VarType(const Variant& v);
// VarToStr: Null gives ""; VarToStrDef: Null gives the default.
QString VarToStr(const Variant& v);
QString VarToStrDef(const Variant& v, const QString& def);
TDateTime VarToDateTime(const Variant& v);
// Converts to the given type by the platform's rules (VarAsType); raises when it cannot.
Variant VarAsType(const Variant& v, TVarType type);
