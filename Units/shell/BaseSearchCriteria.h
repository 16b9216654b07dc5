#pragma once
// TformBaseSearchCriteria: the base of every search window, an MDI child that fills its
// owner's area. The user states what to find in one of three ways: the free text ("My
// Search") matched against the fields whose slide toggles are on (kept per field group:
// ABC, 123, M1, M2, and the set in force while no group is chosen), the same with a second
// column of toggles ("More options"), or the classic panel of the concrete search's own
// controls. Beside them stand the user's recently used objects of the kind, which open with
// a double-click, and a hotel box for multi-hotel databases. A search that finds rows hands
// the window to the caller's search event, which opens the result window.
//
// TBooleanPanel: the AND / OR / NOT choice of how criteria are joined, shown only to the
// user groups that choose hotels in a multi-hotel database once its change event is set.
#include "Platform/rtl/DateTime.h"
#include "Units/gui/UIsettingMDIFormUnit.h"
#include "Units/search/SearchTL.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QToolButton;
class QVBoxLayout;
class TBaseCriteria;
class TBaseSearchXX;
class THotelCheckedComboBox;
class TRecentlyUsedObjectFX;
class TSlideToggle;
class TfrmBaseSearchResult;

class TBooleanPanel : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TBooleanPanel(QWidget* AOwner = nullptr);

    // bfOR while the panel is hidden; raises when no button is down.
    TBooleanFunction BooleanFunction() const;
    // Only bfAND, bfOR and bfNOT; any other value raises.
    void SetBooleanFunction(TBooleanFunction Value);
    // Signed in, the panel shows only for the groups that choose hotels in a database with
    // several hotels; the event becomes the buttons' click.
    void SetOnChange(TNotifyEvent Value);

    QToolButton* sbAnd() const { return FsbAnd; }
    QToolButton* sbOr() const { return FsbOr; }
    QToolButton* sbNot() const { return FsbNot; }

private:
    TNotifyEvent FOnChange;
    QToolButton* FsbOr;
    QToolButton* FsbNot;
    QToolButton* FsbAnd;
};

class TformBaseSearchCriteria : public TUIsettingMDIForm {
    Q_OBJECT
public:
    using TCriteriaExistEvent = std::function<bool()>;
    using TSearchEvent = std::function<void(TformBaseSearchCriteria* SearchCriteriaForm, TDateTime TimeSpent)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    // The form is an MDI child of AOwner's MDI area (or, with ASpecOwner, of AOwner's own
    // size); AReportName names its stored settings.
    TformBaseSearchCriteria(QWidget* AOwner, bool AShowAllHotels, const QString& AReportName, bool ASpecOwner);
    TformBaseSearchCriteria(QWidget* AOwner, const QString& AReportName, bool ASpecOwner)
        : TformBaseSearchCriteria(AOwner, false, AReportName, ASpecOwner)
    {
    }
    ~TformBaseSearchCriteria() override;

    // --- the search windows of an owner
    // The owner's open search window of that kind; nullptr when none.
    static TformBaseSearchCriteria* Existing(QObject* AOwner, TRecentlyUsedObjectTypes AObjectType);
    // Brings the owner's open search window of that kind to the front and closes its result
    // windows; false when there is none.
    static bool FocusExisting(QObject* AOwner, TRecentlyUsedObjectTypes AObjectType);
    static void CloseSearchResult(QObject* AOwner, TRecentlyUsedObjectTypes AObjectType);
    // Restores every minimized search window of class T among the main window's MDI
    // children; the last of them, nullptr when none.
    template <typename T>
    static T* LocateMdiInstance()
    {
        return static_cast<T*>(
            LocateSearchWindows([](QWidget* AForm) { return dynamic_cast<T*>(AForm) != nullptr; }));
    }

    TBaseSearchXX* XX() const { return FXX; }
    // Takes the unit over: the window frees it.
    void SetXX(TBaseSearchXX* Value);
    TSearchMode SearchMode() const { return FSearchMode; }
    TRecentlyUsedObjectTypes ObjectType() const;
    bool CanPreview() const;
    bool PropertiesLoaded() const { return FPropertiesLoaded; }
    TSlideGroup SelectedGroup() const { return FSelectedGroup; }
    int GetSelectedCriteria() const;
    void SetSelectedCriteria(int APanel);

