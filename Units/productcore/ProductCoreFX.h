#pragma once
// TProductCoreFX: the products' data class as the reservations need it, below them in the
// layers: the shared product list, a stay's and a day's price through the database's price
// procedures, the add-ons of a stay whose price is set by hand, a product's name-list rule and
// the booking rules of one product (arrival weekday, stay length, prices in a period, hotel).
// The product search and report criteria build on it (TProductFX).
#include "Units/data/DataComponents.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/productcore/ProductPriceTL.h"
#include "Units/tables/BaseProductsFX.h"

#include <QList>
#include <memory>
#include <utility>

class TProductExtendedAccess;

class TProductCoreFX : public TBaseProductsFX {
public:
    using TBaseProductsFX::TBaseProductsFX;
    ~TProductCoreFX() override;

    // Every product, read on first use on the default state and kept until the unit ends.
    static TProductCoreFX* Shared();
    // Makes the product of that number the current row; false when there is none.
    bool FindNumber(int AProductNumber);

    // --- prices. Both take the product of the request, or the current row's when it names
    // none; they price nothing (zeros, the force flag untouched) without a product, or with a
    // room type but no persons. Their procedures run on the calling thread's default state
    // and are prepared once per instance.
    // The stay's total and its first night's price; the add-ons come out of a hand-set
    // price's total. AForcePriceOverwrite: the product always sets the price as hand-set.
    void CalculatePrices(const TProductCalcPriceRecord& AProductCalcPriceRecord, Currency& ATotalPrice,
                         Currency& AArrivalPrice, bool& AForcePriceOverwrite);
    // The price of the request's PriceDate, without the add-on its ExcludeAddonType names.
    void CalculatePricesDay(const TProductCalcPriceRecord& AProductCalcPriceRecord, Currency& ADayPrice);
    // The add-ons of a stay of one room whose price is set by hand; 0 without a product. The
    // caller multiplies by the rooms.
    static void GetAddonPrice(int aProductNumber, Currency AFirstDayPrice, TDateTime AArrival, std::uint16_t ADays,
                              int ARoomTypeNumber, std::int16_t AAdultPax, std::int16_t AChild1Pax, std::int16_t AChild2PAX,
                              Currency& AddonPrice);

    // The product's name-list rule; nlsFollowHotelSetup for an unknown product.
    static TNameListSetting GetNamelistSetting(int AProductNumber);

    // --- booking rules of the current row
    // Whether a stay may begin on ADate: its weekday is ticked, or no weekday is, or the
    // weekdays bind online bookings only.
    bool CheckArrivalDate(TDateTime ADate);
    // The stay's whole nights against the minimum and maximum (0: none); stays past the
    // house, and products whose limits bind online bookings only, always pass.
    TStayIntervalError CheckStayInterval(TDateTime StartDate, TDateTime EndDate, TReservationStatus Status);

    // Whether the product has a price above 0 for one to eight persons on a day of the
    // period (both days included).
    static bool IsProductValid(int aProductNumber, TDateTime AStartDate, TDateTime AEndDate);
    // Whether the hotel sells the product; true without a product or a hotel.
    static bool BelongsToHotel(int aProductNumber, int AHotelNumber);
    // Whether the hotel's colour of the day, at that number of vacant rooms, allows the
    // product: the database's DayColorMatches decides.
    static bool DayColorMatches(int AHotelNumber, int aProductNumber, int AVacantRooms, TDateTime ADate);

    // A flag of the product's extended row; false for a product without one.
    static bool ExtendedFlag(int AProductNumber, bool (TProductExtendedAccess::*AFlag)() const);

private:
    // The product a request prices, or 0 when it prices nothing.
    int PricedProduct(const TProductCalcPriceRecord& ARecord);

    std::unique_ptr<TExtStoredProc> FProductPrices;
    std::unique_ptr<TExtStoredProc> FProductPricesDay;
};

namespace ProductCoreFX {
// The first column of the first row of a query on the default state, its parameters bound
// by name; 0 when there is none.
int CountOf(const QString& ASQL, const QList<std::pair<QString, Variant>>& AParams);

class TUnitController {
public:
    static void Initialization();
    // Frees the shared list.
    static void Finalization();
};
}   // namespace ProductCoreFX
