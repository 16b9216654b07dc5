#pragma once
// TProductFX: the data class of table Products, the packages reservations sell. Report
// windows turn their product-name criterion into product numbers through it, the product
// search selects its rows with SelectForSearchResult, the type names looked up from the code
// tables; the shared lists, finding, hotel membership, the look-ups of one product, the prices
// and the booking rules come from TProductCoreFX.
#include "Units/foundation/CurrentModuleCL.h"
#include "Units/foundation/CustomerTL.h"
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/productcore/ProductCoreFX.h"

#include <QString>

class TDataSet;

class TProductFX : public TProductCoreFX {
public:
    using TProductCoreFX::TProductCoreFX;

    // The numbers of a comma list of product names, joined by commas: "NUL" gives -1,
    // "EMPTY" -3 (both in any case, before trimming), an unknown name -2. The list ends at
    // its first empty name; no names give the empty text.
    static QString GetProductNumbers(const QString& ProductNames);

    // The numbers, joined by commas, of the hotel's products that send their rates to the
    // channel service; the empty text without any.
    static QString SelectProductsForOTAUploadCSV(int AHotelNumber);

    // --- where filters (each adds where lines; the caller opens)
    void SelectOnlyActive();
    void SelectOnlyOwner();
    void ExcludeOwner();
    void SelectOnlyUseMaxPaxAndActive();
    // Leaves out the products discounted under a main product.
    void ExcludeDiscountedProduct();
    // Filters on ProductExtended: the select must join it.
    void OnlySendGTDToCRS();
    void OnlySendRatesToCRS();
    // The products of the rate levels in the list (whole numbers, else it raises; an empty
    // list matches none).
    void SelectByRateLevelId(const QString& ARateLevelIdCSV);
    void OrderByName();

    // --- whole selects (each sets the select text; the caller opens)
    void SelectProductsAll();
    void SelectProductsForMIS();
    void SelectOnlyOvernightProducts();
    // The day products as courses, each with four cleared result flags.
    void SelectPossibleCourses();
    // The overnight products a product can be changed into.
    void SelectForProductChangeSetup(int aProductNumber);
    void SelectAllOtherProducts(int aProductNumber);
    // The products that may be discounted under the main product: of its kind, not deleted,
    // no owner product, discounted under no other main product and no main product itself.
    void SelectProductListForDiscount(int AMainProductNumber, bool ADayProduct);
    // The products of the rate levels sold on the channel of the requestor; without
    // ARateIncludeRelated the discounted products are left out.
    void SelectByOTARequestorId(int AOTARequestorId, bool ARateIncludeRelated);
    void SelectWithProductExtended(const QString& AHotelNumberCSV, bool AOnlyGroupProduct);
    void SelectProductsToViewOnSalesnote(const QString& AHotelNumberList);
    // One row per product and hotel, with the hotel's number.
    void SelectProductsWithHotelNumber();
    void SelectAllProductsForHotels(const QString& AHotelNumberList, TBooleanFunction ABooleanFunction);
    // The products of that name (a bound value) that the hotel sells.
    void SelectProductNumber(const QString& AName, int AHotelNumber);
    // Every hotel with Checked 1 where it sells the product.
    void SelectWithHotelsChecked(int aProductNumber);
    // The report selects take the caller's where clause as their only where line.
    void SelectForConditionReport(const QString& AWhereClause);
    void SelectForSetup2Report(const QString& AWhereClause);
    // The server's product report with packet information (the embedded engine has none).
    void SelectForReportProWithPackInfo(TDateTime AFromDate, TDateTime AToDate, const QString& AProductNumberCSV,
                                        bool ADayProduct);

    // --- select parts (add to a select made by another operation)
    // The products of the hotels in the list (whole numbers, else it raises): with bfOR one
    // row per product and hotel through the product's hotel links, with bfAND those of every
    // hotel through the database's test. An empty list or another function adds nothing.
    void SelectForHotels(const QString& AHotelNumberList, const QString& AAlias, TBooleanFunction ABooleanFunction);
    // Products valid over the period: from on or before the start to after it, from before
    // the end to on or after it; a date of 0 adds nothing.
    void SelectWithinPeriod(TDateTime AStartDate, TDateTime AEndDate);
    // Day or overnight products; with yfVelkadoOnline only the online ones.
    void SelectProductKind(TProductType AProductKind, TYieldFilter AYieldFilterType);
    // The overnight products of the customer's agreement with the hotel (a hotel below 0:
    // with any hotel).
    void SelectCustomerProducts(int ACustomerNumber, int AHotelNumber);
    // Joins ProductExtended, with those of its columns (AViewFields) in the select list.
    void SelectProductExtended(const QString& AViewFields);
    void ExcludeGroupProduct();
    // Takes away the day-product, deleted-mark and online filters that other operations
    // added.
    void ClearAllSelected();

