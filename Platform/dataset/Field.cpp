#include "Platform/dataset/Field.h"

#include "Platform/database/DbValue.h"
#include "Platform/dataset/DataSet.h"
#include "Platform/rtl/SysUtils.h"

#include <QFile>
#include <QIODevice>

TStorageKind StorageKindOf(TFieldType type)
{
    using enum TFieldType;
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: case ftByte:
    case ftShortint: case ftLongWord:
        return TStorageKind::skInteger;
    case ftBoolean:
        return TStorageKind::skBoolean;
    case ftCurrency: case ftBCD: case ftFMTBcd:
        return TStorageKind::skCurrency;
    case ftFloat: case ftSingle: case ftExtended:
        return TStorageKind::skFloat;
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftOraTimeStamp: case ftTimeStampOffset:
        return TStorageKind::skDateTime;
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes: case ftTypedBinary: case ftOraBlob: case ftStream:
        return TStorageKind::skBytes;
    default:
        return TStorageKind::skString;
    }
}

QString FieldTypeName(TFieldType type)
{
    static const char* const names[] = {
        "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat", "ftCurrency", "ftBCD",
        "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
        "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
        "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
        "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar", "ftWideMemo",
        "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftConnection",
        "ftParams", "ftStream", "ftTimeStampOffset", "ftObject", "ftSingle"};
    const int i = Ord(type);
    return i >= 0 && i < int(std::size(names)) ? QString::fromLatin1(names[i]) : QString::number(i);
}

// --- TFieldDefs

void TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required)
{
    FItems.emplace_back(name, type, size, required);
}

TFieldDef& TFieldDefs::AddFieldDef()
{
    FItems.emplace_back();
    return FItems.back();
}

int TFieldDefs::IndexOf(const QString& name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[i].Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &FItems[i];
}

// --- TField

TField::TField(TFieldType type, int size) : FDataType(type), FKind(StorageKindOf(type)), FSize(size) {}

void TField::SetFieldName(const QString& v)
{
    FFieldName = v;
    // The dataset finds its fields through an index of their names.
    if (FDataSet)
        FDataSet->FieldsChanged();
}

TField::~TField() = default;

int TField::Index() const
{
    if (!FDataSet)
        return -1;
    for (int i = 0; i < FDataSet->FieldCount(); ++i)
        if (FDataSet->Fields(i) == this)
            return i;
    return -1;
}

bool TField::CanModify() const
{
    if (FReadOnly)
        return false;
    if (FFieldKind == TFieldKind::fkData)
        return true;
    // Calculated, internal-calculated and lookup fields take values only while the dataset
    // calculates them.
    return FDataSet && FDataSet->State() == TDataSetState::dsCalcFields;
}

void TField::RaiseConvert(const QString& wanted) const
{
    throw EDataSetError(QStringLiteral("Cannot access field '%1' as type %2").arg(FFieldName, wanted));
}

const TFieldData& TField::Data() const
{
    static const TFieldData null;
    return FDataSet ? FDataSet->FieldData(this) : null;
}

void TField::SetData(TFieldData d)
{
    if (!FDataSet)
        throw EDataSetError(QStringLiteral("Field '%1' has no dataset").arg(FFieldName));
    Normalize(d);
    FDataSet->SetFieldData(this, std::move(d));
}

bool TField::IsNull() const
{
    return std::holds_alternative<std::monostate>(Data());
}

void TField::Clear()
{
    SetData(std::monostate{});
}

