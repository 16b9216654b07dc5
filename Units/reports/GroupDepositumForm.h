#pragma once
// TGroupDepositumForm: the to-do lists. One window class serves the nine lists (groups,
// name lists, shared, private, reservation, customer, schedule, maintenance and all), chosen
// by its sub-report type: the type decides which to-do categories the user may tick. One
// line per follow-up with its date, priority, reservation, name, company, phone, state, the
// user who made or completed it and its text; with "Ext. res. info" the reservation's guest
// type, pax and notes instead. The rows come from TFollowUPFX::SelectTodoReports.
#include "Units/followups/FollowupTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/SystemTL.h"
#include "Units/reportframework/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"
#include "Units/reports/DepositumForm.h"

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCheckListBox;
class TCheckedComboBox;
class TFollowUPFX;
class TppComponent;
class TppDBPipeline;
class TppDBText;
class TppLabel;
class TppRegion;
class TppReport;
class TsHotelCheckListBox;

class TGroupDepositumForm : public TStandardReportModulForm_W10, public TodoReportTexts::TTodoCriteria {
    Q_OBJECT
    // The main window sets the kind of the list under this name.
    Q_PROPERTY(int ReportType READ ReportTypeValue WRITE SetReportTypeValue)
public:
    // The settings keys of what the settings framework does not keep by itself.
    static const QString RoomKey, OwnerStateKey, UserKey;
    // The columns of the standard list.
    static constexpr int StandardColumns = 10;

    TGroupDepositumForm(QWidget* AOwner, TSubReportType AKind, const QString& AReportName);
    ~TGroupDepositumForm() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    TDateTime GetFromDate() const override { return FFromDate; }
    TDateTime GetToDate() const override { return FToDate; }

    TSubReportType ReportType() const { return FSubReportType; }
    void SetReportType(TSubReportType AKind);
    int ReportTypeValue() const { return int(FSubReportType); }
    void SetReportTypeValue(int AKind) { SetReportType(TSubReportType(AKind)); }
    // The report-automation type of the list's kind (38 groups .. 46 all).
    int ReportAutomationReportType() const override;

    // The data class of the last run (null before the first) and the two layouts.
    TFollowUPFX* FollowUps() const { return FFollowupFX.get(); }
    TppReport* ppReport1() const { return FReport1.get(); }
    TppReport* ppReportExtResInfo() const { return FReportExt.get(); }

    // The criteria as each run gathers them.
    bool AllSelected() const;
    TFollowUpTypeSet TypeSet() const;
    TFollowUpStateSet StateSet() const;
    TReservationTypeSet ReservationTypeSet() const;
    QString ReservationStatusCSV() const;
    TYesNo Deviation() const;
    TReportOwnerReservation OwnerState() const;
    void SetOwnerState(TReportOwnerReservation AState);
    QString TitleText() const;
    QString StateCriteriaText() const;
    QString TypesText() const;
    QString StatusFooterText() const;
    // The Filters page after a category click: reference, rooms and types shown by the rules.
    void CategoryClick();
    void FillRooms();
    void FillUsers(bool ACheckAll);

    // Criteria controls.
    QLabel* lblReference;
    QWidget* RoomPanel;
    QLineEdit* edReferenceNumber;
    TCheckedComboBox* cbRooms;
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    QPushButton *btnHotelsAll, *btnHotelsNone;
    QWidget* TypePanel;
    QCheckBox *cbSingle, *cbGroupsRes, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QPushButton *bbtnTypesAll, *bbtnTypesNone;
    TCheckListBox* rzclUser;
    QPushButton *bbtnUserAll, *bbtnUserNone, *spedIncludeDeletedUser;
    QCheckBox *cbGroups, *cbNameList, *cbShared, *cbReservations, *cbPrivate, *cbCustomer, *cbSchedule, *cbMaintenance;
    QCheckBox *cbZoomNotes, *cbOwnerReservation, *cbExtResInfo;
    QRadioButton *rbCreatedBy, *rbCompletedBy;
    QCheckBox* cbDeviation;
    QLabel* lblStatus;
    TodoReportTexts::TStatusToggles Statuses;
    QPushButton *btnStatusAll, *btnStatusDefault, *btnStatusNone;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

private:
    // The layouts' components that each run sets, with the places the column rule changes.
    struct TLayout {
        TppComponent* Heading[StandardColumns] = {};
        TppComponent* Field[StandardColumns] = {};
        double HeadingLeft[StandardColumns] = {};
        double FieldLeft[StandardColumns] = {};
        TppLabel* GuestHeading = nullptr;
        TppDBText* GuestField = nullptr;
        TppDBText* RefField = nullptr;
        TppDBText* ExtRefField = nullptr;
        TppLabel* MadeByHeading = nullptr;
        TppDBText* MadeByField = nullptr;
        TppComponent* ExtTextHeading = nullptr;
        TppComponent* ExtTextField = nullptr;
        TppRegion* ZoomRegion = nullptr;
    };
    // The categories in the order the header names the first checked one.
    QList<QCheckBox*> Categories() const;
    void UpdateOwnerCaption();
    void BuildLayouts();
    void ApplyColumnRule();
    QString Field(const char* AName) const;
    QString FieldName(const char* AName) const;

    TSubReportType FSubReportType = TSubReportType::srtTodoAll;
    std::unique_ptr<TFollowUPFX> FFollowupFX;
    std::unique_ptr<TppDBPipeline> ppDBPipeline1;
    std::unique_ptr<TppReport> FReport1, FReportExt;
    std::unique_ptr<TLayout> FLayout;
    TDateTime FFromDate;
    TDateTime FToDate;
    bool FOwnerToggleAllowed = false;
    bool FAllSelected = false;
};
