// TRoomFX: parent and child rooms (a room split into beds or sub-rooms sold on their own),
// the selects of the lines booked across a parent and its children, the busy periods they
// make, the rooms occupied through a related room and the reservation group of a parent.
#include "Units/rooms/RoomFX.h"

#include "Platform/dataset/ClientDataSet.h"
#include "Platform/rtl/SysUtils.h"
#include "Units/data/BaseX.h"
#include "Units/data/BasicClient.h"
#include "Units/data/ExtSQLQuery.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/RoomSQL.h"

#include <cmath>

namespace {

const TRoomsDef& Def()
{
    return *VelkadoDef->Rooms();
}

// Reservations below out of house hold a room for the same-parent selects.
constexpr int OutOfHouseStatus = 6;

// A moment as the room lines compare it: "yyyymmdd hh:nn".
QString Stamp(TDateTime AValue)
{
    return ReservationSQL::Date8(AValue) + QLatin1Char(' ') + ReservationSQL::Time5(AValue);
}

// A room line's times as its moments compare them: a line without a time at midnight.
QString ArrivalAt()
{
    return ReservationSQL::TimeColumn(QStringLiteral("rl.ArrivalTime"));
}

QString DepartureAt()
{
    return ReservationSQL::TimeColumn(QStringLiteral("rl.DepartureTime"));
}

// The moment of a "yyyymmdd hh:nn" text; 0 for an empty one.
TDateTime StampValue(const QString& AText)
{
    if (AText.trimmed().isEmpty())
        return TDateTime(0);
    const QString date = AText.left(8);
    const QString time = AText.mid(9).trimmed();
    return ReservationSQL::DateAndTime(RoomSQL::DateOf8(date), time);
}

TDateTime LineArrival(TDataSet& ALine)
{
    return ReservationSQL::DateAndTime(ALine.FieldByName(QStringLiteral("ArrivalDate"))->AsString(),
                                       ALine.FieldByName(QStringLiteral("ArrivalTime"))->AsString());
}

TDateTime LineDeparture(TDataSet& ALine)
{
    return ReservationSQL::DateAndTime(ALine.FieldByName(QStringLiteral("DepartureDate"))->AsString(),
                                       ALine.FieldByName(QStringLiteral("DepartureTime"))->AsString());
}

// The first column of a one-row query on the default state, with the room and the day.
std::unique_ptr<TExtSQLQuery> DayQuery(const QStringList& ALines, TDateTime ADate)
{
    auto query = std::make_unique<TExtSQLQuery>(nullptr, TXState::GetDefaultState());
    for (const QString& line : ALines)
        query->SQL().Add(line);
    query->ParamByName(QStringLiteral("DateStamp")).SetAsString(ReservationSQL::Date8(ADate));
    query->Open();
    return query;
}

// A parent-room function of the database with the room and the period.
std::unique_ptr<TExtSQLQuery> GroupQuery(const QString& ASQL, int AParentRoomID, int ARoomID, TDateTime AArrival,
                                         TDateTime ADeparture)
{
    auto query = std::make_unique<TExtSQLQuery>(nullptr, TXState::GetDefaultState());
    query->SQL().Add(ASQL);
    query->ParamByName(QStringLiteral("ParentRoomNumber")).SetAsInteger(AParentRoomID);
    query->ParamByName(QStringLiteral("RoomNumber")).SetAsInteger(ARoomID);
    query->ParamByName(QStringLiteral("Arrival")).SetAsSQLTimeStamp(AArrival);
    query->ParamByName(QStringLiteral("Departure")).SetAsSQLTimeStamp(ADeparture);
    return query;
}

}   // namespace

const QString TRoomFX::PeriodStartField = QStringLiteral("StartDate");
const QString TRoomFX::PeriodEndField = QStringLiteral("EndDate");

// ---------------------------------------------------------------------------------------
// Children and parents

void TRoomFX::SelectChilds(int ARoomID)
{
    WhereSQL().Add(QStringLiteral("WHERE %1 = %2").arg(Def().ParentRoomNumber()).arg(ARoomID));
}

