#pragma once
// TProductCoreFX: the products' data class as the reservations need it, below them in the
// layers: the shared product lists, finding a product in the open rows by number, name and
// period, hotel membership, the look-ups of one product, a stay's and a day's price through the
// database's price procedures, the add-ons of a stay whose price is set by hand, a product's
// name-list rule and the booking rules of one product (arrival weekday, stay length, prices in
// a period, hotel). The product search and report criteria build on it (TProductFX).
#include "Units/data/DataComponents.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/productcore/ProductPriceTL.h"
#include "Units/tables/BaseProductsFX.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

class TProductCoreFX : public TBaseProductsFX {
public:
    using TBaseProductsFX::TBaseProductsFX;
    ~TProductCoreFX() override;

    static const QString SharedName;            // "TProductFX.Shared"
    static const QString SharedOvernightName;   // "TProductFX_SharedOvernight"

    // --- shared lists; callers never free them
    // Every product, one instance per connection state, pooled under SharedName and opened on
    // first use: the default state's, or AState's for a thread that works on a state of its
    // own (the default state is the process's). The instance remembered from the last call
    // is returned while its state is the one asked for.
    static TProductCoreFX* Shared(TDbState* AState = nullptr);
    // Every product ordered by name, one instance on the nexus under SharedOvernightName.
    static TProductCoreFX* SharedOvernight();
    // Reads the default state's shared list again: products added since it opened are found.
    static void RefreshShared();

    // --- finding in the open rows (the client's when it is open); the found row becomes
    // current
    bool FindNumber(int AProductNumber);
    // By name, without regard to case, and optionally by the day-product flag.
    bool Find(const QString& AProductName);
    bool Find(const QString& AProductName, bool ADayProduct);
    // As above, and the found product must be valid over the whole period: neither day
    // before its first valid day nor after its last.
    bool Find(const QString& AProductName, TDateTime AStartDate, TDateTime AEndDate);
    bool Find(const QString& AProductName, TDateTime AStartDate, TDateTime AEndDate, bool ADayProduct);
    // Whether the shared list holds the product with that day-product flag.
    static bool Lookup(int aProductNumber, bool ADayProduct);

    // --- look-ups of one product by number: 0, the empty text or false without one
    static QString GetProductName(int aProductNumber);
    static QString GetProductDescription(int aProductNumber);
    static int GetPensionTypeNumber(int aProductNumber);
    static int GetProductTypeNumber(int aProductNumber);
    static int GetProductSubTypeNumber(int aProductNumber);
    static int GetProductDefaultPax(int aProductNumber);
    static int GetProductDefaultNumberOfDays(int aProductNumber);
    static int GetProductDefaultRoomTypeNumber(int aProductNumber);
    static int GetProductStartWeekDay(int aProductNumber);
    static bool IsUseRoomCountEnabled(int aProductNumber);
    static int GetProductMaxPax(int aProductNumber);
    static bool IsUsePaxCountEnabled(int aProductNumber);
    static bool GetPriceOverwrite(int AProductNumber);
    static bool IsDayProduct(TDbState* AState, int aProductNumber);
    // The first product of that name; 0 when there is none.
    static int GetProductNumber(const QString& AProductName);
    // The first product of that name that the hotel sells; -1 when there is none.
    static int GetProductNumber(const QString& AName, int AHotelNumber);
    // The product's name and description in the country's language, its own texts where it
    // has no translation; false, and both left, without the product.
    static bool GetTranslations(int aProduct, int aCountry, QString& Name, QString& Description);
    // The first default product of the rate level into the two outputs; false, and both left,
    // when it has none.
    static bool AnyRateLevelDefault(int AFKRateLevelId, int& LOldProductNumber, QString& LOldProductName);
    // The allotment the product is linked to; -1 without one.
    static int AssociatedAllotment(int aProductNumber);
    // The products priced in the country's currency.
    static int CountWithCurrency(int ACountryNumber);
    // The first of the electricity, cold-water and warm-water ware settings that is 1 or
    // more, else the heat ware setting as it is.
    static int FirstValidRosquelleProduct();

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

