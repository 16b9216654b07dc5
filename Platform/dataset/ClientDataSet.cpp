#include "Platform/dataset/ClientDataSet.h"

#include "Platform/dataset/DataSetInternal.h"
#include "Platform/dataset/QueryDataSet.h"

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
    if (std::none_of(FPosted.begin(), FPosted.end(), [i](const auto& p) { return p.first == i; }))
        FPosted.emplace_back(i, FNew[i]);
    FNew[i] = FFields[i]->ToData(v);
    FReturned.emplace_back(i, FNew[i]);
}

Variant TDeltaRecord::PostedValue(const QString& name) const
{
    const int i = Require(name);
    for (const auto& [index, value] : FPosted)
        if (index == i)
            return FFields[i]->ToVariant(value);
    return NewValue(i);
}

// --- TClientDataSet

TClientDataSet::TClientDataSet() = default;

TClientDataSet::~TClientDataSet()
{
    if (FDataSetField && FDataSetField->NestedDataSet() == this)
        FDataSetField->SetNestedDataSet(nullptr);
}

TDataSetField::~TDataSetField()
{
    // The nested dataset keeps its rows (it shares them) but no longer has a master.
    if (auto* nested = dynamic_cast<TClientDataSet*>(FNestedDataSet); nested && nested->FDataSetField == this)
        nested->DetachMaster();
}

void TClientDataSet::DetachMaster()
{
    FDataSetField = nullptr;
    FMasterRestricted = false;
    InvalidateView();
}

void TClientDataSet::SetDataSetField(TDataSetField* Value)
{
    if (Value == FDataSetField)
        return;
    CheckInactive();
    if (Value && Value->DataSet() == this)
        DataSetError(QStringLiteral("Circular datalinks are not allowed"));
    if (FDataSetField && FDataSetField->NestedDataSet() == this)
        FDataSetField->SetNestedDataSet(nullptr);
    FDataSetField = Value;
    FMasterRestricted = false;
    if (FDataSetField)
        FDataSetField->SetNestedDataSet(this);
}

TClientDataSet* TClientDataSet::MasterClient() const
{
    auto* master = FDataSetField ? dynamic_cast<TClientDataSet*>(FDataSetField->DataSet()) : nullptr;
    if (!master)
        DataSetError(QStringLiteral("Nested dataset has no master client dataset"));
    return master;
}

namespace {

// The field as a nested-dataset field, nullptr for any other. The type is looked at first:
// this runs for every field at every move of the cursor.
TDataSetField* AsDataSetField(TField* f)
{
    return f->DataType() == TFieldType::ftDataSet ? dynamic_cast<TDataSetField*>(f) : nullptr;
}

}   // namespace

std::vector<TClientDataSet*> TClientDataSet::NestedClients() const
{
    std::vector<TClientDataSet*> out;
    if (FNoNestedFieldsVersion == FieldsVersion())
        return out;
    bool any = false;
    for (const auto& f : FFields)
        if (auto* df = AsDataSetField(f.get())) {
            any = true;
            if (auto* nested = dynamic_cast<TClientDataSet*>(df->NestedDataSet()); nested && nested->FDataSetField == df)
                out.push_back(nested);
        }
    if (!any)
        FNoNestedFieldsVersion = FieldsVersion();
    return out;
}

