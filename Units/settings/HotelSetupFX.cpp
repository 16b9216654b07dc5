#include "Units/settings/HotelSetupFX.h"

#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/data/DataComponents.h"
#include "Units/settings/InsertedRow.h"

#include <memory>

namespace {

// The cached system date; 0 means not loaded.
TDateTime GSystemDate;

const QString& SearchKeyField()
{
    return VelkadoDef->HotelSetup()->SearchKey();
}

const QString& KeyValueField()
{
    return VelkadoDef->HotelSetup()->KeyValue();
}

}   // namespace

const QString THotelSetupFX::LockComponentName = QStringLiteral("THotelSetupFX_Lock");
const QString THotelSetupFX::ServiceComponentName = QStringLiteral("THotelSetupFX_Service");
const QString THotelSetupFX::PageNameField = QStringLiteral("PageName");
const QString THotelSetupFX::PerHotelField = QStringLiteral("PerHotel");

THotelSetupFX::THotelSetupFX(TObject* AOwner, TDbState* AState) : TBaseHotelSetupFX(AOwner, AState)
{
    SetSelectMode(SelectMode() + TSelectMode::smAuto);
    ReloadSystemDate();
}

void THotelSetupFX::CreateCustomFields(bool ClientOnly)
{
    TBaseHotelSetupFX::CreateCustomFields(ClientOnly);
    if (!HasClient())
        return;
    TBasicClient* client = Client();
    if (client->FieldCount() == 0 || client->FindField(PageNameField))
        return;
    // A column of the client alone, which the setup screen fills with the page's caption.
    auto field = std::make_unique<TEditStringField>(25);
    field->SetFieldName(PageNameField);
    client->AddField(std::move(field));
}

void THotelSetupFX::RaiseNotActive(const QString& AMethod, const QString& AWhat, const QString& ASearchKey) const
{
    throw Exception(ClassName() + QLatin1Char('.') + AMethod + QStringLiteral(": ") + AWhat + QStringLiteral(" '") +
                    ASearchKey + QStringLiteral("'\rHotelSetup-component is not active!"));
}

bool THotelSetupFX::LocateSearchKey(const QString& ASearchKey)
{
    TBasicClient* client = Client();
    if (client->IndexName().isEmpty() && client->IndexFieldNames().isEmpty()) {
        const QString name = QStringLiteral("by") + SearchKeyField();
        if (client->IndexDefs().IndexOf(name) < 0) {
            try {
                client->AddIndex(name, SearchKeyField(), {TIndexOption::ixUnique, TIndexOption::ixCaseInsensitive});
            } catch (const Exception&) {
                client->AddIndex(name, SearchKeyField(), {TIndexOption::ixCaseInsensitive});
            }
        }
        client->SetIndexName(name);
    }
    return client->Locate(SearchKeyField(), Variant(ASearchKey), {TLocateOption::loCaseInsensitive});
}

QString THotelSetupFX::Setting(TSetting ASetting)
{
    std::lock_guard guard(HotelSetupLock());
    const TSettingRecord& record = SettingRecord(ASetting);
    if (!HasClient() || !Client()->Active())
        RaiseNotActive(QStringLiteral("Setting"), QStringLiteral("Error getting setting"), record.SearchKey);
    try {
        TBasicClient* client = Client();
        const bool onRow = !client->IsEmpty() &&
                           client->FieldByName(SearchKeyField())->AsString().compare(record.SearchKey, Qt::CaseInsensitive) == 0;
        if (onRow || LocateSearchKey(record.SearchKey)) {
            const TField* value = client->FieldByName(KeyValueField());
            if (!value->IsNull())
                return value->AsString();
        }
        return record.Default;
    } catch (const std::exception& e) {
        throw Exception(ClassName() + QStringLiteral(".Setting: Error by locating searchkey '") + record.SearchKey +
                        QStringLiteral("'\r") + ExceptionMessage(e));
    }
}

