#pragma once
// TMSSQLRDBFX: the schema tool of the suite's database update (statement builders, server
// facts and the update-script runner). On the embedded engine the statements are built as
// for the server, while the operations that change a live schema are refused: this module
// never changes the schema.
#include "Units/data/BaseQuery.h"

#include <QStringList>
#include <cstdint>
#include <functional>

class TDbState;
class TStrings;

enum class TConstraintType { ctFKey, ctPKey, ctDefault, ctIndex, ctUnique };

enum class TDbObjectType { otFunction, otView, otProcedure, otTrigger };
using TDbObjectTypeSet = Set<TDbObjectType>;

struct TVersionNumber {
    uint16_t V1 = 0;
    uint16_t V2 = 0;
    uint16_t V3 = 0;
    uint16_t V4 = 0;
    QString Comments;
    QString SubVersionRevision;
};

// Asks the operator what to do with a failed statement: 3 abort, 4 retry, 5 or 8 go on.
using TDialogEvent =
    std::function<void(int& ModalResult, const QString& QuestMsg, const QString& Description, int AStatusCode)>;

class TMSSQLRDBFX : public TBaseQuery {
public:
    explicit TMSSQLRDBFX(TObject* AOwner = nullptr, TDbState* AState = nullptr) : TBaseQuery(AOwner, AState) {}

    // Statement builders.
    static QString AddColumnSQL(const QString& ANameTable, const QString& AName, const QString& AType,
                                const QString& ADefaultValue, int ALength, int ALengthDefault, bool AllowNulls,
                                bool Tmp, bool IsIdentity, bool IsComputed, const QString& AText);
    static QString DeleteColumnSQL(const QString& ANameTable, const QString& AName);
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

    // Schema changes: refused on the embedded engine.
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

    // Catalogue selects that exist on the server only: they set a select of no rows.
    void SelectPkey(const QString& ATableName = QString());
    void SelectFkey(const QString& ATableName = QString());
    void SelectObjectText();
    void SelectTriggers();
};
