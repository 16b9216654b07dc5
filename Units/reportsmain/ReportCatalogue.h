#pragma once
// The catalogue of the reports main window: the report groups, the sub-menu entries of each
// group with the setting that enables them, and one row for each report action (the window
// class it opens, its settings key, caption, button, how its windows are counted and found,
// its period and its further steps). The window classes are not named here as types: each
// subsystem that builds a report window registers its constructor under the class name
// (TReportWindowRegistry), so an action whose window does not exist yet says so instead.
#include "Platform/rtl/DateTime.h"
#include "Units/reportframework/ReportTL.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;
class TqxhReportMDIForm_W10;

// The report group a window belongs to (TMenuButtonPressed, MenuBtn14: no group chosen) and
// the kind of a kind-carrying window (TSubReportType) are the report framework's.
inline constexpr int MenuButtonCount = 16;
inline constexpr int SubMenuButtonCount = 11;

// Which hotel setting enables a sub-menu entry.
enum class TEnableCode : std::uint8_t { Always, R, H, A, T, M, O, N, C, RC, MC };

// Windows are counted (for the limit of two) and found (for the Update handler) by class or
// by class and kind.
enum class TCountBy : std::uint8_t { Class, Kind };

// The main window's period an action sets, from the system date.
enum class TPeriodRule : std::uint8_t { None, Year, Month, PreviousMonth, Week, Yesterday, SevenDays, OwnYear };

namespace TActionFlag {
enum : std::uint32_t {
    HallReportOn = 1u << 0,
    HallReportBeforeDefaults = 1u << 1,   // HallReport on, set before the stored defaults
    HallReportOff = 1u << 2,
    NoStoredDefaults = 1u << 3,
    SetKindProperty = 1u << 4,            // ReportType/Style set to the kind
    KindBeforeDefaults = 1u << 5,
    KindAfterDefaults = 1u << 6,
    LimitCountsAllChildren = 1u << 7,     // the limit of ten counts previews too
    SingleDay = 1u << 8,                  // the calendar back to single select
    RequestReference = 1u << 9,
    RequestGuestNumbers = 1u << 10,
    RequestShowDepart = 1u << 11,
    Splash = 1u << 12,
    QuietLimit = 1u << 13,                // at the class limit nothing is brought forward
    BringForwardByClass = 1u << 14,
    RequestMainCourse = 1u << 15,
};
}

struct TReportAction {
    const char* Name;
    TMenuButtonPressed Group;
    int Button;                  // 1 to 11: the sub-menu button that opens it
    const char* WindowClass;
    TSubReportType Kind;         // artNoReport: the class carries no kind
    const char* SettingsKey;
    const char* Caption;         // nullptr: the window keeps its own caption
    TCountBy CountBy;
    TCountBy FindBy;
    const char* Preview;         // the preview report brought forward at the limit; nullptr: none
    TPeriodRule Period;
    std::uint32_t Flags;
};

struct TSubMenuEntry {
    TMenuButtonPressed Group;
    int Number;                  // 1 to 11
    const char* Caption;
    const char* Action;          // nullptr: shown disabled
    TEnableCode Enable;
    const char* Hint;
};

namespace ReportCatalogue {
const std::vector<TReportAction>& Actions();
const std::vector<TSubMenuEntry>& SubMenuEntries();
// The row of an action; nullptr for a name that is not in the catalogue.
const TReportAction* Find(const QString& AName);
// Actions the sub-menu of the chain group offers and that do nothing.
const QStringList& EmptyActions();
// The period of a rule for a system date: first day, and the end of the last day.
bool Period(TPeriodRule ARule, const QDate& ASystemDate, TDateTime& AFrom, TDateTime& ATo);
}   // namespace ReportCatalogue

// Report window constructors by class name. Each subsystem that builds report windows
// registers them at start-up; the main window asks here. Data windows (editing windows
// over a unit of their own, which the main window opens from its menu) register apart:
// their constructor makes the unit, loads it and binds it to the window.
class TReportWindowRegistry {
public:
    using TConstructor =
        std::function<TqxhReportMDIForm_W10*(QWidget* AOwner, const QString& ASettingsKey, TSubReportType AKind)>;
    using TDataWindowConstructor = std::function<QWidget*(QWidget* AOwner)>;
    static void Register(const QString& AClassName, TConstructor AConstructor);
    static void RegisterDataWindow(const QString& AClassName, TDataWindowConstructor AConstructor);
    // Takes the class off both lists.
    static void Unregister(const QString& AClassName);
    static bool IsRegistered(const QString& AClassName);
    static bool IsDataWindowRegistered(const QString& AClassName);
    static TqxhReportMDIForm_W10* Create(const QString& AClassName, QWidget* AOwner, const QString& ASettingsKey,
                                         TSubReportType AKind);
    // nullptr for a class that is not registered or whose window could not be made.
    static QWidget* CreateDataWindow(const QString& AClassName, QWidget* AOwner);
};
