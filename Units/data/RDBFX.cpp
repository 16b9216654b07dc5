#include "Units/data/RDBFX.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/dataset/ClientDataSet.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/DBProcess.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/schema/DataClasses.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

const std::array<const char*, 30> SQLTypeNames = {
    "Binary", "Bit", "Char", "DateTime", "Decimal", "Float", "Image", "Int", "Money", "Nchar",
    "NText", "Numeric", "NVarchar", "Real", "SmallDateTime", "smallint", "smallmoney", "text", "timestamp", "tinyint",
    "uniqueidentifier", "varbinary", "varchar", "None", "varchar(MAX)", "nvarchar(MAX)", "bigint", "date", "time",
    "varbinary(MAX)"};

constexpr int stNVarchar = 12, stVarbinary = 21, stVarchar = 22, stNone = 23;

// The update transaction is assumed open until the updater says otherwise.
bool InTransactionFlag = true;

// The message without its first line when it has more than one.
QString StripFirstLine(const QString& AMsg)
{
    QString text = AMsg;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const int p = text.indexOf(u'\n');
    return p < 0 ? AMsg : text.mid(p + 1);
}

[[noreturn]] void NotSupported(const QString& AOperation)
{
    throw EVelkadoException(QStringLiteral("TMSSQLRDBFX"), AOperation,
                            QStringLiteral("not supported by the embedded engine"));
}

int InSyncCode(TDbState* AState)
{
    return TMSSQLRDBFX::IsTransactionStateInSync(AState) ? 1 : 0;
}

}   // namespace

