#pragma once
// TDataSet: a cursor over rows kept in memory, with the platform's states, navigation,
// editing, events, bookmarks, filters, indexes and calculated and lookup fields. The rows
// live in a record store that clone cursors share; each cursor keeps its own ordered view
// of row ids (its filter and index), rebuilt only when the rows or its settings change.
#include "Platform/database/DbError.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Component.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TDataSource;
class TFilterExpr;
struct TRecordStore;
struct TRow;

enum class TDataSetState {
    dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter, dsNewValue,
    dsOldValue, dsCurValue, dsBlockRead, dsInternalCalc, dsOpening
};
enum class TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = Set<TLocateOption>;
enum class TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = Set<TFilterOption>;
enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
// What a failed post does next: raise, abort silently, or post again.
enum class TDataAction { daFail, daAbort, daRetry };
enum class TIndexOption { ixPrimary, ixUnique, ixDescending, ixCaseInsensitive, ixExpression, ixNonMaintained };
using TIndexOptions = Set<TIndexOption>;

// A position that survives reordering: the id of a row. Invalid when default-made.
class TBookmark {
public:
    TBookmark() = default;
    explicit TBookmark(int64_t row) : FRow(row) {}
    bool IsValid() const { return FRow >= 0; }
    int64_t Row() const { return FRow; }
    bool operator==(const TBookmark&) const = default;
private:
    int64_t FRow = -1;
};

// One sort key of an index: a stored field, descending and case-insensitive flags.
struct TIndexKey {
    int Slot = 0;
    TStorageKind Kind = TStorageKind::skInteger;
    bool Descending = false;
    bool CaseInsensitive = false;
    bool operator==(const TIndexKey&) const = default;
};

class TIndexDef {
public:
    TIndexDef() = default;
    TIndexDef(const QString& name, const QString& fields, TIndexOptions options,
              const QString& descFields = {}, const QString& caseInsFields = {})
        : FName(name), FFields(fields), FOptions(options), FDescFields(descFields), FCaseInsFields(caseInsFields) {}
    QString Name() const { return FName; }
    QString Fields() const { return FFields; }
    TIndexOptions Options() const { return FOptions; }
    QString DescFields() const { return FDescFields; }
    QString CaseInsFields() const { return FCaseInsFields; }
private:
    QString FName, FFields;
    TIndexOptions FOptions;
    QString FDescFields, FCaseInsFields;
};

class TIndexDefs {
public:
    void Add(const QString& name, const QString& fields, TIndexOptions options = {});
    void Add(const TIndexDef& def);
    int Count() const { return int(FItems.size()); }
    const TIndexDef& Items(int i) const { return FItems.at(i); }
    int IndexOf(const QString& name) const;   // without regard to case
    const TIndexDef* Find(const QString& name) const;
    void Clear() { FItems.clear(); }
private:
    std::vector<TIndexDef> FItems;
};

// The dataset layer's errors ("Field 'X' not found", "Dataset not in edit or insert mode"),
// caught with the database's errors as EDatabaseError.
class EDataSetError : public EDatabaseError {
public:
    explicit EDataSetError(const QString& msg) : EDatabaseError(dbeGeneral, msg) {}
};

