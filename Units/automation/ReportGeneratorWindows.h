#pragma once
// The report windows of report-automation jobs: which window class a report kind opens, with
// its second constructor argument and settings key, and the generator's window steps. A run
// makes the window invisibly (never shown, never a child of the main window), loads the job
// user's stored criteria, hands over the job's period, hotels and, for the text-output kinds,
// the text file to write, and then does what a user would set by hand for the kind.
//
// The report windows lie above this unit: their unit installs the factory that makes a window
// of a registered class (and the two operations of the statistics window a job uses) at
// start-up and takes it away at its end. This unit's start-up installs the window steps as the
// generator's window hooks.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReportTL.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TReportGenerator;
class TqxhReportMDIForm_W10;

namespace ReportGeneratorWindows {

// One kind's window: the class, the kind the class's second constructor argument takes
// (artNoReport: the class has the plain constructor) and the settings key.
struct TKindWindow {
    TReportAutomationReportType Kind;
    const char* WindowClass;
    TSubReportType SubKind;
    const char* SettingsKey;
};
// Every kind with a window, in the table's order; the data exports and 22 other kinds have none.
const std::vector<TKindWindow>& KindWindows();
// The row of a kind; nullptr for a kind without a window.
const TKindWindow* FindKindWindow(TReportAutomationReportType AKind);
// The kinds whose window writes a text file in place of its report with file type ramtTxt.
bool IsTextOutputKind(TReportAutomationReportType AKind);
// The to-do kinds, whose window takes its kind again after the stored criteria.
bool IsTodoKind(TReportAutomationReportType AKind);

// What the report windows' unit installs.
struct TWindowFactory {
    std::function<bool(const QString& AClassName)> IsRegistered;
    // A new window without owner, or nullptr when it could not be made.
    std::function<TqxhReportMDIForm_W10*(const QString& AClassName, const QString& ASettingsKey, TSubReportType ASubKind)>
        Create;
    // The statistics window's mail of its country's file: the sending's error text, empty
    // when it went.
    std::function<QString(TqxhReportMDIForm_W10& AWindow)> MailStatistics;
    // The exit code and error text the statistics window holds after its Submit button.
    std::function<void(TqxhReportMDIForm_W10& AWindow, int& AExitCode, QString& AErrorText)> SubmissionOutcome;
};
// Installs the factory; an empty one takes it away.
void SetWindowFactory(TWindowFactory AFactory);
const TWindowFactory& WindowFactory();

// The run's error when the kind's class is not registered (or the factory is missing): the
// catalogue's "%1: this report is not available yet" with the kind's name.
QString NotAvailableText(TReportAutomationReportType AKind);
// A named control the preparation sets is missing from the window.
QString MissingControlText(const QString& AClassName, const QString& AControlName);

// --- the window steps of a run, in their order
// The window of the job's kind, made through the factory; nullptr for a kind without window
// (the run's "ReportChild not assigned") and for a class that is not registered (then with
// the not-available text as the run's error).
std::unique_ptr<TqxhReportMDIForm_W10> CreateReportWindow(TReportGenerator& AGenerator);
// The window's stored criteria of the signed-in user (the job's), else the default user's.
void LoadWindowDefaults(TqxhReportMDIForm_W10& AWindow);
// The text file a text-output kind with ramtTxt writes: for file delivery the job's name with
// its extension in the export folder (a temporary name there when that file may not be
// replaced or is in use), otherwise a temporary name in the program's private temporary folder.
QString TextOutputFileName(const TReportGenerator& AGenerator);
// The job's output type, text file, form style, period and hotels to the window.
void AssignJobToReportWindow(TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow);
// The job's period and hotels to the window.
void HandOverPeriodAndHotels(const TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow);
// The kind-specific preparation; true when it handled the kind completely (no report then).
bool PrepareReportWindow(TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow);
// The steps between making the window and its PrepareNew: defaults, the job, defaults again,
// the period and hotels again, the to-do kind again, the kind's preparation. The generator's
// PrepareReportWindow hook.
bool RunWindowSteps(TReportGenerator& AGenerator, TqxhReportMDIForm_W10& AWindow);

class TUnitController {
public:
    // Installs CreateReportWindow and RunWindowSteps as the generator's window hooks,
    // leaving its other hooks as they are.
    static void Initialization();
    static void Finalization();
};

}   // namespace ReportGeneratorWindows