QString TMSSQLRDBFX::ColumnTypeSQL(const QString& AType, int ALength)
{
    int index = stNone;
    for (int i = 0; i < int(SQLTypeNames.size()); ++i)
        if (AType.compare(QLatin1String(SQLTypeNames[i]), Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    if (ALength == -1) {
        if (index == stNVarchar)
            return QStringLiteral("nvarchar(MAX)");
        if (index == stVarbinary)
            return QStringLiteral("varbinary(MAX)");
        if (index == stVarchar)
            return QStringLiteral("varchar(MAX)");
    }
    int length = ALength;
    if (index == stNVarchar)
        length = int(std::nearbyint(ALength / 2.0));
    QString result = QString::fromLatin1(SQLTypeNames[index]);
    switch (index) {
    case 0: case 2: case 4: case 9: case 11: case stNVarchar: case stVarbinary: case stVarchar: case stNone: case 28:
        result += QStringLiteral(" (") + QString::number(length) + u')';
        break;
    default:
        break;
    }
    return result;
}

QString TMSSQLRDBFX::AddColumnSQL(const QString& ANameTable, const QString& AName, const QString& AType,
                                  const QString& ADefaultValue, int ALength, int /*ALengthDefault*/, bool AllowNulls,
                                  bool Tmp, bool IsIdentity, bool IsComputed, const QString& AText)
{
    QString result = QStringLiteral("ALTER TABLE ") + ANameTable + QStringLiteral(" ADD [") +
                     (Tmp ? QStringLiteral("Tmp_") : QString()) + AName + QStringLiteral("] ");
    if (IsComputed)
        return result + QStringLiteral(" AS ") + AText;
    result += ColumnTypeSQL(AType, ALength);
    if (IsIdentity)
        result += QStringLiteral(" IDENTITY (1, 1)");
    result += AllowNulls ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL");
    if (!ADefaultValue.isEmpty())
        result += QStringLiteral(" DEFAULT (") + ADefaultValue + QStringLiteral(") WITH VALUES ");
    return result;
}

QString TMSSQLRDBFX::DeleteColumnSQL(const QString& ANameTable, const QString& AName)
{
    return QStringLiteral("ALTER TABLE ") + ANameTable + QStringLiteral(" DROP COLUMN [") + AName + u']';
}

QString TMSSQLRDBFX::RenameObjectSQL(const QString& OldName, const QString& NewName, const QString& ANameTable,
                                     const QString& ObjectType)
{
    QString result = QStringLiteral("EXEC Sp_rename ");
    result += ANameTable.isEmpty() ? QStringLiteral("'") : u'\'' + ANameTable + u'.';
    result += OldName + QStringLiteral("','") + NewName;
    result += ObjectType.isEmpty() ? QStringLiteral("'") : QStringLiteral("','") + ObjectType + u'\'';
    return result;
}

void TMSSQLRDBFX::AddTableSQL(TStrings& SQL, const QString& ANameTable, TDataSet& AColumn, TDataSet& ADConstraint)
{
    SQL.Add(QStringLiteral("CREATE TABLE dbo.[") + ANameTable + QStringLiteral("] ("));
    const int count = AColumn.RecordCount();
    int n = 0;
    AColumn.First();
    while (!AColumn.Eof()) {
        ++n;
        const QString name = AColumn.FieldByName(QStringLiteral("Name"))->AsString();
        QString line = u'[' + name + QStringLiteral("] ");
        if (AColumn.FieldByName(QStringLiteral("IsComputed"))->AsBoolean()) {
            line += QStringLiteral(" AS ") + AColumn.FieldByName(QStringLiteral("Text"))->AsString();
        } else {
            line += ColumnTypeSQL(AColumn.FieldByName(QStringLiteral("Type"))->AsString(),
                                  AColumn.FieldByName(QStringLiteral("Length"))->AsInteger());
            if (AColumn.FieldByName(QStringLiteral("IsIdentity"))->AsBoolean())
                line += QStringLiteral(" IDENTITY (1, 1)");
            line += AColumn.FieldByName(QStringLiteral("AllowNull"))->AsBoolean() ? QStringLiteral(" NULL")
                                                                                   : QStringLiteral(" NOT NULL");
            if (ADConstraint.Active() &&
                ADConstraint.Locate(QStringLiteral("NameColumn"), Variant(name), {TLocateOption::loCaseInsensitive})) {
                line += QStringLiteral(" DEFAULT ") + ADConstraint.FieldByName(QStringLiteral("Value"))->AsString();
                ADConstraint.Delete();
            }
        }
        line += n < count ? QStringLiteral(",") : QStringLiteral(") ON [Primary]");
        SQL.Add(line);
        AColumn.Next();
    }
}

QString TMSSQLRDBFX::DeleteSPObjectSQL(const QString& ANameObject)
{
    return QStringLiteral("IF EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'") + ANameObject +
           QStringLiteral("') and OBJECTPROPERTY(id, N'IsProcedure') = 1) DROP PROCEDURE [dbo].[") + ANameObject + u']';
}

QString TMSSQLRDBFX::DeleteUDFObjectSQL(const QString& ANameObject)
{
    return QStringLiteral("IF EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'") + ANameObject +
           QStringLiteral("') and xtype in (N'FN', N'IF', N'TF')) DROP FUNCTION [dbo].[") + ANameObject + u']';
}

QString TMSSQLRDBFX::DeleteViewObjectSQL(const QString& ANameObject)
{
    return QStringLiteral("IF EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'") + ANameObject +
           QStringLiteral("') and OBJECTPROPERTY(id, N'IsView') = 1) DROP VIEW [dbo].[") + ANameObject + u']';
}

QString TMSSQLRDBFX::DeleteTableSQL(const QString& ANameObject)
{
    return QStringLiteral("DROP TABLE [dbo].[") + ANameObject + u']';
}

QString TMSSQLRDBFX::DeleteConstraintDropSQL(TConstraintType AType, const QString& ANameTable, const QString& AName)
{
    const QString tail = QStringLiteral(" ALTER TABLE [") + ANameTable + QStringLiteral("] DROP CONSTRAINT [") + AName;
    const QString dropIndex = QStringLiteral(" ELSE DROP INDEX [") + ANameTable + QStringLiteral("].[") + AName +
                              QStringLiteral("] ");
    if (AType == TConstraintType::ctFKey)
        return QStringLiteral("IF EXISTS (select TOP 1 id from sysobjects  WITH (NOLOCK) where id = object_id('") + AName +
               QStringLiteral("'))BEGIN IF OBJECTPROPERTY(object_id('") + AName +
               QStringLiteral("'), N'IsConstraint') = 1 ") + tail + QStringLiteral("] END") + dropIndex;
    return QStringLiteral("IF OBJECTPROPERTY(object_id('") + AName + QStringLiteral("'), N'IsConstraint') = 1 ") + tail +
           QStringLiteral("] ") + dropIndex;
}

QString TMSSQLRDBFX::EnableAllTriggersSQL(bool Enabled)
{
    return QStringLiteral("exec sp_msforeachtable @command1 = 'ALTER TABLE ? %1 TRIGGER ALL'")
        .arg(Enabled ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"));
}

bool TMSSQLRDBFX::CreateTable(TDialogEvent&, TDbState*, TDataSet&, TDataSet&, TDataSet&)
{
    NotSupported(QStringLiteral("CreateTable"));
}

bool TMSSQLRDBFX::AddConstraint(TDialogEvent&, TDbState*, const QString&, const QString&, const QString&)
{
    NotSupported(QStringLiteral("AddConstraint"));
}

bool TMSSQLRDBFX::DeleteConstraint(TDialogEvent&, TDbState*, const QString&, const QString&, TConstraintType)
{
    NotSupported(QStringLiteral("DeleteConstraint"));
}

bool TMSSQLRDBFX::DeleteColumn(TDialogEvent&, TDbState*, const QString&, const QString&)
{
    NotSupported(QStringLiteral("DeleteColumn"));
}

bool TMSSQLRDBFX::DeleteTable(TDialogEvent&, TDbState*, const QString&)
{
    NotSupported(QStringLiteral("DeleteTable"));
}

bool TMSSQLRDBFX::DeleteDbObject(TDialogEvent&, TDbState*, const QString&, const QString&, const QString&)
{
    NotSupported(QStringLiteral("DeleteDbObject"));
}

bool TMSSQLRDBFX::IsTransactionStateInSync(TDbState* AState)
{
    if (!InTransactionFlag)
        return true;
    try {
        TBaseQuery q(nullptr, AState);
        q.SetSQLText(QStringLiteral("/*TMSSQLRDBFX.IsTransactionStateInSync*/ SELECT KeyValue FROM HotelSetup WITH "
                                    "(NOLOCK) WHERE SearchKey = 'WebupdateInTransaction'"));
        q.Open();
        return !q.IsEmpty() && q.Fields(0)->AsInteger() != 0;
    } catch (const std::exception&) {
        return false;
    }
}

void TMSSQLRDBFX::UpdateInTransaction(TDbState* AState, bool Value)
{
    if (!Value || AState->InTransaction()) {
        const QString v = Value ? QStringLiteral("1") : QStringLiteral("0");
        AState->Execute(QStringLiteral("IF EXISTS (SELECT * FROM HotelSetup WHERE SearchKey = 'WebupdateInTransaction')\n"
                                       "  UPDATE HotelSetup SET KeyValue = '%1', TextValue = '%1' WHERE SearchKey = "
                                       "'WebupdateInTransaction'\n"
                                       "ELSE\n"
                                       "  INSERT INTO HotelSetup (SearchKey, LabelName, UserGroup, KeyValue, TextValue) "
                                       "VALUES ('WebupdateInTransaction', 'WebupdateInTransaction', NULL, '%1', '%1')")
                            .arg(v));
    }
    InTransactionFlag = Value;
}

QString TMSSQLRDBFX::GetMSSQLVersion(TDbState* AState)
{
    TMSSQLRDBFX q(nullptr, AState);
    q.SelectVersion();
    q.Open();
    if (q.IsEmpty())
        return QString();
    const QString text = q.Fields(0)->AsString();
    const QString marker = QStringLiteral("SQL Server ");
    const int p = text.indexOf(marker);
    return p < 0 ? text : text.mid(p + marker.size(), 7);
}

TVersionNumber TMSSQLRDBFX::ParseVersionNumber(const QString& AText)
{
    TVersionNumber result;
    result.Comments = AText;
    const QStringList parts = AText.split(u'.');
    uint16_t* fields[] = {&result.V1, &result.V2, &result.V3, &result.V4};
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const uint v = parts[i].trimmed().toUInt(&ok);
        *fields[i] = ok ? uint16_t(v) : 0;
    }
    return result;
}

TVersionNumber TMSSQLRDBFX::GetMSSQLVersionNew(TDbState* AState)
{
    TMSSQLRDBFX q(nullptr, AState);
    q.SelectVersionNew();
    q.Open();
    return q.IsEmpty() ? TVersionNumber() : ParseVersionNumber(q.Fields(0)->AsString());
}

QList<QStringList> TMSSQLRDBFX::ScriptBatches(const QStringList& Script)
{
    QList<QStringList> batches;
    QStringList current;
    for (const QString& line : Script) {
        if (line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            batches.append(current);
            current.clear();
        } else {
            current.append(line);
        }
    }
    if (!current.join(u'\n').trimmed().isEmpty())
        batches.append(current);
    return batches;
}

bool TMSSQLRDBFX::ExecFileScript(TDialogEvent& ADialogEvent, TDbState* AState, const TStrings& Script,
                                 const QString& AFileName)
{
    QStringList lines;
    for (int i = 0; i < Script.Count(); ++i)
        lines.append(Script.Strings(i));
    bool ran = false;
    for (const QStringList& batch : ScriptBatches(lines)) {
        const QString text = batch.join(u'\n');
        if (text.trimmed().isEmpty())
            continue;
        for (;;) {
            ran = true;
            try {
                AState->Execute(text);
            } catch (const std::exception& e) {
                const QString msg = ExceptionMessage(e);
                if (!ADialogEvent)
                    break;
                int answer = 0;
                ADialogEvent(answer, QStringLiteral("Exception in script ") + TString::ExcludeRedundantPath(AFileName, 2),
                             StripFirstLine(msg), InSyncCode(AState));
                if (answer == 3)
                    throw Exception(msg);
                if (answer == 4)
                    continue;
                if (answer == 5 || answer == 8)
                    break;
                throw;
            }
            break;
        }
        const int inSync = InSyncCode(AState);
        if (inSync == 0)
            throw Exception(QStringLiteral("%1.ExecFileScript: SQL Server rolled back Webupate transaction (%2)!\rLastSQL: %3")
                                .arg(QStringLiteral("TMSSQLRDBFX"), QString::number(inSync), text));
    }
    return ran;
}

// ---------------------------------------------------------------------------------------
// Constraints and columns

namespace {

bool BoolOf(TDataSet& ADataSet, const char* AField)
{
    return ADataSet.FieldByName(QString::fromLatin1(AField))->AsBoolean();
}

QString TextOf(TDataSet& ADataSet, const char* AField)
{
    return ADataSet.FieldByName(QString::fromLatin1(AField))->AsString();
}

// Values of one field from the current row (or the first) to the end, as "(a,b)".
QString ColumnListOf(TDataSet& ADataSet, const std::function<QString()>& AItem, bool AFromFirst)
{
    if (AFromFirst)
        ADataSet.First();
    QStringList items;
    for (; !ADataSet.Eof(); ADataSet.Next())
        items << AItem();
    return QStringLiteral(" (") + items.join(u',') + u')';
}

QString FillFactorSQL(TDataSet& ADataSet)
{
    const int fillFactor = ADataSet.FieldByName(QStringLiteral("FillFactor"))->AsInteger();
    return fillFactor > 0 ? QStringLiteral(" WITH FILLFACTOR = ") + QString::number(fillFactor) : QString();
}

void LogInfo(const QString& AMethodName, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AMethodName, AText);
}

void LogError(const QString& AMethodName, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, AMethodName, AText);
}

}   // namespace

