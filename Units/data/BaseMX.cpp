#include "Units/data/BaseMX.h"

#include "Platform/dataset/DataSource.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/qxObserver.h"

#include <algorithm>
#include <exception>

namespace {

bool Editing(const TDataSet& ADataSet)
{
    return ADataSet.State() == TDataSetState::dsEdit || ADataSet.State() == TDataSetState::dsInsert;
}

// The datasets to handle before ADataSet: its linked details and the nested datasets of its
// dataset fields.
std::vector<TDataSet*> DetailsOf(const TDataSet& ADataSet)
{
    std::vector<TDataSet*> result;
    ADataSet.GetDetailDataSets(result);
    for (int i = 0; i < ADataSet.FieldCount(); ++i)
        if (const auto* field = dynamic_cast<const TDataSetField*>(ADataSet.Fields(i)))
            if (TDataSet* nested = field->NestedDataSet())
                if (std::find(result.begin(), result.end(), nested) == result.end())
                    result.push_back(nested);
    return result;
}

// Depth first, details before their master; AAction gets the open datasets and whether the
// walk began there. A dataset met twice (a link cycle) is handled once.
template <typename F>
void WalkDetailsFirst(TDataSet& ADataSet, bool AIsRoot, std::vector<TDataSet*>& AVisited, F&& AAction)
{
    if (std::find(AVisited.begin(), AVisited.end(), &ADataSet) != AVisited.end())
        return;
    AVisited.push_back(&ADataSet);
    for (TDataSet* detail : DetailsOf(ADataSet))
        WalkDetailsFirst(*detail, false, AVisited, AAction);
    if (ADataSet.Active())
        AAction(ADataSet, AIsRoot);
}

template <typename F>
void WalkDetailsFirst(TDataSet& ADataSet, F&& AAction)
{
    std::vector<TDataSet*> visited;
    WalkDetailsFirst(ADataSet, true, visited, AAction);
}

void DeleteEveryRecord(TDataSet& ADataSet)
{
    if (auto* client = dynamic_cast<TBasicClient*>(&ADataSet)) {
        client->DeleteAll();
        return;
    }
    ADataSet.DisableControls();
    try {
        ADataSet.First();
        while (!ADataSet.IsEmpty())
            ADataSet.Delete();
    } catch (...) {
        ADataSet.EnableControls();
        throw;
    }
    ADataSet.EnableControls();
}

// Collects the open nested datasets below ADataSet, so that they can be opened again after
// their master was read afresh.
void CollectOpenNested(const TDataSet& ADataSet, std::vector<TDataSet*>& AList)
{
    for (int i = 0; i < ADataSet.FieldCount(); ++i)
        if (const auto* field = dynamic_cast<const TDataSetField*>(ADataSet.Fields(i)))
            if (TDataSet* nested = field->NestedDataSet();
                nested && nested->Active() && std::find(AList.begin(), AList.end(), nested) == AList.end()) {
                AList.push_back(nested);
                CollectOpenNested(*nested, AList);
            }
}

// Reads an open client afresh from its provider, keeping the position by record number.
// Pending changes would be lost by that, so they must have been applied or discarded first.
void RefreshClient(TBasicClient& AClient)
{
    AClient.CheckBrowseMode();
    if (AClient.ChangeCount() > 0)
        throw Exception(QStringLiteral("Must apply updates before refreshing data"));
    const int recNo = AClient.RecNo();
    std::vector<TDataSet*> nested;
    CollectOpenNested(AClient, nested);
    AClient.Close();
    AClient.Open();
    for (TDataSet* detail : nested)
        if (!detail->Active())
            detail->Open();
    if (recNo > 1 && !AClient.IsEmpty())
        AClient.SetRecNo(std::min(recNo, AClient.RecordCount()));
}

}   // namespace

// ---------------------------------------------------------------------------------------
// TBaseMX

TBaseMX::TBaseMX(TComponent* AOwner) : TComponent(AOwner) {}

