#pragma once
// Texts of reservations: states, types, roles, recurrences, results of the
// cancel-policy handling, and the reservation search's result columns and search panels.
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/TranslationTL.h"

#include <QString>

#include <array>

// What a reservation number field holds.
extern const std::array<QString, 2> RoomOrReferenceTexts;
// Booked or hotel view.
extern const std::array<QString, 2> BookedOrHotelTexts;
// Result columns of the reservation search.
extern std::array<TColumnProperty, ReservationListColumnCount> ReservationSearchColumns;
// Default selections of the reservation search panels.
extern const std::array<TSlideGroupDefault, 21> ReservationSearchSlideDefaults;
// The same defaults for the second reservation search.
extern const std::array<TSlideGroupDefault, 21> ReservationSearchSlideDefaults2;
// Keys of the customer roles on a reservation, by TAddressType ordinal (index 0 empty).
extern const std::array<QString, 8> ReservationCustomerKeys;
// Customer roles on a reservation, by TAddressType ordinal (index 0 empty); translated at start-up.
extern std::array<QString, 8> ReservationCustomerTexts;
// Customer types, by TChosenType ordinal (indexes 0 and 9 empty).
extern const std::array<QString, 10> CustomerTypeTexts;
// Payment kinds.
extern const std::array<QString, 5> PaymentKindTexts;
// Statistic code kinds.
extern const std::array<QString, 5> StatisticCodeTexts;
// Reservation states, by TReservationStatus ordinal; translated at start-up.
extern std::array<QString, 10> ReservationStatusTexts;
// Reservation types, by TReservationType ordinal.
extern const std::array<QString, 9> ReservationTypeTexts;
// Sort options.
extern const std::array<QString, 2> SortByTexts;
// Recurrence kinds, short.
extern const std::array<QString, 9> RecurrenceShortTexts;
// Recurrence kinds.
extern const std::array<QString, 9> RecurrenceTexts;
// Departure actions.
extern const std::array<QString, 2> CheckOutOrExtendTexts;
// Reservation state filters, by TReservationStatusFilter ordinal; translated at start-up.
extern std::array<QString, 10> ReservationStatusFilterTexts;
// Kinds of reservation change, by TReservationAction ordinal; translated at start-up.
extern std::array<QString, 6> ReservationChangeTexts;
// Results of the person-register lookup; translated at start-up.
extern std::array<QString, 5> PersonLookupResultTexts;
// Extra reservation fields.
extern const std::array<QString, 7> ReservationExtraFieldTexts;
// Day sales states, by TSalesStatus ordinal; translated, follows a change of language.
extern std::array<QString, 9> SalesStatusTexts;
// Names of the day sales states, by TSalesStatus ordinal.
extern const std::array<QString, 9> SalesStatusNames;
// Results of the cancel-policy handling (index 0 empty); translated at start-up.
extern std::array<QString, 16> CancelPolicyResultTexts;

// Loads SalesStatusTexts again in the current language.
class TReservationRAH : public TRessourceArrayHandler {
public:
    void Reload() override;
};

namespace ReservationKL {
class TUnitController {
public:
    // Loads the translated texts in the current language, registers the handler and sets
    // the values of start-up.
    static void Initialization();
    static void Finalization();
};
} // namespace ReservationKL