    // The price of the part ACalculateArrival to ACalculateDeparture of the stay
    // AReservationArrival to AReservationDeparture for one room: the prices by the counts, the
    // add-ons by the real counts (arrival and departure add-ons only when the part holds those
    // days); AOnlyAddon: the add-ons alone; else AInclAddOn: prices and add-ons.
    static void CalculatePricesPeriod(TDateTime AReservationArrival, TDateTime AReservationDeparture, int AAdultPax,
                                      int AChild1Pax, int AChild2PAX, int aProductNumber, int ARoomTypeNumber,
                                      TDateTime ACalculateArrival, TDateTime ACalculateDeparture, bool AOnlyAddon,
                                      int ARealAdultPax, int ARealChild1Pax, int ARealChild2PAX, Currency& TotalPrice,
                                      bool AInclAddOn);
    // The price of a product sold by the hour from ArrivalDatetime to DepartureDatetime; both
    // 0 without a product.
    static void CalculateProductPricePerHour(int aProductNumber, TDateTime ArrivalDatetime, TDateTime DepartureDatetime,
                                             int NumberOfRooms, Currency& TotalPrice, Currency& ArrivalPrice,
                                             int AHotelNumber);
    // A stay sold as up to four products in sequence: period 1 from the first night, period N
    // from night ADayN; a period without a product (0 or less) is skipped. Each period runs
    // to the night before the next used one; a hand-set period costs its nights times its day
    // price, the others are priced as a stay of their own. ATotalPrice: the sum of the
    // periods; ADayPrice: period 1's first-night price, left as it was without a product in
    // period 1. The given period totals are not read. A period left without nights (its day
    // after the next period's) adds nothing.
    static void CalculatePricesExt(TDateTime AArrivalDate, TDateTime ADepartureDate, int ARoomTypeNumber,
                                   int ANumberOfRooms, std::uint8_t AAdults, std::uint8_t AChildren1,
                                   std::uint8_t AChildren2, int AProductNumber1, bool APriceOverwritten1,
                                   Currency ADayPrice1, Currency ATotalPrice1, int AProductNumber2, int ADay2,
                                   bool APriceOverwritten2, Currency ADayPrice2, Currency ATotalPrice2,
                                   int AProductNumber3, int ADay3, bool APriceOverwritten3, Currency ADayPrice3,
                                   Currency ATotalPrice3, int AProductNumber4, int ADay4, bool APriceOverwritten4,
                                   Currency ADayPrice4, Currency ATotalPrice4, int AHotelNumber, Currency& ADayPrice,
                                   Currency& ATotalPrice);
    // What the booked room lines of the product in the hotels (a comma list; -4 or none: all)
    // use on the fullest night from AArrivalDate to ADepartureDate, ALineNumber left out:
    // its rooms, and the persons left below the product's MaxPax.
    static void GetUsedPaxOnProduct(const QString& AHotelNumbers, int aProductNumber, int ALineNumber,
                                    TDateTime AArrivalDate, TDateTime ADepartureDate, int& AvailablePax, int& UsedRooms,
                                    int& MaxPax, int& MaxRooms);
    // The same over the booked hall lines of the product at the span's fullest moment, on AState.
    static void GetUsedPaxOnHallProduct(TDbState* AState, int aProductNumber, TDateTime AArrivalDatetime,
                                        TDateTime ADepartureDatetime, int& AvailablePax, int& MaxPax);

    // The product's name-list rule; nlsFollowHotelSetup for an unknown product.
    static TNameListSetting GetNamelistSetting(int AProductNumber);

    // --- booking rules of the current row
    // Whether a stay may begin on ADate: its weekday is ticked, or no weekday is, or the
    // weekdays bind online bookings only.
    bool CheckArrivalDate(TDateTime ADate);
    // The stay's whole nights against the minimum and maximum (0: none); stays past the
    // house, and products whose limits bind online bookings only, always pass.
    TStayIntervalError CheckStayInterval(TDateTime StartDate, TDateTime EndDate, TReservationStatus Status);

    // Whether the shared list holds the product and a stay of it may begin on AArrival; a
    // product made after the list was read is not found until RefreshShared.
    static bool AllowArrival(int aProductNumber, TDateTime AArrival);
    // Whether the product has no price row on or after the system date; false for a
    // negative number, without asking.
    static bool IsExpired(int aProductNumber, TDateTime ASystemDate);
    // Whether no day of the product's assignments of the packet lies on or after the system
    // date; true for a negative product number, without asking.
    static bool IsExpired(int aProductNumber, int APacketNumber, TDateTime ASystemDate);
    // Whether the product has a price row of a room type (above 0; none counts as 0).
    static bool HasRoomtypesAssigned(int aProductNumber);
    // Whether the product has a price above 0 for one to eight persons on a day of the
    // period (both days included).
    static bool IsProductValid(int aProductNumber, TDateTime AStartDate, TDateTime AEndDate);
    // Whether the hotel sells the product; true without a product (or name) or a hotel,
    // without asking the database.
    static bool BelongsToHotel(int aProductNumber, int AHotelNumber);
    static bool BelongsToHotel(const QString& AProductName, int AHotelNumber);
    // Whether the hotel's colour of the day, at that number of vacant rooms, allows the
    // product: the database's DayColorMatches decides, as the condition of a count of the
    // products (so false also while there are none).
    static bool DayColorMatches(int AHotelNumber, int aProductNumber, int AVacantRooms, TDateTime ADate);

private:
    // Whether the found row is valid from AStartDate to AEndDate.
    bool ValidOver(TDateTime AStartDate, TDateTime AEndDate);
    // The count of the hotel's products whose AColumn is AValue.
    static int HotelProducts(const QString& AColumn, const Variant& AValue, int AHotelNumber);

    // The product a request prices, or 0 when it prices nothing.
    int PricedProduct(const TProductCalcPriceRecord& ARecord);

    std::unique_ptr<TExtStoredProc> FProductPrices;
    std::unique_ptr<TExtStoredProc> FProductPricesDay;
    // The day procedure's parameters, found by name once when it is made: a stay is priced
    // night by night, and its list of parameters never changes after.
    struct TDayPriceParams {
        TParam* Product;
        TParam* Arrival;
        TParam* Departure;
        TParam* Day;
        TParam* RoomType;
        TParam* Rooms;
        TParam* Adults;
        TParam* Children1;
        TParam* Children2;
        TParam* Package;
        TParam* Price;
        TParam* Addon;
    };
    TDayPriceParams FDayPriceParams{};
};

namespace ProductCoreFX {
// The first column of the first row of a query on the default state, its parameters bound
// by name; Null when there is none.
Variant FirstValue(const QString& ASQL, const QList<std::pair<QString, Variant>>& AParams);
// The same as a whole number; 0 when there is none.
int CountOf(const QString& ASQL, const QList<std::pair<QString, Variant>>& AParams);

class TUnitController {
public:
    // Forgets the remembered shared list (the pool and the nexus own the lists).
    static void Initialization();
    static void Finalization();
};
}   // namespace ProductCoreFX
