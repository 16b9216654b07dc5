#include "Units/availability/RoomMX.h"

#include "Units/availability/RoomBookingStatusFX.h"
#include "Units/availability/RoomTypeMX.h"
#include "Units/customers/CustomerFX.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/DataComponents.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/login/LoginSMX.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/reservations/RoomTypeFX.h"
#include "Units/settings/HotelSetupTX.h"

#include <algorithm>
#include <cmath>

namespace {

// The room's hotel as a hotel customer number; -1 when unknown.
int HotelCustomerOfHotel(int AHotelNumber)
{
    int customer = -1;
    if (AHotelNumber < 0 || !TCustomerFX::GetCustomerNumberFromHotelNumber(AHotelNumber, customer))
        return -1;
    return customer;
}

// Room in room with its availability check: both settings on for the hotel.
bool ParentRuleApplies(int AHotelCustomerNumber)
{
    return THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, AHotelCustomerNumber) &&
           THotelSetupTX::SettingBool(TSetting::hsCheckForAvailabilityOnRoomRelatedToSubRoom, AHotelCustomerNumber);
}

int Day(TDateTime AValue)
{
    return int(std::floor(AValue.Value()));
}

// The vacant rooms of the parent types in the period, their client dataset open.
std::unique_ptr<TVacantRoomsFX> VacantRooms(TDateTime AStart, TDateTime AEnd, int AHotelNumber, const QString& AHotelNumbers,
                                            const QString& ARoomTypes, int AHotelCustomerNumber)
{
    auto vacant = std::make_unique<TVacantRoomsFX>();
    TRoomBookingStatusParams params;
    params.Clear();
    params.StartDate = AStart;
    params.EndDate = AEnd;
    params.HotelNumber = AHotelNumber;
    params.HotelNumberStr = AHotelNumbers;
    params.RoomTypeNumberStr = ARoomTypes;
    params.IncludeOccupiedInOFS = THotelSetupTX::SettingBool(TSetting::hsIncludeOccupiedInOFS, AHotelCustomerNumber);
    params.DoOpen = false;
    params.CalculateOccupied = false;
    vacant->OpenVacantBetweenDates(params);
    vacant->Client()->Open();
    return vacant;
}

// Sums of the vacant rows of a day (and of a room type when above 0).
struct TDaySums {
    int Vacant = 0;
    int Occupied = 0;
    int Sold = 0;
};

TDaySums SumsOf(TVacantRoomsFX& AVacant, TDateTime ADay, int ARoomType)
{
    TDaySums sums;
    TBasicClient& rows = *AVacant.Client();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (Day(AVacant.DateStamp()) != Day(ADay) || (ARoomType > 0 && AVacant.RoomTypeNumber() != ARoomType))
            continue;
        sums.Vacant += AVacant.Vacant();
        sums.Occupied += AVacant.Occupied();
        sums.Sold += AVacant.Sold();
    }
    return sums;
}

}   // namespace

// ---------------------------------------------------------------------------------------
// The period list

void TRoomPeriodData::Add(int ARoomNumber, int ALineNumber, TDateTime AArrivalDate, TDateTime ADepartureDate)
{
    *this = TRoomPeriodData();
    RoomNumber = ARoomNumber;
    LineNumber = ALineNumber;
    ArrivalDate = AArrivalDate;
    DepartureDate = ADepartureDate;
    const int parent = TRoomFX::GetParentRoomID(ARoomNumber);
    if (parent <= 0)
        return;
    ParentRoomNumber = parent;
    ParentRoomTypeNumber = TRoomFX::GetRoomTypeNumber(parent);
    HotelNumber = TRoomTypeFX::GetRoomTypeNumberHotelNumber(ParentRoomTypeNumber);
    TRoomFX::isParentRoomEmpty(parent, AArrivalDate, ADepartureDate, EmptyDates);
}

