#include "Units/availability/db/AvailabilityRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbError.h"
#include "Platform/database/DbRegistry.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/RateLevelTL.h"
#include "Units/foundation/ReportTL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/reservations/ReservationSQL.h"
#include "Units/rooms/db/RoomRoutineSupport.h"
#include "Units/rooms/RoomFX.h"

#include <QHash>
#include <QMap>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

using RoomRoutineSupport::ArgDateTime;

namespace {

// The last status of a sold line: a checked-out stay keeps the nights it stayed, so past
// days show the rooms that were occupied; cancelled and no-show lines come after it.
constexpr int LastSoldStatus = static_cast<int>(TReservationStatus::rsOutOfHouse);

QString ListArg(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& value = ACall.Param(AName);
    return TIntegerList::Parse(value.IsNull() ? QString() : value.AsString()).CSV();
}

bool FlagArg(const TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& value = ACall.Param(AName);
    return !value.IsNull() && value.AsInteger() != 0;
}

int DayNumber(TDateTime ADate) { return int(DateOf(ADate).Value()); }

int DayNumberOf8(const QString& A8)
{
    const QDate date = TString::DayOf8(A8);
    return date.isValid() ? DayNumber(DateTimeFromQDate(date)) : 0;
}

struct TRoomTypeRow {
    int Number = 0;
    int Hotel = 0;
    int HotelCustomerNumber = 0;
    bool IsSub = false;
    int Rooms = 0;
};

// One room line in the period with what the counts need of it.
struct TCountedLine {
    int Type = 0;
    int Rooms = 0;
    int FirstNight = 0;
    int EndNight = 0;   // the departure day
    int Reference = 0;
    int Status = 0;
    TDbValue Segment;
    TDbValue PointOfSale;
    int Product = 0;
    double Price = 0;
    int Adults = 0;
    int Children1 = 0;
    int Children2 = 0;
    int Allotment = 0;
    bool Owner = false;
    TDbValue Requestor;   // the reservation's requestor, empty when booked without one

    bool DayRoom() const { return FirstNight == EndNight; }
    bool Covers(int ADay) const { return DayRoom() ? ADay == FirstNight : ADay >= FirstNight && ADay < EndNight; }
    bool RealSold() const { return Reference > 0 && Status <= LastSoldStatus; }
};

// The counts of one row.
struct TDayCounts {
    int Sold = 0;
    int SubSold = 0;
    int SoldToday = 0;
    double Price = 0;
    int Adults = 0;
    int Children1 = 0;
    int Children2 = 0;
    int OutOfOrder = 0;
    int OutForService = 0;
    int Occupied = 0;
    int Confirmed = 0;
    int Provisional = 0;
    int Guaranteed = 0;
    int Waitinglist = 0;
    int Tentative = 0;
    int Dayrooms = 0;
    int PaxAllotment = 0;
    int FreeAllotment = 0;
    int TotalAllotment = 0;

    int Pax() const { return Adults + Children1 + Children2; }
};

// What one call reads: the room types with their units and the lines of the period.
class TAvailabilityData {
public:
    TAvailabilityData(TDbSession& ASession, TDateTime AStart, TDateTime AEnd, const QString& AHotels, const QString& ATypes,
                      const QString& AProducts, TReportOwnerReservation AOwner)
        : FSession(ASession), FFirstDay(DayNumber(std::min(AStart, AEnd))), FLastDay(DayNumber(std::max(AStart, AEnd)))
    {
        ReadRoomTypes(AHotels, ATypes);
        ReadLines(AProducts, AOwner);
        ReadAllotments(AHotels);
    }

    int FirstDay() const { return FFirstDay; }
    int LastDay() const { return FLastDay; }
    const QList<TRoomTypeRow>& RoomTypes() const { return FTypes; }
    const QList<TCountedLine>& Lines() const { return FLines; }
    // Free and total allotment units of a day and room type.
    std::pair<int, int> Allotment(int ADay, int AType) const { return FAllotment.value({ADay, AType}); }
    int PaxAllotment(int ADay, int AType) const { return FPaxAllotment.value({ADay, AType}); }

    // Calls AVisit for every line and every day of the period it counts on.
    template <typename F>
    void ForEachNight(F AVisit) const
    {
        for (const TCountedLine& line : FLines) {
            const int first = std::max(line.FirstNight, FFirstDay);
            const int last = line.DayRoom() ? std::min(line.FirstNight, FLastDay) : std::min(line.EndNight - 1, FLastDay);
            for (int day = first; day <= last; ++day)
                AVisit(line, day);
        }
    }
    int TypeIndex(int AType) const { return FTypeIndex.value(AType, -1); }

    // Adds a line to the counts of a day.
    static void Count(TDayCounts& ACounts, const TCountedLine& ALine, int ADay, bool AIsSub)
    {
        if (ALine.Reference <= 0) {
            switch (ALine.Reference) {
            case RoomLineSentinel::OutOfOrder: ACounts.OutOfOrder += ALine.Rooms; break;
            case RoomLineSentinel::OutForService: ACounts.OutForService += ALine.Rooms; break;
            case RoomLineSentinel::OccupiedInhouse:
            case RoomLineSentinel::Occupied: ACounts.Occupied += ALine.Rooms; break;
            default: break;
            }
            return;
        }
        if (!ALine.RealSold())
            return;
        if (ALine.DayRoom()) {
            ACounts.Dayrooms += ALine.Rooms;
            return;
        }
        ACounts.Sold += ALine.Rooms;
        if (AIsSub)
            ACounts.SubSold += ALine.Rooms;
        if (ALine.FirstNight == ADay)
            ACounts.SoldToday += ALine.Rooms;
        ACounts.Price += ALine.Price * ALine.Rooms;
        ACounts.Adults += ALine.Adults;
        ACounts.Children1 += ALine.Children1;
        ACounts.Children2 += ALine.Children2;
        switch (static_cast<TReservationStatus>(ALine.Status)) {
        case TReservationStatus::rsProvisional: ACounts.Provisional += ALine.Rooms; break;
        case TReservationStatus::rsGuaranteed: ACounts.Guaranteed += ALine.Rooms; break;
        case TReservationStatus::rsWaitinglist: ACounts.Waitinglist += ALine.Rooms; break;
        case TReservationStatus::rsTentative: ACounts.Tentative += ALine.Rooms; break;
        default: ACounts.Confirmed += ALine.Rooms; break;
        }
    }

private:
    void ReadRoomTypes(const QString& AHotels, const QString& ATypes)
    {
        QString sql = QStringLiteral(
            "SELECT rt.RoomTypeNumber, ISNULL(rt.HotelNumber, 0), ISNULL(rt.ParentRoomTypeNumber, 0), "
            "(SELECT COUNT(*) FROM Rooms ro WITH (NOLOCK) WHERE ro.RoomTypeNumber = rt.RoomTypeNumber%1), "
            "ISNULL((SELECT MIN(c.CustomerNumber) FROM Customer c WITH (NOLOCK) WHERE c.HotelNumber = rt.HotelNumber "
            "  AND (c.HotelNumber > 0 OR c.LocalHotel = 1) AND ISNULL(c.MarkAsDeleted, 0) = 0), 0) "
            "FROM RoomTypes rt WITH (NOLOCK) WHERE 1 = 1");
        sql = sql.arg(AHotels.isEmpty() ? QString() : QStringLiteral(" AND ro.HotelNumber IN (%1)").arg(AHotels));
        if (!AHotels.isEmpty())
            sql += QStringLiteral(" AND (rt.HotelNumber IN (%1) OR rt.HotelNumber IS NULL)").arg(AHotels);
        if (!ATypes.isEmpty())
            sql += QStringLiteral(" AND rt.RoomTypeNumber IN (%1)").arg(ATypes);
        sql += QStringLiteral(" ORDER BY rt.HotelNumber, rt.SortNumber, rt.RoomTypeNumber");
        const TDbResultSet rs = FSession.Query(sql);
        for (int r = 0; r < rs.RowCount(); ++r) {
            TRoomTypeRow row;
            row.Number = rs.Value(r, 0).AsInteger();
            row.Hotel = rs.Value(r, 1).AsInteger();
            row.IsSub = rs.Value(r, 2).AsInteger() > 0;
            row.Rooms = rs.Value(r, 3).AsInteger();
            row.HotelCustomerNumber = rs.Value(r, 4).AsInteger();
            FTypeIndex.insert(row.Number, int(FTypes.size()));
            FTypes.append(row);
        }
    }

