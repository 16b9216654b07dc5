// The reservation manager's arrangement update of a changed row, and the two copies of a
// reservation under a new number: within the database and into another one.
#include "Units/reservationmanager/ReservationMX.h"

#include "Platform/rtl/Exception.h"
#include "Units/conference/ArrangementUtilsMX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtQuery.h"
#include "Units/foundation/StringCL.h"
#include "Units/login/LoginSMX.h"
#include "Units/numberseries/IdentityFX.h"
#include "Units/reservationmanager/ReservationMXRows.h"
#include "Units/reservations/HallLineFX.h"
#include "Units/reservations/ReservationAddressFX.h"
#include "Units/reservations/ReservationFX.h"
#include "Units/reservations/ReservationMainFX.h"
#include "Units/reservations/ReservationRoomLineFX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomFX.h"

#include <cmath>

namespace {

constexpr int ArrangementPeriods = 4;
// New products the arrangement engine reads as "the period's product is gone" and as a
// product driven by a scheme pattern.
constexpr int ProductRemoved = -2;
constexpr int ProductFromScheme = -3;
constexpr int NoHotel = -1;
constexpr int NoDepartment = -1;

const QString SGuestNotFound = QStringLiteral("Error, Guest: %1 NOT FOUND IN DataSet");
const QString SRoomLineNotFound = QStringLiteral("Error, RoomLine: %1 NOT FOUND IN DataSet");
const QString SMainReservationStatus = QStringLiteral("Reservation cannot be booked because of mainreservation's status!");
const QString CountTag = QStringLiteral("/*ReservationPerson.GiveResNewNumber*/");

TDateTime DateOfText(const QString& ADate8)
{
    return TDateTime(std::floor(double(TString::ToDateTime(ADate8))));
}

// The stay and products of a guest row or room line, whose accessors name them alike.
struct TRowStay {
    TDateTime Arrival;   // dates only
    TDateTime Departure;
    QString ArrivalTime;
    QString DepartureTime;
    int Products[ArrangementPeriods] = {};
    int Days[ArrangementPeriods + 1] = {};   // Days[2..4]: start day of the period; 0 none
    int Children1 = 0;
    int Children2 = 0;

    int Day(int APeriod) const { return APeriod >= 2 && APeriod <= ArrangementPeriods ? Days[APeriod] : 0; }
};

template <typename TAccess>
TRowStay StayOf(const TAccess& AAccess)
{
    TRowStay stay;
    stay.Arrival = DateOfText(AAccess.ArrivalDate());
    stay.Departure = DateOfText(AAccess.DepartureDate());
    stay.ArrivalTime = AAccess.ArrivalTime();
    stay.DepartureTime = AAccess.DepartureTime();
    stay.Products[0] = AAccess.ProductNumber();
    stay.Products[1] = AAccess.ProductNumber2();
    stay.Products[2] = AAccess.ProductNumber3();
    stay.Products[3] = AAccess.ProductNumber4();
    stay.Days[2] = AAccess.Day2();
    stay.Days[3] = AAccess.Day3();
    stay.Days[4] = AAccess.Day4();
    stay.Children1 = AAccess.Children1();
    stay.Children2 = AAccess.Children2();
    return stay;
}

// Makes the row with that number current; false when the dataset does not hold it.
bool MakeCurrent(TExtQuery* AFX, const QString& AField, int AValue)
{
    if (!ReservationMXRows::Loaded(AFX))
        return false;
    TBasicClient& client = *AFX->Client();
    if (!client.Eof() && client.FieldByName(AField)->AsInteger() == AValue)
        return true;
    return client.Locate(AField, Variant(AValue));
}

// The count of a GiveResNewNumber select on the state: the first line, and the guest line
// when a guest narrows it.
int CountOn(TDbState* AState, const QString& AFirstLine, const QString& AGuestLine)
{
    return ReservationSQL::FirstInteger(AState, AGuestLine.isEmpty() ? AFirstLine : AFirstLine + u'\n' + AGuestLine, 0);
}

// The last number of a block of ACount drawn from the series; 0 without numbers to reserve.
int ReserveBlock(TIdentityType AType, int ACount, int AHotelNumber = NoHotel)
{
    if (ACount < 1)
        return 0;
    return TIdentityFX::GetNext(AType, ACount, AHotelNumber, NoDepartment, TDateTime(), nullptr);
}

// The first number of the block whose last number is ALast; 0 for no block.
int FirstOfBlock(int ALast, int ACount)
{
    return ACount < 1 ? 0 : ALast - ACount + 1;
}

}   // namespace