TRoomDataList TRoomFX::GetChildList(int ARoomID)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectChilds(ARoomID);
    fx.Open();
    TRoomDataList result;
    for (fx.First(); !fx.Eof(); fx.Next())
        result.Add(fx.Properties->RoomNumber(), fx.Properties->Number());
    return result;
}

QList<int> TRoomFX::ChildColumn(int AParentRoomID, const QString& AColumn)
{
    TBasicClient& rooms = *Shared()->Client();
    // The shared rooms serve every caller: their position and filter come back as they were.
    struct TRestore {
        TBasicClient& Rooms;
        QString Filter = Rooms.Filter();
        bool Filtered = Rooms.Filtered();
        // The current room by its key: switching the filter moves the cursor.
        Variant Position = Rooms.IsEmpty() ? Variant() : Variant(Rooms.FieldByName(Def().RoomNumber())->AsInteger());
        ~TRestore()
        {
            Rooms.SetFiltered(false);
            Rooms.SetFilter(Filter);
            Rooms.SetFiltered(Filtered);
            if (!Position.IsNull())
                Rooms.Locate(Def().RoomNumber(), Position);
        }
    } restore{rooms};
    rooms.SetFiltered(false);
    rooms.SetFilter(QStringLiteral("%1 = %2").arg(Def().ParentRoomNumber()).arg(AParentRoomID));
    rooms.SetFiltered(true);
    QList<int> result;
    for (rooms.First(); !rooms.Eof(); rooms.Next())
        result << rooms.FieldByName(AColumn)->AsInteger();
    return result;
}

QList<int> TRoomFX::GetChildNumber(int ARoomID)
{
    return ChildColumn(ARoomID, Def().Number());
}

QList<int> TRoomFX::GetChildRoomNumber(int ARoomID)
{
    return ChildColumn(ARoomID, Def().RoomNumber());
}

QString TRoomFX::GetChildNumbersCSV(int ARoomID, const QString& ADelimiter)
{
    QStringList numbers;
    for (int number : GetChildNumber(ARoomID))
        numbers << QString::number(number);
    return numbers.join(ADelimiter);
}

bool TRoomFX::HasChilds(int ARoomID)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.Properties->SetParentRoomNumber(ARoomID);
    fx.Open();
    return !fx.IsEmpty();
}

void TRoomFX::SelectParentRoomIDs(const TIntegerList& ARoomIDs)
{
    ClearSQL(false);
    SelectSQL().Add(QStringLiteral("SELECT DISTINCT %1 FROM %2 (NOLOCK)").arg(Def().ParentRoomNumber(), QStringLiteral("Rooms")));
    WhereSQL().Add(QStringLiteral("WHERE %1 IN (%2)").arg(Def().RoomNumber(), ARoomIDs.CSVOr(QStringLiteral("-1"))));
}

std::unique_ptr<TRoomFX> TRoomFX::GetParentRooms(const TIntegerList& ARoomIDs)
{
    auto fx = std::make_unique<TRoomFX>(nullptr, TXState::GetDefaultState());
    fx->SelectParentRoomIDs(ARoomIDs);
    fx->PrepareStatement();
    fx->Client()->Open();
    return fx;
}

void TRoomFX::SelectAllParentRooms()
{
    WhereSQL().Add(QStringLiteral("AND ParentRoomNumber IS NULL"));
    SetOrderBySQL(QStringLiteral("ORDER BY Number"));
}

