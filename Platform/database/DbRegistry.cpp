#include "Platform/database/DbRegistry.h"

#include "Platform/database/DbError.h"
#include "Platform/database/ServerFunctions.h"

#include <QHash>
#include <atomic>
#include <mutex>
#include <shared_mutex>

namespace {

struct TRegistry {
    std::shared_mutex Lock;
    QHash<QString, TDbProcedureDef> Procedures;        // by lower-case bare name
    QHash<QString, TDbScalarFunctionDef> Functions;
    QHash<QString, TDbTableFunctionDef> TableFunctions;
    QHash<QString, TDbRoutine> TagHandlers;            // by lower-case tag
};

// Built on first use, so that registrations from static objects of any unit find it.
TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

QString Key(const QString& name)
{
    // A procedure called again and again is mostly named by the same text: its key is kept
    // per thread, found by the characters it shares with the name kept.
    thread_local QString lastName, lastKey;
    if (name.constData() == lastName.constData() && name.size() == lastName.size() && !lastName.isNull())
        return lastKey;
    QString key = DbBareObjectName(name).toLower();
    lastName = name;
    lastKey = key;
    return key;
}

}   // namespace

void TDbCallContext::SetOutput(const QString& name, const TDbValue& value)
{
    const int i = FParams.IndexOf(name);
    if (i >= 0)
        FParams.Item(i).Value = value;
    else
        FParams.Set(name, value, TDbParamDirection::pdOutput);
}

namespace {

// The server's name of a parameter's kind, as its conversion errors show it.
QString ServerTypeName(TDbDataType AType)
{
    switch (AType) {
    case TDbDataType::dtInteger: return QStringLiteral("int");
    case TDbDataType::dtInt64: return QStringLiteral("bigint");
    case TDbDataType::dtFloat: return QStringLiteral("float");
    case TDbDataType::dtCurrency: return QStringLiteral("money");
    case TDbDataType::dtBoolean: return QStringLiteral("bit");
    case TDbDataType::dtDateTime: return QStringLiteral("datetime");
    case TDbDataType::dtBlob: return QStringLiteral("varbinary");
    default: return QStringLiteral("varchar");
    }
}

}   // namespace

TDbValue DbProcedureArgument(const TDbProcParamDef& AParam, const TDbValue& AValue)
{
    const TDbDataType type = AParam.DataType;
    if (AValue.IsNull() || type == TDbDataType::dtUnknown || type == AValue.DataType())
        return AValue;
    if (AValue.DataType() == TDbDataType::dtString && type != TDbDataType::dtString && type != TDbDataType::dtBlob) {
        TDbValue converted;
        if (!ServerTextToValue(AValue.AsString(), type, converted))
            throw EDatabaseError(dbeParameterConversion,
                                 QStringLiteral("Error converting data type varchar to %1.").arg(ServerTypeName(type)));
        return converted;
    }
    try {
        switch (type) {
        case TDbDataType::dtInteger: return TDbValue::Integer(AValue.AsInteger());
        case TDbDataType::dtInt64: return TDbValue::Int64(AValue.AsInt64());
        case TDbDataType::dtFloat: return TDbValue::Float(AValue.AsFloat());
        case TDbDataType::dtCurrency: return TDbValue::Money(AValue.AsCurrency());
        case TDbDataType::dtBoolean: return TDbValue::Boolean(AValue.AsBoolean());
        case TDbDataType::dtString: return TDbValue::String(AValue.AsString());
        case TDbDataType::dtDateTime: return TDbValue::DateTime(AValue.AsDateTime());
        case TDbDataType::dtBlob: return TDbValue::Blob(AValue.AsBlob());
        default: return AValue;
        }
    } catch (const Exception&) {
        throw EDatabaseError(dbeParameterConversion, QStringLiteral("Error converting data type %1 to %2.")
                                                         .arg(ServerTypeName(AValue.DataType()), ServerTypeName(type)));
    }
}

QString DbBareObjectName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(u"[dbo].", Qt::CaseInsensitive))
        n = n.mid(6);
    else if (n.startsWith(u"dbo.", Qt::CaseInsensitive))
        n = n.mid(4);
    if (n.size() >= 2 && n.front() == u'[' && n.back() == u']')
        n = n.mid(1, n.size() - 2);
    return n;
}

void DbRegisterProcedure(TDbProcedureDef def)
{
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    def.Name = DbBareObjectName(def.Name);
    r.Procedures.insert(def.Name.toLower(), std::move(def));
}

void DbRegisterScalarFunction(TDbScalarFunctionDef def)
{
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    def.Name = DbBareObjectName(def.Name);
    r.Functions.insert(def.Name.toLower(), std::move(def));
}

void DbRegisterTableFunction(TDbTableFunctionDef def)
{
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    def.Name = DbBareObjectName(def.Name);
    r.TableFunctions.insert(def.Name.toLower(), std::move(def));
}

namespace {

std::atomic<uint64_t> TagHandlersVersion{1};

}   // namespace

void DbRegisterTagHandler(const QString& tag, TDbRoutine handler)
{
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    r.TagHandlers.insert(tag.trimmed().toLower(), std::move(handler));
    ++TagHandlersVersion;
}

uint64_t DbTagHandlersVersion()
{
    return TagHandlersVersion.load();
}

std::optional<TDbProcedureDef> DbUnregisterProcedure(const QString& name)
{
    TRegistry& r = Registry();
    std::unique_lock lock(r.Lock);
    const auto it = r.Procedures.find(Key(name));
    if (it == r.Procedures.end())
        return std::nullopt;
    TDbProcedureDef def = *it;
    r.Procedures.erase(it);
    return def;
}

std::optional<TDbProcedureDef> DbFindProcedure(const QString& name)
{
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    const auto it = r.Procedures.constFind(Key(name));
    if (it == r.Procedures.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<TDbRoutine> DbFindTagHandler(const QString& tag)
{
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    if (r.TagHandlers.isEmpty())
        return std::nullopt;
    const auto it = r.TagHandlers.constFind(tag.trimmed().toLower());
    if (it == r.TagHandlers.constEnd())
        return std::nullopt;
    return *it;
}

QList<TDbProcedureDef> DbProcedures()
{
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    return r.Procedures.values();
}

QList<TDbScalarFunctionDef> DbScalarFunctions()
{
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    return r.Functions.values();
}

QList<TDbTableFunctionDef> DbTableFunctions()
{
    TRegistry& r = Registry();
    std::shared_lock lock(r.Lock);
    return r.TableFunctions.values();
}
