#pragma once
// TArrangementWareLists: the ware-group, ware and ware-type criteria that the arrangement
// windows share (the arrangement reports, the hall and arrangement overview, the ware
// overview). The window owns the controls; this object lays out the two check lists with
// their "All", "None", "Abc" and "No." buttons, fills them, follows their clicks (the wares
// follow the checked groups, the groups follow the ticked ware types and the hotels) and
// stores and restores them under the same keys in every window.
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QFormLayout;
class QPushButton;
class QTimeEdit;
class QVBoxLayout;
class QWidget;
class TReportCriteriaPanels;
class TCheckListBox;
class TCheckedComboBox;
class TPropSaveFile;

class TArrangementWareLists : public QObject {
    Q_OBJECT
public:
    // Reload orders of the ware-group list.
    static constexpr int OrderAbc = 0;
    static constexpr int OrderNo = 1;

    struct TControls {
        TCheckListBox* WareGroups = nullptr;
        TCheckListBox* Wares = nullptr;
        TCheckedComboBox* WareTypes = nullptr;
        QPushButton *GroupsAll = nullptr, *GroupsNone = nullptr, *GroupsAbc = nullptr, *GroupsNo = nullptr;
        QPushButton *WaresAll = nullptr, *WaresNone = nullptr, *WaresAbc = nullptr, *WaresNo = nullptr;
    };

    // A check list in APanel under its caption, with "All" and "None" named "btn" APrefix
    // "All"/"None" and, when asked, the order buttons AAbcName and ANoName.
    static void AddListPanel(QWidget* APanel, QVBoxLayout* ALayout, TCheckListBox* AList, const char* AName, const QString& ACaption,
                             const char* APrefix, QPushButton*& AAll, QPushButton*& ANone, QPushButton** AAbc, const char* AAbcName,
                             QPushButton** ANo, const char* ANoName);

    // Under the period labels (APeriod, the base's form layout): "Today" and "Tomorrow", then
    // the time panel "pnlTime" with the from and to times at 00:00, into the window's members.
    static void AddPeriodControls(TReportCriteriaPanels& APanels, QFormLayout* APeriod, QPushButton*& AToday, QPushButton*& ATomorrow,
                                  QWidget*& ATimePanel, QTimeEdit*& AFromTime, QTimeEdit*& AToTime);
    // The hotel list's "All" (every hotel) and "None" (the login hotel) and its checks, each
    // followed by AHotelsChanged (a check only while ALoading is false); the department
    // list's "All" and "None".
    static void ConnectHotelsAndDepartments(QObject* AContext, TCheckListBox* AHotels, QPushButton* AHotelsAll, QPushButton* AHotelsNone,
                                            TCheckListBox* ADepartments, QPushButton* ADepartmentsAll, QPushButton* ADepartmentsNone,
                                            std::function<void()> AHotelsChanged, const bool& ALoading);
    // AAll and ANone check or uncheck every toggle AToggles gives.
    static void ConnectAllNone(QObject* AContext, QPushButton* AAll, QPushButton* ANone, std::function<QList<QCheckBox*>()> AToggles);

    // AOwner holds the controls (its painting waits while the groups reload); ACheckedHotels
    // gives the comma list of the checked hotels; AWareTypes is the window's comma list of
    // ware-type codes that limits both lists, which the reloads rebuild. With
    // AReloadWaresOnType a ware-type click reloads the wares after the groups.
    TArrangementWareLists(QWidget* AOwner, const TControls& AControls, std::function<QString()> ACheckedHotels, QString& AWareTypes,
                          bool AReloadWaresOnType);

    const TControls& Controls() const { return FControls; }
    // Whether a list is being filled by code (its check handlers stay out).
    bool Loading() const { return FLoading; }

    // The ware-type combo: every type but "Charge power" (AAll), or Ware, Resource and Person;
    // Ware alone ticked.
    void FillWareTypes(bool AAll);
    // The ware groups of the checked hotels in AOrder; AToggled the ware-type item just
    // toggled, -1 for none. Every group comes checked.
    void LoadWareGroups(int AOrder, int AToggled);
    // The wares of the checked ware groups, all checked.
    void LoadWares();
    // Every active ware group with an active department (no payment group) by sort number,
    // and every active ware by sort number, all checked.
    void LoadAllWareGroups();
    void LoadAllWares();
    // A hotel change: the groups in the order of the button that is down, then the wares.
    void ReloadForHotels();
    // The checked ware groups, " -1" when none is checked.
    QString CheckedGroupsOrNone() const;

    // The order buttons, the unchecked groups and wares (and with ASelected the checked ones
    // too, for report automation).
    void WriteSettings(TPropSaveFile& AFile, const QString& AKey, bool ASelected) const;
    // The stored ware types by name, ticked alone, and the groups reloaded for them: with
    // ATicksFilter the ticked types limit the groups at once, else Ware alone does until the
    // user clicks a type.
    void ReadWareTypes(const QString& ANames, bool ATicksFilter);
    // The order buttons first, then the groups and the wares: an order's reload ticks every
    // group, which would undo the stored unchecked ones. AWareAbcDefault: the ware "Abc"
    // button's state when no state is stored.
    void ReadSettings(TPropSaveFile& AFile, const QString& AKey, bool AWareAbcDefault);
    // With the ware types in use: the ticked types by name and the time span ("WareType",
    // "FromTime", "ToTime"). The read restores the types as ReadWareTypes does and sets a
    // time only when one is stored.
    void WriteTypesAndTimes(TPropSaveFile& AFile, const QString& AKey, const QTimeEdit& AFrom, const QTimeEdit& ATo) const;
    void ReadTypesAndTimes(TPropSaveFile& AFile, const QString& AKey, QTimeEdit& AFrom, QTimeEdit& ATo, bool ATicksFilter);

private:
    void Connect(bool AReloadWaresOnType);
    void ReloadGroups(int AOrder);

    QWidget* FOwner;
    TControls FControls;
    std::function<QString()> FCheckedHotels;
    QString& FWareTypes;
    bool FLoading = false;
};
