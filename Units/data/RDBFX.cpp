#include "Units/data/RDBFX.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/database/DbSchema.h"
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

// What the embedded engine cannot do at all: a database of one file has no single-user
// mode to switch and keeps no compiled plans to recompile.
[[noreturn]] void NotSupported(const QString& AOperation)
{
    throw EVelkadoException(QStringLiteral("TMSSQLRDBFX"), AOperation,
                            QStringLiteral("not supported by the embedded engine"));
}

int InSyncCode(TDbState* AState)
{
    return TMSSQLRDBFX::IsTransactionStateInSync(AState) ? 1 : 0;
}

// Raises the rollback text when the server rolled the update transaction back.
void CheckInSync(TDbState* AState, const QString& AOperation, const QString& AStatement, int& AStatusCode)
{
    AStatusCode = InSyncCode(AState);
    if (AStatusCode == 0)
        throw Exception(QStringLiteral("%1: Transaction unexpecatbly rolled back by sql server performing following sql:\r%2")
                            .arg(AOperation, AStatement));
}

// The operator's answer to a failed change: 3 aborts, 4 runs the change again (ARetry),
// 5 and 8 go on with AGoOn; any other answer raises the failure again. Without a
// callback the failure is swallowed and AGoOn returned.
bool AskOperator(TDialogEvent& ADialogEvent, const std::exception& E, const QString& AQuestMsg,
                 const QString& ADescription, int AStatusCode, const std::function<bool()>& ARetry, bool AGoOn)
{
    if (!ADialogEvent)
        return AGoOn;
    int answer = 0;
    ADialogEvent(answer, AQuestMsg, ADescription, AStatusCode);
    if (answer == 3)
        throw EAbort(ExceptionMessage(E));
    if (answer == 4)
        return ARetry();
    if (answer == 5 || answer == 8)
        return AGoOn;
    throw;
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

namespace {

void LogChange(const QString& AMethodName, const QString& AText)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letInfo, AMethodName, AText);
}

// The shared road of a change: log it, run it, prove the transaction alive; a failure goes
// to the operator (AskOperator).
bool RunChange(TDialogEvent& ADialogEvent, TDbState* AState, const QString& AOperation, const QString& AObject,
               const QString& AStatement, const QString& AInSyncText, const QString& AQuestMsg,
               const QString& ADescriptionTail, const std::function<bool()>& ARetry)
{
    int status = 0;
    try {
        LogChange(QStringLiteral("TMSSQLRDBFX.") + AOperation, AObject);
        AState->Execute(AStatement);
        CheckInSync(AState, AOperation, AInSyncText, status);
        return true;
    } catch (const std::exception& e) {
        return AskOperator(ADialogEvent, e, AQuestMsg, StripFirstLine(ExceptionMessage(e)) + ADescriptionTail, status,
                           ARetry, false);
    }
}

}   // namespace

bool TMSSQLRDBFX::CreateTable(TDialogEvent& ADialogEvent, TDbState* AState, TDataSet& TableDS, TDataSet& ColumnDS,
                              TDataSet& ADConstraint)
{
    const QString table = TableDS.FieldByName(QStringLiteral("Name"))->AsString();
    TStringList lines;
    AddTableSQL(lines, table, ColumnDS, ADConstraint);
    const QString sql = lines.Text();
    return RunChange(ADialogEvent, AState, QStringLiteral("CreateTable"), table, sql, sql,
                     QStringLiteral("Exception in CreateTable '") + table + u'\'', QString(),
                     [&] { return CreateTable(ADialogEvent, AState, TableDS, ColumnDS, ADConstraint); });
}

bool TMSSQLRDBFX::AddConstraint(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                                const QString& AName, const QString& ASQL)
{
    return RunChange(ADialogEvent, AState, QStringLiteral("AddConstraint"), ANameTable + u'.' + AName, ASQL, ASQL,
                     QStringLiteral("Exception in AddConstraint '%1.%2'").arg(ANameTable, AName),
                     QStringLiteral("\r Please validate data: Ex. By creating foreign keys with check the data can be "
                                    "inconsistent."),
                     [&] { return AddConstraint(ADialogEvent, AState, ANameTable, AName, ASQL); });
}

