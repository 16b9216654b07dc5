#include "Platform/dataset/QueryDataSet.h"

#include "Platform/database/DbEngine.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/DataSetInternal.h"
#include "Platform/dataset/DataSource.h"
#include "Platform/rtl/SysUtils.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

// --- parameters

void TParam::SetValue(const Variant& v)
{
    if (FDataType == TFieldType::ftUnknown) {
        switch (v.Deref().VarType() & varTypeMask) {
        case varSmallint: case varInteger: case varShortInt: case varByte: case varWord: FDataType = TFieldType::ftInteger; break;
        case varLongWord: case varInt64: case varUInt64: FDataType = TFieldType::ftLargeint; break;
        case varSingle: case varDouble: FDataType = TFieldType::ftFloat; break;
        case varCurrency: FDataType = TFieldType::ftCurrency; break;
        case varDate: FDataType = TFieldType::ftDateTime; break;
        case varBoolean: FDataType = TFieldType::ftBoolean; break;
        case varString: case varUString: case varOleStr: FDataType = TFieldType::ftString; break;
        default: break;
        }
    }
    FValue = v.Deref();
}

void TParam::SetAsBlob(const QByteArray& v)
{
    FDataType = TFieldType::ftBlob;
    FBlob = v;
    FValue = Variant::AnsiString(QString::fromLatin1(v));
}

TDbValue TParam::ToDbValue() const
{
    if (IsNull())
        return TDbValue::Null();
    switch (StorageKindOf(FDataType)) {
    case TStorageKind::skInteger: {
        const int64_t i = DbInt64Of(FValue);
        return i >= INT32_MIN && i <= INT32_MAX && FDataType != TFieldType::ftLargeint ? TDbValue::Integer(int(i))
                                                                                       : TDbValue::Int64(i);
    }
    case TStorageKind::skBoolean: return TDbValue::Boolean(FValue.AsBoolean());
    case TStorageKind::skCurrency: return TDbValue::Money(FValue.AsCurrency());
    case TStorageKind::skFloat: return TDbValue::Float(FValue.AsDouble());
    case TStorageKind::skDateTime: return TDbValue::DateTime(FValue.AsDateTime());
    case TStorageKind::skBytes: return TDbValue::Blob(FBlob.isEmpty() ? FValue.AsString().toLatin1() : FBlob);
    case TStorageKind::skString:
        return FDataType == TFieldType::ftUnknown ? TDbValue(FValue) : TDbValue::String(FValue.AsString());
    }
    return TDbValue(FValue);
}

TParam* TParams::FindParam(const QString& name) const
{
    // Names that differ in length never match (case folds one code unit to one), so only
    // names of the same length are compared: a procedure's call sets a dozen by name.
    for (const auto& p : FItems)
        if (p->Name().size() == name.size() && p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const
{
    TParam* p = FindParam(name);
    if (!p)
        throw EDataSetError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

TParam& TParams::CreateParam(TFieldType type, const QString& name, TParamType paramType)
{
    auto p = std::make_unique<TParam>(name);
    p->SetDataType(type);
    p->SetParamType(paramType);
    FItems.push_back(std::move(p));
    return *FItems.back();
}

void TParams::Reshape(const QStringList& names)
{
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& n : names) {
        auto it = std::find_if(FItems.begin(), FItems.end(),
                               [&](const auto& p) { return p && p->Name().compare(n, Qt::CaseInsensitive) == 0; });
        if (it != FItems.end())
            next.push_back(std::move(*it));
        else
            next.push_back(std::make_unique<TParam>(n));
    }
    FItems = std::move(next);
}

QStringList ParseParamNames(const QString& sql)
{
    QStringList names;
    const int n = int(sql.size());
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            ++i;
            while (i < n && sql[i] != close)
                ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 1;
        } else if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                ++i;
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (j > i + 1 && !sql[i + 1].isDigit()) {
                const QString name = sql.mid(i + 1, j - i - 1);
                if (!names.contains(name, Qt::CaseInsensitive))
                    names << name;
            }
            i = j - 1;
        }
    }
    return names;
}