void THotelSetupFX::WriteRow(TDbState* AState, const QString& ASearchKey, const QString& AKeyValue,
                             const QString& LabelName, const QString& TextValue)
{
    THotelSetupFX fx(nullptr, AState);
    fx.Properties->SetSearchKey(ASearchKey);
    fx.Edit();
    fx.Properties->SetKeyValue(AKeyValue);
    fx.Properties->SetLabelName(LabelName);
    fx.Properties->SetTextValue(TextValue);
    fx.ExecSQL(false, true);
}

void THotelSetupFX::SetSetting(TSetting ASetting, const QString& AKeyValue, const QString& LabelName,
                               const QString& TextValue, TDbState* AState)
{
    std::lock_guard guard(HotelSetupLock());
    const QString key = SettingRecord(ASetting).SearchKey;
    if (!HasClient() || !Client()->Active())
        RaiseNotActive(QStringLiteral("SetSetting"), QStringLiteral("Error writing setting"), key);
    TBasicClient* client = Client();
    if (LocateSearchKey(key)) {
        WriteRow(AState, key, AKeyValue, LabelName, TextValue);
        client->Edit();
    } else {
        // Another process may have made the row meanwhile: read the table again.
        client->Close();
        Close();
        client->Open();
        if (LocateSearchKey(key)) {
            WriteRow(AState, key, AKeyValue, LabelName, TextValue);
            client->Edit();
        } else {
            THotelSetupFX fx(nullptr, AState);
            fx.Insert();
            fx.Properties->SetSearchKey(key);
            fx.Properties->SetKeyValue(AKeyValue);
            fx.Properties->SetLabelName(LabelName);
            fx.Properties->SetTextValue(TextValue);
            const int number = ExecInsert(fx, QStringLiteral("SetSetting"));
            client->Append();
            Properties->SetSearchKey(key);
            Properties->SetHotelSetUpNumber(number);
        }
    }
    Properties->SetKeyValue(AKeyValue);
    Properties->SetLabelName(LabelName);
    Properties->SetTextValue(TextValue);
    client->Post();
}

void THotelSetupFX::SelectForHotelSetupReport(bool AOnlyPublic)
{
    SetSelectMode({TSelectMode::smParam, TSelectMode::smAuto});
    if (TableDef()->Exist(PerHotelField) < 0)
        TableDef()->Add(PerHotelField, TFieldType::ftBoolean, 0, false, true, false, 0, 0, {}, {}, {}, {});
    SelectSQL().BeginUpdate();
    SelectSQL().Add(this, QStringLiteral("SelectForHotelSetupReport"), QStringLiteral("DECLARE @SearchKey VARCHAR(30)"));
    SelectSQL().Add(QStringLiteral("SET @SearchKey = '%'+ :SearchKey +'%'"));
    SelectSQL().Add(QStringLiteral("SELECT *, CONVERT(BIT, 0) AS PerHotel FROM HotelSetup WITH (NOLOCK)"));
    SelectSQL().EndUpdate();
    WhereSQL().BeginUpdate();
    WhereSQL().Clear();
    if (AOnlyPublic) {
        WhereSQL().Add(QStringLiteral("AND NOT (LabelName is NULL) AND (LabelName <> '')"));
        WhereSQL().Add(QStringLiteral("AND ((UserGroup = 2) OR (UserGroup = 3) OR (UserGroup = 4))"));
    }
    WhereSQL().Add(QStringLiteral("AND ( ISNULL(@SearchKey, '') = '' OR SearchKey LIKE @SearchKey OR LabelName LIKE "
                                  "@SearchKey OR TextValue LIKE @SearchKey)"));
    WhereSQL().EndUpdate();
    // The parameter is always given: an empty text matches every row.
    SetSearchText(QString());
}

void THotelSetupFX::SetSearchText(const QString& AText)
{
    Properties->SetSearchKey(AText.left(SearchTextLength));
}

void THotelSetupFX::SelectSystemDateTime()
{
    SelectSQL().Add(this, QStringLiteral("GetSystemDateTime"), QStringLiteral(" SELECT getdate()"));
}