bool TMSSQLRDBFX::DeleteConstraint(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                                   const QString& AName, TConstraintType AType)
{
    const QString sql = DeleteConstraintDropSQL(AType, ANameTable, AName);
    return RunChange(ADialogEvent, AState, QStringLiteral("DeleteConstraint"),
                     QStringLiteral("Type_%1 %2.%3").arg(int(AType)).arg(ANameTable, AName), sql, sql,
                     QStringLiteral("Exception in DeleteConstraint '%1.%2'").arg(ANameTable, AName), QString(),
                     [&] { return DeleteConstraint(ADialogEvent, AState, ANameTable, AName, AType); });
}

bool TMSSQLRDBFX::DeleteColumn(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                               const QString& AName)
{
    const QString sql = DeleteColumnSQL(ANameTable, AName);
    return RunChange(ADialogEvent, AState, QStringLiteral("DeleteColumn"), ANameTable + u'.' + AName, sql, sql,
                     QStringLiteral("Exception in DeleteColumn '%1.%2'").arg(ANameTable, AName), QString(),
                     [&] { return DeleteColumn(ADialogEvent, AState, ANameTable, AName); });
}

bool TMSSQLRDBFX::DeleteTable(TDialogEvent& ADialogEvent, TDbState* AState, const QString& AName)
{
    return RunChange(ADialogEvent, AState, QStringLiteral("DeleteTable"), AName, DeleteTableSQL(AName),
                     QStringLiteral("Drop Table"), QStringLiteral("Exception by Deleting Table '") + AName + u'\'',
                     QString(), [&] { return DeleteTable(ADialogEvent, AState, AName); });
}

