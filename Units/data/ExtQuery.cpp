#include "Units/data/ExtQuery.h"

#include "Platform/database/DbError.h"
#include "Platform/database/DbValue.h"
#include "Platform/dataset/Field.h"
#include "Platform/rtl/Exception.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DBState.h"
#include "Units/data/DataComponents.h"
#include "Units/foundation/MadExceptDebugHandler.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringsCL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/foundation/qxObserver.h"
#include "Units/schema/VelkadoFX.h"

#include <QRegularExpression>
#include <QThread>
#include <QUuid>
#include <algorithm>

namespace {

// How long an open waits before it tries again on a database in single-user use.
constexpr unsigned long DatabaseInUseRetryDelayMs = 2000;

// An attribute value that takes part in a statement: neither Null nor unassigned.
bool HasValue(const Variant& v)
{
    return !v.IsNull() && !v.IsEmpty();
}

QStringList SplitNames(const QString& ANames)
{
    return ANames.isEmpty() ? QStringList() : ANames.split(QLatin1Char(';'));
}

void LogError(const QString& AMethod, const QString& AParamNames, const TConstArray& AValues)
{
    if (TAbstractLogBase* log = ProcessLog())
        log->Add(TLogEntryType::letError, AMethod, QString(), AParamNames, AValues, TParamPrintStyle::ppsBasic);
}

}   // namespace

