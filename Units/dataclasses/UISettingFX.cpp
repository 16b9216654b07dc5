#include "Units/dataclasses/UISettingFX.h"

#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseQuery.h"
#include "Units/data/BasicClient.h"
#include "Units/foundation/IntegerCL.h"

const QString TUISettingFX::DisplayNameField = QStringLiteral("DisplayName");

namespace {

const QString IntListFunction = QStringLiteral("iter_intlist_to_table_No_Dummy");

// The user numbers of a list split at commas only; an element that is no number is 0.
QList<int> UserNumbers(const QString& ACSV)
{
    QList<int> numbers;
    for (const QString& element : ACSV.split(QLatin1Char(',')))
        numbers << StrToIntDef(Trim(element), 0);
    return numbers;
}

// The engine's iter_intlist_to_table_No_Dummy(@List): one row (Number) per whole number of
// a comma-separated list, with no dummy -1 added; anything that is no whole number is an
// error.
QList<QList<TDbValue>> IntListRows(const QList<TDbValue>& AArgs)
{
    QList<QList<TDbValue>> rows;
    if (AArgs.value(0).IsNull())
        return rows;
    for (int64_t number : TIntegerList::Parse(AArgs.at(0).AsString()).Items())
        rows.append({TDbValue::Int64(number)});
    return rows;
}

}   // namespace

TUISettingFX::TUISettingFX(TObject* AOwner, TDbState* AState) : TBaseUISettingFX(AOwner, AState) {}

TUISettingFX::~TUISettingFX() = default;

void TUISettingFX::Select4DslSettingEditor()
{
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("Select4DslSettingEditor"),
                    QStringLiteral("SELECT DISTINCT Name, CAST(NULL AS VARCHAR(100)) AS DisplayName from UISetting") +
                        GetTableHintSQL());
    SelectSQL().EndUpdate();
}

void TUISettingFX::Select4UserIdList()
{
    TableDef()->PrefixAllAttr(QStringLiteral("VEV"));
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("Select4UserIdList"),
                    QStringLiteral("SELECT DISTINCT VEV.UserIdNumber, P.UserIDCode, P.FirstName, P.LastName FROM UISetting VEV") +
                        GetTableHintSQL());
    SelectSQL().Add(QStringLiteral("  INNER JOIN PERSONEL P WITH (NOLOCK) ON P.UserIDNumber = VEV.UserIdNumber"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("AND IsNull(P.ActivePerson,1) = 1"));
    WhereSQL().Add(QStringLiteral("AND IsNull(P.MarkAsDeleted,0) = 0"));
    WhereSQL().Add(QStringLiteral("AND P.UserTypeNumber NOT IN (3,4)"));
    WhereSQL().EndUpdate();
    SetOrderBySQL(QStringLiteral("Order By P.FirstName, P.LastName"));
}

void TUISettingFX::SelectByUserCSV(const QString& ACSV)
{
    const QString list = TSQLBuilder::IntegerListText(ClassName(), VelkadoDef->UISetting()->UserIdNumber(), ACSV);
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectByUserCSV"), QStringLiteral("SELECT * from UISetting") + GetTableHintSQL());
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    WhereSQL().Add(QStringLiteral("WHERE UserIdNumber IN (") + list + QLatin1Char(')'));
    WhereSQL().EndUpdate();
}

void TUISettingFX::SettingDelete(TUISettingKind AKind, const QString& AUserIdCSV)
{
    const auto* def = VelkadoDef->UISetting();
    const QString keys = def->Name() + QLatin1Char(';') + def->UserIdNumber();
    TBasicClient* client = Client();
    for (int user : UserNumbers(AUserIdCSV))
        while (client->Locate(keys, QList<Variant>{UISettingName(AKind), user}))
            client->Delete();
}