bool TMSSQLRDBFX::DeleteDbObject(TDialogEvent& ADialogEvent, TDbState* AState, const QString& AName,
                                 const QString& APath, const QString& ASQL)
{
    try {
        AState->Execute(ASQL);
        return true;
    } catch (const std::exception& e) {
        if (ADialogEvent) {
            int answer = 0;
            ADialogEvent(answer,
                         QStringLiteral("Exception by DeleteDbObject  '%1\\%2'")
                             .arg(TString::ExcludeRedundantPath(APath, 2), AName),
                         StripFirstLine(ExceptionMessage(e)), 1);
        }
        return false;
    }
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

namespace {

// The rows of a dataset, from the first, restoring nothing.
template <typename F>
void ForEachRow(TDataSet& ADataSet, F&& ARow)
{
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        ARow();
}

QString Bracketed(const QStringList& ANames)
{
    return u'[' + ANames.join(QStringLiteral("],[")) + u']';
}

}   // namespace

bool TMSSQLRDBFX::UpdateColumn(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                               TDataSet& AColumnDS, TDataSet& OldColumnDS, TDataSet& ADConstraintDS, int AUpdateKind,
                               bool& AllColumnsUseTmpTable)
{
    // The column as the current rows describe it, before any walk moves them.
    const QString name = TextOf(AColumnDS, "Name");
    const QString nameOld = TextOf(AColumnDS, "NameOld");
    const QString oldCurrent = OldColumnDS.IsEmpty() ? QString() : TextOf(OldColumnDS, "Name");
    const QString type = TextOf(AColumnDS, "Type");
    const int length = AColumnDS.FieldByName(QStringLiteral("Length"))->AsInteger();
    const int lengthDefault = AColumnDS.FieldByName(QStringLiteral("LengthDefault"))->AsInteger();
    const bool allowNull = BoolOf(AColumnDS, "AllowNull");
    const bool identity = BoolOf(AColumnDS, "IsIdentity");
    const bool computed = BoolOf(AColumnDS, "IsComputed");
    const QString text = TextOf(AColumnDS, "Text");
    // A former name is a name change only when it is the old row's name (an empty one is none).
    const bool renamed = !nameOld.isEmpty() && nameOld == oldCurrent;
    const TConstArray values{TLogValue(ANameTable), TLogValue(name), TLogValue(type), TLogValue(length),
                             TLogValue(lengthDefault), TLogValue(allowNull), TLogValue(identity)};
    const QString valueNames = QStringLiteral("NameTable;Column;Type;Length;DefaultLength;AllowNull;IsIdentity");
    auto log = [](const QString& AMethod, const QString& AText) { LogChange(AMethod, AText); };
    int status = 0;
    try {
        // Statistics on the column go first.
        TClientDataSet* statistic = IndexStatistic(AState);
        ForEachRow(*statistic, [&] {
            if (TextOf(*statistic, "nameTable").compare(ANameTable, Qt::CaseInsensitive) == 0 &&
                TextOf(*statistic, "nameColumn").compare(name, Qt::CaseInsensitive) == 0)
                AState->Execute(QStringLiteral("DROP STATISTICS ") + ANameTable + u'.' + TextOf(*statistic, "nameStatistic"));
        });
        QString defaultValue;
        if (ADConstraintDS.Active() &&
            ADConstraintDS.Locate(QStringLiteral("NameColumn"), Variant(name), {TLocateOption::loCaseInsensitive}))
            defaultValue = TextOf(ADConstraintDS, "Value");

        const bool newOrChanged = AUpdateKind == 1 || AUpdateKind == 2;
        const bool tmpTable = AllColumnsUseTmpTable ||
                              (newOrChanged && !allowNull && defaultValue.isEmpty() && !identity) ||
                              (identity && name == oldCurrent);
        QString last;
        if (tmpTable) {
            log(QStringLiteral("TMSSQLRDBFX.UpdateColumn (in temp table)"), ANameTable + u'.' + name);
            if (newOrChanged && !AllColumnsUseTmpTable && !renamed && (!identity || (defaultValue.isEmpty() && !allowNull))) {
                TBaseQuery count(nullptr, AState);
                count.SetSQLText(QStringLiteral("SELECT COUNT(*) FROM ") + ANameTable + QStringLiteral(" WITH (NOLOCK) ") +
                                 (AUpdateKind == 2 ? QStringLiteral("WHERE ") + name + QStringLiteral(" IS NULL") : QString()));
                count.Open();
                const int rows = count.Fields(0)->AsInteger();
                if (rows > 0) {
                    if (AUpdateKind == 1)
                        throw Exception(QStringLiteral("Can not add column '%1', table '%2'; the new column does not allow "
                                                       "nulls and do not have a specified default value. (%3) records exists.")
                                            .arg(name, ANameTable)
                                            .arg(rows));
                    throw Exception(QStringLiteral("Can not update column '%1', table '%2'; column does not allow nulls. "
                                                   "(%3) illegal records found.")
                                        .arg(name, ANameTable)
                                        .arg(rows));
                }
            }
            AllColumnsUseTmpTable = true;
            const QString tmp = QStringLiteral("Tmp_") + ANameTable;
            // Every new column row: its name, whether it is the identity, its former name.
            bool tableHasIdentity = false;
            QHash<QString, QString> formerNames;
            ForEachRow(AColumnDS, [&] {
                tableHasIdentity = tableHasIdentity || BoolOf(AColumnDS, "IsIdentity");
                if (!TextOf(AColumnDS, "NameOld").isEmpty())
                    formerNames.insert(TextOf(AColumnDS, "NameOld").toLower(), TextOf(AColumnDS, "Name"));
            });
            TStringList create;
            AddTableSQL(create, tmp, AColumnDS, ADConstraintDS);
            log(QStringLiteral("TMSSQLRDBFX.UpdateColumn (Create temp table with the columns by xml)"), create.Text());
            AState->Execute(create.Text());
            const bool identityInsert = tableHasIdentity && !identity;
            if (identityInsert)
                AState->Execute(QStringLiteral("SET IDENTITY_INSERT dbo.") + tmp + QStringLiteral(" ON"));
            QStringList target, source;
            ForEachRow(OldColumnDS, [&] {
                if (BoolOf(OldColumnDS, "IsComputed"))
                    return;
                const QString old = TextOf(OldColumnDS, "Name");
                source << old;
                target << formerNames.value(old.toLower(), old);
            });
            try {
                if (!target.isEmpty()) {
                    const QString move = QStringLiteral("IF EXISTS(SELECT * FROM ") + ANameTable + u')' +
                                         QStringLiteral("INSERT INTO dbo.Tmp_%1 (%2) SELECT %3 FROM %4 TABLOCKX")
                                             .arg(ANameTable, Bracketed(target), Bracketed(source), ANameTable);
                    log(QStringLiteral("TMSSQLRDBFX.UpdateColumn (MoveData)"), move);
                    AState->Execute(move);
                }
            } catch (...) {
                if (identityInsert)
                    AState->Execute(QStringLiteral("SET IDENTITY_INSERT dbo.Tmp_%1 OFF").arg(ANameTable));
                log(QStringLiteral("TMSSQLRDBFX.UpdateColumn (Exception = Drop Table)"), tmp);
                AState->Execute(QStringLiteral("DROP TABLE ") + tmp);
                throw;
            }
            if (identityInsert)
                AState->Execute(QStringLiteral("SET IDENTITY_INSERT dbo.Tmp_%1 OFF").arg(ANameTable));
            log(QStringLiteral("TMSSQLRDBFX.UpdateColumn (Drop original table)"), ANameTable);
            AState->Execute(QStringLiteral("DROP TABLE ") + ANameTable);
            CheckInSync(AState, QStringLiteral("UpdateColumn5"), QStringLiteral("DROP TABLE ") + ANameTable, status);
            last = QStringLiteral("EXEC sp_rename ") + tmp + QStringLiteral(", ") + ANameTable;
            // The old rows learn of every column they lack, for the next change of the table.
            QStringList known;
            ForEachRow(OldColumnDS, [&] { known << TextOf(OldColumnDS, "Name").toLower(); });
            ForEachRow(AColumnDS, [&] {
                if (known.contains(TextOf(AColumnDS, "Name").toLower()) ||
                    known.contains(TextOf(AColumnDS, "NameOld").toLower()))
                    return;
                OldColumnDS.Append();
                UpdateColumn(OldColumnDS, AColumnDS);
            });
        } else if (newOrChanged) {
            log(QStringLiteral("TMSSQLRDBFX.UpdateColumn (in temp column)"), ANameTable + u'.' + name);
            if (computed) {
                if (AUpdateKind == 2)
                    AState->Execute(DeleteColumnSQL(ANameTable, name));
                last = AddColumnSQL(ANameTable, name, type, defaultValue, length, lengthDefault, allowNull, false,
                                    identity, true, text);
            } else {
                // A renamed column is added under its new name: the copy below reads the former one.
                const bool tmpName = AUpdateKind == 2 && !renamed;
                const QString add = AddColumnSQL(ANameTable, name, type, defaultValue, length, lengthDefault, allowNull,
                                                 tmpName, identity, false, QString());
                if (AUpdateKind == 2 || renamed) {
                    AState->Execute(add);
                    if (renamed) {
                        AState->Execute(QStringLiteral("UPDATE [%1] SET %2 = [%3] WHERE [%3] IS NOT NULL ")
                                            .arg(ANameTable, name, nameOld));
                        last = DeleteColumnSQL(ANameTable, nameOld);
                    } else {
                        AState->Execute(QStringLiteral("UPDATE [%1] SET Tmp_%2 = [%2] WHERE [%2] IS NOT NULL ")
                                            .arg(ANameTable, name));
                        AState->Execute(DeleteColumnSQL(ANameTable, name));
                        last = RenameObjectSQL(QStringLiteral("Tmp_") + name, name, ANameTable, QStringLiteral("COLUMN"));
                    }
                } else {
                    last = add;
                }
            }
        } else {
            log(QStringLiteral("TMSSQLRDBFX.UpdateColumn (rename column)"),
                QStringLiteral("%1.%2 to %3").arg(ANameTable, nameOld, name));
            last = QStringLiteral("EXECUTE sp_rename N'dbo.%1.%2', N'%3', 'COLUMN'").arg(ANameTable, nameOld, name);
        }
        if (TAbstractLogBase* l = ProcessLog())
            l->Add(TLogEntryType::letInfo, QStringLiteral("TMSSQLRDBFX.UpdateColumn"), QString(), valueNames, values,
                   TParamPrintStyle::ppsBasic);
        AState->Execute(last);
        CheckInSync(AState, QStringLiteral("UpdateColumn7"), last, status);
        return true;
    } catch (const std::exception& e) {
        if (TAbstractLogBase* l = ProcessLog()) {
            TConstArray withMessage = values;
            withMessage.append(TLogValue(ExceptionMessage(e)));
            l->Add(TLogEntryType::letError, QStringLiteral("TMSSQLRDBFX.UpdateColumn"), QString(),
                   valueNames + QStringLiteral(";EMsg"), withMessage, TParamPrintStyle::ppsBasic);
        }
        return AskOperator(ADialogEvent, e, QStringLiteral("Exception in UpdateColumn '%1.%2'").arg(ANameTable, name),
                           StripFirstLine(ExceptionMessage(e)), status,
                           [&] {
                               return UpdateColumn(ADialogEvent, AState, ANameTable, AColumnDS, OldColumnDS, ADConstraintDS,
                                                   AUpdateKind, AllColumnsUseTmpTable);
                           },
                           false);
    }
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
    const QString dbName = QuotedName(AState->GetDatabaseName());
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
        CheckInSync(AState, QStringLiteral("HandleTriggers"), EnableAllTriggersSQL(Enabled), inSync);
        LogInfo(QStringLiteral("TMSSQLRDBFX.HandleTriggers"), QStringLiteral("Enabled = %1").arg(Enabled ? 1 : 0));
        return true;
    } catch (const std::exception& e) {
        // The operator may go on; nobody to ask means the triggers were not switched.
        if (!ADialogEvent)
            return false;
        return AskOperator(ADialogEvent, e, QStringLiteral("Exception in HandleTriggers"), StripFirstLine(ExceptionMessage(e)),
                           inSync, [&] { return HandleTriggers(ADialogEvent, AState, Enabled); }, true);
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

// Names given to the look-ups below are bound to the text's parameter, never written into
// it, so that they are compared as they stand; without one the caller assigns it.
namespace {

void SetNameParam(TMSSQLRDBFX& AQuery, const QString& AParam, const QString& AValue)
{
    if (!AValue.isEmpty())
        AQuery.ParamByName(AParam).SetAsString(AValue);
}

}   // namespace

void TMSSQLRDBFX::SelectPkey(const QString& ATableName)
{
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectPkey*/exec sp_pkeys :TableName"));
    SetNameParam(*this, QStringLiteral("TableName"), ATableName);
}

void TMSSQLRDBFX::SelectFkey(const QString& ATableName)
{
    WhereSQL().Clear();
    SetOrderBySQL(QString());
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectFkey*/exec sp_fkeys @fktable_name = :TableName"));
    SetNameParam(*this, QStringLiteral("TableName"), ATableName);
}

void TMSSQLRDBFX::SelectDefaultConstraint(const QString& ATableName)
{
    if (!ATableName.isEmpty())
        SetOrderBySQL(QString());
    SetSQLText(QStringList{
        QStringLiteral("/*TMSSQLRDBFX.SelectDefaultConstraint*/"),
        QStringLiteral("SELECT ISC.column_default, ISC.column_name, ISC.Table_name, DO.name AS DefaultConstraintName"),
        QStringLiteral("FROM information_schema.columns ISC WITH (NOLOCK)"),
        QStringLiteral("  INNER JOIN syscolumns SC WITH (NOLOCK) ON SC.id = object_id(ISC.table_name) AND SC.name = "
                       "ISC.column_name"),
        QStringLiteral("  INNER JOIN sysobjects DO WITH (NOLOCK) ON DO.id = SC.cdefault"),
        QStringLiteral("WHERE ISC.column_default IS NOT NULL"),
        QStringLiteral("AND ISC.table_name = :TableName")}
                   .join(u'\n'));
    SetNameParam(*this, QStringLiteral("TableName"), ATableName);
}

void TMSSQLRDBFX::SelectConstraintIsDisabled(const QString& AName)
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectConstraintIsDisabled*/SELECT OBJECTPROPERTY(object_id(:Name), 'CnstIsDisabled')"));
    SetNameParam(*this, QStringLiteral("Name"), AName);
}

void TMSSQLRDBFX::SelectConstraintIsForReplication(const QString& AName)
{
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.ConstraintIsForReplication*/SELECT OBJECTPROPERTY(object_id(:Name), 'CnstIsNotRepl')"));
    SetNameParam(*this, QStringLiteral("Name"), AName);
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
    SetSQLText(QStringLiteral("/*TMSSQLRDBFX.SelectBackupJob*/EXEC sp_get_composite_job_info :JobId"));
    ParamByName(QStringLiteral("JobId")).SetAsString(LBackupJobId);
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

// The table's definition as the engine keeps it (constraint names, identities, defaults).
TDbTableDefinition DefinitionOf(TDbSession& ASession, const QString& ATable)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = :T"), {{QStringLiteral("T"), ATable}});
    return rs.RowCount() > 0 ? DbParseTableDefinition(rs.Value(0, 0).AsString()) : TDbTableDefinition();
}

bool IsIdentity(const TDbTableColumn& AColumn)
{
    const TDbClause* key = AColumn.Find(TDbClauseKind::ckPrimaryKey);
    return key && key->Text.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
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
        const TDbTableDefinition def = DefinitionOf(session, table);
        const TDbResultSet columns = session.Query(
            QStringLiteral("SELECT O.id, SC.colid, SC.name, C.DATA_TYPE, SC.length, SC.isnullable FROM sysobjects O "
                           "INNER JOIN syscolumns SC ON SC.id = O.id INNER JOIN INFORMATION_SCHEMA.COLUMNS C ON "
                           "C.TABLE_NAME = O.name AND C.COLUMN_NAME = SC.name WHERE O.xtype = 'U' AND O.name = :T "
                           "ORDER BY SC.colid"),
            {{QStringLiteral("T"), table}});
        for (const auto& c : columns.Rows) {
            const int at = def.ColumnIndex(c.at(2).AsString());
            const TDbTableColumn* column = at >= 0 ? &def.Columns[at] : nullptr;
            const TDbClause* byDefault = column ? column->Find(TDbClauseKind::ckDefault) : nullptr;
            rs.Rows.append({TDbValue(table), c.at(0), TDbValue(QStringLiteral("dbo")), c.at(3), c.at(1), c.at(2), c.at(4),
                            c.at(4), c.at(5), TDbValue(column && column->Generated() ? 1 : 0),
                            TDbValue(column && IsIdentity(*column) ? 1 : 0),
                            byDefault ? TDbValue(byDefault->Expression) : TDbValue::Null(), TDbValue::Null()});
        }
    }
    call.SetResult(rs);
}

