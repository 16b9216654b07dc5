#pragma once
// TBaseSearchMX and TBaseSearchXX: the two non-visual halves of every search window. The
// manager knows its domain's criteria object, selects the rows for it into its master
// dataset (only the columns the result grid shows, when it knows them), and keeps the
// signed-in user's recently used objects of its kind. The editing unit is what the search
// windows hold: read-only, kept alive by the criteria window that owns it (Keep), owning
// exactly one manager. The windows never name a concrete manager: they go through
// XX()->MX(), MX()->Criteria(), MX()->MasterDataset() and MX()->RecentObject().
#include "Units/data/BaseMX.h"
#include "Units/data/BaseXX.h"
#include "Units/foundation/BaseCriteria.h"
#include "Units/search/SearchTL.h"

#include <memory>

#include <QString>

class TDbState;
class TRecentlyUsedObjectFX;

class TBaseSearchMX : public TImplementedBaseMX {
public:
    // A sub type of -1 means every kind (customers: every customer kind). AMasterFXClass
    // makes the data class whose client dataset holds the result rows.
    TBaseSearchMX(TComponent* AOwner, TDbState* AState, const QString& PropSaverName,
                  TRecentlyUsedObjectTypes ARecentObjectType, int ARecentObjectSubType, TFXClass AMasterFXClass = {});
    ~TBaseSearchMX() override;

    TRecentlyUsedObjectTypes ObjectType() const { return FRecentObjectType; }
    int ObjectSubType() const { return FRecentObjectSubType; }
    QString PropSaverName() const { return FPropSaverName; }
    // Made and filled on first use; owned by the manager.
    TRecentlyUsedObjectFX* RecentObject();
    TBaseCriteria* Criteria() { return GetCriteria(); }

    // Reopens the recent list for the signed-in user; nothing before the list was asked for.
    void RefreshRecent();
    // ";A;B;" (a ";" at both ends) or empty; the result window sets it before each reload.
    void SetVisibleFieldNames(const QString& AVisibleFieldNames) { FVisibleFieldNames = AVisibleFieldNames; }
    // The names set; when none, those the user (or the hotel's default-settings user) last
    // stored for the result window ASettingsName; empty when there are none.
    virtual QString VisibleFieldNames(const QString& ASettingsName) const;

    // The ini keys the result window stores its visible columns under.
    static const QString VisibleColumnsKey;        // "VisibleColumns"
    static const QString VisibleColumnSection;     // "VisibleColumn" followed by the index
    static const QString ColumnNameKey;            // "ColumnName"
    static const QString FieldNameKey;             // "DataBinding.FieldName"

protected:
    virtual TBaseCriteria* GetCriteria() = 0;

    // Made by the descendant at the first GetCriteria.
    std::unique_ptr<TBaseCriteria> FSearchCriteria;

private:
    TRecentlyUsedObjectTypes FRecentObjectType;
    int FRecentObjectSubType = -1;
    QString FVisibleFieldNames;
    QString FPropSaverName;
    TRecentlyUsedObjectFX* FRecentFX = nullptr;   // owned as a component
    bool FInvoicePrepared = false;
};

class TBaseSearchXX : public TBaseXX {
public:
    // Keep is set: the windows handed the unit never free it. Read-only and not locked.
    TBaseSearchXX(TComponent* AOwner, bool AStartTransaction, const QString& PropSaverName,
                  TRecentlyUsedObjectTypes ARecentObjectType);
    // A search unit needs its settings name and kind: refuses.
    explicit TBaseSearchXX(TComponent* AOwner);

    TBaseSearchMX* MX() { return GetMX(); }
    QString PropSaverName() const { return FPropSaverName; }
    TRecentlyUsedObjectTypes RecentObjectType() const { return FRecentObjectType; }
    // The manager's search; a search that found nothing leaves the unit not editable.
    bool RefreshData() override;

protected:
    virtual TBaseSearchMX* GetMX() = 0;

    TBaseSearchMX* FMX = nullptr;   // owned as a component
    QString FPropSaverName;
    TRecentlyUsedObjectTypes FRecentObjectType = TRecentlyUsedObjectTypes::recentAll;
};
