#include "Units/schema/SchemaDDL.h"

#include "Units/schema/DataClasses.h"

#include <algorithm>
#include <vector>

namespace {

// The current date and time of the server as a TDateTime number (days since 30 December
// 1899, time as the fraction), in local time as the server's GETDATE() gives it.
const QString NowAsDateTime = QStringLiteral("(julianday('now', 'localtime') - 2415018.5)");

// Columns the suite's database fills when a row is inserted without them.
struct TColumnDefault {
    const char* Table;
    const char* Column;
    const QString& Expression;
};
const TColumnDefault ColumnDefaults[] = {
    {"MailXchange", "CreateTimestamp", NowAsDateTime},  // time of queueing
    {"Maillog", "DateStamp", NowAsDateTime},            // time of the log row
    {"VelkadoExecuterLog", "DateStamp", NowAsDateTime}, // time of the log row
};

QString DefaultOf(const TTableDef& table, const TAttribute& attribute)
{
    for (const TColumnDefault& d : ColumnDefaults)
        if (SameSchemaName(table.TableName(), QLatin1String(d.Table))
            && SameSchemaName(attribute.FieldName, QLatin1String(d.Column)))
            return d.Expression;
    return QString();
}

// Secondary indexes by table, named as the server names them ("IX_<table>_<first column>").
struct TIndexEntry {
    const char* Table;
    const char* Name;
    std::initializer_list<const char*> Columns;
    const char* Where = nullptr;   // a partial index's condition
};
const TIndexEntry IndexEntries[] = {
    // A booking's rows and their room lines, links and follow-ups by reservation; the key of
    // each starts with another column.
    {"Reservations", "IX_Reservations_ReferenceNumber", {"ReferenceNumber", "GuestNumber"}},
    {"ReservationRoomLineXTab", "IX_ReservationRoomLineXTab_ReferenceNumber", {"ReferenceNumber", "GuestNumber"}},
    {"ReservationRoomLineXTab", "IX_ReservationRoomLineXTab_LINENUMBER", {"LINENUMBER"}},
    {"ReservationFollowUpXTab", "IX_ReservationFollowUpXTab_ReferenceNumber", {"ReferenceNumber", "GuestNumber"}},
    // A customer's earlier stays: the reservation addresses copied from the customer, and
    // the rows they belong to.
    {"ReservationAddress", "IX_ReservationAddress_LINK", {"LINK"}},
    {"ReservationAddressXTab", "IX_ReservationAddressXTab_ADDRESSNUMBER", {"ADDRESSNUMBER"}},
    // A booking row's addresses of one kind, which the lists read for every line (company,
    // agency, the booking's name); the key starts with the address type.
    {"ReservationAddressXTab", "IX_ReservationAddressXTab_ReferenceNumber", {"REFERENCENUMBER", "GUESTNUMBER"}},
    // A booking row's notes by page: the key starts with the hotel, which only a chain that
    // keeps notes per hotel gives.
    {"ReservationNotes", "IX_ReservationNotes_ReferenceNumber", {"ReferenceNumber", "GuestNumber", "NotePage"}},
    // A booking row's arrangement lines, which the arrangement reports read for every line
    // (its first line of the day); the key starts with the line.
    {"ArrangementReservationsXtab", "IX_ArrangementReservationsXtab_ReferenceNumber", {"ReferenceNumber", "GuestNumber"}},
    // A ware's arrangement lines by day: the ware plan reads the period's lines of the offered
    // wares, which the library otherwise finds through every reservation of the hotel for
    // each ware and department.
    {"ArrangementLines", "IX_ArrangementLines_WareNumber", {"WareNumber", "Date"}},
    // The hotel's own customer row, which the plans join to every row by its hotel: without
    // an index the library builds one over every customer for each run.
    {"Customer", "IX_Customer_CustomerTypeNumber", {"CustomerTypeNumber", "HotelNumber"}},
    // A booking row's folios and a folio's postings: the folio window, the folio sums of the
    // economy reports and the provision read them by these keys. Without them every look-up
    // scanned all folios and all postings.
    {"Folios", "IX_Folios_ReferenceNumber", {"ReferenceNumber", "GuestNumber"}},
    {"Transactions", "IX_Transactions_FolioNumber", {"FolioNumber"}},
    // A posting's receipts, which the folio view and the provision read for every line; the
    // key starts with the receipt.
    {"InvoiceTransactionXTab", "IX_InvoiceTransactionXTab_FkTransaction", {"FkTransaction"}},
    // The lines of one posting, which the folio view reads for every line to tell moves.
    {"Transactions", "IX_Transactions_GlobalTransactionNumber", {"GlobalTransactionNumber"}},
    // The rent postings of an owned room, which name its shown number in the note: the owner
    // settlements and statements find them by it. Only the few noted lines are indexed, so that
    // the planner does not take a lookup for a scan of every posting without a note.
    {"Transactions", "IX_Transactions_Note", {"Note"}, "\"Note\" IS NOT NULL"},
    // The payments on a deposit follow-up, which the to-do lists and the deposit statement
    // join to every follow-up they list and the deposit balance reads: without an index the
    // library builds one over every posting for each run. Only the few payments on a deposit
    // carry the number.
    {"Transactions", "IX_Transactions_DepositfollowupNumber", {"DepositfollowupNumber"},
     "\"DepositfollowupNumber\" IS NOT NULL"},
    // The management table's rows by day: the statistics sum a period's days in day order
    // (the turnover groups per day, the MIS months), which the library otherwise sorts.
    {"MISTable", "IX_MISTable_DateStamp", {"DateStamp"}},
};

// Columns the suite's server stamps with the moment of every insert and update of a row:
// the lines of a stay (room, hall and arrangement lines), which the dictionary does not
// list, and the reservation rows' extension.
const char* const StampedTables[] = {"ReservationRoomline", "ReservationConferenceLine", "ArrangementLines", "ReservationsExt"};
const char* const StampColumn = "LastUpdDateStamp";

} // namespace

