#pragma once
// The criteria page of the standard and list report windows: five panels (Period, Status,
// Display, Sort by, Filters) on one page, with a row of menu buttons that show one panel or
// all of them. With all shown, the unstacked panels stand side by side with equal gaps and
// the Status panel stands under the Period panel. Each panel is as wide and as high as its
// controls need at the program's font (never narrower than the standard panel, unless the
// window is), so no control is cut. When the window is too narrow for the panels side by
// side, they wrap into further rows: the panel area may scroll down, never sideways.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLayout;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QVBoxLayout;

enum class TUsageType { utAll, utFilters, utStatus, utDisplay, utSortBy, utPeriod };

// One panel of the page: where it stands alone, and under which panel it stacks when all
// panels are shown.
struct TDynamicFittetColumn {
    const char* ComponentName;
    TUsageType UsageType;
    int Top;
    const char* StackUnder;
    int StackedTop;
    int Indent;
};

constexpr int CriteriaPanelCount = 5;
extern const std::array<TDynamicFittetColumn, CriteriaPanelCount> CriteriaPanelTable;

class TReportCriteriaPanels : public QWidget {
    Q_OBJECT
public:
    explicit TReportCriteriaPanels(QWidget* AParent = nullptr);

    QScrollArea* PeriodPanel() const { return Panel(TUsageType::utPeriod); }
    QScrollArea* StatusPanel() const { return Panel(TUsageType::utStatus); }
    QScrollArea* DisplayPanel() const { return Panel(TUsageType::utDisplay); }
    QScrollArea* SortByPanel() const { return Panel(TUsageType::utSortBy); }
    QScrollArea* FilterPanel() const { return Panel(TUsageType::utFilters); }
    QScrollArea* Panel(TUsageType AUsage) const;
    // The layout inside a panel, for the window's own controls.
    QVBoxLayout* Contents(TUsageType AUsage) const;
    QLabel* HeaderLabel(TUsageType AUsage) const;
    // The indicator of a panel: selected while its page alone is shown.
    QLabel* InfoImage(TUsageType AUsage) const;
    bool InfoSelected(TUsageType AUsage) const;
    QPushButton* MenuButton(TUsageType AUsage) const;
    QWidget* ButtonPanel() const { return FButtonPanel; }
    QWidget* sPanel2() const { return FPanelArea; }
    // The scroll area around the panel area.
    QScrollArea* PanelScroll() const { return FPanelScroll; }
    QPushButton* ReportAutomationButton() const { return FReportAutomation; }
    // Called for each visible panel while the panels are laid out (slide toggles inside it).
    std::function<void(QScrollArea* APanel)> ArrangePanel;

    // A menu button's click: shows its page (All: every panel).
    void MenuButtonClick(TUsageType AUsage);
    void ShowPanelsForMenuButton(TUsageType AUsage, QLabel* AImage);
    // Sets the panel heights for the window's height; all panels shown, scrolled to the top.
    void FitHeight(int AFormHeight, int AStatusExtra);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void LayoutPanels(bool ASinglePage);
    // The width the panels may take: the visible width of the panel area.
    int AvailableWidth() const;
    // A panel's width for its controls within AAvailable (at least the standard width) and
    // the least height its controls need at that width.
    QSize PanelNeed(int AIndex, int AAvailable) const;
    void RequestLayout();
    int IndexOf(TUsageType AUsage) const;

    QScrollArea* FPanelScroll;
    QWidget* FPanelArea;
    QWidget* FButtonColumn;
    QWidget* FButtonPanel;
    QPushButton* FReportAutomation;
    std::array<QScrollArea*, CriteriaPanelCount> FPanels{};
    std::array<QVBoxLayout*, CriteriaPanelCount> FContents{};
    std::array<QLabel*, CriteriaPanelCount> FHeaders{};
    std::array<QLabel*, CriteriaPanelCount> FInfo{};
    std::array<QPushButton*, CriteriaPanelCount + 1> FMenuButtons{};
    TUsageType FShown = TUsageType::utAll;
    // The fitted heights of FitHeight; 0: the standard height.
    int FFittedHeight = 0;
    int FStatusExtra = 0;
    bool FLayingOut = false;
    bool FLayoutPending = false;
};

// The named controls a criteria page is made of, created in the owner and added to a
// panel's layout; their object names are the keys under which their states are stored.
QCheckBox* AddCriteriaCheckBox(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption);
QRadioButton* AddCriteriaRadioButton(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption);
QPushButton* AddCriteriaButton(QWidget* AOwner, QLayout* ALayout, const char* AName, const QString& ACaption);
// The nine reservation-status toggles of a Status page in two columns: Tentativ,
// Provisional, Confirmed, Guaranteed, In-House; Out of House, X-Cancelled, No-Show,
// WaitingList. Each holds its status code in the property ACodeProperty and is written into
// the pointer of its place in AToggles.
void AddStatusToggles(QWidget* AOwner, QVBoxLayout* ALayout, const char* ACodeProperty, const std::array<QCheckBox**, 9>& AToggles);
// The eight reservation-type toggles in their order: Single, Groups, WalkIn, Conference,
// Meetings, Dayroom, Other 1, Other 2, named cbSingle to cbOther2, all in ALeft, or the
// first four in ALeft and the rest in ARight; each is written into its place in AToggles.
void AddTypeToggles(QWidget* AOwner, QLayout* ALeft, QLayout* ARight, const std::array<QCheckBox**, 8>& AToggles);
// "-1" and the status codes (their places) of the checked status toggles, comma-separated.
QString CheckedStatusCSV(const std::array<QCheckBox*, 9>& AToggles);
// The same toggles with the row of buttons under them: "All", "Default" and "None", named
// bbtnSelectAllStatus, bbtnDefaultStatus and bbtnDeselectAllStatus; the window connects them.
struct TStatusButtons {
    QPushButton *All = nullptr, *Default = nullptr, *None = nullptr;
};
TStatusButtons AddStatusTogglesWithButtons(QWidget* AOwner, QVBoxLayout* ALayout, const char* ACodeProperty,
                                           const std::array<QCheckBox**, 9>& AToggles);