    void ReadLines(const QString& AProducts, TReportOwnerReservation AOwner)
    {
        // The lowest linked guest gives the line its reservation row, so that a line
        // counts once however many guests share it: the links come ordered by line and
        // guest, and the first of each line is kept. (A correlated MIN per line would scan
        // the links once per line: they are keyed by guest first.)
        QString sql = QStringLiteral(
            "SELECT ISNULL(ro.RoomTypeNumber, rl.BookedTypeNumber), ISNULL(rl.NumberOfRooms, 0), rl.ArrivalDate, "
            "rl.DepartureDate, rlx.ReferenceNumber, ISNULL(r.Status, 0), r.MARKETSEGMENT, r.POINTOFSALE, "
            "ISNULL(rl.ProductNumber, 0), ISNULL(rl.Price, 0), ISNULL(rl.Adults, 0), ISNULL(rl.Children1, 0), "
            "ISNULL(rl.Children2, 0), ISNULL(rm.AllotmentNumber, 0), "
            "CASE WHEN ISNULL(ro.CustomerNumber, 0) > 0 AND EXISTS (SELECT * FROM ReservationAddressXTab rax WITH (NOLOCK) "
            "  INNER JOIN ReservationAddress ra WITH (NOLOCK) ON ra.AddressNumber = rax.AddressNumber "
            "  WHERE rax.ReferenceNumber = rlx.ReferenceNumber AND rax.GuestNumber = rlx.GuestNumber "
            "    AND ra.AddressType = 1 AND ra.Link = ro.CustomerNumber) THEN 1 ELSE 0 END, "
            "rl.LINENUMBER, r.RequestorID "
            "FROM ReservationRoomLine rl WITH (NOLOCK) "
            "INNER JOIN ReservationRoomLineXTab rlx WITH (NOLOCK) ON rlx.LINENUMBER = rl.LINENUMBER "
            "LEFT OUTER JOIN Reservations r WITH (NOLOCK) ON r.ReferenceNumber = rlx.ReferenceNumber "
            "  AND r.GuestNumber = rlx.GuestNumber "
            "LEFT OUTER JOIN ReservationMain rm WITH (NOLOCK) ON rm.REFERENCENUMBER = rlx.ReferenceNumber "
            "LEFT OUTER JOIN Rooms ro WITH (NOLOCK) ON ro.RoomNumber = rl.RoomNumber "
            "WHERE rl.ArrivalDate <= :Last AND (rl.DepartureDate > :First "
            "  OR (rl.DepartureDate = rl.ArrivalDate AND rl.ArrivalDate >= :First))");
        if (!AProducts.isEmpty())
            sql += QStringLiteral(" AND (rlx.ReferenceNumber <= 0 OR rl.ProductNumber IN (%1))").arg(AProducts);
        sql += QStringLiteral(" ORDER BY rl.LINENUMBER, rlx.GuestNumber");
        const TDbResultSet rs = FSession.Query(
            sql, {{QStringLiteral("First"), ReservationSQL::Date8(TDateTime(FFirstDay))},
                  {QStringLiteral("Last"), ReservationSQL::Date8(TDateTime(FLastDay))}});
        TDbValue previousLine;
        for (int r = 0; r < rs.RowCount(); ++r) {
            const TDbValue& lineNumber = rs.Value(r, 15);
            if (r > 0 && lineNumber.AsInteger() == previousLine.AsInteger())
                continue;
            previousLine = lineNumber;
            TCountedLine line;
            line.Type = rs.Value(r, 0).AsInteger();
            if (!FTypeIndex.contains(line.Type))
                continue;
            line.Rooms = rs.Value(r, 1).AsInteger();
            line.FirstNight = DayNumberOf8(rs.Value(r, 2).AsString());
            line.EndNight = DayNumberOf8(rs.Value(r, 3).AsString());
            line.Reference = rs.Value(r, 4).AsInteger();
            line.Status = rs.Value(r, 5).AsInteger();
            line.Segment = rs.Value(r, 6);
            line.PointOfSale = rs.Value(r, 7);
            line.Product = rs.Value(r, 8).AsInteger();
            line.Price = rs.Value(r, 9).AsFloat();
            line.Adults = rs.Value(r, 10).AsInteger();
            line.Children1 = rs.Value(r, 11).AsInteger();
            line.Children2 = rs.Value(r, 12).AsInteger();
            line.Allotment = rs.Value(r, 13).AsInteger();
            line.Owner = rs.Value(r, 14).AsInteger() != 0;
            line.Requestor = rs.Value(r, 16);
            if (line.Reference > 0 && ((AOwner == TReportOwnerReservation::rorOnly && !line.Owner) ||
                                       (AOwner == TReportOwnerReservation::rorExcluded && line.Owner)))
                continue;
            if (line.FirstNight == 0 || line.EndNight < line.FirstNight)
                continue;
            FLines.append(line);
        }
    }

