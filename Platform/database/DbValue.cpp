#include "Platform/database/DbValue.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbInternal.h"

#include <atomic>

TDbValue::TDbValue(const Variant& value) : FInt(0)
{
    const Variant& v = value.Deref();
    switch (v.VarType() & varTypeMask) {
    case varEmpty:
    case varNull:
        return;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
        *this = Integer(v.AsInteger());
        return;
    case varLongWord:
    case varInt64:
    case varUInt64:
        *this = Int64(v.AsInt64());
        return;
    case varSingle:
    case varDouble:
        *this = Float(v.AsDouble());
        return;
    case varCurrency:
        *this = Money(v.AsCurrency());
        return;
    case varDate:
        *this = DateTime(v.AsDateTime());
        return;
    case varBoolean:
        *this = Boolean(v.AsBoolean());
        return;
    default:
        *this = String(v.AsString());
        return;
    }
}

int64_t DbInt64Of(const Variant& value)
{
    const Variant& v = value.Deref();
    if ((v.VarType() & varTypeMask) == varBoolean)
        return v.AsBoolean() ? 1 : 0;
    return v.AsInt64();
}

TDbValue TDbValue::Blob(const QByteArray& value)
{
    TDbValue r;
    new (&r.FBlob) QByteArray(value);
    r.FType = TDbDataType::dtBlob;
    return r;
}

void TDbValue::CopyData(const TDbValue& o)
{
    if (o.FType == TDbDataType::dtString)
        new (&FString) QString(o.FString);
    else
        new (&FBlob) QByteArray(o.FBlob);
}

void TDbValue::ReleaseData() noexcept
{
    if (FType == TDbDataType::dtString)
        FString.~QString();
    else
        FBlob.~QByteArray();
}

Variant TDbValue::AsVariant() const
{
    switch (FType) {
    case TDbDataType::dtInteger: return Variant(int(FInt));
    case TDbDataType::dtInt64: return Variant(static_cast<long long>(FInt));
    case TDbDataType::dtFloat: return Variant(FFloat);
    case TDbDataType::dtCurrency: return Variant(Currency::FromRaw(FInt));
    case TDbDataType::dtBoolean: return Variant(FInt != 0);
    case TDbDataType::dtString: return Variant(FString);
    case TDbDataType::dtDateTime: return Variant(TDateTime(FFloat));
    case TDbDataType::dtBlob: return Variant::AnsiString(QString::fromLatin1(FBlob));
    default: return Variant::Null();
    }
}

QByteArray TDbValue::AsBlob() const
{
    if (FType == TDbDataType::dtBlob)
        return FBlob;
    if (IsNull())
        return {};
    return AsString().toUtf8();
}

bool TDbValue::operator==(const TDbValue& o) const
{
    if (FType != o.FType)
        return false;
    switch (FType) {
    case TDbDataType::dtString: return FString == o.FString;
    case TDbDataType::dtBlob: return FBlob == o.FBlob;
    case TDbDataType::dtFloat:
    case TDbDataType::dtDateTime: return FFloat == o.FFloat;
    case TDbDataType::dtNull:
    case TDbDataType::dtUnknown: return true;
    default: return FInt == o.FInt;
    }
}

namespace {
constexpr qsizetype FirstParamsCapacity = 16;
}

TDbParams::TDbParams(std::initializer_list<TDbParam> params)
{
    for (const TDbParam& p : params)
        Set(p.Name, p.Value, p.Direction);
}

QString TDbParams::BareName(const QString& name)
{
    if (!name.isEmpty() && (name[0] == u':' || name[0] == u'@' || name[0] == u'$'))
        return name.mid(1);
    return name;
}

TDbParams& TDbParams::SetByName(const QString& name, const TDbValue& value, TDbParamDirection direction)
{
    // One pass finds a name set from the same text (a setter by name in a loop), the same
    // name or the same name in another case.
    const int i = IndexOf(name);
    if (i >= 0) {
        TDbParam& item = FItems[i];
        item.Value = value;
        item.Direction = direction;
        FNext = i + 1 < FItems.size() ? i + 1 : 0;
    } else {
        // Room for a call's parameters at once, so that setting them one by one does not
        // regrow the list (a procedure's call sets a dozen).
        if (FItems.capacity() == 0)
            FItems.reserve(FirstParamsCapacity);
        FItems.append({BareName(name), value, direction});
        FNext = 0;
        Reshaped();
    }
    return *this;
}

void TDbParams::Reshaped()
{
    // Unique across threads: each thread takes a block of numbers at a time, so that a list
    // that grows entry by entry (a procedure's call, a dozen) does not write the shared
    // counter for each.
    constexpr uint64_t Block = 1024;
    static std::atomic<uint64_t> next{1};
    thread_local uint64_t own = 0, end = 0;
    if (own == end) {
        own = next.fetch_add(Block, std::memory_order_relaxed);
        end = own + Block;
    }
    FNamesVersion = own++;
}