void TUISettingFX::SettingInsert(TUISettingKind AKind, const QString& AUserIdCSVDest, const QByteArray* ASettingValue)
{
    if (!ASettingValue || AUserIdCSVDest.isEmpty())
        return;
    TBasicClient* client = Client();
    for (int user : UserNumbers(AUserIdCSVDest)) {
        if (user <= 0)
            continue;
        client->Append();
        Properties->SetType_(int(TUISettingType::uistRosiIniFile));
        Properties->SetName(UISettingName(AKind));
        Properties->SetUserIdNumber(user);
        SetSettingBytes(*ASettingValue);
        client->Post();
    }
}

void TUISettingFX::UpdateDisplayName()
{
    TBasicClient* client = Client();
    if (!client->Active())
        return;
    for (int i = 0; i < UISettingKindCount; ++i) {
        const auto kind = static_cast<TUISettingKind>(i);
        if (client->Locate(VelkadoDef->UISetting()->Name(), UISettingName(kind))) {
            client->Edit();
            client->FieldByName(DisplayNameField)->SetAsString(UISettingDisplayName(kind));
            client->Post();
        }
    }
    client->First();
    while (!client->Eof()) {
        if (client->FieldByName(DisplayNameField)->AsString().isEmpty())
            client->Delete();
        else
            client->Next();
    }
    client->First();
}

void TUISettingFX::CopyDSLAll(int UserIdSource, const QString& UserIdDestCsv)
{
    // Deleting the destinations' rows first would take the source's own rows with them.
    QList<int64_t> destinations = TIntegerList::Parse(UserIdDestCsv).Items();
    destinations.removeAll(int64_t(UserIdSource));
    if (!FCopyDSLAll) {
        FCopyDSLAll = std::make_unique<TBaseQuery>(nullptr, State());
        FCopyDSLAll->SetSQLText(
            QStringLiteral("/*TUISettingFX.CopyDslAll*/DECLARE @UserIdDestCsv NVARCHAR(255), @UserIdSource INT\n"
                           "SET @UserIdDestCsv = :Name\n"
                           "SET @UserIdSource = :UserIdNumber\n"
                           "DELETE dbo.UISetting WHERE UserIdNumber IN (\n"
                           "  SELECT Number FROM DBO.iter_intlist_to_table_No_Dummy(@UserIdDestCsv))\n"
                           "INSERT INTO UISetting (Name, UserIdNumber, Setting, Type)\n"
                           "SELECT VEV.Name, IL.Number AS UserIdNumber, VEV.Setting, VEV.Type FROM UISetting VEV (NOLOCK)\n"
                           "  FULL JOIN DBO.iter_intlist_to_table_No_Dummy(@UserIdDestCsv) IL ON IL.Number <> VEV.UserIdNumber\n"
                           "WHERE VEV.UserIdNumber = @UserIdSource"));
    }
    FCopyDSLAll->ParamByName(QStringLiteral("Name")).SetAsString(TIntegerList(destinations).CSV());
    FCopyDSLAll->ParamByName(QStringLiteral("UserIdNumber")).SetAsInteger(UserIdSource);
    FCopyDSLAll->ExecSQL();
}

TUISettingKindSet TUISettingFX::CSV2Set(const QString& ACSV)
{
    TUISettingKindSet result;
    const QStringList elements = ACSV.split(QLatin1Char(','));
    for (int i = 0; i < UISettingKindCount; ++i) {
        const auto kind = static_cast<TUISettingKind>(i);
        if (elements.contains(UISettingDisplayName(kind)))
            result.Include(kind);
    }
    return result;
}

QByteArray TUISettingFX::SettingBytes()
{
    TField* field = Client()->Active() ? Client()->FieldByName(VelkadoDef->UISetting()->Setting()) : nullptr;
    return field && !field->IsNull() ? field->AsBytes() : QByteArray();
}

void TUISettingFX::SetSettingBytes(const QByteArray& AValue)
{
    Client()->FieldByName(VelkadoDef->UISetting()->Setting())->SetAsBytes(AValue);
}

namespace UISettingFX {

void TUnitController::Initialization()
{
    DbRegisterTableFunction({IntListFunction, {QStringLiteral("List")}, {QStringLiteral("Number INTEGER")}, &IntListRows});
}

void TUnitController::Finalization() {}

}   // namespace UISettingFX