bool IsOrderByText(const QString& AText)
{
    // A column: a name (not a variable or an @@ value), a quoted name or a position, with
    // its qualifiers and direction. Columns are separated by commas, with none after the last.
    static const QString column = QStringLiteral(
        "(?:[A-Za-z_#][\\w#@$]*|\\[[^\\]\\[]+\\]|\\d+)(?:\\.(?:[A-Za-z_][\\w$]*|\\[[^\\]\\[]+\\]))*(?:\\s+(?:ASC|DESC))?");
    static const QRegularExpression re(QStringLiteral("^\\s*ORDER\\s+BY\\s+%1(?:\\s*,\\s*%1)*\\s*$").arg(column),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(AText).hasMatch();
}

// ---------------------------------------------------------------------------------------
// TStringListFX, TFieldNames

void TStringListFX::Add(const TObject* AObject, const QString& AProcName, const QString& S)
{
    BeginUpdate();
    Clear();
    TStringList::Add(QStringLiteral("/*") + AObject->ClassName() + QLatin1Char('.') + AProcName + QStringLiteral("*/") + S);
    EndUpdate();
}

void TStringListFX::InsertField(const QString& AFieldName)
{
    for (int i = 0; i < Count(); ++i) {
        QString line = Strings(i);
        if (!line.contains(QLatin1String("FROM")))
            continue;
        const int at = line.indexOf(QLatin1String("FROM"), 0, Qt::CaseInsensitive);
        line.replace(at, 4, QLatin1Char(',') + AFieldName + QStringLiteral(" FROM"));
        SetStrings(i, line);
        return;
    }
}

void TStringListFX::Changed()
{
    TStringList::Changed();
    if (FQuery)
        FQuery->MarkSQLChanged();
}

void TFieldNames::Parse(const QString& ANames)
{
    FItems = SplitNames(ANames);
}

int TFieldNames::IndexOf(const QString& FieldName) const
{
    for (int i = 0; i < FItems.size(); ++i)
        if (FItems[i].compare(FieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Creation, naming and binding

TExtQuery::TExtQuery(TObject* AOwner, TDbState* AState)
    : TBaseQuery(AOwner, AState),
      FSelectSQL(std::make_unique<TStringListFX>(this)),
      FWhereSQL(std::make_unique<TStringListFX>(this)),
      FClientObserver(std::make_unique<TqxObserver>())
{
    FClientObserver->SetOnUpdate([this](TqxObserver* Sender, int Msg, void* Data) { ClientObserverUpdate(Sender, Msg, Data); });
}

TExtQuery::~TExtQuery()
{
    try {
        if (FClient) {
            FClient->OnDestroy = nullptr;
            FClient->OnClientActive = nullptr;
        }
        FSelectSQL.reset();
        FWhereSQL.reset();
        if (FTableDef) {
            for (int i = FTableDef->Count() - 1; i >= 0; --i) {
                TAttribute* a = FTableDef->Items(i);
                // Related data classes of the caller are only forgotten; ours go with our components.
                if (a->BasicTab && ComponentOwner(a->BasicTab) != this)
                    a->BasicTab = nullptr;
                if (a->FieldValues) {
                    a->FieldValues->Clear();
                    a->FieldValues.reset();
                }
            }
        }
        FClientObserver.reset();
        DestroyComponents();
        FClient = nullptr;
        FTableDef.reset();
    } catch (const std::exception& e) {
        // A destructor cannot pass the failure on; it is logged.
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, QStringLiteral("TExtQuery.Destroy"), QStringLiteral("Exception: ") + ExceptionMessage(e));
    }
    SetProvider(nullptr);
}

QString TExtQuery::Name() const
{
    if (!FNamed && !FNaming) {
        FNaming = true;
        QString base = ClassName();
        if (base.startsWith(QLatin1Char('T')))
            base = base.mid(1);
        if (base.isEmpty())
            base = QStringLiteral("Dummy");
        // Data classes that have no name yet are not asked: they are named in the order of
        // their first use.
        auto taken = [this](const QString& AName) {
            for (const TComponent* c = this; c; c = c->Owner())
                for (int i = 0; i < c->ComponentCount(); ++i) {
                    const TComponent* k = c->Components(i);
                    const auto* fx = dynamic_cast<const TExtQuery*>(k);
                    if (k != this && !(fx && !fx->FNamed) && k->Name().compare(AName, Qt::CaseInsensitive) == 0)
                        return true;
                }
            return false;
        };
        QString name = base;
        for (int i = 1; taken(name); ++i)
            name = base + QString::number(i);
        const_cast<TExtQuery*>(this)->TComponent::SetName(name);
        FNamed = true;
        FNaming = false;
    }
    return TComponent::Name();
}

void TExtQuery::SetName(const QString& Value)
{
    FNamed = true;
    TComponent::SetName(Value);
}

void TExtQuery::SetTableDef(const TTableDef* Value)
{
    if (!Value) {
        FTableDef.reset();
        return;
    }
    if (Value == FTableDef.get())
        return;
    if (FTableDef)
        FTableDef->Clear();
    else
        FTableDef = std::make_unique<TTableDef>(true);
    for (int i = 0; i < Value->Count(); ++i) {
        auto a = std::make_unique<TAttribute>();
        a->Assign(*Value->Items(i));
        FTableDef->AddObject(a.release());
    }
    FTableDef->SetTableName(Value->TableName());
}

void TExtQuery::SetSelectMode(TSelectModeSet Value)
{
    if (Value != FSelectMode && FPrepared)
        SetPrepared(false);
    FSelectMode = Value;
    MarkSQLChanged();
}

void TExtQuery::SetTableHintSet(TSQLTableHintSet Value)
{
    if (Value == FTableHintSet)
        return;
    FTableHintSet = Value;
    MarkSQLChanged();
}

void TExtQuery::SetOrderBySQL(const QString& Value)
{
    if (!Value.isEmpty() && !IsOrderByText(Value))
        throw EVelkadoException(ClassName(), QStringLiteral("SetOrderBySQL"),
                                QStringLiteral("\"%1\" is not an ORDER BY of column references").arg(Value));
    FOrderBySQL = Value;
    FCustomOrderBy = !Value.isEmpty();
    MarkSQLChanged();
}

void TExtQuery::SetGroupBy(bool Value)
{
    FGroupBy = Value;
    MarkSQLChanged();
}

void TExtQuery::SetHavingSQL(const QString& Value)
{
    FHavingSQL = Value;
    FCustomHaving = !Value.isEmpty();
    MarkSQLChanged();
}

void TExtQuery::SetPrepared(bool Value)
{
    if (Value)
        PrepareStatement();
    else
        FPrepared = false;
}

void TExtQuery::PrepareStatement()
{
    if (FSqlChanged)
        CreateSQL();
    Params();   // the parameters of the text, so that values can be assigned at once
    FPrepared = true;
}

// ---------------------------------------------------------------------------------------
// SQL building

QString TExtQuery::GetTableHintSQL() const
{
    return TSQLBuilder::TableHintSQL(FTableHintSet);
}

QString TExtQuery::QualifiedFieldName(const TAttribute& AAttribute) const
{
    return TSQLBuilder(ClassName(), FTableDef.get()).QualifiedFieldName(AAttribute);
}

void TExtQuery::CreateSQL()
{
    if (!FSqlChanged)
        return;
    struct TClearChanged {
        bool& Flag;
        ~TClearChanged() { Flag = false; }
    } clearChanged{FSqlChanged};

    TSQLBuildSettings settings;
    settings.SelectMode = FSelectMode;
    settings.TableHintSet = FTableHintSet;
    settings.ExecSQLMode = FExecSQLMode;
    for (int i = 0; i < FSelectSQL->Count(); ++i)
        settings.SelectSQL << FSelectSQL->Strings(i);
    for (int i = 0; i < FWhereSQL->Count(); ++i)
        settings.WhereSQL << FWhereSQL->Strings(i);
    settings.OrderBySQL = FOrderBySQL;
    settings.CustomOrderBy = FCustomOrderBy;
    settings.HavingSQL = FHavingSQL;
    settings.CustomHaving = FCustomHaving;
    settings.GroupBy = FGroupBy;
    settings.OptionFast = FOptionFast;
    settings.OptionSQL = FOptionSQL;
    QStringList current;
    for (int i = 0; i < SQL().Count(); ++i)
        current << SQL().Strings(i);

    const TSQLBuildResult built = TSQLBuilder(ClassName(), FTableDef.get()).Build(settings, current);
    SQL().BeginUpdate();
    SQL().Clear();
    for (const QString& line : built.Lines)
        SQL().Add(line);
    SQL().EndUpdate();
    FOrderBySQL = built.OrderBySQL;
    for (const TSQLParamValue& p : built.Params)
        CreateParamSQL(p.Name, p.DataType, p.Value);
}

void TExtQuery::CreateParamSQL(const QString& AName, TFieldType ADataType, const Variant& AValue)
{
    using enum TFieldType;
    TParam& p = Params().ParamByName(AName);
    if (VarIsStr(AValue)) {
        p.SetAsString(AValue.AsString());
        return;
    }
    // A Boolean for a number column is the server's bit, 1 or 0.
    const auto integer = [&] { return Variant((long long)DbInt64Of(AValue)).AsInteger(); };
    switch (ADataType) {
    case ftString: case ftMemo: case ftWideString: case ftWideMemo: p.SetAsString(AValue.AsString()); break;
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: p.SetAsInteger(integer()); break;
    case ftBoolean: p.SetAsBoolean(AValue.AsBoolean()); break;
    case ftFloat: SetParamAsFloat(p, AValue.AsDouble()); break;
    case ftCurrency: SetParamAsCurrency(p, AValue.AsCurrency()); break;
    case ftBCD: p.SetAsBCD(AValue.AsCurrency()); break;
    case ftDate: p.SetAsDate(AValue.AsDateTime()); break;
    case ftTime: p.SetAsTime(AValue.AsDateTime()); break;
    case ftDateTime: p.SetAsDateTime(AValue.AsDateTime()); break;
    case ftTimeStamp: p.SetAsSQLTimeStamp(AValue.AsDateTime()); break;
    case ftFMTBcd: p.SetAsFMTBCD(AValue.AsCurrency()); break;
    case ftByte: p.SetAsByte(integer()); break;
    default:
        throw EVelkadoException(ClassName(), QStringLiteral("CreateParamSQL"),
                                QStringLiteral(": Variant Field \"%1\" Value of type \"%2\" does not match the original Field DataType \"%3\"")
                                    .arg(AName, VarTypeAsText(AValue.VarType()), FieldTypeName(ADataType)));
    }
}

// ---------------------------------------------------------------------------------------
// Clearing and helpers of the select text

void TExtQuery::ClearSQL(bool AClearSortOrder)
{
    // A new text is no longer prepared.
    FPrepared = false;
    SQL().Clear();
    FSelectSQL->Clear();
    FWhereSQL->Clear();
    FOrderBySQL.clear();
    FCustomOrderBy = false;
    FHavingSQL.clear();
    FOptionSQL.clear();
    MarkSQLChanged();
    if (AClearSortOrder)
        ClearSortOrder();
}

void TExtQuery::ClearSortOrder()
{
    if (FTableDef)
        for (int i = 0; i < FTableDef->Count(); ++i)
            FTableDef->Items(i)->SortNumber = 0;
}

void TExtQuery::ClearValues(bool AClearAttributes)
{
    TParams& params = Params();
    for (int i = 0; i < params.Count(); ++i)
        params.Items(i).Clear();
    if (AClearAttributes && FTableDef)
        FTableDef->ClearAttrValues(false);
}

void TExtQuery::Reset()
{
    if (FClient && !FClientHasBeenDestroyed) {
        FClient->Close();
        FClient->ClearFields();
        FClient->FieldDefs().Clear();
    }
    TDataSet::SetActive(false);
    ClearFields();
    FieldDefs().Clear();
    ClearValues(true);
    ClearSQL(false);
}

void TExtQuery::CreateParams(const QString& AFieldNames, const QString& AParamNames)
{
    const TFieldNames fields(AFieldNames);
    const TFieldNames params(AParamNames);
    if (fields.Count() != params.Count())
        throw EVelkadoException(ClassName(), QStringLiteral("CreateParams"),
                                QStringLiteral("%1 field names but %2 parameter names").arg(fields.Count()).arg(params.Count()));
    for (int i = 0; i < fields.Count(); ++i) {
        if (fields.Items(i) == QLatin1String("?"))
            FWhereSQL->Add(QStringLiteral("AND -1 <> :") + params.Items(i));
        else
            FWhereSQL->Add(QStringLiteral("AND ") + fields.Items(i) + QStringLiteral(" = :") + params.Items(i));
    }
}

namespace {

QString SelectCountText(const QString& AClassName, const QString& ATableName, const QString& AHintSQL)
{
    return QStringLiteral("/*") + AClassName + QStringLiteral(".SelectCount*/ SELECT COUNT(*) FROM ") + ATableName +
           AHintSQL;
}

}   // namespace

void TExtQuery::SelectCount()
{
    if (!FTableDef || FTableDef->TableName().isEmpty())
        return;
    FSelectSQL->Clear();
    FSelectSQL->Add(SelectCountText(ClassName(), FTableDef->TableName(), GetTableHintSQL()));
}

int TExtQuery::GetCount()
{
    // The value dataset closes with the query: an open client would answer with its rows.
    if (FClient && !FClientHasBeenDestroyed && FClient->TDataSet::Active())
        FClient->Close();
    Close();
    // A statement prepared for another select is not the count.
    const bool counting = FTableDef && FSelectSQL->Count() == 1 &&
                          FSelectSQL->Strings(0) == SelectCountText(ClassName(), FTableDef->TableName(), GetTableHintSQL());
    if (!FPrepared || (FTableDef && !counting)) {
        SetPrepared(false);
        SelectCount();
        PrepareStatement();
    }
    Open();
    TDataSet* ds = ActiveDataset();
    if (ds->IsEmpty() || ds->FieldCount() == 0)
        return 0;
    ds->First();
    return ds->Fields(0)->AsInteger();
}

void TExtQuery::SelectFieldExist(const QString& ATableName, const QString& AFieldName)
{
    // The names go into quoted literals: quotes are doubled so that they stay names.
    auto literal = [](QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("''")); };
    FSelectSQL->Clear();
    FSelectSQL->Add(QStringLiteral("SELECT DISTINCT SysColumns.Name FROM SysColumns WITH(NOLOCK)  INNER JOIN SysObjects "
                                   "WITH(NOLOCK) ON SysColumns.ID = SysObjects.ID WHERE SysObjects.Name = '%1' AND "
                                   "SysColumns.Name = '%2'")
                        .arg(literal(ATableName), literal(AFieldName)));
}

void TExtQuery::SelectHandleDuplicateKey(const QString& AWhere)
{
    FSelectSQL->Clear();
    FSelectSQL->Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".HandleDuplicateKey*/SELECT * FROM dbo.") +
                    (FTableDef ? FTableDef->TableName() : QString()) + QStringLiteral(" (NOLOCK) WHERE ") + AWhere);
}

