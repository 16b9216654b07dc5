#include "Units/login/CardXTabFX.h"

#include "Platform/dataset/DataSet.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/SystemClassComponent.h"
#include "Units/schema/VelkadoFX.h"

namespace {

const QString FK_CardName = QStringLiteral("FK_Card");
const QString LogNumberCreateName = QStringLiteral("LogNumberCreate");
const QString LogNumberDeleteName = QStringLiteral("LogNumberDelete");
const QString TypeName = QStringLiteral("Type");
const QString CardStringName = QStringLiteral("CardString");

}   // namespace

// ---------------------------------------------------------------------------------------
// TCardXTabAccess

TCardXTabAccess::TCardXTabAccess(TExtQuery* Owner) : TTableAccess(Owner)
{
    // The dictionary lists a table's columns by name, so the card and the log numbers may
    // come before the owner keys among the key columns: they are passed over.
    QStringList owners;
    if (const TTableDef* def = Owner->TableDef())
        for (int i = 0; i < def->Count(); ++i) {
            const TAttribute* a = def->Items(i);
            if (a->KeyField && a->DataType != TFieldType::ftUnknown && !SameSchemaName(a->FieldName, FK_CardName) &&
                !SameSchemaName(a->FieldName, LogNumberCreateName) && !SameSchemaName(a->FieldName, LogNumberDeleteName))
                owners << a->FieldName;
        }
    FPrimaryKeyFirst = owners.value(0);
    FPrimaryKeySecond = owners.value(1);
}

int TCardXTabAccess::FK_Card() const
{
    return FExtQuery->GetAsInteger(FK_CardName);
}

void TCardXTabAccess::SetFK_Card(int Value)
{
    FExtQuery->SetAsInteger(FK_CardName, Value);
}

int TCardXTabAccess::LogNumberCreate() const
{
    return FExtQuery->GetAsInteger(LogNumberCreateName);
}

void TCardXTabAccess::SetLogNumberCreate(int Value)
{
    FExtQuery->SetAsInteger(LogNumberCreateName, Value);
}

int TCardXTabAccess::LogNumberDelete() const
{
    return FExtQuery->GetAsInteger(LogNumberDeleteName);
}

void TCardXTabAccess::SetLogNumberDelete(int Value)
{
    FExtQuery->SetAsInteger(LogNumberDeleteName, Value);
}

bool TCardXTabAccess::InForce() const
{
    return FExtQuery->IsNull(LogNumberDeleteName);
}

void TCardXTabAccess::ClearLogNumberDelete()
{
    FExtQuery->SetValues(LogNumberDeleteName, Variant::Null());
}

QString TCardXTabAccess::PrimaryKeyName(TPrimaryKey Ix) const
{
    return Ix == TPrimaryKey::pkFirst ? FPrimaryKeyFirst : FPrimaryKeySecond;
}

void TCardXTabAccess::ChangePrimaryKeyNames(const QString& APrimaryKeyFirst, const QString& APrimaryKeySecond)
{
    FPrimaryKeyFirst = APrimaryKeyFirst;
    FPrimaryKeySecond = APrimaryKeySecond;
}

int TCardXTabAccess::PrimaryKey(TPrimaryKey Ix) const
{
    const QString name = PrimaryKeyName(Ix);
    return name.isEmpty() ? -1 : FExtQuery->GetAsInteger(name);
}

void TCardXTabAccess::SetPrimaryKey(TPrimaryKey Ix, int Value)
{
    FExtQuery->SetAsInteger(PrimaryKeyName(Ix), Value);
}

TCardType TCardXTabAccess::Type() const
{
    return TCardType(FExtQuery->GetAsInteger(TypeName));
}

// ---------------------------------------------------------------------------------------
// TBaseCardXTabFX

TBaseCardXTabFX::TBaseCardXTabFX(TObject* AOwner, TDbState* AState) : TExtQuery(AOwner, AState) {}

TBaseCardXTabFX::~TBaseCardXTabFX() = default;

TCardXTabAccess* TBaseCardXTabFX::Properties()
{
    if (!FProperties)
        FProperties = std::make_unique<TCardXTabAccess>(this);
    return FProperties.get();
}

void TBaseCardXTabFX::NotOffered(const QString& AOperation) const
{
    throw EVelkadoException(ClassName(), AOperation,
                            QStringLiteral("table %1 does not offer this; look the card up through TCardFX")
                                .arg(TableDef() ? TableDef()->TableName() : QString()));
}

void TBaseCardXTabFX::OpenByPrimaryKey(TDataSet& /*AClientDataset*/)
{
    NotOffered(QStringLiteral("OpenByPrimaryKey"));
}

void TBaseCardXTabFX::OpenByPrimaryKey(const TCardXTabPrimaryKeys& /*APrimaryKeys*/)
{
    NotOffered(QStringLiteral("OpenByPrimaryKey"));
}