QString TSchemaDDL::QuoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool TSchemaDDL::IsColumn(const TAttribute& attribute)
{
    return attribute.FTableName.isEmpty();
}

QString TSchemaDDL::ColumnType(const TAttribute& attribute)
{
    // Texts are declared as the server declares them, so that the catalogue answers the
    // server's lengths; the library's syntax takes (-1) for (MAX), as the catalogue reads it.
    const QString length = QString::number(attribute.FieldSize < 0 ? -1 : std::max(attribute.FieldSize, 1));
    auto text = [](const QString& type) { return type + QStringLiteral(" COLLATE ") + SchemaTextCollation; };
    switch (attribute.DataType) {
    case TFieldType::ftString: return text(QStringLiteral("VARCHAR(%1)").arg(length));
    case TFieldType::ftFixedChar: return text(QStringLiteral("CHAR(%1)").arg(length));
    case TFieldType::ftWideString: return text(QStringLiteral("NVARCHAR(%1)").arg(length));
    case TFieldType::ftFixedWideChar: return text(QStringLiteral("NCHAR(%1)").arg(length));
    case TFieldType::ftMemo:
    case TFieldType::ftFmtMemo:
        return text(attribute.FieldSize < 0 ? QStringLiteral("VARCHAR(-1)") : QStringLiteral("TEXT"));
    case TFieldType::ftWideMemo:
        return text(attribute.FieldSize < 0 ? QStringLiteral("NVARCHAR(-1)") : QStringLiteral("NTEXT"));
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftLargeint:
    case TFieldType::ftLongWord:
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
    case TFieldType::ftAutoInc:
    case TFieldType::ftBoolean:  // 0 or 1
        return QStringLiteral("INTEGER");
    case TFieldType::ftFloat:
    case TFieldType::ftSingle:
    case TFieldType::ftExtended:
        return QStringLiteral("REAL");
    case TFieldType::ftDate:       // TDateTime numbers; the declared type tells the engine
    case TFieldType::ftTime:       // that texts compared with or written to the column are
    case TFieldType::ftDateTime:   // dates, as the server converts them
    case TFieldType::ftTimeStamp:
        return QStringLiteral("DATETIME");
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
    case TFieldType::ftCurrency:
        return QStringLiteral("NUMERIC");
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
    case TFieldType::ftBytes:
    case TFieldType::ftVarBytes:
    case TFieldType::ftTypedBinary:
        return QStringLiteral("BLOB");
    default:
        // A column whose type the dictionary lost (a later Add of the same name as a
        // relation entry) keeps whatever is stored in it.
        return QString();
    }
}

