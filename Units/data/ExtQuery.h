#pragma once
// TExtQuery: the data class. Every table is read and written through a class derived from
// it. It owns a private copy of its table's definition; values and operators set on the
// attributes while it is closed become the conditions of the next select (bound
// parameters), and once it is open the same calls read and write the current row of its
// client dataset. While closed it can also build one INSERT, UPDATE or DELETE from the
// attribute values (exec mode).
//
//     TExtQuery q(nullptr, state);
//     q.SetTableDef(VelkadoDef->Customer());
//     q.SetAsInteger("CustomerNumber", 7);
//     q.Open();                                  // ... WHERE dbo.Customer.CustomerNumber=:CustomerNumber
//     const QString name = q.GetAsString("LastName");
//
// The road of a value from a property to the engine (README.md, "The road of a value"):
//     Properties->SetX(v)            the generated accessor (Units/tables/Base<Table>FX.h)
//     -> SetAsInteger("X", v)        closed: TAttribute::FieldValue of the private TTableDef
//     -> Open -> SetActive
//     -> CreateSQL                   TSQLBuilder::Build (SQLBuilder.h): "WHERE dbo.<Table>.X=:X",
//                                    and X among the parameters to fill
//     -> CreateParamSQL              the TParam "X", typed by the column's data type
//     -> TSQLQuery::InternalOpen     the bound parameters as TDbParams to TDbSession::Read
//     -> TBatchRunner::RunStatement  binds ":X"; a name nobody set raises, Null binds NULL
//     -> TQueryRows                  the rows, straight into the query's stored values,
//                                    which the client dataset takes over
#include "Platform/rtl/Set.h"
#include "Platform/rtl/StringList.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/SQLBuilder.h"
#include "Units/schema/DataClasses.h"

#include <functional>
#include <memory>

class TBasicClient;
class TBlobField;
class TDatasetProviderVelkado;
class TExtQuery;
class TqxObserver;

using TNewKeyEvent = std::function<void(int ATempKey, int ANewKey)>;
using TExtQueryNotifyEvent = std::function<void(TExtQuery& Sender)>;

// Whether a caller's text is an ORDER BY of column references (optionally qualified or
// bracketed) or ordinals, each optionally ASC or DESC: what SetOrderBySQL accepts.
bool IsOrderByText(const QString& AText);

// The SQL text lists of a data class: every change makes the owner rebuild its statement.
class TStringListFX : public TStringList {
public:
    explicit TStringListFX(TExtQuery* AQuery) : FQuery(AQuery) {}
    using TStringList::Add;
    // Clears the list and sets one line that starts with a comment naming class and method.
    void Add(const TObject* AObject, const QString& AProcName, const QString& S);
    // Adds a column to the select list: ", AFieldName FROM" in place of the first FROM.
    void InsertField(const QString& AFieldName);

protected:
    void Changed() override;

private:
    TExtQuery* FQuery;
};

// An ordered list of column names, read and written as one ";"-separated text.
class TFieldNames {
public:
    TFieldNames() = default;
    explicit TFieldNames(const QString& ANames) { Parse(ANames); }
    QString Names() const { return FItems.join(QLatin1Char(';')); }
    void SetNames(const QString& Value) { Parse(Value); }
    void Parse(const QString& ANames);
    void Add(const QString& AFieldName) { FItems.append(AFieldName); }
    int IndexOf(const QString& FieldName) const;   // without regard to case; -1 when absent
    int Count() const { return int(FItems.size()); }
    QString Items(int I) const { return FItems.at(I); }

private:
    QStringList FItems;
};

class TExtQuery : public TBaseQuery {
public:
    // Without AState the read-only default state is bound. AOwner, when a component, owns
    // the data class.
    explicit TExtQuery(TObject* AOwner = nullptr, TDbState* AState = nullptr);
    ~TExtQuery() override;

    // The component name: the class name without its "T", made unique among the owners'
    // components, given on first use (when the class is complete).
    QString Name() const override;
    void SetName(const QString& Value) override;

    // --- binding and SQL building
    const TTableDef* TableDef() const { return FTableDef.get(); }
    TTableDef* TableDef() { return FTableDef.get(); }
    // Takes a deep copy; nullptr frees the copy.
    void SetTableDef(const TTableDef* Value);
    TSelectModeSet SelectMode() const { return FSelectMode; }
    void SetSelectMode(TSelectModeSet Value);
    TSQLTableHintSet TableHintSet() const { return FTableHintSet; }
    void SetTableHintSet(TSQLTableHintSet Value);
    int OptionFast() const { return FOptionFast; }
    void SetOptionFast(int Value) { FOptionFast = Value; MarkSQLChanged(); }
    QString OptionSQL() const { return FOptionSQL; }
    void SetOptionSQL(const QString& Value) { FOptionSQL = Value; MarkSQLChanged(); }
    TExecSQLMode ExecSQLMode() const { return FExecSQLMode; }
    bool ReconnectEnabled() const { return FReconnectEnabled; }
    void SetReconnectEnabled(bool Value) { FReconnectEnabled = Value; }
    bool TraceEnabled() const { return FTraceEnabled; }
    bool ClosedBySync() const { return FClosedBySync; }
    bool SqlChanged() const { return FSqlChanged; }

