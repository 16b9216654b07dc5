#include "Units/foundation/AccountKL.h"

namespace {

bool Initialized = false;

const TResString AccountTypeTextsRes[13] = {
    {"AccountTypeTexts.0", "Notdefined"},
    {"AccountTypeTexts.1", "Stock"},
    {"AccountTypeTexts.2", "VAT"},
    {"AccountTypeTexts.3", "Ware"},
    {"AccountTypeTexts.4", "Payment"},
    {"AccountTypeTexts.5", "Debitor"},
    {"AccountTypeTexts.6", "PackDeb"},
    {"AccountTypeTexts.7", "Diff"},
    {"AccountTypeTexts.8", "Due deposit"},
    {"AccountTypeTexts.9", "Wanted deposit"},
    {"AccountTypeTexts.10", "Forfait, Revenue"},
    {"AccountTypeTexts.11", "Forfait, Rebooked"},
    {"AccountTypeTexts.12", "Acc. Receivable"},
};

const TResString AccountGroupTextsRes[3] = {
    {"AccountGroupTexts.0", "Notdefined"},
    {"AccountGroupTexts.1", "Result"},
    {"AccountGroupTexts.2", "Balance"},
};

const TResString AccountPlanKindTextsRes[3] = {
    {"AccountPlanKindTexts.0", "Default"},
    {"AccountPlanKindTexts.1", "Custom"},
    {"AccountPlanKindTexts.2", "Overnight"},
};

} // namespace

std::array<QString, 13> AccountTypeTexts;
std::array<QString, 3> AccountGroupTexts;
std::array<QString, 3> AccountPlanKindTexts;

void TAccountRAH::Reload()
{
    LoadResStrings(AccountTypeTexts, AccountTypeTextsRes);
    LoadResStrings(AccountGroupTexts, AccountGroupTextsRes);
}

namespace AccountKL {

void TUnitController::Initialization()
{
    if (Initialized)
        return;
    Initialized = true;
    TAccountRAH().Reload();
    LoadResStrings(AccountPlanKindTexts, AccountPlanKindTextsRes);
    TRessourceHandlerList::Shared().AddObject(new TAccountRAH);
}

void TUnitController::Finalization()
{
    if (!Initialized)
        return;
    Initialized = false;
    AccountTypeTexts = {};
    AccountGroupTexts = {};
    AccountPlanKindTexts = {};
}

} // namespace AccountKL
