#pragma once
// TClientDataSet: the in-memory dataset with a change log. Rows are created from field
// definitions or fetched through a provider; every post is logged until the changes are
// applied through the provider, merged or cancelled. New rows get temporary negative keys
// in their auto-increment fields (-1, -2, ...) until the resolver reports the identities.
#include "Platform/dataset/DataSet.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class TClientDataSet;

enum class TUpdateKind { ukModify, ukInsert, ukDelete };
enum class TReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };
enum class TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };

// One logged change as the resolver sees it: the kind, and per field the value before
// (Null for an insert) and after (Null for a delete).
class TDeltaRecord {
public:
    TUpdateKind UpdateKind() const { return FKind; }
    int FieldCount() const { return int(FFields.size()); }
    const TField* Fields(int i) const { return FFields.at(i); }
    QString FieldName(int i) const { return FFields.at(i)->FieldName(); }
    int IndexOf(const QString& name) const;   // without regard to case, -1 when absent
    Variant OldValue(int i) const;
    Variant NewValue(int i) const;
    Variant OldValue(const QString& name) const { return OldValue(Require(name)); }
    Variant NewValue(const QString& name) const { return NewValue(Require(name)); }
    // A modified row: whether the field's value differs from the old one.
    bool Changed(int i) const;
    // A value the resolver hands back (an identity); written into the client's row once the
    // record was applied.
    void SetNewValue(const QString& name, const Variant& v);
    // The value the client posted, before the resolver handed one back (the temporary key
    // of an inserted row); the new value when none came back.
    Variant PostedValue(const QString& name) const;
    int RowId() const { return FRowId; }

private:
    friend class TClientDataSet;
    int Require(const QString& name) const;
    TUpdateKind FKind = TUpdateKind::ukModify;
    int FRowId = -1;
    std::vector<const TField*> FFields;
    std::vector<TFieldData> FOld, FNew;
    std::vector<std::pair<int, TFieldData>> FReturned;
    std::vector<std::pair<int, TFieldData>> FPosted;   // what a returned value replaced
};

// Supplies rows to a client dataset and resolves its changes. ApplyRecord raises an
// Exception to fail one record; the others still go on (up to the error limit).
class TCustomProvider {
public:
    virtual ~TCustomProvider() = default;
    // The dataset whose structure and rows the client copies when it opens; nullptr when
    // the provider gives no rows.
    virtual TDataSet* OpenSource() { return nullptr; }
    // Whether OpenSource read the rows for the opening client alone: the client then takes
    // them over instead of copying them, and the source stays open without rows.
    virtual bool SourceReadForClient() const { return false; }
    virtual void BeginUpdates() {}
    virtual void ApplyRecord(TDeltaRecord& record) = 0;
    // Commits or, when the error limit was exceeded, rolls back what was applied.
    virtual void EndUpdates(bool commit) { (void)commit; }
};

// A provider over a dataset. Changes go to OnApplyRecord when set; otherwise a query
// dataset's provider writes them to its session's table with SQL (TableName, UpdateMode,
// the fields' provider flags), reading the identity of inserted rows. The dataset is read
// afresh for each client that opens, which takes its rows over: afterwards the dataset is
// open, with its fields, but holds no rows until it opens again. A dataset whose rows
// something else reads (a clone, a query linked to it, nested fields of the client) keeps
// them, and the client copies them.
class TDataSetProvider : public TCustomProvider {
public:
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* v) { FDataSet = v; }
    QString TableName() const { return FTableName; }
    void SetTableName(const QString& v) { FTableName = v; }
    TUpdateMode UpdateMode() const { return FUpdateMode; }
    void SetUpdateMode(TUpdateMode v) { FUpdateMode = v; }
    // A column the database numbers itself (besides auto-increment fields): left out of
    // inserts and read back afterwards.
    QString IdentityField() const { return FIdentityField; }
    void SetIdentityField(const QString& v) { FIdentityField = v; }

    std::function<void(TDeltaRecord&)> OnApplyRecord;
    std::function<void(TDataSetProvider&, TDeltaRecord&, TUpdateKind)> AfterUpdateRecord;

    TDataSet* OpenSource() override;
    bool SourceReadForClient() const override;
    void BeginUpdates() override;
    void ApplyRecord(TDeltaRecord& record) override;
    void EndUpdates(bool commit) override;

private:
    TDataSet* FDataSet = nullptr;
    QString FTableName;
    TUpdateMode FUpdateMode = TUpdateMode::upWhereKeyOnly;
    QString FIdentityField;
    bool FOwnTransaction = false;
};

class TClientDataSet : public TDataSet {
public:
    using TReconcileErrorEvent =
        std::function<TReconcileAction(TClientDataSet&, const Exception&, TUpdateKind, const TDeltaRecord&)>;

