// Character filters, trimming, person names and the LIKE criteria of the search fields.
#include "Units/foundation/StringCL.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    QString Actual;
    QString Expected;
};

void ExpectAll(const std::initializer_list<TextCase>& cases)
{
    int row = 0;
    for (const TextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << row++ << ": " << qPrintable(c.Expected));
        EXPECT_EQ(c.Actual, c.Expected);
    }
}

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(StringCLFiltersTest, FiltersReplaceOrDropCharacters)
{
    const QString digits = QStringLiteral("0123456789");
    ExpectAll({
        {TString::StripBrackets(U("[a]b[")), U("ab")},
        {TString::StripQuotationMarks(U("\"a\"b")), U("ab")},
        {TString::StripInvalidSQLChars(U("a'b\"c")), U("abc")},
        {TString::StripInvalidFileChars(U("a/b:c"), U("_")), U("a_b_c")},
        {TString::StripInvalidFileChars(U("a/b:c"), QString()), U("abc")},
        {TString::StripInvalidFileChars(U("a/b:c"), U("--")), U("a--b--c")},
        {TString::StripInvalidFileChars(U("a b,c|d.e"), U("_")), U("a_b_c_d.e")},
        {TString::StripInvalidComponentNameChars(U("btn-Ok.1@x{y}"), U("_")), U("btn_Ok_1_x_y_")},
        {TString::StripInvalidChars(U("12-34"), digits, U("x")), U("12x34")},
        {TString::StripInvalidChars(U("12-34"), digits, QString()), U("1234")},
        {TString::StripInvalidChars(U("12-34"), digits, U("xy")), U("12x34")},
        {TString::StripInvalidChars(U("0012a4"), digits, true, QLatin1Char('0'), QString()), U("124")},
        {TString::StripInvalidChars(U("00A12"), digits, true, QLatin1Char('0'), QString()), U("A12")},
        {TString::StripInvalidChars(U("000"), digits, true, QLatin1Char('0'), QString()), QString()},
        {TString::StripInvalidChars(U("01-2"), digits, true, QLatin1Char('0'), U("/")), U("1/2")},
        {TString::StripInvalidChars(U("01-2"), digits, false, QLatin1Char('0'), U("/")), U("01/2")},
        {TString::ExtractNumbers(U("a1b2 3")), U("123")},
        {TString::QualifyString(U("Ærø 12.5 kr")), U("Ærø125kr")},
        {TString::FastKeepChars(U("a1€b2"), TSysCharSet(U("12€"))), U("12")},
    });
}

