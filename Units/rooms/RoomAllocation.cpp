// TRoomFX: whether a room can take a stay and what blocks it, and which room to give to a
// stay. The free-time tests run in the database (GetRoomStatus, GetAvailableMins and the
// other rooms' functions); this side builds the conditions around them and the search order.
#include "Units/rooms/RoomFX.h"

#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/DoubleBookingController.h"
#include "Units/rooms/RoomSQL.h"
#include "Units/settings/HotelSetupTX.h"

namespace {

// Room types of this resource type are no rooms to give.
constexpr int ResourceTypeNotAllocated = 2;
// Reservation statuses from out of house on hold no room; with the cashier disabled the
// out-of-house guests still do.
constexpr int OutOfHouseStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

// A text as an SQL literal: in single quotes, the inner ones doubled.
QString Quoted(const QString& AText)
{
    QString inner = AText;
    return QLatin1Char('\'') + inner.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

TDateTime DateAndTimeOf(TDataSet& ARow, const char* ADate, const char* ATime)
{
    return ReservationSQL::DateAndTime(ARow.FieldByName(QString::fromLatin1(ADate))->AsString(),
                                       ARow.FieldByName(QString::fromLatin1(ATime))->AsString());
}

}   // namespace

bool TRoomFX::IsRoomAvailable(int ARoomID, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                              TRoomNotAvailableReason& AReason)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(QStringLiteral("/*TRoomFX.IsRoomAvailable*/EXEC dbo.GetRoomStatus :RoomNumber, :LineNumber, :Arrival, :Departure"));
    query.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query.ParamByName(QStringLiteral("LineNumber")).SetAsInteger(ALineNumber);
    query.ParamByName(QStringLiteral("Arrival")).SetAsSQLTimeStamp(AArrival);
    query.ParamByName(QStringLiteral("Departure")).SetAsSQLTimeStamp(ADeparture);
    query.Open();
    const int status = query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
    AReason = static_cast<TRoomNotAvailableReason>(status);
    return status == 0;
}

bool TRoomFX::IsRoomAvailable(int ALineNumber, TDateTime AArrival, TDateTime ADeparture, TRoomNotAvailableReason& AReason)
{
    return IsRoomAvailable(-1, ALineNumber, AArrival, ADeparture, AReason);
}

bool TRoomFX::FindBlockingReservation(int ARoomID, int ALineNumber, TDateTime AArrival, TDateTime ADeparture,
                                      bool ACashierEnabled, int& AReferenceNumber, int& AGuestNumber, int& ARoomNumber,
                                      int& ABlockingLineNumber, TDateTime& ABlockingArrival, TDateTime& ABlockingDeparture)
{
    QString sql = QStringLiteral(
        "/*TRoomFX.FindBlockingReservation*/SELECT R.ReferenceNumber, R.GuestNumber, RL.ArrivalDate, RL.ArrivalTime, "
        "RL.DepartureDate, RL.DepartureTime, RL.LineNumber, Rooms.Number FROM ReservationRoomLine RL  WITH (NOLOCK) "
        "INNER JOIN ReservationRoomLineXTab RLX  WITH (NOLOCK) ON RL.LineNumber=RLX.LineNumber AND RL.LineNumber<>:LineNumber "
        "AND RL.RoomNumber=:RoomNumber "
        "%1 "
        "INNER JOIN Rooms  WITH (NOLOCK) ON Rooms.RoomNumber = RL.RoomNumber ")
                      .arg(RoomSQL::TouchesPeriod(QStringLiteral("RL"), QStringLiteral("Departure"), QStringLiteral("Arrival")));
    if (DoubleBookingController().DoubleBookingEnabled())
        sql += QStringLiteral("AND ISNULL(Rooms.DoubleBookingAllowed, 0) = 0 ");
    sql += QStringLiteral("INNER JOIN Reservations R  WITH (NOLOCK) ON RLX.ReferenceNumber=R.ReferenceNumber AND "
                          "RLX.GuestNumber=R.GuestNumber AND RLX.ReferenceNumber<>%1")
               .arg(RoomLineSentinel::OutForService);
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    query.SQL().Add(sql);
    query.SQL().Add(ACashierEnabled ? QStringLiteral("AND R.Status<%1").arg(OutOfHouseStatus)
                                    : QStringLiteral("AND R.Status<=%1").arg(OutOfHouseStatus));
    query.ParamByName(QStringLiteral("LineNumber")).SetAsInteger(ALineNumber);
    query.ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query.ParamByName(QStringLiteral("Arrival")).SetAsSQLTimeStamp(AArrival);
    query.ParamByName(QStringLiteral("Departure")).SetAsSQLTimeStamp(ADeparture);
    query.Open();
    if (query.IsEmpty())
        return false;
    AReferenceNumber = query.FieldByName(QStringLiteral("ReferenceNumber"))->AsInteger();
    AGuestNumber = query.FieldByName(QStringLiteral("GuestNumber"))->AsInteger();
    ARoomNumber = query.FieldByName(QStringLiteral("Number"))->AsInteger();
    ABlockingLineNumber = query.FieldByName(QStringLiteral("LineNumber"))->AsInteger();
    ABlockingArrival = DateAndTimeOf(query, "ArrivalDate", "ArrivalTime");
    ABlockingDeparture = DateAndTimeOf(query, "DepartureDate", "DepartureTime");
    return true;
}