void TBaseCardXTabFX::CloseRows()
{
    if (HasClient() && Client()->Active())
        Client()->Close();
    Close();
}

bool TBaseCardXTabFX::ClearCardSQL(bool /*AOnlyActive*/)
{
    ClearSQL(false);
    if (TTableDef* def = TableDef(); def && def->Exist(CardStringName) >= 0)
        def->GetItem(CardStringName)->FieldValue = Variant();
    return false;
}

void TBaseCardXTabFX::OpenOwners(const TCardXTabPrimaryKeys& APrimaryKeys, const QString& AAlias)
{
    CloseRows();
    if (!ClearCardSQL(false))
        NotOffered(QStringLiteral("OpenByPrimaryKey"));
    const bool two = PrimaryKeySet() == TCardXTabPrimaryKeySet::pksTwo;
    const QString first = Properties()->PrimaryKeyName(TPrimaryKey::pkFirst);
    const QString second = Properties()->PrimaryKeyName(TPrimaryKey::pkSecond);
    WhereSQL().BeginUpdate();
    WhereSQL().Add(QStringLiteral("AND ((1=2)"));
    for (const TCardXTabPrimaryKey& key : APrimaryKeys) {
        QString line = QStringLiteral("OR (%1.%2=%3").arg(AAlias, first).arg(key.PrimaryKey1);
        if (two)
            line += QStringLiteral(" AND %1.%2=%3").arg(AAlias, second).arg(key.PrimaryKey2);
        WhereSQL().Add(line + QLatin1Char(')'));
    }
    WhereSQL().Add(QStringLiteral(")"));
    WhereSQL().EndUpdate();
    Client()->Open();
}

TCardXTabPrimaryKeys TBaseCardXTabFX::OwnersOfRows(TDataSet& ADataSet) const
{
    const bool two = PrimaryKeySet() == TCardXTabPrimaryKeySet::pksTwo;
    TCardXTabPrimaryKeys keys;
    for (ADataSet.First(); !ADataSet.Eof(); ADataSet.Next())
        keys.append({int(ADataSet.Fields(0)->AsInteger()), two ? int(ADataSet.Fields(1)->AsInteger()) : -1});
    return keys;
}

void TBaseCardXTabFX::OpenByCardString(const QString& CardString)
{
    CloseRows();
    if (!ClearCardSQL(true))
        NotOffered(QStringLiteral("OpenByCardString"));
    TTableDef* def = TableDef();
    if (def->Exist(CardStringName) < 0) {
        def->Add(*VelkadoDef->Card()->GetItem(CardStringName), CardStringName);
        def->GetItem(CardStringName)->FieldNamePrefix = QStringLiteral("Card");
    }
    SetAsString(CardStringName, CardString);
    Client()->Open();
}

bool TBaseCardXTabFX::FindCardString(const QString& CardString, int& APrimaryKey1, int& APrimaryKey2,
                                     TCardType& ACardType)
{
    APrimaryKey1 = -1;
    APrimaryKey2 = -1;
    ACardType = TCardType::ctUnknown;
    OpenByCardString(CardString);
    if (Client()->IsEmpty())
        return false;
    Client()->First();
    APrimaryKey1 = Properties()->PrimaryKey(TPrimaryKey::pkFirst);
    if (PrimaryKeySet() == TCardXTabPrimaryKeySet::pksTwo)
        APrimaryKey2 = Properties()->PrimaryKey(TPrimaryKey::pkSecond);
    ACardType = Properties()->Type();
    return true;
}

// ---------------------------------------------------------------------------------------
// TPersonnelCardXTabFX

TPersonnelCardXTabFX::TPersonnelCardXTabFX(TObject* AOwner, TDbState* AState) : TBaseCardXTabFX(AOwner, AState)
{
    SetTableDef(VelkadoDef->PersonnelCardXTab());
}

void TPersonnelCardXTabFX::SelectStaffCards(const QString& AProcName, const QString& AColumns)
{
    const QString hint = GetTableHintSQL();
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, AProcName, QStringLiteral("SELECT ") + AColumns);
    SelectSQL().Add(QStringLiteral("FROM dbo.Personel") + hint);
    SelectSQL().Add(QStringLiteral("  INNER JOIN dbo.PersonnelCardXTab") + hint +
                    QStringLiteral("ON PersonnelCardXTab.UserIDNumber = Personel.UserIDNumber"));
    SelectSQL().Add(QStringLiteral("    AND PersonnelCardXTab.LogNumberDelete IS NULL"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN dbo.Card") + hint + QStringLiteral("ON Card.PK_Card = PersonnelCardXTab.FK_Card"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN dbo.CardTypeXTab") + hint +
                    QStringLiteral("ON CardTypeXTab.FK_Card = Card.PK_Card"));
    SelectSQL().Add(QStringLiteral("  INNER JOIN dbo.CardType") + hint +
                    QStringLiteral("ON CardType.PK_CardType = CardTypeXTab.FK_CardType AND CardType.Enabled = 1"));
    SelectSQL().EndUpdate();
}