TFieldData TField::ToData(const Variant& value) const
{
    const Variant& v = value.Deref();
    if (v.IsNull() || v.IsEmpty())
        return std::monostate{};
    const bool text = VarIsStr(v);
    const QString s = text ? v.AsString() : QString();
    // An empty text clears a field that is not a text.
    if (text && FKind != TStorageKind::skString && FKind != TStorageKind::skBytes && Trim(s).isEmpty())
        return std::monostate{};
    switch (FKind) {
    case TStorageKind::skInteger:
        return text ? StrToInt64(Trim(s)) : DbInt64Of(v);
    case TStorageKind::skBoolean:
        return int64_t(text ? StrToBool(Trim(s)) : v.AsBoolean());
    case TStorageKind::skCurrency:
        return (text ? StrToCurr(s) : v.AsCurrency()).Raw();
    case TStorageKind::skFloat:
        return text ? StrToFloat(s) : v.AsDouble();
    case TStorageKind::skDateTime:
        if (text) {
            if (FDataType == TFieldType::ftDate)
                return StrToDate(s).Value();
            if (FDataType == TFieldType::ftTime)
                return StrToTime(s).Value();
            return StrToDateTime(s).Value();
        }
        return v.AsDateTime().Value();
    case TStorageKind::skString:
        return v.AsString();
    case TStorageKind::skBytes:
        return (v.VarType() & varTypeMask) == varString ? v.AsString().toLatin1() : v.AsString().toUtf8();
    }
    return std::monostate{};
}

Variant TField::ToVariant(const TFieldData& d) const
{
    if (std::holds_alternative<std::monostate>(d))
        return Variant::Null();
    switch (FKind) {
    case TStorageKind::skInteger: {
        const int64_t i = std::get<int64_t>(d);
        if (FDataType == TFieldType::ftLargeint || i < INT32_MIN || i > INT32_MAX)
            return Variant((long long)i);
        return Variant(int(i));
    }
    case TStorageKind::skBoolean:
        return Variant(std::get<int64_t>(d) != 0);
    case TStorageKind::skCurrency:
        return Variant(Currency::FromRaw(std::get<int64_t>(d)));
    case TStorageKind::skFloat:
        return Variant(std::get<double>(d));
    case TStorageKind::skDateTime:
        return Variant(TDateTime(std::get<double>(d)));
    case TStorageKind::skString:
        return Variant(std::get<QString>(d));
    case TStorageKind::skBytes:
        return Variant::AnsiString(QString::fromLatin1(std::get<QByteArray>(d)));
    }
    return Variant::Null();
}

Variant TField::AsVariant() const
{
    return ToVariant(Data());
}

void TField::SetAsVariant(const Variant& v)
{
    SetData(ToData(v));
}

Variant TField::OldValue() const
{
    return FDataSet ? FDataSet->FieldOldValue(this) : Variant::Null();
}

QString TField::AsString() const
{
    const TFieldData& d = Data();
    if (std::holds_alternative<std::monostate>(d))
        return {};
    switch (FKind) {
    case TStorageKind::skInteger:
        return IntToStr(std::get<int64_t>(d));
    case TStorageKind::skBoolean:
        return std::get<int64_t>(d) ? QStringLiteral("True") : QStringLiteral("False");
    case TStorageKind::skCurrency:
        return CurrToStr(Currency::FromRaw(std::get<int64_t>(d)));
    case TStorageKind::skFloat:
        return FloatToStr(std::get<double>(d));
    case TStorageKind::skDateTime:
        if (FDataType == TFieldType::ftDate)
            return DateToStr(std::get<double>(d));
        if (FDataType == TFieldType::ftTime)
            return TimeToStr(std::get<double>(d));
        return DateTimeToStr(std::get<double>(d));
    case TStorageKind::skString:
        return std::get<QString>(d);
    case TStorageKind::skBytes:
        return QString::fromLatin1(std::get<QByteArray>(d));
    }
    return {};
}

// The setters store a value of the field's own kind as it is, which is what converting it
// through a variant gives; other kinds convert.
void TField::SetAsString(const QString& v)
{
    if (FKind == TStorageKind::skString)
        SetData(v);
    else
        SetData(ToData(Variant(v)));
}

int64_t TField::AsLargeInt() const
{
    const TFieldData& d = Data();
    if (std::holds_alternative<std::monostate>(d))
        return 0;
    switch (FKind) {
    case TStorageKind::skInteger:
    case TStorageKind::skBoolean:
        return std::get<int64_t>(d);
    case TStorageKind::skString:
        return StrToInt64(Trim(std::get<QString>(d)));
    case TStorageKind::skBytes:
        RaiseConvert(QStringLiteral("Integer"));
    default:
        return ToVariant(d).AsInt64();
    }
}

int TField::AsInteger() const
{
    const int64_t v = AsLargeInt();
    if (v < INT32_MIN || v > INT32_MAX)
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return int(v);
}