void TRoomFX::PrepareAvailableRoomSearch(TExtSQLQuery& AQuery, const TGetAvailableRoomRec& ARequest, int AStart, int AEnd)
{
    const bool roomInRoom = THotelSetupTX::SettingBool(TSetting::hsEnableRoomInRoom, ARequest.HotelCustomerNumber);
    const bool groupRoomInRoom = THotelSetupTX::SettingBool(TSetting::hsResGroupRoomInRoom, ARequest.HotelCustomerNumber);
    const bool profile = ARequest.AllocationProfile >= 1;
    const bool external = ARequest.ExternalRoomtype;
    TStrings& sql = AQuery.SQL();
    sql.Clear();
    const QString roomTypeJoin = QStringLiteral("INNER JOIN RoomTypes WITH (NOLOCK) ON Rooms.RoomTypeNumber=RoomTypes.RoomTypeNumber");
    const QString paxCondition = !external && ARequest.PAX > 1 ? QStringLiteral(" AND RoomTypes.MaxPax >= %1").arg(ARequest.PAX)
                                                               : QString();
    if (external) {
        sql.Add(QStringLiteral("/*TRoomFX.GetAvailableRoom*/SELECT TOP 1 RoomNumber, Number"));
        sql.Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
    } else if (!profile) {
        sql.Add(QStringLiteral("/*TRoomFX.GetAvailableRoom*/SELECT TOP 1 RoomNumber, Number"));
        if (roomInRoom) {
            sql.Add(QStringLiteral(","));
            RoomSQL::AddLines(sql, RoomSQL::MasterSubNumberLines(QStringLiteral("Rooms")));
        }
        sql.Add(QStringLiteral("FROM Rooms WITH (NOLOCK)"));
        sql.Add(roomTypeJoin + paxCondition);
    } else {
        sql.Add(QStringLiteral("/*TRoomFX.GetAvailableRoom*/SELECT TOP 1 AP.RoomNumber,AP.SortNumber"));
        sql.Add(QStringLiteral("FROM RoomAllocationProfileXTab AP WITH (NOLOCK)"));
        sql.Add(QStringLiteral("INNER JOIN Rooms WITH (NOLOCK) ON AP.RoomNumber=Rooms.RoomNumber AND AP.AllocationProfileNumber=%1")
                    .arg(ARequest.AllocationProfile));
        sql.Add(roomTypeJoin + paxCondition);
        sql.Add(QStringLiteral("AND ISNULL(RoomTypes.ResourceTypeNumber, 0) <> %1").arg(ResourceTypeNotAllocated));
    }

    QStringList where;
    if (!ARequest.ExcludeRoomNumbers.IsEmpty())
        where << QStringLiteral("AND Rooms.RoomNumber NOT IN (%1)").arg(ARequest.ExcludeRoomNumbers.CSV());
    if (ARequest.UsePrevParentNumber && ARequest.PrevParentRoomNumber > 0) {
        where << QStringLiteral("AND ParentRoomNumber = %1").arg(ARequest.PrevParentRoomNumber);
    } else {
        if (!ARequest.RoomTypes.IsEmpty())
            where << QStringLiteral("AND Rooms.RoomTypeNumber IN (%1)").arg(ARequest.RoomTypes.CSV());
        if (!external) {
            if (ARequest.OnlyClean)
                where << QStringLiteral("AND (CleanStatus=0 OR ParentRoomNumber IS NOT NULL)/*Clean*/");
            if (!ARequest.Sectors.IsEmpty())
                where << QStringLiteral("AND Sector IN (%1)").arg(ARequest.Sectors.CSV());
            if (AStart > 0)
                where << QStringLiteral("AND Number>=%1").arg(AStart);
            if (AStart < AEnd)
                where << QStringLiteral("AND Number<=%1").arg(AEnd);
            if (!ARequest.SubTypes.isEmpty())
                where << QStringLiteral("AND dbo.SubTypesMatch(Rooms.RoomNumber, %1, %2)=1 -- 0=AND 1=OR, other functions 0")
                             .arg(Quoted(ARequest.SubTypes))
                             .arg(static_cast<int>(ARequest.SubTypesBoolFunction));
        }
    }
    QString order;
    if (!external) {
        where << QStringLiteral("AND dbo.GetAvailableMins(Rooms.RoomNumber, :Arrival, 1) >= DATEDIFF(MINUTE, :Arrival, :Departure)");
        if (groupRoomInRoom && !profile)
            where << QStringLiteral("AND dbo.DoesReservationGroupMatchParentRoom(%1, ParentRoomNumber, Rooms.RoomNumber, :Arrival, "
                                    ":Departure) = 1")
                         .arg(ARequest.ReservationGroup);
        if (ARequest.NotInhouse)
            where << QStringLiteral("AND dbo.IsRoomInhouse(Rooms.RoomNumber)=0");
        order = QStringLiteral("ORDER BY");
        if (ARequest.BestFit)
            order += QStringLiteral(" dbo.GetAvailableMins(Rooms.RoomNumber, :Arrival, 1),");
        if (profile)
            order += QStringLiteral(" AP.SortNumber");
        else if (roomInRoom)
            order += QStringLiteral(" dbo.GetNumberOfAvailableSubRooms(ParentRoomNumber, :Arrival, :Departure), MasterNumber, SubNumber");
        else
            order += QStringLiteral(" Number");
    }
    // The first condition opens the WHERE clause.
    for (int i = 0; i < where.size(); ++i)
        sql.Add(i == 0 ? QStringLiteral("WHERE") + where[i].mid(3) : where[i]);
    if (!order.isEmpty())
        sql.Add(order);
    if (!external) {
        AQuery.ParamByName(QStringLiteral("Arrival")).SetAsSQLTimeStamp(ARequest.Arrival);
        AQuery.ParamByName(QStringLiteral("Departure")).SetAsSQLTimeStamp(ARequest.Departure);
    }
}