bool TPersonnelCardXTabFX::GetUserInfoFromCard(int FK_Card, TCardType ACardType, QString& AUserIDCode,
                                               QString& APasswordHash)
{
    AUserIDCode.clear();
    APasswordHash.clear();
    TPersonnelCardXTabFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectStaffCards(QStringLiteral("GetUserInfoFromCard"), QStringLiteral("Personel.UserIDCode, Personel.PasswordHash"));
    fx.WhereSQL().Add(QStringLiteral("AND PersonnelCardXTab.FK_Card = %1").arg(FK_Card));
    fx.WhereSQL().Add(QStringLiteral("AND CardType.Type = %1").arg(int(ACardType)));
    fx.Open();
    if (fx.IsEmpty())
        return false;
    AUserIDCode = fx.FieldByName(QStringLiteral("UserIDCode"))->AsString();
    APasswordHash = fx.FieldByName(QStringLiteral("PasswordHash"))->AsString();
    return true;
}

void TPersonnelCardXTabFX::OpenByPrimaryKey(TDataSet& AClientDataset)
{
    SelectStaffCards(QStringLiteral("OpenByPrimaryKey"),
                     QStringLiteral("PersonnelCardXTab.*, Personel.UserIDCode, Personel.PasswordHash, Card.CardString, "
                                    "CardType.Type"));
    WhereSQL().Clear();
    if (!AClientDataset.IsEmpty()) {
        QList<int64_t> users;
        for (AClientDataset.First(); !AClientDataset.Eof(); AClientDataset.Next())
            users << AClientDataset.Fields(0)->AsInteger();
        WhereSQL().Add(QStringLiteral("AND Personel.UserIDNumber IN (") + TIntegerList(users).CSV() + QLatin1Char(')'));
    }
    Client()->Open();
}

void TPersonnelCardXTabFX::OpenLinks(int AUserIDNumber, int FK_Card)
{
    if (AUserIDNumber != 0)
        Properties()->SetPrimaryKey(TPrimaryKey::pkFirst, AUserIDNumber);
    if (FK_Card != 0)
        Properties()->SetFK_Card(FK_Card);
    Client()->Open();
}

bool TPersonnelCardXTabFX::LocateInForce()
{
    for (Client()->First(); !Client()->Eof(); Client()->Next())
        if (Properties()->InForce())
            return true;
    return false;
}

void TPersonnelCardXTabFX::PersonnelCardAdd(TDbState* AState, int AUserIDNumber, int FK_Card, int LogNumberAdd)
{
    TPersonnelCardXTabFX fx(nullptr, AState);
    fx.OpenLinks(AUserIDNumber, FK_Card);
    if (!fx.Client()->IsEmpty()) {
        fx.Client()->First();
        fx.Client()->Edit();
        fx.Properties()->SetLogNumberCreate(LogNumberAdd);
        fx.Properties()->ClearLogNumberDelete();
        fx.Client()->Post();
        fx.Client()->ApplyUpdates();
        return;
    }
    fx.Client()->Close();
    fx.Close();
    TPersonnelCardXTabFX insert(nullptr, AState);
    insert.Insert();
    insert.Properties()->SetPrimaryKey(TPrimaryKey::pkFirst, AUserIDNumber);
    insert.Properties()->SetFK_Card(FK_Card);
    insert.Properties()->SetLogNumberCreate(LogNumberAdd);
    insert.ExecSQL(false, true);
}

void TPersonnelCardXTabFX::PersonnelCardDelete(TDbState* AState, int AUserIDNumber, int FK_Card, int LogNumberDelete)
{
    TPersonnelCardXTabFX fx(nullptr, AState);
    fx.OpenLinks(AUserIDNumber, FK_Card);
    if (!fx.LocateInForce())
        return;
    fx.Client()->Edit();
    fx.Properties()->SetLogNumberDelete(LogNumberDelete);
    fx.Client()->Post();
    fx.Client()->ApplyUpdates();
}

bool TPersonnelCardXTabFX::PersonnelCardExists(int AUserIDNumber, int& FK_Card)
{
    TPersonnelCardXTabFX fx(nullptr, TXState::GetDefaultState());
    fx.OpenLinks(AUserIDNumber, 0);
    if (!fx.LocateInForce())
        return false;
    FK_Card = fx.Properties()->FK_Card();
    return true;
}

bool TPersonnelCardXTabFX::PersonnelCardAssigned(int FK_Card, int& UserIDNumber)
{
    TPersonnelCardXTabFX fx(nullptr, TXState::GetDefaultState());
    fx.OpenLinks(0, FK_Card);
    if (!fx.LocateInForce())
        return false;
    UserIDNumber = fx.Properties()->PrimaryKey(TPrimaryKey::pkFirst);
    return true;
}