void TExtQuery::DeleteAttributes(const QString& AFields)
{
    if (!FTableDef)
        return;
    const QString list = QLatin1Char(';') + AFields + QLatin1Char(';');
    for (int i = FTableDef->Count() - 1; i >= 0; --i) {
        const TAttribute* a = FTableDef->Items(i);
        if (!a->KeyField && !list.contains(QLatin1Char(';') + a->FieldName + QLatin1Char(';')))
            FTableDef->Delete(i);
    }
}

// ---------------------------------------------------------------------------------------
// Opening

bool TExtQuery::Active() const
{
    if (FClient && !FClientHasBeenDestroyed && FClient->TDataSet::Active())
        return true;
    return TDataSet::Active();
}

TDataSet* TExtQuery::ActiveDataset()
{
    if (FClient && !FClientHasBeenDestroyed && FClient->TDataSet::Active())
        return FClient;
    return this;
}

bool TExtQuery::Open(TSQLTableHintSet AHintSet)
{
    SetTableHintSet(AHintSet);
    Open();
    return FTableHintSet == AHintSet;
}

void TExtQuery::SetActive(bool Value)
{
    if (!FClient)
        SetActiveExt(Value);
    const bool wasActive = TDataSet::Active();
    auto finish = [&] {
        if (!wasActive && TDataSet::Active())
            SetProviderFlags();
    };
    try {
        if (Value && !wasActive && FSelectSQL && FWhereSQL) {
            if (!FieldsAdded)
                SetFieldsAdded();
            CreateSQL();
            CreateCustomFields(false);
        }
        if (Value != wasActive) {
            if (Value && FClient && FClient->MasterFX() && FClient->MasterFX()->TableDef()) {
                TParams& params = Params();
                for (int i = 0; i < params.Count(); ++i) {
                    TParam& p = params.Items(i);
                    if (p.DataType() != TFieldType::ftUnknown)
                        continue;
                    const TTableDef* master = FClient->MasterFX()->TableDef();
                    const int at = master->Exist(p.Name());
                    if (at >= 0)
                        p.SetDataType(master->Items(at)->DataType);
                }
            }
            try {
                TBaseQuery::SetActive(Value);
            } catch (const std::exception& e) {
                if (!HandleException(e, Value))
                    throw;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

bool TExtQuery::HandleException(const std::exception& E, bool Value)
{
    using enum TSQLTableHint;
    const QString message = ExceptionMessage(E);
    // With the table lock hint every failure counts as the lock time-out.
    const int code = FTableHintSet.Contains(sthLock) ? dbeLockTimeOut : GetSQLErrorCode(State(), E);
    const bool lockTimeOut = code == dbeLockTimeOut;
    const bool databaseInUse = code == dbeDatabaseInUse;
    const bool connectionLost = code == dbeConnectionFailure || code == sqlConnectionLost;
    if (!(lockTimeOut || databaseInUse || connectionLost) || !State())
        return false;
    try {
        const bool lockHint = FTableHintSet.Contains(sthRowLock) || FTableHintSet.Contains(sthLock);
        if (databaseInUse || (lockTimeOut && lockHint)) {
            if (lockTimeOut) {
                TSQLTableHintSet hints = FTableHintSet;
                hints.Exclude(sthRowLock);
                SetTableHintSet(hints);
                if (!FTableHintSet.Contains(sthLock))
                    CreateSQL();
            } else {
                QThread::msleep(DatabaseInUseRetryDelayMs);
            }
            if (!FTableHintSet.Contains(sthLock)) {
                if (TDataSet::Active() != Value)
                    TBaseQuery::SetActive(Value);
            } else {
                TSQLTableHintSet hints = FTableHintSet;
                hints.Exclude(sthLock);
                SetTableHintSet(hints);
            }
            return true;
        }
        if (connectionLost) {
            if (!FReconnectEnabled)
                return false;
            LogError(ClassName() + QStringLiteral(".SetActive.HandleException and Reconnect"),
                     QStringLiteral("SQLError;RowLock;Msg"),
                     {TLogValue(code), TLogValue(FTableHintSet.Contains(sthRowLock)), TLogValue(message)});
            State()->Reconnect();
            if (TDataSet::Active() != Value)
                TBaseQuery::SetActive(Value);
            return true;
        }
        // A lock time-out without a lock hint: the data class stays closed.
        return true;
    } catch (const std::exception& E2) {
        const QString assigned = FTableDef ? FTableDef->GetAssignedFieldValues() : QString();
        throw EVelkadoException(ClassName(), QStringLiteral("SetActive"),
                                QStringLiteral("(After recovery attempt)\rParams: %1\rOriginal SQL Error (code=%2): %3")
                                    .arg(assigned)
                                    .arg(code)
                                    .arg(ExceptionMessage(E2)));
    }
}

void TExtQuery::SetProviderFlags()
{
    using enum TProviderFlag;
    for (int i = 0; i < FieldCount(); ++i)
        if (Fields(i)->DataType() != TFieldType::ftDataSet)
            Fields(i)->SetProviderFlags({});
    if (!FTableDef)
        return;
    for (int i = 0; i < FTableDef->Count(); ++i) {
        const TAttribute* a = FTableDef->Items(i);
        if (!a->Original || a->DataType == TFieldType::ftDataSet)
            continue;
        TField* f = FindField(a->FieldName);
        if (!f)
            continue;
        if (a->KeyField || a->FieldName.compare(QLatin1String("AddressTypeNumber"), Qt::CaseInsensitive) == 0)
            f->SetProviderFlags(a->DataType == TFieldType::ftAutoInc ? TProviderFlags{pfInWhere, pfInKey}
                                                                     : TProviderFlags{pfInUpdate, pfInWhere, pfInKey});
        else
            f->SetProviderFlags({pfInUpdate});
    }
    TDataSet* ds = ActiveDataset();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const int at = FTableDef->Exist(ds->Fields(i)->FieldName());
        if (at >= 0)
            ds->Fields(i)->SetVisible(FTableDef->Items(at)->Visible);
    }
}

TBasicClient* TExtQuery::Client()
{
    if (FClientHasBeenDestroyed)
        throw Exception(QStringLiteral("TExtQuery.GetClient: Destroyed has been called.(TableName = %1; SQL = %2)")
                            .arg(FTableDef ? FTableDef->TableName() : QString(), SQL().Text()));
    if (!FProviderOwned) {
        FProviderOwned = std::make_unique<TDatasetProviderVelkado>();
        FProviderOwned->SetDataSet(this);
        FProviderOwned->SetUpdateMode(TUpdateMode::upWhereKeyOnly);
        FProviderOwned->SetTableName(FTableDef ? FTableDef->TableName() : QString());
        const uint data1 = QUuid::createUuid().data1;
        FProviderOwned->SetName(data1 ? QStringLiteral("Provider") + QString::number(data1) : Name() + QStringLiteral("Provider"));
        SetProvider(FProviderOwned.get());
    }
    if (!FClient) {
        FClient = CreateClient();
        FClient->SetProvider(FProviderOwned.get());
        SetAutoSync(true);
        if (FTableDef)
            for (int i = 0; i < FTableDef->Count(); ++i)
                if (FTableDef->Items(i)->DataType == TFieldType::ftAutoInc) {
                    FClient->SetAutoIncFieldName(FTableDef->Items(i)->FieldName);
                    FProviderOwned->SetIdentityField(FTableDef->Items(i)->FieldName);
                    break;
                }
        DoAfterClientCreated();
        FClientObserver->SetSubject(&FClient->EventSubject());
        FClient->OnClientActive = [this](TObject*) {
            if (FClient)
                SetActiveExt(FClient->TDataSet::Active());
        };
        FClient->OnDestroy = [this](TObject*) { ClientDestroyed(); };
    }
    return FClient;
}

void TExtQuery::ClientDestroyed()
{
    if (FClientObserver)
        FClientObserver->SetSubject(nullptr);
    FClient->OnClientActive = nullptr;
    FClient = nullptr;
    SetActiveExt(false);
    FClientHasBeenDestroyed = true;
}

TBasicClient* TExtQuery::CreateClient()
{
    return new TBasicClient(this);
}

void TExtQuery::DoAfterClientCreated()
{
    if (AfterClientCreated)
        AfterClientCreated(*this);
}

void TExtQuery::DoAfterScroll()
{
    SyncronizeAll(FAutoSync);
    TBaseQuery::DoAfterScroll();
}

// ---------------------------------------------------------------------------------------
// Fields of the data class

TField* TExtQuery::CreateField(TDataSet& ADataSet, const QString& AFieldName, TFieldType ADataType, bool ARequired,
                               int ASize)
{
    using enum TFieldType;
    if (TField* existing = ADataSet.FindField(AFieldName))
        return existing;
    std::unique_ptr<TField> f;
    switch (ADataType) {
    case ftAutoInc:
        if (ASize == 4)
            f = std::make_unique<TIntegerField>();
        else if (ASize == 2)
            f = std::make_unique<TSmallintField>();
        else
            throw Exception(QStringLiteral("DataComponents.CreateField: ftAutoInc. Unknown size (%1!").arg(ASize));
        break;
    case ftString: case ftSmallint: case ftInteger: case ftWord: case ftBoolean: case ftFloat: case ftCurrency:
    case ftBCD: case ftDate: case ftTime: case ftDateTime: case ftBytes: case ftVarBytes: case ftBlob: case ftMemo:
    case ftGraphic: case ftWideString: case ftLargeint: case ftDataSet: case ftGuid: case ftTimeStamp: case ftFMTBcd:
    case ftWideMemo: case ftByte:
        f = CreateFieldOfType(ADataType, ASize);
        break;
    default:
        throw Exception(QStringLiteral("DataComponents.CreateField: Unknown DataType (%1!").arg(int(ADataType)));
    }
    f->SetFieldName(AFieldName);
    switch (ADataType) {
    case ftSmallint: case ftInteger: case ftBoolean: case ftFloat: case ftCurrency: case ftAutoInc: case ftTimeStamp:
    case ftByte:
        f->SetSize(0);
        break;
    default:
        f->SetSize(ASize);
    }
    f->SetRequired(ARequired);
    f->SetVisible(true);
    return ADataSet.AddField(std::move(f));
}

void TExtQuery::CreateLookupField(TAttribute& AAttribute, TDataSet& ALookupDataSet)
{
    int size = AAttribute.FieldSize;
    if (size == -666) {
        if (!ALookupDataSet.Active())
            ALookupDataSet.Open();
        const TFieldDef* def = ALookupDataSet.FieldDefs().Find(AAttribute.ResultField);
        size = def ? def->Size() : 0;
    }
    TBasicClient* client = Client();
    if (client->FindField(AAttribute.FieldName))
        return;
    std::unique_ptr<TField> f = CreateFieldOfType(AAttribute.DataType, size);
    f->SetFieldName(AAttribute.FieldName);
    f->SetFieldKind(TFieldKind::fkLookup);
    f->SetKeyFields(AAttribute.KeyNames);
    f->SetLookupDataSet(&ALookupDataSet);
    f->SetLookupKeyFields(AAttribute.FKeyNames);
    f->SetLookupResultField(AAttribute.ResultField);
    f->SetRequired(false);
    client->AddField(std::move(f));
}

void TExtQuery::CreateCustomFields(bool ClientOnly)
{
    const bool clientWithout = FClient && !FClientHasBeenDestroyed && FClient->FieldCount() == 0;
    if (!(FieldCount() == 0 || clientWithout))
        return;
    if (!FTableDef || !FSelectMode.Contains(TSelectMode::smAuto))
        return;
    for (int i = 0; i < FTableDef->Count(); ++i) {
        TAttribute* a = FTableDef->Items(i);
        if (FSelectMode.Contains(TSelectMode::smAutoFlex) && a->Original && a->ResultField.isEmpty() &&
            !FieldExistsSQL(a->FieldName, FTableDef->TableName()))
            continue;
        if (!a->ResultField.isEmpty()) {
            if (FindField(a->FieldName) || !a->Visible)
                continue;
            TDataSet* lookup = nullptr;
            if (!a->BasicTab) {
                auto* related = new TExtQuery(this, State());
                related->SetTableDef(VelkadoDef ? VelkadoDef->GetTableByName(a->FTableName) : nullptr);
                a->BasicTab = related;
            }
            if (auto* fx = dynamic_cast<TExtQuery*>(a->BasicTab))
                lookup = fx->Client();
            else if (auto* ds = dynamic_cast<TDataSet*>(a->BasicTab))
                lookup = ds;
            if (lookup)
                CreateLookupField(*a, *lookup);
            continue;
        }
        if (FSelectMode.Contains(TSelectMode::smCustom) || !a->KeyNames.isEmpty())
            continue;
        try {
            std::vector<TField*> made{CreateField(*Client(), a->FieldName, a->DataType, a->Required, a->FieldSize)};
            if (!ClientOnly && a->DataType != TFieldType::ftDataSet)
                made.push_back(CreateField(*this, a->FieldName, a->DataType, a->Required, a->FieldSize));
            if (a->IsSpecial)
                for (TField* f : made)
                    if (auto* number = dynamic_cast<TFloatField*>(f)) {
                        number->SetCurrency(a->IsCurrency);
                        if (a->Precision >= 0)
                            number->SetPrecision(a->Precision);
                    }
        } catch (Exception& e) {
            e.SetMessage(e.Message() + QStringLiteral(" (Field: %1. Size: %2. DataType: %3.)")
                                           .arg(a->FieldName)
                                           .arg(a->FieldSize)
                                           .arg(int(a->DataType)));
            throw;
        }
    }
    if (FClient)
        FClient->EventSubject().Notify(ClientMsg::FieldsCreated, FClient);
}

void TExtQuery::AddMappingField(const QString& ALookUpField)
{
    if (!FTableDef)
        return;
    FTableDef->Add(QStringLiteral("VirtMapping"), TFieldType::ftInteger, 0, false, true, false, 0, 0, {}, {}, {}, {});
    FTableDef->Add(QStringLiteral("TABLE_MAPPING"), TFieldType::ftString, 4095, false, true, false, 0, 0,
                   QStringLiteral("VirtMapping"), PrimaryKey(0), FTableDef->TableName(), ALookUpField);
    FSelectMode.Include(TSelectMode::smAuto);
    MarkSQLChanged();
    FSelectSQL->Clear();
    FSelectSQL->Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".AddMappingField*/ SELECT *, NULL AS VirtMapping FROM dbo.") +
                    FTableDef->TableName() + GetTableHintSQL());
}

void TExtQuery::AddMappingFieldStr()
{
    if (!FTableDef)
        return;
    FTableDef->Add(QStringLiteral("TABLE_MAPPING"), TFieldType::ftString, 4095, false, true, false, 0, 0, {}, {}, {}, {});
    FSelectSQL->Clear();
    FSelectSQL->Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".AddMappingFieldStr*/ SELECT *,SPACE(4095) AS TABLE_MAPPING FROM dbo.") +
                    FTableDef->TableName() + GetTableHintSQL());
}

