#pragma once
// TDepositumForm: the deposit statement. One line per deposit follow-up of a reservation
// and per deposit posting on it, with the amount wanted, the amount received and the
// difference, and the running totals at the foot of each page; the deposits due up to a
// day, in a period or all of them. The rows come from TFollowUPFX::SelectTodoReportsDeposit.
// The window keeps a period of its own, shown in its Period labels.
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QStringList>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TDataSet;
class TFollowUPFX;
class TppDBPipeline;
class TppDBText;
class TppLabel;
class TppRegion;
class TppReport;
class TsHotelCheckListBox;

// What the to-do windows share with the deposit statement: the texts of priorities and of
// reservation statuses, the reading of a typed list of whole numbers, the period choice,
// the reservation-type captions and the follow-up states.
namespace TodoReportTexts {
// 0 "High" .. 17 "None"; other values print as they are.
QString PriorityText(int APriority);
// "C", "P", "G", "W", "T", "I", "O", "X", "N" for the statuses 0..8; empty otherwise.
QString StatusLetter(int AStatus);
// The items of a comma list as whole numbers; the first item that is none is returned in
// ABad (and the result is then empty). Blank items are skipped.
QList<int64_t> ParseNumbers(const QString& AText, QString& ABad);
// The edit takes digits and "," (the list separator whatever the locale), typed or pasted,
// and "-" as well with AMinus.
void AcceptWholeNumbers(QLineEdit* AEdit, bool AMinus);
// A field's text on the current row; empty for a missing field or a null.
QString FieldText(const TDataSet& ARows, const char* AName);

// "Until", "Date" and "All" with the period labels: "Until" shows the from date as the date
// selected to, "All" no date.
struct TPeriodChoice {
    QRadioButton *rbUntil = nullptr, *rbDate = nullptr, *rbAll = nullptr;
    QLabel *lblFromCaption = nullptr, *lblFrom = nullptr, *lblToCaption = nullptr, *lblTo = nullptr;
    TFollowUpShowState ShowState() const;
    void ShowLabels() const;
    // "Until" + the from date, "Date" with both dates, or "All" + ACaption.
    QString Title(const QString& AUntil, const QString& ARange, const QString& AAll, const QString& ACaption) const;
};
TPeriodChoice AddPeriodChoice(QWidget* APanel, QVBoxLayout* ALayout);
// The eight reservation-type toggles (Single .. Other 2) captioned from the hotel settings;
// "Other 1" and "Other 2" only shown when their setting is not empty.
void CaptionTypeToggles(const std::array<QCheckBox*, 8>& AToggles);
// The follow-up states of "To-Do", "Done" and "Cancelled" (never the cancelled deposits),
// and the header line naming the checked ones.
TFollowUpStateSet StateSet(const QCheckBox* ATodo, const QCheckBox* ADone, const QCheckBox* ACancelled);
QString StateCriteriaText(const QCheckBox* ATodo, const QCheckBox* ADone, const QCheckBox* ACancelled);

// The nine reservation-status toggles, indexed by status number, with "All", "Default"
// (the window's defaults) and "None".
struct TStatusToggles {
    enum THow { shNone, shAll, shDefault };
    std::array<QCheckBox*, 9> ByStatus{};
    TReservationStatusSet Defaults;
    QPushButton *btnAll = nullptr, *btnDefault = nullptr, *btnNone = nullptr;
    void Set(THow AHow) const;
    TReservationStatusSet Checked() const;
};
TStatusToggles AddStatusToggles(QWidget* APanel, QVBoxLayout* ALayout, const TReservationStatusSet& ADefaults);
}   // namespace TodoReportTexts

class TDepositumForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The report-automation type of this report.
    static constexpr int ReportAutomationDepositum = 37;
    // The Excel column spacing of this report's spreadsheet output.
    static constexpr int ExcelColumnSpacing = 14000;

    TDepositumForm(QWidget* AOwner, const QString& AReportName);
    ~TDepositumForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    TDateTime GetFromDate() const override { return FFromDate; }
    TDateTime GetToDate() const override { return FToDate; }

    // The data class of the last run (null before the first) and the layout.
    TFollowUPFX* FollowUps() const { return FFollowupFX.get(); }
    TppReport* ppReportTodoDeposit() const { return FReport.get(); }

    // The sets and choices the select is given.
    TReservationTypeSet TypeSet() const;
    TReservationStatusSet StatusSet() const;
    TFollowUpShowState ShowState() const;
    TFollowUpStateSet StateSet() const;
    QString TitleText() const;
    QString StateCriteriaText() const;

    void bbtnTypesAllClick(bool AAll);
    void btnHotelsAllClick(bool AAll);
    void btnStatesClick(bool AAll);

    // Criteria controls.
    QLineEdit* edCustomerNumber;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnTypesAll, *bbtnTypesNone;
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    QCheckBox *cbTodo, *cbDone, *cbCancelled;
    QPushButton *btnStatesAll, *btnStatesDefault;
    QCheckBox *cbNotes, *cbSalesNotes, *cbReservationNotes, *cbArrangementNotes, *cbArrivalDate;
    QRadioButton *rbSortDate, *rbSortName, *rbSortReference;
    TodoReportTexts::TStatusToggles Statuses;
    QCheckBox *cbOutOfHouse;
    QPushButton *btnStatusAll, *btnStatusNone, *btnStatusDefault;
    TodoReportTexts::TPeriodChoice Period;
    QRadioButton *rbUntil, *rbDate, *rbAll;
    QLabel *lblFromCaption, *lblFrom, *lblToCaption, *lblTo;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    // Nothing of its own to keep: the settings framework keeps the named controls.
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
    int ReportAutomationReportType() const override { return ReportAutomationDepositum; }

private:
    // The layout's components that each run sets.
    struct TLayout {
        TppLabel* GuestHeading = nullptr;
        TppDBText* GuestField = nullptr;
        TppLabel* PriorityHeading = nullptr;
        TppDBText* PriorityField = nullptr;
        TppLabel* PhoneHeading = nullptr;
        TppDBText* PhoneField = nullptr;
        TppRegion* Regions[4] = {};
    };
    void BuildLayout();
    void ApplyRunChoices();
    QString Field(const char* AName) const;

    std::unique_ptr<TFollowUPFX> FFollowupFX;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
    TDateTime FFromDate;
    TDateTime FToDate;
};
