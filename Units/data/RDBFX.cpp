#include "Units/data/RDBFX.h"

#include "Platform/dataset/Field.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseX.h"
#include "Units/data/DBState.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/SystemClassComponent.h"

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

QString MessageOf(const std::exception& e)
{
    if (const auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}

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
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(QStringLiteral("SELECT @@version"));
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
    TBaseQuery q(nullptr, AState);
    q.SetSQLText(QStringLiteral("SELECT CAST(SERVERPROPERTY('productversion') AS VARCHAR(100))"));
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
                const QString msg = MessageOf(e);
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

void TMSSQLRDBFX::SelectPkey(const QString&)
{
    SetSQLText(QStringLiteral("SELECT NULL AS TABLE_QUALIFIER, NULL AS TABLE_OWNER, NULL AS TABLE_NAME, NULL AS "
                              "COLUMN_NAME, NULL AS KEY_SEQ, NULL AS PK_NAME WHERE 1 = 0"));
}

void TMSSQLRDBFX::SelectFkey(const QString&)
{
    SetSQLText(QStringLiteral("SELECT NULL AS PKTABLE_NAME, NULL AS PKCOLUMN_NAME, NULL AS FKTABLE_NAME, NULL AS "
                              "FKCOLUMN_NAME, NULL AS FK_NAME WHERE 1 = 0"));
}

void TMSSQLRDBFX::SelectObjectText()
{
    SetSQLText(QStringLiteral("SELECT NULL AS Text WHERE 1 = 0"));
}

void TMSSQLRDBFX::SelectTriggers()
{
    SetSQLText(QStringLiteral("SELECT DISTINCT sysobjects.name FROM sysobjects WHERE sysobjects.type in ('TR')"));
}