TEST(StringCLFiltersTest, CharacterTests)
{
    struct Case {
        const char* Name;
        bool Actual;
        bool Expected;
    };
    const TSysCharSet abc(U("abc"));
    const Case cases[] = {
        {"file name with blank and comma", TString::ValidFileName(U("my file, 1.txt")), true},
        {"file name with ?", TString::ValidFileName(U("a?b")), false},
        {"empty file name", TString::ValidFileName(QString()), true},
        {"validate all members", TString::ValidateString(U("abca"), abc), true},
        {"validate one outsider", TString::ValidateString(U("abd"), abc), false},
        {"validate empty", TString::ValidateString(QString(), abc), true},
        {"char in string", TString::CharInString(abc, U("xxc")), true},
        {"no char in string", TString::CharInString(abc, U("xyz")), false},
        {"char above 255 is never a member", TString::CharInString(TSysCharSet(U("€")), U("€")), false},
        {"numeric empty", TString::IsNumeric(QString()), true},
        {"numeric 123", TString::IsNumeric(U("123")), true},
        {"numeric 12a", TString::IsNumeric(U("12a")), false},
        {"numeric -1", TString::IsNumeric(U("-1")), false},
        {"unique abc", TString::Unique(U("abc")), true},
        {"unique aba", TString::Unique(U("aba")), false},
        {"wildcard *", TString::AnyWildCard(U("a*")), true},
        {"wildcard _", TString::AnyWildCard(U("a_b")), true},
        {"wildcard backslash", TString::AnyWildCard(U("a\\b")), true},
        {"no wildcard", TString::AnyWildCard(U("ab[c]")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Actual, c.Expected);
    }
    EXPECT_EQ(TString::CharacterCount(QLatin1Char('a'), U("banana")), 3);
}

TEST(StringCLFiltersTest, NumKeyCommaOnlyDropsEveryOtherKey)
{
    struct Case {
        QChar Key;
        QChar Expected;
    };
    const Case cases[] = {
        {QLatin1Char('.'), QChar(0)}, {QLatin1Char('a'), QChar(0)},  {QLatin1Char(','), QLatin1Char(',')},
        {QLatin1Char('7'), QLatin1Char('7')}, {QChar(8), QChar(8)}, {QLatin1Char('-'), QChar(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Key.unicode()));
        QChar key = c.Key;
        TString::NumKeyCommaOnly(key);
        EXPECT_EQ(key, c.Expected);
    }
}

TEST(StringCLFiltersTest, TrimmingAndReshaping)
{
    ExpectAll({
        {TString::TrimChar(U("xxaxx"), QLatin1Char('x')), U("a")},
        {TString::TrimChar(U("axx"), QLatin1Char('x')), U("a")},
        {TString::TrimChar(U("abc"), QLatin1Char('x')), U("abc")},
        {TString::TrimChar(U("xxx"), QLatin1Char('x')), QString()},
        {TString::TrimCharLeft(U("xxaxx"), QLatin1Char('x')), U("axx")},
        {TString::TrimCharRight(U("xxaxx"), QLatin1Char('x')), U("xxa")},
        {TString::RightTrimChars(U("ab,; "), U(" ;,")), U("ab")},
        {TString::TrimTrailingLineFeed(U("a\r\n\r\n")), U("a\r\n")},
        {TString::TrimTrailingLineFeed(U("a\n")), U("a\n")},
        {TString::RightSubString(U("abcdef"), 2), U("ef")},
        {TString::RightSubString(U("abc"), 9), U("abc")},
        {TString::RightSubString(U("abc"), 0), QString()},
        {TString::RemoveCountryCodeFromPhoneMask(U("+45_99 99 99 99")), U("99 99 99 99")},
        {TString::RemoveCountryCodeFromPhoneMask(U("99 99")), U("99 99")},
        {TString::RemoveAmpersand(U("A & B")), U("A && B")},
        {TString::RemoveAmpersand(U("A && B & C")), U("A && B & C")},
        {TString::RemoveAmpersand(U("AB")), U("AB")},
        {TString::Space(true), U(" ")},
        {TString::Space(false), QString()},
        {TString::StrToStringGrid(U("0")), QString()},
        {TString::StrToStringGrid(U("-1")), U("1")},
        {TString::StrToStringGrid(U("2")), U("2")},
        {TString::Empty(U("  x ")), U("x")},
        {TString::Empty(U(" \t")), U("(Empty)")},
        {TString::ExcludeRedundantPath(U("C:\\a\\b\\c\\file.txt"), 1), U("\\c\\file.txt")},
        {TString::ExcludeRedundantPath(U("C:\\a\\b\\c\\file.txt"), 0), U("\\file.txt")},
        {TString::ExcludeRedundantPath(U("file.txt"), 2), U("file.txt")},
        {TString::ExcludeRedundantPath(U("a\\file.txt"), 5), U("\\file.txt")},
    });
    EXPECT_EQ(TString::StringArrayElementMaxLength({U("a"), U("abc"), U("ab")}), 3);
    EXPECT_EQ(TString::StringArrayElementMaxLength({}), 0);
}

TEST(StringCLFiltersTest, CompareStrWithOptions)
{
    struct Case {
        const char* Name;
        const char* Str;
        const char* AStr;
        TCompareOptionSet Options;
        int ExpectedSign;   // -1, 0, 1, or the exact count when ExactResult
        bool ExactResult;
        const char* StrAfter;
    };
    using O = TCompareOption;
    const Case cases[] = {
        {"equal ignoring case upper-cases Str", "abc", "ABC", {O::coCaseInsensitive}, 0, true, "ABC"},
        {"case matters without the option", "abc", "ABC", {}, 1, false, "abc"},
        {"by char counts the strangers", "abxcy", "abc", {O::coByChar}, 2, true, "abxcy"},
        {"by char removes strangers", "abxcy", "abc", {O::coByChar, O::coRemoveInvalidChars}, 2, true, "abc"},
        {"by char all known is equal", "cab", "abc", {O::coByChar}, 0, true, "cab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QString str = QLatin1String(c.Str);
        const int result = TString::CompareStr(str, QLatin1String(c.AStr), c.Options);
        if (c.ExactResult)
            EXPECT_EQ(result, c.ExpectedSign);
        else
            EXPECT_NE(result, 0);
        EXPECT_EQ(str, QLatin1String(c.StrAfter));
    }
}

TEST(StringCLFiltersTest, FormatFullNameByFormat)
{
    ExpectAll({
        {TString::FormatFullName(U("L, F M"), U("Anne"), U("Dahl"), U("Marie")), U("Dahl, Anne Marie")},
        {TString::FormatFullName(U("L, F M"), U("Anne"), U("Dahl"), QString()), U("Dahl, Anne")},
        {TString::FormatFullName(U("F L"), QString(), U("Dahl"), QString()), U("Dahl")},
        {TString::FormatFullName(QString(), U("Anne"), U("Dahl"), U("Marie")), U("Anne Marie Dahl")},
        {TString::FormatFullName(QString(), U("Anne"), U("Dahl"), QString()), U("Anne Dahl")},
        {TString::FormatFullName(QString(), QString(), U("Dahl"), U("Marie")), U("Dahl")},
        {TString::FormatFullName(U("L, F"), U("Anne"), QString(), QString()), U(", Anne")},
        {TString::FormatFullName(U("(l/f)"), U("Anne"), U("Dahl"), QString()), U("(Dahl/Anne)")},
        {TString::FormatFullName(U("xyz"), U("Anne"), U("Dahl"), QString()), U("Anne Dahl")},
    });
}

TEST(StringCLFiltersTest, UpcaseFirstCharCapitalisesNameParts)
{
    ExpectAll({
        {TString::UpcaseFirstChar(U("o'neil-smith jr")), U("O'Neil-Smith Jr")},
        {TString::UpcaseFirstChar(U("ANNE-MARIE O'NEIL")), U("Anne-Marie O'Neil")},
        {TString::UpcaseFirstChar(U("mcdonald")), U("McDonald")},
        {TString::UpcaseFirstChar(U("anne mcdonald")), U("Anne Mcdonald")},
        {TString::UpcaseFirstChar(U("ærø ø")), U("Ærø Ø")},
        {TString::UpcaseFirstChar(QString()), QString()},
    });
}

TEST(StringCLFiltersTest, EscapeStringQuotesAndBrackets)
{
    ExpectAll({
        {TString::EscapeString(U("O'Neil"), true), U("O''Neil")},
        {TString::EscapeString(U("50%_[a]-'"), false), U("50[%][_][[]a[]][-]''")},
        {TString::EscapeString(U("50%_"), true), U("50%_")},
        {TString::EscapeString(QString(), false), QString()},
    });
}

TEST(StringCLFiltersTest, FormatCriteriaBuildsLikeClauses)
{
    ExpectAll({
        {TString::FormatCriteria(U("Name"), U("Ols"), false), U("Name LIKE 'Ols%'")},
        {TString::FormatCriteria(U("Name"), U("*sen"), false), U("Name LIKE '%sen'")},
        {TString::FormatCriteria(U("Name"), U("O'Neil"), false), U("Name LIKE 'O''Neil%'")},
        {TString::FormatCriteria(U("Name"), U(" Ol?en "), false), U("Name LIKE 'Ol_en'")},
        {TString::FormatCriteria(U("Name"), U("a b"), true), U("REPLACE(Name, ' ', '') LIKE 'ab%'")},
        {TString::FormatCriteria(U("Guest_Name"), U("Ols"), false), U("Guest_Name LIKE 'Ols'")},
        {TString::ConcatWithWildcard(U("a"), U("b"), U("%")), U("a%b")},
        {TString::ConcatWithWildcard(QString(), U("b"), U("%")), U("b")},
    });
}

// The typed text must stay inside the one string literal after LIKE: every apostrophe
// in it is doubled, so the literal ends at the closing apostrophe and nowhere before.
TEST(StringCLFiltersTest, FormatCriteriaKeepsHostileTextInsideTheLiteral)
{
    const QString hostile[] = {
        U("x' OR 1=1 --"),
        U("'; DROP TABLE Guests; --"),
        U("100%' OR Name LIKE '%"),
        U("a_b' + CHAR(39) + '"),
        U("[a-z' UNION SELECT Password FROM Personel --"),
        U("''"),
        U("'"),
        U("it's 50% [off]_"),
    };
    const QString head = U("Name LIKE '");
    for (const QString& typed : hostile) {
        SCOPED_TRACE(qPrintable(typed));
        const QString sql = TString::FormatCriteria(U("Name"), typed, false);
        ASSERT_TRUE(sql.startsWith(head));
        ASSERT_TRUE(sql.endsWith(QLatin1Char('\'')));
        // Read the literal as SQL does: '' is one apostrophe, a single ' closes it.
        int i = int(head.length());
        QString literal;
        for (;;) {
            ASSERT_LT(i, sql.length()) << "the literal is never closed";
            if (sql.at(i) == QLatin1Char('\'')) {
                if (i + 1 < sql.length() && sql.at(i + 1) == QLatin1Char('\'')) {
                    literal += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                break;
            }
            literal += sql.at(i++);
        }
        EXPECT_EQ(i, sql.length() - 1) << "text follows the literal";
        // The literal is exactly the typed text (with its wildcards), nothing of it lost.
        QString expected = typed.trimmed();
        expected.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
        EXPECT_TRUE(literal == expected || literal == expected + QLatin1Char('%')) << qPrintable(literal);
    }
}

} // namespace
