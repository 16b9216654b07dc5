#include "Units/reservations/OwnerReportRoutines.h"

#include "Platform/database/DbEngine.h"
#include "Platform/database/DbRegistry.h"
#include "Platform/rtl/Currency.h"
#include "Platform/rtl/DateTime.h"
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

void Select(TDbCallContext& ACall, const TRun& ARun)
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
        if (!arrival.isValid() || !departure.isValid() || departure <= arrival)
            continue;
        // The nights of the period: from the later start to the earlier end, the period's
        // last day's night included.
        const QDate first = std::max(arrival, ARun.From);
        const QDate end = std::min(departure, ARun.To.addDays(1));
        const int nights = int(first.daysTo(end));
        if (nights <= 0)
            continue;
        const double linePrice = FourDecimals(FloatOf(row.at(lcLinePrice)) * nights / arrival.daysTo(departure));
        const QHash<int, double> wares = OwnerWareAmounts(session, IntegerOf(row.at(lcLine)), first, end.addDays(-1));
        const double cleaning = wares.value(int(TWareTypeWare::wtOwnerCleaning));
        const double electricity = wares.value(int(TWareTypeWare::wtOwnerElectricity));
        const double additional = wares.value(int(TWareTypeWare::wtOwnerAdditional));
        double total = linePrice;
        if (ARun.TimeShare) {
            const int hotel = IntegerOf(row.at(lcRoomHotel));
            if (!timeShareProducts.contains(hotel))
                timeShareProducts.insert(hotel, TimeShareProduct(session, hotel));
            const ReservationRoutines::TStayPrice price = ReservationRoutines::StayPrice(
                session, timeShareProducts.value(hotel), IntegerOf(row.at(lcRoomType)), DateTimeFromQDate(arrival),
                DateTimeFromQDate(departure), DateTimeFromQDate(first), nights, 1,
                {IntegerOf(row.at(lcAdults)), IntegerOf(row.at(lcChildren1)), IntegerOf(row.at(lcChildren2))});
            total = double(price.Total);
        }
        const double percent = FloatOf(row.at(lcOwnerPercent));
        const double netto = FourDecimals((total - cleaning) * percent / Percent);
        const int reference = IntegerOf(row.at(lcReference));
        result.Rows.append({TDbValue(IntegerOf(row.at(lcRoom))), TDbValue(IntegerOf(row.at(lcRoomKey))), TDbValue(TextOf(row.at(lcRoomName))),
                            TDbValue(IntegerOf(row.at(lcLine))), TDbValue(reference), TDbValue(IntegerOf(row.at(lcGuest))),
                            TDbValue(arrival.toString(DayFormat)), TDbValue(departure.toString(DayFormat)),
                            TDbValue(IntegerOf(row.at(lcStatus))), row.at(lcCreated), TDbValue(nights), TDbValue(linePrice), TDbValue(total),
                            TDbValue(cleaning), TDbValue(electricity), TDbValue(additional), TDbValue(percent), TDbValue(netto),
                            TDbValue(FourDecimals(netto - electricity - additional)), TDbValue(ReservationTotal(session, reference))});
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
}

}   // namespace OwnerReportRoutines
