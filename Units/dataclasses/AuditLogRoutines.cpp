#include "Units/dataclasses/AuditLogRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/settings/HotelSetupMX.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <mutex>

namespace AuditLogRoutines {

namespace {

std::mutex GContextLock;
TAuditLogContext GContext;

// How a column's value is written into the log, by the server type of the column:
// date-times as "yyyy-mm-dd hh:nn:ss.zzz", Booleans as 1 and 0, numbers as decimal text.
enum class TValueKind { vkDateTime, vkBoolean, vkInteger, vkNumber, vkText, vkNone };

// By the server type name of the column, as INFORMATION_SCHEMA.COLUMNS gives it.
TValueKind KindOfServerType(const QString& AType)
{
    static const QHash<QString, TValueKind> kinds{
        {QStringLiteral("datetime"), TValueKind::vkDateTime}, {QStringLiteral("smalldatetime"), TValueKind::vkDateTime},
        {QStringLiteral("datetime2"), TValueKind::vkDateTime}, {QStringLiteral("date"), TValueKind::vkDateTime},
        {QStringLiteral("bit"), TValueKind::vkBoolean},        {QStringLiteral("int"), TValueKind::vkInteger},
        {QStringLiteral("bigint"), TValueKind::vkInteger},     {QStringLiteral("smallint"), TValueKind::vkInteger},
        {QStringLiteral("tinyint"), TValueKind::vkInteger},    {QStringLiteral("float"), TValueKind::vkNumber},
        {QStringLiteral("real"), TValueKind::vkNumber},        {QStringLiteral("money"), TValueKind::vkNumber},
        {QStringLiteral("smallmoney"), TValueKind::vkNumber},  {QStringLiteral("decimal"), TValueKind::vkNumber},
        {QStringLiteral("numeric"), TValueKind::vkNumber},
        // Binary values are not logged.
        {QStringLiteral("image"), TValueKind::vkNone},         {QStringLiteral("varbinary"), TValueKind::vkNone},
        {QStringLiteral("binary"), TValueKind::vkNone},
    };
    return kinds.value(AType.toLower(), TValueKind::vkText);
}

// The letter of Audit_Log_Data.Data_Type and of AuditLogText's kind argument.
QString KindCode(TValueKind AKind)
{
    switch (AKind) {
    case TValueKind::vkDateTime: return QStringLiteral("D");
    case TValueKind::vkBoolean: return QStringLiteral("B");
    case TValueKind::vkInteger: return QStringLiteral("N");
    case TValueKind::vkNumber: return QStringLiteral("F");
    default: return QStringLiteral("S");
    }
}

QString NumberText(double AValue, int ADecimals)
{
    QString text = QString::number(AValue, 'f', ADecimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// AuditLogText(value, kind): a column's value as the log stores it.
TDbValue AuditLogText(const QList<TDbValue>& AArgs)
{
    const TDbValue& value = AArgs.at(0);
    if (value.IsNull())
        return TDbValue::Null();
    const QString kind = AArgs.at(1).AsString();
    const bool isNumber = value.DataType() != TDbDataType::dtString && value.DataType() != TDbDataType::dtBlob;
    if (kind == u"D" && isNumber)
        return TDbValue(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), TDateTime(value.AsFloat())));
    if (kind == u"B" && isNumber)
        return TDbValue(value.AsFloat() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    if (kind == u"N" && isNumber)
        return TDbValue(QString::number(value.AsInt64()));
    if (kind == u"F" && isNumber)
        return TDbValue(NumberText(value.AsFloat(), 4));
    return TDbValue(value.AsString());
}

// AuditLogContext(name): who changes the database, for the audit triggers.
TDbValue AuditLogContext(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const TAuditLogContext context = Context();
    const QString name = AArgs.at(0).AsString();
    if (name == u"UserIdNumber")
        return TDbValue(context.UserIdNumber);
    if (name == u"ModifiedBy")
        return TDbValue(context.UserName);
    if (name == u"TerminalName")
        return TDbValue(context.Terminal);
    if (name == u"CashBox")
        return context.CashBox > 0 ? TDbValue(context.CashBox) : TDbValue::Null();
    if (name == u"ProgramPart")
        return TDbValue(context.ProgramPart);
    if (name == u"AppName")
        return TDbValue(ASession.ProgramName());
    if (name == u"HostName")
        return TDbValue(ASession.HostName());
    if (name == u"Database")
        return TDbValue(ASession.DatabaseName());
    return TDbValue::Null();
}

// --- the triggers

struct TAuditedColumn {
    QString Name;
    TValueKind Kind;
    // Logged as THotelSetupMX::MaskedValue, a text.
    bool Secret = false;
};

QList<TAuditedColumn> AuditedColumns(TDbSession& ASession, const TAuditedTable& ATable)
{
    const TDbResultSet rs = ASession.Query(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS "
                                                          "WHERE TABLE_NAME = :T ORDER BY ORDINAL_POSITION"),
                                           {{QStringLiteral("T"), QString::fromLatin1(ATable.Name)}});
    QList<TAuditedColumn> columns;
    for (const auto& row : rs.Rows) {
        const QString name = row.at(0).AsString();
        const TValueKind kind = KindOfServerType(row.at(1).AsString());
        const bool secret = std::any_of(ATable.Secrets.begin(), ATable.Secrets.end(),
                                        [&](const char* s) { return name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; });
        if (kind != TValueKind::vkNone)
            columns.append({name, secret ? TValueKind::vkText : kind, secret});
    }
    return columns;
}

QString Literal(const QString& AText)
{
    QString text = AText;
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString LoggedText(const QString& ARow, const TAuditedColumn& AColumn)
{
    if (AColumn.Secret)
        return QStringLiteral("CASE WHEN %1.%2 IS NULL THEN NULL ELSE %3 END").arg(ARow, QuotedName(AColumn.Name), Literal(THotelSetupMX::MaskedValue));
    return QStringLiteral("AuditLogText(%1.%2, '%3')").arg(ARow, QuotedName(AColumn.Name), KindCode(AColumn.Kind));
}

enum class TAuditEvent { aeInsert = 1, aeUpdate = 2, aeDelete = 3 };

QString TriggerName(const QString& ATable, TAuditEvent AEvent)
{
    static const char* const names[] = {"", "Insert", "Update", "Delete"};
    return QStringLiteral("Audit_%1_%2").arg(ATable, QLatin1String(names[int(AEvent)]));
}

QString TriggerStatement(const QString& ATable, const QList<const char*>& AKeys, const QList<TAuditedColumn>& AColumns,
                         TAuditEvent AEvent)
{
    const QString row = AEvent == TAuditEvent::aeDelete ? QStringLiteral("OLD") : QStringLiteral("NEW");
    const auto changed = [](const TAuditedColumn& c) {
        return QStringLiteral("NOT (OLD.%1 IS NEW.%1 COLLATE BINARY)").arg(QuotedName(c.Name));
    };
    QStringList changes;
    QStringList values;
    for (const TAuditedColumn& c : AColumns) {
        const QString col = Literal(c.Name) + QStringLiteral(" AS Col, '") + KindCode(c.Kind) + QStringLiteral("' AS Kind, ");
        switch (AEvent) {
        case TAuditEvent::aeInsert:
            values << QStringLiteral("SELECT ") + col + QStringLiteral("NULL AS OldV, ") + LoggedText(row, c) +
                          QStringLiteral(" AS NewV WHERE NEW.%1 IS NOT NULL").arg(QuotedName(c.Name));
            break;
        case TAuditEvent::aeUpdate:
            changes << changed(c);
            values << QStringLiteral("SELECT ") + col + LoggedText(QStringLiteral("OLD"), c) + QStringLiteral(" AS OldV, ") +
                          LoggedText(QStringLiteral("NEW"), c) + QStringLiteral(" AS NewV WHERE ") + changed(c);
            break;
        case TAuditEvent::aeDelete:
            values << QStringLiteral("SELECT ") + col + LoggedText(row, c) + QStringLiteral(" AS OldV, NULL AS NewV WHERE OLD.%1 IS NOT NULL")
                                                          .arg(QuotedName(c.Name));
            break;
        }
    }
    QStringList keys;
    QStringList keyData;
    for (int i = 0; i < 4; ++i) {
        if (i >= AKeys.size()) {
            keys << QStringLiteral("NULL");
            continue;
        }
        const QString key = QString::fromLatin1(AKeys.at(i));
        TValueKind kind = TValueKind::vkText;
        for (const TAuditedColumn& c : AColumns)
            if (c.Name.compare(key, Qt::CaseInsensitive) == 0)
                kind = c.Kind;
        const QString text = LoggedText(row, {key, kind});
        keys << text;
        keyData << (i == 0 ? QString() : QStringLiteral("',', ")) + Literal(key + QLatin1Char('=')) + QStringLiteral(", ") + text;
    }
    QStringList keyNames;
    for (const char* key : AKeys)
        keyNames << QString::fromLatin1(key);

    static const char* const events[] = {"", "INSERT", "UPDATE", "DELETE"};
    QString sql = QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3\n")
                      .arg(TriggerName(ATable, AEvent), QLatin1String(events[int(AEvent)]), QuotedName(ATable));
    if (AEvent == TAuditEvent::aeUpdate)
        sql += QStringLiteral("WHEN ") + changes.join(QStringLiteral("\n  OR ")) + QLatin1Char('\n');
    sql += QStringLiteral(
               "BEGIN\n"
               "INSERT INTO Audit_Log_Transactions (Table_Name, Table_Schema, Audit_Action_Id, Affected_Rows, Modified_Date, "
               "RealDateTime, Modified_By, FK_UserIdNumber, App_Name, Host_Name, TerminalName, ProgramPart, [Database], "
               "FK_CashBox, SysObj_Id)\n"
               "VALUES (%1, 'dbo', %2, 1, GETDATE(), GETDATE(), AuditLogContext('ModifiedBy'), AuditLogContext('UserIdNumber'), "
               "AuditLogContext('AppName'), AuditLogContext('HostName'), AuditLogContext('TerminalName'), "
               "AuditLogContext('ProgramPart'), AuditLogContext('Database'), AuditLogContext('CashBox'), OBJECT_ID(%1));\n"
               "INSERT INTO Audit_Log_Data (Audit_Log_Transaction_Id, Col_Name, Data_Type, Key1, Key2, Key3, Key4, Old_Value, "
               "New_Value, Old_Value_Long, New_Value_Long, Primary_Key, Primary_Key_Data)\n"
               "SELECT (SELECT MAX(Audit_Log_Transaction_Id) FROM Audit_Log_Transactions), c.Col, c.Kind, %3, "
               "substr(c.OldV, 1, 8000), substr(c.NewV, 1, 8000), c.OldV, c.NewV, %4, CONCAT(%5)\n"
               "FROM (\n%6\n) c;\n"
               "END")
               .arg(Literal(ATable))
               .arg(int(AEvent))
               .arg(keys.join(QStringLiteral(", ")), Literal(keyNames.join(QLatin1Char(','))), keyData.join(QStringLiteral(", ")),
                    values.join(QStringLiteral("\nUNION ALL ")));
    return sql;
}

bool TableExists(TDbSession& ASession, const QString& ATable)
{
    return ASession.Query(QStringLiteral("SELECT COUNT(*) FROM sysobjects WHERE name = :T AND xtype = 'U'"),
                          {{QStringLiteral("T"), ATable}})
               .Value(0, 0)
               .AsInteger() > 0;
}

void EnableAuditLog(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const bool enable = !ACall.Param(QStringLiteral("AEnable")).IsNull() && ACall.Param(QStringLiteral("AEnable")).AsBoolean();
    for (const TAuditedTable& table : AuditedTables()) {
        const QString name = QString::fromLatin1(table.Name);
        for (const TAuditEvent event : {TAuditEvent::aeInsert, TAuditEvent::aeUpdate, TAuditEvent::aeDelete})
            session.Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(TriggerName(name, event)));
        if (!enable || !TableExists(session, name))
            continue;
        const QList<TAuditedColumn> columns = AuditedColumns(session, table);
        for (const TAuditEvent event : {TAuditEvent::aeInsert, TAuditEvent::aeUpdate, TAuditEvent::aeDelete})
            session.Execute(TriggerStatement(name, table.Keys, columns, event));
    }
}

// --- deleting old rows

const QString FiscalTables = QStringLiteral("Table_Name IN ('Invoice', 'Invoices', 'CashBox', 'IdentityFields')");
const QString ProductPriceDeletions = QStringLiteral("Table_Name = 'ProductPrice' AND Audit_Action_Id = 3");

// Deletes the ANumber oldest transactions that ACondition selects, with their data and
// links; the number of transactions deleted.
int DeleteOldest(TDbSession& ASession, const QString& ACondition, int ANumber)
{
    if (ANumber < 1)
        return 0;
    const TDbResultSet last = ASession.Query(
        QStringLiteral("SELECT MAX(x.Audit_Log_Transaction_Id) FROM (SELECT TOP (%1) Audit_Log_Transaction_Id "
                       "FROM Audit_Log_Transactions WHERE %2 ORDER BY Audit_Log_Transaction_Id) x")
            .arg(ANumber)
            .arg(ACondition));
    if (last.RowCount() == 0 || last.Value(0, 0).IsNull())
        return 0;
    const QString chosen = QStringLiteral("SELECT Audit_Log_Transaction_Id FROM Audit_Log_Transactions WHERE (%1) "
                                          "AND Audit_Log_Transaction_Id <= :Last")
                               .arg(ACondition);
    const TDbParams params{{QStringLiteral("Last"), last.Value(0, 0)}};
    ASession.Execute(QStringLiteral("DELETE FROM Audit_Log_Data WHERE Audit_Log_Transaction_Id IN (%1)").arg(chosen), params);
    ASession.Execute(QStringLiteral("DELETE FROM Audit_Log_TransactionAudit_Log_TransactionXTab WHERE "
                                    "FKAudit_Log_Transaction_Id1 IN (%1) OR FKAudit_Log_Transaction_Id2 IN (%1)")
                         .arg(chosen),
                     params);
    return ASession.Execute(QStringLiteral("DELETE FROM Audit_Log_Transactions WHERE (%1) AND Audit_Log_Transaction_Id <= :Last")
                                .arg(ACondition),
                            params);
}

int NumberOfRecords(TDbCallContext& ACall)
{
    const TDbValue& number = ACall.Param(QStringLiteral("ANumberOfRecords"));
    return number.IsNull() ? 0 : number.AsInteger();
}

void DeleteProductPrice(TDbCallContext& ACall)
{
    DeleteOldest(ACall.Session(), ProductPriceDeletions, NumberOfRecords(ACall));
}

void DeleteFiscalPrinterSwedenLogs(TDbCallContext& ACall)
{
    ACall.SetOutput(QStringLiteral("AAffectedRows"), TDbValue(DeleteOldest(ACall.Session(), FiscalTables, NumberOfRecords(ACall))));
}

void DeleteOther(TDbCallContext& ACall)
{
    const QString others = QStringLiteral("NOT (%1) AND NOT (%2)").arg(FiscalTables, ProductPriceDeletions);
    ACall.SetOutput(QStringLiteral("AAffectedRows"), TDbValue(DeleteOldest(ACall.Session(), others, NumberOfRecords(ACall))));
}

// --- status changes

// An "AND column IN (list)" line for a list of whole numbers; none for an empty list.
QString InList(const QString& AExpression, const TDbValue& AList)
{
    const TIntegerList list = TIntegerList::Parse(AList.IsNull() ? QString() : AList.AsString());
    return list.IsEmpty() ? QString() : QStringLiteral("\n  AND %1 IN (%2)").arg(AExpression, list.CSV());
}

// The status changes of reservation guests in [AFromDate, AEndDate): of the listed hotels,
// from and to the listed statuses and of the listed reservation types; an empty list
// keeps every one. The rooms are those of the row's room lines (a line of 4 rooms is 4).
void ReservationStatusChangeLog(TDbCallContext& ACall)
{
    const QString sql =
        QStringLiteral(
            "SELECT r.ReferenceNumber, r.GuestNumber, t.Modified_Date, CONVERT(DATETIME, r.ArrivalDate, 112) AS ArrivalDate,\n"
            "  (SELECT TOP 1 LTRIM(RTRIM(ISNULL(a.FIRSTNAME, '') + ' ' + ISNULL(a.LASTNAME, ''))) FROM ReservationAddressXTab x\n"
            "     INNER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER\n"
            "     WHERE x.REFERENCENUMBER = r.ReferenceNumber AND x.GUESTNUMBER = r.GuestNumber AND x.AddressTypeNumber = %1) AS FullName,\n"
            "  ISNULL((SELECT TOP 1 a.LASTNAME FROM ReservationAddressXTab x\n"
            "     INNER JOIN ReservationAddress a ON a.AddressNumber = x.ADDRESSNUMBER\n"
            "     WHERE x.REFERENCENUMBER = r.ReferenceNumber AND x.GUESTNUMBER IN (0, r.GuestNumber) AND x.AddressTypeNumber = %2), '') AS CompanyName,\n"
            "  (SELECT ISNULL(SUM(rl.NumberOfRooms), 0) FROM ReservationRoomLineXTab l\n"
            "     INNER JOIN ReservationRoomLine rl ON rl.LINENUMBER = l.LINENUMBER\n"
            "     WHERE l.ReferenceNumber = r.ReferenceNumber AND l.GuestNumber = r.GuestNumber) AS NumberOfRooms,\n"
            "  r.TotalPrice\n"
            "FROM Audit_Log_Transactions t\n"
            "INNER JOIN Audit_Log_Data d ON d.Audit_Log_Transaction_Id = t.Audit_Log_Transaction_Id AND d.Col_Name = 'Status'\n"
            "INNER JOIN Reservations r ON r.ReferenceNumber = CAST(d.Key1 AS INT) AND r.GuestNumber = CAST(d.Key2 AS INT)\n"
            "INNER JOIN ReservationMain m ON m.REFERENCENUMBER = r.ReferenceNumber\n"
            "WHERE t.Table_Name = 'Reservations' AND t.Audit_Action_Id = %3\n"
            "  AND t.Modified_Date >= :AFromDate AND t.Modified_Date < :AEndDate")
            .arg(Ord(TAddressType::atGuest))
            .arg(Ord(TAddressType::atCompany))
            .arg(int(TAuditEvent::aeUpdate)) +
        InList(QStringLiteral("m.HOTELNUMBER"), ACall.Param(QStringLiteral("AHotelNumberCSV"))) +
        InList(QStringLiteral("CAST(d.Old_Value AS INT)"), ACall.Param(QStringLiteral("AFromStatusCSV"))) +
        InList(QStringLiteral("CAST(d.New_Value AS INT)"), ACall.Param(QStringLiteral("AToStatusCSV"))) +
        InList(QStringLiteral("m.ReservationType"), ACall.Param(QStringLiteral("AReservationTypeCSV"))) +
        QStringLiteral("\nORDER BY t.Modified_Date, t.Audit_Log_Transaction_Id");
    ACall.SetResult(ACall.Session().Query(sql, {{QStringLiteral("AFromDate"), ACall.Param(QStringLiteral("AFromDate"))},
                                                {QStringLiteral("AEndDate"), ACall.Param(QStringLiteral("AEndDate"))}}));
}

}   // namespace

const QList<TAuditedTable>& AuditedTables()
{
    static const QList<TAuditedTable> tables{
        {"Invoice", {"PkInvoice"}},
        {"Invoices", {"BillNumber", "HotelCustomerNumber", "FkDepartment"}},
        {"CashBox", {"PK_CashBox"}},
        {"ReservationMain", {"REFERENCENUMBER"}},
        {"Reservations", {"ReferenceNumber", "GuestNumber"}, {"CREDITCARDNUMBER", "ExpireDate", "ControlCode"}},
        {"Ware", {"WareNumber"}},
        {"ProductPrice", {"ProductNumber", "DateStamp", "RoomtypeNumber"}},
        {"IdentityFields", {"DBTableName", "HotelCustomerNumber", "FkDepartment"}},
        {"OTAInvCountNotifLog", {"DateStamp", "FKRateLevelChannelId", "FKRoomTypeNumber"}},
    };
    return tables;
}

void SetContext(const TAuditLogContext& AContext)
{
    std::lock_guard guard(GContextLock);
    GContext = AContext;
}

TAuditLogContext Context()
{
    std::lock_guard guard(GContextLock);
    return GContext;
}

TDbValue GetFieldValueByDataType(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    const TDbValue& value = AArgs.at(2);
    if (value.IsNull() || AArgs.at(0).IsNull() || AArgs.at(1).IsNull())
        return value;
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT c.DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS c WHERE c.COLUMN_NAME = :N "
                       "AND c.TABLE_NAME = (SELECT o.name FROM sysobjects o WHERE o.id = :I)"),
        {{QStringLiteral("I"), AArgs.at(0)}, {QStringLiteral("N"), AArgs.at(1)}});
    if (rs.RowCount() == 0)
        return value;
    const QString type = rs.Value(0, 0).AsString().toLower();
    const QString text = value.AsString().trimmed();
    switch (KindOfServerType(type)) {
    case TValueKind::vkDateTime:
        // The log keeps milliseconds; a date column shows its day only.
        return TDbValue(type == u"date" ? text.left(10) : text.left(19));
    case TValueKind::vkBoolean:
        return TDbValue(text == u"0" ? QStringLiteral("False") : QStringLiteral("True"));
    case TValueKind::vkNumber: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? TDbValue(QString::number(number, 'f', 2)) : value;
    }
    default:
        return value;
    }
}

