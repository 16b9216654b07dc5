#include "Platform/rtl/Variant.h"
#include "tests/support/ScopedFormatSettings.h"

#include "Platform/rtl/SysUtils.h"
#include "Platform/rtl/VarRec.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The result as text, or the exception's class and message.
QString Outcome(const std::function<QString()>& f)
{
    try {
        return f();
    } catch (const Exception& e) {
        return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
}

QString CastError(const char* from, const char* to)
{
    return QStringLiteral("EVariantTypeCastError: Could not convert variant of type (%1) into type (%2)")
        .arg(QLatin1String(from), QLatin1String(to));
}

QString Overflow(const char* from, const char* to)
{
    return QStringLiteral("EVariantOverflowError: Overflow while converting variant of type (%1) into type (%2)")
        .arg(QLatin1String(from), QLatin1String(to));
}

// Conversions read and write numbers in the current settings; the tests fix them.
class VariantTest : public ::testing::Test {
protected:
    static void UseDecimalComma()
    {
        FormatSettings().DecimalSeparator = QLatin1Char(',');
        FormatSettings().ThousandSeparator = QLatin1Char('.');
    }

private:
    TScopedFormatSettings FSettings{TFormatSettings{}};
};

struct Case {
    const char* what;
    Variant value;
    QString expected;
};

} // namespace

TEST_F(VariantTest, NullAndUnassignedAreDistinct)
{
    struct StateCase {
        const char* what;
        Variant value;
        bool isNull;
        bool isEmpty;
        TVarType type;
        QString toStrDef;
    };
    const StateCase cases[] = {
        {"default", Variant(), false, true, varEmpty, ""},
        {"Unassigned", Variant::Unassigned(), false, true, varEmpty, ""},
        {"Null", Variant::Null(), true, false, varNull, "def"},
        {"zero", Variant(0), false, false, varInteger, "0"},
        {"empty text", Variant(""), false, false, varUString, ""},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VarIsNull(c.value), c.isNull);
        EXPECT_EQ(c.value.IsNull(), c.isNull);
        EXPECT_EQ(VarIsEmpty(c.value), c.isEmpty);
        EXPECT_EQ(VarIsClear(c.value), c.isEmpty);
        EXPECT_EQ(VarType(c.value), c.type);
        EXPECT_EQ(VarToStrDef(c.value, "def"), c.toStrDef);
        EXPECT_EQ(VarToStr(c.value), c.isNull ? QString() : c.toStrDef);
    }
    EXPECT_FALSE(Variant::Null() == Variant());
    EXPECT_TRUE(Variant::Null() == Variant::Null());
}

TEST_F(VariantTest, ToInteger)
{
    const Case cases[] = {
        {"Unassigned", Variant(), "0"},
        {"Null", Variant::Null(), CastError("Null", "Integer")},
        {"int", Variant(-7), "-7"},
        {"half down to even", Variant(2.5), "2"},
        {"half up to even", Variant(3.5), "4"},
        {"negative half", Variant(-2.5), "-2"},
        {"below half", Variant(2.4999), "2"},
        {"above half", Variant(-2.51), "-3"},
        {"True", Variant(true), "-1"},
        {"False", Variant(false), "0"},
        {"text", Variant("12"), "12"},
        {"text with blanks", Variant(" 12 "), "12"},
        {"hex text", Variant("$1F"), "31"},
        {"text with fraction", Variant("2.5"), "2"},
        {"8-bit text", Variant::AnsiString("7"), "7"},
        {"currency half", Variant(Currency(2.5)), "2"},
        {"currency", Variant(Currency(3.5)), "4"},
        {"date", Variant(TDateTime(45000.75)), "45001"},
        {"byte", Variant::OfType(varByte, 200), "200"},
        {"not a number", Variant("abc"), CastError("UnicodeString", "Integer")},
        {"empty text", Variant(""), CastError("UnicodeString", "Integer")},
        {"True text", Variant("True"), CastError("UnicodeString", "Integer")},
        {"8-bit non-number", Variant::AnsiString("x"), CastError("String", "Integer")},
        {"int64 too large", Variant(5000000000LL), Overflow("Int64", "Integer")},
        {"double too large", Variant(1e10), Overflow("Double", "Integer")},
        {"text too large", Variant("5000000000"), Overflow("UnicodeString", "Integer")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] { return QString::number(c.value.AsInteger()); }), c.expected);
    }
    EXPECT_EQ(Variant(5000000000LL).AsInt64(), 5000000000LL);
    EXPECT_EQ(Outcome([] { return QString::number(Variant(1e19).AsInt64()); }), Overflow("Double", "Int64"));
    EXPECT_EQ(Outcome([] { return QString::number(Variant::Null().AsInt64()); }), CastError("Null", "Int64"));
}

