#pragma once
// The records through which the arrangement engine, the reservation manager, the report
// forms and the arrangement-line data class hand arrangement data to each other: the request
// that hands a changed room or hall line to arrangement generation and what generation
// answers about recreating the reservation's arrangement (Old_ and New_ pairs carry a
// booking's values before and after the change), the values of one line as the engine
// writes it, a ware plan's criteria, and the notice that an arrangement is not available.
// The records the data class itself takes are the foundation's (ArrangementLineTL.h).
// Records hold their texts by value: a copy copies them.
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Platform/rtl/Object.h"
#include "Units/foundation/ArrangementLineTL.h"
#include "Units/foundation/ReservationTL.h"

#include <QString>
#include <QStringList>

class TClientDataSet;
class TDbState;

// What an arrangement update did about recreating the arrangement.
enum class TUpdateArrangementResult {
    uarRecreateNotCalledShouldNotBeCalled,
    uarRecreateNotCalledShouldBeCalled,
    uarRecreateCalled,
};

// Grouping of the ware plan.
enum class TGroupByType {
    gbtDay,
    gbtWeek,
    gbtMonth,
};

// The criteria of a ware plan, passed to the engine's ware-plan select.
struct TArrangementWarePlanData {
    TReservationTypeSet AResTypeSet;
    QString AWareTypes;
    QString AHotelNumberCSV;
    QString ADepartmentNumberCSV;
    QString AWareGroupNumberCSV;
    QString AWareNumberCSV;
    QString AFromTime;
    QString AToTime;
    QString AReservationStatusKeyCSV;
    bool AUseTime = false;
    bool AIncludeLinesWithOutDepartment = false;
    bool ASortByDepartments = false;
    TDateTime AFromDate;
    TDateTime AToDate;
    bool AShowWareLinkGroup = false;
    bool ASortWareGroups = false;
    bool AAlwaysCreateDataFields = false;
    bool AShowSeparateWareLink = false;
    bool AShowOnlyOncePerDepartment = false;
    TWarePlanSearchType ASearchType = TWarePlanSearchType::wpstUnknown;
    QString ASearchReferenceNumberCSV;
    TGroupByType AGroupByType = TGroupByType::gbtDay;
};

// Every value of one arrangement line as the engine writes it; the fields mean the
// same-named columns of ArrangementLines.
struct TArrangementLineParams {
    TDbState* State = nullptr;
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    int LineNumber = 0;   // the room line
    int ArrangementLineNumber = 0;
    QString Date;
    int PacketItemNumber = 0;
    QString Time;
    double Price = 0;
    int Pieces = 0;
    QString WareText;
    QString PlaceText;
    int WareNumber = 0;
    int HallNumber = 0;
    QString DepartureTime;
    int Priority = 0;
    int Correction = 0;
    int FK_ExDepartment = 0;
    int FK_PacketChargeDepartment = 0;
    int FK_HallNumber = 0;
    int FK_HallLineNumber = 0;
    bool ReadOnly = false;
    QString AttachedRoomLine;
    TDateTime LastUpdDateStamp;
    QString Note;
    int FK_CurrencyCountryNumber = 0;
    double CurrencyRate = 0;
    bool IsUserModified = false;
    bool IsPiecesUserModified = false;
    int PiecesModifiedDiff = 0;
    QString PacketItemTime;
    int PacketItemWareNumber = 0;
    QString PacketItemWaretext;
    double PacketItemPrice = 0;
    int OldPieces = 0;               // the values before the change
    int OldPiecesModifiedDiff = 0;
    int HotelNumber = 0;
    int HotelCustomerNumber = 0;
    int Treater = 0;                 // the treating staff resource
    int TreaterLineID = 0;           // its booking line
    bool WareHasRule = false;
    QStringList Departments;         // department numbers
    bool ArrLineIsMultiChanged = false;   // the change goes to several sub-reservations
};

// One line update: the in-memory lines and their departments are the caller's.
struct TArrangementUpdateArrLineParam {
    TDbState* State = nullptr;
    int ArrangementLinenumber = 0;
    TClientDataSet* cdsDataset = nullptr;
    TClientDataSet* cdsDepDataset = nullptr;
    TArrangementLineParams ArrangementLineParams;
    bool ForceRecreate = false;
    int PrevArrLineNumber = 0;
    int OriginalPieces = 0;
    int ToleranceMinutes = 0;
};

// The payload of the notice that an arrangement is not available, which the engine sends
// and the reservation window shows.
class TArrangementNotAvail : public TObject {
public:
    int ReferenceNumber = 0;
    int GuestNumber = 0;
    bool AllowOverbooking = false;
    bool ShowMessage = false;
    bool MessageShown = false;
    QString Message;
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