    // The allotments' units per day and room type, and the rooms booked on them.
    void ReadAllotments(const QString& AHotels)
    {
        QString sql = QStringLiteral(
            "SELECT al.AllotmentNumber, al.RoomTypeNumber, al.DateStamp, "
            "ISNULL(al.InitialCount, 0) + ISNULL(al.TotalChange, 0) "
            "FROM AllotmentLines al WITH (NOLOCK) "
            "INNER JOIN Allotments a WITH (NOLOCK) ON a.AllotmentNumber = al.AllotmentNumber "
            "WHERE ISNULL(a.MarkAsDeleted, 0) = 0 AND ISNULL(a.Active, 0) <> 0 AND al.DateStamp BETWEEN :First AND :Last");
        if (!AHotels.isEmpty())
            sql += QStringLiteral(" AND EXISTS (SELECT * FROM AllotmentHotelXTAB ahx WITH (NOLOCK) "
                                  "INNER JOIN Customer c WITH (NOLOCK) ON c.CustomerNumber = ahx.HotelCustomerNumber "
                                  "WHERE ahx.AllotmentNumber = a.AllotmentNumber AND c.HotelNumber IN (%1))")
                       .arg(AHotels);
        const TDbResultSet rs = FSession.Query(
            sql, {{QStringLiteral("First"), ReservationSQL::Date8(TDateTime(FFirstDay))},
                  {QStringLiteral("Last"), ReservationSQL::Date8(TDateTime(FLastDay))}});
        // Booked: sold lines of reservations whose head names the allotment.
        std::map<std::tuple<int, int, int>, int> booked;
        for (const TCountedLine& line : FLines)
            if (line.Allotment > 0 && line.RealSold() && !line.DayRoom())
                for (int day = std::max(line.FirstNight, FFirstDay); day < line.EndNight && day <= FLastDay; ++day) {
                    booked[{line.Allotment, line.Type, day}] += line.Rooms;
                    FPaxAllotment[{day, line.Type}] += line.Adults + line.Children1 + line.Children2;
                }
        for (int r = 0; r < rs.RowCount(); ++r) {
            const int allotment = rs.Value(r, 0).AsInteger();
            const int type = rs.Value(r, 1).AsInteger();
            const int day = DayNumberOf8(rs.Value(r, 2).AsString());
            const int total = rs.Value(r, 3).AsInteger();
            const auto it = booked.find({allotment, type, day});
            const int free = std::max(0, total - (it == booked.end() ? 0 : it->second));
            auto& entry = FAllotment[{day, type}];
            entry.first += free;
            entry.second += total;
        }
    }

