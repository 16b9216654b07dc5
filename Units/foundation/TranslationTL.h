#pragma once
// The program's texts per interface language, and the reload of the translated constant
// arrays of the KL units when the language changes.
//
// English is built in: every translated text carries its English form in the code. The
// texts of another language are registered by language code ("DA", "NO", "SV", ...), or
// read from the program's resources (":/languages/<code>.txt") the first time that
// language is chosen. A text a language lacks falls back to its English form.
#include "Platform/rtl/ObjectList.h"
#include "Platform/rtl/Set.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstddef>

class QIODevice;

// A translated text: its identifier in the language tables and its English text. A null
// identifier marks a fixed text, the same in every language.
struct TResString {
    const char* Id;
    const char* Text;
};

class TResourceStrings {
public:
    // The code of the built-in language, "EN".
    static QString BuiltInLanguage();
    // The code of the language that Load uses now.
    static QString Language();
    // Makes the language with that code (any letter case) the one Load uses from now on.
    // The built-in language and an empty code always succeed. For another language its
    // registered texts are used, else its texts among the program's resources; with
    // neither the result is false and the language stays as it was.
    static bool SetLanguage(const QString& ACode);
    // Registers texts of a language by identifier; an identifier given again replaces
    // its text.
    static void AddTexts(const QString& ACode, const QHash<QString, QString>& ATexts);
    // Registers the texts of a language file: UTF-8 lines "Identifier=Text"; empty lines
    // and lines beginning with "#" are skipped, and so is an empty text (not translated
    // yet); in the text "\r", "\n" and "\\" stand for a carriage return, a line feed and
    // a backslash. False when the source cannot be read or holds no text.
    static bool AddTexts(const QString& ACode, QIODevice& ASource);
    // The text in the current language.
    static QString Load(const TResString& AString);
    // Forgets every registered language and goes back to the built-in one.
    static void Reset();
};

template <std::size_t N>
void LoadResStrings(std::array<QString, N>& AArray, const TResString (&AStrings)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        AArray[i] = TResourceStrings::Load(AStrings[i]);
}

// Reloads the translated arrays of one KL unit; each unit registers one.
class TRessourceArrayHandler : public TObject {
public:
    virtual void Reload() = 0;
};

// The registered handlers in registration order; owns them.
class TRessourceHandlerList : public TObjectList<TRessourceArrayHandler> {
public:
    // The shared list, created on first use.
    static TRessourceHandlerList& Shared();
    // Lets every registered handler reload its arrays, first registered first. Without a
    // list nothing happens.
    static void ChangeLanguage();
};

namespace TranslationTL {
class TUnitController {
public:
    // Forgets any list.
    static void Initialization();
    // Frees the list with every handler; runs after the KL units have ended.
    static void Finalization();
};
} // namespace TranslationTL

// Columns of the search-result grids.

enum class TSortOrder { sortNone, sortAscending, sortDescending };

struct TColumnProperty {
    QString Field;               // "database.table.column", "alias.column" or a fixed name
    QString FieldName;           // the dataset field the column shows
    QString Caption;
    int Width = -1;              // pixels; -1 is the grid's default width
    TSortOrder SortOrder = TSortOrder::sortNone;
    bool LockedWidth = false;
    bool LookUp = false;         // the column shows a looked-up value
    QString LookUpForreignKey;   // the key column of the lookup
};

// A column as a KL unit writes it down; the caption is translated.
struct TColumnPropertyDef {
    const char* Field;
    const char* FieldName;
    TResString Caption;
    int Width;
    TSortOrder SortOrder;
    bool LockedWidth;
    bool LookUp;
    const char* LookUpForreignKey;
};

template <std::size_t N>
void LoadColumns(std::array<TColumnProperty, N>& AColumns, const TColumnPropertyDef (&ADefs)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        const TColumnPropertyDef& d = ADefs[i];
        AColumns[i] = TColumnProperty{QString::fromUtf8(d.Field), QString::fromUtf8(d.FieldName),
                                      TResourceStrings::Load(d.Caption), d.Width, d.SortOrder,
                                      d.LockedWidth, d.LookUp, QString::fromUtf8(d.LookUpForreignKey)};
    }
}

template <std::size_t N>
void LoadColumnCaptions(std::array<TColumnProperty, N>& AColumns, const TColumnPropertyDef (&ADefs)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        AColumns[i].Caption = TResourceStrings::Load(ADefs[i].Caption);
}

// Search panels that offer a search criterion.
enum class TSlideGroup { sgNone, sgCharacter, sgNumeric, sgMySearch1, sgMySearch2 };
using TSlideGroupSet = Set<TSlideGroup>;

struct TSlideGroupDefault {
    QString ControlName;   // the name of a search-criterion control
    TSlideGroupSet Selected;
};
