#pragma once
// The qualifiers of a reservation row's external references: the numbers other systems
// gave it (a central reservation system's confirmation and leg, a channel's cancellation,
// partners' bookings), kept as leaves of the row's reference tree. The texts are stored in
// the database as they stand, the last one included.
#include <QString>

enum class TExternalRefQualifier {
    erqConfirmation,
    erqLeg,
    erqCancel,
    erqExtRef,
    erqCCType,
    erqCCNumber,
    erqRevinateRef,
    erqHostravaRef,
    erqBrenvikTilmeldId,
    erqBookingSuiteRef,
    erqKelvaneRef,
    erqUpsellRef,
    erqVamloRef,
    erqZORPRef,
    erqLooponRef,
    erqSmartHotelRef,
    erqWIHPRef,
    erqApcoa,
    erqTindrup,
    erqRevinateCancel,
    erqUpsellCancel,
    erqReservationCode,
    erqFeratel,
    erqGoodiepackRef,
    erqGoodiepackCancel,
    erqFeratelCheckout,
    erqSurveyXactRef,
    erqEasyGuestRef,
    erqVamloCheckout,
    erqTallyKey,
    erqTallyKeyCheckout,
    erqGuestboxRef,
    erqpubqRef,
    erqDinnerbooking
};

// The group nodes below a reference tree's root; efgRoot is the root itself.
enum class TExternalRefGroup {
    efgRoot,
    efgHotelResID,
    efgUniqueID,
    efgCancellationID,
    efgPosID,
    efgComment,
    efgCCInfo,
    efgCustomerId,
    efgTransactionId
};

// The group's text, the Qualifier of its node.
QString ExternalRefGroupText(TExternalRefGroup AGroup);

// The qualifier's text, as the reference tree stores it.
QString ExternalRefQualifierText(TExternalRefQualifier AQualifier);
