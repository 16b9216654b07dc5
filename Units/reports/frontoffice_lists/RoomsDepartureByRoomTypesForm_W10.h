#pragma once
// TRoomsDepartureByRoomType ("Departure - Rooms/Types"): for reception, the rooms and guests
// that depart on each day of a period, split by the room types of the checked hotels (at
// most fifteen columns) with row and column totals. It runs the departure list (room mode),
// adds it up per departure date and room type in MemTable1 and spreads the sums into
// MemTable, one row per day, which the layout prints.
#include "Units/reportframework/ADIListsStandardMDI_W10.h"

#include <QStringList>
#include <memory>

class QLineEdit;
class QPushButton;
class QSpinBox;
class TClientDataSet;
class TMemQueryTable;
class TppDBPipeline;
class TppLabel;
class TppReport;

class TRoomsDepartureByRoomType : public TADIListsStandardMDIForm_W10 {
    Q_OBJECT
public:
    // The room-type columns of the layout; later types count nowhere.
    static constexpr int MaxRoomTypeColumns = 15;
    // The spreadsheet's column spacing of this report.
    static constexpr int ExcelColSpacing = 8000;

    TRoomsDepartureByRoomType(QWidget* AOwner, const QString& AReportName);
    ~TRoomsDepartureByRoomType() override;

    TppReport* PrepareNew() override;
    void SetFromDate(TDateTime AValue) override;
    void SetToDate(TDateTime AValue) override;
    void SetProductNames(const QString& AValue) override;
    // In-House alone.
    void bbtnDefaultStatusClick() override;

    // The criteria as they reach the list, without running it.
    void SetListCriteria();
    // The codes of the room types of the checked hotels, in the order of their select.
    QStringList RoomTypeCodes() const;
    QString TitleText() const;
    QString ThirdCriteriaLine() const;

    TMemQueryTable* QueryReservations() const { return FList.get(); }
    TClientDataSet* MemTable() const { return FMemTable.get(); }
    TClientDataSet* MemTable1() const { return FMemTable1.get(); }
    TppReport* ppReportDepartureByRoomType() const { return FReport.get(); }
    // The hotels checked at the last run.
    QString HotelNumbers() const { return FHotelNumbers; }
    unsigned char LastMode() const { return FLastMode; }
    bool OverrideAttr() const { return FOverrideAttr; }

    QLineEdit *CustomerNumbers, *ProductNames, *edSerialNumber;
    QPushButton* sbbtnProdSearch;
    QSpinBox* spedMinNrRooms;

protected:
    void Creating() override;
    void SetFormComponents() override;

private:
    // MemTable1 from the list, then MemTable from MemTable1 over the period's days.
    void SumDepartures(const QStringList& ATypes);
    // The room-type captions of the header.
    void SetRoomTypeCaptions();
    void BuildLayout();   // RoomsDepartureByRoomTypesLayout.cpp

    std::unique_ptr<TMemQueryTable> FList;
    std::unique_ptr<TClientDataSet> FMemTable, FMemTable1;
    std::unique_ptr<TppDBPipeline> FPipeline;
    std::unique_ptr<TppReport> FReport;
    // The header's caption of each room-type column, and the "Rooms" and "Pax" below it.
    struct TColumnCaptions {
        TppLabel *Code = nullptr, *Rooms = nullptr, *Pax = nullptr;
    };
    TColumnCaptions FCaptions[MaxRoomTypeColumns];
    QStringList FRoomTypes;
    QString FHotelNumbers;
    unsigned char FLastMode = 0;
    bool FOverrideAttr = false;
};
