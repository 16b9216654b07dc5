#pragma once
// TProductBookingMX: whether a product may be booked for a stay, and the price periods of a
// stay whose day prices change (the plus products a reservation books), as the reservation
// manager asks them below the product search.
//
// A product may be sold only on days whose colour allows it. Day colours follow the vacant
// rooms, which only the availability above knows: it registers the matcher at start-up
// (SetDayColorMatcher). Until then a product that follows day colours cannot be checked,
// and asking raises rather than letting it pass.
#include "Platform/rtl/DateTime.h"
#include "Units/productcore/ProductPriceTL.h"

#include <QList>
#include <functional>

// One day, or a run of days of one price, of the rate calculation.
class TRateData {
public:
    TRateData(TDateTime AArrivalDate, TDateTime ADepartureDate, Currency AFirstPrice, Currency ATotalPrice);

    TDateTime ArrivalDate() const { return FArrivalDate; }
    TDateTime DepartureDate() const { return FDepartureDate; }
    // Whole days from arrival to departure.
    int NumberOfDays() const;
    Currency FirstPrice() const { return FFirstPrice; }
    Currency TotalPrice() const { return FTotalPrice; }
    void SetTotalPrice(Currency Value) { FTotalPrice = Value; }
    // The price of one of its days: the total spread over them.
    Currency CalcFirstPrice() const;
    void AddToFirstPrice(Currency AAmount) { FFirstPrice += AAmount; }

private:
    TDateTime FArrivalDate;
    TDateTime FDepartureDate;
    Currency FFirstPrice;
    Currency FTotalPrice;
};

// Whether the hotel's colour of the day allows the product, the vacant rooms counted with or
// without allotments.
using TDayColorMatcher =
    std::function<bool(int AHotelNumber, int AProductNumber, TDateTime ADate, bool VacantRoomsInclAllotment)>;

class TProductBookingMX {
public:
    // Every rule the product breaks for the stay in the hotel: an arrival weekday it does
    // not allow, a stay too short or too long for a confirmed booking, an arrival day whose
    // colour it does not follow (only with CheckForMatchingDayColor and a product that
    // follows day colours), another hotel's product; an unknown product gives
    // ceProductDoesNotExist alone. True when none is broken.
    static bool IsProductValid(int AProductNumber, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                               bool CheckForMatchingDayColor, bool VacantRoomsInclAllotment,
                               TProductConditionErrors& AConditionErrors);
    // The same rules, and ceProductHasZeroPrice when a night of the stay has no price for
    // the room type and adults (TProductPriceMX::CheckForZeroPrice).
    static bool IsProductValid(int AProductNumber, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                               int ARoomType, int AAdults, bool CheckForMatchingDayColor, bool VacantRoomsInclAllotment,
                               TProductConditionErrors& AConditionErrors);

    // The registered matcher's answer; raises when none is registered.
    static bool MatchDayColor(int AHotelNumber, int AProductNumber, TDateTime ADate, bool VacantRoomsInclAllotment);
    // Registers the matcher (an empty one takes it away). Called at start-up, before the
    // threads that validate bookings run.
    static void SetDayColorMatcher(TDayColorMatcher AMatcher);

    // The stay's price periods for one room: every day priced, days of one price merged,
    // at most NumberOfPeriods entries (the last takes the rest). False, with ARec cleared,
    // when plus products are not made on price changes (neither the hotel's setting nor the
    // product's own flag) or the number of periods is not 1 to 4. A departure before the
    // arrival raises.
    static bool RateCalculator(const TPlusProductParams& APlusProductParams, TPlusProductRec& ARec);
};