class TDataSet : public TComponent {
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet&)>;
    using TFilterRecordEvent = std::function<void(TDataSet&, bool& accept)>;

    TDataSet();
    ~TDataSet() override;
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Structure.
    TFieldDefs& FieldDefs() { return FFieldDefs; }
    const TFieldDefs& FieldDefs() const { return FFieldDefs; }
    int FieldCount() const { return int(FFields.size()); }
    TField* Fields(int index) const { return FFields.at(index).get(); }
    // Fields by name without regard to case; FieldByName raises when there is none. Both
    // answer from an index of the names, made again after the fields change.
    TField* FindField(const QString& name) const;
    // Changes whenever a field is added, removed or renamed, so that a caller that keeps
    // fields it found knows when to find them again; no two datasets of the process share
    // a version, so a dataset made at the address of a destroyed one differs from it too.
    uint64_t FieldsVersion() const { return FFieldsVersion; }
    TField* FieldByName(const QString& name) const;
    // Adds a persistent field (only while closed); the dataset owns it.
    TField* AddField(std::unique_ptr<TField> field);
    template <typename T>
    T* CreateField(const QString& name, TFieldKind kind = TFieldKind::fkData)
    {
        auto f = std::make_unique<T>();
        f->SetFieldName(name);
        f->SetFieldKind(kind);
        return static_cast<T*>(AddField(std::move(f)));
    }
    // Removes every persistent field (only while closed).
    void ClearFields();
    Variant FieldValues(const QString& name) const;
    void SetFieldValues(const QString& name, const Variant& v);
    // Several fields (";"-separated) as a list of values.
    QList<Variant> FieldValuesList(const QString& names) const;

    // Opening and state.
    // Opening and closing go through SetActive, which descendants extend.
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Active() const { return FState != TDataSetState::dsInactive; }
    virtual void SetActive(bool v);
    TDataSetState State() const { return FState; }
    bool Modified() const { return FModified; }

    // Navigation. A pending insert or edit is posted first (cancelled when nothing was set).
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const;
    int RecordCount() const;
    int RecNo() const;   // 1-based; -1 when there is no current record or while inserting
    void SetRecNo(int v);

    TBookmark GetBookmark() const;
    TBookmark Bookmark() const { return GetBookmark(); }
    void GotoBookmark(const TBookmark& b);
    void SetBookmark(const TBookmark& b) { GotoBookmark(b); }
    bool BookmarkValid(const TBookmark& b) const;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;
    void FreeBookmark(const TBookmark&) {}

    // Editing.
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    // Appends a row with the values in field order and posts it.
    void AppendRecord(const QList<Variant>& values);
    void InsertRecord(const QList<Variant>& values);

    void DisableControls() { ++FDisableCount; }
    void EnableControls() { if (FDisableCount > 0) --FDisableCount; }
    bool ControlsDisabled() const { return FDisableCount > 0; }

    // Filters.
    QString Filter() const { return FFilterText; }
    void SetFilter(const QString& text);   // a text that does not parse raises EDataSetError naming it
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool v);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions v);
    // The number of rows before the filter.
    int UnfilteredCount() const;

    // Indexes: "A;B;C" ascending, or a named index of IndexDefs.
    QString IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString& names);
    QString IndexName() const { return FIndexName; }
    void SetIndexName(const QString& name);
    TIndexDefs& IndexDefs() { return FIndexDefs; }
    void AddIndex(const QString& name, const QString& fields, TIndexOptions options,
                  const QString& descFields = {}, const QString& caseInsFields = {});
    void DeleteIndex(const QString& name);

    // Searching. Key fields are ";"-separated; one value per key field.
    bool Locate(const QString& keyFields, const QList<Variant>& keyValues, TLocateOptions options = {});
    bool Locate(const QString& keyFields, const Variant& keyValue, TLocateOptions options = {})
    {
        return Locate(keyFields, QList<Variant>{keyValue}, options);
    }
    // The result field of the first row that matches, without moving; Null when none does.
    Variant Lookup(const QString& keyFields, const QList<Variant>& keyValues, const QString& resultField);
    Variant Lookup(const QString& keyFields, const Variant& keyValue, const QString& resultField)
    {
        return Lookup(keyFields, QList<Variant>{keyValue}, resultField);
    }

    // The change state of the current row.
    TUpdateStatus UpdateStatus() const;

    // Events.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert,
        BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete,
        AfterDelete, BeforeScroll, AfterScroll, BeforeRefresh, AfterRefresh, OnCalcFields, OnNewRecord;
    TFilterRecordEvent OnFilterRecord;
    // Called when Post fails with a database error; the action decides (daFail by default).
    std::function<void(TDataSet&, const EDatabaseError&, TDataAction&)> OnPostError;

    // The datasets linked to this one as details: queries that read their parameters from a
    // data source of this dataset.
    void GetDetailDataSets(std::vector<TDataSet*>& AList) const;

    // Internal: the active record's stored value of a field, and writing it.
    const TFieldData& FieldData(const TField* field) const;
    void SetFieldData(TField* field, TFieldData value);
    Variant FieldOldValue(const TField* field) const;

