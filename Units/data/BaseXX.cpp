#include "Units/data/BaseXX.h"

#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"

TBaseXX::TBaseXX(TComponent* AOwner, bool AStartTransaction) : TComponent(AOwner), FStartTransaction(AStartTransaction)
{
}

TBaseXX::~TBaseXX()
{
    // Owned managers and data classes use the state: they go first.
    DestroyComponents();
    try {
        TXState::Drop(FState, FCommit, false);
    } catch (...) {
        // A destructor must not throw; the drop already gave the state back.
    }
}

TDbState* TBaseXX::State() const
{
    // The most derived class is known only once the unit is built.
    if (!FState)
        FState = TXState::Get(ClassName() + QStringLiteral(".Create"), nullptr, FStartTransaction, false);
    return FState;
}

void TBaseXX::StartTransaction(const QString& AName)
{
    if (!State()->InTransaction())
        TXState::StartTransaction(State(), AName);
}

bool TBaseXX::ApplyUpdates(const QString& /*CallerName*/)
{
    return RunWithEvents(this, BeforeApplyData, [this] { return ApplyData(); }, AfterApplyData);
}

bool TBaseXX::ReloadData()
{
    return RunWithEvents(this, {}, [this] { return RefreshData(); }, AfterRefreshData);
}

bool TBaseXX::Validation()
{
    bool result = ValidateData();
    if (!result && FHandleInvalidData)
        result = FHandleInvalidData(nullptr, nullptr);
    return result;
}

bool TBaseXX::SaveData(bool IsDeleting)
{
    if (!GetModified())
        return true;
    StartTransaction(ClassName() + QStringLiteral(".SaveData"));
    bool result = IsDeleting || Validation();
    if (result)
        result = ApplyData();
    if (result)
        FCommit = true;
    return result;
}

bool TBaseXX::SaveAndKeepData(bool DoRefresh, bool IsDeleting)
{
    if (!SaveData(IsDeleting))
        return false;
    try {
        TXState::Drop(State(), FCommit, true);
    } catch (...) {
        // The failed commit must not be tried again when the unit is freed.
        FCommit = false;
        throw;
    }
    FState = TXState::Get(ClassName() + QStringLiteral(".SaveAndKeepData"), FState, true, false);
    FCommit = false;
    if (DoRefresh)
        return RefreshData();
    return true;
}