// ---------------------------------------------------------------------------------------
// Values by column name

QString TExtQuery::PrimaryKey(int AIndex) const
{
    const QStringList names = SplitNames(GetPrimaryKeyNames());
    if (!names.isEmpty())
        return AIndex >= 0 && AIndex < names.size() ? names[AIndex] : QString();
    if (!FTableDef)
        return {};
    int n = 0;
    for (int i = 0; i < FTableDef->Count(); ++i)
        if (FTableDef->Items(i)->KeyField && n++ == AIndex)
            return FTableDef->Items(i)->FieldName;
    return {};
}

TAttribute* TExtQuery::RequireAttribute(const QString& AFieldName, const char* /*AProcName*/) const
{
    if (!FTableDef)
        throw EVelkadoException(ClassName(), QStringLiteral("GetItem"),
                                QStringLiteral("No table definition for column '%1'").arg(AFieldName));
    return FTableDef->GetItem(AFieldName);
}

TField* TExtQuery::OpenField(const QString& AFieldName)
{
    TDataSet* ds = ActiveDataset();
    return ds->Active() ? ds->FieldByName(AFieldName) : nullptr;
}

Variant TExtQuery::Values(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->AsVariant();
    if (FTableDef)
        return RequireAttribute(AFieldName, "GetValues")->FieldValue;
    return Variant();
}