QString TMSSQLRDBFX::AddConstraintSQL(TConstraintType AType, const QString& ANameTable, TDataSet& AConstraintDS,
                                      TDataSet& ANestedDS, TDataSet& ANestedHelper, TDataSet& AColumnIndex)
{
    const QString name = TextOf(AConstraintDS, "Name");
    if (AType == TConstraintType::ctIndex) {
        QString result = QStringLiteral("CREATE");
        if (BoolOf(AConstraintDS, "IsUnique"))
            result += QStringLiteral(" UNIQUE");
        result += BoolOf(AConstraintDS, "Clustered") ? QStringLiteral(" CLUSTERED") : QStringLiteral(" NONCLUSTERED");
        result += QStringLiteral(" INDEX ") + name + QStringLiteral(" ON ") + ANameTable;
        result += ColumnListOf(ANestedDS, [&] {
            return TextOf(ANestedDS, "Name") + (BoolOf(ANestedDS, "Descending") ? QStringLiteral(" DESC") : QString());
        }, false);
        return result + FillFactorSQL(AConstraintDS) + QStringLiteral(" ON [Primary]");
    }
    QString result = QStringLiteral("ALTER TABLE ") + ANameTable + QStringLiteral(" WITH NOCHECK ADD CONSTRAINT ") + name;
    switch (AType) {
    case TConstraintType::ctPKey:
    case TConstraintType::ctUnique:
        result += AType == TConstraintType::ctPKey ? QStringLiteral(" PRIMARY KEY ") : QStringLiteral(" UNIQUE ");
        result += BoolOf(ANestedHelper, "Clustered") ? QStringLiteral(" CLUSTERED") : QStringLiteral(" NONCLUSTERED");
        result += ColumnListOf(ANestedDS, [&] {
            const QString column = TextOf(ANestedDS, "Name");
            const bool descending =
                AColumnIndex.Active() &&
                AColumnIndex.Locate(QStringLiteral("Name"), Variant(column), {TLocateOption::loCaseInsensitive}) &&
                BoolOf(AColumnIndex, "Descending");
            return column + (descending ? QStringLiteral(" DESC") : QString());
        }, true);
        result += FillFactorSQL(ANestedHelper);
        break;
    case TConstraintType::ctDefault:
        result += QStringLiteral(" DEFAULT ") + TextOf(AConstraintDS, "Value") + QStringLiteral(" FOR ") +
                  TextOf(AConstraintDS, "NameColumn");
        break;
    case TConstraintType::ctFKey:
        result += QStringLiteral(" FOREIGN KEY") + ColumnListOf(ANestedDS, [&] { return TextOf(ANestedDS, "NameColumn"); }, false);
        result += QStringLiteral(" REFERENCES ") + TextOf(AConstraintDS, "NameTableRef") +
                  ColumnListOf(ANestedDS, [&] { return TextOf(ANestedDS, "NameColumnRef"); }, true);
        if (BoolOf(AConstraintDS, "CascadeDelete"))
            result += QStringLiteral(" ON DELETE CASCADE");
        if (BoolOf(AConstraintDS, "CascadeUpdate"))
            result += QStringLiteral(" ON UPDATE CASCADE");
        if (!BoolOf(AConstraintDS, "Replication"))
            result += QStringLiteral(" NOT FOR REPLICATION");
        if (BoolOf(AConstraintDS, "Disabled"))
            result += QStringLiteral(" ALTER TABLE [") + ANameTable + QStringLiteral("] NOCHECK CONSTRAINT [") + name + u']';
        break;
    case TConstraintType::ctIndex:
        break;
    }
    return result;
}

bool TMSSQLRDBFX::UpdateColumn(TDialogEvent&, TDbState*, const QString&, TDataSet&, TDataSet&, TDataSet&, int, bool&)
{
    NotSupported(QStringLiteral("UpdateColumn"));
}

void TMSSQLRDBFX::UpdateColumn(TDataSet& ColumnDS, TDataSet& AColumnDS)
{
    static const char* const names[] = {"Id", "Name", "Type", "Length", "LengthDefault", "AllowNull", "IsIdentity"};
    if (ColumnDS.State() != TDataSetState::dsEdit && ColumnDS.State() != TDataSetState::dsInsert)
        ColumnDS.Edit();
    for (const char* n : names) {
        const QString name = QString::fromLatin1(n);
        ColumnDS.FieldByName(name)->Assign(*AColumnDS.FieldByName(name));
    }
    ColumnDS.Post();
}

void TMSSQLRDBFX::DeleteConstraintSQL()
{
    SQL().SetText(QStringList{QStringLiteral("/*TMSSQLRDBFX.DeleteConstraintSQL*/"),
                              QStringLiteral("SELECT COUNT(*) from sysobjects  WITH (NOLOCK) where id = object_id( :Name ) AND ("),
                              QStringLiteral(":ConstraintType = 1 and OBJECTPROPERTY(id, N'IsPrimaryKey') = 1"),
                              QStringLiteral("OR :ConstraintType = 0 and OBJECTPROPERTY(id, N'IsForeignKey') = 1"),
                              QStringLiteral("OR :ConstraintType = 2 and OBJECTPROPERTY(id, N'IsDefaultCnst') = 1"),
                              QStringLiteral(")")}
                      .join(u'\n'));
}

// ---------------------------------------------------------------------------------------
// Database facts and settings

bool TMSSQLRDBFX::GetContainment(TDbState* AState)
{
    if (GetMSSQLVersionNew(TXState::GetDefaultState()).V1 < 13)
        return true;
    TMSSQLRDBFX q(nullptr, AState);
    q.SelectContainment(QString());
    q.Open();
    return !q.IsEmpty() && q.Fields(0)->AsBoolean();
}

bool TMSSQLRDBFX::GetSingleMode(TDbState* AState)
{
    try {
        TMSSQLRDBFX q(nullptr, AState);
        q.SelectMode();
        q.Open();
        return !q.IsEmpty() && q.Fields(0)->AsBoolean();
    } catch (const std::exception&) {
        // Not knowing counts as single-user: the caller must not assume others can connect.
        return true;
    }
}