protected:
    // Event triggers, in the platform's order; descendants add their own handling.
    virtual void DoAfterCancel();
    virtual void DoAfterClose();
    virtual void DoAfterDelete();
    virtual void DoAfterEdit();
    virtual void DoAfterInsert();
    virtual void DoAfterOpen();
    virtual void DoAfterPost();
    virtual void DoAfterRefresh();
    virtual void DoAfterScroll();
    virtual void DoBeforeCancel();
    virtual void DoBeforeClose();
    virtual void DoBeforeDelete();
    virtual void DoBeforeEdit();
    virtual void DoBeforeInsert();
    virtual void DoBeforeOpen();
    virtual void DoBeforePost();
    virtual void DoBeforeRefresh();
    virtual void DoBeforeScroll();
    virtual void DoOnCalcFields();
    virtual void DoOnNewRecord();

    // The work of SetActive: open or close the cursor, with the events.
    void OpenCursor();
    void CloseCursor();
    // Opening: descendants fill FieldDefs and the rows (InternalOpen) before the fields bind.
    virtual void InternalOpen() {}
    virtual void InternalClose() {}
    // Called at Post after BeforePost, while the record can still be changed (temporary keys).
    virtual void InternalBeforePost() {}
    // Called before this dataset leaves an edit or insert to move: details post theirs first.
    virtual void CheckDetailsBrowseMode() {}

    // The record store; descendants fill it while opening.
    TRecordStore& Store() const;
    void ResetStore();
    void ShareStore(const TDataSet& source);
    // Appends a row of stored values (one per field def) without events or change log.
    void LoadRow(std::vector<TFieldData> values);
    int SlotCount() const;
    [[noreturn]] void DataSetError(const QString& msg) const;
    void CheckActive() const;
    void CheckInactive() const;
    // The view must be rebuilt (filter, index or rows changed elsewhere).
    void InvalidateView();
    void Resync();
    int CurrentRowId() const;
    std::vector<TField*> FieldList(const QString& names) const;

