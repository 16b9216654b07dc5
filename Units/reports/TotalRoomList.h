#pragma once
// TTotalRoomList: one line per day of a period with the rooms and guests arriving, in house,
// staying over (in house, arrived before the day) and departing, and the arrivals on the
// waiting list and tentative apart. Three room lists (arrivals, in house per day, departures)
// are read and folded into FinalList, the layout's data.
#include "Units/automation/ReportAutomationTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/reportframework/StandardReportUnit_W10.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class TCheckListBox;
class TClientDataSet;
class TMemQueryTable;
class TppDBPipeline;
class TppReport;
class TsHotelCheckListBox;

class TTotalRoomList : public TStandardReportModulForm_W10 {
    Q_OBJECT
public:
    // The spreadsheet's column spacing of this layout.
    static constexpr int ExcelColumnSpacing = 14000;

    TTotalRoomList(QWidget* AOwner, const QString& AReportName);
    ~TTotalRoomList() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;

    // The lists of the last preparation and the printed days.
    TMemQueryTable* QueryArrivalReservations() const { return FArrivals.get(); }
    TMemQueryTable* QueryInhouseReservations() const { return FInhouse.get(); }
    TMemQueryTable* QueryDepartureReservations() const { return FDepartures.get(); }
    TClientDataSet* FinalList() const { return FFinalList.get(); }
    TppReport* ReportTotal() const { return FReport.get(); }
    int OldWeekNo() const { return FOldWeekNo; }

    // The checked room types' numbers, comma-separated.
    QString RoomTypeCSV() const;
    // "Room type: " with the one checked type's code, "All" or "Several".
    QString RoomTypeText() const;
    QString TitleText() const;
    TReportOwnerReservation OwnerState() const;
    void SetOwnerState(TReportOwnerReservation AState);

    void btnRoomTypesAllClick(bool AAll);
    // Refills the room types with those of the checked hotels, all checked.
    void rcblHotelClickCheck();
    // The window's settings: the owner toggle's state and the checked room types.
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;

    QWidget* HotelPanel;
    TsHotelCheckListBox* rcblHotel;
    TCheckListBox* RoomTypeList;
    QCheckBox* CheckBoxOwnerReservation1;
    QPushButton *btnHotelsAll, *btnHotelsNone, *btnRoomTypeAll, *btnRoomTypeNone, *bbtnToday, *bbtnTomorrow;
    QLabel *lblFrom, *lblTo;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    int ReportAutomationReportType() const override { return int(TReportAutomationReportType::rartTotalRooms); }

private:
    // Fills the room types (code, number) ordered by sort number, of the hotels given (every
    // hotel when empty); all checked.
    void FillRoomTypes(const QList<int>& AHotels);
    void FillList(TMemQueryTable& AList, const QString& AProgressText);
    void BuildFinalList();
    // Adds APax and ARooms to the day's row in the prefix's columns, the row made when new.
    void AddToDay(const QString& ADate, const QString& APrefix, int APax, int ARooms);
    void BuildLayout();   // TotalRoomListLayout.cpp

    std::unique_ptr<TMemQueryTable> FArrivals, FInhouse, FDepartures;
    std::unique_ptr<TClientDataSet> FFinalList;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    int FOldWeekNo = 0;
};