void TExtQuery::SetValues(const QString& AFieldName, const Variant& Value)
{
    if (TField* f = OpenField(AFieldName)) {
        f->SetAsVariant(Value);
        return;
    }
    const int at = FTableDef ? FTableDef->Exist(AFieldName) : -1;
    if (at < 0)
        throw Exception(QStringLiteral("%1.SetValues: Attribute '%2' doesn't exist! (Value = %3)")
                            .arg(ClassName(), AFieldName, Value.IsNull() ? QStringLiteral("Null") : Value.AsString()));
    // On a prepared statement a value changes only its parameter; a change of the
    // statement's lines still waiting to be built stays pending.
    if (!FPrepared)
        FSqlChanged = true;
    TAttribute* a = FTableDef->Items(at);
    a->FieldValue = Value;
    if (FPrepared && Params().FindParam(AFieldName))
        CreateParamSQL(AFieldName, a->DataType, Value);
}

TExtQuery* TExtQuery::LookupDataset(const QString& ATableName) const
{
    if (!FTableDef)
        return nullptr;
    for (int i = 0; i < FTableDef->Count(); ++i) {
        auto* fx = dynamic_cast<TExtQuery*>(FTableDef->Items(i)->BasicTab);
        if (fx && fx->TableDef() && fx->TableDef()->TableName().compare(ATableName, Qt::CaseInsensitive) == 0)
            return fx;
    }
    return nullptr;
}

QString TExtQuery::GetAsString(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->AsString();
    const Variant v = RequireAttribute(AFieldName, "GetAsString")->FieldValue;
    return HasValue(v) ? v.AsString() : QString();
}