namespace {

// One search over the shown numbers from AStart up to AEnd; the room key or 0.
int SearchAvailableRoom(const TGetAvailableRoomRec& ARequest, int AStart, int AEnd)
{
    TExtSQLQuery query(nullptr, TXState::GetDefaultState());
    TRoomFX::PrepareAvailableRoomSearch(query, ARequest, AStart, AEnd);
    query.Open();
    return query.IsEmpty() ? 0 : query.Fields(0)->AsInteger();
}

}   // namespace

bool TRoomFX::GetAvailableRoom(int& ARoomID, const TGetAvailableRoomRec& ARequest)
{
    ARoomID = SearchAvailableRoom(ARequest, ARequest.StartRoom, ARequest.EndRoom);
    // A range ending below its start wraps round to the hotel's lowest number.
    if (ARoomID == 0 && ARequest.EndRoom < ARequest.StartRoom &&
        Shared()->GetFirstNumber(ARequest.HotelNumber) < ARequest.StartRoom)
        ARoomID = SearchAvailableRoom(ARequest, 0, ARequest.EndRoom);
    return ARoomID > 0;
}

bool TRoomFX::GetAllAvailableRooms(TDateTime AArrival, int AHotelNumber)
{
    if (HasClient())
        Client()->Close();
    ClearSQL(true);
    const int cashierDisabled = THotelSetupTX::SettingBool(TSetting::hsCashierDisabled, 0) ? 1 : 0;
    const QString hotel = AHotelNumber >= 0 ? QStringLiteral("AND RM.HotelNumber = %1 ").arg(AHotelNumber) : QString();
    SelectSQL().Add(
        QStringLiteral(
            "SELECT MIN(RM.RoomNumber) AS RoomNumber, RoomTypes.MaxPax, RM.HotelNumber, MIN(RM.Number) AS Number, "
            "MIN(CleanStatus) AS CleanStatus, MIN(%3) "
            "AS AvailToDate FROM dbo.Rooms RM(NOLOCK) LEFT OUTER JOIN dbo.ReservationRoomLine RL (NOLOCK) ON "
            "RL.RoomNumber=RM.RoomNumber AND %4> "
            ":ArrivalDateTime AND (SELECT MIN(R2.Status) FROM Reservations R2  WITH (NOLOCK) INNER JOIN ReservationRoomLineXTab "
            "RLX2  WITH (NOLOCK) ON R2.ReferenceNumber=RLX2.ReferenceNumber AND R2.GuestNumber=RLX2.GuestNumber AND "
            "RLX2.LineNumber=RL.LineNumber)<=6+%1 LEFT OUTER JOIN dbo.ReservationRoomLineXTab RLX (NOLOCK) ON "
            "RLX.LineNumber=RL.LineNumber AND RLX.ReferenceNumber>=0 LEFT OUTER JOIN dbo.Reservations R (NOLOCK) ON "
            "R.ReferenceNumber=RLX.ReferenceNumber AND R.GuestNumber=RLX.GuestNumber AND R.Status<6+%1 LEFT OUTER JOIN "
            "dbo.RoomTypes(NOLOCK) ON RM.RoomTypeNumber = RoomTypes.RoomTypeNumber WHERE 1=1 %2"
            "GROUP BY RM.RoomNumber, RoomTypes.MaxPax, RM.HotelNumber HAVING 1=0 OR "
            "MIN(%3) IS NULL OR "
            "MIN(%5) IS NULL OR "
            "MIN(%3)> :ArrivalDateTime OR "
            "MIN(%5)> :ArrivalDateTime %2"
            "ORDER BY Number OPTION (FAST 1)")
            .arg(QString::number(cashierDisabled), hotel, RoomSQL::LineArrival(QStringLiteral("RL")), RoomSQL::LineDeparture(QStringLiteral("RL")),
                 RoomSQL::LineArrival(QStringLiteral("R"))));
    PrepareStatement();
    ParamByName(QStringLiteral("ArrivalDateTime")).SetAsSQLTimeStamp(AArrival);
    Client()->Open();
    return true;
}

