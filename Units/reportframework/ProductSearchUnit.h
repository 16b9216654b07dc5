#pragma once
// The product search: the criteria window (TfrmSearchCriteriaProduct), the result grid
// (TformSearchResultProduct) and the editing unit behind both (TSearchProductXX) with the
// product manager. A report window that filters on products opens the criteria window; the
// products chosen in the result grid go back as two comma lists, names and numbers.
#include "Units/foundation/ProductTL.h"
#include "Units/search/BaseSearchMX.h"
#include "Units/shell/BaseSearchCriteria.h"
#include "Units/shell/BaseSearchResult.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TCheckListBox;
class TProductMX;
class TRadioGroup;
class TSlideToggle;

class TSearchProductXX : public TBaseSearchXX {
public:
    TSearchProductXX(TComponent* AOwner, bool AStartTransaction, const QString& PropSaverName,
                     TRecentlyUsedObjectTypes ARecentObjectType);
    TProductMX* Products() const;

protected:
    TBaseSearchMX* GetMX() override { return FMX; }
};

class TfrmSearchCriteriaProduct : public TformBaseSearchCriteria {
    Q_OBJECT
public:
    using TComponentEvent = std::function<void(QObject* AComponent)>;

    // All hotels are offered; PropSaverName names the stored settings.
    TfrmSearchCriteriaProduct(QWidget* AOwner, const QString& PropSaverName, bool ASpecOwner);

    // Brings AOwner's open product search to the front; false when it has none.
    static bool FocusExisting(QObject* AOwner);

    // The button that runs it shows only while it is set.
    void SetOnlinePriorityEvent(TComponentEvent Value);
    TSearchCriteriaProductIncludes ProductIncludes() const;
    void SetProductIncludes(TSearchCriteriaProductIncludes Value);

    TSlideToggle *cbProductName, *cbPensionType, *cbProductType, *cbProductSubType, *cbPacketName;
    TSlideToggle *cbOvernightProduct, *cbDayProduct;
    TSlideToggle *cbIncludeVelkado, *cbIncludeOnline, *cbIncludeExpired, *cbIncludeAll;
    QLineEdit* eProductName;
    TRadioGroup* rgDayProduct;
    TCheckListBox* clIncludeProducts;
    QPushButton* sbOnlinePriority;

protected:
    void AfterConstruction() override;
    void ClearCriteria(QObject* Sender) override;
    void FillCriteria(TBaseCriteria* ACriteria) override;
    // The product name is searched in the letters' group and while no group is chosen.
    TSlideGroupSet DefaultToggleGroups(const QString& AToggleName) override;

private:
    bool Classic() const { return GetSelectedCriteria() == 2; }
    // Switching off one kind switches the other on; switching one on switches the other off.
    void ProductKindChange(TSlideToggle* AChanged);
    QList<TSlideToggle*> IncludeToggles() const;

    TComponentEvent FOnlinePriorityEvent;
};

class TformSearchResultProduct : public TfrmBaseSearchResult {
    Q_OBJECT
public:
    explicit TformSearchResultProduct(QObject* AOwner);

    void SetXX(TBaseSearchXX* Value) override;
    QCheckBox* cxShowDeleted() const { return FcxShowDeleted; }

    // The columns the chooser offers and those shown at first, as bits by column index: the
    // hotel's name only in a database of several hotels.
    static int OfferedColumns();
    static int InitialColumns();

protected:
    void FormatColumns(bool AKeepLayout) override;

private:
    QCheckBox* FcxShowDeleted;
};