    TCriteriaExistEvent CriteriaExistEvent;
    void SetClearCriteriaEvent(TNotifyEvent Value);
    TSearchEvent SearchEvent;
    TOpenObjectEvent OpenObjectEvent;
    TOpenObjectExtEvent OpenExtEvent;
    TNewObjectEvent OpenEvent;
    TOpenObjectMultiSelEvent OpenMultiSelEvent;
    void SetCopyObjectEvent(TOpenObjectEvent Value);
    const TOpenObjectEvent& CopyObjectEvent() const { return FCopyObjectEvent; }
    void SetNewObjectEvent(TNewObjectEvent Value);
    const TNewObjectEvent& NewObjectEvent() const { return FNewObjectEvent; }
    TOpenObjectEvent DeleteObjectEvent;
    QPointer<QWidget> ActiveControl;

    // Runs the search when it may.
    void Preview();
    void CloseForm(QObject* Sender);
    // Enables the actions as the criteria stand (what an idle action update does).
    void UpdateActions();
    // The part of the free text for a checked, visible toggle; empty otherwise.
    void GetToggledSearchValue(TSlideToggle* AToggle, int APart, QString& AValue, bool AReverse) const;
    // A part of a name: 1 the whole (a "," separator as a blank), 2 the first, 3 the last
    // part; split at the name separator, else at a blank.
    QString SplitName(const QString& AText, int APart, bool AReverse) const;
    QString NameSeparator() const { return FNameSeparator; }
    // The criteria's hotels (multi-hotel databases) and boolean function.
    void FillBaseCriteria(TBaseCriteria* ACriteria);
    bool FilledCriteriaExist();
    // The address of the instructional video for the hotel's country.
    static QString VideoAddress();
    void ShowMySearchHelp(bool AWhat);

    // --- components
    QLineEdit* edSearchValue() const { return FedSearchValue; }
    QPushButton* sbMySearch() const { return FsbMySearch; }
    QPushButton* sbSearch() const { return FsbSearch; }
    QAction* actMySearch() const { return FactMySearch; }
    QAction* actSearch() const { return FactSearch; }
    QAction* actSelectAll() const { return FactSelectAll; }
    QAction* actClearAll() const { return FactClearAll; }
    QAction* actClassicSearch() const { return FactClassicSearch; }
    QAction* actMoreOptions() const { return FactMoreOptions; }
    QAction* actLessOptions() const { return FactLessOptions; }
    QAction* actBasicSearch() const { return FactBasicSearch; }
    QAction* actNew() const { return FactNew; }
    QAction* actCopy() const { return FactCopy; }
    QToolButton* GroupButton(TSlideGroup AGroup) const;
    QWidget* CriteriaSimplePanel() const { return FCriteriaSimplePanel; }
    QWidget* CriteriaMorePanel() const { return FCriteriaMorePanel; }
    QWidget* CriteriaClassicPanel() const { return FCriteriaClassicPanel; }
    QWidget* FilterPanel() const { return FFilterPanel; }
    QWidget* pnlMySearchHelp() const { return FpnlMySearchHelp; }
    QWidget* pnlInstructionalVideo() const { return FpnlInstructionalVideo; }
    QTextBrowser* HtPanel1() const { return FHtPanel1; }
    QWidget* GridPanel1() const { return FGridPanel1; }
    THotelCheckedComboBox* HotelBox() const { return FHotelBox; }
    TBooleanPanel* BooleanPanel() const { return FBooleanPanel; }
    // The row panels of the recent list now shown.
    QList<QWidget*> RecentRows() const;
    // What a click or a double-click on a row panel does.
    void RecentRowClick(QWidget* ARow, bool ADouble);

    // The pixels a hidden control gives back when a criteria panel is closed up.
    static constexpr int ArrangeGap = 23;
    static constexpr int RecentRowHeight = 35;

protected:
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void BeforeCaptionButtonAction(TCaptionButton* AButton) override;

    virtual void ArrangeLabelFor(QWidget* AContainer);
    virtual void ClearCriteria(QObject* Sender) = 0;
    virtual void FillCriteria(TBaseCriteria* ACriteria) = 0;
    virtual bool OptionalFlag() { return false; }
    virtual void AfterClassicSearch() {}
    virtual void AfterMoreOptions() {}
    virtual void AfterLessOptions() {}
    virtual void AfterBasicSearch() {}
    virtual void AfterSearch() {}
    virtual int DefaultCriteriaPanel() { return 0; }
    virtual TSlideGroupSet DefaultToggleGroups(const QString& AToggleName) { return {}; }
    virtual bool CanSearchOtherwise() { return false; }
    virtual void SetRecentImage(QLabel* AImage, TRecentlyUsedObjectFX* ARecent) {}
    virtual void SetRecentText(QLabel* AControl, TRecentlyUsedObjectFX* ARecent);
    virtual void RecentObjectClicked() {}
    virtual void RecentObjectDoubleClicked() { OpenRecentObject(); }
    virtual bool CanOpenRecentObject() { return true; }
    virtual bool AutoArrangeCriteria() { return false; }

