#pragma once
// The data classes that call the database's daily availability and read its rows:
// TRoomBookingStatusFX over RoomBookingStatus and the procedure GenerateAvailability (rows
// per day, hotel, room type, segment, point of sale and product), TVacantRoomsFX over the
// procedure GetVacantRooms (per day and room type: the availability engine's input) and
// TRoomBookingStatusInsaleFX over RoomBookingStatusInsale (a baseline of sold rooms and
// price per day). Opening retries while the database answers with a lock time-out.
#include "Units/availability/AvailabilityTL.h"
#include "Units/tables/BaseRoomBookingStatusFX.h"
#include "Units/tables/BaseRoomBookingStatusInsaleFX.h"

#include <functional>
#include <memory>

class TClientDataSet;
class TDbState;

namespace RoomBookingStatusFX {
// Opening is tried this often while the database answers "Lock request ...", this many
// milliseconds apart; tests shorten the wait.
constexpr int LockAttempts = 5;
extern int LockRetryDelayMs;

// The hotel text of a call: HotelNumberStr as a list of whole numbers (anything else
// raises), else the hotel number when it is 0 or more, else empty.
QString HotelText(const TRoomBookingStatusParams& AParams);
// The earlier and the later of the two dates as "yyyymmdd".
std::pair<QString, QString> OrderedDates(const TRoomBookingStatusParams& AParams);
// Runs AOpen up to LockAttempts times while it fails on a lock time-out.
void RetryOnLock(const std::function<void()>& AOpen);

class TUnitController {
public:
    static void Initialization();
    // Frees the process-wide procedure object of Regenerate.
    static void Finalization();
};
}   // namespace RoomBookingStatusFX

class TRoomBookingStatusFX : public TBaseRoomBookingStatusFX {
public:
    using TBaseRoomBookingStatusFX::TBaseRoomBookingStatusFX;

    // The availability call for the parameters; opens it when DoOpen.
    void OpenBetweenDates(const TRoomBookingStatusParams& AParams);
    // The vacant-rooms call with its first eight values; opens it when DoOpen.
    virtual void OpenVacantBetweenDates(const TRoomBookingStatusParams& AParams);
    // Prepares the inventory query of a hotel; the caller opens it.
    void OTAGetInventoryByCountType(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber);

    // Runs GenerateAvailability on AState (with the night audit, storing the day's rows).
    static bool Regenerate(TDbState* AState, TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber, bool ANightAudit,
                           TReportOwnerReservation ASoldRoomType);
    // One row per day: DateStamp, NumberOfVacantRooms and, with ARoomBedNumberOfRooms,
    // NumberOfVacantRoomType and NumberOfVacantBedType. The caller owns the dataset.
    static std::unique_ptr<TClientDataSet> GetVacantRoomsPeriod(TDateTime AStartDate, TDateTime AEndDate, int AHotelNumber,
                                                                int AGrandTotalRooms, bool VacantRoomsInclAllotment,
                                                                bool VacantRoomsInclRoomOutForService,
                                                                bool ARoomBedNumberOfRooms, int ATotalRooms, int ATotalBeds);
    static int GetVacantRooms(int AHotelNumber, int AGrandTotalRooms, TDateTime ADate, bool VacantRoomsInclAllotment);
    // Sums the sold rooms of the period into ARoomBookingStatus, matched by day (and room
    // type or product), opening it empty when it is closed.
    static void GetSoldRoomsPeriod(TRoomBookingStatusFX& ARoomBookingStatusFX, int AHotelNumber, TDateTime AStartDate,
                                   TDateTime AEndDate, bool VacantRoomsInclAllotment, TRoomBookingStatusFilter AFilter);
    // DateStamp ("yyyymmdd"), RoomTypeNumber and SoldRooms (every blocked unit counted) into
    // ADataSet; with AIncludeEmpty every day and room type has a row.
    static void GetSoldRoomsPeriod(TClientDataSet& ADataSet, int AHotelNumber, TDateTime AStartDate, TDateTime AEndDate,
                                   bool VacantRoomsInclAllotment, bool AIncludeEmpty, const QString& ARoomTypeNumberCSV);

protected:
    // Sets the call text and opens it when asked, retrying on lock time-outs.
    void OpenCall(const QString& AText, bool ADoOpen);
};