    TStringListFX& SelectSQL() { return *FSelectSQL; }
    TStringListFX& WhereSQL() { return *FWhereSQL; }
    QString OrderBySQL() const { return FOrderBySQL; }
    // An ORDER BY of the caller: "ORDER BY" and known column references only (raises
    // otherwise), as it goes into the statement as text.
    void SetOrderBySQL(const QString& Value);
    bool GroupBy() const { return FGroupBy; }
    void SetGroupBy(bool Value);
    QString HavingSQL() const { return FHavingSQL; }
    void SetHavingSQL(const QString& Value);

    virtual void CreateSQL();
    virtual void MarkSQLChanged() { FSqlChanged = true; }
    // The table-hint clause, " WITH (NOLOCK) " by default.
    QString GetTableHintSQL() const;
    // How a condition names the attribute's column.
    QString QualifiedFieldName(const TAttribute& AAttribute) const;

    void ClearSQL(bool AClearSortOrder);
    void ClearSortOrder();
    void ClearValues(bool AClearAttributes);
    void Reset();
    // Adds "AND field = :param" lines to WhereSQL (field "?" gives "AND -1 <> :param").
    void CreateParams(const QString& AFieldNames, const QString& AParamNames);
    void SelectCount();
    int GetCount();
    void SelectFieldExist(const QString& ATableName, const QString& AFieldName);
    void SelectHandleDuplicateKey(const QString& AWhere);
    // Removes every attribute that is neither named in AFields (";"-separated) nor a key.
    void DeleteAttributes(const QString& AFields);
    // Builds the statement when it changed. While prepared, new values only reassign the
    // parameters: the text is kept.
    void PrepareStatement();
    bool Prepared() const { return FPrepared; }
    void SetPrepared(bool Value);

    // --- opening and values
    bool Active() const;
    void SetActive(bool Value) override;
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    // Opens with the hints; false when a lock conflict made it drop them.
    bool Open(TSQLTableHintSet AHintSet);
    // The client dataset when it exists and is open, otherwise the query itself.
    TDataSet* ActiveDataset();
    TBasicClient* Client();
    bool HasClient() const { return FClient && !FClientHasBeenDestroyed; }
    bool Modified() const { return GetModified(); }
    void SetModified(bool Value) { FModified = Value; }
    bool AutoSync() const { return FAutoSync; }
    void SetAutoSync(bool Value);

    QString PrimaryKey(int AIndex) const;
    Variant Values(const QString& AFieldName);
    void SetValues(const QString& AFieldName, const Variant& Value);
    TExtQuery* LookupDataset(const QString& ATableName) const;
    QString GetAsString(const QString& AFieldName);
    void SetAsString(const QString& AFieldName, const QString& Value);
    QString GetAsCSV(const QString& AFieldName) { return GetAsString(AFieldName); }
    // A list of integers for an IN condition; anything else in it raises.
    void SetAsCSV(const QString& AFieldName, const QString& Value);
    bool GetAsBoolean(const QString& AFieldName);
    void SetAsBoolean(const QString& AFieldName, bool Value);
    int GetAsInteger(const QString& AFieldName);
    void SetAsInteger(const QString& AFieldName, int Value);
    Currency GetAsCurrency(const QString& AFieldName);
    void SetAsCurrency(const QString& AFieldName, Currency Value);
    double GetAsFloat(const QString& AFieldName);
    void SetAsFloat(const QString& AFieldName, double Value);
    double GetAsReal(const QString& AFieldName) { return GetAsFloat(AFieldName); }
    void SetAsReal(const QString& AFieldName, double Value) { SetAsFloat(AFieldName, Value); }
    // A Null value of a closed data class reads as 0 (30 Dec 1899).
    TDateTime GetAsDateTime(const QString& AFieldName);
    void SetAsDateTime(const QString& AFieldName, TDateTime Value);
    TDateTime GetAsSQLTimeStamp(const QString& AFieldName) { return GetAsDateTime(AFieldName); }
    void SetAsSQLTimeStamp(const QString& AFieldName, TDateTime Value);
    // The open value dataset's field; nullptr while closed.
    TBlobField* GetAsBlob(const QString& AFieldName);
    void SetAsBlob(const QString& AFieldName, const TBlobField* Value);
    bool IsNull(const QString& AFieldName);
    TNullInWhere AsNULL(const QString& AFieldName);
    void SetAsNULL(const QString& AFieldName, TNullInWhere Value);
    TOperatorInWhereSet Operation(const QString& AFieldName);
    void SetOperation(const QString& AFieldName, TOperatorInWhereSet Value);
    int MaxInt(const QString& AFieldName);
    bool FieldExist(const QString& AFieldName);
    bool GetIdentity(Variant& IdentityValue, bool doApplyUpdates);
    QString GetFieldValueAsCSV(const QString& AFieldName);
    bool GetDSFieldCSV(const QString& AFieldName, QString& ACSV);
    bool LocateX(const QString& KeyFields, const QList<Variant>& KeyValues, TLocateOptions Options = {});
    bool LocateX(const QString& KeyFields, const Variant& KeyValue, TLocateOptions Options = {})
    {
        return LocateX(KeyFields, QList<Variant>{KeyValue}, Options);
    }
    void ReloadDataset(int AKeyValue1, int AKeyValue2, bool UseClient);
    void AddMappingField(const QString& ALookUpField);
    void AddMappingFieldStr();