bool TMSSQLRDBFX::IsSQLJobExisting(const QString& ASQLJobID, TDbState* AState)
{
    const QString braced = u'{' + ASQLJobID + u'}';
    LogInfo(QStringLiteral("TMSSQLRDBFX.IsSQLJobExisting"), QStringLiteral("Searching for SQL jobid: ") + braced);
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(QStringLiteral("/*TMSSQLRDBFX.IsSQLJobExisting*/EXEC sp_help_job"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const QString jobId = q.FieldByName(QStringLiteral("job_id"))->AsString();
        if (jobId == braced) {
            LogInfo(QStringLiteral("TMSSQLRDBFX.IsSQLJobExisting"),
                    QStringLiteral("Match Found SQL jobid: ") + jobId + QStringLiteral(" matches ") + braced);
            return true;
        }
    }
    LogInfo(QStringLiteral("TMSSQLRDBFX.IsSQLJobExisting"), QStringLiteral("NO MATCH found for SQL jobid: ") + braced);
    return false;
}

bool TMSSQLRDBFX::IsSQLJobRunning(const QString&, TDbState* AState)
{
    try {
        TBaseQuery q(nullptr, AState);
        q.SetSQLText(QStringLiteral("/*TMSSQLRDBFX.IsSQLJobRunning*/EXEC sp_help_job"));
        q.Open();
        if (q.IsEmpty())
            return false;
        q.Last();
        // 4: idle.
        return q.FieldByName(QStringLiteral("current_execution_status"))->AsInteger() != 4;
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TMSSQLRDBFX.IsSQLJobRunning"), ExceptionMessage(e));
        return false;
    }
}

void TMSSQLRDBFX::UpdateSingleMode(TDbState*, bool)
{
    NotSupported(QStringLiteral("UpdateSingleMode"));
}

void TMSSQLRDBFX::UpdateCompatibilityMode(TDbState* AState)
{
    const QString dbName = u'[' + AState->GetDatabaseName().replace(u']', QStringLiteral("]]")) + u']';
    AState->Execute(QStringList{
        QStringLiteral("/*TMSSQLRDBFX.UpdateCompatibilityMode*/"),
        QStringLiteral("DECLARE @s NVARCHAR(500), @DbName VARCHAR(200), @Major INT, @CbLevelCur INT, @CbLevelNew INT"),
        QStringLiteral("SET @DbName = ") + QuotedStr(dbName),
        QStringLiteral("SET @s = CAST(SERVERPROPERTY('ProductVersion') AS VARCHAR(100))"),
        QStringLiteral("SET @Major = CAST(LEFT(@s, CHARINDEX('.', @s) - 1) AS INT)"),
        QStringLiteral("SET @CbLevelNew = CASE WHEN @Major <= 8 THEN 80 WHEN @Major = 9 THEN 90 WHEN @Major = 10 THEN 100 "
                       "WHEN @Major = 11 THEN 110 WHEN @Major = 12 THEN 120 ELSE 130 END"),
        QStringLiteral("SELECT @CbLevelCur = compatibility_level FROM master.sys.databases WHERE QUOTENAME(name) = @DbName"),
        QStringLiteral("IF @CbLevelCur < @CbLevelNew"),
        QStringLiteral("BEGIN"),
        QStringLiteral("  SET @s = 'ALTER DATABASE' + @DbName + 'SET COMPATIBILITY_LEVEL =' + CAST(@CbLevelNew AS VARCHAR(10))"),
        QStringLiteral("  EXEC (@s)"),
        QStringLiteral("END")}
                        .join(u'\n'));
}

void TMSSQLRDBFX::UpdateSetOptions(TDbState* AState)
{
    AState->Execute(QStringLiteral("SET ANSI_NULLS ON SET ANSI_PADDING ON SET ANSI_WARNINGS ON SET ARITHABORT ON SET "
                                   "CONCAT_NULL_YIELDS_NULL ON SET QUOTED_IDENTIFIER ON SET NUMERIC_ROUNDABORT OFF"));
}

bool TMSSQLRDBFX::HandleTriggers(TDialogEvent& ADialogEvent, TDbState* AState, bool Enabled)
{
    int inSync = 0;
    try {
        AState->Execute(EnableAllTriggersSQL(Enabled));
        inSync = InSyncCode(AState);
        if (inSync == 0)
            throw Exception(QStringLiteral("%1: Transaction unexpecatbly rolled back by sql server performing following sql:\r%2")
                                .arg(QStringLiteral("HandleTriggers"), EnableAllTriggersSQL(Enabled)));
        LogInfo(QStringLiteral("TMSSQLRDBFX.HandleTriggers"), QStringLiteral("Enabled = %1").arg(Enabled ? 1 : 0));
        return true;
    } catch (const std::exception& e) {
        // Nobody to ask: the triggers were not switched, and the answer says so.
        if (!ADialogEvent)
            return false;
        const QString msg = ExceptionMessage(e);
        int answer = 0;
        ADialogEvent(answer, QStringLiteral("Exception in HandleTriggers"), StripFirstLine(msg), inSync);
        if (answer == 3)
            throw EAbort(msg);
        if (answer == 4)
            return HandleTriggers(ADialogEvent, AState, Enabled);
        if (answer == 5 || answer == 8)
            return true;
        throw;
    }
}

void TMSSQLRDBFX::DisconnectDbAllSessions(TDbState* AState, const QString& ADatabaseName, int SkipSpid)
{
    try {
        TDbProcess q(nullptr, AState);
        q.SelectAllConnections(ADatabaseName);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const int spid = q.FieldByName(QStringLiteral("spid"))->AsInteger();
            if (spid == SkipSpid)
                continue;
            LogInfo(QStringLiteral("TMSSQLRDBFX.DisconnectDbAllSessions killing spid"), QString::number(spid));
            AState->Execute(QStringLiteral("Kill ") + QString::number(spid));
            LogInfo(QStringLiteral("TMSSQLRDBFX.DisconnectDbAllSessions killed spid"), QString::number(spid));
        }
    } catch (const std::exception& e) {
        LogError(QStringLiteral("TMSSQLRDBFX.DisconnectDbAllSessions Exception"), ExceptionMessage(e));
    }
}

void TMSSQLRDBFX::RecompileObject(TDbState*, const QString&)
{
    NotSupported(QStringLiteral("RecompileObject"));
}

// ---------------------------------------------------------------------------------------
// Scripts run once

void TMSSQLRDBFX::MakeScriptList(TDbState* AState, TStrings& AStringList)
{
    const QString select = QStringLiteral("SELECT * FROM dbo.ScriptsOnce WITH (NOLOCK)");
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(select);
    try {
        q.Open();
    } catch (const std::exception&) {
        TDbState* once = TXState::Get(QStringLiteral("TMSSQLRDBFX.MakeScriptList (Once)"));
        try {
            once->Execute(QStringList{
                QStringLiteral("if not exists (select * from sysobjects where id = object_id(N'[ScriptsOnce]')) "),
                QStringLiteral("begin"),
                QStringLiteral("  CREATE TABLE [ScriptsOnce] ("),
                QStringLiteral("\t\t[FileName] [varchar] (50) COLLATE SQL_Latin1_General_CP1_CI_AS NOT NULL ,"),
                QStringLiteral("\t\t[Done] [datetime] NOT NULL"),
                QStringLiteral("\t) ON [PRIMARY]"),
                QStringLiteral("end")}
                              .join(u'\n'));
        } catch (...) {
            TXState::Drop(once, false);
            throw;
        }
        TXState::Drop(once, true);
        q.SetSQLText(select);
        q.Open();
    }
    for (q.First(); !q.Eof(); q.Next())
        AStringList.Add(q.FieldByName(QStringLiteral("FileName"))->AsString().toUpper());
}

