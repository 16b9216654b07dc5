#include "Platform/database/DbValue.h"

#include "Platform/database/DbError.h"

TDbValue::TDbValue(const Variant& value)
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

TDbValue TDbValue::Integer(int value)
{
    return TDbValue(TDbDataType::dtInteger, Variant(value));
}

TDbValue TDbValue::Int64(int64_t value)
{
    return TDbValue(TDbDataType::dtInt64, Variant(static_cast<long long>(value)));
}

TDbValue TDbValue::Float(double value)
{
    return TDbValue(TDbDataType::dtFloat, Variant(value));
}

TDbValue TDbValue::Money(Currency value)
{
    return TDbValue(TDbDataType::dtCurrency, Variant(value));
}

TDbValue TDbValue::Boolean(bool value)
{
    return TDbValue(TDbDataType::dtBoolean, Variant(value));
}

TDbValue TDbValue::String(const QString& value)
{
    return TDbValue(TDbDataType::dtString, Variant(value));
}

TDbValue TDbValue::DateTime(TDateTime value)
{
    return TDbValue(TDbDataType::dtDateTime, Variant(value));
}

TDbValue TDbValue::Blob(const QByteArray& value)
{
    TDbValue r(TDbDataType::dtBlob, Variant::AnsiString(QString::fromLatin1(value)));
    r.FBlob = value;
    return r;
}

Variant TDbValue::AsVariant() const
{
    return FValue;
}

QString TDbValue::AsString() const
{
    return FValue.AsString();
}

QByteArray TDbValue::AsBlob() const
{
    if (FType == TDbDataType::dtBlob)
        return FBlob;
    if (IsNull())
        return {};
    return FValue.AsString().toUtf8();
}

bool TDbValue::operator==(const TDbValue& o) const
{
    if (FType != o.FType)
        return false;
    if (FType == TDbDataType::dtBlob)
        return FBlob == o.FBlob;
    return FValue == o.FValue;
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

TDbParams& TDbParams::Set(const QString& name, const TDbValue& value, TDbParamDirection direction)
{
    const int i = IndexOf(name);
    if (i >= 0) {
        FItems[i].Value = value;
        FItems[i].Direction = direction;
    } else {
        FItems.append({BareName(name), value, direction});
    }
    return *this;
}

int TDbParams::IndexOf(const QString& name) const
{
    QStringView bare(name);
    if (!bare.isEmpty() && (bare[0] == u':' || bare[0] == u'@' || bare[0] == u'$'))
        bare = bare.mid(1);
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name.compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TDbValue& TDbParams::Value(const QString& name) const
{
    const int i = IndexOf(name);
    if (i < 0)
        throw EDatabaseError(dbeGeneral, QStringLiteral("Parameter '%1' not found").arg(BareName(name)));
    return FItems[i].Value;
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
