#include "Units/settings/HotelSetupMX.h"

#include "Platform/rtl/FormatSettings.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/Context.h"
#include "Units/foundation/ProcessLog.h"
#include "Units/foundation/StringCL.h"
#include "Units/settings/HotelSetupDefaultValuesFX.h"
#include "Units/settings/HotelSetupFX.h"
#include "Units/settings/HotelSetupRoutines.h"
#include "Units/settings/HotelSetupLogFX.h"
#include "Units/settings/HotelSetupValueFX.h"
#include "Units/settings/LogVelkadoFX.h"
#include "Units/settings/SettingsNeighbours.h"
#include "Units/tables/BaseSystemFX.h"

#include <memory>

const QString THotelSetupMX::MaskedValue = QStringLiteral("******");

namespace {

// The setup screen numbers a default without a HotelSetup row from here on.
constexpr int DefaultRowNumberBase = 9000;

using HotelSetupRoutines::TextToBool;

// A number with the locale's decimal separator, else with the other of "." and ",": the
// catalogue's float defaults are written with a comma.
bool TextToFloat(const QString& AText, double& AValue)
{
    TFormatSettings fs = FormatSettings();
    if (TryStrToFloat(AText, AValue, fs))
        return true;
    fs.DecimalSeparator = fs.DecimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    fs.ThousandSeparator = QChar();
    return TryStrToFloat(AText, AValue, fs);
}

// The text of an exception raised while writing a secret setting, without its value.
QString WithoutSecret(const QString& AMessage, const QString& AValue)
{
    if (AValue.isEmpty())
        return AMessage;
    QString text = AMessage;
    return text.replace(AValue, THotelSetupMX::MaskedValue);
}

// The first SystemDate text of table System; raises when the table has no row.
QString GetSystemDateText()
{
    TBaseSystemFX fx;
    fx.SetReconnectEnabled(false);
    fx.Open();
    if (fx.IsEmpty())
        throw Exception(QStringLiteral("TExtQuery.GetSystemDate: No SystemDate found in SYSTEM table!"));
    const QString result = fx.Properties->SystemDate();
    fx.Close();
    return result;
}

// The hotel's value: the database function's answer when the shared component has the
// setting's row, else its row's KeyValue; without a row the default, and the database is
// not asked.
QString ReadHotelValue(const TSettingRecord& ARecord, int ACustomerNumber)
{
    THotelSetupFX& setup = THotelSetupMX::GetSetupComponent();
    if (!setup.HasClient() || !setup.Client()->Active() || !setup.LocateSearchKey(ARecord.SearchKey))
        return ARecord.Default;
    QString value;
    if (THotelSetupValueFX::GetValueDom(ARecord.SearchKey, ACustomerNumber, value))
        return value;
    return setup.Properties->KeyValue();
}

// The written value is now cached for ACustomerNumber in every record of that search key
// (two members share one row).
void CacheUpdate(const QString& ASearchKey, const QString& AKeyValue, int ACustomerNumber)
{
    for (TSettingRecord& r : SettingTable())
        if (r.SearchKey.compare(ASearchKey, Qt::CaseInsensitive) == 0) {
            r.Cached = AKeyValue;
            r.Loaded = ACustomerNumber;
        }
}

}   // namespace

const QString THotelSetupMX::SetupComponentName = QStringLiteral("THotelSetupMX_FX");

THotelSetupMX::THotelSetupMX(TComponent* AOwner) : TBaseMX(AOwner) {}

THotelSetupMX::~THotelSetupMX()
{
    delete FHotelSetupLogDetail;
    FHotelSetupLogDetail = nullptr;
    delete FHotelSetupHotelDetail;
    FHotelSetupHotelDetail = nullptr;
    delete FHotelSetup;
    FHotelSetup = nullptr;
}

THotelSetupFX& THotelSetupMX::GetSetupComponent()
{
    std::lock_guard guard(HotelSetupLock());
    if (auto* existing = dynamic_cast<THotelSetupFX*>(Nexus().FindComponent(SetupComponentName)))
        return *existing;
    TXState::GetDefaultState();
    auto created = std::make_unique<THotelSetupFX>();
    created->SetName(SetupComponentName);
    created->Client()->Open();
    return static_cast<THotelSetupFX&>(*Nexus().InsertComponent(SetupComponentName, std::move(created)));
}

