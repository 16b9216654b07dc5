// The server's system catalogue, its @@ values and the registered routines, as the
// embedded library sees them: read-only virtual tables computed when they are read, and
// user functions.
#include "Platform/database/DbError.h"
#include "Platform/rtl/Exception.h"
#include "Platform/database/DbInternal.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/DbSchemaChange.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <sqlite3.h>

#include <climits>

namespace {

// ---------------------------------------------------------------------------------------
// Value conversion between the library and the engine

TDbValue FromLibrary(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const int64_t i = sqlite3_value_int64(v);
        return (i >= INT_MIN && i <= INT_MAX) ? TDbValue::Integer(int(i)) : TDbValue::Int64(i);
    }
    case SQLITE_FLOAT:
        return TDbValue::Float(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(v));
        return TDbValue::String(QString::fromUtf16(text, sqlite3_value_bytes16(v) / int(sizeof(char16_t))));
    }
    case SQLITE_BLOB:
        return TDbValue::Blob(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default:
        return TDbValue::Null();
    }
}

void ToLibrary(sqlite3_context* ctx, const TDbValue& v)
{
    switch (v.DataType()) {
    case TDbDataType::dtInteger:
    case TDbDataType::dtInt64:
        sqlite3_result_int64(ctx, v.AsInt64());
        break;
    case TDbDataType::dtBoolean:
        sqlite3_result_int(ctx, v.AsBoolean() ? 1 : 0);
        break;
    case TDbDataType::dtFloat:
    case TDbDataType::dtDateTime:
        sqlite3_result_double(ctx, v.AsFloat());
        break;
    case TDbDataType::dtCurrency:
        sqlite3_result_double(ctx, v.AsCurrency().ToDouble());
        break;
    case TDbDataType::dtString: {
        const QString s = v.AsString();
        sqlite3_result_text16(ctx, s.utf16(), int(s.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
        break;
    }
    case TDbDataType::dtBlob: {
        const QByteArray b = v.AsBlob();
        sqlite3_result_blob(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        sqlite3_result_null(ctx);
    }
}

// ---------------------------------------------------------------------------------------
// A read-only virtual table whose rows a function computes when it is read. Arguments
// (table-valued functions) are hidden columns after the visible ones.

using TRowsFunction = std::function<QList<QList<TDbValue>>(const QList<TDbValue>& args)>;

struct TTableSpec {
    QStringList Columns;   // declarations
    int ArgCount = 0;
    TRowsFunction Rows;
};

struct TTable : sqlite3_vtab {
    TTableSpec* Spec;
};

struct TCursor : sqlite3_vtab_cursor {
    QList<QList<TDbValue>> Rows;
    QList<TDbValue> Args;
    int Index = 0;
};

int TableConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err)
{
    auto* spec = static_cast<TTableSpec*>(aux);
    QStringList decl = spec->Columns;
    for (int i = 0; i < spec->ArgCount; ++i)
        decl << QStringLiteral("arg%1 HIDDEN").arg(i);
    const QByteArray sql = (QStringLiteral("CREATE TABLE x(") + decl.join(QStringLiteral(", ")) + u')').toUtf8();
    const int rc = sqlite3_declare_vtab(db, sql.constData());
    if (rc != SQLITE_OK) {
        *err = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* table = new TTable();
    table->Spec = spec;
    *out = table;
    return SQLITE_OK;
}

int TableDisconnect(sqlite3_vtab* vtab)
{
    delete static_cast<TTable*>(vtab);
    return SQLITE_OK;
}

int TableBestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    const TTableSpec* spec = static_cast<TTable*>(vtab)->Spec;
    const int visible = int(spec->Columns.size());
    unsigned given = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        if (c.iColumn < visible || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        const int arg = c.iColumn - visible;
        if (!c.usable)
            continue;
        info->aConstraintUsage[i].argvIndex = arg + 1;
        info->aConstraintUsage[i].omit = 1;
        given |= 1u << arg;
    }
    if (spec->ArgCount > 0 && given != (1u << spec->ArgCount) - 1)
        return SQLITE_CONSTRAINT;   // every argument is needed
    info->estimatedCost = 1000;
    return SQLITE_OK;
}

int TableOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = new TCursor();
    return SQLITE_OK;
}

int TableClose(sqlite3_vtab_cursor* cursor)
{
    delete static_cast<TCursor*>(cursor);
    return SQLITE_OK;
}

int TableFilter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = static_cast<TCursor*>(cur);
    auto* table = static_cast<TTable*>(cur->pVtab);
    cursor->Args.clear();
    for (int i = 0; i < argc; ++i)
        cursor->Args.append(FromLibrary(argv[i]));
    cursor->Index = 0;
    try {
        cursor->Rows = table->Spec->Rows(cursor->Args);
    } catch (const std::exception& e) {
        sqlite3_free(table->zErrMsg);
        table->zErrMsg = sqlite3_mprintf("%s", ExceptionMessage(e).toUtf8().constData());
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int TableNext(sqlite3_vtab_cursor* cur)
{
    ++static_cast<TCursor*>(cur)->Index;
    return SQLITE_OK;
}

int TableEof(sqlite3_vtab_cursor* cur)
{
    auto* cursor = static_cast<TCursor*>(cur);
    return cursor->Index >= cursor->Rows.size();
}

int TableColumn(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int column)
{
    auto* cursor = static_cast<TCursor*>(cur);
    const QList<TDbValue>& row = cursor->Rows[cursor->Index];
    const int visible = int(static_cast<TTable*>(cur->pVtab)->Spec->Columns.size());
    if (column < visible)
        ToLibrary(ctx, column < row.size() ? row[column] : TDbValue());
    else if (column - visible < cursor->Args.size())
        ToLibrary(ctx, cursor->Args[column - visible]);
    else
        sqlite3_result_null(ctx);
    return SQLITE_OK;
}

int TableRowid(sqlite3_vtab_cursor* cur, sqlite3_int64* rowid)
{
    *rowid = static_cast<TCursor*>(cur)->Index + 1;
    return SQLITE_OK;
}

// Eponymous only: the table exists under its name without CREATE VIRTUAL TABLE.
const sqlite3_module TableModule = {
    0,                  // iVersion
    nullptr,            // xCreate
    &TableConnect,      // xConnect
    &TableBestIndex,
    &TableDisconnect,
    nullptr,            // xDestroy
    &TableOpen,
    &TableClose,
    &TableFilter,
    &TableNext,
    &TableEof,
    &TableColumn,
    &TableRowid,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

void AddTable(sqlite3* db, const QString& name, QStringList columns, int argCount, TRowsFunction rows)
{
    auto* spec = new TTableSpec{std::move(columns), argCount, std::move(rows)};
    sqlite3_create_module_v2(db, name.toUtf8().constData(), &TableModule, spec,
                             [](void* p) { delete static_cast<TTableSpec*>(p); });
}

// ---------------------------------------------------------------------------------------
// Catalogue contents

// Every object of the catalogue: tables, views and triggers with their row number in the
// schema table as id (as OBJECT_ID gives it), the tables' constraints, and the registered
// routines.
struct TCatalogueObject {
    int Id;
    QString Name;
    QString XType;     // U, V, TR, PK, UQ, F, C, D, P, FN, TF
    int Parent;        // the table of a trigger or a constraint
    bool Disabled;     // a constraint that is switched off
    bool NotForReplication;
};

QString ConstraintXType(TDbClauseKind AKind)
{
    switch (AKind) {
    case TDbClauseKind::ckPrimaryKey: return QStringLiteral("PK");
    case TDbClauseKind::ckUnique: return QStringLiteral("UQ");
    case TDbClauseKind::ckForeignKey: return QStringLiteral("F");
    case TDbClauseKind::ckDefault: return QStringLiteral("D");
    default: return QStringLiteral("C");
    }
}

QList<TCatalogueObject> CatalogueObjects(sqlite3* db)
{
    QList<TCatalogueObject> objects;
    const QList<TDbSchemaEntry> entries = DbSchemaEntries(db);
    QHash<QString, int> tableIds;
    for (const TDbSchemaEntry& e : entries)
        if (e.Type == u"table")
            tableIds.insert(e.Name.toLower(), e.Id);
    for (const TDbSchemaEntry& e : entries) {
        if (e.Type == u"table") {
            objects.append({e.Id, e.Name, QStringLiteral("U"), 0, false, false});
            for (const auto& n : DbCachedDefinition(e.Sql).AllConstraints())
                objects.append({DbConstraintObjectId(n.Clause->Name), n.Clause->Name, ConstraintXType(n.Clause->Kind), e.Id,
                                n.Clause->Disabled, n.Clause->NotForReplication});
        } else if (e.Type == u"view") {
            objects.append({e.Id, e.Name, QStringLiteral("V"), 0, false, false});
        } else if (e.Type == u"trigger") {
            objects.append({e.Id, e.Name, QStringLiteral("TR"), tableIds.value(e.Table.toLower()), false, false});
        }
    }
    for (const TDbProcedureDef& p : DbProcedures())
        objects.append({DbRoutineObjectId(p.Name), p.Name, QStringLiteral("P"), 0, false, false});
    for (const TDbScalarFunctionDef& f : DbScalarFunctions())
        objects.append({DbRoutineObjectId(f.Name), f.Name, QStringLiteral("FN"), 0, false, false});
    for (const TDbTableFunctionDef& f : DbTableFunctions())
        objects.append({DbRoutineObjectId(f.Name), f.Name, QStringLiteral("TF"), 0, false, false});
    return objects;
}

struct TColumnInfo {
    QString Name;
    QString Declared;
    bool NotNull;
    QString Default;
    bool HasDefault;
};

QList<TColumnInfo> TableColumns(sqlite3* db, const QString& table)
{
    QList<TColumnInfo> columns;
    DbForEachRow(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?1)"), {table},
                 [&](sqlite3_stmt* s) {
                     columns.append({DbColumnText(s, 0), DbColumnText(s, 1), sqlite3_column_int(s, 2) != 0,
                                     DbColumnText(s, 3), sqlite3_column_type(s, 3) != SQLITE_NULL});
                 });
    return columns;
}

// The server's description of a declared type: base name, type code, length, precision
// and scale (-1 where it has none).
struct TServerType {
    QString Name;
    int Code = 0;
    int Length = 0;
    int CharLength = -2;   // -2: not a text type; -1: (max)
    int Precision = -1;
    int Scale = -1;
};

TServerType ServerTypeOf(const QString& declared)
{
    TServerType t;
    const QString d = declared.trimmed().toLower();
    t.Name = d.section(u'(', 0, 0).trimmed();
    if (t.Name == u"integer")
        t.Name = QStringLiteral("int");
    QList<int> sizes;
    bool max = false;
    if (d.contains(u'(')) {
        const QString inner = d.section(u'(', 1).section(u')', 0, 0);
        for (const QString& part : inner.split(u','))
            if (part.trimmed() == u"max")
                max = true;
            else
                sizes << part.trimmed().toInt();
    }
    struct TFixed {
        const char16_t* Name;
        int Code;
        int Length;
        int Precision;
        int Scale;
    };
    static const TFixed fixed[] = {
        {u"bigint", 127, 8, 19, 0},       {u"int", 56, 4, 10, 0},          {u"smallint", 52, 2, 5, 0},
        {u"tinyint", 48, 1, 3, 0},        {u"bit", 104, 1, -1, -1},        {u"datetime", 61, 8, -1, -1},
        {u"smalldatetime", 58, 4, -1, -1}, {u"date", 40, 3, -1, -1},        {u"time", 41, 5, -1, -1},
        {u"datetime2", 42, 8, -1, -1},    {u"float", 62, 8, 53, -1},       {u"real", 59, 4, 24, -1},
        {u"money", 60, 8, 19, 4},         {u"smallmoney", 122, 4, 10, 4},  {u"uniqueidentifier", 36, 16, -1, -1},
        {u"text", 35, 16, -1, -1},        {u"ntext", 99, 16, -1, -1},      {u"image", 34, 16, -1, -1},
        {u"decimal", 106, 9, 18, 0},      {u"numeric", 108, 9, 18, 0},
    };
    for (const TFixed& f : fixed)
        if (t.Name == QStringView(f.Name)) {
            t.Code = f.Code;
            t.Length = f.Length;
            t.Precision = f.Precision;
            t.Scale = f.Scale;
            // The server gives the old long types the largest length they hold.
            if (t.Code == 35 || t.Code == 34)
                t.CharLength = 2147483647;
            else if (t.Code == 99)
                t.CharLength = 1073741823;
            if ((t.Code == 106 || t.Code == 108) && !sizes.isEmpty()) {
                t.Precision = sizes[0];
                t.Scale = sizes.size() > 1 ? sizes[1] : 0;
            }
            return t;
        }
    struct TChars {
        const char16_t* Name;
        int Code;
        int BytesPerChar;
    };
    static const TChars chars[] = {{u"varchar", 167, 1}, {u"char", 175, 1},     {u"nvarchar", 231, 2},
                                   {u"nchar", 239, 2},   {u"varbinary", 165, 1}, {u"binary", 173, 1}};
    for (const TChars& c : chars)
        if (t.Name == QStringView(c.Name)) {
            t.Code = c.Code;
            t.CharLength = max ? -1 : (sizes.isEmpty() ? 1 : sizes[0]);
            t.Length = t.CharLength < 0 ? -1 : t.CharLength * c.BytesPerChar;
            return t;
        }
    return t;
}

TServerType ServerTypeOf(TDbDataType type)
{
    switch (type) {
    case TDbDataType::dtInteger: return ServerTypeOf(QStringLiteral("int"));
    case TDbDataType::dtInt64: return ServerTypeOf(QStringLiteral("bigint"));
    case TDbDataType::dtFloat: return ServerTypeOf(QStringLiteral("float"));
    case TDbDataType::dtCurrency: return ServerTypeOf(QStringLiteral("money"));
    case TDbDataType::dtBoolean: return ServerTypeOf(QStringLiteral("bit"));
    case TDbDataType::dtDateTime: return ServerTypeOf(QStringLiteral("datetime"));
    case TDbDataType::dtBlob: return ServerTypeOf(QStringLiteral("varbinary(max)"));
    default: return ServerTypeOf(QStringLiteral("nvarchar(max)"));
    }
}

TDbValue OrNull(int value, int none)
{
    return value == none ? TDbValue::Null() : TDbValue(value);
}

void RegisterCatalogueTables(sqlite3* db, TDbConnection* conn)
{
    TDbEngineShared* engine = &conn->Engine();

    AddTable(db, QStringLiteral("sysobjects"),
             {QStringLiteral("name TEXT COLLATE NOCASE"), QStringLiteral("id INTEGER"),
              QStringLiteral("xtype TEXT COLLATE NOCASE"), QStringLiteral("type TEXT COLLATE NOCASE"),
              QStringLiteral("uid INTEGER"), QStringLiteral("parent_obj INTEGER"), QStringLiteral("status INTEGER")},
             0, [db](const QList<TDbValue>&) {
                 QList<QList<TDbValue>> rows;
                 for (const TCatalogueObject& o : CatalogueObjects(db))
                     rows.append({TDbValue(o.Name), TDbValue(o.Id), TDbValue(o.XType), TDbValue(o.XType), TDbValue(1),
                                  TDbValue(o.Parent), TDbValue(0)});
                 return rows;
             });

    AddTable(db, QStringLiteral("syscolumns"),
             {QStringLiteral("id INTEGER"), QStringLiteral("name TEXT COLLATE NOCASE"), QStringLiteral("colid INTEGER"),
              QStringLiteral("xtype INTEGER"), QStringLiteral("length INTEGER"), QStringLiteral("isnullable INTEGER"),
              QStringLiteral("isoutparam INTEGER")},
             0, [db](const QList<TDbValue>&) {
                 QList<QList<TDbValue>> rows;
                 for (const TDbSchemaEntry& o : DbSchemaEntries(db)) {
                     if (o.Type != u"table" && o.Type != u"view")
                         continue;
                     int colid = 0;
                     for (const TColumnInfo& c : TableColumns(db, o.Name)) {
                         const TServerType t = ServerTypeOf(c.Declared);
                         rows.append({TDbValue(o.Id), TDbValue(c.Name), TDbValue(++colid), TDbValue(t.Code),
                                      TDbValue(t.Length), TDbValue(c.NotNull ? 0 : 1), TDbValue(0)});
                     }
                 }
                 // Parameters of procedures are columns of the procedure, named with '@'.
                 for (const TDbProcedureDef& p : DbProcedures()) {
                     const int id = DbRoutineObjectId(p.Name);
                     int colid = 0;
                     for (const TDbProcParamDef& param : p.Params) {
                         const TServerType t = ServerTypeOf(param.DataType);
                         const bool out = param.Direction != TDbParamDirection::pdInput;
                         rows.append({TDbValue(id), TDbValue(u'@' + param.Name), TDbValue(++colid), TDbValue(t.Code),
                                      TDbValue(t.Length), TDbValue(1), TDbValue(out ? 1 : 0)});
                     }
                 }
                 return rows;
             });

    AddTable(db, QStringLiteral("INFORMATION_SCHEMA_TABLES"),
             {QStringLiteral("TABLE_CATALOG TEXT COLLATE NOCASE"), QStringLiteral("TABLE_SCHEMA TEXT COLLATE NOCASE"),
              QStringLiteral("TABLE_NAME TEXT COLLATE NOCASE"), QStringLiteral("TABLE_TYPE TEXT COLLATE NOCASE")},
             0, [db, engine](const QList<TDbValue>&) {
                 QList<QList<TDbValue>> rows;
                 for (const TDbSchemaEntry& o : DbSchemaEntries(db))
                     if (o.Type == u"table" || o.Type == u"view")
                         rows.append({TDbValue(engine->DatabaseName), TDbValue(QStringLiteral("dbo")), TDbValue(o.Name),
                                      TDbValue(o.Type == u"table" ? QStringLiteral("BASE TABLE") : QStringLiteral("VIEW"))});
                 return rows;
             });

    AddTable(db, QStringLiteral("INFORMATION_SCHEMA_COLUMNS"),
             {QStringLiteral("TABLE_CATALOG TEXT COLLATE NOCASE"), QStringLiteral("TABLE_SCHEMA TEXT COLLATE NOCASE"),
              QStringLiteral("TABLE_NAME TEXT COLLATE NOCASE"), QStringLiteral("COLUMN_NAME TEXT COLLATE NOCASE"),
              QStringLiteral("ORDINAL_POSITION INTEGER"), QStringLiteral("COLUMN_DEFAULT TEXT"),
              QStringLiteral("IS_NULLABLE TEXT COLLATE NOCASE"), QStringLiteral("DATA_TYPE TEXT COLLATE NOCASE"),
              QStringLiteral("CHARACTER_MAXIMUM_LENGTH INTEGER"), QStringLiteral("NUMERIC_PRECISION INTEGER"),
              QStringLiteral("NUMERIC_SCALE INTEGER")},
             0, [db, engine](const QList<TDbValue>&) {
                 QList<QList<TDbValue>> rows;
                 for (const TDbSchemaEntry& o : DbSchemaEntries(db)) {
                     if (o.Type != u"table" && o.Type != u"view")
                         continue;
                     int position = 0;
                     for (const TColumnInfo& c : TableColumns(db, o.Name)) {
                         const TServerType t = ServerTypeOf(c.Declared);
                         rows.append({TDbValue(engine->DatabaseName), TDbValue(QStringLiteral("dbo")), TDbValue(o.Name),
                                      TDbValue(c.Name), TDbValue(++position),
                                      c.HasDefault ? TDbValue(c.Default) : TDbValue::Null(),
                                      TDbValue(c.NotNull ? QStringLiteral("NO") : QStringLiteral("YES")),
                                      TDbValue(t.Name), OrNull(t.CharLength, -2), OrNull(t.Precision, -1),
                                      OrNull(t.Scale, -1)});
                     }
                 }
                 return rows;
             });

    AddTable(db, QStringLiteral("sysprocesses"),
             {QStringLiteral("spid INTEGER"), QStringLiteral("blocked INTEGER"), QStringLiteral("dbid INTEGER"),
              QStringLiteral("status TEXT COLLATE NOCASE"), QStringLiteral("hostname TEXT COLLATE NOCASE"),
              QStringLiteral("program_name TEXT COLLATE NOCASE"), QStringLiteral("hostprocess TEXT COLLATE NOCASE"),
              QStringLiteral("loginame TEXT COLLATE NOCASE")},
             0, [conn](const QList<TDbValue>&) {
                 QList<QList<TDbValue>> rows;
                 const int current = conn->Current ? conn->Current->Spid : 0;
                 const QString pid = QString::number(QCoreApplication::applicationPid());
                 for (const TDbSessionInfo& s : DbLiveSessions())
                     rows.append({TDbValue(s.Spid), TDbValue(0), TDbValue(s.DatabaseId),
                                  TDbValue(s.Spid == current ? QStringLiteral("runnable") : QStringLiteral("sleeping")),
                                  TDbValue(s.HostName), TDbValue(s.ProgramName), TDbValue(pid), TDbValue(QString())});
                 return rows;
             });

    // The linked servers that sp_addlinkedserver added, numbered from 1 in the order added
    // (the server numbers itself 0); each reached through its own name.
    AddTable(db, QStringLiteral("sys_servers"),
             {QStringLiteral("server_id INTEGER"), QStringLiteral("name TEXT COLLATE NOCASE"),
              QStringLiteral("product TEXT COLLATE NOCASE"), QStringLiteral("provider TEXT COLLATE NOCASE"),
              QStringLiteral("data_source TEXT COLLATE NOCASE"), QStringLiteral("catalog TEXT COLLATE NOCASE"),
              QStringLiteral("is_linked INTEGER")},
             0, [](const QList<TDbValue>&) {
                 QList<QList<TDbValue>> rows;
                 int id = 0;
                 for (const QString& name : DbLinkedServerNames())
                     rows.append({TDbValue(++id), TDbValue(name), TDbValue(QStringLiteral("SQL Server")),
                                  TDbValue(QStringLiteral("SQLNCLI")), TDbValue(name), TDbValue::Null(), TDbValue(1)});
                 return rows;
             });

    AddTable(db, QStringLiteral("sysdatabases"),
             {QStringLiteral("name TEXT COLLATE NOCASE"), QStringLiteral("dbid INTEGER")}, 0,
             [](const QList<TDbValue>&) {
                 QList<QList<TDbValue>> rows;
                 for (const auto& d : DbLiveDatabases())
                     rows.append({TDbValue(d.first), TDbValue(d.second)});
                 return rows;
             });

    // Database users: the embedded engine has no logins of its own, so the list is empty.
    AddTable(db, QStringLiteral("sys_database_principals"),
             {QStringLiteral("name TEXT COLLATE NOCASE"), QStringLiteral("principal_id INTEGER"),
              QStringLiteral("type TEXT COLLATE NOCASE"), QStringLiteral("type_desc TEXT COLLATE NOCASE"),
              QStringLiteral("default_schema_name TEXT COLLATE NOCASE")},
             0, [](const QList<TDbValue>&) { return QList<QList<TDbValue>>(); });

    for (const TDbTableFunctionDef& f : DbTableFunctions()) {
        if (f.SessionBody) {
            const TDbTableSessionBody body = f.SessionBody;
            AddTable(db, f.Name, f.Columns, int(f.ArgNames.size()), [body, conn](const QList<TDbValue>& args) {
                TDbSessionData* current = conn->Current;
                if (!current || !current->Owner)
                    throw EDatabaseError(dbeGeneral,
                                         QStringLiteral("A function that reads the database was called outside a session's statement"));
                return body(*current->Owner, args);
            });
            continue;
        }
        const TDbTableBody body = f.Body;
        AddTable(db, f.Name, f.Columns, int(f.ArgNames.size()),
                 [body](const QList<TDbValue>& args) { return body(args); });
    }
}

// ---------------------------------------------------------------------------------------
// @@ values and registered scalar functions

void ServerVariable(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* conn = static_cast<TDbConnection*>(sqlite3_user_data(ctx));
    const TDbSessionData* s = conn->Current;
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))).toUpper();
    if (name == u"VERSION") {
        ToLibrary(ctx, TDbValue(TDbEngine::VersionText()));
        return;
    }
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    if (name == u"SPID")
        sqlite3_result_int(ctx, s->Spid);
    else if (name == u"TRANCOUNT")
        sqlite3_result_int(ctx, s->TranCount);
    else if (name == u"IDENTITY") {
        if (s->Identity > 0)
            sqlite3_result_int64(ctx, s->Identity);
        else
            sqlite3_result_null(ctx);
    } else if (name == u"ROWCOUNT")
        sqlite3_result_int(ctx, s->RowCount);
    else if (name == u"ERROR")
        sqlite3_result_int(ctx, s->LastError);
    else if (name == u"LOCK_TIMEOUT")
        sqlite3_result_int(ctx, s->LockTimeOut);
    else if (name == u"DATEFIRST")
        sqlite3_result_int(ctx, s->DateFirst);
    else if (name == u"FETCH_STATUS")
        sqlite3_result_int(ctx, s->FetchStatus);
    else {
        const QByteArray message = ("Unknown global variable @@" + name).toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
}

void CallScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* body = static_cast<const TDbScalarBody*>(sqlite3_user_data(ctx));
    QList<TDbValue> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(FromLibrary(argv[i]));
    try {
        ToLibrary(ctx, (*body)(args));
    } catch (const std::exception& e) {
        const QByteArray message = ExceptionMessage(e).toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
}

// A registered function that reads the database runs on the session whose statement calls
// it: the connection's current session.
struct TSessionFunction {
    TDbScalarSessionBody Body;
    TDbConnection* Conn;
};

void CallSessionScalar(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* f = static_cast<const TSessionFunction*>(sqlite3_user_data(ctx));
    TDbSessionData* current = f->Conn->Current;
    if (!current || !current->Owner) {
        static const char message[] = "A function that reads the database was called outside a session's statement";
        sqlite3_result_error(ctx, message, int(sizeof message - 1));
        return;
    }
    QList<TDbValue> args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(FromLibrary(argv[i]));
    try {
        ToLibrary(ctx, f->Body(*current->Owner, args));
    } catch (const std::exception& e) {
        const QByteArray message = ExceptionMessage(e).toUtf8();
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
    }
}

// SetBatchVariable(name, value) assigns a variable of SELECT @x = ... for the rows after
// this one and gives the value back; BatchVariable(name, initial) reads it, or the value
// the variable had before the statement.
void SetBatchVariableFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* conn = static_cast<TDbConnection*>(sqlite3_user_data(ctx));
    conn->AssignedVariables.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))), FromLibrary(argv[1]));
    sqlite3_result_value(ctx, argv[1]);
}

