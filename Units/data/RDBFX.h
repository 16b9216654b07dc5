#pragma once
// TMSSQLRDBFX: the schema tool of the suite's database update: statement builders, the
// operations that change the schema (each proves the update transaction alive and asks
// the operator what to do when it fails), server facts, catalogue selects and the
// update-script runner. It speaks the server's T-SQL; the embedded engine carries the
// changes out by rebuilding tables.
#include "Units/data/ExtQuery.h"
#include "Units/foundation/SystemTL.h"

#include <QStringList>
#include <memory>
#include <cstdint>
#include <functional>

class TClientDataSet;
class TDbState;
class TStrings;

enum class TConstraintType { ctFKey, ctPKey, ctDefault, ctIndex, ctUnique };

enum class TDbObjectType { otFunction, otView, otProcedure, otTrigger };
using TDbObjectTypeSet = Set<TDbObjectType>;

// Asks the operator what to do with a failed statement: 3 abort, 4 retry, 5 or 8 go on.
using TDialogEvent =
    std::function<void(int& ModalResult, const QString& QuestMsg, const QString& Description, int AStatusCode)>;

class TMSSQLRDBFX : public TExtQuery {
public:
    // A data class without a table definition: the selects below set its text.
    explicit TMSSQLRDBFX(TObject* AOwner = nullptr, TDbState* AState = nullptr) : TExtQuery(AOwner, AState) {}

    // Statement builders.
    static QString AddColumnSQL(const QString& ANameTable, const QString& AName, const QString& AType,
                                const QString& ADefaultValue, int ALength, int ALengthDefault, bool AllowNulls,
                                bool Tmp, bool IsIdentity, bool IsComputed, const QString& AText);
    static QString DeleteColumnSQL(const QString& ANameTable, const QString& AName);
    // AConstraintDS: Name, IsUnique, Clustered, FillFactor, Value, NameColumn, NameTableRef,
    // CascadeDelete, CascadeUpdate, Replication, Disabled. ANestedDS: its column rows (Name,
    // Descending, NameColumn, NameColumnRef). ANestedHelper: Clustered and FillFactor of a
    // key; AColumnIndex: the helper's column rows (Name, Descending).
    static QString AddConstraintSQL(TConstraintType AType, const QString& ANameTable, TDataSet& AConstraintDS,
                                    TDataSet& ANestedDS, TDataSet& ANestedHelper, TDataSet& AColumnIndex);
    static QString RenameObjectSQL(const QString& OldName, const QString& NewName, const QString& ANameTable,
                                   const QString& ObjectType);
    // Column rows: Name, Type, Length, AllowNull, IsIdentity, IsComputed, Text; default rows:
    // NameColumn, Value (a used default row is deleted).
    static void AddTableSQL(TStrings& SQL, const QString& ANameTable, TDataSet& AColumn, TDataSet& ADConstraint);
    static QString DeleteSPObjectSQL(const QString& ANameObject);
    static QString DeleteUDFObjectSQL(const QString& ANameObject);
    static QString DeleteViewObjectSQL(const QString& ANameObject);
    static QString DeleteTableSQL(const QString& ANameObject);
    static QString DeleteConstraintDropSQL(TConstraintType AType, const QString& ANameTable, const QString& AName);
    static QString EnableAllTriggersSQL(bool Enabled);
    // The type name with its length part, as a column declaration writes it.
    static QString ColumnTypeSQL(const QString& AType, int ALength);

    // Schema changes. Each runs its statement on the state and then proves that the update
    // transaction is still alive. A failure goes to ADialogEvent (3 aborts, 4 tries again,
    // 5 and 8 go on and return false, anything else raises the failure again); without a
    // callback the operation returns false.
    // TableDS: the table's row (Name); ColumnDS: its column rows (as AddTableSQL).
    static bool CreateTable(TDialogEvent& ADialogEvent, TDbState* AState, TDataSet& TableDS, TDataSet& ColumnDS,
                            TDataSet& ADConstraint);
    static bool AddConstraint(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                              const QString& AName, const QString& ASQL);
    static bool DeleteConstraint(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                                 const QString& AName, TConstraintType AType);
    static bool DeleteColumn(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                             const QString& AName);
    static bool DeleteTable(TDialogEvent& ADialogEvent, TDbState* AState, const QString& AName);
    static bool DeleteDbObject(TDialogEvent& ADialogEvent, TDbState* AState, const QString& AName,
                               const QString& APath, const QString& ASQL);
    // Changes the column at AColumnDS's current row (all of the table's new column rows,
    // with NameOld set on a renamed one); OldColumnDS holds the table's column rows as they
    // are, on the column's former row. AUpdateKind: 0 rename, 1 new column, 2 changed column.
    static bool UpdateColumn(TDialogEvent& ADialogEvent, TDbState* AState, const QString& ANameTable,
                             TDataSet& AColumnDS, TDataSet& OldColumnDS, TDataSet& ADConstraintDS, int AUpdateKind,
                             bool& AllColumnsUseTmpTable);
    // Copies Id, Name, Type, Length, LengthDefault, AllowNull and IsIdentity of AColumnDS's
    // current row into ColumnDS's current row and posts it.
    static void UpdateColumn(TDataSet& ColumnDS, TDataSet& AColumnDS);
    // Counts the constraint :Name of the kind :ConstraintType (0 foreign key, 1 primary key,
    // 2 default).
    void DeleteConstraintSQL();