void TMSSQLRDBFX::SaveScriptDoneOnce(TDbState* AState, const QString& AFileName)
{
    // The name is a parameter: a file name with a quote must not end the statement.
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(QStringLiteral("insert into  ScriptsOnce(FileName, Done) Values(:FileName, :Done)"));
    q.ParamByName(QStringLiteral("FileName")).SetAsString(AFileName.toUpper());
    q.ParamByName(QStringLiteral("Done")).SetAsDateTime(Date());
    q.ExecSQL();
}

void TMSSQLRDBFX::SaveScriptList(TDbState* AState, const TStrings& AStringList)
{
    const TDateTime today = Date();
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(QStringLiteral("INSERT INTO ScriptsOnce(FileName, Done) VALUES (:FileName, :Done)"));
    for (int i = 0; i < AStringList.Count(); ++i) {
        const QString line = AStringList.Strings(i);
        if (!line.startsWith(u':'))
            continue;
        q.ParamByName(QStringLiteral("FileName")).SetAsString(line.mid(1));
        q.ParamByName(QStringLiteral("Done")).SetAsDateTime(today);
        q.ExecSQL();
    }
}

// ---------------------------------------------------------------------------------------
// Catalogue selects

namespace {

const char* const RipExcludeFilter =
    "AND SO.Name COLLATE DATABASE_DEFAULT NOT IN (SELECT TableName COLLATE DATABASE_DEFAULT FROM _RipExcludeTable)";

bool RipExcludeTableExists(TDbState* AState)
{
    TBaseQuery q(nullptr, AState);
    q.SelectSQLObjectExist(QStringLiteral("_RipExcludeTable"), TSQLObjectType::sotUserTable);
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

}   // namespace

void TMSSQLRDBFX::SelectTableList()
{
    QStringList lines{QStringLiteral("/*") + ClassName() +
                          QStringLiteral(".SelectTableList*/ SELECT SO.name as Name,user_name(SO.uid) as Tableowner FROM "
                                         "SysObjects SO WITH (NOLOCK)"),
                      QStringLiteral("WHERE 1 = 1"),
                      QStringLiteral("AND OBJECTPROPERTY(SO.id,'IsUserTable') = 1 and SO.name <> 'dtproperties' AND "
                                     "SO.name <> 'sysdiagrams'"),
                      QStringLiteral("AND NOT SO.name LIKE 'zzz%'")};
    if (RipExcludeTableExists(State()))
        lines << QString::fromLatin1(RipExcludeFilter);
    lines << QStringLiteral("ORDER BY SO.Name");
    SQL().SetText(lines.join(u'\n'));
}

void TMSSQLRDBFX::SelectTableColumnList()
{
    const bool before2005 = false;   // the engine is no server older than version 9
    QStringList lines{
        QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectTableColumnList*/"),
        QStringLiteral("SELECT SO.name AS nameTable, SO.id AS idTable, user_name(SO.uid) AS ownerTable, ST.name AS Type,"),
        QStringLiteral("  SC.colid AS Id, SC.name AS Name, SC.length, ST.length AS lengthDefault, SC.isnullable AS AllowNull,"),
        QStringLiteral("  SC.iscomputed AS IsComputed, COLUMNPROPERTY(SO.id, SC.name, 'IsIdentity') AS IsIdentity,"),
        QStringLiteral("  CM.text AS CommentText,"),
        before2005 ? QStringLiteral("  (SELECT CAST(value AS VARCHAR(4000)) FROM sysProperties P WHERE P.id = SO.id AND "
                                    "P.smallid = SC.colid AND P.name = 'MS_Description') AS Description")
                   : QStringLiteral("  (SELECT CAST(value AS VARCHAR(4000)) FROM sys.extended_properties P WHERE P.major_id = "
                                    "SO.id AND P.minor_id = SC.colid AND P.name = 'MS_Description') AS Description"),
        QStringLiteral("FROM SysObjects SO WITH (NOLOCK)"),
        QStringLiteral("  INNER JOIN SysColumns SC WITH (NOLOCK) ON SC.id = SO.id"),
        QStringLiteral("  INNER JOIN SysTypes ST WITH (NOLOCK) ON ST.xusertype = SC.xusertype AND ST.name <> 'sysname'"),
        QStringLiteral("  LEFT JOIN SysComments CM WITH (NOLOCK) ON CM.id = SC.cdefault"),
        QStringLiteral("WHERE 1 = 1")};
    if (RipExcludeTableExists(State()))
        lines << QString::fromLatin1(RipExcludeFilter);
    lines << QStringLiteral("AND (SO.parent_obj = 0)") << QStringLiteral("AND OBJECTPROPERTY(SO.id,'IsUserTable') = 1")
          << QStringLiteral("AND NOT SO.name LIKE 'dtproperties'") << QStringLiteral("AND NOT SO.name LIKE 'sysdiagrams'")
          << QStringLiteral("ORDER BY nameTable");
    SQL().SetText(lines.join(u'\n'));
}

void TMSSQLRDBFX::SelectIndexColumnList()
{
    QStringList lines{
        QStringLiteral("/*TRDBFX.SelectIndexColumnList*/"),
        QStringLiteral("SELECT sysobjects.name AS nameTable, syscolumns.name AS nameColumn, sysindexes.name AS nameIndex,"),
        QStringLiteral("  indexkey_property(sysobjects.id, sysindexes.indid, sysindexkeys.keyno, 'IsDescending') AS Descending,"),
        QStringLiteral("  sysindexes.OrigFillFactor AS fillFactorIndex, CASE WHEN sysindexes.indid = 1 THEN 1 ELSE 0 END AS "
                       "clusteredIndex,"),
        QStringLiteral("  ISNULL(IndexPROPERTY(sysobjects.id, sysindexes.name, 'IsUnique'), 0) AS IsUnique,"),
        QStringLiteral("  OBJECTPROPERTY(OBJECT_ID(sysindexes.name), 'IsConstraint') AS IsConstraint, sysindexkeys.*"),
        QStringLiteral("FROM sysobjects WITH (NOLOCK)"),
        QStringLiteral("  INNER JOIN sysindexes WITH (NOLOCK) ON sysindexes.id = sysobjects.id"),
        QStringLiteral("  INNER JOIN sysindexkeys WITH (NOLOCK) ON sysindexkeys.id = sysindexes.id AND sysindexkeys.indid = "
                       "sysindexes.indid"),
        QStringLiteral("  INNER JOIN syscolumns WITH (NOLOCK) ON syscolumns.id = sysindexkeys.id AND syscolumns.colid = "
                       "sysindexkeys.colid"),
        QStringLiteral("WHERE 1 = 1")};
    if (RipExcludeTableExists(State()))
        lines << QString::fromLatin1(RipExcludeFilter).replace(QStringLiteral("SO.Name"), QStringLiteral("sysobjects.name"));
    lines << QStringLiteral("AND (sysobjects.parent_obj = 0)")
          << QStringLiteral("AND OBJECTPROPERTY(sysobjects.id,'IsUserTable') = 1")
          << QStringLiteral("AND NOT sysindexes.name LIKE '_WA%'") << QStringLiteral("AND NOT sysobjects.name LIKE 'dtproperties'")
          << QStringLiteral("AND NOT sysobjects.name LIKE 'sysdiagrams'")
          << QStringLiteral("AND INDEXPROPERTY(sysobjects.id, sysindexes.Name,'IsStatistics') = 0")
          << QStringLiteral("ORDER BY sysobjects.name, sysindexkeys.keyno");
    SQL().SetText(lines.join(u'\n'));
}

void TMSSQLRDBFX::SelectIndexColumnStatisticList()
{
    QStringList lines{
        QStringLiteral("/*TRDBFX.SelectStatisticIndexColumnList*/"),
        QStringLiteral("SELECT sysobjects.name AS nameTable, syscolumns.name AS nameColumn, sysindexes.name AS nameStatistic"),
        QStringLiteral("FROM sysobjects WITH (NOLOCK)"),
        QStringLiteral("  INNER JOIN sysindexes WITH (NOLOCK) ON sysindexes.id = sysobjects.id"),
        QStringLiteral("  INNER JOIN sysindexkeys WITH (NOLOCK) ON sysindexkeys.id = sysindexes.id AND sysindexkeys.indid = "
                       "sysindexes.indid"),
        QStringLiteral("  INNER JOIN syscolumns WITH (NOLOCK) ON syscolumns.id = sysindexkeys.id AND syscolumns.colid = "
                       "sysindexkeys.colid"),
        QStringLiteral("WHERE 1 = 1")};
    if (RipExcludeTableExists(State()))
        lines << QString::fromLatin1(RipExcludeFilter).replace(QStringLiteral("SO.Name"), QStringLiteral("sysobjects.name"));
    lines << QStringLiteral("AND (sysobjects.parent_obj = 0)")
          << QStringLiteral("AND OBJECTPROPERTY(sysobjects.id,'IsUserTable') = 1")
          << QStringLiteral("AND NOT sysindexes.name LIKE '_WA%'")
          << QStringLiteral("AND INDEXPROPERTY(sysobjects.id, sysindexes.Name,'IsStatistics') > 0")
          << QStringLiteral("ORDER BY sysobjects.name, sysindexkeys.keyno");
    SQL().SetText(lines.join(u'\n'));
}

void TMSSQLRDBFX::SelectObjects(const TDbObjectTypeSet& ADbObjectTypeSet)
{
    QStringList types;
    if (ADbObjectTypeSet.Contains(TDbObjectType::otFunction))
        types << QStringLiteral("FN") << QStringLiteral("TF") << QStringLiteral("IF");
    if (ADbObjectTypeSet.Contains(TDbObjectType::otView))
        types << QStringLiteral("V");
    if (ADbObjectTypeSet.Contains(TDbObjectType::otProcedure))
        types << QStringLiteral("P");
    if (ADbObjectTypeSet.Contains(TDbObjectType::otTrigger))
        types << QStringLiteral("TR");
    QStringList conditions;
    for (const QString& t : types)
        conditions << QStringLiteral("SO.XType = '") + t + u'\'';
    // An empty set selects nothing rather than failing on "()".
    const QString where = conditions.isEmpty() ? QStringLiteral("1 = 0") : conditions.join(QStringLiteral(" OR "));
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectObjects*/SELECT (CASE WHEN SO.XTYPE = 'V' THEN 2  WHEN SO.XTYPE = 'FN' OR "
                              "SO.XTYPE = 'TF' THEN 1  WHEN SO.XType = 'P' THEN 3  ELSE 4 END) AS MyXType, SO.XType, "
                              "SO.Name FROM dbo.SysObjects SO WITH (NOLOCK) INNER JOIN dbo.SysUsers SU WITH (NOLOCK) on "
                              "SO.uid = SU.uid and SU.name = 'dbo' WHERE SO.status>=0 and (") +
               where + QStringLiteral(")  ORDER BY MyXType, SO.Name"));
}

