#include "Units/foundation/ProductKL.h"

namespace {

bool Initialized = false;

// Field names of table columns are spelled as the schema dictionary spells them; the three
// type names are the look-up columns the product data class adds.
const TColumnPropertyDef ProductSearchColumnsDefs[19] = {
    {"", "ProductName", {"ProductSearchColumns.0", "Product"}, -1, TSortOrder::sortAscending, false, false, ""},
    {"", "Description", {"ProductSearchColumns.1", "Description"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ProductDate", {"ProductSearchColumns.2", "Startdate"}, 66, TSortOrder::sortNone, true, false, ""},
    {"", "ProductEndDate", {"ProductSearchColumns.3", "Enddate"}, 66, TSortOrder::sortNone, true, false, ""},
    {"", "PriceOverWrite", {"ProductSearchColumns.4", "Price override"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "MiniMumDays", {"ProductSearchColumns.5", "Minimum days"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "MaximumDays", {"ProductSearchColumns.6", "Maximum days"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ArrivalMonday", {"ProductSearchColumns.7", "Arrival monday"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ArrivalTuesDay", {"ProductSearchColumns.8", "Arrival thuesday"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ArrivalWednesDay", {"ProductSearchColumns.9", "Arrival wednesday"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ArrivalThursday", {"ProductSearchColumns.10", "Arrival thursday"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ArrivalFriday", {"ProductSearchColumns.11", "Arrival friday"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ArrivalSaturday", {"ProductSearchColumns.12", "Arrival saturday"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ArrivalSunday", {"ProductSearchColumns.13", "Arrival sunday"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "PensionType", {"ProductSearchColumns.14", "Pension"}, -1, TSortOrder::sortNone, false, true, "PensionTypeNumber"},
    {"", "ProductType", {"ProductSearchColumns.15", "Type"}, -1, TSortOrder::sortNone, false, true, "ProductTypeNumber"},
    {"", "ProductSubType", {"ProductSearchColumns.16", "Subtype"}, -1, TSortOrder::sortNone, false, true, "ProductSubTypeNumber"},
    {"", "LASTNAME", {"ProductSearchColumns.17", "Hotel name"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "ProductNumber", {"ProductSearchColumns.18", "Number"}, -1, TSortOrder::sortNone, false, false, ""},
};

const TResString ProductObjectRes{"ProductObjectText", "Product"};

const TResString YieldFilterTextsRes[6] = {
    {"YieldFilterTexts.0", "Availability"},   {"YieldFilterTexts.1", "Online Rooms"},   {"YieldFilterTexts.2", "Online Halls"},
    {"YieldFilterTexts.3", "Customer"},       {"YieldFilterTexts.4", "Customer Group"}, {"YieldFilterTexts.5", "Other Systems"},
};

} // namespace

std::array<TColumnProperty, 19> ProductSearchColumns;
QString ProductObjectText;
std::array<QString, 6> YieldFilterTexts;

namespace ProductKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadColumns(ProductSearchColumns, ProductSearchColumnsDefs);
    ProductObjectText = TResourceStrings::Load(ProductObjectRes);
    LoadResStrings(YieldFilterTexts, YieldFilterTextsRes);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    ProductSearchColumns = {};
    ProductObjectText.clear();
    YieldFilterTexts = {};
}

} // namespace ProductKL