void TRoomPeriodList::AddData(int ARoomNumber, int ALineNumber, TDateTime AArrivalDate, TDateTime ADepartureDate)
{
    const auto at = std::lower_bound(FItems.begin(), FItems.end(), ARoomNumber,
                                     [](const std::unique_ptr<TRoomPeriodData>& AItem, int AKey) { return AItem->RoomNumber < AKey; });
    if (at != FItems.end() && (*at)->RoomNumber == ARoomNumber)
        return;
    auto item = std::make_unique<TRoomPeriodData>();
    item->Add(ARoomNumber, ALineNumber, AArrivalDate, ADepartureDate);
    FRoomNumberList << ARoomNumber;
    if (item->ParentRoomTypeNumber > 0) {
        if (!FParentRoomTypeList.contains(QString::number(item->ParentRoomTypeNumber)))
            FParentRoomTypeList << QString::number(item->ParentRoomTypeNumber);
        FEarliestArrivalDate = std::min(FEarliestArrivalDate, item->ArrivalDate);
        FLatestDepartureDate = std::max(FLatestDepartureDate, item->DepartureDate);
    }
    if (item->HotelNumber >= 0 && !FHotelNumberList.contains(QString::number(item->HotelNumber)))
        FHotelNumberList << QString::number(item->HotelNumber);
    FItems.insert(at, std::move(item));
}

// ---------------------------------------------------------------------------------------
// TRoomMX

bool TRoomMX::GetRoomKey(int ARoomNumber, int AHotelCustomerNumber, int& ARoomKey)
{
    ARoomKey = -1;
    int hotel = -1;
    if (!TCustomerFX::GetHotelNumberFromCustomerNumber(AHotelCustomerNumber, hotel))
        return false;
    ARoomKey = TRoomFX::GetRoomIDFromRoomNumber(ARoomNumber, hotel);
    return ARoomKey != -1;
}

int TRoomMX::GetHotelCustomerNumber(int ARoomNumber)
{
    return HotelCustomerOfHotel(TRoomFX::GetHotelNumber(ARoomNumber));
}

int TRoomMX::DeleteOutOfOrderAndOutForService(TDbState* AState, int ARoomNumber)
{
    TExtStoredProc procedure(nullptr, QStringLiteral("DeleteOutOfOrderAndOutForService"), AState);
    procedure.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomNumber);
    procedure.ExecProc();
    return procedure.ParamByName(QStringLiteral("DeletedRows")).AsInteger();
}

TRoomInUseWhereSet TRoomMX::IsRoomInUse(int ARoomNumber, bool ACheckOOOOFS)
{
    TRoomInUseWhereSet result;
    const auto count = [](const QStringList& ALines) {
        TExtSQLQuery query(nullptr, TXState::GetDefaultState());
        for (const QString& line : ALines)
            query.SQL().Add(line);
        query.Open();
        return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
    };
    if (count({QStringLiteral("/*TRoomMX.IsRoomInUse*/ SELECT COUNT(*) FROM RoomAllocationProfileXTab WITH (NOLOCK) WHERE "
                              "RoomNumber=%1")
                   .arg(ARoomNumber)}) > 0)
        result.Include(TRoomInUseWhere::riuwAllocationProfile);
    // Out-of-order and out-for-service lines count only when asked for.
    if (count({QStringLiteral("/*TRoomMX.IsRoomInUse*/ SELECT COUNT(*) FROM ReservationRoomline RL  WITH (NOLOCK)"),
               ACheckOOOOFS ? QStringLiteral("WHERE 1=1")
                            : QStringLiteral("INNER JOIN ReservationRoomLineXTab RLX  WITH (NOLOCK) ON RL.LINENUMBER=RLX.LINENUMBER "
                                             "AND RLX.ReferenceNumber>0"),
               QStringLiteral("AND RL.RoomNumber=%1").arg(ARoomNumber)}) > 0)
        result.Include(TRoomInUseWhere::riuwReservation);
    return result;
}

bool TRoomMX::IsRoomAvailable(int ARoomNumber, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                              TRoomNotAvailableReason& ANotAvailableReason, int& ARoomHotelCustomerNumber)
{
    ARoomHotelCustomerNumber = ARoomNumber < 1 ? GetLoginSMX().HotelCustomerNumber() : GetHotelCustomerNumber(ARoomNumber);
    ANotAvailableReason = TRoomNotAvailableReason::rnaNone;
    if (ARoomNumber < 1 && ALineNumber < 1)
        return true;
    if (!TRoomFX::IsRoomAvailable(ARoomNumber, ALineNumber, AArrival, ADeparture, ANotAvailableReason))
        return false;
    if (ARoomNumber >= 1 && ParentRuleApplies(ARoomHotelCustomerNumber) &&
        !IsParentRoomAvailable(ARoomNumber, AArrival, ADeparture)) {
        ANotAvailableReason = TRoomNotAvailableReason::rnaNoParentRoom;
        return false;
    }
    return true;
}