void TMSSQLRDBFX::SelectTriggers()
{
    SetSQLText(QStringLiteral("SELECT DISTINCT sysobjects.name FROM sysobjects WHERE sysobjects.type in ('TR')"));
}

void TMSSQLRDBFX::SelectObjectText()
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectObjectText*/EXEC sp_helptext :Name"));
}

void TMSSQLRDBFX::SelectPkey(const QString& ATableName)
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectPkey*/") +
               (ATableName.isEmpty() ? QStringLiteral("exec sp_pkeys :TableName")
                                     : QStringLiteral("exec sp_pkeys ") + QuotedStr(ATableName)));
}

void TMSSQLRDBFX::SelectFkey(const QString& ATableName)
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectFkey*/") +
               (ATableName.isEmpty() ? QStringLiteral("exec sp_fkeys @fktable_name = :TableName")
                                     : QStringLiteral("exec sp_fkeys @fktable_name = ") + QuotedStr(ATableName)));
}

void TMSSQLRDBFX::SelectDefaultConstraint(const QString& ATableName)
{
    SetSQLText(QStringList{
        QStringLiteral("/*TMSSQLRDBFX.SelectDefaultConstraint*/"),
        QStringLiteral("SELECT ISC.column_default, ISC.column_name, ISC.Table_name, DO.name AS DefaultConstraintName"),
        QStringLiteral("FROM information_schema.columns ISC WITH (NOLOCK)"),
        QStringLiteral("  INNER JOIN syscolumns SC WITH (NOLOCK) ON SC.id = object_id(ISC.table_name) AND SC.name = "
                       "ISC.column_name"),
        QStringLiteral("  INNER JOIN sysobjects DO WITH (NOLOCK) ON DO.id = SC.cdefault"),
        QStringLiteral("WHERE ISC.column_default IS NOT NULL"),
        QStringLiteral("AND ISC.table_name = ") +
            (ATableName.isEmpty() ? QStringLiteral(":TableName") : QuotedStr(ATableName))}
                   .join(u'\n'));
}

void TMSSQLRDBFX::SelectConstraintIsDisabled(const QString& AName)
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectConstraintIsDisabled*/SELECT OBJECTPROPERTY(object_id(") +
               (AName.isEmpty() ? QStringLiteral(":Name") : QuotedStr(AName)) + QStringLiteral("), 'CnstIsDisabled')"));
}

void TMSSQLRDBFX::SelectConstraintIsForReplication(const QString& AName)
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.ConstraintIsForReplication*/SELECT OBJECTPROPERTY(object_id(") +
               (AName.isEmpty() ? QStringLiteral(":Name") : QuotedStr(AName)) + QStringLiteral("), 'CnstIsNotRepl')"));
}

void TMSSQLRDBFX::SelectVersion()
{
    SetSQLText(QStringLiteral("SELECT @@version"));
}

void TMSSQLRDBFX::SelectVersionNew()
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectVersionNew*/SELECT CAST(SERVERPROPERTY('productversion') AS VARCHAR(100))"));
}

void TMSSQLRDBFX::SelectMode()
{
    SetSQLText(QStringList{QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectMode*/"),
                           QStringLiteral("DECLARE @InSingleUserMode BIT, @DbName VARCHAR(100)"),
                           QStringLiteral("SELECT @DbName = DB_NAME()"),
                           QStringLiteral("IF (DATABASEPROPERTYEX(@DbName,'UserAccess') = 'SINGLE_USER')"),
                           QStringLiteral("  SET @InSingleUserMode = 1"), QStringLiteral("ELSE"),
                           QStringLiteral("  SET @InSingleUserMode = 0"), QStringLiteral("SELECT @InSingleUserMode")}
                   .join(u'\n'));
}