namespace {

TFieldType FieldTypeOfDeclared(const QString& declaredType, int dbDataType, int& size)
{
    size = 0;
    const QString t = declaredType.trimmed().toUpper();
    const QString base = t.section(u'(', 0, 0).trimmed();
    const QString arg = t.contains(u'(') ? t.section(u'(', 1).section(u')', 0, 0).section(u',', 0, 0).trimmed() : QString();
    using enum TFieldType;
    if (base.endsWith(QLatin1String("CHAR")) || base == u"UNIQUEIDENTIFIER") {
        if (arg == u"MAX" || arg == u"-1")
            return base.startsWith(u'N') ? ftWideMemo : ftMemo;
        size = base == u"UNIQUEIDENTIFIER" ? 38 : (arg.isEmpty() ? 1 : arg.toInt());
        return ftString;
    }
    if (base == u"NTEXT")
        return ftWideMemo;
    if (base.contains(QLatin1String("TEXT")) || base.contains(QLatin1String("CLOB")))
        return ftMemo;
    if (base == u"TINYINT") return ftByte;
    if (base == u"SMALLINT") return ftSmallint;
    if (base == u"BIGINT") return ftLargeint;
    if (base == u"BIT" || base == u"BOOLEAN" || base == u"BOOL") return ftBoolean;
    if (base.contains(QLatin1String("INT"))) return ftInteger;
    if (base == u"MONEY" || base == u"SMALLMONEY") return ftCurrency;
    if (base == u"DECIMAL" || base == u"NUMERIC") return ftFMTBcd;
    if (base == u"FLOAT" || base == u"REAL" || base.startsWith(QLatin1String("DOUBLE"))) return ftFloat;
    if (base == u"DATE") return ftDate;
    if (base == u"TIME") return ftTime;
    if (base.contains(QLatin1String("DATETIME")) || base == u"TIMESTAMP") return ftDateTime;
    if (base.contains(QLatin1String("BLOB")) || base.contains(QLatin1String("BINARY")) || base == u"IMAGE") return ftBlob;
    switch (TDbDataType(dbDataType)) {
    case TDbDataType::dtInteger: return ftInteger;
    case TDbDataType::dtInt64: return ftLargeint;
    case TDbDataType::dtFloat: return ftFloat;
    case TDbDataType::dtCurrency: return ftCurrency;
    case TDbDataType::dtBoolean: return ftBoolean;
    case TDbDataType::dtDateTime: return ftDateTime;
    case TDbDataType::dtBlob: return ftBlob;
    default: return ftString;   // size 0: texts of expressions are not cut
    }
}

}   // namespace

TFieldType FieldTypeOfColumn(const QString& declaredType, int dbDataType, int& size)
{
    // A few declared types recur in every open of every query: each is worked out once per
    // thread (the set is bounded; it starts again when full).
    struct TKnown {
        TFieldType Type;
        int Size;
    };
    constexpr qsizetype Kept = 512;
    static thread_local QHash<std::pair<QString, int>, TKnown> known;
    const std::pair<QString, int> key{declaredType, dbDataType};
    const auto found = known.constFind(key);
    if (found != known.constEnd()) {
        size = found->Size;
        return found->Type;
    }
    const TFieldType type = FieldTypeOfDeclared(declaredType, dbDataType, size);
    if (known.size() >= Kept)
        known.clear();
    known.insert(key, {type, size});
    return type;
}