void BatchVariableFunc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* conn = static_cast<TDbConnection*>(sqlite3_user_data(ctx));
    const auto it = conn->AssignedVariables.constFind(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
    if (it == conn->AssignedVariables.constEnd())
        sqlite3_result_value(ctx, argv[1]);
    else
        ToLibrary(ctx, *it);
}

// HOST_NAME() and APP_NAME(): the host and the program of the session whose statement runs.
template <bool Host>
void SessionNameFunc(sqlite3_context* ctx, int, sqlite3_value**)
{
    const TDbSessionData* s = static_cast<TDbConnection*>(sqlite3_user_data(ctx))->Current;
    if (!s)
        return sqlite3_result_null(ctx);
    if (Host) {
        ToLibrary(ctx, TDbValue(s->HostName));
        return;
    }
    std::lock_guard lock(s->InfoLock);
    ToLibrary(ctx, TDbValue(s->ProgramName));
}

// DB_NAME and DB_ID as this engine names and numbers its database; they replace the
// connection-independent forms of the server functions.
void DbNameOfEngine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const TDbEngineShared& engine = static_cast<TDbConnection*>(sqlite3_user_data(ctx))->Engine();
    if (argc == 1 && (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_int64(argv[0]) != engine.DatabaseId))
        return sqlite3_result_null(ctx);
    ToLibrary(ctx, TDbValue(engine.DatabaseName));
}