    TDbSession& FSession;
    int FFirstDay;
    int FLastDay;
    QList<TRoomTypeRow> FTypes;
    QHash<int, int> FTypeIndex;
    QList<TCountedLine> FLines;
    QMap<std::pair<int, int>, std::pair<int, int>> FAllotment;
    QMap<std::pair<int, int>, int> FPaxAllotment;
};

TDbColumn Column(const char* AName, TDbDataType AType)
{
    return {QString::fromLatin1(AName), QString(), AType};
}

void GetVacantRooms(TDbCallContext& ACall)
{
    const bool oosDecrease = FlagArg(ACall, QStringLiteral("OOSDecrease"));
    const bool includeAllotment = FlagArg(ACall, QStringLiteral("IncludeAllotment"));
    const bool calculateOccupied = FlagArg(ACall, QStringLiteral("CalculateOccupied"));
    const bool segments = FlagArg(ACall, QStringLiteral("IncludeSegments"));
    const bool pointsOfSale = FlagArg(ACall, QStringLiteral("IncludePointOfSale"));
    const auto owner = static_cast<TReportOwnerReservation>(ACall.Param(QStringLiteral("SoldRoomType")).AsInteger());
    const TAvailabilityData data(ACall.Session(), ArgDateTime(ACall.Param(QStringLiteral("StartDate"))),
                                 ArgDateTime(ACall.Param(QStringLiteral("EndDate"))), ListArg(ACall, QStringLiteral("HotelNumbers")),
                                 ListArg(ACall, QStringLiteral("RoomTypeNumbers")), QString(), owner);
    using enum TDbDataType;
    TDbResultSet result;
    result.Columns = {Column("DateStamp", dtDateTime),        Column("HotelNumber", dtInteger),
                      Column("HotelCustomerNumber", dtInteger), Column("RoomTypeNumber", dtInteger),
                      Column("IsSubRoomType", dtBoolean),       Column("SegmentNumber", dtInteger),
                      Column("PointOfSaleNumber", dtInteger),   Column("Vacant", dtInteger),
                      Column("VacantOrig", dtInteger),          Column("Sold", dtInteger),
                      Column("SoldOrig", dtInteger),            Column("SoldAndOccupied", dtInteger),
                      Column("FreeRoomsAllotment", dtInteger),  Column("TotalRoomsAllotment", dtInteger),
                      Column("Occupied", dtInteger),            Column("OutOfOrder", dtInteger),
                      Column("OutForService", dtInteger),       Column("Provisional", dtInteger),
                      Column("Provisionals", dtInteger),        Column("Tentative", dtInteger),
                      Column("Confirmed", dtInteger),           Column("Guaranteed", dtInteger),
                      Column("Waitinglists", dtInteger),        Column("Dayrooms", dtInteger),
                      Column("MainCourse", dtInteger),          Column("PAX", dtInteger),
                      Column("PaxAllotment", dtInteger),        Column("SoldPrice", dtFloat)};
    // The counts of every day and room type, and the units sold per segment and point of
    // sale (0: sold without one).
    struct TCell {
        TDayCounts Counts;
        QMap<int, int> BySegment, ByPointOfSale;
    };
    const int types = int(data.RoomTypes().size());
    std::vector<TCell> cells(std::size_t(std::max(0, (data.LastDay() - data.FirstDay() + 1) * types)));
    data.ForEachNight([&](const TCountedLine& ALine, int ADay) {
        const int index = data.TypeIndex(ALine.Type);
        TCell& cell = cells[std::size_t((ADay - data.FirstDay()) * types + index)];
        TAvailabilityData::Count(cell.Counts, ALine, ADay, data.RoomTypes().at(index).IsSub);
        if ((segments || pointsOfSale) && ALine.RealSold() && !ALine.DayRoom()) {
            cell.BySegment[ALine.Segment.IsNull() ? 0 : ALine.Segment.AsInteger()] += ALine.Rooms;
            cell.ByPointOfSale[ALine.PointOfSale.IsNull() ? 0 : ALine.PointOfSale.AsInteger()] += ALine.Rooms;
        }
    });
    for (int day = data.FirstDay(); day <= data.LastDay(); ++day) {
        const TDbValue date{TDateTime(day)};
        for (int t = 0; t < types; ++t) {
            const TRoomTypeRow& type = data.RoomTypes().at(t);
            const TCell& cell = cells[std::size_t((day - data.FirstDay()) * types + t)];
            const TDayCounts& c = cell.Counts;
            const auto [free, total] = data.Allotment(day, type.Number);
            const int vacant = type.Rooms - c.Sold - c.OutOfOrder - (oosDecrease ? c.OutForService : 0) -
                               (calculateOccupied ? c.Occupied : 0) - (includeAllotment ? free : 0);
            const int occupied = calculateOccupied ? c.Occupied : 0;
            result.Rows.append({date, type.Hotel, type.HotelCustomerNumber, type.Number, type.IsSub, TDbValue(), TDbValue(),
                                vacant, vacant, c.Sold, c.Sold, c.Sold + occupied, free, total, occupied, c.OutOfOrder,
                                c.OutForService, c.Provisional, c.Provisional, c.Tentative, c.Confirmed, c.Guaranteed,
                                c.Waitinglist, c.Dayrooms, 0, c.Pax(), data.PaxAllotment(day, type.Number), c.Price});
            const auto extra = [&](const QMap<int, int>& ACounts, bool ASegment) {
                for (auto it = ACounts.cbegin(); it != ACounts.cend(); ++it) {
                    const TDbValue key(it.key());
                    result.Rows.append({date, type.Hotel, type.HotelCustomerNumber, 0, type.IsSub, ASegment ? key : TDbValue(),
                                        ASegment ? TDbValue() : key, 0, 0, it.value(), it.value(), it.value(), 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0});
                }
            };
            if (segments)
                extra(cell.BySegment, true);
            if (pointsOfSale)
                extra(cell.ByPointOfSale, false);
        }
    }
    ACall.SetResult(std::move(result));
}

// The columns of GenerateAvailability's rows, in the order in which a caller's temporary
// table takes them by position (INSERT ... EXEC).
const char* const GenerateAvailabilityColumns[] = {
    "DateStamp", "RoomTypeNumber", "SegmentNumber", "PointOfSaleNumber", "HotelNumber", "SoldRoomType", "ProductNumber",
    "ReservationGroup", "SoldRooms", "Adults", "Children1", "Children2", "NumberOfConfirmed", "NumberOfProvisionals",
    "NumberOfGuaranteed", "NumberOfTentative", "NumberOfWaitinglists", "NumberOfDayrooms", "FreeRoomsAllotment",
    "TotalRoomsAllotment", "PaxAllotment", "NumberOfRoomsSoldToday", "NumberOfOutOfOrder", "NumberOfOutForService",
    "NumberOfOccupied", "NumberOfOccupiedGroup", "SoldPrice", "RequestorID", "NumberOfRoomsSoldCourse",
    "NumberOfRoomsSoldAttendee"};

// The key of one availability row.
struct TStatusKey {
    int Day = 0;
    int Type = 0;
    int Segment = -1;
    int PointOfSale = -1;
    int Product = -1;
    std::optional<int> Requestor;
    auto operator<=>(const TStatusKey&) const = default;
};

void GenerateAvailability(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const bool specify = FlagArg(ACall, QStringLiteral("SpecifyOnRoomTypeSegPos"));
    const bool nightAudit = FlagArg(ACall, QStringLiteral("NightAudit"));
    const bool occupiedInOFS = FlagArg(ACall, QStringLiteral("IncludeOccupiedInOFS"));
    const bool calculateOccupied = FlagArg(ACall, QStringLiteral("CalculateOccupied"));
    const bool onlyAllotment = FlagArg(ACall, QStringLiteral("OnlyAllotment"));
    const QString products = ListArg(ACall, QStringLiteral("AProductNumber"));
    const auto owner = static_cast<TReportOwnerReservation>(ACall.Param(QStringLiteral("ASoldRoomType")).AsInteger());
    const TAvailabilityData data(session, ArgDateTime(ACall.Param(QStringLiteral("StartDate"))),
                                 ArgDateTime(ACall.Param(QStringLiteral("EndDate"))), ListArg(ACall, QStringLiteral("TheHotelNumber")),
                                 ListArg(ACall, QStringLiteral("ARoomTypeNumber")), products, owner);
    QHash<int, const TRoomTypeRow*> types;
    for (const TRoomTypeRow& type : data.RoomTypes())
        types.insert(type.Number, &type);
    std::map<TStatusKey, TDayCounts> rows;
    data.ForEachNight([&](const TCountedLine& ALine, int ADay) {
        if (onlyAllotment && ALine.Allotment <= 0)
            return;
        TStatusKey key{ADay, ALine.Type};
        if (specify && ALine.RealSold()) {
            key.Segment = ALine.Segment.IsNull() ? -1 : ALine.Segment.AsInteger();
            key.PointOfSale = ALine.PointOfSale.IsNull() ? -1 : ALine.PointOfSale.AsInteger();
        }
        // Sold rooms are told apart by product and by the requestor that booked them.
        if (ALine.Reference > 0) {
            key.Product = ALine.Product;
            if (!ALine.Requestor.IsNull())
                key.Requestor = ALine.Requestor.AsInteger();
        }
        TAvailabilityData::Count(rows[key], ALine, ADay, types.value(ALine.Type)->IsSub);
    });
    for (int day = data.FirstDay(); day <= data.LastDay(); ++day)
        for (const TRoomTypeRow& type : data.RoomTypes()) {
            const auto [free, total] = data.Allotment(day, type.Number);
            if (total > 0) {
                TDayCounts& c = rows[TStatusKey{day, type.Number}];
                c.FreeAllotment = free;
                c.TotalAllotment = total;
                c.PaxAllotment = data.PaxAllotment(day, type.Number);
            }
        }
    using enum TDbDataType;
    TDbResultSet result;
    for (const char* name : GenerateAvailabilityColumns)
        result.Columns.append(Column(name, QByteArrayView(name) == "DateStamp" ? dtString
                                           : QByteArrayView(name) == "SoldPrice" ? dtFloat
                                                                                 : dtInteger));
    // The keys are never empty (0 stands for no segment, point of sale or product); the
    // requestor is.
    const auto orZero = [](int AValue) { return TDbValue(std::max(0, AValue)); };
    QList<int> subSold;
    for (const auto& [key, c] : rows) {
        const TRoomTypeRow& type = *types.value(key.Type);
        const int outForService = c.OutForService + (occupiedInOFS ? c.Occupied : 0);
        const int occupied = calculateOccupied ? c.Occupied : 0;
        result.Rows.append({ReservationSQL::Date8(TDateTime(key.Day)), key.Type, orZero(key.Segment), orZero(key.PointOfSale),
                            type.Hotel, static_cast<int>(owner), orZero(key.Product), 0, c.Sold, c.Adults, c.Children1,
                            c.Children2, c.Confirmed, c.Provisional, c.Guaranteed, c.Tentative, c.Waitinglist, c.Dayrooms,
                            c.FreeAllotment, c.TotalAllotment, c.PaxAllotment, c.SoldToday, c.OutOfOrder, outForService,
                            occupied, 0, c.Price, key.Requestor ? TDbValue(*key.Requestor) : TDbValue(), 0, 0});
        subSold.append(c.SubSold);
    }
    if (nightAudit) {
        // The night audit keeps the start day's rows of the hotels it ran for, with the rooms
        // sold in sub room types beside the availability's columns.
        const QString day = ReservationSQL::Date8(TDateTime(data.FirstDay()));
        const QString hotels = ListArg(ACall, QStringLiteral("TheHotelNumber"));
        session.Execute(QStringLiteral("DELETE FROM RoomBookingStatus WHERE DateStamp = :Day") +
                            (hotels.isEmpty() ? QString() : QStringLiteral(" AND HotelNumber IN (%1)").arg(hotels)),
                        {{QStringLiteral("Day"), day}});
        QStringList columns, params;
        for (const char* name : GenerateAvailabilityColumns) {
            columns << QString::fromLatin1(name);
            params << QLatin1Char(':') + QString::fromLatin1(name);
        }
        columns << QStringLiteral("SoldSubRooms");
        params << QStringLiteral(":SoldSubRooms");
        const QString insert =
            QStringLiteral("INSERT INTO RoomBookingStatus (%1) VALUES (%2)").arg(columns.join(u','), params.join(u','));
        int written = 0;
        for (int r = 0; r < result.RowCount(); ++r) {
            if (result.Value(r, 0).AsString() != day)
                continue;
            TDbParams values;
            // The table keys every column: a missing requestor is 0.
            for (int c = 0; c < result.ColumnCount(); ++c)
                values.Set(result.Columns.at(c).Name, result.Value(r, c).IsNull() ? TDbValue(0) : result.Value(r, c));
            values.Set(QStringLiteral("SoldSubRooms"), subSold.at(r));
            written += session.Execute(insert, values);
        }
        ACall.SetRowsAffected(written);
        return;
    }
    ACall.SetResult(std::move(result));
}

void OTAGetInventoryByCountType(TDbCallContext& ACall)
{
    const int hotel = ACall.Param(QStringLiteral("AHotelNumber")).AsInteger();
    const TAvailabilityData data(ACall.Session(), ArgDateTime(ACall.Param(QStringLiteral("AStartDate"))),
                                 ArgDateTime(ACall.Param(QStringLiteral("AEndDate"))),
                                 hotel >= 0 ? QString::number(hotel) : QString(), QString(), QString(),
                                 TReportOwnerReservation::rorIncluded);
    using enum TDbDataType;
    TDbResultSet result;
    result.Columns = {Column("DateStamp", dtDateTime), Column("RoomTypeNumber", dtInteger), Column("Units", dtInteger),
                      Column("Sold", dtInteger),       Column("OutOfOrder", dtInteger),     Column("Vacant", dtInteger)};
    const int types = int(data.RoomTypes().size());
    std::vector<TDayCounts> cells(std::size_t(std::max(0, (data.LastDay() - data.FirstDay() + 1) * types)));
    data.ForEachNight([&](const TCountedLine& ALine, int ADay) {
        const int index = data.TypeIndex(ALine.Type);
        TAvailabilityData::Count(cells[std::size_t((ADay - data.FirstDay()) * types + index)], ALine, ADay,
                                 data.RoomTypes().at(index).IsSub);
    });
    for (int day = data.FirstDay(); day <= data.LastDay(); ++day)
        for (int t = 0; t < types; ++t) {
            const TRoomTypeRow& type = data.RoomTypes().at(t);
            const TDayCounts& c = cells[std::size_t((day - data.FirstDay()) * types + t)];
            result.Rows.append({TDbValue(TDateTime(day)), type.Number, type.Rooms, c.Sold, c.OutOfOrder,
                                type.Rooms - c.Sold - c.OutOfOrder - c.Occupied});
        }
    ACall.SetResult(std::move(result));
}

void OTAGetRestrictionInfoForChannel(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int first = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("AStartDate"))));
    const int last = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("AEndDate"))));
    const QString levels = ListArg(ACall, QStringLiteral("ARateLevelIdCSV"));
    const TDbParams params{{QStringLiteral("Hotel"), ACall.Param(QStringLiteral("AHotelNumber"))},
                           {QStringLiteral("Channel"), ACall.Param(QStringLiteral("ARateLevelChannelId"))},
                           {QStringLiteral("First"), TDateTime(first)},
                           {QStringLiteral("End"), TDateTime(last + 1)}};
    // The rate-level room types of the hotel that the channel sells.
    const QString pairs = QStringLiteral(
        "FROM RateLevelRoomTypeXtab rt WITH (NOLOCK) "
        "INNER JOIN RoomTypes t WITH (NOLOCK) ON t.RoomTypeNumber = rt.FKRoomTypeNumber AND t.HotelNumber = :Hotel "
        "INNER JOIN RateLevelChannelRateLevelXTab cr WITH (NOLOCK) ON cr.FKRateLevelId = rt.FKRateLevelId "
        "  AND cr.FKRateLevelChannelId = :Channel ") +
        (levels.isEmpty() ? QString() : QStringLiteral("AND rt.FKRateLevelId IN (%1) ").arg(levels));
    const int total = session.Query(QStringLiteral("SELECT COUNT(DISTINCT rt.Id) ") + pairs, params).Value(0, 0).AsInteger();
    const TDbResultSet rs = session.Query(
        QStringLiteral("SELECT x.DateStamp, rr.RestrictionType, COUNT(DISTINCT x.FKRateLevelRoomTypeXTabId) ") + pairs +
            QStringLiteral("INNER JOIN RateLevelRoomTypeRestrictionXtab x WITH (NOLOCK) ON x.FKRateLevelRoomTypeXTabId = rt.Id "
                           "INNER JOIN RateLevelRestriction rr WITH (NOLOCK) ON rr.Id = x.FKRateLevelRestrictionId "
                           "WHERE x.DateStamp >= :First AND x.DateStamp < :End "
                           "GROUP BY x.DateStamp, rr.RestrictionType ORDER BY x.DateStamp, rr.RestrictionType"),
        params);
    using enum TDbDataType;
    TDbResultSet result;
    result.Columns = {Column("DateStamp", dtDateTime), Column("RestrictionType", dtInteger), Column("UniRestriction", dtInteger)};
    // UniRestriction: the restriction holds for every rate-level room type the channel sells.
    for (int r = 0; r < rs.RowCount(); ++r)
        result.Rows.append({TDbValue(TDateTime(DayNumber(rs.Value(r, 0).AsDateTime()))), rs.Value(r, 1).AsInteger(),
                            total > 0 && rs.Value(r, 2).AsInteger() >= total ? 1 : 0});
    ACall.SetResult(std::move(result));
}