void TRoomFX::SelectParentRooms(int AHotelNumber)
{
    const QString rooms = QStringLiteral("Rooms");
    const QString types = QStringLiteral("RoomTypes");
    const QString customer = QStringLiteral("Customer");
    const QString hint = GetTableHintSQL();
    const QString hotelLine = QStringLiteral("AND (R.HotelNumber = %1 OR R.HotelNumber IS NULL)").arg(AHotelNumber);
    ClearSQL(false);
    AddRoomTypeColumn(QStringLiteral("Type"));
    AddRoomTypeColumn(QStringLiteral("Text"));
    AddRoomTypeColumn(QStringLiteral("NumberOfSubRooms"));
    // The rooms whose type is the parent type of some type ...
    SelectSQL().Add(this, QStringLiteral("SelectParentRooms"),
                    QStringLiteral("SELECT RoomNumber, ParentRoomNumber, Number, RT.Type, RT.RoomTypeNumber, RT.Text, "
                                   "RT.NumberOfSubRooms, C.LASTNAME AS HotelStr FROM %1 R %2")
                        .arg(rooms, hint));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 RT %2 ON R.RoomTypeNumber = RT.RoomTypeNumber").arg(types, hint));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 RT1 %2 ON RT.RoomTypeNumber = RT1.ParentRoomTypeNumber").arg(types, hint));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 C %2 ON R.HotelNumber = C.HotelNumber").arg(customer, hint));
    if (AHotelNumber >= 0)
        SelectSQL().Add(hotelLine);
    // ... and the rooms that have a parent.
    SelectSQL().Add(QStringLiteral("UNION"));
    SelectSQL().Add(QStringLiteral("SELECT RoomNumber, ParentRoomNumber, Number, Type, RT2.RoomTypeNumber, RT2.Text, "
                                   "RT2.NumberOfSubRooms, C.LASTNAME AS HotelStr  FROM %1 R %2")
                        .arg(rooms, hint));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 RT2 %2 ON R.RoomTypeNumber = RT2.RoomTypeNumber").arg(types, hint));
    SelectSQL().Add(QStringLiteral("INNER JOIN %1 C %2 ON R.HotelNumber = C.HotelNumber").arg(customer, hint));
    WhereSQL().Add(QStringLiteral("WHERE ISNULL(ParentRoomNumber, 0) > 0"));
    if (AHotelNumber >= 0)
        WhereSQL().Add(hotelLine);
}

void TRoomFX::SelectPossibleChilds(int AHotelNumber)
{
    const QString hint = GetTableHintSQL();
    ClearSQL(false);
    for (const char* column : {"Type", "ParentRoomTypeNumber", "Text", "NumberOfRoomsAllowed"})
        AddRoomTypeColumn(QString::fromLatin1(column));
    SelectSQL().Add(this, QStringLiteral("SelectPossibleChilds"),
                    QStringLiteral("SELECT R.RoomTypeNumber, RoomNumber, ParentRoomNumber, Number, Type, "
                                   "ParentRoomTypeNumber, Text, RT.NumberOfRoomsAllowed, LASTNAME AS HotelStr  FROM %1 R %2")
                        .arg(QStringLiteral("Rooms"), hint));
    SelectSQL().Add(QStringLiteral("INNER JOIN RoomTypes RT %1 ON R.RoomTypeNumber = RT.RoomTypeNumber").arg(hint));
    SelectSQL().Add(QStringLiteral("INNER JOIN Customer C %1 ON R.HotelNumber = C.HotelNumber").arg(hint));
    SelectHotelNumber(AHotelNumber, QStringLiteral("R"));
    WhereSQL().Add(QStringLiteral("AND ISNULL(RT.ParentRoomTypeNumber, 0) > 0"));
    SetOrderBySQL(QStringLiteral("ORDER BY Number"));
}

// ---------------------------------------------------------------------------------------
// Bookings across a parent and its children

void TRoomFX::AddRelatedLineConditions(int ARoomID, TDateTime AStart, TDateTime AEnd, bool AIsParent)
{
    // Lines overlap the period when compared as "yyyymmdd hh:nn" texts; day-use lines hold
    // no night and are left out.
    WhereSQL().Add(QStringLiteral("AND (rl.ArrivalDate + ' ' + %1 <= '%2'").arg(ArrivalAt(), Stamp(AEnd)));
    WhereSQL().Add(QStringLiteral("AND rl.DepartureDate + ' ' + %1 >= '%2')").arg(DepartureAt(), Stamp(AStart)));
    WhereSQL().Add(QStringLiteral("AND rl.ArrivalDate <> rl.DepartureDate"));
    if (AIsParent)
        WhereSQL().Add(QStringLiteral("AND r.RoomNumber = %1").arg(ARoomID));
    else
        WhereSQL().Add(QStringLiteral("AND r.ParentRoomNumber IN (SELECT ParentRoomNumber FROM %1 R2 (NOLOCK) where "
                                      "R2.RoomNumber = %2)")
                           .arg(QStringLiteral("Rooms"))
                           .arg(ARoomID));
}