namespace {

TFieldData DataOfDbValue(const TDbValue& v, TStorageKind kind)
{
    if (v.IsNull())
        return std::monostate{};
    switch (kind) {
    case TStorageKind::skInteger: return v.AsInt64();
    case TStorageKind::skBoolean: return int64_t(v.AsBoolean() ? 1 : 0);
    case TStorageKind::skCurrency: return v.AsCurrency().Raw();
    case TStorageKind::skFloat: return v.AsFloat();
    case TStorageKind::skDateTime: return v.AsDateTime().Value();
    case TStorageKind::skString: return v.AsString();
    case TStorageKind::skBytes: return v.AsBlob();
    }
    return std::monostate{};
}

TDbParams DbParamsOf(TParams& params)
{
    TDbParams out;
    for (int i = 0; i < params.Count(); ++i)
        if (params.Items(i).Bound())
            out.Set(params.Items(i).Name(), params.Items(i).ToDbValue());
    return out;
}

} // namespace

// The rows of a query's last result set, read from the engine straight into the
// dataset's rows: one stored value per column, kept as the column's field type keeps it.
// A column whose kind its declaration does not give (an expression) takes the kind of its
// first value that is not Null; until the rows are all read its values stay as stored.
class TQueryRows : public IDbRowSink {
public:
    struct TColumn {
        QString Name;
        QString DeclaredType;
        TDbDataType DataType = TDbDataType::dtUnknown;   // declared; for an expression, its first value's
        TFieldType FieldType = TFieldType::ftUnknown;
        int Size = 0;
        TStorageKind Kind = TStorageKind::skString;
        bool Open = false;   // the kind follows the first value
        // The column's last text, shared by the next row when its bytes are the same.
        QString LastText;
        // While the column is open, the alternatives its values were kept as (a bit per
        // index of TFieldData): the end of the result visits the rows only when its kind
        // keeps one of them otherwise.
        unsigned HeldWhileOpen = 0;
    };
    bool HasResult = false;
    std::vector<TColumn> Columns;
    std::vector<std::unique_ptr<TRow>> Rows;
    // Stepping the rows (TSQLQuery::StepRows): once the columns are known, each of its kind,
    // Begun gives the one row that every row read is put into before Step is told; a column
    // whose kind only its values give keeps the rows as they come, and Begun is not told.
    std::function<TRow*()> Begun;
    std::function<void()> Step;
    TRow* Target = nullptr;
    // The stepped rows' cut (TSQLQuery::TStepFilter) and its column, found at the result.
    const TSQLQuery::TStepFilter* Filter = nullptr;
    int FilterColumn = -1;

    void BeginResult(const QList<TDbColumn>& columns) override
    {
        // The rows stepped so far were the result: a later one would replace them.
        if (Target)
            throw EDatabaseError(dbeGeneral, QStringLiteral("A stepped query gives one result set"));
        HasResult = true;
        Rows.clear();
        Columns.clear();
        Columns.reserve(size_t(columns.size()));
        for (const TDbColumn& col : columns) {
            TColumn c;
            c.Name = col.Name;
            c.DeclaredType = col.DeclaredType;
            c.DataType = col.DataType;
            c.Open = col.DataType == TDbDataType::dtUnknown;
            if (!c.Open)
                Describe(c);
            Columns.push_back(std::move(c));
        }
        if (Begun && std::none_of(Columns.cbegin(), Columns.cend(), [](const TColumn& c) { return c.Open; })) {
            Target = Begun();
            if (Filter && Filter->Passes)
                for (int c = 0; c < int(Columns.size()) && FilterColumn < 0; ++c)
                    if (Columns[size_t(c)].Name.compare(Filter->Column, Qt::CaseInsensitive) == 0)
                        FilterColumn = c;
        }
    }

    void Row(const TDbRowReader& row) override
    {
        if (Target) {
            if (FilterColumn >= 0 && !Passes(row.Stored(FilterColumn)))
                return;
            const int n = int(Columns.size());
            for (int c = 0; c < n; ++c)
                Target->Cur[size_t(c)] = Read(row, c);
            Step();
            return;
        }
        auto r = std::make_unique<TRow>();
        const int n = int(Columns.size());
        r->Cur.reserve(size_t(n));
        for (int c = 0; c < n; ++c) {
            r->Cur.push_back(Read(row, c));
            TColumn& col = Columns[size_t(c)];
            if (col.Open)
                col.HeldWhileOpen |= AlternativeBit(r->Cur.back());
        }
        Rows.push_back(std::move(r));
    }

