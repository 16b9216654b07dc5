#pragma once
// THotelSetupMX: the read path of the hotel settings with its cache, the write path with its
// change log, and the datasets of a setup screen.
//
// A setting has up to three values: the database-wide one (HotelSetup.KeyValue), one per
// hotel (HotelSetupValue, linked by HotelSetupValueXTab) and the default of the settings
// table. Reads for one hotel go to the database function GetHotelSetupKeyValue, which
// decides between the first two; database-wide reads come from the shared setup component
// "THotelSetupMX_FX", which holds every HotelSetup row. The cache keeps one value per
// setting, for the hotel asked last; customer numbers 0 and -1 both mean database-wide.
#include "Units/data/BaseMX.h"
#include "Units/settings/HotelSetupKL.h"

#include <QString>

class TDbState;
class THotelSetupFX;
class THotelSetupLogFX;
class THotelSetupValueXTabFX;

class THotelSetupMX : public TBaseMX {
public:
    explicit THotelSetupMX(TComponent* AOwner = nullptr);
    ~THotelSetupMX() override;

    // --- reading (the typed readers fall back to the setting's default converted the same
    //     way, then to False, 0 or 0.0)
    static QString GetSetting(TSetting ASetting, int ACustomerNumber = 0, TSettingOptionSet ASettingOptionSet = {});
    static bool GetSettingBool(TSetting ASetting, int ACustomerNumber = 0, TSettingOptionSet ASettingOptionSet = {});
    static int GetSettingInt(TSetting ASetting, int ACustomerNumber = 0);
    // Accepts "." and "," as the decimal separator whatever the locale.
    static double GetSettingFloat(TSetting ASetting, int ACustomerNumber = 0);

    // --- writing: the row (made when missing), the hotel's value, the change log and the
    //     cache, on AState; failures raise.
    static bool SetSetting(TDbState* AState, TSetting ASetting, const QString& AKeyValue, int ACustomerNumber,
                           const QString& ALabelName = {}, const QString& ATextValue = {});
    // What a log shows in place of a secret value (a secret setting's, a card number's).
    static const QString MaskedValue;
    // The LogNumber of the change's log text, or -1 when nobody is signed in (nothing is
    // logged then). The values of a secret setting are logged as MaskedValue.
    static int LogSettingChange(TDbState* AState, int AHotelSetupNumber, const QString& AKeyValue, TSetting ASetting,
                                int ACustomerNumber);

    // Forgets every cached value; with Reload, reads the shared component's rows again.
    static void CacheClear(bool Reload);
    // The shared setup component, made and opened on first use.
    static THotelSetupFX& GetSetupComponent();

    // --- the system date: the single SystemDate of table System ("yyyymmdd"), cached
    static TDateTime SystemDate();
    // The system date with the database server's time of day.
    static TDateTime SystemDateTime();
    static void SystemDateReload();

    // --- the setup screen
    // Fills the master dataset with the rows whose search key, label or text contain
    // AString; with ASearchKey also the defaults that have no row yet (numbered 9000 on).
    void Search(const QString& AString, bool ASearchKey, const QString& ALabelName = {},
                const QString& ATextValue = {});
    TBasicClient* HotelSetupLogDataSet();
    TBasicClient* GetMasterDataset() override;
    TBasicClient* GetDetailDataset() override;
    void DiscardData() override {}
    bool ApplyData() override { return false; }
    void ValidateRowData(TDataSet&) override {}
    bool ValidateData() override { return true; }
    bool GetModified() override { return false; }

    static const QString SetupComponentName;

private:
    void MasterScrolled(TDataSet& ADataSet);

    THotelSetupFX* FHotelSetup = nullptr;                    // owned by the manager
    THotelSetupValueXTabFX* FHotelSetupHotelDetail = nullptr;
    THotelSetupLogFX* FHotelSetupLogDetail = nullptr;
};
