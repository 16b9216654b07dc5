#pragma once
// TProductPriceFX: the day prices of products (one row per product, room type and day): the
// selects of the booking rules, the price plans and the month tab, and the writes of a new
// currency rate, of a rounded amount over a day range and the no-change update of a product's
// future rows.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/tables/BaseProductPriceFX.h"

class TDbState;

class TProductPriceFX : public TBaseProductPriceFX {
public:
    using TBaseProductPriceFX::TBaseProductPriceFX;

    // --- selects; they prepare the statement, the caller opens it
    // The rows from AStartDate to AEndDate (both included) in day order; values set on the
    // properties (the product, the room type) narrow them.
    void SelectByDatePeriod(TDateTime AStartDate, TDateTime AEndDate);
    // The product's last day with a price row, as a date.
    void SelectExpireDate(int AProductNumber);
    // The room types the product is priced for on ADate: number, type and text, in the room
    // types' order.
    void SelectRoomTypesForCurrencyPlan(int AProductNumber, TDateTime ADate);
    // One row per day of the period with the day's room and bed differentials and the last
    // base prices written for them (RoomTypeDifferentialUpdateLogInfo, dbo.DateRange).
    void SelectForMonthTabPrice(TDateTime AStartDate, TDateTime AEndDate);

    // --- look-ups
    // The product's last priced day; 0 without a price row.
    static TDateTime GetExpireDate(int AProductNumber);
    // AdultPrice1 of the product's first row in the period; 0 without one.
    static Currency GetProductAdult1Price(TDbState* AState, int AProductNumber, TDateTime AFromDate, TDateTime AToDate);
    // Whether a night of the stay (arrival to the day before departure) has a price of 0 for
    // the room type and that many adults (1 to 9; any other count reads nothing and
    // answers false). A night without a price row is not a night of price 0.
    static bool ZeroPriceInPeriod(int AProductNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomType, int AAdults);

    // --- writes, on AState
    // A new rate of the country's currency: every amount from AFromDate on of the products
    // priced in it becomes amount * NewCurrency / the product's stored rate (100 without one).
    // Unless hsCurrencyRateChangesAppliesToProducts is on, only products whose
    // RecalcPricesOnCurrRateChg is 1 or unset take part. OldCurrency is not read: the old rate
    // is the one stored with each product. The rows changed.
    static int UpdatePrices(TDbState* AState, TDateTime AFromDate, int ACountryNumber, Currency OldCurrency,
                            Currency NewCurrency);
    // The same for one product.
    static int UpdatePrices(TDbState* AState, TDateTime AFromDate, int AProductNumber, Currency ANewCurrency);
    // Sets one price or add-on column (AFieldName, any letter case) of the product and room
    // type to AAmount rounded to ANumberOfDecimals, AFromDate to AEndDate both included. Any
    // other name raises: the name is part of the statement.
    static bool UpdatePrices(TDbState* AState, TDateTime AFromDate, TDateTime AEndDate, int AProductNumber,
                             int ARoomTypeNumber, Currency AAmount, const QString& AFieldName, int ANumberOfDecimals);
    // Writes every row of the product from the system date on unchanged, so that the
    // database's own update processing of ProductPrice runs for them. This database defines
    // no such processing: the update changes nothing here.
    static bool UpdateDiscountProducts(TDbState* AState, int AProductNumber);

    // Whether AFieldName is one of the grid's price or add-on columns, without regard to case.
    static bool IsPriceColumn(const QString& AFieldName);
};