    void EndResult() override
    {
        for (int c = 0; c < int(Columns.size()); ++c) {
            TColumn& col = Columns[size_t(c)];
            if (!col.Open)
                continue;
            Describe(col);
            if ((col.HeldWhileOpen & ~KeptAsRead(col.Kind)) == 0)
                continue;
            for (auto& r : Rows)
                Settle(r->Cur[size_t(c)], col.Kind);
        }
    }

    void TakeResult(TDbResultSet&& rs) override
    {
        if (Target)
            throw EDatabaseError(dbeGeneral, QStringLiteral("A stepped query gives one result set"));
        Load(rs);
    }

    // A result set that a procedure made whole.
    void Load(const TDbResultSet& rs)
    {
        HasResult = true;
        Rows.clear();
        Columns.clear();
        for (int c = 0; c < rs.ColumnCount(); ++c) {
            const TDbColumn& col = rs.Columns.at(c);
            TColumn out;
            out.Name = col.Name;
            out.DeclaredType = col.DeclaredType;
            out.DataType = col.DataType;
            if (col.DeclaredType.isEmpty() && (col.DataType == TDbDataType::dtUnknown || col.DataType == TDbDataType::dtNull)) {
                // An expression: its kind is that of its first value.
                for (const auto& row : std::as_const(rs.Rows))
                    if (!row[c].IsNull()) {
                        out.DataType = row[c].DataType();
                        break;
                    }
            }
            Describe(out);
            Columns.push_back(std::move(out));
        }
        Rows.reserve(size_t(rs.RowCount()));
        for (const auto& row : std::as_const(rs.Rows)) {
            auto r = std::make_unique<TRow>();
            r->Cur.resize(Columns.size());
            for (int c = 0; c < int(Columns.size()); ++c)
                r->Cur[size_t(c)] = DataOfDbValue(row[c], Columns[size_t(c)].Kind);
            Rows.push_back(std::move(r));
        }
    }

private:
    bool Passes(const TDbStoredValue& AStored) const
    {
        if (AStored.Type == TDbDataType::dtNull)
            return Filter->Passes(0);
        return AStored.Type != TDbDataType::dtInt64 || Filter->Passes(AStored.Int);
    }

    static void Describe(TColumn& c)
    {
        c.FieldType = FieldTypeOfColumn(c.DeclaredType, int(c.DataType), c.Size);
        c.Kind = StorageKindOf(c.FieldType);
        c.Open = false;
    }

    // One value as its column stores it. The common pairs of how the library stores a
    // value, the column's declared kind and its storage are read directly; they give what
    // the engine's value converted to the storage gives.
    TFieldData Read(const TDbRowReader& row, int c)
    {
        TColumn& col = Columns[size_t(c)];
        const TDbStoredValue stored = row.Stored(c);
        using enum TDbDataType;
        switch (stored.Type) {
        case dtNull: return std::monostate{};
        case dtInt64: {
            const int64_t i = stored.Int;
            if (col.Open) {
                First(col, i >= INT32_MIN && i <= INT32_MAX ? dtInteger : dtInt64);
                return i;
            }
            switch (col.Kind) {
            case TStorageKind::skInteger:
                if (col.DataType == dtInteger || col.DataType == dtInt64)
                    return i;
                break;
            case TStorageKind::skBoolean:
                if (col.DataType == dtBoolean)
                    return int64_t(i != 0 ? 1 : 0);
                break;
            case TStorageKind::skFloat:
                if (col.DataType == dtFloat)
                    return double(i);
                break;
            case TStorageKind::skDateTime:
                if (col.DataType == dtDateTime)
                    return double(i);
                break;
            default: break;
            }
            break;
        }
        case dtFloat:
            if (col.Open) {
                First(col, dtFloat);
                return stored.Float;
            }
            if ((col.Kind == TStorageKind::skFloat && col.DataType == dtFloat)
                || (col.Kind == TStorageKind::skDateTime && col.DataType == dtDateTime))
                return stored.Float;
            break;
        case dtString:
            if (col.Open)
                First(col, dtString);
            if (col.Open || col.Kind == TStorageKind::skString)
                return Text(col, stored);
            break;
        case dtBlob:
            if (col.Open)
                First(col, dtBlob);
            if (col.Open || (col.Kind == TStorageKind::skBytes && col.DataType != dtString))
                return stored.Bytes();
            break;
        default: break;
        }
        return DataOfDbValue(row.Value(c), col.Kind);
    }