    // The update transaction's marker in HotelSetup.
    static bool IsTransactionStateInSync(TDbState* AState);
    static void UpdateInTransaction(TDbState* AState, bool Value);

    // Server facts.
    static QString GetMSSQLVersion(TDbState* AState);
    // From a text such as "15.0.2000.5"; a part that is not a number is 0.
    static TVersionNumber ParseVersionNumber(const QString& AText);
    static TVersionNumber GetMSSQLVersionNew(TDbState* AState);

    // Update scripts: batches between lines that read GO.
    static QList<QStringList> ScriptBatches(const QStringList& Script);
    static bool ExecFileScript(TDialogEvent& ADialogEvent, TDbState* AState, const TStrings& Script,
                               const QString& AFileName);

    // Database facts and settings. The embedded engine is one contained database in
    // multi-user mode without compatibility levels, triggers to switch or agent jobs.
    static bool GetContainment(TDbState* AState);
    // True when the mode cannot be read.
    static bool GetSingleMode(TDbState* AState);
    static bool IsSQLJobExisting(const QString& ASQLJobID, TDbState* AState);
    static bool IsSQLJobRunning(const QString& AJobID, TDbState* AState);
    static void UpdateSingleMode(TDbState* AState, bool Value);
    // Raises the level to the server's; never lowers it.
    static void UpdateCompatibilityMode(TDbState* AState);
    static void UpdateSetOptions(TDbState* AState);
    static bool HandleTriggers(TDialogEvent& ADialogEvent, TDbState* AState, bool Enabled);
    // Failures are logged, not raised.
    static void DisconnectDbAllSessions(TDbState* AState, const QString& ADatabaseName, int SkipSpid);
    static void RecompileObject(TDbState* AState, const QString& AValue);

    // The record of scripts run once (table ScriptsOnce, created when missing): the file
    // names in upper case.
    static void MakeScriptList(TDbState* AState, TStrings& AStringList);
    static void SaveScriptDoneOnce(TDbState* AState, const QString& AFileName);
    // Records every line that begins with ':' (without the colon).
    static void SaveScriptList(TDbState* AState, const TStrings& AStringList);

    // Catalogue selects: each sets the text, the caller opens. On the embedded engine the
    // batches that read the server's own system tables are answered from the engine's
    // catalogue (RDBFX::TUnitController::Initialization); it has no statistics objects and
    // no agent jobs.
    void SelectTableList();
    void SelectTableColumnList();
    void SelectIndexColumnList();
    void SelectIndexColumnStatisticList();
    void SelectObjects(const TDbObjectTypeSet& ADbObjectTypeSet);
    void SelectTriggers();
    // Parameter :Name.
    void SelectObjectText();
    // Without a table name: parameter :TableName.
    void SelectPkey(const QString& ATableName = QString());
    void SelectFkey(const QString& ATableName = QString());
    void SelectDefaultConstraint(const QString& ATableName = QString());
    // Without a name: parameter :Name.
    void SelectConstraintIsDisabled(const QString& AName = QString());
    void SelectConstraintIsForReplication(const QString& AName = QString());
    void SelectVersion();
    void SelectVersionNew();
    void SelectMode();
    void SelectContainment(const QString& ADbName);
    void SelectBackupJob(const QString& LBackupJobId);

    // Cached look-ups: created on first use on that caller's state and kept until
    // Finalization; every call opens them again for the name given.
    static TMSSQLRDBFX* GetPrimaryKey(const QString& ATableName, TDbState* AState);
    static TMSSQLRDBFX* GetForeignKey(const QString& ATableName, TDbState* AState);
    static TMSSQLRDBFX* GetDefaultConstraint(const QString& ATableName, TDbState* AState);
    static bool GetConstraintIsDisabled(const QString& AName, TDbState* AState);
    static bool GetConstraintIsForReplication(const QString& AName, TDbState* AState);
    // Opened once; the same instance afterwards.
    static TClientDataSet* IndexStatistic(TDbState* AState);
    // Frees the cached look-ups; a state they were created on must outlive them.
    static void Finalization();
};

namespace RDBFX {
class TUnitController {
public:
    // Registers the embedded engine's answers to the tagged catalogue selects; the program
    // and the tests call it at start-up, before the schema tool's first select.
    static void Initialization();
    // Frees the cached look-ups (TMSSQLRDBFX::Finalization).
    static void Finalization();
};
} // namespace RDBFX