    TClientDataSet();
    ~TClientDataSet() override;

    // Creates an empty dataset from FieldDefs (or from the persistent fields) and opens it.
    void CreateDataSet();
    // Removes every row (also for clones of this cursor); nothing is logged.
    void EmptyDataSet();
    // Replaces structure and rows by a copy of the source's visible rows, in its order.
    void CopyFrom(TDataSet& source);
    void Assign(TDataSet& source) { CopyFrom(source); }
    // Makes this cursor a second view of the source's rows, with its own position, filter
    // and index (taken over with keepSettings).
    void CloneCursor(TClientDataSet& source, bool reset = false, bool keepSettings = false);

    // The master's nested-dataset field this dataset is the detail of; nullptr when none.
    // A bound dataset opens from the field's nested rows instead of a provider, shows the
    // rows of the master's current row and follows the master's moves; applying it applies
    // the master, which writes master and nested changes in one transaction. Only while
    // closed.
    TDataSetField* DataSetField() const { return FDataSetField; }
    virtual void SetDataSetField(TDataSetField* Value);

    TCustomProvider* Provider() const { return FProvider; }
    void SetProvider(TCustomProvider* v) { FProvider = v; }

    // Change log.
    bool LogChanges() const;
    void SetLogChanges(bool v);
    // A master counts its own changes only; each nested dataset counts its own.
    int ChangeCount() const;
    bool UpdatesPending() const { return Active() && ChangeCount() > 0; }
    void CancelUpdates();
    void RevertRecord();
    void MergeChangeLog();
    // The logged changes in the order they were first made.
    std::vector<TDeltaRecord> Delta() const;
    // Applies the changes through the provider and returns the number of failed records.
    // maxErrors -1 tolerates any number; beyond the limit the provider rolls back and no
    // change leaves the log. The nested rows' changes (also those logged while the nested
    // dataset was closed) are applied in the same provider transaction, resolved by the
    // detail dataset of the field's name among the provider dataset's details (through its
    // provider when it has one). For the database's references the order is: the master's
    // inserts and changes, then the nested changes, then the master's deletes. A nested
    // record's failure is reconciled by the nested dataset bound to the field, or by the
    // master when none is. A nested dataset applies its master.
    int ApplyUpdates(int maxErrors);

    TReconcileErrorEvent OnReconcileError;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalBeforePost() override;
    void CheckDetailsBrowseMode() override;
    void DoAfterCancel() override;
    void DoAfterDelete() override;
    void DoAfterPost() override;
    void DoAfterScroll() override;
    void DoBeforeDelete() override;
    void DoBeforeInsert() override;

private:
    friend class TDataSetField;
    struct TApplyOutcome {
        bool Applied = false;
        TReconcileAction Action = TReconcileAction::raSkip;
    };
    void LoadFrom(TDataSet& source, bool mayTakeRows = false);
    void LoadNested(TDataSet& source, const std::vector<TDataSetField*>& fields, const std::vector<int>& masterRows);
    void OpenNested();
    TClientDataSet* MasterClient() const;
    std::vector<TClientDataSet*> NestedClients() const;
    void SyncDetails();
    void MasterChanged();
    void DetachMaster();
    std::vector<const TField*> DeltaFields() const;
    static std::vector<TDeltaRecord> DeltaOf(const TRecordStore& s, const std::vector<const TField*>& fields);
    void FinishApply(const std::vector<TDeltaRecord>& delta, const std::vector<TApplyOutcome>& outcome, bool abort);
    static void FinishStore(TRecordStore& s, const std::vector<TDeltaRecord>& delta,
                            const std::vector<TApplyOutcome>& outcome, bool abort, const std::function<void(int)>& revert);
    static void RevertStoreRow(TRecordStore& s, int rowId);
    void RevertRow(int rowId);
    // Nested rows of this dataset's row: deleted with it (logged when its delete is), given
    // back when its delete is reverted; a nested row deleted with a master row whose delete
    // is still logged is only reverted with it.
    // The dataset fields that hold nested rows.
    std::vector<TDataSetField*> NestedFields() const;
    void DeleteNested(int masterRow, bool logged);
    void RestoreNested(int masterRow);
    bool DeletePending(int masterRow) const;
    void RevertNestedRow(TRecordStore& s, int rowId);
    bool FCreating = false;
    bool FLoaded = false;
    TCustomProvider* FProvider = nullptr;
    TDataSetField* FDataSetField = nullptr;
    // The fields version at which this dataset was found to have no nested-dataset field
    // (0: not known); every scroll asks for the nested datasets.
    mutable uint64_t FNoNestedFieldsVersion = 0;
    // The row being deleted and its change state before, for its nested rows.
    int FDeletingRow = -1;
    TUpdateStatus FDeletingStatus = TUpdateStatus::usUnmodified;
};