    // Codes, names and dates repeat from row to row: an ASCII text equal to the column's last
    // shares it instead of being decoded and stored again.
    static QString Text(TColumn& col, const TDbStoredValue& stored)
    {
        const qsizetype n = stored.Size;
        if (n > 0 && col.LastText.size() == n) {
            const char16_t* held = reinterpret_cast<const char16_t*>(col.LastText.constData());
            qsizetype i = 0;
            while (i < n && static_cast<unsigned char>(stored.Data[i]) < 0x80 && held[i] == static_cast<unsigned char>(stored.Data[i]))
                ++i;
            if (i == n)
                return col.LastText;
        }
        col.LastText = stored.Text();
        return col.LastText;
    }

    static void First(TColumn& col, TDbDataType type)
    {
        if (col.DataType == TDbDataType::dtUnknown)
            col.DataType = type;
    }

    static unsigned AlternativeBit(const TFieldData& cell) { return 1u << cell.index(); }

    // The alternatives that Settle leaves as they are in a column of the kind: Null, and the
    // kind's own alternative.
    static unsigned KeptAsRead(TStorageKind kind)
    {
        unsigned kept = AlternativeBit(std::monostate{});
        switch (kind) {
        case TStorageKind::skInteger: kept |= AlternativeBit(int64_t{}); break;
        case TStorageKind::skFloat: kept |= AlternativeBit(double{}); break;
        case TStorageKind::skString: kept |= AlternativeBit(QString()); break;
        case TStorageKind::skBytes: kept |= AlternativeBit(QByteArray()); break;
        default: break;
        }
        return kept;
    }

    // A value of an expression column, kept as stored, as the column's kind keeps it (what
    // KeptAsRead names it leaves alone).
    static void Settle(TFieldData& cell, TStorageKind kind)
    {
        TDbValue value;
        if (const auto* i = std::get_if<int64_t>(&cell)) {
            if (kind == TStorageKind::skInteger)
                return;
            value = *i >= INT32_MIN && *i <= INT32_MAX ? TDbValue::Integer(int(*i)) : TDbValue::Int64(*i);
        } else if (const auto* d = std::get_if<double>(&cell)) {
            if (kind == TStorageKind::skFloat)
                return;
            value = TDbValue::Float(*d);
        } else if (auto* text = std::get_if<QString>(&cell)) {
            if (kind == TStorageKind::skString)
                return;
            value = TDbValue::String(std::move(*text));
        } else if (const auto* bytes = std::get_if<QByteArray>(&cell)) {
            if (kind == TStorageKind::skBytes)
                return;
            value = TDbValue::Blob(*bytes);
        } else {
            return;
        }
        cell = DataOfDbValue(value, kind);
    }
};


// --- TSQLQuery

TSQLQuery::TSQLQuery() = default;
TSQLQuery::TSQLQuery(TDbSession* session) : FSession(session) {}
TSQLQuery::~TSQLQuery()
{
    SetDataSource(nullptr);
}

void TSQLQuery::SetDataSource(TDataSource* v)
{
    if (v == FDataSource)
        return;
    if (v && v->DataSet() == this)
        DataSetError(QStringLiteral("Circular datalinks are not allowed"));
    if (FDataSource)
        FDataSource->RemoveLink(this);
    FDataSource = v;
    if (FDataSource)
        FDataSource->AddLink(this);
}

