#pragma once
// Domain managers: the data classes of one business object (a master, its details and
// others) loaded, validated, posted, cancelled, applied and refreshed together on one
// connection state.
//
// TBaseMX is the abstract base; TImplementedBaseMX owns a list of data classes and links
// masters to details; TImplementedFilterBaseMX adds a record filter on the master.
//
//     class TOrderMX : public TImplementedBaseMX {
//     public:
//         explicit TOrderMX(TComponent* AOwner)
//             : TImplementedBaseMX(AOwner, nullptr, FXClass<TOrderFX>(), FXClass<TOrderLineFX>()) {}
//     };
#include "Platform/rtl/Component.h"
#include "Platform/rtl/Set.h"
#include "Units/data/BaseQuery.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TBasicClient;
class TDataSource;
class TDatasetProviderVelkado;
class TDeltaRecord;
class TExtQuery;
class TqxObserver;
enum class TUpdateKind;

enum class TApplyMode { amInsert, amDelete };
enum class TMXOperationalState { mxApply, mxPost, mxCancel, mxClose, mxRefresh, mxValidate, mxDiscard };
using TMXOperationalStates = Set<TMXOperationalState>;
enum class TFilterMXType { fmtDefault, fmtFiltered, fmtUnfiltered };

// Answers whether a post that met invalid data is tried again.
using THandleInvalidData = std::function<bool(TDataSet* DataSet, TValidateDataSet* ErrorDataSet)>;
using TMXNotifyEvent = std::function<void(TObject* Sender)>;
// Makes a data class of one class with the given owner (the "class" of a data class).
using TFXClass = std::function<TExtQuery*(TComponent* AOwner)>;

// Runs ABody between the two events; AAfter runs also when ABody raises.
bool RunWithEvents(TObject* ASender, const TMXNotifyEvent& ABefore, const std::function<bool()>& ABody,
                   const TMXNotifyEvent& AAfter);

template <typename T>
TFXClass FXClass()
{
    return [](TComponent* AOwner) -> TExtQuery* { return new T(AOwner); };
}

class TBaseMX : public TComponent {
public:
    explicit TBaseMX(TComponent* AOwner = nullptr);
    ~TBaseMX() override;

    TDbState* State() const { return FState; }
    virtual void SetState(TDbState* Value) { FState = Value; }
    // Created on first use; owned by the manager.
    TValidateDataSet& ValidateDataSet();
    TApplyMode ApplyMode() const { return FApplyMode; }
    // The new mode is kept only when the mode differs and ApplyData succeeds.
    void SetApplyMode(TApplyMode Value);
    // The database error of a failed post while the manager handles it; nullptr otherwise.
    const std::exception* GenericException() const { return FGenericException; }
    QString StatusMsg() const { return FStatusMsg; }
    void SetStatusMsg(const QString& Value) { FStatusMsg = Value; }
    TApplyMode DBState = TApplyMode::amInsert;

    TMXNotifyEvent AfterRefreshData, BeforeRefreshData, AfterApplyData, BeforeApplyData;
    THandleInvalidData HandleInvalidData;

    TBasicClient* MasterDataset() { return GetMasterDataset(); }
    TBasicClient* DetailDataset() { return GetDetailDataset(); }
    bool Modified() { return GetModified(); }

    // BeforeRefreshData, RefreshData; AfterRefreshData also when the refresh fails.
    bool ReloadData();
    // BeforeApplyData, ApplyData; AfterApplyData also when the apply fails.
    bool ApplyUpdates(const QString& CallerName = {});

    virtual void DiscardData() = 0;
    virtual bool ApplyData() = 0;
    virtual TBasicClient* GetMasterDataset() = 0;
    virtual bool GetModified();
    virtual TBasicClient* GetDetailDataset() { return nullptr; }
    virtual bool RefreshData() { return false; }
    virtual void ValidateRowData(TDataSet& DataSet) { (void)DataSet; }
    virtual bool ValidateData() { return true; }
    virtual void ValidateDeleteRow() {}

protected:
    // ValidateRowData for every row, from the last to the first.
    void ValidateRows(TDataSet& ADataSet);
    // The validation of a manager of one data class: empties the validation dataset and,
    // when AFX exists and has unapplied changes, walks its client dataset with controls
    // disabled (enabled again also after an exception). True when no error was recorded.
    bool ValidateChangedRows(TExtQuery* AFX);
    // The post-error handling of every owned client dataset: validation, the invalid-data
    // handler's retry, or an aborted and cancelled post.
    void InstallPostErrorHandler(TDataSet& ADataSet);

private:
    TDbState* FState = nullptr;
    std::unique_ptr<TValidateDataSet> FValidateDataSet;
    TApplyMode FApplyMode = TApplyMode::amInsert;
    const std::exception* FGenericException = nullptr;
    QString FStatusMsg;
};