void TReservationMX::UpdateArrangement(int aReferenceNumber, int aGuestNumber, int AOldProductNumber, int AOldProductNumber2,
                                       int AOldProductNumber3, int AOldProductNumber4, int ANewProductNumber, int AOldDay2,
                                       int AOldDay3, int AOldDay4, int AOldAdults, int ANewAdults, int AOldChildren1,
                                       int AOldChildren2, int AOldNumberOfRooms, int ALineNumber, TDateTime AOldStartDate,
                                       TDateTime AOldEnddate, Currency ADiscountPercent, int AHotelNumber)
{
    // The rows are made current before anything is read from them, so that every period
    // reads the row the caller names.
    if (!MakeCurrent(FReservation, QStringLiteral("GuestNumber"), aGuestNumber))
        throw Exception(SGuestNotFound.arg(aGuestNumber));
    if (!MakeCurrent(FReservationRoomLine, QStringLiteral("LINENUMBER"), ALineNumber))
        throw Exception(SRoomLineNotFound.arg(ALineNumber));
    auto& line = *FReservationRoomLine->Properties;
    const bool guestLevel = aGuestNumber != 0;
    const TRowStay row = guestLevel ? StayOf(*FReservation->Properties) : StayOf(line);

    const bool newSplit = row.Day(2) > 0;
    const bool oldSplit = AOldDay2 > 0;
    const int newPieces = guestLevel ? 1 : line.NumberOfRooms();
    const int oldProducts[ArrangementPeriods] = {AOldProductNumber, AOldProductNumber2, AOldProductNumber3, AOldProductNumber4};
    const int oldDays[ArrangementPeriods + 1] = {0, 0, AOldDay2, AOldDay3, AOldDay4};
    const auto oldDay = [&](int APeriod) { return APeriod >= 2 && APeriod <= ArrangementPeriods ? oldDays[APeriod] : 0; };
    const auto daysAfter = [](TDateTime AStart, int ADay) { return TDateTime(std::floor(double(AStart)) + ADay - 1); };

    // The main row's stay, date and time.
    TDateTime mainArrival, mainDeparture;
    {
        TExtQuery main(nullptr, FReservation->State());
        main.SelectSQL().Add(QStringLiteral("SELECT ArrivalDate, ArrivalTime, DepartureDate, DepartureTime FROM Reservations "
                                            "WHERE ReferenceNumber = %1 AND GuestNumber = 0")
                                 .arg(aReferenceNumber));
        main.Open();
        if (!main.IsEmpty()) {
            mainArrival = ReservationSQL::DateAndTime(main.Fields(0)->AsString(), main.Fields(1)->AsString());
            mainDeparture = ReservationSQL::DateAndTime(main.Fields(2)->AsString(), main.Fields(3)->AsString());
        }
    }
    int roomType = line.BookedTypeNumber();
    if (line.RoomNumber() != 0 && TRoomFX::Shared()->LocateX(QStringLiteral("RoomNumber"), Variant(line.RoomNumber())))
        roomType = TRoomFX::Shared()->Properties->RoomTypeNumber();

    for (int k = 1; k <= ArrangementPeriods; ++k) {
        int newProduct = 0;
        if (k == 1)
            newProduct = guestLevel ? ANewProductNumber : ANewProductNumber == ProductRemoved ? ProductRemoved : row.Products[0];
        else {
            if (guestLevel)
                newProduct = ANewProductNumber == ProductFromScheme ? ProductFromScheme : row.Products[k - 1];
            else
                newProduct = ANewProductNumber == ProductRemoved ? ProductRemoved : row.Products[k - 1];
            // A split that is gone takes the later periods' products away.
            if (newProduct == 0 && !newSplit && oldSplit)
                newProduct = ProductRemoved;
        }
        const int oldProduct = oldProducts[k - 1];
        if (guestLevel ? k > 1 && newProduct == 0 : newProduct == 0 && oldProduct == 0)
            break;

        TDateTime oldStart = AOldStartDate;
        if (k > 1)
            oldStart = daysAfter(AOldStartDate, oldDay(k) != 0 ? oldDay(k) : row.Day(k));
        TDateTime oldEnd = AOldEnddate;
        if (k == 1 && (newSplit || oldSplit))
            oldEnd = AOldDay2 != 0 ? daysAfter(AOldStartDate, AOldDay2) : row.Departure;
        else if (k == 2 || k == 3)
            oldEnd = oldDay(k + 1) != 0 ? daysAfter(AOldStartDate, oldDay(k + 1)) : AOldEnddate;
        TDateTime newStart = row.Arrival;
        if (k == 2)
            newStart = daysAfter(row.Arrival, row.Day(2) != 0 ? row.Day(2) : AOldDay2);
        else if (k > 2)
            newStart = daysAfter(row.Arrival, row.Day(k));
        const TDateTime newEnd = k < ArrangementPeriods && row.Day(k + 1) != 0 ? daysAfter(row.Arrival, row.Day(k + 1)) : row.Departure;

        TGenerateArrangementParams params;
        InitGenerateArrangementParams(params);
        params.State = FReservation->State();
        params.Old_ProductNumber = oldProduct;
        params.New_ProductNumber = newProduct;
        params.WhichDay = k;
        params.Old_StartDate = ReservationSQL::DateAndTime(oldStart, row.ArrivalTime);
        params.New_StartDate = ReservationSQL::DateAndTime(newStart, row.ArrivalTime);
        params.Old_EndDate = ReservationSQL::DateAndTime(oldEnd, row.DepartureTime);
        params.New_Enddate = ReservationSQL::DateAndTime(newEnd, row.DepartureTime);
        params.MainResArrival = mainArrival;
        params.MainResDeparture = mainDeparture;
        params.Referencenumber = aReferenceNumber;
        params.GuestNumber = aGuestNumber;
        params.Old_NumberOfPersons = AOldAdults;
        params.New_NumberOfpersons = ANewAdults;
        params.Old_NumberOfChildren1 = AOldChildren1;
        params.New_NumberOfChildren1 = row.Children1;
        params.Old_NumberOfChildren2 = AOldChildren2;
        params.New_NumberOfChildren2 = row.Children2;
        params.Old_Pieces = AOldNumberOfRooms;
        params.New_Pieces = newPieces;
        params.StartProduct = newSplit;
        params.oldStarProduct = oldSplit;
        params.FromNamelist = aGuestNumber > 0;
        params.FirstPersonPays = false;
        params.Linenumber = ALineNumber;
        params.HotelNumber = AHotelNumber;
        params.DisCountPercent = ADiscountPercent;
        params.RoomTypeNumber = roomType;
        TArrangementUtilsMX::GenerateArrangement(params);
    }
}