void TMSSQLRDBFX::SelectContainment(const QString&)
{
    SetSQLText(QStringList{
        QStringLiteral("/*") + ClassName() + QStringLiteral(".SelectContainment*/"),
        QStringLiteral("DECLARE @ver VARCHAR(100), @AContainment BIT, @DbName VARCHAR(100)"),
        QStringLiteral("SELECT @ver = CAST(SERVERPROPERTY('productversion') AS VARCHAR(100))"),
        QStringLiteral("IF CAST(SUBSTRING(@ver, 0, CHARINDEX('.', @ver)) AS INT) >= 13 -- SQL Server 2016 or newer"),
        QStringLiteral("BEGIN"), QStringLiteral("  SELECT @DbName = DB_NAME()"),
        QStringLiteral("  SELECT @AContainment = CAST(CAST(DATABASEPROPERTYEX(@DbName, 'containment') AS INT) AS BIT)"),
        QStringLiteral("END"), QStringLiteral("ELSE"), QStringLiteral("  SET @AContainment = 1"),
        QStringLiteral("SELECT @AContainment")}
                   .join(u'\n'));
}

void TMSSQLRDBFX::SelectBackupJob(const QString& LBackupJobId)
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectBackupJob*/EXEC sp_get_composite_job_info ") + QuotedStr(LBackupJobId));
}

// ---------------------------------------------------------------------------------------
// Cached look-ups

namespace {

struct TCachedLookUps {
    std::unique_ptr<TMSSQLRDBFX> PrimaryKey, ForeignKey, DefaultConstraint, IsDisabled, IsForReplication;
    std::unique_ptr<TClientDataSet> Statistic;
};

TCachedLookUps& Cached()
{
    static TCachedLookUps cached;
    return cached;
}

TMSSQLRDBFX& LookUp(std::unique_ptr<TMSSQLRDBFX>& AInstance, TDbState* AState,
                    void (TMSSQLRDBFX::*ASelect)(const QString&), const QString& AParam, const QString& AValue)
{
    if (!AInstance) {
        AInstance = std::make_unique<TMSSQLRDBFX>(nullptr, AState);
        (AInstance.get()->*ASelect)(QString());
    }
    AInstance->Close();
    AInstance->ParamByName(AParam).SetAsString(AValue);
    AInstance->Open();
    return *AInstance;
}

}   // namespace

TMSSQLRDBFX* TMSSQLRDBFX::GetPrimaryKey(const QString& ATableName, TDbState* AState)
{
    return &LookUp(Cached().PrimaryKey, AState, &TMSSQLRDBFX::SelectPkey, QStringLiteral("TableName"), ATableName);
}

TMSSQLRDBFX* TMSSQLRDBFX::GetForeignKey(const QString& ATableName, TDbState* AState)
{
    return &LookUp(Cached().ForeignKey, AState, &TMSSQLRDBFX::SelectFkey, QStringLiteral("TableName"), ATableName);
}

TMSSQLRDBFX* TMSSQLRDBFX::GetDefaultConstraint(const QString& ATableName, TDbState* AState)
{
    return &LookUp(Cached().DefaultConstraint, AState, &TMSSQLRDBFX::SelectDefaultConstraint,
                   QStringLiteral("TableName"), ATableName);
}

bool TMSSQLRDBFX::GetConstraintIsDisabled(const QString& AName, TDbState* AState)
{
    TMSSQLRDBFX& q =
        LookUp(Cached().IsDisabled, AState, &TMSSQLRDBFX::SelectConstraintIsDisabled, QStringLiteral("Name"), AName);
    return !q.IsEmpty() && !q.Fields(0)->IsNull() && q.Fields(0)->AsInteger() != 0;
}

bool TMSSQLRDBFX::GetConstraintIsForReplication(const QString& AName, TDbState* AState)
{
    TMSSQLRDBFX& q = LookUp(Cached().IsForReplication, AState, &TMSSQLRDBFX::SelectConstraintIsForReplication,
                            QStringLiteral("Name"), AName);
    // An unknown constraint (NULL) is not one for replication.
    return !q.IsEmpty() && !q.Fields(0)->IsNull() && q.Fields(0)->AsInteger() == 0;
}

TClientDataSet* TMSSQLRDBFX::IndexStatistic(TDbState* AState)
{
    auto& statistic = Cached().Statistic;
    if (!statistic) {
        TMSSQLRDBFX q(nullptr, AState);
        q.SelectIndexColumnStatisticList();
        q.Open();
        auto result = std::make_unique<TClientDataSet>();
        result->CopyFrom(q);
        statistic = std::move(result);
    }
    return statistic.get();
}

void TMSSQLRDBFX::Finalization()
{
    Cached() = TCachedLookUps();
}

// ---------------------------------------------------------------------------------------
// The embedded engine's answers to the server-only catalogue batches above