namespace {

// The joins of the related lines to their room and to the reservations that hold it.
void AddRelatedLineJoins(TStrings& ASelect, TSubRoomSearchOption AOption)
{
    ASelect.Add(QStringLiteral("INNER JOIN Rooms r (NOLOCK) on rl.RoomNumber = r.RoomNumber"));
    ASelect.Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx (NOLOCK) on rl.LINENUMBER = rlx.LINENUMBER"));
    ASelect.Add(QStringLiteral("INNER JOIN Reservations re (NOLOCK) on rlx.ReferenceNumber = re.ReferenceNumber and "
                               "rlx.GuestNumber = re.GuestNumber and re.Status < %1")
                    .arg(OutOfHouseStatus));
    if (AOption == TSubRoomSearchOption::srsoOnlyBooked)
        ASelect.Add(QStringLiteral("AND re.ReferenceNumber > 0"));
    else if (AOption == TSubRoomSearchOption::srsoOnlyOOO)
        ASelect.Add(QStringLiteral("AND re.ReferenceNumber = %1").arg(RoomLineSentinel::OutOfOrder));
}

}   // namespace

void TRoomFX::SelectReservedRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd, bool AIsParent,
                                                TSubRoomSearchOption AOption)
{
    ClearSQL(true);
    // The room line's own columns only: the joined tables repeat several of their names.
    SelectSQL().Add(QStringLiteral("SELECT rl.* from ReservationRoomLine rl (NOLOCK)"));
    AddRelatedLineJoins(SelectSQL(), AOption);
    AddRelatedLineConditions(ARoomID, AStart, AEnd, AIsParent);
    SetOrderBySQL(QStringLiteral("ORDER BY rl.ArrivalDate, rl.ArrivalTime"));
}

void TRoomFX::SelectMinMaxDatesOnReservedRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd,
                                                              bool AIsParent)
{
    ClearSQL(true);
    SelectSQL().Add(QStringLiteral("SELECT MIN(rl.ArrivalDate + ' ' + %1) MinDate, MAX(rl.DepartureDate + ' ' + %2) MaxDate, "
                                   "COUNT(*) as NumberOfRooms from ReservationRoomLine rl (NOLOCK)")
                        .arg(ArrivalAt(), DepartureAt()));
    AddRelatedLineJoins(SelectSQL(), TSubRoomSearchOption::srsoAll);
    WhereSQL().Clear();
    AddRelatedLineConditions(ARoomID, AStart, AEnd, AIsParent);
}

void TRoomFX::GetMinMaxDatesSameParent(int ARoomID, TDateTime& AStart, TDateTime& AEnd, bool AIsParent)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectMinMaxDatesOnReservedRoomsWithSameParent(ARoomID, AStart, AEnd, AIsParent);
    fx.Open();
    if (fx.IsEmpty())
        return;
    // The aggregate always gives one row: empty texts when no line was found.
    AStart = StampValue(fx.FieldByName(QStringLiteral("MinDate"))->AsString());
    AEnd = StampValue(fx.FieldByName(QStringLiteral("MaxDate"))->AsString());
}

void TRoomFX::SelectOccupiedWithinPeriod(int ARoomID, TDateTime AStart, TDateTime AEnd, bool AIsParent)
{
    ClearSQL(true);
    SelectSQL().Add(QStringLiteral("SELECT rl.* from ReservationRoomLine rl (NOLOCK)"));
    SelectSQL().Add(QStringLiteral("INNER JOIN Rooms r (NOLOCK) on rl.RoomNumber = r.RoomNumber"));
    SelectSQL().Add(QStringLiteral("INNER JOIN ReservationRoomLineXTab rlx (NOLOCK) on rl.LINENUMBER = rlx.LINENUMBER AND "
                                   "rlx.ReferenceNumber = %1")
                        .arg(RoomLineSentinel::OccupiedInhouse));
    AddRelatedLineConditions(ARoomID, AStart, AEnd, AIsParent);
    SetOrderBySQL(QStringLiteral("ORDER BY rl.ArrivalDate, rl.ArrivalTime"));
}

