#pragma once
// TDepositumForm: the deposit statement. One line per deposit follow-up of a reservation
// and per deposit posting on it, with the amount wanted, the amount received and the
// difference, and the running totals at the foot of each page; the deposits due up to a
// day, in a period or all of them. The rows come from TFollowUPFX::SelectTodoReportsDeposit.
// The window keeps a period of its own, shown in its Period labels.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class TDataSet;
class TFollowUPFX;
class TppBand;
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
// The to-do lists' name of a follow-up state given as its number's text ("TO-DO", "New",
// "Changed", "Done", "X-Deposits", "XCanclled" for 0..5); any other text prints as it is.
QString StateName(const QString& AState);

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

// The criteria both to-do windows show alike: the sort choice, the follow-up states with
// "All" and "Default", the three reservation-note toggles captioned from the note
// headlines, and the period choice with its labels. The windows hold them as members of
// their own, so they are public here.
struct TTodoCriteria {
    QRadioButton *rbSortDate = nullptr, *rbSortName = nullptr, *rbSortReference = nullptr;
    QCheckBox *cbTodo = nullptr, *cbDone = nullptr, *cbCancelled = nullptr;
    QPushButton *btnStatesAll = nullptr, *btnStatesDefault = nullptr;
    QCheckBox *cbReservationNotes = nullptr, *cbArrangementNotes = nullptr, *cbSalesNotes = nullptr;
    TPeriodChoice Period;
    QRadioButton *rbUntil = nullptr, *rbDate = nullptr, *rbAll = nullptr;
    QLabel *lblFromCaption = nullptr, *lblFrom = nullptr, *lblToCaption = nullptr, *lblTo = nullptr;

    // "Date", "Name" and "Reference number", by date.
    void AddSortChoice(QWidget* APanel, QVBoxLayout* ALayout);
    // "All" and "Default" above "To-Do" (on), "Done" and "Cancelled".
    void AddStateToggles(QWidget* APanel, QVBoxLayout* ALayout);
    // "To-Do" always; "Done" and "Cancelled" with AAll.
    void SetStates(bool AAll) const;
    void AddPeriod(QWidget* APanel, QVBoxLayout* ALayout);
    // "<headline> notes" for the reservation (page 1), arrangement (2) and sales (3) notes.
    void CaptionNoteToggles() const;
    // The sort by date and the period "Until".
    void ResetSortAndPeriod() const;
};

// The four note regions of a to-do line, one under the other below its first line: the
// to-do's own text (shown by AText) and the reservation, arrangement and sales notes. Each
// prints when its toggle is on and the row holds the note, so the ones below move up past
// an empty one; the band's BeforePrint decides it. Regions named ARegionName1 to 4.
struct TNoteToggles {
    const QCheckBox *Text, *Reservation, *Arrangement, *Sales;
};
void AddNoteRegions(TppBand& ABand, const QString& ARegionName, const TNoteToggles& AToggles,
                    const std::function<QString(const char*)>& AField);
}   // namespace TodoReportTexts

class TDepositumForm : public TStandardReportModulForm_W10, public TodoReportTexts::TTodoCriteria {
    Q_OBJECT
public:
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
    void btnStatesClick(bool AAll);

    // Criteria controls.
    QLineEdit* edCustomerNumber;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnTypesAll, *bbtnTypesNone;
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    QCheckBox *cbNotes, *cbArrivalDate;
    TodoReportTexts::TStatusToggles Statuses;
    QCheckBox *cbOutOfHouse;
    QPushButton *btnStatusAll, *btnStatusNone, *btnStatusDefault;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    // Nothing of its own to keep: the settings framework keeps the named controls.
    void PropSaveMain1SaveProperties(TPropSaveFile&, const QString&) override {}
    void PropSaveMain1ReadProperties(TPropSaveFile&, const QString&) override {}
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartDeposit); }

private:
    // The layout's components that each run sets.
    struct TLayout {
        TppLabel* GuestHeading = nullptr;
        TppDBText* GuestField = nullptr;
        TppLabel* PriorityHeading = nullptr;
        TppDBText* PriorityField = nullptr;
        TppLabel* PhoneHeading = nullptr;
        TppDBText* PhoneField = nullptr;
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