// The restriction rows of a day-by-day read (day, rate level, room type, restriction, length,
// allocation) as both restriction procedures answer them, each day a whole day.
void SetRestrictionRows(TDbCallContext& ACall, const TDbResultSet& rs)
{
    using enum TDbDataType;
    TDbResultSet result;
    result.Columns = {Column("DateStamp", dtDateTime),       Column("RateLevelId", dtInteger),
                      Column("RoomTypeNumber", dtInteger),   Column("RestrictionType", dtInteger),
                      Column("RestrictionLength", dtInteger), Column("RoomsAllocated", dtInteger)};
    for (int r = 0; r < rs.RowCount(); ++r)
        result.Rows.append({TDbValue(TDateTime(DayNumber(rs.Value(r, 0).AsDateTime()))), rs.Value(r, 1), rs.Value(r, 2),
                            rs.Value(r, 3), rs.Value(r, 4), rs.Value(r, 5)});
    ACall.SetResult(std::move(result));
}

void OTAGetRestrictionInfoForChannelDetailed(TDbCallContext& ACall)
{
    const int first = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("AStartDate"))));
    const int last = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("AEndDate"))));
    const QString levels = ListArg(ACall, QStringLiteral("ARateLevelIdCSV"));
    const TDbResultSet rs = ACall.Session().Query(
        QStringLiteral("SELECT x.DateStamp, rt.FKRateLevelId, rt.FKRoomTypeNumber, rr.RestrictionType, x.RestrictionLength, "
                       "x.RoomsAllocated "
                       "FROM RateLevelRoomTypeXtab rt WITH (NOLOCK) "
                       "INNER JOIN RoomTypes t WITH (NOLOCK) ON t.RoomTypeNumber = rt.FKRoomTypeNumber AND t.HotelNumber = :Hotel "
                       "INNER JOIN RateLevelChannelRateLevelXTab cr WITH (NOLOCK) ON cr.FKRateLevelId = rt.FKRateLevelId "
                       "  AND cr.FKRateLevelChannelId = :Channel ") +
            (levels.isEmpty() ? QString() : QStringLiteral("AND rt.FKRateLevelId IN (%1) ").arg(levels)) +
            QStringLiteral("INNER JOIN RateLevelRoomTypeRestrictionXtab x WITH (NOLOCK) ON x.FKRateLevelRoomTypeXTabId = rt.Id "
                           "INNER JOIN RateLevelRestriction rr WITH (NOLOCK) ON rr.Id = x.FKRateLevelRestrictionId "
                           "WHERE x.DateStamp >= :First AND x.DateStamp < :End "
                           "ORDER BY x.DateStamp, rt.FKRateLevelId, rt.FKRoomTypeNumber, rr.RestrictionType"),
        {{QStringLiteral("Hotel"), ACall.Param(QStringLiteral("AHotelNumber"))},
         {QStringLiteral("Channel"), ACall.Param(QStringLiteral("ARateLevelChannelId"))},
         {QStringLiteral("First"), TDateTime(first)},
         {QStringLiteral("End"), TDateTime(last + 1)}});
    SetRestrictionRows(ACall, rs);
}