void TSQLQuery::ParamsFromDataSource()
{
    TDataSet* master = FDataSource ? FDataSource->DataSet() : nullptr;
    if (!master || !master->Active())
        return;
    // A master without rows gives Null: the detail then shows no rows rather than those of
    // whatever master row it read before.
    const bool hasRow = !master->IsEmpty();
    for (int i = 0; i < FParams.Count(); ++i) {
        TParam& p = FParams.Items(i);
        const TField* f = master->FindField(p.Name());
        if (!f)
            continue;
        if (p.DataType() == TFieldType::ftUnknown)
            p.SetDataType(f->DataType());
        p.SetValue(hasRow ? f->AsVariant() : Variant::Null());
    }
}

QStringList FieldNamesOfColumns(const QStringList& columnNames)
{
    QStringList names;
    auto taken = [&](const QString& name) { return names.contains(name, Qt::CaseInsensitive); };
    for (int c = 0; c < columnNames.size(); ++c) {
        QString name = columnNames[c].isEmpty() ? QStringLiteral("COLUMN%1").arg(c + 1) : columnNames[c];
        if (taken(name)) {
            int n = 1;
            while (taken(QStringLiteral("%1_%2").arg(name).arg(n)))
                ++n;
            name = QStringLiteral("%1_%2").arg(name).arg(n);
        }
        names << name;
    }
    return names;
}

void TSQLQuery::SyncParams()
{
    const QString text = FSQL.Text();
    if (text == FParsedText)
        return;
    FParams.Reshape(ParseParamNames(text));
    FParsedText = text;
}

TParams& TSQLQuery::Params()
{
    SyncParams();
    return FParams;
}

TDbSession* TSQLQuery::ReadSession()
{
    return FSession;
}

void TSQLQuery::InternalOpen()
{
    // Stepping: the rows read so far are the ones the query opens with.
    if (FOpenRows) {
        LoadRows(*FOpenRows);
        return;
    }
    TQueryRows rows;
    ReadInto(rows);
    LoadRows(rows);
}

void TSQLQuery::ReadInto(TQueryRows& ARows)
{
    TDbSession* session = ReadSession();
    if (!session)
        DataSetError(QStringLiteral("No database session"));
    SyncParams();
    ParamsFromDataSource();
    session->Read(FSQL.Text(), DbParamsOf(FParams), ARows);
}

void TSQLQuery::StepRows(const std::function<void()>& ARow, const TStepFilter& AFilter)
{
    CloseCursor();
    // Closed however the reading ends.
    struct TCloser {
        TSQLQuery& Query;
        ~TCloser()
        {
            Query.FOpenRows = nullptr;
            Query.CloseCursor();
        }
    } closer{*this};
    TQueryRows rows;
    rows.Begun = [&]() -> TRow* {
        // Open with one row of the result's shape, which each row read then fills.
        auto one = std::make_unique<TRow>();
        one->Cur.resize(rows.Columns.size());
        rows.Rows.clear();
        rows.Rows.push_back(std::move(one));
        FOpenRows = &rows;
        OpenCursor();
        FOpenRows = nullptr;
        return Store().Rows.at(0).get();
    };
    rows.Step = ARow;
    rows.Filter = &AFilter;
    ReadInto(rows);
    if (rows.Target)
        return;
    // A column of no declared kind: the rows were kept as they came, and are stepped now.
    FOpenRows = &rows;
    OpenCursor();
    FOpenRows = nullptr;
    for (First(); !Eof(); Next())
        ARow();
}

void TCustomSQLDataSet::LoadResultSet(const TDbResultSet& rs)
{
    TQueryRows rows;
    rows.Load(rs);
    LoadRows(rows);
}