TBaseMX::~TBaseMX() = default;

TValidateDataSet& TBaseMX::ValidateDataSet()
{
    if (!FValidateDataSet)
        FValidateDataSet = std::make_unique<TValidateDataSet>();
    return *FValidateDataSet;
}

void TBaseMX::SetApplyMode(TApplyMode Value)
{
    if (Value != FApplyMode && ApplyData())
        FApplyMode = Value;
}

bool TBaseMX::GetModified()
{
    TBasicClient* master = GetMasterDataset();
    if (master && master->UpdatesPending())
        return true;
    TBasicClient* detail = GetDetailDataset();
    return detail && detail->UpdatesPending();
}

bool RunWithEvents(TObject* ASender, const TMXNotifyEvent& ABefore, const std::function<bool()>& ABody,
                   const TMXNotifyEvent& AAfter)
{
    if (ABefore)
        ABefore(ASender);
    bool result = false;
    try {
        result = ABody();
    } catch (...) {
        if (AAfter)
            AAfter(ASender);
        throw;
    }
    if (AAfter)
        AAfter(ASender);
    return result;
}

bool TBaseMX::ReloadData()
{
    return RunWithEvents(this, BeforeRefreshData, [this] { return RefreshData(); }, AfterRefreshData);
}

void TBaseMX::ValidateRows(TDataSet& ADataSet)
{
    ADataSet.Last();
    while (!ADataSet.Bof()) {
        ValidateRowData(ADataSet);
        ADataSet.Prior();
    }
}

bool TBaseMX::ValidateChangedRows(TExtQuery* AFX)
{
    ValidateDataSet().EmptyDataSet();
    if (AFX && AFX->Modified()) {
        TBasicClient* client = AFX->Client();
        client->DisableControls();
        try {
            ValidateRows(*client);
        } catch (...) {
            client->EnableControls();
            throw;
        }
        client->EnableControls();
    }
    return ValidateDataSet().IsEmpty();
}

bool TBaseMX::ApplyUpdates(const QString& /*CallerName*/)
{
    return RunWithEvents(this, BeforeApplyData, [this] { return ApplyData(); }, AfterApplyData);
}

void TBaseMX::InstallPostErrorHandler(TDataSet& ADataSet)
{
    ADataSet.OnPostError = [this](TDataSet& DataSet, const EDatabaseError& E, TDataAction& Action) {
        // The error is only lent for the handling.
        struct TLend {
            const std::exception*& Slot;
            const std::exception* Old;
            ~TLend() { Slot = Old; }
        } lend{FGenericException, FGenericException};
        FGenericException = &E;
        ValidateRowData(DataSet);
        if (HandleInvalidData && ValidateDataSet().RecordCount() > 0) {
            if (HandleInvalidData(&DataSet, &ValidateDataSet())) {
                Action = TDataAction::daRetry;
                return;
            }
            if (DataSet.ControlsDisabled())
                DataSet.EnableControls();
            DataSet.Cancel();
            Action = TDataAction::daAbort;
            return;
        }
        Action = TDataAction::daFail;
    };
}

// ---------------------------------------------------------------------------------------
// TImplementedBaseMX

// Marks a bulk operation for as long as it runs, however it ends.
struct TImplementedBaseMX::TOperation {
    TOperation(TImplementedBaseMX& AManager, TMXOperationalState AState)
        : Manager(AManager), State(AState), WasSet(AManager.FOperationalStates.Contains(AState))
    {
        Manager.FOperationalStates.Include(State);
    }
    ~TOperation()
    {
        if (!WasSet)
            Manager.FOperationalStates.Exclude(State);
    }
    TOperation(const TOperation&) = delete;
    TOperation& operator=(const TOperation&) = delete;

    TImplementedBaseMX& Manager;
    TMXOperationalState State;
    bool WasSet;
};

