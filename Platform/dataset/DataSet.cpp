#include "Platform/dataset/DataSet.h"

#include "Platform/dataset/DataSetInternal.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/dataset/Filter.h"
#include "Platform/rtl/SysUtils.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <array>

namespace {

const TFieldData kNull;

QStringList SplitNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';')) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

bool IsNullData(const TFieldData& d)
{
    return std::holds_alternative<std::monostate>(d);
}

// Orders two stored values of one kind; Null first.
int CompareData(const TFieldData& a, const TFieldData& b, Qt::CaseSensitivity cs)
{
    const bool an = IsNullData(a), bn = IsNullData(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (const auto* x = std::get_if<int64_t>(&a)) {
        const int64_t y = std::get<int64_t>(b);
        return *x < y ? -1 : (*x > y ? 1 : 0);
    }
    if (const auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return *x < y ? -1 : (*x > y ? 1 : 0);
    }
    if (const auto* x = std::get_if<QString>(&a))
        return x->compare(std::get<QString>(b), cs);
    const QByteArray& x = std::get<QByteArray>(a);
    const QByteArray& y = std::get<QByteArray>(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

// An index's sort on keys taken out of the rows: each row becomes a record of its view
// position and its key values, typed, which the sort moves and compares as a plain sort
// moves and compares plain records, without reaching into the rows (and missing the cache)
// for every comparison. Each key takes the kind of its first value that is not Null.
// TypedIndexOrder sorts up to four keys whose values are each of one kind; for anything
// else it answers false and leaves the order to the rows' own values.
union TSortValue {
    int64_t Integer;
    double Float;
    struct {
        const QChar* Data;   // the row's own text
        qsizetype Size;
    } Text;
    const QByteArray* Bytes;
};

struct TSortKeyInfo {
    enum class TType { Integer, Float, Text, Bytes } Type = TType::Integer;
    size_t Kind = 0;   // the alternative of the key's values, 0 until one is not Null
    bool Descending = false;
    Qt::CaseSensitivity Case = Qt::CaseSensitive;
};

template <int KeyCount>
struct TSortRecord {
    int Position;           // in the view
    uint8_t Nulls;          // a bit for each key that is Null
    TSortValue Keys[KeyCount];
};

template <int KeyCount>
bool SortTyped(const std::vector<TIndexKey>& indexKeys, const TRecordStore& store, std::vector<int>& view)
{
    std::array<TSortKeyInfo, KeyCount> keys;
    for (int k = 0; k < KeyCount; ++k) {
        keys[size_t(k)].Descending = indexKeys[size_t(k)].Descending;
        keys[size_t(k)].Case = indexKeys[size_t(k)].CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    }
    std::vector<TSortRecord<KeyCount>> records(view.size());
    for (size_t i = 0; i < view.size(); ++i) {
        TSortRecord<KeyCount>& r = records[i];
        r.Position = int(i);
        r.Nulls = 0;
        const TFieldData* values = store.Rows[size_t(view[i])]->Cur.data();
        for (int k = 0; k < KeyCount; ++k) {
            const TFieldData& v = values[indexKeys[size_t(k)].Slot];
            TSortKeyInfo& key = keys[size_t(k)];
            if (IsNullData(v)) {
                r.Nulls |= uint8_t(1u << k);
                continue;
            }
            if (key.Kind == 0) {
                key.Kind = v.index();
                using T = TSortKeyInfo::TType;
                key.Type = key.Kind == 1 ? T::Integer : key.Kind == 2 ? T::Float : key.Kind == 3 ? T::Text : T::Bytes;
            } else if (v.index() != key.Kind) {
                return false;
            }
            switch (key.Type) {
            case TSortKeyInfo::TType::Integer: r.Keys[k].Integer = std::get<int64_t>(v); break;
            case TSortKeyInfo::TType::Float: r.Keys[k].Float = std::get<double>(v); break;
            case TSortKeyInfo::TType::Text: {
                const QString& text = std::get<QString>(v);
                r.Keys[k].Text = {text.constData(), text.size()};
                break;
            }
            case TSortKeyInfo::TType::Bytes: r.Keys[k].Bytes = &std::get<QByteArray>(v); break;
            }
        }
    }
    // Orders as CompareData orders the values: Null first.
    auto less = [&keys](const TSortRecord<KeyCount>& a, const TSortRecord<KeyCount>& b) {
        for (int k = 0; k < KeyCount; ++k) {
            const TSortKeyInfo& key = keys[size_t(k)];
            const uint8_t mark = uint8_t(1u << k);
            int c = 0;
            if ((a.Nulls | b.Nulls) & mark) {
                const bool an = a.Nulls & mark, bn = b.Nulls & mark;
                c = an == bn ? 0 : (an ? -1 : 1);
            } else {
                const TSortValue& x = a.Keys[k];
                const TSortValue& y = b.Keys[k];
                switch (key.Type) {
                case TSortKeyInfo::TType::Integer: c = x.Integer < y.Integer ? -1 : (x.Integer > y.Integer ? 1 : 0); break;
                case TSortKeyInfo::TType::Float: c = x.Float < y.Float ? -1 : (x.Float > y.Float ? 1 : 0); break;
                case TSortKeyInfo::TType::Text:
                    c = QStringView(x.Text.Data, x.Text.Size).compare(QStringView(y.Text.Data, y.Text.Size), key.Case);
                    break;
                case TSortKeyInfo::TType::Bytes: c = *x.Bytes < *y.Bytes ? -1 : (*y.Bytes < *x.Bytes ? 1 : 0); break;
                }
            }
            if (c != 0)
                return key.Descending ? c > 0 : c < 0;
        }
        return false;
    };
    std::stable_sort(records.begin(), records.end(), less);
    std::vector<int> sorted(view.size());
    for (size_t i = 0; i < records.size(); ++i)
        sorted[i] = view[size_t(records[i].Position)];
    view = std::move(sorted);
    return true;
}

bool TypedIndexOrder(const std::vector<TIndexKey>& keys, const TRecordStore& store, std::vector<int>& view)
{
    switch (keys.size()) {
    case 1: return SortTyped<1>(keys, store, view);
    case 2: return SortTyped<2>(keys, store, view);
    case 3: return SortTyped<3>(keys, store, view);
    case 4: return SortTyped<4>(keys, store, view);
    default: return false;
    }
}

} // namespace

// --- TIndexDefs

void TIndexDefs::Add(const QString& name, const QString& fields, TIndexOptions options)
{
    Add(TIndexDef(name, fields, options));
}

void TIndexDefs::Add(const TIndexDef& def)
{
    const int i = IndexOf(def.Name());
    if (i >= 0)
        FItems[i] = def;
    else
        FItems.push_back(def);
}

int TIndexDefs::IndexOf(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TIndexDef* TIndexDefs::Find(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &FItems[i];
}

// --- TDataSet: structure

namespace {

// The source of every dataset's fields versions.
std::atomic<uint64_t> NextFieldsVersion{1};

} // namespace

TDataSet::TDataSet() : FFieldsVersion(NextFieldsVersion++) {}

void TDataSet::FieldsChanged()
{
    FFieldIndexValid = false;
    FFieldsVersion = NextFieldsVersion++;
}

TDataSet::~TDataSet()
{
    // Sources forget this dataset, as master and as link.
    for (TDataSource* source : std::vector<TDataSource*>(FDataSources))
        source->SetDataSet(nullptr);
    for (TDataSource* source : std::vector<TDataSource*>(FLinkSources))
        source->RemoveLink(this);
}

void TDataSet::GetDetailDataSets(std::vector<TDataSet*>& AList) const
{
    AList.clear();
    for (const TDataSource* source : FDataSources)
        for (TDataSet* ds : source->Links())
            if (std::find(AList.begin(), AList.end(), ds) == AList.end())
                AList.push_back(ds);
}

void TDataSet::DataSetError(const QString& msg) const
{
    throw EDataSetError(Name().isEmpty() ? msg : Name() + QStringLiteral(": ") + msg);
}

void TDataSet::CheckActive() const
{
    if (!Active())
        DataSetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const
{
    if (Active())
        DataSetError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

namespace {

// The hash of a name without regard to case; false when the name is not all ASCII.
bool AsciiNameHash(const QString& AName, size_t& AHash)
{
    size_t h = 1469598103934665603ull;
    for (const QChar c : AName) {
        char16_t u = c.unicode();
        if (u >= 0x80)
            return false;
        if (u >= 'A' && u <= 'Z')
            u = char16_t(u + ('a' - 'A'));
        h = (h ^ u) * 1099511628211ull;
    }
    AHash = h;
    return true;
}

// Two ASCII names equal without regard to case; for ASCII this is what a case-insensitive
// compare answers, without its folding of every character.
bool SameAsciiName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 'A' && x <= 'Z')
            x = char16_t(x + ('a' - 'A'));
        if (y >= 'A' && y <= 'Z')
            y = char16_t(y + ('a' - 'A'));
        if (x != y)
            return false;
    }
    return true;
}

// For each definition, the first definition of its name without regard to case; empty when
// a name is not ASCII.
std::vector<int> FirstOfAsciiNames(const TFieldDefs& ADefs)
{
    const int n = ADefs.Count();
    std::vector<std::pair<size_t, int>> byHash;
    byHash.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        size_t h = 0;
        if (!AsciiNameHash(ADefs.Items(i).Name(), h))
            return {};
        byHash.emplace_back(h, i);
    }
    std::sort(byHash.begin(), byHash.end());   // by hash, then by position
    std::vector<int> first(std::size_t(n), -1);
    for (std::size_t g = 0; g < byHash.size();) {
        std::size_t e = g;
        while (e < byHash.size() && byHash[e].first == byHash[g].first)
            ++e;
        for (std::size_t k = g; k < e; ++k) {
            const int i = byHash[k].second;
            int f = i;
            for (std::size_t j = g; j < k; ++j)
                if (SameAsciiName(ADefs.Items(byHash[j].second).Name(), ADefs.Items(i).Name())) {
                    f = first[std::size_t(byHash[j].second)];
                    break;
                }
            first[std::size_t(i)] = f;
        }
        g = e;
    }
    return first;
}

} // namespace

void TDataSet::MakeFieldIndex() const
{
    FFieldIndex.clear();
    FFieldIndexAscii = true;
    for (const auto& f : FFields) {
        size_t h = 0;
        if (!AsciiNameHash(f->FieldName(), h)) {
            FFieldIndexAscii = false;
            break;
        }
        FFieldIndex.emplace_back(h, f.get());
    }
    // Stable, so that of two equal names the first field is found, as a scan finds it.
    std::stable_sort(FFieldIndex.begin(), FFieldIndex.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    FFieldIndexValid = true;
}

TField* TDataSet::FindField(const QString& name) const
{
    if (!FFieldIndexValid)
        MakeFieldIndex();
    size_t h = 0;
    if (FFieldIndexAscii && AsciiNameHash(name, h)) {
        auto it = std::lower_bound(FFieldIndex.begin(), FFieldIndex.end(), h, [](const auto& e, size_t v) { return e.first < v; });
        for (; it != FFieldIndex.end() && it->first == h; ++it)
            if (SameAsciiName(it->second->FieldName(), name))
                return it->second;
        return nullptr;
    }
    for (const auto& f : FFields)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        DataSetError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

std::vector<TField*> TDataSet::FieldList(const QString& names) const
{
    std::vector<TField*> out;
    for (const QString& n : SplitNames(names))
        out.push_back(FieldByName(n));
    return out;
}

TField* TDataSet::AddField(std::unique_ptr<TField> field)
{
    // While opening, fields added by the source's events are bound with the others.
    if (FState != TDataSetState::dsOpening)
        CheckInactive();
    if (FindField(field->FieldName()))
        DataSetError(QStringLiteral("Duplicate field name '%1'").arg(field->FieldName()));
    field->FDataSet = this;
    // Persistent fields stay in front of default fields, which are made at each open.
    FFields.insert(FFields.begin() + FPersistentCount, std::move(field));
    ++FPersistentCount;
    FieldsChanged();
    return FFields[FPersistentCount - 1].get();
}

void TDataSet::ClearFields()
{
    CheckInactive();
    FFields.clear();
    FPersistentCount = 0;
    FieldsChanged();
}

Variant TDataSet::FieldValues(const QString& name) const
{
    return FieldByName(name)->AsVariant();
}

void TDataSet::SetFieldValues(const QString& name, const Variant& v)
{
    FieldByName(name)->SetAsVariant(v);
}

QList<Variant> TDataSet::FieldValuesList(const QString& names) const
{
    QList<Variant> out;
    for (TField* f : FieldList(names))
        out << f->AsVariant();
    return out;
}

TRecordStore& TDataSet::Store() const
{
    return *FStore;
}

void TDataSet::ResetStore()
{
    FStore = std::make_shared<TRecordStore>();
    FStore->SlotCount = FFieldDefs.Count();
    InvalidateView();
}

void TDataSet::ShareStore(const TDataSet& source)
{
    FStore = source.FStore;
    InvalidateView();
}

void TDataSet::LoadRow(std::vector<TFieldData> values)
{
    values.resize(FStore->SlotCount);
    const int id = FStore->AddRow(std::move(values));
    FStore->Natural.push_back(id);
    ++FStore->Version;
}

int TDataSet::SlotCount() const
{
    return FStore ? FStore->SlotCount : 0;
}

void TDataSet::BindFields()
{
    if (FFieldDefs.Count() == 0) {
        // A dataset made from persistent fields alone takes its definitions from them.
        for (const auto& f : FFields)
            if (f->FieldKind() == TFieldKind::fkData)
                FFieldDefs.Add(f->FieldName(), f->DataType(), f->Size(), f->Required());
    }
    const bool fromDefinitions = FFields.empty();
    if (fromDefinitions) {
        for (const TFieldDef& def : FFieldDefs) {
            auto f = CreateFieldOfType(def.DataType(), def.Size());
            f->SetFieldName(def.Name());
            f->SetRequired(def.Required());
            f->FDataSet = this;
            FFields.push_back(std::move(f));
        }
        FieldsChanged();
    }
    int nextStored = FFieldDefs.Count();
    int nextCalc = 0;
    FHasCalcFields = false;
    // Each definition's position by its name, the first of a name as IndexOf finds it: a
    // search per field made every open cost the square of its columns. Fields just made from
    // the definitions stand in their order: each takes the first definition of its name,
    // found from the names' hashes where they are ASCII, without a folded copy of each.
    QHash<QString, int> defined;
    std::vector<int> firstOfName;
    if (fromDefinitions)
        firstOfName = FirstOfAsciiNames(FFieldDefs);
    if (fromDefinitions && firstOfName.empty()) {
        defined.reserve(FFieldDefs.Count());
        firstOfName.reserve(std::size_t(FFieldDefs.Count()));
        for (int i = 0; i < FFieldDefs.Count(); ++i) {
            const QString folded = FFieldDefs.Items(i).Name().toCaseFolded();
            auto it = defined.constFind(folded);
            if (it == defined.cend())
                it = defined.insert(folded, i);
            firstOfName.push_back(*it);
        }
    } else if (!fromDefinitions) {
        defined.reserve(FFieldDefs.Count());
        for (int i = FFieldDefs.Count() - 1; i >= 0; --i)
            defined.insert(FFieldDefs.Items(i).Name().toCaseFolded(), i);
    }
    std::size_t position = 0;
    for (const auto& f : FFields) {
        const std::size_t at = position++;
        switch (f->FieldKind()) {
        case TFieldKind::fkData: {
            const int i = fromDefinitions && at < firstOfName.size() ? firstOfName[at] : defined.value(f->FieldName().toCaseFolded(), -1);
            if (i < 0)
                DataSetError(QStringLiteral("Field '%1' not found").arg(f->FieldName()));
            f->FSlot = i;
            break;
        }
        case TFieldKind::fkInternalCalc:
            f->FSlot = nextStored++;
            break;
        default:
            f->FSlot = nextCalc++;
            FHasCalcFields = true;
            break;
        }
    }
    if (!FStore) {
        FStore = std::make_shared<TRecordStore>();
        FStore->SlotCount = nextStored;
    } else if (FStore->SlotCount < nextStored) {
        FStore->SlotCount = nextStored;
        for (auto& row : FStore->Rows)
            row->Cur.resize(nextStored);
    }
    FCalcBuffer.assign(nextCalc, TFieldData());
}

void TDataSet::DestroyDefaultFields()
{
    FFields.resize(FPersistentCount);
    FieldsChanged();
    for (const auto& f : FFields)
        f->FSlot = -1;
}

// --- opening

void TDataSet::OpenCursor()
{
    if (Active())
        return;
    DoBeforeOpen();
    FState = TDataSetState::dsOpening;
    try {
        InternalOpen();
        BindFields();
        FFilterExpr.reset();
        if (FFiltered)
            FFilterExpr = CompileFilter(FFilterText, *this, FFilterOptions);
        FIndexKeys = ResolveIndexKeys();
    } catch (...) {
        FState = TDataSetState::dsInactive;
        FStore.reset();
        DestroyDefaultFields();
        throw;
    }
    FState = TDataSetState::dsBrowse;
    FModified = false;
    InvalidateView();
    EnsureView();
    SetCurrent(FView.empty() ? -1 : 0);
    FBof = true;
    FEof = FView.empty();
    DoAfterOpen();
    DoAfterScroll();
}

void TDataSet::CloseCursor()
{
    if (!Active())
        return;
    DoBeforeClose();
    InternalClose();
    FState = TDataSetState::dsInactive;
    FStore.reset();
    FView.clear();
    FCur = FCurRow = -1;
    FBof = FEof = true;
    FEditBuffer.clear();
    FFilterExpr.reset();
    FModified = false;
    DestroyDefaultFields();
    DoAfterClose();
}

void TDataSet::SetActive(bool v)
{
    if (v)
        OpenCursor();
    else
        CloseCursor();
}

// --- the view

void TDataSet::InvalidateView()
{
    FViewDirty = true;
    FRowPosDirty = true;
}

void TDataSet::EnsureView() const
{
    if (FStore && (FViewDirty || FViewVersion != FStore->Version))
        RebuildView();
}

bool TDataSet::RowPasses(int rowId) const
{
    if (!FFiltered || (!FFilterExpr && !OnFilterRecord))
        return true;
    auto* self = const_cast<TDataSet*>(this);
    const TDataSetState saved = FState;
    const int savedRow = FFilterRow;
    self->FState = TDataSetState::dsFilter;
    self->FFilterRow = rowId;
    bool accept = true;
    try {
        if (FHasCalcFields)
            self->CalculateFields();
        if (FFilterExpr)
            accept = FFilterExpr->Evaluate();
        if (accept && OnFilterRecord)
            OnFilterRecord(*self, accept);
    } catch (...) {
        self->FState = saved;
        self->FFilterRow = savedRow;
        throw;
    }
    self->FState = saved;
    self->FFilterRow = savedRow;
    return accept;
}

int TDataSet::CompareRows(int a, int b) const
{
    const TRecordStore& s = *FStore;
    const auto& ra = s.Rows[a]->Cur;
    const auto& rb = s.Rows[b]->Cur;
    for (const TIndexKey& k : FIndexKeys) {
        int c = CompareData(ra[k.Slot], rb[k.Slot], k.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        if (c != 0)
            return k.Descending ? -c : c;
    }
    return 0;
}

bool TDataSet::RowLess(int a, int b) const
{
    return CompareRows(a, b) < 0;
}

void TDataSet::SortByIndex(std::vector<int>& AView) const
{
    const TRecordStore& s = *FStore;
    if (TypedIndexOrder(FIndexKeys, s, AView))
        return;
    // Sorted on the rows' values directly, without going through the row table.
    std::vector<std::pair<const TFieldData*, int>> keyed;
    keyed.reserve(AView.size());
    for (int id : AView)
        keyed.emplace_back(s.Rows[id]->Cur.data(), id);
    const auto& keys = FIndexKeys;
    std::stable_sort(keyed.begin(), keyed.end(), [&keys](const auto& a, const auto& b) {
        for (const TIndexKey& k : keys) {
            const int c = CompareData(a.first[k.Slot], b.first[k.Slot], k.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            if (c != 0)
                return k.Descending ? c > 0 : c < 0;
        }
        return false;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        AView[i] = keyed[i].second;
}

void TDataSet::RebuildView() const
{
    const TRecordStore& s = *FStore;
    FView.clear();
    FView.reserve(s.Natural.size());
    const bool filtering = FFiltered && (FFilterExpr || OnFilterRecord);
    const auto shown = [&](int id) { return !(FMasterRestricted && s.Rows[id]->Master != FMasterRow); };
    const bool subset = filtering || FMasterRestricted;
    const bool same = FSortedStore.lock() == FStore && FSortedVersion == s.Version && FSortedKeys == FIndexKeys;
    if (FIndexKeys.empty() || (subset && !same)) {
        // No index, or the first view of these rows and index that shows part of them: the
        // rows it shows sorted alone, as a single filter of a long list needs no more. The
        // rows and index are noted (FSorted left empty), so that a second view of part of them
        // sorts them all once; FSorted holds them all from then on (or a view of all rows made it).
        for (int id : s.Natural)
            if (!s.Rows[id]->Deleted && shown(id) && (!filtering || RowPasses(id)))
                FView.push_back(id);
        if (!FIndexKeys.empty()) {
            SortByIndex(FView);
            FSorted.clear();
            FSortedStore = FStore;
            FSortedVersion = s.Version;
            FSortedKeys = FIndexKeys;
        }
    } else {
        if (!same || FSorted.empty()) {
            FSorted.clear();
            FSorted.reserve(s.Natural.size());
            for (int id : s.Natural)
                if (!s.Rows[id]->Deleted)
                    FSorted.push_back(id);
            SortByIndex(FSorted);
            FSortedStore = FStore;
            FSortedVersion = s.Version;
            FSortedKeys = FIndexKeys;
        }
        // The sort is stable: the rows a filter or master keeps come in the order that sorting
        // them alone gives. The filter sees the rows in their natural order, as it always has.
        std::vector<char> passes;
        if (filtering) {
            passes.assign(s.Rows.size(), 0);
            for (int id : s.Natural)
                if (!s.Rows[id]->Deleted && shown(id))
                    passes[size_t(id)] = RowPasses(id) ? 1 : 0;
        }
        for (int id : FSorted)
            if (shown(id) && (!filtering || passes[size_t(id)]))
                FView.push_back(id);
    }
    FViewVersion = s.Version;
    FViewDirty = false;
    FRowPosDirty = true;
    // Stay on the same row when it is still shown, else on the same position.
    int pos = FCurRow >= 0 ? PosOfRow(FCurRow) : -1;
    if (pos < 0)
        pos = FView.empty() ? -1 : std::clamp(FCur, 0, int(FView.size()) - 1);
    FCur = pos;
    FCurRow = pos >= 0 ? FView[pos] : -1;
    if (FView.empty())
        FBof = FEof = true;
    if (FHasCalcFields && FState == TDataSetState::dsBrowse)
        const_cast<TDataSet*>(this)->CalculateFields();
}

void TDataSet::EnsureRowPos() const
{
    if (!FRowPosDirty)
        return;
    FRowPos.assign(FStore ? FStore->Rows.size() : 0, -1);
    for (int i = 0; i < int(FView.size()); ++i)
        FRowPos[FView[i]] = i;
    FRowPosDirty = false;
}

int TDataSet::PosOfRow(int rowId) const
{
    EnsureRowPos();
    return rowId >= 0 && rowId < int(FRowPos.size()) ? FRowPos[rowId] : -1;
}

int TDataSet::PlaceRowInView(int rowId, int hintPos)
{
    if ((FMasterRestricted && FStore->Rows[rowId]->Master != FMasterRow) || !RowPasses(rowId)) {
        FRowPosDirty = true;
        return -1;
    }
    int pos = std::clamp(hintPos, 0, int(FView.size()));
    if (!FIndexKeys.empty())
        pos = int(std::upper_bound(FView.begin(), FView.end(), rowId, [this](int a, int b) { return RowLess(a, b); })
                  - FView.begin());
    FView.insert(FView.begin() + pos, rowId);
    // Appending keeps the positions of the other rows; anything else renumbers them.
    if (!FRowPosDirty && pos == int(FView.size()) - 1) {
        if (int(FRowPos.size()) <= rowId)
            FRowPos.resize(FStore->Rows.size(), -1);
        FRowPos[rowId] = pos;
    } else {
        FRowPosDirty = true;
    }
    return pos;
}

bool TDataSet::TakeVersion()
{
    // This cursor made the one change since its view was built: it keeps its view in place.
    // The other cursors of the store see the new version and rebuild when they look.
    const bool current = !FViewDirty && FViewVersion + 1 == FStore->Version;
    FViewVersion = FStore->Version;
    if (!current)
        InvalidateView();
    return current;
}

void TDataSet::RemoveRowFromView(int rowId)
{
    const auto it = std::find(FView.begin(), FView.end(), rowId);
    if (it != FView.end())
        FView.erase(it);
    FRowPosDirty = true;
}

void TDataSet::Resync()
{
    EnsureView();
    if (FHasCalcFields)
        CalculateFields();
}

int TDataSet::CurrentRowId() const
{
    EnsureView();
    return FCur >= 0 && FCur < int(FView.size()) ? FView[FCur] : -1;
}

const std::vector<TFieldData>* TDataSet::ActiveValues() const
{
    TDataSetState st = FState == TDataSetState::dsCalcFields ? FStateBeforeCalc : FState;
    switch (st) {
    case TDataSetState::dsEdit:
    case TDataSetState::dsInsert:
        return &FEditBuffer;
    case TDataSetState::dsFilter:
        return FFilterRow >= 0 ? &FStore->Rows[FFilterRow]->Cur : nullptr;
    case TDataSetState::dsInactive:
        return nullptr;
    default: {
        const int id = CurrentRowId();
        return id >= 0 ? &FStore->Rows[id]->Cur : nullptr;
    }
    }
}

const TFieldData& TDataSet::FieldData(const TField* field) const
{
    if (field->FSlot < 0)
        return kNull;
    if (!field->IsStored())
        return field->FSlot < int(FCalcBuffer.size()) ? FCalcBuffer[field->FSlot] : kNull;
    const auto* values = ActiveValues();
    if (!values || field->FSlot >= int(values->size()))
        return kNull;
    return (*values)[field->FSlot];
}

Variant TDataSet::FieldOldValue(const TField* field) const
{
    if (!field->IsStored() || !Active())
        return field->AsVariant();
    if (FState == TDataSetState::dsInsert)
        return Variant::Null();
    const int id = CurrentRowId();
    if (id < 0)
        return Variant::Null();
    const TRow& row = *FStore->Rows[id];
    if (row.Status == TUpdateStatus::usInserted)
        return Variant::Null();
    const auto& values = row.Old ? *row.Old : row.Cur;
    return field->ToVariant(values[field->FSlot]);
}

void TDataSet::CheckEditing(const TField* field) const
{
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        DataSetError(QStringLiteral("Dataset not in edit or insert mode"));
    if (!field->CanModify())
        DataSetError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
}

void TDataSet::SetFieldData(TField* field, TFieldData value)
{
    if (field->FSlot < 0)
        DataSetError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (FState == TDataSetState::dsCalcFields && !field->IsStored()) {
        FCalcBuffer[field->FSlot] = std::move(value);
        return;
    }
    CheckEditing(field);
    if (!field->IsStored())
        DataSetError(QStringLiteral("Field '%1' cannot be modified").arg(field->FieldName()));
    FEditBuffer[field->FSlot] = std::move(value);
    FModified = true;
    if (FHasCalcFields)
        CalculateFields();
}

void TDataSet::ClearCalcBuffer()
{
    for (auto& v : FCalcBuffer)
        v = std::monostate{};
}

void TDataSet::CalculateFields()
{
    ClearCalcBuffer();
    if (!ActiveValues())
        return;
    FStateBeforeCalc = FState;
    FState = TDataSetState::dsCalcFields;
    try {
        for (const auto& f : FFields) {
            if (f->FieldKind() != TFieldKind::fkLookup || !f->LookupDataSet() || !f->LookupDataSet()->Active())
                continue;
            const QList<Variant> keys = FieldValuesList(f->KeyFields());
            bool anyNull = false;
            for (const Variant& k : keys)
                anyNull = anyNull || k.IsNull();
            if (!anyNull)
                f->SetAsVariant(f->LookupDataSet()->Lookup(f->LookupKeyFields(), keys, f->LookupResultField()));
        }
        DoOnCalcFields();
    } catch (...) {
        FState = FStateBeforeCalc;
        throw;
    }
    FState = FStateBeforeCalc;
}

// --- navigation

void TDataSet::SetCurrent(int pos)
{
    FCur = pos;
    FCurRow = pos >= 0 && pos < int(FView.size()) ? FView[pos] : -1;
    if (FHasCalcFields)
        CalculateFields();
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    CheckDetailsBrowseMode();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
        if (FModified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::First()
{
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    SetCurrent(FView.empty() ? -1 : 0);
    FBof = true;
    FEof = FView.empty();
    DoAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    SetCurrent(int(FView.size()) - 1);
    FEof = true;
    FBof = FView.empty();
    DoAfterScroll();
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    DoBeforeScroll();
    EnsureView();
    const int n = int(FView.size());
    int moved = 0;
    if (n == 0) {
        FBof = FEof = true;
    } else if (distance > 0) {
        if (!FEof) {
            const int target = FCur + distance;
            const int pos = std::min(target, n - 1);
            moved = pos - FCur;
            SetCurrent(pos);
            FBof = false;
            FEof = target >= n;
        }
    } else if (distance < 0) {
        if (!FBof) {
            const int target = FCur + distance;
            const int pos = std::max(target, 0);
            moved = pos - FCur;
            SetCurrent(pos);
            FEof = false;
            FBof = target < 0;
        }
    }
    DoAfterScroll();
    return moved;
}

void TDataSet::Next() { MoveBy(1); }
void TDataSet::Prior() { MoveBy(-1); }

bool TDataSet::IsEmpty() const
{
    return RecordCount() == 0 && FState != TDataSetState::dsInsert;
}

int TDataSet::RecordCount() const
{
    CheckActive();
    EnsureView();
    return int(FView.size());
}

int TDataSet::UnfilteredCount() const
{
    CheckActive();
    int n = 0;
    for (int id : FStore->Natural)
        n += FStore->Rows[id]->Deleted ? 0 : 1;
    return n;
}

int TDataSet::RecNo() const
{
    if (!Active() || FState == TDataSetState::dsInsert)
        return -1;
    EnsureView();
    return FCur >= 0 ? FCur + 1 : -1;
}

void TDataSet::SetRecNo(int v)
{
    CheckBrowseMode();
    EnsureView();
    const int n = int(FView.size());
    if (n == 0)
        return;
    const int pos = std::clamp(v, 1, n) - 1;
    if (pos == FCur)
        return;
    DoBeforeScroll();
    SetCurrent(pos);
    FBof = FEof = false;
    DoAfterScroll();
}

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || FState == TDataSetState::dsInsert)
        return {};
    const int id = CurrentRowId();
    return id >= 0 ? TBookmark(id) : TBookmark();
}

bool TDataSet::BookmarkValid(const TBookmark& b) const
{
    if (!Active() || !b.IsValid())
        return false;
    EnsureView();
    return PosOfRow(int(b.Row())) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& b)
{
    CheckBrowseMode();
    EnsureView();
    const int pos = b.IsValid() ? PosOfRow(int(b.Row())) : -1;
    if (pos < 0)
        DataSetError(QStringLiteral("Record not found"));
    DoBeforeScroll();
    SetCurrent(pos);
    FBof = FEof = false;
    DoAfterScroll();
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const
{
    if (!a.IsValid() || !b.IsValid())
        return a.IsValid() == b.IsValid() ? 0 : (a.IsValid() ? 1 : -1);
    EnsureView();
    const int pa = PosOfRow(int(a.Row())), pb = PosOfRow(int(b.Row()));
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// --- editing

void TDataSet::Insert()
{
    CheckBrowseMode();
    DoBeforeInsert();
    DoBeforeScroll();
    EnsureView();
    FAppending = false;
    FInsertPos = std::max(FCur, 0);
    FEditBuffer.assign(FStore->SlotCount, TFieldData());
    FState = TDataSetState::dsInsert;
    if (FHasCalcFields)
        CalculateFields();
    DoOnNewRecord();
    FModified = false;
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Append()
{
    CheckBrowseMode();
    DoBeforeInsert();
    DoBeforeScroll();
    EnsureView();
    FAppending = true;
    FInsertPos = int(FView.size());
    FEditBuffer.assign(FStore->SlotCount, TFieldData());
    FState = TDataSetState::dsInsert;
    FEof = true;
    if (FHasCalcFields)
        CalculateFields();
    DoOnNewRecord();
    FModified = false;
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Edit()
{
    CheckActive();
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert)
        return;
    const int id = CurrentRowId();
    if (id < 0) {
        Insert();
        return;
    }
    DoBeforeEdit();
    FEditBuffer = FStore->Rows[id]->Cur;
    FState = TDataSetState::dsEdit;
    FModified = false;
    DoAfterEdit();
}

void TDataSet::Post()
{
    // A database error goes to OnPostError, whose action decides: raise it, abort silently
    // or post again (ending a retry loop is the handler's business).
    for (;;) {
        try {
            PostOnce();
            return;
        } catch (const EDatabaseError& e) {
            if (!OnPostError)
                throw;
            TDataAction action = TDataAction::daFail;
            OnPostError(*this, e, action);
            if (action == TDataAction::daFail)
                throw;
            if (action == TDataAction::daAbort)
                throw EAbort(QStringLiteral("Operation aborted"));
        }
    }
}

void TDataSet::PostOnce()
{
    CheckActive();
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;
    DoBeforePost();
    InternalBeforePost();
    for (const auto& f : FFields)
        if (f->FieldKind() == TFieldKind::fkData && f->Required() && IsNullData(FEditBuffer[f->FSlot]))
            DataSetError(QStringLiteral("Field '%1' must have a value").arg(f->FieldName()));
    TRecordStore& s = *FStore;
    int id = -1;
    int placed = -1;   // the row's position when the view was kept in place
    if (FState == TDataSetState::dsInsert) {
        id = s.AddRow(std::move(FEditBuffer));
        if (FAppending || FInsertPos >= int(FView.size())) {
            s.Natural.push_back(id);
        } else {
            const int before = FView[FInsertPos];
            const auto it = std::find(s.Natural.begin(), s.Natural.end(), before);
            s.Natural.insert(it, id);
        }
        if (FMasterRestricted)
            s.Rows[id]->Master = FMasterRow;
        if (s.LogChanges) {
            s.Rows[id]->Status = TUpdateStatus::usInserted;
            s.Rows[id]->Seq = s.NextSeq++;
        }
        ++s.Version;
        if (TakeVersion())
            placed = PlaceRowInView(id, FInsertPos);
    } else {
        id = CurrentRowId();
        TRow& row = *s.Rows[id];
        if (s.LogChanges && row.Status == TUpdateStatus::usUnmodified) {
            row.Old = std::make_unique<std::vector<TFieldData>>(row.Cur);
            row.Status = TUpdateStatus::usModified;
            row.Seq = s.NextSeq++;
        }
        row.Cur = std::move(FEditBuffer);
        ++s.Version;
        if (TakeVersion()) {
            placed = FCur;
            if (!FIndexKeys.empty() || FFiltered) {
                RemoveRowFromView(id);
                placed = PlaceRowInView(id, FCur);
            }
        }
    }
    FEditBuffer.clear();
    FState = TDataSetState::dsBrowse;
    FModified = false;
    EnsureView();
    int pos = placed >= 0 && placed < int(FView.size()) && FView[placed] == id ? placed : PosOfRow(id);
    if (pos < 0)
        pos = FView.empty() ? -1 : std::clamp(FCur, 0, int(FView.size()) - 1);
    SetCurrent(pos);
    FBof = FEof = FView.empty();
    DoAfterPost();
}

void TDataSet::Cancel()
{
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        return;
    DoBeforeCancel();
    FState = TDataSetState::dsBrowse;
    FEditBuffer.clear();
    FModified = false;
    EnsureView();
    SetCurrent(FView.empty() ? -1 : std::clamp(FCur, 0, int(FView.size()) - 1));
    FBof = FEof = FView.empty();
    DoAfterCancel();
}

void TDataSet::WriteDelete()
{
    TRecordStore& s = *FStore;
    const int id = CurrentRowId();
    TRow& row = *s.Rows[id];
    if (s.LogChanges) {
        if (row.Status == TUpdateStatus::usInserted) {
            row.Status = TUpdateStatus::usUnmodified;   // never written: leaves the log
        } else {
            if (row.Status == TUpdateStatus::usUnmodified) {
                row.Old = std::make_unique<std::vector<TFieldData>>(row.Cur);
                row.Seq = s.NextSeq++;
            }
            row.Status = TUpdateStatus::usDeleted;
        }
    }
    row.Deleted = true;
    ++s.Version;
    if (TakeVersion()) {
        FView.erase(FView.begin() + FCur);
        FRowPosDirty = true;
    }
    FCurRow = -1;
    EnsureView();
}

void TDataSet::Delete()
{
    CheckActive();
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (FState == TDataSetState::dsEdit)
        Cancel();
    if (CurrentRowId() < 0)
        DataSetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    DoBeforeDelete();
    DoBeforeScroll();
    WriteDelete();
    SetCurrent(FView.empty() ? -1 : std::clamp(FCur, 0, int(FView.size()) - 1));
    FBof = FView.empty();
    FEof = FView.empty();
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::AppendRecord(const QList<Variant>& values)
{
    Append();
    for (int i = 0; i < values.size() && i < FieldCount(); ++i)
        if (Fields(i)->IsStored())
            Fields(i)->SetAsVariant(values[i]);
    Post();
}

void TDataSet::InsertRecord(const QList<Variant>& values)
{
    Insert();
    for (int i = 0; i < values.size() && i < FieldCount(); ++i)
        if (Fields(i)->IsStored())
            Fields(i)->SetAsVariant(values[i]);
    Post();
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (FState == TDataSetState::dsInsert)
        return TUpdateStatus::usInserted;
    const int id = Active() ? CurrentRowId() : -1;
    return id >= 0 ? FStore->Rows[id]->Status : TUpdateStatus::usUnmodified;
}

// --- filters and indexes

void TDataSet::SetFilter(const QString& text)
{
    if (Active() && FFiltered) {
        CheckBrowseMode();
        auto expr = CompileFilter(text, *this, FFilterOptions);
        FFilterText = text;
        FFilterExpr = std::move(expr);
        InvalidateView();
        First();
        return;
    }
    FFilterText = text;
}

void TDataSet::SetFiltered(bool v)
{
    if (v == FFiltered)
        return;
    if (Active()) {
        CheckBrowseMode();
        FFilterExpr = v ? CompileFilter(FFilterText, *this, FFilterOptions) : nullptr;
        FFiltered = v;
        InvalidateView();
        First();
        return;
    }
    FFiltered = v;
}

void TDataSet::SetFilterOptions(TFilterOptions v)
{
    FFilterOptions = v;
    if (Active() && FFiltered) {
        CheckBrowseMode();
        FFilterExpr = CompileFilter(FFilterText, *this, FFilterOptions);
        InvalidateView();
        First();
    }
}

std::vector<TIndexKey> TDataSet::ResolveIndexKeys() const
{
    QStringList names;
    QStringList desc, caseIns;
    bool allDesc = false, allCaseIns = false;
    if (!FIndexName.isEmpty()) {
        const TIndexDef* def = FIndexDefs.Find(FIndexName);
        if (!def)
            DataSetError(QStringLiteral("Index '%1' not found").arg(FIndexName));
        names = SplitNames(def->Fields());
        desc = SplitNames(def->DescFields());
        caseIns = SplitNames(def->CaseInsFields());
        allDesc = def->Options().Contains(TIndexOption::ixDescending);
        allCaseIns = def->Options().Contains(TIndexOption::ixCaseInsensitive);
    } else {
        names = SplitNames(FIndexFieldNames);
    }
    std::vector<TIndexKey> keys;
    for (const QString& n : names) {
        const TField* f = FieldByName(n);
        if (!f->IsStored())
            DataSetError(QStringLiteral("Field '%1' cannot be used in an index").arg(f->FieldName()));
        TIndexKey k;
        k.Slot = f->FSlot;
        k.Kind = f->StorageKind();
        k.Descending = allDesc || desc.contains(n, Qt::CaseInsensitive);
        k.CaseInsensitive = allCaseIns || caseIns.contains(n, Qt::CaseInsensitive);
        keys.push_back(k);
    }
    return keys;
}

void TDataSet::SetIndexKeys(std::vector<TIndexKey> keys)
{
    // The same index again over a view that is still right gives the same rows: the view
    // stays, unless a filter event or calculated fields could read what has changed since.
    if (keys == FIndexKeys && FStore && !FViewDirty && FViewVersion == FStore->Version && !OnFilterRecord && !FHasCalcFields) {
        FBof = FEof = FView.empty();
        return;
    }
    FIndexKeys = std::move(keys);
    InvalidateView();
    EnsureView();
    FBof = FEof = FView.empty();
}

void TDataSet::SetIndexFieldNames(const QString& names)
{
    ChooseIndex(names, QString());
}

void TDataSet::SetIndexName(const QString& name)
{
    ChooseIndex(QString(), name);
}

// An index is chosen either by field names or by name; the other is cleared. On an open
// dataset an index that cannot be resolved leaves the previous choice in force.
void TDataSet::ChooseIndex(const QString& fieldNames, const QString& indexName)
{
    if (!Active()) {
        FIndexFieldNames = fieldNames;
        FIndexName = indexName;
        return;
    }
    CheckBrowseMode();
    const QString oldNames = FIndexFieldNames, oldName = FIndexName;
    FIndexFieldNames = fieldNames;
    FIndexName = indexName;
    try {
        SetIndexKeys(ResolveIndexKeys());
    } catch (...) {
        FIndexFieldNames = oldNames;
        FIndexName = oldName;
        throw;
    }
}

void TDataSet::AddIndex(const QString& name, const QString& fields, TIndexOptions options,
                        const QString& descFields, const QString& caseInsFields)
{
    if (Active())
        FieldList(fields);   // unknown fields raise now
    FIndexDefs.Add(TIndexDef(name, fields, options, descFields, caseInsFields));
    if (Active() && FIndexName.compare(name, Qt::CaseInsensitive) == 0)
        SetIndexKeys(ResolveIndexKeys());
}

void TDataSet::DeleteIndex(const QString& name)
{
    const int i = FIndexDefs.IndexOf(name);
    if (i < 0)
        DataSetError(QStringLiteral("Index '%1' not found").arg(name));
    TIndexDefs rest;
    for (int j = 0; j < FIndexDefs.Count(); ++j)
        if (j != i)
            rest.Add(FIndexDefs.Items(j));
    FIndexDefs = rest;
    if (FIndexName.compare(name, Qt::CaseInsensitive) == 0)
        SetIndexName(QString());
}

// --- searching

template <typename F>
auto TDataSet::WithRow(int rowId, F&& f) const
{
    // Reads another row through the fields without moving, as the filter does.
    auto* self = const_cast<TDataSet*>(this);
    const TDataSetState saved = FState;
    const int savedRow = FFilterRow;
    self->FState = TDataSetState::dsFilter;
    self->FFilterRow = rowId;
    struct TRestore {
        TDataSet* D; TDataSetState S; int R;
        ~TRestore()
        {
            D->FState = S;
            D->FFilterRow = R;
            if (D->FHasCalcFields && D->Active())
                D->CalculateFields();
        }
    } restore{self, saved, savedRow};
    if (FHasCalcFields)
        self->CalculateFields();
    return f();
}


int TDataSet::FindRow(const std::vector<TField*>& fields, const QList<Variant>& values, TLocateOptions options) const
{
    if (int(fields.size()) != values.size())
        DataSetError(QStringLiteral("Locate: %1 key fields but %2 values").arg(fields.size()).arg(values.size()));
    const bool caseIns = options.Contains(TLocateOption::loCaseInsensitive);
    const bool partial = options.Contains(TLocateOption::loPartialKey);
    const int n = int(fields.size());
    std::vector<TFieldData> keys(n);
    for (int i = 0; i < n; ++i) {
        try {
            keys[i] = fields[i]->ToData(values[i]);
        } catch (const Exception&) {
            return -1;   // a key that cannot be a value of the field matches no row
        } catch (const std::exception&) {
            return -1;
        }
    }
    EnsureView();
    const TRecordStore& s = *FStore;

    // Leading fields of the current index are searched by halving.
    bool useIndex = !partial && n <= int(FIndexKeys.size());
    for (int i = 0; useIndex && i < n; ++i) {
        const TField* f = fields[i];
        int k = -1;
        for (int j = 0; j < n; ++j)
            if (FIndexKeys[j].Slot == f->FSlot)
                k = j;
        const bool isText = f->StorageKind() == TStorageKind::skString;
        useIndex = f->IsStored() && k >= 0 && (!isText || FIndexKeys[k].CaseInsensitive == caseIns);
    }
    if (useIndex) {
        std::vector<TFieldData> probe(n);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                if (fields[i]->FSlot == FIndexKeys[j].Slot)
                    probe[j] = keys[i];
        auto cmp = [&](int rowId) {
            const auto& cur = s.Rows[rowId]->Cur;
            for (int j = 0; j < n; ++j) {
                const TIndexKey& k = FIndexKeys[j];
                int c = CompareData(cur[k.Slot], probe[j], k.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
                if (c != 0)
                    return k.Descending ? -c : c;
            }
            return 0;
        };
        const auto it = std::partition_point(FView.begin(), FView.end(), [&](int id) { return cmp(id) < 0; });
        return it != FView.end() && cmp(*it) == 0 ? int(it - FView.begin()) : -1;
    }

    const Qt::CaseSensitivity cs = caseIns ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](int i) {
        const TFieldData& v = FieldData(fields[i]);
        if (partial) {
            const auto* a = std::get_if<QString>(&v);
            const auto* b = std::get_if<QString>(&keys[i]);
            if (a && b)
                return a->startsWith(*b, cs);
        }
        return CompareData(v, keys[i], cs) == 0 && IsNullData(v) == IsNullData(keys[i]);
    };
    bool allStored = true;
    for (const TField* f : fields)
        allStored = allStored && f->IsStored();
    for (int pos = 0; pos < int(FView.size()); ++pos) {
        bool ok = true;
        if (allStored) {
            const auto& cur = s.Rows[FView[pos]]->Cur;
            for (int i = 0; ok && i < n; ++i) {
                const TFieldData& v = cur[fields[i]->FSlot];
                if (partial && std::holds_alternative<QString>(v) && std::holds_alternative<QString>(keys[i]))
                    ok = std::get<QString>(v).startsWith(std::get<QString>(keys[i]), cs);
                else
                    ok = IsNullData(v) == IsNullData(keys[i]) && CompareData(v, keys[i], cs) == 0;
            }
        } else {
            ok = WithRow(FView[pos], [&] {
                bool all = true;
                for (int i = 0; all && i < n; ++i)
                    all = matches(i);
                return all;
            });
        }
        if (ok)
            return pos;
    }
    return -1;
}

bool TDataSet::Locate(const QString& keyFields, const QList<Variant>& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    const int pos = FindRow(FieldList(keyFields), keyValues, options);
    if (pos < 0)
        return false;
    DoBeforeScroll();
    SetCurrent(pos);
    FBof = FEof = false;
    DoAfterScroll();
    return true;
}

Variant TDataSet::Lookup(const QString& keyFields, const QList<Variant>& keyValues, const QString& resultField)
{
    CheckActive();
    const int pos = FindRow(FieldList(keyFields), keyValues, {});
    if (pos < 0)
        return Variant::Null();
    const TField* result = FieldByName(resultField);
    if (result->IsStored())
        return result->ToVariant(FStore->Rows[FView[pos]]->Cur[result->FSlot]);
    return WithRow(FView[pos], [&] { return result->AsVariant(); });
}

// --- event triggers

#define VELKADO_TRIGGER(Name, Event) \
    void TDataSet::Name()            \
    {                                \
        if (Event)                   \
            Event(*this);            \
    }
VELKADO_TRIGGER(DoAfterCancel, AfterCancel)
VELKADO_TRIGGER(DoAfterClose, AfterClose)
VELKADO_TRIGGER(DoAfterDelete, AfterDelete)
VELKADO_TRIGGER(DoAfterEdit, AfterEdit)
VELKADO_TRIGGER(DoAfterInsert, AfterInsert)
VELKADO_TRIGGER(DoAfterOpen, AfterOpen)
VELKADO_TRIGGER(DoAfterPost, AfterPost)
VELKADO_TRIGGER(DoAfterRefresh, AfterRefresh)
VELKADO_TRIGGER(DoAfterScroll, AfterScroll)
VELKADO_TRIGGER(DoBeforeCancel, BeforeCancel)
VELKADO_TRIGGER(DoBeforeClose, BeforeClose)
VELKADO_TRIGGER(DoBeforeDelete, BeforeDelete)
VELKADO_TRIGGER(DoBeforeEdit, BeforeEdit)
VELKADO_TRIGGER(DoBeforeInsert, BeforeInsert)
VELKADO_TRIGGER(DoBeforeOpen, BeforeOpen)
VELKADO_TRIGGER(DoBeforePost, BeforePost)
VELKADO_TRIGGER(DoBeforeRefresh, BeforeRefresh)
VELKADO_TRIGGER(DoBeforeScroll, BeforeScroll)
VELKADO_TRIGGER(DoOnCalcFields, OnCalcFields)
VELKADO_TRIGGER(DoOnNewRecord, OnNewRecord)
#undef VELKADO_TRIGGER
