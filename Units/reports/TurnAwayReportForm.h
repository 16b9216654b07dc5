#pragma once
// TTurnAwayReportForm: the control report of the requests the hotel turned down. A turn-away
// is a reservation that carries a turn-away reason and a turn-away follow-up; the report
// lists those recorded in the period, one row per reservation (its rows and room lines
// summed), grouped by the month they were recorded in, and ends with how they spread over
// the reasons. The hotel names the concept itself (hsTurnawayCaption), so every caption,
// title and mail subject that speaks of it takes that word.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QList>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TCheckListBox;
class TClientDataSet;
class TDataSource;
class TppDBCalc;
class TppDBPipeline;
class TppDBText;
class TppGroup;
class TppLabel;
class TppRegion;
class TppReport;
class TReservationFX;
class TsHotelCheckListBox;

class TTurnAwayReportForm : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:

    TTurnAwayReportForm(QWidget* AOwner, const QString& AReportName);
    ~TTurnAwayReportForm() override;

    TppReport* PrepareNew() override;

    // The printed list and the count per reason of the last preparation (null before one).
    TClientDataSet* FinalList() const { return FFinalList.get(); }
    TClientDataSet* Percentage() const { return FPercentage.get(); }
    int TotalCount() const { return FTotalCount; }
    TppReport* Report() const { return FReport.get(); }

    // "-1"-free comma lists of the checked type ordinals and reason numbers.
    QString GetTypeListCSV() const;
    QString GetReasonListCSV() const;
    // The percentage a reason's count prints as: empty for none, else truncated.
    static QString PercentageText(int ACount, int ATotal);

    void btnMonthClick();
    void btnYearClick();
    void bbtnSelectAllTypesClick(bool AAll);
    void btnTurnawayAllClick(bool AAll);

    // Criteria controls.
    QSpinBox* seAmount;
    QLabel *lblMinAmount, *lblTurnawayReason, *lblFrom, *lblTo;
    QCheckBox *cbSingle, *cbGroups, *cbWalkIn, *cbConference, *cbMeetings, *cbDayRoom, *cbOther1, *cbOther2;
    QCheckBox *cbReceptionNote, *cbSalesNotes, *cbArrangementNotes, *cbTurnawayNote, *CheckBoxOwnerReservation1,
        *cbShowAmount;
    QRadioButton *rbSortByDate, *rbSortByReason, *rbSortByTurnoverDate;
    QPushButton *bbtnSelectAllTypes, *bbtnDeselectAllTypes, *btnTurnawayAll, *btnTurnawayNone, *btnHotelsAll,
        *btnHotelsNone, *btnMonth, *btnYear;
    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* clbTurnaway;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartTurnAway); }
    void showEvent(QShowEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    // The layout's components whose texts, visibility or widths the window changes.
    struct TLayout {
        TppGroup* ppGroup1 = nullptr;
        TppLabel* AgentHeading = nullptr;
        TppLabel* RefHeading = nullptr;
        TppDBText* AgentField = nullptr;
        TppDBText* ppDBText16 = nullptr;   // the reason
        TppDBText* RefField = nullptr;
        TppDBCalc* ppDBCalcAmount = nullptr;
        TppRegion* Regions[4] = {};
    };

    void FormActivate();
    void SetPeriod(TDateTime AFrom, TDateTime ATo);
    QList<QCheckBox*> TypeToggles() const;
    TReportOwnerReservation OwnerState() const;
    void SetOwnerState(TReportOwnerReservation AState);
    void UpdateOwnerCaption();
    void ReadTurnAways();
    void BuildTurnAwaySelect(TReservationFX& AQuery);
    void PrepareLists();
    void FillFinalList(TReservationFX& AQuery);
    void SortFinalList();
    void ReadNotes(int AReferenceNumber, int AGuestNumber);
    // Builds ppReport1 on first use (TurnAwayReportFormLayout.cpp).
    void BuildLayout();
    void ApplyAmountColumn();
    QString TitleText() const;
    QString Criteria1Text() const;
    QString Criteria2Text() const;
    QString Criteria3Text() const;

    std::unique_ptr<TClientDataSet> FFinalList;
    std::unique_ptr<TClientDataSet> FPercentage;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppDBPipeline> FPercentagePipeline;
    std::unique_ptr<TppReport> FReport;
    std::unique_ptr<TLayout> FLayout;
    int FTotalCount = 0;
    bool FActivationHooked = false;
};
