#pragma once
// Texts of customers: types, search fields, states, e-mail kinds, and the customer
// search's result columns and default search panels.
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// Names of the customer types, by TChosenType ordinal.
extern const std::array<QString, 10> CustomerTypeNames;
// Keys of the customer types, by TChosenType ordinal.
extern const std::array<QString, 10> CustomerTypeKeys;
// The fields a customer search can go by; translated at start-up.
extern std::array<QString, 12> CustomerSearchByTexts;
// Where a customer record comes from; translated at start-up.
extern std::array<QString, 6> CustomerOriginTexts;
// Salutations offered for a guest.
extern const std::array<QString, 7> TitleTexts;
extern const QString FullNameFormatDefault;
// Captions of customer fields for letters and exports.
extern const std::array<QString, 16> CustomerFieldTexts;
// Customer states (the first three empty); partly translated at start-up.
extern std::array<QString, 10> CustomerStateTexts;
// Result columns of the customer search.
extern std::array<TColumnProperty, 50> CustomerSearchColumns;
// Default selections of the customer search panels.
extern const std::array<TSlideGroupDefault, 20> CustomerSearchSlideDefaults;
// Kinds of e-mail address of a customer, by TMailAddressType ordinal; translated at start-up.
extern std::array<QString, 9> MailAddressTypeTexts;
// Kinds of accommodation; translated, follows a change of language.
extern std::array<QString, 6> AccommodationTypeTexts;
// How invoices reach a customer; translated, follows a change of language.
extern std::array<QString, 3> InvoiceDeliveryTexts;

// Loads AccommodationTypeTexts and InvoiceDeliveryTexts again in the current language.
class TCustomerRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace CustomerKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace CustomerKL
