#pragma once
// The product search: the criteria window (TfrmSearchCriteriaProduct), the result grid
// (TformSearchResultProduct) and the editing unit behind both (TSearchProductXX) with the
// product manager. A report window that filters on products opens the criteria window; the
// products chosen in the result grid go back as two comma lists, names and numbers. The
// criteria window also reprices every future reservation (Recalculate), writing what
// changed to the log RecalcProducts.LOG in the program's data folder; the result grid opens
// the products' online priority.
#include "Units/foundation/ProductTL.h"
#include "Units/search/BaseSearchMX.h"
#include "Units/shell/BaseSearchCriteria.h"
#include "Units/shell/BaseSearchResult.h"

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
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
    QPushButton* sbRecalcProducts;
    QAction* actRecalcProducts;

    // The price recalculation of every reservation arriving from the system date on, after
    // the user's Yes; its log is written whole, earlier runs kept. A database error rolls
    // everything back, is logged and shown.
    void RecalcProducts();
    // RecalcProducts.LOG in the program's data folder (the program's own folder may not be
    // writable).
    static QString RecalcLogFileName();
    // A product date ("yyyymmdd") in the display date format; empty for an empty text.
    static QString ProductDateText(const QString& ADate);

protected:
    void AfterConstruction() override;
    // Tag 3 the product's description, 10 and 11 its first and last priced day.
    void SetRecentText(QLabel* AControl, TRecentlyUsedObjectFX* ARecent) override;
    // The product's name becomes the search text.
    void RecentObjectClicked() override;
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
    // "Online priority": the products' order in online searches, modally.
    QPushButton* btnPriority() const { return FbtnPriority; }

    // The columns the chooser offers and those shown at first, as bits by column index: the
    // hotel's name only in a database of several hotels.
    static int OfferedColumns();
    static int InitialColumns();

protected:
    void FormatColumns(bool AKeepLayout) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    QCheckBox* FcxShowDeleted;
    QPushButton* FbtnPriority;
};