void TField::SetAsInteger(int v)
{
    if (FKind == TStorageKind::skInteger)
        SetData(int64_t(v));
    else
        SetData(ToData(Variant(v)));
}
void TField::SetAsLargeInt(int64_t v) { SetData(ToData(Variant((long long)v))); }

double TField::AsFloat() const
{
    const TFieldData& d = Data();
    if (std::holds_alternative<std::monostate>(d))
        return 0;
    switch (FKind) {
    case TStorageKind::skInteger:
    case TStorageKind::skBoolean:
        return double(std::get<int64_t>(d));
    case TStorageKind::skCurrency:
        return Currency::FromRaw(std::get<int64_t>(d)).ToDouble();
    case TStorageKind::skFloat:
    case TStorageKind::skDateTime:
        return std::get<double>(d);
    case TStorageKind::skString:
        return StrToFloat(std::get<QString>(d));
    case TStorageKind::skBytes:
        RaiseConvert(QStringLiteral("Float"));
    }
    return 0;
}

void TField::SetAsFloat(double v) { SetData(ToData(Variant(v))); }

Currency TField::AsCurrency() const
{
    const TFieldData& d = Data();
    if (std::holds_alternative<std::monostate>(d))
        return Currency();
    switch (FKind) {
    case TStorageKind::skCurrency:
        return Currency::FromRaw(std::get<int64_t>(d));
    case TStorageKind::skString:
        return StrToCurr(std::get<QString>(d));
    case TStorageKind::skBytes:
        RaiseConvert(QStringLiteral("Currency"));
    default:
        return Currency(AsFloat());
    }
}

void TField::SetAsCurrency(Currency v)
{
    if (FKind == TStorageKind::skCurrency)
        SetData(v.Raw());
    else
        SetData(ToData(Variant(v)));
}

bool TField::AsBoolean() const
{
    const TFieldData& d = Data();
    if (std::holds_alternative<std::monostate>(d))
        return false;
    switch (FKind) {
    case TStorageKind::skInteger:
    case TStorageKind::skBoolean:
    case TStorageKind::skCurrency:
        return std::get<int64_t>(d) != 0;
    case TStorageKind::skString:
        return StrToBool(Trim(std::get<QString>(d)));
    case TStorageKind::skFloat:
    case TStorageKind::skDateTime:
    case TStorageKind::skBytes:
        RaiseConvert(QStringLiteral("Boolean"));
    }
    return false;
}

void TField::SetAsBoolean(bool v)
{
    if (FKind == TStorageKind::skBoolean)
        SetData(int64_t(v ? 1 : 0));
    else
        SetData(ToData(Variant(v)));
}

TDateTime TField::AsDateTime() const
{
    const TFieldData& d = Data();
    if (std::holds_alternative<std::monostate>(d))
        return TDateTime();
    switch (FKind) {
    case TStorageKind::skDateTime:
    case TStorageKind::skFloat:
        return std::get<double>(d);
    case TStorageKind::skString:
        return StrToDateTime(std::get<QString>(d));
    case TStorageKind::skInteger:
    case TStorageKind::skCurrency:
        return AsFloat();
    default:
        RaiseConvert(QStringLiteral("DateTime"));
    }
}

void TField::SetAsDateTime(TDateTime v) { SetData(ToData(Variant(v))); }

QByteArray TField::AsBytes() const
{
    const TFieldData& d = Data();
    if (const auto* b = std::get_if<QByteArray>(&d))
        return *b;
    if (const auto* s = std::get_if<QString>(&d))
        return s->toUtf8();
    return IsNull() ? QByteArray() : AsString().toUtf8();
}

void TField::SetAsBytes(const QByteArray& v)
{
    if (FKind == TStorageKind::skBytes)
        SetData(v);
    else if (FKind == TStorageKind::skString)
        SetData(QString::fromUtf8(v));
    else
        RaiseConvert(QStringLiteral("Bytes"));
}