// Every index key column of the listed tables, the keys' own indexes under the keys' names.
// A key on the table's row number (an identity) has no index of its own in the engine's
// catalogue and is listed from the definition.
void IndexColumnListAnswer(TDbCallContext& call)
{
    TDbResultSet rs = NoRows({QStringLiteral("nameTable"), QStringLiteral("nameColumn"), QStringLiteral("nameIndex"),
                              QStringLiteral("Descending"), QStringLiteral("fillFactorIndex"),
                              QStringLiteral("clusteredIndex"), QStringLiteral("IsUnique"), QStringLiteral("IsConstraint"),
                              QStringLiteral("id"), QStringLiteral("indid"), QStringLiteral("colid"),
                              QStringLiteral("keyno")});
    for (int c = 3; c < rs.Columns.size(); ++c)
        rs.Columns[c].DataType = TDbDataType::dtInteger;
    TDbSession& session = call.Session();
    for (const QString& table : ListedTables(session)) {
        const TDbTableDefinition def = DefinitionOf(session, table);
        const int tableId = session.Query(QStringLiteral("SELECT OBJECT_ID(:T)"), {{QStringLiteral("T"), table}})
                                .Value(0, 0)
                                .AsInteger();
        auto add = [&](const QString& AIndex, int AIndid, bool AUnique, bool AConstraint, bool AClustered,
                       const QList<QPair<QString, bool>>& AColumns) {
            int keyno = 0;
            for (const auto& [column, descending] : AColumns)
                rs.Rows.append({TDbValue(table), TDbValue(column), TDbValue(AIndex), TDbValue(descending ? 1 : 0),
                                TDbValue(0), TDbValue(AClustered ? 1 : 0), TDbValue(AUnique ? 1 : 0),
                                TDbValue(AConstraint ? 1 : 0), TDbValue(tableId), TDbValue(AIndid),
                                TDbValue(def.ColumnIndex(column) + 1), TDbValue(++keyno)});
        };
        QString keyName;
        QStringList keyColumns;
        QList<const TDbClause*> uniques;
        for (const auto& n : def.AllConstraints()) {
            if (n.Clause->Kind == TDbClauseKind::ckPrimaryKey) {
                keyName = n.Clause->Name;
                keyColumns = n.Clause->Columns;
            } else if (n.Clause->Kind == TDbClauseKind::ckUnique) {
                uniques << n.Clause;
            }
        }
        const TDbResultSet indexes = session.Query(
            QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(:T) ORDER BY seq DESC"),
            {{QStringLiteral("T"), table}});
        bool keyListed = false;
        int indid = 2;
        for (const auto& index : indexes.Rows) {
            QList<QPair<QString, bool>> columns;
            for (const auto& c :
                 session.Query(QStringLiteral("SELECT name, \"desc\" FROM pragma_index_xinfo(:I) WHERE key = 1 ORDER BY seqno"),
                               {{QStringLiteral("I"), index.at(0)}})
                     .Rows)
                columns.append({c.at(0).AsString(), c.at(1).AsInteger() != 0});
            const QString origin = index.at(2).AsString();
            QString name = index.at(0).AsString();
            if (origin == u"pk") {
                keyListed = true;
                add(keyName, 1, true, true, true, columns);
                continue;
            }
            if (origin == u"u") {
                QStringList names;
                for (const auto& c : columns)
                    names << c.first;
                for (const TDbClause* u : uniques)
                    if (u->Columns.join(u',').compare(names.join(u','), Qt::CaseInsensitive) == 0)
                        name = u->Name;
            }
            add(name, indid++, index.at(1).AsInteger() != 0, origin == u"u", false, columns);
        }
        if (!keyListed && !keyColumns.isEmpty()) {
            QList<QPair<QString, bool>> columns;
            for (const QString& c : keyColumns)
                columns.append({c, false});
            add(keyName, 1, true, true, true, columns);
        }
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
    const QString table = call.Param(QStringLiteral("TableName")).AsString();
    TDbResultSet rs = NoRows({QStringLiteral("column_default"), QStringLiteral("column_name"), QStringLiteral("Table_name"),
                              QStringLiteral("DefaultConstraintName")});
    const TDbTableDefinition def = DefinitionOf(call.Session(), table);
    for (const TDbTableColumn& column : def.Columns)
        if (const TDbClause* byDefault = column.Find(TDbClauseKind::ckDefault))
            rs.Rows.append({TDbValue(byDefault->Expression), TDbValue(column.Name), TDbValue(def.Name),
                            TDbValue(byDefault->Name)});
    call.SetResult(rs);
}

// The batches that read the server's own system tables (user_name, sysusers, systypes,
// sysindexes ...) are answered from the engine's catalogue; keys, object texts, constraint
// properties and the server's facts the engine answers itself. What it truly has nothing
// for: statistics objects, a compatibility level to raise, and agent jobs.
void RegisterEngineAnswers()
{
    const QStringList jobColumns{QStringLiteral("job_id"), QStringLiteral("name"), QStringLiteral("current_execution_status")};
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectTableList"), &TableListAnswer);
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectTableColumnList"), &TableColumnListAnswer);
    DbRegisterTagHandler(QStringLiteral("TRDBFX.SelectIndexColumnList"), &IndexColumnListAnswer);
    DbRegisterTagHandler(QStringLiteral("TRDBFX.SelectStatisticIndexColumnList"),
                         EmptyAnswer({QStringLiteral("nameTable"), QStringLiteral("nameColumn"), QStringLiteral("nameStatistic")}));
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectObjects"), &ObjectsAnswer);
    DbRegisterTagHandler(QStringLiteral("TMSSQLRDBFX.SelectDefaultConstraint"), &DefaultConstraintAnswer);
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