    // --- relations
    TExtQuery* Relation(const QString& AFieldName);
    TExtQuery* Relation(const QString& AFieldName, TExtQuery* ABasicTab);
    void SyncronizeAll(bool AValue);

    // --- editing and exec mode
    virtual void Delete();
    virtual void Insert();
    virtual void Edit();
    virtual void Append();
    void Post();
    // Builds the exec-mode statement, runs it and returns the rows affected.
    virtual int ExecSQL(bool ExecDirect = false, bool ADoReset = false);
    void ResetExecSQLMode() { FExecSQLMode = TExecSQLMode::esqlNone; }

    // --- events
    TExtQueryNotifyEvent AfterClientCreated;
    TNewKeyEvent OnNewKey;

    // --- what the client and the provider call back
    virtual void ClientObserverUpdate(TqxObserver* Sender, int Msg, void* Data);
    virtual void AfterUpdateRecord(TDatasetProviderVelkado& Sender, TDeltaRecord& DeltaDS, TUpdateKind UpdateKind);
    // The client's first use builds it and hooks it to the data class.
    virtual TBasicClient* CreateClient();
    virtual void CreateCustomFields(bool ClientOnly);
    // The dataset's field of that name, or a new one of the data type.
    static TField* CreateField(TDataSet& ADataSet, const QString& AFieldName, TFieldType ADataType, bool ARequired,
                               int ASize);

protected:
    virtual bool GetModified() const;
    // A ";"-separated list of key column names that overrides the definition's key flags.
    virtual QString GetPrimaryKeyNames() const { return {}; }
    virtual void SetFieldsAdded() { FieldsAdded = true; }
    virtual void DoAfterClientCreated();
    void DoAfterScroll() override;
    // Assigns the parameter called AName from a value of an attribute of that data type.
    void CreateParamSQL(const QString& AName, TFieldType ADataType, const Variant& AValue);

    bool FieldsAdded = false;
    bool FSqlChanged = true;
    bool FClientHasBeenDestroyed = false;

private:
    friend class TBasicClient;
    friend class TDataSetFieldClient;

    bool HandleException(const std::exception& E, bool Value);
    void SetProviderFlags();
    void CreateLookupField(TAttribute& AAttribute, TDataSet& ALookupDataSet);
    TAttribute* RequireAttribute(const QString& AFieldName, const char* AProcName) const;
    TField* OpenField(const QString& AFieldName);
    void SetClosedValue(const QString& AFieldName, const Variant& Value);
    void SyncronizeRelation(TAttribute& AAttribute);
    void Syncronize(TAttribute& AAttribute, TDataSet& AMaster, TExtQuery& ADetail);
    void ExecSQLBuild(TExecSQLMode AMode);
    void SQLInsertBuild(const QString& AName);
    void SQLUpdateBuild(const QString& AName);
    void ClientDestroyed();

    TExecSQLMode FExecSQLMode = TExecSQLMode::esqlNone;
    std::unique_ptr<TTableDef> FTableDef;
    std::unique_ptr<TStringListFX> FSelectSQL;
    std::unique_ptr<TStringListFX> FWhereSQL;
    QString FOrderBySQL;
    QString FHavingSQL;
    bool FTraceEnabled = false;
    bool FModified = false;
    bool FGroupBy = false;
    bool FClosedBySync = false;
    bool FCustomOrderBy = false;
    bool FCustomHaving = false;
    bool FAutoSync = false;
    TSQLTableHintSet FTableHintSet{TSQLTableHint::sthNoLock};
    TBasicClient* FClient = nullptr;   // owned as a component
    std::unique_ptr<TDatasetProviderVelkado> FProviderOwned;
    TSelectModeSet FSelectMode{TSelectMode::smParam};
    int FOptionFast = 0;
    std::unique_ptr<TqxObserver> FClientObserver;
    bool FReconnectEnabled = true;
    QString FOptionSQL;
    bool FPrepared = false;
    mutable bool FNamed = false;
    mutable bool FNaming = false;
};
