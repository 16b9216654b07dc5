#pragma once
// TProductExtendedFX: the data class of table ProductExtended, the settings of a product that
// came after table Products (course data, child ages, online sale, what goes to the channel
// service, currency, rate-level defaults, booking flags), at most one row per product. The
// class operations add, change, remove and read the row of one product.
#include "Units/tables/BaseProductExtendedFX.h"

#include <QString>

class TDbState;

// The values of a product's row that Add and Update write, one member per column.
struct TProductExtendedValues {
    QString ProductCourseNumber;
    bool ProductCourseStatus = false;
    int MonthDuration = 0;
    int DayCorrection = 0;
    bool IsOPITOCourse = false;
    bool IsGWOCourse = false;
    bool ShowOnSalesNote = false;
    bool SumAdultChild1 = false;
    int Child1MinAgeInMonths = 0;
    int Child1MaxAgeInMonths = 0;
    int Child2MinAgeInMonths = 0;
    int Child2MaxAgeInMonths = 0;
    bool NoChildren = false;
    bool AlwaysSetPriceOverride = false;
    bool AllowZeroPrice = false;
    bool DisAllowOverbooking = false;
    bool OnlineProductPrepaid = false;
    double OnlinePrepaidPercent = 0;
    int NbrDaysBeforeLastSignUp = 0;
    bool PublishProductOnline = false;
    bool SendGTDToCRS = false;
    bool SendStatusToCRS = false;
    bool SendRateToCRS = false;
    int SplitBillNumber = 0;
    bool ProductPricePerHour = false;
    bool SetOneSegment = false;
    bool SetOnePOS = false;
    bool IsGroupRateCode = false;
    QString ProductOrderID;
    bool SetProductOrderIDOnRes = false;
    int ProductOnlineClosedtoArrivaldays = 0;
    int ProductCurrencyCode = 0;
    Currency ProductCurrencyRate;
    TDateTime ProductCurrencyRateDate;
    bool ForceCustomCertificateNumber = false;
    int OnlineProductSortNumber = 0;
    int RateLevelDefaultFKRestrictionId = 0;
    int RateLevelDefaultLength = 0;
    int RateLevelDefaultAllocation = 0;
    bool RecalcPricesOnCurrRateChg = false;
    bool UseDefaultBookTimeForRooms = false;
    bool NoHostelDiscount = false;
    int AllotmentNumber = 0;
};

class TProductExtendedFX : public TBaseProductExtendedFX {
public:
    using TBaseProductExtendedFX::TBaseProductExtendedFX;

    // --- writing, one statement on AState (the caller owns the transaction)
    // Inserts the product's row; nothing for a product below 1. Raises when the row exists.
    static void Add(TDbState* AState, int AProductNumber, const TProductExtendedValues& AValues);
    // Writes every column of the product's row; nothing for a product below 1 or without a row.
    static void Update(TDbState* AState, int AProductNumber, const TProductExtendedValues& AValues);
    static void Remove(TDbState* AState, int AProductNumber);
    // The product's exchange rate, stamped with the system date and time.
    static void SetProductCurrencyRate(TDbState* AState, int AProductNumber, Currency ANewCurrency);
    // Appends one update of the product's online sort number to the statement; the caller
    // appends one per changed product and executes the whole text once.
    void AddUpdateOnlineSortNumber(int AProductNumber, int AOnlineSortNumber);

    // --- reading
    static bool Exists(int AProductNumber);
    // Every row, opened on first use and kept for the run (until the unit's finalization).
    static TProductExtendedFX* Shared();
    // Number, name, sort number and description of the live products that have a row.
    void SelectForOnlineSorting();
    static int GetCurrencyCodeCount(int ACountryNumber);
    // Whether the product is priced in a currency of its own: a code of 1 or more with a
    // rate other than 0 and other than exactly 100.
    static bool IsCurrencyExchangeProduct(TDbState* AState, int AProductNumber);
    // Whether any of the four products (asked in turn) takes the default booking times.
    static bool UseDefaultBookTimeForRooms(int AProductNumber1, int AProductNumber2, int AProductNumber3, int AProductNumber4);

    // One column of the product's row (default state unless one is given); the column's
    // empty value without a row.
    static bool GetAllowZeroPrice(int AProductNumber);
    static bool GetAlwaysSetPriceOverwrite(int AProductNumber);
    static bool GetIsGroupRateCode(int AProductNumber);
    static int GetNbrDaysBeforeLastSignUp(int AProductNumber);
    static bool GetProductDisAllowOverbooking(int AProductNumber);
    static int GetProductMonthDuration(int AProductNumber);
    static QString GetProductOrderID(int AProductNumber);
    static bool GetProductPricePricePerHour(int AProductNumber);
    static bool GetPublishProductOnline(int AProductNumber);
    static bool GetSetProductOrderID(int AProductNumber);
    static bool GetShowOnSalesNote(int AProductNumber);
    static bool GetUseDefaultBookTimeForRooms(int AProductNumber);
    static bool GetForceCustomCertificateNumber(TDbState* AState, int AProductNumber);
    static int GetProductCurrencyCode(TDbState* AState, int AProductNumber);
    static Currency GetProductCurrencyRate(TDbState* AState, int AProductNumber);
    static bool IsProductGWOCourse(TDbState* AState, int AProductNumber);
    // Any flag of the product's row on the default state; false without a row.
    static bool Flag(int AProductNumber, bool (TProductExtendedAccess::*AFlag)() const);

private:
    void SetValues(const TProductExtendedValues& AValues);
};

namespace ProductExtendedFX {
class TUnitController {
public:
    static void Initialization();
    // Frees the shared instance.
    static void Finalization();
};
}   // namespace ProductExtendedFX
