#pragma once
// Texts of bookkeeping accounts: the account kinds, the account groups and the kinds of
// account plan.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// By TAccountType ordinal; translated, follows a change of language.
extern std::array<QString, 13> AccountTypeTexts;
// Not defined, result and balance; translated, follows a change of language.
extern std::array<QString, 3> AccountGroupTexts;
// Default, custom and overnight account plans; translated at start-up.
extern std::array<QString, 3> AccountPlanKindTexts;

// Loads AccountTypeTexts and AccountGroupTexts again in the current language.
class TAccountRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace AccountKL {
class TUnitController {
public:
    // Loads the translated texts in the current language and registers the handler.
    static void Initialization();
    static void Finalization();
};
} // namespace AccountKL
