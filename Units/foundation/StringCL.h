#pragma once
// TString: the suite's class of string class methods: typed dates, times and amounts;
// tokens, lists and number texts; character filters, names and search criteria;
// validation, check digits, the password hash and encodings.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/Set.h"
#include "Units/foundation/BaseCL.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <bitset>
#include <cstdint>

class Variant;

// The error of the base64 routines.
VELKADO_DECLARE_EXCEPTION(EMimeError, Exception);

// Options of TString::CompareStr.
enum class TCompareOption { coCaseInsensitive, coRemoveInvalidChars, coByChar };
using TCompareOptionSet = Set<TCompareOption>;

// A set of the characters with codes 0 to 255; a character above 255 is never a member.
class TSysCharSet {
public:
    TSysCharSet() = default;
    // Every character of the text (those above 255 are ignored).
    explicit TSysCharSet(const QString& chars);
    // Every character from first to last inclusive.
    static TSysCharSet Range(QChar first, QChar last);
    TSysCharSet operator+(const TSysCharSet& o) const;
    bool Contains(QChar c) const { return c.unicode() < 256 && FBits.test(c.unicode()); }

private:
    std::bitset<256> FBits;
};

// A variant argument that is either one value or an array of values.
struct TVariantValues {
    TVariantValues(const Variant& value);
    TVariantValues(const QList<Variant>& values);
    TVariantValues(const TVariantValues& o);
    ~TVariantValues();
    bool IsArray;
    QList<Variant> Values;   // one element unless IsArray
};

class TString : public TBaseCL {
public:
    // --- Dates, times and amounts ---------------------------------------------------
    // 0 when empty or not a date.
    static TDateTime ToDateTime(const QString& ADate);
    // -1 when empty or not a time.
    static TDateTime ToTime(const QString& ADate);
    // The day of a stored "yyyymmdd" text (its first eight characters); invalid when they are
    // no day. Read digit by digit: routines read one or two per row over a year of rows.
    static QDate DayOf8(const QString& A8);
    static QString QualifyDate(TDateTime ASystemDate, const QString& ADate, const QString& ResultFormat);
    static QString QualifyTime(const QString& ATime);
    static QString QualifyYear(const QString& AYear);
    static QString QualifyDateTime(const QString& ADateTime);
    static QString Datetime2Str(TDateTime ADatetime);
    static Currency ToCurrDef(const QString& AString, Currency ADefault);
    static Currency ToCurr(const QString& AString);
    static double ToFloatDef(const QString& AValue, double ADefault);
    static void ExtractCurrencyNumberAndCurrencyCode(const QString& AStr, Currency& ACurrencyValue,
                                                     QString& ACurrencyCode);
    static QString Decimals(uint8_t NumberOfDecimalsInPrices);
    static QString FormatPrice(uint8_t NumberOfDecimalsInPrices, Currency Value);
    static QString FormatPriceSOAP(uint8_t NumberOfDecimalsInPrices, Currency Value);

    // --- Tokens and fields ----------------------------------------------------------
    static QString ResolveNextToken(QString& S, QChar Token);
    static QString GetField(const QString& s, int FieldIndex, QChar Delimiter);
    static QStringList Explode(const QString& AStr, QChar ASeparator);
    static QString Implode(const QStringList& AList, QChar ASeparator);
    static void SplitIPAddress(QString& Host, QString& Port, const QString& Value);

    // --- Lists and comma-separated texts --------------------------------------------
    static QString ArrayToCSV(const QString& ASeparatorStr, const QString& ABeginStr, const QString& AEndStr,
                              const QStringList& AArray);
    // Each part trimmed and quoted, for a list written into a statement. A character 0
    // cannot stand in such a text: raises EConvertError.
    static QString StringCSVToAnsiQuoted(const QString& AStrCSV, const QString& ADelimiter);
    static QString VarArrayToCSV(const TVariantValues& AVariant);
    static QString IntegerArrayToStr(const QList<int>& AArray);
    // Raises EConvertError for a part that is not an integer.
    static QList<int> StrToIntegerArray(const QString& AStr);
    // Ordinals 0 to 31 of the members, joined with ",".
    template <typename E>
    static QString SetToCSV(const Set<E>& ATypeSetParam);
    // Names of the members (AMemberNames indexed by ordinal), joined with ",".
    template <typename E>
    static QString SetToNamedCSV(const QStringList& AMemberNames, const Set<E>& ATypeSetParam);
    static QString ValidNumberCSV(const QString& Value, QChar Separator);
    static int PosCSV(const QString& SubStr, const QString& Str, int EmptyValue, const QString& Sep);
    static bool IsElementInCommalist(const QString& AElement, const QString& ACommalist);
    static bool IndexOf(const QString& Value, const QStringList& Array);
    static bool TextInString(const QStringList& Texts, const QString& AString);
    static int PosToken(const QString& SubStr, const QString& Str, int StartCount, int EndCount,
                        const TVariantValues& StartValues, const TVariantValues& EndValues,
                        bool BreakAfterFirstMatch);
    static int CountPos(const QString& SubStr, const QString& S);
    static int LastPos(const QString& SubStr, const QString& S);
    static int Array2Int(const QList<QChar>& A, int FromPos);
    static QString Array2String(const QList<QChar>& A, int FromPos);

    // --- Number and value texts -----------------------------------------------------
    static QString FormatNumber(int ANumber, int ADigits);
    static QString FormatReferenceNumber(int ANumber);
    static QString FormatGuestNumber(int ANumber);
    static QString FormatCompleteNumber(int AReferenceNumber, int AGuestNumber, bool AFullLength = false,
                                        QChar AChar = QLatin1Char('/'));
    static bool UnformatCompleteNumber(const QString& ACompleteNumber, int& AReferenceNumber, int& AGuestNumber);
    static QString LeadingZeros(int NumDigit, int Value);
    static QString LeadingZeros(int NumDigit, const QString& Value);
    static QString LeftPadStr(const QString& AStr, QChar AChar, int ALength);
    static QString QXIntToStrNoZero(int i);
    static QString VarToStrDef(const Variant& AVariant, const QString& ADefaultValue);
    static QString ModalResultToText(int LValue);