void TExtQuery::SetAsString(const QString& AFieldName, const QString& Value)
{
    if (TField* f = OpenField(AFieldName)) {
        f->SetAsString(Value);
        return;
    }
    if (FTableDef && FTableDef->Exist(AFieldName) >= 0)
        FTableDef->GetItem(AFieldName)->FieldOperator = {TOperatorInWhere::oiwEquals};
    SetValues(AFieldName, Variant(Value));
}

void TExtQuery::SetAsCSV(const QString& AFieldName, const QString& Value)
{
    if (TField* f = OpenField(AFieldName)) {
        f->SetAsString(Value);
        return;
    }
    const QString list = TSQLBuilder::IntegerListText(ClassName(), AFieldName, Value);
    if (FTableDef && FTableDef->Exist(AFieldName) >= 0)
        FTableDef->GetItem(AFieldName)->FieldOperator = {TOperatorInWhere::oiwIN};
    SetValues(AFieldName, Variant(list));
}

bool TExtQuery::GetAsBoolean(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->AsBoolean();
    const Variant v = RequireAttribute(AFieldName, "GetAsBoolean")->FieldValue;
    return HasValue(v) && v.AsBoolean();
}

void TExtQuery::SetAsBoolean(const QString& AFieldName, bool Value)
{
    if (TField* f = OpenField(AFieldName))
        f->SetAsBoolean(Value);
    else
        SetValues(AFieldName, Variant(Value));
}

int TExtQuery::GetAsInteger(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->AsInteger();
    const Variant v = RequireAttribute(AFieldName, "GetAsInteger")->FieldValue;
    return HasValue(v) ? v.AsInteger() : 0;
}

void TExtQuery::SetAsInteger(const QString& AFieldName, int Value)
{
    if (TField* f = OpenField(AFieldName))
        f->SetAsInteger(Value);
    else
        SetValues(AFieldName, Variant(Value));
}

Currency TExtQuery::GetAsCurrency(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->AsCurrency();
    const Variant v = RequireAttribute(AFieldName, "GetAsCurrency")->FieldValue;
    return HasValue(v) ? v.AsCurrency() : Currency();
}

void TExtQuery::SetAsCurrency(const QString& AFieldName, Currency Value)
{
    if (TField* f = OpenField(AFieldName))
        f->SetAsCurrency(Value);
    else
        SetValues(AFieldName, Variant(Value));
}

double TExtQuery::GetAsFloat(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->AsFloat();
    const Variant v = RequireAttribute(AFieldName, "GetAsFloat")->FieldValue;
    return HasValue(v) ? v.AsDouble() : 0.0;
}

void TExtQuery::SetAsFloat(const QString& AFieldName, double Value)
{
    if (TField* f = OpenField(AFieldName))
        f->SetAsFloat(Value);
    else
        SetValues(AFieldName, Variant(Value));
}

TDateTime TExtQuery::GetAsDateTime(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->AsDateTime();
    const Variant v = RequireAttribute(AFieldName, "GetAsDateTime")->FieldValue;
    return HasValue(v) ? v.AsDateTime() : TDateTime();
}

void TExtQuery::SetAsDateTime(const QString& AFieldName, TDateTime Value)
{
    if (TField* f = OpenField(AFieldName))
        f->SetAsDateTime(Value);
    else
        SetValues(AFieldName, Variant(Value));
}

void TExtQuery::SetAsSQLTimeStamp(const QString& AFieldName, TDateTime Value)
{
    SetAsDateTime(AFieldName, Value);
}

TBlobField* TExtQuery::GetAsBlob(const QString& AFieldName)
{
    return dynamic_cast<TBlobField*>(OpenField(AFieldName));
}

void TExtQuery::SetAsBlob(const QString& AFieldName, const TBlobField* Value)
{
    TField* f = OpenField(AFieldName);
    if (!f)
        return;
    if (Value)
        f->Assign(*Value);
    else
        f->Clear();
}

bool TExtQuery::IsNull(const QString& AFieldName)
{
    if (TField* f = OpenField(AFieldName))
        return f->IsNull();
    return !HasValue(RequireAttribute(AFieldName, "IsNull")->FieldValue);
}

TNullInWhere TExtQuery::AsNULL(const QString& AFieldName)
{
    if (ActiveDataset()->Active() || !FTableDef)
        return TNullInWhere::niwNone;
    return FTableDef->GetItem(AFieldName)->FieldNull;
}

void TExtQuery::SetAsNULL(const QString& AFieldName, TNullInWhere Value)
{
    if (!FTableDef)
        return;
    if (ActiveDataset()->Active())
        throw Exception(QStringLiteral("%1.SetAsNULL (%2 table, %3 field does not exist.")
                            .arg(ClassName(), FTableDef->TableName(), AFieldName));
    FTableDef->GetItem(AFieldName)->FieldNull = Value;
    MarkSQLChanged();
}

TOperatorInWhereSet TExtQuery::Operation(const QString& AFieldName)
{
    if (ActiveDataset()->Active())
        return {TOperatorInWhere::oiwEquals};
    if (!FTableDef)
        return {};
    return FTableDef->GetItem(AFieldName)->FieldOperator;
}

void TExtQuery::SetOperation(const QString& AFieldName, TOperatorInWhereSet Value)
{
    if (!FTableDef)
        return;
    if (ActiveDataset()->Active())
        throw Exception(QStringLiteral("%1.SetOperator (%2 table, %3 field does not exist.")
                            .arg(ClassName(), FTableDef->TableName(), AFieldName));
    FTableDef->GetItem(AFieldName)->FieldOperator = Value;
    MarkSQLChanged();
}

int TExtQuery::MaxInt(const QString& AFieldName)
{
    TDataSet* ds = ActiveDataset();
    if (ds->State() != TDataSetState::dsBrowse)
        return -1;
    TField* f = ds->FieldByName(AFieldName);
    const TBookmark mark = ds->GetBookmark();
    int result = 0;
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next())
        result = std::max(result, f->AsInteger());
    if (ds->BookmarkValid(mark))
        ds->GotoBookmark(mark);
    ds->EnableControls();
    return result;
}

bool TExtQuery::FieldExist(const QString& AFieldName)
{
    return ActiveDataset()->FindField(AFieldName) != nullptr;
}

bool TExtQuery::GetModified() const
{
    return (FClient && !FClientHasBeenDestroyed && FClient->UpdatesPending()) || FModified;
}

bool TExtQuery::GetIdentity(Variant& IdentityValue, bool doApplyUpdates)
{
    if (doApplyUpdates && HasClient() && FClient->UpdatesPending())
        FClient->ExtApplyUpdates();
    if (State() && State()->Writeable()) {
        TBaseQuery::GetIdentity(IdentityValue);
    } else {
        TSQLQuery q(Session());
        q.SetSQLText(QStringLiteral("/*") + q.ClassName() + QStringLiteral(".GetIdentity*/ SELECT @@Identity"));
        q.Open();
        IdentityValue = q.Fields(0)->AsVariant();
    }
    return HasValue(IdentityValue) && IdentityValue.AsDouble() > 0;
}