TDbValue IsReallyNumeric(const QList<TDbValue>& AArgs)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    const TDbValue& value = AArgs.at(0);
    if (value.IsNull())
        return TDbValue(0);
    return TDbValue(number.match(value.AsString()).hasMatch() ? 1 : 0);
}

void TUnitController::Initialization()
{
    DbRegisterScalarFunction({QStringLiteral("AuditLogText"), 2, &AuditLogText, true, {}});
    DbRegisterScalarFunction({QStringLiteral("AuditLogContext"), 1, {}, false, &AuditLogContext});
    DbRegisterScalarFunction({QStringLiteral("GetFieldValueByDataType"), 3, {}, false, &GetFieldValueByDataType});
    DbRegisterScalarFunction({QStringLiteral("IsReallyNumeric"), 1, &IsReallyNumeric, true, {}});
    DbRegisterProcedure({QStringLiteral("EnableAuditLog"), {DbIn(QStringLiteral("AEnable"), TDbDataType::dtBoolean)}, &EnableAuditLog});
    DbRegisterProcedure({QStringLiteral("AuditLogDeleteProductPrice"),
                         {DbIn(QStringLiteral("ANumberOfRecords"), TDbDataType::dtInteger)}, &DeleteProductPrice});
    DbRegisterProcedure({QStringLiteral("AuditLogDeleteFiscalPrinterSwedenLogs"),
                         {DbIn(QStringLiteral("ANumberOfRecords"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("AAffectedRows"), TDbDataType::dtInteger)},
                         &DeleteFiscalPrinterSwedenLogs});
    DbRegisterProcedure({QStringLiteral("AuditLogDeleteOther"),
                         {DbIn(QStringLiteral("ANumberOfRecords"), TDbDataType::dtInteger),
                          DbOut(QStringLiteral("AAffectedRows"), TDbDataType::dtInteger)},
                         &DeleteOther});
    DbRegisterProcedure({QStringLiteral("ReservationStatusChangeLog"),
                         {DbIn(QStringLiteral("AHotelNumberCSV"), TDbDataType::dtString),
                          DbIn(QStringLiteral("AFromDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AEndDate"), TDbDataType::dtDateTime),
                          DbIn(QStringLiteral("AFromStatusCSV"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("AToStatusCSV"), TDbDataType::dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("AReservationTypeCSV"), TDbDataType::dtString, TDbValue(QString()))},
                         &ReservationStatusChangeLog});
}

void TUnitController::Finalization()
{
    SetContext(TAuditLogContext());
}

}   // namespace AuditLogRoutines