TImplementedBaseMX::TImplementedBaseMX(TComponent* AOwner, TDbState* AState, TFXClass AMasterFXClass,
                                       TFXClass ADetailFXClass)
    : TBaseMX(AOwner), FMasterFXClass(std::move(AMasterFXClass)), FDetailFXClass(std::move(ADetailFXClass))
{
    FMasterFX = CreateFX(FMasterFXClass);
    FDetailFX = CreateFX(FDetailFXClass);
    if (AState)
        SetState(AState);
}

TImplementedBaseMX::~TImplementedBaseMX()
{
    try {
        CloseData();
    } catch (...) {
    }
    // No event of a data class that goes reaches this manager any more.
    try {
        FObservers.clear();
    } catch (...) {
    }
    // A query must not keep a data source that goes before it.
    for (TExtQuery* fx : FFXs) {
        try {
            if (TDataSource* source = fx->DataSource(); source && source->Owner() == this)
                fx->SetDataSource(nullptr);
        } catch (...) {
        }
    }
    try {
        FFXs.clear();
        FMasterFX = nullptr;
        FDetailFX = nullptr;
        DestroyComponents();
    } catch (...) {
    }
}

bool TImplementedBaseMX::HasOperationalStates(TMXOperationalStates AStates) const
{
    return !(FOperationalStates * AStates).IsEmpty();
}

void TImplementedBaseMX::SetState(TDbState* Value)
{
    TBaseMX::SetState(Value);
    for (TExtQuery* fx : FFXs)
        fx->SetState(Value);
}

TExtQuery* TImplementedBaseMX::CreateFX(const TFXClass& AFXClass, TDbState* /*AState*/)
{
    if (!AFXClass)
        return nullptr;
    TExtQuery* fx = AFXClass(this);
    AddFX(fx, State());
    return fx;
}

void TImplementedBaseMX::AddFX(TExtQuery* AFX, TDbState* AState)
{
    if (!AFX)
        return;
    if (AFX->Owner() != this)
        InsertComponent(AFX);
    AFX->SetState(AState ? AState : State());
    TBasicClient* client = AFX->Client();
    InstallPostErrorHandler(*client);
    if (auto* provider = dynamic_cast<TDatasetProviderVelkado*>(AFX->Provider()))
        provider->BeforeUpdateRecord = [this](TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS,
                                              TUpdateKind UpdateKind, bool& Applied) {
            BeforeUpdateRecord(Sender, DeltaDS, UpdateKind, Applied);
        };
    FFXs.push_back(AFX);
    FObservers.push_back(client->EventSubject().CreateAttached(
        [this](TqxObserver* Sender, int Msg, void* Data) { ObserverUpdate(Sender, Msg, Data); }));
}

void TImplementedBaseMX::LinkFX(TExtQuery* AMasterFX, TExtQuery* ADetailFX, const QString& AMasterFieldNames,
                                const QString& ADetailFieldNames)
{
    ADetailFX->CreateParams(ADetailFieldNames, AMasterFieldNames);
    auto* source = new TDataSource(this);
    source->SetDataSet(AMasterFX);
    ADetailFX->SetDataSource(source);
    ADetailFX->Client()->SetMasterFX(AMasterFX);
    // The details appear as a nested dataset field of the master.
    if (TTableDef* def = AMasterFX->TableDef())
        def->Add(ADetailFX->Name(), TFieldType::ftDataSet, 0, false, false, false, 0, 0, {}, {}, {}, {});
    AMasterFX->SetSelectMode(AMasterFX->SelectMode() + TSelectMode::smParam + TSelectMode::smAuto);
    ADetailFX->SetSelectMode(ADetailFX->SelectMode() + TSelectMode::smParam + TSelectMode::smAuto);
}

void TImplementedBaseMX::LinkFX(TExtQuery* AMasterFX, TExtQuery* ADetailFX, const QStringList& AMasterFieldNames,
                                const QStringList& ADetailFieldNames)
{
    LinkFX(AMasterFX, ADetailFX, AMasterFieldNames.join(QLatin1Char(';')), ADetailFieldNames.join(QLatin1Char(';')));
}