namespace {

// The master's row the nested rows are shown for; none while the master inserts.
int MasterRowOf(const TDataSet& master, int currentRow)
{
    return master.State() == TDataSetState::dsInsert ? -1 : currentRow;
}

TDataSet* FindDetail(const TDataSet& source, const QString& name)
{
    std::vector<TDataSet*> details;
    source.GetDetailDataSets(details);
    for (TDataSet* d : details)
        if (d->Name().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

} // namespace

void TClientDataSet::SyncDetails()
{
    for (TClientDataSet* nested : NestedClients())
        if (nested->Active())
            nested->MasterChanged();
}

void TClientDataSet::MasterChanged()
{
    const TClientDataSet* master = MasterClient();
    const int row = MasterRowOf(*master, master->CurrentRowId());
    if (row == FMasterRow && FMasterRestricted)
        return;
    // Pending work belongs to the row shown so far: posted before the view moves on.
    CheckBrowseMode();
    FMasterRestricted = true;
    FMasterRow = row;
    InvalidateView();
    First();
}

void TClientDataSet::CheckDetailsBrowseMode()
{
    for (TClientDataSet* nested : NestedClients())
        if (nested->Active())
            nested->CheckBrowseMode();
}

void TClientDataSet::DoAfterCancel()
{
    SyncDetails();
    TDataSet::DoAfterCancel();
}

void TClientDataSet::DoAfterPost()
{
    SyncDetails();
    TDataSet::DoAfterPost();
}

void TClientDataSet::DoAfterScroll()
{
    SyncDetails();
    TDataSet::DoAfterScroll();
}

void TClientDataSet::DoBeforeDelete()
{
    // The nested rows go with the row: pending nested work is settled first.
    CheckDetailsBrowseMode();
    TDataSet::DoBeforeDelete();
    FDeletingRow = CurrentRowId();
    FDeletingStatus = FDeletingRow >= 0 ? Store().Rows[FDeletingRow]->Status : TUpdateStatus::usUnmodified;
}

void TClientDataSet::DoAfterDelete()
{
    const int id = FDeletingRow;
    FDeletingRow = -1;
    if (id >= 0 && id < int(Store().Rows.size()) && Store().Rows[id]->Deleted) {
        // A row never written leaves the log; so do its nested rows.
        const bool logged = Store().LogChanges && FDeletingStatus != TUpdateStatus::usInserted;
        DeleteNested(id, logged);
    }
    TDataSet::DoAfterDelete();
}

std::vector<TDataSetField*> TClientDataSet::NestedFields() const
{
    std::vector<TDataSetField*> result;
    for (const auto& f : FFields)
        if (auto* df = AsDataSetField(f.get()); df && df->FNestedStore)
            result.push_back(df);
    return result;
}

void TClientDataSet::DeleteNested(int masterRow, bool logged)
{
    for (TDataSetField* df : NestedFields()) {
        TRecordStore& s = *df->FNestedStore;
        bool changed = false;
        for (auto& row : s.Rows) {
            if (row->Master != masterRow || row->Deleted)
                continue;
            row->Deleted = true;
            changed = true;
            if (logged && s.LogChanges) {
                row->CascadeDeleted = true;
                row->StatusBeforeCascade = row->Status;
                if (row->Status == TUpdateStatus::usInserted) {
                    row->Status = TUpdateStatus::usUnmodified;   // never written: nothing to delete
                    continue;
                }
                if (row->Status == TUpdateStatus::usUnmodified) {
                    row->Old = std::make_unique<std::vector<TFieldData>>(row->Cur);
                    row->Seq = s.NextSeq++;
                }
                row->Status = TUpdateStatus::usDeleted;
            } else if (row->Status == TUpdateStatus::usInserted) {
                row->Status = TUpdateStatus::usUnmodified;
            }
        }
        if (changed)
            ++s.Version;
    }
}

void TClientDataSet::RestoreNested(int masterRow)
{
    for (TDataSetField* df : NestedFields()) {
        TRecordStore& s = *df->FNestedStore;
        bool changed = false;
        for (auto& row : s.Rows) {
            if (row->Master != masterRow || !row->CascadeDeleted)
                continue;
            row->Status = row->StatusBeforeCascade;
            if (row->Status == TUpdateStatus::usUnmodified)
                row->Old.reset();
            row->Deleted = false;
            row->CascadeDeleted = false;
            changed = true;
        }
        if (changed)
            ++s.Version;
    }
}

bool TClientDataSet::DeletePending(int masterRow) const
{
    const TRecordStore& s = Store();
    return masterRow >= 0 && masterRow < int(s.Rows.size()) && s.Rows[masterRow]->Status == TUpdateStatus::usDeleted;
}

void TClientDataSet::RevertNestedRow(TRecordStore& s, int rowId)
{
    const TRow& row = *s.Rows[rowId];
    if (row.CascadeDeleted && DeletePending(row.Master))
        return;
    RevertStoreRow(s, rowId);
}

void TClientDataSet::DoBeforeInsert()
{
    // A nested row needs a master row to belong to: a master being inserted is posted first.
    if (FDataSetField) {
        TClientDataSet* master = MasterClient();
        if (master->State() == TDataSetState::dsInsert)
            master->Post();
    }
    TDataSet::DoBeforeInsert();
}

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
    if (FCreating && !FDataSetField) {
        FStore.reset();   // made empty by binding the fields
        return;
    }
    if (FLoaded) {
        FLoaded = false;
        return;
    }
    if (FDataSetField) {
        OpenNested();
        return;
    }
    TDataSet* source = FProvider ? FProvider->OpenSource() : nullptr;
    if (!source)
        DataSetError(QStringLiteral("Missing data provider or data packet"));
    LoadFrom(*source, FProvider->SourceReadForClient());
}

void TClientDataSet::InternalClose()
{
    // The nested rows go with the master's rows.
    for (TClientDataSet* nested : NestedClients())
        nested->Close();
    for (const auto& f : FFields)
        if (auto* df = dynamic_cast<TDataSetField*>(f.get())) {
            df->FNestedStore.reset();
            df->FNestedDefs.Clear();
        }
    TDataSet::InternalClose();
}

void TClientDataSet::LoadFrom(TDataSet& source, bool mayTakeRows)
{
    source.CheckBrowseMode();
    source.EnsureView();
    // Persistent nested-dataset fields are no columns of the source: their rows come from
    // the source's detail of the same name.
    std::vector<TDataSetField*> nestedFields;
    for (const auto& f : FFields)
        if (auto* df = dynamic_cast<TDataSetField*>(f.get()); df && df->FieldKind() == TFieldKind::fkData)
            nestedFields.push_back(df);
    auto isNested = [&](const QString& name) {
        for (const TDataSetField* df : nestedFields)
            if (df->FieldName().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    std::vector<const TField*> from;
    TFieldDefs defs;
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField* f = source.Fields(i);
        if (f->FieldKind() != TFieldKind::fkData || isNested(f->FieldName()))
            continue;
        defs.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
        from.push_back(f);
    }
    for (const TDataSetField* df : nestedFields)
        defs.Add(df->FieldName(), TFieldType::ftDataSet);
    FieldDefs().Assign(defs);
    ResetStore();
    TRecordStore& s = Store();
    TRecordStore& src = source.Store();
    s.Rows.reserve(source.FView.size());
    s.Natural.reserve(source.FView.size());
    // Rows read for this client alone are taken over rather than copied, unless something
    // else still reads them from the source: a clone of its rows, a query that takes its
    // parameters from it, or the nested rows read below at each of its rows.
    if (mayTakeRows && nestedFields.empty() && source.FStore.use_count() == 1 && source.FDataSources.empty()) {
        bool sameSlots = s.SlotCount == src.SlotCount && int(from.size()) == s.SlotCount;
        for (size_t j = 0; j < from.size() && sameSlots; ++j)
            sameSlots = from[j]->FSlot == int(j);
        for (int id : source.FView) {
            std::unique_ptr<TRow> row = std::move(src.Rows[id]);
            TRow fresh;   // unchanged and in no log, as a copied row is
            if (sameSlots) {
                fresh.Cur = std::move(row->Cur);
            } else {
                fresh.Cur.resize(size_t(s.SlotCount));
                for (size_t j = 0; j < from.size(); ++j)
                    fresh.Cur[j] = std::move(row->Cur[from[j]->FSlot]);
            }
            *row = std::move(fresh);
            s.Rows.push_back(std::move(row));
            s.Natural.push_back(int(s.Rows.size()) - 1);
        }
        // The source stays open, with its fields, and without rows until it opens again.
        src.Clear();
        source.InvalidateView();
        ++s.Version;
        return;
    }
    std::vector<int> masterRows;
    masterRows.reserve(source.FView.size());
    for (int id : source.FView) {
        const auto& cur = src.Rows[id]->Cur;
        std::vector<TFieldData> values(s.SlotCount);
        for (size_t j = 0; j < from.size(); ++j)
            values[j] = cur[from[j]->FSlot];
        masterRows.push_back(s.AddRow(std::move(values)));
        s.Natural.push_back(masterRows.back());
    }
    ++s.Version;
    if (!nestedFields.empty())
        LoadNested(source, nestedFields, masterRows);
}

void TClientDataSet::LoadNested(TDataSet& source, const std::vector<TDataSetField*>& fields,
                                const std::vector<int>& masterRows)
{
    // The source stands on each row in turn (without events), so that the detail reads its
    // parameters from that row; its position is restored afterwards.
    const int savedCur = source.FCur;
    auto restore = [&] {
        source.EnsureView();
        source.SetCurrent(savedCur >= 0 && savedCur < int(source.FView.size()) ? savedCur : (source.FView.empty() ? -1 : 0));
    };
    for (TDataSetField* df : fields) {
        df->FNestedStore.reset();
        df->FNestedDefs.Clear();
        TDataSet* detail = FindDetail(source, df->FieldName());
        if (!detail)
            continue;
        const bool wasActive = detail->Active();
        auto store = std::make_shared<TRecordStore>();
        TFieldDefs defs;
        std::vector<int> from;   // the detail's slot of each nested column
        bool described = false;
        auto read = [&](int masterRow, bool copyRows) {
            // Reopening may recreate the detail's fields, so they are looked up anew each time.
            detail->Close();
            detail->Open();
            if (!described) {
                for (int i = 0; i < detail->FieldCount(); ++i) {
                    const TField* f = detail->Fields(i);
                    if (f->FieldKind() != TFieldKind::fkData)
                        continue;
                    defs.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
                }
                store->SlotCount = defs.Count();
                described = true;
            }
            if (!copyRows)
                return;
            from.clear();
            for (int j = 0; j < defs.Count(); ++j)
                from.push_back(detail->FieldByName(defs.Items(j).Name())->FSlot);
            detail->EnsureView();
            const TRecordStore& src = detail->Store();
            for (int id : detail->FView) {
                const auto& cur = src.Rows[id]->Cur;
                std::vector<TFieldData> values(store->SlotCount);
                for (size_t j = 0; j < from.size(); ++j)
                    values[j] = cur[from[j]];
                const int row = store->AddRow(std::move(values));
                store->Rows[row]->Master = masterRow;
                store->Natural.push_back(row);
            }
        };
        try {
            source.EnsureView();
            for (int pos = 0; pos < int(source.FView.size()) && pos < int(masterRows.size()); ++pos) {
                source.SetCurrent(pos);
                read(masterRows[pos], true);
            }
            restore();
            if (!described || wasActive)
                read(-1, false);   // the structure, or the detail as it stood: at the restored row
            if (!wasActive)
                detail->Close();
        } catch (...) {
            restore();
            throw;
        }
        ++store->Version;
        df->FNestedStore = std::move(store);
        df->FNestedDefs = defs;
    }
}

void TClientDataSet::OpenNested()
{
    TClientDataSet* master = MasterClient();
    if (!master->Active())
        master->Open();
    TDataSetField* df = FDataSetField;
    if (df->FNestedStore) {
        FieldDefs().Assign(df->FNestedDefs);
    } else {
        // A master made in memory: the nested rows start empty, with this dataset's structure.
        if (FieldDefs().Count() == 0)
            for (const auto& f : FFields)
                if (f->FieldKind() == TFieldKind::fkData)
                    FieldDefs().Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
        df->FNestedStore = std::make_shared<TRecordStore>();
        df->FNestedStore->SlotCount = FieldDefs().Count();
        df->FNestedDefs = FieldDefs();
    }
    FStore = df->FNestedStore;
    FMasterRestricted = true;
    FMasterRow = MasterRowOf(*master, master->CurrentRowId());
    InvalidateView();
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

void TClientDataSet::RevertStoreRow(TRecordStore& s, int rowId)
{
    TRow& row = *s.Rows[rowId];
    row.CascadeDeleted = false;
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
    ++s.Version;
}

void TClientDataSet::RevertRow(int rowId)
{
    if (FDataSetField) {
        MasterClient()->RevertNestedRow(Store(), rowId);
        return;
    }
    const TUpdateStatus was = Store().Rows[rowId]->Status;
    RevertStoreRow(Store(), rowId);
    if (was == TUpdateStatus::usDeleted)
        RestoreNested(rowId);
    else if (was == TUpdateStatus::usInserted)
        DeleteNested(rowId, false);   // the row is gone, and its nested rows were never written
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
    SyncDetails();
}

void TClientDataSet::MergeChangeLog()
{
    CheckActive();
    CheckBrowseMode();
    for (auto& row : Store().Rows) {
        row->Status = TUpdateStatus::usUnmodified;
        row->Old.reset();
        row->CascadeDeleted = false;
    }
}

std::vector<const TField*> TClientDataSet::DeltaFields() const
{
    std::vector<const TField*> fields;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i)->FieldKind() == TFieldKind::fkData && Fields(i)->DataType() != TFieldType::ftDataSet)
            fields.push_back(Fields(i));
    return fields;
}

std::vector<TDeltaRecord> TClientDataSet::Delta() const
{
    CheckActive();
    return DeltaOf(Store(), DeltaFields());
}

std::vector<TDeltaRecord> TClientDataSet::DeltaOf(const TRecordStore& s, const std::vector<const TField*>& fields)
{
    std::vector<int> ids;
    for (int id = 0; id < int(s.Rows.size()); ++id)
        if (s.Rows[id]->Status != TUpdateStatus::usUnmodified)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return s.Rows[a]->Seq < s.Rows[b]->Seq; });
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
    if (FDataSetField) {
        CheckBrowseMode();
        return MasterClient()->ApplyUpdates(maxErrors);
    }
    CheckBrowseMode();
    if (!FProvider)
        DataSetError(QStringLiteral("Missing data provider or data packet"));
    struct TPart {
        TClientDataSet* Client = nullptr;   // reconciles the part's failures
        TClientDataSet* View = nullptr;     // the open dataset over the part's rows
        TRecordStore* Store = nullptr;
        TCustomProvider* Provider = nullptr;
        std::unique_ptr<TDataSetProvider> Own;
        std::vector<std::unique_ptr<TField>> OwnFields;   // describe the rows of a closed nested dataset
        std::vector<TDeltaRecord> Delta;
        std::vector<TApplyOutcome> Outcome;
    };
    TPart master;
    master.Client = master.View = this;
    master.Store = &Store();
    master.Provider = FProvider;
    master.Delta = Delta();
    // The nested rows' changes, whether or not a nested dataset shows them now.
    std::vector<TPart> nestedParts;
    for (TDataSetField* df : NestedFields()) {
        auto* nested = dynamic_cast<TClientDataSet*>(df->NestedDataSet());
        if (nested && nested->FDataSetField != df)
            nested = nullptr;
        TPart part;
        part.Client = nested ? nested : this;
        part.Store = df->FNestedStore.get();
        std::vector<const TField*> fields;
        if (nested && nested->Active() && nested->FStore == df->FNestedStore) {
            part.View = nested;
            fields = nested->DeltaFields();
        } else {
            for (int i = 0; i < df->FNestedDefs.Count(); ++i) {
                const TFieldDef& def = df->FNestedDefs.Items(i);
                if (def.DataType() == TFieldType::ftDataSet)
                    continue;
                auto field = CreateFieldOfType(def.DataType(), def.Size());
                field->SetFieldName(def.Name());
                field->FSlot = i;
                if (const TField* persistent = nested ? nested->FindField(def.Name()) : nullptr)
                    field->SetProviderFlags(persistent->ProviderFlags());
                fields.push_back(field.get());
                part.OwnFields.push_back(std::move(field));
            }
        }
        part.Delta = DeltaOf(*part.Store, fields);
        if (part.Delta.empty())
            continue;
        const auto* provider = dynamic_cast<const TDataSetProvider*>(FProvider);
        const QString name = df->FieldName();
        TDataSet* detail = provider && provider->DataSet() ? FindDetail(*provider->DataSet(), name) : nullptr;
        if (!detail)
            DataSetError(QStringLiteral("Unable to resolve the nested dataset '%1': no detail dataset of that name").arg(name));
        auto* query = dynamic_cast<TSQLQuery*>(detail);
        if (query && query->Provider()) {
            part.Provider = query->Provider();
        } else {
            part.Own = std::make_unique<TDataSetProvider>();
            part.Own->SetDataSet(detail);
            part.Provider = part.Own.get();
        }
        nestedParts.push_back(std::move(part));
    }
    size_t total = master.Delta.size();
    master.Outcome.resize(master.Delta.size());
    for (TPart& part : nestedParts) {
        part.Outcome.resize(part.Delta.size());
        total += part.Delta.size();
    }
    if (total == 0)
        return 0;
    int errors = 0;
    bool abort = false;
    auto apply = [&](TPart& part, bool deletes) {
        for (size_t i = 0; i < part.Delta.size() && !abort; ++i) {
            if ((part.Delta[i].UpdateKind() == TUpdateKind::ukDelete) != deletes)
                continue;
            try {
                part.Provider->ApplyRecord(part.Delta[i]);
                part.Outcome[i].Applied = true;
            } catch (const Exception& e) {
                ++errors;
                TReconcileAction action = TReconcileAction::raSkip;
                if (part.Client->OnReconcileError)
                    action = part.Client->OnReconcileError(*part.Client, e, part.Delta[i].UpdateKind(), part.Delta[i]);
                part.Outcome[i].Action = action;
                if (action == TReconcileAction::raAbort || (maxErrors >= 0 && errors > maxErrors))
                    abort = true;
            }
        }
    };
    FProvider->BeginUpdates();
    try {
        // A master row exists before its nested rows are written, and loses them before it
        // is deleted itself.
        apply(master, false);
        for (TPart& part : nestedParts) {
            apply(part, false);
            apply(part, true);
        }
        apply(master, true);
    } catch (...) {
        // Anything but a record's failure ends the apply: nothing is kept, the logs stay.
        FProvider->EndUpdates(false);
        throw;
    }
    FProvider->EndUpdates(!abort);
    // The nested rows first: a master delete cancelled by the reconcile gives back only
    // the nested rows whose deletes were not written.
    for (TPart& part : nestedParts) {
        if (part.View)
            part.View->FinishApply(part.Delta, part.Outcome, abort);
        else
            FinishStore(*part.Store, part.Delta, part.Outcome, abort,
                        [&](int id) { RevertNestedRow(*part.Store, id); });
    }
    FinishApply(master.Delta, master.Outcome, abort);
    return errors;
}

