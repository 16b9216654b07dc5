#pragma once
// Texts of the search windows: actions on a result, condition joins and search panels.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// Actions offered on a search result; translated, follows a change of language.
extern std::array<QString, 14> SearchActionTexts;
// Texts that join search conditions.
extern const std::array<QString, 2> SearchConjunctions;
// Texts of the search panel kinds, by TSlideGroup ordinal.
extern const std::array<QString, 5> SlideGroupTexts;
// Conversions between name and number.
extern const std::array<QString, 4> SearchConversionTexts;

// Loads SearchActionTexts again in the current language.
class TSearchRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace SearchKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace SearchKL