    // The template of a recent object's row: a concrete search adds its own labels (by
    // tag, filled by SetRecentText) before the rows are first shown.
    QWidget* RecentObjectPanel() const { return FRecentObjectPanel; }

    bool CanSearch(bool AClassic);
    void DoSearch();
    void OpenRecentObject();
    void ShowRecentObjects();
    void SelectGroup(TSlideGroup AGroup);
    void StoreToggleStates();
    void InitToggleGroups();
    // The toggles of the two free-text panels, and every other one.
    QList<TSlideToggle*> FreeTextToggles() const;
    QList<TSlideToggle*> OtherToggles() const;
    void LoadDefaults();

    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;

    bool FInitialized = false;
    bool FDefaultsLoaded = false;
    bool FUseMoreOptions = false;
    bool FFieldGrouping = false;
    TBaseSearchXX* FXX = nullptr;

private:
    static QWidget* LocateSearchWindows(const std::function<bool(QWidget*)>& AIsClass);
    void BuildComponents();
    void SizeToOwner();
    void SurveyToggles();
    void PlaceBottomPanel(bool ABottom);
    void ActGroup(TSlideGroup AGroup);
    void HidePopups();
    void FillRecentRow(QWidget* ARow, int AIndex, TRecentlyUsedObjectFX* ARecent);
    QWidget* CloneRecentRow();
    static TSlideGroupSet ParseGroups(const QString& AText);
    static QString GroupsText(TSlideGroupSet AGroups);
    QWidget* OwnerForm() const;

    bool FSpecOwner = false;
    TNotifyEvent FClearCriteria;
    TOpenObjectEvent FCopyObjectEvent;
    TNewObjectEvent FNewObjectEvent;
    TSearchMode FSearchMode = TSearchMode::smSearch;
    // Name=Groups per toggle of the two free-text panels.
    QHash<QString, TSlideGroupSet> FSlideToggles;
    TSlideGroup FSelectedGroup = TSlideGroup::sgNone;
    bool FBottomAlignRemembered = false;
    bool FBottomAlignedBottom = true;
    QString FNameSeparator;
    bool FPropertiesLoaded = false;
    bool FFilters = false;

    QLineEdit* FedSearchValue;
    QPushButton* FsbMySearch;
    QPushButton* FsbSearch;
    QPushButton* FwlClear;
    QLabel* FsLabel2;
    QLabel* FsLabel3;
    QLabel* FsLabel4;
    QList<QPushButton*> FHelpLinks;
    QButtonGroup* FGroupButtons;
    QHash<int, QToolButton*> FGroupButtonOf;
    QWidget* FRecentPanel;
    QWidget* FGridPanel1;
    QVBoxLayout* FGridLayout;
    QWidget* FRecentObjectPanel;
    QList<QWidget*> FRecentRows;
    QWidget* FMiddlePanel;
    QWidget* FFilterPanel;
    QWidget* FFilterTopPanel;
    QWidget* FSpacingLeftPanel;
    QWidget* FSpacingRightPanel;
    TBooleanPanel* FBooleanPanel;
    QWidget* FCriteriaTopPanel;
    QWidget* FCriteriaBasicPanel;
    QWidget* FCriteriaSimplePanel;
    QWidget* FCriteriaMorePanel;
    QWidget* FCriteriaClassicPanel;
    QWidget* FCriteriaBottomPanel;
    QWidget* FCriteriaBasicButtonPanel;
    QWidget* FCriteriaClassicButtonPanel;
    THotelCheckedComboBox* FHotelBox;
    QWidget* FpnlMySearchHelp;
    QTextBrowser* FHtPanel1;
    QWidget* FpnlInstructionalVideo;
    QPushButton* FsbClearSimpleCriteria;
    QPushButton* FsbClearClassicCriteria;
    QPushButton* FsbCopy;
    QPushButton* FsbNew;
    QPushButton* FsbMoreOptions;
    QPushButton* FsbLessOptions;
    QAction* FactMySearch;
    QAction* FactSearch;
    QAction* FactCopy;
    QAction* FactNew;
    QAction* FactClose;
    QAction* FactClearAll;
    QAction* FactClearCriteria;
    QAction* FactSelectAll;
    QAction* FactClassicSearch;
    QAction* FactMoreOptions;
    QAction* FactLessOptions;
    QAction* FactBasicSearch;
    QList<QAction*> FGroupActions;
};