class TImplementedBaseMX : public TBaseMX {
public:
    // Creates the master and the detail data class from the classes given, when given.
    explicit TImplementedBaseMX(TComponent* AOwner = nullptr, TDbState* AState = nullptr, TFXClass AMasterFXClass = {},
                                TFXClass ADetailFXClass = {});
    // CloseData, then the data classes, the observers and the data source go, each even when
    // an earlier step fails.
    ~TImplementedBaseMX() override;

    TExtQuery* MasterFX() const { return FMasterFX; }
    TExtQuery* DetailFX() const { return FDetailFX; }
    int FXCount() const { return int(FFXs.size()); }
    TExtQuery* FXs(int AIndex) const { return FFXs.at(AIndex); }
    TMXOperationalStates OperationalStates() const { return FOperationalStates; }
    bool HasOperationalStates(TMXOperationalStates AStates) const;
    bool IsEditable() { return GetIsEditable(); }

    void SetState(TDbState* Value) override;
    // A data class of that class owned by the manager, added with AddFX; nullptr for none.
    TExtQuery* CreateFX(const TFXClass& AFXClass, TDbState* AState = nullptr);
    // Binds AFX to AState (or the manager's state), hooks its client dataset and provider
    // and adds it to the list. The manager owns what it adds.
    void AddFX(TExtQuery* AFX, TDbState* AState = nullptr);
    void LinkFX(TExtQuery* AMasterFX, TExtQuery* ADetailFX, const QString& AMasterFieldNames,
                const QString& ADetailFieldNames);
    void LinkFX(TExtQuery* AMasterFX, TExtQuery* ADetailFX, const QStringList& AMasterFieldNames,
                const QStringList& ADetailFieldNames);

    bool PostData();
    void CancelData();
    void DeleteAll();
    bool ApplyData() override;
    void DiscardData() override;
    bool RefreshData() override;
    void CloseData();
    bool ValidateData() override;
    void ValidateFX(TExtQuery* FX);
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;
    bool GetModified() override { return IsModified(); }

protected:
    // The provider event of every owned data class; leaves the record to the provider.
    virtual void BeforeUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind,
                                    bool& Applied);
    virtual bool IsModified();
    // The events of every owned client dataset; a refused deletion aborts silently.
    virtual void ObserverUpdate(TqxObserver* Sender, int Msg, void* Data);
    virtual bool GetIsEditable() { return true; }
    TFXClass MasterFXClass() const { return FMasterFXClass; }
    TFXClass DetailFXClass() const { return FDetailFXClass; }
    virtual bool CheckDeletion(TDataSet& DataSet, QString& ErrorMessage);

private:
    struct TOperation;
    std::vector<TExtQuery*> FFXs;
    std::vector<std::unique_ptr<TqxObserver>> FObservers;
    TExtQuery* FMasterFX = nullptr;
    TExtQuery* FDetailFX = nullptr;
    TMXOperationalStates FOperationalStates;
    TFXClass FMasterFXClass;
    TFXClass FDetailFXClass;
};

class TImplementedFilterBaseMX : public TImplementedBaseMX {
public:
    explicit TImplementedFilterBaseMX(TComponent* AOwner = nullptr, TDbState* AState = nullptr,
                                      TFXClass AMasterFXClass = {}, TFXClass ADetailFXClass = {});

    bool FilterActive() const { return FFilterActive; }
    void SetFilterActive(bool Value);
    void InvokeFilter(TFilterMXType AFilterType);
    bool RefreshData() override;

protected:
    // Whether the master's current row passes the filter.
    virtual bool CheckFiltration() { return true; }

private:
    bool FFilterActive = true;
};
