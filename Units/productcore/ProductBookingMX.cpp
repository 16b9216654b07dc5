#include "Units/productcore/ProductBookingMX.h"

#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/productcore/ProductCoreFX.h"
#include "Units/settings/HotelSetupTX.h"
#include "Units/productcore/ProductExtendedFX.h"
#include "Units/tables/BaseRoomTypesFX.h"

#include "Units/productcore/ProductPriceMX.h"

#include <memory>
#include <mutex>
#include <vector>

namespace {

// Set once at start-up by the availability; read by every thread that validates bookings.
std::mutex GMatcherLock;
TDayColorMatcher GMatcher;

int HotelOfRoomType(int ARoomTypeNumber)
{
    TBaseRoomTypesFX fx;
    fx.Properties->SetRoomTypeNumber(ARoomTypeNumber);
    fx.Open();
    return fx.IsEmpty() ? -1 : fx.Properties->HotelNumber();
}

}   // namespace

TRateData::TRateData(TDateTime AArrivalDate, TDateTime ADepartureDate, Currency AFirstPrice, Currency ATotalPrice)
    : FArrivalDate(AArrivalDate), FDepartureDate(ADepartureDate), FFirstPrice(AFirstPrice), FTotalPrice(ATotalPrice)
{
}

int TRateData::NumberOfDays() const
{
    return int(double(FDepartureDate) - double(FArrivalDate));
}

Currency TRateData::CalcFirstPrice() const
{
    return NumberOfDays() < 1 ? FTotalPrice : FTotalPrice / Currency(NumberOfDays());
}

bool TProductBookingMX::IsProductValid(int AProductNumber, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                                       bool CheckForMatchingDayColor, bool VacantRoomsInclAllotment,
                                       TProductConditionErrors& AConditionErrors)
{
    using E = TProductConditionError;
    AConditionErrors = {};
    TProductCoreFX product;
    product.Properties->SetProductNumber(AProductNumber);
    product.Open();
    if (product.IsEmpty()) {
        AConditionErrors += E::ceProductDoesNotExist;
        return false;
    }
    if (!product.CheckArrivalDate(AStartDate))
        AConditionErrors += E::ceArrivalOnWeekDayNotAllowed;
    switch (product.CheckStayInterval(AStartDate, AEndDate, TReservationStatus::rsConfirmed)) {
    case TStayIntervalError::sieShorter: AConditionErrors += E::ceMinimumDaysNotMet; break;
    case TStayIntervalError::sieLonger: AConditionErrors += E::ceMaximumDaysExceeded; break;
    case TStayIntervalError::sieNone: break;
    }
    if (CheckForMatchingDayColor && product.Properties->MatchDayColor() != 0 &&
        !MatchDayColor(AHotelNumber, AProductNumber, AStartDate, VacantRoomsInclAllotment))
        AConditionErrors += E::ceDayColorDoesNotMatch;
    if (!TProductCoreFX::BelongsToHotel(AProductNumber, AHotelNumber))
        AConditionErrors += E::ceProductWrongHotel;
    return AConditionErrors.IsEmpty();
}

bool TProductBookingMX::IsProductValid(int AProductNumber, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                                       int ARoomType, int AAdults, bool CheckForMatchingDayColor,
                                       bool VacantRoomsInclAllotment, TProductConditionErrors& AConditionErrors)
{
    IsProductValid(AProductNumber, AHotelNumber, AStartDate, AEndDate, CheckForMatchingDayColor, VacantRoomsInclAllotment,
                   AConditionErrors);
    if (!AConditionErrors.Contains(TProductConditionError::ceProductDoesNotExist) &&
        TProductPriceMX::CheckForZeroPrice(AProductNumber, AStartDate, AEndDate, ARoomType, AAdults))
        AConditionErrors += TProductConditionError::ceProductHasZeroPrice;
    return AConditionErrors.IsEmpty();
}

bool TProductBookingMX::MatchDayColor(int AHotelNumber, int AProductNumber, TDateTime ADate, bool VacantRoomsInclAllotment)
{
    TDayColorMatcher matcher;
    {
        const std::lock_guard guard(GMatcherLock);
        matcher = GMatcher;
    }
    if (!matcher)
        throw Exception(QStringLiteral("The day colours of product %1 cannot be checked: the availability has not "
                                       "registered its day-colour matcher")
                            .arg(AProductNumber));
    return matcher(AHotelNumber, AProductNumber, ADate, VacantRoomsInclAllotment);
}

