#pragma once
// TProductFX: the data class of table Products, the packages reservations sell. Report
// windows turn their product-name criterion into product numbers through it, the product
// search selects its rows with SelectForSearchResult, the type names looked up from the code
// tables; the shared lists, finding, hotel membership, the look-ups of one product, the prices
// and the booking rules come from TProductCoreFX.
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

    // --- selects (the caller opens)
    // The products of the hotels in the list (whole numbers, else it raises): with bfOR one
    // row per product and hotel through the product's hotel links, with bfAND those of every
    // hotel through the database's test. An empty list or another function adds nothing.
    void SelectForHotels(const QString& AHotelNumberList, const QString& AAlias, TBooleanFunction ABooleanFunction);
    // Day or overnight products; with yfVelkadoOnline only the online ones.
    void SelectProductKind(TProductType AProductKind, TYieldFilter AYieldFilterType);
    // The product search: the kind, the texts searched in the name, the pension type, the
    // product type, the sub-type and the packets' names (with wildcards joined by
    // ABooleanFunctionJoin, without them a name beginning), current or expired, online or
    // not, optionally the products without prices, and the hotels. The first and last
    // priced day come as ProductDate and ProductEndDate when the grid shows either
    // (AVisibleFields, ";"-separated).
    void SelectForSearchResult(TProductType AProductKind, const QString& ASearchString,
                               TSearchCriteriaProductIncludes AProductIncludes, const QString& AHotelNumberList,
                               TBooleanFunction ABooleanFunctionHotel, const QString& AVisibleFields, bool AAllowWildcards,
                               const QString& APensionType, const QString& AProductType, const QString& AProductSubType,
                               const QString& APacketName, TBooleanFunction ABooleanFunctionJoin);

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