QString TExtQuery::GetFieldValueAsCSV(const QString& AFieldName)
{
    if (!HasClient() || !FClient->TDataSet::Active())
        throw EVelkadoException(ClassName(), QStringLiteral("GetFieldValueAsCSV"), QStringLiteral("The client dataset is not open"));
    QStringList values;
    TField* f = FClient->FieldByName(AFieldName);
    FClient->DisableControls();
    for (FClient->First(); !FClient->Eof(); FClient->Next())
        values << f->AsString();
    FClient->First();
    FClient->EnableControls();
    return values.join(QLatin1Char(','));
}

bool TExtQuery::GetDSFieldCSV(const QString& AFieldName, QString& ACSV)
{
    TDataSet* ds = ActiveDataset();
    if (!ds->Active() || ds->IsEmpty())
        return false;
    QStringList values;
    TField* f = ds->FieldByName(AFieldName);
    for (ds->First(); !ds->Eof(); ds->Next())
        values << f->AsString();
    ACSV += QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    return false;
}

bool TExtQuery::LocateX(const QString& KeyFields, const QList<Variant>& KeyValues, TLocateOptions Options)
{
    if (HasClient() && FClient->TDataSet::Active())
        return FClient->Locate(KeyFields, KeyValues, Options);
    const QStringList names = SplitNames(KeyFields);
    if (names.size() != KeyValues.size())
        throw EVelkadoException(ClassName(), QStringLiteral("Locate"), QStringLiteral("Diff name vs value item count."));
    for (First(); !Eof(); Next()) {
        bool match = true;
        for (int i = 0; i < names.size() && match; ++i) {
            const Variant v = FieldByName(names[i])->AsVariant();
            match = !v.IsNull() && !KeyValues[i].IsNull() ? v == KeyValues[i] : v.IsNull() == KeyValues[i].IsNull();
        }
        if (match)
            return true;
    }
    First();
    return false;
}

void TExtQuery::ReloadDataset(int AKeyValue1, int AKeyValue2, bool UseClient)
{
    if (UseClient)
        Client()->Close();
    TDataSet* ds = HasClient() ? static_cast<TDataSet*>(FClient) : this;
    ds->Close();
    ds->Open();
    if (!FTableDef || AKeyValue1 < 0)
        return;
    if (AKeyValue2 < 0) {
        if (AKeyValue1 == 0)
            ds->First();
        else
            ds->Locate(PrimaryKey(0), Variant(AKeyValue1));
    } else {
        ds->Locate(PrimaryKey(0) + QLatin1Char(';') + PrimaryKey(1), QList<Variant>{Variant(AKeyValue1), Variant(AKeyValue2)});
    }
}

void TExtQuery::ClientObserverUpdate(TqxObserver* /*Sender*/, int /*Msg*/, void* /*Data*/) {}

void TExtQuery::AfterUpdateRecord(TDatasetProviderVelkado& /*Sender*/, TDeltaRecord& /*DeltaDS*/, TUpdateKind /*UpdateKind*/) {}

// ---------------------------------------------------------------------------------------
// Relations

TExtQuery* TExtQuery::Relation(const QString& AFieldName)
{
    if (!FTableDef)
        throw Exception(QStringLiteral("Relation: TableDef not assigned!"));
    TAttribute* a = FTableDef->GetItem(AFieldName);
    if (!a->BasicTab) {
        auto* related = new TExtQuery(this, State());
        if (!State())
            related->SetSession(Session());
        related->SetTableDef(VelkadoDef ? VelkadoDef->GetTableByName(a->FTableName) : nullptr);
        a->BasicTab = related;
        SyncronizeRelation(*a);
    } else if (!a->Syncronized) {
        SyncronizeRelation(*a);
    }
    return dynamic_cast<TExtQuery*>(a->BasicTab);
}

TExtQuery* TExtQuery::Relation(const QString& AFieldName, TExtQuery* ABasicTab)
{
    if (!FTableDef)
        return nullptr;
    TAttribute* a = FTableDef->GetItem(AFieldName);
    if (!a->BasicTab && ABasicTab) {
        if (State())
            ABasicTab->SetState(State());
        else
            ABasicTab->SetSession(Session());
        a->BasicTab = ABasicTab;
    }
    SyncronizeRelation(*a);
    return dynamic_cast<TExtQuery*>(a->BasicTab);
}

void TExtQuery::SetAutoSync(bool Value)
{
    FAutoSync = Value;
    SyncronizeAll(Value);
}

void TExtQuery::SyncronizeAll(bool /*AValue*/)
{
    if (!FTableDef)
        return;
    for (int i = 0; i < FTableDef->Count(); ++i) {
        TAttribute* a = FTableDef->Items(i);
        if (FAutoSync)
            SyncronizeRelation(*a);
        else
            a->Syncronized = false;
    }
}

void TExtQuery::SyncronizeRelation(TAttribute& AAttribute)
{
    if (AAttribute.Visible || !AAttribute.BasicTab)
        return;
    auto* detail = dynamic_cast<TExtQuery*>(AAttribute.BasicTab);
    if (!detail)
        return;
    if (detail->HasClient() && detail->FClient->UpdatesPending())
        detail->FClient->ExtApplyUpdates();
    TDataSet& master = HasClient() ? static_cast<TDataSet&>(*FClient) : *this;
    Syncronize(AAttribute, master, *detail);
}

void TExtQuery::Syncronize(TAttribute& AAttribute, TDataSet& AMaster, TExtQuery& ADetail)
{
    TDataSet& detail = ADetail.HasClient() ? static_cast<TDataSet&>(*ADetail.FClient) : ADetail;
    AMaster.DisableControls();
    detail.DisableControls();
    struct TEnable {
        TDataSet& A;
        TDataSet& B;
        ~TEnable()
        {
            A.EnableControls();
            B.EnableControls();
        }
    } enable{AMaster, detail};

    if (AMaster.Active() && AMaster.IsEmpty()) {
        detail.Close();
        ADetail.FClosedBySync = true;
        AAttribute.Syncronized = !FAutoSync;
        return;
    }
    bool reopen = detail.Active();
    if (reopen)
        detail.Close();
    if (ADetail.FClosedBySync) {
        ADetail.FClosedBySync = false;
        reopen = true;
    }
    const QStringList keys = SplitNames(AAttribute.KeyNames);
    const QStringList foreignKeys = SplitNames(AAttribute.FKeyNames);
    TTableDef* detailDef = ADetail.TableDef();
    for (int i = 0; i < keys.size() && i < foreignKeys.size() && detailDef; ++i) {
        if (!AMaster.Active()) {
            detailDef->Add(foreignKeys[i], FTableDef->GetValues(keys[i]));
        } else if (FSelectMode.Contains(TSelectMode::smAllRelated)) {
            try {
                TStringList values;
                const TBookmark mark = AMaster.GetBookmark();
                const bool autoSync = FAutoSync;
                FAutoSync = false;
                try {
                    TField* key = AMaster.FieldByName(keys[i]);
                    for (AMaster.First(); !AMaster.Eof(); AMaster.Next())
                        values.AddObject(key->AsString(), TTStrings::IntToObject(key->AsInteger()));
                    if (AMaster.BookmarkValid(mark))
                        AMaster.GotoBookmark(mark);
                } catch (...) {
                    FAutoSync = autoSync;
                    throw;
                }
                FAutoSync = autoSync;
                detailDef->Add(foreignKeys[i], values);
            } catch (const std::exception& e) {
                throw Exception(QStringLiteral("%1.Syncronize: Field definition not defined correctly!\r\r%2").arg(ClassName(), ExceptionMessage(e)));
            }
        } else {
            const Variant v = AMaster.FieldByName(keys[i])->AsVariant();
            TSelectModeSet modes = ADetail.SelectMode();
            if (HasValue(v)) {
                modes.Exclude(TSelectMode::smNone);
                ADetail.SetSelectMode(modes);
                detailDef->GetItem(foreignKeys[i])->FieldValue = v;
            } else {
                modes.Include(TSelectMode::smNone);
                ADetail.SetSelectMode(modes);
            }
        }
    }
    ADetail.MarkSQLChanged();
    AAttribute.Syncronized = true;
    if (reopen)
        detail.Open();
    AAttribute.Syncronized = !FAutoSync;
}