void TProductBookingMX::SetDayColorMatcher(TDayColorMatcher AMatcher)
{
    const std::lock_guard guard(GMatcherLock);
    GMatcher = std::move(AMatcher);
}

bool TProductBookingMX::RateCalculator(const TPlusProductParams& APlusProductParams, TPlusProductRec& ARec)
{
    const TPlusProductParams& p = APlusProductParams;
    ARec.Clear();
    if (!THotelSetupTX::SettingBool(TSetting::hsCreatePlusProductOnPeriodChange) && !TProductExtendedFX::GetAlwaysSetPriceOverwrite(p.ProductNumber))
        return false;
    if (p.NumberOfPeriods < 1 || p.NumberOfPeriods > TPlusProductParams::MaxPeriods)
        return false;

    TProductCalcPriceRecord request;
    request.ArrivalDate = p.ArrivalDate;
    request.DepartureDate = p.DepartureDate;
    request.RoomTypeNumber = p.RoomTypeNumber;
    request.AdultPax = p.AdultPAX;
    request.Child1Pax = p.Child1Pax;
    request.Child2PAX = p.Child2Pax;
    request.ExcludeAddonType = p.ExcludeAddonType;
    request.NumberOfRooms = 1;
    request.ExternalProductNumber = p.ProductNumber;
    request.HotelNumber = HotelOfRoomType(p.RoomTypeNumber);

    // Every day of the stay; the departure day's price belongs to the last night.
    const int arrival = int(double(DateOf(p.ArrivalDate)));
    const int departure = int(double(DateOf(p.DepartureDate)));
    std::vector<TRateData> days;
    TProductCoreFX& products = *TProductCoreFX::Shared();
    for (int d = arrival; d <= departure; ++d) {
        request.PriceDate = TDateTime(double(d));
        Currency price;
        products.CalculatePricesDay(request, price);
        if (d == departure && departure != arrival)
            days.back().AddToFirstPrice(price);
        else
            days.emplace_back(request.PriceDate, TDateTime(double(d + 1)), price, Currency());
    }
    if (days.empty())
        throw Exception(QStringLiteral("The departure %1 lies before the arrival %2")
                            .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), p.DepartureDate),
                                 FormatDateTime(QStringLiteral("yyyy-mm-dd"), p.ArrivalDate)));

    // Runs of days of one price.
    std::vector<TRateData> periods;
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= days.size(); ++i) {
        if (i < days.size() && days[i].FirstPrice() == days[runStart].FirstPrice())
            continue;
        const Currency price = days[runStart].FirstPrice();
        const int length = int(i - runStart);
        periods.emplace_back(days[runStart].ArrivalDate(), days[i - 1].DepartureDate(), price, price * length);
        runStart = i;
    }

    const int filled = std::min<int>(int(periods.size()), p.NumberOfPeriods);
    for (int i = 0; i < filled; ++i) {
        TPlusProductPeriod& e = ARec.PlusProductData[std::size_t(i)];
        e.Day = i == 0 ? 1 : ARec.PlusProductData[std::size_t(i - 1)].Day + periods[std::size_t(i - 1)].NumberOfDays();
        e.PriceOverwritten = true;
        e.DayPrice = periods[std::size_t(i)].FirstPrice();
        e.TotalPrice = periods[std::size_t(i)].TotalPrice();
        e.ProductNumber = p.ProductNumber;
    }
    // The last entry takes over the periods that found no entry of their own.
    if (int(periods.size()) > filled) {
        TPlusProductPeriod& last = ARec.PlusProductData[std::size_t(filled - 1)];
        int lastDays = periods[std::size_t(filled - 1)].NumberOfDays();
        for (std::size_t i = std::size_t(filled); i < periods.size(); ++i) {
            last.TotalPrice += periods[i].TotalPrice();
            lastDays += periods[i].NumberOfDays();
        }
        last.DayPrice = last.TotalPrice / Currency(lastDays);
    }
    return true;
}