void DbIdOfEngine(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const TDbEngineShared& engine = static_cast<TDbConnection*>(sqlite3_user_data(ctx))->Engine();
    if (argc == 1) {
        if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))).trimmed();
        if (name.compare(engine.DatabaseName, Qt::CaseInsensitive) != 0)
            return sqlite3_result_null(ctx);
    }
    sqlite3_result_int(ctx, engine.DatabaseId);
}

QString ArgumentText(sqlite3_value* AValue)
{
    const auto* t = static_cast<const char16_t*>(sqlite3_value_text16(AValue));
    return t ? QString::fromUtf16(t, sqlite3_value_bytes16(AValue) / int(sizeof(char16_t))) : QString();
}

void ResultError(sqlite3_context* ctx, const QString& AMessage)
{
    const QByteArray message = AMessage.toUtf8();
    sqlite3_result_error(ctx, message.constData(), int(message.size()));
}

// OBJECT_ID('[dbo].[Name]'[, type]) over the whole catalogue: tables, views, triggers,
// constraints and registered routines; a temporary table ('#t') has the negative id of
// its row in the temporary schema, as on the server.
void ObjectIdOfCatalogue(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(ctx);
    QString name = ArgumentText(argv[0]).trimmed();
    name = name.section(u'.', -1).trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty())
        return sqlite3_result_null(ctx);
    const QString type = argc == 2 ? ArgumentText(argv[1]).trimmed().toUpper() : QString();
    sqlite3* db = sqlite3_context_db_handle(ctx);
    try {
        if (name.startsWith(u'#')) {
            int64_t id = 0;
            // The translator keeps the '#' in the library's name of a temporary table.
            DbForEachRow(db,
                         QStringLiteral("SELECT rowid FROM temp.sqlite_master WHERE type = 'table' AND (name = ?1 COLLATE "
                                        "NOCASE OR name = ?2 COLLATE NOCASE)"),
                         {name, name.mid(1)}, [&](sqlite3_stmt* s) { id = sqlite3_column_int64(s, 0); });
            return id && (type.isEmpty() || type == u"U") ? sqlite3_result_int64(ctx, -id) : sqlite3_result_null(ctx);
        }
        // A table, view or trigger asked for by its type is a row of the schema table: found
        // there, without the constraints and routines of the whole catalogue.
        const struct {
            const char16_t* XType;
            const char* SchemaType;
        } schemaTypes[] = {{u"U", "table"}, {u"V", "view"}, {u"TR", "trigger"}};
        for (const auto& t : schemaTypes) {
            if (type != QStringView(t.XType))
                continue;
            int64_t id = 0;
            DbForEachRow(db,
                         QStringLiteral("SELECT rowid, name FROM sqlite_schema WHERE type = ?1 AND substr(name, 1, 7) <> 'sqlite_' "
                                        "ORDER BY rowid"),
                         {QString::fromLatin1(t.SchemaType)}, [&](sqlite3_stmt* s) {
                             if (!id && DbColumnText(s, 1).compare(name, Qt::CaseInsensitive) == 0)
                                 id = sqlite3_column_int64(s, 0);
                         });
            return id ? sqlite3_result_int64(ctx, id) : sqlite3_result_null(ctx);
        }
        for (const TCatalogueObject& o : CatalogueObjects(db))
            if (o.Name.compare(name, Qt::CaseInsensitive) == 0 &&
                (type.isEmpty() || o.XType == type || (type == u"IF" && o.XType == u"TF")))
                return sqlite3_result_int64(ctx, o.Id);
        sqlite3_result_null(ctx);
    } catch (const std::exception& e) {
        ResultError(ctx, ExceptionMessage(e));
    }
}