QString TReservationMX::GiveResNewNumber(TDbState* XState, int OldReferenceNumber, int OldGuestNumber, int& NewReferenceNumber,
                                         int& NewGuestNumber, bool WholeGroup, int AHotelNumber)
{
    try {
        int hotel = AHotelNumber;
        if (hotel == -1) {
            hotel = 0;
            if (NewReferenceNumber == 0 && !TReservationMainFX::GetHotelNumberFromReferenceNumber(OldReferenceNumber, hotel))
                hotel = 0;
        }
        TDbState* state = XState ? XState : TXState::GetDefaultState();
        TExtStoredProc& sp =
            ReservationSQL::CachedProcedure(WholeGroup ? QStringLiteral("CopyReservationGroup") : QStringLiteral("CopyReservation"), XState);
        sp.ParamByName(QStringLiteral("OldReferenceNumber")).SetAsInteger(OldReferenceNumber);
        if (!WholeGroup)
            sp.ParamByName(QStringLiteral("OldGuestNumber")).SetAsInteger(OldGuestNumber);
        sp.ParamByName(QStringLiteral("UserIDNumber")).SetAsInteger(GetLoginSMX().UserIDNumber());

        // A whole group's copy takes every row, so its blocks count every row as well.
        const QString guestLine =
            !WholeGroup && OldGuestNumber > 0 ? QStringLiteral("AND GuestNumber=%1").arg(OldGuestNumber) : QString();
        const QString ofReservation = QString::number(OldReferenceNumber);
        const int addresses = CountOn(
            state, CountTag + QStringLiteral("SELECT COUNT( * ) FROM dbo.ReservationAddressXTab  WITH (NOLOCK) WHERE ReferenceNumber=") + ofReservation,
            guestLine);
        sp.ParamByName(QStringLiteral("FirstAddressNumber")).SetAsInteger(ReserveBlock(TIdentityType::idtAddress, addresses));
        const int halls = CountOn(
            state, CountTag + QStringLiteral("SELECT COUNT( * ) FROM dbo.ReservationConferenceline  WITH (NOLOCK) WHERE ReferenceNumber=") + ofReservation,
            QString());
        const int lines = CountOn(
            state, CountTag + QStringLiteral("SELECT COUNT( * ) FROM dbo.ReservationRoomLineXTab  WITH (NOLOCK) WHERE ReferenceNumber=") + ofReservation,
            guestLine);
        sp.ParamByName(QStringLiteral("FirstRoomLineNumber")).SetAsInteger(ReserveBlock(TIdentityType::idtRoomline, halls + lines));

        if (NewReferenceNumber == 0)
            NewReferenceNumber = ReserveBlock(TIdentityType::idtReservation, 1, hotel);
        // The procedure object is kept between calls: a number not passed must not stay.
        sp.ParamByName(QStringLiteral("NewReferenceNumberOverwrite")).SetAsInteger(NewReferenceNumber > 0 ? NewReferenceNumber : 0);

        sp.ExecProc();
        NewReferenceNumber = sp.ParamByName(QStringLiteral("NewReferenceNumber")).AsInteger();
        if (!WholeGroup)
            NewGuestNumber = sp.ParamByName(QStringLiteral("NewGuestNumber")).AsInteger();
        return NewReferenceNumber < 0 ? SMainReservationStatus : QString();
    } catch (const Exception& E) {
        return E.Message();
    }
}

