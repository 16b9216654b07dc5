#pragma once
// String-list utilities: number lists typed by users ("101,103-105"), joining and
// trimming list items, cutting lines off multi-line texts, and the folio-type and
// payment-type pick lists.
#include "Platform/rtl/Exception.h"
#include "Units/foundation/BaseCL.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <memory>

class TStrings;
class TStringList;

// Raised when a number list would expand to more numbers than one list may hold.
VELKADO_DECLARE_EXCEPTION(ENumberListTooLong, Exception);

class TTStrings : public TBaseCL {
public:
    // The most numbers one expanded number list may hold. A typed range such as
    // 1-2000000000 would otherwise take gigabytes.
    static constexpr int MaxNumbers = 100000;

    // The items joined with ASeparator, framed once by APrefix and ASuffix; "" for an
    // empty list.
    static QString ToCSV(const TStrings& AStrings, const QString& ASeparator,
                         const QString& APrefix = QString(), const QString& ASuffix = QString());
    // Trim the items in place (codes 0 to 32).
    static void Trim(TStrings& S);
    static void TrimLeft(TStrings& S);
    static void TrimRight(TStrings& S);
    // AStr occurs in AStrComp, with case; False when either is empty. Only the part
    // before a first character 0 counts.
    static bool StrInStr(const QString& AStr, const QString& AStrComp);
    static bool StrInStringList(const QString& AStr, const TStrings& AStringList);
    // Splits Value into lines and, when LineCount is below the line count, drops the first
    // LineCount lines (forward) or the last LineCount + 1 lines (backward). Every
    // remaining line is followed by CR LF.
    static QString StripLine(const QString& Value, int LineCount, bool DirectionFwd);
    // Clear the list and add the choosable folio or payment types, each with its
    // ordinal as the attached value (see ObjectToInt).
    static void AddFolioType(TStrings& Value);
    static void AddPaymentType(TStrings& Value);
    // Adds every command-line parameter holding "/" without its first character
    // ("/auto" adds "auto"); True when one was added, False for a null list.
    static bool ExtractAppParms(TStringList* AParam);
    // The same over the given parameters (the program name not among them).
    static bool ExtractAppParms(TStringList* AParam, const QStringList& AArguments);
    // Deletes every attached object and clears its place; the texts stay.
    static void FreeObjects(TStrings& AStrings);
    // The integer attached to the item AStr (found without regard to case), else Default.
    static int GetIdByNameDef(const TStrings& S, const QString& AStr, int Default);

    // Expands a number list: elements separated by ADelimiter, each a number or a range
    // "low" AContDelimiter "high" (ascending, inclusive). Only blanks, digits and the two
    // delimiters are allowed, otherwise the list is empty; an empty element ends the
    // list; an element or bound that is not an integer adds nothing. Items keep the
    // typed order and duplicates. Returns null when building fails. Raises
    // ENumberListTooLong, naming the range, beyond MaxNumbers numbers.
    static std::unique_ptr<TStringList> GetNumbersStringList(const QString& AStr, QChar ADelimiter = QLatin1Char(','),
                                                             QChar AContDelimiter = QLatin1Char('-'));
    // The same as a comma text ("101,103,104,105"); "" when no list comes back.
    static QString GetNumbers(const QString& AStr, QChar ADelimiter = QLatin1Char(','),
                              QChar AContDelimiter = QLatin1Char('-'));

    // Small integers kept in the object place of a list item.
    static TObject* IntToObject(int AValue);
    static int ObjectToInt(const TObject* AObject);
};
