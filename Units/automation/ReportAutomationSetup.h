#pragma once
// TReportAutomationSetupFrm: the modal window in which an authorised user creates or edits
// one report-automation job: its report kind, the user it runs as, the file type, the
// delivery (printer, mail, folder or FTP target), what starts it, its period relative to
// the day of the run, its hotels and a confirmation address; from it the user also edits
// and deletes recurring patterns (the recurrence dialog) and FTP targets (the FTP setting
// dialog).
//
// The job row and its hotel links are written in the opener's connection state, which the
// opener commits when the window returns OK and rolls back otherwise. The opener hands the
// state without an open transaction and the window begins it when it writes the job: the
// embedded engine keeps one transaction per thread, and patterns and FTP targets are
// committed at once in states of their own, whatever becomes of the job.
//
// The unit also installs, at start-up, what a report window's automation button opens:
// this window for a new job of the window's kind, for its only job, or for the job the job
// picker gives when there are several.
#include "Platform/widgets/MessageDialog.h"
#include "Units/automation/ReportAutomationTL.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QToolButton;
class QWidget;
class TClientDataSet;
class TCustomerFX;
class TDbState;
class THotelCheckListBox;
class TRadioGroup;
class TReportAutomationFX;
class TTitleLabel;
class TqxhReportMDIForm_W10;

class TReportAutomationSetupFrm : public QDialog {
    Q_OBJECT
public:
    // Save/Close lies this many pixels left of Close.
    static constexpr int ButtonGap = 10;
    static constexpr int MaxDays = 99999;
    // The key of "<NEW>" in the pattern and FTP-setting boxes.
    static constexpr int NewItemKey = -1;
    // Widths of the export-type and schedule radio buttons.
    static constexpr int ExportButtonWidth = 100;
    static constexpr int ScheduleButtonWidth = 150;
    // The report-kind list's fields and index.
    static const QString IDField;
    static const QString VelkadoModuleField;
    static const QString ReportTypeNameField;

    explicit TReportAutomationSetupFrm(QWidget* AParent = nullptr);
    ~TReportAutomationSetupFrm() override;

    // The opener's connection state; set first.
    TDbState* XState() const { return FXState; }
    void SetXState(TDbState* Value) { FXState = Value; }
    // The report kinds the "Based on report" box offers: one row per kind of the set.
    void SetReportAutomationTypeSet(const TReportAutomationReportTypeSet& Value);
    // Loads the job (below 0: prepares a new one) into the controls.
    void SetReportAutomationId(int Value);
    int ReportAutomationId() const { return FReportAutomationId; }

    // The report kind chosen (its ordinal); -1 when none is.
    int ReportKind() const;
    // The codes kept beside the shown texts; -1 when nothing (or text that is no item) is
    // chosen.
    int UserIdNumber() const;
    int FileType() const;
    int PatternId() const;
    int FTPSettingId() const;
    int DateType() const;
    int DateType2() const;
    // Whether the "Hotel" group is shown (it follows the hotel list's visibility).
    bool HotelGroupShown() const;
    // The job row while the window is open; nullptr after it closed.
    TReportAutomationFX* ReportAutomationFX() const { return FRepAutFX.get(); }
    // The report-kind list; nullptr after the window closed.
    TClientDataSet* BasedOnReportList() const { return FclBasedOnReport.get(); }

    // The check message, empty when the job may be saved; AFocus gets the control at fault.
    QString ValidateJob(QWidget*& AFocus);
    // Checks, then writes the job and its hotel links in XState and closes with OK; a failed
    // check shows its message and leaves the window open. A database error passes on.
    void btnSaveCloseClick();
    TModalResult ModalResult() const { return FModalResult; }

    // The handlers, as the user's actions reach them.
    void cmbBasedOnReportChange();
    void rgExportTypeClick();
    void rgScheduleClick();
    void cbDateTypeChange();
    void cbDateType2Change();
    void RefreshTitle();
    void btnHotelsAllClick();
    void btnHotelsNoneClick();
    void spbtnFileBackupPathClick();
    void spbtnScheduleClick();
    void spbtnDeleteScheduleClick();
    void spbtnFTPClick();
    void spbtnFTPDeleteClick();

    // Where the folder button's dialog starts for a folder text.
    static QString FolderStart(const QString& AFolderText);