bool TReservationMX::CopyReservationToDB(TDbState* AXState, const QString& ADatabaseName, int aReferenceNumber, int AUserIDNumber,
                                         TReservationNumber& ReservationNumber)
{
    // The reservation numbers are kept per hotel: the copy's comes from the series of the
    // reservation's own hotel. A reservation without a head has no hotel and nothing to copy.
    // That draw, the one that can fail, comes first, so that a failed copy has drawn no
    // address or line block.
    int hotel = 0;
    if (!TReservationMainFX::GetHotelNumberFromReferenceNumber(aReferenceNumber, hotel))
        return false;
    const int reference = ReserveBlock(TIdentityType::idtReservation, 1, hotel);
    const int addresses = TReservationAddressFX::GetCount(aReferenceNumber);
    const int lines = TReservationRoomLineFX::GetCount(aReferenceNumber) + THallLineFX::GetCount(aReferenceNumber);
    const int firstAddress = FirstOfBlock(ReserveBlock(TIdentityType::idtAddress, addresses), addresses);
    const int firstLine = FirstOfBlock(ReserveBlock(TIdentityType::idtRoomline, lines), lines);
    return TReservationFX::CopyReservationToDB(AXState, ADatabaseName, aReferenceNumber, firstAddress, firstLine, AUserIDNumber,
                                               reference, ReservationNumber);
}