    // --- Filters and character tests -----------------------------------------------
    static QString StripBrackets(const QString& AString);
    static QString StripQuotationMarks(const QString& AString);
    static QString StripInvalidSQLChars(const QString& Value);
    static QString StripInvalidFileChars(const QString& Value, const QString& AReplaceChar);
    static QString StripInvalidComponentNameChars(const QString& Value, const QString& AReplaceChar);
    static QString StripInvalidChars(const QString& AString, const QString& AValidChars, const QString& AReplaceChar);
    static QString StripInvalidChars(const QString& AString, const QString& AValidChars, bool AOnlyLeading,
                                     QChar ALeadingChar, const QString& AReplaceChar);
    static bool ValidFileName(const QString& AFileName);
    static QString FastKeepChars(const QString& AText, const TSysCharSet& AChars);
    static QString ExtractNumbers(const QString& AStr);
    static QString QualifyString(const QString& AStr);
    static bool ValidateString(const QString& AStr, const TSysCharSet& AValidChars);
    static bool CharInString(const TSysCharSet& ACharSet, const QString& AStr);
    static bool IsNumeric(const QString& AStr);
    static int CharacterCount(QChar ACharValue, const QString& AString);
    static bool Unique(const QString& AString);
    static bool AnyWildCard(const QString& AStr);
    static void NumKeyCommaOnly(QChar& Key);

    // --- Trimming and reshaping -----------------------------------------------------
    static QString TrimChar(const QString& S, QChar C);
    static QString TrimCharLeft(const QString& S, QChar C);
    static QString TrimCharRight(const QString& S, QChar C);
    static QString RightTrimChars(const QString& S, const QString& Chars);
    static QString TrimTrailingLineFeed(const QString& AString);
    static QString RightSubString(const QString& S, int Index);
    static int StringArrayElementMaxLength(const QStringList& AStringArray);
    static QString RemoveCountryCodeFromPhoneMask(const QString& APhoneMask);
    static QString RemoveAmpersand(const QString& AValue);
    static QString Space(bool Condition);
    static QString StrToStringGrid(const QString& S);
    static QString Empty(const QString& AStr);
    static QString ExcludeRedundantPath(const QString& AFileName, int Depth);
    static int CompareStr(QString& Str, const QString& AStr, const TCompareOptionSet& CompareOptionSet);

    // --- Names and search criteria --------------------------------------------------
    static QString FormatFullName(const QString& AFormat, const QString& AFirstName, const QString& ALastName,
                                  const QString& AMiddleName);
    static QString UpcaseFirstChar(const QString& AString);
    static QString EscapeString(const QString& AStr, bool AOnlyApostrophe);
    static QString FormatCriteria(const QString& AFieldName, const QString& AValue, bool AReplaceSpaces);
    static QString ConcatWithWildcard(const QString& Target, const QString& Source, const QString& Wildcard);

    // --- Validation, check digits, password hash and encodings ---------------------
    struct TCreditCardRecord {
        const char* Prefix;
        const char* Name;
    };
    static bool ValidCreditCard(const QString& CardNumber, QString& MessageText);
    static bool ValidEANNumber(const QString& AValue, int AMin, int AMax);
    static bool ValidateEAN(QString& AValue, int AMinLength, int AMaxLength, bool ForceStripPrefixChars);
    static bool ValidEmailAddress(const QString& aMailAddress);
    static bool Modulus10(QString& IdentificationNumber);
    static bool Modulus11(QString& IdentificationNumber);
    // Raises EConvertError when the fields of a GTIN with a right check digit hold non-digits.
    static bool ModulusGtin13(const QString& Value, int& Prefix, int& ArtNo, int& Qty);
    static QString MakePasswordHash(const QString& password);
    static bool IsPasswordHash(const QString& password);
    // password1 or password2 may be the stored value: a hash or a plain password.
    static bool IsSamePassword(const QString& password1, const QString& password2);
    static QString MIMEEncode(const void* P, int ASize);
    // The decoded bytes; the last ADiscard of them stem from the padding.
    static QByteArray MIMEDeCode(const QString& ACode, int& ADiscard);
    static QString ConvertParam(const QString& AParam);
    static QByteArray ConvertTo7Bit(const QString& AText);
    static QString RandomNumbers(int ALength);
    static QString RandomString(int ALength);
    static QString StripHTMLTags(const QString& AHTML);
    static QString StripRTFTags(const QString& ARTF);
    static QString TagAdd(const QString& aTag, const QString& AString);
    static bool TaggedToString(const QString& aTag, const QString& ATaggedValue, QString& AString);
    static QString ExtractData(const QString& ATag, const QString& AXMLStr, bool AUpperCaseResult);
};

template <typename E>
QString TString::SetToCSV(const Set<E>& ATypeSetParam)
{
    QString result;
    for (int i = 0; i < 32; ++i) {
        if (!ATypeSetParam.Contains(static_cast<E>(i)))
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += QString::number(i);
    }
    return result;
}

template <typename E>
QString TString::SetToNamedCSV(const QStringList& AMemberNames, const Set<E>& ATypeSetParam)
{
    QString result;
    for (int i = 0; i < 32; ++i) {
        if (!ATypeSetParam.Contains(static_cast<E>(i)))
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += i < AMemberNames.size() ? AMemberNames.at(i) : QString::number(i);
    }
    return result;
}