// ---------------------------------------------------------------------------------------
// Editing and exec mode

namespace {

// A closed data class takes up an exec mode with a statement of its own: a select text left
// from an earlier open must not become part of it.
void EnterExecMode(TExtQuery& AQuery, TExecSQLMode& AMode, TExecSQLMode ANewMode)
{
    if (AMode == TExecSQLMode::esqlNone)
        AQuery.SQL().Clear();
    AMode = ANewMode;
}

}   // namespace

void TExtQuery::Insert()
{
    if (HasClient() && FClient->TDataSet::Active())
        FClient->Insert();
    else if (TDataSet::Active())
        TDataSet::Insert();
    else
        EnterExecMode(*this, FExecSQLMode, TExecSQLMode::esqlInsert);
}

void TExtQuery::Append()
{
    if (HasClient() && FClient->TDataSet::Active())
        FClient->Append();
    else if (TDataSet::Active())
        TDataSet::Append();
    else
        EnterExecMode(*this, FExecSQLMode, TExecSQLMode::esqlInsert);
}

void TExtQuery::Delete()
{
    if (HasClient() && FClient->TDataSet::Active())
        FClient->Delete();
    else if (TDataSet::Active())
        TDataSet::Delete();
    else
        EnterExecMode(*this, FExecSQLMode, TExecSQLMode::esqlDelete);
}

void TExtQuery::Edit()
{
    if (HasClient() && FClient->TDataSet::Active()) {
        FClient->Edit();
    } else if (TDataSet::Active()) {
        TDataSet::Edit();
    } else {
        EnterExecMode(*this, FExecSQLMode, TExecSQLMode::esqlUpdate);
        MarkSQLChanged();
        CreateSQL();
        if (FTableDef)
            FTableDef->ClearAttrValues(false);
    }
}

void TExtQuery::Post()
{
    if (HasClient() && FClient->TDataSet::Active())
        FClient->Post();
    else if (TDataSet::Active())
        TDataSet::Post();
}

int TExtQuery::ExecSQL(bool ExecDirect, bool ADoReset)
{
    struct TResetMode {
        TExecSQLMode& Mode;
        ~TResetMode() { Mode = TExecSQLMode::esqlNone; }
    } resetMode{FExecSQLMode};

    if (FExecSQLMode != TExecSQLMode::esqlNone)
        ExecSQLBuild(FExecSQLMode);
    if (!State() || !State()->Writeable()) {
        const Exception e(ClassName() + QStringLiteral(".ExecSQL: Do not use ReadOnly connection!"));
        TMadExceptDebugHandler::InvokeSilently(e, QString());
    }
    int result = 0;
    try {
        CreateSQL();
        result = TBaseQuery::ExecSQL(ExecDirect);
    } catch (...) {
        if (ADoReset)
            Reset();
        throw;
    }
    if (ADoReset)
        Reset();
    return result;
}

void TExtQuery::ExecSQLBuild(TExecSQLMode AMode)
{
    if (!FTableDef)
        return;
    switch (AMode) {
    case TExecSQLMode::esqlDelete:
        SQL().Insert(0, QStringLiteral("/*") + ClassName() + QStringLiteral(".ExecSQLBuild*/ DELETE FROM dbo.") +
                            FTableDef->TableName() + QStringLiteral(" /* WITH (ROWLOCK)*/"));
        MarkSQLChanged();
        break;
    case TExecSQLMode::esqlInsert:
        for (int i = 0; i < FTableDef->Count(); ++i)
            if (HasValue(FTableDef->Items(i)->FieldValue))
                SQLInsertBuild(FTableDef->Items(i)->FieldName);
        MarkSQLChanged();
        FExecSQLMode = TExecSQLMode::esqlValues;
        CreateSQL();
        break;
    case TExecSQLMode::esqlUpdate:
        for (int i = 0; i < FTableDef->Count(); ++i)
            if (HasValue(FTableDef->Items(i)->FieldValue))
                SQLUpdateBuild(FTableDef->Items(i)->FieldName);
        FOrderBySQL.clear();
        FCustomOrderBy = true;
        FHavingSQL.clear();
        FCustomHaving = true;
        MarkSQLChanged();
        FExecSQLMode = TExecSQLMode::esqlValues;
        CreateSQL();
        break;
    default:
        break;
    }
}

void TExtQuery::SQLInsertBuild(const QString& AName)
{
    const QString table = FTableDef->TableName() + QStringLiteral(" /* WITH (ROWLOCK) */ (");
    if (FSelectSQL->Count() == 0) {
        FSelectSQL->Add(QStringLiteral("/*") + ClassName() + QStringLiteral(".ExecSQLBuild.SQLInsertBuild*/ INSERT INTO dbo.") +
                        table + AName + QStringLiteral(") VALUES (:") + AName + QLatin1Char(')'));
        return;
    }
    QString text = FSelectSQL->Text();
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const int at = text.indexOf(table);
    if (at >= 0)
        text.insert(at + table.size(), AName + QLatin1Char(','));
    const int values = text.indexOf(QLatin1String("VALUES ("));
    if (values >= 0)
        text.insert(values + 8, QLatin1Char(':') + AName + QLatin1Char(','));
    FSelectSQL->SetText(text);
}

void TExtQuery::SQLUpdateBuild(const QString& AName)
{
    if (!SQL().Text().contains(QLatin1String("*/ UPDATE dbo.")))
        SQL().Insert(0, QStringLiteral("/*") + ClassName() + QStringLiteral(".ExecSQLBuild.SQLUpdateBuild*/ UPDATE dbo.") +
                            FTableDef->TableName() + QStringLiteral(" SET ") + AName + QStringLiteral("=:") + AName);
    else
        SQL().Insert(1, QLatin1Char(',') + AName + QStringLiteral("=:") + AName);
}