// The rooms allocated to a rate level per day and link room type (0 for the top level): the
// largest allocation of the day's restriction rows of the link.
using TAllocationKey = std::tuple<int, int, int>;   // day, rate level, room type (0: top level)
QMap<TAllocationKey, int> Allocations(TDbSession& ASession, int AFirst, int ALast, const QString& ALevels)
{
    const TDbResultSet rs = ASession.Query(
        QStringLiteral("SELECT x.DateStamp, rt.FKRateLevelId, ISNULL(rt.FKRoomTypeNumber, 0), MAX(x.RoomsAllocated) "
                       "FROM RateLevelRoomTypeXtab rt WITH (NOLOCK) "
                       "INNER JOIN RateLevelRoomTypeRestrictionXtab x WITH (NOLOCK) ON x.FKRateLevelRoomTypeXTabId = rt.Id "
                       "WHERE x.RoomsAllocated IS NOT NULL AND x.DateStamp >= :First AND x.DateStamp < :End ") +
            (ALevels.isEmpty() ? QString() : QStringLiteral("AND rt.FKRateLevelId IN (%1) ").arg(ALevels)) +
            QStringLiteral("GROUP BY x.DateStamp, rt.FKRateLevelId, ISNULL(rt.FKRoomTypeNumber, 0)"),
        {{QStringLiteral("First"), TDateTime(AFirst)}, {QStringLiteral("End"), TDateTime(ALast + 1)}});
    QMap<TAllocationKey, int> allocations;
    for (int r = 0; r < rs.RowCount(); ++r) {
        const TAllocationKey key{DayNumber(rs.Value(r, 0).AsDateTime()), rs.Value(r, 1).AsInteger(), rs.Value(r, 2).AsInteger()};
        allocations[key] = std::max(allocations.value(key), rs.Value(r, 3).AsInteger());
    }
    return allocations;
}

void RateLevelGetAllocation(TDbCallContext& ACall)
{
    TDbSession& session = ACall.Session();
    const int arrival = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("AArrivalDate"))));
    const int departure = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("ADepartureDate"))));
    const int type = ACall.Param(QStringLiteral("ARoomTypeNumber")).AsInteger();
    const QString products = ListArg(ACall, QStringLiteral("AProductNumberCSV"));
    using enum TDbDataType;
    TDbResultSet result;
    result.Columns = {Column("DateStamp", dtString), Column("ProductNumber", dtInteger), Column("RoomsAllocated", dtInteger)};
    if (!products.isEmpty() && departure > arrival) {
        const TDbResultSet levels = session.Query(
            QStringLiteral("SELECT ProductNumber, FKRateLevelId FROM Products WITH (NOLOCK) WHERE ProductNumber IN (%1) "
                           "AND FKRateLevelId IS NOT NULL ORDER BY ProductNumber")
                .arg(products));
        QStringList levelIds;
        for (int r = 0; r < levels.RowCount(); ++r)
            levelIds << levels.Value(r, 1).AsString();
        const QMap<TAllocationKey, int> allocations =
            levelIds.isEmpty() ? QMap<TAllocationKey, int>() : Allocations(session, arrival, departure - 1, levelIds.join(u','));
        // Per night and product: the link of the room type, else the rate level's top level.
        for (int day = arrival; day < departure; ++day)
            for (int r = 0; r < levels.RowCount(); ++r) {
                const int level = levels.Value(r, 1).AsInteger();
                auto found = allocations.constFind({day, level, type});
                if (found == allocations.constEnd())
                    found = allocations.constFind({day, level, 0});
                if (found != allocations.constEnd())
                    result.Rows.append({ReservationSQL::Date8(TDateTime(day)), levels.Value(r, 0), found.value()});
            }
    }
    ACall.SetResult(std::move(result));
}