// OBJECTPROPERTY(id, property) for the properties the program asks about; NULL for an
// unknown object or property, as on the server.
void ObjectPropertyOfCatalogue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const int64_t id = sqlite3_value_int64(argv[0]);
    const QString property = ArgumentText(argv[1]).trimmed().toLower();
    try {
        for (const TCatalogueObject& o : CatalogueObjects(sqlite3_context_db_handle(ctx))) {
            if (o.Id != id)
                continue;
            static const QStringList constraintTypes{QStringLiteral("PK"), QStringLiteral("UQ"), QStringLiteral("F"),
                                                     QStringLiteral("C"), QStringLiteral("D")};
            const bool constraint = constraintTypes.contains(o.XType);
            const QHash<QString, QStringList> byType{
                {QStringLiteral("isusertable"), {QStringLiteral("U")}},
                {QStringLiteral("istable"), {QStringLiteral("U")}},
                {QStringLiteral("isview"), {QStringLiteral("V")}},
                {QStringLiteral("isprocedure"), {QStringLiteral("P")}},
                {QStringLiteral("istrigger"), {QStringLiteral("TR")}},
                {QStringLiteral("isscalarfunction"), {QStringLiteral("FN")}},
                {QStringLiteral("istablefunction"), {QStringLiteral("TF")}},
                {QStringLiteral("isconstraint"), constraintTypes},
                {QStringLiteral("isprimarykey"), {QStringLiteral("PK")}},
                {QStringLiteral("isuniquecnst"), {QStringLiteral("UQ")}},
                {QStringLiteral("isforeignkey"), {QStringLiteral("F")}},
                {QStringLiteral("ischeckcnst"), {QStringLiteral("C")}},
                {QStringLiteral("isdefaultcnst"), {QStringLiteral("D")}},
            };
            if (byType.contains(property))
                return sqlite3_result_int(ctx, byType.value(property).contains(o.XType) ? 1 : 0);
            if (property == u"ismsshipped")
                return sqlite3_result_int(ctx, 0);
            if (constraint && property == u"cnstisdisabled")
                return sqlite3_result_int(ctx, o.Disabled ? 1 : 0);
            if (constraint && property == u"cnstisnotrepl")
                return sqlite3_result_int(ctx, o.NotForReplication ? 1 : 0);
            return sqlite3_result_null(ctx);
        }
        sqlite3_result_null(ctx);
    } catch (const std::exception& e) {
        ResultError(ctx, ExceptionMessage(e));
    }
}

