#include "Units/foundation/ExternalReferenceTL.h"

#include <array>

namespace {

constexpr std::array<const char*, 34> QualifierTexts{
    "CONFIRMATION",   "LEG",          "CANCEL",           "EXTREF",          "CCType",         "CCNumber",
    "RevinateRef",    "HostravaRef",  "BrenvikTilmeldID", "BookingSuiteRef", "KelvaneRef",     "UpsellRef",
    "VamloRef",       "ZORPRef",      "LooponRef",        "SmartHotel",      "WIHP",           "Apcoa",
    "Tindrup",        "RevinateCancel", "UpsellCancel",   "ReservationCode", "Feratel",        "GoodiepackRef",
    "GoodiepackCancel", "FeratelCheckout", "SurveyXactRef", "EasyGuest",     "VamloCheckout",  "TallyKey",
    "TallyKeyCheckout", "GuestBoxRef", "pubqRef",         "erqDinnerbooking"};
static_assert(QualifierTexts.size() == static_cast<std::size_t>(TExternalRefQualifier::erqDinnerbooking) + 1);

}   // namespace

QString ExternalRefQualifierText(TExternalRefQualifier AQualifier)
{
    return QString::fromLatin1(QualifierTexts.at(static_cast<std::size_t>(AQualifier)));
}
