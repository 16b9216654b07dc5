#include "Units/settings/EconomySMX.h"

#include "Units/settings/HotelSetupTX.h"

int TEconomySMX::BookkeepingReport()
{
    return THotelSetupTX::SettingInt(TSetting::hsBookkeepingReport, 0);
}

TOwnerExtraType TEconomySMX::BudgetExtra()
{
    return static_cast<TOwnerExtraType>(THotelSetupTX::SettingInt(TSetting::hsBudgetExtra, 0));
}

TVATValueNumbers TEconomySMX::VATValueNumbers(bool VATValueZero)
{
    static const TSetting rates[MaxVATValueNumber] = {TSetting::hsVATValue1, TSetting::hsVATValue2, TSetting::hsVATValue3,
                                                      TSetting::hsVATValue4, TSetting::hsVATValue5};
    TVATValueNumbers result;
    if (VATValueZero)
        result.Include(VATValueNumber(0));
    for (int n = 1; n <= MaxVATValueNumber; ++n)
        if ((THotelSetupTX::SettingFloat(rates[n - 1], 0) == 0) == VATValueZero)
            result.Include(VATValueNumber(n));
    return result;
}
