#include "Units/gui/MiscSMX.h"

#include "Units/settings/HotelSetupTX.h"

#include <cstdint>

QString TMiscSMX::CampaignCode = QStringLiteral("CampaignCode");
QString TMiscSMX::CourseMainReservationState = QStringLiteral("CourseMainReservationState");
QString TMiscSMX::Allotment = QStringLiteral("Allotment");
QString TMiscSMX::ProjectCode = QStringLiteral("ProjectCode");

namespace {

QString SharedPriceDisplayFormat;

}   // namespace

QString TMiscSMX::PriceDisplayFormat()
{
    if (SharedPriceDisplayFormat.isEmpty()) {
        const auto decimals = static_cast<uint8_t>(THotelSetupTX::SettingInt(TSetting::hsNumberOfDecimalsInPrices, 0));
        const bool thousands = THotelSetupTX::SettingBool(TSetting::hsShowPricesInThousands, 0);
        const QString zeros = thousands ? QString() : QString(decimals, QLatin1Char('0'));
        SharedPriceDisplayFormat = zeros.isEmpty() ? QStringLiteral("###,###") : QStringLiteral("###,##0.") + zeros;
    }
    return SharedPriceDisplayFormat;
}

namespace MiscSMX {

void TUnitController::Initialization()
{
    TMiscSMX::CampaignCode = QStringLiteral("CampaignCode");
    TMiscSMX::CourseMainReservationState = QStringLiteral("CourseMainReservationState");
    TMiscSMX::Allotment = QStringLiteral("Allotment");
    TMiscSMX::ProjectCode = QStringLiteral("ProjectCode");
    SharedPriceDisplayFormat.clear();
}

void TUnitController::Finalization()
{
    SharedPriceDisplayFormat.clear();
}

}   // namespace MiscSMX