bool DbSameLengthNamesMatch(QStringView a, QStringView b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        const char16_t folded = x | 0x20;
        if (folded != (y | 0x20) || folded < u'a' || folded > u'z')
            return false;
    }
    return true;
}

int TDbParams::IndexOf(const QString& name) const
{
    QStringView bare(name);
    if (!bare.isEmpty() && (bare[0] == u':' || bare[0] == u'@' || bare[0] == u'$'))
        bare = bare.mid(1);
    // A name is mostly given as it was first set (then it shares its characters with the
    // name kept); names that differ in length never match (case folds one code unit to
    // one). The same name wins over an earlier one in another case, in one pass: a list
    // that grows name by name asks for each new name once.
    int caseBlind = -1;
    for (int i = 0; i < FItems.size(); ++i) {
        const QString& itemName = FItems[i].Name;
        if (itemName.size() != bare.size())
            continue;
        if (itemName.constData() == bare.data() || itemName == bare)
            return i;
        if (caseBlind < 0 && DbSameLengthNamesMatch(itemName, bare))
            caseBlind = i;
    }
    return caseBlind;
}

const TDbValue& TDbParams::Value(const QString& name) const
{
    const int i = IndexOf(name);
    if (i < 0)
        throw EDatabaseError(dbeGeneral, QStringLiteral("Parameter '%1' not found").arg(BareName(name)));
    return FItems[i].Value;
}

TDbRows::TDbRows(std::initializer_list<QList<TDbValue>> rows)
{
    for (const QList<TDbValue>& row : rows)
        append(row);
}

TDbRows::TDbRows(const QList<QList<TDbValue>>& rows)
{
    for (const QList<TDbValue>& row : rows)
        append(row);
}

void TDbRows::CheckWidth(qsizetype width)
{
    if (FCount == 0)
        FWidth = int(width);
    else if (width != FWidth)
        throw EDatabaseError(dbeGeneral, QStringLiteral("A row of %1 values cannot join rows of %2").arg(width).arg(FWidth));
}

void TDbRows::append(std::initializer_list<TDbValue> row)
{
    CheckWidth(qsizetype(row.size()));
    FValues.append(QList<TDbValue>(row));
    ++FCount;
}

void TDbRows::append(const QList<TDbValue>& row)
{
    CheckWidth(row.size());
    FValues.append(row);
    ++FCount;
}

void TDbRows::clear()
{
    FValues.clear();
    FWidth = 0;
    FCount = 0;
}

int TDbResultSet::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TDbValue& TDbResultSet::Value(int row, const QString& column) const
{
    const int c = ColumnIndex(column);
    if (c < 0)
        throw EDatabaseError(dbeGeneral, QStringLiteral("Column '%1' not found").arg(column));
    return Rows[row][c];
}

void TDbResultSet::TypeExpressionColumns()
{
    for (int c = 0; c < ColumnCount(); ++c) {
        if (Columns.at(c).DataType != TDbDataType::dtUnknown)
            continue;
        for (const auto& row : std::as_const(Rows))
            if (!row[c].IsNull()) {
                Columns[c].DataType = row[c].DataType();
                break;
            }
    }
}

void IDbRowSink::TakeResult(TDbResultSet&& result)
{
    BeginResult(result.Columns);
    for (const auto& row : std::as_const(result.Rows))
        Row(TDbRowReader(row.begin(), row.size()));
    EndResult();
}

TDbDataType DbDataTypeOfDeclared(const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return TDbDataType::dtUnknown;
    const QString base = t.section(u'(', 0, 0).trimmed();
    if (base == u"BIT" || base == u"BOOLEAN" || base == u"BOOL")
        return TDbDataType::dtBoolean;
    if (base == u"MONEY" || base == u"SMALLMONEY")
        return TDbDataType::dtCurrency;
    if (base == u"DATETIME" || base == u"SMALLDATETIME" || base == u"DATE" || base == u"TIME"
        || base == u"DATETIME2" || base == u"TIMESTAMP")
        return TDbDataType::dtDateTime;
    if (base == u"BIGINT")
        return TDbDataType::dtInt64;
    if (base.contains(u"INT"))
        return TDbDataType::dtInteger;
    if (base == u"FLOAT" || base == u"REAL" || base == u"DOUBLE" || base.startsWith(u"DOUBLE ")
        || base == u"DECIMAL" || base == u"NUMERIC")
        return TDbDataType::dtFloat;
    if (base.contains(u"CHAR") || base.contains(u"TEXT") || base.contains(u"CLOB") || base == u"UNIQUEIDENTIFIER")
        return TDbDataType::dtString;
    if (base.contains(u"BLOB") || base.contains(u"BINARY") || base == u"IMAGE")
        return TDbDataType::dtBlob;
    return TDbDataType::dtUnknown;
}
