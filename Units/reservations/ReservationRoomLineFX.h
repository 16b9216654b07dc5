#pragma once
// TReservationRoomLineFX: the data class of table ReservationRoomline. A room line books one
// room, or a block of identical rooms, of one room type for a period, with up to four
// products that follow one another during the stay, each from its own start day and with an
// optional hand-set price. A reservation reaches its room lines only through the guest links
// of ReservationRoomLineXTab.
//
// Product periods, with A the line's arrival and D its departure (date plus time):
//   period 1  product 1  from A              to A + Day2 - 1 (D when Day2 < 1)
//   period 2  product 2  from A + Day2 - 1   to A + Day3 - 1 (D when Day3 < 1)
//   period 3  product 3  from A + Day3 - 1   to A + Day4 - 1 (D when Day4 < 1)
//   period 4  product 4  from A + Day4 - 1   to D
// A period ends on the day the next starts. The day price of a line or reservation comes
// from the database's procedure "ProductPricesDay", kept prepared for the whole process.
//
// The report selects (cleaning list, week plan, parent rooms, price updates) are in
// ReservationRoomLineReportSelects.cpp.
#include "Units/foundation/ProductTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/tables/BaseReservationRoomlineFX.h"

#include <QString>

class TDbState;

class TReservationRoomLineFX : public TBaseReservationRoomlineFX {
public:
    using TBaseReservationRoomlineFX::TBaseReservationRoomlineFX;

    // --- the line's period: ArrivalDate and ArrivalTime (DepartureDate and DepartureTime)
    // read together; a line without a time starts (ends) at midnight of its date.
    TDateTime Arrival();
    void SetArrival(TDateTime Value);
    TDateTime Departure();
    // Also clears Day2, Day3 and Day4 (in this order) whose period would start after the
    // new departure.
    void SetDeparture(TDateTime Value);
    TDateTime Arrival1() { return Arrival(); }
    TDateTime Departure1();
    TDateTime Arrival2();
    TDateTime Departure2();
    TDateTime Arrival3();
    TDateTime Departure3();
    TDateTime Arrival4();
    TDateTime Departure4() { return Departure(); }

    // --- selects (the caller opens)
    // The room lines of the reservation (of one guest when AGuestNumber is 0 or more), one
    // row per guest link.
    void SelectFromReservationNumber(int AReferenceNumber, int AGuestNumber);
    // One line, one row per guest link.
    void SelectFromReservationRoomLineNumber(int AReferenceRoomLineNumber);
    // The guest rows of the reservation (of one guest when AGuestNumber is 0 or more), each
    // once per room line it is linked to, with the line's BookedTypeNumber.
    void SelectFromReservationNumberNew(int AReferenceNumber, int AGuestNumber);
    // Narrows a select placed before to lines whose booked room type is of the hotel; a
    // negative number adds nothing.
    void SelectBySearchHotelNumber(int ASearchHotelNumber);
    void SelectHotelNumbersFromReservationNumber(int AReferenceNumber);
    // The line's rows of guests in house.
    void GetInhouseReservations(int ALineNumber);
    void SelectMinimumArrivalDate(int AHotelNumber);
    void SelectProductNumber(int AReferenceNumber, int AGuestNumber);
    void SelectRoomNumber(int AReferenceNumber, int AGuestNumber);
    void SelectRoomTypeNumber(int AReferenceNumber, int AGuestNumber);