void TCustomSQLDataSet::LoadRows(TQueryRows& rows)
{
    if (!rows.HasResult || rows.Columns.empty())
        DataSetError(QStringLiteral("Cursor not returned from Query"));
    FieldDefs().Clear();
    QStringList columnNames;
    for (const TQueryRows::TColumn& col : rows.Columns)
        columnNames << col.Name;
    const QStringList fieldNames = FieldNamesOfColumns(columnNames);
    for (size_t c = 0; c < rows.Columns.size(); ++c)
        FieldDefs().Add(fieldNames[int(c)], rows.Columns[c].FieldType, rows.Columns[c].Size);
    ResetStore();
    TRecordStore& s = Store();
    s.Rows = std::move(rows.Rows);
    s.Natural.resize(s.Rows.size());
    std::iota(s.Natural.begin(), s.Natural.end(), 0);
    ++s.Version;
}

int TSQLQuery::ExecSQL()
{
    if (!FSession)
        DataSetError(QStringLiteral("No database session"));
    SyncParams();
    FRowsAffected = FSession->Execute(FSQL.Text(), DbParamsOf(FParams));
    return FRowsAffected;
}

// --- TDataSetProvider: resolving to the query's table

namespace {

TSQLQuery* SqlSource(TDataSet* ds)
{
    auto* q = dynamic_cast<TSQLQuery*>(ds);
    return q && q->Session() ? q : nullptr;
}

// A table name as the query or the caller gave it ("Customer", "dbo.Customer",
// "[dbo].[Customer]"), each part bracketed anew.
QString QuotedTableName(const QString& AName)
{
    QStringList parts{QString()};
    for (qsizetype i = 0; i < AName.size(); ++i) {
        const QChar c = AName[i];
        if (c == u'[') {
            for (++i; i < AName.size(); ++i) {
                if (AName[i] == u']') {
                    if (i + 1 < AName.size() && AName[i + 1] == u']') {
                        parts.last() += u']';
                        ++i;
                        continue;
                    }
                    break;
                }
                parts.last() += AName[i];
            }
        } else if (c == u'.') {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    QStringList quoted;
    for (const QString& part : std::as_const(parts))
        quoted << QuotedName(part.trimmed());
    return quoted.join(u'.');
}

QString GuessTableName(const TSQLQuery& q)
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([\\w.\\[\\]]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(q.SQL().Text());
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

void TDataSetProvider::BeginUpdates()
{
    FOwnTransaction = false;
    if (OnApplyRecord)
        return;
    if (TSQLQuery* q = SqlSource(FDataSet)) {
        // Savepoint inside the caller's transaction, else a transaction of our own, so that
        // exceeding the error limit undoes the records written.
        if (q->Session()->InTransaction()) {
            q->Session()->SaveTransaction(QStringLiteral("ApplyUpdates"));
        } else {
            q->Session()->BeginTransaction();
            FOwnTransaction = true;
        }
    }
}

void TDataSetProvider::EndUpdates(bool commit)
{
    if (OnApplyRecord)
        return;
    if (TSQLQuery* q = SqlSource(FDataSet)) {
        if (FOwnTransaction)
            commit ? q->Session()->Commit() : q->Session()->Rollback();
        else if (!commit)
            q->Session()->RollbackTo(QStringLiteral("ApplyUpdates"));
    }
    FOwnTransaction = false;
}

void TDataSetProvider::ApplyRecord(TDeltaRecord& r)
{
    if (OnApplyRecord) {
        OnApplyRecord(r);
    } else {
        TSQLQuery* q = SqlSource(FDataSet);
        if (!q)
            throw EDataSetError(QStringLiteral("Unable to resolve: the provider has no query with a session"));
        const QString named = FTableName.isEmpty() ? GuessTableName(*q) : FTableName;
        if (named.trimmed().isEmpty())
            throw EDataSetError(QStringLiteral("Unable to find table name"));
        const QString table = QuotedTableName(named);
        const auto column = [&r](int i) { return QuotedName(r.FieldName(i)); };
        auto flagsOf = [&](int i) {
            // The query's fields carry the flags; persistent ones keep them while it is closed.
            const TField* src = q->FindField(r.FieldName(i));
            return (src ? src : r.Fields(i))->ProviderFlags();
        };
        auto isIdentity = [&](int i) {
            const TField* src = q->Active() ? q->FindField(r.FieldName(i)) : nullptr;
            return r.Fields(i)->DataType() == TFieldType::ftAutoInc || (src && src->DataType() == TFieldType::ftAutoInc) ||
                   (!FIdentityField.isEmpty() && r.FieldName(i).compare(FIdentityField, Qt::CaseInsensitive) == 0);
        };
        TDbParams params;
        int next = 0;
        auto bind = [&](const Variant& v) {
            const QString name = QStringLiteral("P%1").arg(next++);
            params.Set(name, TDbValue(v));
            return QLatin1Char(':') + name;
        };
        // A new value as the column takes it: bytes stay bytes (their variant holds each
        // byte as a Latin-1 character, which as text would be stored encoded).
        auto bindNew = [&](int i) {
            const Variant v = r.NewValue(i);
            if (r.Fields(i)->StorageKind() != TStorageKind::skBytes || v.IsNull() || v.IsEmpty())
                return bind(v);
            const QString name = QStringLiteral("P%1").arg(next++);
            params.Set(name, TDbValue::Blob(v.AsString().toLatin1()));
            return QLatin1Char(':') + name;
        };
        bool anyKey = false;
        for (int i = 0; i < r.FieldCount(); ++i)
            anyKey = anyKey || flagsOf(i).Contains(TProviderFlag::pfInKey);
        auto where = [&]() {
            QStringList conds;
            for (int i = 0; i < r.FieldCount(); ++i) {
                const TProviderFlags f = flagsOf(i);
                bool use = false;
                if (FUpdateMode == TUpdateMode::upWhereKeyOnly && anyKey)
                    use = f.Contains(TProviderFlag::pfInKey);
                else if (FUpdateMode == TUpdateMode::upWhereChanged)
                    use = f.Contains(TProviderFlag::pfInKey) || (r.UpdateKind() == TUpdateKind::ukModify && r.Changed(i));
                else
                    use = f.Contains(TProviderFlag::pfInWhere) || f.Contains(TProviderFlag::pfInKey);
                if (!use || r.Fields(i)->StorageKind() == TStorageKind::skBytes)
                    continue;
                const Variant old = r.OldValue(i);
                conds << (old.IsNull() ? column(i) + QStringLiteral(" IS NULL") : column(i) + QStringLiteral(" = ") + bind(old));
            }
            return conds.join(QStringLiteral(" AND "));
        };
        QString sql;
        switch (r.UpdateKind()) {
        case TUpdateKind::ukInsert: {
            QStringList cols, vals;
            for (int i = 0; i < r.FieldCount(); ++i) {
                if (isIdentity(i) || !flagsOf(i).Contains(TProviderFlag::pfInUpdate) || r.NewValue(i).IsNull())
                    continue;
                cols << column(i);
                vals << bindNew(i);
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
            q->Session()->Execute(sql, params);
            for (int i = 0; i < r.FieldCount(); ++i)
                if (isIdentity(i))
                    r.SetNewValue(r.FieldName(i), Variant((long long)q->Session()->Identity()));
            break;
        }
        case TUpdateKind::ukModify: {
            QStringList sets;
            for (int i = 0; i < r.FieldCount(); ++i)
                if (r.Changed(i) && flagsOf(i).Contains(TProviderFlag::pfInUpdate) && !isIdentity(i))
                    sets << column(i) + QStringLiteral(" = ") + bindNew(i);
            if (sets.isEmpty())
                break;
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where());
            if (q->Session()->Execute(sql, params) == 0)
                throw EDataSetError(QStringLiteral("Record not found or changed by another user"));
            break;
        }
        case TUpdateKind::ukDelete:
            sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where());
            if (q->Session()->Execute(sql, params) == 0)
                throw EDataSetError(QStringLiteral("Record not found or changed by another user"));
            break;
        }
    }
    if (AfterUpdateRecord)
        AfterUpdateRecord(*this, r, r.UpdateKind());
}