namespace {

// Posts or cancels the pending edits of every open client dataset that is not browsing,
// details first.
template <typename F>
void WalkEditingClients(const std::vector<TExtQuery*>& AFXs, F&& AAction)
{
    for (TExtQuery* fx : AFXs) {
        if (!fx->HasClient())
            continue;
        TBasicClient* client = fx->Client();
        if (!client->Active() || client->State() == TDataSetState::dsBrowse)
            continue;
        WalkDetailsFirst(*client, [&](TDataSet& ADataSet, bool) {
            if (Editing(ADataSet))
                AAction(ADataSet);
        });
    }
}

}   // namespace

bool TImplementedBaseMX::PostData()
{
    TOperation operation(*this, TMXOperationalState::mxPost);
    WalkEditingClients(FFXs, [](TDataSet& ADataSet) { ADataSet.Post(); });
    return true;
}

void TImplementedBaseMX::CancelData()
{
    TOperation operation(*this, TMXOperationalState::mxCancel);
    WalkEditingClients(FFXs, [](TDataSet& ADataSet) { ADataSet.Cancel(); });
}

void TImplementedBaseMX::DeleteAll()
{
    TBasicClient* master = GetMasterDataset();
    if (!master)
        return;
    WalkDetailsFirst(*master, [](TDataSet& ADataSet, bool AIsRoot) {
        if (!AIsRoot)
            DeleteEveryRecord(ADataSet);
        else if (!ADataSet.IsEmpty())
            ADataSet.Delete();
    });
}

bool TImplementedBaseMX::ApplyData()
{
    TOperation operation(*this, TMXOperationalState::mxApply);
    for (TExtQuery* fx : FFXs) {
        if (!fx->HasClient() || !fx->Client()->Active())
            continue;
        WalkDetailsFirst(*fx->Client(), [](TDataSet& ADataSet, bool) {
            if (auto* client = dynamic_cast<TBasicClient*>(&ADataSet))
                client->ApplyUpdates(0);
            else if (auto* plain = dynamic_cast<TClientDataSet*>(&ADataSet))
                plain->ApplyUpdates(0);
        });
    }
    return true;
}

void TImplementedBaseMX::DiscardData()
{
    TOperation operation(*this, TMXOperationalState::mxDiscard);
    for (TExtQuery* fx : FFXs)
        if (fx->HasClient() && fx->Client()->Active())
            fx->Client()->CancelUpdates();
}

bool TImplementedBaseMX::RefreshData()
{
    TOperation operation(*this, TMXOperationalState::mxRefresh);
    for (TExtQuery* fx : FFXs) {
        try {
            TBasicClient* client = fx->Client();
            if (!client->Active())
                client->Open();
            else if (!client->DataSetField())
                RefreshClient(*client);
        } catch (Exception& E) {
            E.SetMessage(E.Message() + QLatin1Char('(') + fx->SQL().Text() + QLatin1Char(')'));
            throw;
        } catch (const std::exception& E) {
            throw Exception(ExceptionMessage(E) + QLatin1Char('(') + fx->SQL().Text() + QLatin1Char(')'));
        }
    }
    return !FFXs.empty();
}

void TImplementedBaseMX::CloseData()
{
    TOperation operation(*this, TMXOperationalState::mxClose);
    const std::exception_ptr handled = std::current_exception();
    QString savedMessage;
    if (handled) {
        try {
            std::rethrow_exception(handled);
        } catch (const std::exception& E) {
            savedMessage = ExceptionMessage(E);
        } catch (...) {
        }
    }
    for (auto it = FFXs.rbegin(); it != FFXs.rend(); ++it) {
        try {
            if ((*it)->HasClient() && (*it)->Client()->Active())
                (*it)->Client()->Close();
        } catch (...) {
            // A dataset that cannot close is left as it is; the others still close.
        }
    }
    // The caller's error must not be lost to a failure met while closing.
    if (handled && !std::current_exception() && std::uncaught_exceptions() == 0)
        throw Exception(savedMessage);
}