QString THotelSetupFX::GetSetting(TSetting ASetting)
{
    THotelSetupFX fx;
    fx.Properties->SetSearchKey(SettingRecord(ASetting).SearchKey);
    fx.Open();
    const QString result = fx.IsEmpty() ? QString() : fx.Properties->KeyValue();
    fx.Close();
    return result;
}

TTabPageName THotelSetupFX::GetPageName(const QString& ASearchkey)
{
    TSetting setting;
    if (!SettingByName(QStringLiteral("hs") + ASearchkey, setting))
        return TTabPageName::tpnNotShown;
    return SettingRecord(setting).Tab;
}

bool THotelSetupFX::GetPerHotel(const QString& ASearchkey)
{
    TSetting setting;
    return SettingByName(QStringLiteral("hs") + ASearchkey, setting) && SettingRecord(setting).PH;
}

void THotelSetupFX::UpdatePageName(TDataSet& AHotelSetupDateSet, TTabPageNameSet ADeleteTab)
{
    AHotelSetupDateSet.DisableControls();
    struct TEnable {
        TDataSet& D;
        ~TEnable() { D.EnableControls(); }
    } enable{AHotelSetupDateSet};
    if (!AHotelSetupDateSet.Active())
        return;
    TField* key = AHotelSetupDateSet.FieldByName(SearchKeyField());
    TField* page = AHotelSetupDateSet.FieldByName(PageNameField);
    TField* perHotel = AHotelSetupDateSet.FindField(PerHotelField);
    AHotelSetupDateSet.First();
    while (!AHotelSetupDateSet.Eof()) {
        const QString searchKey = key->AsString();
        const TTabPageName tab = GetPageName(searchKey);
        if (ADeleteTab.Contains(tab)) {
            AHotelSetupDateSet.Delete();
            continue;
        }
        AHotelSetupDateSet.Edit();
        page->SetAsString(TabPageCaption(tab));
        if (perHotel)
            perHotel->SetAsBoolean(GetPerHotel(searchKey));
        AHotelSetupDateSet.Post();
        AHotelSetupDateSet.Next();
    }
    AHotelSetupDateSet.SetIndexFieldNames(PageNameField);
}

bool THotelSetupFX::Lock(TDbState* State, bool Active, TSetting ASetting)
{
    if (!Active)
        return true;
    auto* fx = dynamic_cast<THotelSetupFX*>(Nexus().FindComponent(LockComponentName));
    if (fx) {
        fx->Close();
    } else {
        auto created = std::make_unique<THotelSetupFX>(nullptr, State);
        created->SetName(LockComponentName);
        fx = created.get();
        Nexus().InsertComponent(LockComponentName, std::move(created));
    }
    fx->SetState(State);
    fx->ClearValues(false);
    fx->Properties->SetSearchKey(SettingRecord(ASetting).SearchKey);
    return fx->Open({TSQLTableHint::sthRowLock});
}

void THotelSetupFX::RegisterServiceRunning(TDbState* AState, bool AValue, TSetting ASetting)
{
    auto* proc = dynamic_cast<TExtStoredProc*>(Nexus().FindComponent(ServiceComponentName));
    if (proc) {
        proc->SetState(AState);
    } else {
        auto created = std::make_unique<TExtStoredProc>(nullptr, QStringLiteral("RegisterServiceRunning"), AState);
        proc = created.get();
        Nexus().InsertComponent(ServiceComponentName, std::move(created));
    }
    proc->ParamByName(QStringLiteral("Value")).SetAsBoolean(AValue);
    proc->ParamByName(QStringLiteral("ServiceId")).SetAsString(QString::number(static_cast<int>(ASetting)));
    proc->ParamByName(QStringLiteral("SearchKey")).SetAsString(SettingRecord(TSetting::hsWebupdateServiceSubscriber).SearchKey);
    proc->ExecProc();
}

TDateTime THotelSetupFX::CachedSystemDate()
{
    std::lock_guard guard(HotelSetupLock());
    return GSystemDate;
}

void THotelSetupFX::SetCachedSystemDate(TDateTime Value)
{
    std::lock_guard guard(HotelSetupLock());
    GSystemDate = Value;
}