    // --- report selects
    // The next arrivals in a room: parameters FromDate, MaxDate (date texts) and RoomNumber.
    // Built at once.
    void SelectForCleaningReport();
    // The last departure from a room on or before FromDate; parameters FromDate, RoomNumber.
    // Built at once.
    void SelectForCleaningReportDep();
    // The lines of one reservation (parameter Ref) on one day (parameter Date) for the
    // guest rows of the statuses. Built at once.
    void SelectForWeekPlanReport(const QString& AStatuses);
    // The reservations of a period for the week plan: one row per guest row, room line with
    // rooms and address link. Lists are whole numbers; anything else raises.
    void SelectForWeekPlanReportDetail(bool ASSelectWithoutType, bool AIncludeOutOfOrder, TDateTime AFromDate,
                                       TDateTime AToDate, const QString& AStatuses, const QString& ATypes,
                                       const QString& AHotelNumbers, TReportOwnerReservation Aror,
                                       TShowForDateType ADateType, const QString& ACustomerNumberCSV, bool ACreatedAfter,
                                       bool AModifiedAfter, bool ACancelledAfter, TDateTime ACreateModAfterDateFrom,
                                       TDateTime ACreateModAfterDateTo);
    // Child rooms of the hotel booked from the system date on while their parent room has
    // no covering line: RoomNumber, Arrival, Departure.
    void SelectMissingOccupied(int AHotelNumber);
    // The lines from ASystemDate on that use one of the products; with AUsePo only where
    // that product's price is not set by hand. Each line once.
    void SelectForLastUpdDateStampUpdate(const QString& AProductNumberCSV, TDateTime ASystemDate, bool AUsePo);

    // --- questions and updates on data classes of their own
    static bool Exists(TDbState* AState, int ALineNumber);
    // The line's arrival and departure; both stay as they were when the line does not exist.
    static void FindExistingArrivalAndDeparture(int ALineNumber, TDateTime& AArrival, TDateTime& ADeparture);
    // The first line's value of the guest row; 0 when none.
    static int GetProductNumber(int AReferenceNumber, int AGuestNumber);
    static int GetRoomNumber(int AReferenceNumber, int AGuestNumber);
    static int GetRoomTypeNumber(int AReferenceNumber, int AGuestNumber);
    // The key system of the room allocated to the guest row's line; 0 when none.
    static int GetKeySystemFromRoom(int aReferenceNumber, int aGuestNumber);
    // The earliest arrival of a line of the hotel; 0 when none.
    static TDateTime GetMinimumArrivalDate(int AHotelNumber);
    // The hotels of the room types booked on the reservation, joined by ",".
    static QString GetHotelNumbersForReferenceNumber(TDbState* AState, int AReferenceNumber);
    static bool IsRoomlineInhouse(int ALineNumber);
    // The reservation's room lines; its rooms (0 without lines); the room number of its
    // first line (empty when that line has no room).
    static int GetCount(int AReferenceNumber);
    static int GetNumberOfRooms(int AReferenceNumber);
    static QString GetFirstRoomNumber(int AReferenceNumber);
    // True when the update ran (also when no line has the number), false when it failed.
    static bool ToggleAllocationLocked(TDbState* AState, int ALineNumber);
    static bool SetAllocationLocked(TDbState* AState, int ALineNumber, bool Value);
    static bool UpdateKeyPinCode(TDbState* AState, int ALineNumber, const QString& AKeyPinCode);
    // Errors reach the caller.
    static void ModifyArrivalTime(TDbState* AXState, int ALineNumber, TDateTime NewArrivalTime);

    // The price on ADate of the line, every guest link adding its part: the hand-set price
    // of the day's period times ANumberOfRooms, or the database's day price when ADate lies
    // in the period. AProductNumber is the period's product.
    static Currency GetProductDayPriceFromReservation(int AReservationRoomLineNumber, TDateTime ADate, int ANumberOfRooms,
                                                      TPersonTypeSet APersonTypeSet, int& AProductNumber);
    // The same for the guest rows of a reservation (all of them for guest 0), each row's
    // hand-set price added once and its own paying persons counted.
    static Currency GetProductDayPriceFromReservation(int AReferenceNumber, int AGuestNumber, TDateTime ADate,
                                                      int ANumberOfRooms, TPersonTypeSet APersonTypeSet,
                                                      int& AProductNumber);

private:
    void SelectFromRoomLineAndLinks(const QString& AMethod);
    void SelectLineColumn(const QString& AColumn, int AReferenceNumber, int AGuestNumber);
};

namespace ReservationRoomLineFX {
class TUnitController {
public:
    // Starts without the day-price procedure.
    static void Initialization();
    // Frees it.
    static void Finalization();
};
}   // namespace ReservationRoomLineFX