TEST_F(VariantTest, ToDoubleFollowsTheCurrentSettings)
{
    const Case cases[] = {
        {"Unassigned", Variant(), "0"},
        {"Null", Variant::Null(), CastError("Null", "Double")},
        {"text", Variant("1.5"), "1.5"},
        {"comma text", Variant("1,5"), CastError("UnicodeString", "Double")},
        {"True", Variant(true), "-1"},
        {"currency", Variant(Currency(1.25)), "1.25"},
        {"uint64", Variant(uint64_t(1) << 63), "9.22337203685478e+18"},
        {"not a number", Variant("abc"), CastError("UnicodeString", "Double")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] { return QString::number(c.value.AsDouble(), 'g', 15); }), c.expected);
    }
    UseDecimalComma();
    EXPECT_EQ(Variant("1,5").AsDouble(), 1.5);
    EXPECT_EQ(Variant(QStringLiteral("2,5")).AsInteger(), 2);
    EXPECT_EQ(Variant(1.5).AsString(), "1,5");
}

TEST_F(VariantTest, ToBoolean)
{
    const Case cases[] = {
        {"Unassigned", Variant(), "1:0"},
        {"Null", Variant::Null(), CastError("Null", "Boolean")},
        {"True text", Variant("True"), "1:1"},
        {"false text", Variant("false"), "1:0"},
        {"zero text", Variant("0"), "1:0"},
        {"number text", Variant("2"), "1:1"},
        {"fraction text", Variant("0.5"), "1:1"},
        {"other text", Variant("yes"), CastError("UnicodeString", "Boolean")},
        {"zero", Variant(0), "1:0"},
        {"negative", Variant(-3), "1:1"},
        {"zero double", Variant(0.0), "1:0"},
        {"zero currency", Variant(Currency()), "1:0"},
        {"True", Variant(true), "1:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] { return QStringLiteral("1:%1").arg(int(c.value.AsBoolean())); }), c.expected);
    }
}

TEST_F(VariantTest, ToString)
{
    const Case cases[] = {
        {"Unassigned", Variant(), ""},
        {"Null", Variant::Null(), CastError("Null", "UnicodeString")},
        {"int", Variant(42), "42"},
        {"int64", Variant(-5000000000LL), "-5000000000"},
        {"uint64", Variant(18446744073709551615ULL), "18446744073709551615"},
        {"True", Variant(true), "True"},
        {"False", Variant(false), "False"},
        {"double", Variant(1.5), "1.5"},
        {"double, 15 digits", Variant(1.0 / 3), "0.333333333333333"},
        {"currency", Variant(Currency(2.5)), "2.5"},
        {"date and time", Variant(EncodeDateTime(2024, 1, 2, 3, 4, 5, 0)), "1/2/2024 3:04:05 AM"},
        {"date", Variant(EncodeDate(2024, 1, 2)), "1/2/2024"},
        {"8-bit text", Variant::AnsiString("x"), "x"},
        {"text", Variant("Ærø"), "Ærø"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] { return c.value.AsString(); }), c.expected);
    }
}

