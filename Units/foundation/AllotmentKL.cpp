#include "Units/foundation/AllotmentKL.h"

namespace {

bool Initialized = false;

// Field names of table columns are spelled as the schema dictionary spells them.
const TColumnPropertyDef AllotmentSearchColumnsDefs[7] = {
    {"", "Name", {"AllotmentSearchColumns.0", "Name"}, -1, TSortOrder::sortAscending, false, false, ""},
    {"", "Description", {"AllotmentSearchColumns.1", "Description"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "StartDate", {"AllotmentSearchColumns.2", "Startdate"}, 66, TSortOrder::sortNone, true, false, ""},
    {"", "EndDate", {"AllotmentSearchColumns.3", "Enddate"}, 66, TSortOrder::sortNone, true, false, ""},
    {"", "ReleaseDays", {"AllotmentSearchColumns.4", "Release days"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "MarkAsDeleted", {"AllotmentSearchColumns.5", "Marked as Deleted"}, -1, TSortOrder::sortNone, false, false, ""},
    {"", "HotelStr", {"AllotmentSearchColumns.6", "Hotel"}, 256, TSortOrder::sortNone, false, false, ""},
};

const TResString AllotmentPeriodTextsRes[2] = {
    {"AllotmentPeriodTexts.0", "First and last date with availability"},
    {"AllotmentPeriodTexts.1", "Manually typed in start and end date"},
};

} // namespace

std::array<TColumnProperty, 7> AllotmentSearchColumns;
const std::array<QString, 3> AllotmentOnlineTexts = {
    QStringLiteral("Inactive"), QStringLiteral("Velkado"), QStringLiteral("Online")};
std::array<QString, 2> AllotmentPeriodTexts;

void TAllotmentRAH::Reload()
{
    LoadResStrings(AllotmentPeriodTexts, AllotmentPeriodTextsRes);
}

namespace AllotmentKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(AllotmentPeriodTexts, AllotmentPeriodTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TAllotmentRAH);
    LoadColumns(AllotmentSearchColumns, AllotmentSearchColumnsDefs);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    AllotmentSearchColumns = {};
    AllotmentPeriodTexts = {};
}

} // namespace AllotmentKL