std::unique_ptr<TClientDataSet> TRoomFX::GetPeriodsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd,
                                                                  bool AIsParent)
{
    auto periods = std::make_unique<TClientDataSet>();
    periods->FieldDefs().Add(PeriodStartField, TFieldType::ftDateTime);
    periods->FieldDefs().Add(PeriodEndField, TFieldType::ftDateTime);
    periods->CreateDataSet();
    TField& start = *periods->FieldByName(PeriodStartField);
    TField& end = *periods->FieldByName(PeriodEndField);
    {
        TRoomFX lines(nullptr, TXState::GetDefaultState());
        lines.SelectReservedRoomsWithSameParent(ARoomID, AStart, AEnd, AIsParent, TSubRoomSearchOption::srsoAll);
        lines.Open();
        for (lines.First(); !lines.Eof(); lines.Next()) {
            const TDateTime arrival = LineArrival(lines);
            const TDateTime departure = LineDeparture(lines);
            // A line starting at the end of the last period joins it.
            if (periods->IsEmpty() || arrival > end.AsDateTime()) {
                periods->Append();
                start.SetAsDateTime(arrival);
                end.SetAsDateTime(departure);
                periods->Post();
            } else if (departure > end.AsDateTime()) {
                periods->Edit();
                end.SetAsDateTime(departure);
                periods->Post();
            }
        }
    }
    // A period begins only where the rooms occupied through a related room are free again.
    for (periods->First(); !periods->Eof(); periods->Next()) {
        TRoomFX occupied(nullptr, TXState::GetDefaultState());
        occupied.SelectOccupiedWithinPeriod(ARoomID, start.AsDateTime(), end.AsDateTime(), AIsParent);
        occupied.Open();
        for (occupied.First(); !occupied.Eof(); occupied.Next()) {
            const TDateTime departure = LineDeparture(occupied);
            if (departure <= start.AsDateTime())
                continue;
            const double timeOfArrival = double(LineArrival(occupied)) - std::floor(double(LineArrival(occupied)));
            periods->Edit();
            start.SetAsDateTime(TDateTime(std::floor(double(departure)) + timeOfArrival));
            periods->Post();
        }
    }
    return periods;
}

bool TRoomFX::ExistsOtherRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd, TSubRoomSearchOption AOption)
{
    TRoomFX fx(nullptr, TXState::GetDefaultState());
    fx.SelectReservedRoomsWithSameParent(ARoomID, AStart, AEnd, HasChilds(ARoomID), AOption);
    fx.Open();
    return !fx.IsEmpty();
}

bool TRoomFX::ExistsOtherReservedRoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd)
{
    return ExistsOtherRoomsWithSameParent(ARoomID, AStart, AEnd, TSubRoomSearchOption::srsoOnlyBooked);
}

bool TRoomFX::ExistsOtherOOORoomsWithSameParent(int ARoomID, TDateTime AStart, TDateTime AEnd)
{
    return ExistsOtherRoomsWithSameParent(ARoomID, AStart, AEnd, TSubRoomSearchOption::srsoOnlyOOO);
}

bool TRoomFX::ExistsOccupiedParentRoom(int ARoomID, TDateTime ADate)
{
    const auto query = DayQuery({QStringLiteral("SELECT rlx.ReferenceNumber from RESERVATIONROOMLINE rl WITH (NOLOCK)"),
                                 QStringLiteral("INNER JOIN ROOMS ro WITH (NOLOCK) ON rl.RoomNumber = ro.ParentRoomNumber"),
                                 QStringLiteral("AND ro.RoomNumber = %1").arg(ARoomID),
                                 QStringLiteral("INNER JOIN RESERVATIONROOMLINEXTAB rlx WITH (NOLOCK) on rl.LINENUMBER = "
                                                "rlx.LINENUMBER"),
                                 QStringLiteral("AND rl.ArrivalDate <= :DateStamp"),
                                 QStringLiteral("AND rl.DepartureDate > :DateStamp"),
                                 QStringLiteral("AND rlx.ReferenceNumber In (%1,%2)")
                                     .arg(RoomLineSentinel::OccupiedInhouse)
                                     .arg(RoomLineSentinel::Occupied)},
                                ADate);
    return !query->IsEmpty();
}