TEST_F(VariantTest, ToDateAndCurrency)
{
    const Case dates[] = {
        {"Unassigned", Variant(), "0"},
        {"Null", Variant::Null(), CastError("Null", "Date")},
        {"text", Variant("1/2/2024"), QString::number(EncodeDate(2024, 1, 2).Value())},
        {"number", Variant(45000.5), "45000.5"},
        {"not a date", Variant("soon"), CastError("UnicodeString", "Date")},
    };
    for (const Case& c : dates) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] { return QString::number(VarToDateTime(c.value).Value()); }), c.expected);
    }
    const Case money[] = {
        {"Unassigned", Variant(), "0"},
        {"Null", Variant::Null(), CastError("Null", "Currency")},
        {"text", Variant("1.2345"), "12345"},
        {"double rounds to 4 places", Variant(1.23456), "12346"},
        {"int", Variant(3), "30000"},
        {"True", Variant(true), "-10000"},
        {"too large", Variant(1e300), Overflow("Double", "Currency")},
        {"not a number", Variant("x"), CastError("UnicodeString", "Currency")},
    };
    for (const Case& c : money) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] { return QString::number(c.value.AsCurrency().Raw()); }), c.expected);
    }
}

TEST_F(VariantTest, Equality)
{
    struct EqCase {
        const char* what;
        Variant a;
        Variant b;
        QString expected;   // "1", "0" or the exception
    };
    const EqCase cases[] = {
        {"Null, Null", Variant::Null(), Variant::Null(), "1"},
        {"Null, Unassigned", Variant::Null(), Variant(), "0"},
        {"Null, zero", Variant::Null(), Variant(0), "0"},
        {"Null, empty text", Variant::Null(), Variant(""), "0"},
        {"Unassigned, Unassigned", Variant(), Variant(), "1"},
        {"Unassigned, zero", Variant(), Variant(0), "1"},
        {"Unassigned, empty text", Variant(), Variant(""), "1"},
        {"Unassigned, False", Variant(), Variant(false), "1"},
        {"Unassigned, one", Variant(), Variant(1), "0"},
        {"int, double", Variant(1), Variant(1.0), "1"},
        {"int, int64", Variant(1), Variant(1LL), "1"},
        {"int, currency", Variant(2), Variant(Currency(2)), "1"},
        {"double, currency", Variant(2.5), Variant(Currency(2.5)), "1"},
        {"True, minus one", Variant(true), Variant(-1), "1"},
        {"texts", Variant("a"), Variant("a"), "1"},
        {"texts differ in case", Variant("a"), Variant("A"), "0"},
        {"8-bit and UTF-16 text", Variant::AnsiString("a"), Variant("a"), "1"},
        {"int, text", Variant(1), Variant("1"), "1"},
        {"int, fraction text", Variant(1), Variant("1.0"), "1"},
        {"double, text", Variant(1.5), Variant("1.5"), "1"},
        {"int, other text", Variant(2), Variant("1"), "0"},
        {"int, non-number", Variant(1), Variant("x"), CastError("UnicodeString", "Double")},
        {"True, text", Variant(true), Variant("True"), "1"},
        {"False, zero text", Variant(false), Variant("0"), "1"},
        {"uint64 max, minus one", Variant(18446744073709551615ULL), Variant(-1), "0"},
        {"large int64s", Variant(9007199254740993LL), Variant(9007199254740992LL), "0"},
        {"date, text", Variant(EncodeDate(2024, 1, 2)), Variant("1/2/2024"), "1"},
    };
    for (const EqCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] { return QString::number(int(c.a == c.b)); }), c.expected);
        EXPECT_EQ(Outcome([&] { return QString::number(int(c.b == c.a)); }), c.expected);
    }
    EXPECT_TRUE(Variant(1) != Variant(2));
}