private:
    friend class TClientDataSet;
    friend class TDataSource;
    friend class TField;
    // The names' index is made at the next look-up after the fields or a name changed.
    void FieldsChanged();
    void MakeFieldIndex() const;
    void PostOnce();
    void BindFields();
    void DestroyDefaultFields();
    void EnsureView() const;
    void RebuildView() const;
    // Row ids put in the index's order (stable: rows of equal keys keep their order).
    void SortByIndex(std::vector<int>& AView) const;
    bool RowPasses(int rowId) const;
    bool RowLess(int a, int b) const;
    int CompareRows(int a, int b) const;
    std::vector<TIndexKey> ResolveIndexKeys() const;
    void SetIndexKeys(std::vector<TIndexKey> keys);
    void ChooseIndex(const QString& fieldNames, const QString& indexName);
    int PlaceRowInView(int rowId, int hintPos);
    void RemoveRowFromView(int rowId);
    bool TakeVersion();
    void CalculateFields();
    void ClearCalcBuffer();
    void SetCurrent(int pos);
    void ScrollTo(int pos);
    int FindRow(const std::vector<TField*>& fields, const QList<Variant>& values, TLocateOptions options) const;
    void CheckEditing(const TField* field) const;
    const std::vector<TFieldData>* ActiveValues() const;
    void WriteDelete();
    void EnsureRowPos() const;
    int PosOfRow(int rowId) const;
    template <typename F>
    auto WithRow(int rowId, F&& f) const;

    TFieldDefs FFieldDefs;
    std::vector<std::unique_ptr<TField>> FFields;
    int FPersistentCount = 0;   // the first fields are the caller's; the rest are default fields
    // Each field under its name's hash without regard to case (the first of equal names);
    // a name outside ASCII makes the look-up compare every name, as case folding beyond
    // ASCII can make two texts of different code units equal.
    mutable std::vector<std::pair<size_t, TField*>> FFieldIndex;   // sorted by hash
    mutable bool FFieldIndexValid = false;
    mutable bool FFieldIndexAscii = true;
    uint64_t FFieldsVersion;
    TDataSetState FState = TDataSetState::dsInactive;
    std::shared_ptr<TRecordStore> FStore;

    // The cursor's view: visible row ids in order.
    mutable std::vector<int> FView;
    mutable uint64_t FViewVersion = 0;
    mutable bool FViewDirty = true;
    mutable int FCur = -1;   // position in FView
    mutable int FCurRow = -1;   // row id at FCur, to find it again after a rebuild
    mutable bool FBof = true;
    mutable bool FEof = true;
    mutable std::vector<int> FRowPos;   // view position of each row id, -1 when not shown
    mutable bool FRowPosDirty = true;
    // Every shown row id (deleted ones left out) in the index's order, as the store and the
    // keys were when it was made: a view rebuilt for another filter or master row of the same
    // rows and index takes its rows in this order instead of sorting them again (a report
    // that filters one list by each of its groups in turn sorted the whole list per group).
    mutable std::vector<int> FSorted;
    mutable std::weak_ptr<const TRecordStore> FSortedStore;
    mutable uint64_t FSortedVersion = 0;
    mutable std::vector<TIndexKey> FSortedKeys;

    // Editing.
    std::vector<TFieldData> FEditBuffer;
    std::vector<TFieldData> FCalcBuffer;
    bool FModified = false;
    bool FAppending = false;
    int FInsertPos = 0;
    int FFilterRow = -1;   // row examined by the filter (dsFilter)
    TDataSetState FStateBeforeCalc = TDataSetState::dsBrowse;
    bool FHasCalcFields = false;
    int FDisableCount = 0;

    // Filter and index.
    QString FFilterText;
    bool FFiltered = false;
    TFilterOptions FFilterOptions;
    std::shared_ptr<TFilterExpr> FFilterExpr;
    QString FIndexFieldNames;
    QString FIndexName;
    TIndexDefs FIndexDefs;
    std::vector<TIndexKey> FIndexKeys;

    // Data sources whose DataSet is this, and those that list this as a link; both forget
    // this dataset when it is destroyed.
    std::vector<TDataSource*> FDataSources;
    std::vector<TDataSource*> FLinkSources;

    // A nested dataset shows only the rows of its master's current row (TRow::Master).
    bool FMasterRestricted = false;
    int FMasterRow = -1;
};

// Fields of one dataset found by name once for as long as its fields stay the same: a
// reader of many rows asks by name per row and pays the search once. Names are literals
// (their address is the key), so a name must live as long as the lookup.
class TFieldLookup {
public:
    explicit TFieldLookup(const TDataSet& ADataSet) : FDataSet(ADataSet) {}
    // The field, or nullptr when the dataset has none of the name.
    TField* Find(const char* AName) const
    {
        if (FVersion != FDataSet.FieldsVersion()) {
            FFields.clear();
            FVersion = FDataSet.FieldsVersion();
        }
        const auto it = FFields.find(AName);
        if (it != FFields.end())
            return it->second;
        TField* f = FDataSet.FindField(QString::fromLatin1(AName));
        FFields.emplace(AName, f);
        return f;
    }
    // The field; raises as FieldByName does when there is none.
    TField* Get(const char* AName) const
    {
        TField* f = Find(AName);
        return f ? f : FDataSet.FieldByName(QString::fromLatin1(AName));
    }

private:
    const TDataSet& FDataSet;
    mutable std::unordered_map<const char*, TField*> FFields;
    mutable uint64_t FVersion = ~uint64_t(0);
};
