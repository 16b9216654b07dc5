#include "Units/productcore/ProductPriceMX.h"

#include "Units/customers/CountryFX.h"
#include "Units/foundation/StringCL.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/productcore/ProductLogFX.h"
#include "Units/productcore/ProductPriceFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/settings/SettingsNeighbours.h"

#include <QList>
#include <utility>

namespace {

// The decimals of the rates in the log text.
constexpr uint8_t RateDecimals = 4;

int SignedInUserNumber()
{
    const std::shared_ptr<ISignedInUser> user = SettingsNeighbours::SignedInUser();
    return user && user->LoggedIn() ? user->UserIDNumber() : 0;
}

}   // namespace

bool TProductPriceMX::CheckForZeroPrice(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType,
                                        int AAdults)
{
    if (!THotelSetupTX::SettingBool(TSetting::hsNoDaysWithZeroPrice) ||
        TProductExtendedFX::GetAllowZeroPrice(AProductNumber))
        return false;
    return TProductPriceFX::ZeroPriceInPeriod(AProductNumber, AStartDate, AEndDate, ARoomType, AAdults);
}

void TProductPriceMX::UpdatePrices(TDbState* AState, TDateTime AFromDate, int ACountryNumber, Currency NewCurrency)
{
    // The products and their old rates, read on the default state before anything is written.
    QList<std::pair<int, Currency>> products;
    {
        TProductExtendedFX extended;
        extended.Properties->SetProductCurrencyCode(ACountryNumber);
        extended.Open();
        for (extended.First(); !extended.Eof(); extended.Next())
            products.append({extended.Properties->FK_ProductNumber(), extended.Properties->ProductCurrencyRate()});
    }
    const int user = SignedInUserNumber();
    for (const auto& [product, oldRate] : products) {
        const QString currency = TCountryFX::GetCurrencyCodeById(ACountryNumber);
        // The conversion divides by the stored rate: it runs before the new rate is stored.
        TProductPriceFX::UpdatePrices(AState, AFromDate, product, NewCurrency);
        TProductExtendedFX::SetProductCurrencyRate(AState, product, NewCurrency);
        TProductLogFX::Add(AState, product, user, TProductLogType::pltExchangeRate,
                           QStringLiteral("Updated prices from ") + currency + QStringLiteral(" currencyrate: ") +
                               TString::FormatPrice(RateDecimals, oldRate) + QStringLiteral(" to currencyrate: ") +
                               TString::FormatPrice(RateDecimals, NewCurrency));
    }
}