TEST_F(VariantTest, ByReference)
{
    Variant target(5);
    const Variant ref = Variant::ByRef(&target);
    EXPECT_TRUE(ref.IsByRef());
    EXPECT_EQ(VarType(ref), varByRef | varInteger);
    EXPECT_EQ(&ref.Deref(), &target);
    EXPECT_EQ(ref.AsInteger(), 5);
    EXPECT_TRUE(VarIsOrdinal(ref));
    EXPECT_TRUE(ref == Variant(5));

    target = Variant("x");
    EXPECT_EQ(VarType(ref), varByRef | varUString);
    EXPECT_TRUE(VarIsStr(ref));
    EXPECT_EQ(ref.AsString(), "x");

    Variant refToRef(ref);
    const Variant nested = Variant::ByRef(&refToRef);
    EXPECT_EQ(&nested.Deref(), &target);

    target = Variant::Null();
    EXPECT_TRUE(VarIsNull(ref));
    EXPECT_TRUE(VarIsNull(nested));
    EXPECT_EQ(VarToStr(ref), "");
    EXPECT_EQ(Outcome([&] { return QString::number(ref.AsInteger()); }), CastError("Null", "Integer"));

    target = Variant(2.5);
    const Variant converted = VarAsType(ref, varInteger);
    EXPECT_FALSE(converted.IsByRef());
    EXPECT_EQ(VarType(converted), varInteger);
    EXPECT_EQ(converted.AsInteger(), 2);
    EXPECT_EQ(VarTypeAsText(VarType(ref)), "ByRef Double");
}

TEST_F(VariantTest, VarAsType)
{
    struct AsCase {
        const char* what;
        Variant value;
        TVarType type;
        QString expected;   // the result's type name and text, or the exception
    };
    const AsCase cases[] = {
        {"text to Integer", Variant("12"), varInteger, "Integer 12"},
        {"fraction to Smallint", Variant(1.5), varSmallint, "Smallint 2"},
        {"half to Integer", Variant(2.5), varInteger, "Integer 2"},
        {"True to Integer", Variant(true), varInteger, "Integer -1"},
        {"int to UnicodeString", Variant(5), varUString, "UnicodeString 5"},
        {"int to String", Variant(5), varString, "String 5"},
        {"int to OleStr", Variant(5), varOleStr, "OleStr 5"},
        {"text to UInt64", Variant("18446744073709551615"), varUInt64, "UInt64 18446744073709551615"},
        {"Unassigned to Byte", Variant(), varByte, "Byte 0"},
        {"anything to Empty", Variant(5), varEmpty, "Empty "},
        {"text to Boolean", Variant("1"), varBoolean, "Boolean True"},
        {"int to Currency", Variant(7), varCurrency, "Currency 7"},
        {"text too large for Byte", Variant("300"), varByte, Overflow("UnicodeString", "Byte")},
        {"negative to Word", Variant(-1), varWord, Overflow("Integer", "Word")},
        {"negative to UInt64", Variant(-1), varUInt64, Overflow("Integer", "UInt64")},
        {"too large for ShortInt", Variant(128), varShortInt, Overflow("Integer", "ShortInt")},
        {"Cardinal range", Variant(4294967295LL), varLongWord, "Cardinal 4294967295"},
        {"Null to Integer", Variant::Null(), varInteger, CastError("Null", "Integer")},
        {"Null to UnicodeString", Variant::Null(), varUString, CastError("Null", "UnicodeString")},
        {"non-number to Double", Variant("abc"), varDouble, CastError("UnicodeString", "Double")},
        {"non-number to Word", Variant("abc"), varWord, CastError("UnicodeString", "Word")},
        {"no such type", Variant(5), 0x0009, "EVariantBadVarTypeError: Invalid variant type"},
    };
    for (const AsCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Outcome([&] {
                      const Variant r = VarAsType(c.value, c.type);
                      return VarTypeAsText(VarType(r)) + QLatin1Char(' ') + r.AsString();
                  }),
                  c.expected);
    }
    EXPECT_TRUE(VarIsNull(VarAsType(Variant::Null(), varNull)));
    const Variant single = VarAsType(Variant(1.1), varSingle);
    EXPECT_EQ(VarType(single), varSingle);
    EXPECT_EQ(single.AsDouble(), double(1.1f));
    EXPECT_EQ(single.AsString(), "1.1");
    EXPECT_EQ(Outcome([] { return VarAsType(Variant(1e300), varSingle).AsString(); }), Overflow("Double", "Single"));
    EXPECT_EQ(Outcome([] { return Variant::OfType(varByte, 256).AsString(); }), Overflow("Int64", "Byte"));
}