QString THotelSetupMX::GetSetting(TSetting ASetting, int ACustomerNumber, TSettingOptionSet ASettingOptionSet)
{
    std::lock_guard guard(HotelSetupLock());
    const int customer = ACustomerNumber == -1 ? 0 : ACustomerNumber;
    TSettingRecord& record = SettingRecord(ASetting);
    if (record.Loaded == customer)
        return record.Cached;
    QString result;
    if (customer >= 1) {
        result = ReadHotelValue(record, customer);
        record.Cached = result;
        record.Loaded = customer;
    } else if (ASettingOptionSet.Contains(TSettingOption::shoBreakOnFirstDiffDefault)) {
        for (const TSharedHotel& hotel : SettingsNeighbours::SharedHotels()) {
            result = ReadHotelValue(record, hotel.CustomerNumber);
            if (result != record.Default)
                break;
        }
    } else {
        result = GetSetupComponent().Setting(ASetting);
        record.Cached = result;
        record.Loaded = customer;
    }
    return result;
}

bool THotelSetupMX::GetSettingBool(TSetting ASetting, int ACustomerNumber, TSettingOptionSet ASettingOptionSet)
{
    bool value = false;
    if (TextToBool(GetSetting(ASetting, ACustomerNumber, ASettingOptionSet), value))
        return value;
    return TextToBool(SettingRecord(ASetting).Default, value) && value;
}

int THotelSetupMX::GetSettingInt(TSetting ASetting, int ACustomerNumber)
{
    int value = 0;
    if (TryStrToInt(GetSetting(ASetting, ACustomerNumber).trimmed(), value))
        return value;
    return TryStrToInt(SettingRecord(ASetting).Default.trimmed(), value) ? value : 0;
}

double THotelSetupMX::GetSettingFloat(TSetting ASetting, int ACustomerNumber)
{
    double value = 0;
    if (TextToFloat(GetSetting(ASetting, ACustomerNumber), value))
        return value;
    return TextToFloat(SettingRecord(ASetting).Default, value) ? value : 0;
}

bool THotelSetupMX::SetSetting(TDbState* AState, TSetting ASetting, const QString& AKeyValue, int ACustomerNumber,
                               const QString& ALabelName, const QString& ATextValue)
{
    std::lock_guard guard(HotelSetupLock());
    const TSettingRecord& record = SettingRecord(ASetting);
    try {
        THotelSetupFX& setup = GetSetupComponent();
        if (ACustomerNumber < 1) {
            if (setup.LocateSearchKey(record.SearchKey)) {
                LogSettingChange(AState, setup.Properties->HotelSetUpNumber(), AKeyValue, ASetting, -1);
                setup.SetSetting(ASetting, AKeyValue, ALabelName, ATextValue, AState);
            } else {
                setup.SetSetting(ASetting, AKeyValue, ALabelName, ATextValue, AState);
                LogSettingChange(AState, setup.Properties->HotelSetUpNumber(), AKeyValue, ASetting, -1);
            }
        } else {
            if (!setup.LocateSearchKey(record.SearchKey))
                setup.SetSetting(ASetting, record.Default, QString(), QString(), AState);
            const int hotelSetupNumber = setup.Properties->HotelSetUpNumber();
            LogSettingChange(AState, hotelSetupNumber, AKeyValue, ASetting, ACustomerNumber);
            int valueNumber = 0;
            if (THotelSetupValueFX::GetValueNumber(AState, hotelSetupNumber, ACustomerNumber, valueNumber)) {
                THotelSetupValueFX::EditValue(AState, valueNumber, AKeyValue);
            } else {
                valueNumber = THotelSetupValueFX::AppendValue(AState, AKeyValue);
                THotelSetupValueXTabFX::AppendValue(AState, hotelSetupNumber, ACustomerNumber, valueNumber);
            }
        }
    } catch (const std::exception& e) {
        if (!record.Secret)
            throw;
        throw Exception(WithoutSecret(ExceptionMessage(e), AKeyValue));
    }
    CacheUpdate(record.SearchKey, AKeyValue, ACustomerNumber);
    return true;
}