bool TImplementedBaseMX::ValidateData()
{
    ValidateDataSet().EmptyDataSet();
    ValidateFX(FMasterFX);
    return ValidateDataSet().IsEmpty();
}

void TImplementedBaseMX::ValidateFX(TExtQuery* FX)
{
    if (!FX || !FX->HasClient())
        return;
    TOperation operation(*this, TMXOperationalState::mxValidate);
    TBasicClient* client = FX->Client();
    if (!client->Active())
        return;
    // The user's row is found again afterwards, whether the rows passed or not.
    client->CheckBrowseMode();
    const TBookmark position = client->GetBookmark();
    auto restore = [&] {
        if (position.IsValid() && client->BookmarkValid(position))
            client->GotoBookmark(position);
    };
    try {
        ValidateRows(*client);
    } catch (...) {
        try {
            restore();
        } catch (...) {
        }
        throw;
    }
    restore();
}

TBasicClient* TImplementedBaseMX::GetMasterDataset()
{
    return FMasterFX ? FMasterFX->Client() : nullptr;
}

TBasicClient* TImplementedBaseMX::GetDetailDataset()
{
    return FDetailFX ? FDetailFX->Client() : nullptr;
}

void TImplementedBaseMX::BeforeUpdateRecord(TDatasetProviderVelkado& /*Sender*/, TDeltaRecord& /*DeltaDS*/,
                                            TUpdateKind /*UpdateKind*/, bool& Applied)
{
    Applied = false;
}

bool TImplementedBaseMX::IsModified()
{
    for (TExtQuery* fx : FFXs) {
        if (!fx->HasClient())
            return true;
        TBasicClient* client = fx->Client();
        if (client->State() != TDataSetState::dsBrowse || client->ChangeCount() > 0)
            return true;
    }
    return false;
}

void TImplementedBaseMX::ObserverUpdate(TqxObserver* /*Sender*/, int Msg, void* Data)
{
    if (Msg != ClientMsg::BeforeDelete || !Data)
        return;
    auto* dataSet = static_cast<TBasicClient*>(Data);
    QString errorMessage;
    if (!CheckDeletion(*dataSet, errorMessage))
        throw EAbort(errorMessage);
}

bool TImplementedBaseMX::CheckDeletion(TDataSet& /*DataSet*/, QString& ErrorMessage)
{
    ErrorMessage.clear();
    return true;
}

// ---------------------------------------------------------------------------------------
// TImplementedFilterBaseMX

TImplementedFilterBaseMX::TImplementedFilterBaseMX(TComponent* AOwner, TDbState* AState, TFXClass AMasterFXClass,
                                                   TFXClass ADetailFXClass)
    : TImplementedBaseMX(AOwner, AState, std::move(AMasterFXClass), std::move(ADetailFXClass))
{
    if (TBasicClient* master = GetMasterDataset())
        master->OnFilterRecord = [this](TDataSet&, bool& Accept) { Accept = CheckFiltration(); };
    SetFilterActive(true);
}

void TImplementedFilterBaseMX::SetFilterActive(bool Value)
{
    FFilterActive = Value;
    InvokeFilter(TFilterMXType::fmtDefault);
}

void TImplementedFilterBaseMX::InvokeFilter(TFilterMXType AFilterType)
{
    TBasicClient* master = GetMasterDataset();
    if (!master)
        return;
    switch (AFilterType) {
    case TFilterMXType::fmtFiltered:
        master->SetFiltered(true);
        break;
    case TFilterMXType::fmtUnfiltered:
        master->SetFiltered(false);
        break;
    case TFilterMXType::fmtDefault:
        master->SetFiltered(FFilterActive);
        break;
    }
}

bool TImplementedFilterBaseMX::RefreshData()
{
    const bool result = TImplementedBaseMX::RefreshData();
    InvokeFilter(TFilterMXType::fmtDefault);
    return result;
}
