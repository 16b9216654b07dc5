#pragma once
// One argument of an open array of values (Format, CreateFmt): a tagged simple value.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"

#include <QChar>
#include <QList>
#include <QString>
#include <cstdint>

class Variant;

class TVarRec {
public:
    enum class Kind { Integer, Int64, UInt64, Extended, Currency, Boolean, Char, String, Pointer };

    TVarRec(int v) : FKind(Kind::Integer), FInt(v) {}
    TVarRec(unsigned v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(long v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(long long v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(unsigned long v) : FKind(Kind::UInt64), FUInt(v) {}
    TVarRec(unsigned long long v) : FKind(Kind::UInt64), FUInt(v) {}
    TVarRec(double v) : FKind(Kind::Extended), FDouble(v) {}
    TVarRec(TDateTime v) : FKind(Kind::Extended), FDouble(v.Value()) {}
    TVarRec(::Currency v) : FKind(Kind::Currency), FInt(v.Raw()) {}
    TVarRec(bool v) : FKind(Kind::Boolean), FInt(v ? 1 : 0) {}
    TVarRec(QChar v) : FKind(Kind::Char), FString(v) {}
    TVarRec(char v) : FKind(Kind::Char), FString(QChar::fromLatin1(v)) {}
    TVarRec(const char* v) : FKind(Kind::String), FString(QString::fromUtf8(v)) {}
    TVarRec(const QString& v) : FKind(Kind::String), FString(v) {}
    TVarRec(const void* v) : FKind(Kind::Pointer), FUInt(reinterpret_cast<uintptr_t>(v)) {}
    // A variant argument is passed as the simple value it holds (its text for strings).
    TVarRec(const Variant& v);

    Kind kind() const { return FKind; }
    int64_t AsInt64() const { return FInt; }
    uint64_t AsUInt64() const { return FUInt; }
    double AsDouble() const { return FDouble; }
    ::Currency AsCurrency() const { return ::Currency::FromRaw(FInt); }
    bool AsBoolean() const { return FInt != 0; }
    const QString& AsString() const { return FString; }   // String and Char

private:
    Kind FKind;
    union {
        int64_t FInt = 0;
        uint64_t FUInt;
        double FDouble;
    };
    QString FString;
};

using TVarRecs = QList<TVarRec>;
