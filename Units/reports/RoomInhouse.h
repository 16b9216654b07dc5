#pragma once
// TRoomInhouse: the guests in house by room ("Inhouse - Room"), one line per reservation
// row and stay day of the period, for reception and housekeeping; grouped by day or by
// floor, with day-room totals apart. Besides the list it offers the vacant-pax and loyalty
// layouts, and a file output can write the guest-data file instead.
#include "Units/reports/RoomListWindow.h"

#include "Platform/rtl/Currency.h"

class TRoomInhouse : public TRoomListWindow {
    Q_OBJECT
public:
    TRoomInhouse(QWidget* AOwner, const QString& AReportName);
    ~TRoomInhouse() override;

    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    TppReport* PrepareNew() override;

    void CopyCriteriaToList(TMemQueryTable& AList, bool AIncludeExtInfo) const;
    // Sets the list's order (an index for the creation date) for the chosen sort.
    void ApplySortOrder(TMemQueryTable& AList) const;
    QString SortFields() const;
    void CalculateTotals();
    void ApplyPrintOptions();
    void ApplyStatusPreset();
    // Only "In-House" checked.
    void DefaultStatus();

    // Totals of the last preparation: day rooms apart.
    int fTotalRooms = 0, fTotalPax = 0, fDayTotalRooms = 0, fDayTotalPax = 0;
    Currency fTotalPrice, fTotalTotalPrice, fDayTotalPrice, fDayTotalTotalPrice;

    QCheckBox *cbAltResNo, *cbShowAddress, *cbExcludeLastDigits, *cbShowCellPhone, *cbShowPOS,
        *cbIncludeDayReservations, *cbIncludeDepartures;
    QRadioButton *rbSortProduct, *rbGroupByRoomNumberGroup, *rbSortByBirthday, *rbSortByCreateDate;
    QLineEdit* edRoomNumber;
    QPushButton *btnRoomsAll, *btnRoomsNone;
    TCheckedComboBox *cbSegment, *cbGuestType;

    TppReport ReportInHouse;

protected:
    void Creating() override;
    void AfterConstruction() override;
    void SetFormComponents() override;
    void PropSaveMain1SaveProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void PropSaveMain1ReadProperties(TPropSaveFile& AFile, const QString& AKey) override;
    void showEvent(QShowEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    int ReportAutomationReportType() const override;

private:
    void BuildLayout();
    void SortToggleClicked();
    void AddressOrCellClicked();
    void RoomNumbersEdited();
    QString Title() const;
    QString ReferenceColumnText() const;
    void SetDetailRegions();
    void SetBookingHeader();
    QString FirstGroupValue() const;
    QString FAllRoomsString;
};
