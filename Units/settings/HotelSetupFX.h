#pragma once
// THotelSetupFX: the data class of table HotelSetup, which holds one row per setting with
// its database-wide value. One instance, owned by the nexus as "THotelSetupMX_FX", keeps
// every row in its open client dataset for the reads of the whole process; the other
// operations read and write single rows. It also answers which setup page shows a search
// key, and holds the cached system date, which every new instance makes the next read ask
// for again.
#include "Units/settings/HotelSetupKL.h"
#include "Units/tables/BaseHotelSetupFX.h"

#include <QString>

class TDataSet;
class TDbState;
using TTabPageNameSet = Set<TTabPageName>;

class THotelSetupFX : public TBaseHotelSetupFX {
public:
    // Selects every column and adds the client's column "PageName"; forgets the cached
    // system date.
    explicit THotelSetupFX(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    int UserGroup() const { return FUserGroup; }
    void SetUserGroup(int Value) { FUserGroup = Value; }
    void LimitedSelect() {}

    // The database-wide value of the open component: the row's KeyValue, or the setting's
    // default when the table has no row or its KeyValue is Null. Raises when the client
    // dataset is not open or the search key cannot be located.
    QString Setting(TSetting ASetting);
    // Writes the row of the setting on AState (inserting it when the table has none) and
    // puts the values into the open component's client row, in memory only.
    void SetSetting(TSetting ASetting, const QString& AKeyValue, const QString& LabelName, const QString& TextValue,
                    TDbState* AState);
    // The setup screen's list: every row with the column PerHotel, matched against the
    // parameter SearchKey (at most 28 characters are used); with AOnlyPublic only rows with
    // a label and a public user group.
    void SelectForHotelSetupReport(bool AOnlyPublic);
    // The text SelectForHotelSetupReport matches; longer texts are cut to fit the select.
    void SetSearchText(const QString& AText);
    void SelectSystemDateTime();
    // Whether the open client dataset holds the search key; moves to its row.
    bool LocateSearchKey(const QString& ASearchKey);

    // The stored database-wide value, without cache or default; empty without a row.
    static QString GetSetting(TSetting ASetting);
    // The page of the setting named "hs" + ASearchkey; tpnNotShown when there is none.
    static TTabPageName GetPageName(const QString& ASearchkey);
    static bool GetPerHotel(const QString& ASearchkey);
    // Fills PageName and PerHotel of every row from its search key and deletes the rows
    // whose page is in ADeleteTab; indexes the dataset by PageName.
    static void UpdatePageName(TDataSet& AHotelSetupDateSet, TTabPageNameSet ADeleteTab);
    // With Active, reads the setting's row on State with the row-lock hint; false when a
    // lock time-out made the read drop the hint. True at once without Active.
    static bool Lock(TDbState* State, bool Active, TSetting ASetting);
    // Tells the database that the service ASetting (its ordinal) runs or stopped.
    static void RegisterServiceRunning(TDbState* AState, bool AValue, TSetting ASetting);
    // The cached system date (0: not loaded), under the settings' lock.
    static TDateTime CachedSystemDate();
    static void SetCachedSystemDate(TDateTime Value);
    static void ReloadSystemDate() { SetCachedSystemDate(TDateTime(0)); }

    // The names of the components the class keeps on the nexus.
    static const QString LockComponentName;
    static const QString ServiceComponentName;
    // The most characters of a search text that the setup screen's selects use: the text
    // and two "%" fill their 30-character variable.
    static constexpr int SearchTextLength = 28;
    // The client's column with the caption of the row's setup page.
    static const QString PageNameField;
    static const QString PerHotelField;

protected:
    void CreateCustomFields(bool ClientOnly) override;

private:
    [[noreturn]] void RaiseNotActive(const QString& AMethod, const QString& AWhat, const QString& ASearchKey) const;
    // A data class on AState that writes the row of ASearchKey.
    void WriteRow(TDbState* AState, const QString& ASearchKey, const QString& AKeyValue, const QString& LabelName,
                  const QString& TextValue);

    int FUserGroup = 0;
};