class TVacantRoomsFX : public TRoomBookingStatusFX {
public:
    using TRoomBookingStatusFX::TRoomBookingStatusFX;

    // The vacant-rooms call with every value.
    void OpenVacantBetweenDates(const TRoomBookingStatusParams& AParams) override;

    TDateTime DateStamp();
    int HotelCustomerNumber() { return Int(QStringLiteral("HotelCustomerNumber")); }
    int RoomTypeNumber() { return Int(QStringLiteral("RoomTypeNumber")); }
    bool IsSubRoomType();
    // A Null reads as -1.
    int SegmentNumber() { return IntOrMinus(QStringLiteral("SegmentNumber")); }
    int PointOfSaleNumber() { return IntOrMinus(QStringLiteral("PointOfSaleNumber")); }
    int Vacant() { return Int(QStringLiteral("Vacant")); }
    int VacantOrig() { return Int(QStringLiteral("VacantOrig")); }
    int Sold() { return Int(QStringLiteral("Sold")); }
    int SoldOrig() { return Int(QStringLiteral("SoldOrig")); }
    int SoldAndOccupied() { return Int(QStringLiteral("SoldAndOccupied")); }
    int FreeRoomsAllotment() { return Int(QStringLiteral("FreeRoomsAllotment")); }
    int TotalRoomsAllotment() { return Int(QStringLiteral("TotalRoomsAllotment")); }
    int Occupied() { return Int(QStringLiteral("Occupied")); }
    int OutOfOrder() { return Int(QStringLiteral("OutOfOrder")); }
    int OutForService() { return Int(QStringLiteral("OutForService")); }
    int Provisional() { return Int(QStringLiteral("Provisional")); }
    int Provisionals() { return Int(QStringLiteral("Provisionals")); }
    int Tentative() { return Int(QStringLiteral("Tentative")); }
    int Confirmed() { return Int(QStringLiteral("Confirmed")); }
    int Guaranteed() { return Int(QStringLiteral("Guaranteed")); }
    int Waitinglists() { return Int(QStringLiteral("Waitinglists")); }
    int Dayrooms() { return Int(QStringLiteral("Dayrooms")); }
    int MainCourse() { return Int(QStringLiteral("MainCourse")); }
    int PAX() { return Int(QStringLiteral("PAX")); }
    int PaxAllotment() { return Int(QStringLiteral("PaxAllotment")); }
    double SoldPrice();

    // Each writes the current row; nothing while the data class is closed.
    void SetConfirmed(int Value) { SetInt(QStringLiteral("Confirmed"), Value); }
    void SetDayrooms(int Value) { SetInt(QStringLiteral("Dayrooms"), Value); }
    void SetGuaranteed(int Value) { SetInt(QStringLiteral("Guaranteed"), Value); }
    void SetPAX(int Value) { SetInt(QStringLiteral("PAX"), Value); }
    void SetPaxAllotment(int Value) { SetInt(QStringLiteral("PaxAllotment"), Value); }
    void SetProvisional(int Value) { SetInt(QStringLiteral("Provisional"), Value); }
    void SetSold(int Value) { SetInt(QStringLiteral("Sold"), Value); }
    void SetSoldOrig(int Value) { SetInt(QStringLiteral("SoldOrig"), Value); }
    void SetVacant(int Value) { SetInt(QStringLiteral("Vacant"), Value); }
    void SetVacantOrig(int Value) { SetInt(QStringLiteral("VacantOrig"), Value); }
    void SetWaitinglists(int Value) { SetInt(QStringLiteral("Waitinglists"), Value); }

private:
    bool IsOpen();
    int Int(const QString& AField);
    int IntOrMinus(const QString& AField);
    void SetInt(const QString& AField, int Value);
};

class TRoomBookingStatusInsaleFX : public TBaseRoomBookingStatusInsaleFX {
public:
    using TBaseRoomBookingStatusInsaleFX::TBaseRoomBookingStatusInsaleFX;

    // AStartDate and AEndDate as "yyyymmdd"; a hotel below 0 and an empty list select all.
    void SelectByRoomType(int AHotelNumber, const QString& AStartDate, const QString& AEndDate, const QString& ARoomTypeCSV);
    void OpenBetweenDates(const TRoomBookingStatusParams& AParams);
};
