#pragma once
// Texts and result columns of the product search, and the texts of the yield filter kinds.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// Result columns of the product search, in the grid's order: name, description, the first
// and last priced day, the booking rules, the three looked-up type names, the hotel name and
// the number.
extern std::array<TColumnProperty, 19> ProductSearchColumns;
// The name of a product as the search windows put it into their captions: "Product".
extern QString ProductObjectText;
// The text of each yield filter kind (TYieldFilter), indexed by its ordinal.
extern std::array<QString, 6> YieldFilterTexts;

namespace ProductKL {
class TUnitController {
public:
    // Loads the translated texts in the current language.
    static void Initialization();
    static void Finalization();
};
} // namespace ProductKL
