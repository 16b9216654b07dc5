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

constexpr std::array<const char*, 9> GroupTexts{"ROOT",           "HOTELRESID", "UNIQUEID",   "CANCELLATIONID", "POS",
                                                "COMMENT",        "CCInfo",     "CustomerId", "TransactionId"};
static_assert(GroupTexts.size() == static_cast<std::size_t>(TExternalRefGroup::efgTransactionId) + 1);

}   // namespace

QString ExternalRefGroupText(TExternalRefGroup AGroup)
{
    return QString::fromLatin1(GroupTexts.at(static_cast<std::size_t>(AGroup)));
}

QString ExternalRefQualifierText(TExternalRefQualifier AQualifier)
{
    return QString::fromLatin1(QualifierTexts.at(static_cast<std::size_t>(AQualifier)));
}