void TRoomFX::SelectRoomsAvailableInPeriod(TDateTime AArrivalDate, TDateTime ADepartureDate, int AHotelCustomerNumber,
                                           const TIntegerList& ARoomTypeNumbers)
{
    ClearSQL(true);
    AddRoomTypeColumn(QStringLiteral("Type"));
    SelectSQL().Add(QStringLiteral("SELECT RoomNumber, Number, ro.RoomTypeNumber, rt.Type, ro.Name, ro.Description FROM rooms ro (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ROOMTYPES rt (NOLOCK) ON ro.RoomTypeNumber = rt.RoomTypeNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer C ON ro.HotelNumber = c.HotelNumber AND c.CustomerNumber = %1").arg(AHotelCustomerNumber));
    SelectSQL().Add(ARoomTypeNumbers.IsEmpty() ? QStringLiteral("WHERE ")
                                               : QStringLiteral("WHERE ro.RoomTypeNumber IN  (%1) AND").arg(ARoomTypeNumbers.CSV()));
    SelectSQL().Add(QStringLiteral("ro.roomnumber NOT IN"));
    SelectSQL().Add(QStringLiteral("(Select RL.Roomnumber FROM ReservationRoomLine rl (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomlineXtab rlx (NOLOCK)ON rl.linenumber = rlx.LINENUMBER"));
    SelectSQL().Add(QStringLiteral("INNER JOIN REServations r (NOLOCK) ON rlx.ReferenceNumber = r.ReferenceNumber AND "
                                   "rlx.GuestNumber = r.GuestNumber AND (r.Status < 6 OR r.ReferenceNumber <= 0)"));
    SelectSQL().Add(QStringLiteral("WHERE rl.ArrivalDate < '%1' and rl.DepartureDate >= '%2' AND ISNULL(rl.RoomNumber, 0) > 0)")
                        .arg(ReservationSQL::Date8(ADepartureDate), ReservationSQL::Date8(AArrivalDate)));
    SetOrderBySQL(QStringLiteral("ORDER BY number"));
}
