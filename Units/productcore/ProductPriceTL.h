#pragma once
// The records of a product's price request and its plus-product periods, and the outcomes of
// the booking rules: what the reservations hand to the product prices and get back.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Set.h"

#include <QString>
#include <array>
#include <cstdint>

// The column names of the price grid (ProductPrice): a price per person category and count
// (AdultPrice3: three adults), an add-on per category, kind and count whose count 1 carries
// no digit (AdultArrivalAddon, AdultArrivalAddon2).
namespace ProductPriceColumns {
inline constexpr int MaxPersons = 9;
inline constexpr const char* Categories[] = {"Adult", "Children1", "Children2"};
inline constexpr const char* AddonKinds[] = {"Arrival", "Stay", "Departure"};

inline QString Price(const QString& ACategory, int ACount)
{
    return ACategory + QStringLiteral("Price") + QString::number(ACount);
}
inline QString Addon(const QString& ACategory, const QString& AKind, int ACount)
{
    return ACategory + AKind + QStringLiteral("Addon") + (ACount == 1 ? QString() : QString::number(ACount));
}
}   // namespace ProductPriceColumns

// Which add-on a day price leaves out; eatNone keeps them all.
enum class TExcludeAddonType : std::uint8_t { eatArrival = 0, eatStay = 1, eatDeparture = 2, eatNone = 255 };

// One price request of a stay (CalculatePrices) or of one day of it (CalculatePricesDay).
struct TProductCalcPriceRecord {
    TDateTime ArrivalDate;
    TDateTime DepartureDate;
    TDateTime PriceDate;
    std::uint16_t NumberOfDays = 0;
    int RoomTypeNumber = 0;   // 0: none (day products)
    int NumberOfRooms = 0;
    int AdultPax = 0;
    int Child1Pax = 0;
    int Child2PAX = 0;
    // The product to price; 0 or less: the data class's current row; NoProduct: none.
    int ExternalProductNumber = 0;
    bool PlusProduct = false;
    int CustomerNumber = 0;
    Currency RateCap;
    Currency FlatDiscount;
    // The booking's price is set by hand: the add-ons come out of the total.
    bool IsPriceOverwritten = false;
    int HotelNumber = -1;
    TExcludeAddonType ExcludeAddonType = TExcludeAddonType::eatNone;

    static constexpr int NoProduct = -1;

    void Clear() { *this = TProductCalcPriceRecord(); }
};

// The request of the plus-product rate calculator.
struct TPlusProductParams {
    static constexpr int MaxPeriods = 4;

    int ProductNumber = 0;
    int RoomTypeNumber = 0;
    TDateTime ArrivalDate;
    TDateTime DepartureDate;
    int AdultPAX = 0;
    int Child1Pax = 0;
    int Child2Pax = 0;
    Currency RateCap;
    Currency FlatDiscount;
    int NumberOfPeriods = MaxPeriods;
    TExcludeAddonType ExcludeAddonType = TExcludeAddonType::eatNone;

    void Clear() { *this = TPlusProductParams(); }
};

// One price period of a stay: from its day within the stay (1 the arrival; 0 unused).
struct TPlusProductPeriod {
    int Day = 0;
    bool PriceOverwritten = false;
    Currency DayPrice;
    Currency TotalPrice;
    int ProductNumber = 0;
};

// The periods the rate calculator found, at most four.
struct TPlusProductRec {
    std::array<TPlusProductPeriod, TPlusProductParams::MaxPeriods> PlusProductData{};

    void Clear() { PlusProductData.fill(TPlusProductPeriod()); }
    Currency TotalPrice() const
    {
        Currency total;
        for (const TPlusProductPeriod& p : PlusProductData)
            total += p.TotalPrice;
        return total;
    }
};

// Whether a stay is shorter than the product's minimum or longer than its maximum.
enum class TStayIntervalError { sieNone = 0, sieShorter = 1, sieLonger = 2 };

// Why a product may not be booked for a stay.
enum class TProductConditionError {
    ceProductWrongHotel = 0,
    ceProductDoesNotExist = 1,
    ceArrivalOnWeekDayNotAllowed = 2,
    ceMinimumDaysNotMet = 3,
    ceMaximumDaysExceeded = 4,
    ceDayColorDoesNotMatch = 5,
    ceProductHasZeroPrice = 6
};
using TProductConditionErrors = Set<TProductConditionError>;
