#pragma once
// The request through which the reservation manager and the arrangement engine hand a
// changed room or hall line to arrangement generation, and what generation answers about
// recreating the reservation's arrangement. Old_ and New_ pairs carry a booking's values
// before and after the change.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"

class TDbState;

// What an arrangement update did about recreating the arrangement.
enum class TUpdateArrangementResult {
    uarRecreateNotCalledShouldNotBeCalled,
    uarRecreateNotCalledShouldBeCalled,
    uarRecreateCalled,
};

struct TGenerateArrangementParams {
    TDbState* State = nullptr;       // the caller's state and transaction; generation runs on it
    TDbState* LockState = nullptr;   // for the recreation lock; null lets recreation take its own
    int Old_ProductNumber = 0;
    int New_ProductNumber = 0;       // -2: the period's product is gone; -3: a hall line's scheme
    int WhichDay = 0;                // the product period, 1 to 4
    TDateTime Old_StartDate;
    TDateTime New_StartDate;
    TDateTime Old_EndDate;
    TDateTime New_Enddate;
    TDateTime MainResArrival;        // the main row's stay, date and time of day
    TDateTime MainResDeparture;
    int Referencenumber = 0;
    int GuestNumber = 0;             // 0: the reservation as a whole
    int Old_NumberOfPersons = 0;
    int New_NumberOfpersons = 0;
    int Old_NumberOfChildren1 = 0;
    int New_NumberOfChildren1 = 0;
    int Old_NumberOfChildren2 = 0;
    int New_NumberOfChildren2 = 0;
    int Old_Pieces = 0;
    int New_Pieces = 0;
    bool StartProduct = false;
    bool oldStarProduct = false;
    bool FromNamelist = false;
    bool FirstPersonPays = false;
    int Linenumber = 0;              // the room line, or the hall line's ReservationConfLineNumber
    int HotelNumber = 0;
    Currency DisCountPercent;
    int RoomTypeNumber = 0;
    bool RecreateArrangement = false;
    int Old_PacketNumber = 0;
    int New_PacketNumber = 0;
    int RoomLine = 0;
    int FromProduct = 0;
    int HotelCustomerNumber = 0;
    TUpdateArrangementResult ArrangementResult = TUpdateArrangementResult::uarRecreateNotCalledShouldNotBeCalled;
};

// Clears every field but HotelCustomerNumber, which the caller sets, and allows a full
// recreation (RecreateArrangement True).
void InitGenerateArrangementParams(TGenerateArrangementParams& AParams);