int THotelSetupMX::LogSettingChange(TDbState* AState, int AHotelSetupNumber, const QString& AKeyValue,
                                    TSetting ASetting, int ACustomerNumber)
{
    const std::shared_ptr<ISignedInUser> user = SettingsNeighbours::SignedInUser();
    if (!user || !user->LoggedIn())
        return -1;
    const int userId = user->UserIDNumber();
    if (userId < 1)
        throw Exception(QStringLiteral("THotelSetupMX.Log: No user is logged in!"));
    const TSettingRecord& record = SettingRecord(ASetting);
    QString oldValue;
    if (!THotelSetupValueFX::GetValue(AState, AHotelSetupNumber, ACustomerNumber, oldValue))
        oldValue = QStringLiteral("N/A");
    QString newValue = AKeyValue;
    if (record.Secret)
        oldValue = newValue = MaskedValue;
    const TDateTime stamp = DateOf(SystemDate()) + TimeOf(Now());
    const QString text = QStringLiteral("Hotel-setting \"%1\" changed value from \"%2\" to \"%3\"")
                             .arg(record.SearchKey, oldValue, newValue);
    const int logNumber = TLogVelkadoFX::Log(AState, stamp, userId, text);
    THotelSetupLogFX::Log(AState, AHotelSetupNumber, ACustomerNumber, logNumber, oldValue);
    return logNumber;
}

void THotelSetupMX::CacheClear(bool Reload)
{
    std::lock_guard guard(HotelSetupLock());
    for (TSettingRecord& r : SettingTable()) {
        r.Loaded = -1;
        r.Cached.clear();
    }
    if (!Reload)
        return;
    if (auto* setup = dynamic_cast<THotelSetupFX*>(Nexus().FindComponent(SetupComponentName)))
        setup->ReloadDataset(-1, -1, true);
}

TDateTime THotelSetupMX::SystemDate()
{
    std::lock_guard guard(HotelSetupLock());
    const TDateTime cached = THotelSetupFX::CachedSystemDate();
    if (cached.Value() != 0)
        return cached;
    TDateTime value;
    try {
        const QString text = GetSystemDateText();
        value = DateOf(TString::ToDateTime(text));
        if (value.Value() == 0)
            throw Exception(QStringLiteral("The system date '%1' of table System is no date").arg(text));
    } catch (const std::exception& e) {
        // Kept until the next reload, so the failure is logged once for each try.
        value = Date();
        if (TAbstractLogBase* log = ProcessLog())
            log->Add(TLogEntryType::letError, QStringLiteral("THotelSetupMX.SystemDate"),
                     QStringLiteral("The system date could not be read; this computer's date is used. Msg = %1")
                         .arg(ExceptionMessage(e)));
    }
    THotelSetupFX::SetCachedSystemDate(value);
    return value;
}

TDateTime THotelSetupMX::SystemDateTime()
{
    TBaseQuery q;
    q.SetSQLText(QStringLiteral("/*TBaseQuery.GetSystemDateTime*/ SELECT getdate()"));
    q.Open();
    const TDateTime now = q.Fields(0)->AsDateTime();
    q.Close();
    return SystemDate() + TimeOf(now);
}

void THotelSetupMX::SystemDateReload()
{
    THotelSetupFX::ReloadSystemDate();
}

// ---------------------------------------------------------------------------------------
// The setup screen

TBasicClient* THotelSetupMX::GetMasterDataset()
{
    if (!FHotelSetup) {
        FHotelSetup = new THotelSetupFX(this);
        FHotelSetup->SelectForHotelSetupReport(false);
        TBasicClient* client = FHotelSetup->Client();
        client->Open();
        client->AfterScroll = [this](TDataSet& ADataSet) { MasterScrolled(ADataSet); };
    }
    TBasicClient* client = FHotelSetup->Client();
    THotelSetupFX::UpdatePageName(*client, {});
    return client;
}

