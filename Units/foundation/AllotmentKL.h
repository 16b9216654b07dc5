#pragma once
// Texts and result columns of the allotment search.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// Result columns of the allotment search.
extern std::array<TColumnProperty, 7> AllotmentSearchColumns;
// Online states of an allotment.
extern const std::array<QString, 3> AllotmentOnlineTexts;
// How an allotment period is chosen; translated, follows a change of language.
extern std::array<QString, 2> AllotmentPeriodTexts;

// Loads AllotmentPeriodTexts again in the current language.
class TAllotmentRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace AllotmentKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace AllotmentKL