// The inventory of the hotel's rate levels: per day and rate level, or per day, rate level
// and room type, the rooms allocated (the day's restriction rows), the rooms sold of the rate
// level's products (the counts of GenerateAvailability) and the rooms left; with AStatus also
// "Closed" when a close restriction holds for the rate level (and room type) that day.
void RateLevelInventory(TDbCallContext& ACall, bool APerRoomType, bool AStatus)
{
    TDbSession& session = ACall.Session();
    const int hotel = ACall.Param(QStringLiteral("AHotelNumber")).AsInteger();
    const TDbValue& levelArg = ACall.Param(QStringLiteral("ARateLevelId"));
    const int onlyLevel = levelArg.IsNull() ? -1 : levelArg.AsInteger();
    const TAvailabilityData data(session, ArgDateTime(ACall.Param(QStringLiteral("AStartDate"))),
                                 ArgDateTime(ACall.Param(QStringLiteral("AEndDate"))),
                                 hotel >= 0 ? QString::number(hotel) : QString(), QString(), QString(),
                                 TReportOwnerReservation::rorIncluded);
    const TDbResultSet products =
        session.Query(QStringLiteral("SELECT ProductNumber, FKRateLevelId FROM Products WITH (NOLOCK) WHERE FKRateLevelId IS NOT NULL"));
    QHash<int, int> levelOf;
    for (int r = 0; r < products.RowCount(); ++r)
        levelOf.insert(products.Value(r, 0).AsInteger(), products.Value(r, 1).AsInteger());
    // The rate levels with links to the hotel's room types (or top-level links).
    const TDbResultSet links = session.Query(
        QStringLiteral("SELECT DISTINCT rt.FKRateLevelId, ISNULL(rt.FKRoomTypeNumber, 0) FROM RateLevelRoomTypeXtab rt WITH (NOLOCK) "
                       "LEFT JOIN RoomTypes t WITH (NOLOCK) ON t.RoomTypeNumber = rt.FKRoomTypeNumber "
                       "WHERE (rt.FKRoomTypeNumber IS NULL OR :Hotel < 0 OR t.HotelNumber = :Hotel) ORDER BY 1, 2"),
        {{QStringLiteral("Hotel"), hotel}});
    const QMap<TAllocationKey, int> allocations = Allocations(session, data.FirstDay(), data.LastDay(), QString());
    std::map<TAllocationKey, TDayCounts> sold;
    data.ForEachNight([&](const TCountedLine& ALine, int ADay) {
        const int level = levelOf.value(ALine.Product, -1);
        if (level < 0 || data.TypeIndex(ALine.Type) < 0)
            return;
        TAvailabilityData::Count(sold[{ADay, level, APerRoomType ? ALine.Type : 0}], ALine, ADay,
                                 data.RoomTypes().at(data.TypeIndex(ALine.Type)).IsSub);
    });
    std::set<TAllocationKey> closed;
    if (AStatus) {
        const TDbResultSet rs = session.Query(
            QStringLiteral("SELECT x.DateStamp, rt.FKRateLevelId, ISNULL(rt.FKRoomTypeNumber, 0) FROM RateLevelRoomTypeXtab rt WITH (NOLOCK) "
                           "INNER JOIN RateLevelRoomTypeRestrictionXtab x WITH (NOLOCK) ON x.FKRateLevelRoomTypeXTabId = rt.Id "
                           "INNER JOIN RateLevelRestriction rr WITH (NOLOCK) ON rr.Id = x.FKRateLevelRestrictionId "
                           "WHERE rr.RestrictionType = :Close AND x.DateStamp >= :First AND x.DateStamp < :End"),
            {{QStringLiteral("Close"), int(TRLRestriction::rlrClose)},
             {QStringLiteral("First"), TDateTime(data.FirstDay())},
             {QStringLiteral("End"), TDateTime(data.LastDay() + 1)}});
        for (int r = 0; r < rs.RowCount(); ++r) {
            const int day = DayNumber(rs.Value(r, 0).AsDateTime());
            const int level = rs.Value(r, 1).AsInteger();
            closed.insert({day, level, APerRoomType ? rs.Value(r, 2).AsInteger() : 0});
            closed.insert({day, level, 0});   // the rate level as a whole counts as closed on a closed link
        }
    }
    using enum TDbDataType;
    TDbResultSet result;
    result.Columns = {Column("DateStamp", dtDateTime), Column("RateLevelId", dtInteger), Column("RoomTypeNumber", dtInteger),
                      Column("RoomsAllocated", dtInteger), Column("RoomsSold", dtInteger), Column("RoomsLeft", dtInteger)};
    if (AStatus)
        result.Columns.append(Column("Status", dtString));
    // The keys listed: per room type the links' room types; else one row per rate level.
    QList<std::pair<int, int>> keys;
    for (int r = 0; r < links.RowCount(); ++r) {
        const int level = links.Value(r, 0).AsInteger();
        const int type = links.Value(r, 1).AsInteger();
        if (onlyLevel > 0 && level != onlyLevel)
            continue;
        const std::pair<int, int> key{level, APerRoomType ? type : 0};
        if ((APerRoomType && type == 0) || keys.contains(key))
            continue;
        keys.append(key);
    }
    for (int day = data.FirstDay(); day <= data.LastDay(); ++day)
        for (const auto& [level, type] : keys) {
            int allocated = allocations.value({day, level, type});
            if (!APerRoomType && !allocations.contains({day, level, 0}))
                for (auto it = allocations.constBegin(); it != allocations.constEnd(); ++it)
                    if (std::get<0>(it.key()) == day && std::get<1>(it.key()) == level)
                        allocated += it.value();
            const auto found = sold.find({day, level, type});
            const int rooms = found == sold.end() ? 0 : found->second.Sold;
            QList<TDbValue> row{TDbValue(TDateTime(day)), level, type == 0 ? TDbValue() : TDbValue(type), allocated, rooms,
                       allocated - rooms};
            if (AStatus)
                row.append(TDbValue(closed.count({day, level, type}) > 0 ? QStringLiteral("Closed") : QStringLiteral("Open")));
            result.Rows.append(row);
        }
    ACall.SetResult(std::move(result));
}

void OTAGetInventory(TDbCallContext& ACall)
{
    RateLevelInventory(ACall, FlagArg(ACall, QStringLiteral("APerRoomType")), false);
}

void OTAGetStatus(TDbCallContext& ACall)
{
    RateLevelInventory(ACall, FlagArg(ACall, QStringLiteral("APerRoomType")), true);
}

void OTAGetInventorySold(TDbCallContext& ACall)
{
    RateLevelInventory(ACall, true, false);
}

// Per day, rate level and room type of the hotel the restrictions in force.
void OTAGetRestrictionInfo(TDbCallContext& ACall)
{
    const int first = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("AStartDate"))));
    const int last = DayNumber(ArgDateTime(ACall.Param(QStringLiteral("AEndDate"))));
    const TDbResultSet rs = ACall.Session().Query(
        QStringLiteral("SELECT x.DateStamp, rt.FKRateLevelId, rt.FKRoomTypeNumber, rr.RestrictionType, x.RestrictionLength, "
                       "x.RoomsAllocated FROM RateLevelRoomTypeXtab rt WITH (NOLOCK) "
                       "INNER JOIN RoomTypes t WITH (NOLOCK) ON t.RoomTypeNumber = rt.FKRoomTypeNumber "
                       "  AND (:Hotel < 0 OR t.HotelNumber = :Hotel) "
                       "INNER JOIN RateLevelRoomTypeRestrictionXtab x WITH (NOLOCK) ON x.FKRateLevelRoomTypeXTabId = rt.Id "
                       "INNER JOIN RateLevelRestriction rr WITH (NOLOCK) ON rr.Id = x.FKRateLevelRestrictionId "
                       "WHERE x.DateStamp >= :First AND x.DateStamp < :End "
                       "ORDER BY x.DateStamp, rt.FKRateLevelId, rt.FKRoomTypeNumber, rr.RestrictionType"),
        {{QStringLiteral("Hotel"), ACall.Param(QStringLiteral("AHotelNumber"))},
         {QStringLiteral("First"), TDateTime(first)},
         {QStringLiteral("End"), TDateTime(last + 1)}});
    SetRestrictionRows(ACall, rs);
}

// The rooms of the room types that ACondition (on RoomTypes rt) keeps, each room by its type
// as the availability counts take them; a missing argument counts none.
TDbValue RoomsOfTypes(TDbSession& ASession, const QString& ACondition, const TDbValue& AArgument)
{
    if (AArgument.IsNull())
        return TDbValue(0);
    return ASession
        .Query(QStringLiteral("SELECT COUNT(*) FROM Rooms ro WITH (NOLOCK) INNER JOIN RoomTypes rt WITH (NOLOCK) "
                              "ON rt.RoomTypeNumber = ro.RoomTypeNumber WHERE ") + ACondition,
               {{QStringLiteral("A"), AArgument.AsInteger()}})
        .Value(0, 0);
}

