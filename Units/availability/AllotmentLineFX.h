#pragma once
// The rooms of an allotment per day and room type: TAllotmentLineFX over AllotmentLines
// with its count queries and the statements that release or delete lines;
// TAllotmentCurrentCount, the rooms booked on an allotment as the database counts them;
// TAllotmentLineManagementFX, the day-by-day grid with a total, free and sold column per
// room type (RTTn, RTFn, RTSn), and its manager TAllotmentLineManagementMX, which reads the
// grid, lets the caller fill in vacancy and day colour and writes edited free counts back.
#include "Platform/rtl/DateTime.h"
#include "Units/data/BaseMX.h"
#include "Units/tables/BaseAllotmentLinesFX.h"

#include <memory>

class TClientDataSet;
class TDbState;

class TAllotmentLineFX : public TBaseAllotmentLinesFX {
public:
    using TBaseAllotmentLinesFX::TBaseAllotmentLinesFX;

    // A date of 0 adds no condition.
    void SelectWithAllotmentNumber(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime ASystemDate, TDateTime AStartDate,
                                   TDateTime AEndDate);
    void SelectWithAllotmentNumber(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate)
    {
        SelectWithAllotmentNumber(AAllotmentNumber, AHotelCustomerNumber, TDateTime(0), AStartDate, AEndDate);
    }
    // Per-day totals over every allotment of the hotels (customer numbers).
    void SelectWithHotelNumberStr(const QString& AHotelNumberStr, TDateTime AStartDate, TDateTime AEndDate,
                                  const QString& ARoomTypeNumberStr);
    void SelectForGroupCancel(int AAllotmentNumber);
    void SelectRoomtype(int AAllotmentNumber, int ARoomtypeNumber, TDateTime AStartDate, TDateTime AEndDate);
    // Lines outside the period that still have free rooms.
    void SelectOutsidePeriod(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate);
    void UpdateOutsidePeriod(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate);
    void DeleteLinesForHotel(int AAllotmentNumber, int AHotelNumber);
    virtual bool Find(int ARoomTypeNumber, TDateTime ADate);
    // The totals of the hotel's lines from the system date within the period.
    int GetInitialCountForAllRoomtypes(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate);
    int GetInitialCount(int AAllotmentNumber, int ARoomTypeNumber, TDateTime AStartDate, TDateTime AEndDate);

    static int InitialCountForAllRoomtypes(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate);
    static int InitialCountForRoomtype(int AAllotmentNumber, int ARoomTypeNumber, TDateTime AStartDate, TDateTime AEndDate);
    static bool ExistsAvailabilityOutsidePeriod(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate);
    static void ReleaseAllotmentOutsidePeriod(TDbState* AState, int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate);
    static void DeleteAllotmentLinesForHotel(TDbState* AState, int AAllotmentNumber, int AHotelNumber);
};

// The rooms booked on an allotment per room type (and day): RoomTypeNumber, DateStamp,
// CurrentCount.
class TAllotmentCurrentCount : public TExtQuery {
public:
    explicit TAllotmentCurrentCount(TObject* AOwner = nullptr, TDbState* AState = nullptr);

    void SelectAllRoomTypes(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomTypeNumber, bool AGroupByDate,
                            const QString& AHotelNumberStr);
    void OpenAllRoomTypes(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, bool AGroupByDate);
    void OpenWithRoomType(int AAllotmentNumber, TDateTime AStartDate, TDateTime AEndDate, int ARoomTypeNumber);
    bool Find(int ARoomTypeNumber, TDateTime ADateStamp);
    // An end date of -1 counts the start day only.
    int AllotmentCount(int AAllotmentNumber, int AHotelNumber, TDateTime ADate, TDateTime AEndDate);
};

class TAllotmentLineManagementFX : public TAllotmentLineFX {
public:
    using TAllotmentLineFX::TAllotmentLineFX;

    // AHotelCustomerNumber -1: every hotel of the allotment.
    void SelectForManagement(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate);
    using TAllotmentLineFX::Find;
    bool Find(TDateTime ADate);
    int CalcTotalFreeAllotments();
    // The room type of a grid column RTFn; 0 when the name holds none.
    int ExtractRoomTypeNumber(int AFieldIndex);
    void UpdateTotalAmountForRoomtype(int ARoomtypeNumber, int AValue);

    TDateTime DateStamp();
    bool GridModified();
    void SetGridModified(bool Value);
    int VacantRooms();
    void SetVacantRooms(int Value);
    int TotalFreeAllotments();
    void SetTotalFreeAllotments(int Value);
    int DayColor();
    void SetDayColor(int Value);
    QString HotelDateNote();
    void SetHotelDateNote(const QString& Value);

private:
    void SetRowField(const QString& AField, const Variant& AValue);
};

class TAllotmentLineManagementMX : public TBaseMX {
public:
    TAllotmentLineManagementMX(TComponent* AOwner, TDbState* AState);
    ~TAllotmentLineManagementMX() override;

    TAllotmentLineManagementFX& FX() { return *FFX; }
    TClientDataSet& Grid();
    int AllotmentNumber() const { return FAllotmentNumber; }

    bool RefreshData(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate, TDateTime AEndDate);
    bool ApplyData(bool AInCopyMode);
    bool ApplyData() override { return ApplyData(false); }
    void DiscardData() override {}
    TBasicClient* GetMasterDataset() override;

    bool EOf();
    void Next();
    int NumberOfRecords();
    void AddAvailabilityData(TDateTime ADateStamp, int AVacantRooms, int ATotalFreeAllotments, int ADayColor);
    int GetFreeAllotments(int ARoomtypeNumber, TDateTime ADate);
    int GetFreeAllotments(int ARoomtypeNumber);
    int GetSoldAllotments(int ARoomtypeNumber, TDateTime ADate);
    // Booked rooms of the room type on the grid's current day.
    int GetCurrentCount(int AAllotmentNumber, int ARoomTypeNumber);
    int GetCurrentCountForAllRoomtypes(int AAllotmentNumber, int AHotelCustomerNumber);
    int CalcTotalFreeAllotments();
    void ClearAllRoomtypes();
    void DeleteAllotmentLinesForHotel(int AAllotmentNumber, int AHotelNumber);

    static int GetFreeAllotmentsForAllRoomTypes(int AAllotmentNumber, int AHotelCustomerNumber, TDateTime AStartDate,
                                                TDateTime AEndDate);

private:
    bool GridOpen();
    int ReadOnDay(const QString& APrefix, int ARoomtypeNumber, TDateTime ADate);

    std::unique_ptr<TAllotmentLineManagementFX> FFX;
    std::unique_ptr<TAllotmentCurrentCount> qCurrentCount;
    int FAllotmentNumber = 0;
    int FHotelCustomerNumber = 0;
    TDateTime FStartDate;
    TDateTime FEndDate;
};