// SERVERPROPERTY(name): the release the engine answers as (TDbEngine::ProductVersion).
void ServerProperty(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString name = ArgumentText(argv[0]).trimmed().toLower();
    const QString version = TDbEngine::ProductVersion();
    if (name == u"productversion")
        return ToLibrary(ctx, TDbValue(version));
    if (name == u"productmajorversion")
        return ToLibrary(ctx, TDbValue(version.section(u'.', 0, 0)));
    if (name == u"productminorversion")
        return ToLibrary(ctx, TDbValue(version.section(u'.', 1, 1)));
    if (name == u"productlevel")
        return ToLibrary(ctx, TDbValue(QStringLiteral("RTM")));
    if (name == u"edition")
        return ToLibrary(ctx, TDbValue(QStringLiteral("Embedded")));
    if (name == u"machinename" || name == u"servername")
        return ToLibrary(ctx, TDbValue(QSysInfo::machineHostName()));
    if (name == u"issingleuser")
        return sqlite3_result_int(ctx, 0);
    sqlite3_result_null(ctx);
}

// DATABASEPROPERTYEX(database, property) of this engine's database: one file that every
// connection opens (multi-user), online and writeable, and contained (it has no server
// logins).
void DatabaseProperty(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const TDbEngineShared& engine = static_cast<TDbConnection*>(sqlite3_user_data(ctx))->Engine();
    if (ArgumentText(argv[0]).trimmed().compare(engine.DatabaseName, Qt::CaseInsensitive) != 0)
        return sqlite3_result_null(ctx);
    const QString name = ArgumentText(argv[1]).trimmed().toLower();
    if (name == u"useraccess")
        return ToLibrary(ctx, TDbValue(QStringLiteral("MULTI_USER")));
    if (name == u"status")
        return ToLibrary(ctx, TDbValue(QStringLiteral("ONLINE")));
    if (name == u"updateability")
        return ToLibrary(ctx, TDbValue(QStringLiteral("READ_WRITE")));
    if (name == u"containment")
        return sqlite3_result_int(ctx, 1);
    sqlite3_result_null(ctx);
}

}   // namespace