bool TRoomMX::IsRoomAvailable(int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                              TRoomNotAvailableReason& ANotAvailableReason, int& ARoomHotelCustomerNumber)
{
    return IsRoomAvailable(-1, ALineNumber, AArrival, ADeparture, ANotAvailableReason, ARoomHotelCustomerNumber);
}

bool TRoomMX::IsParentRoomAvailable(int ARoomNumber, TDateTime AArrival, TDateTime ADeparture)
{
    const int parent = TRoomFX::GetParentRoomID(ARoomNumber);
    if (parent <= 0)
        return true;
    QList<TDateTime> emptyDays;
    if (!TRoomFX::isParentRoomEmpty(parent, AArrival, ADeparture, emptyDays))
        return true;
    const int parentType = TRoomFX::GetRoomTypeNumber(parent);
    const int hotel = TRoomTypeFX::GetRoomTypeNumberHotelNumber(parentType);
    const std::unique_ptr<TVacantRoomsFX> vacant =
        VacantRooms(AArrival, ADeparture, hotel, QString(), QString::number(parentType), HotelCustomerOfHotel(hotel));
    for (const TDateTime day : emptyDays) {
        const TDaySums sums = SumsOf(*vacant, day, 0);
        if (sums.Vacant + sums.Occupied < 1 && sums.Sold > 0)
            return false;
    }
    return true;
}

QList<int> TRoomMX::AvailableRooms(const QList<TRoomPeriodRec>& ARooms)
{
    TRoomPeriodList free;
    for (const TRoomPeriodRec& room : ARooms) {
        TRoomNotAvailableReason reason;
        if (TRoomFX::IsRoomAvailable(room.RoomNumber, room.LineNumber, room.ArrivalDate, room.DepartureDate, reason))
            free.AddData(room.RoomNumber, room.LineNumber, room.ArrivalDate, room.DepartureDate);
    }
    if (free.IsEmpty())
        return {};
    if (ParentRuleApplies(GetLoginSMX().HotelCustomerNumber()))
        return isParentRoomsAvailable(free);
    return free.RoomNumberList();
}

QList<int> TRoomMX::isParentRoomsAvailable(const TRoomPeriodList& ARooms)
{
    std::unique_ptr<TVacantRoomsFX> vacant;
    // The vacancy of every parent type is read once, for the whole period of the list.
    if (!ARooms.ParentTypeNumberCSV().isEmpty())
        vacant = VacantRooms(ARooms.EarliestArrivalDate(), ARooms.LatestDepartureDate(), -1, ARooms.HotelNumberCSV(),
                             ARooms.ParentTypeNumberCSV(), GetLoginSMX().HotelCustomerNumber());
    QList<int> result;
    for (int i = 0; i < ARooms.Count(); ++i) {
        const TRoomPeriodData& room = ARooms.Items(i);
        const bool free = room.ParentRoomNumber <= 0 || !vacant ||
                          std::all_of(room.EmptyDates.begin(), room.EmptyDates.end(), [&](TDateTime ADay) {
                              return SumsOf(*vacant, ADay, room.ParentRoomTypeNumber).Vacant >= 1;
                          });
        if (free)
            result << room.RoomNumber;
    }
    return result;
}

bool TRoomMX::IsRoomChangedBetweenMotherAndChild(int ANewRoomNumberID, int AOldRoomNumberID)
{
    if (ANewRoomNumberID < 1 || AOldRoomNumberID < 1)
        return false;
    return TRoomTypeMX::IsRoomTypeChangedBetweenMotherAndChild(TRoomFX::GetRoomTypeNumber(ANewRoomNumberID),
                                                                TRoomFX::GetRoomTypeNumber(AOldRoomNumberID));
}
