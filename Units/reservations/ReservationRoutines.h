#pragma once
// The database routines of the reservations that the embedded engine runs in place of the
// suite's server:
// - ProductPricesDay (OldProductNumber, ArrivalDate, DepartureDate, PriceDate,
//   OldRoomTypeNumber, NumberOfRooms, AdultPax, Child1Pax, Child2Pax, AGetPackage; outputs
//   CalcPriceDay, Addon): the day price of a product for one day of a stay from the product's
//   ProductPrice row of that room type and day, and the add-on of the day as an arrival,
//   stay or departure day; the departure day of a stay of nights gives its add-on alone
//   (StayDayPrice), so that the days of a stay sum to its price;
// - productdayprice (arrival, departure, adults, children1, children2, productname, date,
//   roomtypenumber): one row with the column result, the day price of the product of that
//   name for one room of the type on that day ("yyyymmdd") for those persons, with the day's
//   add-on as an arrival, stay or departure day of the stay ("yyyymmdd" texts); 0 when the
//   product or its price row is missing;
// - ProductPrices and CalcAddonPrice, a stay's price and its add-ons summed from those day
//   prices (ProductPriceRoutines.h);
// - InactivateSegment (OldSegment, NewSegment): moves customers and reservations to the new
//   market segment and marks the old one deleted;
// - the scalar function dbo.GetArrDepartureDate (date text, time text): the hotel day of a
//   departure, the day before when it leaves at or before the hotel day's start;
// - UpdateDetailedReservationLog (AReferenceNumber, AGuestNumber, AFollowupNumber): adds the
//   reservation guest's current values to the ReservationLog text of a reservation log
//   entry, one "Name: value" line each, so that the contacts grid shows what the booking
//   looked like when the entry was written; nothing is written when the follow-up or the
//   guest row does not exist;
// - the owner-reservation routines of the owner house settlement (OwnerReportRoutines.h);
// - the routines of the reservation query class (ReservationQueryRoutines.h), the
//   functions the folio and check-in and check-out selects call (ReservationStayRoutines.h),
//   the prices and rates of a reservation (ReservationPriceRoutines.h) and its copy into
//   another database (ReservationCopyRoutines.h).
#include "Platform/database/DbValue.h"
#include "Platform/rtl/DateTime.h"

#include <array>

class TDbSession;

namespace ReservationRoutines {

// Where the price grid stops: a count above it is priced as this many persons.
constexpr int MaxPriceGridPersons = 9;
// The hotel day's start when the hotel setup holds none.
inline constexpr char DefaultArr24HoursStarts[] = "07:00";

// The day price of a product for one day ADay of a stay from AArrival to ADeparture (0 when
// unknown: no add-on): the ProductPrice grid's price of the persons (adults, first and
// second children) times the rooms, and the add-on of the day as the arrival, a stay or the
// departure day. 0 without a price row or rooms.
struct TDayPrice {
    Currency Price;
    Currency Addon;
};
TDayPrice DayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AArrival, TDateTime ADeparture, TDateTime ADay,
                   int ARooms, const std::array<int, 3>& APersons);
// The same with the add-on taken for other persons than the price (a part of a stay whose
// add-ons follow the guests really staying).
TDayPrice DayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AArrival, TDateTime ADeparture, TDateTime ADay,
                   int ARooms, const std::array<int, 3>& APersons, const std::array<int, 3>& AAddonPersons);

// The part of a stay's price that the day ADay of the stay AArrival to ADeparture holds: its
// price and add-on, but on the departure day (after the arrival day), which is no night, its
// add-on alone, as StayPrice counts it.
TDayPrice StayDayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AArrival, TDateTime ADeparture,
                       TDateTime ADay, int ARooms, const std::array<int, 3>& APersons);

// The day prices (price and add-on) of ADays nights from AFrom, summed; at least one day is
// priced, so a day product's stay that ends on its arrival day costs its day. The add-ons
// follow the whole stay AStayArrival to AStayDeparture: when the nights reach the stay's
// departure, the departure day's add-on (not its price) belongs to them too.
struct TStayPrice {
    Currency First;    // the first day's price and add-on
    Currency Total;    // every day's price and add-on
    Currency Addons;   // the add-ons within Total
};
TStayPrice StayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AStayArrival, TDateTime AStayDeparture,
                     TDateTime AFrom, int ADays, int ARooms, const std::array<int, 3>& APersons);
// The same with the add-ons taken for AAddonPersons.
TStayPrice StayPrice(TDbSession& ASession, int AProduct, int ARoomType, TDateTime AStayArrival, TDateTime AStayDeparture,
                     TDateTime AFrom, int ADays, int ARooms, const std::array<int, 3>& APersons,
                     const std::array<int, 3>& AAddonPersons);

// The day of a departure at ATime on the date ADate ("yyyymmdd") as the hotel counts it;
// Null when the date is Null or not a date.
TDbValue GetArrDepartureDate(TDbSession& ASession, const QList<TDbValue>& AArgs);

class TUnitController {
public:
    // Registers the routines with the engine.
    static void Initialization();
    static void Finalization() {}
};

}   // namespace ReservationRoutines
