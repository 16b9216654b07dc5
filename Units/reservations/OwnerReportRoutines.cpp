#include "Units/reservations/OwnerReportRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
#include "Units/economy/OwnedRoomRent.h"
#include "Units/foundation/IntegerCL.h"
#include "Units/foundation/ReservationTL.h"
#include "Units/foundation/StringCL.h"
#include "Units/foundation/WareTL.h"
#include "Units/reservations/ReservationRoutines.h"
#include "Units/settings/HotelSetupRoutines.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace OwnerReportRoutines {
namespace {

const QString DayFormat = QStringLiteral("yyyyMMdd");
// A hotel number that stands for every hotel.
constexpr int AnyHotel = -1;
constexpr double Percent = 100.0;

// Columns of one room line, in the order of the select below.
enum TLineColumn {
    lcLine, lcArrival, lcDeparture, lcLinePrice, lcAdults, lcChildren1, lcChildren2, lcRoomKey, lcRoom, lcRoomName, lcRoomType,
    lcOwner, lcOwnerPercent, lcRoomHotel, lcReference, lcGuest, lcStatus, lcCreated, lcLink
};

int IntegerOf(const TDbValue& AValue) { return AValue.IsNull() ? 0 : AValue.AsInteger(); }
double FloatOf(const TDbValue& AValue) { return AValue.IsNull() ? 0.0 : AValue.AsFloat(); }
QString TextOf(const TDbValue& AValue) { return AValue.IsNull() ? QString() : AValue.AsString().trimmed(); }
double FourDecimals(double AValue) { return std::round(AValue * 10000.0) / 10000.0; }

QDate DayParam(TDbCallContext& ACall, const QString& AName)
{
    const TDbValue& v = ACall.Param(AName);
    return v.IsNull() ? QDate() : QDateFromDateTime(v.AsDateTime());
}

// A list parameter as whole numbers (anything else raises).
TIntegerList ListParam(TDbCallContext& ACall, const QString& AName)
{
    return TIntegerList::Parse(TextOf(ACall.Param(AName)));
}

enum class TOwnerStays { Only, LeftOut };

struct TRun {
    QDate From, To;
    TIntegerList Statuses, Rooms;
    int Hotel = AnyHotel;
    TOwnerStays OwnerStays = TOwnerStays::LeftOut;
    bool TimeShare = false;
};

// The sum of the line's arrangement lines dated in the period, per owner ware type.
QHash<int, double> OwnerWareAmounts(TDbSession& ASession, int ALine, const QDate& AFrom, const QDate& ATo)
{
    const TDbResultSet rows = ASession.Query(
        QStringLiteral("SELECT w.Type, SUM(ISNULL(al.TotalPrice, 0)) FROM ArrangementLines al "
                       "INNER JOIN ArrangementRoomXtab x ON x.ArrangementLineNumber = al.ArrangementLineNumber "
                       "INNER JOIN Ware w ON w.WareNumber = al.WareNumber "
                       "WHERE x.Linenumber = :Line AND al.Date BETWEEN :FromDay AND :ToDay AND w.Type IN (%1, %2, %3) GROUP BY w.Type")
            .arg(int(TWareTypeWare::wtOwnerElectricity))
            .arg(int(TWareTypeWare::wtOwnerCleaning))
            .arg(int(TWareTypeWare::wtOwnerAdditional)),
        {{QStringLiteral("Line"), TDbValue(ALine)},
         {QStringLiteral("FromDay"), TDbValue(AFrom.toString(DayFormat))},
         {QStringLiteral("ToDay"), TDbValue(ATo.toString(DayFormat))}});
    QHash<int, double> amounts;
    for (const QList<TDbValue>& row : rows.Rows)
        amounts.insert(IntegerOf(row.at(0)), FloatOf(row.at(1)));
    return amounts;
}

double ReservationTotal(TDbSession& ASession, int AReference)
{
    return FloatOf(ASession
                       .Query(QStringLiteral("SELECT SUM(ISNULL(TotalPrice, 0)) FROM Reservations WHERE ReferenceNumber = :Ref"),
                              {{QStringLiteral("Ref"), TDbValue(AReference)}})
                       .Value(0, 0));
}

// The time-share product of the room's hotel (its hotel customer's setting).
int TimeShareProduct(TDbSession& ASession, int AHotelNumber)
{
    const int customer = IntegerOf(
        ASession.Query(QStringLiteral("SELECT MIN(CustomerNumber) FROM Customer WHERE HotelNumber = :H"), {{QStringLiteral("H"), TDbValue(AHotelNumber)}})
            .Value(0, 0));
    return HotelSetupRoutines::SettingValue(ASession, TSetting::hsTimeShareProduct, customer).toInt();
}

// The columns of the owner-reservation routines.
TDbResultSet OwnerReservationColumns()
{
    TDbResultSet result;
    for (const auto& [name, type] :
         {std::pair{"RoomNumber", TDbDataType::dtInteger}, {"RoomNumberKey", TDbDataType::dtInteger}, {"RoomName", TDbDataType::dtString},
          {"LineNumber", TDbDataType::dtInteger}, {"ReferenceNumber", TDbDataType::dtInteger}, {"GuestNumber", TDbDataType::dtInteger},
          {"ReservationArrival", TDbDataType::dtString}, {"ReservationDeparture", TDbDataType::dtString},
          {"ReservationStatus", TDbDataType::dtInteger}, {"CreatedDate", TDbDataType::dtDateTime}, {"Nights", TDbDataType::dtInteger},
          {"ResTotalPrice", TDbDataType::dtFloat}, {"TotalPrice", TDbDataType::dtFloat}, {"CleaningPrice", TDbDataType::dtFloat},
          {"ElectricityPrice", TDbDataType::dtFloat}, {"AdditionalPrice", TDbDataType::dtFloat}, {"OwnerPercent", TDbDataType::dtFloat},
          {"NettoPrice", TDbDataType::dtFloat}, {"OwnerTotal", TDbDataType::dtFloat}, {"ResTurnover", TDbDataType::dtFloat}})
        result.Columns.append({QString::fromLatin1(name), QString(), type});
    return result;
}

// The settlement amounts of one stay in an owned room.
struct TOwnerAmounts {
    double Price = 0, Total = 0, Cleaning = 0, Electricity = 0, Additional = 0, Percent = 0;
};

QList<TDbValue> OwnerRow(const QList<TDbValue>& AStay, const TOwnerAmounts& A, double ATurnover)
{
    const double netto = FourDecimals((A.Total - A.Cleaning) * A.Percent / Percent);
    QList<TDbValue> row = AStay;
    row << TDbValue(A.Price) << TDbValue(A.Total) << TDbValue(A.Cleaning) << TDbValue(A.Electricity) << TDbValue(A.Additional)
        << TDbValue(A.Percent) << TDbValue(netto) << TDbValue(FourDecimals(netto - A.Electricity - A.Additional)) << TDbValue(ATurnover);
    return row;
}

// The stay's nights in the period: from the later start to the earlier end, the period's
// last day's night included.
int NightsIn(const QDate& AArrival, const QDate& ADeparture, const QDate& AFrom, const QDate& ATo)
{
    if (!AArrival.isValid() || !ADeparture.isValid() || ADeparture <= AArrival)
        return 0;
    return std::max(0, int(std::max(AArrival, AFrom).daysTo(std::min(ADeparture, ATo.addDays(1)))));
}

void Select(TDbCallContext& ACall, const TRun& ARun)
{
    TDbResultSet result = OwnerReservationColumns();
    if (!ARun.From.isValid() || !ARun.To.isValid() || ARun.From > ARun.To) {
        ACall.SetResult(std::move(result));
        return;
    }
    TDbSession& session = ACall.Session();
    QString where;
    TDbParams params;
    params.Set(QStringLiteral("FromDay"), ARun.From.toString(DayFormat));
    params.Set(QStringLiteral("ToDay"), ARun.To.toString(DayFormat));
    if (!ARun.Rooms.IsEmpty())
        where += QStringLiteral(" AND ro.Number IN (%1)").arg(ARun.Rooms.CSV());
    if (ARun.Hotel != AnyHotel) {
        where += QStringLiteral(" AND ro.HotelNumber = :Hotel");
        params.Set(QStringLiteral("Hotel"), TDbValue(ARun.Hotel));
    }
    // The line's reservation row is its lowest linked guest; the owner's stay is the one whose
    // guest address names the room's owner.
    const TDbResultSet lines = session.Query(
        QStringLiteral("SELECT l.LINENUMBER, l.ArrivalDate, l.DepartureDate, l.TotalPrice, l.Adults, l.Children1, l.Children2,\n"
                       "  ro.RoomNumber, ro.Number, ro.Name, ro.RoomTypeNumber, ro.CustomerNumber, ro.OwnerSettlementPercent, ro.HotelNumber,\n"
                       "  r.ReferenceNumber, r.GuestNumber, r.Status, r.ReservationCreateDate,\n"
                       "  (SELECT MAX(a.LINK) FROM ReservationAddressXTab ax INNER JOIN ReservationAddress a ON a.AddressNumber = ax.ADDRESSNUMBER\n"
                       "    WHERE ax.REFERENCENUMBER = r.ReferenceNumber AND ax.GUESTNUMBER = r.GuestNumber AND ax.AddressTypeNumber = %1\n"
                       "    AND a.LINK = ro.CustomerNumber)\n"
                       "FROM ReservationRoomline l\n"
                       "INNER JOIN Rooms ro ON ro.RoomNumber = l.RoomNumber\n"
                       "INNER JOIN ReservationRoomLineXTab x ON x.LINENUMBER = l.LINENUMBER AND x.ReferenceNumber > 0\n"
                       "  AND x.GuestNumber = (SELECT MIN(g.GuestNumber) FROM ReservationRoomLineXTab g WHERE g.LINENUMBER = l.LINENUMBER\n"
                       "    AND g.ReferenceNumber > 0)\n"
                       "INNER JOIN Reservations r ON r.ReferenceNumber = x.ReferenceNumber AND r.GuestNumber = x.GuestNumber\n"
                       "WHERE ro.CustomerNumber > 0 AND ISNULL(ro.OwnerSettlementType, 0) > 0 AND r.Status IN (%2)\n"
                       "  AND l.ArrivalDate <= :ToDay AND l.DepartureDate > :FromDay%3\n"
                       "ORDER BY ro.Number, l.ArrivalDate, l.LINENUMBER")
            .arg(int(TAddressType::atGuest))
            .arg(ARun.Statuses.CSVOr(QStringLiteral("-1")), where),
        params);
    QHash<int, int> timeShareProducts;
    for (const QList<TDbValue>& row : lines.Rows) {
        const bool ownerStay = IntegerOf(row.at(lcLink)) > 0;
        if (ownerStay != (ARun.OwnerStays == TOwnerStays::Only))
            continue;
        const QDate arrival = TString::DayOf8(TextOf(row.at(lcArrival)));
        const QDate departure = TString::DayOf8(TextOf(row.at(lcDeparture)));
        const int nights = NightsIn(arrival, departure, ARun.From, ARun.To);
        if (nights <= 0)
            continue;
        const QDate first = std::max(arrival, ARun.From);
        const QDate end = first.addDays(nights);
        TOwnerAmounts amounts;
        amounts.Price = FourDecimals(FloatOf(row.at(lcLinePrice)) * nights / arrival.daysTo(departure));
        const QHash<int, double> wares = OwnerWareAmounts(session, IntegerOf(row.at(lcLine)), first, end.addDays(-1));
        amounts.Cleaning = wares.value(int(TWareTypeWare::wtOwnerCleaning));
        amounts.Electricity = wares.value(int(TWareTypeWare::wtOwnerElectricity));
        amounts.Additional = wares.value(int(TWareTypeWare::wtOwnerAdditional));
        amounts.Total = amounts.Price;
        if (ARun.TimeShare) {
            const int hotel = IntegerOf(row.at(lcRoomHotel));
            if (!timeShareProducts.contains(hotel))
                timeShareProducts.insert(hotel, TimeShareProduct(session, hotel));
            const ReservationRoutines::TStayPrice price = ReservationRoutines::StayPrice(
                session, timeShareProducts.value(hotel), IntegerOf(row.at(lcRoomType)), DateTimeFromQDate(arrival),
                DateTimeFromQDate(departure), DateTimeFromQDate(first), nights, 1,
                {IntegerOf(row.at(lcAdults)), IntegerOf(row.at(lcChildren1)), IntegerOf(row.at(lcChildren2))});
            amounts.Total = double(price.Total);
        }
        amounts.Percent = FloatOf(row.at(lcOwnerPercent));
        const int reference = IntegerOf(row.at(lcReference));
        result.Rows.append(OwnerRow({TDbValue(IntegerOf(row.at(lcRoom))), TDbValue(IntegerOf(row.at(lcRoomKey))),
                                     TDbValue(TextOf(row.at(lcRoomName))), TDbValue(IntegerOf(row.at(lcLine))), TDbValue(reference),
                                     TDbValue(IntegerOf(row.at(lcGuest))), TDbValue(arrival.toString(DayFormat)),
                                     TDbValue(departure.toString(DayFormat)), TDbValue(IntegerOf(row.at(lcStatus))), row.at(lcCreated),
                                     TDbValue(nights)},
                                    amounts, ReservationTotal(session, reference)));
    }
    ACall.SetResult(std::move(result));
}

TRun RunOf(TDbCallContext& ACall)
{
    TRun run;
    run.From = DayParam(ACall, QStringLiteral("AStartDateTime"));
    run.To = DayParam(ACall, QStringLiteral("AEndDateTime"));
    run.Statuses = ListParam(ACall, QStringLiteral("AReservationStatusStr"));
    run.Rooms = ListParam(ACall, QStringLiteral("ARoomNumberStr"));
    run.Hotel = ACall.Param(QStringLiteral("AHotelNumber")).IsNull() ? AnyHotel : ACall.Param(QStringLiteral("AHotelNumber")).AsInteger();
    return run;
}

void OwnerReportReservations(TDbCallContext& ACall)
{
    TRun run = RunOf(ACall);
    const TDbValue& only = ACall.Param(QStringLiteral("AOnlyOwnerStay"));
    run.OwnerStays = !only.IsNull() && only.AsBoolean() ? TOwnerStays::Only : TOwnerStays::LeftOut;
    Select(ACall, run);
}

void OwnerReportReservationsTimeShare(TDbCallContext& ACall)
{
    TRun run = RunOf(ACall);
    run.TimeShare = true;
    Select(ACall, run);
}

// Postings of owned rooms: the lines of the room's own hotel noted with the shown number of a
// room that has an owner (every hotel numbers its rooms alike). The owned rooms are read
// first and their postings found through the index on the note. The hotel day of a posting
// is its original date, else its date stamp.
const QString OwnerPostingsFrom = QStringLiteral("FROM Rooms ro\nINNER JOIN Transactions t ON ") +
                                  OwnedRoomRent::PostingIsRentOfRoom(QStringLiteral("t"), QStringLiteral("ro")) +
                                  QStringLiteral("\nINNER JOIN Ware w ON w.WareNumber = t.WareNumber\n");
const QString OwnerPostingsWhere = QStringLiteral(
    "ro.CustomerNumber > 0 AND ISNULL(ro.OwnerSettlementType, 0) > 0 AND t.MovedDeleted = 0 AND t.ShowOnBillFlag = 1\n"
    "  AND ISNULL(t.OriginalDate, t.DateStamp) >= :FromDay AND ISNULL(t.OriginalDate, t.DateStamp) < :AfterDay");
const QString PostingAmount = QStringLiteral("t.Pieces * t.PriceOverwrite * CASE WHEN t.Debit = 1 THEN 1 ELSE -1 END");

// The owner's ware types, kept apart from the rent in the statements.
const TIntegerList& OwnerWareTypes()
{
    static const TIntegerList types({int(TWareTypeWare::wtOwner), int(TWareTypeWare::wtOwnerElectricity), int(TWareTypeWare::wtOwnerCleaning),
                                     int(TWareTypeWare::wtOwnerAdditional), int(TWareTypeWare::wtOwnerInclVAT),
                                     int(TWareTypeWare::wtOwnerTPBFExcelVAT), int(TWareTypeWare::wtOwnerTPBFInclVAT)});
    return types;
}

// The period's parameters and the rooms and hotel filter of the owner postings.
QString PostingFilter(TDbParams& AParams, const QDate& AFrom, const QDate& ATo, const TIntegerList& ARooms, int AHotel)
{
    AParams.Set(QStringLiteral("FromDay"), TDbValue(DateTimeFromQDate(AFrom)));
    AParams.Set(QStringLiteral("AfterDay"), TDbValue(DateTimeFromQDate(ATo.addDays(1))));
    QString where;
    if (!ARooms.IsEmpty())
        where += QStringLiteral(" AND ro.Number IN (%1)").arg(ARooms.CSV());
    if (AHotel != AnyHotel) {
        where += QStringLiteral(" AND ro.HotelNumber = :Hotel");
        AParams.Set(QStringLiteral("Hotel"), TDbValue(AHotel));
    }
    return where;
}

// The stays of owned rooms found through their postings of the period, the amounts summed
// from those postings by ware type.
void OwnerReportReservationsByTransactions(TDbCallContext& ACall)
{
    const TRun run = RunOf(ACall);
    TDbResultSet result = OwnerReservationColumns();
    if (!run.From.isValid() || !run.To.isValid() || run.From > run.To) {
        ACall.SetResult(std::move(result));
        return;
    }
    TDbSession& session = ACall.Session();
    TDbParams params;
    const QString where = PostingFilter(params, run.From, run.To, run.Rooms, run.Hotel);
    enum { pcRoom, pcNumber, pcName, pcPercent, pcReference, pcGuest, pcStatus, pcCreated, pcArrival, pcDeparture, pcType, pcAmount };
    const TDbResultSet postings = session.Query(
        QStringLiteral("SELECT ro.RoomNumber, ro.Number, ro.Name, ro.OwnerSettlementPercent, r.ReferenceNumber, r.GuestNumber, r.Status,\n"
                       "  r.ReservationCreateDate, r.ArrivalDate, r.DepartureDate, w.Type, SUM(%1)\n"
                       "%2"
                       "INNER JOIN Folios f ON f.FolioNumber = t.FolioNumber\n"
                       "INNER JOIN Reservations r ON r.ReferenceNumber = f.ReferenceNumber AND r.GuestNumber = CASE WHEN ISNULL(t.GuestNumber, 0) = 0 THEN f.GuestNumber ELSE t.GuestNumber END\n"
                       "WHERE %3 AND t.Payment = 0 AND r.Status IN (%4)%5\n"
                       "GROUP BY ro.RoomNumber, ro.Number, ro.Name, ro.OwnerSettlementPercent, r.ReferenceNumber, r.GuestNumber, r.Status,\n"
                       "  r.ReservationCreateDate, r.ArrivalDate, r.DepartureDate, w.Type\n"
                       "ORDER BY ro.Number, r.ArrivalDate, r.ReferenceNumber, r.GuestNumber")
            .arg(PostingAmount, OwnerPostingsFrom, OwnerPostingsWhere, run.Statuses.CSVOr(QStringLiteral("-1")), where),
        params);
    // One row per room and stay, its postings' ware types summed into the amounts.
    QList<QList<TDbValue>> stays;
    QList<TOwnerAmounts> amounts;
    QList<int> references;
    for (const QList<TDbValue>& row : postings.Rows) {
        const QList<TDbValue> stay{TDbValue(IntegerOf(row.at(pcNumber))), TDbValue(IntegerOf(row.at(pcRoom))), TDbValue(TextOf(row.at(pcName))),
                                   TDbValue(0), TDbValue(IntegerOf(row.at(pcReference))), TDbValue(IntegerOf(row.at(pcGuest))),
                                   TDbValue(TextOf(row.at(pcArrival))), TDbValue(TextOf(row.at(pcDeparture))),
                                   TDbValue(IntegerOf(row.at(pcStatus))), row.at(pcCreated),
                                   TDbValue(NightsIn(TString::DayOf8(TextOf(row.at(pcArrival))), TString::DayOf8(TextOf(row.at(pcDeparture))),
                                                     run.From, run.To))};
        if (stays.isEmpty() || stays.last().at(0).AsInteger() != stay.at(0).AsInteger()
            || stays.last().at(4).AsInteger() != stay.at(4).AsInteger() || stays.last().at(5).AsInteger() != stay.at(5).AsInteger()) {
            stays.append(stay);
            TOwnerAmounts a;
            a.Percent = FloatOf(row.at(pcPercent));
            amounts.append(a);
            references.append(IntegerOf(row.at(pcReference)));
        }
        TOwnerAmounts& a = amounts.last();
        const double amount = FloatOf(row.at(pcAmount));
        switch (TWareTypeWare(IntegerOf(row.at(pcType)))) {
        case TWareTypeWare::wtOwnerCleaning: a.Cleaning += amount; break;
        case TWareTypeWare::wtOwnerElectricity: a.Electricity += amount; break;
        case TWareTypeWare::wtOwnerAdditional: a.Additional += amount; break;
        default:
            if (!OwnerWareTypes().Contains(IntegerOf(row.at(pcType)))) {
                a.Price += amount;
                a.Total += amount;
            }
        }
    }
    for (int i = 0; i < stays.size(); ++i)
        result.Rows.append(OwnerRow(stays.at(i), amounts.at(i), ReservationTotal(session, references.at(i))));
    ACall.SetResult(std::move(result));
}

// The postings of owned rooms in the period with their owner, one row each or summed per
// owner, room and ware.
void OwnerYearStatement(TDbCallContext& ACall)
{
    const QDate from = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AStartDate"))));
    const QDate to = TString::DayOf8(TextOf(ACall.Param(QStringLiteral("AEndDate"))));
    const TIntegerList rooms = ListParam(ACall, QStringLiteral("ARoomNumberCSV"));
    const TIntegerList customers = ListParam(ACall, QStringLiteral("ACustomerNumberCSV"));
    const TIntegerList groups = ListParam(ACall, QStringLiteral("AWareGroupCSV"));
    const TIntegerList wares = ListParam(ACall, QStringLiteral("AWareCSV"));
    const TDbValue& hotelParam = ACall.Param(QStringLiteral("AHotelNumber"));
    const int hotel = hotelParam.IsNull() ? AnyHotel : hotelParam.AsInteger();
    const TDbValue& groupParam = ACall.Param(QStringLiteral("AGroupByWare"));
    const bool byWare = !groupParam.IsNull() && groupParam.AsBoolean();
    const TDbValue& excludeParam = ACall.Param(QStringLiteral("AExcludeOwnerWare"));
    const bool excludeOwnerWare = !excludeParam.IsNull() && excludeParam.AsBoolean();

    TDbParams params;
    QString where = QStringLiteral("1 = 0");
    if (from.isValid() && to.isValid() && from <= to) {
        where = OwnerPostingsWhere + PostingFilter(params, from, to, rooms, hotel);
        if (!customers.IsEmpty())
            where += QStringLiteral(" AND ro.CustomerNumber IN (%1)").arg(customers.CSV());
        if (!groups.IsEmpty())
            where += QStringLiteral(" AND w.WareGroupNumber IN (%1)").arg(groups.CSV());
        if (!wares.IsEmpty())
            where += QStringLiteral(" AND w.WareNumber IN (%1)").arg(wares.CSV());
        if (excludeOwnerWare)
            where += QStringLiteral(" AND ISNULL(w.Type, 0) NOT IN (%1)").arg(OwnerWareTypes().CSV());
    }
    const QString owner = QStringLiteral(
        "c.CustomerNumber, ro.Number AS RoomNumber, ro.RoomNumber AS RoomNumberKey, ro.HotelNumber, c.FIRSTNAME AS FirstName,\n"
        "  c.LASTNAME AS LastName, c.ADDRESS1 AS Address1, c.ADDRESS2 AS Address2, c.ADDRESS3 AS Address3, c.ZipCodeOverwrite,\n"
        "  c.CityOverWrite, c.CountryNumber, co.CountryCode, w.WareNumber, w.WareName");
    const QString joins = OwnerPostingsFrom
                          + QStringLiteral("INNER JOIN Customer c ON c.CustomerNumber = ro.CustomerNumber\n"
                                           "LEFT OUTER JOIN Countries co ON co.CountryNumber = c.CountryNumber\n");
    const QString sql =
        byWare ? QStringLiteral("SELECT %1, MIN(t.DateStamp) AS DateStamp, w.WareName AS TextOverwrite, SUM(%2) AS PriceOverwrite\n%3"
                                "WHERE %4\n"
                                "GROUP BY c.CustomerNumber, ro.Number, ro.RoomNumber, ro.HotelNumber, c.FIRSTNAME, c.LASTNAME, c.ADDRESS1,\n"
                                "  c.ADDRESS2, c.ADDRESS3, c.ZipCodeOverwrite, c.CityOverWrite, c.CountryNumber, co.CountryCode, w.WareNumber, w.WareName\n"
                                "ORDER BY c.CustomerNumber, ro.Number, w.WareName")
                     .arg(owner, PostingAmount, joins, where)
               : QStringLiteral("SELECT %1, t.DateStamp, t.TextOverwrite, %2 AS PriceOverwrite, t.TransactionNumber\n%3"
                                "WHERE %4\n"
                                "ORDER BY c.CustomerNumber, ro.Number, t.DateStamp, t.TransactionNumber")
                     .arg(owner, PostingAmount, joins, where);
    ACall.SetResult(ACall.Session().Query(sql, params));
}

// What the room's owner was paid: the owner ware postings noted with the room's number in the
// hotel between the dates.
void OwnerGetPaymentTotal(TDbCallContext& ACall)
{
    const TDbValue& start = ACall.Param(QStringLiteral("AStartDateTime"));
    const TDbValue& end = ACall.Param(QStringLiteral("AEndDateTime"));
    const TDbValue& room = ACall.Param(QStringLiteral("ARoomNumber"));
    const TDbValue& hotelParam = ACall.Param(QStringLiteral("AHotelNumber"));
    Currency total;
    if (!start.IsNull() && !end.IsNull() && !room.IsNull()) {
        TDbParams params;
        const QString where = PostingFilter(params, QDateFromDateTime(start.AsDateTime()), QDateFromDateTime(end.AsDateTime()),
                                            TIntegerList({room.AsInteger()}), hotelParam.IsNull() ? AnyHotel : hotelParam.AsInteger());
        const TDbValue sum = ACall.Session()
                                 .Query(QStringLiteral("SELECT SUM(%1) %2WHERE %3 AND w.Type = %4%5")
                                            .arg(PostingAmount, OwnerPostingsFrom, OwnerPostingsWhere)
                                            .arg(int(TWareTypeWare::wtOwner))
                                            .arg(where),
                                        params)
                                 .Value(0, 0);
        total = Currency(FloatOf(sum));
    }
    ACall.SetOutput(QStringLiteral("ATotal"), TDbValue(total));
}
}   // namespace

