#include "Units/foundation/SearchKL.h"

namespace {

bool Initialized = false;

const TResString SearchActionTextsRes[14] = {
    {"SearchActionTexts.0", "Change"},
    {"SearchActionTexts.1", "Cancel"},
    {"SearchActionTexts.2", "Name list"},
    {"SearchActionTexts.3", "Copy"},
    {"SearchActionTexts.4", "Checkin"},
    {"SearchActionTexts.5", "Checkout"},
    {"SearchActionTexts.6", "Add table"},
    {"SearchActionTexts.7", "Transfer"},
    {"SearchActionTexts.8", "Transfer to invoice"},
    {"SearchActionTexts.9", "Open reservation list"},
    {"SearchActionTexts.10", "Close"},
    {"SearchActionTexts.11", "Add hall"},
    {"SearchActionTexts.12", "Invoice"},
    {"SearchActionTexts.13", "Group"},
};

} // namespace

std::array<QString, 14> SearchActionTexts;
const std::array<QString, 2> SearchConjunctions = {
    QStringLiteral("AND ("), QStringLiteral("OR ")};
const std::array<QString, 5> SlideGroupTexts = {
    QStringLiteral("[None]"), QStringLiteral("ABC"), QStringLiteral("123"), QStringLiteral("M1"),
    QStringLiteral("M2")};
const std::array<QString, 4> SearchConversionTexts = {
    QStringLiteral("[None]"), QStringLiteral("ABC <- 123"), QStringLiteral("ABC -> 123"),
    QStringLiteral("ABC <-> 123")};

void TSearchRAH::Reload()
{
    LoadResStrings(SearchActionTexts, SearchActionTextsRes);
}

namespace SearchKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    LoadResStrings(SearchActionTexts, SearchActionTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TSearchRAH);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    SearchActionTexts = {};
}

} // namespace SearchKL
