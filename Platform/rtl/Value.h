#pragma once
// TValue: the run-time library's typed value as the observer calls pass it: empty, one
// simple value (held as a Variant), an object reference or an untyped pointer.
#include "Platform/rtl/Variant.h"

class TObject;

class TValue {
public:
    enum class TKind { Empty, Simple, Object, Pointer };

    TValue() = default;   // the empty value
    TValue(const Variant& value);
    TValue(TObject* object);

    static TValue FromVariant(const Variant& value) { return TValue(value); }
    static TValue FromObject(TObject* object) { return TValue(object); }
    // A pointer whose type the sender does not tell (the pointer form of notifications).
    static TValue FromPointer(void* pointer);

    TKind Kind() const { return FKind; }
    bool IsEmpty() const { return FKind == TKind::Empty; }
    bool IsObject() const { return FKind == TKind::Object; }

    // Each raises EInvalidCast when the value is of another kind.
    const Variant& AsVariant() const;
    TObject* AsObject() const;
    // The pointer of a Pointer or Object value; nullptr for the empty value.
    void* AsPointer() const;

private:
    TKind FKind = TKind::Empty;
    Variant FVariant;
    void* FPointer = nullptr;   // Object: the TObject*; Pointer: the raw pointer
};
