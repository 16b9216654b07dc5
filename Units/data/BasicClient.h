#pragma once
// The client datasets in which data classes edit their rows, and the provider that writes
// the changes back to the data class's table, one statement per row, by key.
//
// TBasicClient tells observers of its EventSubject about every dataset event (messages 1 to
// 21 below), gives new rows temporary keys (-1, -2, ...) in its identity column, can keep a
// column as a 1-based running order, and applies its changes with error texts that carry
// the data class's values and SQL.
#include "Platform/dataset/ClientDataSet.h"
#include "Units/data/ExtQuery.h"

#include <functional>
#include <memory>

class TqxSubject;

// Messages of TBasicClient::EventSubject; all are sent after the event's own handling
// except msgBeforeCancel.
namespace ClientMsg {
constexpr int AfterCancel = 1, AfterClose = 2, AfterDelete = 3, AfterEdit = 4, AfterInsert = 5, AfterOpen = 6,
              AfterPost = 7, AfterRefresh = 8, AfterScroll = 9, BeforeCancel = 10, BeforeClose = 11,
              BeforeDelete = 12, BeforeEdit = 13, BeforeInsert = 14, BeforeOpen = 15, BeforePost = 16,
              BeforeRefresh = 17, BeforeScroll = 18, CalcFields = 19, NewRecord = 20, FieldsCreated = 21;
}

// A client dataset that can be the detail of a data class's nested-dataset field.
class TDataSetFieldClient : public TClientDataSet {
public:
    using TNotifyEvent = std::function<void(TObject* Sender)>;

    explicit TDataSetFieldClient(TComponent* AOwner = nullptr);
    ~TDataSetFieldClient() override;

    TExtQuery* MasterFX() const { return FMasterFX; }
    void SetMasterFX(TExtQuery* Value) { FMasterFX = Value; }
    // The owning data class; raises EInvalidCast when the owner is something else.
    TExtQuery* Query() const;

    void SetActive(bool Value) override;
    void SetDataSetField(TDataSetField* Value) override;

    // Called at the start of destruction.
    TNotifyEvent OnDestroy;

protected:
    // Calls OnDestroy once; descendants call it first in their destructor, while whole.
    void NotifyDestroy();

private:
    TExtQuery* FMasterFX = nullptr;
    bool FSettingDataSetField = false;
};

class TBasicClient : public TDataSetFieldClient {
public:
    explicit TBasicClient(TComponent* AOwner = nullptr);
    ~TBasicClient() override;

    TqxSubject& EventSubject() const { return *FEventSubject; }
    bool ReRaiseReconcileError() const { return FReRaiseReconcileError; }
    void SetReRaiseReconcileError(bool Value) { FReRaiseReconcileError = Value; }
    QString ReconciledError() const { return FReconciledError; }
    QString AutoIncFieldName() const { return FAutoIncFieldName; }
    void SetAutoIncFieldName(const QString& Value) { FAutoIncFieldName = Value; }
    QString SortNumberFieldName() const { return FSortNumberFieldName; }
    void SetSortNumberFieldName(const QString& Value) { FSortNumberFieldName = Value; }
    QString SortNumberFilter() const { return FSortNumberFilter; }
    void SetSortNumberFilter(const QString& Value) { FSortNumberFilter = Value; }
    // Called after each change of Active.
    TNotifyEvent OnClientActive;

    void SetActive(bool Value) override;
    // Copies the structure and every row of a client dataset; other datasets are copied
    // as the platform does.
    using TClientDataSet::Assign;
    void Assign(TClientDataSet& Source);
    // Field definitions and persistent fields from the data class's statement.
    void CreateFieldDefs(bool DoCreateSQL);

    // Applies the change log through the provider; the number of records that failed.
    // MaxErrors is not used: an apply tolerates no error.
    int ApplyUpdates(int MaxErrors);
    bool ApplyUpdates();
    bool ExtApplyUpdates();
    bool ExtApplyUpdates(int& RecErrCount);
    bool UpdatesPending();
    void DeleteAll();
    void UpdateSortNumber(int ADragNumber, int ADropNumber);
    bool LocateByRecNo(int ARecNo, const QString& AFunction);
    QString GetValuesAsCSV(const QString& AFieldName);

protected:
    void DoAfterCancel() override;
    void DoAfterClose() override;
    void DoAfterDelete() override;
    void DoAfterEdit() override;
    void DoAfterInsert() override;
    void DoAfterOpen() override;
    void DoAfterPost() override;
    void DoAfterRefresh() override;
    void DoAfterScroll() override;
    void DoBeforeCancel() override;
    void DoBeforeClose() override;
    void DoBeforeDelete() override;
    void DoBeforeEdit() override;
    void DoBeforeInsert() override;
    void DoBeforeOpen() override;
    void DoBeforePost() override;
    void DoBeforeRefresh() override;
    void DoBeforeScroll() override;
    void DoOnCalcFields() override;
    void DoOnNewRecord() override;
    void InternalBeforePost() override;

private:
    void Notify(int AMsg);
    int ApplyToProvider();
    int ApplyOnce();
    // The sort number field when SortNumberFieldName names one; nullptr otherwise.
    TField* SortNumberField() const;
    void Renumber(int AOld, int ANew);
    void RenumberInserted(int AOld, const QString& AFilter);
    void RenumberMoved(int AOld, int ANew, const QString& AFilter);

    std::unique_ptr<TqxSubject> FEventSubject;
    QString FReconciledError;
    bool FReRaiseReconcileError = true;
    QString FAutoIncFieldName;
    QString FSortNumberFieldName;
    int FId = -1;
    int FBeforeUpdateSortNumberValue = 0;
    int FInsertedRecNo = 0;
    bool FSortNumberUpdateOngoing = false;
    QString FSortNumberFilter;
};

// The provider of a data class: after each record it applied, the data class hears of it
// (AfterUpdateRecord) before the provider's own handling.
class TDatasetProviderVelkado : public TDataSetProvider {
public:
    using TBeforeUpdateRecordEvent =
        std::function<void(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind, bool& Applied)>;

    QString Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    void ApplyRecord(TDeltaRecord& record) override;

    // Called before the provider writes a record; Applied = true means the handler wrote it
    // itself, and the provider's own write is skipped.
    TBeforeUpdateRecordEvent BeforeUpdateRecord;

private:
    QString FName;
};

// The last statement the server received on session SPID; empty when it cannot be read.
QString GetLastSQL(int SPID);