void TClientDataSet::FinishStore(TRecordStore& s, const std::vector<TDeltaRecord>& delta,
                                 const std::vector<TApplyOutcome>& outcome, bool abort,
                                 const std::function<void(int)>& revert)
{
    for (size_t i = 0; i < delta.size(); ++i) {
        const TDeltaRecord& r = delta[i];
        TRow& row = *s.Rows[r.FRowId];
        if (outcome[i].Applied && !abort) {
            for (const auto& [fieldIndex, value] : r.FReturned)
                row.Cur[r.FFields[fieldIndex]->FSlot] = value;
            row.Status = TUpdateStatus::usUnmodified;
            row.Old.reset();
            row.CascadeDeleted = false;
        } else if (!outcome[i].Applied) {
            if (outcome[i].Action == TReconcileAction::raCancel) {
                revert(r.FRowId);
            } else if (outcome[i].Action == TReconcileAction::raMerge) {
                row.Status = TUpdateStatus::usUnmodified;
                row.Old.reset();
                row.CascadeDeleted = false;
            }
        }
    }
    ++s.Version;
}

void TClientDataSet::FinishApply(const std::vector<TDeltaRecord>& delta, const std::vector<TApplyOutcome>& outcome,
                                 bool abort)
{
    FinishStore(Store(), delta, outcome, abort, [this](int id) { RevertRow(id); });
    Resync();
    SyncDetails();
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

bool TDataSetProvider::SourceReadForClient() const
{
    return true;
}