void DbRegisterCatalogue(sqlite3* db, TDbConnection* conn)
{
    RegisterCatalogueTables(db, conn);
}

void DbRegisterConnectionFunctions(sqlite3* db, TDbConnection* conn)
{
    sqlite3_create_function_v2(db, "ServerVariable", 1, SQLITE_UTF8, conn, &ServerVariable, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "HOST_NAME", 0, SQLITE_UTF8, conn, &SessionNameFunc<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "SetBatchVariable", 2, SQLITE_UTF8, conn, &SetBatchVariableFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "BatchVariable", 2, SQLITE_UTF8, conn, &BatchVariableFunc, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "APP_NAME", 0, SQLITE_UTF8, conn, &SessionNameFunc<false>, nullptr, nullptr, nullptr);
    for (int args = 0; args <= 1; ++args) {
        sqlite3_create_function_v2(db, "DB_NAME", args, SQLITE_UTF8, conn, &DbNameOfEngine, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db, "DB_ID", args, SQLITE_UTF8, conn, &DbIdOfEngine, nullptr, nullptr, nullptr);
    }
    // The catalogue's OBJECT_ID knows constraints and routines too.
    for (int args = 1; args <= 2; ++args)
        sqlite3_create_function_v2(db, "OBJECT_ID", args, SQLITE_UTF8, conn, &ObjectIdOfCatalogue, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "OBJECTPROPERTY", 2, SQLITE_UTF8, conn, &ObjectPropertyOfCatalogue, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "SERVERPROPERTY", 1, SQLITE_UTF8, conn, &ServerProperty, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "DATABASEPROPERTYEX", 2, SQLITE_UTF8, conn, &DatabaseProperty, nullptr, nullptr,
                               nullptr);
    for (const TDbScalarFunctionDef& f : DbScalarFunctions()) {
        if (f.SessionBody) {
            // On failure the library frees the user data itself.
            const int rc = sqlite3_create_function_v2(db, f.Name.toUtf8().constData(), f.ArgCount, SQLITE_UTF8,
                                                      new TSessionFunction{f.SessionBody, conn}, &CallSessionScalar,
                                                      nullptr, nullptr,
                                                      [](void* p) { delete static_cast<TSessionFunction*>(p); });
            if (rc != SQLITE_OK)
                conn->Raise(rc);
            continue;
        }
        const int flags = SQLITE_UTF8 | (f.Deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, f.Name.toUtf8().constData(), f.ArgCount, flags, new TDbScalarBody(f.Body),
                                   &CallScalar, nullptr, nullptr,
                                   [](void* p) { delete static_cast<TDbScalarBody*>(p); });
    }
}