    // The products that may be sold for a stay as the parameters describe it. The name is a
    // bound value; the type lists must be whole numbers and the days eight digits, else it
    // raises before any text is set.
    void SelectProductBySearchParams(const TProductSearchParams& AParams);
    // The product search: the kind, the texts searched in the name, the pension type, the
    // product type, the sub-type and the packets' names (with wildcards joined by
    // ABooleanFunctionJoin, without them a name beginning), current or expired, online or
    // not, optionally the products without prices, and the hotels. The first and last
    // priced day come as ProductDate and ProductEndDate when the grid shows either
    // (AVisibleFields, ";"-separated), and the hotel's name with bfOR and several hotels.
    void SelectForSearchResult(TProductType AProductKind, const QString& ASearchString,
                               TSearchCriteriaProductIncludes AProductIncludes, const QString& AHotelNumberList,
                               TBooleanFunction ABooleanFunctionHotel, const QString& AVisibleFields, bool AAllowWildcards,
                               const QString& APensionType, const QString& AProductType, const QString& AProductSubType,
                               const QString& APacketName, TBooleanFunction ABooleanFunctionJoin);

    // The rates plan: one row per product (or per product and day) with the party's price in
    // every room type of the list as RT<n> (day products: DayPrice), the type texts, rate
    // level, master product and a C<n> mark per day colour, all summed by the database. The
    // type, segment and point-of-sale lists must be whole numbers and the days eight digits,
    // else it raises before any text is set.
    void SelectForRatesPlan(const TProductSelectRatesParams& AParams);

    // --- maintenance on the caller's state and transaction
    // Ends the product's prices at AEndDate (the day itself goes): false, with nothing done,
    // for no product, a day before the system date, or a day that a room line not cancelled
    // still departs on or after (any of its four product columns).
    static bool ChangeEndDate(TDbState* AState, int aProductNumber, TDateTime AEndDate);
    // The database copies the day prices of the source month, week or day over the period.
    static void CopyMonthToPeriod(TDbState* AState, int aProductNumber, TDateTime ASourceday, TDateTime ADestStartDate,
                                  TDateTime ADestEndDate);
    static void CopyWeekToPeriod(TDbState* AState, int aProductNumber, TDateTime ASourceMonday, TDateTime ADestStartDate,
                                 TDateTime ADestEndDate);
    // ADayPattern: the weekdays, 1 Monday to 64 Sunday.
    static void CopyWeekdaytoWeekdays(TDbState* AState, int aProductNumber, TDateTime ASourceDay, int ADayPattern,
                                      TDateTime ADestStartDate, TDateTime ADestEndDate);
    static TDeleteInfo DeleteOldProducts(TDbState* AState, TProgramPart DeletedBy);
    // The sub-product takes the master product's rate level.
    static void UpdateRateLevel(TDbState* AState, int AMasterProductNumber, int ASubProductNumber);
    // Every product discounted under the main product takes the rate level.
    static void UpdateRateLevelOnDiscounted(TDbState* AState, int AMainProductNumber, int AFKRateLevelId);

    // --- look-up columns, added before the rows are opened: the texts of the code tables'
    // rows (ADataSet: the pension types, the product types, the sub-types).
    void AddPensionTypeLookupField(TDataSet& ADataSet);
    void AddProductTypeLookupField(TDataSet& ADataSet);
    void AddProductSubTypeLookupField(TDataSet& ADataSet);
    // The hotel's name (LASTNAME) as a hidden column, when ADataSet (the hotels) has two
    // rows or more.
    void AddTableDefLastName(TDataSet& ADataSet);

    static const QString PensionTypeField;      // "PensionType"
    static const QString ProductTypeField;      // "ProductType"
    static const QString ProductSubTypeField;   // "ProductSubType"

private:
    void AddTypeLookup(TDataSet& ADataSet, const QString& AFieldName, const QString& AKeyField,
                       const QString& ALookupKeyField);
    // More than one hotel in the database: the search lists and joins by hotel.
    static bool SeveralHotels(const QString& AHotelNumberList);
};