TDbValue NumberOfRoomsForHotel(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    return RoomsOfTypes(ASession,
                        QStringLiteral("rt.HotelNumber = (SELECT c.HotelNumber FROM Customer c WITH (NOLOCK) WHERE c.CustomerNumber = :A)"),
                        AArgs.at(0));
}

TDbValue NumberOfRoomsForRoomType(TDbSession& ASession, const QList<TDbValue>& AArgs)
{
    return RoomsOfTypes(ASession, QStringLiteral("rt.RoomTypeNumber = :A"), AArgs.at(0));
}

}   // namespace

namespace AvailabilityRoutines {

void TUnitController::Initialization()
{
    using enum TDbDataType;
    DbRegisterProcedure({QStringLiteral("GenerateAvailability"),
                         {DbIn(QStringLiteral("StartDate"), dtUnknown), DbIn(QStringLiteral("EndDate"), dtUnknown),
                          DbIn(QStringLiteral("OnlyAllotment"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("TheHotelNumber"), dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("RealSystemDateStr"), dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("SpecifyOnRoomTypeSegPos"), dtInteger, TDbValue(1)),
                          DbIn(QStringLiteral("NightAudit"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("ARoomTypeNumber"), dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("AProductNumber"), dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("ASoldRoomType"), dtInteger, TDbValue(2)),
                          DbIn(QStringLiteral("IncludeOccupiedInOFS"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("CalculateOccupied"), dtInteger, TDbValue(1))},
                         &GenerateAvailability});
    DbRegisterProcedure({QStringLiteral("GetVacantRooms"),
                         {DbIn(QStringLiteral("StartDate"), dtUnknown), DbIn(QStringLiteral("EndDate"), dtUnknown),
                          DbIn(QStringLiteral("HotelNumbers"), dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("RoomTypeNumbers"), dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("OOSDecrease"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("IncludeAllotment"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("CalculateOccupied"), dtInteger, TDbValue(1)),
                          DbIn(QStringLiteral("SoldRoomType"), dtInteger, TDbValue(2)),
                          DbIn(QStringLiteral("IncludeSegments"), dtInteger, TDbValue(0)),
                          DbIn(QStringLiteral("IncludePointOfSale"), dtInteger, TDbValue(0))},
                         &GetVacantRooms});
    DbRegisterProcedure({QStringLiteral("OTAGetInventoryByCountType"),
                         {DbIn(QStringLiteral("AStartDate"), dtUnknown), DbIn(QStringLiteral("AEndDate"), dtUnknown),
                          DbIn(QStringLiteral("AHotelNumber"), dtInteger, TDbValue(-1))},
                         &OTAGetInventoryByCountType});
    const auto period = [](std::initializer_list<TDbProcParamDef> AMore) {
        QList<TDbProcParamDef> params{DbIn(QStringLiteral("AStartDate"), dtUnknown), DbIn(QStringLiteral("AEndDate"), dtUnknown),
                                  DbIn(QStringLiteral("AHotelNumber"), dtInteger, TDbValue(-1))};
        params.append(QList<TDbProcParamDef>(AMore));
        return params;
    };
    DbRegisterProcedure({QStringLiteral("OTAGetInventory"),
                         period({DbIn(QStringLiteral("ARateLevelId"), dtInteger, TDbValue(-1)),
                                 DbIn(QStringLiteral("APerRoomType"), dtInteger, TDbValue(0)),
                                 DbIn(QStringLiteral("AOnlyTopLevel"), dtInteger, TDbValue(0)),
                                 DbIn(QStringLiteral("ASpecRateLevelId"), dtInteger, TDbValue(-1)),
                                 DbIn(QStringLiteral("ACentralizedAllotment"), dtInteger, TDbValue(0))}),
                         &OTAGetInventory});
    DbRegisterProcedure({QStringLiteral("OTAGetStatus"),
                         period({DbIn(QStringLiteral("ARateLevelId"), dtInteger, TDbValue(-1)),
                                 DbIn(QStringLiteral("APerRoomType"), dtInteger, TDbValue(0)),
                                 DbIn(QStringLiteral("ASpecRateLevelId"), dtInteger, TDbValue(-1)),
                                 DbIn(QStringLiteral("ACentralizedAllotment"), dtInteger, TDbValue(0)),
                                 DbIn(QStringLiteral("AOutboundOverbookData"), dtInteger, TDbValue(0))}),
                         &OTAGetStatus});
    DbRegisterProcedure({QStringLiteral("OTAGetInventorySold"), period({}), &OTAGetInventorySold});
    DbRegisterProcedure({QStringLiteral("OTAGetRestrictionInfo"), period({}), &OTAGetRestrictionInfo});
    DbRegisterProcedure({QStringLiteral("OTAGetRestrictionInfoForChannelDetailed"),
                         {DbIn(QStringLiteral("AStartDate"), dtUnknown), DbIn(QStringLiteral("AEndDate"), dtUnknown),
                          DbIn(QStringLiteral("AHotelNumber"), dtInteger), DbIn(QStringLiteral("ARateLevelChannelId"), dtInteger),
                          DbIn(QStringLiteral("ARateLevelIdCSV"), dtString, TDbValue(QString()))},
                         &OTAGetRestrictionInfoForChannelDetailed});
    DbRegisterProcedure({QStringLiteral("RateLevelGetAllocation"),
                         {DbIn(QStringLiteral("AArrivalDate"), dtUnknown), DbIn(QStringLiteral("ADepartureDate"), dtUnknown),
                          DbIn(QStringLiteral("ABookingDate"), dtUnknown), DbIn(QStringLiteral("ARoomTypeNumber"), dtInteger),
                          DbIn(QStringLiteral("AProductNumberCSV"), dtString, TDbValue(QString())),
                          DbIn(QStringLiteral("ANumberOfRooms"), dtInteger, TDbValue(1))},
                         &RateLevelGetAllocation});
    for (const auto& [name, body] : {std::pair{"NumberOfRoomsForHotel", &NumberOfRoomsForHotel},
                                     std::pair{"NumberOfRoomsForRoomType", &NumberOfRoomsForRoomType}}) {
        TDbScalarFunctionDef rooms;
        rooms.Name = QString::fromLatin1(name);
        rooms.ArgCount = 1;
        rooms.SessionBody = body;
        rooms.ResultType = dtInteger;
        DbRegisterScalarFunction(rooms);
    }
    DbRegisterProcedure({QStringLiteral("OTAGetRestrictionInfoForChannel"),
                         {DbIn(QStringLiteral("AStartDate"), dtUnknown), DbIn(QStringLiteral("AEndDate"), dtUnknown),
                          DbIn(QStringLiteral("AHotelNumber"), dtInteger), DbIn(QStringLiteral("ARateLevelChannelId"), dtInteger),
                          DbIn(QStringLiteral("ARateLevelIdCSV"), dtString, TDbValue(QString()))},
                         &OTAGetRestrictionInfoForChannel});
}

}   // namespace AvailabilityRoutines
