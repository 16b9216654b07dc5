#pragma once
// TCleaningAssistant: housekeeping's cleaning workload of a period, per day and room type:
// the rooms to clean because a guest stays on and because a guest leaves, their minutes and
// hours by the room type's cleaning times (the hotel's defaults where a type has none), the
// cleaning assistants needed for the day's minutes and the guests whose bed sheets are
// changed. An in-house list per day and a departure list are folded into FinalList, the
// layout's data.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <QMap>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TCheckListBox;
class TClientDataSet;
class TMemQueryTable;
class TppDBPipeline;
class TppReport;
class TsHotelCheckListBox;

class TCleaningAssistant : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // A spin box's top: the minutes of an assistant have no upper bound of their own.
    static constexpr int MaxMinutesPerAssistant = 99999;

    TCleaningAssistant(QWidget* AOwner, const QString& AReportName);
    ~TCleaningAssistant() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetHotelNumberCSV(const QString& AValue) override;

    TMemQueryTable* QueryInhouseReservations() const { return FInhouse.get(); }
    TMemQueryTable* QueryDepartureReservations() const { return FDepartures.get(); }
    TClientDataSet* FinalList() const { return FFinalList.get(); }
    TppReport* ppReportCleaningAssistant() const { return FReport.get(); }

    // The assistants needed for AMinutes at AMinutesPerAssistant each, rounded up; empty for
    // less than a minute or no minutes per assistant.
    static QString RequiredStaff(int AMinutes, int AMinutesPerAssistant);
    // The whole days from one "yyyymmdd" date to another.
    static int DaysBetween(const QString& AFrom, const QString& ATo);
    // Whether the bed sheets are changed after ADays days of a stay, every AInterval days
    // (every day for 0).
    static bool IsBedSheetChangeDay(int ADays, int AInterval);

    QString TitleText() const;
    QString StatusCriteriaText() const;
    QString MinutesText() const;
    QString RoomTypeCSV() const;

    // After a hotel is checked or unchecked: the room types of the checked hotels, all checked.
    void rcblHotelClickCheck();
    // The status toggles: all, none, or the defaults.
    void CheckStatuses(bool AAll);
    void bbtnDefaultStatusClick();
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void SetFormComponents() override;

    // The hotel's defaults read when the window is made.
    int StayCleanTime() const { return FStayCleanTime; }
    int DepartureCleanTime() const { return FDepartureCleanTime; }
    int LinenChange() const { return FLinenChange; }

    QSpinBox* spedMinutesPerAssistant;
    QWidget *HotelPanel, *pnlRoomType;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* RoomTypeList;
    QCheckBox *cbConfirmed, *cbTentativ, *cbProvisional, *cbGuaranteed, *cbWaitingList, *cbInHouse, *cbOutOfHouse,
        *cbXCancelled, *cbNoShow;
    QCheckBox* sbPagePerDay;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomTypeAll, *btnRoomTypeNone, *btnStatusAll, *btnStatusDefault,
        *btnStatusNone, *bbtnToday, *bbtnTomorrow;
    QLabel *lblFrom, *lblTo;

protected:
    void Creating() override;
    void AfterConstruction() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartCleaningAssistant); }

private:
    void FillList(TMemQueryTable& AList, bool AInhouse);
    // Folds the in-house and departure lists into FinalList.
    void BuildFinalList();
    void BuildLayout();   // CleanAssistentLayout.cpp

    std::unique_ptr<TMemQueryTable> FInhouse, FDepartures;
    std::unique_ptr<TClientDataSet> FFinalList;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    // The total minutes of each day, for the required staff of the day's total line.
    QMap<QString, int> FDayMinutes;
    int FStayCleanTime = 0, FDepartureCleanTime = 0, FLinenChange = 0;
};