QString TField::DisplayText() const
{
    if (IsNull())
        return {};
    if (!FDisplayFormat.isEmpty()) {
        switch (FKind) {
        case TStorageKind::skInteger:
        case TStorageKind::skFloat:
            return FormatFloat(FDisplayFormat, AsFloat());
        case TStorageKind::skCurrency:
            return FormatCurr(FDisplayFormat, AsCurrency());
        case TStorageKind::skDateTime:
            return FormatDateTime(FDisplayFormat, AsDateTime());
        default:
            break;
        }
    }
    return AsString();
}

QString TField::Text() const
{
    if (!FEditFormat.isEmpty() && !IsNull() && (FKind == TStorageKind::skFloat || FKind == TStorageKind::skInteger))
        return FormatFloat(FEditFormat, AsFloat());
    return AsString();
}

void TField::Assign(const TField& source)
{
    if (source.IsNull())
        Clear();
    else if (source.FKind == FKind)
        SetData(source.Data());
    else
        SetAsVariant(source.AsVariant());
}

void TStringField::Normalize(TFieldData& d) const
{
    if (auto* s = std::get_if<QString>(&d); s && Size() > 0 && s->size() > Size())
        s->truncate(Size());
}

QString TFloatField::DisplayText() const
{
    if (IsNull() || !DisplayFormat().isEmpty() || !FCurrency)
        return TField::DisplayText();
    return FloatToStrF(AsFloat(), TFloatFormat::ffCurrency, FPrecision, FormatSettings().CurrencyDecimals);
}

QString TDateTimeField::DisplayText() const
{
    return TField::DisplayText();
}

void TBlobField::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    LoadFromStream(f);
}

void TBlobField::SaveToFile(const QString& fileName) const
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    SaveToStream(f);
}

void TBlobField::LoadFromStream(QIODevice& stream)
{
    SetAsBytes(stream.readAll());
}

void TBlobField::SaveToStream(QIODevice& stream) const
{
    const QByteArray bytes = StorageKind() == TStorageKind::skString ? AsString().toUtf8() : AsBytes();
    if (stream.write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Write error: %1").arg(stream.errorString()));
}

int TBlobField::BlobSize() const
{
    return int(AsBytes().size());
}

std::unique_ptr<TField> CreateFieldOfType(TFieldType type, int size)
{
    using enum TFieldType;
    std::unique_ptr<TField> f;
    switch (type) {
    case ftString: case ftFixedChar: case ftGuid: f = std::make_unique<TStringField>(size); break;
    case ftWideString: case ftFixedWideChar: f = std::make_unique<TWideStringField>(size); break;
    case ftSmallint: f = std::make_unique<TSmallintField>(); break;
    case ftInteger: f = std::make_unique<TIntegerField>(); break;
    case ftWord: f = std::make_unique<TWordField>(); break;
    case ftByte: f = std::make_unique<TByteField>(); break;
    case ftAutoInc: f = std::make_unique<TAutoIncField>(); break;
    case ftLargeint: f = std::make_unique<TLargeintField>(); break;
    case ftBoolean: f = std::make_unique<TBooleanField>(); break;
    case ftFloat: f = std::make_unique<TFloatField>(); break;
    case ftCurrency: f = std::make_unique<TCurrencyField>(); break;
    case ftBCD: f = std::make_unique<TBCDField>(); break;
    case ftFMTBcd: f = std::make_unique<TFMTBCDField>(); break;
    case ftDate: f = std::make_unique<TDateField>(); break;
    case ftTime: f = std::make_unique<TTimeField>(); break;
    case ftDateTime: f = std::make_unique<TDateTimeField>(); break;
    case ftTimeStamp: f = std::make_unique<TSQLTimeStampField>(); break;
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes: case ftTypedBinary: f = std::make_unique<TBlobField>(); break;
    case ftMemo: case ftFmtMemo: f = std::make_unique<TMemoField>(); break;
    case ftWideMemo: f = std::make_unique<TWideMemoField>(); break;
    case ftDataSet: f = std::make_unique<TDataSetField>(); break;
    default:
        throw EDataSetError(QStringLiteral("Field type %1 is not supported").arg(FieldTypeName(type)));
    }
    if (StorageKindOf(type) == TStorageKind::skString || StorageKindOf(type) == TStorageKind::skBytes)
        f->SetSize(size);
    return f;
}