    // The job picker of a report window with several jobs of its kind: given the jobs (name
    // and number) in the selection's order, it gives the chosen number, or nothing when the
    // user cancelled. Until one is installed the user is told it is not available yet.
    using TJobPicker = std::function<bool(QWidget* AOwner, const QList<std::pair<QString, int>>& AJobs, int& AChosen)>;
    static void SetJobPicker(TJobPicker APicker);
    // What a report window's automation button does for report kind AReportType.
    static void OpenForReportWindow(TqxhReportMDIForm_W10& AForm, int AReportType);

    TTitleLabel* lblTitle;
    QLabel* lblName;
    QLineEdit* edName;
    QLabel* lblUserIdCode;
    QComboBox* cbUserIdCode;
    QLabel* lblBasedOnReport;
    QComboBox* cmbBasedOnReport;
    QLabel* lblFileFormat;
    QComboBox* cbFileFormat;
    QLabel* lblDateType;
    QComboBox* cbDateType;
    QLabel* lblDaysBackward;
    QSpinBox* spedDaysBackward;
    QLabel* lblDaysForward;
    QSpinBox* spedDaysForward;
    QLabel* lblDateType2;
    QComboBox* cbDateType2;
    QLabel* lblDaysBackward2;
    QSpinBox* spedDaysBackward2;
    QLabel* lblDaysForward2;
    QSpinBox* spedDaysForward2;
    QLabel* lblConfMailAddress;
    QLineEdit* edConfMailAddress;
    TRadioGroup* rgExportType;
    QWidget* pnlPrinter;
    QLabel* lblPrinter;
    QComboBox* cbPrinterName;
    QWidget* pnlMail;
    QLabel* lblMailAddress;
    QLineEdit* edEmailAddress;
    QWidget* pnlFileName;
    QLabel* lblFolderName;
    QLineEdit* edFolderName;
    QToolButton* spbtnFileBackupPath;
    QWidget* pnlFTPSetup;
    QLabel* lblFtpSetting;
    QComboBox* cbFTPSetting;
    QToolButton* spbtnFTP;
    QToolButton* spbtnFTPDelete;
    TRadioGroup* rgSchedule;
    QGroupBox* gbPattern;
    QWidget* pnlPattern;
    QComboBox* cbSchedule;
    QToolButton* spbtnSchedule;
    QToolButton* spbtnDeleteSchedule;
    QGroupBox* gbHotel;
    THotelCheckListBox* clbHotel;
    QPushButton* btnHotelsAll;
    QPushButton* btnHotelsNone;
    QCheckBox* cbAllowOverwriteExistingFile;
    QCheckBox* cbWorklist;
    QCheckBox* cbActive;
    QPushButton* btnSaveClose;
    QPushButton* btnClose;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void done(int AResult) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    void BuildControls();
    void FillUsers();
    void FillPatternList();
    void FillFTPSettingList();
    // Fills the lookup box from the report-kind list in the list's index order.
    void FillReportKindBox();
    void AddReportKindRow(TReportAutomationReportType AKind);
    void SelectReportKind(int AKind);
    void LoadNewJob();
    void LoadExistingJob();
    void LoadHotels();
    // The selected date type's rule for one pair of day fields.
    static void DateTypeRule(QComboBox* ABox, QSpinBox* ABack, QSpinBox* AForward);
    QString AccessCheck(QWidget*& AFocus);
    void SaveHotelLinks(int AReportAutomationId);
    void PlaceButtons();
    void PlaceDetailPanels();

    TDbState* FXState = nullptr;
    int FReportAutomationId = -1;
    TReportAutomationReportTypeSet FReportAutomationTypeSet;
    std::unique_ptr<TReportAutomationFX> FRepAutFX;
    std::unique_ptr<TCustomerFX> FHotelList;
    std::unique_ptr<TClientDataSet> FclBasedOnReport;
    QStandardItemModel* FdsBasedOnReport = nullptr;
    QWidget* FExportPanel = nullptr;
    QWidget* FButtonPanel = nullptr;
    TModalResult FModalResult = mrNone;
};

namespace ReportAutomationSetup {
class TUnitController {
public:
    // Installs what the report windows' automation button opens, with the job picker
    // (TReportAutomationSelectFrm) for several jobs.
    static void Initialization();
    // Takes it away again, and the job picker with it.
    static void Finalization();
};
}   // namespace ReportAutomationSetup
