#include "Platform/dataset/ClientDataSet.h"

#include "Platform/dataset/DataSetInternal.h"

#include <algorithm>

// --- TDeltaRecord

int TDeltaRecord::IndexOf(const QString& name) const
{
    for (int i = 0; i < FieldCount(); ++i)
        if (FFields[i]->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TDeltaRecord::Require(const QString& name) const
{
    const int i = IndexOf(name);
    if (i < 0)
        throw EDataSetError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

Variant TDeltaRecord::OldValue(int i) const
{
    return FFields.at(i)->ToVariant(FOld.at(i));
}

Variant TDeltaRecord::NewValue(int i) const
{
    return FFields.at(i)->ToVariant(FNew.at(i));
}

bool TDeltaRecord::Changed(int i) const
{
    return FOld.at(i) != FNew.at(i);
}

void TDeltaRecord::SetNewValue(const QString& name, const Variant& v)
{
    const int i = Require(name);
    FNew[i] = FFields[i]->ToData(v);
    FReturned.emplace_back(i, FNew[i]);
}

// --- TClientDataSet

TClientDataSet::TClientDataSet() = default;
TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::CreateDataSet()
{
    CheckInactive();
    if (FieldDefs().Count() == 0 && FieldCount() == 0)
        DataSetError(QStringLiteral("Missing field definitions"));
    FCreating = true;
    try {
        Open();
    } catch (...) {
        FCreating = false;
        throw;
    }
    FCreating = false;
}

void TClientDataSet::InternalOpen()
{
    if (FCreating) {
        FStore.reset();   // made empty by binding the fields
        return;
    }
    if (FLoaded) {
        FLoaded = false;
        return;
    }
    TDataSet* source = FProvider ? FProvider->OpenSource() : nullptr;
    if (!source)
        DataSetError(QStringLiteral("Missing data provider or data packet"));
    LoadFrom(*source);
}

void TClientDataSet::LoadFrom(TDataSet& source)
{
    source.CheckBrowseMode();
    source.EnsureView();
    std::vector<const TField*> from;
    TFieldDefs defs;
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField* f = source.Fields(i);
        if (f->FieldKind() != TFieldKind::fkData)
            continue;
        defs.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
        from.push_back(f);
    }
    FieldDefs().Assign(defs);
    ResetStore();
    TRecordStore& s = Store();
    const TRecordStore& src = source.Store();
    s.Rows.reserve(source.FView.size());
    s.Natural.reserve(source.FView.size());
    for (int id : source.FView) {
        const auto& cur = src.Rows[id]->Cur;
        std::vector<TFieldData> values(s.SlotCount);
        for (size_t j = 0; j < from.size(); ++j)
            values[j] = cur[from[j]->FSlot];
        s.Natural.push_back(s.AddRow(std::move(values)));
    }
    ++s.Version;
}

void TClientDataSet::CopyFrom(TDataSet& source)
{
    if (&source == this)
        return;
    Close();
    LoadFrom(source);
    FLoaded = true;
    try {
        Open();
    } catch (...) {
        FLoaded = false;
        throw;
    }
}

void TClientDataSet::CloneCursor(TClientDataSet& source, bool reset, bool keepSettings)
{
    source.CheckActive();
    source.CheckBrowseMode();
    Close();
    FieldDefs().Assign(source.FieldDefs());
    if (reset || !keepSettings) {
        SetFilter(QString());
        SetFiltered(false);
        SetIndexFieldNames(QString());
    }
    if (keepSettings && !reset) {
        SetFilterOptions(source.FilterOptions());
        SetFilter(source.Filter());
        SetFiltered(source.Filtered());
        IndexDefs() = source.IndexDefs();
        if (!source.IndexName().isEmpty())
            SetIndexName(source.IndexName());
        else
            SetIndexFieldNames(source.IndexFieldNames());
        OnFilterRecord = source.OnFilterRecord;
    }
    ShareStore(source);
    FLoaded = true;
    try {
        Open();
    } catch (...) {
        FLoaded = false;
        throw;
    }
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    Cancel();
    Store().Clear();
    InvalidateView();
    First();
}

void TClientDataSet::InternalBeforePost()
{
    if (State() != TDataSetState::dsInsert)
        return;
    // New rows carry temporary keys until the resolver reports their identities.
    for (int i = 0; i < FieldCount(); ++i) {
        TField* f = Fields(i);
        if (f->DataType() == TFieldType::ftAutoInc && f->FieldKind() == TFieldKind::fkData && f->IsNull())
            f->SetData(int64_t(Store().NextTempKey--));
    }
}

bool TClientDataSet::LogChanges() const
{
    return FStore ? FStore->LogChanges : true;
}

void TClientDataSet::SetLogChanges(bool v)
{
    CheckActive();
    Store().LogChanges = v;
}

int TClientDataSet::ChangeCount() const
{
    if (!Active())
        return 0;
    int n = 0;
    for (const auto& row : Store().Rows)
        n += row->Status != TUpdateStatus::usUnmodified ? 1 : 0;
    return n;
}

void TClientDataSet::RevertRow(int rowId)
{
    TRow& row = *Store().Rows[rowId];
    switch (row.Status) {
    case TUpdateStatus::usInserted:
        row.Deleted = true;
        break;
    case TUpdateStatus::usModified:
    case TUpdateStatus::usDeleted:
        row.Cur = std::move(*row.Old);
        row.Deleted = false;
        break;
    case TUpdateStatus::usUnmodified:
        return;
    }
    row.Old.reset();
    row.Status = TUpdateStatus::usUnmodified;
    ++Store().Version;
}

void TClientDataSet::CancelUpdates()
{
    CheckActive();
    Cancel();
    for (int id = 0; id < int(Store().Rows.size()); ++id)
        RevertRow(id);
    InvalidateView();
    First();
}

void TClientDataSet::RevertRecord()
{
    CheckActive();
    Cancel();
    const int id = CurrentRowId();
    if (id < 0)
        return;
    RevertRow(id);
    InvalidateView();
    Resync();
}

void TClientDataSet::MergeChangeLog()
{
    CheckActive();
    CheckBrowseMode();
    for (auto& row : Store().Rows) {
        row->Status = TUpdateStatus::usUnmodified;
        row->Old.reset();
    }
}

std::vector<TDeltaRecord> TClientDataSet::Delta() const
{
    CheckActive();
    const TRecordStore& s = Store();
    std::vector<int> ids;
    for (int id = 0; id < int(s.Rows.size()); ++id)
        if (s.Rows[id]->Status != TUpdateStatus::usUnmodified)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return s.Rows[a]->Seq < s.Rows[b]->Seq; });
    std::vector<const TField*> fields;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i)->FieldKind() == TFieldKind::fkData)
            fields.push_back(Fields(i));
    std::vector<TDeltaRecord> out;
    out.reserve(ids.size());
    for (int id : ids) {
        const TRow& row = *s.Rows[id];
        TDeltaRecord r;
        r.FRowId = id;
        r.FFields = fields;
        r.FKind = row.Status == TUpdateStatus::usInserted ? TUpdateKind::ukInsert
                  : row.Status == TUpdateStatus::usDeleted ? TUpdateKind::ukDelete
                                                           : TUpdateKind::ukModify;
        for (const TField* f : fields) {
            const TFieldData cur = row.Cur[f->FSlot];
            const TFieldData old = row.Old ? (*row.Old)[f->FSlot] : TFieldData();
            r.FOld.push_back(r.FKind == TUpdateKind::ukInsert ? TFieldData() : old);
            r.FNew.push_back(r.FKind == TUpdateKind::ukDelete ? TFieldData() : cur);
        }
        out.push_back(std::move(r));
    }
    return out;
}