TBasicClient* THotelSetupMX::GetDetailDataset()
{
    if (!FHotelSetupHotelDetail) {
        FHotelSetupHotelDetail = new THotelSetupValueXTabFX(this);
        FHotelSetupHotelDetail->SelectForHotelSearchDetail();
        FHotelSetupHotelDetail->Client()->Open();
    }
    return FHotelSetupHotelDetail->Client();
}

TBasicClient* THotelSetupMX::HotelSetupLogDataSet()
{
    if (!FHotelSetupLogDetail) {
        FHotelSetupLogDetail = new THotelSetupLogFX(this);
        FHotelSetupLogDetail->SelectForHotelSearchLog();
        FHotelSetupLogDetail->Client()->Open();
    }
    return FHotelSetupLogDetail->Client();
}

void THotelSetupMX::MasterScrolled(TDataSet& ADataSet)
{
    if (!FHotelSetup || !FHotelSetupHotelDetail || !FHotelSetupLogDetail)
        return;
    auto* shared = dynamic_cast<THotelSetupFX*>(Nexus().FindComponent(SetupComponentName));
    if (shared && shared->HasClient() && shared->Client()->ControlsDisabled())
        return;
    const QString number = VelkadoDef->HotelSetup()->HotelSetUpNumber();
    const QString filter = ADataSet.Active() ? number + QLatin1Char('=') + ADataSet.FieldByName(number)->AsString()
                                             : number + QStringLiteral("=-666");
    for (TBasicClient* detail : {FHotelSetupHotelDetail->Client(), FHotelSetupLogDetail->Client()}) {
        if (!detail->Active())
            continue;
        detail->DisableControls();
        detail->SetFiltered(false);
        detail->SetFilter(filter);
        detail->SetFiltered(true);
        detail->EnableControls();
    }
}

void THotelSetupMX::Search(const QString& AString, bool ASearchKey, const QString& /*ALabelName*/,
                           const QString& /*ATextValue*/)
{
    TBasicClient* master = GetMasterDataset();
    master->EmptyDataSet();
    const auto* def = VelkadoDef->HotelSetup();
    auto append = [&](const Variant& ANumber, const QString& AKey, const Variant& AKeyValue, const Variant& ALabel,
                      const Variant& AText, const Variant& AUserGroup) {
        master->Append();
        master->FieldByName(def->HotelSetUpNumber())->SetAsVariant(ANumber);
        master->FieldByName(def->SearchKey())->SetAsString(AKey);
        master->FieldByName(def->KeyValue())->SetAsVariant(AKeyValue);
        master->FieldByName(def->LabelName())->SetAsVariant(ALabel);
        master->FieldByName(def->TextValue())->SetAsVariant(AText);
        master->FieldByName(def->UserGroup())->SetAsVariant(AUserGroup);
        master->FieldByName(THotelSetupFX::PageNameField)->SetAsString(TabPageCaption(THotelSetupFX::GetPageName(AKey)));
        master->Post();
    };
    {
        THotelSetupFX rows;
        rows.SelectForHotelSetupReport(false);
        rows.PrepareStatement();
        rows.SetSearchText(AString);
        rows.Open();
        for (rows.First(); !rows.Eof(); rows.Next())
            append(rows.FieldByName(def->HotelSetUpNumber())->AsVariant(), rows.Properties->SearchKey(),
                   rows.FieldByName(def->KeyValue())->AsVariant(), rows.FieldByName(def->LabelName())->AsVariant(),
                   rows.FieldByName(def->TextValue())->AsVariant(), rows.FieldByName(def->UserGroup())->AsVariant());
        rows.Close();
    }
    if (!ASearchKey)
        return;
    THotelSetup_DefaultValuesFX defaults;
    defaults.SelectPrepared();
    defaults.SetSearchText(AString);
    defaults.Open();
    for (defaults.First(); !defaults.Eof(); defaults.Next())
        append(Variant(defaults.Properties->Number() + DefaultRowNumberBase), defaults.Properties->SearchKey(),
               Variant(QString()), Variant(QString()), Variant(QString()), Variant(-1));
    defaults.Close();
}