namespace {

TDbResultSet NoRows(const QStringList& AColumns)
{
    TDbResultSet rs;
    for (const QString& c : AColumns)
        rs.Columns.append({c, {}, TDbDataType::dtString});
    return rs;
}

TDbRoutine EmptyAnswer(const QStringList& AColumns)
{
    return [AColumns](TDbCallContext& call) { call.SetResult(NoRows(AColumns)); };
}

TDbRoutine OneValue(const QString& AColumn, TDbValue AValue)
{
    return [AColumn, AValue](TDbCallContext& call) {
        TDbResultSet rs = NoRows({AColumn});
        rs.Columns[0].DataType = AValue.DataType();
        rs.Rows.append({AValue});
        call.SetResult(rs);
    };
}

// The user tables the lists show: no diagram tables, no "zzz" tables and none that
// _RipExcludeTable names.
QStringList ListedTables(TDbSession& ASession)
{
    const TDbResultSet tables =
        ASession.Query(QStringLiteral("SELECT name FROM sysobjects WHERE xtype = 'U' ORDER BY name"));
    QStringList excluded;
    for (const auto& row : tables.Rows)
        if (row.at(0).AsString().compare(QLatin1String("_RipExcludeTable"), Qt::CaseInsensitive) == 0) {
            for (const auto& r : ASession.Query(QStringLiteral("SELECT TableName FROM _RipExcludeTable")).Rows)
                excluded << r.at(0).AsString().toLower();
            break;
        }
    QStringList result;
    for (const auto& row : tables.Rows) {
        const QString name = row.at(0).AsString();
        if (name.compare(QLatin1String("dtproperties"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("sysdiagrams"), Qt::CaseInsensitive) == 0 ||
            name.startsWith(QLatin1String("zzz"), Qt::CaseInsensitive) || excluded.contains(name.toLower()))
            continue;
        result << name;
    }
    return result;
}

void TableListAnswer(TDbCallContext& call)
{
    TDbResultSet rs = NoRows({QStringLiteral("Name"), QStringLiteral("Tableowner")});
    for (const QString& name : ListedTables(call.Session()))
        rs.Rows.append({TDbValue(name), TDbValue(QStringLiteral("dbo"))});
    call.SetResult(rs);
}

void TableColumnListAnswer(TDbCallContext& call)
{
    TDbResultSet rs;
    const char* const names[] = {"nameTable", "idTable", "ownerTable", "Type", "Id", "Name", "length",
                                 "lengthDefault", "AllowNull", "IsComputed", "IsIdentity", "CommentText", "Description"};
    const TDbDataType types[] = {TDbDataType::dtString, TDbDataType::dtInteger, TDbDataType::dtString,
                                 TDbDataType::dtString, TDbDataType::dtInteger, TDbDataType::dtString,
                                 TDbDataType::dtInteger, TDbDataType::dtInteger, TDbDataType::dtInteger,
                                 TDbDataType::dtInteger, TDbDataType::dtInteger, TDbDataType::dtString,
                                 TDbDataType::dtString};
    for (int i = 0; i < 13; ++i)
        rs.Columns.append({QString::fromLatin1(names[i]), {}, types[i]});
    TDbSession& session = call.Session();
    for (const QString& table : ListedTables(session)) {
        const TDbResultSet columns = session.Query(
            QStringLiteral("SELECT O.id, SC.colid, SC.name, C.DATA_TYPE, SC.length, SC.isnullable FROM sysobjects O "
                           "INNER JOIN syscolumns SC ON SC.id = O.id INNER JOIN INFORMATION_SCHEMA.COLUMNS C ON "
                           "C.TABLE_NAME = O.name AND C.COLUMN_NAME = SC.name WHERE O.xtype = 'U' AND O.name = :T "
                           "ORDER BY SC.colid"),
            {{QStringLiteral("T"), table}});
        for (const auto& c : columns.Rows)
            rs.Rows.append({TDbValue(table), c.at(0), TDbValue(QStringLiteral("dbo")), c.at(3), c.at(1), c.at(2), c.at(4),
                            c.at(4), c.at(5), TDbValue(0), TDbValue(0), TDbValue::Null(), TDbValue::Null()});
    }
    call.SetResult(rs);
}

void ObjectsAnswer(TDbCallContext& call)
{
    // The kinds asked for are the text's conditions.
    QStringList types;
    static const QRegularExpression condition(QStringLiteral("SO\\.XType = '(\\w+)'"));
    const QString text = call.Text();
    const int from = text.indexOf(QStringLiteral("SO.status>=0"));
    for (auto it = condition.globalMatch(text.mid(from)); it.hasNext();)
        types << it.next().captured(1).toUpper();
    TDbResultSet rs = NoRows({QStringLiteral("MyXType"), QStringLiteral("XType"), QStringLiteral("Name")});
    rs.Columns[0].DataType = TDbDataType::dtInteger;
    const TDbResultSet objects = call.Session().Query(QStringLiteral("SELECT xtype, name FROM sysobjects"));
    QList<QList<TDbValue>> rows;
    for (const auto& o : objects.Rows) {
        const QString xtype = o.at(0).AsString().toUpper();
        if (!types.contains(xtype))
            continue;
        const int order = xtype == u"V" ? 2 : (xtype == u"FN" || xtype == u"TF") ? 1 : xtype == u"P" ? 3 : 4;
        rows.append({TDbValue(order), TDbValue(xtype), o.at(1)});
    }
    std::sort(rows.begin(), rows.end(), [](const QList<TDbValue>& a, const QList<TDbValue>& b) {
        if (a.at(0).AsInteger() != b.at(0).AsInteger())
            return a.at(0).AsInteger() < b.at(0).AsInteger();
        return a.at(2).AsString().compare(b.at(2).AsString(), Qt::CaseInsensitive) < 0;
    });
    rs.Rows = rows;
    call.SetResult(rs);
}

void DefaultConstraintAnswer(TDbCallContext& call)
{
    // The engine keeps defaults without names.
    QString table;
    static const QRegularExpression literal(QStringLiteral("ISC\\.table_name = '((?:[^']|'')*)'"));
    const auto m = literal.match(call.Text());
    table = m.hasMatch() ? m.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))
                         : call.Param(QStringLiteral("TableName")).AsString();
    const TDbResultSet rs = call.Session().Query(
        QStringLiteral("SELECT COLUMN_DEFAULT AS column_default, COLUMN_NAME AS column_name, TABLE_NAME AS Table_name, "
                       "NULL AS DefaultConstraintName FROM INFORMATION_SCHEMA.COLUMNS WHERE COLUMN_DEFAULT IS NOT NULL "
                       "AND TABLE_NAME = :T ORDER BY ORDINAL_POSITION"),
        {{QStringLiteral("T"), table}});
    call.SetResult(rs);
}

QString EngineProductVersion()
{
    // "... SQLite 3.40.1": the library's release stands for the product version.
    const QString text = TDbEngine::VersionText();
    return text.section(u' ', -1);
}

void RegisterEngineAnswers()
{
    const QStringList jobColumns{QStringLiteral("job_id"), QStringLiteral("name"), QStringLiteral("current_execution_status")};
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectTableList"), &TableListAnswer);
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectTableColumnList"), &TableColumnListAnswer);
    DbRegisterTagHandler(QStringLiteral("TRDBFX.SelectIndexColumnList"),
                         EmptyAnswer({QStringLiteral("nameTable"), QStringLiteral("nameColumn"), QStringLiteral("nameIndex"),
                                      QStringLiteral("Descending"), QStringLiteral("fillFactorIndex"),
                                      QStringLiteral("clusteredIndex"), QStringLiteral("IsUnique"),
                                      QStringLiteral("IsConstraint"), QStringLiteral("id"), QStringLiteral("indid"),
                                      QStringLiteral("colid"), QStringLiteral("keyno")}));
    DbRegisterTagHandler(QStringLiteral("TRDBFX.SelectStatisticIndexColumnList"),
                         EmptyAnswer({QStringLiteral("nameTable"), QStringLiteral("nameColumn"), QStringLiteral("nameStatistic")}));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectObjects"), &ObjectsAnswer);
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectObjectText"), EmptyAnswer({QStringLiteral("Text")}));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectPkey"),
                         EmptyAnswer({QStringLiteral("TABLE_QUALIFIER"), QStringLiteral("TABLE_OWNER"),
                                      QStringLiteral("TABLE_NAME"), QStringLiteral("COLUMN_NAME"), QStringLiteral("KEY_SEQ"),
                                      QStringLiteral("PK_NAME")}));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectFkey"),
                         EmptyAnswer({QStringLiteral("PKTABLE_NAME"), QStringLiteral("PKCOLUMN_NAME"),
                                      QStringLiteral("FKTABLE_NAME"), QStringLiteral("FKCOLUMN_NAME"),
                                      QStringLiteral("FK_NAME")}));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectDefaultConstraint"), &DefaultConstraintAnswer);
    // The engine has no named constraints: OBJECTPROPERTY of an unknown object is NULL.
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectConstraintIsDisabled"),
                         OneValue(QStringLiteral("CnstIsDisabled"), TDbValue::Null()));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.ConstraintIsForReplication"),
                         OneValue(QStringLiteral("CnstIsNotRepl"), TDbValue::Null()));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.DeleteConstraintSQL"), OneValue(QStringLiteral("Count"), TDbValue(0)));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectVersionNew"),
                         [](TDbCallContext& call) { OneValue(QStringLiteral("Version"), TDbValue(EngineProductVersion()))(call); });
    // One file, one database: never in single-user mode, always contained.
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectMode"), OneValue(QStringLiteral("Mode"), TDbValue::Boolean(false)));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectContainment"),
                         OneValue(QStringLiteral("Containment"), TDbValue::Boolean(true)));
    // No compatibility level to raise.
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.UpdateCompatibilityMode"), [](TDbCallContext&) {});
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.IsSQLJobExisting"), EmptyAnswer(jobColumns));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.IsSQLJobRunning"), EmptyAnswer(jobColumns));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectBackupJob"), EmptyAnswer(jobColumns));
}

}   // namespace

void RDBFX::TUnitController::Initialization()
{
    RegisterEngineAnswers();
}

void RDBFX::TUnitController::Finalization()
{
    TMSSQLRDBFX::Finalization();
}