namespace {

// Stable for a name across runs, without regard to case.
uint32_t NameHash(const QString& name)
{
    uint32_t hash = 2166136261u;
    for (const QChar c : name.toLower()) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

}   // namespace

int DbConstraintObjectId(const QString& name)
{
    // Below the ids of routines and above the row numbers of the schema table.
    return int(0x20000000u | (NameHash(name) & 0x1FFFFFFFu));
}

int DbRoutineObjectId(const QString& name)
{
    // Above the row numbers of the schema table, so that ids of routines and of tables
    // never meet.
    const uint32_t hash = NameHash(DbBareObjectName(name));
    return int(0x40000000u | (hash & 0x3FFFFFFFu));
}

// ---------------------------------------------------------------------------------------
// Procedures of the database that the engine ships with

namespace {

// The program asks whether the server has the features of the 2016 release (level 130).
void SQLServerVersion2016OrNewer(TDbCallContext& call)
{
    call.SetOutput(QStringLiteral("AVersion"), TDbValue::Boolean(TDbEngine::CompatibilityLevel >= 130));
}

}   // namespace

void DbRegisterEngineProcedures()
{
    DbRegisterProcedure({QStringLiteral("SQLServerVersion2016OrNewer"),
                         {DbOut(QStringLiteral("AVersion"), TDbDataType::dtBoolean)},
                         &SQLServerVersion2016OrNewer});
    DbRegisterSystemProcedures();
}
