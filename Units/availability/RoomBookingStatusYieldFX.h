#pragma once
// Day status: what the sales staff decide about a hotel's day in RoomBookingStatusYield: a
// manual day colour, the yield rule whose colour applies, a closed flag and notes.
// TRoomBookingStatusYieldFX reads and writes these rows for the availability engine and
// the week plans; TSelectedDateClient lists chosen dates for a colour reset. A day's colour
// comes from TColorMX (ColorMX.h).
#include "Platform/dataset/ClientDataSet.h"
#include "Units/availability/AvailabilityTL.h"
#include "Units/tables/BaseRoomBookingStatusYieldFX.h"

#include <QStringList>

class TDbState;
class TComponent;

class TSelectedDateClient : public TClientDataSet {
public:
    explicit TSelectedDateClient(TComponent* AOwner = nullptr);

    TDateTime SelectedDate() const;
    void SetSelectedDate(TDateTime Value);
    bool Selected() const;
    void SetSelected(bool Value);
    // Adds a row unless the date is there already.
    void Add(TDateTime ASelectedDate, bool ASelected);
    // Whether a row holds the whole day of the date.
    bool AlreadyAdded(TDateTime ADateTime);
};

class TRoomBookingStatusYieldFX : public TBaseRoomBookingStatusYieldFX {
public:
    using TBaseRoomBookingStatusYieldFX::TBaseRoomBookingStatusYieldFX;

    // A hotel below 0 selects every hotel; an end date of day 0 selects the start day only.
    void OpenBetweenDates(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber);
    // HotelNumberStr read as one number (-1 when it is not one), else HotelNumber.
    void OpenBetweenDates(const TRoomBookingStatusParams& AParams);
    // One row per day of the period with the day's row, if any, and its yield colour.
    void OpenBetweenDatesWithYieldColor(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber);
    bool FindDate(TDateTime ADate, int AHotelNumber);
    // ADate: the digits "yyyymmdd"; anything else raises.
    void SelectForDate(const QString& ADate);
    void SelectHotel(const QString& AHotelNumberCSV);
    // Sets IsClosed for every day of the period, in a transaction of its own.
    void ApplyIsClosed(TDateTime AStartDate, TDateTime AEndDate, bool Value, int AHotelNumber);
    // Writes DayColor, SalesNote or ActivityNote for every day; a note entry of Null
    // empties the note. A hotel of -1 writes every hotel's rows (notes are appended there).
    // True when one row was written.
    bool UpdateValues(int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate, const QStringList& AFieldNames,
                      const QList<Variant>& AValues);
    bool RowsLocked() const { return FRowsLocked; }

    static bool GetFilterColorForOneDay(int AHotelNumber, TDateTime ADate, int& AYieldNumber, int& ADayColor);
    static bool SetDayColor(TDbState* AState, int AHotelNumber, TDateTime ADate, int AColor);
    static int GetNumberOfManualColors(int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate);
    static bool ResetManualColors(TDbState* AState, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate);
    static bool ResetManualColors(TDbState* AState, int AHotelNumber, TSelectedDateClient& ADates);
    static TRoomBookingStatusYieldFX* Shared();

private:
    // Closes the data class and its client dataset.
    void CloseAll();
    // The where lines of a hotel and period.
    static QStringList DayConditions(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber);
    bool UpdateHotel(int AHotelNumber, bool AAllHotels, TDateTime AStartDate, TDateTime AEndDate, const QStringList& AFieldNames,
                     const QList<Variant>& AValues);

    bool FRowsLocked = false;
};

namespace RoomBookingStatusYieldFX {
class TUnitController {
public:
    static void Initialization();
    static void Finalization();
};
}   // namespace RoomBookingStatusYieldFX