int TRoomFX::GetNumberOfOccupiedRoomsInParentRoom(int AParentRoomID, TDateTime ADate)
{
    const auto query = DayQuery({QStringLiteral("SELECT SUM(numberOfrooms) from RESERVATIONROOMLINE rl WITH (NOLOCK)"),
                                 QStringLiteral("INNER JOIN ROOMS ro WITH (NOLOCK) on rl.RoomNumber = ro.RoomNumber "),
                                 QStringLiteral("AND ro.ParentRoomNumber = %1").arg(AParentRoomID),
                                 QStringLiteral("INNER JOIN RESERVATIONROOMLINEXTAB rlx WITH (NOLOCK) on rl.LINENUMBER = "
                                                "rlx.LINENUMBER"),
                                 QStringLiteral("AND rlx.ReferenceNumber In (%1,%2)")
                                     .arg(RoomLineSentinel::OccupiedInhouse)
                                     .arg(RoomLineSentinel::Occupied),
                                 QStringLiteral("AND rl.ArrivalDate <= :DateStamp"),
                                 QStringLiteral("AND rl.DepartureDate > :DateStamp")},
                                ADate);
    return query->IsEmpty() || query->Fields(0)->IsNull() ? 0 : query->Fields(0)->AsInteger();
}

bool TRoomFX::isParentRoomEmpty(int AParentRoomID, TDateTime AArrival, TDateTime ADeparture, QList<TDateTime>& ADates)
{
    if (ADeparture < AArrival)
        return false;
    bool empty = false;
    for (TDateTime day = AArrival; day < ADeparture; day = TDateTime(double(day) + 1.0))
        if (GetNumberOfOccupiedRoomsInParentRoom(AParentRoomID, day) == 0) {
            empty = true;
            ADates << day;
        }
    return empty;
}

int TRoomFX::GetReservationGroupForParentRoom(int ARoomID, TDateTime AArrival, TDateTime ADeparture)
{
    const int parent = GetParentRoomID(ARoomID);
    if (parent <= 0)
        return 0;
    const auto query = GroupQuery(QStringLiteral("SELECT dbo.GetReservationGroupForParentRoom(:ParentRoomNumber, :RoomNumber, "
                                                 ":Arrival, :Departure)"),
                                  parent, ARoomID, AArrival, ADeparture);
    query->Open();
    return query->IsEmpty() || query->Fields(0)->IsNull() ? 0 : query->Fields(0)->AsInteger();
}

int TRoomFX::GetReservationGroupForRoom(int ARoomID, TDateTime AArrival, TDateTime ADeparture)
{
    return GetReservationGroupForParentRoom(ARoomID, AArrival, ADeparture);
}

bool TRoomFX::IsReservationGroupMatchingParentRoom(int AReservationGroup, int AParentRoomID, int ARoomID,
                                                   TDateTime AArrival, TDateTime ADeparture)
{
    const auto query = GroupQuery(QStringLiteral("SELECT dbo.DoesReservationGroupMatchParentRoom(:ResGroup, :ParentRoomNumber, "
                                                 ":RoomNumber, :Arrival, :Departure)"),
                                  AParentRoomID, ARoomID, AArrival, ADeparture);
    query->ParamByName(QStringLiteral("ResGroup")).SetAsInteger(AReservationGroup);
    query->Open();
    return !query->IsEmpty() && !query->Fields(0)->IsNull() && query->Fields(0)->AsInteger() != 0;
}

bool TRoomFX::IsReservationGroupMatchingRoom(int AReservationGroup, int ARoomID, TDateTime AArrival, TDateTime ADeparture)
{
    const int parent = GetParentRoomID(ARoomID);
    return parent < 1 || IsReservationGroupMatchingParentRoom(AReservationGroup, parent, ARoomID, AArrival, ADeparture);
}