int TClientDataSet::ApplyUpdates(int maxErrors)
{
    CheckBrowseMode();
    if (!FProvider)
        DataSetError(QStringLiteral("Missing data provider or data packet"));
    std::vector<TDeltaRecord> delta = Delta();
    if (delta.empty())
        return 0;
    struct TOutcome {
        bool Applied = false;
        TReconcileAction Action = TReconcileAction::raSkip;
    };
    std::vector<TOutcome> outcome(delta.size());
    int errors = 0;
    bool abort = false;
    FProvider->BeginUpdates();
    for (size_t i = 0; i < delta.size() && !abort; ++i) {
        try {
            FProvider->ApplyRecord(delta[i]);
            outcome[i].Applied = true;
        } catch (const Exception& e) {
            ++errors;
            TReconcileAction action = TReconcileAction::raSkip;
            if (OnReconcileError)
                action = OnReconcileError(*this, e, delta[i].UpdateKind(), delta[i]);
            outcome[i].Action = action;
            if (action == TReconcileAction::raAbort || (maxErrors >= 0 && errors > maxErrors))
                abort = true;
        }
    }
    try {
        FProvider->EndUpdates(!abort);
    } catch (...) {
        abort = true;
        throw;
    }
    TRecordStore& s = Store();
    for (size_t i = 0; i < delta.size(); ++i) {
        const TDeltaRecord& r = delta[i];
        TRow& row = *s.Rows[r.FRowId];
        if (outcome[i].Applied && !abort) {
            for (const auto& [fieldIndex, value] : r.FReturned)
                row.Cur[r.FFields[fieldIndex]->FSlot] = value;
            row.Status = TUpdateStatus::usUnmodified;
            row.Old.reset();
        } else if (!outcome[i].Applied) {
            if (outcome[i].Action == TReconcileAction::raCancel)
                RevertRow(r.FRowId);
            else if (outcome[i].Action == TReconcileAction::raMerge) {
                row.Status = TUpdateStatus::usUnmodified;
                row.Old.reset();
            }
        }
    }
    ++s.Version;
    Resync();
    return errors;
}

// --- TDataSetProvider: opening (SQL resolving is with the query dataset)

TDataSet* TDataSetProvider::OpenSource()
{
    if (!FDataSet)
        return nullptr;
    // The source is read afresh each time a client opens.
    FDataSet->Close();
    FDataSet->Open();
    return FDataSet;
}
