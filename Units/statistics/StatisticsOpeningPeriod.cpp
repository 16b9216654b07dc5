#include "Units/statistics/StatisticsOpeningPeriod.h"

#include "Units/settings/HotelSetupTX.h"

#include <QDate>
#include <algorithm>

namespace StatisticsOpeningPeriod {

TDateTime InYear(TDateTime ADate, int AYear)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(ADate, year, month, day);
    // A day the month lacks in that year (29 February) becomes the month's last day.
    return EncodeDate(AYear, month, std::min(day, QDate(AYear, month, 1).daysInMonth()));
}

TOpeningPeriod CalcOpeningPeriod(TDateTime AOpening, TDateTime AClosing, int AYear)
{
    return {InYear(AOpening, AYear), InYear(AClosing, AYear)};
}

TOpeningPeriod HotelOpeningPeriod(int AHotelCustomerNumber, int AYear)
{
    return CalcOpeningPeriod(THotelSetupTX::SettingDateTime(TSetting::hsDateOpening, AHotelCustomerNumber),
                             THotelSetupTX::SettingDateTime(TSetting::hsDateClosing, AHotelCustomerNumber), AYear);
}

}   // namespace StatisticsOpeningPeriod