TEST_F(VariantTest, TypePredicates)
{
    struct PredCase {
        const char* what;
        Variant value;
        bool ordinal, isFloat, numeric, str;
    };
    const PredCase cases[] = {
        {"Integer", Variant(1), true, false, true, false},
        {"Byte", Variant::OfType(varByte, 1), true, false, true, false},
        {"UInt64", Variant(1ULL), true, false, true, false},
        {"Boolean", Variant(true), true, false, true, false},
        {"Double", Variant(1.0), false, true, true, false},
        {"Currency", Variant(Currency(1)), false, true, true, false},
        {"Date", Variant(TDateTime(1.0)), false, false, false, false},
        {"UnicodeString", Variant("1"), false, false, false, true},
        {"String", Variant::AnsiString("1"), false, false, false, true},
        {"Null", Variant::Null(), false, false, false, false},
        {"Empty", Variant(), false, false, false, false},
    };
    for (const PredCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VarTypeAsText(VarType(c.value)), QString::fromLatin1(c.what));
        EXPECT_EQ(VarIsOrdinal(c.value), c.ordinal);
        EXPECT_EQ(VarIsFloat(c.value), c.isFloat);
        EXPECT_EQ(VarIsNumeric(c.value), c.numeric);
        EXPECT_EQ(VarIsStr(c.value), c.str);
    }
}

TEST_F(VariantTest, VariantsAsFormatArguments)
{
    struct RecCase {
        const char* what;
        Variant value;
        TVarRec::Kind kind;
        QString text;   // as Format's %s or %d shows it
    };
    const RecCase cases[] = {
        {"Integer", Variant(5), TVarRec::Kind::Integer, "5"},
        {"Int64", Variant(5000000000LL), TVarRec::Kind::Int64, "5000000000"},
        {"UInt64", Variant(18446744073709551615ULL), TVarRec::Kind::UInt64, "18446744073709551615"},
        {"Double", Variant(1.5), TVarRec::Kind::Extended, "1.5"},
        {"Currency", Variant(Currency(2.25)), TVarRec::Kind::Currency, "2.25"},
        {"Boolean", Variant(true), TVarRec::Kind::Boolean, ""},
        {"text", Variant("x"), TVarRec::Kind::String, "x"},
        {"Null", Variant::Null(), TVarRec::Kind::String, ""},
        {"Empty", Variant(), TVarRec::Kind::String, ""},
    };
    for (const RecCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TVarRec rec(c.value);
        EXPECT_EQ(rec.kind(), c.kind);
        switch (c.kind) {
        case TVarRec::Kind::Integer:
        case TVarRec::Kind::Int64:
            EXPECT_EQ(QString::number(rec.AsInt64()), c.text);
            break;
        case TVarRec::Kind::UInt64:
            EXPECT_EQ(QString::number(rec.AsUInt64()), c.text);
            break;
        case TVarRec::Kind::Extended:
            EXPECT_EQ(QString::number(rec.AsDouble()), c.text);
            break;
        case TVarRec::Kind::Currency:
            EXPECT_EQ(QString::number(rec.AsCurrency().ToDouble()), c.text);
            break;
        case TVarRec::Kind::Boolean:
            EXPECT_TRUE(rec.AsBoolean());
            break;
        default:
            EXPECT_EQ(rec.AsString(), c.text);
        }
    }
    EXPECT_EQ(Format("%d-%s-%s", {Variant(7), Variant("x"), Variant::Null()}), "7-x-");
}