void Register()
{
    const auto text = TDbDataType::dtString;
    const auto moment = TDbDataType::dtDateTime;
    const TDbValue none{QString()};
    const QList<TDbProcParamDef> common{DbIn(QStringLiteral("AStartDateTime"), moment), DbIn(QStringLiteral("AEndDateTime"), moment),
                                    DbIn(QStringLiteral("AReservationStatusStr"), text, none),
                                    DbIn(QStringLiteral("ARoomNumberStr"), text, none),
                                    DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger, TDbValue(AnyHotel))};
    QList<TDbProcParamDef> withOwnerStays = common;
    withOwnerStays << DbIn(QStringLiteral("AOnlyOwnerStay"), TDbDataType::dtBoolean, TDbValue(false));
    DbRegisterProcedure({QStringLiteral("OwnerReportReservations"), withOwnerStays, &OwnerReportReservations});
    DbRegisterProcedure({QStringLiteral("OwnerReportReservationsTimeShare"), common, &OwnerReportReservationsTimeShare});
    DbRegisterProcedure({QStringLiteral("OwnerReportReservationsByTransactions"), common, &OwnerReportReservationsByTransactions});
    DbRegisterProcedure({QStringLiteral("OwnerYearStatement"),
                         {DbIn(QStringLiteral("AStartDate"), text), DbIn(QStringLiteral("AEndDate"), text),
                          DbIn(QStringLiteral("ARoomNumberCSV"), text, none),
                          DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger, TDbValue(AnyHotel)),
                          DbIn(QStringLiteral("ACustomerNumberCSV"), text, none),
                          DbIn(QStringLiteral("AGroupByWare"), TDbDataType::dtBoolean, TDbValue(false)),
                          DbIn(QStringLiteral("AWareGroupCSV"), text, none), DbIn(QStringLiteral("AWareCSV"), text, none),
                          DbIn(QStringLiteral("AExcludeOwnerWare"), TDbDataType::dtBoolean, TDbValue(false))},
                         &OwnerYearStatement});
    DbRegisterProcedure({QStringLiteral("OwnerGetPaymentTotal"),
                         {DbIn(QStringLiteral("ARoomNumber"), TDbDataType::dtInteger), DbIn(QStringLiteral("AStartDateTime"), moment),
                          DbIn(QStringLiteral("AEndDateTime"), moment),
                          DbIn(QStringLiteral("AHotelNumber"), TDbDataType::dtInteger, TDbValue(AnyHotel)),
                          DbInOut(QStringLiteral("ATotal"), TDbDataType::dtCurrency, TDbValue(Currency()))},
                         &OwnerGetPaymentTotal});
}

}   // namespace OwnerReportRoutines