QStringList TSchemaDDL::CreateTable(const TTableDef& table)
{
    std::vector<const TAttribute*> columns;
    std::vector<const TAttribute*> keys;
    std::vector<const TAttribute*> autoIncs;
    for (const TAttribute* attribute : table) {
        if (!IsColumn(*attribute))
            continue;
        columns.push_back(attribute);
        if (attribute->KeyField)
            keys.push_back(attribute);
        if (attribute->DataType == TFieldType::ftAutoInc)
            autoIncs.push_back(attribute);
    }

    // The row identity: an auto-increment column that is the whole key, or the single
    // auto-increment column of a table without key. Any other auto-increment column is
    // numbered by a trigger.
    const TAttribute* identity = nullptr;
    if (keys.size() == 1 && keys[0]->DataType == TFieldType::ftAutoInc)
        identity = keys[0];
    else if (keys.empty() && autoIncs.size() == 1)
        identity = autoIncs[0];

    const QString tableName = QuoteName(table.TableName());
    QStringList lines;
    for (const TAttribute* column : columns) {
        if (column == identity) {
            const QString type = ColumnType(*column);
            lines << QStringLiteral("  ") + QuoteName(column->FieldName) + (type.isEmpty() ? QString() : QLatin1Char(' ') + type) +
                         QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        } else {
            lines << QStringLiteral("  ") + ColumnClause(table, *column);
        }
    }
    const QList<TDbStampColumn> stamps = ServerStamps(table.TableName());
    for (const TDbStampColumn& stamp : stamps) {
        const auto listed = std::find_if(columns.begin(), columns.end(), [&stamp](const TAttribute* AColumn) {
            return SameSchemaName(AColumn->FieldName, stamp.Column);
        });
        if (listed == columns.end())
            lines << QStringLiteral("  ") + QuoteName(stamp.Column) + QStringLiteral(" DATETIME");
    }
    if (!identity && !keys.empty()) {
        QStringList names;
        for (const TAttribute* key : keys)
            names << QuoteName(key->FieldName);
        lines << QStringLiteral("  PRIMARY KEY (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

    QStringList statements;
    statements << QStringLiteral("CREATE TABLE ") + tableName + QStringLiteral(" (\n")
                      + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n)");
    for (const TAttribute* column : autoIncs) {
        if (column == identity)
            continue;
        const QString name = QuoteName(column->FieldName);
        statements << QStringLiteral("CREATE TRIGGER ")
                          + QuoteName(table.TableName() + QLatin1Char('_') + column->FieldName + QStringLiteral("_Identity"))
                          + QStringLiteral(" AFTER INSERT ON ") + tableName
                          + QStringLiteral(" FOR EACH ROW WHEN NEW.") + name + QStringLiteral(" IS NULL BEGIN UPDATE ")
                          + tableName + QStringLiteral(" SET ") + name + QStringLiteral(" = (SELECT IFNULL(MAX(") + name
                          + QStringLiteral("), 0) + 1 FROM ") + tableName
                          + QStringLiteral(") WHERE rowid = NEW.rowid; END");
    }
    for (const TDbStampColumn& stamp : stamps)
        statements << stamp.TriggerSql();
    for (const TDbIndexDefinition& index : SecondaryIndexes(table.TableName()))
        statements << index.CreateSql();
    return statements;
}

QString TSchemaDDL::ColumnClause(const TTableDef& table, const TAttribute& column)
{
    QString line = QuoteName(column.FieldName);
    const QString type = ColumnType(column);
    if (!type.isEmpty())
        line += QLatin1Char(' ') + type;
    if (column.Required && column.DataType != TFieldType::ftAutoInc)
        line += QStringLiteral(" NOT NULL");
    const QString defaultValue = DefaultOf(table, column);
    if (!defaultValue.isEmpty())
        line += QStringLiteral(" DEFAULT ") + defaultValue;
    return line;
}

QList<TDbTableShape> TSchemaDDL::TableShapes(const TDatabaseDef& database)
{
    QList<TDbTableShape> shapes;
    for (const TTableDef* table : database) {
        TDbTableShape shape{table->TableName(), CreateTable(*table), {}};
        for (const TAttribute* attribute : *table) {
            if (!IsColumn(*attribute))
                continue;
            // A key, a number the table counts itself, or a value that may not be Null and
            // has no default cannot be given to the rows a table already holds.
            const bool addable = !attribute->KeyField && attribute->DataType != TFieldType::ftAutoInc &&
                                 (!attribute->Required || !DefaultOf(*table, *attribute).isEmpty());
            shape.Columns.append({attribute->FieldName, addable ? ColumnClause(*table, *attribute) : QString()});
        }
        shapes.append(std::move(shape));
    }
    return shapes;
}

QStringList TSchemaDDL::CreateTables(const TDatabaseDef& database)
{
    QStringList statements;
    for (const TTableDef* table : database)
        statements << CreateTable(*table);
    return statements;
}

const QList<TDbIndexDefinition>& TSchemaDDL::SecondaryIndexes()
{
    static const QList<TDbIndexDefinition> indexes = [] {
        QList<TDbIndexDefinition> list;
        for (const TIndexEntry& e : IndexEntries) {
            TDbIndexDefinition index{QLatin1String(e.Table), QLatin1String(e.Name), {}, {}};
            for (const char* column : e.Columns)
                index.Columns << QLatin1String(column);
            if (e.Where)
                index.Where = QLatin1String(e.Where);
            list << index;
        }
        return list;
    }();
    return indexes;
}

QList<TDbIndexDefinition> TSchemaDDL::SecondaryIndexes(const QString& tableName)
{
    QList<TDbIndexDefinition> result;
    for (const TDbIndexDefinition& index : SecondaryIndexes())
        if (SameSchemaName(index.Table, tableName))
            result << index;
    return result;
}

const QList<TDbStampColumn>& TSchemaDDL::ServerStamps()
{
    static const QList<TDbStampColumn> stamps = [] {
        QList<TDbStampColumn> list;
        for (const char* table : StampedTables)
            list << TDbStampColumn{QLatin1String(table), QLatin1String(StampColumn), NowAsDateTime};
        return list;
    }();
    return stamps;
}

QList<TDbStampColumn> TSchemaDDL::ServerStamps(const QString& tableName)
{
    QList<TDbStampColumn> result;
    for (const TDbStampColumn& stamp : ServerStamps())
        if (SameSchemaName(stamp.Table, tableName))
            result << stamp;
    return result;
}

QList<TDbBitColumns> TSchemaDDL::BitColumns(const TDatabaseDef& database)
{
    QList<TDbBitColumns> result;
    for (const TTableDef* table : database) {
        TDbBitColumns bits{table->TableName(), {}};
        for (const TAttribute* attribute : *table)
            if (IsColumn(*attribute) && attribute->DataType == TFieldType::ftBoolean)
                bits.Columns << attribute->FieldName;
        if (!bits.Columns.isEmpty())
            result << bits;
    }
    return result;
}
